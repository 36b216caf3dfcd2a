#pragma once

// How strongly the computer player of a "computer" game plays. Stored as one byte.
enum class ComputerLevel : int
{
	Easy = 0,	// a legal play among the weaker ones: short equations, low scores
	Medium = 1, // a good play, not the best: the best of a few tiles
	Hard = 2,	// the highest-scoring play
	Expert = 3	// the play of highest equity: its score and the worth of the tiles it keeps
};
enum { NUM_COMPUTER_LEVELS = 4 };

// "Easy", "Medium", "Hard", "Expert"; "" for any other value.
const char *GetComputerLevelName(ComputerLevel level);
// The level named (case ignored); false, level untouched, for any other text.
bool ParseComputerLevel(const char *name, ComputerLevel &level);
