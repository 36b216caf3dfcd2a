#include "tests/finder/FinderFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "game/model/ComputerLookAhead.h"
#include "game/model/ComputerPlayer.h"
#include "game/model/ComputerThinker.h"
#include "game/model/GameHistory.h"
#include "game/model/MoveReviewer.h"
#include "game/model/LeaveTable.h"

namespace {

// A position the levels are asked about: the first play on an empty board with a rich rack, and
// a board with an equation to build on.
const char kRack[] = "1 2 3 4 5 6 + x - =";
const std::vector<Square> kBoard = { { 9, 7, "3" }, { 9, 8, "+" }, { 9, 9, "4" }, { 9, 10, "=" }, { 9, 11, "7" } };

class ComputerTest : public FinderTest
{
protected:
	static ComputerOptions Exact()
	{
		// No time limit worth the name: the decision must not depend on the machine's speed.
		ComputerOptions options;
		options.budgetMs = 1000000;
		return options;
	}

	static FinderResult Best(const Game &game, unsigned count, unsigned maxTiles = 0)
	{
		FinderOptions options;
		options.maxPlays = count;
		options.maxTiles = maxTiles;
		FinderResult result;
		EXPECT_TRUE(FindPlays(game, options, result));
		return result;
	}

	static ComputerMove Choose(const Game &game, ComputerLevel level, const LeaveTable *leaves = nullptr)
	{
		ComputerMove move;
		EXPECT_TRUE(ChooseComputerMove(game, level, leaves, Exact(), move));
		return move;
	}
};

// Each level's choice in fixed positions, by the property that level promises.
TEST_F(ComputerTest, EachLevelChoosesItsKindOfPlay)
{
	struct Case
	{
		const char *what;
		std::vector<Square> board;
		ComputerLevel level;
		std::function<void(const Game &, const ComputerMove &)> check;
	};
	auto easy = [](const Game &game, const ComputerMove &move) {
		FinderResult shortPlays = Best(game, 30, 4);
		if (shortPlays.plays.length() == 0) {
			shortPlays = Best(game, 30);
		}
		ASSERT_EQ(move.kind, FinderTurnKind::Play);
		EXPECT_LE(move.play.count, std::max(4u, (unsigned)shortPlays.plays[0].count)) << "short equations";
		// In the weaker half of the short plays, far below the best play of all.
		EXPECT_LE(move.play.score, shortPlays.plays[shortPlays.plays.length() / 2].score);
	};
	auto medium = [](const Game &game, const ComputerMove &move) {
		ASSERT_EQ(move.kind, FinderTurnKind::Play);
		// The best play of at most 7 tiles, below the best of all.
		EXPECT_EQ(KeyOf(move.play), KeyOf(Best(game, 1, 7).plays[0]));
		EXPECT_LT(move.play.score, Best(game, 1).plays[0].score);
	};
	auto hard = [](const Game &game, const ComputerMove &move) {
		ASSERT_EQ(move.kind, FinderTurnKind::Play);
		EXPECT_EQ(KeyOf(move.play), KeyOf(Best(game, 1).plays[0]));
	};
	auto expert = [](const Game &game, const ComputerMove &move) {
		// Without leave values equity is the score: of the few best plays, the one that leaves the
		// weakest reply.
		ASSERT_EQ(move.kind, FinderTurnKind::Play);
		EXPECT_EQ(Listed(Best(game, 64)).count(KeyOf(move.play)), 1u) << "one of the best plays";
	};
	const Case cases[] = {
		{ "easy, first play", {}, ComputerLevel::Easy, easy },
		{ "easy, on the board", kBoard, ComputerLevel::Easy, easy },
		{ "medium, first play", {}, ComputerLevel::Medium, medium },
		{ "medium, on the board", kBoard, ComputerLevel::Medium, medium },
		{ "hard, first play", {}, ComputerLevel::Hard, hard },
		{ "hard, on the board", kBoard, ComputerLevel::Hard, hard },
		{ "expert without leaves", kBoard, ComputerLevel::Expert, expert },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Game &game = Position("original", c.board, kRack);
		ComputerMove move = Choose(game, c.level);
		c.check(game, move);
		// The same position always gives the same decision, and the game accepts it as found.
		EXPECT_EQ(KeyOf(Choose(game, c.level).play), KeyOf(move.play));
		int score = -1;
		EXPECT_EQ(MakeComputerMove(game, move, score), ERROR_NONE);
		EXPECT_EQ(score, move.play.score);
		EXPECT_EQ(game.GetTurn(), 1u);
		EXPECT_EQ(game.GetPlayer(0).GetScore(), score);
	}
}

TEST_F(ComputerTest, ExpertWeighsWhatAPlayKeeps)
{
	Game &game = Position("original", kBoard, kRack);
	ComputerMove hard = Choose(game, ComputerLevel::Hard);
	ASSERT_EQ(hard.kind, FinderTurnKind::Play);

	// Keeping the 6 is worth more than any play's points: Expert keeps it, and plays the best
	// of the plays that do.
	LeaveTable keepSix;
	keepSix.first[6] = 500.0;
	keepSix.loaded = true;
	ComputerMove expert = Choose(game, ComputerLevel::Expert, &keepSix);
	ASSERT_EQ(expert.kind, FinderTurnKind::Play);
	for (unsigned i = 0; i < expert.play.count; ++i) {
		EXPECT_NE(expert.play.tiles[i].handSymbol, 6);
	}
	EXPECT_GT(expert.equity, 500.0);
	EXPECT_LT(expert.play.score, hard.play.score);

	// A wildcard is valued as it is in the rack, not as the symbol a play would give it: the best
	// plays lay it, and Expert keeps it for the worth the table gives it.
	auto laysBlank = [](const FoundPlay &play) {
		bool lays = false;
		for (unsigned i = 0; i < play.count; ++i) {
			lays = lays || play.tiles[i].handSymbol == SYMBOL_BLANK;
		}
		return lays;
	};
	Game &wild = Position("original", kBoard, "1 2 3 blank + x =");
	ASSERT_TRUE(laysBlank(Choose(wild, ComputerLevel::Hard).play));
	LeaveTable keepBlank;
	keepBlank.first[SYMBOL_BLANK] = 500.0;
	keepBlank.loaded = true;
	ComputerMove keeper = Choose(wild, ComputerLevel::Expert, &keepBlank);
	ASSERT_EQ(keeper.kind, FinderTurnKind::Play);
	EXPECT_FALSE(laysBlank(keeper.play));
	EXPECT_GT(keeper.equity, 500.0);

	// Without operators and with one pair, the only plays are "1 = 1" and its like; keeping the
	// rest is a burden bigger than their points: it gives back all it can.
	Game &poor = Position("original", {}, "1 1 2 3 4 5 6 7 8 =");
	ComputerMove play = Choose(poor, ComputerLevel::Expert);
	ASSERT_EQ(play.kind, FinderTurnKind::Play);
	EXPECT_EQ(play.play.count, 3u);
	LeaveTable burden;
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		burden.first[symbol] = burden.more[symbol] = -900.0;
	}
	burden.loaded = true;
	ComputerMove swap = Choose(poor, ComputerLevel::Expert, &burden);
	ASSERT_EQ(swap.kind, FinderTurnKind::Swap);
	EXPECT_EQ(swap.swapSlots.length(), 9u) << "every tile but the equal sign";
	EXPECT_DOUBLE_EQ(swap.equity, 0.0);
	int inBags = poor.GetTileSet().OperatorsLeft() + poor.GetTileSet().NumbersLeft();
	int score = -1;
	EXPECT_EQ(MakeComputerMove(poor, swap, score), ERROR_NONE);
	EXPECT_EQ(poor.GetTileSet().OperatorsLeft() + poor.GetTileSet().NumbersLeft(), inBags);
	EXPECT_EQ(poor.GetTurn(), 1u);
	EXPECT_EQ(poor.GetPlayer(0).GetTileCount(), 10);
}

// Hard against Hard on the set from the seed's deal, up to the first turn with the bags empty (the
// game is gGame); false when the game ends before.
static bool PlayUntilTheBagsAreEmpty(const char *tileSet, unsigned seed, unsigned extraTurns = 0)
{
	delete gGame;
	gGame = new Game(GameKind::Hotseat);
	srand(seed);
	if (!gGame->StartGame(tileSet)) {
		return false;
	}
	ComputerOptions exact;
	exact.budgetMs = 1000000;
	while (gGame->IsInProgress()) {
		if (gGame->GetTileSet().OperatorsLeft() + gGame->GetTileSet().NumbersLeft() == 0) {
			if (extraTurns-- == 0) {
				return true;
			}
		}
		ComputerMove move;
		int score = 0;
		if (!ChooseComputerMove(*gGame, ComputerLevel::Hard, nullptr, exact, move) ||
			MakeComputerMove(*gGame, move, score) != ERROR_NONE) {
			return false;
		}
	}
	return false;
}

// Once the bags are empty the unseen tiles are the other rack: going out wins their points from
// the other player and ends the game before its reply. In this endgame of a real game that is
// worth more than the top score (17), which does not go out.
TEST_F(ComputerTest, ExpertGoesOutOnceTheBagsAreEmpty)
{
	ASSERT_TRUE(PlayUntilTheBagsAreEmpty("debug", 30, 1));
	Game &game = *gGame;
	const FinderResult best = Best(game, 1);
	ASSERT_EQ(best.plays.length(), 1u);
	ComputerMove expert = Choose(game, ComputerLevel::Expert);
	ASSERT_EQ(expert.kind, FinderTurnKind::Play);
	EXPECT_LT(expert.play.score, best.plays[0].score);
	int score = 0;
	ASSERT_EQ(MakeComputerMove(game, expert, score), ERROR_NONE);
	EXPECT_FALSE(game.IsInProgress()) << "it went out";
}

// The rest of the game after the play, made on a copy of the game where both players then make
// Hard's move (the highest score) until the game ends or maxMoves moves were made: the mover's
// points less the other's from there on, the end's settlement included. With the bags empty the
// copy's other rack is the one a player counting the tiles infers.
static double PlayedOutOnACopy(Game &game, const FoundPlay &play, unsigned maxMoves)
{
	EXPECT_TRUE(game.Serialize());
	Game copy(kPlaceholderGameKind);
	EXPECT_EQ(copy.Deserialize(game.GetBuffer(), game.GetSize(), true), Ok);
	const int mover = copy.GetCurrentPlayer();
	// Taken before the play, less its points: a play that goes out brings the settlement with it.
	const int before = copy.GetPlayer(mover).GetScore() - copy.GetPlayer(1 - mover).GetScore() + play.score;
	ComputerMove move;
	move.kind = FinderTurnKind::Play;
	move.play = play;
	int score = 0;
	EXPECT_EQ(MakeComputerMove(copy, move, score), ERROR_NONE);
	ComputerOptions exact;
	exact.budgetMs = 1000000;
	for (unsigned moves = 0; moves < maxMoves && copy.IsInProgress(); ++moves) {
		EXPECT_TRUE(ChooseComputerMove(copy, ComputerLevel::Hard, nullptr, exact, move));
		EXPECT_EQ(MakeComputerMove(copy, move, score), ERROR_NONE);
	}
	return copy.GetPlayer(mover).GetScore() - copy.GetPlayer(1 - mover).GetScore() - before;
}

// Once the bags are empty the other rack is known, and Expert plays each candidate's game out to
// its end, as it goes when both then make the highest-scoring play: the play-out must be that
// game exactly, and in this endgame it turns Expert from its best play by equity to one whose
// game ends better.
TEST_F(ComputerTest, OnceTheBagsAreEmptyExpertPlaysTheGameOut)
{
	PlayOutOptions options;
	options.deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
	// Turns after the bags emptied, the hands hold emptied slots, and plays that go out.
	const unsigned positions[][2] = { { 7, 2 }, { 30, 2 }, { 5, 0 } };
	FinderResult best;
	for (const auto &position : positions) {
		SCOPED_TRACE("seed " + std::to_string(position[0]));
		ASSERT_TRUE(PlayUntilTheBagsAreEmpty("debug", position[0], position[1]));
		best = Best(*gGame, 4);
		ASSERT_GT(best.plays.length(), 0u);
		array<const FoundPlay *> candidates;
		for (const FoundPlay &play : best.plays) {
			candidates.add(&play);
		}
		array<PlayedOut> results;
		ASSERT_TRUE(PlayOut(*gGame, candidates, options, results));
		ASSERT_EQ(results.length(), best.plays.length());
		for (unsigned c = 0; c < results.length(); ++c) {
			EXPECT_TRUE(results[c].complete);
			EXPECT_DOUBLE_EQ(results[c].margin, PlayedOutOnACopy(*gGame, best.plays[c], options.maxMoves))
				<< Describe(KeyOf(best.plays[c]));
		}
	}
	Game &game = *gGame;
	const ComputerMove expert = Choose(game, ComputerLevel::Expert);
	ASSERT_EQ(expert.kind, FinderTurnKind::Play);
	// The top score (28) ends 17 behind; a play of 12 ends 4 ahead.
	EXPECT_NE(KeyOf(expert.play), KeyOf(best.plays[0]));
	EXPECT_GT(expert.play.score + PlayedOutOnACopy(game, expert.play, options.maxMoves),
		best.plays[0].score + PlayedOutOnACopy(game, best.plays[0], options.maxMoves));
}

// Near the end only a won game counts: of the candidates played out on the same deals, Expert
// takes the one it wins on the most deals, even at a lower mean, and the larger gain only among
// equals; when behind, the one that can still win.
TEST(ExpertEndgameChoice, TakesTheCandidateItWinsWithOverTheOneOfHigherMargin)
{
	struct Candidate
	{
		int score;
		std::vector<double> margins;
		bool complete;
	};
	struct Case
	{
		const char *name;
		double lead;
		std::vector<Candidate> candidates;
		unsigned expected;
		bool close;
		// How far a played-out game may end from where it would: a deal counts as a chance of a win.
		double spread = 0.0;
	};
	const Case cases[] = {
		{ "ahead, the play-outs exact: two wins over one win and one loss of a larger mean", 10,
			{ { 40, { 100, -60 }, true }, { 20, { -20, -25 }, true } }, 1, true },
		{ "the same, each deal a chance within 40 points: the likely large win over two narrow ones", 10,
			{ { 40, { 100, -60 }, true }, { 20, { -20, -25 }, true } }, 0, true, 40 },
		{ "every candidate wins every deal: the larger gain", 200,
			{ { 40, { 10, 20 }, true }, { 30, { 50, 60 }, true }, { 60, { 0, 0 }, true } }, 1, false },
		{ "every candidate all but sure to win every deal: the larger gain", 200,
			{ { 40, { 10, 20 }, true }, { 30, { 50, 60 }, true }, { 60, { 0, 0 }, true } }, 1, false, 40 },
		{ "behind: the only candidate that can still win, at a far lower mean", -100,
			{ { 50, { 40, 40 }, true }, { 10, { -150, 95 }, true } }, 1, true },
		{ "lost whatever it plays: the smaller loss", -300,
			{ { 20, { 10, 10 }, true }, { 30, { 10, 20 }, true } }, 1, false },
		{ "two draws weigh as much as a win and a loss: then the larger gain", 0,
			{ { 10, { 50, -50 }, true }, { 10, { -10, -10 }, true } }, 0, true },
		{ "a draw beats a loss", 0, { { 10, { -20 }, true }, { 20, { -20 }, true } }, 1, true },
		{ "a play-out cut short does not displace the first", 0,
			{ { 10, { -20, -20 }, true }, { 10, { 100, 100 }, false }, { 10, { 5, 5 }, true } }, 2, true },
		{ "nothing played out: the first", 0, {}, 0, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		array<int> scores;
		array<PlayedOut> results;
		for (const Candidate &candidate : c.candidates) {
			scores.add(candidate.score);
			PlayedOut result;
			for (double margin : candidate.margins) {
				result.margins.add(margin);
				result.margin += margin / candidate.margins.size();
			}
			result.complete = candidate.complete;
			results.add(result);
		}
		EXPECT_EQ(ChooseToWin(c.lead, scores, results, c.spread), c.expected);
		EXPECT_EQ(EndsClose(c.lead, scores, results, 60), c.close);
	}
}

TEST_F(ComputerTest, WithoutAPlayItSwapsOrPasses)
{
	for (ComputerLevel level : { ComputerLevel::Easy, ComputerLevel::Medium, ComputerLevel::Hard, ComputerLevel::Expert }) {
		SCOPED_TRACE(GetComputerLevelName(level));
		// Without an equal sign no play scores.
		Game &game = Position("original", {}, "1 2 +");
		ComputerMove move = Choose(game, level);
		EXPECT_EQ(move.kind, FinderTurnKind::Swap);
		EXPECT_EQ(move.swapSlots.length(), 3u);

		array<Tile> drawn;
		game.GetTileSet().DrawTiles(1000, drawn);
		move = Choose(game, level);
		EXPECT_EQ(move.kind, FinderTurnKind::Pass);
		int score = -1;
		EXPECT_EQ(MakeComputerMove(game, move, score), ERROR_NONE);
		EXPECT_TRUE(game.HasPassed(0));
	}
}

// What the other player holds and the order of the bags never change the decision, also near the
// end, where Expert draws racks for the other player from the tiles it has not seen.
TEST_F(ComputerTest, DecidesFromWhatItsSeatCanKnow)
{
	struct Case
	{
		ComputerLevel level;
		int leftInBags;
	};
	const Case cases[] = {
		{ ComputerLevel::Easy, -1 },
		{ ComputerLevel::Medium, -1 },
		{ ComputerLevel::Hard, -1 },
		{ ComputerLevel::Expert, -1 },
		{ ComputerLevel::Expert, 6 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(GetComputerLevelName(c.level) + std::string(c.leftInBags < 0 ? ", bags full" : ", bags nearly empty"));
		PlayKey first;
		for (unsigned seed = 1; seed <= 3; ++seed) {
			srand(seed);
			Game &game = Position("original", kBoard, kRack);
			Player &other = game.GetPlayer(1);
			other.ClearHand();
			TileSet &bags = game.GetTileSet();
			array<Tile> drawn;
			if (c.leftInBags >= 0) {
				// Gone to the board in other turns, as far as the seat can tell: which ones, the
				// seed decides.
				bags.DrawTiles(bags.OperatorsLeft() + bags.NumbersLeft() - 9 - c.leftInBags, drawn);
			}
			bags.DrawTiles(9, drawn);
			other.AddTile(Tile(SYMBOL_EQUALS));
			other.AddTiles(drawn);
			ASSERT_TRUE(c.leftInBags < 0 || bags.OperatorsLeft() + bags.NumbersLeft() == c.leftInBags);
			PlayKey key = KeyOf(Choose(game, c.level).play);
			if (seed == 1) {
				first = key;
			}
			EXPECT_EQ(key, first);
		}
	}
}

// Whole computer games on the small debug set: player 0 stays at this machine, the moves count
// for the players who made them, and the game reads back as saved with its best scores.
TEST_F(ComputerTest, PlaysWholeComputerGames)
{
	for (ComputerLevel level : { ComputerLevel::Easy, ComputerLevel::Medium, ComputerLevel::Hard, ComputerLevel::Expert }) {
		SCOPED_TRACE(GetComputerLevelName(level));
		delete gGame;
		gGame = new Game(GameKind::Computer);
		Game &game = *gGame;
		srand(7);
		ASSERT_TRUE(game.StartGame("debug"));
		game.SetComputerLevel(level);
		std::vector<int> movers;
		for (int turn = 0; turn < 60 && game.IsInProgress(); ++turn) {
			const int mover = game.GetCurrentPlayer();
			EXPECT_EQ(game.IsComputerTurn(), mover == 1);
			ComputerMove move;
			ASSERT_TRUE(ChooseComputerMove(game, mover == 1 ? level : ComputerLevel::Hard, nullptr, Exact(), move));
			int score = 0;
			ASSERT_EQ(MakeComputerMove(game, move, score), ERROR_NONE);
			if (move.kind == FinderTurnKind::Play) {
				movers.push_back(mover);
			}
			EXPECT_EQ(game.GetLocalPlayer(), 0);
		}
		EXPECT_FALSE(game.IsInProgress());
		ASSERT_EQ(game.GetBoard().GetHistory()->GetMoveCount(), (int)movers.size());
		int counted[2] = { 0, 0 };
		for (size_t i = 0; i < movers.size(); ++i) {
			EXPECT_EQ(game.GetBoard().GetHistory()->GetMovePlayer((int)i), movers[i]);
			game.SetBestScore((int)i, i == 0 ? 9999 : 0);
			++counted[movers[i]];
		}
		int best = 0, known = 0;
		game.CountBestMoves(0, best, known);
		EXPECT_EQ(known, counted[0]);
		EXPECT_EQ(best, counted[0] - (movers[0] == 0 ? 1 : 0)) << "no move reaches 9999";
		game.SetBestScore(0, 99);
		ASSERT_TRUE(game.Serialize());
		std::vector<uint8_t> saved(game.GetBuffer(), game.GetBuffer() + game.GetSize());
		Game loaded(kPlaceholderGameKind);
		ASSERT_EQ(loaded.Deserialize(saved.data(), (uint32_t)saved.size(), true), Ok);
		EXPECT_EQ(loaded.GetKind(), GameKind::Computer);
		EXPECT_EQ(loaded.GetComputerLevel(), level);
		EXPECT_EQ(loaded.GetBestScore(0), 99);
		ASSERT_TRUE(loaded.Serialize());
		EXPECT_EQ(std::vector<uint8_t>(loaded.GetBuffer(), loaded.GetBuffer() + loaded.GetSize()), saved);
	}
}

static std::vector<uint8_t> Saved(Game &game)
{
	EXPECT_TRUE(game.Serialize());
	return std::vector<uint8_t>(game.GetBuffer(), game.GetBuffer() + game.GetSize());
}

TEST_F(ComputerTest, AThinkOnItsThreadDecidesAsTheCallWouldAndACancelLeavesNothing)
{
	Game &game = Position("original", kBoard, kRack);
	game.SetComputerLevel(ComputerLevel::Hard);
	const std::vector<uint8_t> before = Saved(game);
	ComputerThinker &thinker = game.GetThinker();
	ASSERT_TRUE(thinker.Start(game, Exact()));
	EXPECT_TRUE(thinker.IsThinking());
	EXPECT_FALSE(thinker.Start(game, Exact())) << "one think at a time";
	ComputerMove move;
	ASSERT_TRUE(thinker.TakeMove(move));
	EXPECT_FALSE(thinker.IsThinking());
	EXPECT_EQ(KeyOf(move.play), KeyOf(Choose(game, ComputerLevel::Hard).play));

	// Cancelled at once, or with the game deleted while it thinks: no thread, no change.
	ASSERT_TRUE(thinker.Start(game, Exact()));
	thinker.Cancel();
	EXPECT_FALSE(thinker.IsThinking());
	EXPECT_FALSE(thinker.IsDone());
	EXPECT_FALSE(thinker.TakeMove(move));
	EXPECT_EQ(Saved(game), before);
	ASSERT_TRUE(thinker.Start(game, Exact()));
	delete gGame;
	gGame = nullptr;
}

TEST_F(ComputerTest, ACancelStopsALongThinkWithoutWaitingForIt)
{
	// Searched to the end, this rack on a board to build on takes seconds on many threads; a cancel
	// that only waited for the think would sit through all of them.
	Game &game = Position("original", kBoard, "= 7 0 2 5 5 / 2/3 4 8 blank blank");
	const std::vector<uint8_t> before = Saved(game);
	ComputerThinker &thinker = game.GetThinker();
	for (ComputerLevel level : { ComputerLevel::Medium, ComputerLevel::Expert }) {
		ASSERT_TRUE(thinker.Start(game, level, Exact()));
		SDL_Delay(50);
		thinker.Cancel();
		EXPECT_FALSE(thinker.IsThinking());
		EXPECT_EQ(Saved(game), before);
	}
}

// In the endgame Expert plays candidates out on scratch games of the think thread's own, and the
// main thread may let go of the current game meanwhile: nothing the scratch games do may touch
// it. Only the thread sanitizer sees a fault here; the wait (twice the decision's time, with
// nothing that orders the two threads) lets the play-outs run before the current game goes.
TEST_F(ComputerTest, TheCurrentGameMayBeDiscardedWhileItsLookAheadRuns)
{
	ASSERT_TRUE(PlayUntilTheBagsAreEmpty("debug", 7));
	const ComputerMove decided = Choose(*gGame, ComputerLevel::Expert);
	ASSERT_TRUE(gGame->GetThinker().Start(*gGame, ComputerLevel::Expert, Exact()));
	SDL_Delay((Uint32)(2 * decided.elapsedMs) + 10);
	DiscardCurrentGame();
	EXPECT_EQ(gGame, nullptr);
}

// Each move's best is worked out from the position before it and the rack it was made from: the
// best play the finder lists there, whatever the move was.
TEST_F(ComputerTest, TheBestOfEachMoveIsWorkedOutInTheBackground)
{
	Game &game = Position("original", kBoard, kRack);
	game.EnableMoveReviews();
	std::vector<int> expected;
	for (ComputerLevel level : { ComputerLevel::Easy, ComputerLevel::Hard, ComputerLevel::Medium }) {
		FinderResult best = Best(game, 1);
		ASSERT_GT(best.plays.length(), 0u);
		expected.push_back(best.plays[0].score);
		ComputerMove move = Choose(game, level);
		ASSERT_EQ(move.kind, FinderTurnKind::Play);
		int score = 0;
		ASSERT_EQ(MakeComputerMove(game, move, score), ERROR_NONE);
		game.GetReviewer()->Poll(game);
	}
	game.GetReviewer()->Finish(game);
	EXPECT_FALSE(game.GetReviewer()->IsBusy());
	for (size_t i = 0; i < expected.size(); ++i) {
		EXPECT_EQ(game.GetBestScore((int)i), expected[i]) << i;
	}
	EXPECT_EQ(game.GetBestScore(3), -1) << "no such move";
	int best = 0, known = 0;
	game.CountBestMoves(0, best, known);
	EXPECT_EQ(known, 2) << "player 0 made the Easy and the Medium move";
	EXPECT_EQ(best, 0);
	game.CountBestMoves(1, best, known);
	EXPECT_EQ(known, 1);
	EXPECT_EQ(best, 1) << "Hard's move was the best";
}

TEST_F(ComputerTest, LeaveFilesAreReadStrictly)
{
	struct Case
	{
		const char *what;
		const char *text;
		bool ok;
		double value;
	} cases[] = {
		{ "values", "<Leaves><Set name='original'><Tile symbol='54' first='2.5' more='-1'/>"
					"<Operators count='3' value='-4'/><Numbers count='10' value='1e1'/></Set></Leaves>", true, 1.5 },
		{ "weighed", "<Leaves><Set name='original' weight='2'><Tile symbol='54' first='2.5' more='-1'/>"
					 "<Operators count='2' value='0.25'/></Set></Leaves>", true, 2.0 * (2.5 - 1.0 + 0.25) },
		{ "weight not a number", "<Leaves><Set name='original' weight='2x'><Tile symbol='54' first='1' more='1'/></Set></Leaves>", false, 0.0 },
		{ "negative weight", "<Leaves><Set name='original' weight='-1'><Tile symbol='54' first='1' more='1'/></Set></Leaves>", false, 0.0 },
		{ "another set only", "<Leaves><Set name='junior'><Tile symbol='1' first='1' more='1'/></Set></Leaves>", false, 0.0 },
		{ "symbol 59", "<Leaves><Set name='original'><Tile symbol='59' first='1' more='1'/></Set></Leaves>", false, 0.0 },
		{ "count 11", "<Leaves><Set name='original'><Operators count='11' value='1'/></Set></Leaves>", false, 0.0 },
		{ "not a number", "<Leaves><Set name='original'><Tile symbol='1' first='x' more='1'/></Set></Leaves>", false, 0.0 },
		{ "too large", "<Leaves><Set name='original'><Tile symbol='1' first='1e9' more='1'/></Set></Leaves>", false, 0.0 },
		{ "not finite", "<Leaves><Set name='original'><Tile symbol='1' first='nan' more='1'/></Set></Leaves>", false, 0.0 },
		{ "missing value", "<Leaves><Set name='original'><Tile symbol='1' first='1'/></Set></Leaves>", false, 0.0 },
		{ "unknown element", "<Leaves><Set name='original'><Rack value='1'/></Set></Leaves>", false, 0.0 },
		{ "malformed", "<Leaves><Set name='original'>", false, 0.0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		LeaveTable table;
		std::string text = c.text;
		EXPECT_EQ(table.Parse(&text[0], "Original"), c.ok);
		EXPECT_EQ(table.loaded, c.ok);
		array<int> kept;
		kept.add(SYMBOL_MULTIPLY);
		kept.add(SYMBOL_MULTIPLY);
		kept.add(SYMBOL_EQUALS);
		EXPECT_DOUBLE_EQ(table.Value(kept), c.ok ? c.value : 0.0);
	}
}

} // namespace
