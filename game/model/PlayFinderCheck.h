#pragma once

#include "game/model/Board.h"
#include "game/model/PlayError.h"

class Game;
struct FoundPlay;

// A scratch copy of a game's position (the tiles on its board, not those laid this turn, the
// first-play flag and the negative rule) on which plays are validated by Board::ValidatePlay itself.
// The game is not touched, and the play observer is set aside while the scratch board commits, so
// that achievements never count these plays.
class PlayChecker
{
public:
	explicit PlayChecker(const Game &game);

	// Lays the play on the scratch board, validates it (a zero score allowed, nothing recorded) and
	// takes it off again. The validation's code; score receives its points. A play whose square is
	// taken or off the board gives ERROR_INVALID_PLACEMENT.
	PlayError Validate(const FoundPlay &play, int &score);

private:
	Board board;
	bool firstPlay;
};
