#pragma once

#include <string>

#include "game/model/Board.h"
#include "utils/array.h"

class MoveData;

// A square kind's name as a sentence reads it ("a 2× tile square"); "" for a plain square.
const char *SquareName(SquareType type);

// Why a committed play scored what it did, for a player: each equation of move (the board's last
// move) with its tiles' points, the bonus squares under the tiles laid (laid, the squares filled
// that turn) and the all-tiles bonus, ending with the total, which is move's score.
std::string ExplainPlayScore(const Board &board, const MoveData &move, const array<BoardPos> &laid);
