/*
 * Checks how LoadResolutions reads resolutions.xml and settles the size of the game's window, and
 * how ResolutionForWindow and FindResolution pick a table entry for a given size. The tests write
 * a table to a test file system, set up a fake desktop and sometimes a remembered size, then
 * compare the window size, gResolutions, gResolutionIndex and the captured reports. Those globals
 * outlive a single test, so Reset runs before each test and again between cases that change
 * preferences.
 */
#include "game/shell/LoadResolutions.h"
#include "game/ui/Display.h"
#include "utils/Prefs.h"
#include "../common/CapturedReports.h"
#include "../common/TestFileSystem.h"

#include <string>
#include <vector>

namespace {

// The indexes 0, 1 and 2 expected by the tests refer to this order, widest entry first.
const char kTable[] =
	"<Resolutions>"
	"<Resolution w='2048' h='1536' path_suffix='_big' scale='2.0'/>"
	"<Resolution w='1024' h='768' path_suffix='' scale='1.0'/>"
	"<Resolution w='480' h='320' path_suffix='_small' scale='1.0'/>"
	"</Resolutions>";

// FakeDesktop has no object to keep state in, so the tests hand it the desktop through these
// globals.
int gDesktopWidth;
int gDesktopHeight;
bool gDesktopKnown;
int gDesktopQueries;

// Takes the place of the real desktop query and counts its calls, which shows whether
// LoadResolutions asked for the desktop at all.
bool FakeDesktop(int &width, int &height)
{
	++gDesktopQueries;
	width = gDesktopWidth;
	height = gDesktopHeight;
	return gDesktopKnown;
}

class ResolutionsTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp keeps the test body from running without a file system.
		ASSERT_TRUE(fileSystem.IsReady());
		Reset();
	}

	// A fresh start: no preferences, no table, nothing reported.
	void Reset()
	{
		delete gPrefs;
		gPrefs = new Prefs("prefs.txt");
		reports.Clear();
		gDesktopQueries = 0;
		gDesktopKnown = true;
		gResolutions.clear();
		gResolutionIndex = 0;
	}

	void TearDown() override
	{
		delete gPrefs;
		// The null is needed because the next test's Reset deletes gPrefs again.
		gPrefs = nullptr;
		gResolutions.clear();
	}

	TestFileSystem fileSystem;
	CapturedReports reports;
};

TEST_F(ResolutionsTest, ChoosesTheWindowSize)
{
	// With no usable size requested or remembered, the expected height is 85% of the desktop's and
	// the width is 3/2 of that, with fractions dropped: 1080 gives 918, and 918 * 3 / 2 = 1377.
	// The width is then cut to the desktop: 1024 gives a height of 870, whose width of 1305
	// becomes 1024 while the height stays 870.
	struct Case
	{
		const char *label;
		int desktopW, desktopH;
		int requestW, requestH;
		const char *preference;
		bool ok;
		int windowW, windowH;
		// The large desktop's 2040 is just short of the 2048 entry, so it still expects index 1.
		int index;			// expected gResolutionIndex; -2: not to be changed from its start
		bool queriesDesktop;
		const char *message;
	};
	// The last entry's layouts are 480 x 320: a first window has their aspect of 3:2.
	const Case cases[] = {
		{ "wide desktop", 1920, 1080, 0, 0, nullptr, true, 1377, 918, 1, true, nullptr },
		{ "large desktop", 2560, 1600, 0, 0, nullptr, true, 2040, 1360, 1, true, nullptr },
		{ "the width limits the aspect", 1024, 1024, 0, 0, nullptr, true, 1024, 870, 1, true, nullptr },
		{ "a desktop narrower than every entry starts", 400, 300, 0, 0, nullptr, true, 382, 255, 2, true, nullptr },
		{ "remembered size", 1920, 1080, 0, 0, "800x600", true, 800, 600, 2, true, nullptr },
		{ "remembered size shrunk to a smaller desktop", 1366, 768, 0, 0, "2400x1400", true, 1366, 768, 1, true, nullptr },
		{ "past any window system", 1920, 1080, 0, 0, "99999x99999", true, 1920, 1080, 1, true, nullptr },
		{ "a remembered size that is no size is forgotten", 1920, 1080, 0, 0, "0x600", true, 1377, 918, 1, true, nullptr },
		{ "and one that is no number", 1920, 1080, 0, 0, "big", true, 1377, 918, 1, true, nullptr },
		{ "request wins over the preference", 400, 300, 640, 480, "800x600", true, 640, 480, -2, false, nullptr },
		{ "a half request is no request", 1920, 1080, 800, 0, nullptr, true, 1377, 918, 1, true, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		// Without this, a remembered size or a report from one case would count in the next.
		Reset();
		ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml", kTable));
		if (c.preference) {
			gPrefs->SetString("Resolution", c.preference);
		}
		gDesktopWidth = c.desktopW;
		gDesktopHeight = c.desktopH;
		// No entry has this index, so finding it unchanged shows that a requested size returns
		// without an entry being chosen.
		gResolutionIndex = -2;
		// These carry the request in and the window size out. A request needs both values: 800 by
		// 0 counts as none.
		int width = c.requestW;
		int height = c.requestH;
		EXPECT_EQ(c.ok, LoadResolutions(width, height, FakeDesktop));
		EXPECT_EQ(3u, gResolutions.length());
		EXPECT_EQ(c.index, gResolutionIndex);
		EXPECT_EQ(c.queriesDesktop, gDesktopQueries > 0);
		if (c.ok) {
			EXPECT_EQ(c.windowW, width);
			EXPECT_EQ(c.windowH, height);
		}
		if (c.message) {
			ASSERT_EQ(1u, reports.All().size());
			EXPECT_EQ(c.message, reports.All()[0]);
		} else {
			EXPECT_TRUE(reports.All().empty());
		}
	}
}

TEST_F(ResolutionsTest, ReadsEveryFieldOfAnEntry)
{
	ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml",
		"<R><Entry W='0x400' H='768' PATH_SUFFIX='_a_suffix_much_longer_than_thirty_one_characters' Scale='1.5'/></R>"));
	// A full request keeps the desktop out of the test, so the result depends on the table alone.
	int width = 1, height = 1;
	ASSERT_TRUE(LoadResolutions(width, height, FakeDesktop));
	ASSERT_EQ(1u, gResolutions.length());
	// 0x400 is read as hexadecimal. Attribute names match in upper or lower case, and the element
	// names don't matter.
	EXPECT_EQ(1024, gResolutions[0].w);
	EXPECT_EQ(768, gResolutions[0].h);
	// The suffix is cut to 31 characters, and the load still succeeds.
	EXPECT_STREQ("_a_suffix_much_longer_than_thir", gResolutions[0].path_suffix);
	EXPECT_FLOAT_EQ(1.5f, gResolutions[0].scale);
}

TEST_F(ResolutionsTest, EntryMissingOrOutOfRangeAttributeFails)
{
	// Each pair is a bad entry and the single report it must cause. The entry with no attributes
	// names only 'w', because the first problem ends the load.
	const char *const entries[][2] = {
		{ "<E h='1' path_suffix='' scale='1'/>", "Resolution missing 'w' attribute in resolutions.xml" },
		{ "<E w='1' path_suffix='' scale='1'/>", "Resolution missing 'h' attribute in resolutions.xml" },
		{ "<E w='1' h='1' scale='1'/>", "Resolution missing 'path_suffix' attribute in resolutions.xml" },
		{ "<E w='1' h='1' path_suffix=''/>", "Resolution missing 'scale' attribute in resolutions.xml" },
		{ "<E/>", "Resolution missing 'w' attribute in resolutions.xml" },
		// Sizes are doubled where windows are chosen: 2^31 overflowed there.
		{ "<E w='1' h='2147483648' path_suffix='' scale='1'/>",
			"Resolution 'h' of 2147483648 is out of range (0 to 16384) in resolutions.xml" },
		{ "<E w='-1' h='1' path_suffix='' scale='1'/>",
			"Resolution 'w' of -1 is out of range (0 to 16384) in resolutions.xml" },
		{ "<E w='1' h='1' path_suffix='' scale='nan'/>",
			"Resolution 'scale' of nan is out of range (0 to 16) in resolutions.xml" },
	};
	for (const auto &entry : entries) {
		SCOPED_TRACE(entry[0]);
		reports.Clear();
		// The good entry in front shows that one bad entry is enough to fail the whole load.
		ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml",
			std::string("<R><E w='9' h='9' path_suffix='' scale='1'/>") + entry[0] + "</R>"));
		int width = 800, height = 600;
		EXPECT_FALSE(LoadResolutions(width, height, FakeDesktop));
		ASSERT_EQ(1u, reports.All().size());
		EXPECT_EQ(entry[1], reports.All()[0]);
	}
}

// The program ended at start-up with no word at all.
TEST_F(ResolutionsTest, MissingOrMalformedFileIsReported)
{
	// No file has been written yet, so the first call meets a missing one. The second meets a tag
	// that is never closed, and both give the same message.
	int width = 800, height = 600;
	EXPECT_FALSE(LoadResolutions(width, height, FakeDesktop));
	ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml", "<R><E w='1'"));
	EXPECT_FALSE(LoadResolutions(width, height, FakeDesktop));
	const std::string message = "Couldn't load resolutions.xml: it is missing or not well-formed XML";
	EXPECT_EQ(reports.All(), std::vector<std::string>({ message, message }));
}

TEST_F(ResolutionsTest, DesktopModeUnavailable)
{
	// A remembered size doesn't avoid the failure, because it has to be fitted to the desktop
	// first. The cast gives both list elements the same type.
	for (const char *preference : { (const char *)nullptr, "800x600" }) {
		Reset();
		ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml", kTable));
		if (preference) {
			gPrefs->SetString("Resolution", preference);
		}
		// Must follow Reset, which makes the desktop known again.
		gDesktopKnown = false;
		int width = 0, height = 0;
		EXPECT_FALSE(LoadResolutions(width, height, FakeDesktop));
		ASSERT_EQ(1u, reports.All().size());
		EXPECT_EQ("Couldn't get current display mode", reports.All()[0]);
	}
}

TEST_F(ResolutionsTest, EntryForTheCreatedWindow)
{
	ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml", kTable));
	int width = 1, height = 1;
	ASSERT_TRUE(LoadResolutions(width, height, FakeDesktop));
	const int cases[][3] = {
		{ 2048, 1536, 0 },
		{ 2047, 1536, 1 },
		{ 800, 600, 2 },
		// Narrower than every entry: the smallest entry still gives a scale and directories.
		{ 300, 200, 2 },
		{ 0, 0, 2 },
	};
	// An entry fits when the window is at least as wide: 2047 misses the 2048 entry by one pixel
	// and falls to the 1024 one.
	for (const auto &c : cases) {
		EXPECT_EQ(c[2], ResolutionForWindow(c[0], c[1])) << c[0] << "x" << c[1];
	}
	// FindResolution has no fallback to the smallest entry: the size that gave 2 above gives -1
	// here.
	EXPECT_EQ(-1, FindResolution(300, 200));

	// With an empty table even the fallback has nothing to offer.
	gResolutions.clear();
	EXPECT_EQ(-1, ResolutionForWindow(1024, 768));
}

TEST_F(ResolutionsTest, EntriesWithoutASizeAreNeverChosen)
{
	ASSERT_TRUE(fileSystem.WriteFile("resolutions.xml",
		"<R><E w='0' h='100' path_suffix='' scale='1'/><E w='100' h='0' path_suffix='' scale='1'/>"
		"<E w='100' h='100' path_suffix='' scale='1'/></R>"));
	int width = 1, height = 1;
	ASSERT_TRUE(LoadResolutions(width, height, FakeDesktop));
	// A width of 0 would fit any window, so entries lacking either dimension have to be passed
	// over explicitly.
	EXPECT_EQ(2, FindResolution(1000, 1000));
	// A window 10 high still gets the entry that is 100 high: height doesn't rule an entry out.
	EXPECT_EQ(2, FindResolution(1000, 10));
}

}
