/*
 * Checks what dialog buttons do when triggered by mouse or key: close the dialog with a status,
 * only report an action, or hide a plain panel. The fixture shows a base panel and prepares a
 * dialog whose done callback appends each status to a vector. Actions the dialog leaves unhandled
 * go on to the base panel, so they are recorded once for each.
 */
#include "WidgetTestUI.h"

class WidgetDialogButtonTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		base = ui->GetPanel("popup", true);
		// A failed ASSERT in SetUp keeps googletest from running the test body, so the tests can
		// use both pointers unchecked.
		ASSERT_NE(base, nullptr);
		base->SetFullscreen(true);
		ui->ShowPanel(base);
		dialog = ui->GetPanel<UIDialog>("question", true);
		ASSERT_NE(dialog, nullptr);
		dialog->SetDoneCallback(Done, &statuses);
	}

	static void Done(void *data, UIDialog *, int status)
	{
		static_cast<std::vector<int> *>(data)->push_back(status);
	}

	UIPanel *base = nullptr;
	UIDialog *dialog = nullptr;
	std::vector<int> statuses;
};

TEST_F(WidgetDialogButtonTest, ButtonsCloseTheDialogWithTheirId)
{
	const struct {
		const char *how;
		int status;
		std::vector<std::string> actions;
	} cases[] = {
		// The default button; its action, unhandled by the hidden dialog, goes on to the top panel.
		{ "Return", 1, { "question:answered", "popup:answered" } },
		{ "click no", 2, {} },
		{ "N", 2, {} },
		{ "Escape", 0, {} },
	};
	for (const auto &c : cases) {
		// The cases share one dialog and its records, so leftovers of the previous case must go
		// before the dialog is shown again.
		ui->actions.clear();
		statuses.clear();
		ui->ShowPanel(dialog);
		ASSERT_TRUE(ui->IsPanelShown(dialog)) << c.how;
		std::string how = c.how;
		if (how == "Return") {
			Press(SDLK_RETURN);
		} else if (how == "N") {
			Press(SDLK_n);
		} else if (how == "Escape") {
			Press(SDLK_ESCAPE);
		} else {
			Click(420, 320);
		}
		EXPECT_FALSE(ui->IsPanelShown(dialog)) << c.how;
		// Comparing the whole vector also proves that the callback ran exactly once for this
		// closing.
		EXPECT_EQ(statuses, std::vector<int>{ c.status }) << c.how;
		EXPECT_EQ(ui->actions, c.actions) << c.how;
	}
}

TEST_F(WidgetDialogButtonTest, ButtonThatKeepsTheDialogOpenOnlyReportsItsAction)
{
	ui->ShowPanel(dialog);
	UIDialogButton *help = dialog->GetElement<UIDialogButton>("help");
	ASSERT_NE(help, nullptr);
	EXPECT_FALSE(help->ClosesDialog());
	EXPECT_EQ(help->GetID(), 0);
	Click(420, 145);
	EXPECT_TRUE(ui->IsPanelShown(dialog));
	EXPECT_EQ(dialog->GetStatus(), 0);
	EXPECT_EQ(ui->actions, (std::vector<std::string>{ "question:help", "popup:help" }));
	// The done callback belongs to closing, so an action that leaves the dialog open adds no
	// status.
	EXPECT_TRUE(statuses.empty());
}

TEST_F(WidgetDialogButtonTest, ButtonOnAPlainPanelHidesThatPanel)
{
	// Not fullscreen, so the base panel stays shown beneath it, as the last check requires.
	UIPanel *panel = MakePanel("plain", "<Panel fullscreen='false'/>");
	ASSERT_NE(panel, nullptr);
	UIDialogButton *close = LoadElement<UIDialogButton>(panel,
		"<DialogButton id='5' default='1'><size w='10' h='10'/></DialogButton>");
	ASSERT_NE(close, nullptr);
	EXPECT_TRUE(close->IsDefault());
	// No hotkey is given in the XML; being the default button is what binds it to Return.
	EXPECT_EQ(close->GetHotkey(), SDLK_RETURN);
	ui->ShowPanel(panel);
	Press(SDLK_RETURN);
	EXPECT_FALSE(ui->IsPanelShown(panel));
	EXPECT_TRUE(ui->IsPanelShown(base));
}
