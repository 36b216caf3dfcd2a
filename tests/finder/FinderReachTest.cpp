#include <gtest/gtest.h>

#include "game/model/PlayFinderReach.h"

namespace {

// A line of free squares but for a board tile (2 points) on square 3, with equation squares on 8
// and 12 and a square on 10 that no tile of the rack can take.
LineReach WalledLine()
{
	LineReach reach;
	for (int i = 0; i < BOARD_SIZE; ++i) {
		SquareType type = i == 8 || i == 12 ? SQUARE_TRIPLE_EQUATION : SQUARE_NORMAL;
		reach.SetSquare(i, i != 3, i == 3 ? 2 : 0, type, 0, i == 10);
	}
	reach.Finish();
	return reach;
}

} // namespace

// Nothing laid passes the square no tile can take: the stretches on either side stop at it, and
// the squares beyond it add nothing to a bound, however many tiles are left.
TEST(FinderReach, ASquareNoTileCanTakeEndsEveryStretch)
{
	LineReach reach = WalledLine();
	struct Case
	{
		int square;
		int tiles;
		int end;	// End(square, tiles)
		int start;	// Start(square, tiles)
	};
	const Case cases[] = {
		{ 5, 10, 10, 0 },	// towards the wall: squares 5 to 9 only; back over the board tile to the edge
		{ 11, 3, 14, 11 },	// from just past the wall: 11 to 13; nothing before it
		{ 13, 5, 18, 11 },	// back from 13: 12 and 11 only
		{ 10, 2, 10, 8 },	// from the wall itself: nothing; before it, 9 and 8
		{ 5, 2, 7, 2 },		// far from the wall: as without one (the board tile on 3 is crossed)
	};
	for (const Case &c : cases) {
		EXPECT_EQ(reach.End(c.square, c.tiles), c.end) << "from " << c.square << " with " << c.tiles;
		EXPECT_EQ(reach.Start(c.square, c.tiles), c.start) << "before " << c.square << " with " << c.tiles;
	}
	// Square 12's multiplier counts after the wall, square 8's before it, never both.
	const LinePotential &back = reach.Backward(13)[HAND_SIZE];
	EXPECT_EQ(back.free, 2);
	EXPECT_EQ(back.multiplier, 3);
	const LinePotential &ahead = reach.Forward(5)[HAND_SIZE];
	EXPECT_EQ(ahead.free, 5);
	EXPECT_EQ(ahead.multiplier, 3);
	const LinePotential &before = reach.Backward(10)[HAND_SIZE];
	EXPECT_EQ(before.free, 9);
	EXPECT_EQ(before.sum, 2);
	EXPECT_EQ(reach.Forward(10)[HAND_SIZE].free, 0);
}
