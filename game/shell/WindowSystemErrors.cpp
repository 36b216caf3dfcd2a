#include "game/shell/WindowSystemErrors.h"

#include <SDL.h>

static bool failed = false;

#ifdef SUMLET_HAVE_X11
#include <X11/Xlib.h>

// Requests failing on a window that is gone are expected until the quit arrives: one quit is
// asked for, and logged.
static int OnWindowSystemError(Display *, XErrorEvent *error)
{
	if (!failed) {
		failed = true;
		SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
			"The window system refused a request (error %d); the game quits and saves", (int)error->error_code);
		SDL_Event quit;
		SDL_zero(quit);
		quit.type = SDL_QUIT;
		SDL_PushEvent(&quit);
	}
	return 0;
}
#endif

void InstallWindowSystemErrorHandler()
{
#ifdef SUMLET_HAVE_X11
	const char *driver = SDL_GetCurrentVideoDriver();
	if (driver && SDL_strcmp(driver, "x11") == 0) {
		XSetErrorHandler(OnWindowSystemError);
	}
#endif
}

bool HasWindowSystemFailed()
{
	return failed;
}
