#include <vector>

#include "tests/model/RulesFixture.h"

namespace {

struct ScoreCase
{
	const char *name;
	std::vector<LaidTile> laid; // this turn's tiles, whose squares give bonuses
	const char *line;
	bool crossLine; // score as the cross line through `position`, else as the main line
	BoardPos position;
	int expected;
	bool usedAllTiles;
};

// The row of nine "1"s laid on plain squares (row 7 and row 11, columns 7 to 11).
const std::vector<LaidTile> kNineOnes = {
	{ 7, 7, "1" }, { 7, 8, "1" }, { 7, 9, "1" }, { 7, 10, "1" }, { 7, 11, "1" },
	{ 11, 7, "1" }, { 11, 8, "1" }, { 11, 9, "1" }, { 11, 10, "1" },
};

std::vector<LaidTile> With(std::vector<LaidTile> tiles, const LaidTile &more)
{
	tiles.push_back(more);
	return tiles;
}

class LineScores : public RulesTest, public ::testing::WithParamInterface<ScoreCase>
{
protected:
	void SetUp() override
	{
		RulesTest::SetUp();
		SetScore("3", 1);
		SetScore("+", 2);
		SetScore("4", 1);
		SetScore("=", 0);
		SetScore("7", 3);
	}
};

TEST_P(LineScores, ScoreTheLine)
{
	const ScoreCase &c = GetParam();
	Lay(c.laid);
	int points = board.ScoreLine(TilesOf(c.line), c.crossLine ? &c.position : nullptr, !c.crossLine);
	EXPECT_EQ(points, c.expected);
	EXPECT_EQ(observer.counters.playUsedAllTiles, c.usedAllTiles);
}

const ScoreCase kScoreCases[] = {
	{ "PlainSquares", { { 7, 7, "3" }, { 7, 8, "+" }, { 7, 9, "4" }, { 7, 10, "=" }, { 7, 11, "7" } },
		"3 + 4 = 7", false, {}, 7, false },
	{ "TripleSymbol", { { 3, 8, "3" }, { 3, 9, "+" }, { 3, 10, "4" }, { 3, 11, "=" }, { 3, 12, "7" } },
		"3 + 4 = 7", false, {}, 13, false },
	{ "DoubleSymbol", { { 1, 8, "7" } }, "3 + 4 = 7", false, {}, 10, false },
	{ "StartSquareDoubles", { { 9, 7, "3" }, { 9, 8, "+" }, { 9, 9, "4" }, { 9, 10, "=" }, { 9, 11, "7" } },
		"3 + 4 = 7", false, {}, 14, false },
	// Multipliers add up: triple and double make five, two doubles four, start and double four.
	{ "TripleAndDoubleEquation",
		{ { 1, 0, "3" }, { 2, 3, "=" }, { 7, 7, "+" }, { 7, 8, "4" }, { 7, 9, "7" } }, "3 + 4 = 7", false,
		{}, 35, false },
	{ "TwoDoubleEquations", { { 2, 3, "3" }, { 3, 2, "=" }, { 7, 7, "7" } }, "3 = 7", false, {}, 16, false },
	{ "StartAndDoubleEquation", { { 9, 9, "3" }, { 2, 3, "=" }, { 7, 7, "7" } }, "3 = 7", false, {}, 16,
		false },
	{ "ExpressionScoresNothing", { { 1, 0, "3" }, { 3, 12, "+" }, { 2, 3, "4" } }, "3 + 4", false, {}, 0,
		false },
	// A cross line takes the bonus of its own square only.
	{ "CrossLineOwnSquare", { { 2, 3, "=" }, { 3, 12, "7" } }, "3 + 4 = 7", true, { 3, 12 }, 13, false },
	{ "CrossLineOwnMultiplier", { { 2, 3, "=" }, { 3, 12, "7" } }, "3 + 4 = 7", true, { 2, 3 }, 14, false },
	// All tiles of a full hand: ten, or nine when the equal sign stays; 40 after the multiplier.
	{ "NineWithoutEquals", kNineOnes, "1 1 1 1 1 1 1 1 1 =", false, {}, 49, true },
	{ "NineWithEquals", With({ kNineOnes.begin(), kNineOnes.end() - 1 }, { 11, 10, "=" }),
		"1 1 1 1 1 1 1 1 =", false, {}, 8, false },
	{ "Ten", With(kNineOnes, { 11, 11, "=" }), "1 1 1 1 1 1 1 1 1 =", false, {}, 49, true },
	{ "BonusAfterMultiplier", With({ kNineOnes.begin(), kNineOnes.end() - 1 }, { 2, 3, "1" }),
		"1 1 1 1 1 1 1 1 1 =", false, {}, 58, true },
	{ "EightIsNotAllTiles", { kNineOnes.begin(), kNineOnes.end() - 1 }, "1 1 1 1 1 1 1 1 =", false, {}, 8,
		false },
	{ "CrossLineGetsNoAllTilesBonus", kNineOnes, "1 =", true, { 7, 7 }, 1, false },
};

INSTANTIATE_TEST_SUITE_P(Board, LineScores, ::testing::ValuesIn(kScoreCases),
	[](const ::testing::TestParamInfo<ScoreCase> &info) { return info.param.name; });

TEST_F(RulesTest, BlanksScoreNothingEvenOnBonusSquares)
{
	SetScore("7", 3);
	Tile blank(SYMBOL_BLANK);
	blank.AssignSymbol(7);
	Tile scoringBlank(SYMBOL_SCORING_BLANK);
	scoringBlank.AssignSymbol(7);

	// "3 + 4 = 7" across row 3 puts the 7 on a triple-symbol square.
	const struct
	{
		Tile seven;
		int expected;
	} cases[] = { { blank, 1 + 2 + 1 }, { scoringBlank, 1 + 2 + 1 + 3 * 3 }, { Tile(7), 1 + 2 + 1 + 3 * 3 } };
	for (const auto &c : cases) {
		Board fresh;
		ASSERT_TRUE(fresh.PlaceTile(c.seven, 3, 12, false, false));
		array<Tile> line = TilesOf("3 + 4 =");
		line.add(c.seven);
		EXPECT_EQ(fresh.ScoreLine(line, nullptr, true), c.expected) << c.seven.GetFace();
	}
}

TEST_F(RulesTest, FullHandFirstPlayCountsEverything)
{
	// 12 + 34 + 5 = 51 through the centre (the 4) to a triple-symbol square (the last 1).
	Lay({ { 9, 5, "1" }, { 9, 6, "2" }, { 9, 7, "+" }, { 9, 8, "3" }, { 9, 9, "4" }, { 9, 10, "+" },
		{ 9, 11, "5" }, { 9, 12, "=" }, { 9, 13, "5" }, { 9, 14, "1" } });
	int score = 0;
	ASSERT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE);
	// Tiles 11, the last 1 twice more, doubled by the centre, then the bonus.
	EXPECT_EQ(score, (11 + 2) * 2 + 40);
	EXPECT_EQ(observer.commits, 1);
	EXPECT_TRUE(observer.committed.playUsedAllTiles);
	EXPECT_FALSE(observer.committed.playExtendedEquation);
	EXPECT_EQ(observer.committed.playExtraDigits, 3);
	EXPECT_EQ(observer.committed.playOperators, 2);
	EXPECT_EQ(observer.committed.playEquations, 1);
	EXPECT_EQ(observer.committed.playScore, 66);
	ASSERT_EQ(board.GetLastMove().GetSpans().length(), 1u);
	EXPECT_EQ(board.GetLastMove().GetSpans()[0], (MoveSpan{ 9, 5, 10, 0 }));
}

} // namespace
