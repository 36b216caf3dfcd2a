#pragma once

#include "game/model/Player.h"
#include "game/model/Tile.h"
#include "utils/array.h"

struct FoundPlay;

// The file the leave values of every tile set are read from (virtual file system); built by
// leavegen from self-play and packed into the data archive.
extern const char kLeaveFile[];

// What the tiles a player keeps after a move are worth to its next turns, in points: one value for
// the first tile of each symbol kept and one for each further tile of it, and one for each count
// of operators and of numbers kept. The values are learned from self-play (tools/leavegen); a new
// table values every leave at 0.
class LeaveTable
{
public:
	LeaveTable();

	// Reads the set's values from the leave file, the set's name compared without regard to case,
	// each multiplied by the set's weight (1 when it gives none). False, the table left as it was,
	// when the file cannot be read, holds no such set, or gives a value that is not a number within
	// +-1000, a weight that is not one from 0 to 10, or a symbol or count out of range.
	bool Load(const char *tileSetName);
	// Parses the whole text of a leave file (modified in place, not kept) for the set; as Load.
	bool Parse(char *text, const char *tileSetName);

	// The worth of keeping these symbols (as they are in the rack: a wildcard as 57 or 58; -1 and
	// the equal sign, which every rack holds, are passed over).
	double Value(const array<int> &kept) const;

	// The values, to fill from a fit and to write out.
	double first[SYMBOL_COUNT];
	double more[SYMBOL_COUNT];
	double operators[HAND_SIZE + 1];
	double numbers[HAND_SIZE + 1];
	bool loaded = false;
};

// The rack's symbols as they are in the hand, one per occupied slot.
array<int> RackSymbols(const Player &player);
// The rack's symbols the play does not lay, in their slots (SYMBOL_NONE where a laid tile was).
array<int> KeptAfter(const array<int> &rack, const FoundPlay &play);
