/*
 * Translates achievement types to names and back through one table. A type's value is its index
 * there, so the table must keep the order of the enum.
 */
#include "game/services/AchievementType.h"

#include <SDL.h>

static const char *const kTypeNames[NUM_ACHIEVEMENT_TYPES] = {
	"TILESET_SCORE",
	"TILESET_SKILL_LEVEL",
	"SINGLE_PLAY_SCORE",
	"USE_ALL_TILES",
	"MULTI_DIGIT_NUMBERS",
	"MULTIPLE_OPERATORS",
	"MULTIPLE_EQUATIONS",
	"EXTEND_EQUATION",
	"WIN_NETWORK_GAME",
};

const char *GetAchievementTypeName(int type)
{
	if (type < 0 || type >= NUM_ACHIEVEMENT_TYPES) {
		return nullptr;
	}
	return kTypeNames[type];
}

// type is written only on a match.
bool FindAchievementType(const char *name, AchievementType &type)
{
	if (!name) {
		return false;
	}
	for (int i = 0; i < NUM_ACHIEVEMENT_TYPES; ++i) {
		if (SDL_strcmp(name, kTypeNames[i]) == 0) {
			type = (AchievementType)i;
			return true;
		}
	}
	return false;
}
