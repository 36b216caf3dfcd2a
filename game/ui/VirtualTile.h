#pragma once

// Where a tile is shown on the game screen: nowhere, in a hand slot, on a board square, or at a
// free screen point while showing the tile of a board square.
class VirtualTile
{
public:
	enum Kind {
		KIND_NONE = 0,
		KIND_HAND = 1,
		KIND_BOARD = 2,
		KIND_FLOATING = 3
	};

	virtual void Clear();
	virtual void SetHand(int index);
	virtual void SetBoard(int row, int column);
	// A point (x, y) in screen pixels, showing the tile of square (row, column).
	virtual void SetFloating(int x, int y, int row, int column);

	int GetKind() const { return m_kind; }
	bool IsEmpty() const { return m_kind == KIND_NONE; }
	bool IsHand(int index) const { return m_kind == KIND_HAND && m_handIndex == index; }
	// True for the board kind and for a floating tile of that square.
	bool ShowsSquare(int row, int column) const;
	int X() const { return m_x; }
	int Y() const { return m_y; }
	int GetHandIndex() const { return m_handIndex; }
	int GetRow() const { return m_row; }
	int GetColumn() const { return m_column; }

protected:
	int m_kind = KIND_NONE;
	int m_x = 0;
	int m_y = 0;
	int m_handIndex = 0;
	int m_row = 0;
	int m_column = 0;
};
