/*
 * Ties a radio button to its parent group: checking the button passes its id to the group's
 * SetValue, which then sets the check of the sibling buttons.
 */
#include "screenlib/UIElementRadioButton.h"

#include "screenlib/UIElementRadioGroup.h"
#include "screenlib/UIXML.h"

UIElementRadioButton::UIElementRadioButton(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElementCheckbox(parent, name, drawEngine)
{
}

bool UIElementRadioButton::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElementButton::Load(node, templates)) {
		return false;
	}
	// Before "checked", which tells the group this button's id.
	LoadNumber(node, "id", m_id);
	LoadCheckboxAttributes(node);
	return true;
}

void UIElementRadioButton::OnClick()
{
	SetChecked(true);
	UIElementButton::OnClick();
}

void UIElementRadioButton::OnCheckedChanged(bool checked)
{
	// Unchecking is not reported, so the group can clear the old button without its value
	// changing.
	if (checked && m_parent && m_parent->IsA(UIElementRadioGroup::GetType())) {
		static_cast<UIElementRadioGroup *>(m_parent)->SetValue(m_id);
	}
}
