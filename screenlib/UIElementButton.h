#pragma once

#include "screenlib/UIElement.h"

// A push button: clickable with the mouse and by a keyboard shortcut, with images for its normal,
// pressed and disabled states, a click sound and a panel shown on a click.
// The state images are owned by the button (given back to the image interface when it is
// destroyed) and marked shared, so that the element never frees the one it shows.
class UIElementButton : public UIElement
{
public:
	UI_DECLARE_TYPE(UIElement);

	enum ImageState {
		STATE_NORMAL = 0,
		STATE_PRESSED = 1,
		STATE_DISABLED = 2,
		NUM_IMAGE_STATES = 3
	};
	// The hotkey that any key but a modifier presses.
	enum { HOTKEY_ANY = -1 };

	UIElementButton(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);
	~UIElementButton() override;

	// Reads "hotkey", "normal_image", "pressed_image", "disabled_image", "clickSound" and
	// "clickPanel"; an unknown hotkey or an image that can't be loaded fails the element.
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// The hotkey is pressed on key down and clicks on key up (with its modifiers held), before
	// the mouse handling of the element.
	bool HandleEvent(const SDL_Event &event) override;
	void OnMouseDown() override;
	void OnMouseUp() override;
	// Plays the click sound, shows the click panel, then reports the action and calls back.
	void OnClick() override;
	void OnDisabledChanged() override;

	// STATE_PRESSED moves the text by (1, 1); the state's image, when there is one, is shown.
	void SetImageState(int state);
	// Replaces one state's image by the image named name (shown at once when the button is in
	// that state); false, changing nothing, when it doesn't load.
	bool SetStateImage(int state, const char *name);
	int GetImageState() const { return m_imageState; }
	bool IsHotkey(SDL_Keycode key) const;

	// A hotkey value: an optional "ALT-", "CTRL-", "Control-" or "SHIFT-" prefix (any case), then
	// "any" or a key name known to SDL. False, changing nothing, when it can't be interpreted.
	static bool ParseHotkey(const char *value, SDL_Keycode *key, Uint16 *modifiers);
	// modifiers 0 clicks on the key alone.
	void SetHotkey(SDL_Keycode key, Uint16 modifiers = 0);
	SDL_Keycode GetHotkey() const { return m_hotkey; }
	Uint16 GetHotkeyModifiers() const { return m_hotkeyModifiers; }
	void SetClickSound(int sound) { m_clickSound = sound; }
	int GetClickSound() const { return m_clickSound; }
	// Copied; null clears.
	void SetClickPanel(const char *panel);
	const char *GetClickPanel() const { return m_clickPanel; }

protected:
	SDL_Keycode m_hotkey = 0;
	Uint16 m_hotkeyModifiers = 0;
	int m_clickSound = 0;
	char *m_clickPanel = nullptr;
	int m_imageState = NUM_IMAGE_STATES;
	UITexture *m_stateImages[NUM_IMAGE_STATES] = { nullptr, nullptr, nullptr };
};
