#include "game/ui/SoundNumbers.h"

SoundNumber GetScoreSound(int score)
{
	// The steps grow with the score, as big plays are rarer.
	static const int kThresholds[SOUND_SCORE_LAST - SOUND_SCORE_FIRST] = { 10, 20, 35, 60 };
	int step = 0;
	while (step < SOUND_SCORE_LAST - SOUND_SCORE_FIRST && score >= kThresholds[step]) {
		++step;
	}
	return SoundNumber(SOUND_SCORE_FIRST + step);
}
