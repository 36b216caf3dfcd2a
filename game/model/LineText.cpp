/*
 * Turns tiles into the text a player reads. WriteTile picks the signs for a single tile,
 * WriteTiles decides where spaces go between tiles, and ReadSpan collects a line from the board
 * and passes it to WriteTiles.
 */
#include "game/model/LineText.h"

#include <string.h>

static const char *const kMinus = "\u2212";
static const char *const kSuperscripts[] = { "\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074", "\u2075", "\u2076",
	"\u2077", "\u2078", "\u2079" };
static const char *const kSubscripts[] = { "\u2080", "\u2081", "\u2082", "\u2083", "\u2084", "\u2085", "\u2086",
	"\u2087", "\u2088", "\u2089" };

static bool IsDigitChar(char c)
{
	return c >= '0' && c <= '9';
}

// A number tile as it shows: "−3", "2⁻¹", "¹⁄₂".
static void AppendNumberTile(std::string &text, const char *name)
{
	const char *slash = strchr(name, '/');
	if (slash) {
		// Each character before the slash indexes the table directly, so it has to be a digit.
		for (const char *c = name; c < slash; ++c) {
			text += kSuperscripts[*c - '0'];
		}
		text += "\u2044";
		for (const char *c = slash + 1; IsDigitChar(*c); ++c) {
			text += kSubscripts[*c - '0'];
		}
		return;
	}
	bool raised = false;
	// For "2^-1" the 2 is copied plainly, the caret adds nothing but raises what follows, and the
	// minus and the 1 come out as superscripts. Characters of other kinds are dropped.
	for (const char *c = name; *c; ++c) {
		if (*c == '^') {
			raised = true;
		} else if (*c == '-') {
			text += raised ? "\u207B" : kMinus;
		} else if (IsDigitChar(*c)) {
			text += raised ? kSuperscripts[*c - '0'] : std::string(1, *c);
		}
	}
}

static const char *OperatorFace(int symbol)
{
	switch (symbol) {
	case SYMBOL_ADD:
		return "+";
	case SYMBOL_SUBTRACT:
		return kMinus;
	case SYMBOL_MULTIPLY:
		return "\u00D7";
	case SYMBOL_DIVIDE:
		return "\u00F7";
	default:
		return GetSymbolTrimmedName(symbol);
	}
}

std::string WriteTile(const Tile &tile)
{
	std::string text;
	const int symbol = tile.GetSymbol();
	if (IsNumberSymbol(symbol)) {
		AppendNumberTile(text, GetSymbolTrimmedName(symbol));
	} else {
		text = OperatorFace(symbol);
	}
	return text;
}

std::string WriteTiles(const array<Tile> &tiles)
{
	std::string text;
	// The number tile before this one, when the number can still go on.
	bool numberOpen = false;
	for (const Tile &tile : tiles) {
		const int symbol = tile.GetSymbol();
		const bool number = IsNumberSymbol(symbol);
		// A number tile joins the one before it unless it carries its own minus: 1, 2, +, 3 gives
		// "12 + 3", but 1 followed by −3 gives "1 −3".
		const bool joined = number && numberOpen && !IsNegativeDigitSymbol(symbol);
		if (!text.empty() && !joined) {
			text += ' ';
		}
		text += WriteTile(tile);
		// A power or a fraction ends its number, as does any tile that is not a number; a negative
		// digit leaves it open, so −1 and 2 read "−12".
		numberOpen = number && !IsExponentSymbol(symbol) && !IsFractionSymbol(symbol);
	}
	return text;
}

std::string ReadSpan(const Board &board, const MoveSpan &span)
{
	array<Tile> tiles;
	for (int i = 0; i < span.length; ++i) {
		const int row = span.row + (span.vertical ? i : 0);
		const int column = span.column + (span.vertical ? 0 : i);
		const Tile &tile = board.GetTile(row, column);
		// Tiles on either side of an empty square become neighbours in the list, so 1, empty, 2
		// reads "12".
		if (!tile.IsEmpty()) {
			tiles.add(tile);
		}
	}
	return WriteTiles(tiles);
}
