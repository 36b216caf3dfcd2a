/*
 * Takes a whole turn for the player to move: the best play found, else a swap, else a pass. Each
 * of these ends in one EndTurn call; a false result means none was made.
 */
#include "game/model/PlayFinderTurn.h"

#include "game/model/Game.h"

// The swap dialog lists at most this many tiles of a hand.
enum { MAX_SWAP_TILES = 9 };

bool TakeFinderTurn(Game &game, const FinderOptions &options, bool allowSwap, FinderTurn &turn)
{
	turn = FinderTurn();
	FinderOptions best = options;
	best.maxPlays = 1;
	if (!FindPlays(game, best, turn.search)) {
		return false;
	}

	if (turn.search.plays.length() > 0) {
		turn.kind = FinderTurnKind::Play;
		turn.play = turn.search.plays[0];
		turn.error = MakeFoundPlay(game, turn.play, turn.play.score == 0, turn.score);
		// The search and the validation must agree on the points before the turn may end.
		if (turn.error != ERROR_NONE || turn.score != turn.play.score) {
			return false;
		}
		game.EndTurn(turn.score, false, nullptr);
		return true;
	}

	const TileSet &tileSet = game.GetTileSet();
	int limit = tileSet.OperatorsLeft() + tileSet.NumbersLeft();
	if (allowSwap && limit > 0) {
		Player &player = game.GetPlayer(game.GetCurrentPlayer());
		array<int> symbols;
		for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
			int symbol = player.GetTileSymbol(slot);
			// Equal signs stay in the hand, and the tile set's remaining count caps the swap: with
			// 5 left and 8 eligible tiles, the first 5 by slot go.
			if (symbol == SYMBOL_NONE || symbol == SYMBOL_EQUALS || (int)symbols.length() >= limit ||
				symbols.length() >= MAX_SWAP_TILES) {
				continue;
			}
			symbols.add(player.TakeTile(slot).GetSymbol());
		}
		if (symbols.length() > 0) {
			turn.kind = FinderTurnKind::Swap;
			turn.swapped = (int)symbols.length();
			game.EndTurn(0, false, &symbols);
			return true;
		}
	}
	turn.kind = FinderTurnKind::Pass;
	game.EndTurn(0, true, nullptr);
	return true;
}
