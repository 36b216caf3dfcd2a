/*
 * Feeds small XML descriptions to a panel and checks which elements it creates and where they end
 * up. A test typically passes its text to Load, which parses it and builds the children with the
 * templates loaded so far, and then looks elements up by name and class. Failures come in two
 * sizes: an element that can't be made is dropped with a logged warning while the rest still
 * loads, but too many elements make the whole load fail. Templates have to be loaded before the
 * panel, as they are looked up while its elements are built.
 */
#include "CoreTestUI.h"

#include "screenlib/UITemplates.h"

class CoreElementLoadTest : public CoreUITest
{
protected:
	void SetUp() override
	{
		CoreUITest::SetUp();
		panel = MakePanel("load", true);
	}

	// Loads the panel from the XML text (with the test templates when asked).
	bool Load(const char *xml, bool withTemplates = false)
	{
		if (withTemplates) {
			EXPECT_TRUE(ui->LoadTemplates("CoreTemplates.xml"));
		}
		return panel->Load(Parse(xml), ui->GetTemplates());
	}
	CoreTestElement *Find(const char *name) { return panel->GetElement<CoreTestElement>(name); }

	UIPanel *panel = nullptr;
};

TEST_F(CoreElementLoadTest, AnchorsByNameToEarlierElementsOnly)
{
	ASSERT_TRUE(Load(
		"<Panel><elements>"
		"<Area name='base'><size w='50' h='30'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='10' y='10'/>"
		"  <elements><Area name='inner'><size w='4' h='4'/></Area></elements></Area>"
		"<Area name='below'><size w='100' h='20'/>"
		"  <anchor anchor='base' anchorFrom='topleft' anchorTo='BOTTOMLEFT' x='0' y='4'/></Area>"
		"<Area name='byInner'><size w='2' h='2'/><anchor anchor='inner' anchorFrom='TOPLEFT' anchorTo='BOTTOMRIGHT'/></Area>"
		"<Area name='early'><anchor anchor='late'/></Area>"
		"<Area name='late'/>"
		"<Area name='toParent'><size w='40' h='40'/><anchor anchorFrom='BOTTOMRIGHT' anchorTo='BOTTOMRIGHT'/></Area>"
		"</elements></Panel>"));

	CoreTestElement *below = Find("below");
	ASSERT_NE(below, nullptr);
	// The bottom left corner of "base" is (10, 10 + 30) = (10, 40), and y='4' moves "below" down
	// to 44. Its anchorFrom is in lower case and works the same.
	EXPECT_EQ(below->X(), 10);
	EXPECT_EQ(below->Y(), 44);

	// "inner" is centred in "base": (33, 23) to (37, 27).
	CoreTestElement *byInner = Find("byInner");
	// The anchor sits one level down, inside "base", so the search for an anchor name goes deeper
	// than the panel's direct children.
	ASSERT_NE(byInner, nullptr);
	EXPECT_EQ(byInner->X(), 37);
	EXPECT_EQ(byInner->Y(), 27);

	// "late" comes after "early" in the XML, so it doesn't exist yet when the anchor is looked up.
	// Just the element with the bad anchor is lost: the load succeeds and "late" is still created.
	EXPECT_EQ(Find("early"), nullptr);
	EXPECT_TRUE(Logged("Warning: Couldn't load element Area: Element 'anchor' couldn't find anchor element late"));
	EXPECT_NE(Find("late"), nullptr);

	CoreTestElement *toParent = Find("toParent");
	ASSERT_NE(toParent, nullptr);
	EXPECT_EQ(toParent->GetAnchor(), panel);
	// Without an anchor name the parent is the anchor. The bottom right corners meet, so a 40 x 40
	// element in the 640 x 480 panel starts at 640 - 40 = 600 and 480 - 40 = 440.
	EXPECT_EQ(toParent->X(), 600);
	EXPECT_EQ(toParent->Y(), 440);
}

TEST_F(CoreElementLoadTest, ConditionsAndUnknownElementsDecideWhatIsCreated)
{
	ui->SetCondition("tablet");
	ASSERT_TRUE(Load(
		"<Panel><elements>"
		"<Area name='plain' condition='phone'/>"
		"<Area name='notPhone' condition='!phone'/>"
		"<Area name='tablet' condition='tablet'/>"
		"<Area name='notTablet' condition='!tablet'/>"
		"<Bogus name='bogus'/>"
		"<Area name='after'/>"
		"</elements></Panel>"));
	EXPECT_EQ(Find("plain"), nullptr);
	EXPECT_NE(Find("notPhone"), nullptr);
	EXPECT_NE(Find("tablet"), nullptr);
	EXPECT_EQ(Find("notTablet"), nullptr);
	EXPECT_TRUE(Logged("Warning: Couldn't find handler for element Bogus"));
	EXPECT_NE(Find("after"), nullptr);
	// The three are "notPhone", "tablet" and "after". What a condition or an unknown element name
	// leaves out takes no place among the children.
	EXPECT_EQ(panel->GetChildren().length(), 3u);
}

TEST_F(CoreElementLoadTest, ConditionExpressions)
{
	ui->SetCondition("x");
	// Each leading '!' flips the result of what follows, so "!!x" is true again. Null and the
	// empty string are false, which makes a lone "!" true. Case counts: "X" is not "x".
	const struct {
		const char *expression;
		bool expected;
	} cases[] = {
		{ nullptr, false }, { "", false }, { "x", true }, { "X", false }, { "!x", false },
		{ "!!x", true }, { "y", false }, { "!y", true }, { "!", true },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(ui->CheckCondition(c.expression), c.expected) << (c.expression ? c.expression : "null");
	}
	ui->SetCondition("x", false);
	EXPECT_FALSE(ui->CheckCondition("x"));
	EXPECT_TRUE(ui->CheckCondition("!x"));
}

TEST_F(CoreElementLoadTest, DrawLevelAndShowAttributes)
{
	ASSERT_TRUE(Load(
		"<Panel><elements>"
		"<Area name='menu' drawLevel='POPUP'><elements><Area name='item'/></elements></Area>"
		"<Area name='back' drawLevel='background' show='false'/>"
		"<Area name='odd' drawLevel='sideways'/>"
		"</elements></Panel>"));
	EXPECT_EQ(Find("menu")->GetDrawLevel(), DRAWLEVEL_POPUP);
	// "item" names no level of its own and takes POPUP from the menu that holds it.
	EXPECT_EQ(Find("item")->GetDrawLevel(), DRAWLEVEL_POPUP);
	EXPECT_EQ(Find("back")->GetDrawLevel(), DRAWLEVEL_BACKGROUND);
	EXPECT_FALSE(Find("back")->IsShown());
	// A level that isn't known doesn't cost the element: it gets the normal level and a warning is
	// logged.
	EXPECT_EQ(Find("odd")->GetDrawLevel(), DRAWLEVEL_NORMAL);
	EXPECT_TRUE(Logged("Warning: Unknown draw level: sideways"));
}

TEST_F(CoreElementLoadTest, TemplatesLoadFirstAndTheNodeOverridesThem)
{
	ASSERT_TRUE(Load(
		"<Panel><elements>"
		"<Area name='boxed' template='BOX'><size h='30'/></Area>"
		"<Area name='nested' template='nested' consume='false'/>"
		"<Area name='unknown' template='NoSuchTemplate'><size w='3' h='3'/></Area>"
		"<Area name='looped' template='loop'/>"
		"</elements></Panel>",
		true));
	// The warning is about an entry of the template file, not about this panel, and LoadTemplates
	// still returned true in spite of it.
	EXPECT_TRUE(Logged("Warning: UITemplate Area missing 'templateName'"));

	CoreTestElement *boxed = Find("boxed");
	ASSERT_NE(boxed, nullptr);
	// The node gives nothing but a height, so the position, the width and m_consume come from the
	// template. A size with just an 'h' replaces the height and leaves the template's width of 10
	// alone.
	EXPECT_EQ(boxed->GetRect().x, 5);
	EXPECT_EQ(boxed->GetRect().y, 6);
	EXPECT_EQ(boxed->GetRect().w, 10);
	EXPECT_EQ(boxed->GetRect().h, 30);
	EXPECT_TRUE(boxed->m_consume);

	// A template naming a template: both apply, and the node has the last word.
	CoreTestElement *nested = Find("nested");
	ASSERT_NE(nested, nullptr);
	EXPECT_EQ(nested->Width(), 10);
	EXPECT_FALSE(nested->m_consume);
	EXPECT_NE(nested->GetElement<CoreTestElement>("inner"), nullptr);

	// A template name that isn't found is no error: the element is built from its own node.
	EXPECT_NE(Find("unknown"), nullptr);
	// A template that names itself fails its element instead of recursing forever.
	EXPECT_EQ(Find("looped"), nullptr);
}

TEST_F(CoreElementLoadTest, GetElementSearchesBreadthFirstForTheClassAsked)
{
	ASSERT_TRUE(Load(
		"<Panel><elements>"
		"<Area name='a'><elements><Area name='target'/><Other name='twin'/></elements></Area>"
		"<Area name='b'/>"
		"<Other name='target'/>"
		"<Area name='twin'/>"
		"</elements></Panel>"));
	// The direct child "target" is an Other: a CoreTestElement is found one level down.
	CoreTestElement *target = panel->GetElement<CoreTestElement>("target");
	ASSERT_NE(target, nullptr);
	EXPECT_EQ(target->GetParent(), Find("a"));
	CoreOtherElement *other = panel->GetElement<CoreOtherElement>("target");
	ASSERT_NE(other, nullptr);
	EXPECT_EQ(other->GetParent(), panel);

	// Breadth-first: the child "twin" wins over the grandchild of the same name and class.
	EXPECT_EQ(panel->GetElement<UIBaseElement>("twin")->GetParent(), panel);
	// Asked for as a CoreOtherElement, the child "twin" no longer counts, and the search goes on
	// to the grandchild in "a".
	EXPECT_EQ(panel->GetElement<CoreOtherElement>("twin")->GetParent(), Find("a"));
	// Both the name and the class have to fit: "Twin" differs from "twin" in case, and "a" is an
	// Area, not a UIPanel.
	EXPECT_EQ(panel->GetElement<CoreTestElement>("Twin"), nullptr);
	EXPECT_EQ(panel->GetElement<UIPanel>("a"), nullptr);
}

// Templates that use themselves or each other many times over: one that holds two elements of
// itself made 2^16 copies per use, and start-up never finished.
TEST_F(CoreElementLoadTest, TemplatesCannotMultiplyWithoutBound)
{
	// LoadTemplates below finds the file by its bare name in this directory, which has to exist
	// before the file can be written.
	ASSERT_TRUE(PHYSFS_mkdir("CorePanels"));
	ASSERT_TRUE(fileSystem.WriteFile("CorePanels/bombs.xml",
		"<UITemplates>"
		"<Area templateName='twice'><elements><Area template='twice'/><Area template='twice'/></elements></Area>"
		"<Area templateName='e'><elements><Area/><Area/><Area/><Area/><Area/><Area/><Area/><Area/></elements></Area>"
		"<Area templateName='d'><elements><Area template='e'/><Area template='e'/><Area template='e'/><Area template='e'/>"
		"  <Area template='e'/><Area template='e'/><Area template='e'/><Area template='e'/></elements></Area>"
		"<Area templateName='c'><elements><Area template='d'/><Area template='d'/><Area template='d'/><Area template='d'/>"
		"  <Area template='d'/><Area template='d'/><Area template='d'/><Area template='d'/></elements></Area>"
		"</UITemplates>"));
	ASSERT_TRUE(ui->LoadTemplates("bombs.xml"));

	// Used inside itself: the inner uses are refused at once, the outer one loads.
	ASSERT_TRUE(panel->Load(Parse("<Panel><elements><Area name='top' template='twice'/></elements></Panel>"),
		ui->GetTemplates()));
	ASSERT_NE(Find("top"), nullptr);
	EXPECT_EQ(Find("top")->GetChildren().length(), 0u);
	EXPECT_TRUE(Logged("Warning: Couldn't load element Area: Template 'twice' is used inside itself"));

	// 8^3 elements per use of 'c' are fine; nine pass the bound and refuse the whole panel.
	UIPanel *fits = MakePanel("fits", true);
	// One use of 'c' makes 1 + 8 + 64 + 512 = 585 elements, counting the element that names it.
	// Nine uses make 5265, which is over 4096, though no template here is used inside itself.
	EXPECT_TRUE(fits->Load(Parse("<Panel><elements><Area template='c'/></elements></Panel>"), ui->GetTemplates()));
	UIPanel *bomb = MakePanel("bomb", true);
	EXPECT_FALSE(bomb->Load(Parse("<Panel><elements><Area template='c'/><Area template='c'/><Area template='c'/>"
		"<Area template='c'/><Area template='c'/><Area template='c'/><Area template='c'/><Area template='c'/>"
		"<Area template='c'/></elements></Panel>"), ui->GetTemplates()));
	// Unlike a single bad element, which costs a warning, passing the bound fails the load and
	// leaves the reason in GetError.
	EXPECT_STREQ(bomb->GetError(), "More than 4096 elements, templates expanded");
}

// Sizes and offsets are added up across a panel: a value near the int range overflowed there.
TEST_F(CoreElementLoadTest, NumbersAreBoundedWhereTheyAreRead)
{
	ASSERT_TRUE(Load(
		"<Panel><elements>"
		"<Area name='wide'><size w='2147483647' h='-99999999999'/>"
		"  <anchor anchorFrom='TOPLEFT' anchorTo='BOTTOMRIGHT' x='2147483647' y='12'/></Area>"
		"</elements></Panel>"));
	CoreTestElement *wide = Find("wide");
	ASSERT_NE(wide, nullptr);
	EXPECT_EQ(wide->Width(), 100000);
	// This number doesn't fit in a 32-bit int at all, and still ends at the lower bound instead of
	// wrapping around. The bound is on the range, not the sign, so a negative height is kept.
	EXPECT_EQ(wide->Height(), -100000);
	// The anchor point is the panel's right edge, so the offset is added to the panel's width.
	// With 2147483647 left as it was, this sum would overflow an int.
	EXPECT_EQ(wide->X(), panel->Width() + 100000);
	EXPECT_TRUE(Logged("Warning: Number 2147483647 out of range, 100000 used"));
	EXPECT_TRUE(Logged("Warning: Number -99999999999 out of range, -100000 used"));
}
