#pragma once

#include <string>

#include "game/model/Board.h"
#include "game/model/MoveData.h"

// The tiles of a line as they read on the board: digits of one number together, everything else
// apart, the operators as the tiles show them ("12 + 3 = 15", "3 × 4 ÷ 2"). Empty squares are
// skipped.
std::string ReadSpan(const Board &board, const MoveSpan &span);
