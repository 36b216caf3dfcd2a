#include "game/shell/MainLoop.h"

#include "game/shell/OpenGameFile.h"
#include "game/shell/WindowPlacement.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "screenlib/FrameBuf.h"

#include <stdio.h>

// A frame starts once more than this many milliseconds have passed since the previous one began.
static const Uint32 kFramePeriod = 32;

static bool sRunning = false;
static bool sFramed = false;
static Uint32 sFrameStart = 0;
// For the figures SUMLET_STATS asks for.
static unsigned long sFrames = 0;
static Uint64 sFirstFrameCounter = 0;

bool IsRunning()
{
	return sRunning;
}

void SetRunning(bool running)
{
	sRunning = running;
}

// Control+Q quits from every screen and dialog, as the menu's Quit does; on the key's way down,
// since Control is often let go before the Q. The game screen writes its quick-save as the quit
// passes it.
static bool HandleQuitKey(const SDL_Event &event)
{
	if (event.type != SDL_KEYDOWN || event.key.keysym.sym != SDLK_q || !(event.key.keysym.mod & KMOD_CTRL)) {
		return false;
	}
	SDL_Event quit;
	SDL_zero(quit);
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	return true;
}

void DispatchEvent(const SDL_Event &event)
{
	gScreen->ProcessEvent(event);
	TrackWindow(event);
	if (HandleWindowKey(event) || HandleQuitKey(event) || gUI->HandleEvent(event)) {
		return;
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

void PumpEvents()
{
	SDL_Event event;
	while (SDL_PollEvent(&event)) {
		DispatchEvent(event);
	}
}

// Waits up to timeout ms (negative: without limit) for an event, then dispatches every pending one.
static void WaitForEvents(int timeout)
{
	SDL_Event event;
	if (timeout != 0 && SDL_WaitEventTimeout(&event, timeout)) {
		DispatchEvent(event);
	}
	PumpEvents();
}

bool RunLoopStep(int maxWaitMs)
{
	PumpEvents();
	while (sRunning) {
		const Uint32 now = SDL_GetTicks();
		if (!gUI->IsRedrawDue(now)) {
			int wait = gUI->GetTimeToTimer(now);
			if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) {
				wait = maxWaitMs;
			}
			WaitForEvents(wait);
			return false;
		}
		// Unsigned difference: correct across the wrap of the tick counter after 49 days.
		const Uint32 elapsed = now - sFrameStart;
		if (!sFramed || elapsed > kFramePeriod) {
			sFramed = true;
			sFrameStart = now;
			gUI->Draw(true);
			if (sFrames++ == 0) {
				sFirstFrameCounter = SDL_GetPerformanceCounter();
			}
			return true;
		}
		WaitForEvents((int)(kFramePeriod + 1 - elapsed));
	}
	return false;
}

static long FrameLimit()
{
	const char *value = SDL_getenv("SUMLET_QUIT_AFTER_FRAMES");
	return value ? SDL_strtol(value, nullptr, 10) : 0;
}

// The figures for the screen benchmark (bench/screen.py), on standard output.
static void PrintStats()
{
	const double frequency = (double)SDL_GetPerformanceFrequency();
	printf("sumlet-stats frames=%lu first-frame-clock=%.6f\n", sFrames,
		frequency > 0.0 ? (double)sFirstFrameCounter / frequency : 0.0);
	fflush(stdout);
}

void RunMainLoop()
{
	const long frameLimit = FrameLimit();
	long frames = 0;
	while (sRunning) {
		if (frameLimit <= 0) {
			RunLoopStep(-1);
			continue;
		}
		if (RunLoopStep((int)kFramePeriod)) {
			++frames;
		} else if (gUI->GetTimeToTimer(SDL_GetTicks()) < 0 && !gUI->IsRedrawDue(SDL_GetTicks())) {
			// Settled: nothing more will be drawn without input.
			sRunning = false;
		}
		if (frames >= frameLimit) {
			sRunning = false;
		}
	}
	if (SDL_getenv("SUMLET_STATS")) {
		PrintStats();
	}
}
