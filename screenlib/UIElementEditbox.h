#pragma once

#include "screenlib/UIElementButton.h"

// A single-line text field. A click toggles its keyboard focus; gaining the focus selects the
// whole text (the next character replaces it) and takes the focus from the other edit boxes of
// the same parent. While focused it takes printable ASCII (digits only when numeric) up to
// maxLen bytes, Backspace and Delete, and Tab moves the focus to the next edit box. A secret one
// (a password) shows a star for each character.
// It answers IsA for UIBaseElement, UIElement and itself, not for UIElementButton.
class UIElementEditbox : public UIElementButton
{
public:
	static int GetType()
	{
		static const int sType = GenerateUITypeNumber();
		return sType;
	}
	bool IsA(int type) override
	{
		return type == GetType() || UIElement::IsA(type);
	}

	enum { DEFAULT_MAX_LENGTH = 128 };

	UIElementEditbox(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);
	// Stops text input if focused.
	~UIElementEditbox() override;

	// Copies at most maxLen bytes of text (null: empty) and shows it.
	void SetText(const char *text) override;
	// Reads "numeric", "secret" and "maxLen".
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	bool HandleEvent(const SDL_Event &event) override;
	// Toggles the focus; no action, callback, sound or panel.
	void OnClick() override;

	// Called when the highlight changed; a draw engine may show the selection.
	virtual void OnHighlightChanged();
	// Puts the buffer into the element's displayed text.
	virtual void UpdateText();

	// Starts or stops the platform's text input with it.
	void SetFocus(bool focus);
	bool HasFocus() const { return m_focused; }
	// Gives the focus to the next edit box among the parent's direct children, wrapping around
	// (back to this one when it is the only one).
	void FocusNext();
	void SetHighlight(bool highlight);
	bool IsHighlighted() const { return m_highlighted; }
	void SetNumeric(bool numeric) { m_numeric = numeric; }
	bool IsNumeric() const { return m_numeric; }
	void SetSecret(bool secret);
	bool IsSecret() const { return m_secret; }
	// A negative length is taken as 0; a longer text is cut.
	void SetMaxLen(int maxLen);
	int GetMaxLen() const { return m_maxLen; }
	// The buffer: never null, owned by the edit box.
	const char *GetText() const { return m_buffer; }

protected:
	bool m_focused = false;
	bool m_highlighted = false;
	bool m_numeric = false;
	bool m_secret = false;
	int m_maxLen = DEFAULT_MAX_LENGTH;
	int m_length = 0;
	char *m_buffer;

private:
	// Accepts one typed character; false if it is not allowed here.
	bool AcceptCharacter(char c) const;
};
