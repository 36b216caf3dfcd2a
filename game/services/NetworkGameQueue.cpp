/*
 * Holds waiting games in one shared first-in, first-out queue; a null game is ignored, so null
 * from TakeQueuedNetworkGame means empty.
 */
#include "game/services/NetworkGameQueue.h"

#include "game/model/Game.h"

#include "utils/array.h"

static array<Game *> sQueue;

void QueueNetworkGame(Game *game)
{
	if (game) {
		sQueue.add(game);
	}
}

Game *TakeQueuedNetworkGame()
{
	if (sQueue.length() == 0) {
		return nullptr;
	}
	Game *game = sQueue[0];
	sQueue.removeAt(0);
	return game;
}

void ClearQueuedNetworkGames()
{
	for (Game *game : sQueue) {
		delete game;
	}
	sQueue.clear();
}
