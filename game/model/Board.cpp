/*
 * Holds the tiles of a game's board and the list of squares filled this turn, and saves and loads
 * both with the moves and the history. PlaceTile puts a tile in cells and its square in placed;
 * the tile stays provisional until CommitPlay empties placed, after which an unforced RecallTile
 * no longer takes it. Loading lays its tiles through PlaceTile too, so a saved board meets the
 * same checks for squares off the board or already taken.
 */
#include "game/model/Board.h"

#include <SDL.h>

#include "game/model/Game.h"
#include "game/model/GameHistory.h"
#include "game/model/PlayObserver.h"

static const SerializableInfo kBoardInfo = { "Board", 1, 1 };

// The square kinds, row by row; symmetric about both middle lines and both diagonals.
static const char kLayout[BOARD_SIZE][BOARD_SIZE + 1] = {
	"0500030002000300050",
	"5000300020200030005",
	"0004000200020004000",
	"0040003000003000400",
	"0300020003000200030",
	"3000200030300020003",
	"0003000200020003000",
	"0020002000002000200",
	"0200030020200300020",
	"2000300001000030002",
	"0200030020200300020",
	"0020002000002000200",
	"0003000200020003000",
	"3000200030300020003",
	"0300020003000200030",
	"0040003000003000400",
	"0004000200020004000",
	"5000300020200030005",
	"0500030002000300050",
};

// Indexed by SquareType, so the order must follow that enum.
static const char *const kSquareImages[NUM_SQUARE_TYPES] = { " . ", "<S>", " ss", "sss", " ee", "eee" };

const char *GetSquareImage(int type)
{
	return type >= 0 && type < NUM_SQUARE_TYPES ? kSquareImages[type] : "";
}

Board::Board(Game *game) : game(game), history(new GameHistory(game, this))
{
	// The square kinds are set here once; Reset clears tiles and leaves the kinds alone. A layout
	// digit is the SquareType value itself: '5' becomes SQUARE_TRIPLE_EQUATION, and the single '1'
	// puts the start square at row 9, column 9.
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			cells[row][column].type = (SquareType)(kLayout[row][column] - '0');
		}
	}
}

Board::~Board()
{
	delete history;
}

const SerializableInfo *Board::GetInfo() const
{
	return &kBoardInfo;
}

bool Board::IsLocalTurn() const
{
	return !game || game->GetLocalPlayer() == game->GetCurrentPlayer();
}

void Board::AnnounceChange()
{
	if (game) {
		game->SendGameEvent(GameEvent::BoardChanged);
	}
}

void Board::Reset()
{
	firstPlay = true;
	placed.clear();
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			cells[row][column].tile.Clear();
		}
	}
	const char *setName = game ? game->GetTileSet().GetName() : "";
	evaluator.SetAllowNegative(SDL_strcmp(setName, "advanced") == 0 || SDL_strcmp(setName, "sandbox") == 0);
	history->Clear();
}

bool Board::PlaceTile(const Tile &tile, int row, int column, bool checkTurn, bool force)
{
	if (checkTurn && !IsLocalTurn()) {
		return false;
	}
	if (!IsOnBoard(row, column) || !cells[row][column].tile.IsEmpty()) {
		return false;
	}
	// With five moves recorded, position 4 is the latest and passes, while position 3 shows an
	// earlier board and is refused.
	if (!force && history->GetPosition() < history->GetMoveCount() - 1) {
		return false;
	}
	cells[row][column].tile = tile;
	unsigned index = 0;
	// Finds the first entry that does not come before the new square. With (5,7) and (5,9) in
	// placed, (5,8) gets index 1. ValidatePlay depends on this order to walk the play from end to
	// end.
	while (index < placed.length() &&
		   (placed[index].row < row || (placed[index].row == row && placed[index].column < column))) {
		++index;
	}
	placed.insert(BoardPos { row, column }, index);
	AnnounceChange();
	return true;
}

bool Board::LayEarlierTile(const Tile &tile, int row, int column)
{
	if (!IsOnBoard(row, column) || !cells[row][column].tile.IsEmpty()) {
		return false;
	}
	cells[row][column].tile = tile;
	return true;
}

Tile Board::RecallTile(int row, int column, bool force)
{
	// This path skips the turn check and does not touch placed, so a caller that forces a square
	// of the current turn leaves its entry behind.
	if (force) {
		if (!IsOnBoard(row, column)) {
			return Tile();
		}
		Tile tile = cells[row][column].tile;
		cells[row][column].tile.AssignSymbol(SYMBOL_NONE);
		AnnounceChange();
		return tile;
	}
	if (!IsLocalTurn() || !IsOnBoard(row, column) || cells[row][column].tile.IsEmpty()) {
		return Tile();
	}
	Tile tile;
	// A tile of an earlier turn has no entry in placed, so the removal fails, the tile stays on
	// the board and an empty tile is returned.
	if (placed.remove(BoardPos { row, column })) {
		tile = cells[row][column].tile;
		cells[row][column].tile.AssignSymbol(SYMBOL_NONE);
	}
	AnnounceChange();
	return tile;
}

bool Board::IsPlacedThisTurn(int row, int column) const
{
	return placed.find(BoardPos { row, column }) >= 0;
}

bool Board::GetFirstPlaced(int &row, int &column) const
{
	if (placed.length() == 0) {
		return false;
	}
	row = placed[0].row;
	column = placed[0].column;
	return true;
}

const char *Board::GetCellImage(int row, int column, bool squareOnly) const
{
	if (!IsOnBoard(row, column)) {
		return "";
	}
	const BoardCell &cell = cells[row][column];
	if (squareOnly || cell.tile.IsEmpty()) {
		return GetSquareImage(cell.type);
	}
	return cell.tile.GetFace();
}

const Tile &Board::GetTile(int row, int column) const
{
	// Static, because the function returns a reference that must outlive the call.
	static const Tile kNoTile;
	return IsOnBoard(row, column) ? cells[row][column].tile : kNoTile;
}

SquareType Board::GetSquareType(int row, int column) const
{
	return IsOnBoard(row, column) ? cells[row][column].type : SQUARE_NORMAL;
}

int Board::CountTiles() const
{
	int count = 0;
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			count += cells[row][column].tile.IsEmpty() ? 0 : 1;
		}
	}
	return count;
}

void Board::CommitPlay(bool replaying)
{
	if (!replaying) {
		// The history must get placed and currentMove before they are emptied below; lastMove
		// likewise takes its copy before currentMove is cleared.
		history->AddMove(placed, currentMove);
	}
	lastMove.CopyMove(currentMove);
	firstPlay = false;
	currentMove.Clear();
	placed.clear();
	if (PlayObserver *observer = GetPlayObserver()) {
		// A move re-laid from the history (browsing, tutorials) was earned when it was first
		// played: report it only then, so replays never count towards achievements twice.
		if (replaying) {
			observer->counters.Clear();
		} else {
			observer->OnPlayCommitted();
		}
	}
	AnnounceChange();
}

void Board::ResetLastMove()
{
	lastMove.Clear();
	AnnounceChange();
}

bool Board::WriteData()
{
	// The board has 361 squares but the count is one byte, so a fuller board is refused before
	// anything is written.
	if (CountTiles() > MAX_BOARD_TILES) {
		return false;
	}
	// The count goes first; it is filled in once the squares are written.
	uint32_t countPosition = GetPosition();
	// Holds the place of the count, which is not known until the loop has decided which tiles to
	// leave out.
	bool ok = WriteUInt8(0);
	uint8_t count = 0;
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			const Tile &tile = cells[row][column].tile;
			if (!tile.IsEmpty() && !(writingWithoutPlaced && IsPlacedThisTurn(row, column))) {
				ok = ok && WriteUInt8((uint8_t)row) && WriteUInt8((uint8_t)column) && tile.Write(*this);
				++count;
			}
		}
	}
	uint32_t end = GetPosition();
	// Goes back to fill in the count, then returns to the end so that the following records do not
	// overwrite the squares.
	ok = ok && SetPosition(countPosition) && WriteUInt8(count) && SetPosition(end);

	// Must agree with the squares written above: an entry for a tile that was left out would name
	// an empty square, which ReadData refuses.
	const unsigned placedCount = writingWithoutPlaced ? 0 : placed.length();
	ok = ok && WriteRecord(lastMove) && WriteRecord(currentMove) && WriteUInt8((uint8_t)placedCount);
	for (unsigned i = 0; i < placedCount; ++i) {
		ok = ok && WriteUInt8((uint8_t)placed[i].row) && WriteUInt8((uint8_t)placed[i].column);
	}
	return ok && WriteBool(firstPlay) && WriteRecord(*history);
}

int Board::ReadData(uint8_t)
{
	Reset();
	uint8_t count;
	if (!ReadUInt8(count)) {
		return Corrupt;
	}
	for (unsigned i = 0; i < count; ++i) {
		uint8_t row, column;
		Tile tile;
		if (!ReadUInt8(row) || !ReadUInt8(column) || !tile.Read(*this)) {
			return Corrupt;
		}
		// Wildcards carry their chosen symbol on the board; a square is filled once.
		if (tile.GetSymbol() < 0 || tile.GetSymbol() > SYMBOL_EQUALS ||
			!PlaceTile(tile, row, column, false, false)) {
			return Corrupt;
		}
	}
	int result = ReadRecord(lastMove);
	if (result != Ok) {
		return result;
	}
	// PlaceTile listed each loaded tile as laid this turn. The real list comes later in the data,
	// so this one is dropped.
	placed.clear();
	result = ReadRecord(currentMove);
	if (result != Ok) {
		return result;
	}
	uint8_t placedCount;
	if (!ReadUInt8(placedCount)) {
		return Corrupt;
	}
	for (unsigned i = 0; i < placedCount; ++i) {
		uint8_t row, column;
		if (!ReadUInt8(row) || !ReadUInt8(column)) {
			return Corrupt;
		}
		BoardPos pos = { row, column };
		if (!IsOnBoard(row, column) || cells[row][column].tile.IsEmpty() || placed.find(pos) >= 0) {
			return Corrupt;
		}
		// Entries keep the order of the data; they are not sorted again here.
		placed.add(pos);
	}
	if (!ReadBool(firstPlay)) {
		return Corrupt;
	}
	return ReadRecord(*history);
}
