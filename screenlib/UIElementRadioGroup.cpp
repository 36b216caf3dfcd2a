/*
 * Keeps one selected id and passes a new one on to the radio buttons and the callback; loading and
 * saving exchange it with the bound preference. Buttons and group call each other: a checked
 * button calls SetValue, and SetValue sets the check of each button.
 */
#include "screenlib/UIElementRadioGroup.h"

#include "screenlib/UIElementRadioButton.h"
#include "screenlib/UIRadioCallback.h"
#include "screenlib/UIXML.h"
#include "utils/Prefs.h"

UIElementRadioGroup::UIElementRadioGroup(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElement(parent, name, drawEngine)
{
}

UIElementRadioGroup::~UIElementRadioGroup()
{
	delete m_radioCallback;
	SDL_free(m_bindValue);
}

bool UIElementRadioGroup::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElement::Load(node, templates)) {
		return false;
	}
	LoadString(node, "bindValue", m_bindValue);
	return true;
}

void UIElementRadioGroup::LoadData(Prefs *prefs)
{
	if (m_bindValue && prefs) {
		SetValue(prefs->GetNumber(m_bindValue, m_value));
	}
	UIElement::LoadData(prefs);
}

void UIElementRadioGroup::SaveData(Prefs *prefs)
{
	if (m_bindValue && prefs) {
		prefs->SetNumber(m_bindValue, m_value);
	}
	UIElement::SaveData(prefs);
}

void UIElementRadioGroup::SetValue(int id)
{
	if (id == m_value) {
		return;
	}
	// Stored before the loop because a button that becomes checked calls SetValue with its own id;
	// that nested call must find the value equal and return.
	m_value = id;
	for (UIBaseElement *child : m_children) {
		if (child->IsA(UIElementRadioButton::GetType())) {
			UIElementRadioButton *button = static_cast<UIElementRadioButton *>(child);
			// With buttons 1, 2 and 3, SetValue(3) unchecks 1 and 2 and checks 3.
			button->SetChecked(button->GetID() == id);
		}
	}
	if (m_radioCallback) {
		m_radioCallback->Call(m_value);
	}
}

UIElementRadioButton *UIElementRadioGroup::GetRadioButton(int id)
{
	for (UIBaseElement *child : m_children) {
		if (child->IsA(UIElementRadioButton::GetType())) {
			UIElementRadioButton *button = static_cast<UIElementRadioButton *>(child);
			if (button->GetID() == id) {
				return button;
			}
		}
	}
	return nullptr;
}

void UIElementRadioGroup::SetRadioCallback(UIRadioCallback *callback)
{
	delete m_radioCallback;
	m_radioCallback = callback;
}
