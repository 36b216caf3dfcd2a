#pragma once

#include <stdint.h>

#include <algorithm>

#include "game/model/Board.h"
#include "game/model/Player.h"

// What the squares of one line can still add to a play's points, for the play finder's bounds: a
// search that wants only the best plays drops every part of the search whose plays cannot reach
// the points of the worst play it keeps. Every figure here is an upper bound, never an estimate.

// The most a stretch of the line can add: the scores of the board's tiles in it, the equation
// multipliers of its free squares, the best points of the cross lines through them, how many
// times more its symbol squares count a tile (1 for a double, 2 for a triple), how many of them are
// triples, and how many free squares it has.
struct LinePotential
{
	int32_t sum = 0;
	int32_t multiplier = 0;
	int32_t cross = 0;
	int32_t extra = 0;
	int32_t triples = 0;
	int32_t free = 0;

	LinePotential &operator+=(const LinePotential &other);
};

class LineReach
{
public:
	// One square of the line: free or not, the board tile's score, the square's kind and the best
	// points a tile laid on it earns in its cross line. A free square on which no tile of the rack
	// can go (its cross line takes none of their symbols) is a wall: nothing laid reaches past it.
	void SetSquare(int index, bool isFree, int32_t tileScore, SquareType type, int32_t bestCross, bool wall);
	// After every square is set.
	void Finish();

	// The first square past what laying at most tiles from square from onward can cover: the free
	// squares they fill and the board's tiles up to the next free one.
	int End(int from, int tiles) const
	{
		int outside = freeBefore[from] + tiles;
		return std::min(outside < freeCount ? freeAt[outside] : (int)BOARD_SIZE, wallFrom[from]);
	}
	// Likewise towards the start of the line: the first square of what laying at most tiles just
	// before square to can cover.
	int Start(int to, int tiles) const
	{
		int outside = freeBefore[to] - 1 - tiles;
		return std::max(outside >= 0 ? freeAt[outside] + 1 : 0, afterWall[to]);
	}
	// The first wall from square from on (BOARD_SIZE: none), and the square after the last wall
	// before square to (0: none).
	int WallFrom(int from) const { return wallFrom[from]; }
	int AfterWall(int to) const { return afterWall[to]; }
	// The squares [from, to).
	LinePotential Stretch(int from, int to) const;
	int FreeSquares(int from, int to) const { return from < to ? freeBefore[to] - freeBefore[from] : 0; }
	// What laying 0 to HAND_SIZE tiles from square from onward covers, by the count; and likewise
	// just before square to. Worked out the first time they are asked for.
	const LinePotential *Forward(int from) const;
	const LinePotential *Backward(int to) const;

private:
	int freeAt[BOARD_SIZE];
	int freeCount = 0;
	int freeBefore[BOARD_SIZE + 1];
	int32_t tileScore[BOARD_SIZE];
	int32_t multiplier[BOARD_SIZE];
	int32_t cross[BOARD_SIZE];
	int32_t extra[BOARD_SIZE];
	bool triple[BOARD_SIZE];
	bool vacant[BOARD_SIZE];
	bool walled[BOARD_SIZE];
	int wallFrom[BOARD_SIZE + 1];
	int afterWall[BOARD_SIZE + 1];
	// Running sums from the start of the line, one entry more than squares.
	int32_t sumBefore[BOARD_SIZE + 1];
	int32_t multiplierBefore[BOARD_SIZE + 1];
	int32_t crossBefore[BOARD_SIZE + 1];
	int32_t extraBefore[BOARD_SIZE + 1];
	int32_t triplesBefore[BOARD_SIZE + 1];
	mutable LinePotential forward[BOARD_SIZE + 1][HAND_SIZE + 1];
	mutable LinePotential backward[BOARD_SIZE + 1][HAND_SIZE + 1];
	mutable uint32_t forwardKnown = 0;	// bit i: forward[i] is worked out
	mutable uint32_t backwardKnown = 0;
};
