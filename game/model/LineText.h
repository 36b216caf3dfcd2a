#pragma once

#include <string>

#include "game/model/Board.h"
#include "game/model/MoveData.h"
#include "utils/array.h"

// One tile as a player reads it: "7", "−3", "2³", "¹⁄₂", "×".
std::string WriteTile(const Tile &tile);

// Tiles in a line as a player reads them: the tiles of one number joined into that number,
// everything else apart, in the signs of print ("12 + 3 = 15", "3 × 4 ÷ 2", "−12² − 1¹⁄₂").
// A tile that cannot go on the number before it (a negative digit after a digit, anything after
// a fraction or a power) starts a number of its own, so a faulty line reads as it lies.
std::string WriteTiles(const array<Tile> &tiles);

// The tiles of a line on the board, written as WriteTiles does; empty squares are skipped.
std::string ReadSpan(const Board &board, const MoveSpan &span);
