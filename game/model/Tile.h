#pragma once

#include <stdint.h>

#include "utils/array.h"

class Serializable;

// The 59 fixed symbols a tile can carry, indexed 0 to 58. Indices 0-51 are number tiles.
enum
{
	SYMBOL_NONE = -1,			// no tile: an empty square or hand slot
	SYMBOL_FIRST_DIGIT = 0,		// " 0 " ... " 9 "
	SYMBOL_FIRST_NEGATIVE = 10,	// "-1 " ... "-9 "
	SYMBOL_FIRST_EXPONENT = 19,	// "2^-3" ... "6^2"
	SYMBOL_FIRST_FRACTION = 31,	// "1/2" ... "6/6"
	SYMBOL_ADD = 52,
	SYMBOL_SUBTRACT = 53,
	SYMBOL_MULTIPLY = 54,
	SYMBOL_DIVIDE = 55,
	SYMBOL_EQUALS = 56,
	SYMBOL_BLANK = 57,			// a wildcard that scores 0 whatever it shows
	SYMBOL_SCORING_BLANK = 58,	// a wildcard that scores as the symbol it shows
	SYMBOL_COUNT = 59
};

enum SymbolKind
{
	KIND_DIGIT,
	KIND_NEGATIVE_DIGIT,
	KIND_EXPONENT,
	KIND_FRACTION,
	KIND_OPERATOR,
	KIND_EQUALS,
	KIND_BLANK,
	KIND_SCORING_BLANK
};

// One entry of the fixed symbol table.
struct SymbolDef
{
	const char *name;		// exact name, blanks included: " 7 ", "2^-3", " x "
	const char *trimmedName; // the name without blanks; "blank" and "S" for the wildcards
	SymbolKind kind;
	float value;			// digit, base of an exponent tile, or the fraction's value; 0 otherwise
	int exponent;			// exponent tiles only
};

// The table entry of a symbol 0 to 58. Any other value is a programming error (aborts).
const SymbolDef &GetSymbolDef(int symbol);

inline bool IsValidSymbol(int symbol) { return symbol >= 0 && symbol < SYMBOL_COUNT; }
inline bool IsNumberSymbol(int symbol) { return symbol >= 0 && symbol < SYMBOL_ADD; }
inline bool IsOperatorSymbol(int symbol) { return symbol >= SYMBOL_ADD && symbol <= SYMBOL_DIVIDE; }
inline bool IsNegativeDigitSymbol(int symbol)
{
	return symbol >= SYMBOL_FIRST_NEGATIVE && symbol < SYMBOL_FIRST_EXPONENT;
}
inline bool IsExponentSymbol(int symbol)
{
	return symbol >= SYMBOL_FIRST_EXPONENT && symbol < SYMBOL_FIRST_FRACTION;
}
inline bool IsFractionSymbol(int symbol) { return symbol >= SYMBOL_FIRST_FRACTION && symbol < SYMBOL_ADD; }
inline bool IsWildcardSymbol(int symbol) { return symbol == SYMBOL_BLANK || symbol == SYMBOL_SCORING_BLANK; }

// The index of the symbol whose name equals name exactly (case and blanks included), or -1.
int FindSymbol(const char *name);

// The index of the symbol whose trimmed name ("7", "-3", "2^-3", "x", "blank", "S") equals name, or -1.
// Command-line tools name tiles this way.
int FindSymbolByTrimmedName(const char *name);

// The trimmed name of a symbol 0 to 58; "" for any other value.
const char *GetSymbolTrimmedName(int symbol);

// Count and score of one symbol in the active tile set.
struct SymbolInfo
{
	int32_t count;
	int32_t score;
};

// The active table's entry of a symbol 0 to 58; for any other value (-1 included) a spare entry
// whose count and score are always 0.
const SymbolInfo &GetSymbolInfo(int symbol);

// Replaces the entry of a symbol 0 to 58 (other values are ignored). TileSet::Load fills the table
// this way; tests may set scores directly.
void SetSymbolInfo(int symbol, const SymbolInfo &info);

// A copy of the whole active table, to put back after a load that must not change it.
struct SymbolTable
{
	SymbolInfo entries[SYMBOL_COUNT];
};
SymbolTable SaveSymbolTable();
void RestoreSymbolTable(const SymbolTable &table);

// Flag bits of a tile.
enum
{
	TILE_FLAG_BLANK = 0x01,		// scores 0 whatever symbol it shows
	TILE_FLAG_SCORING_BLANK = 0x02
};

// A tile: a symbol with its wildcard flags. A plain value of a few bytes; the face text the screen
// draws comes from a table kept with the active scores.
class Tile
{
public:
	Tile() { Clear(); }
	explicit Tile(int symbol) { SetSymbol(symbol); }

	// Sets the flags from the symbol (57: blank, 58: scoring blank, else none), then AssignSymbol.
	void SetSymbol(int symbol);
	// Sets the symbol; the flags stay. A wildcard takes its chosen symbol so.
	void AssignSymbol(int symbol);
	void Clear() { SetSymbol(SYMBOL_NONE); }
	// A wildcard that was given a symbol shows its wildcard symbol again; other tiles are unchanged.
	void RevertWildcard();

	int GetSymbol() const { return symbol; }
	bool IsEmpty() const { return symbol == SYMBOL_NONE; }
	bool IsBlank() const { return (flags & TILE_FLAG_BLANK) != 0; }
	uint8_t GetFlags() const { return flags; }
	// Empty for no tile; the name alone for " = "; else "name,score" (score 0 for a blank), with the
	// score of the active table. The text stays valid for the program's life.
	const char *GetFace() const;
	// The points this tile scores: 0 for a blank, else its symbol's score in the active table.
	int GetScore() const;

	// The one-byte form: 0xFF for no tile, else the symbol with bit 7 set for a blank. False only
	// when memory runs out.
	bool Write(Serializable &out) const;
	// Reads the one-byte form: bit 7 gives the blank flag; the wildcard symbols 57 and 58 always
	// read as flagged wildcards (the scoring-blank flag is not stored). False
	// when the data has run out or the byte names no symbol (low seven bits above 58); the tile is
	// then unchanged.
	bool Read(Serializable &in);

	// The same tile: equal flags and symbol.
	bool operator==(const Tile &other) const { return flags == other.flags && symbol == other.symbol; }
	bool operator!=(const Tile &other) const { return !(*this == other); }

private:
	uint8_t flags;
	int32_t symbol;
};

// True when the two lists have the same length and each tile of a can be matched to a distinct
// tile of b with equal flags and symbol.
bool SameTiles(const array<Tile> &a, const array<Tile> &b);
