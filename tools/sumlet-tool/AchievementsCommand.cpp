/*
 * Lists the player's achievements with their progress, after clearing it if asked. The command
 * mounts the game data, reads its options, mounts the player's directory, and then has the manager
 * load the definitions before the progress. The listing goes to stdout and messages go to stderr.
 * Once the data directory is mounted, each way out unmounts it.
 */
#include <SDL.h>
#include <physfs.h>

#include <stdio.h>

#include "Commands.h"
#include "ToolSupport.h"
#include "game/services/AchievementManagerLocal.h"
#include "game/services/AchievementGroups.h"

static int Usage()
{
	fprintf(stderr, "usage: sumlet-tool achievements [--reset] [--user DIR] [%s]\n", kDataOptionUsage);
	return 2;
}

// Makes the player's directory (or the one given) the place progress is read from and written to.
static bool MountUserDirectory(const char *directory)
{
	if (!directory) {
		directory = PHYSFS_getPrefDir("Velquist", "Sumlet Game");
	}
	// The last argument 0 puts the directory at the front of the search path, so a file in it
	// hides one of the same name in the data mounted earlier.
	if (!directory || !PHYSFS_setWriteDir(directory) || !PHYSFS_mount(directory, "/", 0)) {
		fprintf(stderr, "Couldn't use the directory %s: %s\n", directory ? directory : "(none)",
			PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
		return false;
	}
	return true;
}

// Prints one line of three tab-separated fields: id, title and status. The status is the day it
// was earned, or progress such as "3/10 30%". With no stored state the count shows as 0.
static void PrintAchievement(const AchievementManager &manager, const std::string &id, const Achievement &achievement)
{
	const AchievementState *state = manager.GetState(id.c_str());
	char status[64];
	if (achievement.complete) {
		char day[32] = "";
		if (state && state->completedTime) {
			FormatAchievementDay(state->completedTime, day, sizeof(day));
		}
		SDL_snprintf(status, sizeof(status), "earned %s", day[0] ? day : "");
	} else {
		SDL_snprintf(status, sizeof(status), "%u/%d %.0f%%", state ? (unsigned)state->events : 0u,
			(int)achievement.winsNeeded, manager.GetPercentDone(id.c_str()));
	}
	printf("%s\t%s\t%s\n", id.c_str(), achievement.title.c_str(), status);
}

int RunAchievementsCommand(int argc, char **argv)
{
	if (!MountDataDirectory(argc, argv)) {
		return 1;
	}
	bool reset = false;
	const char *userDirectory = nullptr;
	for (int i = 1; i < argc; ++i) {
		if (SDL_strcmp(argv[i], "--reset") == 0) {
			reset = true;
		} else if (SDL_strcmp(argv[i], "--user") == 0 && i + 1 < argc) {
			userDirectory = argv[++i];
		} else {
			UnmountDataDirectory();
			return Usage();
		}
	}
	// Stays 1 unless both the directory and the definitions load.
	int status = 1;
	if (MountUserDirectory(userDirectory)) {
		AchievementManagerLocal manager(nullptr);
		if (manager.Load()) {
			manager.LoadProgress();
			if (reset) {
				// Runs after loading and before the listing, so the lines below show the state
				// after the reset.
				manager.Reset();
			}
			int earned = 0;
			for (const auto &entry : manager.GetAchievements()) {
				PrintAchievement(manager, entry.first, *entry.second);
				earned += entry.second->complete ? 1 : 0;
			}
			printf("%d of %d earned\n", earned, manager.GetAchievementCount());
			status = 0;
		}
	}
	UnmountDataDirectory();
	return status;
}
