/*
 * Drives the main menu's computer button through the level dialog and checks the game that comes
 * out. A click with no saved game shows the dialog, preset from the stored preference; its Next
 * button stores the level shown there and creates gGame with it. A click with a saved game in
 * progress loads that game and skips the dialog.
 */
#include "tests/ui/MainMenuFixture.h"

#include "game/ui/ComputerLevelDialogDelegate.h"
#include "screenlib/UIElementRadioGroup.h"
#include "utils/Prefs.h"

#include <physfs.h>

namespace {

using MainMenuComputerTest = MainMenuFixture;

// "Play the Computer" asks for the level (the last one chosen first), keeps the choice, and opens
// a computer game of that level, which then asks for its tiles.
TEST_F(MainMenuComputerTest, TheLevelIsChosenRememberedAndGivenToTheNewGame)
{
	// A null pref leaves the preference as it is, unset in the first case; a null chosen accepts
	// the preset level. So "nonsense" must preset Medium, and choosing level_hard must then
	// replace both.
	struct Case
	{
		const char *pref;
		ComputerLevel shown;
		const char *chosen;
		ComputerLevel level;
	} cases[] = {
		{ nullptr, ComputerLevel::Medium, nullptr, ComputerLevel::Medium },
		{ "Expert", ComputerLevel::Expert, "level_easy", ComputerLevel::Easy },
		{ "nonsense", ComputerLevel::Medium, "level_hard", ComputerLevel::Hard },
	};
	StartMenus();
	UIPanel *menu = ShowPanel("main");
	// A leftover save would be resumed and the dialog never shown.
	PHYSFS_delete("computer.sumlet");
	for (const Case &c : cases) {
		SCOPED_TRACE(c.chosen ? c.chosen : "the preferred level");
		if (c.pref) {
			gPrefs->SetString(kComputerLevelPref, c.pref);
		}
		delete gGame;
		gGame = nullptr;
		ASSERT_TRUE(Click(menu->GetElement<UIElement>("computer_button")));
		EXPECT_EQ(nullptr, gGame) << "no game before the level is chosen";
		ASSERT_TRUE(IsShown("computer_level"));
		UIPanel *dialog = gUI->GetPanel("computer_level");
		auto *delegate = static_cast<ComputerLevelDialogDelegate *>(dialog->GetDelegate());
		EXPECT_EQ(c.shown, delegate->GetPendingLevel());
		// Radio values start at 1 while the enum starts at 0, hence the added one.
		EXPECT_EQ((int)c.shown + 1, dialog->GetElement<UIElementRadioGroup>("level")->GetValue());
		if (c.chosen) {
			ASSERT_TRUE(dialog->Action(nullptr, c.chosen));
		}
		// Cleared here so that the list holds just what Next causes.
		events.clear();
		ASSERT_TRUE(Click(dialog->GetElement<UIElement>("next_button")));
		ASSERT_NE(nullptr, gGame);
		EXPECT_EQ(GameKind::Computer, gGame->GetKind());
		EXPECT_EQ(c.level, gGame->GetComputerLevel());
		EXPECT_FALSE(gGame->HasTileSet());
		EXPECT_EQ(std::vector<GameEvent>{ GameEvent::Opened }, events);
		EXPECT_STREQ(GetComputerLevelName(c.level), gPrefs->GetString(kComputerLevelPref));
		EXPECT_STREQ((std::string("Computer (") + GetComputerLevelName(c.level) + ")").c_str(),
			gGame->GetPlayer(1).GetName());
	}

	// A game in progress is resumed without asking.
	Game game(GameKind::Computer);
	ASSERT_TRUE(game.StartGame("junior"));
	game.SetComputerLevel(ComputerLevel::Expert);
	ASSERT_TRUE(game.SaveToFile("computer.sumlet"));
	// Hidden beforehand, so that finding it shown later could come from this click alone.
	gUI->HidePanel(gUI->GetPanel("computer_level"));
	ASSERT_TRUE(Click(menu->GetElement<UIElement>("computer_button")));
	EXPECT_FALSE(IsShown("computer_level"));
	ASSERT_NE(nullptr, gGame);
	EXPECT_EQ(game.GetId(), gGame->GetId());
	EXPECT_EQ(ComputerLevel::Expert, gGame->GetComputerLevel());
}

} // namespace
