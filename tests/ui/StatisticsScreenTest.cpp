/*
 * Plays a short scripted solo game to its end, saves and records it, and checks the figures the
 * statistics panel derives from it and the way back from a figure to its play. The menus start
 * first in both tests, then FinishSoloGame supplies the save file and the score list entry.
 */
#include "tests/ui/MainMenuFixture.h"

#include "game/model/GameHistory.h"
#include "game/ui/StatisticsDialogDelegate.h"
#include "game/services/TutorialScript.h"

#include <string>

namespace {

// A dot stands for a tile already on the board. The second play runs down from the 7 at row 9,
// column 11, making 7 - 2 = 5, and its 5 lands at row 13. The third runs across that row from
// column 10 and makes 15 = 3 x 5, the longest at six squares. The three plays make 36 points,
// hence 12.0 per turn.
const char kGame[] =
	"tileset junior\n"
	"play 9 7 across 3 + 4 = 7\n"
	"play 9 11 down . - 2 = 5\n"
	"play 13 10 across 1 . = 3 x 5\n";

class StatisticsScreenTest : public MainMenuFixture
{
protected:
	// A finished solo game on disk, with its result in the score list.
	void FinishSoloGame()
	{
		Game game(GameKind::Solo);
		char error[256] = "";
		ASSERT_TRUE(PlayTutorialScript(game, kGame, error, sizeof(error))) << error;
		game.EndGame(true, false);
		char name[32];
		SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)game.GetId());
		ASSERT_TRUE(game.SaveToFile(name));
		gScoreList->RecordGame(game, true);
	}

	StatisticsDialogDelegate *Screen() { return DelegateOf<StatisticsDialogDelegate>("statistics"); }

	std::string Text(const char *name)
	{
		UIElement *element = gUI->GetPanel("statistics")->GetElement<UIElement>(name);
		return element && element->GetText() ? element->GetText() : "<none>";
	}
};

} // namespace

TEST_F(StatisticsScreenTest, TheScoresScreenOpensTheFiguresOfTheFinishedGames)
{
	StartMenus();
	FinishSoloGame();
	UIPanel *scores = ShowPanel("scores");
	ASSERT_TRUE(Click(scores->GetElement<UIElement>("statistics_button")));
	ASSERT_TRUE(IsShown("statistics"));

	StatisticsDialogDelegate *screen = Screen();
	// Held by reference and read again after each tile set is chosen, so the panel has to refill
	// this row in place.
	const auto &solo = screen->GetRows()[0];
	EXPECT_STREQ(solo.kind->GetText(), "Solo");
	EXPECT_STREQ(solo.played->GetText(), "1");
	EXPECT_STREQ(solo.won->GetText(), "1");
	// The final score: the plays' 36 less the tiles left in the hand.
	const int final = gScoreList->GetLastGame(0).score;
	EXPECT_EQ(solo.best->GetText(), std::to_string(final));
	EXPECT_STREQ(screen->GetRows()[1].kind->GetText(), "Play & Pass");
	EXPECT_STREQ(screen->GetRows()[1].best->GetText(), "\u2013");
	EXPECT_EQ(Text("best_play"), "Best play: 16 points, 3 + 4 = 7");
	EXPECT_EQ(Text("longest_play"), "Longest equation: 6 squares, 15 = 3 \u00D7 5");
	EXPECT_EQ(Text("per_turn"), "Points per turn: 12.0");

	// One tile set: the junior game counts there, not under original.
	ASSERT_TRUE(Click(gUI->GetPanel("statistics")->GetElement<UIElement>("tileset_original")));
	EXPECT_STREQ(solo.played->GetText(), "0");
	ASSERT_TRUE(Click(gUI->GetPanel("statistics")->GetElement<UIElement>("tileset_junior")));
	EXPECT_STREQ(solo.played->GetText(), "1");
}

TEST_F(StatisticsScreenTest, ViewOpensTheGameInTheHistoryAtThatPlay)
{
	StartMenus();
	FinishSoloGame();
	ShowPanel("scores");
	ShowPanel("statistics");
	ASSERT_TRUE(Click(gUI->GetPanel("statistics")->GetElement<UIElement>("view_longest")));
	ASSERT_NE(gGame, nullptr);
	// Positions count from 0, so the third play, the longest, is 2.
	EXPECT_EQ(gGame->GetBoard().GetHistory()->GetPosition(), 2);
	EXPECT_FALSE(IsShown("statistics"));
	EXPECT_FALSE(IsShown("scores"));
	ASSERT_FALSE(events.empty());
	EXPECT_EQ(events.back(), GameEvent::Opened);

	// The first play: the history stands at move 0 with only its tiles on the board.
	ShowPanel("statistics");
	Screen()->OpenPlay(Screen()->GetStatistics().GetBestPlay());
	EXPECT_EQ(gGame->GetBoard().GetHistory()->GetPosition(), 0);
	// Row 13, column 10 gets its tile in the third play, while row 9, column 7 holds the first
	// tile of the first play.
	EXPECT_TRUE(gGame->GetBoard().GetTile(13, 10).IsEmpty());
	EXPECT_FALSE(gGame->GetBoard().GetTile(9, 7).IsEmpty());
}
