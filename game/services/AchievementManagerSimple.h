#pragma once

#include "game/services/AchievementManager.h"

// The achievement service of a platform without one: unavailable (the main menu hides its
// button), progress goes to standard output, and an achievement completes once a report reaches
// 100 percent.
class AchievementManagerSimple : public AchievementManager
{
public:
	AchievementManagerSimple();

	bool IsAvailable() override;
	void Connect() override;
	void ShowAchievements() override;
	void ResetAchievements() override;
	void ReportProgress(const char *id, float percent) override;
};
