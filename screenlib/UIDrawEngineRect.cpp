/*
 * Paints an element as a plain rectangle in the colour GetColor returns, solid or outlined by its
 * fill flag.
 */
#include "screenlib/UIDrawEngineRect.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"

void UIDrawEngineRect::Draw()
{
	UIElement *e = m_element;
	if (e->IsFilled()) {
		m_screen->FillRect(e->X(), e->Y(), e->Width(), e->Height(), e->GetColor());
	} else {
		m_screen->DrawRect(e->X(), e->Y(), e->Width(), e->Height(), e->GetColor());
	}
}
