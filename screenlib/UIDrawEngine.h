#pragma once

#include "rapidxml/rapidxml.hpp"

class FrameBuf;
class UIManager;
class UIElement;
class UITemplates;
class UITexture;

// Paints one element and reacts to its changes: re-renders the text when the text, font or colour
// change, and sizes the element to its text or image. The element owns its engine; the engine
// owns the rendered text and gives it back to the manager's font interface.
class UIDrawEngine
{
public:
	UIDrawEngine();
	virtual ~UIDrawEngine();

	// Called once by the element that takes the engine; remembers it, its screen and manager.
	virtual void Init(UIElement *element);
	// Engines read no attributes of their own; a "template" attribute loads that template instead.
	virtual bool Load(rapidxml::xml_node<> *node, const UITemplates *templates);
	// Called when the element has finished loading.
	virtual void OnLoaded();
	virtual void Draw();

	virtual void OnBorderChanged();
	virtual void OnFillChanged();
	virtual void OnFillColorChanged();
	// Re-renders the text in the element's current colour, without resizing.
	virtual void OnColorChanged();
	virtual void OnFontChanged();
	// Re-renders the text and sizes the text area and the element to it.
	virtual void OnTextChanged();
	// Sizes the image area and the element to the image.
	virtual void OnImageChanged();
	virtual void OnMouseEnter();
	virtual void OnMouseLeave();
	virtual void OnMouseDown();
	virtual void OnMouseUp();

	// The rendered text, or null without text or font.
	UITexture *GetTextTexture() const { return m_text; }

protected:
	FrameBuf *m_screen;
	UIManager *m_ui;
	UIElement *m_element;
	UITexture *m_text;

	// Renders the element's text in its current colour, wrapped at wrapWidth, into m_text (null
	// when there is no text or font, or the font interface failed).
	void RenderText(int wrapWidth);
	void FreeText();
	// The width the text wraps at: the element's width when it is explicit, else 0 (no wrapping).
	// Engines that draw the text beside the element's own area override it.
	virtual int GetWrapWidth() const;

private:
	// The wrap width of the last text change: a new colour renders the same text the text area
	// was sized to, even if the element's width has changed since.
	int m_wrapWidth = 0;
};
