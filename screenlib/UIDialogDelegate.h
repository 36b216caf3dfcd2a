#pragma once

#include "screenlib/UIPanelDelegate.h"

class UIDialog;

// A delegate of a dialog panel, which it also sees as a UIDialog. Constructing one for a panel
// that is not a UIDialog stops the program (assertion "m_dialog").
class UIDialogDelegate : public UIPanelDelegate
{
public:
	explicit UIDialogDelegate(UIPanel *panel);

	UIDialog *GetDialog() const { return m_dialog; }

protected:
	UIDialog *m_dialog;
};
