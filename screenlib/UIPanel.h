#pragma once

#include "screenlib/UIBaseElement.h"
#include "screenlib/UIFocusRing.h"

class UIPanelDelegate;

// A screen: the root of an element tree loaded from one UI file, shown and hidden as a whole by
// the manager, which owns it. Its name is the base name of its file.
class UIPanel : public UIBaseElement
{
public:
	UI_DECLARE_TYPE(UIBaseElement);

	// Registers the panel in the manager's panel list; anchored to the manager, following its size.
	UIPanel(UIManager *ui, const char *name);
	// Leaves the manager's panel lists (without Hide) and deletes an owned delegate.
	~UIPanel() override;

	// Whether hiding the panel writes its bound values back to the prefs.
	virtual bool SavesData();
	// The delegate's OnPoll.
	virtual void Poll();
	// The delegate's OnTick.
	virtual void Tick();
	// The delegate's IsAnimating; false without a delegate.
	virtual bool IsAnimating() const;

	// Reads the panel attributes "fullscreen", "alwaysOnTop", "cursor", "enterSound",
	// "leaveSound" and "focusRing" as well.
	bool Load(rapidxml::xml_node<> *node, const UITemplates *templates) override;
	// The delegate's OnLoad, or true without a delegate.
	bool FinishLoad() override;
	void Show() override;
	void Hide() override;
	// With a focus ring, the ring over everything else of the panel.
	void Draw(int drawLevel) override;
	// The delegate's HandleEvent; then, with a focus ring, the ring's keys.
	bool HandleEvent(const SDL_Event &event) override;
	// The delegate's OnAction; then the panel below this one in the visible stack; the bottom
	// one shows the panel named by an unhandled "show_<name>".
	bool Action(UIBaseElement *sender, const char *action) override;

	// Replaces the delegate; the old one is deleted if it was owned. owned: the panel deletes it.
	void SetDelegate(UIPanelDelegate *delegate, bool owned);
	UIPanelDelegate *GetDelegate() const { return m_delegate; }

	bool IsFullscreen() const { return m_fullscreen; }
	void SetFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }
	bool IsAlwaysOnTop() const { return m_alwaysOnTop; }
	void SetAlwaysOnTop(bool alwaysOnTop) { m_alwaysOnTop = alwaysOnTop; }
	// False hides the mouse pointer while the panel is visible.
	bool HasCursor() const { return m_cursor; }
	void SetCursor(bool cursor) { m_cursor = cursor; }
	// Whether Tab, the arrows, Space and Return move and press a focus ring over the buttons
	// (dialogs have one; other panels when their file says "focusRing").
	bool HasFocusRing() const { return m_hasFocusRing; }
	void SetHasFocusRing(bool on) { m_hasFocusRing = on; }
	UIFocusRing &GetFocusRing() { return m_focusRing; }
	const UIFocusRing &GetFocusRing() const { return m_focusRing; }
	int GetEnterSound() const { return m_enterSound; }
	int GetLeaveSound() const { return m_leaveSound; }

protected:
	bool m_fullscreen = true;
	bool m_alwaysOnTop = false;
	bool m_cursor = true;
	bool m_hasFocusRing = false;
	UIFocusRing m_focusRing { this };
	int m_enterSound = 0;
	int m_leaveSound = 0;
	UIPanelDelegate *m_delegate = nullptr;
	bool m_deleteDelegate = false;

private:
	// Gives the keyboard focus to the first direct child that is an edit box, or takes it from all.
	void FocusEditboxes(bool focus);
	// Closes every open drop-down list below element: a list never outlives its panel, where it
	// would still take the clicks meant for the next screen.
	static void CloseDropdowns(UIBaseElement *element);
};
