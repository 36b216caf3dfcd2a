#include "game/services/GameStatistics.h"

#include "game/model/GameHistory.h"
#include "game/services/ScoreList.h"
#include "tests/services/ServicesFixture.h"
#include "game/services/TutorialScript.h"

#include <string>

namespace {

class StatisticsTest : public ServicesTest
{
protected:
	// Plays a script through the model, ends the game and saves it as a finished game.
	// The script plays every seat; a game of another kind than scriptKind becomes that kind after.
	Game *Finish(GameKind kind, const char *script, int resigner = -1, GameKind scriptKind = kPlaceholderGameKind)
	{
		Game *game = new Game(scriptKind == kPlaceholderGameKind ? kind : scriptKind);
		char error[256] = "";
		EXPECT_TRUE(PlayTutorialScript(*game, script, error, sizeof(error))) << error;
		game->SetKind(kind);
		// The script moves the local seat with the turn; the player sits at seat 0.
		game->SetLocalPlayer(0);
		if (resigner >= 0) {
			game->Resign(resigner);
		} else {
			game->EndGame(true, false);
		}
		char name[32];
		SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)game->GetId());
		EXPECT_TRUE(game->SaveToFile(name));
		return game;
	}

	void AddRecords(GameKind kind, const char *tileset, std::initializer_list<std::pair<int, uint32_t>> records)
	{
		ScoreList list;
		list.SetGameType((int)kind);
		list.SetTileset(tileset);
		for (const auto &entry : records) {
			ScoreRecord record;
			record.name = "Ann";
			record.player = 0;
			record.score = (int16_t)entry.first;
			record.skill = 1;
			record.gameId = entry.second;
			record.time = entry.second;
			list.AddRecord(record);
		}
		ASSERT_TRUE(list.Save());
	}
};

const char kBasics[] =
	"tileset junior\n"
	"play 9 7 across 3 + 4 = 7\n"
	"play 9 11 down . - 2 = 5\n"
	"play 13 10 across 1 . = 3 x 5\n";

} // namespace

TEST_F(StatisticsTest, FiguresOfAFixtureDirectory)
{
	AddRecords(GameKind::Solo, "junior", { { 30, 100 }, { 50, 300 }, { 10, 200 } });
	AddRecords(GameKind::Hotseat, "original", { { 7, 400 } });
	delete Finish(GameKind::Solo, kBasics);
	delete Finish(GameKind::Solo, kBasics, 0);
	// Play & Pass: the plays alternate between the two players, both at this machine.
	delete Finish(GameKind::Hotseat, kBasics);

	GameStatistics statistics;
	statistics.Gather();
	const KindStatistics &solo = statistics.Get(GameKind::Solo, 0);
	EXPECT_EQ(solo.played, 2);
	EXPECT_EQ(solo.won, 1) << "the resigned game is not won";
	EXPECT_EQ(solo.results, 3);
	EXPECT_EQ(solo.bestScore, 50);
	EXPECT_DOUBLE_EQ(solo.GetAverageScore(), 30.0);
	const KindStatistics &hotseat = statistics.Get(GameKind::Hotseat, 0);
	EXPECT_EQ(hotseat.played, 1);
	EXPECT_EQ(hotseat.won, 0);
	EXPECT_EQ(statistics.Get(GameKind::Hotseat, 1).results, 1);
	EXPECT_EQ(statistics.Get(GameKind::Hotseat, 1).bestScore, 7);

	// Junior scores: 3 and 4 are worth 2, 7 is 3, + is 1, = is 0, and the centre square doubles:
	// 3 + 4 = 7 makes (2 + 1 + 2 + 0 + 3) x 2 = 16, the best of the three plays (16, 7, 13).
	const PlayStatistics &best = statistics.GetBestPlay();
	EXPECT_EQ(best.score, 16);
	EXPECT_EQ(best.equation, "3 + 4 = 7");
	EXPECT_EQ(best.moveIndex, 0) << "the first game read of the equal best";
	// 15 = 3 x 5 covers six squares, the 5 already on the board.
	const PlayStatistics &longest = statistics.GetLongestPlay();
	EXPECT_EQ(longest.length, 6);
	EXPECT_EQ(longest.moveIndex, 2);
	EXPECT_EQ(longest.equation, "15 = 3 \u00D7 5");
	EXPECT_EQ(statistics.GetAllTilesPlays(), 0);
	// 36 points in each of three games, three turns each (the resignation is no turn).
	EXPECT_EQ(statistics.GetTurns(), 9);
	EXPECT_DOUBLE_EQ(statistics.GetAveragePerTurn(), 12.0);

	// Oldest first.
	ASSERT_EQ(statistics.GetRecentSoloScores().size(), 3u);
	EXPECT_EQ(statistics.GetRecentSoloScores()[0].score, 30);
	EXPECT_EQ(statistics.GetRecentSoloScores()[1].score, 10);
	EXPECT_EQ(statistics.GetRecentSoloScores()[2].score, 50);
}

TEST_F(StatisticsTest, OnlyThePlaysOfThePlayerAtThisMachineCount)
{
	// Against the computer the player passes first; the computer's 16 points are not the player's.
	delete Finish(GameKind::Computer,
		"tileset junior\n"
		"pass\n"
		"play 9 7 across 3 + 4 = 7\n"
		"play 9 11 down . - 2 = 5\n", -1, GameKind::Hotseat);
	GameStatistics statistics;
	statistics.Gather();
	EXPECT_EQ(statistics.GetBestPlay().score, 7);
	EXPECT_EQ(statistics.GetBestPlay().moveIndex, 1);
	// The player's turns: the pass and the play.
	EXPECT_EQ(statistics.GetTurns(), 2);
	EXPECT_DOUBLE_EQ(statistics.GetAveragePerTurn(), 3.5);
	EXPECT_EQ(statistics.Get(GameKind::Computer, 0).played, 1);
}

TEST_F(StatisticsTest, APlayOfTheWholeHandCounts)
{
	// 12 + 34 + 5 = 51 lays ten tiles.
	delete Finish(GameKind::Solo, "tileset junior\nplay 9 5 across 1 2 + 3 4 + 5 = 5 1\n");
	GameStatistics statistics;
	statistics.Gather();
	EXPECT_EQ(statistics.GetAllTilesPlays(), 1);
	EXPECT_EQ(statistics.GetLongestPlay().equation, "12 + 34 + 5 = 51");
}
