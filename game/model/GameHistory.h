#pragma once

#include <stdint.h>

#include "game/model/MoveData.h"
#include "game/model/Serializable.h"
#include "game/model/Tile.h"
#include "utils/array.h"

class Board;
class Game;
struct BoardPos;

// A tile a recorded play laid, with its square.
struct PlacedTile
{
	Tile tile;
	uint8_t row;
	uint8_t column;
};

// Every committed play of a game in order (score, equations, laid tiles and the turn it was made
// in), and the replay position: the index of the last move lying on the board, -1 for none.
// Stepping back takes a move's tiles off the board and its points off the player who made it;
// stepping forward lays them again. Points no move explains (the settlement at the end of a game)
// belong to the last position only.
// Owned by the board; the game and board pointers are not owned (the game may be null for a
// board drawn without a game; the steps then do nothing).
class GameHistory : public Serializable
{
public:
	GameHistory(Game *game, Board *board);
	~GameHistory() override;
	GameHistory(const GameHistory &) = delete;
	GameHistory &operator=(const GameHistory &) = delete;

	// Removes every move; position -1.
	void Clear();
	// Records a committed play: a copy of move, and the tile now lying on each square of positions
	// (in that order). position becomes the new last index.
	void AddMove(const array<BoardPos> &positions, const MoveData &move);

	// Copies the move's score and spans into out; false for an index outside the history.
	bool GetMove(int index, MoveData &out) const;
	// The tiles a move laid, or null for an index outside the history.
	const array<PlacedTile> *GetMoveTiles(int index) const;
	// The board's last move becomes the move at index (no event); any other index clears it with
	// Board::ResetLastMove (which sends BoardChanged).
	void ShowMove(int index);
	void ShowCurrentMove() { ShowMove(position); }
	// The move at the replay position laid a tile on the square.
	bool IsTileInCurrentMove(int row, int column) const;

	// The player who made the move at index (0 for an index outside the history).
	int GetMovePlayer(int index) const;

	// Takes the move at the replay position off the board and its score off the player who made
	// it; leaving the last position also takes off the points no move explains. The turn becomes
	// the one after the previous move (0 before the first). Position -1 sets the board's
	// first-play flag again. show: show the new current move.
	void StepBack(bool show);
	// Lays the next move again through the board's validation (replaying) and gives its score back
	// to the player who made it; the last position gets the end-of-game points and turn back.
	// Unless fast, the board's last move is cleared afterwards.
	void StepForward(bool fast);
	// StepForward(true) until the last move lies on the board.
	void StepToEnd();

	int GetMoveCount() const { return (int)moves.length(); }
	int GetPosition() const { return position; }

	// Serializable: position (SInt32), move count (UInt16), then per move its score (UInt16, the
	// score modulo 65536), spans, tiles and turn (UInt32); then the live turn (UInt32) and the
	// points beyond the moves (SInt32 per player) kept while stepped back. Version 2 has no turns:
	// its moves are taken as made in turns 0, 1, 2 ... Reading refuses a position outside
	// -1 .. count - 1, turns that do not increase, a tile off the board or naming no board symbol
	// (0-56), and a malformed span (Corrupt).
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	struct Entry
	{
		int32_t score;
		array<MoveSpan> spans;
		array<PlacedTile> tiles;
		uint32_t turn;
	};

	void DeleteMoves(array<Entry *> &list);
	// The sum of the scores of the player's moves 0 .. last.
	int32_t SumMoves(int player, int last) const;
	// Adds sign times the points no move explains to each player's score.
	void AddUnexplained(int sign);

	Game *game;
	Board *board;
	array<Entry *> moves; // owned
	int32_t position = -1;
	// Taken when the replay leaves the last position, given back when it returns there.
	uint32_t liveTurn = 0;
	int32_t unexplained[2] = { 0, 0 };
};
