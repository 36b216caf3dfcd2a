#include "tests/finder/FinderFixture.h"

#include <stdlib.h>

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

} // namespace
