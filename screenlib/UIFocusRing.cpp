/*
 * Keeps a keyboard focus over the buttons of one panel and turns key events into focus moves,
 * radio choices and clicks. Besides its panel it stores only two button pointers: the list of
 * reachable buttons is rebuilt from the element tree on each query, and the stored focus counts
 * only while it is found in that list. A press key going down records the focused button, and its
 * release clicks that button only if it still has the focus.
 */
#include "screenlib/UIFocusRing.h"

#include "screenlib/FrameBuf.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElementCheckbox.h"
#include "screenlib/UIElementRadioButton.h"
#include "screenlib/UIElementRadioGroup.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

// The look's orange, a little outside the element.
static const Uint32 kFocusColor = 0xFFF28C28;
enum { FOCUS_MARGIN = 3, FOCUS_LINE = 2 };

// The shown, enabled buttons under element, in tree order.
static void CollectButtons(const UIBaseElement *element, array<UIElementButton *> &buttons)
{
	for (UIBaseElement *child : element->GetChildren()) {
		// A hidden element takes its whole subtree out of the order; a disabled button is only
		// left out itself, and its children are still visited.
		if (!child->IsShown()) {
			continue;
		}
		if (child->IsA(UIElementButton::GetType()) && !child->IsDisabled()) {
			buttons.add(static_cast<UIElementButton *>(child));
		}
		CollectButtons(child, buttons);
	}
}

// The first shown, enabled radio group under element, or null.
static UIElementRadioGroup *FindRadioGroup(const UIBaseElement *element)
{
	for (UIBaseElement *child : element->GetChildren()) {
		// Unlike in CollectButtons, a disabled element also rules out the groups inside it.
		if (!child->IsShown() || child->IsDisabled()) {
			continue;
		}
		if (child->IsA(UIElementRadioGroup::GetType())) {
			return static_cast<UIElementRadioGroup *>(child);
		}
		if (UIElementRadioGroup *group = FindRadioGroup(child)) {
			return group;
		}
	}
	return nullptr;
}

bool UIFocusRing::IsPressKey(SDL_Keycode key)
{
	return key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

void UIFocusRing::Clear()
{
	m_focus = nullptr;
	m_pressed = nullptr;
}

array<UIElementButton *> UIFocusRing::GetFocusOrder() const
{
	array<UIElementButton *> buttons;
	CollectButtons(m_panel, buttons);
	return buttons;
}

UIElementButton *UIFocusRing::GetFocus() const
{
	// The stored pointer is only compared by address with the buttons now in the tree, so a button
	// destroyed meanwhile is not dereferenced here.
	if (!m_focus) {
		return nullptr;
	}
	for (UIElementButton *button : GetFocusOrder()) {
		if (button == m_focus) {
			return m_focus;
		}
	}
	return nullptr;
}

void UIFocusRing::SetFocus(UIElementButton *button)
{
	// Cleared first, so that asking for a button the ring can't visit leaves no focus rather than
	// the old one.
	m_focus = nullptr;
	for (UIElementButton *candidate : GetFocusOrder()) {
		if (candidate == button) {
			m_focus = button;
		}
	}
	m_panel->GetUI()->RequestRedraw();
}

void UIFocusRing::MoveFocus(int step)
{
	const array<UIElementButton *> buttons = GetFocusOrder();
	const int count = (int)buttons.length();
	if (count == 0) {
		m_focus = nullptr;
		return;
	}
	const UIElementButton *focus = GetFocus();
	int index = -1;
	for (int i = 0; i < count; ++i) {
		if (buttons[(unsigned)i] == focus) {
			index = i;
		}
	}
	if (index < 0) {
		index = step > 0 ? 0 : count - 1;
	} else {
		// The second remainder is needed because % keeps the sign in C++: with 3 buttons, index 0
		// and step -1, -1 % 3 is -1, and adding 3 gives 2, the last button.
		index = ((index + step) % count + count) % count;
	}
	m_focus = buttons[(unsigned)index];
	m_panel->GetUI()->RequestRedraw();
}

bool UIFocusRing::MoveByArrow(SDL_Keycode key)
{
	const int step = (key == SDLK_LEFT || key == SDLK_UP) ? -1 : 1;
	UIElementButton *focus = GetFocus();
	UIElementRadioGroup *group = nullptr;
	if (focus && focus->IsA(UIElementRadioButton::GetType()) && focus->GetParent() &&
	    focus->GetParent()->IsA(UIElementRadioGroup::GetType())) {
		group = static_cast<UIElementRadioGroup *>(focus->GetParent());
	} else if (!focus) {
		group = FindRadioGroup(m_panel);
	}
	if (!group) {
		MoveFocus(step);
		return true;
	}
	// A group with nothing to choose leaves the focus alone, yet the key still counts as used.
	if (UIElementRadioButton *chosen = group->SelectNext(step)) {
		m_focus = chosen;
		m_panel->GetUI()->RequestRedraw();
	}
	return true;
}

bool UIFocusRing::HandleEvent(const SDL_Event &event)
{
	if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
		return false;
	}
	const SDL_Keycode key = event.key.keysym.sym;
	const Uint16 modifiers = event.key.keysym.mod;
	if (event.type == SDL_KEYUP) {
		if (!IsPressKey(key) || !m_pressed) {
			return false;
		}
		// As a hotkey does: pressed on the key's way down, clicked on its way up, so that the
		// release can't reach a panel the click opens.
		UIElementButton *pressed = m_pressed;
		// Cleared before OnClick runs, so the press is already over for whatever the click sets
		// off.
		m_pressed = nullptr;
		// A focus that moved, or a button hidden or disabled while the key was down, cancels the
		// click; the release is consumed all the same.
		if (pressed == GetFocus()) {
			pressed->OnClick();
		}
		return true;
	}
	switch (key) {
	case SDLK_ESCAPE:
		// A dialog's Escape cancels it; elsewhere it first puts the ring away.
		if (!GetFocus() || m_panel->IsA(UIDialog::GetType())) {
			return false;
		}
		SetFocus(nullptr);
		return true;
	case SDLK_TAB:
		if (modifiers & KMOD_ALT) {
			return false;
		}
		MoveFocus((modifiers & KMOD_SHIFT) ? -1 : 1);
		return true;
	case SDLK_LEFT:
	case SDLK_RIGHT:
	case SDLK_UP:
	case SDLK_DOWN:
		if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) {
			return false;
		}
		return MoveByArrow(key);
	default:
		break;
	}
	if (!IsPressKey(key)) {
		return false;
	}
	UIElementButton *focus = GetFocus();
	// Return on a check box or radio button is the dialog's default button's, as in most desktops:
	// only Space changes the choice.
	if (!focus || (key != SDLK_SPACE && focus->IsA(UIElementCheckbox::GetType()))) {
		return false;
	}
	m_pressed = focus;
	return true;
}

bool UIFocusRing::TakesReturn(const UIElementButton *button) const
{
	UIElementButton *focus = GetFocus();
	return focus && focus != button && !focus->IsA(UIElementCheckbox::GetType());
}

void UIFocusRing::Draw(FrameBuf *screen) const
{
	if (const UIElementButton *focus = GetFocus()) {
		DrawRing(screen, focus);
	}
}

void UIFocusRing::DrawRing(FrameBuf *screen, const UIBaseElement *element)
{
	// Nested outlines, the inner one first: for an element at x 10 and 20 wide they start at 7 and
	// 6 and are 26 and 28 wide.
	for (int i = 0; i < FOCUS_LINE; ++i) {
		const int grow = FOCUS_MARGIN + i;
		screen->DrawRect(element->X() - grow, element->Y() - grow, element->Width() + 2 * grow,
			element->Height() + 2 * grow, kFocusColor);
	}
}
