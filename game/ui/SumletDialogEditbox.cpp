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
	// A field of its own colour on any background, its outline doubled while it has the focus.
	m_screen->FillRect(x + 1, y + 1, w - 2, h - 2, m_fillColor);
	m_screen->DrawRect(x, y, w, h, m_textColor);
	const bool focused = highlighted || caret;
	if (focused) {
		m_screen->DrawRect(x + 1, y + 1, w - 2, h - 2, m_textColor);
	}
	if (highlighted) {
		m_screen->FillRect(x + 3, y + 3, w - 6, h - 6, m_element->GetFillColor());
	}

	SumletDialogDrawEngine::Draw();

	if (caret) {
		// Two pixels wide, so that it reads as the place typing goes at any scale.
		UIArea *textArea = m_element->GetTextArea();
		const int caretX = textArea->X() + textArea->Width();
		for (int line = 0; line < 2; ++line) {
			m_screen->DrawLine(caretX + line, y + 3, caretX + line, y + h - 4, m_element->GetCurrentColor());
		}
	}
}
