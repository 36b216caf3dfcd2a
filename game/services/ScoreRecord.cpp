/*
 * Compares results and rates a score by points per round.
 */
#include "game/services/ScoreRecord.h"

bool ScoreRecord::SameResult(const ScoreRecord &other) const
{
	return name == other.name && player == other.player && score == other.score &&
	       skill == other.skill && gameId == other.gameId;
}

uint16_t ComputeSkill(int32_t score, uint32_t turn, uint32_t playerCount)
{
	if (playerCount == 0) {
		return 0;
	}
	// Turn 7 with two players is 4 rounds, so 101 points give 25 remainder 1, rounded up to 26.
	uint32_t rounds = turn / playerCount + (turn % playerCount != 0 ? 1 : 0);
	if (score <= 0 || rounds == 0) {
		return 0;
	}
	uint32_t points = (uint32_t)score;
	return (uint16_t)(points / rounds + (points % rounds != 0 ? 1 : 0));
}
