/*
 * Passes a click up the parent chain to the nearest panel, leaving the result there before hiding
 * it.
 */
#include "screenlib/UIDialogButton.h"

#include "screenlib/UIDialog.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIXML.h"

UIDialogButton::UIDialogButton(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine) :
	UIElementButton(parent, name, drawEngine)
{
}

bool UIDialogButton::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIElementButton::Load(node, templates)) {
		return false;
	}
	LoadNumber(node, "id", m_id);
	bool isDefault;
	// When no value is read, the default state and the hotkey stay as they were.
	if (LoadBool(node, "default", isDefault)) {
		SetDefault(isDefault);
	}
	LoadBool(node, "closeDialog", m_closeDialog);
	return true;
}

void UIDialogButton::SetDefault(bool isDefault)
{
	m_isDefault = isDefault;
	if (isDefault) {
		SetHotkey(SDLK_RETURN);
	} else if (m_hotkey == SDLK_RETURN) {
		// No longer the default (a template's default undone): Return is no longer its key.
		SetHotkey(0);
	}
}

void UIDialogButton::OnClick()
{
	UIBaseElement *panel = m_parent;
	while (panel && !panel->IsA(UIPanel::GetType())) {
		panel = panel->GetParent();
	}
	if (panel) {
		// The status is set before the hide because UIDialog::Hide hands it to the done callback:
		// id 2 arrives there as 2, while id 0 keeps the status already set.
		if (m_id != 0 && panel->IsA(UIDialog::GetType())) {
			static_cast<UIDialog *>(panel)->SetStatus(m_id);
		}
		if (m_closeDialog) {
			m_ui->HidePanel(static_cast<UIPanel *>(panel));
		}
	}
	UIElementButton::OnClick();
}
