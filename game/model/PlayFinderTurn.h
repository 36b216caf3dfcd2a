#pragma once

#include "game/model/PlayError.h"
#include "game/model/PlayFinder.h"

class Game;

// What a turn taken by the finder did.
enum class FinderTurnKind
{
	Play,
	Swap,
	Pass
};

struct FinderTurn
{
	FinderTurnKind kind = FinderTurnKind::Pass;
	// The play made (kind Play), as the finder found it.
	FoundPlay play;
	// The points the game's validation gave the play.
	int score = 0;
	// Tiles given back to the bags (kind Swap).
	int swapped = 0;
	// The search behind the turn (its plays list holds at most the best play).
	FinderResult search;
	// ERROR_NONE, or why the game refused the finder's play; the turn was then not ended.
	PlayError error = ERROR_NONE;
};

// Takes the whole turn of the player to move: the best play the finder finds (within
// options.budgetMs; options.maxPlays is taken as 1), made through the board's validation and
// Game::EndTurn; without a play, a swap of every tile of the hand but the equal sign (no more than
// the swap dialog allows: nine, and no more than the bags hold) when allowSwap is set and the bags
// are not empty, otherwise a pass. False, with the turn not ended, when nobody is to move or the game
// refused the play or scored it otherwise than the finder did (turn.error tells which: a differing
// score gives ERROR_NONE with turn.score set; the play then stands on the board).
bool TakeFinderTurn(Game &game, const FinderOptions &options, bool allowSwap, FinderTurn &turn);
