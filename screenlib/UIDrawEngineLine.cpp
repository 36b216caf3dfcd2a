/*
 * Paints an element as one line; the -1 keeps its end inside the rectangle.
 */
#include "screenlib/UIDrawEngineLine.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"

void UIDrawEngineLine::Draw()
{
	UIElement *e = m_element;
	m_screen->DrawLine(e->X(), e->Y(), e->X() + e->Width() - 1, e->Y() + e->Height() - 1,
		e->GetColor());
}
