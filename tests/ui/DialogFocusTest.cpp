/*
 * Sends synthetic key events to the dialogs and checks which button takes the focus and what
 * pressing it does. A test starts the menus, opens a dialog through ShowGrown, which draws it
 * until its growing has ended, and then sends keys through the UI manager. The second test works
 * on one message box that it shows three times, so each part depends on the box and the scores
 * dialog being closed again before it.
 */
#include "tests/ui/MainMenuFixture.h"

#include "game/ui/MessageBox.h"
#include "screenlib/UIElementButton.h"

namespace {

class DialogFocusTest : public MainMenuFixture
{
protected:
	// Sends the press and the release as two events and returns true when either was taken.
	// HandleEvent stands left of the ||, so the release goes out even after a taken press.
	static bool Key(SDL_Keycode key, Uint16 modifiers = 0)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = key;
		event.key.keysym.mod = modifiers;
		bool taken = gUI->HandleEvent(event);
		event.type = SDL_KEYUP;
		taken = gUI->HandleEvent(event) || taken;
		return taken;
	}

	// Shows a dialog and lets its grow-in end.
	UIDialog *ShowGrown(const char *name)
	{
		UIDialog *dialog = gUI->GetPanel<UIDialog>(name, true);
		EXPECT_NE(dialog, nullptr) << name;
		if (dialog) {
			gUI->ShowPanel(dialog);
			// A growing dialog is drawn whole in its eleventh frame, so twelve are enough.
			for (int i = 0; i < 12; ++i) {
				DrawFrame();
			}
		}
		return dialog;
	}
};

} // namespace

TEST_F(DialogFocusTest, TabVisitsEveryShownEnabledButtonOfEachDialogOnce)
{
	StartMenus();
	for (const char *name : { "scores", "achievements", "statistics", "tileset_select", "gameover", "message" }) {
		SCOPED_TRACE(name);
		UIDialog *dialog = ShowGrown(name);
		ASSERT_NE(dialog, nullptr);
		// Its length is the number of Tabs in one full round.
		const array<UIElementButton *> order = dialog->GetFocusOrder();
		ASSERT_GT(order.length(), 0u);
		std::vector<UIElementButton *> visited;
		for (unsigned i = 0; i < order.length(); ++i) {
			Key(SDLK_TAB);
			ASSERT_NE(dialog->GetFocus(), nullptr);
			EXPECT_TRUE(dialog->GetFocus()->IsShown() && !dialog->GetFocus()->IsDisabled());
			// With as many Tabs as there are buttons, a button met twice would mean that another
			// was left out.
			EXPECT_EQ(std::find(visited.begin(), visited.end(), dialog->GetFocus()), visited.end());
			visited.push_back(dialog->GetFocus());
		}
		// Round again to the first; Shift+Tab goes back to the last.
		Key(SDLK_TAB);
		EXPECT_EQ(dialog->GetFocus(), visited.front());
		Key(SDLK_TAB, KMOD_LSHIFT);
		EXPECT_EQ(dialog->GetFocus(), visited.back());
		gUI->HidePanel(dialog);
	}
}

TEST_F(DialogFocusTest, SpaceAndReturnPressTheFocusedButtonAndTheRingShows)
{
	StartMenus();
	ShowMessage("Where to?", "Okay", nullptr, "Scores", "show_scores");
	UIDialog *box = ShowGrown("message");
	// Without a focus Return is the default button's, which closes the box.
	Key(SDLK_RETURN);
	EXPECT_FALSE(IsShown("message"));
	EXPECT_FALSE(IsShown("scores"));

	ShowMessage("Where to?", "Okay", nullptr, "Scores", "show_scores");
	ShowGrown("message");
	Key(SDLK_TAB);
	Key(SDLK_TAB);
	UIElementButton *focus = box->GetFocus();
	ASSERT_NE(focus, nullptr);
	EXPECT_STREQ(focus->GetText(), "Scores");
	DrawFrame();
	// The ring lies just outside the focused button, in the look's orange.
	EXPECT_EQ(PixelAt(focus->X() + focus->Width() / 2, focus->Y() - 3), 0xF28C28u);
	Key(SDLK_RETURN);
	EXPECT_FALSE(IsShown("message"));
	EXPECT_TRUE(IsShown("scores")) << "Return pressed the focused button, not the default one";

	// Closed first, or the last check would hold without any key.
	gUI->HidePanel(gUI->GetPanel("scores"));
	ShowMessage("Where to?", "Okay", nullptr, "Scores", "show_scores");
	ShowGrown("message");
	// A box shown anew is expected to have no focus; Shift+Tab then starts at the last button,
	// "Scores".
	Key(SDLK_TAB, KMOD_LSHIFT);
	Key(SDLK_SPACE);
	EXPECT_TRUE(IsShown("scores"));
}
