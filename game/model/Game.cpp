#include "game/model/Game.h"

#include <SDL.h>

#include <time.h>

#include <atomic>

#include "game/model/ComputerThinker.h"
#include "game/model/GameHistory.h"
#include "game/model/MoveReviewer.h"

Game *gGame = nullptr;
GameEventCallback *gGameEventCallback = nullptr;

static const SerializableInfo kGameInfo = { "Game", 7, 4 };

static const char *const kGameKindNames[NUM_GAME_KINDS] = { "solo", "hotseat", "network", "tutorial", "computer" };

const char *GetGameKindName(GameKind kind)
{
	int index = (int)kind;
	return index >= 0 && index < NUM_GAME_KINDS ? kGameKindNames[index] : "";
}

char *GetQuickSaveName(GameKind kind, char *buffer, size_t size)
{
	SDL_snprintf(buffer, size, "%s.sumlet", GetGameKindName(kind));
	return buffer;
}

void SetGameEventCallback(GameEventCallback *callback)
{
	if (gGameEventCallback != callback) {
		delete gGameEventCallback;
	}
	gGameEventCallback = callback;
}

void MakeCurrentGame(Game *game)
{
	if (gGame && gGame != game) {
		gGame->SendGameEvent(GameEvent::Closed);
		delete gGame;
	}
	gGame = game;
}

void DiscardCurrentGame()
{
	Game *game = gGame;
	gGame = nullptr;
	delete game;
}

// Ids come from the clock and strictly increase within one run, even within one second. The think
// thread makes scratch games too, hence the atomic.
static uint32_t NewGameId()
{
	static std::atomic<uint32_t> sLastId(0);
	uint32_t last = sLastId.load();
	uint32_t id;
	do {
		id = (uint32_t)time(nullptr);
		id = id <= last ? last + 1 : id;
	} while (!sLastId.compare_exchange_weak(last, id));
	return id;
}

Game::Game(GameKind kind)
	: id(NewGameId()), board(new Board(this)), kind(kind),
	  playerCount(kind == GameKind::Solo || kind == GameKind::Tutorial ? 1 : 2)
{
}

Game::~Game()
{
	// First: a running think reads the board and the rack.
	delete thinker;
	delete reviewer;
	delete tutorial;
	delete board;
}

const SerializableInfo *Game::GetInfo() const
{
	return &kGameInfo;
}

ComputerThinker &Game::GetThinker()
{
	if (!thinker) {
		thinker = new ComputerThinker();
	}
	return *thinker;
}

void Game::EnableMoveReviews()
{
	if (!reviewer) {
		reviewer = new MoveReviewer(board->GetHistory()->GetMoveCount());
	}
}

void Game::SetTutorial(GameTutorial *value)
{
	if (tutorial != value) {
		delete tutorial;
	}
	tutorial = value;
}

int Game::GetCurrentPlayer() const
{
	return IsInProgress() || replaying ? (int)(turn % playerCount) : NO_PLAYER;
}

bool Game::StartGame(const char *tileSetName)
{
	// Load empties the active table before it reads; a set that fails must not leave the tiles of
	// this game (or of the one in progress) scored by a half-read table.
	SymbolTable previous = SaveSymbolTable();
	if (!tileSet.Load(tileSetName)) {
		RestoreSymbolTable(previous);
		return false;
	}
	// A game started again (a tutorial sets up each step so) is in play, whatever it was.
	turn = 0;
	winner = NO_PLAYER;
	passed[0] = passed[1] = false;
	replaying = false;
	board->Reset();
	bestScores.clear();
	hintsUsed = 0;
	hintTurn = UINT32_MAX;
	for (int player = 0; player < (int)playerCount; ++player) {
		players[player].Reset();
		RefillHand(player);
	}
	return true;
}

void Game::RefillHand(int player)
{
	if (!IsTakingPart(player)) {
		return;
	}
	Player &who = players[player];
	if (!who.HasEqualsTile()) {
		who.AddTile(Tile(SYMBOL_EQUALS));
	}
	array<Tile> drawn;
	// Junior hands always hold a few operators, so that young players can make an equation.
	if (SDL_strcmp(tileSet.GetName(), "junior") == 0) {
		int quota = turn < 7 ? 2 : 3;
		tileSet.DrawOperators(quota - who.CountOperatorTiles(), drawn);
		who.AddTiles(drawn);
		tileSet.DrawNumbers(HAND_SIZE - who.GetTileCount(), drawn);
		who.AddTiles(drawn);
	}
	tileSet.DrawTiles(HAND_SIZE - who.GetTileCount(), drawn);
	who.AddTiles(drawn);
}

void Game::EndTurn(int points, bool passedTurn, const array<int> *returnedTiles)
{
	int current = GetCurrentPlayer();
	if (current == NO_PLAYER) {
		return;
	}
	if (reviewer) {
		// Before the refill: the rack the move was made from is still the hand and the move.
		reviewer->QueueLastMove(*this);
	}
	RefillHand(current);
	if (returnedTiles) {
		tileSet.ReturnTiles(*returnedTiles);
	}
	players[current].AddScore(points);
	passed[current] = passedTurn;
	if (returnedTiles || passedTurn) {
		board->ResetLastMove();
	}
	bool bagsEmpty = tileSet.OperatorsLeft() == 0 && tileSet.NumbersLeft() == 0;
	bool allPassed = false;
	if (kind != GameKind::Solo && bagsEmpty) {
		allPassed = true;
		for (int player = 0; player < (int)playerCount; ++player) {
			allPassed = allPassed && passed[player];
		}
	}
	++turn;
	const Player &mover = players[current];
	bool wentOut = mover.GetTileCount() == 1 && mover.HasEqualsTile();
	if (allPassed) {
		EndGame(true, false);
		return;
	}
	if (bagsEmpty && wentOut) {
		EndGame(false, false);
		return;
	}
	if (kind == GameKind::Solo || kind == GameKind::Hotseat) {
		// A computer game stays with player 0 at this machine.
		localPlayer = GetCurrentPlayer();
	}
	SendGameEvent(GameEvent::TurnEnded);
}

int32_t Game::GetBestScore(int index) const
{
	return index >= 0 && index < (int)bestScores.length() ? bestScores[(unsigned)index] : -1;
}

void Game::SetBestScore(int index, int32_t best)
{
	if (index < 0 || index >= board->GetHistory()->GetMoveCount() || best < 0) {
		return;
	}
	while ((int)bestScores.length() <= index) {
		bestScores.add(-1);
	}
	bestScores[(unsigned)index] = best;
}

void Game::CountBestMoves(int player, int &best, int &known) const
{
	best = known = 0;
	const GameHistory &history = *board->GetHistory();
	for (int index = 0; index < history.GetMoveCount(); ++index) {
		MoveData move;
		if (history.GetMovePlayer(index) != player || GetBestScore(index) < 0 || !history.GetMove(index, move)) {
			continue;
		}
		++known;
		best += move.GetScore() >= GetBestScore(index) ? 1 : 0;
	}
}

void Game::Resign(int player)
{
	if (!IsInProgress() || !IsTakingPart(player)) {
		return;
	}
	players[player].Resign();
	EndGame(false, true);
}

void Game::EndGame(bool allPassed, bool byResignation)
{
	int count = (int)playerCount;
	int values[2] = { players[0].GetHandValue(), count > 1 ? players[1].GetHandValue() : 0 };
	if (byResignation) {
		// A resigned player's tiles go to every other player.
		for (int i = 0; i < count; ++i) {
			if (!players[i].IsResigned()) {
				continue;
			}
			players[i].AddScore(-values[i]);
			for (int other = 0; other < count; ++other) {
				if (other != i) {
					players[other].AddScore(values[i]);
				}
			}
		}
	} else if (allPassed) {
		for (int i = 0; i < count; ++i) {
			players[i].AddScore(-values[i]);
		}
	} else {
		// Somebody went out: the player who made the last move. Every other player loses the value
		// of its rack, which the one who went out gains; its own rack is only the equals tile that
		// the game deals, so it loses nothing for it.
		int outPlayer = (int)((turn + playerCount - 1) % playerCount);
		for (int i = 0; i < count; ++i) {
			if (i != outPlayer) {
				players[i].AddScore(-values[i]);
				players[outPlayer].AddScore(values[i]);
			}
		}
	}

	winner = 0;
	int best = 0;
	for (int i = 0; i < count; ++i) {
		if (!players[i].IsResigned() && players[i].GetScore() > best) {
			best = players[i].GetScore();
			winner = i;
		}
	}
	SendGameEvent(GameEvent::GameOver);
}

int Game::GetStanding(int player) const
{
	if (!IsTakingPart(player)) {
		return STANDING_BEHIND;
	}
	if (players[player].IsResigned()) {
		return STANDING_RESIGNED;
	}
	bool level = false;
	for (int other = 0; other < (int)playerCount; ++other) {
		if (other == player || players[other].IsResigned()) {
			continue;
		}
		if (players[other].GetScore() > players[player].GetScore()) {
			return STANDING_BEHIND;
		}
		level = level || players[other].GetScore() == players[player].GetScore();
	}
	return level ? STANDING_LEVEL : STANDING_AHEAD;
}

int Game::GetSwapLimit(int player) const
{
	if (!IsTakingPart(player)) {
		return 0;
	}
	const Player &who = players[player];
	const int rack = who.GetTileCount() - (who.HasEqualsTile() ? 1 : 0);
	return SDL_min(rack, tileSet.OperatorsLeft() + tileSet.NumbersLeft());
}

bool Game::HasProgress() const
{
	if (turn < 1) {
		return false;
	}
	for (int player = 0; player < (int)playerCount; ++player) {
		if (players[player].GetScore() > 0) {
			return true;
		}
	}
	return false;
}

bool Game::QuickSave()
{
	// Tiles laid this turn are stored back in the hand: a wildcard on the board is stored as the
	// symbol it shows, and would come back as an ordinary tile of that symbol.
	char path[260];
	writingRecalled = true;
	const bool ok = SaveToFile(GetQuickSaveName(kind, path, sizeof(path)));
	writingRecalled = false;
	return ok;
}

bool Game::WriteBoardAndPlayers()
{
	const int holder = writingRecalled ? GetCurrentPlayer() : NO_PLAYER;
	board->SetWritingWithoutPlaced(holder != NO_PLAYER);
	bool ok = WriteRecord(*board);
	board->SetWritingWithoutPlaced(false);
	for (int player = 0; player < (int)playerCount; ++player) {
		Player stored = players[player];
		if (player == holder) {
			for (const BoardPos &pos : board->GetPlaced()) {
				stored.AddTile(board->GetTile(pos.row, pos.column));
			}
		}
		ok = ok && WriteBool(passed[player]) && WriteRecord(stored);
	}
	return ok;
}

void Game::SendGameEvent(GameEvent event)
{
	if (gGame == this && gGameEventCallback) {
		gGameEventCallback->OnGameEvent(event);
	}
}

bool Game::WriteData()
{
	bool ok = WriteUInt32(id) && WriteText(name.c_str()) && WriteUInt8((uint8_t)kind) &&
		WriteUInt8((uint8_t)playerCount) && WriteUInt32(turn) && WriteUInt8((uint8_t)localPlayer) &&
		WriteUInt8((uint8_t)winner) && WriteBool(recorded) && WriteRecord(tileSet) && WriteBoardAndPlayers();
	// One best score per recorded move, -1 where it is not known.
	const int moves = board->GetHistory()->GetMoveCount();
	ok = ok && moves <= 0xFFFF && WriteUInt8((uint8_t)computerLevel) && WriteUInt32(hintsUsed) &&
		WriteUInt16((uint16_t)moves);
	for (int index = 0; ok && index < moves; ++index) {
		ok = WriteSInt32(GetBestScore(index));
	}
	return ok;
}

int Game::ReadData(uint8_t version)
{
	// Reading a game loads its tile set; a failed read must not leave another game's scores
	// replaced in the active table.
	SymbolTable previous = SaveSymbolTable();
	int result = ReadFields(version);
	if (result != Ok) {
		RestoreSymbolTable(previous);
	}
	return result;
}

// Longest stored game name read back, terminator included.
enum { MAX_GAME_NAME = 1024 };

int Game::ReadFields(uint8_t version)
{
	uint32_t storedId = id;
	char storedName[MAX_GAME_NAME];
	uint8_t storedKind, storedCount, storedLocal, storedWinner;
	uint32_t storedTurn;
	bool storedRecorded = false;
	if ((version >= 5 && !ReadUInt32(storedId)) || !ReadText(storedName, sizeof(storedName)) ||
		!ReadUInt8(storedKind) || !ReadUInt8(storedCount) || !ReadUInt32(storedTurn) ||
		!ReadUInt8(storedLocal) || !ReadUInt8(storedWinner) ||
		(version >= 6 && !ReadBool(storedRecorded))) {
		return Corrupt;
	}
	// The computer kind came with version 7.
	const int kinds = version >= 7 ? NUM_GAME_KINDS : (int)GameKind::Computer;
	if (storedKind >= kinds || storedCount < 1 || storedCount > 2 || storedLocal >= storedCount ||
		(storedWinner >= storedCount && storedWinner != NO_PLAYER)) {
		return Corrupt;
	}
	id = storedId;
	name = storedName;
	kind = (GameKind)storedKind;
	playerCount = storedCount;
	turn = storedTurn;
	localPlayer = storedLocal;
	winner = storedWinner;
	recorded = storedRecorded;

	int result = ReadRecord(tileSet);
	if (result == Ok) {
		result = ReadRecord(*board);
	}
	for (int player = 0; result == Ok && player < (int)playerCount; ++player) {
		result = ReadBool(passed[player]) ? ReadRecord(players[player]) : Corrupt;
	}
	// Each move on the board was a turn: stepping back must never take the turn below 0.
	const GameHistory &history = *board->GetHistory();
	if (result == Ok && (uint32_t)(history.GetPosition() + 1) > turn) {
		result = Corrupt;
	}
	if (result == Ok) {
		result = ReadBestScores(version);
	}
	// The flag is not stored, but a game saved with its history stepped back is still being
	// replayed: without it a finished game has no player to give the points of the moves back to.
	replaying = result == Ok && history.GetPosition() < history.GetMoveCount() - 1;
	return result;
}

void Game::CountHint()
{
	if (hintTurn != turn) {
		hintTurn = turn;
		++hintsUsed;
	}
}

int Game::ReadBestScores(uint8_t version)
{
	bestScores.clear();
	hintTurn = UINT32_MAX;
	if (version < 7) {
		computerLevel = ComputerLevel::Medium;
		hintsUsed = 0;
		return Ok;
	}
	uint8_t storedLevel;
	uint32_t storedHints;
	uint16_t count;
	if (!ReadUInt8(storedLevel) || !ReadUInt32(storedHints) || !ReadUInt16(count) ||
		storedLevel >= NUM_COMPUTER_LEVELS || count != board->GetHistory()->GetMoveCount() ||
		count * 4u > GetRemaining()) {
		return Corrupt;
	}
	for (uint16_t index = 0; index < count; ++index) {
		int32_t best;
		if (!ReadSInt32(best) || best < -1) {
			bestScores.clear();
			return Corrupt;
		}
		bestScores.add(best);
	}
	computerLevel = (ComputerLevel)storedLevel;
	hintsUsed = storedHints;
	return Ok;
}
