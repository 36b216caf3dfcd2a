#pragma once

// Draws one frame of every visible panel and dispatches every pending event: first to the frame
// buffer, then to the UI manager; what the UI does not consume may open a dropped saved game or,
// for a quit event, end the main loop. The names and texts of drop events are freed.
void PumpEvents();

// Runs frames until a quit event: at most one every 33 ms, polling the UI manager about once a
// millisecond in between. When the environment variable SUMLET_QUIT_AFTER_FRAMES holds a number
// N > 0, the loop also ends after N frames (for scripted screenshots).
void RunMainLoop();

// Whether the main loop is to go on; set at start-up, cleared by a quit event.
bool IsRunning();
void SetRunning(bool running);
