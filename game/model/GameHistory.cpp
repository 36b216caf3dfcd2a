/*
 * Keeps the committed moves in a list and runs a cursor, position, over it, so that the board, the
 * scores and the turn can be wound back and played forward again. AddMove appends and puts the
 * cursor on the newest move; StepBack and StepForward undo and redo one entry each and have to
 * mirror each other. Leaving the newest move sets aside liveTurn and unexplained; reaching it
 * again gives them back and zeroes them. WriteData and ReadData carry this state too, so a game
 * can be saved while stepped back.
 */
#include "game/model/GameHistory.h"

#include "game/model/Board.h"
#include "game/model/Game.h"

#include <utility>

static const SerializableInfo kGameHistoryInfo = { "GameHistory", 3, 2 };

GameHistory::GameHistory(Game *game, Board *board) : game(game), board(board)
{
}

GameHistory::~GameHistory()
{
	DeleteMoves(moves);
}

const SerializableInfo *GameHistory::GetInfo() const
{
	return &kGameHistoryInfo;
}

void GameHistory::DeleteMoves(array<Entry *> &list)
{
	for (Entry *entry : list) {
		delete entry;
	}
	list.clear();
}

void GameHistory::Clear()
{
	DeleteMoves(moves);
	position = -1;
	liveTurn = 0;
	unexplained[0] = unexplained[1] = 0;
}

void GameHistory::AddMove(const array<BoardPos> &positions, const MoveData &move)
{
	Entry *entry = new Entry;
	entry->score = move.GetScore();
	entry->spans = move.GetSpans();
	for (const BoardPos &pos : positions) {
		// The tile is read from the board, so the play must still lie there when AddMove is
		// called.
		PlacedTile placed = { board->GetTile(pos.row, pos.column), (uint8_t)pos.row, (uint8_t)pos.column };
		entry->tiles.add(placed);
	}
	// Without a game the count before the add serves as the turn: 0 for the first move, 1 for the
	// second.
	entry->turn = game ? game->GetTurn() : (uint32_t)moves.length();
	moves.add(entry);
	position = (int32_t)moves.length() - 1;
}

int GameHistory::GetMovePlayer(int index) const
{
	if (!game || index < 0 || index >= GetMoveCount()) {
		return 0;
	}
	// The turn decides, not the index, because turns need only increase and may have gaps: with
	// two players, a move made in turn 5 belongs to player 1.
	return (int)(moves[index]->turn % (uint32_t)game->GetPlayerCount());
}

// A saved game may hold any scores: what is added or taken stays within 32 bits.
static int32_t ClampScore(int64_t score)
{
	return (int32_t)(score > INT32_MAX ? INT32_MAX : score < INT32_MIN ? INT32_MIN : score);
}

int32_t GameHistory::SumMoves(int player, int last) const
{
	int64_t sum = 0;
	for (int index = 0; index <= last && index < GetMoveCount(); ++index) {
		if (GetMovePlayer(index) == player) {
			sum += moves[index]->score;
		}
	}
	return ClampScore(sum);
}

// Callers check game first. The product is taken in 64 bits because -1 times INT32_MIN does not
// fit in 32.
void GameHistory::AddUnexplained(int sign)
{
	for (int player = 0; player < game->GetPlayerCount(); ++player) {
		game->GetPlayer(player).AddScore(ClampScore((int64_t)sign * unexplained[player]));
	}
}

bool GameHistory::GetMove(int index, MoveData &out) const
{
	if (index < 0 || index >= GetMoveCount()) {
		return false;
	}
	out.SetScore(moves[index]->score);
	out.SetSpans(moves[index]->spans);
	return true;
}

const array<PlacedTile> *GameHistory::GetMoveTiles(int index) const
{
	return index >= 0 && index < GetMoveCount() ? &moves[index]->tiles : nullptr;
}

void GameHistory::ShowMove(int index)
{
	// GetMove fills the board's own last move directly and leaves it untouched when it returns
	// false.
	if (!GetMove(index, board->GetLastMove())) {
		board->ResetLastMove();
	}
}

bool GameHistory::IsTileInCurrentMove(int row, int column) const
{
	if (position < 0 || position >= GetMoveCount()) {
		return false;
	}
	for (const PlacedTile &placed : moves[position]->tiles) {
		if (placed.row == row && placed.column == column) {
			return true;
		}
	}
	return false;
}

void GameHistory::StepBack(bool show)
{
	if (!game || moves.length() == 0 || position < 0) {
		return;
	}
	const Entry &entry = *moves[position];
	// Done only when leaving the newest move. Further back the points are already off, and a
	// second pass would overwrite liveTurn with a replayed turn.
	if (position == GetMoveCount() - 1) {
		// Leaving the live position: what the moves do not explain is the end-of-game settlement.
		liveTurn = game->GetTurn();
		for (int player = 0; player < game->GetPlayerCount(); ++player) {
			// With a score of 120 and recorded moves adding up to 100, 20 is set aside and taken
			// off, leaving the 100 that the steps account for.
			unexplained[player] = ClampScore((int64_t)game->GetPlayer(player).GetScore() - SumMoves(player, position));
		}
		AddUnexplained(-1);
	}
	game->SetReplaying(true);
	game->GetPlayer(GetMovePlayer(position)).AddScore(-entry.score);
	for (const PlacedTile &placed : entry.tiles) {
		board->RecallTile(placed.row, placed.column, true);
	}
	if (position == 0) {
		position = -1;
		game->SetTurn(0);
		board->SetFirstPlay(true);
	} else {
		--position;
		// With moves made in turns 0, 1 and 4, stepping back over the last one sets turn 2, not 3.
		game->SetTurn(moves[position]->turn + 1);
		if (show) {
			ShowCurrentMove();
		}
	}
}

void GameHistory::StepForward(bool fast)
{
	// An empty history stops here as well: position -1 equals the count less one.
	if (!game || position >= GetMoveCount() - 1) {
		return;
	}
	++position;
	const Entry &entry = *moves[position];
	game->GetPlayer(GetMovePlayer(position)).AddScore(entry.score);
	for (const PlacedTile &placed : entry.tiles) {
		board->PlaceTile(placed.tile, placed.row, placed.column, false, true);
	}
	int score;
	// The score computed here is dropped. The recorded one was added above, so the player regains
	// exactly what StepBack took.
	board->ValidatePlay(score, true, true);
	if (!fast) {
		board->ResetLastMove();
	}
	if (position == GetMoveCount() - 1) {
		AddUnexplained(1);
		game->SetTurn(liveTurn);
		game->SetReplaying(false);
		// Live again: nothing is kept aside, and the record reads as it did before the replay.
		liveTurn = 0;
		unexplained[0] = unexplained[1] = 0;
	} else {
		game->SetTurn(entry.turn + 1);
	}
}

void GameHistory::StepToEnd()
{
	// The test of game ends the loop: without a game StepForward returns at once and position
	// would never advance.
	while (game && position < GetMoveCount() - 1) {
		StepForward(true);
	}
}

bool GameHistory::WriteData()
{
	bool ok = WriteSInt32(position) && WriteUInt16((uint16_t)moves.length());
	for (const Entry *entry : moves) {
		// The 1 tells ReadEntry that a span list follows. After a failed write, ok stops all later
		// ones.
		ok = ok && WriteUInt16((uint16_t)entry->score) && WriteUInt8(1) &&
			WriteUInt16((uint16_t)entry->spans.length());
		for (const MoveSpan &span : entry->spans) {
			ok = ok && WriteMoveSpan(*this, span);
		}
		ok = ok && WriteUInt16((uint16_t)entry->tiles.length());
		for (const PlacedTile &placed : entry->tiles) {
			ok = ok && placed.tile.Write(*this) && WriteUInt8(placed.row) && WriteUInt8(placed.column);
		}
		ok = ok && WriteUInt32(entry->turn);
	}
	return ok && WriteUInt32(liveTurn) && WriteSInt32(unexplained[0]) && WriteSInt32(unexplained[1]);
}

// Reads one move; false when the data runs out or holds an impossible value.
static bool ReadEntry(Serializable &in, int32_t &score, array<MoveSpan> &spans, array<PlacedTile> &tiles)
{
	uint16_t storedScore, count;
	uint8_t spansPresent;
	if (!in.ReadUInt16(storedScore) || !in.ReadUInt8(spansPresent)) {
		return false;
	}
	score = storedScore;
	if (spansPresent) {
		if (!in.ReadUInt16(count)) {
			return false;
		}
		for (unsigned i = 0; i < count; ++i) {
			MoveSpan span;
			if (!ReadMoveSpan(in, span)) {
				return false;
			}
			spans.add(span);
		}
	}
	if (!in.ReadUInt16(count)) {
		return false;
	}
	for (unsigned i = 0; i < count; ++i) {
		PlacedTile placed;
		if (!placed.tile.Read(in) || !in.ReadUInt8(placed.row) || !in.ReadUInt8(placed.column)) {
			return false;
		}
		// An unassigned wildcard has a symbol above SYMBOL_EQUALS, so it is refused as well.
		int symbol = placed.tile.GetSymbol();
		if (symbol < 0 || symbol > SYMBOL_EQUALS || !IsOnBoard(placed.row, placed.column)) {
			return false;
		}
		tiles.add(placed);
	}
	return true;
}

int GameHistory::ReadData(uint8_t version)
{
	int32_t storedPosition;
	uint16_t count;
	if (!ReadSInt32(storedPosition) || !ReadUInt16(count)) {
		return Corrupt;
	}
	if (storedPosition < -1 || storedPosition >= (int32_t)count) {
		return Corrupt;
	}
	// Read into a staging list so that a damaged record leaves the history as it was.
	array<Entry *> stored;
	for (unsigned i = 0; i < count; ++i) {
		Entry *entry = new Entry;
		// Listed before it is read, so that DeleteMoves frees a half-read entry too.
		stored.add(entry);
		// Earlier versions did not store the turn: take the moves as made one a turn.
		entry->turn = i;
		bool ok = ReadEntry(*this, entry->score, entry->spans, entry->tiles) &&
			(version < 3 || ReadUInt32(entry->turn)) && (i == 0 || entry->turn > stored[i - 1]->turn);
		if (!ok) {
			DeleteMoves(stored);
			return Corrupt;
		}
	}
	// A version 2 game saved stepped back took one turn off for each step.
	uint32_t storedLiveTurn = game ? game->GetTurn() + (uint32_t)(count - 1 - storedPosition) : 0;
	int32_t storedUnexplained[2] = { 0, 0 };
	if (version >= 3 && (!ReadUInt32(storedLiveTurn) || !ReadSInt32(storedUnexplained[0]) ||
	                     !ReadSInt32(storedUnexplained[1]))) {
		DeleteMoves(stored);
		return Corrupt;
	}
	// Nothing can fail from here on. The old entries are freed first because the list holds plain
	// pointers and would lose them when replaced.
	DeleteMoves(moves);
	moves = std::move(stored);
	position = storedPosition;
	liveTurn = storedLiveTurn;
	unexplained[0] = storedUnexplained[0];
	unexplained[1] = storedUnexplained[1];
	return Ok;
}
