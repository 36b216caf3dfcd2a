/*
 * Holds the one record of a dropped wildcard and fills it before the dialog opens.
 */
#include "game/ui/BlankHandoff.h"

#include "game/ui/SumletUI.h"

BlankHandoff gBlankHandoff;

void ShowBlankDialog(int slot, int row, int column, int symbol)
{
	gBlankHandoff.slot = slot;
	gBlankHandoff.row = row;
	gBlankHandoff.column = column;
	gBlankHandoff.symbol = symbol;
	if (gUI) {
		gUI->ShowPanel("blank");
	}
}
