/*
 * Checks the nine-part geometry of a stretched texture first as numbers, then as pixels read back
 * from the frame. The geometry tests use UITexture directly; the drawing tests take the
 * nine-colour picture from ui and draw it through screen. Such a picture must go back through
 * FreeImage before the test ends, because the tear-down fails on textures still handed out.
 */
#include "WidgetTestUI.h"

class WidgetTextureTest : public WidgetTest
{
};

static bool SameRect(const SDL_Rect &a, const SDL_Rect &b)
{
	return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// With x 5, width 100 and border 4, the centre starts at 5 + 4 = 9 and is 100 - 2 * 4 = 92 wide,
// and the right column starts at 5 + 100 - 4 = 101. Border 0 gives the centre the whole rectangle
// and leaves the other eight parts without area.
TEST_F(WidgetTextureTest, SlicesKeepCornersAndStretchEdgesAndCentre)
{
	const struct {
		SDL_Rect rect;
		int border;
		SDL_Rect expected[UITexture::NUM_SLICES];
	} cases[] = {
		// centre, left, right, top, bottom, top-left, top-right, bottom-left, bottom-right
		{ { 0, 0, 30, 30 }, 10,
			{ { 10, 10, 10, 10 }, { 0, 10, 10, 10 }, { 20, 10, 10, 10 }, { 10, 0, 10, 10 }, { 10, 20, 10, 10 },
			  { 0, 0, 10, 10 }, { 20, 0, 10, 10 }, { 0, 20, 10, 10 }, { 20, 20, 10, 10 } } },
		{ { 5, 7, 100, 40 }, 4,
			{ { 9, 11, 92, 32 }, { 5, 11, 4, 32 }, { 101, 11, 4, 32 }, { 9, 7, 92, 4 }, { 9, 43, 92, 4 },
			  { 5, 7, 4, 4 }, { 101, 7, 4, 4 }, { 5, 43, 4, 4 }, { 101, 43, 4, 4 } } },
		{ { 0, 0, 8, 8 }, 0,
			{ { 0, 0, 8, 8 }, { 0, 0, 0, 8 }, { 8, 0, 0, 8 }, { 0, 0, 8, 0 }, { 0, 8, 8, 0 },
			  { 0, 0, 0, 0 }, { 8, 0, 0, 0 }, { 0, 8, 0, 0 }, { 8, 8, 0, 0 } } },
	};
	for (const auto &c : cases) {
		SDL_Rect slices[UITexture::NUM_SLICES];
		UITexture::ComputeSlices(c.rect.x, c.rect.y, c.rect.w, c.rect.h, c.border, slices);
		for (int i = 0; i < UITexture::NUM_SLICES; ++i) {
			EXPECT_TRUE(SameRect(slices[i], c.expected[i]))
				<< "rect w " << c.rect.w << " border " << c.border << " slice " << i << ": got "
				<< slices[i].x << "," << slices[i].y << " " << slices[i].w << "x" << slices[i].h;
		}
	}
}

TEST_F(WidgetTextureTest, SliceBorderIsGivenInLogicalUnitsAndStoredInPixels)
{
	SDL_Texture *texture = screen->CreateRenderTarget(90, 60);
	ASSERT_NE(texture, nullptr);
	UITexture image(texture, 2.0f);
	EXPECT_EQ(image.LogicalWidth(), 45);
	EXPECT_EQ(image.LogicalHeight(), 30);
	EXPECT_FALSE(image.IsSliced());
	EXPECT_FALSE(image.IsShared());

	// At two pixels per logical unit, 15 units become 30 pixels. The two borders then use up the
	// full height of 60, so the centre slice is 90 - 60 = 30 wide and 0 high.
	image.SetSliceBorder(15);
	EXPECT_TRUE(image.IsSliced());
	EXPECT_EQ(image.SliceBorder(), 30);
	EXPECT_TRUE(SameRect(image.Slices()[0], SDL_Rect{ 30, 30, 30, 0 }));
	EXPECT_TRUE(SameRect(image.Slices()[8], SDL_Rect{ 60, 30, 30, 30 }));
	screen->FreeRenderTarget(texture);
}

// A 3 x 3 picture of nine colours with a one-pixel border drawn into 30 x 30: each corner stays
// one pixel, each edge stretches along the edge, the centre fills the rest.
TEST_F(WidgetTextureTest, SlicedTextureDrawsCornersAtTheirSize)
{
	UITexture *image = ui->LoadImage("sliced");
	ASSERT_NE(image, nullptr);
	image->SetSliceBorder(1);
	screen->Clear();
	image->Draw(screen, 10, 20, 30, 30);

	// The colour index counts the picture row by row, so the centre is 4 here although it is slice
	// 0. The drawn area covers x 10 to 39 and y 20 to 49.
	const struct {
		int x, y;
		int colour;
	} probes[] = {
		{ 10, 20, 0 }, { 39, 20, 2 }, { 10, 49, 6 }, { 39, 49, 8 },  // corners
		{ 11, 20, 1 }, { 38, 20, 1 }, { 10, 21, 3 }, { 10, 48, 3 },  // edges next to the corners
		{ 39, 35, 5 }, { 25, 49, 7 },
		{ 11, 21, 4 }, { 25, 35, 4 }, { 38, 48, 4 },                 // centre
	};
	for (const auto &p : probes) {
		EXPECT_EQ(Pixel(p.x, p.y), WidgetUI::kNineColours[p.colour]) << p.x << "," << p.y;
	}
	EXPECT_EQ(Pixel(9, 20), 0xFF000000u);
	EXPECT_EQ(Pixel(40, 50), 0xFF000000u);
	ui->FreeImage(image);
}

TEST_F(WidgetTextureTest, UnslicedTextureStretchesAndIgnoresTheClipRectangle)
{
	UITexture *image = ui->LoadImage("sliced");
	ASSERT_NE(image, nullptr);
	// The probes at 15 and 29 lie outside this 5 x 5 clip and would stay black if Draw obeyed it.
	// Without a border each source pixel covers 10 x 10, so (15, 15) falls in the middle one.
	screen->SetClipRect(SDL_Rect{ 0, 0, 5, 5 });
	screen->Clear();
	image->Draw(screen, 0, 0, 30, 30);
	EXPECT_EQ(Pixel(0, 0), WidgetUI::kNineColours[0]);
	EXPECT_EQ(Pixel(15, 15), WidgetUI::kNineColours[4]);
	EXPECT_EQ(Pixel(29, 29), WidgetUI::kNineColours[8]);
	screen->ResetClipRect();
	ui->FreeImage(image);
}
