#include "WidgetTestUI.h"

#include "screenlib/UIRadioCallback.h"

// The keyboard over a panel's controls: the focus ring, the arrows in a radio group and in an
// open drop-down list, and who gets Return.
class WidgetFocusRingTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		dialog = MakePanel("choices", "<Dialog/>");
		ASSERT_NE(dialog, nullptr);
		dialog->SetDelegate(new ActionRecorder(dialog, &ui->actions), true);
	}

	UIElementRadioGroup *LoadGroup()
	{
		return LoadElement<UIElementRadioGroup>(dialog,
			"<RadioGroup><elements>"
			"<RadioButton id='1' checked='true'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='0'/></RadioButton>"
			"<RadioButton id='2' disabled='true'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='20'/></RadioButton>"
			"<RadioButton id='3' action='picked_3'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='40'/></RadioButton>"
			"</elements></RadioGroup>");
	}

	UIDialogButton *LoadDefaultButton()
	{
		return LoadElement<UIDialogButton>(dialog,
			"<DialogButton default='true' id='7' action='default'><size w='30' h='20'/>"
			"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='100' y='100'/></DialogButton>");
	}

	UIPanel *dialog = nullptr;
};

struct ChoiceRecorder {
	void Changed(void *param, int value) { static_cast<std::vector<int> *>(param)->push_back(value); }
};

// The arrows choose within the group as clicks do (its callback, the button's action), passing
// over a disabled button and wrapping around; the focus follows the choice, and Return still
// belongs to the default button.
TEST_F(WidgetFocusRingTest, ArrowsChooseWithinARadioGroupAndReturnStaysTheDefaultButtons)
{
	UIElementRadioGroup *group = LoadGroup();
	UIDialogButton *okay = LoadDefaultButton();
	ASSERT_TRUE(group && okay);
	ChoiceRecorder recorder;
	std::vector<int> values;
	group->SetRadioCallback(new UIObjectRadioCallback<ChoiceRecorder>(&recorder, &ChoiceRecorder::Changed, &values));
	ui->ShowPanel(dialog);

	const struct {
		SDL_Keycode key;
		int value;
	} steps[] = { { SDLK_DOWN, 3 }, { SDLK_RIGHT, 1 }, { SDLK_UP, 3 }, { SDLK_LEFT, 1 } };
	for (const auto &step : steps) {
		SCOPED_TRACE(SDL_GetKeyName(step.key));
		Press(step.key);
		EXPECT_EQ(group->GetValue(), step.value);
		EXPECT_EQ(dialog->GetFocusRing().GetFocus(), group->GetRadioButton(step.value));
	}
	EXPECT_EQ(values, (std::vector<int>{ 3, 1, 3, 1 }));
	EXPECT_EQ(std::count(ui->actions.begin(), ui->actions.end(), "choices:picked_3"), 2);

	Press(SDLK_RETURN);
	EXPECT_FALSE(ui->IsPanelShown(dialog)) << "Return on a radio button is the default button's";
	EXPECT_EQ(static_cast<UIDialog *>(dialog)->GetStatus(), 7);
}

// Tab visits the push buttons too; Return on a focused push button is that button's.
TEST_F(WidgetFocusRingTest, ReturnOnAFocusedPushButtonPressesItNotTheDefault)
{
	UIElementButton *other = LoadElement<UIElementButton>(dialog,
		"<Button action='other'><size w='30' h='20'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='0' y='100'/></Button>");
	UIDialogButton *okay = LoadDefaultButton();
	ASSERT_TRUE(other && okay);
	ui->ShowPanel(dialog);
	Press(SDLK_DOWN);
	EXPECT_EQ(dialog->GetFocusRing().GetFocus(), other) << "without a radio group the arrows move the ring";
	Press(SDLK_RETURN);
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "choices:other" });
	EXPECT_TRUE(ui->IsPanelShown(dialog));
	Press(SDLK_TAB, KMOD_LCTRL);
	EXPECT_EQ(dialog->GetFocusRing().GetFocus(), okay) << "Control+Tab moves the ring as Tab does";
}

// A panel that is not a dialog has a ring only when its file asks for one.
TEST_F(WidgetFocusRingTest, APanelHasAFocusRingOnlyWhenItsFileSaysSo)
{
	UIPanel *plain = MakePanel("plain", "<Panel fullscreen='false'/>");
	UIPanel *ringed = MakePanel("ringed", "<Panel fullscreen='false' focusRing='true'/>");
	ASSERT_TRUE(plain && ringed);
	for (UIPanel *panel : { plain, ringed }) {
		UIElementButton *button = LoadElement<UIElementButton>(panel,
			"<Button><size w='30' h='20'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/></Button>");
		ASSERT_NE(button, nullptr);
		ui->ShowPanel(panel);
		Press(SDLK_TAB);
		EXPECT_EQ(panel->GetFocusRing().GetFocus(), panel == ringed ? button : nullptr) << panel->GetName();
		Press(SDLK_ESCAPE);
		EXPECT_EQ(panel->GetFocusRing().GetFocus(), nullptr) << "Escape put the ring away";
		EXPECT_TRUE(ui->IsPanelShown(panel));
		ui->HidePanel(panel);
	}
	EXPECT_FALSE(plain->HasFocusRing());
	EXPECT_TRUE(ringed->HasFocusRing());
}

// Space on a focused drop-down opens it; Down and Up ring its items (wrapping), Return picks the
// ringed one (its action closes the list), and Return on the list with none ringed just closes it.
TEST_F(WidgetFocusRingTest, TheKeysOpenADropdownAndPickFromItsList)
{
	UIElementDropdown *dropdown = LoadElement<UIElementDropdown>(dialog, kTwoItemDropdown);
	UIDialogButton *okay = LoadDefaultButton();
	ASSERT_TRUE(dropdown && okay);
	ui->ShowPanel(dialog);

	Press(SDLK_TAB);
	ASSERT_EQ(dialog->GetFocusRing().GetFocus(), dropdown);
	Press(SDLK_SPACE);
	ASSERT_TRUE(dropdown->IsOpen());
	EXPECT_EQ(dropdown->GetChosenItem(), nullptr);
	Press(SDLK_UP);
	EXPECT_STREQ(dropdown->GetChosenItem()->GetName(), "two") << "Up from nothing rings the last";
	Press(SDLK_DOWN);
	EXPECT_STREQ(dropdown->GetChosenItem()->GetName(), "one") << "and wraps around";
	Press(SDLK_DOWN);
	UIElement *two = dropdown->GetChosenItem();
	ASSERT_NE(two, nullptr);
	DrawOnly(dropdown);
	EXPECT_EQ(Pixel(two->X() + two->Width() / 2, two->Y() - 3), 0xFFF28C28u) << "the ringed item shows";
	Press(SDLK_RETURN);
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_TRUE(ui->IsPanelShown(dialog)) << "the list took Return, not the default button";
	EXPECT_EQ(ui->actions, (std::vector<std::string>{ "choices:toggled", "choices:pick_two" }));

	Press(SDLK_SPACE);
	ASSERT_TRUE(dropdown->IsOpen());
	Press(SDLK_RETURN);
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_TRUE(ui->IsPanelShown(dialog));
	EXPECT_EQ(ui->actions.back(), "choices:toggled");
}

// A template's default undone by the element's own default="false" takes Return away again.
TEST_F(WidgetFocusRingTest, DefaultFalseTakesReturnAwayFromATemplatesDefault)
{
	UIDialogButton *button = LoadDefaultButton();
	ASSERT_NE(button, nullptr);
	EXPECT_EQ(button->GetHotkey(), SDLK_RETURN);
	button->SetDefault(false);
	EXPECT_EQ(button->GetHotkey(), 0);
}
