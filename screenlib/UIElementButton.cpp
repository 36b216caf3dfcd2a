#include "screenlib/UIElementButton.h"

#include "screenlib/UIPanel.h"
#include "screenlib/UIManager.h"
#include "screenlib/UITexture.h"
#include "screenlib/UIXML.h"

static const struct {
	const char *prefix;
	Uint16 modifiers;
} kHotkeyModifiers[] = {
	{ "ALT-", KMOD_ALT },
	{ "CTRL-", KMOD_CTRL },
	{ "Control-", KMOD_CTRL },
	{ "SHIFT-", KMOD_SHIFT },
};

static const char *const kStateImageAttributes[UIElementButton::NUM_IMAGE_STATES] = {
	"normal_image", "pressed_image", "disabled_image"
};

UIElementButton::UIElementButton(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElement(parent, name, drawEngine)
{
	m_clickable = true;
}

UIElementButton::~UIElementButton()
{
	for (UITexture *&image : m_stateImages) {
		if (!image) {
			continue;
		}
		// The element must not look at the shared image after it is gone.
		if (image == m_image) {
			m_image = nullptr;
		}
		m_ui->FreeImage(image);
		image = nullptr;
	}
	SDL_free(m_clickPanel);
}

bool UIElementButton::ParseHotkey(const char *value, SDL_Keycode *key, Uint16 *modifiers)
{
	Uint16 mods = 0;
	const char *name = value;
	for (const auto &entry : kHotkeyModifiers) {
		size_t length = SDL_strlen(entry.prefix);
		if (SDL_strncasecmp(value, entry.prefix, length) == 0) {
			mods = entry.modifiers;
			name = value + length;
			break;
		}
	}

	// Without a known prefix the whole value is the key's name, so that names containing a
	// dash ("Keypad -") still work; anything else SDL doesn't know fails.
	SDL_Keycode code;
	if (SDL_strcmp(name, "any") == 0) {
		code = HOTKEY_ANY;
	} else {
		code = SDL_GetKeyFromName(name);
		if (code == SDLK_UNKNOWN) {
			return false;
		}
	}
	*key = code;
	*modifiers = mods;
	return true;
}

void UIElementButton::SetHotkey(SDL_Keycode key, Uint16 modifiers)
{
	m_hotkey = key;
	m_hotkeyModifiers = modifiers;
}

void UIElementButton::SetClickPanel(const char *panel)
{
	char *copy = panel ? SDL_strdup(panel) : nullptr;
	SDL_free(m_clickPanel);
	m_clickPanel = copy;
}

bool UIElementButton::SetStateImage(int state, const char *name)
{
	UITexture *image = m_ui->LoadImage(name);
	if (!image) {
		return false;
	}
	image->SetShared(true);
	UITexture *old = m_stateImages[state];
	m_stateImages[state] = image;
	// A template may have set the state already, with or without an image for it: the image of
	// the current state, or one that is on show, is replaced where it is seen.
	if (state == m_imageState || (old && old == m_image)) {
		SetImage(image);
	}
	if (old) {
		m_ui->FreeImage(old);
	}
	return true;
}

bool UIElementButton::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElement::Load(node, templates)) {
		return false;
	}

	const char *value = GetAttributeValue(node, "hotkey");
	if (value && !ParseHotkey(value, &m_hotkey, &m_hotkeyModifiers)) {
		SetError("Couldn't interpret hotkey value '%s'", value);
		return false;
	}
	for (int state = 0; state < NUM_IMAGE_STATES; ++state) {
		value = GetAttributeValue(node, kStateImageAttributes[state]);
		if (value && !SetStateImage(state, value)) {
			return LoadFailure("Couldn't load image '%s'", value);
		}
	}
	LoadNumber(node, "clickSound", m_clickSound);
	LoadString(node, "clickPanel", m_clickPanel);

	// A button loaded disabled (by itself or by its parent) shows its disabled image: the state
	// would otherwise stay normal until the disabled state next changed.
	SetImageState(IsDisabled() ? STATE_DISABLED : STATE_NORMAL);
	return true;
}

bool UIElementButton::IsHotkey(SDL_Keycode key) const
{
	if (m_hotkey == HOTKEY_ANY) {
		return key < SDLK_LCTRL || key > SDLK_RGUI;
	}
	return m_hotkey != 0 && key == m_hotkey;
}

// A panel with a focused push button gives Return to that button rather than to this one.
static bool IsReturnForFocus(UIElementButton *button, SDL_Keycode key)
{
	if (key != SDLK_RETURN && key != SDLK_KP_ENTER) {
		return false;
	}
	for (UIBaseElement *element = button->GetParent(); element; element = element->GetParent()) {
		if (element->IsA(UIPanel::GetType())) {
			const UIPanel *panel = static_cast<UIPanel *>(element);
			return panel->HasFocusRing() && panel->GetFocusRing().TakesReturn(button);
		}
	}
	return false;
}

bool UIElementButton::HandleEvent(const SDL_Event &event)
{
	if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && IsReturnForFocus(this, event.key.keysym.sym)) {
		return false;
	}
	if (event.type == SDL_KEYDOWN && IsHotkey(event.key.keysym.sym)) {
		if (!m_mousePressed) {
			m_mousePressed = true;
			OnMouseDown();
		}
		return true;
	}
	if (event.type == SDL_KEYUP && IsHotkey(event.key.keysym.sym)) {
		bool modifiersHeld = !m_hotkeyModifiers || (event.key.keysym.mod & m_hotkeyModifiers);
		bool wasPressed = m_mousePressed;
		if (wasPressed) {
			m_mousePressed = false;
			OnMouseUp();
		}
		// Only the release of a press this button saw clicks: a key pressed for something else
		// (Return that played, and so enabled this button) must not click it on the way up.
		if (wasPressed && modifiersHeld) {
			OnClick();
			return true;
		}
		// The key alone releases the press it started, so the button isn't left stuck down.
		return wasPressed;
	}
	return UIElement::HandleEvent(event);
}

void UIElementButton::OnMouseDown()
{
	UIElement::OnMouseDown();
	SetImageState(STATE_PRESSED);
}

void UIElementButton::OnMouseUp()
{
	UIElement::OnMouseUp();
	SetImageState(STATE_NORMAL);
}

void UIElementButton::OnClick()
{
	if (m_clickSound) {
		m_ui->PlaySound(m_clickSound);
	}
	if (m_clickPanel) {
		m_ui->ShowPanel(m_ui->GetPanel(m_clickPanel, true));
	}
	UIElement::OnClick();
}

void UIElementButton::OnDisabledChanged()
{
	UIElement::OnDisabledChanged();
	SetImageState(IsDisabled() ? STATE_DISABLED : STATE_NORMAL);
}

void UIElementButton::SetImageState(int state)
{
	if (state == m_imageState) {
		return;
	}
	if (state == STATE_PRESSED) {
		SetTextOffset(1, 1);
	} else {
		SetTextOffset(0, 0);
	}
	if (state >= 0 && state < NUM_IMAGE_STATES && m_stateImages[state]) {
		SetImage(m_stateImages[state]);
	}
	m_imageState = state;
}
