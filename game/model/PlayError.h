#pragma once

#include <stdint.h>

// Why a play or one line of tiles was refused; ERROR_NONE when it was accepted. Stored and passed
// as a 32-bit code; the values are fixed because the game screen shows PlayErrorMessages[code].
enum PlayError : int32_t
{
	ERROR_NONE = 0,
	ERROR_NOT_EQUAL = 1,
	ERROR_LEADING_ZERO = 2,
	ERROR_SECOND_EQUALS = 3,
	ERROR_OPERATOR_PLACEMENT = 4,
	ERROR_EQUALS_PLACEMENT = 5,
	ERROR_EQUALS_NEXT_TO_OPERATOR = 6,
	ERROR_NEGATIVE_RESULT = 7,
	ERROR_MINUS_AS_NEGATIVE = 8,
	ERROR_MIXED_NUMERAL = 9,
	ERROR_EXPONENT_NOT_LAST = 10,
	ERROR_NEGATIVE_NOT_FIRST = 11,
	ERROR_INVALID_PLACEMENT = 12,
	ERROR_NO_TILES = 13,
	ERROR_FIRST_PLAY_CENTER = 14,
	ERROR_NOT_CONNECTED = 15,
	ERROR_DIVISION_BY_ZERO = 16,
	ERROR_EXPRESSION_ONLY = 17,
	NUM_PLAY_ERRORS
};

// The message shown to the player for each code, indexed by the code; the entry for ERROR_NONE is
// the text "ERROR_NONE".
extern const char *const PlayErrorMessages[NUM_PLAY_ERRORS];

// PlayErrorMessages[code] for a code in range; null for any other value, so that a code read from
// outside (a command line, a test table) can be checked without indexing past the table.
const char *GetPlayErrorMessage(int32_t code);
