#pragma once

#include "screenlib/UIElementButton.h"

// A button that ends its dialog: a click sets the dialog's status to the button's id (when not
// 0) and hides the panel it is on (unless "closeDialog" is false), then clicks as a button does.
// The default button is clicked by the Return key.
class UIDialogButton : public UIElementButton
{
public:
	UI_DECLARE_TYPE(UIElementButton);

	UIDialogButton(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);

	// Reads "id", "default" and "closeDialog".
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	void OnClick() override;

	int GetID() const { return m_id; }
	void SetID(int id) { m_id = id; }
	bool IsDefault() const { return m_isDefault; }
	// A default button gets the Return key as its hotkey.
	void SetDefault(bool isDefault);
	bool ClosesDialog() const { return m_closeDialog; }
	void SetCloseDialog(bool closeDialog) { m_closeDialog = closeDialog; }

protected:
	int m_id = 0;
	bool m_isDefault = false;
	bool m_closeDialog = true;
};
