/*
 * Plays network games between two XMPP accounts, with a stored entry for each game as the
 * reference. The client queues events and wakes this object; HandleEvent takes them, HandleMessage
 * checks each message against the stored entry, Store saves the change and Deliver passes the game
 * on. For moves made here, SendTurn stores the new state and then sends it. The list of games
 * exists only while an account is in use, so methods test it before looking a game up.
 */
#include "game/services/NetworkManagerXMPP.h"

#include "game/model/Game.h"
#include "game/model/Tile.h"
#include "game/services/NetworkPasswordStore.h"
#include "game/services/PanelHost.h"
#include "utils/Prefs.h"
#include "utils/ReportError.h"

#include <SDL.h>

#include <chrono>

static const char kAccountPref[] = "Network.Account";
static const char kLobbyPanel[] = "lobby";
// Invitations kept unanswered at most; more are dropped until some are answered.
static const int kMostOpenInvitations = 50;
// This service's event: the connection thread has queued something.
static const int kClientEventCode = 1;

static int64_t NowMilliseconds()
{
	return std::chrono::duration_cast<std::chrono::milliseconds>(
		std::chrono::system_clock::now().time_since_epoch()).count();
}

// A remembered account gets its games loaded at once. It also connects at once when its password
// is found; otherwise the state asks for the password.
NetworkManagerXMPP::NetworkManagerXMPP(PanelHost *host, bool offerSignIn)
	: NetworkManagerSimple(host), offerSignIn(offerSignIn), client(Wake, this)
{
	const char *serverHost = SDL_getenv("SUMLET_XMPP_HOST");
	const char *serverPort = SDL_getenv("SUMLET_XMPP_PORT");
	const char *trusted = SDL_getenv("SUMLET_XMPP_TRUST_CERT");
	// Set before any session starts, because StartSession hands the whole account to the client.
	// Without a port in the environment, 0 is passed.
	SetServer(serverHost, serverPort ? (unsigned short)SDL_strtoul(serverPort, nullptr, 10) : 0, trusted);

	std::string stored = BareAddress(gPrefs ? gPrefs->GetString(kAccountPref, "") : "");
	if (!stored.empty()) {
		UseAccount(stored);
		account.password = LookUpPassword(stored);
		if (account.password.empty()) {
			signIn = NetworkSignIn::NeedsPassword;
		} else {
			signIn = NetworkSignIn::Connecting;
			account.keepTrying = true;
			StartSession();
		}
	}
}

NetworkManagerXMPP::~NetworkManagerXMPP()
{
	// Stopped while this object is still whole, since the client holds a pointer to it for Wake.
	client.Stop();
}

// Called from the connection thread, so it does no more than post an event; the work is done in
// HandleEvent.
void NetworkManagerXMPP::Wake(void *self)
{
	static_cast<NetworkManagerXMPP *>(self)->PostEvent(kClientEventCode, nullptr, nullptr);
}

void NetworkManagerXMPP::SetServer(const char *serverHost, unsigned short port, const char *trustedCertificate)
{
	account.host = serverHost ? serverHost : "";
	account.port = port;
	account.trustedCertificate = trustedCertificate ? trustedCertificate : "";
}

bool NetworkManagerXMPP::IsAvailable()
{
	// An account in use keeps the service available even where signing in isn't offered.
	return offerSignIn || signIn != NetworkSignIn::SignedOut;
}

void NetworkManagerXMPP::UseAccount(const std::string &address)
{
	account.address = address;
	// Replaces the list of the previous account, so pointers from its Find must not be kept across
	// this call.
	games.reset(new NetworkGameList(address));
	games->Load();
	++changes;
}

void NetworkManagerXMPP::StartSession()
{
	SDL_Log("Network: signing in as %s", account.address.c_str());
	if (!client.Start(account)) {
		ReportError("Couldn't start the network connection\n");
	}
}

// True means only that the input was usable and an attempt was made. The outcome comes later as a
// SignedIn or Failed event.
bool NetworkManagerXMPP::SignIn(const char *address, const char *password)
{
	std::string bare = BareAddress(address);
	if (bare.empty() || !password || !*password) {
		return false;
	}
	// Stopped only after the input has passed, so a mistyped address doesn't end a running
	// session, and before the account changes under the client.
	client.Stop();
	UseAccount(bare);
	account.password = password;
	// Typed in just now: a failure is told at once.
	account.keepTrying = false;
	// SigningIn marks an account typed in but not yet proven: success stores it and its password,
	// failure drops it. A remembered account uses Connecting instead.
	signIn = NetworkSignIn::SigningIn;
	StartSession();
	return true;
}

void NetworkManagerXMPP::SignOut()
{
	client.Stop();
	// Closes the open game if it belongs to this account. This must come before games is reset, as
	// the list tells whose game it is.
	if (gGame && gGame->GetKind() == GameKind::Network && games && games->Find(gGame->GetName())) {
		OnGameClosed(gGame->GetName());
		MakeCurrentGame(nullptr);
	}
	// The password is filed under the address, so it is forgotten before the address is cleared.
	ForgetPassword(account.address);
	account.address.clear();
	account.password.clear();
	games.reset();
	signIn = NetworkSignIn::SignedOut;
	if (gPrefs) {
		gPrefs->SetString(kAccountPref, "");
		gPrefs->Save();
	}
	++changes;
}

void NetworkManagerXMPP::HandleEvent(int code, void *, void *)
{
	if (code != kClientEventCode) {
		return;
	}
	std::deque<XmppClientEvent> events;
	// Takes whatever has been queued so far. A wake-up that finds nothing left just runs an empty
	// loop.
	client.TakeEvents(events);
	for (const XmppClientEvent &event : events) {
		// A session that was ended here has nothing more to say, even if its wake-up came late.
		if (signIn != NetworkSignIn::SignedOut) {
			HandleClientEvent(event);
		}
	}
}

void NetworkManagerXMPP::HandleClientEvent(const XmppClientEvent &event)
{
	switch (event.kind) {
	case XmppClientEvent::SignedIn:
		SDL_Log("Network: signed in as %s", account.address.c_str());
		// Only a sign-in typed by the player is stored here; a reconnection finds the state at
		// Connecting and skips this.
		if (signIn == NetworkSignIn::SigningIn) {
			if (gPrefs) {
				gPrefs->SetString(kAccountPref, account.address.c_str());
				gPrefs->Save();
			}
			if (!StorePassword(account.address, account.password)) {
				SDL_Log("Network: no secret store; the password will be asked for at the next start");
			}
		}
		signIn = NetworkSignIn::SignedIn;
		ResendLastTurns();
		break;
	case XmppClientEvent::Disconnected:
		SDL_Log("Network: the connection was lost; reconnecting");
		signIn = NetworkSignIn::Connecting;
		break;
	case XmppClientEvent::Failed:
		ReportError("Couldn't sign in as %s: %s.\n", account.address.c_str(), event.text.c_str());
		// A failed new account is dropped with its list of games. A remembered one keeps both and
		// only asks for the password again.
		if (signIn == NetworkSignIn::SigningIn) {
			account.address.clear();
			games.reset();
			signIn = NetworkSignIn::SignedOut;
		} else {
			signIn = NetworkSignIn::NeedsPassword;
		}
		account.password.clear();
		break;
	case XmppClientEvent::Message:
		// Counts each incoming message, including those dropped below.
		++handled;
		if (event.result == GAME_STANZA_NOT_OURS) {
			Drop(event.from, "it is no game message");
		} else if (event.result == GAME_STANZA_TOO_LARGE) {
			Drop(event.from, "its record is over the size bound");
		} else if (event.result != GAME_STANZA_OK) {
			Drop(event.from, "it is damaged");
		} else {
			HandleMessage(event.from, event.message);
		}
		break;
	}
	++changes;
}

// Repeats turns that may have been lost with the connection. A turn that did arrive does no harm
// when repeated, as the receiver drops one that isn't later than its own.
void NetworkManagerXMPP::ResendLastTurns()
{
	if (!games) {
		return;
	}
	for (const NetworkGameEntry *entry : games->Newest()) {
		// The parity of the turn gives the player to move: at turn 3 it is player 1, so player 0
		// made the last move and sends it again. At turn 0 there is no move to repeat.
		if (entry->state == NetworkGameState::Playing && entry->turn > 0 &&
			(int)(entry->turn % 2) != entry->localPlayer) {
			Send(GameMessageKind::Turn, *entry);
		}
	}
}

int NetworkManagerXMPP::CountOpenInvitations() const
{
	int count = 0;
	// Without an account the loop runs over an empty list and the count is 0.
	for (const NetworkGameEntry *entry : games ? games->Newest() : std::vector<const NetworkGameEntry *>()) {
		count += entry->state == NetworkGameState::Invited ? 1 : 0;
	}
	return count;
}

void NetworkManagerXMPP::Drop(const std::string &from, const char *why)
{
	++dropped;
	SDL_Log("Network: dropped a message from %s: %s", from.empty() ? "(nobody)" : from.c_str(), why);
}

// inProgress is written whatever the result, but it describes the record only when true is
// returned.
bool NetworkManagerXMPP::CheckRecord(const std::string &record, uint32_t turn, bool *inProgress)
{
	// Reading a game loads its tile set's scores into the active table, which the current game
	// uses: the check puts it back.
	SymbolTable active = SaveSymbolTable();
	Game game(kPlaceholderGameKind);
	// Deserialize has to succeed before the game is asked about its contents. The turn in the
	// record must equal the one the message states, so the two can't disagree in the stored entry.
	bool ok = !record.empty() && game.Deserialize(record.data(), (uint32_t)record.size(), true) == Ok &&
		game.GetKind() == GameKind::Network && game.GetPlayerCount() == 2 && game.HasTileSet() &&
		game.GetTurn() == turn && !game.IsReplaying();
	if (inProgress) {
		*inProgress = game.IsInProgress();
	}
	RestoreSymbolTable(active);
	return ok;
}

std::string NetworkManagerXMPP::ResignedRecord(const std::string &record, int player)
{
	SymbolTable active = SaveSymbolTable();
	Game game(kPlaceholderGameKind);
	// The unchanged record is the fallback when the game can't be read or written back.
	std::string result = record;
	if (game.Deserialize(record.data(), (uint32_t)record.size(), true) == Ok) {
		game.Resign(player);
		if (game.Serialize()) {
			result.assign((const char *)game.GetBuffer(), game.GetSize());
		}
	}
	RestoreSymbolTable(active);
	return result;
}

void NetworkManagerXMPP::HandleMessage(const std::string &from, const GameMessage &message)
{
	const std::string &me = account.address;
	// local is this account's seat, and the sender must hold the other: if this account is
	// players[1], the sender must be players[0]. The test for -1 comes first, because 1 - local
	// would then be 2, outside the array.
	int local = message.players[0] == me ? 0 : message.players[1] == me ? 1 : -1;
	if (local < 0 || message.players[1 - local] != from) {
		Drop(from, "it is not a game between this account and its sender");
		return;
	}
	const NetworkGameEntry *held = games ? games->Find(message.name) : nullptr;

	// The inviter is player 0, so this account must be player 1, and the record must be a readable
	// network game at turn 0. Invitations are handled before the lookup below, which demands a
	// known game.
	if (message.kind == GameMessageKind::Invite) {
		if (held) {
			Drop(from, "it invites to a game already known");
		} else if (CountOpenInvitations() >= kMostOpenInvitations) {
			// Anyone may invite: a flood of them must not fill the disk.
			Drop(from, "too many invitations are waiting for an answer");
		} else if (local != 1 || !CheckRecord(message.record, message.turn) || message.turn != 0) {
			Drop(from, "its invitation holds no new game");
		} else {
			NetworkGameEntry entry;
			entry.name = message.name;
			entry.peer = from;
			entry.localPlayer = 1;
			entry.state = NetworkGameState::Invited;
			entry.record = message.record;
			Store(entry);
			SDL_Log("Network: %s invites to game %s", from.c_str(), message.name.c_str());
		}
		return;
	}
	if (!held) {
		Drop(from, "it is for an unknown game");
		return;
	}
	// Knowing a game's name isn't enough: sender and seat must match those stored when the game
	// began.
	if (held->peer != from || held->localPlayer != local) {
		Drop(from, "it is not from the game's other player");
		return;
	}
	// A copy, because held points into the list that Store changes.
	NetworkGameEntry entry = *held;
	switch (message.kind) {
	case GameMessageKind::Accept:
		if (entry.state != NetworkGameState::Inviting) {
			Drop(from, "it accepts no open invitation");
			return;
		}
		entry.state = NetworkGameState::Playing;
		Store(entry);
		break;
	case GameMessageKind::Decline:
	case GameMessageKind::Resign:
		// Decline fits only an invitation still open from here, Resign only a game in another
		// state. For a Resign while Playing both sides of the comparison are false and it passes;
		// for a Decline while Playing they differ and it is dropped.
		if (entry.state == NetworkGameState::Over ||
			(message.kind == GameMessageKind::Decline) != (entry.state == NetworkGameState::Inviting)) {
			Drop(from, "it ends no game in progress");
			return;
		}
	{
		// Declining is resigning before the first move: the game ends as the rules say. Only a
		// game that was being played is shown; an invitation just ends in the list.
		bool wasPlaying = entry.state == NetworkGameState::Playing;
		// The message has no record, so the ending is worked out here from the held one, with the
		// sender as the player who resigns.
		entry.record = ResignedRecord(entry.record, 1 - local);
		entry.state = NetworkGameState::Over;
		if (Store(entry) && (wasPlaying || (gGame && entry.name == gGame->GetName()))) {
			Deliver(entry);
		}
		break;
	}
	case GameMessageKind::Turn: {
		if (entry.state != NetworkGameState::Playing) {
			Drop(from, "its game is not being played");
			return;
		}
		// Drops repeats: with turn 6 held, another turn 6 goes no further. A jump from 5 to 8 is
		// accepted, because the record holds a whole game rather than a single move.
		if (message.turn <= entry.turn) {
			Drop(from, "its turn is not later than the one held");
			return;
		}
		bool inProgress = true;
		if (!CheckRecord(message.record, message.turn, &inProgress)) {
			Drop(from, "its record cannot be read as that turn of a network game");
			return;
		}
		entry.record = message.record;
		entry.turn = message.turn;
		// The last move arrives as an ordinary turn, so the end of the game is read from the
		// record.
		if (!inProgress) {
			entry.state = NetworkGameState::Over;
		}
		// Delivered only once stored, so the game shown doesn't get ahead of the one kept on disk.
		if (Store(entry)) {
			Deliver(entry);
		}
		break;
	}
	case GameMessageKind::Invite:
		break;
	}
}

// Takes its own copy, so the new time doesn't reach the caller's entry. False is also the answer
// when no account is in use.
bool NetworkManagerXMPP::Store(NetworkGameEntry entry)
{
	entry.updated = NowMilliseconds();
	++changes;
	return games && games->Store(entry);
}

void NetworkManagerXMPP::Deliver(const NetworkGameEntry &entry)
{
	std::string names[2];
	// Names are placed by seat, not by side: with localPlayer 1, this account's name goes to index
	// 1 and the peer's to index 0.
	names[entry.localPlayer] = AddressName(account.address);
	names[1 - entry.localPlayer] = AddressName(entry.peer);
	const char *nameTexts[2] = { names[0].c_str(), names[1].c_str() };
	// No resignation flags are passed, because a resignation is already part of the record.
	int result = OnGameReceived(entry.name.c_str(), entry.localPlayer, nullptr, nameTexts, nullptr,
		entry.record.data(), (uint32_t)entry.record.size());
	if (result != 0) {
		SDL_Log("Network: the record of game %s could not be read (%d)", entry.name.c_str(), result);
	}
}

GameMessage NetworkManagerXMPP::MessageFor(GameMessageKind kind, const NetworkGameEntry &entry) const
{
	GameMessage message;
	message.kind = kind;
	message.name = entry.name;
	message.turn = entry.turn;
	message.players[entry.localPlayer] = account.address;
	message.players[1 - entry.localPlayer] = entry.peer;
	// The other kinds have no record: both sides hold the game already, and a resignation is added
	// to the held record by ResignedRecord.
	if (kind == GameMessageKind::Invite || kind == GameMessageKind::Turn) {
		message.record = entry.record;
	}
	return message;
}

void NetworkManagerXMPP::Send(GameMessageKind kind, const NetworkGameEntry &entry)
{
	client.Send(BuildGameStanza(MessageFor(kind, entry), entry.peer));
}

bool NetworkManagerXMPP::Invite(const char *address, const char *tileset)
{
	std::string peer = BareAddress(address);
	if (!games || peer.empty() || peer == account.address) {
		ReportError("\"%s\" is not the address of another account.\n", address ? address : "");
		return false;
	}
	// StartGame can change the active symbol table that the current game uses, so the table is
	// saved here and restored before either outcome returns.
	SymbolTable active = SaveSymbolTable();
	Game game(GameKind::Network);
	NetworkGameEntry entry;
	entry.name = NewGameName();
	game.SetName(entry.name.c_str());
	bool ok = game.StartGame(tileset && *tileset ? tileset : "junior");
	if (ok) {
		game.GetPlayer(0).SetName(AddressName(account.address).c_str());
		game.GetPlayer(1).SetName(AddressName(peer).c_str());
		ok = game.Serialize();
	}
	if (ok) {
		entry.record.assign((const char *)game.GetBuffer(), game.GetSize());
	}
	RestoreSymbolTable(active);
	if (!ok) {
		ReportError("Couldn't start a new game\n");
		return false;
	}
	entry.peer = peer;
	entry.localPlayer = 0;
	entry.state = NetworkGameState::Inviting;
	// Stored before sending, since an answer to an invitation not held here would be dropped as an
	// unknown game.
	if (!Store(entry)) {
		return false;
	}
	Send(GameMessageKind::Invite, entry);
	return true;
}

bool NetworkManagerXMPP::Answer(const std::string &name, bool accept)
{
	const NetworkGameEntry *held = games ? games->Find(name) : nullptr;
	if (!held || held->state != NetworkGameState::Invited) {
		return false;
	}
	NetworkGameEntry entry = *held;
	if (accept) {
		entry.state = NetworkGameState::Playing;
	} else {
		// Declining resigns this player at turn 0, the same ending the inviter works out when the
		// message arrives.
		entry.record = ResignedRecord(entry.record, entry.localPlayer);
		entry.state = NetworkGameState::Over;
	}
	Send(accept ? GameMessageKind::Accept : GameMessageKind::Decline, entry);
	return Store(entry);
}

bool NetworkManagerXMPP::Resign(const std::string &name)
{
	const NetworkGameEntry *held = games ? games->Find(name) : nullptr;
	// A received invitation is turned down through Answer. One sent from here can still be
	// withdrawn, and the other side then takes the Resign for its Invited entry.
	if (!held || held->state == NetworkGameState::Over || held->state == NetworkGameState::Invited) {
		return false;
	}
	if (gGame && name == gGame->GetName() && gGame->GetKind() == GameKind::Network) {
		// The game screen hears GameOver, and ReportGameOver sends the resignation.
		gGame->Resign(held->localPlayer);
		return true;
	}
	NetworkGameEntry entry = *held;
	Send(GameMessageKind::Resign, entry);
	entry.record = ResignedRecord(entry.record, entry.localPlayer);
	entry.state = NetworkGameState::Over;
	return Store(entry);
}

bool NetworkManagerXMPP::Open(const std::string &name)
{
	const NetworkGameEntry *held = games ? games->Find(name) : nullptr;
	if (!held || held->state == NetworkGameState::Invited || held->state == NetworkGameState::Inviting) {
		return false;
	}
	NetworkGameEntry entry = *held;
	// Set only around Deliver, so that OnGameReceived opens this game instead of queuing it. Left
	// set, it would make the next game to arrive replace the current one.
	waitingForGame = true;
	Deliver(entry);
	waitingForGame = false;
	// Deliver only logs a failure, so success is judged by which game is current now.
	return gGame && name == gGame->GetName();
}

void NetworkManagerXMPP::ShowLobby()
{
	RememberLobby();
	if (host) {
		host->ShowPanelNamed(kLobbyPanel);
	}
}

void NetworkManagerXMPP::CancelNetwork()
{
	waitingForGame = false;
	if (host) {
		host->HidePanelNamed(kLobbyPanel);
	}
}

void NetworkManagerXMPP::RefreshGame(Game *game)
{
	const NetworkGameEntry *held = game && games ? games->Find(game->GetName()) : nullptr;
	// Only a later stored turn is delivered; at an equal or earlier one the game is left as it is.
	if (held && held->turn > game->GetTurn()) {
		// Copied because Deliver sends game events, and handling them may lead back to Store,
		// which can move or change the held entry.
		NetworkGameEntry entry = *held;
		Deliver(entry);
	}
}

void NetworkManagerXMPP::SendTurn(Game *game)
{
	const NetworkGameEntry *held = game && games ? games->Find(game->GetName()) : nullptr;
	// Serialize is tried last, once the game is known to be in play, and fills the buffer read
	// below.
	if (!held || held->state != NetworkGameState::Playing || !game->Serialize()) {
		SDL_Log("Network: game %s is not being played here; its turn was not sent", game ? game->GetName() : "");
		return;
	}
	NetworkGameEntry entry = *held;
	entry.record.assign((const char *)game->GetBuffer(), game->GetSize());
	entry.turn = game->GetTurn();
	// Storing first lets ResendLastTurns repeat the move at the next sign-in if it gets lost on
	// the way.
	if (Store(entry)) {
		Send(GameMessageKind::Turn, entry);
	}
}

void NetworkManagerXMPP::ReportGameOver(Game *game)
{
	const NetworkGameEntry *held = game && games ? games->Find(game->GetName()) : nullptr;
	if (!held) {
		return;
	}
	// The record tells the other side the game, not this side's bookkeeping: it is recorded there
	// when it arrives.
	bool recorded = game->IsRecorded();
	game->SetRecorded(false);
	bool serialized = game->Serialize();
	// Restored before the result is tested, so a failure leaves the flag as it was too.
	game->SetRecorded(recorded);
	if (!serialized) {
		return;
	}
	NetworkGameEntry entry = *held;
	// A game ended by the other side was already stored as Over when its message was handled, so
	// its resignation isn't answered with another.
	const bool wasOver = entry.state == NetworkGameState::Over;
	bool resigned = game->GetPlayer(entry.localPlayer).IsResigned();
	// Compared before entry.turn is overwritten. With turn 11 held and the game at 12, the last
	// move still has to be sent; if SendTurn has already stored 12, it isn't sent twice.
	bool lastMoveHere = game->GetTurn() > entry.turn;
	entry.record.assign((const char *)game->GetBuffer(), game->GetSize());
	entry.turn = game->GetTurn();
	entry.state = NetworkGameState::Over;
	if (resigned && !wasOver) {
		Send(GameMessageKind::Resign, entry);
	} else if (lastMoveHere) {
		Send(GameMessageKind::Turn, entry);
	}
	Store(entry);
}

const char *NetworkManagerXMPP::GetHelpText()
{
	return "Multiplayer games travel between two XMPP accounts, the free and open chat system that "
		"many servers offer. Sign in with your address (name@server) and its password, then invite "
		"a friend by their address. Your server keeps the moves while either of you is offline. "
		"No account yet? Most XMPP servers let you register one for free, or ask whoever runs "
		"the chat server you already use.";
}
