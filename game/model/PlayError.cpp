/*
 * Gives the text for a play error code. The table is indexed by the code, so its order must follow
 * the PlayError values: entry 16 is the message for division by 0.
 */
#include "game/model/PlayError.h"

// The size is fixed by the enum, so a missing text would not stop the build but leave a null last
// entry.
const char *const PlayErrorMessages[NUM_PLAY_ERRORS] = {
	"ERROR_NONE",
	"The values on each side of the equation are not equal.",
	"Numbers cannot begin with a zero digit.",
	"One equal symbol is allowed in each equation.",
	"An operator tile must be placed between two numbers.",
	"An equal sign must be placed between two numbers.",
	"An equal sign and operator tile can not be adjacent.",
	"Negative results are not allowed when playing with Original Tiles and Junior Tiles.",
	"Can not use minus operator as a negative symbol.",
	"In mixed numerals, the fraction follows a nonzero whole number.",
	"A digit with an exponent must be the last digit when creating numbers.",
	"A negative number must be the first digit when creating numbers.",
	"Tile placement on the board is invalid.",
	"No tiles placed.",
	"First play of the game must use the center space.",
	"At least one of the tiles placed must connect to a previously placed tile.",
	"Division by 0 is not allowed.",
	"You have created an expression not an equation. You will got a 0 score for play if you continue.",
};

const char *GetPlayErrorMessage(int32_t code)
{
	// Both -1 and 18 give null.
	if (code < 0 || code >= NUM_PLAY_ERRORS) {
		return nullptr;
	}
	return PlayErrorMessages[code];
}
