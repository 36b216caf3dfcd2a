#pragma once

#include <stddef.h>

#include "game/model/Board.h"
#include "game/model/MoveData.h"
#include "game/model/PlayError.h"
#include "utils/array.h"

// What is wrong with where the tiles of a refused play lie; the codes alone say "invalid
// placement" for the first two.
enum class PlacementFault
{
	None,
	NotInLine,	// the tiles laid are not all in one row or one column
	Gap,		// an empty square lies between two of them
	NotJoined,	// none of them touches a tile of an earlier turn
	OffStart,	// the first play leaves the start square empty
};

// Where a refused play went wrong, as Board::ValidatePlay found it: the line whose tiles break a
// rule, or for a placement fault the tiles laid (with the empty squares of a gap, or the start
// square the first play must cover). The game screen marks the squares and names the line.
struct PlayFault
{
	PlacementFault placement = PlacementFault::None;
	// Set when one line of tiles is at fault; span is then that line.
	bool hasLine = false;
	MoveSpan span = {};
	// The squares to mark, each once.
	array<BoardPos> squares;

	void Clear();
	// The line that starts offset squares before (row, column), like MoveData::AddSpan.
	void SetLine(bool vertical, int row, int column, int length, int offset);
	void AddSquare(int row, int column);
	bool Contains(int row, int column) const;
};

// The message for a refused play: the code's text as it stands, then on a line of its own what is
// wrong and where ("The marked line across: 3 + 4 = 8."). Written into buffer (size bytes, cut
// to fit); the code's text alone when the fault says nothing more.
void DescribePlayFault(PlayError error, const PlayFault &fault, const Board &board, char *buffer, size_t size);
