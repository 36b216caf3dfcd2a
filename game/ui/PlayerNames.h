#pragma once

#include <stddef.h>

class Game;

// The name a player of the game is shown by: its own, or "Player 1" / "Player 2" when it has none
// (players of a Play & Pass game may never have been asked). Written into buffer; returns buffer.
const char *GetShownPlayerName(const Game &game, int player, char *buffer, size_t size);
