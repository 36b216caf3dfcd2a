/*
 * Explains a play's score in sentences by working it out again from the board. ExplainPlayScore
 * takes the move's spans one by one, reads their tiles and squares from the board, and builds the
 * text and the points side by side. The laid tiles must therefore still be on the board when it is
 * called.
 */
#include "game/services/PlayExplanation.h"

#include "game/model/LineText.h"
#include "game/model/MoveData.h"

#include <SDL.h>

namespace {

const char *const kTimes = "\xC3\x97";

bool Contains(const array<BoardPos> &squares, int row, int column)
{
	for (const BoardPos &pos : squares) {
		if (pos.row == row && pos.column == column) {
			return true;
		}
	}
	return false;
}

}

const char *SquareName(SquareType type)
{
	switch (type) {
	case SQUARE_START:
		return "the centre star";
	case SQUARE_DOUBLE_SYMBOL:
		return "a 2\xC3\x97 tile square";
	case SQUARE_TRIPLE_SYMBOL:
		return "a 3\xC3\x97 tile square";
	case SQUARE_DOUBLE_EQUATION:
		return "a 2\xC3\x97 equation square";
	case SQUARE_TRIPLE_EQUATION:
		return "a 3\xC3\x97 equation square";
	default:
		return "";
	}
}

std::string ExplainPlayScore(const Board &board, const MoveData &move, const array<BoardPos> &laid)
{
	bool laidEquals = false;
	for (const BoardPos &pos : laid) {
		laidEquals = laidEquals || board.GetTile(pos.row, pos.column).GetSymbol() == SYMBOL_EQUALS;
	}
	const bool wholeHand = IsWholeHandPlay(laid.length(), laidEquals);

	std::string text;
	int total = 0;
	bool bonusGiven = false;
	for (const MoveSpan &span : move.GetSpans()) {
		array<Tile> tiles;
		std::string points;
		int sum = 0, extra = 0, multiplier = 0;
		std::string extras, multipliers;
		bool holdsEveryLaid = true;
		for (int i = 0; i < span.length; ++i) {
			const int row = span.row + (span.vertical ? i : 0);
			const int column = span.column + (span.vertical ? 0 : i);
			const Tile &tile = board.GetTile(row, column);
			tiles.add(tile);
			points += (i > 0 ? " + " : "") + std::to_string(tile.GetScore());
			sum += tile.GetScore();
			// Tiles from earlier turns add their points to the sum but earn no square bonus.
			if (!Contains(laid, row, column)) {
				continue;
			}
			// The same rule as the board's scoring: only squares filled this turn count.
			const SquareType type = board.GetSquareType(row, column);
			int bonus = 0, lineMultiplier = 0;
			Board::AddSquareBonus(type, tile.GetScore(), bonus, lineMultiplier);
			if (bonus > 0) {
				extras += "; +" + std::to_string(bonus) + " for the " + WriteTile(tile) + " on " + SquareName(type);
				extra += bonus;
			}
			if (lineMultiplier > 0) {
				multipliers += std::string(multipliers.empty() ? "" : " and ") + SquareName(type);
				// Multipliers are added, not multiplied together: squares giving 2 and 3 make 5,
				// not 6.
				multiplier += lineMultiplier;
			}
		}
		for (const BoardPos &pos : laid) {
			const bool inSpan = span.vertical ? pos.column == span.column && pos.row >= span.row &&
					pos.row < span.row + span.length
				: pos.row == span.row && pos.column >= span.column && pos.column < span.column + span.length;
			holdsEveryLaid = holdsEveryLaid && inSpan;
		}

		// Tile bonuses go in before the multiplier and the whole-hand bonus after it. With sum 10,
		// extra 4 and multiplier 2 the line is 28, and ALL_TILES_BONUS is then added unmultiplied.
		int line = sum + extra;
		text += (text.empty() ? "" : " ") + WriteTiles(tiles) + ": its tiles score " + points + " = " +
			std::to_string(sum) + extras;
		// Zero means that no laid tile brought a multiplier, so the line must not be multiplied at
		// all.
		if (multiplier > 0) {
			line *= multiplier;
			text += std::string("; ") + kTimes + std::to_string(multiplier) + " for " + multipliers;
			// The joining word appears only from the second multiplier on, and no square name
			// contains it, so finding it means that several were added.
			if (multipliers.find(" and ") != std::string::npos) {
				text += " (multipliers add up)";
			}
		}
		// A single laid tile can lie in two crossing spans that both hold everything laid;
		// bonusGiven lets only the first one take the bonus.
		if (wholeHand && holdsEveryLaid && !bonusGiven) {
			line += ALL_TILES_BONUS;
			bonusGiven = true;
			text += "; +" + std::to_string((int)ALL_TILES_BONUS) + " for laying every tile of your hand";
		}
		text += ": " + std::to_string(line) + (line == 1 ? " point." : " points.");
		total += line;
	}
	// With a single span, the line's own points are already the total.
	if (move.GetSpans().length() > 1) {
		text += " In all: " + std::to_string(total) + " points.";
	}
	return text;
}
