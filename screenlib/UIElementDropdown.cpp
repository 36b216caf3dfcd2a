#include "screenlib/UIElementDropdown.h"

#include "screenlib/UIManager.h"

UIElementDropdown::UIElementDropdown(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElementButton(parent, name, drawEngine)
{
}

UIElementDropdown::~UIElementDropdown()
{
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
}

void UIElementDropdown::Close()
{
	m_ui->RemovePopupElement(this);
	ShowList(false);
	m_open = false;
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
	if (UIElementButton::HandleEvent(event)) {
		return true;
	}
	if (m_open && event.type == SDL_MOUSEBUTTONDOWN) {
		Close();
	}
	// Escape belongs to the open list: it closes the list (on release, as dialogs do) and nothing
	// beneath sees it.
	if (m_open && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
	    event.key.keysym.sym == SDLK_ESCAPE) {
		if (event.type == SDL_KEYUP) {
			Close();
		}
		return true;
	}
	return false;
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
