/*
 * Edits a line of text in a buffer of its own and hands it, or stars in its place, to the element
 * for display. Typing, deleting and Tab are handled here only while the box has the focus; other
 * events go to the button. A highlighted box counts as wholly selected, so the next accepted
 * character or deletion clears the old text. m_length never exceeds m_maxLen, and the buffer has
 * one more byte for the terminator.
 */
#include "screenlib/UIElementEditbox.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIXML.h"

#include <string>

static UIElementEditbox *AsEditbox(UIBaseElement *element)
{
	if (element->IsA(UIElementEditbox::GetType())) {
		return static_cast<UIElementEditbox *>(element);
	}
	return nullptr;
}

UIElementEditbox::UIElementEditbox(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElementButton(parent, name, drawEngine),
	m_buffer((char *)SDL_calloc(DEFAULT_MAX_LENGTH + 1, 1))
{
	SDL_assert_release(m_buffer);
}

UIElementEditbox::~UIElementEditbox()
{
	if (m_focused) {
		m_screen->StopTextInput();
	}
	SDL_free(m_buffer);
}

bool UIElementEditbox::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElementButton::Load(node, templates)) {
		return false;
	}
	LoadBool(node, "numeric", m_numeric);
	bool secret = m_secret;
	LoadBool(node, "secret", secret);
	// Goes through the setter so that text already in the buffer is shown again in the right form.
	SetSecret(secret);
	int maxLen;
	if (LoadNumber(node, "maxLen", maxLen)) {
		SetMaxLen(maxLen);
	}
	return true;
}

void UIElementEditbox::SetText(const char *text)
{
	if (!text) {
		text = "";
	}
	// Moved, not copied: text may be the buffer itself.
	size_t length = SDL_min(SDL_strlen(text), (size_t)m_maxLen);
	SDL_memmove(m_buffer, text, length);
	m_buffer[length] = '\0';
	m_length = (int)length;
	UpdateText();
}

void UIElementEditbox::SetMaxLen(int maxLen)
{
	if (maxLen < 0) {
		maxLen = 0;
	}
	char *buffer = (char *)SDL_calloc((size_t)maxLen + 1, 1);
	SDL_assert_release(buffer);
	char *old = m_buffer;
	m_buffer = buffer;
	m_maxLen = maxLen;
	// m_maxLen is already the new limit, so SetText cuts the old text into the new buffer: "12345"
	// with maxLen 3 becomes "123". The old buffer must live until then.
	if (m_length > maxLen) {
		SetText(old);
	} else {
		SDL_memcpy(m_buffer, old, (size_t)m_length + 1);
	}
	SDL_free(old);
}

void UIElementEditbox::OnHighlightChanged()
{
}

void UIElementEditbox::UpdateText()
{
	if (!m_secret) {
		UIElement::SetText(m_buffer);
		return;
	}
	std::string stars((size_t)m_length, '*');
	UIElement::SetText(stars.c_str());
}

void UIElementEditbox::SetSecret(bool secret)
{
	m_secret = secret;
	UpdateText();
}

void UIElementEditbox::SetHighlight(bool highlight)
{
	if (highlight != m_highlighted) {
		m_highlighted = highlight;
		RequestRedraw();
		OnHighlightChanged();
	}
}

void UIElementEditbox::SetFocus(bool focus)
{
	if (focus == m_focused) {
		return;
	}
	m_focused = focus;
	if (focus) {
		SetHighlight(true);
		if (m_parent) {
			for (UIBaseElement *child : m_parent->GetChildren()) {
				UIElementEditbox *editbox = AsEditbox(child);
				if (editbox && editbox != this) {
					editbox->SetFocus(false);
				}
			}
		}
	} else {
		SetHighlight(false);
	}
	// Comes last because a sibling losing its focus above stops text input, which has to be on for
	// this box.
	if (m_focused) {
		m_screen->StartTextInput();
	} else {
		m_screen->StopTextInput();
	}
}

void UIElementEditbox::FocusNext()
{
	if (!m_parent) {
		return;
	}
	const array<UIBaseElement *> &siblings = m_parent->GetChildren();
	int self = siblings.find(this);
	if (self < 0) {
		return;
	}
	// A lone box keeps its focus as it is: taking it and giving it back would select the text.
	unsigned count = siblings.length();
	for (unsigned step = 1; step < count; ++step) {
		// The index wraps round: from index 2 of 3 siblings, the steps try 0 and then 1.
		UIElementEditbox *editbox = AsEditbox(siblings[((unsigned)self + step) % count]);
		if (editbox) {
			SetFocus(false);
			editbox->SetFocus(true);
			return;
		}
	}
}

void UIElementEditbox::OnClick()
{
	// The button's click is not called, so a click here brings no sound, panel or action.
	SetFocus(!m_focused);
}

bool UIElementEditbox::AcceptCharacter(char c) const
{
	if (m_numeric) {
		return c >= '0' && c <= '9';
	}
	return c >= 32 && c <= 126;
}

bool UIElementEditbox::HandleEvent(const SDL_Event &event)
{
	if (!m_focused) {
		return UIElementButton::HandleEvent(event);
	}

	if (event.type == SDL_KEYUP) {
		SDL_Keycode key = event.key.keysym.sym;
		if (key == SDLK_BACKSPACE || key == SDLK_DELETE) {
			if (m_length > 0) {
				// Deletes the whole text when highlighted, else the last character: "abc" becomes
				// "ab".
				m_length = m_highlighted ? 0 : m_length - 1;
				m_buffer[m_length] = '\0';
			}
			SetHighlight(false);
			UpdateText();
			return true;
		}
		if (key == SDLK_TAB) {
			FocusNext();
			return true;
		}
	} else if (event.type == SDL_TEXTINPUT) {
		char c = event.text.text[0];
		// Only the first byte of the input is looked at, and a refused character is still
		// consumed.
		if (!AcceptCharacter(c)) {
			return true;
		}
		if (m_highlighted) {
			// Emptied before the length check, so typing over a selected text works even in a full
			// box.
			m_length = 0;
		}
		if (m_length < m_maxLen) {
			m_buffer[m_length++] = c;
			m_buffer[m_length] = '\0';
		}
		SetHighlight(false);
		UpdateText();
		return true;
	}
	return UIElementButton::HandleEvent(event);
}
