#pragma once

// What an achievement counts; the value is the index into the name table used by
// "Game/achievements.xml".
enum AchievementType
{
	TILESET_SCORE = 0,
	TILESET_SKILL_LEVEL = 1,
	SINGLE_PLAY_SCORE = 2,
	USE_ALL_TILES = 3,
	MULTI_DIGIT_NUMBERS = 4,
	MULTIPLE_OPERATORS = 5,
	MULTIPLE_EQUATIONS = 6,
	EXTEND_EQUATION = 7,
	WIN_NETWORK_GAME = 8,
	NUM_ACHIEVEMENT_TYPES
};

// The name of a type as written in the file, or null for a value outside the table.
const char *GetAchievementTypeName(int type);

// Finds a name (compared case-sensitively); false when it is not in the table.
bool FindAchievementType(const char *name, AchievementType &type);
