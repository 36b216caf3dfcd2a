#pragma once

#include <stdint.h>

#include "game/model/EquationEvaluator.h"
#include "game/model/MoveData.h"
#include "game/model/PlayError.h"
#include "game/model/Serializable.h"
#include "game/model/Tile.h"
#include "utils/array.h"

class Game;
class GameHistory;
struct PlayFault;

enum { BOARD_SIZE = 19 };

// The most occupied squares the board's saved form can count (one byte).
enum { MAX_BOARD_TILES = 255 };

// The fixed kind of a square.
enum SquareType : int32_t
{
	SQUARE_NORMAL = 0,
	SQUARE_START = 1,			// multiplier +2; the first play must cover it
	SQUARE_DOUBLE_SYMBOL = 2,	// the tile's score counts twice
	SQUARE_TRIPLE_SYMBOL = 3,	// the tile's score counts three times
	SQUARE_DOUBLE_EQUATION = 4,	// multiplier +2
	SQUARE_TRIPLE_EQUATION = 5,	// multiplier +3
	NUM_SQUARE_TYPES
};

// The atlas image name of a square kind (" . ", "<S>", " ss", "sss", " ee", "eee"); "" otherwise.
const char *GetSquareImage(int type);

// A square: row, then column, 0 to 18.
struct BoardPos
{
	int32_t row;
	int32_t column;

	bool operator==(const BoardPos &other) const { return row == other.row && column == other.column; }
};

inline bool IsOnBoard(int row, int column)
{
	return row >= 0 && row < BOARD_SIZE && column >= 0 && column < BOARD_SIZE;
}

// The points a play earns more when it lays every tile of a full hand (IsWholeHandPlay).
enum { ALL_TILES_BONUS = 40 };

// Whether a play of laid tiles, with or without an equal sign among them, earns the all-tiles
// bonus: a full hand of ten, or nine when none of them is an equal sign (the hand's own "=" kept).
bool IsWholeHandPlay(unsigned laid, bool laidEquals);

// One square: its tile (symbol -1 when empty) and its fixed kind.
struct BoardCell
{
	Tile tile;
	SquareType type;
};

// The 19 x 19 board of a game: the tiles on it, the squares filled this turn (placed), the play
// under validation (currentMove), the last committed play (lastMove) and the game's move history,
// which the board owns. The game pointer is not owned and may be null for a board that is only
// drawn; such a board has no turn to check and announces nothing.
class Board : public Serializable
{
public:
	explicit Board(Game *game = nullptr);
	~Board() override;
	Board(const Board &) = delete;
	Board &operator=(const Board &) = delete;

	// A new game: first play, every square empty, placed empty, the negative rule from the game's
	// tile set ("advanced" and "sandbox" allow negative results) and the history emptied. The two
	// moves are left as they are.
	void Reset();

	// Lays a copy of tile on an empty square during the turn and keeps placed sorted by row, then
	// column. False (nothing changes) when checkTurn is set and it is not the local player's turn,
	// the square is off the board or occupied, or (unless force) the history shows an earlier
	// position.
	bool PlaceTile(const Tile &tile, int row, int column, bool checkTurn, bool force);
	// Lays a tile as one of an earlier turn on an empty square of a scratch copy of a position: not
	// in placed, the moves and the history untouched, the play observer not run, nothing announced.
	// False when the square is off the board or taken.
	bool LayEarlierTile(const Tile &tile, int row, int column);
	// Takes a tile laid this turn back. With force (the history only) any square's tile is taken
	// and placed is left alone. An empty tile when nothing is taken.
	Tile RecallTile(int row, int column, bool force);

	bool IsPlacedThisTurn(int row, int column) const;
	// The first entry of placed; false when placed is empty.
	bool GetFirstPlaced(int &row, int &column) const;
	// The square kind's image when the square is empty or squareOnly is set, else the tile's face.
	// "" for a square off the board.
	const char *GetCellImage(int row, int column, bool squareOnly) const;

	// The tile on a square; an empty tile for a square off the board.
	const Tile &GetTile(int row, int column) const;
	// The kind of a square; SQUARE_NORMAL for a square off the board.
	SquareType GetSquareType(int row, int column) const;
	bool IsFirstPlay() const { return firstPlay; }
	void SetFirstPlay(bool value) { firstPlay = value; }
	const array<BoardPos> &GetPlaced() const { return placed; }
	// Whether the tiles laid this turn earn the all-tiles bonus (IsWholeHandPlay).
	bool LaysWholeHand() const;
	// The number of occupied squares.
	int CountTiles() const;
	MoveData &GetCurrentMove() { return currentMove; }
	const MoveData &GetCurrentMove() const { return currentMove; }
	MoveData &GetLastMove() { return lastMove; }
	const MoveData &GetLastMove() const { return lastMove; }
	GameHistory *GetHistory() const { return history; }
	Game *GetGame() const { return game; }
	EquationEvaluator &GetEvaluator() { return evaluator; }
	const EquationEvaluator &GetEvaluator() const { return evaluator; }

	// Validates, scores and, on success, commits the play of this turn; score receives its points
	// (0 unless the result is ERROR_NONE). allowZeroScore accepts a play worth 0; replaying is
	// passed to CommitPlay (the history re-lays a recorded move). fault, when given, is cleared and
	// then says where a refused play went wrong (nothing for ERROR_NO_TILES and for a play refused
	// only for its zero score).
	PlayError ValidatePlay(int &score, bool allowZeroScore, bool replaying, PlayFault *fault = nullptr);

	// Accepts the play just validated: records it in the history (unless replaying), makes it the
	// last move, clears the first-play flag, empties currentMove and placed, runs the play
	// observer and announces a board change.
	void CommitPlay(bool replaying);
	void ResetCurrentMove() { currentMove.Clear(); }
	// Empties lastMove and announces a board change.
	void ResetLastMove();

	// Validation and scoring (BoardValidation.cpp, BoardScoring.cpp)
	// Appends the run of occupied squares that ends just before pos, toward row 0 (vertical) or
	// column 0, in board order.
	void CollectBefore(const BoardPos &pos, bool vertical, array<Tile> &line) const;
	// Appends the tiles of the occupied squares after pos, down (vertical) or right, stopping at
	// the first empty square or before index limit (19 for the board's edge).
	void CollectAfter(const BoardPos &pos, int limit, bool vertical, array<Tile> &line) const;
	// The points of one line. With a position (a cross line) only that square gives a bonus;
	// without one (the main line) every square of placed does, and isMainLine enables the
	// all-tiles bonus.
	int ScoreLine(const array<Tile> &line, const BoardPos *position, bool isMainLine);
	// Adds the effect of one square to a line's sum and multiplier.
	void ApplySquareBonus(const BoardCell &cell, int &sum, int &multiplier) const;
	// The same for a square of this type holding a tile worth score (the play finder scores
	// tiles it has not laid).
	static void AddSquareBonus(SquareType type, int score, int &sum, int &multiplier);
	// End of validation and scoring

	// Serializable: the occupied squares, lastMove, currentMove, placed, firstPlay and the history.
	// Writing fails when more than MAX_BOARD_TILES squares are occupied (the count is one byte).
	// Reading refuses a square off the board, a square given twice, a tile naming no board symbol
	// (0-56), and a placed entry that names an empty square or is repeated (Corrupt).
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;
	// While set, writing leaves out the tiles laid this turn (and the placed list): the game writes
	// them back in the hand of the player who laid them.
	void SetWritingWithoutPlaced(bool value) { writingWithoutPlaced = value; }

private:
	// The board may be changed: no game, or the local player is the player to move.
	bool IsLocalTurn() const;
	void AnnounceChange();

	Game *game;
	GameHistory *history; // owned
	bool firstPlay = true;
	BoardCell cells[BOARD_SIZE][BOARD_SIZE];
	EquationEvaluator evaluator;
	array<BoardPos> placed;
	bool writingWithoutPlaced = false;
	// The lines ValidatePlay reads, kept so that their storage serves every play.
	array<Tile> mainLine;
	array<Tile> crossLine;
	MoveData currentMove;
	MoveData lastMove;
};
