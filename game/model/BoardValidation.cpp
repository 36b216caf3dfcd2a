/*
 * Checks the tiles laid this turn as one play, adds up its points and commits it if it passes.
 * ValidatePlay walks placed in order, building the main line while it evaluates and scores the
 * crossing line at each laid square; the main line comes last. Lines that earn points become spans
 * of currentMove. A refusal returns before CommitPlay, so the tiles stay on the board and in
 * placed.
 */
#include "game/model/Board.h"
#include "game/model/PlayFault.h"
#include "game/model/PlayObserver.h"

// The square one step further along a line: down when vertical, right otherwise.
static BoardPos NextSquare(const BoardPos &pos, bool vertical)
{
	return vertical ? BoardPos{ pos.row + 1, pos.column } : BoardPos{ pos.row, pos.column + 1 };
}

// Counts the run backward first, then adds it from the far end so the line reads in board order.
// For a square in column 5 with tiles in columns 3 and 4, run is 2 and column 3 is added first.
void Board::CollectBefore(const BoardPos &pos, bool vertical, array<Tile> &line) const
{
	int rowStep = vertical ? 1 : 0;
	int columnStep = vertical ? 0 : 1;
	int run = 0;
	while (true) {
		int row = pos.row - (run + 1) * rowStep;
		int column = pos.column - (run + 1) * columnStep;
		if (!IsOnBoard(row, column) || cells[row][column].tile.IsEmpty()) {
			break;
		}
		++run;
	}
	for (int i = run; i > 0; --i) {
		line.add(cells[pos.row - i * rowStep][pos.column - i * columnStep].tile);
	}
}

void Board::CollectAfter(const BoardPos &pos, int limit, bool vertical, array<Tile> &line) const
{
	for (BoardPos square = NextSquare(pos, vertical);
		(vertical ? square.row : square.column) < limit && IsOnBoard(square.row, square.column);
		square = NextSquare(square, vertical)) {
		const Tile &tile = cells[square.row][square.column].tile;
		if (tile.IsEmpty()) {
			break;
		}
		line.add(tile);
	}
}

// A placement fault marks the tiles laid this turn.
static PlayError RefusePlacement(PlayFault *fault, PlayError error, PlacementFault placement, const array<BoardPos> &placed)
{
	if (fault) {
		fault->placement = placement;
		for (const BoardPos &pos : placed) {
			fault->AddSquare(pos.row, pos.column);
		}
	}
	return error;
}

// A line fault marks the line of tiles that broke the rule.
static PlayError RefuseLine(PlayFault *fault, PlayError error, bool vertical, const BoardPos &pos, unsigned length, unsigned offset)
{
	// The offset is the number of tiles in the line before pos, from which the line's first square
	// follows.
	if (fault) {
		fault->SetLine(vertical, pos.row, pos.column, (int)length, (int)offset);
	}
	return error;
}

// The empty squares from square up to (not including) end, along the line.
static void MarkGap(const Board &board, BoardPos square, const BoardPos &end, bool vertical, PlayFault &fault)
{
	// The bounds test also ends the walk when end lies behind square and would never be met.
	for (; IsOnBoard(square.row, square.column) && !(square == end); square = NextSquare(square, vertical)) {
		if (board.GetTile(square.row, square.column).IsEmpty()) {
			fault.AddSquare(square.row, square.column);
		}
	}
}

PlayError Board::ValidatePlay(int &score, bool allowZeroScore, bool replaying, PlayFault *fault)
{
	score = 0;
	if (fault) {
		fault->Clear();
	}
	unsigned count = placed.length();
	if (count == 0) {
		return ERROR_NO_TILES;
	}
	if (firstPlay) {
		bool coversStart = false;
		for (const BoardPos &pos : placed) {
			coversStart = coversStart || GetSquareType(pos.row, pos.column) == SQUARE_START;
		}
		if (!coversStart) {
			if (fault) {
				// The start square is marked along with the laid tiles: 19 / 2 gives row 9, column
				// 9.
				fault->AddSquare(BOARD_SIZE / 2, BOARD_SIZE / 2);
			}
			return RefusePlacement(fault, ERROR_FIRST_PLAY_CENTER, PlacementFault::OffStart, placed);
		}
	}

	// A lone tile counts as vertical: its column is the main line and its row the crossing line.
	bool vertical = count == 1 || placed[0].column == placed[1].column;
	PlayObserver *observer = GetPlayObserver();
	// Cleared before any scoring, because ScoreLine and the loop below write to these counters.
	if (observer) {
		observer->counters.Clear();
	}
	// Spans of an earlier, refused validation would otherwise be committed with this play.
	currentMove.Clear();

	int total = 0;
	mainLine.clear();
	CollectBefore(placed[0], vertical, mainLine);
	// Tiles just before the first laid one belong to earlier turns, so touching them joins the
	// play to the board.
	bool connected = mainLine.length() > 0;
	unsigned mainOffset = mainLine.length();

	for (unsigned i = 0; i < count; ++i) {
		const BoardPos &p = placed[i];
		crossLine.clear();
		CollectBefore(p, !vertical, crossLine);
		unsigned crossOffset = crossLine.length();
		crossLine.add(GetTile(p.row, p.column));
		CollectAfter(p, BOARD_SIZE, !vertical, crossLine);
		// A single tile has no neighbour across the play and forms no crossing line to check.
		if (crossLine.length() >= 2) {
			PlayError error = evaluator.Evaluate(crossLine, false);
			if (error != ERROR_NONE) {
				return RefuseLine(fault, error, !vertical, p, crossLine.length(), crossOffset);
			}
			int points = ScoreLine(crossLine, &p, false);
			if (points != 0) {
				total += points;
				if (observer) {
					++observer->counters.playEquations;
				}
				currentMove.AddSpan(!vertical, p.row, p.column, (int)crossLine.length(), (int)crossOffset);
			}
			// A crossing line joins the play to the board even when it earns no points.
			connected = true;
		}
		mainLine.add(GetTile(p.row, p.column));

		if (i + 1 == count) {
			break;
		}
		const BoardPos &q = placed[i + 1];
		// Each laid tile is compared with the next. With (4,7), (6,7) and (8,9) the play is
		// vertical, and the step from column 7 to 9 is refused.
		if (vertical ? q.column != p.column : q.row != p.row) {
			return RefusePlacement(fault, ERROR_INVALID_PLACEMENT, PlacementFault::NotInLine, placed);
		}
		BoardPos next = NextSquare(p, vertical);
		if (q == next) {
			continue;
		}
		// The squares up to q must all hold tiles. GetTile gives an empty tile off the board, so a
		// q that is never reached (a placed list read from a file may run backward) ends the walk.
		unsigned between = 0;
		bool betweenEquals = false;
		// From (4,7) to (7,7) the walk adds (5,7) and (6,7) to the main line, leaving between at
		// 2.
		for (BoardPos square = next; !(square == q); square = NextSquare(square, vertical)) {
			const Tile &tile = GetTile(square.row, square.column);
			if (tile.IsEmpty()) {
				if (fault) {
					MarkGap(*this, square, q, vertical, *fault);
				}
				return RefusePlacement(fault, ERROR_INVALID_PLACEMENT, PlacementFault::Gap, placed);
			}
			mainLine.add(tile);
			++between;
			betweenEquals = betweenEquals || tile.GetSymbol() == SYMBOL_EQUALS;
		}
		connected = true;
		if (observer && between >= 2 && betweenEquals) {
			observer->counters.playExtendedEquation = true;
		}
	}

	unsigned laidEnd = mainLine.length();
	CollectAfter(placed[count - 1], BOARD_SIZE, vertical, mainLine);
	// The length is unchanged when no tile follows the last laid one. The first play has nothing
	// to join and is let through.
	if (!connected && mainLine.length() == laidEnd && !firstPlay) {
		return RefusePlacement(fault, ERROR_NOT_CONNECTED, PlacementFault::NotJoined, placed);
	}

	PlayError error = evaluator.Evaluate(mainLine, true);
	if (error != ERROR_NONE) {
		return RefuseLine(fault, error, vertical, placed[0], mainLine.length(), mainOffset);
	}
	int points = ScoreLine(mainLine, nullptr, true);
	if (points != 0) {
		total += points;
		if (observer) {
			++observer->counters.playEquations;
		}
		currentMove.AddSpan(vertical, placed[0].row, placed[0].column, (int)mainLine.length(), (int)mainOffset);
	}

	// Set before CommitPlay, which copies currentMove to lastMove and then clears it.
	currentMove.SetScore(total);
	if (observer) {
		observer->counters.playScore = total;
	}
	// Reached when no line earned points, such as a play without an equal sign in its lines. The
	// score stays 0 and nothing is committed.
	if (total == 0 && !allowZeroScore) {
		return ERROR_EXPRESSION_ONLY;
	}
	score = total;
	CommitPlay(replaying);
	return ERROR_NONE;
}
