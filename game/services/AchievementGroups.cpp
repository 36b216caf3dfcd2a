/*
 * Sorts achievements into the groups of the screen and formats the day one was earned. The group
 * is worked out from type and tile set on each call, so nothing has to be kept in step when
 * definitions are reloaded.
 */
#include "game/services/AchievementGroups.h"

#include "game/services/AchievementManager.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>

AchievementGroup GetAchievementGroup(const Achievement &achievement)
{
	switch (achievement.type) {
	case TILESET_SCORE:
	case TILESET_SKILL_LEVEL:
		if (!achievement.tileset) {
			return GROUP_NONE;
		}
		if (SDL_strcmp(achievement.tileset, "junior") == 0) {
			return GROUP_JUNIOR;
		}
		if (SDL_strcmp(achievement.tileset, "original") == 0) {
			return GROUP_ORIGINAL;
		}
		if (SDL_strcmp(achievement.tileset, "advanced") == 0) {
			return GROUP_ADVANCED;
		}
		return GROUP_NONE;
	case WIN_NETWORK_GAME:
		return GROUP_NETWORK;
	default:
		return GROUP_PLAYS;
	}
}

const char *GetAchievementGroupName(int group)
{
	static const char *const names[NUM_ACHIEVEMENT_GROUPS] = { "Plays", "Junior", "Original", "Advanced", "Network" };
	return group >= 0 && group < NUM_ACHIEVEMENT_GROUPS ? names[group] : "";
}

std::vector<std::string> ListAchievementGroup(const AchievementManager &manager, AchievementGroup group)
{
	struct Entry
	{
		// Both pointers lead into the manager's map, which must not change until the ids are
		// copied out below.
		const std::string *id;
		const Achievement *achievement;
	};
	std::vector<Entry> entries;
	for (const auto &entry : manager.GetAchievements()) {
		if (GetAchievementGroup(*entry.second) == group) {
			entries.push_back({ &entry.first, entry.second.get() });
		}
	}
	// The entries arrive in id order from the map, and a stable sort keeps that order for goals
	// equal in all three keys.
	std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
		if (a.achievement->type != b.achievement->type) {
			return a.achievement->type < b.achievement->type;
		}
		if (a.achievement->value != b.achievement->value) {
			return a.achievement->value < b.achievement->value;
		}
		return a.achievement->winsNeeded < b.achievement->winsNeeded;
	});
	std::vector<std::string> ids;
	for (const Entry &entry : entries) {
		ids.push_back(*entry.id);
	}
	return ids;
}

void FormatAchievementDay(uint32_t time, char *buffer, size_t size)
{
	const time_t when = (time_t)time;
	struct tm local;
	if (!localtime_r(&when, &local) || strftime(buffer, size, "%d %b %Y", &local) == 0) {
		SDL_strlcpy(buffer, "", size);
		return;
	}
	// "08 Dec" reads better as "8 Dec".
	if (buffer[0] == '0') {
		// The length counted from the old start includes the terminator after the shift: for "08
		// Dec 2026" it is 11, which moves 10 characters and the final zero.
		SDL_memmove(buffer, buffer + 1, SDL_strlen(buffer));
	}
}
