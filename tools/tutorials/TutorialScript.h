#pragma once

#include <stddef.h>

class Game;

// Plays a tutorial's recorded game from a script, through the model's own operations, so that the
// saved game holds exactly what the rules accept. One command per line; "#" starts a comment:
//
//	tileset original             start the game with that tile set (the first command)
//	play 9 7 across 3 + 4 = 7    lay tiles from (row, column) rightwards or "down"; "." stands for
//	                             a square that already holds a tile; the play must be valid
//	pass                         end the turn without a play
//
// Tiles are named as the tools name them: "7", "-3", "1/2", "2^3", "+", "-", "x", "/", "=".
// Returns false with a message naming the line in error (errorSize bytes) on the first fault.
bool PlayTutorialScript(Game &game, const char *script, char *error, size_t errorSize);
