#pragma once

#include <SDL.h>

// Where the window goes and what of it is remembered: the size in "Resolution" ("%dx%d", points),
// the position in "WindowPosition" ("%d,%d") and full screen in "Fullscreen", all in gPrefs.

// The part of a width x height window at (x, y) that fits the usable area of a display: the
// size shrunk to the area, the position moved so that the whole window lies inside it.
void ClampToBounds(const SDL_Rect &bounds, int *x, int *y, int *width, int *height);

// The remembered position for a window of that size, moved inside the usable area of the display
// it was on; false (centre the window) when none is remembered or that display is gone.
bool RememberedWindowPosition(int width, int height, int *x, int *y);

// Stores the window's size and position, unless it is full screen or maximised (the size to go
// back to is the one before).
void RememberWindow(SDL_Window *window);

// The window asked for full screen at start: the command line's mode when it names one, else
// the remembered one.
bool StartsFullscreen(bool modeGiven, bool fullscreenGiven);

// F11 and Alt+Return switch between desktop full screen and the window, remembered; true when
// the event was one of them.
bool HandleWindowKey(const SDL_Event &event);

// Follows the window's moves and resizes into the preferences; every event may be given.
void TrackWindow(const SDL_Event &event);
