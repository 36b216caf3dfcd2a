/*
 * Exercises checkboxes and radio groups through the UI: a test loads an XML snippet into the
 * fixture's panel, clicks or calls a setter, then compares checked states, image widths and stored
 * preferences. Bound values move between widget and preference when the panel is shown or hidden,
 * so the order of ShowPanel, change and HidePanel matters in those tests. Radio changes are also
 * followed through a callback that appends the ids to a vector.
 */
#include "WidgetTestUI.h"

#include "screenlib/UIRadioCallback.h"

class WidgetCheckboxTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		panel = MakePanel("options", "<Panel/>");
	}

	// Whether each radio button of the group is checked, in child order.
	static std::vector<bool> Checked(UIElementRadioGroup *group)
	{
		std::vector<bool> checked;
		for (UIBaseElement *child : group->GetChildren()) {
			// Other children are skipped, so a group with three buttons and an Area gives three
			// entries. The static_cast is valid only after this type check.
			if (child->IsA(UIElementRadioButton::GetType())) {
				checked.push_back(static_cast<UIElementRadioButton *>(child)->IsChecked());
			}
		}
		return checked;
	}

	UIPanel *panel = nullptr;
};

struct ValueRecorder {
	// param is the pointer handed over when the callback was built, here a vector of int that must
	// outlive the clicks.
	void Changed(void *param, int value) { static_cast<std::vector<int> *>(param)->push_back(value); }
};

TEST_F(WidgetCheckboxTest, CheckboxBoundToAPreferenceIsSavedOnHideAndReadOnShow)
{
	UIElementCheckbox *box = LoadElement<UIElementCheckbox>(panel,
		"<Checkbox bindValue='Sound' checked='true' image='10x10' checkedImage='12x12'>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/></Checkbox>");
	ASSERT_NE(box, nullptr);
	EXPECT_TRUE(box->IsChecked());
	// The logical width tells which picture is in use: 10 for the plain image, 12 for the checked
	// one.
	EXPECT_EQ(box->GetImage()->LogicalWidth(), 12);

	ui->ShowPanel(panel);
	EXPECT_TRUE(box->IsChecked()) << "no stored value: the loaded state stays";
	// The box sits at the panel's top left corner, so (5, 5) falls inside it and toggles it from
	// checked to unchecked.
	Click(5, 5);
	EXPECT_FALSE(box->IsChecked());
	EXPECT_EQ(box->GetImage()->LogicalWidth(), 10);
	ui->HidePanel(panel);
	EXPECT_STREQ(prefs->GetString("Sound"), "false");
	EXPECT_NE(fileSystem.ReadFile("widget_prefs.txt").find("Sound=false\r\n"), std::string::npos);

	// Changed while the panel is hidden, so only the next ShowPanel can bring the value into the
	// box.
	prefs->SetBoolean("Sound", true);
	ui->ShowPanel(panel);
	EXPECT_TRUE(box->IsChecked());
	EXPECT_EQ(box->GetImage()->LogicalWidth(), 12);
	Click(5, 5);
	// Hiding stores the unchecked state and showing reads it back, so the click survives the round
	// trip.
	ui->HidePanel(panel);
	ui->ShowPanel(panel);
	EXPECT_FALSE(box->IsChecked());
}

TEST_F(WidgetCheckboxTest, CheckboxGrowsToTakeInItsLabelAndImage)
{
	UIElementCheckbox *labelled = LoadElement<UIElementCheckbox>(panel,
		"<Checkbox font='Sans:12' text='Label'><size w='12' h='12'/>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='20' y='20'/>"
		"<TextArea><anchor anchorFrom='LEFT' anchorTo='LEFT' x='15'/></TextArea></Checkbox>");
	ASSERT_NE(labelled, nullptr);
	UIArea *text = labelled->GetTextArea();
	// The checkbox starts at x 20, so taking 20 from the text's right edge gives the width needed
	// to reach it.
	EXPECT_EQ(labelled->Width(), text->X() + text->Width() - 20);
	EXPECT_EQ(labelled->Width(), 15 + text->Width());
	EXPECT_EQ(labelled->Height(), 12);

	UIElementCheckbox *pictured = LoadElement<UIElementCheckbox>(panel,
		"<Checkbox image='20x30'><size w='12' h='12'/>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/>"
		"<ImageArea><size w='20' h='30'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='14'/></ImageArea></Checkbox>");
	ASSERT_NE(pictured, nullptr);
	// The image area starts at 14 and is 20 wide: 14 + 20 = 34, beyond the 12 asked for. The
	// height likewise rises from 12 to 30.
	EXPECT_EQ(pictured->Width(), 34);
	EXPECT_EQ(pictured->Height(), 30);
}

TEST_F(WidgetCheckboxTest, RadioGroupChecksOneButtonAndCallsBackOnEveryChange)
{
	// The direct buttons start at x 0, 20 and 40 and are 10 wide, so a click at x 45 hits id 3 and
	// one at x 5 hits id 1.
	UIElementRadioGroup *group = LoadElement<UIElementRadioGroup>(panel,
		"<RadioGroup><elements>"
		"<RadioButton id='1'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='0'/></RadioButton>"
		"<RadioButton id='2' checked='true'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='20'/></RadioButton>"
		"<RadioButton id='3' image='4x4' checkedImage='6x6'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='40'/></RadioButton>"
		"<Area><elements><RadioButton id='4'><size w='10' h='10'/>"
		"<anchor anchorFrom='BOTTOMRIGHT' anchorTo='BOTTOMRIGHT'/></RadioButton></elements></Area>"
		"</elements></RadioGroup>");
	ASSERT_NE(group, nullptr);
	EXPECT_EQ(group->GetValue(), 2);
	EXPECT_EQ(Checked(group), (std::vector<bool>{ false, true, false }));
	EXPECT_EQ(group->GetRadioButton(3)->GetID(), 3);
	EXPECT_EQ(group->GetRadioButton(4), nullptr) << "only direct children belong to the group";

	ValueRecorder recorder;
	std::vector<int> values;
	// Installed after loading, so the initial choice of 2 is not among the recorded values.
	group->SetRadioCallback(new UIObjectRadioCallback<ValueRecorder>(&recorder, &ValueRecorder::Changed, &values));
	ui->ShowPanel(panel);

	Click(45, 5);
	EXPECT_EQ(group->GetValue(), 3);
	EXPECT_EQ(Checked(group), (std::vector<bool>{ false, false, true }));
	EXPECT_EQ(group->GetRadioButton(3)->GetImage()->LogicalWidth(), 6);
	EXPECT_EQ(values, std::vector<int>{ 3 });

	// Clicking the checked button again changes nothing.
	Click(45, 5);
	EXPECT_TRUE(group->GetRadioButton(3)->IsChecked());
	EXPECT_EQ(values, std::vector<int>{ 3 });

	Click(5, 5);
	EXPECT_EQ(Checked(group), (std::vector<bool>{ true, false, false }));
	// Losing the check also puts the plain 4-wide image back.
	EXPECT_EQ(group->GetRadioButton(3)->GetImage()->LogicalWidth(), 4);
	EXPECT_EQ(values, (std::vector<int>{ 3, 1 }));

	// An id that no button has unchecks them all and is still reported.
	group->SetValue(9);
	EXPECT_EQ(Checked(group), (std::vector<bool>{ false, false, false }));
	EXPECT_EQ(values, (std::vector<int>{ 3, 1, 9 }));
	// Setting the value it already has reports nothing, even when no button carries that id.
	group->SetValue(9);
	EXPECT_EQ(values.size(), 3u);
}

TEST_F(WidgetCheckboxTest, RadioGroupBoundToAPreferenceStoresTheSelectedId)
{
	prefs->SetNumber("Scores.TimeScope", 2);
	UIElementRadioGroup *group = LoadElement<UIElementRadioGroup>(panel,
		"<RadioGroup bindValue='Scores.TimeScope'><elements>"
		"<RadioButton id='1'/><RadioButton id='2'/><RadioButton id='3'/>"
		"</elements></RadioGroup>");
	ASSERT_NE(group, nullptr);
	// Loading does not read the preference: without a checked button the value is -1 until the
	// panel is shown.
	EXPECT_EQ(group->GetValue(), -1);
	ui->ShowPanel(panel);
	EXPECT_EQ(group->GetValue(), 2);
	EXPECT_EQ(Checked(group), (std::vector<bool>{ false, true, false }));

	group->SetValue(3);
	// SetValue changes the group; the check below relies on hiding the panel to store the 3.
	ui->HidePanel(panel);
	EXPECT_EQ(prefs->GetNumber("Scores.TimeScope"), 3);
}
