#include "game/model/PlayFinderCheck.h"

#include "game/model/Game.h"
#include "game/model/PlayFinder.h"
#include "game/model/PlayObserver.h"

PlayChecker::PlayChecker(const Game &game) : firstPlay(game.GetBoard().IsFirstPlay())
{
	const Board &source = game.GetBoard();
	// A scratch commit is no play of the game.
	PlayObserverAside quiet;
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
	tiles.clear();
	squares.clear();
	for (unsigned i = 0; i < play.count; ++i) {
		tiles.add(play.GetTile(i));
		squares.add(BoardPos{ play.tiles[i].row, play.tiles[i].column });
	}
	return ValidateTiles(true, score, nullptr);
}

PlayError PlayChecker::ValidateLaid(const Board &source, int &score, PlayFault *fault)
{
	tiles.clear();
	squares.clear();
	for (const BoardPos &square : source.GetPlaced()) {
		tiles.add(source.GetTile(square.row, square.column));
		squares.add(square);
	}
	return ValidateTiles(false, score, fault);
}

PlayError PlayChecker::ValidateTiles(bool allowZeroScore, int &score, PlayFault *fault)
{
	score = 0;
	PlayObserverAside quiet;
	PlayError error = ERROR_NONE;
	unsigned laid = 0;
	for (; laid < tiles.length(); ++laid) {
		if (!board.PlaceTile(tiles[laid], squares[laid].row, squares[laid].column, false, true)) {
			error = ERROR_INVALID_PLACEMENT;
			break;
		}
	}
	if (error == ERROR_NONE) {
		error = board.ValidatePlay(score, allowZeroScore, true, fault);
	}
	// A refused play is still in the placed list; an accepted one was committed: take both off.
	for (unsigned i = 0; i < laid; ++i) {
		board.RecallTile(squares[i].row, squares[i].column, false);
		board.RecallTile(squares[i].row, squares[i].column, true);
	}
	board.SetFirstPlay(firstPlay);
	return error;
}
