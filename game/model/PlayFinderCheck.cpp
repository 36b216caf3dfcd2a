#include "game/model/PlayFinderCheck.h"

#include "game/model/Game.h"
#include "game/model/PlayFinder.h"
#include "game/model/PlayObserver.h"

namespace {

// Takes the play observer away for its lifetime: a scratch commit is no play of the game.
class ObserverSetAside
{
public:
	ObserverSetAside() : saved(GetPlayObserver()) { SetPlayObserver(nullptr); }
	~ObserverSetAside() { SetPlayObserver(saved); }
	ObserverSetAside(const ObserverSetAside &) = delete;
	ObserverSetAside &operator=(const ObserverSetAside &) = delete;

private:
	PlayObserver *saved;
};

} // namespace

PlayChecker::PlayChecker(const Game &game) : firstPlay(game.GetBoard().IsFirstPlay())
{
	const Board &source = game.GetBoard();
	ObserverSetAside quiet;
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			const Tile &tile = source.GetTile(row, column);
			if (!tile.IsEmpty() && !source.IsPlacedThisTurn(row, column)) {
				board.PlaceTile(tile, row, column, false, true);
			}
		}
	}
	// Committed, the copied tiles belong to earlier turns, as they do on the game's board.
	board.CommitPlay(true);
	board.SetFirstPlay(firstPlay);
	board.GetEvaluator().SetAllowNegative(source.GetEvaluator().GetAllowNegative());
}

PlayError PlayChecker::Validate(const FoundPlay &play, int &score)
{
	score = 0;
	ObserverSetAside quiet;
	PlayError error = ERROR_NONE;
	unsigned laid = 0;
	for (; laid < play.count; ++laid) {
		const FoundTile &tile = play.tiles[laid];
		if (!board.PlaceTile(play.GetTile(laid), tile.row, tile.column, false, true)) {
			error = ERROR_INVALID_PLACEMENT;
			break;
		}
	}
	if (error == ERROR_NONE) {
		error = board.ValidatePlay(score, true, true);
	}
	// A refused play is still in the placed list; an accepted one was committed: take both off.
	for (unsigned i = 0; i < laid; ++i) {
		board.RecallTile(play.tiles[i].row, play.tiles[i].column, false);
		board.RecallTile(play.tiles[i].row, play.tiles[i].column, true);
	}
	board.SetFirstPlay(firstPlay);
	return error;
}
