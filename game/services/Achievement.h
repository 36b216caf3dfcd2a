#pragma once

#include "game/services/AchievementType.h"

#include <stdint.h>

#include <string>

// One goal from "Game/achievements.xml": events of its type whose amount reaches the threshold
// (and, for events that carry a tile set, whose tile set is its own) count towards it.
// Completion lives only in memory.
class Achievement
{
public:
	// tileset may be null (not tied to a tile set); it is copied.
	explicit Achievement(const char *tileset = nullptr);
	Achievement(const Achievement &other);
	Achievement &operator=(const Achievement &other);
	virtual ~Achievement();

	// The share of one qualifying event: 100 / winsNeeded. A winsNeeded of 0 is first made 1.
	virtual float GetPercent();
	// The share of one event for counting progress, without changing winsNeeded: a winsNeeded
	// below 1 counts as 1.
	float GetShare() const;
	// Not complete, of this type, the amount reaches the threshold, and the tile-set test: an
	// event without a tile set (null) passes; one with a tile set passes only when it equals
	// this achievement's own (case-sensitively), so achievements without one never match it.
	virtual bool Matches(AchievementType eventType, int32_t amount, const char *eventTileset) const;
	virtual void ReleaseTileset();
	// Releases this tile set, then copies every field, duplicating the text.
	virtual void CopyFrom(const Achievement &other);
	virtual bool IsReached(int32_t amount) const;

	bool complete = false;
	// Owned copy, or null.
	char *tileset = nullptr;
	int32_t value = 0;
	int32_t winsNeeded = 1;
	AchievementType type = TILESET_SCORE;
	// What the achievements screen shows: a name and a line on what earns it (may be empty).
	std::string title;
	std::string description;
};
