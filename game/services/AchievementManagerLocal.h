#pragma once

#include "game/services/AchievementManager.h"
#include "game/services/AchievementProgress.h"

#include <stdint.h>

class PanelHost;

// The achievement service of the desktop: it stands where a platform's service would. It adds up
// the reported shares of each achievement, completes one when they reach 100 percent (so
// winsNeeded 4 completes at the fourth win), and keeps the progress in the per-user file
// "achievements.progress" across restarts.
class AchievementManagerLocal : public AchievementManager
{
public:
	typedef uint32_t (*Clock)();

	// host (not owned, may be null) shows the panel "achievements" for ShowAchievements.
	explicit AchievementManagerLocal(PanelHost *host);
	// Writes progress that is not yet saved.
	~AchievementManagerLocal() override;

	bool IsAvailable() override;
	void Connect() override;
	void ShowAchievements() override;
	// Forgets all progress and saves at once.
	void ResetAchievements() override;
	// Counts one event of that share; at 100 percent (or a report of 100) the achievement
	// completes, with the time and the current game's id, and is queued to be announced.
	void ReportProgress(const char *id, float percent) override;
	// Saves the progress when it changed since the last save.
	void Update() override;

	// Reads the progress file after Load: a missing file is a fresh start; a damaged one is
	// reported, and replaced by empty progress. Completion is copied to the definitions.
	// Returns the result of the read.
	int LoadProgress();
	// Writes the progress file; reports a failure and returns false.
	bool SaveProgress();

	const AchievementState *GetState(const char *id) const override;
	const AchievementProgress &GetProgress() const { return progress; }

	// The clock for completion times; null restores the C library's time. For tests.
	void SetClock(Clock value);

private:
	PanelHost *host;
	AchievementProgress progress;
	bool dirty = false;
	Clock clock;
};

// The per-user file of the progress.
extern const char kAchievementProgressFile[];
