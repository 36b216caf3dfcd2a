/*
 * Records where a tile is shown by setting the kind and the fields that kind uses; other fields
 * keep old values, so they mean nothing without the kind.
 */
#include "game/ui/VirtualTile.h"

void VirtualTile::Clear()
{
	m_kind = KIND_NONE;
}

void VirtualTile::SetHand(int index)
{
	m_kind = KIND_HAND;
	m_handIndex = index;
}

void VirtualTile::SetBoard(int row, int column)
{
	m_kind = KIND_BOARD;
	m_row = row;
	m_column = column;
}

void VirtualTile::SetFloating(int x, int y, int row, int column)
{
	m_kind = KIND_FLOATING;
	m_x = x;
	m_y = y;
	m_row = row;
	m_column = column;
}

bool VirtualTile::ShowsSquare(int row, int column) const
{
	return (m_kind == KIND_BOARD || m_kind == KIND_FLOATING) && m_row == row && m_column == column;
}
