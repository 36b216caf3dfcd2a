#pragma once

#include "screenlib/UIElementButton.h"

// A button that toggles a checked state on each click, shows one image name for each state, and
// can be bound to a boolean preference ("bindValue"), read when its panel is shown and written
// when it is hidden.
class UIElementCheckbox : public UIElementButton
{
public:
	UI_DECLARE_TYPE(UIElementButton);

	UIElementCheckbox(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);
	~UIElementCheckbox() override;

	// Reads "checkedImage" (with "image" as the unchecked one), "checked" and "bindValue".
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// Grows the element to take in a label or image that lies to its right.
	bool FinishLoad() override;
	void LoadData(Prefs *prefs) override;
	void SaveData(Prefs *prefs) override;
	// Toggles, then the button's click.
	void OnClick() override;

	// Called after the checked state changed; nothing here.
	virtual void OnCheckedChanged(bool checked);

	// When it changes: stores it, shows the state's image (by name, when set) and calls
	// OnCheckedChanged.
	void SetChecked(bool checked);
	bool IsChecked() const { return m_checked; }
	const char *GetBindValue() const { return m_bindValue; }

protected:
	bool m_checked = false;
	char *m_bindValue = nullptr;
	// [0] the unchecked image's name, [1] the checked one's; either may be null.
	char *m_imageNames[2] = { nullptr, nullptr };

	// The attributes this class adds to the button's.
	void LoadCheckboxAttributes(rapidxml::xml_node<> *node);
};
