#pragma once

#include <stdio.h>

class Tile;

// What every sumlet-tool command shares: the data directory and the names of tiles.

// Takes "--data DIR" out of argv (argc shrinks), initialises the virtual file system and mounts DIR
// read-only (by default the game's data archive, else the source tree's data directory), so that
// "Game/tilesets.xml" is found.
// False, after a message on standard error, when that fails.
bool MountDataDirectory(int &argc, char **argv);
void UnmountDataDirectory();

// The usage line of the data option, for the commands' usage texts.
extern const char kDataOptionUsage[];

// A tile's name on the command line and in output: its symbol's trimmed name ("7", "-3", "2^-3",
// "1/2", "+", "x", "=", "blank" for the blank, "S" for the scoring blank); "" for no tile.
const char *GetTileName(const Tile &tile);
// The symbol a tile name stands for, or -1.
int ParseTileName(const char *name);

// Writes text as a JSON string literal, quotes included.
void PrintJsonString(FILE *out, const char *text);

// A short text for a SerialResult code.
const char *GetSerialResultMessage(int result);

// Reads a non-negative decimal number of 32 bits; false for anything else.
bool ParseToolNumber(const char *text, unsigned &value);
