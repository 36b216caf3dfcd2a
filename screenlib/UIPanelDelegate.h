#pragma once

#include <SDL.h>

class UIBaseElement;
class UIPanel;

// The game's behaviour for one panel: life-cycle hooks and the actions of its elements. Every
// hook does nothing by default. A panel deletes its delegate only when it was set as owned.
class UIPanelDelegate
{
public:
	explicit UIPanelDelegate(UIPanel *panel) : m_panel(panel) { }
	virtual ~UIPanelDelegate() = default;
	UIPanelDelegate(const UIPanelDelegate &) = delete;
	UIPanelDelegate &operator=(const UIPanelDelegate &) = delete;

	// Once, after the panel has loaded its element tree; false rejects the panel.
	virtual bool OnLoad() { return true; }
	virtual void OnShow() { }
	virtual void OnHide() { }
	// Whenever the manager polls while the panel is visible: keep it cheap.
	virtual void OnPoll() { }
	// Once per drawn frame, before drawing, while the panel is visible. Frames are drawn only
	// when something changed: see IsAnimating.
	virtual void OnTick() { }
	// Asked after each frame: true while the panel moves by itself (something slides, flies or
	// grows), so that the next frame follows at full pace.
	virtual bool IsAnimating() const { return false; }
	// After the panel drew its elements of one draw level.
	virtual void OnDraw(int drawLevel) { (void)drawLevel; }
	// At the panel's own draw level, after its elements of that level and above declined the
	// event; true consumes it.
	virtual bool HandleEvent(const SDL_Event &event) { (void)event; return false; }
	// An action of an element of this panel or of a panel above it; true when handled.
	virtual bool OnAction(UIBaseElement *sender, const char *action) { (void)sender; (void)action; return false; }

	UIPanel *GetPanel() const { return m_panel; }

protected:
	UIPanel *m_panel;
};
