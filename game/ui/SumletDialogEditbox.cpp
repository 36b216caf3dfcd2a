/*
 * Draws the frame, the inverted selection and the caret around the base engine's output. Draw sets
 * the element's colours each time from the pair saved by OnLoaded, so OnLoaded has to run first,
 * and colours set on the element later are overwritten.
 */
#include "game/ui/SumletDialogEditbox.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElementEditbox.h"

void SumletDialogEditbox::Init(UIElement *element)
{
	SumletDialogDrawEngine::Init(element);
	element->GetTextArea()->SetAnchor(LEFT, LEFT, element, 3, 0);
}

void SumletDialogEditbox::OnLoaded()
{
	SumletDialogDrawEngine::OnLoaded();
	m_fillColor = m_element->GetFillColor();
	m_textColor = m_element->GetColor();
}

void SumletDialogEditbox::Draw()
{
	bool highlighted = false;
	bool caret = false;
	if (m_element->IsA(UIElementEditbox::GetType())) {
		const UIElementEditbox *editbox = static_cast<UIElementEditbox *>(m_element);
		highlighted = editbox->IsHighlighted();
		caret = editbox->HasFocus() && !highlighted;
	}

	// The setters re-render the text only when the colour really changes.
	m_element->SetFillColor(highlighted ? m_textColor : m_fillColor);
	m_element->SetColor(highlighted ? m_fillColor : m_textColor);

	const int x = m_element->X();
	const int y = m_element->Y();
	const int w = m_element->Width();
	const int h = m_element->Height();
	m_screen->DrawRect(x, y, w, h, m_textColor);
	// Filled before the base engine draws, so the text isn't covered.
	if (highlighted) {
		m_screen->FillRect(x + 3, y + 3, w - 6, h - 6, m_element->GetFillColor());
	}

	SumletDialogDrawEngine::Draw();

	if (caret) {
		UIArea *textArea = m_element->GetTextArea();
		const int caretX = textArea->X() + textArea->Width();
		// Spans the same rows as the selection fill: 3 to 16 at a height of 20.
		m_screen->DrawLine(caretX, y + 3, caretX, y + h - 4, m_element->GetCurrentColor());
	}
}
