#include "game/model/ComputerPlayer.h"

#include <chrono>
#include <functional>

#include "game/model/ComputerLookAhead.h"
#include "game/model/Game.h"
#include "game/model/LeaveTable.h"

namespace {

// The swap dialog lists at most this many tiles of a hand.
enum { MAX_SWAP_TILES = 9 };

// How many plays of each length Expert weighs, and how many lengths below the longest best play.
enum { kExpertPlays = 16, kExpertShorterLengths = 4 };
// Of those, how many of the best by equity it plays out to the end of the game, on how many deals
// of the tiles it has not seen; once the bags are empty the other rack is known and more
// candidates fit. It does so only near the end, when the bags hold at most this many tiles: there
// who empties the bags and who then goes out first decides a move's worth of points, which no
// leave value sees; earlier, deals drawn from the many unseen tiles say too little of the game's
// course to beat equity alone.
enum { kPlayOutCandidates = 4, kPlayOutDeals = 2, kEndgamePlayOutCandidates = 8, kPlayOutBagTiles = 10 };
// When a game played out ends within this many points of a tie while the bags hold tiles, two deals
// say too little of who wins it (ChooseToWin): this many more deals are played out. The deals are
// the seat's guesses at the unseen tiles, and greedy play stands in for both players: a game
// played out ends within about kWinSpread points of where it would.
enum { kCloseMargin = 100, kCloseDeals = 6 };
const double kWinSpread = 40.0;

// How many of the best plays each level looks at, and the most tiles it lays.
struct LevelSearch
{
	unsigned maxPlays;
	unsigned maxTiles;
	uint32_t budgetMs;
};
const LevelSearch kLevelSearch[NUM_COMPUTER_LEVELS] = {
	{ 30, 4, 600 },	  // Easy: short plays only, of which it takes a weak one
	// Medium: the best play of a few tiles, which is good but seldom the best. Keeping one play
	// lets the search pass over most of the rest, so it thinks no longer than Hard.
	{ 1, 7, 1000 },
	{ 1, 0, 1500 },	  // Hard
	// Expert: the best plays, and the best of each of a few shorter lengths (AddShorterPlays),
	// weighed with what they keep.
	{ kExpertPlays, 0, 1500 },
};

// A number that follows from the position alone, so that a level that picks among plays picks the
// same in the same position (and a match replays exactly for a seed).
uint32_t HashPosition(const Game &game, const Player &player)
{
	uint32_t hash = 2166136261u;
	auto mix = [&hash](uint32_t value) {
		for (int i = 0; i < 4; ++i) {
			hash = (hash ^ ((value >> (8 * i)) & 0xFF)) * 16777619u;
		}
	};
	mix(game.GetTurn());
	for (const Tile &tile : player.GetHand()) {
		mix((uint32_t)tile.GetSymbol());
	}
	const Board &board = game.GetBoard();
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			if (!board.GetTile(row, column).IsEmpty()) {
				mix((uint32_t)(row * BOARD_SIZE + column));
				mix((uint32_t)board.GetTile(row, column).GetSymbol());
			}
		}
	}
	return hash;
}

// The points of the tiles the player to move has not seen. Once the bags are empty, that is the
// other rack, as a player who counts the tiles knows it.
int UnseenPoints(const Game &game, const Player &player)
{
	int counts[SYMBOL_COUNT];
	CountUnseenTiles(game, player, counts);
	int points = 0;
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		points += counts[symbol] * Tile(symbol).GetScore();
	}
	return points;
}

// The worth of keeping symbols: the learned leave while the bags can refill the rack. Once they are
// empty, the points the kept tiles will cost at the end; and going out wins the other rack's points,
// which the other player loses (unseen: what the tiles not seen are worth).
double KeptWorth(const Game &game, const LeaveTable *leaves, const array<int> &kept, int unseen)
{
	if (BagCount(game) == 0) {
		return KeepsTiles(kept) ? -KeptPoints(kept) : 2.0 * unseen;
	}
	return leaves ? leaves->Value(kept) : 0.0;
}

// Every tile but the equal sign, up to what the dialog and the bags allow.
void SwapAll(const Player &player, int limit, array<int> &slots)
{
	slots.clear();
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		int symbol = player.GetTileSymbol(slot);
		if (symbol != SYMBOL_NONE && symbol != SYMBOL_EQUALS && (int)slots.length() < limit &&
			slots.length() < MAX_SWAP_TILES) {
			slots.add(slot);
		}
	}
}

// The swap that keeps the most worth: starting from keeping everything, gives back one tile at a
// time while that raises the worth of what is kept. Returns the worth kept; slots empty when no
// tile is worth giving back.
double BestSwap(const Game &game, const LeaveTable &leaves, const Player &player, array<int> &slots)
{
	const int limit = BagCount(game) < MAX_SWAP_TILES ? BagCount(game) : MAX_SWAP_TILES;
	array<int> kept;
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		kept.add(player.GetTileSymbol(slot));
	}
	slots.clear();
	double worth = leaves.Value(kept);
	while ((int)slots.length() < limit) {
		int bestSlot = -1;
		double bestWorth = worth;
		for (unsigned slot = 0; slot < kept.length(); ++slot) {
			int symbol = kept[slot];
			if (symbol == SYMBOL_NONE || symbol == SYMBOL_EQUALS) {
				continue;
			}
			kept[slot] = SYMBOL_NONE;
			double value = leaves.Value(kept);
			kept[slot] = symbol;
			if (value > bestWorth) {
				bestWorth = value;
				bestSlot = (int)slot;
			}
		}
		if (bestSlot < 0) {
			break;
		}
		kept[(unsigned)bestSlot] = SYMBOL_NONE;
		slots.add(bestSlot);
		worth = bestWorth;
	}
	return worth;
}

// The best plays of one length are mostly one equation written in its several orders, which keep
// the same tiles. Plays that keep more of the rack come from searches limited to fewer tiles: for
// each of a few lengths below the longest best play, its best plays join the list (within what is
// left of the time limit). Near the end also the longest plays that leave tiles in the bags, which
// the play-out needs to weigh against emptying them.
void AddShorterPlays(const Game &game, const FinderOptions &options, FinderResult &found)
{
	unsigned longest = 0;
	for (const FoundPlay &play : found.plays) {
		longest = play.count > longest ? play.count : longest;
	}
	array<int> lengths;
	for (int tiles = (int)longest - 1; tiles >= 2 && tiles + kExpertShorterLengths >= (int)longest; --tiles) {
		lengths.add(tiles);
	}
	const int bag = BagCount(game);
	if (bag > 1 && bag <= kPlayOutBagTiles && bag - 1 + kExpertShorterLengths < (int)longest) {
		lengths.add(bag - 1);
	}
	FinderOptions shorter = options;
	for (int tiles : lengths) {
		if (options.budgetMs != 0) {
			if (found.elapsedMs >= options.budgetMs) {
				break;
			}
			shorter.budgetMs = options.budgetMs - (uint32_t)found.elapsedMs;
		}
		shorter.maxTiles = (unsigned)tiles;
		FinderResult more;
		if (!FindPlays(game, shorter, more)) {
			break;
		}
		found.elapsedMs += more.elapsedMs;
		found.exhaustive = found.exhaustive && more.exhaustive;
		for (const FoundPlay &play : more.plays) {
			found.plays.add(play);
		}
	}
}

// Two plays that lay the same squares for the same points and keep the same tiles (one equation
// in two orders) leave the other player much the same board: only the first of them is weighed.
bool SamePlayShape(const FoundPlay &a, const array<int> &keptA, const FoundPlay &b, const array<int> &keptB)
{
	if (a.score != b.score || a.count != b.count) {
		return false;
	}
	for (unsigned i = 0; i < a.count; ++i) {
		if (a.tiles[i].row != b.tiles[i].row || a.tiles[i].column != b.tiles[i].column) {
			return false;
		}
	}
	array<int> left = keptA;
	for (int symbol : keptB) {
		if (symbol != SYMBOL_NONE && !left.remove(symbol)) {
			return false;
		}
	}
	for (int symbol : left) {
		if (symbol != SYMBOL_NONE) {
			return false;
		}
	}
	return true;
}

// Picks up to wanted distinct plays (SamePlayShape) in equity order: the best, the best that
// leaves tiles in the bags (bag: how many they hold), the best of each other length, then the
// next best; so that plays which empty the bags and plays which do not are both among them.
void PickCandidates(const array<FoundPlay> &plays, const array<array<int>> &kept, const array<unsigned> &order,
	int bag, unsigned wanted, array<unsigned> &picked)
{
	// Adds the plays that pass, in order, one only when once is set.
	auto pick = [&](const std::function<bool(const FoundPlay &)> &passes, bool once) {
		for (unsigned i = 0; i < order.length() && picked.length() < wanted; ++i) {
			const unsigned index = order[i];
			bool seen = !passes(plays[index]);
			for (unsigned p = 0; p < picked.length() && !seen; ++p) {
				seen = picked[p] == index || SamePlayShape(plays[picked[p]], kept[picked[p]], plays[index], kept[index]);
			}
			if (!seen) {
				picked.add(index);
				if (once) {
					return;
				}
			}
		}
	};
	auto any = [](const FoundPlay &) { return true; };
	pick(any, true);
	pick([bag](const FoundPlay &play) { return (int)play.count < bag; }, true);
	pick([&](const FoundPlay &play) {
		for (unsigned index : picked) {
			if (plays[index].count == play.count) {
				return false;
			}
		}
		return true;
	}, false);
	pick(any, false);
}

// Expert: the play of the highest equity (score plus the worth of what it keeps); near the end,
// among a few distinct plays of the best equity, the one whose games played out to the end it wins
// most often, and of those the one that gains the most. The index of the play; -1 when cancelled.
int ChooseExpertPlay(const Game &game, const LeaveTable *leaves, const array<FoundPlay> &plays, int unseen,
	const PlayOutOptions &playOut)
{
	const array<int> rack = RackSymbols(game.GetPlayer(game.GetCurrentPlayer()));
	array<double> equity;
	array<array<int>> kept;
	array<unsigned> order;
	for (unsigned i = 0; i < plays.length(); ++i) {
		kept.add(KeptAfter(rack, plays[i]));
		equity.add(plays[i].score + KeptWorth(game, leaves, kept[i], unseen));
		// Best equity first; among equals the finder's order, which is the position's own.
		unsigned at = order.length();
		while (at > 0 && equity[order[at - 1]] < equity[i]) {
			--at;
		}
		order.insert(i, at);
	}
	if (order.length() == 0) {
		return -1;
	}
	const int bag = BagCount(game);
	const unsigned wanted = bag == 0 ? kEndgamePlayOutCandidates : bag <= kPlayOutBagTiles ? kPlayOutCandidates : 1;
	array<unsigned> picked;
	PickCandidates(plays, kept, order, bag, wanted, picked);
	if (picked.length() == 1) {
		return (int)picked[0];
	}
	array<const FoundPlay *> candidates;
	for (unsigned index : picked) {
		candidates.add(&plays[index]);
	}
	array<PlayedOut> results;
	if (!PlayOut(game, candidates, playOut, results)) {
		return -1;
	}
	// The seat's lead before its move: with a candidate's score and its played-out margin, the
	// game's final margin.
	const int mover = game.GetCurrentPlayer();
	const double lead = game.GetPlayer(mover).GetScore() - game.GetPlayer(1 - mover).GetScore();
	array<int> scores;
	for (unsigned index : picked) {
		scores.add(plays[index].score);
	}
	if (bag > 0 && EndsClose(lead, scores, results, kCloseMargin)) {
		PlayOutOptions more = playOut;
		more.firstDeal = playOut.deals;
		more.deals = kCloseDeals;
		array<PlayedOut> extra;
		if (!PlayOut(game, candidates, more, extra)) {
			return -1;
		}
		// The deals must be the same for every candidate compared: more deals only when all got them.
		const bool allGotThem = extra.length() == results.length();
		for (unsigned c = 0; allGotThem && c < results.length(); ++c) {
			PlayedOut &result = results[c];
			for (double margin : extra[c].margins) {
				result.margins.add(margin);
			}
			result.margin = (result.margin * playOut.deals + extra[c].margin * kCloseDeals) / result.margins.length();
			result.complete = result.complete && extra[c].complete;
		}
	}
	return (int)picked[ChooseToWin(lead, scores, results, bag > 0 ? kWinSpread : 0.0)];
}

} // namespace

uint32_t GetComputerBudget(ComputerLevel level)
{
	int index = (int)level;
	return index >= 0 && index < NUM_COMPUTER_LEVELS ? kLevelSearch[index].budgetMs : kLevelSearch[0].budgetMs;
}

bool ChooseComputerMove(const Game &game, ComputerLevel level, const LeaveTable *leaves,
	const ComputerOptions &options, ComputerMove &move)
{
	move = ComputerMove();
	const auto start = std::chrono::steady_clock::now();
	const int index = (int)level >= 0 && (int)level < NUM_COMPUTER_LEVELS ? (int)level : 0;
	const LevelSearch &search = kLevelSearch[index];
	FinderOptions finder;
	finder.maxPlays = search.maxPlays;
	finder.maxTiles = search.maxTiles;
	finder.budgetMs = options.budgetMs ? options.budgetMs : search.budgetMs;
	finder.threads = options.threads;
	finder.cancel = options.cancel;
	auto cancelled = [&options]() { return options.cancel && options.cancel->load(); };
	FinderResult found;
	if (!FindPlays(game, finder, found)) {
		return false;
	}
	if (found.plays.length() == 0 && finder.maxTiles != 0) {
		// No short play: a longer one rather than a swap.
		finder.maxTiles = 0;
		double spent = found.elapsedMs;
		FindPlays(game, finder, found);
		found.elapsedMs += spent;
	}
	if (level == ComputerLevel::Expert) {
		AddShorterPlays(game, finder, found);
	}
	if (cancelled()) {
		return false;
	}
	move.exhaustive = found.exhaustive;
	const Player &player = game.GetPlayer(game.GetCurrentPlayer());
	const unsigned count = found.plays.length();
	const uint32_t hash = HashPosition(game, player);
	const int unseen = level == ComputerLevel::Expert ? UnseenPoints(game, player) : 0;

	int chosen = -1;
	if (count > 0) {
		switch (level) {
		case ComputerLevel::Easy:
			// The weaker half of the short plays it found.
			chosen = (int)(count / 2 + hash % (count - count / 2));
			break;
		case ComputerLevel::Medium:
		case ComputerLevel::Hard:
			chosen = 0;
			break;
		case ComputerLevel::Expert: {
			// The play-outs get a share of the level's time on top of the search for its own plays,
			// and a short limit for each search.
			PlayOutOptions playOut;
			playOut.deals = kPlayOutDeals;
			playOut.seed = hash;
			playOut.threads = options.threads;
			playOut.searchMs = finder.budgetMs / 10;
			playOut.deadline = start + std::chrono::milliseconds(finder.budgetMs / 5 * 6);
			playOut.cancel = options.cancel;
			chosen = ChooseExpertPlay(game, leaves, found.plays, unseen, playOut);
			if (chosen < 0) {
				return false;
			}
			break;
		}
		}
	}
	move.elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
	if (chosen >= 0) {
		move.kind = FinderTurnKind::Play;
		move.play = found.plays[(unsigned)chosen];
		move.equity = level == ComputerLevel::Expert ?
			move.play.score + KeptWorth(game, leaves, KeptAfter(RackSymbols(player), move.play), unseen) :
			move.play.score;
	}

	const int bag = BagCount(game);
	if (bag > 0 && level == ComputerLevel::Expert && leaves && leaves->loaded) {
		array<int> slots;
		double worth = BestSwap(game, *leaves, player, slots);
		if (slots.length() > 0 && (chosen < 0 || worth > move.equity)) {
			move.kind = FinderTurnKind::Swap;
			move.swapSlots = slots;
			move.equity = worth;
			return true;
		}
	}
	if (chosen < 0 && bag > 0) {
		SwapAll(player, bag, move.swapSlots);
		move.kind = move.swapSlots.length() > 0 ? FinderTurnKind::Swap : FinderTurnKind::Pass;
	}
	return true;
}

PlayError LayComputerPlay(Game &game, const FoundPlay &play, int &score)
{
	// The board takes tiles only from the player at this machine; the computer's seat is not, so
	// it stands in for the laying of the play (the seat is given back before the turn ends).
	const int local = game.GetLocalPlayer();
	game.SetLocalPlayer(game.GetCurrentPlayer());
	PlayError error = MakeFoundPlay(game, play, play.score == 0, score);
	game.SetLocalPlayer(local);
	return error;
}

PlayError MakeComputerMove(Game &game, const ComputerMove &move, int &score)
{
	score = 0;
	const int current = game.GetCurrentPlayer();
	if (current == NO_PLAYER) {
		return ERROR_INVALID_PLACEMENT;
	}
	switch (move.kind) {
	case FinderTurnKind::Play: {
		PlayError error = LayComputerPlay(game, move.play, score);
		if (error == ERROR_NONE) {
			game.EndTurn(score, false, nullptr);
		}
		return error;
	}
	case FinderTurnKind::Swap: {
		Player &player = game.GetPlayer(current);
		for (int slot : move.swapSlots) {
			int symbol = player.GetTileSymbol(slot);
			if (symbol == SYMBOL_NONE || symbol == SYMBOL_EQUALS) {
				return ERROR_INVALID_PLACEMENT;
			}
		}
		array<int> symbols;
		for (int slot : move.swapSlots) {
			symbols.add(player.TakeTile(slot).GetSymbol());
		}
		game.EndTurn(0, false, &symbols);
		return ERROR_NONE;
	}
	case FinderTurnKind::Pass:
		game.EndTurn(0, true, nullptr);
		return ERROR_NONE;
	}
	return ERROR_NONE;
}
