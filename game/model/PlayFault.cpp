/*
 * Collects where a refused play went wrong and puts it into words. SetLine and AddSquare gather
 * the squares to mark, and DescribePlayFault joins the code's message with a placement detail or
 * the faulty line.
 */
#include "game/model/PlayFault.h"

#include "game/model/LineText.h"

#include <stdio.h>
#include <string.h>

void PlayFault::Clear()
{
	placement = PlacementFault::None;
	hasLine = false;
	span = MoveSpan{};
	squares.clear();
}

// AddSpan works out the start: an across line at row 5, column 7 with offset 2 and length 4 covers
// columns 5 to 8. Squares already marked are kept, so Clear has to come first for a new fault.
void PlayFault::SetLine(bool vertical, int row, int column, int length, int offset)
{
	MoveData line;
	line.AddSpan(vertical, row, column, length, offset);
	hasLine = true;
	span = line.GetSpans()[0];
	for (int i = 0; i < length; ++i) {
		AddSquare(span.row + (vertical ? i : 0), span.column + (vertical ? 0 : i));
	}
}

void PlayFault::AddSquare(int row, int column)
{
	// Squares off the board are dropped silently, so callers need not check the edges.
	if (IsOnBoard(row, column) && !Contains(row, column)) {
		squares.add(BoardPos{ row, column });
	}
}

bool PlayFault::Contains(int row, int column) const
{
	for (const BoardPos &square : squares) {
		if (square.row == row && square.column == column) {
			return true;
		}
	}
	return false;
}

// What the placement codes leave unsaid.
static const char *PlacementDetail(PlacementFault placement)
{
	switch (placement) {
	case PlacementFault::NotInLine:
		return "The tiles laid this turn must all lie in one row or in one column.";
	case PlacementFault::Gap:
		return "There is a gap between the tiles laid this turn: fill the marked empty squares, or move the tiles together.";
	case PlacementFault::NotJoined:
		return "The marked tiles touch none of the tiles already on the board.";
	case PlacementFault::OffStart:
		return "None of the marked tiles covers the start square in the middle of the board.";
	case PlacementFault::None:
		break;
	}
	return nullptr;
}

void DescribePlayFault(PlayError error, const PlayFault &fault, const Board &board, char *buffer, size_t size)
{
	if (size == 0) {
		return;
	}
	const char *message = GetPlayErrorMessage(error);
	// A code out of range has no message, and a null must not reach the %s below.
	message = message ? message : "";
	// A placement fault takes precedence over a line when both are set.
	const char *placement = PlacementDetail(fault.placement);
	if (placement) {
		snprintf(buffer, size, "%s\n%s", message, placement);
	} else if (fault.hasLine) {
		// The fault holds positions and not tiles, so the refused tiles must still lie on the
		// board when the text is made.
		const std::string line = ReadSpan(board, fault.span);
		snprintf(buffer, size, "%s\nThe marked line %s: %s", message, fault.span.vertical ? "down" : "across", line.c_str());
	} else {
		snprintf(buffer, size, "%s", message);
	}
}
