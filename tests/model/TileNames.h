#pragma once

// Tiles written as trimmed symbol names separated by blanks ("1 2 + 3 = 1 5", "1/2 x 2^-1"); an
// unknown name fails the test and stands as SYMBOL_NONE.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/model/Tile.h"

// The symbols of a list of trimmed names.
inline std::vector<int> SymbolsOf(const char *names)
{
	std::vector<int> symbols;
	std::istringstream words(names);
	std::string word;
	while (words >> word) {
		int symbol = FindSymbolByTrimmedName(word.c_str());
		if (symbol < 0) {
			ADD_FAILURE() << "No tile named '" << word << "'";
		}
		symbols.push_back(symbol);
	}
	return symbols;
}

inline array<Tile> TilesOf(const char *names)
{
	array<Tile> tiles;
	for (int symbol : SymbolsOf(names)) {
		tiles.add(Tile(symbol));
	}
	return tiles;
}
