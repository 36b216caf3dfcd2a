#pragma once

#include "game/services/ServiceManager.h"

#include <stdint.h>

class Game;

// A name and e-mail address for SendMail.
struct MailRecipient
{
	const char *name;
	const char *address;
};

// A remote score record of a request (the score list adds it), and the end of the request.
typedef void (*NetworkScoreCallback)(void *context, const char *name, int player, int score,
	int skill, uint32_t gameId, uint32_t time);
typedef void (*NetworkScoresDoneCallback)(void *context);

// The platform's network-play service: matchmaking, turn exchange, remote scores and mail. Every
// operation is called on the main thread, and the service calls the entry points below on the
// main thread too.
class NetworkManager : public ServiceManager
{
public:
	// Whether the game screen offers a bug report.
	virtual bool CanSendMail() = 0;
	// Sends a bug report about game (which may be null); false when it could not be sent.
	virtual bool SendMail(const MailRecipient *recipients, int recipientCount, const char *subject,
		Game *game) = 0;
	// Brings the lobby to the front.
	virtual void ShowLobby() = 0;
	// Abandons whatever the lobby was waiting for.
	virtual void CancelNetwork() = 0;
	// Fetches the newest state of game.
	virtual void RefreshGame(Game *game) = 0;
	// The local player finished a turn; the other player is to move.
	virtual void SendTurn(Game *game) = 0;
	// The game is over; called once per game.
	virtual void ReportGameOver(Game *game) = 0;
	// Starts fetching remote score records; the service calls onScore for each and then onDone,
	// both with context. Returns the request's handle, or 0 when no request was started (then
	// neither callback is called). The handle stays valid until CancelRequest releases it.
	virtual uint32_t RequestScores(int gameType, const char *tileset, int playerScope, int timeScope,
		NetworkScoreCallback onScore, NetworkScoresDoneCallback onDone, void *context) = 0;
	// Cancels a request in progress or releases a finished one.
	virtual void CancelRequest(uint32_t handle) = 0;
	// The text the main menu shows as help on network play; owned by the service.
	virtual const char *GetHelpText() = 0;

	// Entry point for a service that has the state of a network game. Uses the current game when
	// it has this name and is not replaying, otherwise a new network game. data (size bytes, none
	// when size is 0) is a saved-game record; names (two names) and resigned (two flags) may be
	// null; localPlayer must be 0 or 1. The current game is told what changed; a new game becomes
	// current while waitingForGame is set, otherwise it is queued for the notification overlay.
	// Returns 0, or when the record cannot be read (the game is then deleted, and the current game
	// if it was that one): 2 for a record too old, 3 for one too new, 1 for any other fault.
	int OnGameReceived(const char *name, int localPlayer, void *reserved, const char *const *names,
		const bool *resigned, const void *data, uint32_t size);
	// Entry point for a service whose game ended remotely: the current game of that name is sent
	// Closed.
	void OnGameClosed(const char *name);

	// Set by a service while its lobby is in front and a game chosen there is to open.
	bool waitingForGame = false;
};

// The network service; null until the shell makes it, which owns it.
extern NetworkManager *gNetwork;
