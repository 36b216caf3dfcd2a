#pragma once

#include <string>

#include "game/model/Serializable.h"
#include "game/model/Tile.h"
#include "utils/array.h"

// The most tiles a set may deal: the saved form counts both bags in one byte.
enum { MAX_TILESET_TILES = 255 };

// One tile set of "Game/tilesets.xml" with its two bags of undrawn tiles: operators (52-55) and
// numbers (every other symbol). Loading a set fills the active symbol table (counts and scores).
class TileSet : public Serializable
{
public:
	TileSet() = default;

	// Loads the named set (the name compared without regard to case): resets the active table, fills
	// it from the file, fills both bags. False, after reporting why, when the file or the set cannot
	// be read; the table then holds what was read so far and the bags are unchanged.
	bool Load(const char *name);

	// Reads only the texts and description of the named set, for screens that show them: the active
	// table and the bags are not touched. False, after reporting, when the set cannot be found.
	bool LoadTexts(const char *name);

	// Appends each symbol to its bag (52-55 to the operators, others to the numbers).
	void ReturnTiles(const array<int> &symbols);

	// Empty out, then draw up to count tiles at random from one bag or from both together.
	// Drawn tiles leave the bag; a count of 0 or less draws nothing.
	void DrawOperators(int count, array<Tile> &out);
	void DrawNumbers(int count, array<Tile> &out);
	void DrawTiles(int count, array<Tile> &out);

	const char *GetName() const { return name.c_str(); }
	const char *GetText() const { return text.c_str(); }
	const char *GetFullText() const { return fullText.c_str(); }
	const char *GetDescription() const { return description.c_str(); }
	int OperatorsLeft() const { return (int)operators.length(); }
	int NumbersLeft() const { return (int)numbers.length(); }
	const array<int> &GetOperatorBag() const { return operators; }
	const array<int> &GetNumberBag() const { return numbers; }

	// Serializable: the name, a one-byte count and the bags' symbols. Writing fails when the bags
	// hold more than MAX_TILESET_TILES. Reading loads the set by its stored name (the scores come
	// from the current data) and restores the bags; a name that no longer loads, or a bag byte that
	// names no symbol, is Corrupt.
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	// Finds the set's element and copies its texts; with loadTable, also fills the active table
	// and the bags. Load and LoadTexts both come here.
	bool LoadFromData(const char *requested, bool loadTable);

	std::string name;
	std::string text;
	std::string fullText;
	std::string description;
	array<int> operators;
	array<int> numbers;
};
