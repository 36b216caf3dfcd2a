/*
 * Asks the scheduler for the affinity mask first, falling back to SDL's count if that fails or
 * comes out empty.
 */
#include "utils/Processors.h"

#include <SDL.h>

#ifdef __linux__
#include <sched.h>
#endif

unsigned CountUsableProcessors()
{
#ifdef __linux__
	cpu_set_t allowed;
	CPU_ZERO(&allowed);
	if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
		int count = CPU_COUNT(&allowed);
		if (count > 0) {
			return (unsigned)count;
		}
	}
#endif
	int count = SDL_GetCPUCount();
	return count > 0 ? (unsigned)count : 1u;
}
