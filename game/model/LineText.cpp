#include "game/model/LineText.h"

#include <string.h>

std::string ReadSpan(const Board &board, const MoveSpan &span)
{
	std::string text;
	for (int i = 0; i < span.length; ++i) {
		const int row = span.row + (span.vertical ? i : 0);
		const int column = span.column + (span.vertical ? 0 : i);
		const Tile &tile = board.GetTile(row, column);
		if (tile.IsEmpty()) {
			continue;
		}
		const char *face = GetSymbolTrimmedName(tile.GetSymbol());
		// The operators as the tiles show them.
		if (strcmp(face, "x") == 0) {
			face = "\u00D7";
		} else if (strcmp(face, "/") == 0) {
			face = "\u00F7";
		}
		// Digits of one number stay together; everything else stands apart.
		const bool digit = face[0] >= '0' && face[0] <= '9' && face[1] == '\0';
		const bool afterDigit = !text.empty() && text.back() >= '0' && text.back() <= '9';
		if (!text.empty() && !(digit && afterDigit)) {
			text += ' ';
		}
		text += face;
	}
	return text;
}
