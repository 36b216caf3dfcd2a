/*
 * Checks where areas are placed and how large they become, first on bare UIArea objects and then
 * on element trees loaded from XML. An anchor ties a point of one area to a point of another plus
 * an offset, and the tests follow how moves, new sizes and the loss of an anchor pass along such
 * ties. The tree tests add automatic sizes, which follow the parent, and the disabled state, which
 * decides who is offered an event.
 */
#include "CoreTestUI.h"

#include "screenlib/UIArea.h"

// The codes combine a row in the high digit (1 top, 2 middle, 4 bottom) with a column in the low
// digit (1 left, 2 centre, 4 right): BOTTOMRIGHT is 0x44.
TEST(CoreAnchorTest, ReadsEveryAnchorNameInAnyCase)
{
	const struct {
		const char *name;
		int code;
	} cases[] = {
		{ "TOPLEFT", 0x11 }, { "top", 0x12 }, { "TopRight", 0x14 }, { "LEFT", 0x21 }, { "center", 0x22 },
		{ "RIGHT", 0x24 }, { "BOTTOMLEFT", 0x41 }, { "Bottom", 0x42 }, { "BOTTOMRIGHT", 0x44 },
	};
	for (const auto &c : cases) {
		AnchorLocation location = TOPLEFT;
		EXPECT_TRUE(ParseAnchorLocation(c.name, &location)) << c.name;
		EXPECT_EQ(location, c.code) << c.name;
	}
	// Starts at a value other than the default of the loop above, to show that a failed parse
	// leaves the caller's variable alone.
	AnchorLocation location = BOTTOM;
	EXPECT_FALSE(ParseAnchorLocation("MIDDLE", &location));
	EXPECT_FALSE(ParseAnchorLocation(nullptr, &location));
	EXPECT_EQ(location, BOTTOM);
}

TEST(CoreAnchorTest, PlacesEachPointOfTheAreaOnEachPointOfTheAnchor)
{
	UIArea anchor(nullptr, 50, 30);
	anchor.SetPosition(10, 10);
	const struct {
		// from is the point of the area, to the point of the anchor it is put on
		AnchorLocation from, to;
		int offsetX, offsetY;
		int x, y;
	} cases[] = {
		// A 100 x 20 area hung below its anchor's left edge.
		{ TOPLEFT, BOTTOMLEFT, 0, 4, 10, 44 },
		{ CENTER, CENTER, 0, 0, -15, 15 },
		{ BOTTOMRIGHT, TOPLEFT, 0, 0, -90, -10 },
		{ LEFT, RIGHT, 2, -3, 62, 12 },
		{ TOP, BOTTOM, 0, 0, -15, 40 },
	};
	// Worked for LEFT on RIGHT: the middle of the anchor's right edge is (60, 25), the offset
	// makes it (62, 22), and half the area's height of 20 comes off, giving (62, 12).
	for (const auto &c : cases) {
		UIArea area(nullptr, 100, 20);
		area.SetAnchor(c.from, c.to, &anchor, c.offsetX, c.offsetY);
		EXPECT_EQ(area.X(), c.x) << int(c.from) << "->" << int(c.to);
		EXPECT_EQ(area.Y(), c.y) << int(c.from) << "->" << int(c.to);
	}
}

TEST(CoreAnchorTest, IsPlacedCentreToCentreWhenMadeWithHalvesRoundingTowardZero)
{
	UIArea parent(nullptr, 300, 21);
	parent.SetPosition(0, 40);
	UIArea area(&parent, 101, 10);
	// Each size is halved by itself: 300 / 2 - 101 / 2 = 150 - 50 = 100. Halving the difference
	// instead, 199 / 2, would give 99.
	EXPECT_EQ(area.X(), 150 - 50);
	EXPECT_EQ(area.Y(), 40 + 10 - 5);
}

TEST(CoreAnchorTest, WideningAnAreaAnchoredByItsRightEdgeKeepsTheEdge)
{
	UIArea parent(nullptr, 400, 100);
	UIArea area(nullptr, 50, 10);
	area.SetAnchor(RIGHT, RIGHT, &parent, -5, 0);
	EXPECT_EQ(area.X() + area.Width(), 395);
	// The left edge has to move from 345 to 275 for the right edge to stay at 395.
	area.SetWidth(120);
	EXPECT_EQ(area.Width(), 120);
	EXPECT_EQ(area.X() + area.Width(), 395);
}

TEST(CoreAnchorTest, MovesCascadeDownTheChainAndStopWhenTheAnchorGoes)
{
	UIArea root(nullptr, 100, 100);
	UIArea middle(nullptr, 10, 10);
	middle.SetAnchor(TOPLEFT, BOTTOMRIGHT, &root);
	UIArea *leaf = new UIArea(nullptr, 4, 4);
	leaf->SetAnchor(TOPLEFT, BOTTOMLEFT, &middle, 1, 1);
	// The root's corner is at (100, 100), the middle area's lower left corner at (100, 110), and
	// the offset adds 1 to both.
	EXPECT_EQ(leaf->X(), 101);
	EXPECT_EQ(leaf->Y(), 111);

	root.SetPosition(20, 30);
	EXPECT_EQ(middle.X(), 120);
	EXPECT_EQ(leaf->X(), 121);
	EXPECT_EQ(leaf->Y(), 141);

	// Growing the root moves what hangs on its corner as well.
	root.SetSize(200, 200);
	EXPECT_EQ(leaf->X(), 221);

	// Destroying an anchor leaves its dependants where they are, anchored to nothing.
	{
		UIArea *doomed = new UIArea(nullptr, 10, 10);
		// A new anchor replaces the old one, so from here on the leaf no longer hangs on the
		// middle area.
		leaf->SetAnchor(TOPLEFT, TOPLEFT, doomed, 7, 7);
		delete doomed;
		EXPECT_EQ(leaf->GetAnchor(), nullptr);
		EXPECT_EQ(leaf->X(), 7);
	}
	root.SetPosition(0, 0);
	EXPECT_EQ(leaf->X(), 7);
	delete leaf;
}

// The last argument of AutoSize() tells where the size comes from: true for the parent, false for
// the area's own content.
TEST(CoreAnchorTest, AutoSizeChangesOnlyAutomaticDimensionsOfAreasThatFollow)
{
	UIArea area(nullptr, 10, 10);
	area.AutoSize(300, 200, true);
	EXPECT_EQ(area.Width(), 300);
	EXPECT_EQ(area.Height(), 200);

	// An explicit width that still follows the parent: only the height follows from now on.
	area.SetWidth(40, false, true);
	area.AutoSize(500, 400, true);
	EXPECT_EQ(area.Width(), 40);
	EXPECT_EQ(area.Height(), 400);

	// A size from content ends the following of the parent, keeping the explicit width.
	area.AutoSize(90, 25, false);
	EXPECT_EQ(area.Width(), 40);
	EXPECT_EQ(area.Height(), 25);
	area.AutoSize(600, 600, true);
	EXPECT_EQ(area.Height(), 25);
	EXPECT_FALSE(area.IsFollowingParent());
	// The height is still automatic: another size from content could change it, though one from
	// the parent no longer does.
	EXPECT_TRUE(area.IsAutoHeight());

	// A size set explicitly in code stops both.
	UIArea fixed(nullptr, 10, 10);
	fixed.SetSize(70, 80);
	fixed.AutoSize(1, 2, true);
	fixed.AutoSize(3, 4, false);
	EXPECT_EQ(fixed.Width(), 70);
	EXPECT_EQ(fixed.Height(), 80);
}

// Adds nothing to CoreUITest; it gives the tree tests a suite name of their own.
class CoreElementTreeTest : public CoreUITest
{
};

TEST_F(CoreElementTreeTest, ElementsWithoutSizeFillTheirParentAndFollowIt)
{
	UIPanel *panel = MakePanel("tree", true);
	rapidxml::xml_node<> *root = Parse(
		"<Panel><elements>"
		"<Area name='fill'/>"
		"<Area name='tall'><size w='100'/></Area>"
		"</elements></Panel>");
	ASSERT_TRUE(panel->Load(root, nullptr));
	CoreTestElement *fill = panel->GetElement<CoreTestElement>("fill");
	CoreTestElement *tall = panel->GetElement<CoreTestElement>("tall");
	ASSERT_TRUE(fill && tall);
	EXPECT_EQ(fill->GetRect().w, 640);
	EXPECT_EQ(fill->GetRect().h, 480);

	// The manager resized: the panel, and through it every automatic size, follow.
	ui->SetSize(800, 600);
	EXPECT_EQ(panel->Width(), 800);
	EXPECT_EQ(fill->Width(), 800);
	EXPECT_EQ(fill->Height(), 600);
	EXPECT_EQ(tall->Width(), 100);
	EXPECT_EQ(tall->Height(), 600);
	// With no anchor given, the element is centred in its parent: 800 / 2 - 100 / 2.
	EXPECT_EQ(tall->X(), 350);
}

TEST_F(CoreElementTreeTest, AnElementMadeInCodeCoversItsParentAtOnce)
{
	UIPanel *panel = MakePanel("tree", true);
	ASSERT_TRUE(panel->Load(Parse(
		"<Panel><elements>"
		"<Area name='box'><size w='60' h='40'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='30' y='20'/></Area>"
		"</elements></Panel>"), nullptr));
	CoreTestElement *box = panel->GetElement<CoreTestElement>("box");
	ASSERT_NE(box, nullptr);
	// No size or anchor is set, so position and size must come from the box on construction,
	// without waiting for a load or a resize.
	CoreTestElement *child = new CoreTestElement(box, "child", &journal);
	box->AddChild(child);
	EXPECT_EQ(child->X(), 30);
	EXPECT_EQ(child->Y(), 20);
	EXPECT_EQ(child->Width(), 60);
	EXPECT_EQ(child->Height(), 40);
}

TEST_F(CoreElementTreeTest, DisablingAnElementDisablesItsSubtreeAndEnablingRestoresIt)
{
	UIPanel *panel = MakePanel("tree", true);
	// All three elements consume events, so an element that was wrongly offered one would show up
	// in the journal and in the result of DispatchEvent().
	rapidxml::xml_node<> *root = Parse(
		"<Panel><elements>"
		"<Area name='box' consume='1'><elements>"
		"<Area name='free' consume='1'/>"
		"<Area name='off' disabled='true' consume='1'/>"
		"</elements></Area>"
		"</elements></Panel>");
	ASSERT_TRUE(panel->Load(root, nullptr));
	CoreTestElement *box = panel->GetElement<CoreTestElement>("box");
	CoreTestElement *free = panel->GetElement<CoreTestElement>("free");
	CoreTestElement *off = panel->GetElement<CoreTestElement>("off");
	ASSERT_TRUE(box && free && off);
	SDL_Event event = Key(SDL_KEYDOWN, SDLK_a);

	box->SetDisabled(true);
	EXPECT_TRUE(free->IsDisabled());
	// Only the panel's delegate sees the event.
	EXPECT_FALSE(panel->DispatchEvent(event, DRAWLEVEL_NORMAL));
	EXPECT_EQ(journal, Journal({ "delegate-event:tree" }));
	journal.clear();

	box->SetDisabled(false);
	EXPECT_FALSE(free->IsDisabled());
	EXPECT_TRUE(off->IsDisabled());
	// Offered last child first: "off" is skipped and "free" consumes it.
	EXPECT_TRUE(panel->DispatchEvent(event, DRAWLEVEL_NORMAL));
	// The box itself is missing from the journal: children are offered the event before their
	// parent, and "free" ended the search.
	EXPECT_EQ(journal, Journal({ "event:free:1" }));

	// An element disabled by itself stays disabled through its parent's changes.
	box->SetDisabled(true);
	box->SetDisabled(false);
	// An element's own disabled flag is kept apart from what it takes over from its parent, so
	// enabling the parent does not clear it.
	EXPECT_TRUE(off->IsDisabled());
	off->SetDisabled(false);
	EXPECT_FALSE(off->IsDisabled());
}
