#include "game/model/Tile.h"

#include <SDL.h>

#include <stdlib.h>

#include "game/model/Serializable.h"

#define DIGIT(n) { " " #n " ", #n, KIND_DIGIT, (float)n, 0 }
#define NEGATIVE(n) { "-" #n " ", "-" #n, KIND_NEGATIVE_DIGIT, (float)n, 0 }
#define EXPONENT(b, e) { #b "^" #e, #b "^" #e, KIND_EXPONENT, (float)b, e }
#define FRACTION(n, d) { #n "/" #d, #n "/" #d, KIND_FRACTION, (float)n / (float)d, 0 }

static const SymbolDef kSymbols[SYMBOL_COUNT] = {
	DIGIT(0), DIGIT(1), DIGIT(2), DIGIT(3), DIGIT(4),
	DIGIT(5), DIGIT(6), DIGIT(7), DIGIT(8), DIGIT(9),
	NEGATIVE(1), NEGATIVE(2), NEGATIVE(3), NEGATIVE(4), NEGATIVE(5),
	NEGATIVE(6), NEGATIVE(7), NEGATIVE(8), NEGATIVE(9),
	EXPONENT(2, -3), EXPONENT(2, -2), EXPONENT(2, -1), EXPONENT(2, 0), EXPONENT(2, 2),
	EXPONENT(2, 3), EXPONENT(2, 4), EXPONENT(3, 2), EXPONENT(3, 3), EXPONENT(4, 2),
	EXPONENT(5, 2), EXPONENT(6, 2),
	FRACTION(1, 2), FRACTION(2, 2), FRACTION(3, 2), FRACTION(4, 2), FRACTION(5, 2),
	FRACTION(6, 2), FRACTION(7, 2),
	FRACTION(1, 3), FRACTION(2, 3), FRACTION(3, 3),
	FRACTION(1, 4), FRACTION(2, 4), FRACTION(3, 4), FRACTION(4, 4), FRACTION(7, 4),
	FRACTION(1, 6), FRACTION(2, 6), FRACTION(3, 6), FRACTION(4, 6), FRACTION(5, 6), FRACTION(6, 6),
	{ " + ", "+", KIND_OPERATOR, 0.0f, 0 },
	{ " - ", "-", KIND_OPERATOR, 0.0f, 0 },
	{ " x ", "x", KIND_OPERATOR, 0.0f, 0 },
	{ " / ", "/", KIND_OPERATOR, 0.0f, 0 },
	{ " = ", "=", KIND_EQUALS, 0.0f, 0 },
	{ "   ", "blank", KIND_BLANK, 0.0f, 0 },
	{ " S ", "S", KIND_SCORING_BLANK, 0.0f, 0 },
};

#undef DIGIT
#undef NEGATIVE
#undef EXPONENT
#undef FRACTION

// The active table belongs to the tile set loaded last; the spare entry answers for "no symbol".
static SymbolInfo sActiveTable[SYMBOL_COUNT];
static const SymbolInfo kNoSymbolInfo = { 0, 0 };

// The faces tiles show, by symbol, for a tile that scores (its symbol's score in the active table)
// and for a blank (0): written when a score changes, so that laying and taking tiles, which
// validation and the play finder do millions of times, only reads them.
enum { FACE_SIZE = 20 };
struct FaceTable
{
	char scored[SYMBOL_COUNT][FACE_SIZE];
	char blank[SYMBOL_COUNT][FACE_SIZE];

	FaceTable()
	{
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			Write(blank[symbol], symbol, 0);
			Write(scored[symbol], symbol, sActiveTable[symbol].score);
		}
	}
	static void Write(char *face, int symbol, int score)
	{
		if (symbol == SYMBOL_EQUALS) {
			SDL_strlcpy(face, kSymbols[symbol].name, FACE_SIZE);
		} else {
			SDL_snprintf(face, FACE_SIZE, "%s,%d", kSymbols[symbol].name, score);
		}
	}
};

// Made on first use, so that a score set before this file's statics are made still shows.
static FaceTable &Faces()
{
	static FaceTable faces;
	return faces;
}

const SymbolDef &GetSymbolDef(int symbol)
{
	if (!IsValidSymbol(symbol)) {
		SDL_LogCritical(SDL_LOG_CATEGORY_ASSERT, "GetSymbolDef: symbol %d out of range", symbol);
		abort();
	}
	return kSymbols[symbol];
}

int FindSymbol(const char *name)
{
	for (int i = 0; name && i < SYMBOL_COUNT; ++i) {
		if (SDL_strcmp(kSymbols[i].name, name) == 0) {
			return i;
		}
	}
	return SYMBOL_NONE;
}

int FindSymbolByTrimmedName(const char *name)
{
	for (int i = 0; name && i < SYMBOL_COUNT; ++i) {
		if (SDL_strcmp(kSymbols[i].trimmedName, name) == 0) {
			return i;
		}
	}
	return SYMBOL_NONE;
}

const char *GetSymbolTrimmedName(int symbol)
{
	return IsValidSymbol(symbol) ? kSymbols[symbol].trimmedName : "";
}

const SymbolInfo &GetSymbolInfo(int symbol)
{
	return IsValidSymbol(symbol) ? sActiveTable[symbol] : kNoSymbolInfo;
}

void SetSymbolInfo(int symbol, const SymbolInfo &info)
{
	if (IsValidSymbol(symbol)) {
		sActiveTable[symbol] = info;
		FaceTable::Write(Faces().scored[symbol], symbol, info.score);
	}
}

SymbolTable SaveSymbolTable()
{
	SymbolTable table;
	SDL_memcpy(table.entries, sActiveTable, sizeof(sActiveTable));
	return table;
}

void RestoreSymbolTable(const SymbolTable &table)
{
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		SetSymbolInfo(symbol, table.entries[symbol]);
	}
}

void Tile::SetSymbol(int value)
{
	if (value == SYMBOL_BLANK) {
		flags = TILE_FLAG_BLANK;
	} else if (value == SYMBOL_SCORING_BLANK) {
		flags = TILE_FLAG_SCORING_BLANK;
	} else {
		flags = 0;
	}
	AssignSymbol(value);
}

void Tile::AssignSymbol(int value)
{
	symbol = IsValidSymbol(value) ? value : SYMBOL_NONE;
}

const char *Tile::GetFace() const
{
	if (symbol == SYMBOL_NONE) {
		return "";
	}
	const FaceTable &faces = Faces();
	return IsBlank() ? faces.blank[symbol] : faces.scored[symbol];
}

void Tile::RevertWildcard()
{
	if (flags & TILE_FLAG_BLANK) {
		AssignSymbol(SYMBOL_BLANK);
	} else if (flags & TILE_FLAG_SCORING_BLANK) {
		AssignSymbol(SYMBOL_SCORING_BLANK);
	}
}

int Tile::GetScore() const
{
	return IsBlank() ? 0 : GetSymbolInfo(symbol).score;
}

bool Tile::Write(Serializable &out) const
{
	if (symbol == SYMBOL_NONE) {
		return out.WriteUInt8(0xFF);
	}
	return out.WriteUInt8((uint8_t)(symbol | (IsBlank() ? 0x80 : 0)));
}

bool Tile::Read(Serializable &in)
{
	uint8_t byte;
	if (!in.ReadUInt8(byte)) {
		return false;
	}
	if (byte == 0xFF) {
		Clear();
		return true;
	}
	int value = byte & 0x7F;
	if (!IsValidSymbol(value)) {
		return false;
	}
	if (byte & 0x80) {
		flags |= TILE_FLAG_BLANK;
	} else {
		flags &= ~TILE_FLAG_BLANK;
	}
	// Only the blank flag is stored. An unassigned wildcard (in a hand or a bag) is known by its
	// symbol, and must stay a wildcard when it is read back.
	if (value == SYMBOL_BLANK) {
		flags |= TILE_FLAG_BLANK;
	} else if (value == SYMBOL_SCORING_BLANK) {
		flags |= TILE_FLAG_SCORING_BLANK;
	}
	AssignSymbol(value);
	return true;
}

bool SameTiles(const array<Tile> &a, const array<Tile> &b)
{
	if (a.length() != b.length()) {
		return false;
	}
	array<bool> matched;
	for (unsigned j = 0; j < b.length(); ++j) {
		matched.add(false);
	}
	for (const Tile &tile : a) {
		unsigned j = 0;
		while (j < b.length() && (matched[j] || b[j] != tile)) {
			++j;
		}
		if (j == b.length()) {
			return false;
		}
		matched[j] = true;
	}
	return true;
}
