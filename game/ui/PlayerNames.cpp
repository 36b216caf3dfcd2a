/*
 * Copies the player's name into the buffer, or numbers it when empty: index 1 gives "Player 2".
 */
#include "game/ui/PlayerNames.h"

#include "game/model/Game.h"

#include <SDL.h>

const char *GetShownPlayerName(const Game &game, int player, char *buffer, size_t size)
{
	const char *name = game.GetPlayer(player).GetName();
	if (name[0] != '\0') {
		SDL_strlcpy(buffer, name, size);
	} else {
		SDL_snprintf(buffer, size, "Player %d", player == 1 ? 2 : 1);
	}
	return buffer;
}
