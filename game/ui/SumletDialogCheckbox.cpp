/*
 * Init fixes the layout of box, label and image; Draw then adds the outline and, when checked, two
 * diagonals over what the base engine drew.
 */
#include "game/ui/SumletDialogCheckbox.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElementCheckbox.h"

void SumletDialogCheckbox::Init(UIElement *element)
{
	SumletDialogDrawEngine::Init(element);
	element->SetSize(BOX_SIZE, BOX_SIZE, false, false);
	element->GetTextArea()->SetAnchor(TOPLEFT, TOPLEFT, element, LABEL_OFFSET, -2);
	element->GetImageArea()->SetAnchor(LEFT, LEFT, element, LABEL_OFFSET, 0);
}

void SumletDialogCheckbox::Draw()
{
	SumletDialogDrawEngine::Draw();

	const Uint32 color = m_element->GetCurrentColor();
	const int x = m_element->X();
	// Centres the box in the element's height: at 20 high it starts 4 pixels down.
	const int top = m_element->Y() + (m_element->Height() - BOX_SIZE) / 2;
	// The box covers offsets 0 to 11.
	const int last = BOX_SIZE - 1;
	m_screen->DrawRect(x, top, BOX_SIZE, BOX_SIZE, color);
	if (m_element->IsA(UIElementCheckbox::GetType()) && static_cast<UIElementCheckbox *>(m_element)->IsChecked()) {
		m_screen->DrawLine(x, top, x + last, top + last, color);
		m_screen->DrawLine(x, top + last, x + last, top, color);
	}
}
