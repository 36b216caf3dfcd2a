#pragma once

#include "screenlib/UIArea.h"
#include "screenlib/UIFontInterface.h"
#include "screenlib/UIImageInterface.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UISoundInterface.h"
#include "screenlib/UITemplates.h"
#include "utils/HashTable.h"
#include "utils/array.h"

class FrameBuf;
class Prefs;
class UIBaseElement;
class UIPanelDelegate;

// The root of the UI: loads panels on demand by name from its search paths and owns them, keeps
// the stack of visible panels (bottom first), draws them bottom up and offers events top down,
// applies templates and holds the conditions that decide which elements a UI file creates.
// The game derives from it to supply the factories, fonts, images and sounds.
class UIManager : public UIArea, public UIFontInterface, public UIImageInterface, public UISoundInterface
{
public:
	// Sized to the frame buffer's logical output. Neither is owned; screen must not be null, prefs
	// may be (bound values are then neither read nor written). Search paths start as ["."], the
	// root of the virtual file system.
	UIManager(FrameBuf *screen, Prefs *prefs);
	// Destroys every panel it still owns.
	~UIManager() override;

	// Also resizes every panel that follows the manager's size.
	void OnRectChanged() override;

	// Factories: the base versions create nothing. CreateElement gets an empty name from the
	// loaders; the element's "name" attribute sets it. The caller owns what they return.
	virtual UIPanel *CreatePanel(const char *typeName, const char *panelName);
	virtual UIPanelDelegate *CreateDelegate(UIPanel *panel, const char *delegateName);
	virtual UIBaseElement *CreateElement(UIBaseElement *parent, const char *typeName, const char *name);

	FrameBuf *GetScreen() const { return m_screen; }
	Prefs *GetPrefs() const { return m_prefs; }

	// The path is copied.
	void AddSearchPath(const char *path);
	void ClearSearchPaths();
	const array<char *> &GetSearchPaths() const { return m_searchPaths; }

	// Loads "<search path>/<fileName>" from the first search path that has it; false (logged)
	// when none does.
	bool LoadTemplates(const char *fileName);
	const UITemplates *GetTemplates() const { return &m_templates; }

	// The first created panel named name (case-sensitive); if none and load is set, LoadPanel.
	UIPanel *GetPanel(const char *name, bool load = true);
	// Loads "<search path>/<name>.xml"; null (logged) on failure. The manager owns the panel.
	UIPanel *LoadPanel(const char *name);
	// Typed look-up: null unless the panel is a T.
	template <typename T>
	T *GetPanel(const char *name, bool load = true)
	{
		UIPanel *panel = GetPanel(name, load);
		if (panel && panel->IsA(T::GetType())) {
			return static_cast<T *>(panel);
		}
		return nullptr;
	}

	// Null or a visible panel: nothing. A full-screen panel replaces the visible full-screen one.
	void ShowPanel(UIPanel *panel);
	void ShowPanel(const char *name);
	void HidePanel(UIPanel *panel);
	// Hides the panel and destroys it at the next Poll.
	void DeletePanel(UIPanel *panel);
	void DeleteAllPanels();
	// Hides every visible panel that is not full-screen.
	void HideOverlayPanels();
	bool IsPanelShown(UIPanel *panel) const;
	// The top of the visible stack, or null.
	UIPanel *GetCurrentPanel() const;
	// The visible panel directly below panel; null for the bottom one or a hidden panel.
	UIPanel *GetPrevPanel(UIPanel *panel) const;
	const array<UIPanel *> &GetVisiblePanels() const { return m_visiblePanels; }
	const array<UIPanel *> &GetPanels() const { return m_panels; }

	// Elements that see every event before the panels (an open drop-down list); not owned.
	void AddPopupElement(UIBaseElement *element);
	void RemovePopupElement(UIBaseElement *element);

	// Conditions: set inserts a copy of name, clear removes it.
	void SetCondition(const char *name, bool set = true);
	// Null or empty: false; "!expr" negates expr; otherwise whether the name is set.
	bool CheckCondition(const char *expression) const;

	// Polls the visible panels, then destroys the panels queued for deletion.
	void Poll();
	// Polls and ticks, then draws every visible panel bottom up, level by level. fullFrame clears
	// the frame first and presents it afterwards. What asked for this frame is settled by it
	// (the ticks' own changes included); a panel still animating asks for the next one.
	void Draw(bool fullFrame = true);
	// Offers the event to the popup elements, then to the visible panels from the top down, at
	// draw levels 2, 1, 0; nothing below a full-screen panel sees it. True when consumed. Every
	// event asks for a frame: input, the services' events and window changes all may change
	// what is shown. A window event that changed the frame buffer's output lays the UI out
	// again (Relayout) first.
	bool HandleEvent(const SDL_Event &event);
	// The one way the UI follows the frame buffer's output: takes its size (panels that follow
	// the manager re-lay out through the anchors, none is loaded again), and when the scale
	// changed since the last layout lets OnScaleChanged redo what depends on it. Does nothing
	// when neither changed; true when it did something.
	bool Relayout();

	// Frames are drawn only when something asked for one: an element that changes, a panel
	// shown or hidden, an event, a game change the screens hear of, a panel that animates.
	void RequestRedraw() { m_redrawRequested = true; }
	// A timer: a frame once the tick counter reaches ticks; the earliest timer set counts.
	void RequestRedrawAt(Uint32 ticks);
	// Whether a frame is to be drawn at time now: one was asked for, or a timer has come.
	bool IsRedrawDue(Uint32 now) const;
	// Milliseconds from now to the timer (0 once it has come), or -1 with no timer set.
	int GetTimeToTimer(Uint32 now) const;

protected:
	// The scale of the frame buffer changed: texts and images drawn at the old device
	// resolution are to be made again. The base version does nothing.
	virtual void OnScaleChanged();

	FrameBuf *m_screen;
	Prefs *m_prefs;
	array<char *> m_searchPaths;
	UITemplates m_templates;
	array<UIPanel *> m_panels;
	array<UIPanel *> m_visiblePanels;
	array<UIPanel *> m_deletionQueue;
	array<UIBaseElement *> m_popupElements;
	HashTable<bool> m_conditions;
	bool m_redrawRequested = true;
	bool m_timerSet = false;
	Uint32 m_timer = 0;

private:
	// The frame buffer's scale at the last layout.
	float m_layoutScale;

	friend class UIPanel;
	// For UIPanel's constructor and destructor.
	void RegisterPanel(UIPanel *panel);
	void UnregisterPanel(UIPanel *panel);
	void DestroyDeletionQueue();
};
