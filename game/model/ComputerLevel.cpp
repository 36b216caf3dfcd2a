/*
 * Converts computer levels to and from their names through one table, whose order must match the
 * enum values.
 */
#include "game/model/ComputerLevel.h"

#include <SDL.h>

static const char *const kLevelNames[NUM_COMPUTER_LEVELS] = { "Easy", "Medium", "Hard", "Expert" };

const char *GetComputerLevelName(ComputerLevel level)
{
	int index = (int)level;
	return index >= 0 && index < NUM_COMPUTER_LEVELS ? kLevelNames[index] : "";
}

bool ParseComputerLevel(const char *name, ComputerLevel &level)
{
	// A null name skips the loop and is refused.
	for (int index = 0; name && index < NUM_COMPUTER_LEVELS; ++index) {
		if (SDL_strcasecmp(name, kLevelNames[index]) == 0) {
			level = (ComputerLevel)index;
			return true;
		}
	}
	return false;
}
