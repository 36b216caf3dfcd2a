#include "game/shell/WindowPlacement.h"
#include "game/ui/Display.h"
#include "screenlib/FrameBuf.h"
#include "utils/Prefs.h"
#include "tests/ui/GameUITest.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, ClampsAWindowIntoTheUsableArea)
{
	const SDL_Rect desktop = { 0, 30, 1366, 738 };
	const struct
	{
		const char *label;
		int x, y, width, height;
		int clampedX, clampedY, clampedWidth, clampedHeight;
	} cases[] = {
		{ "inside", 100, 100, 800, 600, 100, 100, 800, 600 },
		{ "past the right and bottom", 1000, 500, 800, 600, 566, 168, 800, 600 },
		{ "under the top panel", 10, 0, 800, 600, 10, 30, 800, 600 },
		{ "larger than the desktop", 50, 50, 2560, 1440, 0, 30, 1366, 738 },
		{ "no size at all", 50, 50, 0, -5, 50, 50, 1, 1 },
	};
	for (const auto &c : cases) {
		int x = c.x, y = c.y, width = c.width, height = c.height;
		ClampToBounds(desktop, &x, &y, &width, &height);
		EXPECT_EQ(c.clampedX, x) << c.label;
		EXPECT_EQ(c.clampedY, y) << c.label;
		EXPECT_EQ(c.clampedWidth, width) << c.label;
		EXPECT_EQ(c.clampedHeight, height) << c.label;
	}
}

// gScreen's window and gPrefs, as the shell has them when the main loop runs.
class WindowPlacementTest : public GameUITest
{
protected:
	static SDL_Event Key(SDL_Keycode sym, Uint16 mod)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = sym;
		event.key.keysym.mod = mod;
		return event;
	}
};

TEST_F(WindowPlacementTest, RemembersThePlaceOnlyOnADisplayThatIsStillThere)
{
	SDL_Rect desktop;
	ASSERT_TRUE(FrameBuf::GetUsableBounds(0, &desktop));
	int x = -1, y = -1;
	EXPECT_FALSE(RememberedWindowPosition(800, 600, &x, &y));
	gPrefs->SetString("WindowPosition", "nowhere");
	EXPECT_FALSE(RememberedWindowPosition(800, 600, &x, &y));
	// Left on a second screen that is gone: the window is centred instead.
	gPrefs->SetString("WindowPosition", "50000,20");
	EXPECT_FALSE(RememberedWindowPosition(800, 600, &x, &y));

	gPrefs->SetString("WindowPosition", "100,50");
	ASSERT_TRUE(RememberedWindowPosition(desktop.w - 50, 600, &x, &y));
	// Moved so that the whole window is on the display.
	EXPECT_EQ(desktop.x + 50, x);
	EXPECT_EQ(desktop.y + 50, y);

	SDL_SetWindowPosition(gScreen->GetWindow(), 10, 20);
	RememberWindow(gScreen->GetWindow());
	EXPECT_STREQ("1024x768", gPrefs->GetString("Resolution"));
	EXPECT_STREQ("10,20", gPrefs->GetString("WindowPosition"));
}

TEST_F(WindowPlacementTest, F11AndAltReturnToggleDesktopFullScreenAndRememberIt)
{
	EXPECT_FALSE(StartsFullscreen(false, false));
	EXPECT_TRUE(HandleWindowKey(Key(SDLK_F11, KMOD_NONE)));
	EXPECT_TRUE(gScreen->IsFullscreen());
	EXPECT_EQ(SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_GetWindowFlags(gScreen->GetWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
	EXPECT_TRUE(gPrefs->GetBoolean("Fullscreen"));
	// The full-screen window's size is not the one to come back to.
	RememberWindow(gScreen->GetWindow());
	EXPECT_EQ(nullptr, gPrefs->GetString("Resolution"));

	// The next start is full screen too, unless the command line says otherwise.
	EXPECT_TRUE(StartsFullscreen(false, false));
	EXPECT_FALSE(StartsFullscreen(true, false));
	EXPECT_TRUE(StartsFullscreen(true, true));

	EXPECT_FALSE(HandleWindowKey(Key(SDLK_RETURN, KMOD_NONE)));
	EXPECT_TRUE(gScreen->IsFullscreen());
	EXPECT_TRUE(HandleWindowKey(Key(SDLK_RETURN, KMOD_LALT)));
	EXPECT_FALSE(gScreen->IsFullscreen());
	EXPECT_FALSE(gPrefs->GetBoolean("Fullscreen"));
	EXPECT_FALSE(HandleWindowKey(Key(SDLK_F10, KMOD_NONE)));
}

}
