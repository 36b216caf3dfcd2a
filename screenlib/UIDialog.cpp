/*
 * Wraps a panel's showing and hiding in callbacks, and consumes the keyboard and mouse input the
 * panel itself leaves over.
 */
#include "screenlib/UIDialog.h"

#include "screenlib/UIManager.h"

UIDialog::UIDialog(UIManager *ui, const char *name) : UIPanel(ui, name)
{
	m_fullscreen = false;
	m_hasFocusRing = true;
}

void UIDialog::Show()
{
	// Reset first, so that a status set by the init callback survives as the starting value.
	m_status = 0;
	if (m_initCallback) {
		m_initCallback(m_initCallbackData, this);
	}
	UIPanel::Show();
}

void UIDialog::Hide()
{
	UIPanel::Hide();
	if (m_doneCallback) {
		m_doneCallback(m_doneCallbackData, this, m_status);
	}
}

bool UIDialog::HandleEvent(const SDL_Event &event)
{
	// The panel goes first: a release of Escape that it consumes does not close the dialog.
	if (UIPanel::HandleEvent(event)) {
		return true;
	}
	switch (event.type) {
	case SDL_KEYUP:
		if (event.key.keysym.sym == SDLK_ESCAPE) {
			m_ui->HidePanel(this);
		}
		// Releases of other keys stop here too.
		return true;
	case SDL_KEYDOWN:
	case SDL_TEXTEDITING:
	case SDL_TEXTINPUT:
	case SDL_MOUSEMOTION:
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
	case SDL_MOUSEWHEEL:
		// Modal: nothing below the dialog sees the keyboard or the mouse.
		return true;
	default:
		return false;
	}
}

void UIDialog::SetInitCallback(UIDialogInitCallback callback, void *data)
{
	m_initCallback = callback;
	m_initCallbackData = data;
}

void UIDialog::SetDoneCallback(UIDialogDoneCallback callback, void *data)
{
	m_doneCallback = callback;
	m_doneCallbackData = data;
}
