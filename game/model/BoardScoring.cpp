/*
 * Turns a line of tiles into points. ScoreLine sums the tiles, lets AddSquareBonus raise the sum
 * or the multiplier for squares covered this turn, multiplies, and adds the all-tiles bonus last.
 */
#include "game/model/Board.h"
#include "game/model/PlayObserver.h"

// Laying every tile of a full hand: ten, or nine when the equal sign stays in the hand.
enum { FULL_HAND = 10 };

void Board::ApplySquareBonus(const BoardCell &cell, int &sum, int &multiplier) const
{
	AddSquareBonus(cell.type, cell.tile.GetScore(), sum, multiplier);
}

void Board::AddSquareBonus(SquareType type, int score, int &sum, int &multiplier)
{
	switch (type) {
	case SQUARE_START:
	case SQUARE_DOUBLE_EQUATION:
		multiplier += 2;
		break;
	case SQUARE_TRIPLE_EQUATION:
		multiplier += 3;
		break;
	case SQUARE_DOUBLE_SYMBOL:
		// The caller's sum already holds the tile once, so doubling adds one more score and
		// tripling adds two: a tile worth 3 on a triple symbol square adds 6, for 9 in all.
		sum += score;
		break;
	case SQUARE_TRIPLE_SYMBOL:
		sum += 2 * score;
		break;
	default:
		break;
	}
}

bool IsWholeHandPlay(unsigned laid, bool laidEquals)
{
	return laid == FULL_HAND || (laid == FULL_HAND - 1 && !laidEquals);
}

bool Board::LaysWholeHand() const
{
	bool placedEquals = false;
	for (const BoardPos &pos : placed) {
		placedEquals = placedEquals || cells[pos.row][pos.column].tile.GetSymbol() == SYMBOL_EQUALS;
	}
	return IsWholeHandPlay(placed.length(), placedEquals);
}

int Board::ScoreLine(const array<Tile> &line, const BoardPos *position, bool isMainLine)
{
	int sum = 0;
	bool hasEquals = false;
	for (const Tile &tile : line) {
		sum += tile.GetScore();
		hasEquals = hasEquals || tile.GetSymbol() == SYMBOL_EQUALS;
	}
	// A line without an equal sign earns nothing, whatever squares it covers; ValidatePlay then
	// records no span for it.
	if (!hasEquals) {
		return 0;
	}

	// Multipliers add up: two double-equation squares make the line worth four times its tiles.
	int multiplier = 0;
	if (position) {
		if (IsOnBoard(position->row, position->column)) {
			ApplySquareBonus(cells[position->row][position->column], sum, multiplier);
		}
	} else {
		for (const BoardPos &pos : placed) {
			ApplySquareBonus(cells[pos.row][pos.column], sum, multiplier);
		}
	}
	// Zero means no multiplying square was covered, and the sum stands. Tiles worth 10 with 3 more
	// from a double symbol square make 13, and a triple equation square makes that 39.
	if (multiplier != 0) {
		sum *= multiplier;
	}

	// Added after multiplying, so the bonus itself is not multiplied: 39 becomes 79.
	if (isMainLine && LaysWholeHand()) {
		sum += ALL_TILES_BONUS;
		if (PlayObserver *observer = GetPlayObserver()) {
			observer->counters.playUsedAllTiles = true;
		}
	}
	return sum;
}
