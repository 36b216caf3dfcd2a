#include "tests/ui/MainMenuFixture.h"

#include "game/ui/MainPanelDelegate.h"
#include "game/ui/MessageBox.h"
#include "screenlib/UIDialogButton.h"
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

// Every dialog the game opens.
const char *const kDialogs[] = { "scores", "achievements", "statistics", "tileset_select", "gameover", "message",
	"computer_level", "entername", "blank", "swap", "keys" };

// The shown dialog buttons of a dialog that Return presses while nothing has the focus.
int CountDefaultButtons(UIBaseElement *element)
{
	int count = 0;
	for (UIBaseElement *child : element->GetChildren()) {
		if (!child->IsShown()) {
			continue;
		}
		if (child->IsA(UIDialogButton::GetType()) && static_cast<const UIDialogButton *>(child)->IsDefault()) {
			++count;
		}
		count += CountDefaultButtons(child);
	}
	return count;
}

} // namespace

// Each dialog answers Return with exactly one default button, and Escape cancels it.
TEST_F(DialogFocusTest, EveryDialogHasOneDefaultButtonAndEscapeCancelsIt)
{
	StartMenus();
	for (const char *name : kDialogs) {
		SCOPED_TRACE(name);
		UIDialog *dialog = ShowGrown(name);
		ASSERT_NE(dialog, nullptr);
		EXPECT_EQ(CountDefaultButtons(dialog), 1);
		Key(SDLK_ESCAPE);
		EXPECT_FALSE(gUI->IsPanelShown(dialog));
		gUI->HideOverlayPanels();
	}
}

TEST_F(DialogFocusTest, TabVisitsEveryShownEnabledButtonOfEachDialogOnce)
{
	StartMenus();
	for (const char *name : kDialogs) {
		SCOPED_TRACE(name);
		UIDialog *dialog = ShowGrown(name);
		ASSERT_NE(dialog, nullptr);
		const array<UIElementButton *> order = dialog->GetFocusRing().GetFocusOrder();
		ASSERT_GT(order.length(), 0u);
		std::vector<UIElementButton *> visited;
		for (unsigned i = 0; i < order.length(); ++i) {
			Key(SDLK_TAB);
			ASSERT_NE(dialog->GetFocusRing().GetFocus(), nullptr);
			EXPECT_TRUE(dialog->GetFocusRing().GetFocus()->IsShown() && !dialog->GetFocusRing().GetFocus()->IsDisabled());
			EXPECT_EQ(std::find(visited.begin(), visited.end(), dialog->GetFocusRing().GetFocus()), visited.end());
			visited.push_back(dialog->GetFocusRing().GetFocus());
		}
		// Round again to the first; Shift+Tab goes back to the last.
		Key(SDLK_TAB);
		EXPECT_EQ(dialog->GetFocusRing().GetFocus(), visited.front());
		Key(SDLK_TAB, KMOD_LSHIFT);
		EXPECT_EQ(dialog->GetFocusRing().GetFocus(), visited.back());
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
	UIElementButton *focus = box->GetFocusRing().GetFocus();
	ASSERT_NE(focus, nullptr);
	EXPECT_STREQ(focus->GetText(), "Scores");
	DrawFrame();
	// The ring lies just outside the focused button, in the look's orange.
	EXPECT_EQ(PixelAt(focus->X() + focus->Width() / 2, focus->Y() - 3), 0xF28C28u);
	Key(SDLK_RETURN);
	EXPECT_FALSE(IsShown("message"));
	EXPECT_TRUE(IsShown("scores")) << "Return pressed the focused button, not the default one";

	gUI->HidePanel(gUI->GetPanel("scores"));
	ShowMessage("Where to?", "Okay", nullptr, "Scores", "show_scores");
	ShowGrown("message");
	Key(SDLK_TAB, KMOD_LSHIFT);
	Key(SDLK_SPACE);
	EXPECT_TRUE(IsShown("scores"));
}

// The main menu is no dialog but has the ring too: the first Down rings Solo, the ways to play
// come before the tutorials, and Return presses the ringed button.
TEST_F(DialogFocusTest, TheMainMenuIsWorkedByTheRing)
{
	StartMenus();
	UIPanel *menu = gUI->GetPanel("main", true);
	ASSERT_NE(menu, nullptr);
	gUI->ShowPanel(menu);
	DrawFrame();
	const MainPanelDelegate *delegate = DelegateOf<MainPanelDelegate>("main");
	ASSERT_GT(delegate->GetTutorialButtonCount(), 0);
	Key(SDLK_DOWN);
	const UIElementButton *focus = menu->GetFocusRing().GetFocus();
	ASSERT_NE(focus, nullptr);
	EXPECT_STREQ(focus->GetName(), "solo_button");
	Key(SDLK_UP);
	EXPECT_EQ(menu->GetFocusRing().GetFocus(), delegate->GetTutorialButton(delegate->GetTutorialButtonCount() - 1))
		<< "Up from the first wraps to the last tutorial";
	// Down wraps to Solo; then Play & Pass, the computer, and Scores (Multiplayer is hidden
	// without its service).
	for (int i = 0; i < 4; ++i) {
		Key(SDLK_DOWN);
	}
	ASSERT_NE(menu->GetFocusRing().GetFocus(), nullptr);
	ASSERT_STREQ(menu->GetFocusRing().GetFocus()->GetName(), "scores_button");
	Key(SDLK_RETURN);
	EXPECT_TRUE(gUI->IsPanelShown(gUI->GetPanel("scores", false)));
}
