/*
 * Checks how a drop-down list opens, closes and shares clicks with the rest of the screen. The
 * fixture shows a "menu" panel holding the two-item drop-down and a separate target button, and
 * the tests send their clicks through the UI manager rather than straight to an element. Recorders
 * append the actions that reach their panels to ui->actions, so its exact contents tell who got a
 * click.
 */
#include "WidgetTestUI.h"

class WidgetDropdownTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		panel = MakePanel("menu", "<Panel/>");
		ASSERT_NE(panel, nullptr);
		panel->SetDelegate(new ActionRecorder(panel, &ui->actions), true);
		dropdown = LoadElement<UIElementDropdown>(panel, kTwoItemDropdown);
		target = LoadElement<UIElementButton>(panel,
			"<Button action='target'><size w='50' h='20'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='200' y='200'/></Button>");
		ASSERT_TRUE(dropdown && target);
		ui->ShowPanel(panel);
	}

	bool ListShown() const
	{
		bool shown = true;
		for (UIBaseElement *child : dropdown->GetChildren()) {
			shown = shown && child->IsShown();
		}
		return shown;
	}
	// Not the negation of ListShown(): with one item shown and one hidden, both return false, so a
	// half-closed list fails either check.
	bool ListHidden() const
	{
		for (UIBaseElement *child : dropdown->GetChildren()) {
			if (child->IsShown()) {
				return false;
			}
		}
		return true;
	}

	UIPanel *panel = nullptr;
	UIElementDropdown *dropdown = nullptr;
	UIElementButton *target = nullptr;
};

TEST_F(WidgetDropdownTest, ClickOpensAndClosesTheList)
{
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_TRUE(ListHidden()) << "the list starts closed";

	// The drop-down spans x 10 to 60 and y 10 to 30, so this point lies on it, not on an item.
	Click(20, 15);
	EXPECT_TRUE(dropdown->IsOpen());
	EXPECT_TRUE(ListShown());
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "menu:toggled" }) << "its own action keeps it open";

	Click(20, 15);
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_TRUE(ListHidden());
}

TEST_F(WidgetDropdownTest, OutsideClickClosesTheListAndStillReachesItsTarget)
{
	dropdown->Open();
	ASSERT_TRUE(ListShown());
	Click(210, 205);
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_TRUE(ListHidden());
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "menu:target" });

	// Closed, it no longer sees clicks elsewhere.
	Click(210, 205);
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_EQ(ui->actions.size(), 2u);
}

TEST_F(WidgetDropdownTest, ItemActionClosesTheListOnItsWayUp)
{
	dropdown->Open();
	// Item "two" starts 20 below the drop-down's bottom edge at y 30, so it covers y 50 to 70.
	Click(20, 55);
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "menu:pick_two" });
	EXPECT_FALSE(dropdown->IsOpen());
	EXPECT_TRUE(ListHidden());

	// A hidden item is not clickable.
	Click(20, 55);
	EXPECT_EQ(ui->actions.size(), 1u);
}

TEST_F(WidgetDropdownTest, OpenDropdownSeesEventsBeforeAnOverlayAbove)
{
	UIPanel *overlay = MakePanel("overlay", "<Panel fullscreen='false'/>");
	ASSERT_NE(overlay, nullptr);
	UIElementButton *cover = LoadElement<UIElementButton>(overlay, "<Button action='cover'/>");
	ASSERT_NE(cover, nullptr);
	overlay->SetDelegate(new ActionRecorder(overlay, &ui->actions), true);
	// Both recorders write to ui->actions, so a click taken by the covering button would show up
	// as "overlay:cover".
	ui->ShowPanel(overlay);

	dropdown->Open();
	Click(20, 35);
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "menu:pick_one" });
}

TEST_F(WidgetDropdownTest, DestroyedOpenDropdownLeavesThePopupElements)
{
	dropdown->Open();
	// Detached before the delete, so the panel keeps no pointer to it. The click below would reach
	// freed memory if the manager still offered events to the drop-down.
	ASSERT_TRUE(panel->RemoveChild(dropdown));
	delete dropdown;
	dropdown = nullptr;
	Click(210, 205);
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "menu:target" });
}

// The list belongs to its panel: hiding the panel closes it, so that it takes no click meant for
// the next screen; Escape on an open list closes the list and no more.
TEST_F(WidgetDropdownTest, TheListClosesWithItsPanelAndOnEscape)
{
	UIPanel *dialog = MakePanel("choices", "<Dialog/>");
	ASSERT_NE(dialog, nullptr);
	UIElementDropdown *inner = LoadElement<UIElementDropdown>(dialog,
		"<Dropdown action='inner'><size w='50' h='20'/>"
		"<elements><Button action='pick'><size w='50' h='20'/><anchor anchorFrom='TOPLEFT' anchorTo='BOTTOMLEFT'/></Button>"
		"</elements></Dropdown>");
	ASSERT_NE(inner, nullptr);
	ui->ShowPanel(dialog);
	inner->Open();
	Press(SDLK_ESCAPE);
	EXPECT_FALSE(inner->IsOpen());
	EXPECT_TRUE(ui->IsPanelShown(dialog)) << "Escape closed the list only";

	// Opened again because Escape has just closed it; otherwise the check after HidePanel() would
	// prove nothing.
	inner->Open();
	ui->HidePanel(dialog);
	EXPECT_FALSE(inner->IsOpen());
	Click(210, 205);
	EXPECT_EQ(ui->actions, std::vector<std::string>{ "menu:target" }) << "the click reaches the screen beneath";
}
