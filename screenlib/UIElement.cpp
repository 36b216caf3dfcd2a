/*
 * Holds an element's look, text, images and actions, and turns mouse events into clicks. Load
 * feeds a node's attributes through the setters; most setters store the value, ask for a redraw
 * and tell the draw engine, which renders and resizes. HandleEvent tracks whether the pointer is
 * inside and whether the press began here, and from that calls the mouse methods, which report
 * named actions upwards. The element owns its engine, click callback and strings, and gives
 * textures that are not shared back to the manager.
 */
#include "screenlib/UIElement.h"

#include "screenlib/UIClickCallback.h"
#include "screenlib/UIDrawEngine.h"
#include "screenlib/UIManager.h"
#include "screenlib/UITexture.h"
#include "screenlib/UIXML.h"
#include "utils/Prefs.h"

// Replaces an owned string by a copy of value (null clears it). Copied before the old one is
// freed: value may point into it.
// The largest font size a UI file may ask for, in pixels.
static const int kMaxFontSize = 1000;

static void ReplaceString(char *&string, const char *value)
{
	// If the copy fails, the string ends up null, just as if it had been cleared.
	char *copy = value ? SDL_strdup(value) : nullptr;
	SDL_free(string);
	string = copy;
}

UIElement::SubArea::SubArea(UIElement *element) : UIArea(element, 0, 0), m_element(element)
{
	CalculateAnchor(false);
}

UIArea *UIElement::SubArea::GetAnchorElement(const char *name)
{
	// Without a name the area hangs on its own element; a name is looked up as the element would
	// look up its own anchor.
	return name ? m_element->GetAnchorElement(name) : m_element;
}

UIElement::UIElement(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIBaseElement(parent, name),
	m_textArea(this),
	m_imageArea(this)
{
	// Init runs while the element is still being constructed: members of derived classes don't
	// exist yet, and virtual calls on the element reach UIElement's versions.
	SetDrawEngine(drawEngine);
}

UIElement::~UIElement()
{
	// The engine gives its text back through the manager, as the releases below do with textures,
	// so the manager must outlive its elements.
	delete m_drawEngine;
	delete m_clickCallback;
	ReleaseBackground();
	ReleaseImage();
	SDL_free(m_fontName);
	SDL_free(m_text);
	SDL_free(m_bindText);
	SDL_free(m_action);
	SDL_free(m_actionPressed);
	SDL_free(m_actionReleased);
}

Uint32 UIElement::MakeColor(Uint8 r, Uint8 g, Uint8 b)
{
	// Opaque, with red in the higher bits: 242, 140, 40 gives 0xFFF28C28.
	return 0xFF000000 | ((Uint32)r << 16) | ((Uint32)g << 8) | b;
}

void UIElement::SetDrawEngine(UIDrawEngine *engine)
{
	// An element takes one engine for life; a second one stops the program.
	SDL_assert_release(!m_drawEngine);
	m_drawEngine = engine;
	if (engine) {
		engine->Init(this);
	}
}

void UIElement::OnRectChanged()
{
	// An image area that follows the element keeps filling its image; without an image it keeps
	// no size of its own, or a check box would widen itself to contain its empty image area.
	if (m_image) {
		m_imageArea.AutoSize(m_width, m_height, true);
	}
	UIBaseElement::OnRectChanged();
}

bool UIElement::LoadColor(rapidxml::xml_node<> *node, const char *name, Uint32 &color)
{
	rapidxml::xml_node<> *child = FindChildNode(node, name);
	if (!child) {
		return false;
	}
	// A channel the node leaves out counts as full: a node with only r="0" gives 0xFF00FFFF.
	int r = 255, g = 255, b = 255;
	LoadNumber(child, "r", r);
	LoadNumber(child, "g", g);
	LoadNumber(child, "b", b);
	color = MakeColor((Uint8)r, (Uint8)g, (Uint8)b);
	return true;
}

bool UIElement::LoadTextShadow(rapidxml::xml_node<> *node)
{
	rapidxml::xml_node<> *child = FindChildNode(node, "TextShadow");
	if (!child) {
		return false;
	}
	const char *offset = GetAttributeValue(child, "offset");
	// The offset is a pair such as "2,3", giving x 2 and y 3; without a comma it is ignored and
	// the current offset stays.
	if (offset && SDL_strchr(offset, ',')) {
		int x = ParseNumber(offset);
		int y = ParseNumber(SDL_strchr(offset, ',') + 1);
		SetTextShadowOffset(x, y);
	}
	Uint32 color;
	if (LoadColor(child, "color", color)) {
		SetTextShadowColor(color);
	}
	return true;
}

bool UIElement::LoadFailure(const char *format, const char *value)
{
	// Returns false in every case, so a loader can report and fail in one statement.
	SetError(format, value);
	SDL_Log("Warning: %s", GetError());
	return false;
}

bool UIElement::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	// The base goes first because it applies the template; the node's own attributes, read below,
	// then override it.
	if (!UIBaseElement::Load(node, templates)) {
		return false;
	}

	const char *value = GetAttributeValue(node, "name");
	if (value) {
		SetName(value);
	}
	LoadString(node, "action", m_action);
	LoadString(node, "actionPressed", m_actionPressed);
	LoadString(node, "actionReleased", m_actionReleased);

	bool flag;
	// The setter runs only when the attribute is there, so a missing one keeps the value from the
	// template or the default.
	if (LoadBool(node, "border", flag)) {
		SetBorder(flag);
	}
	if (LoadBool(node, "fill", flag)) {
		SetFill(flag);
	}
	Uint32 color;
	if (LoadColor(node, "fillColor", color)) {
		SetFillColor(color);
	}
	if (LoadColor(node, "color", color)) {
		SetColor(color);
	}
	if (LoadColor(node, "disabledColor", color)) {
		SetDisabledColor(color);
	}

	// Colours and font are set before the text, so a text new to the element is rendered once, in
	// its final look.
	value = GetAttributeValue(node, "font");
	if (value && !SetFont(value)) {
		return LoadFailure("Couldn't parse font '%s'", value);
	}
	value = GetAttributeValue(node, "text");
	if (value) {
		SetText(value);
	}
	LoadString(node, "bindText", m_bindText);

	rapidxml::xml_node<> *child = FindChildNode(node, "TextArea");
	if (child && !m_textArea.LoadArea(child)) {
		return LoadFailure("Couldn't load %s", "TextArea");
	}
	LoadTextShadow(node);

	value = GetAttributeValue(node, "background");
	if (value && !SetBackground(value)) {
		return LoadFailure("Couldn't load background '%s'", value);
	}
	value = GetAttributeValue(node, "image");
	if (value && !SetImage(value)) {
		return LoadFailure("Couldn't load image '%s'", value);
	}
	child = FindChildNode(node, "ImageArea");
	if (child && !m_imageArea.LoadArea(child)) {
		return LoadFailure("Couldn't load %s", "ImageArea");
	}

	// The engine reads the same node last, when the element's own attributes are in place.
	if (m_drawEngine) {
		return m_drawEngine->Load(node, templates);
	}
	return true;
}

bool UIElement::FinishLoad()
{
	if (m_drawEngine) {
		m_drawEngine->OnLoaded();
	}
	return true;
}

void UIElement::LoadData(Prefs *prefs)
{
	if (m_bindText && prefs) {
		// The current text is the fallback: if it comes back, SetText finds it equal and does
		// nothing.
		SetText(prefs->GetString(m_bindText, m_text));
	}
	UIBaseElement::LoadData(prefs);
}

void UIElement::SaveData(Prefs *prefs)
{
	if (m_bindText && prefs) {
		prefs->SetString(m_bindText, m_text, true);
	}
	UIBaseElement::SaveData(prefs);
}

void UIElement::Draw(int drawLevel)
{
	// The element paints itself at its own level only, beneath its children, but the call is
	// passed on at every level because children may belong to others.
	if (m_drawEngine && drawLevel == m_drawLevel) {
		m_drawEngine->Draw();
	}
	UIBaseElement::Draw(drawLevel);
}

bool UIElement::HandleEvent(const SDL_Event &event)
{
	if (!m_clickable) {
		return false;
	}

	int x, y;
	switch (event.type) {
	case SDL_MOUSEMOTION:
		x = event.motion.x;
		y = event.motion.y;
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		x = event.button.x;
		y = event.button.y;
		break;
	default:
		return false;
	}

	// Updated on button events too, since a motion event consumed by another element may not have
	// reached this one.
	bool inside = ContainsPoint(x, y);
	if (inside && !m_mouseInside) {
		m_mouseInside = true;
		OnMouseEnter();
	} else if (!inside && m_mouseInside) {
		m_mouseInside = false;
		OnMouseLeave();
	}

	if (event.type == SDL_MOUSEMOTION) {
		// Motion is consumed while the pointer is inside, so elements offered the event later
		// don't react to it as well.
		return m_mouseInside;
	}
	if (event.button.button != SDL_BUTTON_LEFT) {
		return false;
	}
	if (event.type == SDL_MOUSEBUTTONDOWN && inside) {
		m_mousePressed = true;
		OnMouseDown();
		return true;
	}
	if (event.type == SDL_MOUSEBUTTONUP && m_mousePressed) {
		// Consumed even when the pointer has left: the press was ours.
		m_mousePressed = false;
		OnMouseUp();
		// Press, drag out and release gives OnMouseUp without a click. Nothing here uses the
		// element after OnClick.
		if (inside) {
			OnClick();
		}
		return true;
	}
	return false;
}

void UIElement::OnDisabledChanged()
{
	UIBaseElement::OnDisabledChanged();
	// The disabled state decides which colour is current, so the text has to be rendered again.
	if (m_drawEngine) {
		m_drawEngine->OnColorChanged();
	}
}

void UIElement::SetText(const char *text)
{
	// Comparing the pointers first also covers null against null. Equal text returns early, which
	// saves rendering and a new layout.
	if (text == m_text || (text && m_text && SDL_strcmp(text, m_text) == 0)) {
		return;
	}
	ReplaceString(m_text, text);
	RequestRedraw();
	if (m_drawEngine) {
		m_drawEngine->OnTextChanged();
	}
}

void UIElement::OnMouseEnter()
{
	if (m_drawEngine) {
		m_drawEngine->OnMouseEnter();
	}
}

void UIElement::OnMouseLeave()
{
	if (m_drawEngine) {
		m_drawEngine->OnMouseLeave();
	}
}

void UIElement::OnMouseDown()
{
	if (m_drawEngine) {
		m_drawEngine->OnMouseDown();
	}
	ReportAction(m_actionPressed);
}

void UIElement::OnMouseUp()
{
	if (m_drawEngine) {
		m_drawEngine->OnMouseUp();
	}
	ReportAction(m_actionReleased);
}

void UIElement::OnClick()
{
	// The named action goes out before the callback; an element with both runs both.
	ReportAction(m_action);
	if (m_clickCallback) {
		m_clickCallback->Call();
	}
}

void UIElement::ReportAction(const char *action)
{
	if (action) {
		Action(this, action);
	}
}

void UIElement::SetBorder(bool border)
{
	if (border != m_border) {
		m_border = border;
		RequestRedraw();
		if (m_drawEngine) {
			m_drawEngine->OnBorderChanged();
		}
	}
}

void UIElement::SetFill(bool fill)
{
	if (fill != m_fill) {
		m_fill = fill;
		RequestRedraw();
		if (m_drawEngine) {
			m_drawEngine->OnFillChanged();
		}
	}
}

void UIElement::SetFillColor(Uint32 color)
{
	if (color != m_fillColor) {
		m_fillColor = color;
		RequestRedraw();
		if (m_drawEngine) {
			m_drawEngine->OnFillColorChanged();
		}
	}
}

void UIElement::SetColor(Uint32 color)
{
	if (color != m_color) {
		m_color = color;
		RequestRedraw();
		// Text is rendered again only when this is the colour in use; otherwise OnDisabledChanged
		// picks it up when the state changes.
		if (m_drawEngine && !IsDisabled()) {
			m_drawEngine->OnColorChanged();
		}
	}
}

void UIElement::SetDisabledColor(Uint32 color)
{
	if (color != m_disabledColor) {
		m_disabledColor = color;
		RequestRedraw();
		if (m_drawEngine && IsDisabled()) {
			m_drawEngine->OnColorChanged();
		}
	}
}

void UIElement::SetFont(const char *fontName, int fontSize, UIFontStyle style)
{
	SDL_assert_release(fontName);
	SDL_assert_release(fontSize > 0);
	// Any difference in name, size or style counts as a new font; the name is tested first because
	// it is null until a font is set.
	if (m_fontName && SDL_strcmp(fontName, m_fontName) == 0 && fontSize == m_fontSize &&
	    style == m_fontStyle) {
		return;
	}
	ReplaceString(m_fontName, fontName);
	m_fontSize = fontSize;
	m_fontStyle = style;
	RequestRedraw();
	if (m_drawEngine) {
		m_drawEngine->OnFontChanged();
	}
}

bool UIElement::SetFont(const char *fontSpec)
{
	// The index found here is cast to UIFontStyle, so this order must match the enum's values.
	static const char *const kStyles[] = { "NORMAL", "BOLD", "UNDERLINE", "ITALIC" };

	// The form is name:size:style, the last two optional: "Sans:18:BOLD" gives a name of 4
	// characters, size 18 and style index 1.
	const char *sizeText = SDL_strchr(fontSpec, ':');
	if (!sizeText) {
		// A name alone keeps the current size and style, so it fails while no size has been set.
		if (m_fontSize <= 0) {
			return false;
		}
		SetFont(fontSpec, m_fontSize, m_fontStyle);
		return true;
	}

	// Glyphs are drawn at this size: a font of a hundred thousand pixels would take gigabytes.
	int size = ParseNumber(sizeText + 1);
	if (size <= 0 || size > kMaxFontSize) {
		return false;
	}
	// A spec without a style keeps the current one; an unknown style fails before anything is
	// changed.
	UIFontStyle style = m_fontStyle;
	const char *styleText = SDL_strchr(sizeText + 1, ':');
	if (styleText) {
		int i = 0;
		while (i < (int)SDL_arraysize(kStyles) && SDL_strcasecmp(styleText + 1, kStyles[i]) != 0) {
			++i;
		}
		if (i == (int)SDL_arraysize(kStyles)) {
			return false;
		}
		style = (UIFontStyle)i;
	}

	// The name ends at the colon, so it needs a terminated copy; SetFont duplicates it, and the
	// buffer is freed straight after.
	size_t nameLength = (size_t)(sizeText - fontSpec);
	char *name = (char *)SDL_malloc(nameLength + 1);
	if (!name) {
		return false;
	}
	SDL_memcpy(name, fontSpec, nameLength);
	name[nameLength] = '\0';
	SetFont(name, size, style);
	SDL_free(name);
	return true;
}

void UIElement::SetTextShadowOffset(int x, int y)
{
	m_shadowOffsetX = x;
	m_shadowOffsetY = y;
	RequestRedraw();
}

void UIElement::SetTextShadowColor(Uint32 color)
{
	m_shadowColor = color;
	RequestRedraw();
}

bool UIElement::GetTextShadowOffset(int *x, int *y) const
{
	*x = m_shadowOffsetX;
	*y = m_shadowOffsetY;
	// An offset of 0 both ways means no shadow; one side alone is enough for one.
	return m_shadowOffsetX != 0 || m_shadowOffsetY != 0;
}

void UIElement::SetTextOffset(int x, int y)
{
	m_textOffsetX = x;
	m_textOffsetY = y;
	RequestRedraw();
}

void UIElement::ReleaseImage()
{
	// A shared texture is only forgotten here, not freed, because other users may still draw it.
	if (m_image && !m_image->IsShared()) {
		m_ui->FreeImage(m_image);
	}
	m_image = nullptr;
}

void UIElement::ReleaseBackground()
{
	if (m_background && !m_background->IsShared()) {
		m_ui->FreeBackground(m_background);
	}
	m_background = nullptr;
}

void UIElement::SetImage(UITexture *texture)
{
	// Setting the same texture again must not release it, but the engine is still told, so the
	// sizes are worked out afresh.
	if (texture != m_image) {
		ReleaseImage();
		m_image = texture;
	}
	RequestRedraw();
	if (m_drawEngine) {
		m_drawEngine->OnImageChanged();
	}
}

bool UIElement::SetImage(const char *name)
{
	UITexture *texture = m_ui->LoadImage(name);
	// Loaded before the old image is released: a failed load leaves the element as it was.
	if (!texture) {
		return false;
	}
	SetImage(texture);
	return true;
}

void UIElement::SetBackground(UITexture *texture)
{
	// A background has no say in the element's size, so the engine isn't told.
	if (texture != m_background) {
		ReleaseBackground();
		m_background = texture;
		RequestRedraw();
	}
}

bool UIElement::SetBackground(const char *name)
{
	UITexture *texture = m_ui->LoadBackground(name);
	if (!texture) {
		return false;
	}
	SetBackground(texture);
	return true;
}

void UIElement::SetClickCallback(UIClickCallback *callback)
{
	delete m_clickCallback;
	m_clickCallback = callback;
	// A callback makes the element clickable; clearing it leaves the flag as it is.
	if (callback) {
		m_clickable = true;
	}
}

void UIElement::SetAction(const char *action)
{
	// Null clears the action, and ReportAction then sends nothing.
	ReplaceString(m_action, action);
}

void UIElement::SetActionPressed(const char *action)
{
	ReplaceString(m_actionPressed, action);
}

void UIElement::SetActionReleased(const char *action)
{
	ReplaceString(m_actionReleased, action);
}
