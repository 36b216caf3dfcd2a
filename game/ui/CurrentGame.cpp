/*
 * Replaces or drops the game owned through gGame, telling only a replaced one Closed.
 */
#include "game/ui/CurrentGame.h"

#include "game/model/Game.h"

void MakeCurrentGame(Game *game)
{
	if (gGame && gGame != game) {
		gGame->SendGameEvent(GameEvent::Closed);
		delete gGame;
	}
	gGame = game;
}

void DiscardCurrentGame()
{
	Game *game = gGame;
	// Cleared before the delete, so code run by the destructor finds no current game.
	gGame = nullptr;
	delete game;
}
