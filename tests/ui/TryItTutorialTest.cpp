#include "tests/ui/GamePanelFixture.h"

#include "game/model/PlayError.h"
#include "game/services/TutorialController.h"
#include "screenlib/UIDialog.h"

#include <string>
#include <vector>

namespace {

// A tile laid from the hand: its name as the tools write it ("blank"=9: a wildcard given 9).
struct Laid
{
	const char *tile;
	int row;
	int column;
};

struct StepCase
{
	const char *title;
	std::vector<Laid> wrong;
	const char *wrongSays; // besides the step's hint
	std::vector<Laid> right; // empty: the step is done by a swap
};

std::vector<Laid> Across(int row, int column, std::vector<const char *> tiles)
{
	std::vector<Laid> laid;
	for (const char *tile : tiles) {
		laid.push_back({ tile, row, column++ });
	}
	return laid;
}

std::vector<Laid> Down(int row, int column, std::vector<const char *> tiles)
{
	std::vector<Laid> laid;
	for (const char *tile : tiles) {
		laid.push_back({ tile, row++, column });
	}
	return laid;
}

// Every step the player plays, in order: a play the step refuses, what it says, and a right play.
const StepCase kSteps[] = {
	{ "The first play", Across(8, 2, { "3", "+", "4", "=", "7" }), "do not cover the star",
		Across(9, 7, { "3", "+", "4", "=", "7" }) },
	{ "Join the board", Down(5, 15, { "9", "-", "2", "=" }), nullptr, Down(5, 11, { "9", "-", "2", "=" }) },
	{ "Numbers of several digits", Across(9, 7, { "5", "+", "2", "=", "7" }), "no number of 2 digits",
		Across(9, 7, { "1", "2", "=", "3", "x", "4" }) },
	{ "Times before plus", Across(9, 5, { "2", "+", "3", "x", "4", "=", "1", "9" }), nullptr,
		Across(9, 5, { "2", "+", "3", "x", "4", "=", "1", "4" }) },
	{ "Fractions", Across(9, 7, { "1", "+", "3", "=", "4" }), "does not use the \u00B9\u2044\u2082 tile",
		Across(9, 7, { "1/2", "+", "1/2", "=", "1" }) },
	{ "Powers", Across(9, 7, { "1", "+", "3", "=", "4" }), "does not use the 2\xC2\xB3 tile",
		Across(9, 8, { "2^3", "=", "8" }) },
	{ "The blank", Across(9, 7, { "1", "+", "2", "=", "3" }), "does not use a blank tile",
		Across(9, 7, { "5", "+", "4", "=", "blank=9" }) },
	{ "The star tile", Across(9, 7, { "1", "+", "3", "=", "4" }), "does not use the star tile",
		Across(9, 7, { "6", "+", "2", "=", "S=8" }) },
	{ "Tile squares", Down(10, 9, { "x", "2", "=", "8" }), "None of your tiles is on a 2\xC3\x97 tile square",
		{ { "2", 6, 10 }, { "+", 7, 10 }, { "6", 8, 10 }, { "8", 10, 10 } } },
	{ "Equation squares", Down(10, 9, { "=", "4" }), "None of your tiles is on a 2\xC3\x97 equation square",
		Down(2, 3, { "2", "0", "-" }) },
	{ "All your tiles", Across(9, 7, { "1", "+", "4", "=", "5" }), "You kept some tiles",
		Across(9, 5, { "1", "2", "+", "3", "4", "+", "5", "=", "5", "1" }) },
	{ "Swapping", Across(9, 8, { "9", "=", "9" }), "swap tiles, not to play them", {} },
	{ "The end of the game", Down(6, 11, { "+", "2" }), "You still hold tiles",
		Down(5, 11, { "5", "+", "2", "=" }) },
};

}

class TryItTutorialTest : public GamePanelFixture
{
protected:
	void SetUp() override
	{
		GamePanelFixture::SetUp();
		StartScreen();
		gUI->ShowPanel(panel);
		game = new Game(GameKind::Tutorial);
		gGame = game;
		tutor = GetTutorialController(game);
		ASSERT_TRUE(tutor->Load("tryit"));
		game->SendGameEvent(GameEvent::Opened);
		SDL_Delay(520); // the box has slid in
		Settle();
	}

	void Settle()
	{
		screen->LandAllFlights();
		screen->FinishScorePopup();
		Frame();
		Frame();
	}

	std::string Text(const char *name)
	{
		UIElement *element = panel->GetElement<UIElement>(name);
		return element && element->IsShown() && element->GetText() ? element->GetText() : "";
	}

	// Lays each tile from the hand as a player does: dragged from its slot. A wildcard ("S=8")
	// is given its symbol as the blank dialog gives it.
	void Lay(const std::vector<Laid> &tiles)
	{
		for (const Laid &laid : tiles) {
			const std::string name = laid.tile;
			const size_t equals = name.find('=', 1);
			const int symbol = FindSymbolByTrimmedName(name.substr(0, equals).c_str());
			Player &player = game->GetPlayer(0);
			int slot = -1;
			for (int i = 0; i < player.GetSlotCount() && slot < 0; ++i) {
				slot = player.GetTileSymbol(i) == symbol ? i : -1;
			}
			ASSERT_GE(slot, 0) << "no " << name << " in the hand";
			if (equals == std::string::npos) {
				DragToSquare(slot, laid.row, laid.column);
				Settle();
				ASSERT_EQ(symbol, game->GetBoard().GetTile(laid.row, laid.column).GetSymbol()) << name;
			} else {
				Tile tile = player.TakeTile(slot);
				tile.AssignSymbol(FindSymbolByTrimmedName(name.substr(equals + 1).c_str()));
				ASSERT_TRUE(game->GetBoard().PlaceTile(tile, laid.row, laid.column, true, false));
			}
		}
	}

	void Swap()
	{
		ASSERT_TRUE(ClickButton("swap_button"));
		Settle();
		UIDialog *dialog = gUI->GetPanel<UIDialog>("swap", false);
		ASSERT_TRUE(dialog && gUI->IsPanelShown(dialog));
		for (int i = 0; i < 10; ++i) {
			Frame(); // grown in
		}
		ClickCentre(dialog->GetElement<UIElement>("tile1"));
		ClickCentre(dialog->GetElement<UIElement>("swap"));
		Settle();
	}

	// Goes through the steps, each done by its right play, up to the named one.
	void PlayUpTo(const char *title)
	{
		size_t next = 0;
		while (SDL_strcmp(tutor->GetStep(tutor->GetCurrentStep())->GetTitle(), title) != 0) {
			ASSERT_TRUE(ClickButton("tutorial_next")) << "step " << tutor->GetCurrentStep() << " is done";
			Settle();
			const TutorialStep *shown = tutor->GetStep(tutor->GetCurrentStep());
			if (shown->IsPractice() && SDL_strcmp(shown->GetTitle(), title) != 0) {
				ASSERT_STREQ(kSteps[next].title, shown->GetTitle());
				ASSERT_FALSE(kSteps[next].right.empty()) << "a swap on the way";
				Lay(kSteps[next++].right);
				ASSERT_TRUE(ClickButton("play_button"));
				Settle();
			}
		}
	}

	Game *game = nullptr;
	TutorialController *tutor = nullptr;
};

TEST_F(TryItTutorialTest, EveryStepRefusesAWrongPlayAndExplainsARightOne)
{
	EXPECT_FALSE(screen->IsHistoryMode());
	EXPECT_TRUE(Text("tutorial_feedback").empty());
	size_t next = 0;
	for (int step = 1; step < tutor->GetStepCount(); ++step) {
		ASSERT_TRUE(ClickButton("tutorial_next")) << "step " << step - 1 << " is done";
		Settle();
		ASSERT_EQ(step, tutor->GetCurrentStep());
		const TutorialStep *shown = tutor->GetStep(step);
		EXPECT_EQ(shown->GetText(), Text("tutorial_message"));
		if (!shown->IsPractice()) {
			continue;
		}
		ASSERT_LT(next, sizeof(kSteps) / sizeof(kSteps[0]));
		const StepCase &c = kSteps[next++];
		SCOPED_TRACE(c.title);
		ASSERT_STREQ(c.title, shown->GetTitle());
		EXPECT_FALSE(IsEnabled("tutorial_next")) << "a step is done by a play";

		// Wrong: refused with what is wrong and the step's hint; the tiles stay to be moved.
		const int score = game->GetPlayer(0).GetScore();
		Lay(c.wrong);
		ASSERT_TRUE(ClickButton("play_button"));
		Settle();
		const std::string refusal = Text("tutorial_feedback");
		EXPECT_NE(refusal.find(shown->GetTask().hint), std::string::npos) << refusal;
		if (c.wrongSays) {
			EXPECT_NE(refusal.find(c.wrongSays), std::string::npos) << refusal;
		} else {
			// Refused by the rules rather than the step's goal: the fault is marked on the board.
			EXPECT_TRUE(screen->IsFaultMarked()) << refusal;
		}
		EXPECT_EQ(c.wrong.size(), game->GetBoard().GetPlaced().length());
		EXPECT_EQ(score, game->GetPlayer(0).GetScore());
		EXPECT_FALSE(IsEnabled("tutorial_next"));
		ASSERT_TRUE(ClickButton("recall_button"));
		Settle();

		// Right: scored, explained point by point to the score it gave, and the step is done.
		if (c.right.empty()) {
			Swap();
		} else {
			Lay(c.right);
			ASSERT_TRUE(ClickButton("play_button"));
			Settle();
		}
		const std::string verdict = Text("tutorial_feedback");
		const int points = game->GetPlayer(0).GetScore() - score;
		EXPECT_TRUE(tutor->IsStepDone()) << verdict;
		EXPECT_NE(verdict.find(shown->GetTask().success), std::string::npos) << verdict;
		if (!c.right.empty()) {
			EXPECT_GT(points, 0);
			EXPECT_NE(verdict.find(": " + std::to_string(points) + " points."), std::string::npos) << verdict;
		}
		EXPECT_FALSE(IsEnabled("play_button"));
	}
	EXPECT_EQ(sizeof(kSteps) / sizeof(kSteps[0]), next) << "a case for every step";
	EXPECT_FALSE(game->IsInProgress()) << "the last play ended the game";
	EXPECT_FALSE(IsShown("gameover"));

	// Back sets the earlier step's position up again, in play; Menu leaves for the menu.
	ASSERT_TRUE(ClickButton("tutorial_back"));
	Settle();
	EXPECT_TRUE(game->IsInProgress());
	EXPECT_FALSE(tutor->IsStepDone());
	EXPECT_TRUE(screen->OnAction(nullptr, "done"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("main"));
}

// The frame in which the box comes to rest enables its buttons: it may be the last one drawn
// until the player moves.
TEST_F(TryItTutorialTest, TheBoxCanBeSteppedAsSoonAsItRests)
{
	MakeCurrentGame(nullptr);
	game = new Game(GameKind::Tutorial);
	gGame = game;
	tutor = GetTutorialController(game);
	ASSERT_TRUE(tutor->Load("tryit"));
	game->SendGameEvent(GameEvent::Opened);
	Frame();
	EXPECT_FALSE(IsEnabled("tutorial_next")) << "sliding in";
	SDL_Delay(520);
	Frame();
	EXPECT_TRUE(IsEnabled("tutorial_next"));
}

// Going on while the score pop-up of a right play still runs: the pop-up's end does not judge the
// next step.
TEST_F(TryItTutorialTest, TheNextStepIsNotJudgedByThePopupOfTheLastPlay)
{
	ASSERT_TRUE(ClickButton("tutorial_next"));
	Settle();
	Lay(kSteps[0].right);
	ASSERT_TRUE(ClickButton("play_button"));
	ASSERT_TRUE(screen->IsScorePopupRunning());
	screen->LandAllFlights();
	EXPECT_TRUE(screen->OnAction(nullptr, "tutorial_next"));
	ASSERT_EQ(2, tutor->GetCurrentStep());
	screen->FinishScorePopup();
	Frame();
	EXPECT_FALSE(tutor->IsStepDone());
	EXPECT_EQ("", Text("tutorial_feedback"));
	EXPECT_EQ(10, game->GetPlayer(0).GetTileCount()) << "the step's hand, as it was set up";
}

// Return plays the step's right play; its release is not also a press of Next, which the play
// has just made the default: the explanation stays to be read.
TEST_F(TryItTutorialTest, ReturnPlaysWithoutSkippingTheExplanation)
{
	ASSERT_TRUE(ClickButton("tutorial_next"));
	Settle();
	Lay(kSteps[0].right);
	PressKey(SDLK_RETURN);
	EXPECT_TRUE(tutor->IsStepDone());
	EXPECT_EQ(1, tutor->GetCurrentStep());
	EXPECT_TRUE(IsEnabled("tutorial_next"));
}

// The steps' hands are made for the lesson: a right play commits nothing an achievement sees.
TEST_F(TryItTutorialTest, AStepsPlayEarnsNoAchievement)
{
	CountingPlayObserver counting;
	ASSERT_TRUE(ClickButton("tutorial_next"));
	Settle();
	Lay(kSteps[0].right);
	ASSERT_TRUE(ClickButton("play_button"));
	EXPECT_TRUE(tutor->IsStepDone());
	EXPECT_EQ(0, counting.commits);
}

// The star's box opens over the board where it leaves in view both the line it completes and the
// step's words in the tutorial box.
TEST_F(TryItTutorialTest, TheStarsBoxLeavesTheLineAndTheStepInView)
{
	PlayUpTo("The star tile");
	const std::vector<Laid> &line = kSteps[7].right;
	ASSERT_STREQ("The star tile", kSteps[7].title);
	Lay(std::vector<Laid>(line.begin(), line.end() - 1));
	const Laid &star = line.back();
	Player &player = game->GetPlayer(0);
	int slot = 0;
	while (slot < player.GetSlotCount() && player.GetTileSymbol(slot) != SYMBOL_SCORING_BLANK) {
		++slot;
	}
	ASSERT_LT(slot, player.GetSlotCount());
	DragToSquare(slot, star.row, star.column);
	Frame();
	UIDialog *dialog = gUI->GetPanel<UIDialog>("blank", false);
	ASSERT_TRUE(dialog && gUI->IsPanelShown(dialog));
	const SDL_Point first = SquareCentre(line.front().row, line.front().column);
	const SDL_Point last = SquareCentre(star.row, star.column);
	const SDL_Rect laid = { first.x - 4, first.y - 4, last.x - first.x + 8, 8 };
	const UIElement *area = panel->GetElement<UIElement>("tutorial_area");
	const UIElement *bottom = panel->GetElement<UIElement>("bottom_bar");
	const SDL_Rect box = { area->X(), area->Y(), area->Width(), bottom->Y() - area->Y() };
	const SDL_Rect shown = { dialog->X(), dialog->Y(), dialog->Width(), dialog->Height() };
	EXPECT_GT(box.h, 0);
	EXPECT_FALSE(SDL_HasIntersection(&laid, &shown));
	EXPECT_FALSE(SDL_HasIntersection(&box, &shown));
	EXPECT_GE(shown.y, 0);
}

// Each step starts without the cursor of the step before, and its direction, the introduction too.
TEST_F(TryItTutorialTest, AStepStartsWithoutTheCursorOfTheLastOne)
{
	ASSERT_TRUE(ClickButton("tutorial_next"));
	Settle();
	PressKey(SDLK_TAB);
	ASSERT_TRUE(screen->IsBoardCursorShown());
	ASSERT_TRUE(screen->IsBoardCursorDown());
	ASSERT_TRUE(ClickButton("tutorial_back"));
	Settle();
	EXPECT_FALSE(screen->IsBoardCursorShown());
	EXPECT_FALSE(screen->IsBoardCursorDown()) << "it goes across again";
	PressKey(SDLK_LEFT);
	ASSERT_TRUE(ClickButton("tutorial_next"));
	Settle();
	EXPECT_FALSE(screen->IsBoardCursorShown());
}

// The swap box too keeps clear of the step's words, where the screen leaves room above them.
TEST_F(TryItTutorialTest, TheSwapBoxLeavesTheStepInView)
{
	PlayUpTo("Swapping");
	ASSERT_TRUE(ClickButton("swap_button"));
	Settle();
	UIDialog *dialog = gUI->GetPanel<UIDialog>("swap", false);
	ASSERT_TRUE(dialog && gUI->IsPanelShown(dialog));
	const UIElement *area = panel->GetElement<UIElement>("tutorial_area");
	const UIElement *bottom = panel->GetElement<UIElement>("bottom_bar");
	const SDL_Rect box = { area->X(), area->Y(), area->Width(), bottom->Y() - area->Y() };
	const SDL_Rect shown = { dialog->X(), dialog->Y(), dialog->Width(), dialog->Height() };
	EXPECT_FALSE(SDL_HasIntersection(&box, &shown));
	EXPECT_GE(shown.y, 0);
}
