#pragma once

#include "utils/array.h"

#include <SDL.h>

class FrameBuf;
class UIBaseElement;
class UIElementButton;
class UIPanel;

// The keyboard focus of one panel: Tab and Shift+Tab (Control held or not) move a visible ring
// over the panel's shown, enabled buttons in the order of its element tree; the arrow keys move
// within the radio group of the focused radio button (without a focus, within the panel's first
// group), and otherwise to the next or previous button; Space and Return press the focused
// button on their release, as hotkeys do; Escape puts the ring away in a panel that is not a
// dialog (a dialog's Escape cancels the dialog). The ring holds no ownership: a focused button that is
// hidden, disabled or gone is no longer the focus.
class UIFocusRing
{
public:
	explicit UIFocusRing(UIPanel *panel) : m_panel(panel) { }

	// Forgets the focus (the panel is shown afresh).
	void Clear();
	// The focused button, or null (none yet, or it has been hidden or disabled since).
	UIElementButton *GetFocus() const;
	// Focuses button when it is one the ring visits; null clears the focus.
	void SetFocus(UIElementButton *button);
	// Moves the focus step buttons on (negative: back), wrapping around; the first step forward
	// focuses the first button, the first step back the last.
	void MoveFocus(int step);
	// The buttons Tab visits, in order.
	array<UIElementButton *> GetFocusOrder() const;

	// Whether Return belongs to the focused button rather than to button (a hotkey or default
	// button): a focused push button other than button takes it.
	bool TakesReturn(const UIElementButton *button) const;

	// The keys above; true when the event was one of them and was used.
	bool HandleEvent(const SDL_Event &event);
	// The ring around the focused button.
	void Draw(FrameBuf *screen) const;

	// The ring's look, around any element: the focus of a panel, the chosen line of a list.
	static void DrawRing(FrameBuf *screen, const UIBaseElement *element);
	// The keys that press a focused control.
	static bool IsPressKey(SDL_Keycode key);

private:
	// An arrow key: true when it moved the focus or the choice of a radio group.
	bool MoveByArrow(SDL_Keycode key);

	UIPanel *m_panel;
	UIElementButton *m_focus = nullptr;
	// The focused button while Space or Return is held down on it.
	UIElementButton *m_pressed = nullptr;
};
