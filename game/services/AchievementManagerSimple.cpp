/*
 * Serves where there is no achievement service: availability is refused, connecting, showing and
 * resetting do nothing, and a progress report is only logged, apart from marking the achievement
 * complete at 100 percent.
 */
#include "game/services/AchievementManagerSimple.h"

#include <SDL.h>

AchievementManagerSimple::AchievementManagerSimple()
	: AchievementManager(true)
{
}

bool AchievementManagerSimple::IsAvailable()
{
	return false;
}

void AchievementManagerSimple::Connect()
{
}

void AchievementManagerSimple::ShowAchievements()
{
}

void AchievementManagerSimple::ResetAchievements()
{
}

void AchievementManagerSimple::ReportProgress(const char *id, float percent)
{
	// A trace for developers (sumlet --verbose), never on standard output.
	SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "Achievement: '%s' percent( %f )", id, percent);
	if (percent >= 100.0f) {
		// When GetAchievement returns null, the report ends with the trace.
		if (Achievement *achievement = GetAchievement(id)) {
			achievement->complete = true;
		}
	}
}
