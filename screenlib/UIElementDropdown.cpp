/*
 * Opens and closes a button's children as a list and lets the keyboard pick from it. Open and
 * Close keep the manager's popup registration, the children's visibility and m_open in step, and
 * both forget the ringed item. Events go to the button first, then to the open list.
 */
#include "screenlib/UIElementDropdown.h"

#include "screenlib/UIFocusRing.h"
#include "screenlib/UIManager.h"

UIElementDropdown::UIElementDropdown(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElementButton(parent, name, drawEngine)
{
}

UIElementDropdown::~UIElementDropdown()
{
	// Done for a closed list too, so the manager is not left with a pointer to a destroyed
	// element.
	m_ui->RemovePopupElement(this);
}

bool UIElementDropdown::FinishLoad()
{
	if (!UIElementButton::FinishLoad()) {
		return false;
	}
	Close();
	return true;
}

void UIElementDropdown::ShowList(bool show)
{
	// By index: showing a child may make a container parent lay out, never change this list.
	for (unsigned i = 0; i < m_children.length(); ++i) {
		if (show) {
			m_children[i]->Show();
		} else {
			m_children[i]->Hide();
		}
	}
}

void UIElementDropdown::Open()
{
	m_ui->AddPopupElement(this);
	ShowList(true);
	m_open = true;
	m_chosen = -1;
	m_pressed = false;
}

void UIElementDropdown::Close()
{
	m_ui->RemovePopupElement(this);
	ShowList(false);
	m_open = false;
	m_chosen = -1;
	m_pressed = false;
}

array<UIElement *> UIElementDropdown::GetItems() const
{
	array<UIElement *> items;
	for (UIBaseElement *child : m_children) {
		if (child->IsShown() && !child->IsDisabled() && child->IsA(UIElement::GetType()) &&
		    static_cast<UIElement *>(child)->IsClickable()) {
			items.add(static_cast<UIElement *>(child));
		}
	}
	return items;
}

// m_chosen indexes a list rebuilt on each call, so an item hidden or disabled meanwhile can shift
// it or leave it past the end, which gives null.
UIElement *UIElementDropdown::GetChosenItem() const
{
	const array<UIElement *> items = GetItems();
	if (!m_open || m_chosen < 0 || m_chosen >= (int)items.length()) {
		return nullptr;
	}
	return items[(unsigned)m_chosen];
}

bool UIElementDropdown::HandleListKey(const SDL_Event &event)
{
	const SDL_Keycode key = event.key.keysym.sym;
	const bool down = event.type == SDL_KEYDOWN;
	if (key == SDLK_ESCAPE) {
		// On release, as dialogs do; nothing beneath sees either half.
		if (!down) {
			Close();
		}
		return true;
	}
	if (key == SDLK_UP || key == SDLK_DOWN) {
		const int count = (int)GetItems().length();
		if (down && count > 0) {
			const int step = key == SDLK_DOWN ? 1 : -1;
			// Wraps at both ends: with 3 items, Up from 0 gives (-1 % 3 + 3) % 3 = 2 and Down from
			// 2 gives 0. With nothing ringed, Down starts at 0 and Up at 2.
			m_chosen = m_chosen < 0 ? (step > 0 ? 0 : count - 1) : ((m_chosen + step) % count + count) % count;
			m_ui->RequestRedraw();
		}
		return true;
	}
	if (UIFocusRing::IsPressKey(key)) {
		// A release acts only if its key down arrived since the list opened; otherwise it is
		// consumed without effect.
		if (down) {
			m_pressed = true;
		} else if (m_pressed) {
			m_pressed = false;
			if (UIElement *item = GetChosenItem()) {
				// Its action closes the list on the way up.
				item->OnClick();
			} else {
				Close();
			}
		}
		return true;
	}
	return false;
}

void UIElementDropdown::Draw(int drawLevel)
{
	UIElementButton::Draw(drawLevel);
	UIElement *item = drawLevel == DRAWLEVEL_POPUP ? GetChosenItem() : nullptr;
	if (item) {
		UIFocusRing::DrawRing(m_screen, item);
	}
}

void UIElementDropdown::Toggle()
{
	if (m_open) {
		Close();
	} else {
		Open();
	}
}

bool UIElementDropdown::HandleEvent(const SDL_Event &event)
{
	// The button goes first: if a press it consumes closed the list here, the click's Toggle would
	// open it again.
	if (UIElementButton::HandleEvent(event)) {
		return true;
	}
	if (m_open && event.type == SDL_MOUSEBUTTONDOWN) {
		Close();
	}
	return m_open && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && HandleListKey(event);
}

bool UIElementDropdown::Action(UIBaseElement *sender, const char *action)
{
	// The drop-down's own action leaves the list as its click left it.
	if (sender != this) {
		Close();
	}
	return UIElementButton::Action(sender, action);
}

void UIElementDropdown::OnClick()
{
	Toggle();
	UIElementButton::OnClick();
}
