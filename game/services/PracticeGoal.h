#pragma once

#include <string>

class Game;

// What the play of a tutorial step must do beside following the rules, read from the words of
// its goal attribute (all of them must hold):
//
//	cover 9 9        a tile is laid on that square (row, column)
//	uses S           a laid tile is that one: a symbol ("1/2", "2^3", "x") or a wildcard
//	                 ("blank", "S")
//	square ee        a tile is laid on a square of that kind: ss, sss (2x, 3x tile), ee, eee
//	                 (2x, 3x equation)
//	digits 2         the play makes a number of at least that many digits
//	all              every tile of the hand is laid (the all-tiles bonus)
//	out              the hand is left with no tile but its equal sign while the bags are empty,
//	                 so the play ends the game
//	swap             the step is done by swapping tiles, not by a play
struct PracticeGoal
{
	int coverRow = -1;
	int coverColumn = -1;
	int uses = -1;
	int square = -1;
	int digits = 0;
	bool wholeHand = false;
	bool out = false;
	bool swap = false;

	// False, with what could not be read in error, for an unknown word or a bad argument.
	bool Parse(const char *text, std::string &error);
	// Whether the tiles laid this turn in game do what the goal asks (swap aside); when not,
	// unmet says what is missing, for the player.
	bool IsMetBy(const Game &game, std::string &unmet) const;
};
