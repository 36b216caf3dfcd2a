/*
 * Shows or hides the system pointer right after VirtualTile has recorded what the cursor holds.
 */
#include "game/ui/GameCursor.h"

#include <SDL.h>

void GameCursor::Clear()
{
	VirtualTile::Clear();
	SDL_ShowCursor(SDL_ENABLE);
}

void GameCursor::SetHand(int index)
{
	VirtualTile::SetHand(index);
	SDL_ShowCursor(SDL_DISABLE);
}

void GameCursor::SetBoard(int row, int column)
{
	VirtualTile::SetBoard(row, column);
	SDL_ShowCursor(SDL_DISABLE);
}
