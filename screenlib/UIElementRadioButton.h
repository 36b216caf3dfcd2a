#pragma once

#include "screenlib/UIElementCheckbox.h"

// A check box with an id that belongs to the radio group that is its direct parent: checking it
// selects its id in the group. Clicking a checked radio button leaves it checked.
class UIElementRadioButton : public UIElementCheckbox
{
public:
	UI_DECLARE_TYPE(UIElementCheckbox);

	UIElementRadioButton(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);

	// Reads "id", then the check-box attributes.
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// Checks the button if it isn't, then the button's click.
	void OnClick() override;
	// Checked: the parent group's SetValue(id).
	void OnCheckedChanged(bool checked) override;

	int GetID() const { return m_id; }
	void SetID(int id) { m_id = id; }

protected:
	int m_id = -1;
};
