/*
 * Checks the felt in two stages: the pixels that FillRows computes are held against a gradient
 * worked out one pixel at a time, then what Draw leaves on a render target is read back. The
 * drawing tests take FillRows as their reference, so they mean little unless the first test
 * passes. Colours are compared exactly, on a software renderer.
 */
#include "game/ui/BoardFelt.h"

#include "screenlib/FrameBuf.h"
#include "utils/Color.h"
#include "utils/Palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The felt as the art tool paints a radial gradient: each pixel on its own, at its centre.
std::vector<Uint32> GradientPixels(int side)
{
	std::vector<Uint32> pixels;
	for (int y = 0; y < side; ++y) {
		for (int x = 0; x < side; ++x) {
			// The added half samples each pixel at its centre. A radius of 0.75 side is longer
			// than the 0.707 side from the middle to a corner, so the corners stop short of the
			// edge colour.
			const float position = RadialPosition(side * 0.5f, side * 0.5f, side * 0.75f, x + 0.5f, y + 0.5f);
			pixels.push_back(ToRGB(GradientColor(Palette::BoardCentre, Palette::BoardEdge, position)));
		}
	}
	return pixels;
}

// The sides of the board's felt at 1x and 2x, and a small one.
class BoardFeltRowsTest : public ::testing::TestWithParam<int>
{
};

TEST_P(BoardFeltRowsTest, RowsAreTheGradientAtEachPixelCentre)
{
	const int side = GetParam();
	const BoardFelt felt(side);
	std::vector<Uint32> rows(size_t(side) * side);
	felt.FillRows(0, side, rows.data());
	const std::vector<Uint32> expected = GradientPixels(side);
	// The assertion ends the test at the first wrong pixel; at side 1536 a bad fill could
	// otherwise report 2,359,296 of them.
	for (size_t i = 0; i < rows.size(); ++i) {
		ASSERT_EQ(rows[i], expected[i]) << "at (" << i % side << ", " << i / side << ")";
	}
	// A few rows across the middle, alone.
	std::vector<Uint32> middle(size_t(side) * 2);
	// For side 10 these are rows 4 and 5: they must land at the start of the buffer and match the
	// expected pixels from index 40 on.
	felt.FillRows(side / 2 - 1, 2, middle.data());
	EXPECT_TRUE(std::equal(middle.begin(), middle.end(), expected.begin() + size_t(side / 2 - 1) * side));
}

INSTANTIATE_TEST_SUITE_P(Sides, BoardFeltRowsTest, ::testing::Values(768, 1536, 10),
	[](const ::testing::TestParamInfo<int> &info) { return "Side" + std::to_string(info.param); });

class BoardFeltDrawTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
		ASSERT_EQ(screen.Initialize(16, 16, 0, SDL_RENDERER_SOFTWARE, nullptr), 0) << screen.GetError();
	}
	void TearDown() override
	{
		// Still null if no target was made. The target is deselected before it is freed, and both
		// happen while SDL's video is still up.
		if (target) {
			screen.SetRenderTarget(nullptr);
			screen.FreeRenderTarget(target);
		}
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	// Selects a fresh target of that side, filled with a colour no felt has.
	void SelectTarget(int side)
	{
		target = screen.CreateRenderTarget(side, side);
		ASSERT_NE(target, nullptr) << screen.GetError();
		ASSERT_EQ(screen.SetRenderTarget(target), 0);
		screen.SetScale(1.0f);
		screen.FillRect(0, 0, side, side, 0xFF00FF);
	}

	std::vector<Uint32> TargetPixels(int side)
	{
		std::vector<Uint32> pixels(size_t(side) * side);
		EXPECT_EQ(SDL_RenderReadPixels(screen.GetRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), side * 4), 0);
		for (Uint32 &pixel : pixels) {
			// The pixel format leaves the top byte unused, so it is cleared before comparing.
			pixel &= 0xFFFFFF;
		}
		return pixels;
	}

	FrameBuf screen;
	SDL_Texture *target = nullptr;
};

TEST_F(BoardFeltDrawTest, AtItsOwnSizeTheTargetGetsEveryRow)
{
	// Several bands of the texture, the last one short, mirrored into the lower half.
	const int side = 202;
	const BoardFelt felt(side);
	SelectTarget(side);
	ASSERT_TRUE(felt.Draw(&screen, side)) << screen.GetError();
	std::vector<Uint32> expected(size_t(side) * side);
	felt.FillRows(0, side, expected.data());
	EXPECT_EQ(TargetPixels(side), expected);
}

TEST_F(BoardFeltDrawTest, StretchedItLooksAsAPictureOfItWould)
{
	const int side = 70, targetSide = 140;
	const BoardFelt felt(side);
	std::vector<Uint32> rows(size_t(side) * side);
	felt.FillRows(0, side, rows.data());
	SDL_Texture *picture = screen.CreateOpaqueTexture(side, side);
	ASSERT_NE(picture, nullptr) << screen.GetError();
	ASSERT_EQ(screen.UpdateTexture(picture, nullptr, rows.data(), side * 4), 0);

	SelectTarget(targetSide);
	screen.DrawTexture(picture, nullptr, nullptr);
	const std::vector<Uint32> expected = TargetPixels(targetSide);
	screen.FreeImage(picture);
	// Covers the picture just drawn, so that a Draw which leaves rows out cannot pass on what the
	// picture left there.
	screen.FillRect(0, 0, targetSide, targetSide, 0xFF00FF);
	ASSERT_TRUE(felt.Draw(&screen, targetSide)) << screen.GetError();
	EXPECT_EQ(TargetPixels(targetSide), expected);
}

} // namespace
