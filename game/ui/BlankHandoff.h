#pragma once

// The blank tile being laid: written by the game screen's drop just before it opens the "blank"
// dialog, read by that dialog when it closes. One program-wide record, main thread only.
struct BlankHandoff
{
	int slot = -1;		// hand slot of the current player that holds the wildcard
	int row = -1;		// board square the wildcard was dropped on
	int column = -1;
	int symbol = -1;	// the wildcard's symbol: 57 blank or 58 scoring blank
};

extern BlankHandoff gBlankHandoff;

// Fills gBlankHandoff and shows the "blank" dialog (loading it when needed). Does nothing
// without gUI.
void ShowBlankDialog(int slot, int row, int column, int symbol);
