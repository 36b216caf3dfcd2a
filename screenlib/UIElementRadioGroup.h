#pragma once

#include "screenlib/UIElement.h"

class UIElementRadioButton;
class UIRadioCallback;

// Holds the id of the selected radio button among its direct children, keeps exactly that one
// checked, tells its callback about every change, and can be bound to a numeric preference
// ("bindValue"). Owns its callback.
class UIElementRadioGroup : public UIElement
{
public:
	UI_DECLARE_TYPE(UIElement);

	UIElementRadioGroup(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);
	~UIElementRadioGroup() override;

	// Reads "bindValue".
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	void LoadData(Prefs *prefs) override;
	void SaveData(Prefs *prefs) override;

	// When id differs from the value: checks the radio button with that id, unchecks the others
	// (an id no button has unchecks all) and calls the callback with it.
	void SetValue(int id);
	int GetValue() const { return m_value; }
	// The first direct child that is a radio button with that id, or null.
	UIElementRadioButton *GetRadioButton(int id);
	// Checks the shown, enabled radio button step places after the checked one (negative:
	// before), wrapping around, as a click on it does; the first (or last) without a checked one.
	// Returns it, or null when the group has none to choose.
	UIElementRadioButton *SelectNext(int step);
	// Takes callback, deleting the previous one; null removes it.
	void SetRadioCallback(UIRadioCallback *callback);

protected:
	int m_value = -1;
	char *m_bindValue = nullptr;
	UIRadioCallback *m_radioCallback = nullptr;
};
