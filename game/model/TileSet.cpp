/*
 * Finds one named set in the tile set file and turns it into the active symbol table and two bags
 * of undrawn symbols. Load and LoadTexts share LoadFromData, whose flag decides whether the table
 * and bags are rebuilt or just the texts are taken. The bags then shrink through the draw methods
 * and grow through ReturnTiles, which picks the bag for each symbol. The symbol table lives
 * outside the object, so loading a second TileSet overwrites the counts and scores set by the
 * first.
 */
#include "game/model/TileSet.h"

#include <SDL.h>

#include <stdlib.h>

#include "utils/LoadXML.h"
#include "utils/ReportError.h"

static const char kTileSetsFile[] = "Game/tilesets.xml";
static const SerializableInfo kTileSetInfo = { "TileSet", 1, 1 };

// Longest stored name read back, terminator included.
enum { MAX_TILESET_NAME = 1024 };
// The largest tile score a set may give, either sign.
static const int kMaxTileScore = 1000;

const SerializableInfo *TileSet::GetInfo() const
{
	return &kTileSetInfo;
}

bool TileSet::Load(const char *requested)
{
	return LoadFromData(requested, true);
}

bool TileSet::LoadTexts(const char *requested)
{
	return LoadFromData(requested, false);
}

static const char *GetAttribute(rapidxml::xml_node<> *node, const char *name)
{
	// The 0 makes rapidxml measure the name itself, and false makes the match ignore case.
	rapidxml::xml_attribute<> *attribute = node->first_attribute(name, 0, false);
	return attribute ? attribute->value() : nullptr;
}

// Reads the Tile elements of a set into the active table. False after reporting the first fault.
static bool LoadSymbolTable(rapidxml::xml_node<> *set)
{
	for (rapidxml::xml_node<> *node = set->first_node("Tile", 0, false); node;
		 node = node->next_sibling("Tile", 0, false)) {
		const char *symbolName = GetAttribute(node, "symbol");
		if (!symbolName) {
			ReportError("Couldn't find tile symbol attribute\n");
			return false;
		}
		int symbol = FindSymbol(symbolName);
		if (symbol < 0) {
			ReportError("Couldn't find symbol named %s\n", symbolName);
			return false;
		}
		SymbolInfo info = GetSymbolInfo(symbol);
		const char *count = GetAttribute(node, "count");
		if (!count) {
			ReportError("Couldn't find tile count attribute\n");
			return false;
		}
		// Base 0 also accepts hexadecimal, so "0x10" reads as 16.
		long value = SDL_strtol(count, nullptr, 0);
		if (value < 0 || value > MAX_TILESET_TILES) {
			ReportError("Tile count %s of symbol %s is out of range (0 to %d)\n", count, symbolName,
				MAX_TILESET_TILES);
			return false;
		}
		info.count = (int32_t)value;
		// Stored before the score is looked at, so a fault in the score leaves this count in the
		// table.
		SetSymbolInfo(symbol, info);
		const char *score = GetAttribute(node, "score");
		if (!score) {
			ReportError("Couldn't find tile score attribute\n");
			return false;
		}
		// Scores are multiplied and summed over a whole game: a bound keeps that arithmetic exact.
		value = SDL_strtol(score, nullptr, 0);
		if (value < -kMaxTileScore || value > kMaxTileScore) {
			ReportError("Tile score %s of symbol %s is out of range (-%d to %d)\n", score, symbolName,
				kMaxTileScore, kMaxTileScore);
			return false;
		}
		info.score = (int32_t)value;
		SetSymbolInfo(symbol, info);
	}
	// A later element may give a symbol again: the bound is on what the table holds at the end.
	int total = 0;
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		total += GetSymbolInfo(symbol).count;
	}
	// The check on each element is not enough: two symbols of 200 tiles each pass it, yet their
	// sum of 400 does not fit the limit of 255.
	if (total > MAX_TILESET_TILES) {
		ReportError("The set has %d tiles; a saved game holds at most %d\n", total, MAX_TILESET_TILES);
		return false;
	}
	return true;
}

bool TileSet::LoadFromData(const char *requested, bool loadTable)
{
	if (!requested) {
		requested = "";
	}
	if (loadTable) {
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			// Symbols the set does not mention must end with no tiles and no score, not with those
			// of the set loaded before. This happens before the file is opened, so a failed load
			// also loses the old table.
			SetSymbolInfo(symbol, SymbolInfo { 0, 0 });
		}
	}

	char *data = nullptr;
	rapidxml::xml_document<> document;
	bool loaded = false;
	if (LoadXML(kTileSetsFile, data, document)) {
		rapidxml::xml_node<> *root = document.first_node();
		rapidxml::xml_node<> *set = root ? root->first_node() : nullptr;
		for (; set; set = set->next_sibling()) {
			const char *setName = GetAttribute(set, "name");
			if (setName && SDL_strcasecmp(setName, requested) == 0) {
				break;
			}
		}
		if (set) {
			if (const char *value = GetAttribute(set, "text")) {
				text = value;
			}
			if (const char *value = GetAttribute(set, "full_text")) {
				fullText = value;
			}
			if (rapidxml::xml_node<> *node = set->first_node("Description", 0, false)) {
				description = node->value();
			}
			loaded = !loadTable || LoadSymbolTable(set);
		}
	}
	// Nodes and attribute values point into this buffer, so everything needed from them has been
	// copied into strings or the table by now.
	SDL_free(data);

	if (!loaded) {
		ReportError("Couldn't load tileset '%s'\n", requested);
		return false;
	}
	if (loadTable) {
		name = requested;
		array<int> all;
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			// Each symbol goes in once per tile: a count of 3 adds it three times.
			for (int i = 0; i < GetSymbolInfo(symbol).count; ++i) {
				all.add(symbol);
			}
		}
		// ReturnTiles appends, so the old tiles must go first. Clearing waits until the load has
		// succeeded, which keeps the bags intact on failure.
		operators.clear();
		numbers.clear();
		ReturnTiles(all);
	}
	return true;
}

void TileSet::ReturnTiles(const array<int> &symbols)
{
	for (int symbol : symbols) {
		if (IsOperatorSymbol(symbol)) {
			operators.add(symbol);
		} else {
			numbers.add(symbol);
		}
	}
}

// Takes the element at a random position of bag into out.
static void DrawOne(array<int> &bag, unsigned index, array<Tile> &out)
{
	out.add(Tile(bag[index]));
	bag.removeAt(index);
}

static void DrawFromBag(array<int> &bag, int count, array<Tile> &out)
{
	out.clear();
	// Comparing as int makes a negative count stop at once; unsigned, -1 would empty the bag. The
	// length test ends the draw early and also keeps the modulo from dividing by zero.
	while ((int)out.length() < count && bag.length() > 0) {
		DrawOne(bag, (unsigned)rand() % bag.length(), out);
	}
}

void TileSet::DrawOperators(int count, array<Tile> &out)
{
	DrawFromBag(operators, count, out);
}

void TileSet::DrawNumbers(int count, array<Tile> &out)
{
	DrawFromBag(numbers, count, out);
}

void TileSet::DrawTiles(int count, array<Tile> &out)
{
	out.clear();
	while ((int)out.length() < count && operators.length() + numbers.length() > 0) {
		// One position covers both bags, operators first. With 5 operators and 20 numbers it runs
		// from 0 to 24: 3 takes operator 3, while 12 takes number 7.
		unsigned position = (unsigned)rand() % (operators.length() + numbers.length());
		if (position < operators.length()) {
			DrawOne(operators, position, out);
		} else {
			DrawOne(numbers, position - operators.length(), out);
		}
	}
}

bool TileSet::WriteData()
{
	unsigned count = operators.length() + numbers.length();
	// Checked before the cast to one byte, which would turn 256 into 0.
	if (count > MAX_TILESET_TILES) {
		return false;
	}
	bool ok = WriteText(name.c_str()) && WriteUInt8((uint8_t)count);
	for (int symbol : operators) {
		ok = ok && WriteUInt8((uint8_t)symbol);
	}
	for (int symbol : numbers) {
		ok = ok && WriteUInt8((uint8_t)symbol);
	}
	return ok;
}

int TileSet::ReadData(uint8_t)
{
	char stored[MAX_TILESET_NAME];
	// Load fills both bags with the complete set; the stored symbols replace that below.
	if (!ReadText(stored, sizeof(stored)) || !Load(stored)) {
		return Corrupt;
	}
	uint8_t count;
	if (!ReadUInt8(count)) {
		return Corrupt;
	}
	array<int> symbols;
	for (unsigned i = 0; i < count; ++i) {
		uint8_t symbol;
		if (!ReadUInt8(symbol) || !IsValidSymbol(symbol)) {
			return Corrupt;
		}
		symbols.add(symbol);
	}
	// Reached once every symbol has been read and checked, so a bad byte never leaves the bags
	// half restored.
	operators.clear();
	numbers.clear();
	ReturnTiles(symbols);
	return Ok;
}
