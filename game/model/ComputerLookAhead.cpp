#include "game/model/ComputerLookAhead.h"

#include "game/model/Game.h"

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

// The position after a candidate play with the other player to move: the board's tiles of earlier
// turns and the candidate's, as one game on this thread that nothing else sees.
class ReplyPosition
{
public:
	ReplyPosition(const Game &source, const FoundPlay &play, int mover) : game(GameKind::Hotseat), other(1 - mover)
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
		for (unsigned i = 0; i < play.count; ++i) {
			board.LayEarlierTile(play.GetTile(i), play.tiles[i].row, play.tiles[i].column);
		}
		board.SetFirstPlay(false);
		board.GetEvaluator().SetAllowNegative(from.GetEvaluator().GetAllowNegative());
		game.SetTurn((uint32_t)other);
	}

	// The other player's best reply with this rack (an equal sign and the symbols), and with
	// outGain added to a reply that lays every other tile; complete: the search ran to the end.
	bool BestReply(const array<int> &rack, bool withEquals, double outGain, const FinderOptions &options, double &best,
		bool &complete)
	{
		Player &player = game.GetPlayer(other);
		player.ClearHand();
		if (withEquals) {
			player.AddTile(Tile(SYMBOL_EQUALS));
		}
		for (int symbol : rack) {
			player.AddTile(Tile(symbol));
		}
		FinderResult found;
		if (!FindPlays(game, options, found)) {
			return false;
		}
		complete = found.exhaustive;
		best = 0.0;
		for (const FoundPlay &play : found.plays) {
			unsigned laid = 0;
			for (unsigned i = 0; i < play.count; ++i) {
				laid += play.tiles[i].handSymbol == SYMBOL_EQUALS ? 0 : 1;
			}
			const double value = play.score + (laid == rack.length() ? outGain : 0.0);
			best = value > best ? value : best;
		}
		return true;
	}

private:
	Game game;
	int other;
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

bool WeighReplies(const Game &game, const array<const FoundPlay *> &candidates, const array<array<int>> &kept,
	const ReplyOptions &options, array<WeighedReply> &replies)
{
	replies.clear();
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
	const bool withEquals = other.HasEqualsTile();
	const unsigned held = (unsigned)(other.GetTileCount() - (withEquals ? 1 : 0));
	const unsigned size = held < unseen.length() ? held : unseen.length();

	// The racks, drawn once for every candidate.
	array<array<int>> racks;
	uint32_t state = options.seed | 1u;
	for (unsigned r = 0; r < (known ? 1u : options.racks); ++r) {
		array<int> pool = unseen;
		array<int> rack;
		for (unsigned i = 0; i < size; ++i) {
			const unsigned pick = i + NextRandom(state) % (pool.length() - i);
			const int symbol = pool[pick];
			pool[pick] = pool[i];
			pool[i] = symbol;
			rack.add(symbol);
		}
		racks.add(rack);
	}

	FinderOptions finder;
	// Once the bags are empty, a reply that goes out may beat the top score: look at more.
	finder.maxPlays = known ? 16 : 1;
	finder.threads = options.threads;
	finder.cancel = options.cancel;
	for (unsigned c = 0; c < candidates.length(); ++c) {
		if (std::chrono::steady_clock::now() >= options.deadline) {
			break;
		}
		if (known && !KeepsTiles(kept[c])) {
			// Going out with the bags empty ends the game: there is no reply.
			replies.add(WeighedReply());
			continue;
		}
		const double outGain = known ? 2.0 * KeptPoints(kept[c]) : 0.0;
		ReplyPosition position(game, *candidates[c], mover);
		WeighedReply reply;
		for (const array<int> &rack : racks) {
			const double left = std::chrono::duration<double, std::milli>(options.deadline - std::chrono::steady_clock::now()).count();
			finder.budgetMs = (uint32_t)(left < 1.0 ? 1.0 : left);
			finder.budgetMs = options.searchMs && options.searchMs < finder.budgetMs ? options.searchMs : finder.budgetMs;
			double best = 0.0;
			bool complete = false;
			if (!position.BestReply(rack, withEquals, outGain, finder, best, complete)) {
				return false;
			}
			reply.mean += best / racks.length();
			reply.complete = reply.complete && complete;
		}
		if (options.cancel && options.cancel->load()) {
			return false;
		}
		replies.add(reply);
	}
	return true;
}
