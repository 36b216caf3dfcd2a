#pragma once

#include "game/ui/VirtualTile.h"

// The tile held by the pointer. The system mouse pointer is hidden exactly while the cursor holds
// a tile picked up from the hand or the board, since the held tile is drawn in its place.
class GameCursor : public VirtualTile
{
public:
	// Holds nothing; the system pointer shows again.
	void Clear() override;
	// Picks up hand slot index; hides the system pointer.
	void SetHand(int index) override;
	// Picks up the tile of square (row, column); hides the system pointer.
	void SetBoard(int row, int column) override;
};
