#include "tests/finder/FinderFixture.h"

#include <stdlib.h>

#include <map>
#include <vector>

#include "game/model/GameHistory.h"
#include "game/model/PlayFinderTurn.h"

namespace {

// The debug set deals a handful of tiles, so whole games take a few turns.
TEST_F(FinderTest, PlaysWholeGamesThroughTheGamesOwnTurns)
{
	for (unsigned seed = 1; seed <= 6; ++seed) {
		delete gGame;
		gGame = new Game(GameKind::Hotseat);
		srand(seed);
		ASSERT_TRUE(gGame->StartGame("debug"));
		int plays = 0;
		int points = 0;
		for (int turn = 0; turn < 60 && gGame->IsInProgress(); ++turn) {
			FinderTurn taken;
			ASSERT_TRUE(TakeFinderTurn(*gGame, FinderOptions(), true, taken)) << "seed " << seed;
			if (taken.kind == FinderTurnKind::Play) {
				++plays;
				points += taken.score;
				EXPECT_EQ(taken.score, taken.play.score);
				EXPECT_GT(taken.score, 0);
			}
			EXPECT_TRUE(taken.search.exhaustive);
		}
		EXPECT_FALSE(gGame->IsInProgress()) << "seed " << seed;
		EXPECT_EQ(gGame->GetBoard().GetHistory()->GetMoveCount(), plays);
		EXPECT_GT(points, 0);
	}
}

TEST_F(FinderTest, SwapsWhenNoPlayIsFoundAndPassesWithEmptyBags)
{
	// Without an equal sign the first play can only be worth 0, but the bags are full.
	Game &game = Position("original", {}, "1 2 +");
	int inBags = game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft();
	FinderTurn taken;
	ASSERT_TRUE(TakeFinderTurn(game, FinderOptions(), true, taken));
	EXPECT_EQ(taken.kind, FinderTurnKind::Swap);
	EXPECT_EQ(taken.swapped, 3);
	EXPECT_EQ(game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft(), inBags - 6);
	EXPECT_EQ(game.GetTurn(), 1u);

	Game &empty = Position("original", {}, "1 2 +");
	array<Tile> drawn;
	empty.GetTileSet().DrawTiles(1000, drawn);
	ASSERT_TRUE(TakeFinderTurn(empty, FinderOptions(), true, taken));
	EXPECT_EQ(taken.kind, FinderTurnKind::Pass);
	EXPECT_TRUE(empty.HasPassed(0));
}

// Whole games browsed back from the last move to the first and forward again: every position shows
// each player's score as it stood after that move (passes and swaps moving no points, the
// settlement of the end only at the end), and before the first move nobody has any.
class BrowsedGameTest : public FinderTest
{
protected:
	struct Scores
	{
		int of[2];
		bool operator==(const Scores &other) const { return of[0] == other.of[0] && of[1] == other.of[1]; }
	};

	static Scores Now(const Game &game) { return Scores{ { game.GetPlayer(0).GetScore(), game.GetPlayer(1).GetScore() } }; }

	// Plays the game to its end with the finder; every turn listed in special passes (1) or swaps
	// two tiles (2) instead. A solo player who cannot play with empty bags ends the game as the
	// screen offers. Returns the scores after each move, the last one being the final scores.
	std::vector<Scores> PlayToTheEnd(Game &game, const std::map<int, int> &special)
	{
		FinderOptions options;
		options.maxPlays = 1;
		options.maxTiles = 4; // a bound on the work that does not depend on the clock
		std::vector<Scores> afterMove;
		for (int turn = 0; turn < 200 && game.IsInProgress(); ++turn) {
			const int moves = game.GetBoard().GetHistory()->GetMoveCount();
			auto what = special.find(turn);
			Player &player = game.GetPlayer(game.GetCurrentPlayer());
			if (what != special.end() && what->second == 2 && game.GetSwapLimit(game.GetCurrentPlayer()) >= 2) {
				array<int> returned;
				for (int slot = 0; slot < player.GetSlotCount() && returned.length() < 2; ++slot) {
					if (!player.GetTile(slot).IsEmpty() && player.GetTileSymbol(slot) != SYMBOL_EQUALS) {
						returned.add(player.TakeTile(slot).GetSymbol());
					}
				}
				game.EndTurn(0, false, &returned);
			} else if (what != special.end()) {
				game.EndTurn(0, true, nullptr);
			} else {
				FinderTurn taken;
				EXPECT_TRUE(TakeFinderTurn(game, options, true, taken));
				const bool bagsEmpty = game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft() == 0;
				if (taken.kind == FinderTurnKind::Pass && game.GetKind() == GameKind::Solo && bagsEmpty) {
					game.EndGame(true, false);
				}
			}
			if (game.GetBoard().GetHistory()->GetMoveCount() > moves) {
				afterMove.push_back(Now(game));
			}
		}
		EXPECT_FALSE(game.IsInProgress());
		if (!afterMove.empty()) {
			afterMove.back() = Now(game);
		}
		return afterMove;
	}

	static void Browse(Game &game, const std::vector<Scores> &afterMove)
	{
		GameHistory &history = *game.GetBoard().GetHistory();
		ASSERT_EQ((size_t)history.GetMoveCount(), afterMove.size());
		const Scores none = { { 0, 0 } };
		for (int round = 0; round < 2; ++round) {
			while (history.GetPosition() >= 0) {
				history.StepBack(false);
				const int at = history.GetPosition();
				EXPECT_EQ(at < 0 ? none : afterMove[(size_t)at], Now(game)) << "back to move " << at;
			}
			while (history.GetPosition() < history.GetMoveCount() - 1) {
				history.StepForward(false);
				const int at = history.GetPosition();
				EXPECT_EQ(afterMove[(size_t)at], Now(game)) << "forward to move " << at;
			}
			EXPECT_FALSE(game.IsReplaying());
		}
	}
};

TEST_F(BrowsedGameTest, SoloGamesOfEveryTileSetShowTheRightTotals)
{
	for (const char *tileSet : { "junior", "original", "advanced" }) {
		SCOPED_TRACE(tileSet);
		delete gGame;
		gGame = new Game(GameKind::Solo);
		srand(3);
		ASSERT_TRUE(gGame->StartGame(tileSet));
		const std::vector<Scores> afterMove = PlayToTheEnd(*gGame, {});
		EXPECT_EQ(gGame->GetTileSet().OperatorsLeft() + gGame->GetTileSet().NumbersLeft(), 0) << "to the end of the bag";
		Browse(*gGame, afterMove);
	}
}

TEST_F(BrowsedGameTest, APlayAndPassGameWithPassesAndSwapsShowsTheRightTotals)
{
	delete gGame;
	gGame = new Game(GameKind::Hotseat);
	srand(5);
	ASSERT_TRUE(gGame->StartGame("junior"));
	const std::vector<Scores> afterMove = PlayToTheEnd(*gGame, { { 1, 1 }, { 2, 2 }, { 4, 1 }, { 7, 2 }, { 8, 1 } });
	ASSERT_GE(afterMove.size(), 4u);
	Browse(*gGame, afterMove);
}

} // namespace
