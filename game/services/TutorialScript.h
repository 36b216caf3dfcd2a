#pragma once

#include <stddef.h>

class Game;

// Plays a tutorial's game from a script, through the model's own operations, so that the game holds
// exactly what the rules accept: the recorded tutorials' games, and the positions the player
// plays from in a tutorial of plays. One command per line (";" ends a line too, for a script
// written in one attribute); "#" starts a comment:
//
//	tileset original             start the game with that tile set (the first command)
//	play 9 7 across 3 + 4 = 7    lay tiles from (row, column) rightwards or "down"; "." stands for
//	                             a square that already holds a tile; the play must be valid
//	pass                         end the turn without a play
//	hand 3 4 + = 7               the player to move holds these tiles: its hand goes back to the
//	                             bags and each tile is drawn from them (made when none is left)
//	empty                        every tile left in the bags is taken out (the game's last turns)
//
// Tiles are named as the tools name them: "7", "-3", "1/2", "2^3", "+", "-", "x", "/", "=", and
// "blank" and "S" for the wildcards.
// Returns false with a message naming the line in error (errorSize bytes) on the first fault.
bool PlayTutorialScript(Game &game, const char *script, char *error, size_t errorSize);
