/*
 * Runs a modal panel with keyboard focus. Show resets the status and focus before the init
 * callback, and Hide reports the status once the panel is down. In between, HandleEvent lets the
 * panel handle each event first, then turns Tab, Space, Return and Escape into focus moves, clicks
 * and closing, and swallows other keyboard and mouse input. The focus order is collected from the
 * element tree on each use, so buttons that appear, vanish or become disabled need no bookkeeping.
 */
#include "screenlib/UIDialog.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIManager.h"

// The focus ring: the look's orange, a little outside the button.
static const Uint32 kFocusColor = 0xFFF28C28;
enum { FOCUS_MARGIN = 3, FOCUS_LINE = 2 };

// The keys that press the focused button.
static bool IsPressKey(SDL_Keycode key)
{
	return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// The shown, enabled buttons under element, in tree order.
static void CollectButtons(const UIBaseElement *element, array<UIElementButton *> &buttons)
{
	// A hidden element cuts off its whole subtree, while a disabled one is only left out itself;
	// its children are still visited, and inherit the disabled state.
	for (UIBaseElement *child : element->GetChildren()) {
		if (!child->IsShown()) {
			continue;
		}
		if (child->IsA(UIElementButton::GetType()) && !child->IsDisabled()) {
			buttons.add(static_cast<UIElementButton *>(child));
		}
		CollectButtons(child, buttons);
	}
}

UIDialog::UIDialog(UIManager *ui, const char *name) : UIPanel(ui, name)
{
	m_fullscreen = false;
}

void UIDialog::Show()
{
	m_status = 0;
	m_focus = nullptr;
	m_pressed = nullptr;
	// The callback runs after the resets, so a status or focus it sets survives.
	if (m_initCallback) {
		m_initCallback(m_initCallbackData, this);
	}
	UIPanel::Show();
}

void UIDialog::Hide()
{
	UIPanel::Hide();
	if (m_doneCallback) {
		m_doneCallback(m_doneCallbackData, this, m_status);
	}
}

bool UIDialog::HandleEvent(const SDL_Event &event)
{
	if (UIPanel::HandleEvent(event)) {
		return true;
	}
	switch (event.type) {
	case SDL_KEYUP:
		// A press key clicks only if it went down on the button that still has the focus: moving
		// on with Tab before the release cancels the click.
		if (event.key.keysym.sym == SDLK_ESCAPE) {
			m_ui->HidePanel(this);
		} else if (IsPressKey(event.key.keysym.sym) && m_pressed && m_pressed == GetFocus()) {
			// As a hotkey does: pressed on the key's way down, clicked on its way up, so that the
			// release can't reach a dialog the click opens.
			m_pressed = nullptr;
			GetFocus()->OnClick();
		}
		return true;
	case SDL_KEYDOWN:
		// With Ctrl or Alt held, Tab moves nothing but is still consumed.
		if (event.key.keysym.sym == SDLK_TAB && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
			MoveFocus((event.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
		} else if (IsPressKey(event.key.keysym.sym)) {
			m_pressed = GetFocus();
		}
		return true;
	case SDL_TEXTEDITING:
	case SDL_TEXTINPUT:
	case SDL_MOUSEMOTION:
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
	case SDL_MOUSEWHEEL:
		// Modal: nothing below the dialog sees the keyboard or the mouse.
		return true;
	default:
		return false;
	}
}

void UIDialog::SetInitCallback(UIDialogInitCallback callback, void *data)
{
	m_initCallback = callback;
	m_initCallbackData = data;
}

void UIDialog::SetDoneCallback(UIDialogDoneCallback callback, void *data)
{
	m_doneCallback = callback;
	m_doneCallbackData = data;
}

array<UIElementButton *> UIDialog::GetFocusOrder() const
{
	array<UIElementButton *> buttons;
	CollectButtons(this, buttons);
	return buttons;
}

UIElementButton *UIDialog::GetFocus() const
{
	if (!m_focus) {
		return nullptr;
	}
	// The stored pointer is only compared, not followed, until it is found in the tree.
	for (UIElementButton *button : GetFocusOrder()) {
		if (button == m_focus) {
			return m_focus;
		}
	}
	return nullptr;
}

void UIDialog::MoveFocus(int step)
{
	const array<UIElementButton *> buttons = GetFocusOrder();
	const int count = (int)buttons.length();
	if (count == 0) {
		m_focus = nullptr;
		return;
	}
	int index = -1;
	for (int i = 0; i < count; ++i) {
		if (buttons[(unsigned)i] == GetFocus()) {
			index = i;
		}
	}
	if (index < 0) {
		index = step > 0 ? 0 : count - 1;
	} else {
		// Adding count keeps the remainder from being negative: with 3 buttons, stepping back from
		// 0 gives (-1 + 3) % 3 = 2.
		index = ((index + step) % count + count) % count;
	}
	m_focus = buttons[(unsigned)index];
	m_ui->RequestRedraw();
}

void UIDialog::Draw(int drawLevel)
{
	UIPanel::Draw(drawLevel);
	// The popup level is the last one drawn, so the ring ends up on top.
	UIElementButton *focus = drawLevel == DRAWLEVEL_POPUP ? GetFocus() : nullptr;
	if (!focus) {
		return;
	}
	for (int i = 0; i < FOCUS_LINE; ++i) {
		// The outlines lie 3 and 4 pixels outside: a 100 by 20 button gets 106 by 26 and 108 by
		// 28.
		const int grow = FOCUS_MARGIN + i;
		m_screen->DrawRect(focus->X() - grow, focus->Y() - grow, focus->Width() + 2 * grow,
			focus->Height() + 2 * grow, kFocusColor);
	}
}
