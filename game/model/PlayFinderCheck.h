#pragma once

#include "game/model/Board.h"
#include "game/model/PlayError.h"

class Game;
struct FoundPlay;
struct PlayFault;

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
	// The same for the tiles laid this turn on the game's board, judged as the Play button will:
	// a zero score is refused (ERROR_EXPRESSION_ONLY, score 0). fault, when given, says where a
	// refused play went wrong.
	PlayError ValidateLaid(const Board &source, int &score, PlayFault *fault);

private:
	// Lays tiles[i] on squares[i], validates, and takes them all off again.
	PlayError ValidateTiles(bool allowZeroScore, int &score, PlayFault *fault);

	Board board;
	bool firstPlay;
	// The play being validated, kept so that their storage serves every call.
	array<Tile> tiles;
	array<BoardPos> squares;
};
