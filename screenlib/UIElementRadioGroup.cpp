/*
 * Keeps one selected id for a group of radio buttons and makes the direct children's checked
 * states follow it. A loaded preference and a newly checked button both end in SetValue, which
 * updates the buttons before it tells the callback. SelectNext gets there by clicking a button.
 */
#include "screenlib/UIElementRadioGroup.h"

#include "screenlib/UIElementRadioButton.h"
#include "screenlib/UIRadioCallback.h"
#include "screenlib/UIXML.h"
#include "utils/Prefs.h"
#include "utils/array.h"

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
		// A stored value equal to the current one returns early in SetValue, without a callback.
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
	// Stored before the loop because checking a button calls SetValue again with its id; that call
	// finds the value equal and returns. An id that no button has unchecks them all.
	m_value = id;
	for (UIBaseElement *child : m_children) {
		if (child->IsA(UIElementRadioButton::GetType())) {
			UIElementRadioButton *button = static_cast<UIElementRadioButton *>(child);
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

UIElementRadioButton *UIElementRadioGroup::SelectNext(int step)
{
	array<UIElementRadioButton *> buttons;
	int index = -1;
	for (UIBaseElement *child : m_children) {
		if (child->IsA(UIElementRadioButton::GetType()) && child->IsShown() && !child->IsDisabled()) {
			UIElementRadioButton *button = static_cast<UIElementRadioButton *>(child);
			if (button->GetID() == m_value) {
				index = (int)buttons.length();
			}
			buttons.add(button);
		}
	}
	const int count = (int)buttons.length();
	if (count == 0) {
		return nullptr;
	}
	// The selected id is not among the shown, enabled buttons, so stepping starts at the first or
	// last of them.
	if (index < 0) {
		index = step > 0 ? 0 : count - 1;
	} else {
		// With 3 buttons, step 1 from index 2 gives 0, and step -1 from index 0 gives (-1 % 3 + 3)
		// % 3 = 2.
		index = ((index + step) % count + count) % count;
	}
	// As a click on it: its sound and action as well as the group's callback.
	UIElementRadioButton *chosen = buttons[(unsigned)index];
	chosen->OnClick();
	return chosen;
}

void UIElementRadioGroup::SetRadioCallback(UIRadioCallback *callback)
{
	delete m_radioCallback;
	m_radioCallback = callback;
}
