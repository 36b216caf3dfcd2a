#include "game/services/AchievementManagerSimple.h"

#include <stdio.h>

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
	printf("Achievement: '%s' percent( %f )\n", id, percent);
	if (percent >= 100.0f) {
		if (Achievement *achievement = GetAchievement(id)) {
			achievement->complete = true;
		}
	}
}
