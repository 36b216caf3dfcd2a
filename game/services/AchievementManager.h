#pragma once

#include "game/model/PlayObserver.h"
#include "game/services/Achievement.h"
#include "game/services/AchievementProgress.h"
#include "game/services/ServiceManager.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Holds the achievement definitions, collects the counters of the play being validated (it is
// the installed PlayObserver from construction to destruction) and reports matching events to
// the platform's achievement service, which a subclass supplies.
class AchievementManager : public ServiceManager, public PlayObserver
{
public:
	// Installs the manager as the play observer. Progress is matched only when enabled.
	explicit AchievementManager(bool enabled);
	// Removes the manager as the play observer if it still is the installed one.
	~AchievementManager() override;

	// For a platform service that must be started separately; the game never calls it.
	virtual void Connect() = 0;
	virtual void ShowAchievements() = 0;
	// Clears the achievements at the platform service.
	virtual void ResetAchievements() = 0;
	// Tells the platform service that the achievement made percent of progress.
	virtual void ReportProgress(const char *id, float percent) = 0;

	// Reads "Game/achievements.xml", replacing the definitions. Reports what goes wrong and
	// returns false: an unreadable file leaves the definitions unchanged, an element without an
	// id or a type keeps those read before it.
	bool Load();
	// Matches one event against every definition, in id order, reporting each match.
	// eventTileset is null for events that carry none.
	void Progress(AchievementType type, int32_t amount, const char *eventTileset);
	// Reports the counters of the play just committed, then clears them.
	void OnPlayCommitted() override;
	// The result of a solo game, with the game's tile set.
	void ReportSoloGame(int32_t score, int32_t skill, const char *tileset);
	// ResetAchievements, then marks every achievement incomplete.
	void Reset();
	// Reports an unknown id.
	void SetAchievementComplete(const char *id);
	// False for an unknown id.
	bool IsComplete(const char *id) const;

	// The definition with that id, or null; owned by the manager.
	Achievement *GetAchievement(const char *id) const;
	int GetAchievementCount() const { return (int)achievements.size(); }
	// The definitions in id order, owned by the manager.
	const std::map<std::string, std::unique_ptr<Achievement>> &GetAchievements() const { return achievements; }

	// What the player has reached of id, where the service keeps it; null when it keeps nothing
	// or nothing was reached yet.
	virtual const AchievementState *GetState(const char *id) const;
	// The progress of id in percent, 0 to 100: 100 once complete, else the events counted so far
	// times the share of one.
	float GetPercentDone(const char *id) const;

	// The ids of the achievements completed in the game of that id, in id order (only a service
	// that keeps states knows them).
	std::vector<std::string> ListEarnedInGame(uint32_t gameId) const;

	// The oldest completion not yet announced, taken from the queue: false when there is none.
	// The screens announce each one once.
	bool TakeUnlocked(std::string &id);

protected:
	// Marks the achievement complete and queues it to be announced; nothing if it already was.
	void MarkComplete(const std::string &id, Achievement &achievement);

	bool enabled;
	std::map<std::string, std::unique_ptr<Achievement>> achievements;

private:
	std::deque<std::string> unlocked;
};

// The achievement service; null until the shell makes it, which owns it.
extern AchievementManager *gAchievements;
