#include <algorithm>
#include <string>
#include <vector>

#include "game/model/PlayFault.h"
#include "tests/model/RulesFixture.h"

namespace {

// "3 + 4 = 7" across row 9, columns 7 to 11.
const std::vector<LaidTile> kOpening = {
	{ 9, 7, "3" }, { 9, 8, "+" }, { 9, 9, "4" }, { 9, 10, "=" }, { 9, 11, "7" },
};

struct FaultCase
{
	const char *name;
	std::vector<LaidTile> existing; // empty: the first play of the game
	std::vector<LaidTile> laid;
	PlayError expected;
	PlacementFault placement;
	std::vector<BoardPos> marked; // in any order
	const char *detail;	// the message's second line
};

class Fault : public RulesTest, public ::testing::WithParamInterface<FaultCase>
{
};

std::vector<std::pair<int, int>> Sorted(const std::vector<BoardPos> &squares)
{
	std::vector<std::pair<int, int>> sorted;
	for (const BoardPos &square : squares) {
		sorted.emplace_back(square.row, square.column);
	}
	std::sort(sorted.begin(), sorted.end());
	return sorted;
}

TEST_P(Fault, MarksTheSquaresAtFaultAndSaysWhy)
{
	const FaultCase &c = GetParam();
	if (!c.existing.empty()) {
		Existing(c.existing);
	}
	Lay(c.laid);
	PlayFault fault;
	fault.AddSquare(0, 0); // left from an earlier play: cleared
	int score = -1;
	ASSERT_EQ(board.ValidatePlay(score, false, false, &fault), c.expected);
	EXPECT_EQ(fault.placement, c.placement);
	EXPECT_EQ(fault.hasLine, c.placement == PlacementFault::None && !c.marked.empty());
	std::vector<BoardPos> marked(fault.squares.begin(), fault.squares.end());
	EXPECT_EQ(Sorted(marked), Sorted(c.marked));

	char message[1024];
	DescribePlayFault(c.expected, fault, board, message, sizeof(message));
	const std::string expected = std::string(GetPlayErrorMessage(c.expected)) + (c.detail[0] ? "\n" : "") + c.detail;
	EXPECT_EQ(message, expected);
}

const FaultCase kFaultCases[] = {
	// The play's own line down column 11: "7 = 8".
	{ "MainLine", kOpening, { { 10, 11, "=" }, { 11, 11, "8" } }, ERROR_NOT_EQUAL, PlacementFault::None,
		{ { 9, 11 }, { 10, 11 }, { 11, 11 } }, "The marked line down: 7 = 8" },
	// A tile laid under the 3 makes the column "3 -3": the cross line is at fault, not the row.
	{ "CrossLine", kOpening, { { 10, 7, "-3" }, { 10, 8, "1" } }, ERROR_NEGATIVE_NOT_FIRST,
		PlacementFault::None, { { 9, 7 }, { 10, 7 } }, "The marked line down: 3 \u22123" },
	// Multiplication as the tile shows it, and digits of one number together.
	{ "LineReadsAsTheTiles", kOpening, { { 10, 11, "x" }, { 11, 11, "1" }, { 12, 11, "2" }, { 13, 11, "=" }, { 14, 11, "8" } },
		ERROR_NOT_EQUAL, PlacementFault::None, { { 9, 11 }, { 10, 11 }, { 11, 11 }, { 12, 11 }, { 13, 11 }, { 14, 11 } },
		"The marked line down: 7 \u00D7 12 = 8" },
	{ "NotInLine", kOpening, { { 10, 5, "1" }, { 11, 6, "1" } }, ERROR_INVALID_PLACEMENT,
		PlacementFault::NotInLine, { { 10, 5 }, { 11, 6 } },
		"The tiles laid this turn must all lie in one row or in one column." },
	// The gap's empty square is marked with the tiles.
	{ "Gap", kOpening, { { 12, 5, "1" }, { 12, 8, "1" } }, ERROR_INVALID_PLACEMENT, PlacementFault::Gap,
		{ { 12, 5 }, { 12, 6 }, { 12, 7 }, { 12, 8 } },
		"There is a gap between the tiles laid this turn: fill the marked empty squares, or move the tiles together." },
	{ "NotJoined", kOpening, { { 14, 14, "1" }, { 14, 15, "=" }, { 14, 16, "1" } }, ERROR_NOT_CONNECTED,
		PlacementFault::NotJoined, { { 14, 14 }, { 14, 15 }, { 14, 16 } },
		"The marked tiles touch none of the tiles already on the board." },
	// The start square is marked too: that is where the play must go.
	{ "OffStart", {}, { { 8, 8, "1" }, { 8, 9, "=" }, { 8, 10, "1" } }, ERROR_FIRST_PLAY_CENTER,
		PlacementFault::OffStart, { { 8, 8 }, { 8, 9 }, { 8, 10 }, { 9, 9 } },
		"None of the marked tiles covers the start square in the middle of the board." },
	// Refused only for its zero score: nothing is wrong with any line.
	{ "ExpressionOnly", kOpening, { { 10, 11, "+" }, { 11, 11, "2" } }, ERROR_EXPRESSION_ONLY,
		PlacementFault::None, {}, "" },
	{ "NoTiles", kOpening, {}, ERROR_NO_TILES, PlacementFault::None, {}, "" },
};

INSTANTIATE_TEST_SUITE_P(Board, Fault, ::testing::ValuesIn(kFaultCases),
	[](const ::testing::TestParamInfo<FaultCase> &info) { return info.param.name; });

TEST(PlayFaultMessage, IsCutToTheBuffer)
{
	PlayFault fault;
	fault.placement = PlacementFault::NotJoined;
	Board board;
	char message[16];
	DescribePlayFault(ERROR_NOT_CONNECTED, fault, board, message, sizeof(message));
	EXPECT_EQ(std::string(message), std::string(GetPlayErrorMessage(ERROR_NOT_CONNECTED)).substr(0, 15));
}

}
