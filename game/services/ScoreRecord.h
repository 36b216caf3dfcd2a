#pragma once

#include <stdint.h>
#include <string>

// One player's result in one finished game.
struct ScoreRecord
{
	std::string name;
	// The player's index in that game; 2 in an empty record.
	uint8_t player = 2;
	int16_t score = 0;
	uint16_t skill = 0;
	uint32_t gameId = 0;
	// Seconds since 1970 when the record was made.
	uint32_t time = 0;

	// The same result of the same game: every field but the time is equal (names byte for byte).
	bool SameResult(const ScoreRecord &other) const;
};

// Points per round, rounded up: with rounds = turn / playerCount rounded up, the score / rounds
// rounded up when both are above 0, otherwise 0. The game screen shows the same rating.
uint16_t ComputeSkill(int32_t score, uint32_t turn, uint32_t playerCount);
