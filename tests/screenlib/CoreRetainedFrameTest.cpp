#include "screenlib/DamageRegion.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/RetainedFrame.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <vector>

// Frames drawn where they changed must show exactly what frames drawn whole show: two windows
// draw the same frames, one retained and one whole, and their pixels are compared frame by frame.

namespace {

// One frame of a small scene: a scaled background, a sprite with alpha that moves and fades, a
// render target that is drawn anew now and then, shapes, and a texture freed while it is drawn.
struct Step
{
	float spriteX, spriteY;
	Uint8 spriteAlpha;
	bool withLines;
	bool redrawTarget;
	bool freeTemporary;
	Uint32 fillColor;
	// The fill over the still sprite: 0 below it, 4 covering it with 4 units to spare, 1 with
	// one unit to spare on the left only; with glass the sprite is spread over the fill, which
	// shows through where it is translucent.
	int cover = 0;
	bool glass = false;
};

class Scene
{
public:
	explicit Scene(FrameBuf *screen) : m_screen(screen)
	{
		srand(11);
		std::vector<Uint32> pixels(37 * 29);
		for (Uint32 &pixel : pixels) {
			pixel = 0xFF000000 | (Uint32)(rand() & 0xFFFFFF);
		}
		m_background = screen->CreateTextureFromPixels(37, 29, pixels.data());
		for (Uint32 &pixel : pixels) {
			pixel = (Uint32)(rand() & 0xFFFFFF) | (rand() % 3 == 0 ? 0x40000000u : 0xFF000000u);
		}
		m_sprite = screen->CreateTextureFromPixels(13, 11, pixels.data());
		SDL_SetTextureBlendMode(m_sprite, SDL_BLENDMODE_BLEND);
		m_target = screen->CreateRenderTarget(16, 16);
	}
	~Scene()
	{
		m_screen->FreeImage(m_background);
		m_screen->FreeImage(m_sprite);
		m_screen->FreeRenderTarget(m_target);
	}

	void Draw(const Step &step)
	{
		if (step.redrawTarget || m_frames == 0) {
			m_screen->SetRenderTarget(m_target);
			m_screen->FillRect(0, 0, 16, 16, 0x102030 + (Uint32)m_frames * 0x080400);
			m_screen->DrawLine(0, 0, 15, m_frames % 16, 0xFFFF00);
			m_screen->SetRenderTarget(nullptr);
		}
		++m_frames;
		int w, h;
		m_screen->GetLogicalSize(&w, &h);
		m_screen->BeginFrame();
		const SDL_Rect all = { 0, 0, w, h };
		m_screen->DrawTexture(m_background, nullptr, &all);
		// The sprite below the rest too, where it stays while its alpha changes.
		SDL_SetTextureAlphaMod(m_sprite, step.spriteAlpha);
		const SDL_Rect still = { w / 4, h / 5, 13, 11 };
		m_screen->DrawTexture(m_sprite, nullptr, &still);
		if (step.cover > 0) {
			m_screen->FillRect(still.x - step.cover, still.y - 4, still.w + 8, still.h + 8, step.fillColor);
		} else {
			m_screen->FillRect(w / 5, h / 6, w / 7, h / 9, step.fillColor);
		}
		if (step.glass) {
			const SDL_Rect glass = { still.x - 10, still.y - 10, still.w + 20, still.h + 20 };
			m_screen->DrawTexture(m_sprite, nullptr, &glass);
		}
		const SDL_Rect board = { w / 2, h / 3, 23, 19 };
		m_screen->DrawTexture(m_target, nullptr, &board);
		if (step.withLines) {
			m_screen->DrawLine(3, h - 4, w - 5, h / 2, 0xFF00FF);
			m_screen->DrawRect(w / 3, 2, 9, 7, 0x00FFFF);
		}
		// A picture that goes with its frame: freed before the frame is presented.
		if (step.freeTemporary) {
			Uint32 white[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };
			SDL_Texture *temporary = m_screen->CreateTextureFromPixels(2, 2, white);
			const SDL_Rect spot = { w - 12, 4, 7, 5 };
			m_screen->DrawTexture(temporary, nullptr, &spot);
			m_screen->FreeImage(temporary);
		}
		// Modes set for one copy and put back, as the tile highlight does.
		SDL_SetTextureAlphaMod(m_sprite, step.spriteAlpha);
		const SDL_Rect part = { 1, 1, 12, 10 };
		m_screen->DrawImage(m_sprite, part.x, part.y, part.w, part.h, (int)step.spriteX, (int)step.spriteY, 19, 17);
		SDL_SetTextureAlphaMod(m_sprite, 255);
		m_screen->Present();
	}

private:
	FrameBuf *m_screen;
	SDL_Texture *m_background;
	SDL_Texture *m_sprite;
	SDL_Texture *m_target;
	int m_frames = 0;
};

std::vector<Uint32> WindowPixels(FrameBuf *screen)
{
	int w, h;
	screen->GetPixelSize(&w, &h);
	std::vector<Uint32> pixels((size_t)w * h);
	SDL_Rect whole = { 0, 0, w, h };
	// Read in device pixels: the viewport and scale would otherwise apply.
	SDL_RenderSetViewport(screen->GetRenderer(), nullptr);
	float sx, sy;
	SDL_RenderGetScale(screen->GetRenderer(), &sx, &sy);
	SDL_RenderSetScale(screen->GetRenderer(), 1.0f, 1.0f);
	EXPECT_EQ(SDL_RenderReadPixels(screen->GetRenderer(), &whole, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4), 0);
	SDL_RenderSetScale(screen->GetRenderer(), sx, sy);
	return pixels;
}

class CoreRetainedFrameTest : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
	void TearDown() override
	{
		delete retainedScene;
		delete wholeScene;
		delete retained;
		delete whole;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	void Open(int width, int height, float scale)
	{
		retained = new FrameBuf;
		whole = new FrameBuf;
		ASSERT_EQ(retained->Initialize(width, height, 0, SDL_RENDERER_SOFTWARE, nullptr), 0) << retained->GetError();
		ASSERT_EQ(whole->Initialize(width, height, 0, SDL_RENDERER_SOFTWARE, nullptr), 0) << whole->GetError();
		ASSERT_TRUE(retained->IsRetained());
		whole->SetRetainedFrames(false);
		ASSERT_FALSE(whole->IsRetained());
		for (FrameBuf *screen : { retained, whole }) {
			// A negative scale stands for a logical size of another shape: the output letter-boxed.
			if (scale < 0.0f) {
				screen->SetLogicalSize(120, 60);
			} else {
				screen->SetScale(scale);
			}
		}
		retainedScene = new Scene(retained);
		wholeScene = new Scene(whole);
	}

	void DrawBoth(const Step &step)
	{
		retainedScene->Draw(step);
		wholeScene->Draw(step);
	}

	const RetainedFrame *Frames() { return retained->GetRetainedFrame(); }

	FrameBuf *retained = nullptr;
	FrameBuf *whole = nullptr;
	Scene *retainedScene = nullptr;
	Scene *wholeScene = nullptr;
};

}

TEST_F(CoreRetainedFrameTest, EveryFrameShowsWhatDrawingItWholeShows)
{
	// Scales 1 and 2, a fractional one, and a logical size letter-boxed into its window; windows
	// large enough that what moves is the small part of them a layer is kept for.
	const struct {
		int width, height;
		float scale;
	} layouts[] = { { 160, 120, 1.0f }, { 320, 240, 2.0f }, { 240, 160, 1.37f }, { 300, 260, -1.0f } };
	const Step steps[] = {
		{ 10.0f, 10.0f, 255, false, false, false, 0x336699 },
		{ 12.0f, 11.0f, 255, false, false, false, 0x336699 },
		{ 12.0f, 11.0f, 255, false, false, false, 0x336699 },
		{ 30.5f, 40.0f, 128, true, false, false, 0x336699 },
		{ 31.0f, 41.0f, 128, true, true, false, 0x336699 },
		{ 31.0f, 41.0f, 128, false, false, true, 0x336699 },
		{ 31.0f, 41.0f, 64, false, false, true, 0x336699 },
		{ 31.0f, 41.0f, 64, false, false, true, 0x993366 },
		{ 32.0f, 41.0f, 64, false, false, true, 0x993366, 4 },
		{ 32.0f, 42.0f, 64, false, false, true, 0x993366, 4 },
		{ 32.0f, 43.0f, 64, false, false, true, 0x993366, 1 },
		{ 32.0f, 44.0f, 64, false, false, true, 0x993366, 1 },
		{ 32.0f, 45.0f, 64, false, false, true, 0x993366, 4, true },
		{ 32.0f, 46.0f, 64, false, false, true, 0x993366, 4, true },
		{ 32.0f, 41.0f, 64, false, false, true, 0x993366 },
		{ 33.0f, 41.0f, 64, false, true, true, 0x993366 },
		{ 60.0f, 20.0f, 255, false, false, true, 0x996633 },
		{ 2.0f, 70.0f, 200, true, true, false, 0x996633 },
		{ -5.0f, 90.0f, 255, false, false, false, 0x996633 },
		{ 10.0f, 10.0f, 255, false, false, false, 0x336699 },
	};
	for (const auto &layout : layouts) {
		TearDown();
		SetUp();
		Open(layout.width, layout.height, layout.scale);
		int fromLayer = 0;
		for (int round = 0; round < 2; ++round) {
			for (size_t i = 0; i < SDL_arraysize(steps); ++i) {
				DrawBoth(steps[i]);
				fromLayer += Frames()->UsedLayer() ? 1 : 0;
				ASSERT_EQ(WindowPixels(retained), WindowPixels(whole))
					<< layout.width << "x" << layout.height << " scale " << layout.scale << ", round " << round
					<< ", step " << i;
			}
			// The window system lost the window's pixels: the next frame shows it all again.
			SDL_Event exposed;
			SDL_zero(exposed);
			exposed.type = SDL_WINDOWEVENT;
			exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
			retained->ProcessEvent(exposed);
		}
		EXPECT_GE(fromLayer, 4) << "frames drawn over the layer at scale " << layout.scale;
	}
}

TEST_F(CoreRetainedFrameTest, OnlyWhatChangedIsHandedToTheWindowSystem)
{
	Open(160, 120, 1.0f);
	Step step = { 10.0f, 10.0f, 255, false, false, false, 0x336699 };
	DrawBoth(step);
	DrawBoth(step);
	EXPECT_TRUE(Frames()->GetPresented().IsEmpty()) << "an unchanged frame updates nothing";

	// A change at one place is drawn whole; once it is there again, as when something moves, the
	// still part of the screen is kept as the layer, and the next frames start from it.
	step.spriteX = 11.0f;
	DrawBoth(step);
	EXPECT_FALSE(Frames()->UsedLayer());
	step.spriteX = 12.0f;
	DrawBoth(step);
	EXPECT_FALSE(Frames()->UsedLayer());
	step.spriteX = 14.0f;
	DrawBoth(step);
	const DamageRegion &presented = Frames()->GetPresented();
	ASSERT_FALSE(presented.IsEmpty());
	EXPECT_TRUE(Frames()->UsedLayer());
	// The sprite's old and new places, 19 x 17 each and overlapping, with a small margin.
	EXPECT_LT(presented.Area(), 30 * 24);
	// Only what lies under the sprite is kept, never a window of pixels.
	EXPECT_GT(Frames()->LayerBytes(), 0u);
	EXPECT_LE(Frames()->LayerBytes(), 4u * 30 * 24);
	const SDL_Rect spriteBefore = { 12, 10, 19, 17 }, spriteAfter = { 14, 10, 19, 17 };
	for (const SDL_Rect &sprite : { spriteBefore, spriteAfter }) {
		SDL_Rect bounds = presented.Rects()[0];
		for (int i = 1; i < presented.Count(); ++i) {
			SDL_UnionRect(&bounds, &presented.Rects()[i], &bounds);
		}
		SDL_Rect both;
		SDL_UnionRect(&bounds, &sprite, &both);
		EXPECT_TRUE(SDL_RectEquals(&both, &bounds)) << "the sprite at " << sprite.x << " is updated";
	}
	EXPECT_EQ(WindowPixels(retained), WindowPixels(whole));
}

TEST(DamageRegionTest, MergesWhatTouchesAndBoundsWhatOverflows)
{
	DamageRegion region;
	region.Add(SDL_Rect{ 0, 0, 0, 5 });
	EXPECT_TRUE(region.IsEmpty());
	region.Add(SDL_Rect{ 0, 0, 10, 10 });
	region.Add(SDL_Rect{ 10, 0, 5, 5 });
	ASSERT_EQ(region.Count(), 1) << "rectangles sharing an edge become one";
	const SDL_Rect first = { 0, 0, 15, 10 };
	EXPECT_TRUE(SDL_RectEquals(&region.Rects()[0], &first));
	region.Add(SDL_Rect{ 100, 100, 4, 4 });
	EXPECT_EQ(region.Count(), 2);
	// A rectangle joining two makes one of all three.
	region.Add(SDL_Rect{ 12, 8, 90, 93 });
	ASSERT_EQ(region.Count(), 1);
	const SDL_Rect joined = { 0, 0, 104, 104 };
	EXPECT_TRUE(SDL_RectEquals(&region.Rects()[0], &joined));

	region.Clear();
	for (int i = 0; i <= DamageRegion::MAX_RECTS; ++i) {
		region.Add(SDL_Rect{ i * 20, i * 3, 5, 5 });
	}
	ASSERT_EQ(region.Count(), 1) << "past the limit the region is its bounding box";
	const SDL_Rect bounds = { 0, 0, DamageRegion::MAX_RECTS * 20 + 5, DamageRegion::MAX_RECTS * 3 + 5 };
	EXPECT_TRUE(SDL_RectEquals(&region.Rects()[0], &bounds));
}
