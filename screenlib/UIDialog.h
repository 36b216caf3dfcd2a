#pragma once

#include "screenlib/UIPanel.h"

class UIDialog;

// Run as the dialog is shown (after the status was reset) and after it was hidden.
typedef void (*UIDialogInitCallback)(void *data, UIDialog *dialog);
typedef void (*UIDialogDoneCallback)(void *data, UIDialog *dialog, int status);

// A panel that behaves modally: it consumes every keyboard and mouse event, hides on the
// release of Escape, and reports a status (set by its dialog buttons) to its done callback.
// It has a focus ring (UIFocusRing): Tab, Shift+Tab and the arrows move it over its buttons;
// Space and Return press the focused one (Return presses the default button while no push
// button has the focus).
class UIDialog : public UIPanel
{
public:
	UI_DECLARE_TYPE(UIPanel);

	// Not full-screen by default.
	UIDialog(UIManager *ui, const char *name);

	// Resets the status to 0 and runs the init callback before showing.
	void Show() override;
	// Runs the done callback with the status after hiding.
	void Hide() override;
	bool HandleEvent(const SDL_Event &event) override;

	void SetInitCallback(UIDialogInitCallback callback, void *data);
	void SetDoneCallback(UIDialogDoneCallback callback, void *data);
	void SetStatus(int status) { m_status = status; }
	int GetStatus() const { return m_status; }

protected:
	int m_status = 0;
	UIDialogInitCallback m_initCallback = nullptr;
	void *m_initCallbackData = nullptr;
	UIDialogDoneCallback m_doneCallback = nullptr;
	void *m_doneCallbackData = nullptr;
};
