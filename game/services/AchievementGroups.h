#pragma once

#include "game/services/Achievement.h"

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

class AchievementManager;

// How the achievements screen sorts the goals: the single plays, then the solo results of each
// tile set, then the network games.
enum AchievementGroup
{
	GROUP_PLAYS = 0,
	GROUP_JUNIOR = 1,
	GROUP_ORIGINAL = 2,
	GROUP_ADVANCED = 3,
	GROUP_NETWORK = 4,
	NUM_ACHIEVEMENT_GROUPS = 5,
	// A solo result of a tile set the game does not ship: no group lists it.
	GROUP_NONE = -1
};

// The group of an achievement, from its type and tile set.
AchievementGroup GetAchievementGroup(const Achievement &achievement);
// "Plays", "Junior", "Original", "Advanced", "Network"; "" for any other value.
const char *GetAchievementGroupName(int group);

// The ids of a group in the order the screen lists them: by type, then easiest first (by
// threshold, then wins needed).
std::vector<std::string> ListAchievementGroup(const AchievementManager &manager, AchievementGroup group);

// "18 Dec 2026": the local day of a time in seconds since 1970, as the screens show when an
// achievement was earned.
void FormatAchievementDay(uint32_t time, char *buffer, size_t size);
