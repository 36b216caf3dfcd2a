/*
 * Checks the panel's type number before casting it, so a finished delegate has a UIDialog to work
 * with.
 */
#include "screenlib/UIDialogDelegate.h"
#include "screenlib/UIDialog.h"

static UIDialog *AsDialog(UIPanel *panel)
{
	if (panel && panel->IsA(UIDialog::GetType())) {
		return static_cast<UIDialog *>(panel);
	}
	return nullptr;
}

UIDialogDelegate::UIDialogDelegate(UIPanel *panel) : UIPanelDelegate(panel), m_dialog(AsDialog(panel))
{
	SDL_assert_release(m_dialog);
}
