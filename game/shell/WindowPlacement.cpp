/*
 * Carries the window's position, size and full-screen choice from one run to the next through the
 * preferences. A remembered corner is matched to the display that contains it and the window is
 * fitted inside; window events and the full-screen keys write changes back. The shared gPrefs and
 * gScreen may be null, and each use of them is guarded for that.
 */
#include "game/shell/WindowPlacement.h"

#include "game/ui/Display.h"
#include "screenlib/FrameBuf.h"
#include "utils/Prefs.h"

static const char kSizeKey[] = "Resolution";
static const char kPositionKey[] = "WindowPosition";
static const char kFullscreenKey[] = "Fullscreen";

// The size goes first because the position's limits depend on it: 1200 wide at x 100, in an area
// 1000 wide from 0, becomes 1000 wide at x 0.
void ClampToBounds(const SDL_Rect &bounds, int *x, int *y, int *width, int *height)
{
	*width = SDL_clamp(*width, 1, bounds.w);
	*height = SDL_clamp(*height, 1, bounds.h);
	*x = SDL_clamp(*x, bounds.x, bounds.x + bounds.w - *width);
	*y = SDL_clamp(*y, bounds.y, bounds.y + bounds.h - *height);
}

bool RememberedWindowPosition(int width, int height, int *x, int *y)
{
	const char *position = gPrefs ? gPrefs->GetString(kPositionKey, nullptr) : nullptr;
	if (!position || SDL_sscanf(position, "%d,%d", x, y) != 2) {
		return false;
	}
	for (int display = 0, count = SDL_GetNumVideoDisplays(); display < count; ++display) {
		SDL_Rect bounds;
		SDL_Point corner = { *x, *y };
		if (FrameBuf::GetUsableBounds(display, &bounds) && SDL_PointInRect(&corner, &bounds)) {
			// width and height are this function's own copies, so the caller gets the moved
			// position but not a shrunken size.
			ClampToBounds(bounds, x, y, &width, &height);
			return true;
		}
	}
	return false;
}

void RememberWindow(SDL_Window *window)
{
	if (!gPrefs || !window || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) {
		return;
	}
	int x, y, width, height;
	SDL_GetWindowPosition(window, &x, &y);
	SDL_GetWindowSize(window, &width, &height);
	char text[32];
	SDL_snprintf(text, sizeof(text), "%dx%d", width, height);
	gPrefs->SetString(kSizeKey, text);
	SDL_snprintf(text, sizeof(text), "%d,%d", x, y);
	gPrefs->SetString(kPositionKey, text);
}

bool StartsFullscreen(bool modeGiven, bool fullscreenGiven)
{
	if (modeGiven) {
		return fullscreenGiven;
	}
	return gPrefs && gPrefs->GetBoolean(kFullscreenKey, false);
}

bool HandleWindowKey(const SDL_Event &event)
{
	// Key repeats are left out, or holding F11 would flip the mode over and over.
	if (event.type != SDL_KEYDOWN || event.key.repeat || !gScreen) {
		return false;
	}
	const SDL_Keysym &key = event.key.keysym;
	const bool toggle = key.sym == SDLK_F11 ||
		((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
	if (!toggle) {
		return false;
	}
	const bool fullscreen = !gScreen->IsFullscreen();
	// Stored only when the switch worked; the key counts as handled either way.
	if (gScreen->SetFullscreen(fullscreen) && gPrefs) {
		gPrefs->SetBoolean(kFullscreenKey, fullscreen);
	}
	return true;
}

void TrackWindow(const SDL_Event &event)
{
	if (event.type == SDL_WINDOWEVENT && gScreen &&
	    (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
		RememberWindow(gScreen->GetWindow());
	}
}
