#pragma once

#include <SDL.h>

// The base of every platform service (network play, achievements). A service whose platform
// answers on another thread posts itself an event of its own registered type; the main thread
// hands that event back through DispatchEvent, so the service's work runs on the main thread.
class ServiceManager
{
public:
	// Registers one event type with SDL's queue. When SDL has no type left it is (Uint32)-1 and
	// no event matches it.
	ServiceManager();
	virtual ~ServiceManager() = default;

	virtual bool IsAvailable() = 0;
	// The service's own events arrive here, on the main thread. Does nothing unless overridden.
	virtual void HandleEvent(int code, void *data1, void *data2);
	// Called once a frame by whoever drives the service. Does nothing unless overridden.
	virtual void Update();

	// When the event carries this service's type, calls HandleEvent with its user code and data
	// pointers and returns true; otherwise returns false.
	bool DispatchEvent(const SDL_Event &event);
	// Pushes a user event of this service's type; safe to call from another thread. False when
	// the type could not be registered or the queue refused the event (the event subsystem is
	// not running, or the queue is full).
	bool PostEvent(int code, void *data1, void *data2);

	Uint32 GetEventType() const { return eventType; }

protected:
	Uint32 eventType;
};
