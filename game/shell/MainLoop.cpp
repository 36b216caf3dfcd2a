#include "game/shell/MainLoop.h"

#include "game/shell/OpenGameFile.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "screenlib/FrameBuf.h"

#include <SDL.h>

// A frame starts once more than this many milliseconds have passed since the previous one began.
static const Uint32 kFramePeriod = 32;

static bool sRunning = false;

bool IsRunning()
{
	return sRunning;
}

void SetRunning(bool running)
{
	sRunning = running;
}

void PumpEvents()
{
	gUI->Draw(true);

	SDL_Event event;
	while (SDL_PollEvent(&event)) {
		gScreen->ProcessEvent(event);
		if (gUI->HandleEvent(event)) {
			continue;
		}
		if (event.type == SDL_DROPFILE) {
			OpenGameFile(event.drop.file, false);
			SDL_free(event.drop.file);
		} else if (event.type == SDL_DROPTEXT) {
			// Dropped text is no saved game, but SDL leaves its copy to whoever takes the event.
			SDL_free(event.drop.file);
		} else if (event.type == SDL_QUIT) {
			sRunning = false;
		}
	}
}

static long FrameLimit()
{
	const char *value = SDL_getenv("SUMLET_QUIT_AFTER_FRAMES");
	return value ? SDL_strtol(value, nullptr, 10) : 0;
}

void RunMainLoop()
{
	const long frameLimit = FrameLimit();
	long frames = 0;
	Uint32 periodStart = 0;
	while (sRunning) {
		PumpEvents();
		if (frameLimit > 0 && ++frames >= frameLimit) {
			sRunning = false;
		}

		Uint32 now;
		// Unsigned difference: correct across the wrap of the tick counter after 49 days.
		while ((now = SDL_GetTicks()) - periodStart <= kFramePeriod) {
			gUI->Poll();
			SDL_Delay(1);
		}
		periodStart = now;
	}
}
