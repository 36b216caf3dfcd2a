/*
 * Reads the goal of a tutorial step from its words and tests a play against it. Parse starts from
 * the defaults, which mean "not asked for", and sets a field for each word; IsMetBy then looks at
 * the tiles laid this turn and explains the first condition that fails. A goal is usable only
 * after Parse returned true, since a failure leaves the words read before it in place.
 */
#include "game/services/PracticeGoal.h"

#include "game/model/Game.h"
#include "game/model/LineText.h"
#include "game/services/PlayExplanation.h"

#include <cstring>
#include <sstream>

namespace {

bool IsDigitAt(const Board &board, int row, int column)
{
	const int symbol = board.GetTile(row, column).GetSymbol();
	return symbol >= SYMBOL_FIRST_DIGIT && symbol < SYMBOL_FIRST_NEGATIVE;
}

// The longest run of digit tiles through the square, across or down.
int DigitRun(const Board &board, const BoardPos &pos)
{
	int longest = 0;
	for (int vertical = 0; vertical < 2; ++vertical) {
		// Steps along the row when vertical is 0 (0, 1) and down the column when it is 1 (1, 0).
		const int rowStep = vertical, columnStep = 1 - vertical;
		int run = 0;
		for (int i = 0; IsDigitAt(board, pos.row + i * rowStep, pos.column + i * columnStep); ++i) {
			++run;
		}
		// Counting back starts at 1 because the square itself was counted above. For a tile laid
		// in the middle of three digits, the first loop finds 2 and this one adds 1. When the
		// square holds no digit, run is 0 and its neighbours' digits must not count.
		for (int i = 1; run > 0 && IsDigitAt(board, pos.row - i * rowStep, pos.column - i * columnStep); ++i) {
			++run;
		}
		longest = SDL_max(longest, run);
	}
	return longest;
}

bool IsTheTile(const Tile &tile, int uses)
{
	if (uses == SYMBOL_BLANK) {
		return tile.IsBlank();
	}
	if (uses == SYMBOL_SCORING_BLANK) {
		return (tile.GetFlags() & TILE_FLAG_SCORING_BLANK) != 0;
	}
	// Any flag rules the tile out, so a flagged wildcard that shows the wanted symbol does not
	// pass for the plain tile.
	return tile.GetSymbol() == uses && tile.GetFlags() == 0;
}

std::string UsedTileName(int uses)
{
	if (uses == SYMBOL_BLANK) {
		return "a blank tile";
	}
	if (uses == SYMBOL_SCORING_BLANK) {
		return "the star tile";
	}
	return "the " + WriteTile(Tile(uses)) + " tile";
}

}

bool PracticeGoal::Parse(const char *text, std::string &error)
{
	*this = PracticeGoal();
	// A null text reads as no words, which gives a goal without conditions and succeeds.
	std::istringstream words(text ? text : "");
	for (std::string word; words >> word;) {
		if (word == "cover") {
			if (!(words >> coverRow >> coverColumn) || !IsOnBoard(coverRow, coverColumn)) {
				error = "'cover' wants a row and a column on the board";
				return false;
			}
		} else if (word == "uses") {
			std::string name;
			words >> name;
			uses = FindSymbolByTrimmedName(name.c_str());
			if (uses < 0) {
				error = "'uses' names no tile: '" + name + "'";
				return false;
			}
		} else if (word == "square") {
			std::string name;
			words >> name;
			// Clears the kind set by an earlier "square" word, so that an unknown name is reported
			// instead of keeping the old one.
			square = -1;
			// Goals name the bonus squares as the board's text form draws them ("ss", "eee").
			for (int type = SQUARE_DOUBLE_SYMBOL; type <= SQUARE_TRIPLE_EQUATION; ++type) {
				const char *image = GetSquareImage(type);
				// The image may start with spaces used for drawing; they are skipped before
				// comparing.
				if (name == image + std::strspn(image, " ")) {
					square = type;
				}
			}
			if (square < 0) {
				error = "'square' names no square: '" + name + "'";
				return false;
			}
		} else if (word == "digits") {
			// A number cannot be longer than the board, so a larger count could never be met.
			if (!(words >> digits) || digits < 1 || digits > BOARD_SIZE) {
				error = "'digits' wants a count";
				return false;
			}
		} else if (word == "all") {
			wholeHand = true;
		} else if (word == "out") {
			out = true;
		} else if (word == "swap") {
			swap = true;
		} else {
			error = "unknown goal '" + word + "'";
			return false;
		}
	}
	return true;
}

bool PracticeGoal::IsMetBy(const Game &game, std::string &unmet) const
{
	const Board &board = game.GetBoard();
	const array<BoardPos> &laid = board.GetPlaced();
	// No play can meet a swap goal, so this is settled before any other condition is looked at.
	if (swap) {
		unmet = "This step asks you to swap tiles, not to play them: press Recall, then Swap.";
		return false;
	}
	// Conditions not asked for start as met, and one laid tile is enough to meet each of the
	// others. Different tiles may do so: "cover 9 9 uses x" accepts any laid tile on the square
	// and the x elsewhere. With nothing laid, the conditions asked for stay unmet.
	bool covered = coverRow < 0, used = uses < 0, onSquare = square < 0, longNumber = digits == 0;
	for (const BoardPos &pos : laid) {
		covered = covered || (pos.row == coverRow && pos.column == coverColumn);
		used = used || IsTheTile(board.GetTile(pos.row, pos.column), uses);
		onSquare = onSquare || board.GetSquareType(pos.row, pos.column) == square;
		longNumber = longNumber || DigitRun(board, pos) >= digits;
	}
	if (!covered) {
		unmet = coverRow == BOARD_SIZE / 2 && coverColumn == BOARD_SIZE / 2
			? "Your tiles do not cover the star in the centre of the board."
			: "Your tiles do not cover the square this step asks for.";
		return false;
	}
	if (!used) {
		unmet = "Your play does not use " + UsedTileName(uses) + ".";
		return false;
	}
	if (!onSquare) {
		unmet = std::string("None of your tiles is on ") + SquareName(SquareType(square)) + ".";
		return false;
	}
	if (!longNumber) {
		unmet = "Your play makes no number of " + std::to_string(digits) + " digits: lay digits side by side.";
		return false;
	}
	// From here on the whole play is judged rather than single laid tiles.
	if (wholeHand && !board.LaysWholeHand()) {
		unmet = "You kept some tiles in your hand: lay every one of them in this play.";
		return false;
	}
	if (out) {
		const Player &player = game.GetPlayer(game.GetCurrentPlayer());
		// The equal sign may remain, but only alone: with one more tile beside it the count is 2
		// and the hand is not empty.
		const bool empty = player.GetTileCount() == 0 || (player.GetTileCount() == 1 && player.HasEqualsTile());
		if (!empty) {
			unmet = "You still hold tiles: lay every one of them to end the game.";
			return false;
		}
	}
	return true;
}
