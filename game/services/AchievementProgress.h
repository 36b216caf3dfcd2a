#pragma once

#include "game/model/Serializable.h"

#include <stdint.h>

#include <map>
#include <string>

// What the player has reached of one achievement.
struct AchievementState
{
	// Qualifying events counted so far.
	uint32_t events = 0;
	bool complete = false;
	// Seconds since 1970 when it was completed; 0 while incomplete.
	uint32_t completedTime = 0;
	// The id of the game in which it was completed; 0 when none was current.
	uint32_t completedGame = 0;
};

// The player's progress towards every achievement, by achievement id, stored in the per-user
// file "achievements.progress" so that it survives a restart.
class AchievementProgress : public Serializable
{
public:
	// The state of id; a fresh one is made when there is none.
	AchievementState &Get(const std::string &id) { return states[id]; }
	// The state of id, or null.
	const AchievementState *Find(const std::string &id) const;
	void Clear() { states.clear(); }
	const std::map<std::string, AchievementState> &GetStates() const { return states; }

	// The record: the number of entries (UInt32), then per entry its id (text, at most 255
	// bytes), events (UInt32), complete (Bool), completion time and game (UInt32). An id too long,
	// twice, or empty, and a count beyond what the data can hold are Corrupt. Reading replaces
	// the states only when the whole record is sound.
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	std::map<std::string, AchievementState> states;
};
