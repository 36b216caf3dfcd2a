#pragma once

// Games for the screen and dialog tests, dealt from the tile sets of the mounted data files.

#include "game/model/Game.h"
#include "game/model/Player.h"
#include "game/model/Tile.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A started game of a kind with a tile set; not yet current. The caller owns it.
inline Game *NewGame(GameKind kind, const char *tileSet = "original")
{
	Game *game = new Game(kind);
	EXPECT_TRUE(game->StartGame(tileSet));
	return game;
}

// Replaces a player's hand by tiles of these symbols, in slot order.
inline void SetHand(Player &player, std::initializer_list<int> symbols)
{
	player.ClearHand();
	for (int symbol : symbols) {
		player.AddTile(Tile(symbol));
	}
}
