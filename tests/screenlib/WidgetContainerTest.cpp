/*
 * Checks how a container places its shown children one after another and derives its own size from
 * them. Each test loads a container from XML, then compares coordinates that follow from child
 * sizes, the spacing between children and the inset at the edge. The vertical test goes on to
 * show, hide and resize children, expecting a new layout after each call without drawing a frame.
 */
#include "WidgetTestUI.h"

class WidgetContainerTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		panel = MakePanel("layout", "<Panel/>");
	}

	UIPanel *panel = nullptr;
};

// Three children (10 + 20 + 15 high, 30, 40 and 25 wide), 5 apart, 2 in from a one-pixel border.
static const char kVertical[] =
	"<Container border='true' spacing='5' borderSpacing='2'>"
	"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='100' y='50'/>"
	"<elements>"
	"<Area name='a'><size w='30' h='10'/></Area>"
	"<Area name='b'><size w='40' h='20'/><anchor anchorFrom='BOTTOMRIGHT' anchorTo='BOTTOMRIGHT'/></Area>"
	"<Area name='c' show='false'><size w='25' h='15'/></Area>"
	"</elements></Container>";

TEST_F(WidgetContainerTest, VerticalLayoutPlacesChildrenAndSizesTheContainer)
{
	UIContainer *box = LoadElement<UIContainer>(panel, kVertical);
	ASSERT_NE(box, nullptr);
	UIElement *a = box->GetElement<UIElement>("a");
	UIElement *b = box->GetElement<UIElement>("b");
	UIElement *c = box->GetElement<UIElement>("c");
	ASSERT_TRUE(a && b && c);

	EXPECT_EQ(box->X(), 100);
	EXPECT_EQ(box->Y(), 50);
	// The inset is 1 for the border plus 2 for borderSpacing. Width: 3 + 40 + 3 = 46, from the
	// widest shown child. Height: 3 + 10 + 5 + 20 + 3 = 41; the hidden child adds neither its
	// height nor a gap.
	EXPECT_EQ(box->Width(), 46);
	EXPECT_EQ(box->Height(), 41);
	EXPECT_EQ(a->X(), 103);
	EXPECT_EQ(a->Y(), 53);
	EXPECT_EQ(b->X(), 103) << "the layout replaces the child's own anchor";
	// 53 + 10 + 5 = 68: the first child's top, its height and one gap.
	EXPECT_EQ(b->Y(), 68);

	// Showing the third child adds it below the second; hiding the first closes its gap at once.
	c->Show();
	EXPECT_EQ(c->Y(), 93);
	EXPECT_EQ(box->Height(), 41 + 5 + 15);
	a->Hide();
	EXPECT_EQ(b->Y(), 53);
	EXPECT_EQ(c->Y(), 78);
	EXPECT_EQ(box->Width(), 46);
	EXPECT_EQ(box->Height(), 3 + 20 + 5 + 15 + 3);

	// A child growing makes the container grow with it.
	b->SetSize(60, 30);
	// 60 + 3 + 3 = 66, and the child below moves to 53 + 30 + 5 = 88.
	EXPECT_EQ(box->Width(), 66);
	EXPECT_EQ(c->Y(), 88);
}

TEST_F(WidgetContainerTest, HorizontalLayoutRunsLeftToRight)
{
	UIContainer *row = LoadElement<UIContainer>(panel,
		"<Container layout='Horizontal' spacing='4' borderSpacing='1'>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/>"
		"<elements>"
		"<Area name='a'><size w='30' h='10'/></Area>"
		"<Area name='b'><size w='40' h='20'/></Area>"
		"</elements></Container>");
	ASSERT_NE(row, nullptr);
	EXPECT_FALSE(row->IsVertical());
	UIElement *b = row->GetElement<UIElement>("b");
	EXPECT_EQ(row->GetElement<UIElement>("a")->X(), 1);
	// Without a border the inset is 1, so the second child starts at 1 + 30 + 4 = 35.
	EXPECT_EQ(b->X(), 35);
	EXPECT_EQ(b->Y(), 1);
	EXPECT_EQ(row->Width(), 1 + 30 + 4 + 40 + 1);
	// The tallest child sets the height: 1 + 20 + 1 = 22.
	EXPECT_EQ(row->Height(), 22);
}

TEST_F(WidgetContainerTest, ExplicitSizeIsKeptAndAnEmptyContainerHasOnlyItsBorder)
{
	UIContainer *fixed = LoadElement<UIContainer>(panel,
		"<Container><size w='200'/><elements><Area><size w='30' h='10'/></Area></elements></Container>");
	ASSERT_NE(fixed, nullptr);
	EXPECT_EQ(fixed->Width(), 200);
	// Only the width was given, so the height still follows the child.
	EXPECT_EQ(fixed->Height(), 10);

	UIContainer *empty = LoadElement<UIContainer>(panel, "<Container border='1' borderSpacing='3'/>");
	ASSERT_NE(empty, nullptr);
	// Both sides count in the width: 2 * (1 + 3) = 8.
	EXPECT_EQ(empty->Width(), 8);
	EXPECT_EQ(empty->Height(), 4) << "no last child: its share of the height is 0";
}
