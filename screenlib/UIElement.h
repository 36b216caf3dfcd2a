#pragma once

#include "screenlib/UIBaseElement.h"
#include "screenlib/UIFontInterface.h"

class UIClickCallback;
class UIDrawEngine;
class UITexture;

// The general visible element: a rectangle that can be filled and framed, carry a background
// picture, an image in its image area and a line of text (with an optional shadow) in its text
// area, report clicks as named actions and bind its text to a preference key. It does not draw
// itself: its draw engine paints it and reacts to its changes.
// Owned: the draw engine, the click callback, the strings, and the image and background unless
// they are marked shared (they are given back to the manager's image interface).
class UIElement : public UIBaseElement
{
public:
	UI_DECLARE_TYPE(UIBaseElement);

	// drawEngine may be null (the element then draws nothing); the element takes it.
	UIElement(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);
	~UIElement() override;
	UIElement(const UIElement &) = delete;
	UIElement &operator=(const UIElement &) = delete;

	void OnRectChanged() override;
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// Lets the draw engine finish; true.
	bool FinishLoad() override;
	// The text bound with "bindText", then the children.
	void LoadData(Prefs *prefs) override;
	void SaveData(Prefs *prefs) override;
	void Draw(int drawLevel) override;
	// Mouse handling of a clickable element: enter and leave, press, release and click.
	bool HandleEvent(const SDL_Event &event) override;
	// Re-renders the text in the colour of the new state.
	void OnDisabledChanged() override;

	// Null clears the text; the same text again is not rendered again. The text is copied.
	virtual void SetText(const char *text);
	virtual void OnMouseEnter();
	virtual void OnMouseLeave();
	// Reports "actionPressed".
	virtual void OnMouseDown();
	// Reports "actionReleased".
	virtual void OnMouseUp();
	// Reports "action", then calls the click callback.
	virtual void OnClick();

	// Allowed only while the element has no engine; the element takes it.
	void SetDrawEngine(UIDrawEngine *engine);
	UIDrawEngine *GetDrawEngine() const { return m_drawEngine; }

	void SetBorder(bool border);
	bool HasBorder() const { return m_border; }
	void SetFill(bool fill);
	bool IsFilled() const { return m_fill; }
	// Colours are ARGB with alpha 0xFF.
	void SetFillColor(Uint32 color);
	void SetFillColor(Uint8 r, Uint8 g, Uint8 b) { SetFillColor(MakeColor(r, g, b)); }
	Uint32 GetFillColor() const { return m_fillColor; }
	void SetColor(Uint32 color);
	void SetColor(Uint8 r, Uint8 g, Uint8 b) { SetColor(MakeColor(r, g, b)); }
	Uint32 GetColor() const { return m_color; }
	void SetDisabledColor(Uint32 color);
	void SetDisabledColor(Uint8 r, Uint8 g, Uint8 b) { SetDisabledColor(MakeColor(r, g, b)); }
	Uint32 GetDisabledColor() const { return m_disabledColor; }
	// The colour text and frame are drawn in now: disabledColor while disabled, else color.
	Uint32 GetCurrentColor() const { return IsDisabled() ? m_disabledColor : m_color; }
	static Uint32 MakeColor(Uint8 r, Uint8 g, Uint8 b);

	// fontName must not be null and fontSize must be above 0 (assertions). The name is copied.
	void SetFont(const char *fontName, int fontSize, UIFontStyle style);
	// A font given as "name", "name:size" or "name:size:style" (style NORMAL, BOLD, UNDERLINE or
	// ITALIC, any case). False, changing nothing, when it is invalid (size 0, unknown style, or a
	// bare name while the element has no size yet).
	bool SetFont(const char *fontSpec);
	const char *GetFontName() const { return m_fontName; }
	int GetFontSize() const { return m_fontSize; }
	UIFontStyle GetFontStyle() const { return m_fontStyle; }

	// The current text or null.
	const char *GetText() const { return m_text; }
	// The preference key the text is bound to, or null.
	const char *GetBindText() const { return m_bindText; }

	void SetTextShadowOffset(int x, int y);
	void SetTextShadowColor(Uint32 color);
	void SetTextShadowColor(Uint8 r, Uint8 g, Uint8 b) { SetTextShadowColor(MakeColor(r, g, b)); }
	Uint32 GetTextShadowColor() const { return m_shadowColor; }
	// True when a shadow is drawn (either offset non-zero); both 0 otherwise.
	bool GetTextShadowOffset(int *x, int *y) const;
	void SetTextOffset(int x, int y);
	int GetTextOffsetX() const { return m_textOffsetX; }
	int GetTextOffsetY() const { return m_textOffsetY; }
	UIArea *GetTextArea() { return &m_textArea; }
	UIArea *GetImageArea() { return &m_imageArea; }

	// By texture: the previous one is given back (unless shared) and texture is taken (null
	// removes the image). By name: false, changing nothing, when the image interface has none.
	void SetImage(UITexture *texture);
	bool SetImage(const char *name);
	UITexture *GetImage() const { return m_image; }
	void SetBackground(UITexture *texture);
	bool SetBackground(const char *name);
	UITexture *GetBackground() const { return m_background; }

	// Takes callback (null removes it); a callback makes the element clickable.
	void SetClickCallback(UIClickCallback *callback);
	void SetClickable(bool clickable) { m_clickable = clickable; }
	bool IsClickable() const { return m_clickable; }
	bool IsMouseInside() const { return m_mouseInside; }
	bool IsMousePressed() const { return m_mousePressed; }

	// Each copied; null clears.
	void SetAction(const char *action);
	const char *GetAction() const { return m_action; }
	void SetActionPressed(const char *action);
	const char *GetActionPressed() const { return m_actionPressed; }
	void SetActionReleased(const char *action);
	const char *GetActionReleased() const { return m_actionReleased; }

protected:
	// The text and image areas: a plain area whose default anchor, when a UI file names none, is
	// the element itself.
	class SubArea : public UIArea
	{
	public:
		explicit SubArea(UIElement *element);
		UIArea *GetAnchorElement(const char *name) override;

	private:
		UIElement *m_element;
	};

	UIDrawEngine *m_drawEngine = nullptr;
	bool m_border = false;
	bool m_fill = false;
	Uint32 m_fillColor = 0xFF000000;
	Uint32 m_color = 0xFFFFFFFF;
	Uint32 m_disabledColor = 0xFF808080;
	char *m_fontName = nullptr;
	int m_fontSize = 0;
	UIFontStyle m_fontStyle = UIFONT_NORMAL;
	char *m_text = nullptr;
	char *m_bindText = nullptr;
	SubArea m_textArea;
	int m_textOffsetX = 0;
	int m_textOffsetY = 0;
	int m_shadowOffsetX = 0;
	int m_shadowOffsetY = 0;
	Uint32 m_shadowColor = 0xFF000000;
	UITexture *m_background = nullptr;
	UITexture *m_image = nullptr;
	SubArea m_imageArea;
	bool m_clickable = false;
	bool m_mouseInside = false;
	bool m_mousePressed = false;
	UIClickCallback *m_clickCallback = nullptr;
	char *m_action = nullptr;
	char *m_actionPressed = nullptr;
	char *m_actionReleased = nullptr;

	// Reads a colour child element ("r", "g", "b", each 255 when absent); false when absent.
	static bool LoadColor(rapidxml::xml_node<> *node, const char *name, Uint32 &color);
	// Reports action to the parent if it is set.
	void ReportAction(const char *action);
	// Sets the error text (format with one %s), logs it as a warning and returns false: how a
	// broken attribute fails the element.
	bool LoadFailure(const char *format, const char *value);

private:
	bool LoadTextShadow(rapidxml::xml_node<> *node);
	// Gives the image or background back to the image interface unless it is shared.
	void ReleaseImage();
	void ReleaseBackground();
};
