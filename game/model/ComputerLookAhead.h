#pragma once

#include <stdint.h>

#include <atomic>
#include <chrono>

#include "game/model/PlayFinder.h"
#include "game/model/Tile.h"
#include "utils/array.h"

class Game;
class Player;

// How many tiles the bags still hold.
int BagCount(const Game &game);
// Whether kept symbols (as in a rack: -1 for an empty slot) hold a tile other than the equal sign;
// without one, a player whose bags are empty is out.
bool KeepsTiles(const array<int> &kept);
// The points kept symbols count against their holder at the end of the game (wildcards as theirs).
int KeptPoints(const array<int> &kept);

// The tiles the player has not seen, by symbol: every tile of the set (the active table) less the
// board's and its own rack's, wildcards by their wildcard symbol and equal signs left out (every
// rack holds one). Once the bags are empty, these are exactly the other player's rack.
void CountUnseenTiles(const Game &game, const Player &player, int counts[SYMBOL_COUNT]);

struct PlayOutOptions
{
	// How many deals of the tiles not seen (the other rack, then the bags' order) each candidate is
	// played out on while the bags hold tiles; once they are empty the other rack is known and one
	// suffices.
	unsigned deals = 2;
	// The deals are numbered from this one: more deals for the same candidates go on from where the
	// first ones stopped, and every deal of a number is the same for every candidate.
	unsigned firstDeal = 0;
	// Seeds the deals, so that the same position always plays out the same way.
	uint32_t seed = 0;
	// The most moves played after the candidate; a game not over by then counts as it stands.
	unsigned maxMoves = 6;
	// Finder threads and the limit of one search in milliseconds (0: none).
	unsigned threads = 0;
	uint32_t searchMs = 0;
	// No search starts after this moment.
	std::chrono::steady_clock::time_point deadline;
	const std::atomic<bool> *cancel = nullptr;
};

// How a candidate's game went on.
struct PlayedOut
{
	// The mover's points less the other player's from the move after the candidate to the end of
	// the game (the end's settlement included), meaned over the deals.
	double margin = 0.0;
	// The same on each deal, in order.
	array<double> margins;
	// Every search ran to the end. A search cut by its limit has seen only part of the board and
	// found less than there is: such a margin cannot be compared with others.
	bool complete = true;
};

// For each candidate play of the player to move, in order: the rest of the game after it, with
// both players making their highest-scoring play every move (the mover's rack refilled from the
// bags), on deals of the tiles the mover has not seen (the same deals for every candidate): the
// other rack first, then the bags in order. Going out with the bags empty wins the other rack's
// points from its holder; two passes in a row with the bags empty cost each its own.
// Candidates are played out in order until the deadline: results receives one entry per candidate
// played out, so it may be shorter than candidates. Reads game only; the boards searched are
// scratch copies on this thread. False when cancelled.
bool PlayOut(const Game &game, const array<const FoundPlay *> &candidates, const PlayOutOptions &options,
	array<PlayedOut> &results);

// Whether a candidate's game played out on some deal ends within closeMargin points of a tie. lead:
// the mover's points less the other player's before its move; scores: each candidate's points.
bool EndsClose(double lead, const array<int> &scores, const array<PlayedOut> &results, double closeMargin);

// Which candidate played out to take (an index into results; 0 when it is empty): only a won
// game counts, so the one whose games end won on the most deals (a draw half a win), and among
// those the one that gains the most (its score and its played-out margin). spread: how far, in
// points, a game played out may end from where it really would (0: it ends there); each deal then
// counts as the chance of a win within that spread. A candidate whose play-out was cut short
// does not displace the first.
unsigned ChooseToWin(double lead, const array<int> &scores, const array<PlayedOut> &results, double spread);
