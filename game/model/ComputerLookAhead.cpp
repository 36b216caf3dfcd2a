#include "game/model/ComputerLookAhead.h"

#include <math.h>

#include "game/model/Game.h"
#include "game/model/LeaveTable.h"

namespace {

// A small generator of its own: the draws must not touch the game's random numbers (the main
// thread's) and must follow from the seed alone.
uint32_t NextRandom(uint32_t &state)
{
	state ^= state << 13;
	state ^= state >> 17;
	state ^= state << 5;
	return state;
}

// Wins (counted over the deals) this close are the same to ChooseToWin, which lets the gain decide.
const double kSameWins = 0.01;

// Every rack holds ten tiles when the bags can fill it, one of them the equal sign.
enum { RACK_SYMBOLS = 9 };

// Fills a rack's symbols from the bags, which are drawn in order (drawn of them already are).
void Refill(array<int> &rack, const array<int> &bag, unsigned &drawn)
{
	while (rack.length() < RACK_SYMBOLS && drawn < bag.length()) {
		rack.add(bag[drawn++]);
	}
}

// One deal played out from the position after a candidate: the board's tiles of earlier turns and
// the candidate's, as one game on this thread that nothing else sees, each rack as its symbols
// other than the equal sign, which every rack holds one of at the start of its turn.
class PlayOutGame
{
public:
	PlayOutGame(const Game &source, const FoundPlay &play) : game(GameKind::Hotseat)
	{
		const Board &from = source.GetBoard();
		Board &board = game.GetBoard();
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				const Tile &tile = from.GetTile(row, column);
				if (!tile.IsEmpty() && !from.IsPlacedThisTurn(row, column)) {
					board.LayEarlierTile(tile, row, column);
				}
			}
		}
		Lay(play);
		board.SetFirstPlay(false);
		board.GetEvaluator().SetAllowNegative(from.GetEvaluator().GetAllowNegative());
	}

	// Plays the game on from the candidate, made by seat 0 of racks, until it ends or maxMoves
	// moves were made. The margin is seat 0's; complete: every search ran to the end.
	bool Run(array<int> racks[2], const array<int> &bag, unsigned drawn, const PlayOutOptions &options,
		FinderOptions &finder, double &margin, bool &complete)
	{
		margin = 0.0;
		complete = true;
		const int equalsPoints = Tile(SYMBOL_EQUALS).GetScore();
		if (drawn >= bag.length() && racks[0].length() == 0) {
			// The candidate went out.
			margin = 2.0 * (KeptPoints(racks[1]) + equalsPoints);
			return true;
		}
		unsigned passes = 0;
		for (unsigned move = 0; move < options.maxMoves; ++move) {
			const int seat = (int)((move + 1) % 2);
			const double sign = seat == 0 ? 1.0 : -1.0;
			const bool bagsEmpty = drawn >= bag.length();
			Player &player = game.GetPlayer(seat);
			player.ClearHand();
			player.AddTile(Tile(SYMBOL_EQUALS));
			for (int symbol : racks[seat]) {
				player.AddTile(Tile(symbol));
			}
			game.SetTurn((uint32_t)seat);
			const double left =
				std::chrono::duration<double, std::milli>(options.deadline - std::chrono::steady_clock::now()).count();
			if (left < 1.0) {
				// Out of time: the game stands where it is, which is not where it ends.
				complete = false;
				return true;
			}
			finder.budgetMs = (uint32_t)left;
			finder.budgetMs = options.searchMs && options.searchMs < finder.budgetMs ? options.searchMs : finder.budgetMs;
			FinderResult found;
			if (!FindPlays(game, finder, found)) {
				return false;
			}
			complete = complete && found.exhaustive;
			if (found.plays.length() == 0) {
				// No play: a pass (a swap while the bags hold tiles changes little of the score).
				if (bagsEmpty && ++passes >= 2) {
					margin -= KeptPoints(racks[0]) - KeptPoints(racks[1]);
					return true;
				}
				continue;
			}
			passes = 0;
			const FoundPlay &play = found.plays[0];
			Lay(play);
			margin += sign * play.score;
			for (unsigned i = 0; i < play.count; ++i) {
				racks[seat].remove(play.tiles[i].handSymbol);
			}
			Refill(racks[seat], bag, drawn);
			if (bagsEmpty && racks[seat].length() == 0) {
				margin += sign * 2.0 * (KeptPoints(racks[1 - seat]) + equalsPoints);
				return true;
			}
		}
		return true;
	}

private:
	void Lay(const FoundPlay &play)
	{
		for (unsigned i = 0; i < play.count; ++i) {
			game.GetBoard().LayEarlierTile(play.GetTile(i), play.tiles[i].row, play.tiles[i].column);
		}
	}

	Game game;
};

} // namespace

int BagCount(const Game &game)
{
	return game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft();
}

bool KeepsTiles(const array<int> &kept)
{
	for (int symbol : kept) {
		if (symbol != SYMBOL_NONE && symbol != SYMBOL_EQUALS) {
			return true;
		}
	}
	return false;
}

int KeptPoints(const array<int> &kept)
{
	int points = 0;
	for (int symbol : kept) {
		if (symbol != SYMBOL_NONE && symbol != SYMBOL_EQUALS) {
			points += Tile(symbol).GetScore();
		}
	}
	return points;
}

void CountUnseenTiles(const Game &game, const Player &player, int counts[SYMBOL_COUNT])
{
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		counts[symbol] = symbol == SYMBOL_EQUALS ? 0 : GetSymbolInfo(symbol).count;
	}
	auto see = [counts](Tile tile) {
		tile.RevertWildcard();
		const int symbol = tile.GetSymbol();
		if (IsValidSymbol(symbol) && counts[symbol] > 0) {
			--counts[symbol];
		}
	};
	const Board &board = game.GetBoard();
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			see(board.GetTile(row, column));
		}
	}
	for (const Tile &tile : player.GetHand()) {
		see(tile);
	}
}

bool PlayOut(const Game &game, const array<const FoundPlay *> &candidates, const PlayOutOptions &options,
	array<PlayedOut> &results)
{
	results.clear();
	const int mover = game.GetCurrentPlayer();
	if (mover == NO_PLAYER) {
		return false;
	}
	const Player &me = game.GetPlayer(mover);
	const Player &other = game.GetPlayer(1 - mover);
	int counts[SYMBOL_COUNT];
	CountUnseenTiles(game, me, counts);
	array<int> unseen;
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		for (int i = 0; i < counts[symbol]; ++i) {
			unseen.add(symbol);
		}
	}
	const bool known = BagCount(game) == 0;
	const unsigned held = (unsigned)(other.GetTileCount() - (other.HasEqualsTile() ? 1 : 0));
	const unsigned size = held < unseen.length() ? held : unseen.length();
	// The hand's tiles only: once the bags are empty its emptied slots stay, and a rack holding
	// them would never go out.
	array<int> rack = RackSymbols(me);
	rack.remove(SYMBOL_EQUALS);

	// The deals, the same for every candidate: the tiles not seen in an order drawn once, of which
	// the other rack holds the first.
	array<array<int>> deals;
	uint32_t state = options.seed | 1u;
	const unsigned first = known ? 0u : options.firstDeal;
	for (unsigned d = 0; d < first + (known ? 1u : options.deals); ++d) {
		array<int> deal = unseen;
		for (unsigned i = 0; i + 1 < deal.length(); ++i) {
			const unsigned pick = i + NextRandom(state) % (deal.length() - i);
			const int symbol = deal[pick];
			deal[pick] = deal[i];
			deal[i] = symbol;
		}
		if (d >= first) {
			deals.add(deal);
		}
	}

	FinderOptions finder;
	finder.maxPlays = 1;
	finder.threads = options.threads;
	finder.cancel = options.cancel;
	for (const FoundPlay *candidate : candidates) {
		if (std::chrono::steady_clock::now() >= options.deadline) {
			break;
		}
		array<int> kept = rack;
		for (unsigned i = 0; i < candidate->count; ++i) {
			kept.remove(candidate->tiles[i].handSymbol);
		}
		PlayedOut result;
		for (const array<int> &deal : deals) {
			array<int> racks[2] = { kept, array<int>() };
			for (unsigned i = 0; i < size; ++i) {
				racks[1].add(deal[i]);
			}
			array<int> bag;
			for (unsigned i = size; i < deal.length(); ++i) {
				bag.add(deal[i]);
			}
			// The mover's refill after the candidate comes first from the bags.
			unsigned drawn = 0;
			Refill(racks[0], bag, drawn);
			PlayOutGame played(game, *candidate);
			double margin = 0.0;
			bool complete = true;
			if (!played.Run(racks, bag, drawn, options, finder, margin, complete)) {
				return false;
			}
			result.margin += margin / deals.length();
			result.margins.add(margin);
			result.complete = result.complete && complete;
		}
		if (options.cancel && options.cancel->load()) {
			return false;
		}
		results.add(result);
	}
	return true;
}

bool EndsClose(double lead, const array<int> &scores, const array<PlayedOut> &results, double closeMargin)
{
	for (unsigned c = 0; c < results.length(); ++c) {
		for (double margin : results[c].margins) {
			const double ending = lead + scores[c] + margin;
			if (ending >= -closeMargin && ending <= closeMargin) {
				return true;
			}
		}
	}
	return false;
}

unsigned ChooseToWin(double lead, const array<int> &scores, const array<PlayedOut> &results, double spread)
{
	unsigned chosen = 0;
	double bestWins = 0.0;
	double bestGain = 0.0;
	for (unsigned c = 0; c < results.length(); ++c) {
		// A game played out with searches cut short looks other than it is.
		if (c > 0 && !results[c].complete) {
			continue;
		}
		double wins = 0.0;
		for (double margin : results[c].margins) {
			const double ending = lead + scores[c] + margin;
			wins += spread > 0.0 ? 0.5 * erfc(-ending / (spread * sqrt(2.0))) :
				ending > 0.0 ? 1.0 : ending == 0.0 ? 0.5 : 0.0;
		}
		const double gain = scores[c] + results[c].margin;
		if (c == 0 || wins > bestWins + kSameWins || (wins >= bestWins - kSameWins && gain > bestGain)) {
			chosen = c;
			bestWins = wins;
			bestGain = gain;
		}
	}
	return chosen;
}
