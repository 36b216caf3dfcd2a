#pragma once

#include <SDL.h>

// The event a search on a thread of its own (the computer's think, a move review) sends when it
// ends, so that the main loop, which sleeps while nothing is to be drawn, wakes to take the
// result. The screens need not handle it: any event asks for a frame.

// The event's type, registered on the first call, which must come on the main thread before a
// search starts.
Uint32 GetBackgroundDoneEvent();
// Sends the event from the search's thread; nothing when no event queue is running.
void PostBackgroundDone();
