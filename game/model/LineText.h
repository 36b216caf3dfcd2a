#pragma once

#include <string>

#include "game/model/Board.h"
#include "game/model/MoveData.h"

// The tiles of a line as a player reads them: the tiles of one number joined into that number,
// everything else apart, in the signs of print ("12 + 3 = 15", "3 × 4 ÷ 2", "−12² − 1¹⁄₂").
// A tile that cannot go on the number before it (a negative digit after a digit, anything after
// a fraction or a power) starts a number of its own, so a faulty line reads as it lies. Empty
// squares are skipped.
std::string ReadSpan(const Board &board, const MoveSpan &span);
