#include "game/model/BackgroundDone.h"

namespace {

// Written once on the main thread before any search thread starts, read on those threads.
Uint32 sEventType = 0;

}

Uint32 GetBackgroundDoneEvent()
{
	if (sEventType == 0) {
		const Uint32 type = SDL_RegisterEvents(1);
		sEventType = type == (Uint32)-1 ? 0 : type;
	}
	return sEventType;
}

void PostBackgroundDone()
{
	if (sEventType == 0 || !SDL_WasInit(SDL_INIT_EVENTS)) {
		return;
	}
	SDL_Event event;
	SDL_zero(event);
	event.type = sEventType;
	SDL_PushEvent(&event);
}
