#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "game/model/Board.h"
#include "game/model/ComputerLevel.h"
#include "game/model/Player.h"
#include "game/model/Serializable.h"
#include "game/model/TileSet.h"
#include "utils/array.h"

class ComputerThinker;
class MoveReviewer;

// The kinds of game. Stored as one byte; the names are used in file names ("solo.sumlet").
enum class GameKind : int
{
	Solo = 0,
	Hotseat = 1,
	Network = 2,
	Tutorial = 3,
	Computer = 4 // player 0 at this machine against the computer, player 1
};
enum { NUM_GAME_KINDS = 5 };

// The kind a game made only to be read from a file is constructed with; the read replaces it.
inline constexpr GameKind kPlaceholderGameKind = static_cast<GameKind>(255);

// "solo", "hotseat", "network", "tutorial", "computer"; "" for any other value.
const char *GetGameKindName(GameKind kind);

// What the current game tells the installed callback, synchronously.
enum class GameEvent : int
{
	Opened = 0,			// the game has just become the current game
	BoardChanged = 1,	// the board or the game's presentation changed
	TurnEnded = 2,		// EndTurn finished without ending the game
	GameOver = 3,		// EndGame decided the winner
	Closed = 4			// the game is about to be replaced or destroyed
};

// Receives the current game's events.
class GameEventCallback
{
public:
	virtual ~GameEventCallback() = default;
	virtual void OnGameEvent(GameEvent event) = 0;
	// True when the callback calls into object, which must not go while it is installed.
	virtual bool Calls(const void *object) const
	{
		(void)object;
		return false;
	}
};

// Calls a member function of an object (not owned) for each event.
template <typename T>
class ObjectGameEventCallback : public GameEventCallback
{
public:
	typedef void (T::*Method)(GameEvent event);
	ObjectGameEventCallback(T *object, Method method) : object(object), method(method) {}
	void OnGameEvent(GameEvent event) override { (object->*method)(event); }
	bool Calls(const void *other) const override { return other == object; }

private:
	T *object;
	Method method;
};

// Calls a plain function with its user data for each event; a null function drops events.
class FunctionGameEventCallback : public GameEventCallback
{
public:
	typedef void (*Function)(void *userData, GameEvent event);
	FunctionGameEventCallback(Function function, void *userData) : function(function), userData(userData) {}
	void OnGameEvent(GameEvent event) override
	{
		if (function) {
			function(userData, event);
		}
	}

private:
	Function function;
	void *userData;
};

// State a layer above the model keeps with a game (the tutorial controller). The game owns it.
class GameTutorial
{
public:
	virtual ~GameTutorial() = default;
};

// GetStanding results.
enum
{
	STANDING_AHEAD = 0,		// ahead of every other player
	STANDING_BEHIND = 1,	// behind at least one
	STANDING_LEVEL = 2,		// level with the best
	STANDING_RESIGNED = 3
};

// GetCurrentPlayer when nobody is to move.
enum { NO_PLAYER = 2 };


// One game: board (with its history), two players of which the first playerCount take part, the
// tile set with its bags, the turn counter, and the rules of a turn's end and the game's end.
class Game : public Serializable
{
public:
	// A new game of a kind (or kPlaceholderGameKind before a read): a fresh id, no tile set.
	explicit Game(GameKind kind);
	~Game() override;
	Game(const Game &) = delete;
	Game &operator=(const Game &) = delete;

	// Loads the tile set and deals every taking part player a fresh hand; turn 0, empty board.
	// False, with nothing else changed (the active table is put back), when the set cannot be
	// loaded. Sends no event.
	bool StartGame(const char *tileSetName);
	// Ends the current player's turn (a current player is required): refills the hand, returns the
	// swapped symbols (null: none) to the bags, adds the points, advances the turn, and either ends
	// the game or sends TurnEnded. A pass or swap clears the last-move display first.
	void EndTurn(int points, bool passed, const array<int> *returnedTiles);
	// While the game is in progress: the player resigns and the game ends. Otherwise nothing.
	void Resign(int player);
	// Final settlement and winner, then GameOver. Called by EndTurn and Resign.
	void EndGame(bool allPassed, bool byResignation);
	// Gives the player the equals tile if it has none and fills its rack to HAND_SIZE tiles (the
	// junior set keeps an operator quota). A rack may stay short when the bags run out.
	void RefillHand(int player);

	// STANDING_AHEAD, STANDING_BEHIND, STANDING_LEVEL or STANDING_RESIGNED.
	int GetStanding(int player) const;
	// The most tiles the player may give back in a swap: the rack's tiles but its equal sign (every
	// rack keeps one), no more than the bags hold to draw from. 0: the player cannot swap.
	int GetSwapLimit(int player) const;
	// Worth recording: a turn was taken and some taking part player has a positive score.
	bool HasProgress() const;
	// Saves to the kind's quick-save file; false (reported) on failure.
	bool QuickSave();
	// Delivers the event to the installed callback when this game is gGame.
	void SendGameEvent(GameEvent event);

	bool IsInProgress() const { return winner == NO_PLAYER; }
	// turn modulo playerCount while in progress or replaying; NO_PLAYER otherwise.
	int GetCurrentPlayer() const;
	bool HasTileSet() const { return tileSet.GetName()[0] != '\0'; }

	uint32_t GetId() const { return id; }
	const char *GetName() const { return name.c_str(); }
	void SetName(const char *value) { name = value ? value : ""; }
	GameKind GetKind() const { return kind; }
	// A network game opened from a file is played on this machine from then on: it becomes hotseat.
	void SetKind(GameKind value) { kind = value; }
	int GetPlayerCount() const { return (int)playerCount; }
	// Player 0 or 1 (the index is clamped: there are always two player objects).
	Player &GetPlayer(int index) { return players[index == 1 ? 1 : 0]; }
	const Player &GetPlayer(int index) const { return players[index == 1 ? 1 : 0]; }
	Board &GetBoard() { return *board; }
	const Board &GetBoard() const { return *board; }
	TileSet &GetTileSet() { return tileSet; }
	const TileSet &GetTileSet() const { return tileSet; }
	bool HasPassed(int player) const { return passed[player == 1 ? 1 : 0]; }
	uint32_t GetTurn() const { return turn; }
	void SetTurn(uint32_t value) { turn = value; }
	int GetLocalPlayer() const { return localPlayer; }
	void SetLocalPlayer(int value) { localPlayer = value; }
	int GetWinner() const { return winner; }
	bool IsReplaying() const { return replaying; }
	void SetReplaying(bool value) { replaying = value; }
	bool IsRecorded() const { return recorded; }
	void SetRecorded(bool value) { recorded = value; }
	GameTutorial *GetTutorial() const { return tutorial; }
	// Takes ownership of tutorial, destroying the previous one.
	void SetTutorial(GameTutorial *value);

	// The computer's seat: player 1 in a computer game, NO_PLAYER in every other kind.
	int GetComputerPlayer() const { return kind == GameKind::Computer ? 1 : NO_PLAYER; }
	bool IsComputerTurn() const { return GetComputerPlayer() != NO_PLAYER && GetCurrentPlayer() == GetComputerPlayer(); }
	ComputerLevel GetComputerLevel() const { return computerLevel; }
	void SetComputerLevel(ComputerLevel value) { computerLevel = value; }
	// Hints the player at this machine asked for (each press that showed or laid a play).
	uint32_t GetHintsUsed() const { return hintsUsed; }
	// Counts a hint given on this turn. Asked again on the same turn (after recalling the tiles
	// it laid) it is the same help, counted once.
	void CountHint();

	// The computer's think for this game, made at first use. A game deleted while it thinks waits
	// for the think to end first, so that no thread reads a game that is gone.
	ComputerThinker &GetThinker();
	// From now on each move made is reviewed in the background for the best score its rack could
	// have made (MoveReviewer; the screen polls it). Moves made before are not.
	void EnableMoveReviews();
	// The reviewer, or null while reviews are off.
	MoveReviewer *GetReviewer() const { return reviewer; }

	// The best score the rack of a move of the history (the index of GetMove) could have made there,
	// worked out after the move; -1 while not known, and for an index outside the history.
	int32_t GetBestScore(int index) const;
	// Records the best score possible at the move; ignored for an index outside the history or a
	// negative score.
	void SetBestScore(int index, int32_t best);
	// Of player's moves whose best is known: how many (known) and how many scored the best (best).
	void CountBestMoves(int player, int &best, int &known) const;

	// Serializable: the saved-game record (versions 4 to 7 read). Reading refuses a kind above 3
	// (above 4 in version 7), a
	// player count other than 1 or 2, a local player or winner (other than 2) that names no player,
	// and passes up any failure of an inner record; on failure the active symbol table is restored
	// to what it was before the read. A game whose history was saved stepped back is read as
	// replaying. Version 7 adds the computer's level, the hints used and each move's best score; a
	// level above Expert, a count of best scores other than the history's moves or a best below -1
	// is Corrupt. Older versions read level Medium, no hints, and no best known.
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	bool IsTakingPart(int player) const { return player >= 0 && player < (int)playerCount; }
	int ReadFields(uint8_t version);
	int ReadBestScores(uint8_t version);
	// The board and the players' records; while quick-saving, the tiles laid this turn are written
	// back in the current player's hand and left off the board.
	bool WriteBoardAndPlayers();

	uint32_t id;
	std::string name;
	Board *board; // owned
	Player players[2];
	TileSet tileSet;
	bool passed[2] = { false, false };
	GameKind kind;
	uint32_t playerCount;
	uint32_t turn = 0;
	int localPlayer = 0;
	int winner = NO_PLAYER;
	bool replaying = false;
	bool recorded = false;
	bool writingRecalled = false; // set by QuickSave while it writes
	ComputerLevel computerLevel = ComputerLevel::Medium;
	uint32_t hintsUsed = 0;
	// The turn of the last hint counted; not stored.
	uint32_t hintTurn = UINT32_MAX;
	// Per move of the history; shorter while the last moves' best are not known.
	array<int32_t> bestScores;
	GameTutorial *tutorial = nullptr; // owned
	ComputerThinker *thinker = nullptr; // owned
	MoveReviewer *reviewer = nullptr; // owned
};

// Formats the kind's quick-save file name, "%s.sumlet", into buffer and returns buffer.
char *GetQuickSaveName(GameKind kind, char *buffer, size_t size);

// The current game, or null. Replaced through MakeCurrentGame, which deletes the previous one; whoever
// deletes it otherwise clears this too. A game's destructor leaves it alone: the computer's scratch
// games end on the think thread, while the main thread may be changing it.
extern Game *gGame;

// Makes game (may be null; owned from then on through gGame) the current game. A different game
// that was current is told Closed and deleted first. Sends no Opened: the caller does once the
// game is ready to be shown.
void MakeCurrentGame(Game *game);

// Deletes the current game without an event (one that never was presented) and leaves none.
void DiscardCurrentGame();

// The installed callback, or null; owned through this global.
extern GameEventCallback *gGameEventCallback;
// Destroys the installed callback, if any, and installs callback (may be null).
void SetGameEventCallback(GameEventCallback *callback);
