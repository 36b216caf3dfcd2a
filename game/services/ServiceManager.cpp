/*
 * Tags a service's events with its registered SDL type in PostEvent, and in DispatchEvent passes
 * those of that type on to HandleEvent.
 */
#include "game/services/ServiceManager.h"

ServiceManager::ServiceManager()
	: eventType(SDL_RegisterEvents(1))
{
}

void ServiceManager::HandleEvent(int, void *, void *)
{
}

void ServiceManager::Update()
{
}

bool ServiceManager::DispatchEvent(const SDL_Event &event)
{
	// The failure value is ruled out first, so an event whose type equals it cannot match.
	if (eventType == (Uint32)-1 || event.type != eventType) {
		return false;
	}
	HandleEvent(event.user.code, event.user.data1, event.user.data2);
	return true;
}

bool ServiceManager::PostEvent(int code, void *data1, void *data2)
{
	if (eventType == (Uint32)-1) {
		return false;
	}
	SDL_Event event;
	SDL_zero(event);
	event.type = eventType;
	event.user.type = eventType;
	event.user.timestamp = SDL_GetTicks();
	event.user.code = code;
	event.user.data1 = data1;
	event.user.data2 = data2;
	return SDL_PushEvent(&event) == 1;
}
