#pragma once

#include <stdint.h>

#include <atomic>

#include "game/model/ComputerLevel.h"
#include "game/model/PlayError.h"
#include "game/model/PlayFinder.h"
#include "game/model/PlayFinderTurn.h"
#include "utils/array.h"

class Game;
class LeaveTable;

struct ComputerOptions
{
	// Threads of the finder; 0: one per processor.
	unsigned threads = 0;
	// The finder's time limit in milliseconds; 0: the level's own (GetComputerBudget). Expert's
	// play-out of the game's end takes up to a fifth of it more.
	uint32_t budgetMs = 0;
	// Set by another thread to give the decision up soon (ChooseComputerMove then fails); null: never.
	const std::atomic<bool> *cancel = nullptr;
};

// What the computer decided for its turn.
struct ComputerMove
{
	FinderTurnKind kind = FinderTurnKind::Pass;
	// The play (kind Play), as the finder found it.
	FoundPlay play;
	// The rack slots whose tiles go back to the bags (kind Swap).
	array<int> swapSlots;
	// Expert: the move's score plus the worth of what it keeps; the other levels: its score.
	double equity = 0.0;
	// How long the decision took (wall clock), and whether its search for its own plays was complete.
	double elapsedMs = 0.0;
	bool exhaustive = true;
};

// The finder's time limit a level thinks within by default, in milliseconds.
uint32_t GetComputerBudget(ComputerLevel level);

// Decides the move of the player to move at the level. It looks only at what a player in that seat
// can know: the board, its own rack and how many tiles the bags still hold — never the other
// player's rack or the order of the bags. Easy picks among the weaker short plays, Medium the
// highest score of at most 7 tiles (a longer play only when there is no such play), Hard the
// highest score, Expert the highest equity with leaves, and near the end (the bags holding a rack's
// worth at most) the play whose game goes on best when played out to its end (PlayOut: on deals of
// the tiles it has not seen, or once the bags are empty on the other rack, which those tiles then
// are), among its few best plays by equity; it swaps when keeping the best part of the rack is
// worth more than any play. Leaves may be null or empty: every leave
// is then worth 0. Without a play it swaps (when the bags hold tiles) or passes.
// The same position always gives the same decision. Only reads game, so it may run on another
// thread while nothing changes the game. False when nobody is to move or it was cancelled.
bool ChooseComputerMove(const Game &game, ComputerLevel level, const LeaveTable *leaves,
	const ComputerOptions &options, ComputerMove &move);

// Lays and validates the play for the player to move (MakeFoundPlay), also when that player is not
// the one at this machine; the turn is not ended. ERROR_NONE with score set, or the refusal with
// the hand whole.
PlayError LayComputerPlay(Game &game, const FoundPlay &play, int &score);

// Makes the decided move as the player to move: lays and validates the play (MakeFoundPlay) and
// ends the turn with its score, or swaps the slots' tiles, or passes. ERROR_NONE with score set on
// success; otherwise the game's refusal, with the turn not ended and the hand whole.
PlayError MakeComputerMove(Game &game, const ComputerMove &move, int &score);
