/*
 * Fills a table of function pointers from a shared library, at most once per process. A failed
 * attempt is not repeated: later calls return null and the problem text stays as the first attempt
 * left it.
 */
#include "game/services/StropheLibrary.h"

#include <SDL.h>

#include <mutex>
#include <string>

namespace {

std::once_flag gOpened;
StropheLibrary gLibrary;
bool gLoaded = false;
std::string gProblem;

void Open()
{
	void *object = SDL_LoadObject(SUMLET_STROPHE_SONAME);
	if (!object) {
		gProblem = SDL_GetError();
		return;
	}
	bool complete = true;
#define SUMLET_STROPHE_LOAD(name) \
	gLibrary.name = (decltype(gLibrary.name))SDL_LoadFunction(object, "xmpp_" #name); \
	complete = complete && gLibrary.name;
	SUMLET_STROPHE_FUNCTIONS(SUMLET_STROPHE_LOAD)
#undef SUMLET_STROPHE_LOAD
	if (!complete) {
		// The text is copied before the unload, which could replace SDL's error message.
		gProblem = SDL_GetError();
		SDL_UnloadObject(object);
		return;
	}
	// Kept open to the end: the library's own state lives as long as the process.
	gLoaded = true;
}

} // namespace

const StropheLibrary *Strophe()
{
	std::call_once(gOpened, Open);
	return gLoaded ? &gLibrary : nullptr;
}

const char *LibraryProblem()
{
	return gProblem.c_str();
}
