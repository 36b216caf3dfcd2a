/*
 * Drives a dialog shown on top of a game panel and checks which of the two gets each event. The
 * fixture, the dialog's init and done callbacks and the field in the game panel share one journal,
 * so a test reads both what happened and in which order from that list. Tests clear it before the
 * step they look at, so that its first and last entries belong to that step.
 */
#include "CoreTestUI.h"

#include "screenlib/UIDialogDelegate.h"

class CoreDialogTest : public CoreUITest
{
protected:
	void SetUp() override
	{
		CoreUITest::SetUp();
		game = MakePanel("game", true);
		CoreTestElement *field = new CoreTestElement(game, "field", &journal);
		field->m_consume = true;
		game->AddChild(field);
		ui->ShowPanel(game);

		dialog = ui->GetPanel<UIDialog>("confirm");
		ASSERT_NE(dialog, nullptr);
		// The callbacks are static, so the fixture passes itself as the data pointer and they
		// reach the journal through it.
		dialog->SetInitCallback(OnInit, this);
		dialog->SetDoneCallback(OnDone, this);
	}

	void Press(SDL_Keycode key)
	{
		ui->HandleEvent(Key(SDL_KEYDOWN, key));
		ui->HandleEvent(Key(SDL_KEYUP, key));
	}

	static void OnInit(void *data, UIDialog *dialog)
	{
		static_cast<CoreDialogTest *>(data)->journal.push_back(
			"init:" + std::to_string(dialog->GetStatus()));
	}
	static void OnDone(void *data, UIDialog *, int status)
	{
		static_cast<CoreDialogTest *>(data)->journal.push_back("done:" + std::to_string(status));
	}

	UIPanel *game = nullptr;
	UIDialog *dialog = nullptr;
};

TEST_F(CoreDialogTest, ReturnClicksTheDefaultButtonAndEscapeCancels)
{
	ui->ShowPanel(dialog);
	Press(SDLK_RETURN);
	EXPECT_FALSE(ui->IsPanelShown(dialog));
	EXPECT_EQ(dialog->GetStatus(), 7);
	ASSERT_FALSE(journal.empty());
	EXPECT_EQ(journal.back(), "done:7");

	// Showing again resets the status before the init callback runs.
	journal.clear();
	ui->ShowPanel(dialog);
	// The first entry after the clear has status 0, not the 7 left by the Return key.
	EXPECT_EQ(journal.front(), "init:0");
	Press(SDLK_ESCAPE);
	EXPECT_FALSE(ui->IsPanelShown(dialog));
	EXPECT_EQ(journal.back(), "done:0");

	ui->ShowPanel(dialog);
	Press(SDLK_c);
	EXPECT_EQ(journal.back(), "done:2");
}

TEST_F(CoreDialogTest, KeepsKeyboardAndMouseFromThePanelsBelow)
{
	ui->ShowPanel(dialog);
	journal.clear();
	SDL_Event event;
	// Zeroed once and reused: each round changes the type alone, so key and button fields stay 0.
	SDL_zero(event);
	const Uint32 modal[] = { SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION, SDL_MOUSEWHEEL,
		SDL_KEYDOWN, SDL_KEYUP, SDL_TEXTINPUT, SDL_TEXTEDITING };
	for (Uint32 type : modal) {
		event.type = type;
		EXPECT_TRUE(ui->HandleEvent(event)) << type;
	}
	for (const std::string &entry : journal) {
		// A true result doesn't tell who took the event; the missing field entry shows that the
		// game never got it.
		EXPECT_NE(entry, "event:field:1");
	}

	// Other events are not the dialog's: they reach the game below.
	journal.clear();
	event.type = SDL_USEREVENT;
	EXPECT_TRUE(ui->HandleEvent(event));
	// Comparing the whole list also fixes the order: the dialog's delegate comes before the field.
	EXPECT_EQ(journal, Journal({ "delegate-event:confirm", "event:field:1" }));
}

TEST_F(CoreDialogTest, TheFirstEditboxHasTheFocusWhileShown)
{
	UIElementEditbox *first = dialog->GetElement<UIElementEditbox>("first");
	UIElementEditbox *second = dialog->GetElement<UIElementEditbox>("second");
	ASSERT_TRUE(first && second);
	ui->ShowPanel(dialog);
	EXPECT_TRUE(first->HasFocus());
	EXPECT_FALSE(second->HasFocus());
	ui->HidePanel(dialog);
	EXPECT_FALSE(first->HasFocus());
	EXPECT_FALSE(second->HasFocus());
}

TEST_F(CoreDialogTest, DialogDelegatesSeeTheirDialog)
{
	UIDialogDelegate delegate(dialog);
	EXPECT_EQ(delegate.GetDialog(), dialog);
	EXPECT_EQ(delegate.GetPanel(), dialog);
	// The game panel exists but is no UIDialog, so the typed lookup gives null.
	EXPECT_EQ(ui->GetPanel<UIDialog>("game", false), nullptr);
}
