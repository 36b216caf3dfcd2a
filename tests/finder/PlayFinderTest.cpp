#include "tests/finder/FinderFixture.h"

#include <stdlib.h>

#include "game/model/GameHistory.h"
#include "game/model/PlayFinderCheck.h"
#include "game/model/PlayFinderTurn.h"
#include "game/model/PlayObserver.h"

namespace {

struct PositionCase
{
	const char *name;
	const char *tileSet;
	std::vector<Square> board;
	const char *rack;
};

// Small positions whose every legal play the oracle can list: first plays, plays that only extend
// or complete what is on the board, cross lines that refuse most tiles, wildcards, negative results,
// left sides that need the tiles a right side could take.
const PositionCase kPositions[] = {
	{ "FirstPlay", "debug", {}, "1 + 2 = 3" },
	{ "FirstPlayOfOneTile", "debug", {}, "= 2" },
	{ "CompletesAnExpression", "debug", { { 9, 7, "2" }, { 9, 8, "+" }, { 9, 9, "1" } }, "= 3 x 1" },
	{ "ExtendsAnEquationThroughItsTiles", "debug",
		{ { 9, 8, "2" }, { 9, 9, "=" }, { 9, 10, "2" } }, "+ 1 3 - 1" },
	{ "LoneEqualSignBetweenNumbers", "debug", { { 9, 8, "3" }, { 9, 10, "3" } }, "= 1" },
	{ "CrossLinesRefuseMostTiles", "debug",
		{ { 8, 7, "1" }, { 8, 8, "+" }, { 8, 9, "2" }, { 8, 10, "=" }, { 8, 11, "3" } }, "3 = 1 2 +" },
	{ "CrossEquationsScoreTheirSquares", "debug",
		{ { 7, 9, "1" }, { 8, 9, "+" }, { 9, 9, "2" }, { 11, 9, "3" } }, "= 4 x" },
	// Lines without an equal sign score only through "21 x 0 = 0" across them; the squares beside
	// its equal sign and after its end take no tile, and so end such lines.
	{ "ExpressionsScoreThroughACrossEquation", "debug",
		{ { 9, 8, "1" }, { 9, 9, "x" }, { 9, 10, "0" }, { 9, 11, "=" }, { 9, 12, "0" } }, "2 3 + 1 =" },
	// A hand of two equal signs lays one, and the sides are made of the tiles it leaves.
	{ "HandOfTwoEqualSigns", "debug", { { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "1" } }, "= = 3 1 2" },
	{ "Blank", "original", { { 9, 8, "4" }, { 9, 9, "+" }, { 9, 10, "4" } }, "blank =" },
	{ "ScoringBlank", "original", { { 9, 8, "6" }, { 9, 9, "/" }, { 9, 10, "2" } }, "S = 1" },
	{ "FractionsAndMixedNumerals", "original", { { 9, 8, "1/2" }, { 9, 9, "+" }, { 9, 10, "1" } }, "= 1 1/2 x" },
	{ "NegativeResultsRefused", "original", { { 9, 8, "2" }, { 9, 9, "-" }, { 9, 10, "5" } }, "= 3 1 -" },
	{ "NegativeResultsAllowed", "advanced", { { 9, 8, "2" }, { 9, 9, "-" }, { 9, 10, "5" } }, "= -3 3 -" },
	{ "LeadingZeroAndDivisionByZero", "original", { { 9, 8, "6" }, { 9, 9, "/" } }, "0 = 2 3" },
	// The left side of every equation must take rack tiles around the board's operator, which the
	// right side then may not use.
	{ "LeftSideNeedsRackTiles", "debug", { { 9, 8, "+" } }, "1 2 = 3 3" },
	{ "LeftSideNeedsTheBlank", "original", { { 9, 7, "4" }, { 9, 8, "+" } }, "blank = 2" },
	// Sides far larger than anything the rack could put on the other side, unless they cancel:
	// "1 = 99 - 98" and "99 - 98 = 1" must survive the bounds on the sizes of sides.
	{ "RightSideCancelsLargeNumbers", "original", { { 9, 10, "9" }, { 9, 11, "9" } }, "= 1 - 9 8" },
	{ "LeftSideCancelsLargeNumbers", "original", { { 9, 7, "9" }, { 9, 8, "9" } }, "- 9 8 = 1" },
	// No tile goes between the equal signs of column 10 ("= 1 =" is no line), beside which every
	// square is an anchor: row 9 ends there on both sides, and that square is no anchor of it.
	{ "ASquareNoTileTakesEndsTheLine", "debug", { { 8, 10, "=" }, { 10, 10, "=" }, { 9, 12, "2" } }, "1 1 + = 2" },
	// Tiles beside "2 = 2" extend its equation; an equal sign laid elsewhere in row 9 can reach no
	// anchor but those beside it, which would give the line a second one.
	{ "AnEquationOfTheBoardIsTheLinesOnlyOne", "debug", { { 9, 8, "2" }, { 9, 9, "=" }, { 9, 10, "2" } }, "1 + 1 = 4 x" },
	// Exponents below 0 make a number smaller as its base grows.
	{ "NegativeExponents", "advanced", { { 9, 10, "4" } }, "= 1 6 2^-2 /" },
	// A quotient shrinks as its divisor grows, but no further than the least number of the left
	// side: "1/4 = 1 / 4" as well as "1 = 4 / 4".
	{ "QuotientsAsSmallAsTheLeftSide", "original", { { 9, 9, "/" } }, "= 1 4 4 1/4" },
};

class PositionTest : public FinderTest, public ::testing::WithParamInterface<PositionCase>
{
};

TEST_P(PositionTest, ListsExactlyTheLegalPlaysWithTheirScores)
{
	const PositionCase &position = GetParam();
	const Game &game = Position(position.tileSet, position.board, position.rack);
	PlayList legal = BruteForce(game);
	ASSERT_FALSE(legal.empty()) << "a position without plays shows nothing";

	ExpectSame(legal, Find(game, true));
	PlayList scoring = WithoutZeroScores(legal);
	ExpectSame(scoring, Find(game, false));

	// The best play comes first.
	FinderOptions best;
	best.maxPlays = 1;
	FinderResult result;
	ASSERT_TRUE(FindPlays(game, best, result));
	int highest = 0;
	for (const auto &play : scoring) {
		highest = std::max(highest, play.second);
	}
	if (scoring.empty()) {
		EXPECT_EQ(result.plays.length(), 0u);
	} else {
		ASSERT_EQ(result.plays.length(), 1u);
		EXPECT_EQ(result.plays[0].score, highest);
		EXPECT_LE(result.playsFound, scoring.size());
	}

	// Room for every play: the search for the best ones, which pairs its sides its own way, keeps
	// them all.
	FinderOptions room;
	room.maxPlays = (unsigned)scoring.size() + 1;
	FinderResult kept;
	ASSERT_TRUE(FindPlays(game, room, kept));
	ExpectSame(scoring, Listed(kept));
}

INSTANTIATE_TEST_SUITE_P(Positions, PositionTest, ::testing::ValuesIn(kPositions),
	[](const ::testing::TestParamInfo<PositionCase> &info) { return std::string(info.param.name); });

TEST_F(FinderTest, FirstPlayCoversTheStartSquareAndDoublesIt)
{
	// Debug scores: 1 and 2 score 1, + scores 1, = scores 0.
	const Game &game = Position("debug", {}, "1 + 1 = 2");
	FinderResult result;
	ASSERT_TRUE(FindPlays(game, FinderOptions(), result));
	ASSERT_GT(result.plays.length(), 0u);
	for (const FoundPlay &play : result.plays) {
		bool start = false;
		for (unsigned i = 0; i < play.count; ++i) {
			start = start || (play.tiles[i].row == 9 && play.tiles[i].column == 9);
		}
		EXPECT_TRUE(start) << Describe(KeyOf(play));
	}
	// Every tile on plain squares but the start square: (1 + 1 + 0 + 1 + 1) x 2, and "1 + 1 = 2"
	// or "2 = 1 + 1" lie along row 9 or column 9 around it.
	EXPECT_EQ(result.plays[0].score, 8);
	EXPECT_TRUE(result.plays[0].equation);
}

TEST_F(FinderTest, WildcardsShowOnlySymbolsOfTheSetAndKeepTheirFlags)
{
	const Game &game = Position("original", { { 9, 8, "4" }, { 9, 9, "+" }, { 9, 10, "4" } }, "blank S =");
	FinderOptions options;
	options.includeZeroScore = true;
	FinderResult result;
	ASSERT_TRUE(FindPlays(game, options, result));
	bool blankAsEight = false;
	for (const FoundPlay &play : result.plays) {
		for (unsigned i = 0; i < play.count; ++i) {
			const FoundTile &tile = play.tiles[i];
			if (IsWildcardSymbol(tile.handSymbol)) {
				EXPECT_GT(GetSymbolInfo(tile.symbol).count, 0) << GetSymbolTrimmedName(tile.symbol);
				EXPECT_NE(tile.symbol, SYMBOL_EQUALS);
				EXPECT_EQ(tile.flags, tile.handSymbol == SYMBOL_BLANK ? TILE_FLAG_BLANK : TILE_FLAG_SCORING_BLANK);
			}
			blankAsEight = blankAsEight || (tile.handSymbol == SYMBOL_BLANK && tile.symbol == 8);
		}
	}
	EXPECT_TRUE(blankAsEight) << "4 + 4 = 8 with the blank as the 8";
}

TEST_F(FinderTest, CheckModeRevalidatesWithoutTouchingTheGame)
{
	struct CountingObserver : PlayObserver
	{
		void OnPlayCommitted() override { ++commits; }
		int commits = 0;
	} observer;
	Game &game = Position("original", { { 9, 7, "1" }, { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "3" } },
		"= 1 5 x 3 / 2");
	observer.counters.playScore = 77;
	SetPlayObserver(&observer);
	int movesBefore = game.GetBoard().GetHistory()->GetMoveCount();

	FinderOptions options;
	options.check = true;
	FinderResult result;
	ASSERT_TRUE(FindPlays(game, options, result));
	SetPlayObserver(nullptr);

	EXPECT_GT(result.plays.length(), 0u);
	EXPECT_EQ(result.checkFailures, 0u);
	EXPECT_EQ(observer.commits, 0);
	EXPECT_EQ(observer.counters.playScore, 77);
	EXPECT_EQ(game.GetBoard().CountTiles(), 4);
	EXPECT_EQ(game.GetBoard().GetPlaced().length(), 0u);
	EXPECT_EQ(game.GetBoard().GetHistory()->GetMoveCount(), movesBefore);
	EXPECT_FALSE(game.GetBoard().IsFirstPlay());
}

TEST_F(FinderTest, CheckerRefusesWhatTheBoardRefuses)
{
	const Game &game = Position("debug", { { 9, 8, "1" } }, "= 2");
	PlayChecker checker(game);
	FoundPlay play;
	play.count = 2;
	play.tiles[0] = FoundTile{ 9, 9, 0, (int8_t)SYMBOL_EQUALS, (int8_t)SYMBOL_EQUALS };
	play.tiles[1] = FoundTile{ 9, 10, 0, 2, 2 };
	int score = -1;
	EXPECT_EQ(checker.Validate(play, score), ERROR_NOT_EQUAL);
	play.tiles[1].symbol = play.tiles[1].handSymbol = 1;
	EXPECT_EQ(checker.Validate(play, score), ERROR_NONE);
	EXPECT_EQ(score, 4) << "1 + 0 + 1, doubled by the start square";
	// The scratch board is clean again: the same play validates twice, one on a taken square never.
	EXPECT_EQ(checker.Validate(play, score), ERROR_NONE);
	play.tiles[0].column = 8;
	EXPECT_EQ(checker.Validate(play, score), ERROR_INVALID_PLACEMENT);
}

TEST_F(FinderTest, TilesLaidThisTurnCountAsInTheRack)
{
	Game &game = Position("debug", { { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "1" } }, "= 3 1");
	PlayList before = Find(game, false);
	Player &player = game.GetPlayer(0);
	Tile three = player.TakeTile(1);
	ASSERT_TRUE(game.GetBoard().PlaceTile(three, 5, 5, true, false));
	ExpectSame(before, Find(game, false));
}

TEST_F(FinderTest, KeepsTheBestPlaysInOrder)
{
	const Game &game = Position("original", { { 9, 7, "1" }, { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "3" } },
		"= 1 5 x 3 / 2");
	FinderResult all;
	ASSERT_TRUE(FindPlays(game, FinderOptions(), all));
	// Enough plays that the kept list is trimmed while the search goes on.
	const unsigned kTop = 10;
	ASSERT_GT(all.plays.length(), 2 * kTop + 64);
	FinderOptions top;
	top.maxPlays = kTop;
	FinderResult best;
	ASSERT_TRUE(FindPlays(game, top, best));
	ASSERT_EQ(best.plays.length(), kTop);
	// The bounds leave most plays unmet.
	EXPECT_LT(best.playsFound, all.playsFound);
	// The same plays as the head of the full list, ties included: the order is the plays' own.
	for (unsigned i = 0; i < kTop; ++i) {
		EXPECT_EQ(best.plays[i].score, all.plays[i].score);
		EXPECT_EQ(KeyOf(best.plays[i]), KeyOf(all.plays[i])) << Describe(KeyOf(best.plays[i]));
	}
	for (unsigned i = 1; i < all.plays.length(); ++i) {
		EXPECT_GE(all.plays[i - 1].score, all.plays[i].score);
	}
}

TEST_F(FinderTest, BestPlaysOfGamePositionsHeadTheFullList)
{
	// Positions of real games, where the bounds of a search for the best plays pass over most of
	// the search: what they leave must be exactly the head of the full list.
	for (unsigned seed = 1; seed <= 3; ++seed) {
		delete gGame;
		gGame = new Game(GameKind::Hotseat);
		srand(seed);
		ASSERT_TRUE(gGame->StartGame(seed == 3 ? "advanced" : "original"));
		FinderOptions shortPlays;
		shortPlays.maxTiles = 3;
		for (int turn = 0; turn < 4 && gGame->IsInProgress(); ++turn) {
			FinderTurn taken;
			ASSERT_TRUE(TakeFinderTurn(*gGame, shortPlays, true, taken));
		}
		FinderResult all;
		ASSERT_TRUE(FindPlays(*gGame, FinderOptions(), all));
		const unsigned kTop = 5;
		ASSERT_GE(all.plays.length(), kTop) << "seed " << seed;
		FinderOptions top;
		top.maxPlays = kTop;
		top.check = true;
		FinderResult best;
		ASSERT_TRUE(FindPlays(*gGame, top, best));
		EXPECT_TRUE(best.exhaustive);
		EXPECT_EQ(best.checkFailures, 0u);
		ASSERT_EQ(best.plays.length(), kTop);
		for (unsigned i = 0; i < kTop; ++i) {
			EXPECT_EQ(KeyOf(best.plays[i]), KeyOf(all.plays[i])) << "seed " << seed << ": " << Describe(KeyOf(all.plays[i]));
			EXPECT_EQ(best.plays[i].score, all.plays[i].score);
		}
	}
}

TEST_F(FinderTest, ThreadsChangeNothingButTheTime)
{
	const Game &game = Position("original", { { 9, 7, "1" }, { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "3" } },
		"= 1 5 x 3 / 2 blank");
	for (unsigned maxPlays : { 0u, 1u, 7u }) {
		FinderOptions one;
		one.threads = 1;
		one.maxPlays = maxPlays;
		FinderResult alone;
		ASSERT_TRUE(FindPlays(game, one, alone));
		FinderOptions many = one;
		many.threads = 6;
		FinderResult together;
		ASSERT_TRUE(FindPlays(game, many, together));
		ASSERT_EQ(alone.plays.length(), together.plays.length()) << "maxPlays " << maxPlays;
		for (unsigned i = 0; i < alone.plays.length(); ++i) {
			EXPECT_EQ(KeyOf(alone.plays[i]), KeyOf(together.plays[i])) << "maxPlays " << maxPlays;
		}
		if (maxPlays == 0) {
			EXPECT_EQ(alone.playsFound, together.playsFound);
			EXPECT_EQ(alone.linesExamined, together.linesExamined);
		}
	}
}

TEST_F(FinderTest, AVisitorReceivesTheListedPlaysInsteadOfTheResult)
{
	const Game &game = Position("original", { { 9, 7, "1" }, { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "3" } },
		"= 1 5 x 3 / 2 4");
	FinderResult listed;
	ASSERT_TRUE(FindPlays(game, FinderOptions(), listed));
	ASSERT_GT(listed.plays.length(), 900u) << "plays enough to be handed on a part at a time";
	struct Collector : PlayVisitor
	{
		// The finder calls one at a time, whatever the threads.
		void Visit(const FoundPlay &play) override { received.plays.add(play); }
		FinderResult received;
	};
	for (unsigned threads : { 1u, 3u }) {
		Collector collector;
		FinderOptions options;
		options.threads = threads;
		options.visitor = &collector;
		FinderResult result;
		ASSERT_TRUE(FindPlays(game, options, result));
		EXPECT_TRUE(result.exhaustive);
		EXPECT_EQ(result.plays.length(), 0u);
		EXPECT_EQ(result.playsFound, listed.playsFound);
		ExpectSame(Listed(listed), Listed(collector.received));
	}
}

TEST_F(FinderTest, SidesTakenAShareAtATimeListTheSamePlays)
{
	// Far more right sides than the limit: they are built and matched in shares.
	const Game &game = Position("original", { { 9, 7, "1" }, { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "3" } },
		"= 1 5 x 3 / 2 blank");
	FinderOptions all;
	all.threads = 1;
	FinderResult whole;
	ASSERT_TRUE(FindPlays(game, all, whole));
	for (unsigned threads : { 1u, 3u }) {
		FinderOptions shares = all;
		shares.threads = threads;
		shares.sidesInMemory = 10000;
		FinderResult taken;
		ASSERT_TRUE(FindPlays(game, shares, taken));
		EXPECT_TRUE(taken.exhaustive);
		// A share's own largest sides bound its left sides more tightly: never a line more.
		EXPECT_LE(taken.linesExamined, whole.linesExamined);
		ExpectSame(Listed(whole), Listed(taken));
	}
	// A limit too small for the sides of one share gives up rather than lose plays.
	FinderOptions tiny = all;
	tiny.sidesInMemory = 1;
	FinderResult given;
	ASSERT_TRUE(FindPlays(game, tiny, given));
	EXPECT_FALSE(given.exhaustive);
}

TEST_F(FinderTest, EqualSignsThatShareRightSidesKeepTheirOwnLeftSides)
{
	// Rows 8 to 10 offer an equal sign in column 10 the same right side squares, but only row 9's
	// left side can take the board's "+" and be 0: "2 + -2 = 1 / 9 9 9 9" (which the board rounds
	// to 0) must not be lost to the right sides of row 8 or 10, too small for their left sides.
	const Game &game = Position("advanced", { { 9, 8, "+" } }, "= 2 -2 1 / 9 9 9 9");
	FinderResult listed;
	ASSERT_TRUE(FindPlays(game, FinderOptions(), listed));
	PlayList all = Listed(listed);
	PlayKey zero = { { 9, 7, 0, FindSymbolByTrimmedName("2") }, { 9, 9, 0, FindSymbolByTrimmedName("-2") },
		{ 9, 10, 0, SYMBOL_EQUALS }, { 9, 11, 0, FindSymbolByTrimmedName("1") },
		{ 9, 12, 0, SYMBOL_DIVIDE } };
	for (int column = 13; column <= 16; ++column) {
		zero.emplace_back(9, column, 0, FindSymbolByTrimmedName("9"));
	}
	EXPECT_EQ(all.count(zero), 1u);
	// Keeping the best plays, every equal sign builds its own right sides.
	FinderOptions many;
	many.maxPlays = 1000000;
	FinderResult kept;
	ASSERT_TRUE(FindPlays(game, many, kept));
	ExpectSame(Listed(kept), all);
}

TEST_F(FinderTest, SearchByTileCountUnderABudgetListsWhatOnePassLists)
{
	// With a time limit the search goes by tile count; a limit never reached must change nothing.
	const Game &game = Position("original", { { 9, 7, "1" }, { 9, 8, "2" }, { 9, 9, "+" }, { 9, 10, "3" } },
		"= 1 5 x 3 / 2 blank");
	FinderResult all;
	ASSERT_TRUE(FindPlays(game, FinderOptions(), all));
	FinderOptions limited;
	limited.budgetMs = 600000;
	FinderResult byCount;
	ASSERT_TRUE(FindPlays(game, limited, byCount));
	ASSERT_TRUE(byCount.exhaustive);
	ExpectSame(Listed(all), Listed(byCount));
}

TEST_F(FinderTest, BudgetOrCancelStopsALongSearch)
{
	// A full rack on an empty board takes far longer than a millisecond; a cancel set before the
	// search ends it whether or not it has a time limit, on one thread or several.
	const Game &game = Position("original", {}, "= 7 0 2 5 5 / 2/3 4 8");
	const std::atomic<bool> cancelled{ true };
	struct Stop
	{
		uint32_t budgetMs;
		const std::atomic<bool> *cancel;
		unsigned threads;
	};
	for (const Stop &stop : { Stop{ 1, nullptr, 0 }, Stop{ 0, &cancelled, 1 }, Stop{ 0, &cancelled, 3 },
			 Stop{ 600000, &cancelled, 2 } }) {
		FinderOptions options;
		options.budgetMs = stop.budgetMs;
		options.cancel = stop.cancel;
		options.threads = stop.threads;
		FinderResult result;
		ASSERT_TRUE(FindPlays(game, options, result));
		EXPECT_FALSE(result.exhaustive) << stop.budgetMs << " ms, " << stop.threads << " threads";
	}
}

TEST_F(FinderTest, AHandOfMoreKindsThanAHandHoldsIsSearchedToo)
{
	// Only a damaged file gives a hand of fourteen kinds: a table by the tiles it has left would
	// have 16,384 entries, and the search does without one.
	const Game &game = Position("original", { { 9, 8, "4" }, { 9, 9, "+" }, { 9, 10, "4" } },
		"0 1 2 3 4 5 6 7 8 9 + - x =");
	FinderOptions options;
	options.maxTiles = 3;
	options.check = true;
	FinderResult result;
	ASSERT_TRUE(FindPlays(game, options, result));
	EXPECT_TRUE(result.exhaustive);
	EXPECT_EQ(result.checkFailures, 0u);
	PlayKey eight = { { 9, 11, 0, SYMBOL_EQUALS }, { 9, 12, 0, FindSymbolByTrimmedName("8") } };
	EXPECT_EQ(Listed(result).count(eight), 1u) << "4 + 4 = 8 with the hand's = and 8";
}

TEST_F(FinderTest, NobodyToMoveFindsNothing)
{
	Game &game = Position("debug", {}, "1 = 1");
	game.Resign(0);
	FinderResult result;
	result.playsFound = 3;
	EXPECT_FALSE(FindPlays(game, FinderOptions(), result));
	EXPECT_EQ(result.plays.length(), 0u);
	EXPECT_EQ(result.playsFound, 0u);
}

TEST_F(FinderTest, MakesAFoundPlayThroughTheBoard)
{
	Game &game = Position("original", { { 9, 8, "4" }, { 9, 9, "+" }, { 9, 10, "4" } }, "S = 1");
	FinderOptions options;
	options.maxPlays = 1;
	FinderResult result;
	ASSERT_TRUE(FindPlays(game, options, result));
	ASSERT_EQ(result.plays.length(), 1u);
	const FoundPlay &play = result.plays[0];

	int score = -1;
	ASSERT_EQ(MakeFoundPlay(game, play, false, score), ERROR_NONE);
	EXPECT_EQ(score, play.score);
	EXPECT_EQ(game.GetBoard().GetHistory()->GetMoveCount(), 1);
	EXPECT_EQ(game.GetPlayer(0).GetTileCount(), 3 - play.count);
	for (unsigned i = 0; i < play.count; ++i) {
		EXPECT_EQ(game.GetBoard().GetTile(play.tiles[i].row, play.tiles[i].column), play.GetTile(i));
	}
}

TEST_F(FinderTest, AFoundPlayTheHandCannotMakeChangesNothing)
{
	Game &game = Position("debug", { { 9, 8, "1" } }, "= 1 2");
	FoundPlay play;
	play.count = 2;
	play.tiles[0] = FoundTile{ 9, 9, 0, (int8_t)SYMBOL_EQUALS, (int8_t)SYMBOL_EQUALS };
	play.tiles[1] = FoundTile{ 9, 10, 0, 3, 3 }; // no 3 in the hand
	int score = -1;
	EXPECT_EQ(MakeFoundPlay(game, play, false, score), ERROR_INVALID_PLACEMENT);
	play.tiles[1] = FoundTile{ 9, 10, 0, 2, 2 }; // in the hand, but 1 = 2 is false
	EXPECT_EQ(MakeFoundPlay(game, play, false, score), ERROR_NOT_EQUAL);
	EXPECT_EQ(game.GetBoard().CountTiles(), 1);
	EXPECT_EQ(game.GetBoard().GetPlaced().length(), 0u);
	EXPECT_EQ(game.GetPlayer(0).GetTileCount(), 3);
	EXPECT_EQ(game.GetBoard().GetHistory()->GetMoveCount(), 0);
}

} // namespace
