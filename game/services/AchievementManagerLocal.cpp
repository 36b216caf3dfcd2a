/*
 * Keeps achievement progress in a local file instead of at an online service. ReportProgress
 * counts events in memory and sets dirty; Update writes the file when dirty is set, so it has to
 * be called regularly, with the destructor as the last chance. LoadProgress needs the definitions
 * loaded first, because it copies completion onto them.
 */
#include "game/services/AchievementManagerLocal.h"

#include "game/model/Game.h"
#include "game/services/PanelHost.h"

#include "utils/ReportError.h"

#include <time.h>

const char kAchievementProgressFile[] = "achievements.progress";

// Shares such as 100 / 3 never add up to exactly 100 in floating point.
static const float kCompleteTolerance = 0.01f;

static uint32_t SystemClock()
{
	return (uint32_t)time(nullptr);
}

AchievementManagerLocal::AchievementManagerLocal(PanelHost *host)
	: AchievementManager(true), host(host), clock(SystemClock)
{
}

AchievementManagerLocal::~AchievementManagerLocal()
{
	Update();
}

bool AchievementManagerLocal::IsAvailable()
{
	return true;
}

void AchievementManagerLocal::Connect()
{
}

void AchievementManagerLocal::ShowAchievements()
{
	if (host) {
		host->ShowPanelNamed("achievements");
	}
}

void AchievementManagerLocal::ResetAchievements()
{
	progress.Clear();
	dirty = true;
	Update();
}

void AchievementManagerLocal::ReportProgress(const char *id, float percent)
{
	Achievement *achievement = GetAchievement(id);
	if (!achievement || achievement->complete) {
		return;
	}
	AchievementState &state = progress.Get(id);
	++state.events;
	dirty = true;
	// With winsNeeded 3 the share is about 33.33: two events give 66.67 and return here, while the
	// third gives about 100 and completes, the tolerance absorbing any rounding.
	if (percent < 100.0f && (float)state.events * percent + kCompleteTolerance < 100.0f) {
		return;
	}
	state.complete = true;
	state.completedTime = clock();
	state.completedGame = gGame ? gGame->GetId() : 0;
	MarkComplete(id, *achievement);
}

void AchievementManagerLocal::Update()
{
	// A failed save leaves dirty set, so the next call tries again.
	if (dirty && SaveProgress()) {
		dirty = false;
	}
}

int AchievementManagerLocal::LoadProgress()
{
	const int result = progress.LoadFromFile(kAchievementProgressFile, true);
	if (result == NotFound) {
		progress.Clear();
		return result;
	}
	if (result != Ok) {
		ReportError("Your achievement progress in '%s' is damaged and starts again.\n",
			kAchievementProgressFile);
		// The empty progress is written at once, so the damage is not reported again at the next
		// start.
		progress.Clear();
		SaveProgress();
		return result;
	}
	for (auto &entry : achievements) {
		const AchievementState *state = progress.Find(entry.first);
		entry.second->complete = state && state->complete;
	}
	return result;
}

bool AchievementManagerLocal::SaveProgress()
{
	return progress.SaveToFile(kAchievementProgressFile);
}

const AchievementState *AchievementManagerLocal::GetState(const char *id) const
{
	return id ? progress.Find(id) : nullptr;
}

void AchievementManagerLocal::SetClock(Clock value)
{
	clock = value ? value : SystemClock;
}
