#pragma once

#include <SDL.h>

// Dispatches one event: first to the frame buffer, then to the UI manager; what the UI does not
// consume may open a dropped saved game or, for a quit event, end the main loop. The names and
// texts of drop events are freed.
void DispatchEvent(const SDL_Event &event);
// Dispatches every pending event, without waiting.
void PumpEvents();

// One turn of the main loop. When the UI asks for a frame, it waits out the rest of the frame
// period (33 ms from the start of the previous frame), dispatching what arrives meanwhile, then
// draws and presents the frame and returns true. Otherwise it waits for the next event or timer,
// at most maxWaitMs (negative: as long as it takes), dispatches what came and returns false.
// Nothing is drawn while nothing changes, and the process sleeps meanwhile.
bool RunLoopStep(int maxWaitMs);

// Runs loop steps until a quit event. When the environment variable SUMLET_QUIT_AFTER_FRAMES
// holds a number N > 0, the loop also ends after N frames, or earlier once nothing is left to
// draw (for scripted screenshots: the last frame shows the settled screen). With SUMLET_STATS set,
// it prints the frames presented and the performance counter's time (in seconds) of the first
// one, for the screen benchmark.
void RunMainLoop();

// Whether the main loop is to go on; set at start-up, cleared by a quit event.
bool IsRunning();
void SetRunning(bool running);
