/*
 * Drives the achievements screen, the notice that slides in and the game-over dialog with a local
 * achievement manager whose clock stands still. The tests report progress to the manager, then
 * show a panel or draw a frame, and compare the texts, states and positions that result.
 * StartLocal has to come first in each test, because the panels find the manager through
 * gAchievements.
 */
#include "tests/ui/MainMenuFixture.h"

#include "game/services/AchievementManagerLocal.h"
#include "game/ui/AchievementNoticeDelegate.h"
#include "game/ui/AchievementsDialogDelegate.h"
#include "game/ui/MessageBox.h"

#include <algorithm>
#include <deque>
#include <string>

namespace {

uint32_t FixedClock()
{
	// 18 Dec 2026, 12:00 UTC: the same day in every time zone within 11 hours.
	return 1797595200u;
}

class AchievementsScreenTest : public MainMenuFixture
{
protected:
	// Starts the menus, then puts a manager with the fixed clock in place of the current
	// gAchievements. The global holds the new manager; the returned pointer is for the test's
	// convenience and must not be deleted by it.
	AchievementManagerLocal *StartLocal()
	{
		StartMenus(nullptr, nullptr);
		delete gAchievements;
		AchievementManagerLocal *local = new AchievementManagerLocal(gUI);
		// Set before any progress is reported, so that the day of an achievement comes out as 18
		// Dec 2026 whenever the test runs.
		local->SetClock(FixedClock);
		EXPECT_TRUE(local->Load());
		local->LoadProgress();
		gAchievements = local;
		return local;
	}

	// Looks the delegate up by its panel's name, so the achievements panel should be shown first.
	AchievementsDialogDelegate *Screen() { return DelegateOf<AchievementsDialogDelegate>("achievements"); }

	// The texts of a shown row's title and status.
	static std::string RowText(const AchievementsDialogDelegate::AchievementRow &row)
	{
		return std::string(row.title->GetText()) + " | " + row.status->GetText();
	}
};

} // namespace

TEST_F(AchievementsScreenTest, TheMenuOpensTheScreenWithProgressAndEarnedDays)
{
	AchievementManagerLocal *achievements = StartLocal();
	achievements->Progress(USE_ALL_TILES, 1, nullptr);
	achievements->Progress(USE_ALL_TILES, 1, nullptr);
	// One play of 45 completes two score goals, Good Move and Big Move, and falls short of Power
	// Play.
	achievements->Progress(SINGLE_PLAY_SCORE, 45, nullptr);

	UIPanel *menu = ShowPanel("main");
	UIElement *button = menu->GetElement<UIElement>("achievements_button");
	ASSERT_TRUE(button->IsShown());
	ASSERT_TRUE(Click(button));
	ASSERT_TRUE(IsShown("achievements"));

	AchievementsDialogDelegate *screen = Screen();
	ASSERT_NE(screen, nullptr);
	EXPECT_EQ(screen->GetGroup(), GROUP_PLAYS);
	std::vector<std::string> shown;
	for (const auto &row : screen->GetRows()) {
		// Rows are reused from page to page, and those without an achievement are hidden; their
		// texts don't count.
		if (row.row->IsShown()) {
			shown.push_back(RowText(row));
		}
	}
	ASSERT_GE(shown.size(), 5u);
	// Single-play scores first, easiest first; the whole-hand goals count their events.
	EXPECT_EQ(shown[0], "Good Move | Earned 18 Dec 2026");
	EXPECT_EQ(shown[1], "Big Move | Earned 18 Dec 2026");
	EXPECT_EQ(shown[2], "Power Play | Not yet");
	// The list runs in the order of the rows: five score goals take places 0 to 4, so the first
	// whole-hand goal is at 5.
	EXPECT_EQ(screen->GetListed()[5], "sumlet.play.alltiles.1");
	EXPECT_EQ(screen->GetListed()[6], "sumlet.play.alltiles.5");

	// The plays need more than one page; the last page holds the rest.
	ASSERT_GT(screen->GetPageCount(), 1);
	UIElement *next = gUI->GetPanel("achievements")->GetElement<UIElement>("next_page");
	ASSERT_TRUE(Click(next));
	EXPECT_EQ(screen->GetPage(), 1);
	const int pages = screen->GetPageCount();
	// Asks for more pages than there are. With 2 pages, four requests are made from page 1, and
	// the screen must still be on page 1 at the end.
	for (int i = 0; i < pages + 2; ++i) {
		screen->ShowPage(screen->GetPage() + 1);
	}
	EXPECT_EQ(screen->GetPage(), pages - 1);
	EXPECT_TRUE(next->IsDisabled());

	// A group of tile-set results: score, then skill, as achievements.xml has them.
	ASSERT_TRUE(Click(gUI->GetPanel("achievements")->GetElement<UIElement>("group_original")));
	EXPECT_EQ(screen->GetGroup(), GROUP_ORIGINAL);
	EXPECT_EQ(screen->GetListed().size(), 8u);
	EXPECT_EQ(screen->GetListed()[0], "sumlet.solo.original.score.75");
	EXPECT_EQ(RowText(screen->GetRows()[0]), "Original Score Bronze | Not yet");
}

TEST_F(AchievementsScreenTest, CountedGoalsShowTheirShareAsABar)
{
	AchievementManagerLocal *achievements = StartLocal();
	achievements->Progress(USE_ALL_TILES, 1, nullptr);
	achievements->Progress(USE_ALL_TILES, 1, nullptr);
	ShowPanel("achievements");
	AchievementsDialogDelegate *screen = Screen();
	const auto &listed = screen->GetListed();
	// On the first page the place in the list is also the number of the row. The check below makes
	// sure that the goal has a row on that page.
	const size_t five = (size_t)(std::find(listed.begin(), listed.end(), "sumlet.play.alltiles.5") - listed.begin());
	ASSERT_LT(five, screen->GetRows().length());
	const auto &row = screen->GetRows()[(unsigned)five];
	EXPECT_EQ(RowText(row), "Clean Sweep | 2 / 5");
	ASSERT_TRUE(row.bar->IsShown());
	// Two of five whole-hand plays fill two fifths of the bar: 80 of 200 pixels. The
	// multiplication has to come before the division, as 2 / 5 alone is 0 in whole numbers.
	EXPECT_EQ(row.barFill->Width(), row.bar->Width() * 2 / 5);
}

TEST_F(AchievementsScreenTest, NetworkGoalsAreListedOnlyWithNetworkPlay)
{
	StartLocal();
	ShowPanel("achievements");
	UIPanel *panel = gUI->GetPanel("achievements");
	EXPECT_FALSE(panel->GetElement<UIElement>("group_network")->IsShown());
	// Asking for the hidden group directly must leave the screen on the plays, so hiding the
	// button isn't all that keeps it out.
	Screen()->ShowGroup(GROUP_NETWORK);
	EXPECT_EQ(Screen()->GetGroup(), GROUP_PLAYS);
	// The summary counts what is listed: everything but the network goals.
	int listed = 0;
	for (const auto &entry : gAchievements->GetAchievements()) {
		listed += entry.second->type == WIN_NETWORK_GAME ? 0 : 1;
	}
	// Makes sure that the data has network goals at all; without one, the count below couldn't
	// tell whether they were left out.
	ASSERT_LT(listed, gAchievements->GetAchievementCount());
	EXPECT_EQ(panel->GetElement<UIElement>("summary")->GetText(), "0 of " + std::to_string(listed) + " earned");
}

TEST_F(AchievementsScreenTest, ResetAsksFirstThenClearsEverything)
{
	AchievementManagerLocal *achievements = StartLocal();
	achievements->Progress(SINGLE_PLAY_SCORE, 45, nullptr);
	ShowPanel("achievements");
	UIPanel *panel = gUI->GetPanel("achievements");
	ASSERT_TRUE(Click(panel->GetElement<UIElement>("reset_button")));
	EXPECT_EQ(MessageShown(), "Start every achievement again? What you have earned so far will be lost.");
	EXPECT_TRUE(achievements->IsComplete("sumlet.play.score.20")) << "nothing is cleared before the answer";

	UIDialog *box = gUI->GetPanel<UIDialog>("message", false);
	// The second button is the one that agrees to the reset.
	ASSERT_TRUE(Click(box->GetElement<UIElement>("button2")));
	EXPECT_FALSE(achievements->IsComplete("sumlet.play.score.20"));
	// Only the start is compared, so the test doesn't depend on how many achievements there are.
	// The panel was not shown again, so the screen must have refreshed itself.
	EXPECT_EQ(std::string(panel->GetElement<UIElement>("summary")->GetText()).substr(0, 5), "0 of ");
	EXPECT_EQ(RowText(Screen()->GetRows()[0]), "Good Move | Not yet");
}

TEST_F(AchievementsScreenTest, EachCompletionIsAnnouncedOnceWithoutTakingInput)
{
	AchievementManagerLocal *achievements = StartLocal();
	ShowPanel("achievement_notice");
	AchievementNoticeDelegate *notice = DelegateOf<AchievementNoticeDelegate>("achievement_notice");
	ASSERT_NE(notice, nullptr);
	// A frame with nothing earned shows that the notice starts idle, before there is anything to
	// announce.
	DrawFrame();
	EXPECT_EQ(notice->GetState(), AchievementNoticeDelegate::STATE_IDLE);

	achievements->Progress(SINGLE_PLAY_SCORE, 45, nullptr);
	// The notice picks up new completions while a frame is drawn, not at the moment progress is
	// reported.
	DrawFrame();
	EXPECT_EQ(notice->GetState(), AchievementNoticeDelegate::STATE_SLIDING_IN);
	EXPECT_TRUE(gUI->IsRedrawDue(SDL_GetTicks())) << "the sliding box asks for the next frame";
	ASSERT_NE(notice->GetBox(), nullptr);
	// Both completed at once share the box.
	EXPECT_STREQ(notice->GetBox()->GetElement<UIElement>("heading")->GetText(), "2 ACHIEVEMENTS EARNED");
	EXPECT_STREQ(notice->GetBox()->GetElement<UIElement>("title")->GetText(), "Good Move and 1 more");
	EXPECT_TRUE(notice->GetWaiting().empty());
	DrawFrame();
	EXPECT_TRUE(notice->GetWaiting().empty()) << "announced once";
	// The overlay saved the progress.
	EXPECT_TRUE(PHYSFS_exists(kAchievementProgressFile));

	// A click where the box is goes on to what lies beneath.
	SDL_Event event;
	SDL_zero(event);
	event.type = SDL_MOUSEBUTTONDOWN;
	event.button.button = SDL_BUTTON_LEFT;
	// Ten pixels in from the corner is inside the box, so a false result means that the notice let
	// the click pass, not that the click missed.
	event.button.x = notice->GetBox()->X() + 10;
	event.button.y = notice->GetBox()->Y() + 10;
	EXPECT_FALSE(gUI->GetPanel("achievement_notice")->HandleEvent(event));

	// At rest it lies within the game screen's top bar: it hides neither the board, nor a play
	// landing there, nor the zoom buttons. The slide takes 400 ms; the wait is long enough for a
	// loaded machine under the sanitizers, and ends as soon as the box is at rest.
	for (Uint32 start = SDL_GetTicks(); notice->GetState() != AchievementNoticeDelegate::STATE_SHOWN &&
		SDL_GetTicks() - start < 10000;) {
		SDL_Delay(10);
		DrawFrame();
	}
	// The loop above also ends after ten seconds, so this tells an arrival from a timeout before
	// positions are measured.
	ASSERT_EQ(notice->GetState(), AchievementNoticeDelegate::STATE_SHOWN);
	UIPanel *game = gUI->GetPanel("game");
	ASSERT_NE(game, nullptr);
	const UIElement *bar = game->GetElement<UIElement>("top_bar");
	const UIElement *zoom = game->GetElement<UIElement>("zoom_buttons");
	ASSERT_TRUE(bar && zoom);
	const UIElement *box = notice->GetBox();
	EXPECT_GE(box->Y(), bar->Y());
	EXPECT_LE(box->Y() + box->Height(), bar->Y() + bar->Height());
	EXPECT_LE(box->X() + box->Width(), bar->X() + bar->Width());
	EXPECT_LE(box->Y() + box->Height(), zoom->Y());
}

TEST_F(AchievementsScreenTest, GameOverNamesTheAchievementsEarnedInThatGame)
{
	AchievementManagerLocal *achievements = StartLocal();
	// The game has to be current before the progress comes, since the dialog names only what was
	// earned during that game.
	MakeCurrentGame(new Game(GameKind::Solo));
	ASSERT_TRUE(gGame->StartGame("junior"));
	achievements->Progress(SINGLE_PLAY_SCORE, 45, nullptr);
	ShowPanel("gameover");
	UIElement *earned = gUI->GetPanel("gameover")->GetElement<UIElement>("achievements_earned");
	ASSERT_NE(earned, nullptr);
	EXPECT_TRUE(earned->IsShown());
	EXPECT_STREQ(earned->GetText(), "Achievements earned: Good Move, Big Move");
	gUI->HidePanel(gUI->GetPanel("gameover"));

	MakeCurrentGame(new Game(GameKind::Solo));
	ASSERT_TRUE(gGame->StartGame("junior"));
	ShowPanel("gameover");
	// The two achievements are still complete, but they belong to the game before, so the line is
	// hidden. The element fetched above is reused, which relies on the panel staying loaded while
	// hidden.
	EXPECT_FALSE(earned->IsShown());
	gUI->HidePanel(gUI->GetPanel("gameover"));

	// Many earned in one game run to several lines: the dialog grows, and the texts keep clear of
	// each other and of the buttons.
	MakeCurrentGame(new Game(GameKind::Solo));
	ASSERT_TRUE(gGame->StartGame("junior"));
	// Large amounts on four different counters complete many goals at once, enough for the names
	// to wrap.
	achievements->Progress(SINGLE_PLAY_SCORE, 1000, nullptr);
	achievements->Progress(MULTI_DIGIT_NUMBERS, 10, nullptr);
	achievements->Progress(MULTIPLE_OPERATORS, 10, nullptr);
	achievements->Progress(MULTIPLE_EQUATIONS, 10, nullptr);
	UIPanel *dialog = ShowPanel("gameover");
	const UIElement *summary = dialog->GetElement<UIElement>("play_summary");
	const UIElement *review = dialog->GetElement<UIElement>("review");
	ASSERT_TRUE(summary && review && earned->IsShown());
	// Taller than two summaries means that the text really wrapped; otherwise the checks below
	// would prove little.
	EXPECT_GT(earned->Height(), 2 * summary->Height()) << earned->GetText();
	// From here the checks go down the dialog: summary, achievements, review button, bottom edge.
	// None may overlap the next, and the last check keeps the grown dialog from running off the
	// top of the screen.
	EXPECT_GE(earned->Y(), summary->Y() + summary->Height());
	EXPECT_GE(review->Y(), earned->Y() + earned->Height());
	EXPECT_LE(review->Y() + review->Height(), dialog->Y() + dialog->Height());
	EXPECT_GE(dialog->Y(), 0);
	gUI->HidePanel(dialog);

	// Play & Pass has no summary: the achievements come right under the scores, with no gap for it.
	MakeCurrentGame(new Game(GameKind::Hotseat));
	ASSERT_TRUE(gGame->StartGame("junior"));
	// These two counters were not advanced earlier in this test, so their goals are still open for
	// this game.
	achievements->Progress(USE_ALL_TILES, 10, nullptr);
	achievements->Progress(EXTEND_EQUATION, 10, nullptr);
	ShowPanel("gameover");
	const UIElement *scores = dialog->GetElement<UIElement>("loser_name");
	ASSERT_TRUE(scores);
	ASSERT_TRUE(earned->IsShown());
	ASSERT_FALSE(summary->IsShown());
	// With the scores ending at 220, the achievements must start between 220 and 250: no overlap,
	// and no room left for the hidden summary.
	EXPECT_GE(earned->Y(), scores->Y() + scores->Height());
	EXPECT_LE(earned->Y(), scores->Y() + scores->Height() + 30) << "a gap where the summary would be";
	EXPECT_GE(review->Y(), earned->Y() + earned->Height());
	// The button has to move up as well, to within 40 pixels of the text above it.
	EXPECT_LE(review->Y() - (earned->Y() + earned->Height()), 40);
}
