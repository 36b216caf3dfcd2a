/*
 * Runs whole plays through the board's ValidatePlay and checks the error code, the score and what
 * the board and its observer hold afterwards. Most rules are rows of one table, each run as a
 * separate test: earlier tiles go down through Existing, the new ones through Lay, and then the
 * play is validated. The tests after the table look at what a code and a score cannot show, such
 * as the spans of the last move, the observer's counters and the evaluator's rule on negative
 * results. The last one checks how the board collects the tiles beside a square. Positions are row
 * first, then column, both from 0.
 */
#include <vector>

#include "tests/model/RulesFixture.h"

namespace {

// The first play of most cases: "3 + 4 = 7" across row 9, columns 7 to 11 (the 4 on the centre).
const std::vector<LaidTile> kOpening = {
	{ 9, 7, "3" }, { 9, 8, "+" }, { 9, 9, "4" }, { 9, 10, "=" }, { 9, 11, "7" },
};

struct PlayCase
{
	// Becomes the last part of the test's name, so it must be unique in the table and made of
	// letters and digits only, as GoogleTest requires.
	const char *name;
	std::vector<LaidTile> existing; // laid in earlier turns; empty: the first play of the game
	std::vector<LaidTile> laid;
	// Passed on to ValidatePlay: with true, a line without an equal sign is accepted for 0 points;
	// with false it is refused with ERROR_EXPRESSION_ONLY.
	bool allowZeroScore;
	PlayError expected;
	int score; // numbers score 1, operators 2, the equal sign 0
};

// A fixture of its own, so that the table runs with parameters while the tests further down use
// RulesTest directly.
class Validation : public RulesTest, public ::testing::WithParamInterface<PlayCase>
{
};

TEST_P(Validation, GivesCodeAndScore)
{
	const PlayCase &c = GetParam();
	// Existing is skipped for an empty list so that the board still counts the play as the first
	// one.
	if (!c.existing.empty()) {
		Existing(c.existing);
	}
	Lay(c.laid);
	int tilesBefore = board.CountTiles();
	// Starts at a value no play gives, so the check below proves that a refusal writes 0 and does
	// not just leave the variable alone.
	int score = -1;
	EXPECT_EQ(board.ValidatePlay(score, c.allowZeroScore, false), c.expected);
	EXPECT_EQ(score, c.expected == ERROR_NONE ? c.score : 0);
	// A refused play stays laid; an accepted one now belongs to the board.
	EXPECT_EQ(board.GetPlaced().length(), c.expected == ERROR_NONE ? 0u : (unsigned)c.laid.size());
	EXPECT_EQ(board.CountTiles(), tilesBefore);
	// A refused opening leaves the game waiting for its first play; an accepted play, or tiles
	// from earlier turns, end that state.
	EXPECT_EQ(board.IsFirstPlay(), c.existing.empty() && c.expected != ERROR_NONE);
	EXPECT_EQ(observer.commits, c.expected == ERROR_NONE ? 1 : 0);
	if (c.expected == ERROR_NONE) {
		EXPECT_EQ(board.GetLastMove().GetScore(), c.score);
	}
}

// Earlier tiles count again in each new line they are part of. "Opening" is 1 + 2 + 1 + 0 + 1 = 5,
// doubled to 10. "ExtendsDown" reads "7 = 7" down column 11 and scores 2, the 7 from row 9
// included. "LoneDivideCompletesARow" makes "6 / 3 = 2" for 1 + 2 + 1 + 0 + 1 = 5. Many refusals
// build on kOpening, so a laid tile reads together with its row: "TouchesOnlyAtItsEnd" gives "7 +
// 3 + 4 = 7", which is 14 against 7.
const PlayCase kPlayCases[] = {
	// The opening itself: its tiles, doubled by the start square.
	{ "Opening", {}, kOpening, false, ERROR_NONE, 10 },
	{ "ExtendsDown", kOpening, { { 10, 11, "=" }, { 11, 11, "7" } }, false, ERROR_NONE, 2 },
	// Joined only by the tiles after it.
	{ "ExtendsUp", { { 9, 11, "7" } }, { { 7, 11, "7" }, { 8, 11, "=" } }, false, ERROR_NONE, 2 },
	{ "NotEqual", kOpening, { { 10, 11, "=" }, { 11, 11, "8" } }, false, ERROR_NOT_EQUAL, 0 },
	{ "LeadingZero", kOpening, { { 8, 7, "0" } }, false, ERROR_LEADING_ZERO, 0 },
	{ "SecondEquals", kOpening, { { 10, 11, "=" }, { 11, 11, "7" }, { 12, 11, "=" }, { 13, 11, "7" } },
		false, ERROR_SECOND_EQUALS, 0 },
	{ "OperatorPlacement", kOpening, { { 10, 11, "+" }, { 11, 11, "x" }, { 12, 11, "2" } }, false,
		ERROR_OPERATOR_PLACEMENT, 0 },
	{ "EqualsPlacement", kOpening, { { 10, 11, "=" } }, false, ERROR_EQUALS_PLACEMENT, 0 },
	{ "EqualsNextToOperator", kOpening, { { 10, 11, "=" }, { 11, 11, "+" }, { 12, 11, "7" } }, false,
		ERROR_EQUALS_NEXT_TO_OPERATOR, 0 },
	{ "NegativeResult", kOpening, { { 10, 11, "-" }, { 11, 11, "9" } }, false, ERROR_NEGATIVE_RESULT, 0 },
	{ "MinusAsNegative", kOpening, { { 8, 7, "-" } }, false, ERROR_MINUS_AS_NEGATIVE, 0 },
	{ "MixedNumeral", kOpening, { { 8, 7, "1/2" } }, false, ERROR_MIXED_NUMERAL, 0 },
	{ "ExponentNotLast", kOpening, { { 8, 7, "2^2" } }, false, ERROR_EXPONENT_NOT_LAST, 0 },
	{ "NegativeNotFirst", kOpening, { { 10, 7, "-3" } }, false, ERROR_NEGATIVE_NOT_FIRST, 0 },
	{ "Diagonal", kOpening, { { 10, 5, "1" }, { 11, 6, "1" } }, false, ERROR_INVALID_PLACEMENT, 0 },
	{ "Hole", kOpening, { { 12, 5, "1" }, { 12, 7, "1" } }, false, ERROR_INVALID_PLACEMENT, 0 },
	{ "HoleAfterABridge", { { 4, 5, "=" } }, { { 4, 4, "1" }, { 4, 6, "1" }, { 4, 8, "1" } }, false,
		ERROR_INVALID_PLACEMENT, 0 },
	{ "Bridge", { { 4, 5, "=" } }, { { 4, 4, "1" }, { 4, 6, "1" } }, false, ERROR_NONE, 2 },
	{ "NoTiles", kOpening, {}, false, ERROR_NO_TILES, 0 },
	{ "FirstPlayOffCentre", {}, { { 8, 8, "1" }, { 8, 9, "=" }, { 8, 10, "1" } }, false,
		ERROR_FIRST_PLAY_CENTER, 0 },
	{ "NotConnected", kOpening, { { 14, 14, "1" }, { 14, 15, "=" }, { 14, 16, "1" } }, false,
		ERROR_NOT_CONNECTED, 0 },
	{ "TouchesOnlyAtItsEnd", kOpening, { { 9, 5, "7" }, { 9, 6, "+" } }, false, ERROR_NOT_EQUAL, 0 },
	{ "DivisionByZero", kOpening, { { 10, 11, "/" }, { 11, 11, "0" }, { 12, 11, "=" }, { 13, 11, "0" } },
		false, ERROR_DIVISION_BY_ZERO, 0 },
	{ "ExpressionOnly", kOpening, { { 10, 11, "+" }, { 11, 11, "2" } }, false, ERROR_EXPRESSION_ONLY, 0 },
	{ "ExpressionAccepted", kOpening, { { 10, 11, "+" }, { 11, 11, "2" } }, true, ERROR_NONE, 0 },
	// A single tile is checked through its row as a cross line; its column is the tile alone.
	{ "LoneDivideCompletesARow", { { 11, 7, "6" }, { 11, 9, "3" }, { 11, 10, "=" }, { 11, 11, "2" } },
		{ { 11, 8, "/" } }, false, ERROR_NONE, 5 },
	{ "LoneEqualsCompletesARow", { { 12, 7, "4" }, { 12, 9, "4" } }, { { 12, 8, "=" } }, false, ERROR_NONE, 2 },
	// Cross lines are checked before the next tile's placement, so their fault comes first.
	{ "CrossFaultBeforeHole", kOpening, { { 10, 7, "-3" }, { 10, 9, "1" } }, false,
		ERROR_NEGATIVE_NOT_FIRST, 0 },
	// A first play needs no connection, but still the centre.
	{ "FirstPlayAlone", {}, { { 9, 9, "5" } }, false, ERROR_EXPRESSION_ONLY, 0 },
};

INSTANTIATE_TEST_SUITE_P(Board, Validation, ::testing::ValuesIn(kPlayCases),
	[](const ::testing::TestParamInfo<PlayCase> &info) { return info.param.name; });

TEST_F(RulesTest, CrossLinesAddTheirPointsAndSpans)
{
	// Two columns end in "3 =" above row 9; "3 = 3" across row 9 completes both.
	Existing({ { 7, 7, "3" }, { 8, 7, "=" }, { 7, 9, "3" }, { 8, 9, "=" } });
	Lay({ { 9, 7, "3" }, { 9, 8, "=" }, { 9, 9, "3" } });
	int score = 0;
	// Each of the three laid tiles belongs to the row, and the two 3s also end a column, which
	// makes three equations in one play.
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	// Column 7: 2. Column 9: 2 doubled by the centre. Row 9: 2 doubled by the centre.
	EXPECT_EQ(score, 10);
	EXPECT_EQ(observer.committed.playEquations, 3);
	EXPECT_EQ(observer.committed.playScore, 10);

	const array<MoveSpan> &spans = board.GetLastMove().GetSpans();
	ASSERT_EQ(spans.length(), 3u);
	// A span is the starting row and column, the length, and 1 for down or 0 for across. The cross
	// lines come first, in the order of the laid tiles, and the main line last.
	EXPECT_EQ(spans[0], (MoveSpan{ 7, 7, 3, 1 }));
	EXPECT_EQ(spans[1], (MoveSpan{ 7, 9, 3, 1 }));
	EXPECT_EQ(spans[2], (MoveSpan{ 9, 7, 3, 0 }));
}

TEST_F(RulesTest, RefusedValidationLeavesNoSpansForTheNextOne)
{
	// The cross line at column 7 scores, then the main line is not equal.
	Existing({ { 7, 7, "3" }, { 8, 7, "=" } });
	Lay({ { 9, 7, "3" }, { 9, 8, "=" }, { 9, 9, "4" } });
	int score = 0;
	// Column 7 reads "3 = 3" and passes before the row "3 = 4" is refused, so a span may already
	// have been noted when validation stops.
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NOT_EQUAL);
	EXPECT_EQ(score, 0);

	// The refused tiles are still laid, so only the wrong 4 has to be exchanged.
	ASSERT_EQ(board.RecallTile(9, 9, false).GetSymbol(), 4);
	Lay({ { 9, 9, "3" } });
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	// One span for column 7 and one for the row; a span left from the refused attempt would make
	// it three.
	EXPECT_EQ(board.GetLastMove().GetSpans().length(), 2u);
}

TEST_F(RulesTest, ExtendingAnEquationOnBothSidesIsCounted)
{
	Existing({ { 9, 8, "1" }, { 9, 9, "=" }, { 9, 10, "1" } });
	// Turns "1 = 1" into "11 = 11" by adding a digit at each end.
	Lay({ { 9, 7, "1" }, { 9, 11, "1" } });
	int score = 0;
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	// Four digits at 1 each. The centre does not double this play, because the equal sign on it
	// was laid in an earlier turn.
	EXPECT_EQ(score, 4);
	EXPECT_TRUE(observer.committed.playExtendedEquation);
	EXPECT_EQ(observer.committed.playExtraDigits, 2);
	EXPECT_EQ(observer.committed.playOperators, 0);
	EXPECT_EQ(observer.committed.playEquations, 1);
	EXPECT_FALSE(observer.committed.playUsedAllTiles);
}

TEST_F(RulesTest, BridgingASingleTileIsNoExtension)
{
	Existing({ { 4, 5, "=" } });
	Lay({ { 4, 4, "1" }, { 4, 6, "1" } });
	int score = 0;
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	// Tiles go down on both sides here too, but the lone equal sign between them was no equation
	// before.
	EXPECT_FALSE(observer.committed.playExtendedEquation);
}

TEST_F(RulesTest, CountersAreClearedWhenValidationStarts)
{
	// Stale values are put in by hand, and the play below is a refused one, so the counters must
	// be cleared even when nothing is committed.
	observer.counters.playExtraDigits = 9;
	observer.counters.playUsedAllTiles = true;
	Existing(kOpening);
	Lay({ { 10, 11, "=" }, { 11, 11, "8" } });
	int score = 0;
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NOT_EQUAL);
	EXPECT_EQ(observer.counters.playExtraDigits, 0);
	EXPECT_FALSE(observer.counters.playUsedAllTiles);
}

TEST_F(RulesTest, NegativeResultsFollowTheEvaluatorRule)
{
	board.GetEvaluator().SetAllowNegative(true);
	Existing(kOpening);
	// Reads "7 - 9 = -2" down column 11, using the 7 of the opening. It scores 1 + 2 + 1 + 0 + 1 =
	// 5, the negative number counting like any other number.
	Lay({ { 10, 11, "-" }, { 11, 11, "9" }, { 12, 11, "=" }, { 13, 11, "-2" } });
	int score = 0;
	EXPECT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	EXPECT_EQ(score, 5);
}

TEST_F(RulesTest, ValidationWithoutObserverStillScores)
{
	// Without an observer nobody is told of the commit, but the opening must still be accepted for
	// its 10 points.
	SetPlayObserver(nullptr);
	Lay(kOpening);
	int score = 0;
	EXPECT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	EXPECT_EQ(score, 10);
}

TEST_F(RulesTest, CollectsRunsUpToEmptySquaresAndLimits)
{
	// Row 3 has a gap at column 2 between "1 2" and "4 5 6". Column 18 has tiles at its top and at
	// its bottom corner.
	Existing({ { 3, 0, "1" }, { 3, 1, "2" }, { 3, 3, "4" }, { 3, 4, "5" }, { 3, 5, "6" },
		{ 0, 18, "7" }, { 1, 18, "8" }, { 18, 18, "9" } });
	array<Tile> line;
	board.CollectBefore(BoardPos{ 3, 2 }, false, line);
	ASSERT_EQ(line.length(), 2u);
	// Tiles before the square come in reading order, not outward from the square.
	EXPECT_EQ(line[0].GetSymbol(), 1);
	EXPECT_EQ(line[1].GetSymbol(), 2);

	// Emptied between the calls, so that each length belongs to one call.
	line.clear();
	board.CollectAfter(BoardPos{ 3, 2 }, BOARD_SIZE, false, line);
	EXPECT_EQ(line.length(), 3u);
	line.clear();
	// The limit is exclusive: with 5, columns 3 and 4 are taken and the 6 at column 5 is not.
	board.CollectAfter(BoardPos{ 3, 2 }, 5, false, line);
	EXPECT_EQ(line.length(), 2u);

	line.clear();
	board.CollectBefore(BoardPos{ 2, 18 }, true, line);
	ASSERT_EQ(line.length(), 2u);
	EXPECT_EQ(line[0].GetSymbol(), 7);
	EXPECT_EQ(line[1].GetSymbol(), 8);

	// At the edges there is nothing before or after.
	line.clear();
	// Both corner squares hold a tile themselves, so a length of 0 also shows that the starting
	// square is never collected.
	board.CollectBefore(BoardPos{ 0, 18 }, true, line);
	board.CollectAfter(BoardPos{ 18, 18 }, BOARD_SIZE, true, line);
	board.CollectAfter(BoardPos{ 18, 18 }, BOARD_SIZE, false, line);
	EXPECT_EQ(line.length(), 0u);
}

} // namespace
