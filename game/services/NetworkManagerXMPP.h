#pragma once

#include "game/services/NetworkGameList.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/NetworkManagerXMPPClient.h"

#include <memory>
#include <string>

// Where the account's session stands, for the lobby.
enum class NetworkSignIn : int
{
	SignedOut = 0,  // no account: the lobby asks for one
	NeedsPassword,  // an account whose password is not at hand
	SigningIn,      // the first sign-in with an address and password just given
	Connecting,     // an account signed in before: connecting or reconnecting
	SignedIn
};

// Network play over XMPP: each player signs in with an account on any standard server, and a
// game travels as messages between the two accounts (NetworkManagerXMPPMessage.h), the server
// keeping them for an account that is offline. The session runs on its own thread
// (XmppClient); what it receives reaches the main thread as this service's event, and is
// checked there: a record counts only from the game's other player, for a later turn, within
// the size bound and readable; anything else is dropped with a log line.
// Mail and remote scores are not offered: those stay as the simple service has them.
//
// The account's address is the preference "Network.Account"; its password is kept only in the
// desktop's secret store, never in the preferences or a log.
class NetworkManagerXMPP : public NetworkManagerSimple
{
public:
	// host (not owned, may be null) shows and hides the menu and the lobby. offerSignIn keeps
	// the service available without an account, so that the menu leads to the sign-in.
	NetworkManagerXMPP(PanelHost *host, bool offerSignIn);
	~NetworkManagerXMPP() override;

	// Available while an account is signed in (connected or on its way), or when offered.
	bool IsAvailable() override;
	void HandleEvent(int code, void *data1, void *data2) override;

	// Hides "main", remembers "network" as the quick-save and shows the panel "lobby".
	void ShowLobby() override;
	// Clears waitingForGame and hides the lobby.
	void CancelNetwork() override;
	// Hands over the newest record held for game when it is later than the game's turn.
	void RefreshGame(Game *game) override;
	void SendTurn(Game *game) override;
	// Sends the last turn, or the resignation, when it was this side's; records the end.
	void ReportGameOver(Game *game) override;
	const char *GetHelpText() override;

	// Where to connect instead of what the address's domain says, and a certificate to trust
	// besides the system's (tests and a local server). Read from SUMLET_XMPP_HOST,
	// SUMLET_XMPP_PORT and SUMLET_XMPP_TRUST_CERT when made.
	void SetServer(const char *host, unsigned short port, const char *trustedCertificate);

	// The lobby's operations.
	// Starts signing in; the answer comes as a change of GetSignIn. False for an address that is
	// no account address or an empty password.
	bool SignIn(const char *address, const char *password);
	// Ends the session, forgets the account and its password; the games stay on disk.
	void SignOut();
	// Invites address to a new game with the tile set; false (reported) when it cannot be made.
	bool Invite(const char *address, const char *tileset);
	// Answers an invitation.
	bool Answer(const std::string &name, bool accept);
	// The local player resigns the game.
	bool Resign(const std::string &name);
	// Makes the game current (it opens on the game screen).
	bool Open(const std::string &name);

	NetworkSignIn GetSignIn() const { return signIn; }
	const std::string &GetAccount() const { return account.address; }
	// The account's games; null while signed out.
	const NetworkGameList *GetGames() const { return games.get(); }
	// Grows whenever anything the lobby shows has changed.
	unsigned GetChangeCount() const { return changes; }
	// Messages received and handled, and of those the ones dropped (tests and diagnostics).
	unsigned GetHandledCount() const { return handled; }
	unsigned GetDroppedCount() const { return dropped; }
	XmppClient &GetClient() { return client; }

private:
	static void Wake(void *self);
	void StartSession();
	void UseAccount(const std::string &address);
	void HandleClientEvent(const XmppClientEvent &event);
	void HandleMessage(const std::string &from, const GameMessage &message);
	// On every sign-in, the last turn of each game the other player is to move in goes again:
	// one lost with a dying connection arrives after all, and the other side drops a copy it has.
	void ResendLastTurns();
	int CountOpenInvitations() const;
	// Logs why a message was dropped.
	void Drop(const std::string &from, const char *why);
	// A record that reads as a network game at turn (inProgress, when given, says whether it still
	// is); false otherwise. Leaves every game as it was.
	bool CheckRecord(const std::string &record, uint32_t turn, bool *inProgress = nullptr);
	// The record with player resigned (the record unchanged when it cannot be read).
	std::string ResignedRecord(const std::string &record, int player);
	// Hands the entry's record to the game (the current one, or the notification).
	void Deliver(const NetworkGameEntry &entry);
	void Send(GameMessageKind kind, const NetworkGameEntry &entry);
	bool Store(NetworkGameEntry entry);
	GameMessage MessageFor(GameMessageKind kind, const NetworkGameEntry &entry) const;

	bool offerSignIn;
	XmppClient client;
	XmppAccount account;
	std::unique_ptr<NetworkGameList> games;
	NetworkSignIn signIn = NetworkSignIn::SignedOut;
	unsigned changes = 0;
	unsigned handled = 0;
	unsigned dropped = 0;
};
