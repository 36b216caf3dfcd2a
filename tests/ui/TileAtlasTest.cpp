#include "tests/ui/GameUITest.h"

#include "game/ui/TileAtlas.h"
#include "tests/common/CapturedReports.h"

#include <optional>
#include <vector>

namespace {

const char kAtlasXML[] =
	"<Atlas file='tiles' tilesize='32'>"
	"<Row><Cell name='a'/><Cell name='b'/><Cell name='c'/></Row>"
	"<Ignored><Cell name='z'/></Ignored>"
	"<Row><Cell name='d'/><Tile name='e'/><Cell NAME='f'/></Row>"
	"</Atlas>";

const Uint32 kTile = 0x646464;
const Uint32 kOtherScore = 0xC80000;
const Uint32 kScore12 = 0x00C800;

class TileAtlasTest : public GameUITest
{
protected:
	void SetUp() override
	{
		GameUITest::SetUp();
		WriteText("Game/atlas.xml", kAtlasXML);
		WriteBMP("Images_t/tiles.bmp", 96, 64, kTile);
		// Half-tile score cells of 16 pixels; only the cell of 12 in green.
		WritePicture("Images_t/scores.bmp", 16 * 16, 16, [](int x, int) { return x / 16 == 12 ? kScore12 : kOtherScore; });
		WriteBMP("Images_t/glow.bmp", 40, 40, 0xFFFFFF);
	}

	void TearDown() override
	{
		reports.reset();
		// Like the game, the atlas gives its pictures back before the UI goes.
		delete atlasObject;
		atlasObject = nullptr;
		GameUITest::TearDown();
	}

	// Loads the atlas after gUI exists; the only resolution is "_t", so the data archive's own
	// pictures are out of reach.
	bool LoadAtlas(float scale = 1.0f)
	{
		StartUI({ "_t" }, scale);
		// After the UI, which installs its own handler.
		reports.emplace();
		atlasObject = new TileAtlas();
		return atlas().Load();
	}

	TileAtlas &atlas() { return *atlasObject; }

	TileAtlas *atlasObject = nullptr;
	// Made by LoadAtlas.
	std::optional<CapturedReports> reports;
};

void ExpectRect(const SDL_Rect &expected, const SDL_Rect &actual)
{
	EXPECT_EQ(expected.x, actual.x);
	EXPECT_EQ(expected.y, actual.y);
	EXPECT_EQ(expected.w, actual.w);
	EXPECT_EQ(expected.h, actual.h);
}

TEST_F(TileAtlasTest, CellsAreSquaresOfTheTileSizeInTexturePixels)
{
	WriteBMP("Images_t/tiles@2x.bmp", 192, 128, kTile);
	ASSERT_TRUE(LoadAtlas(2.0f));
	EXPECT_EQ(32, atlas().GetTileSize());
	ExpectRect({ 0, 0, 64, 64 }, atlas().GetCell("a"));
	ExpectRect({ 128, 0, 64, 64 }, atlas().GetCell("c"));
	ExpectRect({ 64, 64, 64, 64 }, atlas().GetCell("e"));
	// The third cell of the second row; a row that is not named "Row" takes no place.
	ExpectRect({ 128, 64, 64, 64 }, atlas().GetCell("f"));
	ExpectRect({ 0, 0, 0, 0 }, atlas().GetCell("z"));
	EXPECT_TRUE(reports->All().empty());
}

TEST_F(TileAtlasTest, DrawsTheTileWithItsScoreInTheLowerRightQuarter)
{
	ASSERT_TRUE(LoadAtlas());
	struct Probe
	{
		int x, y;
		Uint32 withScore, withoutScore;
	};
	const Probe probes[] = {
		{ 100, 100, kTile, kTile },
		{ 131, 131, kScore12, kTile },
		{ 116, 116, kScore12, kTile },
		{ 115, 116, kTile, kTile },
		{ 131, 115, kTile, kTile },
		{ 132, 132, 0, 0 },
	};
	gScreen->Clear();
	atlas().DrawTile("b,12", 100, 100, 32, 1.0f, false);
	for (const Probe &probe : probes) {
		EXPECT_EQ(probe.withScore, PixelAt(probe.x, probe.y)) << probe.x << "," << probe.y;
	}
	gScreen->Clear();
	atlas().DrawTile("b", 100, 100, 32, 1.0f, false);
	for (const Probe &probe : probes) {
		EXPECT_EQ(probe.withoutScore, PixelAt(probe.x, probe.y)) << probe.x << "," << probe.y;
	}
}

TEST_F(TileAtlasTest, DrawsAtTheGivenSizeAndScale)
{
	ASSERT_TRUE(LoadAtlas());
	gScreen->Clear();
	atlas().DrawTile("a,12", 0, 0, 40, 1.5f, false);
	EXPECT_EQ(kTile, PixelAt(59, 0));
	EXPECT_EQ(0u, PixelAt(60, 0));
	EXPECT_EQ(kTile, PixelAt(29, 29));
	EXPECT_EQ(kScore12, PixelAt(30, 30));
	EXPECT_EQ(kScore12, PixelAt(59, 59));
	EXPECT_EQ(0u, PixelAt(60, 60));
}

TEST_F(TileAtlasTest, HighlightAddsARedTint)
{
	ASSERT_TRUE(LoadAtlas());
	gScreen->Clear();
	atlas().DrawTile("a,12", 0, 0, 32, 1.0f, true);
	// The second copy is the picture scaled by (35, 25, 25)/255, added: 100 + 13, 100 + 9.
	EXPECT_EQ(0x716D6Du, PixelAt(5, 5));
	EXPECT_EQ(0x00DB00u, PixelAt(20, 20));
	// Drawn normally afterwards: the sheets were restored.
	gScreen->Clear();
	atlas().DrawTile("a,12", 0, 0, 32, 1.0f, false);
	EXPECT_EQ(kTile, PixelAt(5, 5));
	EXPECT_EQ(kScore12, PixelAt(20, 20));
}

TEST_F(TileAtlasTest, UnknownSymbolDrawsNothing)
{
	ASSERT_TRUE(LoadAtlas());
	gScreen->Clear();
	atlas().DrawTile("nothing", 0, 0, 32, 1.0f, false);
	EXPECT_EQ(0u, PixelAt(5, 5));
}

TEST_F(TileAtlasTest, GlowIsCentredOnTheTile)
{
	ASSERT_TRUE(LoadAtlas());
	gScreen->Clear();
	atlas().DrawGlow(100, 100, 32, 1.0f);
	// 40 units of glow around a tile of 32: 4 beyond each side.
	EXPECT_EQ(0xFFFFFFu, PixelAt(96, 96));
	EXPECT_EQ(0u, PixelAt(95, 96));
	EXPECT_EQ(0u, PixelAt(96, 95));
	EXPECT_EQ(0xFFFFFFu, PixelAt(135, 135));
	EXPECT_EQ(0u, PixelAt(136, 135));

	// A tile drawn at twice the size gets twice the glow.
	gScreen->Clear();
	atlas().DrawGlow(100, 100, 64, 1.0f);
	EXPECT_EQ(0xFFFFFFu, PixelAt(92, 92));
	EXPECT_EQ(0u, PixelAt(91, 92));
	EXPECT_EQ(0xFFFFFFu, PixelAt(171, 171));
	EXPECT_EQ(0u, PixelAt(172, 171));
}

TEST_F(TileAtlasTest, LoadFailuresAreReported)
{
	struct Case
	{
		const char *xml;
		const char *missingImage;
		const char *message;
	};
	const Case cases[] = {
		{ "<Atlas tilesize='32'/>", nullptr, "Couldn't get atlas file attribute" },
		{ "<Atlas file='none' tilesize='32'/>", nullptr, "Couldn't load atlas texture none" },
		{ "<Atlas file='tiles'/>", nullptr, "Couldn't get atlas tilesize attribute" },
		{ "<Atlas file='tiles' tilesize='0'/>", nullptr, "Atlas tilesize 0 is out of range (1 to 4096)" },
		// Cell positions are multiples of it: this one overflowed.
		{ "<Atlas file='tiles' tilesize='2147483647'><Row><C name='a'/><C name='b'/></Row></Atlas>", nullptr,
			"Atlas tilesize 2147483647 is out of range (1 to 4096)" },
		{ kAtlasXML, "Images_t/scores.bmp", "Couldn't load Images/scores.bmp" },
		{ kAtlasXML, "Images_t/glow.bmp", "Couldn't load Images/glow.bmp" },
		{ "<Atlas file='tiles' tilesize='32'", nullptr, "Couldn't load Game/atlas.xml" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.message);
		// A fresh UI and file set for each case; the last is cleaned up as any test's is.
		TearDown();
		SetUp();
		WriteText("Game/atlas.xml", c.xml);
		if (c.missingImage) {
			PHYSFS_delete(c.missingImage);
		}
		EXPECT_FALSE(LoadAtlas());
		ASSERT_EQ(1u, reports->All().size());
		EXPECT_EQ(c.message, reports->All()[0]);
	}
}

TEST_F(TileAtlasTest, CellWithoutANameIsReportedAndTakesItsPlace)
{
	WriteText("Game/atlas.xml", "<Atlas file='tiles' tilesize='32'><Row><Cell/><Cell name='b'/></Row></Atlas>");
	ASSERT_TRUE(LoadAtlas());
	ASSERT_EQ(1u, reports->All().size());
	EXPECT_EQ("Row element missing 'name' attribute", reports->All()[0]);
	ExpectRect({ 32, 0, 32, 32 }, atlas().GetCell("b"));
}

}
