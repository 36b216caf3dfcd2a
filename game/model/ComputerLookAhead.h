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

struct ReplyOptions
{
	// How many racks of the other player are drawn from the unseen tiles while the bags hold tiles;
	// once they are empty its rack is known and one suffices.
	unsigned racks = 2;
	// Seeds the draws, so that the same position always weighs the same racks.
	uint32_t seed = 0;
	// Finder threads and the limit of one reply search in milliseconds (0: none).
	unsigned threads = 0;
	uint32_t searchMs = 0;
	// No reply search starts after this moment.
	std::chrono::steady_clock::time_point deadline;
	const std::atomic<bool> *cancel = nullptr;
};

// What a candidate leaves the other player.
struct WeighedReply
{
	// Its best reply's points, meaned over the racks.
	double mean = 0.0;
	// Every search of it ran to the end. A search cut by its limit has seen only part of the board
	// and found less than there is: the mean is then too low to be compared with others.
	bool complete = true;
};

// For each candidate play of the player to move, in order: the other player's best reply on the
// board after it, meaned over racks drawn from the unseen tiles (the same racks for every
// candidate); once the bags are empty its one rack, and a reply that goes out also wins the points
// of what the candidate keeps (kept: the symbols each candidate keeps, -1 for a laid slot), twice;
// a candidate that goes out then has no reply (0).
// Candidates are weighed in order until the deadline: replies receives one entry per candidate
// weighed, so it may be shorter than candidates. Reads game only; the boards searched are scratch
// copies on this thread. False when cancelled.
bool WeighReplies(const Game &game, const array<const FoundPlay *> &candidates, const array<array<int>> &kept,
	const ReplyOptions &options, array<WeighedReply> &replies);
