/*
 * Checks the frame buffer class against a real SDL window with the software renderer, mostly by
 * drawing and reading pixels back. The tests cover how window size, scale and density become a
 * logical layout, how clipping and render targets act on drawing, and how textures, screen dumps,
 * renderer choice and cached scaled copies behave. A test that needs a window calls Open first and
 * then works through the shared screen pointer; the static calculations are tested without one.
 * Many tests run a table of cases whose expected numbers are worked out by hand. Environment
 * variables and hints belong to the whole process, so the tests that set them put them back.
 */
#include "../common/TestFileSystem.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/RendererChoice.h"
#include "screenlib/ScaledTextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CoreFrameBufTest : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
	// The screen goes before the video subsystem, because its window and renderer belong to that
	// subsystem. Tests that never call Open leave the pointer null, and deleting null does
	// nothing.
	void TearDown() override
	{
		delete screen;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	// Overwrites the pointer without freeing what it held, so a test that opens several windows
	// must delete the previous one first.
	void Open(int width, int height, Uint32 windowFlags = 0)
	{
		screen = new FrameBuf;
		ASSERT_EQ(screen->Initialize(width, height, windowFlags, SDL_RENDERER_SOFTWARE, nullptr), 0)
			<< screen->GetError();
	}

	// The colour (0xRRGGBB) of one logical pixel of the current frame.
	Uint32 PixelAt(int x, int y)
	{
		SDL_Rect rect = { x, y, 1, 1 };
		// The read fills four bytes, of which RGB888 leaves the top one unused. The mask below
		// drops it, so expected values are plain 0xRRGGBB.
		Uint32 pixel = 0;
		EXPECT_EQ(SDL_RenderReadPixels(screen->GetRenderer(), &rect, SDL_PIXELFORMAT_RGB888, &pixel, 4), 0);
		return pixel & 0xFFFFFF;
	}

	static void ExpectRect(const SDL_Rect &rect, int x, int y, int w, int h)
	{
		EXPECT_EQ(rect.x, x);
		EXPECT_EQ(rect.y, y);
		EXPECT_EQ(rect.w, w);
		EXPECT_EQ(rect.h, h);
	}

	// Owned by the fixture: null until Open, and to be set back to null by a test that deletes it
	// early.
	FrameBuf *screen = nullptr;
};

TEST_F(CoreFrameBufTest, FixedWindowsLayOutInWindowSizeOverScale)
{
	// The logical size is the window size divided by the scale, cut to whole numbers: 1000 / 3
	// gives 333 and 750 / 3 gives 250. A scale of 0 means no scaling, so 800 x 600 stays as it is.
	const struct {
		int width, height;
		float scale;
		int logicalW, logicalH;
	} cases[] = {
		{ 1024, 768, 1.0f, 1024, 768 },
		{ 2048, 1536, 2.0f, 1024, 768 },
		{ 1000, 750, 3.0f, 333, 250 },
		{ 800, 600, 0.0f, 800, 600 },
	};
	for (const auto &c : cases) {
		Open(c.width, c.height);
		screen->SetScale(c.scale);
		int w, h;
		screen->GetLogicalSize(&w, &h);
		EXPECT_EQ(w, c.logicalW) << c.width << " at " << c.scale;
		EXPECT_EQ(h, c.logicalH) << c.width << " at " << c.scale;
		ExpectRect(screen->GetClipRect(), 0, 0, c.logicalW, c.logicalH);
		// Scaling again starts from the window, not from the scaled size.
		screen->SetScale(c.scale);
		// For the 2048 window at 2.0 the second call must give 1024 again; starting from the
		// scaled size would give 512.
		EXPECT_EQ(screen->GetOutputWidth(), c.logicalW);
		delete screen;
		// Without this TearDown would delete the last window a second time.
		screen = nullptr;
	}
}

TEST_F(CoreFrameBufTest, ResizableWindowFollowsItsNewSize)
{
	Open(640, 480, SDL_WINDOW_RESIZABLE);
	int w, h;
	// No logical size is set yet: the output size stands in for it.
	screen->GetLogicalSize(&w, &h);
	EXPECT_EQ(w, 640);
	EXPECT_EQ(h, 480);

	SDL_Event event;
	// The event's own size fields stay zero, so the sizes expected below can only come from the
	// window itself.
	SDL_zero(event);
	event.type = SDL_WINDOWEVENT;
	event.window.event = SDL_WINDOWEVENT_RESIZED;

	screen->SetScale(1.0f);
	SDL_SetWindowSize(screen->GetWindow(), 1300, 700);
	screen->ProcessEvent(event);
	ExpectRect(SDL_Rect{ 0, 0, screen->GetOutputWidth(), screen->GetOutputHeight() }, 0, 0, 1300, 700);
	ExpectRect(screen->GetClipRect(), 0, 0, 1300, 700);

	// Without a scale the renderer's logical size stays, and the output follows the window.
	screen->SetScale(0.0f);
	SDL_SetWindowSize(screen->GetWindow(), 900, 500);
	screen->ProcessEvent(event);
	SDL_RenderGetLogicalSize(screen->GetRenderer(), &w, &h);
	EXPECT_EQ(w, 1300);
	EXPECT_EQ(h, 700);
	EXPECT_EQ(screen->GetOutputWidth(), 900);
	ExpectRect(screen->GetClipRect(), 0, 0, 900, 500);

	// Other events change nothing.
	event.window.event = SDL_WINDOWEVENT_MOVED;
	// The window really does change size here, yet the output stays at 900: the size is taken over
	// on a resize event, not on a move.
	SDL_SetWindowSize(screen->GetWindow(), 400, 300);
	screen->ProcessEvent(event);
	EXPECT_EQ(screen->GetOutputWidth(), 900);
}

TEST_F(CoreFrameBufTest, WindowPositionsConvertToLogicalCoordinates)
{
	Open(2048, 1536);
	screen->SetScale(2.0f);
	int x, y;
	screen->ConvertWindowPosition(200, 100, &x, &y);
	EXPECT_EQ(x, 100);
	EXPECT_EQ(y, 50);
	// The last window pixel, 2047 / 2 = 1023.5, is cut to 1023 and so stays inside the 1024 wide
	// layout; rounding up would put it just outside.
	screen->ConvertWindowPosition(2047, 1535, &x, &y);
	EXPECT_EQ(x, 1023);
	EXPECT_EQ(y, 767);

	SDL_TouchFingerEvent touch;
	SDL_zero(touch);
	touch.touchId = 12345;
	EXPECT_FALSE(screen->GetTouchPosition(touch, &x, &y));
}

TEST_F(CoreFrameBufTest, ClippingShrinksTheSourceInProportion)
{
	const SDL_Rect clip = { 0, 0, 1024, 768 };
	// What is cut off the destination is cut off the source in the same ratio. In the first case
	// 50 of 200 columns lie left of the clip, a quarter, so the source loses 25 of its 100. In the
	// third, 96 of 128 rows are above it, so the source starts at row 48 of 64 and keeps 16. The
	// last three draw nothing: one starts exactly at the right edge, one ends exactly at the top
	// left corner, one is empty.
	const struct {
		SDL_Rect source, destination;
		bool drawn;
		SDL_Rect clippedSource, clippedDestination;
	} cases[] = {
		{ { 0, 0, 100, 100 }, { -50, 0, 200, 200 }, true, { 25, 0, 75, 100 }, { 0, 0, 150, 200 } },
		{ { 10, 20, 100, 100 }, { 1000, 700, 100, 100 }, true, { 10, 20, 24, 68 }, { 1000, 700, 24, 68 } },
		{ { 0, 0, 64, 64 }, { 0, -96, 128, 128 }, true, { 0, 48, 64, 16 }, { 0, 0, 128, 32 } },
		{ { 0, 0, 100, 100 }, { 100, 100, 50, 50 }, true, { 0, 0, 100, 100 }, { 100, 100, 50, 50 } },
		{ { 0, 0, 100, 100 }, { 1024, 0, 50, 50 }, false, {}, {} },
		{ { 0, 0, 100, 100 }, { -200, -200, 200, 200 }, false, {}, {} },
		{ { 0, 0, 100, 100 }, { 10, 10, 0, 0 }, false, {}, {} },
	};
	for (const auto &c : cases) {
		SDL_Rect source = c.source;
		SDL_Rect destination = c.destination;
		ASSERT_EQ(FrameBuf::ClipImage(clip, &source, &destination), c.drawn) << c.destination.x;
		if (c.drawn) {
			ExpectRect(source, c.clippedSource.x, c.clippedSource.y, c.clippedSource.w, c.clippedSource.h);
			ExpectRect(destination, c.clippedDestination.x, c.clippedDestination.y,
				c.clippedDestination.w, c.clippedDestination.h);
		} else {
			// A refused image must leave the caller's source rectangle as it was.
			ExpectRect(source, c.source.x, c.source.y, c.source.w, c.source.h);
		}
	}
}

TEST_F(CoreFrameBufTest, DrawImageDrawsNothingOutsideTheClipUnlessUnclipped)
{
	Open(64, 64);
	Uint32 pixels[4 * 4];
	for (Uint32 &pixel : pixels) {
		pixel = 0xFF00FF00;
	}
	SDL_Texture *texture = screen->CreateTextureFromPixels(4, 4, pixels);
	ASSERT_NE(texture, nullptr) << screen->GetError();

	// The clip covers pixels 16 to 31 both ways, so 31 is the last one drawn and 15 and 32 are the
	// first ones left black.
	screen->SetClipRect(SDL_Rect{ 16, 16, 16, 16 });
	screen->Clear();
	screen->DrawImage(texture, 0, 0, 4, 4, 0, 0, 64, 64);
	EXPECT_EQ(PixelAt(20, 20), 0x00FF00u);
	EXPECT_EQ(PixelAt(31, 31), 0x00FF00u);
	EXPECT_EQ(PixelAt(15, 20), 0x000000u);
	EXPECT_EQ(PixelAt(32, 20), 0x000000u);
	EXPECT_EQ(PixelAt(20, 40), 0x000000u);

	screen->Clear();
	// This image covers 40 to 47, wholly outside the clip. The same call with true as its last
	// argument ignores the clip and does draw.
	screen->DrawImage(texture, 0, 0, 4, 4, 40, 40, 8, 8);
	EXPECT_EQ(PixelAt(44, 44), 0x000000u);
	screen->DrawImage(texture, 0, 0, 4, 4, 40, 40, 8, 8, true);
	EXPECT_EQ(PixelAt(44, 44), 0x00FF00u);

	screen->ResetClipRect();
	ExpectRect(screen->GetClipRect(), 0, 0, 64, 64);
	screen->FreeImage(texture);
}

TEST_F(CoreFrameBufTest, PrimitivesDrawOpaqueInTheGivenColour)
{
	Open(32, 32);
	screen->Clear();
	// The top byte, 0x80, must not act as alpha: the pixel reads back as the full 0x123456, not a
	// blend with the black below.
	screen->FillRect(2, 2, 10, 10, 0x80123456);
	// Only the outline is drawn: (20, 22) lies on the left edge, while (22, 22) is inside and
	// stays black.
	screen->DrawRect(20, 20, 5, 5, 0xFF0000);
	screen->DrawLine(0, 30, 31, 30, 0x0000FF);
	EXPECT_EQ(PixelAt(5, 5), 0x123456u);
	EXPECT_EQ(PixelAt(20, 22), 0xFF0000u);
	EXPECT_EQ(PixelAt(22, 22), 0x000000u);
	EXPECT_EQ(PixelAt(16, 30), 0x0000FFu);
}

TEST_F(CoreFrameBufTest, RenderTargetsKeepTheWindowLayout)
{
	Open(800, 600);
	screen->SetScale(2.0f);
	SDL_Texture *target = screen->CreateRenderTarget(128, 64);
	ASSERT_NE(target, nullptr) << screen->GetError();
	ASSERT_EQ(screen->SetRenderTarget(target), 0);

	// A scale while a target is selected lays out the target only.
	screen->SetScale(4.0f);
	// The 128 x 64 target at scale 4 is laid out as 32 x 16, while GetScale still reports the
	// window's 2.0.
	int w, h;
	SDL_RenderGetLogicalSize(screen->GetRenderer(), &w, &h);
	EXPECT_EQ(w, 32);
	EXPECT_EQ(h, 16);
	EXPECT_EQ(screen->GetScale(), 2.0f);
	screen->Clear();
	screen->FillRect(0, 0, 1, 1, 0xFFFFFF);
	// One logical pixel covers 4 x 4 target pixels.
	EXPECT_EQ(PixelAt(3, 3), 0xFFFFFFu);
	EXPECT_EQ(PixelAt(4, 4), 0x000000u);

	// Back on the window, its own layout must return: 800 x 600 at 2.0 is 400 x 300. The target is
	// freed only once it is no longer selected.
	ASSERT_EQ(screen->SetRenderTarget(nullptr), 0);
	screen->GetLogicalSize(&w, &h);
	EXPECT_EQ(w, 400);
	EXPECT_EQ(h, 300);
	screen->FreeRenderTarget(target);

	EXPECT_EQ(screen->CreateRenderTarget(-1, 10), nullptr);
	// Only the 32 characters of the fixed prefix are compared, so the reason that follows may
	// vary.
	EXPECT_EQ(SDL_strncmp(screen->GetError(), "Couldn't create target texture: ", 32), 0) << screen->GetError();
}

TEST_F(CoreFrameBufTest, FadeTogglesAndEndsOnTheIdentityRamp)
{
	Uint16 ramp[FrameBuf::GAMMA_RAMP_SIZE];
	// The last step of a fade-in (and the first of a fade-out) is the identity.
	FrameBuf::BuildFadeRamp(32, ramp);
	for (int i = 0; i < FrameBuf::GAMMA_RAMP_SIZE; ++i) {
		ASSERT_EQ(ramp[i], i << 8) << i;
	}
	// Half way through, each entry is scaled by 16 / 32 in whole numbers before it moves to the
	// high byte: 255 becomes 127, and 1 becomes 0.
	FrameBuf::BuildFadeRamp(16, ramp);
	EXPECT_EQ(ramp[255], 127 << 8);
	EXPECT_EQ(ramp[1], 0);

	// The dummy driver has no gamma ramp to read back; the fade state is what can be seen.
	Open(64, 64);
	EXPECT_FALSE(screen->IsFaded());
	// One call toggles: the first fades out, the next fades back in.
	screen->Fade();
	EXPECT_TRUE(screen->IsFaded());
	screen->Fade();
	EXPECT_FALSE(screen->IsFaded());
}

TEST_F(CoreFrameBufTest, ScreenDumpWritesTheFirstFreeNameWithTheFrame)
{
	TestFileSystem fileSystem;
	ASSERT_TRUE(fileSystem.IsReady());
	ASSERT_TRUE(fileSystem.WriteFile("shot0.bmp", "x"));
	ASSERT_TRUE(fileSystem.WriteFile("shot1.bmp", "x"));

	Open(40, 30);
	screen->Clear();
	screen->FillRect(0, 0, 40, 30, 0x2040C0);
	screen->FillRect(0, 0, 10, 10, 0xFF8000);
	// Zero width and height ask for the whole frame. Names 0 and 1 are taken, so the dump must
	// land in shot2.bmp and leave shot1.bmp with its old content.
	ASSERT_EQ(screen->ScreenDump("shot", 0, 0, 0, 0), 0) << screen->GetError();
	EXPECT_EQ(fileSystem.ReadFile("shot1.bmp"), "x");

	SDL_Surface *dump = SDL_LoadBMP(fileSystem.RealPath("shot2.bmp").c_str());
	ASSERT_NE(dump, nullptr) << SDL_GetError();
	EXPECT_EQ(dump->w, 40);
	EXPECT_EQ(dump->h, 30);
	// The first sample lies in the small 10 x 10 square at the corner, the second in the
	// background around it.
	const struct {
		int x, y;
		Uint8 r, g, b;
	} samples[] = { { 2, 2, 0xFF, 0x80, 0x00 }, { 30, 20, 0x20, 0x40, 0xC0 } };
	for (const auto &sample : samples) {
		// Rows are found through the pitch, since they can be padded, and the pixel size comes
		// from the loaded surface, as a bitmap need not come back with four bytes per pixel.
		Uint8 *p = (Uint8 *)dump->pixels + sample.y * dump->pitch + sample.x * dump->format->BytesPerPixel;
		// Cleared first, because the copy below may fill only three of its four bytes.
		Uint32 value = 0;
		SDL_memcpy(&value, p, dump->format->BytesPerPixel);
		Uint8 r, g, b;
		SDL_GetRGB(value, dump->format, &r, &g, &b);
		EXPECT_EQ(r, sample.r);
		EXPECT_EQ(g, sample.g);
		EXPECT_EQ(b, sample.b);
	}
	SDL_FreeSurface(dump);

	// A part of the frame.
	ASSERT_EQ(screen->ScreenDump("shot", 5, 5, 10, 4), 0);
	// The dump before took shot2.bmp, so this one gets the next number.
	dump = SDL_LoadBMP(fileSystem.RealPath("shot3.bmp").c_str());
	ASSERT_NE(dump, nullptr);
	EXPECT_EQ(dump->w, 10);
	EXPECT_EQ(dump->h, 4);
	SDL_FreeSurface(dump);
}

TEST_F(CoreFrameBufTest, TexturesComeFromPixelsAndBitmaps)
{
	TestFileSystem fileSystem;
	ASSERT_TRUE(fileSystem.IsReady());
	Open(16, 16);

	const Uint32 pixels[2] = { 0xFFFF0000, 0xFF0000FF };
	SDL_Texture *texture = screen->CreateTextureFromPixels(2, 1, pixels);
	ASSERT_NE(texture, nullptr);
	screen->Clear();
	// Null rectangles stretch the whole 2 x 1 texture over the 16 x 16 window: red fills columns 0
	// to 7 and blue 8 to 15. The samples at 2 and 12 keep clear of the seam.
	screen->DrawTexture(texture, nullptr, nullptr);
	EXPECT_EQ(PixelAt(2, 8), 0xFF0000u);
	EXPECT_EQ(PixelAt(12, 8), 0x0000FFu);
	screen->FreeImage(texture);
	EXPECT_EQ(screen->CreateTextureFromPixels(0, 0, pixels), nullptr);
	EXPECT_NE(screen->GetError(), nullptr);

	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 3, 32, SDL_PIXELFORMAT_RGB888);
	SDL_FillRect(surface, nullptr, 0x00FF00);
	ASSERT_EQ(SDL_SaveBMP(surface, fileSystem.RealPath("green.bmp").c_str()), 0);
	SDL_FreeSurface(surface);
	// SDL wrote the bitmap under its real path; LoadImage gets only the bare name and must find it
	// through the game's file system.
	texture = screen->LoadImage("green.bmp");
	ASSERT_NE(texture, nullptr);
	int w = 0;
	SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
	EXPECT_EQ(w, 3);
	screen->FreeImage(texture);

	ASSERT_TRUE(fileSystem.WriteFile("junk.bmp", "not a bitmap"));
	// A file that exists but cannot be parsed gives null just as an absent one does.
	EXPECT_EQ(screen->LoadImage("junk.bmp"), nullptr);
	EXPECT_EQ(screen->LoadImage("absent.bmp"), nullptr);
}

TEST_F(CoreFrameBufTest, OpaqueTexturesCopyTheirPixelsAndShowEachUpdateInTheNextFrame)
{
	Open(16, 16);
	ASSERT_TRUE(screen->IsRetained());
	SDL_Texture *texture = screen->CreateOpaqueTexture(2, 1);
	ASSERT_NE(texture, nullptr) << screen->GetError();
	// No alpha byte: copied as it is, not blended away.
	const Uint32 red[2] = { 0xFF0000, 0xFF0000 };
	// The pitch is in bytes: two pixels of four bytes make 8.
	ASSERT_EQ(screen->UpdateTexture(texture, nullptr, red, 8), 0);
	auto frame = [&] {
		screen->BeginFrame();
		screen->DrawTexture(texture, nullptr, nullptr);
		screen->Present();
	};
	frame();
	EXPECT_EQ(PixelAt(12, 8), 0xFF0000u);
	// A frame that draws the same copy again still shows what the texture holds now.
	const SDL_Rect right = { 1, 0, 1, 1 };
	const Uint32 blue = 0x0000FF;
	// Only the right pixel is replaced, so the next frame must show the new blue beside the old
	// red.
	ASSERT_EQ(screen->UpdateTexture(texture, &right, &blue, 4), 0);
	frame();
	EXPECT_EQ(PixelAt(2, 8), 0xFF0000u);
	EXPECT_EQ(PixelAt(12, 8), 0x0000FFu);
	screen->FreeImage(texture);
}

TEST_F(CoreFrameBufTest, TheWindowIsShownWithItsFirstFrame)
{
	Open(320, 240);
	EXPECT_TRUE(SDL_GetWindowFlags(screen->GetWindow()) & SDL_WINDOW_HIDDEN);
	screen->Clear();
	// Drawing alone leaves the window hidden; it takes Present to show it.
	EXPECT_TRUE(SDL_GetWindowFlags(screen->GetWindow()) & SDL_WINDOW_HIDDEN);
	screen->Present();
	EXPECT_TRUE(SDL_GetWindowFlags(screen->GetWindow()) & SDL_WINDOW_SHOWN);
}

TEST_F(CoreFrameBufTest, ANamedRenderDriverIsTakenWithTheWindowFlagsItNeeds)
{
	// A hint that is set wins over the preference, as the opengles2 case shows, and an empty one
	// counts as not set. Driver names match regardless of case, and an unknown name is treated as
	// no request at all.
	const struct
	{
		const char *hint;	// SDL_RENDER_DRIVER
		const char *preference;
		const char *taken;	// null: chosen, not named
		Uint32 windowFlags;
	} cases[] = {
		{ "", "software", "software", 0 },
		{ "", "OpenGL", "opengl", SDL_WINDOW_OPENGL },
		{ "opengles2", "software", "opengles2", SDL_WINDOW_OPENGL },
		{ "software", nullptr, "software", 0 },
		{ "", "no-such-driver", nullptr, 0 },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(std::string(c.hint) + " / " + (c.preference ? c.preference : "(none)"));
		SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.hint);
		const RendererChoice choice(c.preference);
		EXPECT_EQ(c.taken != nullptr, choice.IsRequested());
		if (c.taken) {
			// The index depends on which drivers SDL was built with, so it is looked up by name
			// instead of written into the table.
			EXPECT_EQ(RendererChoice::FindDriver(c.taken), choice.GetDriverIndex());
			EXPECT_EQ(c.windowFlags, choice.GetWindowFlags());
		}
	}
	// The hint holds for the whole process and would otherwise steer the renderer choice of later
	// tests.
	SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
}

TEST_F(CoreFrameBufTest, AutoScaleKeepsTheLayoutMinimumAndFollowsTheDensity)
{
	// The scale is the density times the smaller of width / 1024 and height / 768, and that factor
	// is never above 1. So 800 x 600 gives 0.78125, a large window stays at its density, and 512 x
	// 768 at density 2 gives 2 x 0.5 = 1. A size of 0 x 0 gives the density alone.
	const struct
	{
		float density;
		int pointWidth, pointHeight;
		float scale;
	} cases[] = {
		{ 1.0f, 1920, 1080, 1.0f },
		{ 1.0f, 800, 600, 0.78125f },
		// The shorter side decides.
		{ 1.0f, 1024, 384, 0.5f },
		{ 2.0f, 1440, 900, 2.0f },
		{ 2.0f, 512, 768, 1.0f },
		{ 1.5f, 0, 0, 1.5f },
	};
	for (const auto &c : cases) {
		EXPECT_FLOAT_EQ(c.scale, FrameBuf::AutoScale(c.density, c.pointWidth, c.pointHeight, 1024, 768))
			<< c.pointWidth << "x" << c.pointHeight << " at " << c.density;
	}
}

TEST_F(CoreFrameBufTest, ResizableWindowWithAutoScaleLaysOutInItsPixels)
{
	Open(1024, 768, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
	screen->SetAutoScale(1024, 768);
	SDL_Event event;
	SDL_zero(event);
	event.type = SDL_WINDOWEVENT;
	event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;

	// Smaller than the layouts are made for: they are shown whole, scaled down.
	SDL_SetWindowSize(screen->GetWindow(), 800, 600);
	// ProcessEvent returns true when the layout changed. Here 800 / 0.78125 = 1024 and 600 /
	// 0.78125 = 768, so the full minimum layout fits in the smaller window.
	EXPECT_TRUE(screen->ProcessEvent(event));
	EXPECT_FLOAT_EQ(0.78125f, screen->GetScale());
	EXPECT_EQ(1024, screen->GetOutputWidth());
	EXPECT_EQ(768, screen->GetOutputHeight());
	int x, y;
	// 400 / 0.78125 = 512 and 300 / 0.78125 = 384; the tolerance of 1 allows for rounding.
	screen->ConvertWindowPosition(400, 300, &x, &y);
	EXPECT_NEAR(512, x, 1);
	EXPECT_NEAR(384, y, 1);
	// The same size again changes nothing.
	EXPECT_FALSE(screen->ProcessEvent(event));

	SDL_SetWindowSize(screen->GetWindow(), 1920, 1080);
	EXPECT_TRUE(screen->ProcessEvent(event));
	EXPECT_FLOAT_EQ(1.0f, screen->GetScale());
	EXPECT_EQ(1920, screen->GetOutputWidth());
	ExpectRect(screen->GetClipRect(), 0, 0, 1920, 1080);

	// A desktop scale the window system does not report is taken from the environment.
	SDL_setenv("SUMLET_DISPLAY_SCALE", "2", 1);
	// At density 2 these pixels are 1024 x 768 points, just the minimum, so the scale is the full
	// 2.0 and the layout 1024 x 768.
	SDL_SetWindowSize(screen->GetWindow(), 2048, 1536);
	EXPECT_TRUE(screen->ProcessEvent(event));
	// Reset at once so that no later test sees it. The checks below still expect 2.0, since the
	// density was taken while the event was handled.
	SDL_setenv("SUMLET_DISPLAY_SCALE", "", 1);
	EXPECT_FLOAT_EQ(2.0f, screen->GetDensity());
	EXPECT_FLOAT_EQ(2.0f, screen->GetScale());
	EXPECT_EQ(1024, screen->GetOutputWidth());
	EXPECT_EQ(768, screen->GetOutputHeight());
}

TEST_F(CoreFrameBufTest, DisplayScaleOverrideIsReadWithinItsRange)
{
	// Values outside the range are refused, not clamped: 5 gives 1.0 although 4 is accepted. Text
	// that is no number and an empty value give 1.0 as well.
	const struct
	{
		const char *value;
		float scale;
	} cases[] = { { "1.5", 1.5f }, { "4", 4.0f }, { "5", 1.0f }, { "0.25", 1.0f }, { "big", 1.0f }, { "", 1.0f } };
	for (const auto &c : cases) {
		SDL_setenv("SUMLET_DISPLAY_SCALE", c.value, 1);
		EXPECT_FLOAT_EQ(c.scale, FrameBuf::DisplayScaleOverride()) << c.value;
	}
	SDL_setenv("SUMLET_DISPLAY_SCALE", "", 1);
}

TEST_F(CoreFrameBufTest, PicturesSharingAnEdgeMeetAtAFractionalScale)
{
	Open(800, 600, SDL_WINDOW_RESIZABLE);
	screen->SetAutoScale(1024, 768);
	Uint32 white = 0xFFFFFFFF;
	SDL_Texture *texture = screen->CreateTextureFromPixels(1, 1, &white);
	ASSERT_NE(nullptr, texture);
	screen->Clear();
	// Two halves of a strip, as the slices of a nine-sliced picture are drawn.
	screen->DrawImage(texture, 0, 0, 1, 1, 1, 0, 332, 10, true);
	screen->DrawImage(texture, 0, 0, 1, 1, 333, 0, 300, 10, true);
	// At scale 0.78125 the shared edge, x = 333, falls at device pixel 260.16, between two whole
	// pixels. The scan from 250 to 299 crosses it, and a pixel that neither picture covers would
	// show up as not white.
	for (int x = 250; x < 300; ++x) {
		SDL_Rect pixel = { x, 3, 1, 1 };
		Uint32 color = 0;
		// A null viewport is the whole output, so the read below works in device pixels over all
		// of it.
		SDL_RenderSetViewport(screen->GetRenderer(), nullptr);
		ASSERT_EQ(0, SDL_RenderReadPixels(screen->GetRenderer(), &pixel, SDL_PIXELFORMAT_RGB888, &color, 4));
		EXPECT_EQ(0xFFFFFFu, color & 0xFFFFFF) << "a gap at device pixel " << x;
	}
	screen->FreeImage(texture);
}

TEST_F(CoreFrameBufTest, AScaledCopyDrawsTheScaledPixelsUntilItsTextureChanges)
{
	Open(64, 48);
	screen->SetScale(2.0f);
	// A gradient, so that scaling shows in every pixel.
	Uint32 pixels[20 * 20];
	for (int i = 0; i < 20 * 20; ++i) {
		// Red grows by 12 per column and green by 12 per row, up to 19 * 12 = 228, which still
		// fits in a byte.
		pixels[i] = 0xFF000000 | (Uint32)((i % 20) * 12) << 16 | (Uint32)((i / 20) * 12) << 8;
	}
	SDL_Texture *texture = screen->CreateTextureFromPixels(20, 20, pixels);
	ASSERT_NE(texture, nullptr);
	const SDL_Rect part = { 3, 2, 15, 17 };
	const SDL_Rect destination = { 1, 2, 23, 19 };
	auto frame = [&] {
		std::vector<Uint32> shown(64 * 48);
		EXPECT_EQ(SDL_RenderReadPixels(screen->GetRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), 64 * 4), 0);
		return shown;
	};
	screen->Clear();
	screen->DrawTexture(texture, &part, &destination);
	// The direct draw is the reference. At scale 2 the destination covers 46 x 38 device pixels,
	// no whole multiple of the 15 x 17 source part, so a copy scaled differently would not match.
	const std::vector<Uint32> scaled = frame();

	// Being local, the cache is gone before TearDown deletes the screen it draws on.
	ScaledTextureCache cache(screen);
	// The first round has to make the copy and the second can reuse it; both must equal the direct
	// draw pixel for pixel.
	for (int round = 0; round < 2; ++round) {
		screen->Clear();
		cache.Draw(texture, part, destination, false);
		EXPECT_EQ(frame(), scaled) << "round " << round;
	}
	// New contents show only when the cache is told of them.
	SDL_Rect all = { 0, 0, 20, 20 };
	std::vector<Uint32> white(20 * 20, 0xFFFFFFFF);
	// This goes straight to SDL, so the cache does not learn of it. Drawing with false still shows
	// the old gradient, which proves that the kept copy is used; true as the last argument makes
	// it take the new pixels.
	SDL_UpdateTexture(texture, &all, white.data(), 20 * 4);
	screen->Clear();
	cache.Draw(texture, part, destination, false);
	EXPECT_EQ(frame(), scaled);
	cache.Draw(texture, part, destination, true);
	EXPECT_EQ(PixelAt(12, 10), 0xFFFFFFu);
	screen->FreeImage(texture);
}
