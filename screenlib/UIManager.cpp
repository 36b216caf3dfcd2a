/*
 * Loads panels from XML, stacks the visible ones and drives them through polling, drawing and
 * event dispatch. A panel enters the manager's list when it is constructed and leaves every list
 * when it is destroyed; showing and hiding only move it in and out of the visible stack. Deletion
 * is put off through a queue that Poll empties, so that a panel can ask for its own deletion from
 * a handler. Frames are drawn on demand: changes raise a flag or set a timer, and Draw settles
 * both before it starts painting.
 */
#include "screenlib/UIManager.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UIPanelDelegate.h"
#include "screenlib/UIXML.h"
#include "utils/LoadXML.h"

enum { PATH_BUFFER_SIZE = 1024 };

// "<searchPath>/<name><suffix>". The search path "." is the root of the virtual file system, which
// refuses "." as a path element, so its files are named without it.
static void FormatSearchPath(char (&path)[PATH_BUFFER_SIZE], const char *searchPath, const char *name,
	const char *suffix)
{
	if (SDL_strcmp(searchPath, ".") == 0) {
		SDL_snprintf(path, sizeof(path), "%s%s", name, suffix);
	} else {
		SDL_snprintf(path, sizeof(path), "%s/%s%s", searchPath, name, suffix);
	}
}

// Stacking order: full-screen panels lowest, always-on-top overlays highest.
static int GetPanelPriority(const UIPanel *panel)
{
	// Full-screen is tested first, so a panel that is also marked always-on-top still goes to the
	// bottom.
	if (panel->IsFullscreen()) {
		return 1;
	}
	return panel->IsAlwaysOnTop() ? 3 : 2;
}

UIManager::UIManager(FrameBuf *screen, Prefs *prefs)
	: UIArea(nullptr, screen->GetOutputWidth(), screen->GetOutputHeight()), m_screen(screen), m_prefs(prefs),
	  m_layoutScale(screen->GetScale())
{
	AddSearchPath(".");
}

UIManager::~UIManager()
{
	// DeletePanel takes a panel out of m_panels, so the queued ones are not reached by
	// DeleteAllPanels and need the second call.
	DeleteAllPanels();
	DestroyDeletionQueue();
	ClearSearchPaths();
}

void UIManager::OnRectChanged()
{
	UIArea::OnRectChanged();
	for (unsigned i = 0; i < m_panels.length(); ++i) {
		m_panels[i]->AutoSize(m_width, m_height, true);
	}
}

bool UIManager::Relayout()
{
	const int width = m_screen->GetOutputWidth();
	const int height = m_screen->GetOutputHeight();
	const float scale = m_screen->GetScale();
	if (width == m_width && height == m_height && scale == m_layoutScale) {
		return false;
	}
	m_screen->ResetClipRect();
	// The new scale is stored before the hook is called, and the hook runs while the manager still
	// has its old size.
	if (scale != m_layoutScale) {
		m_layoutScale = scale;
		OnScaleChanged();
	}
	SetSize(width, height);
	RequestRedraw();
	return true;
}

void UIManager::OnScaleChanged()
{
}

UIPanel *UIManager::CreatePanel(const char *typeName, const char *panelName)
{
	(void)typeName;
	(void)panelName;
	return nullptr;
}

UIPanelDelegate *UIManager::CreateDelegate(UIPanel *panel, const char *delegateName)
{
	(void)panel;
	(void)delegateName;
	return nullptr;
}

UIBaseElement *UIManager::CreateElement(UIBaseElement *parent, const char *typeName, const char *name)
{
	(void)parent;
	(void)typeName;
	(void)name;
	return nullptr;
}

void UIManager::AddSearchPath(const char *path)
{
	m_searchPaths.add(SDL_strdup(path));
}

void UIManager::ClearSearchPaths()
{
	for (char *path : m_searchPaths) {
		SDL_free(path);
	}
	m_searchPaths.clear();
}

bool UIManager::LoadTemplates(const char *fileName)
{
	char path[PATH_BUFFER_SIZE];
	for (const char *searchPath : m_searchPaths) {
		FormatSearchPath(path, searchPath, fileName, "");
		if (m_templates.Load(path)) {
			return true;
		}
	}
	SDL_Log("Couldn't load template %s", fileName);
	return false;
}

UIPanel *UIManager::GetPanel(const char *name, bool load)
{
	if (!name) {
		return nullptr;
	}
	// A panel given to DeletePanel has already left this list, so asking for its name again loads
	// a new one even before the old one is destroyed.
	for (UIPanel *panel : m_panels) {
		if (SDL_strcmp(panel->GetName(), name) == 0) {
			return panel;
		}
	}
	return load ? LoadPanel(name) : nullptr;
}

UIPanel *UIManager::LoadPanel(const char *name)
{
	char path[PATH_BUFFER_SIZE];
	char *text = nullptr;
	rapidxml::xml_document<> document;
	bool loaded = false;
	for (const char *searchPath : m_searchPaths) {
		FormatSearchPath(path, searchPath, name, ".xml");
		if (LoadXML(path, text, document)) {
			loaded = true;
			break;
		}
	}
	// The parsed document points into text instead of copying it, so text must stay allocated
	// until the panel has finished loading; each way out below frees it.
	rapidxml::xml_node<> *root = loaded ? document.first_node() : nullptr;
	if (!root) {
		SDL_Log("Couldn't load panel %s", name);
		SDL_free(text);
		return nullptr;
	}

	UIPanel *panel = CreatePanel(root->name(), name);
	if (!panel) {
		SDL_Log("Warning: Couldn't create panel %s in %s", root->name(), path);
		SDL_free(text);
		return nullptr;
	}

	// The delegate is attached before the file's elements are loaded, because FinishLoad calls its
	// OnLoad. As the panel owns it, deleting the panel on a later failure deletes the delegate
	// too.
	const char *delegateName = GetAttributeValue(root, "delegate");
	if (delegateName) {
		UIPanelDelegate *delegate = CreateDelegate(panel, delegateName);
		if (!delegate) {
			SDL_Log("Warning: Couldn't find delegate '%s'", delegateName);
			delete panel;
			SDL_free(text);
			return nullptr;
		}
		panel->SetDelegate(delegate, true);
	}

	if (!panel->Load(root, &m_templates) || !panel->FinishLoad()) {
		SDL_Log("Warning: Couldn't load %s: %s", path, panel->GetError() ? panel->GetError() : "");
		// The panel registered itself when constructed; its destructor takes it out of the list
		// again, so GetPanel can't find a half-loaded one. The error text is logged first because
		// it belongs to the panel.
		delete panel;
		panel = nullptr;
	}
	SDL_free(text);
	return panel;
}

void UIManager::ShowPanel(UIPanel *panel)
{
	if (!panel || IsPanelShown(panel)) {
		return;
	}
	if (panel->IsFullscreen()) {
		for (unsigned i = m_visiblePanels.length(); i-- > 0;) {
			if (m_visiblePanels[i]->IsFullscreen()) {
				HidePanel(m_visiblePanels[i]);
				break;
			}
		}
	}

	// The panel goes above those of equal or lower priority. With a full-screen panel, a dialog
	// and an always-on-top panel visible, a second dialog stops at index 2, between the last two;
	// a new full-screen panel, the old one being hidden by now, stops at index 0 below the
	// overlays.
	int priority = GetPanelPriority(panel);
	unsigned index = 0;
	while (index < m_visiblePanels.length()) {
		UIPanel *other = m_visiblePanels[index];
		if (!other->IsFullscreen() && GetPanelPriority(other) > priority) {
			break;
		}
		++index;
	}
	m_visiblePanels.insert(panel, index);

	// The panel is in the stack before Show runs, so its delegate's OnShow already finds it shown,
	// and a nested ShowPanel for it does nothing.
	panel->Show();
	RequestRedraw();
	if (!panel->HasCursor()) {
		SDL_ShowCursor(SDL_DISABLE);
	}
}

void UIManager::ShowPanel(const char *name)
{
	ShowPanel(GetPanel(name, true));
}

void UIManager::HidePanel(UIPanel *panel)
{
	// Removal comes before Hide, so OnHide sees the panel as no longer shown and a second
	// HidePanel from there returns at once.
	if (!panel || !m_visiblePanels.remove(panel)) {
		return;
	}
	panel->Hide();
	RequestRedraw();
	if (!panel->HasCursor()) {
		SDL_ShowCursor(SDL_ENABLE);
	}
}

void UIManager::DeletePanel(UIPanel *panel)
{
	// Leaving m_panels doubles as the guard against queueing a panel twice: a second call finds
	// nothing to remove.
	if (!panel || !m_panels.remove(panel)) {
		return;
	}
	HidePanel(panel);
	m_deletionQueue.add(panel);
}

void UIManager::DeleteAllPanels()
{
	while (m_panels.length() > 0) {
		// The destructor takes the panel out of the list.
		delete m_panels[m_panels.length() - 1];
	}
}

void UIManager::HideOverlayPanels()
{
	for (unsigned i = m_visiblePanels.length(); i-- > 0;) {
		// Hiding one panel may make its delegate hide others, so the index is checked against the
		// current length again.
		if (i < m_visiblePanels.length() && !m_visiblePanels[i]->IsFullscreen()) {
			HidePanel(m_visiblePanels[i]);
		}
	}
}

bool UIManager::IsPanelShown(UIPanel *panel) const
{
	return m_visiblePanels.find(panel) >= 0;
}

UIPanel *UIManager::GetCurrentPanel() const
{
	unsigned count = m_visiblePanels.length();
	return count > 0 ? m_visiblePanels[count - 1] : nullptr;
}

UIPanel *UIManager::GetPrevPanel(UIPanel *panel) const
{
	int index = m_visiblePanels.find(panel);
	// Index 0 (the bottom panel) and a negative result (not visible) both mean there is nothing
	// below.
	return index > 0 ? m_visiblePanels[index - 1] : nullptr;
}

void UIManager::AddPopupElement(UIBaseElement *element)
{
	if (m_popupElements.find(element) < 0) {
		m_popupElements.add(element);
	}
}

void UIManager::RemovePopupElement(UIBaseElement *element)
{
	m_popupElements.remove(element);
}

void UIManager::SetCondition(const char *name, bool set)
{
	if (set) {
		m_conditions.Insert(name, true);
	} else {
		m_conditions.Remove(name);
	}
}

bool UIManager::CheckCondition(const char *expression) const
{
	if (!expression || !*expression) {
		return false;
	}
	if (*expression == '!') {
		// Negation recurses, so "!!name" equals "name", and a lone "!" is true because the empty
		// rest is false.
		return !CheckCondition(expression + 1);
	}
	return m_conditions.Find(expression, nullptr);
}

void UIManager::Poll()
{
	// A copy: a delegate's poll may show or hide panels.
	array<UIPanel *> panels(m_visiblePanels);
	for (UIPanel *panel : panels) {
		// The check compares addresses only, so a panel that an earlier one's poll hid is skipped
		// without being touched.
		if (IsPanelShown(panel)) {
			panel->Poll();
		}
	}
	// Only after the loop, when the copied pointers are no longer used.
	DestroyDeletionQueue();
}

void UIManager::Draw(bool fullFrame)
{
	array<UIPanel *> panels(m_visiblePanels);
	for (UIPanel *panel : panels) {
		if (IsPanelShown(panel)) {
			panel->Poll();
			panel->Tick();
		}
	}
	// Asked for before the drawing starts, a change is in this frame. Changes made while drawing
	// (a tile that lands) ask for the next one.
	const Uint32 now = SDL_GetTicks();
	m_redrawRequested = false;
	if (m_timerSet && SDL_TICKS_PASSED(now, m_timer)) {
		m_timerSet = false;
	}
	if (fullFrame) {
		m_screen->BeginFrame();
	}
	// One panel paints all its levels before the next one starts, so a popup level drawn by a
	// lower panel is still covered by the panels above it.
	for (unsigned i = 0; i < m_visiblePanels.length(); ++i) {
		for (int level = 0; level < NUM_DRAWLEVELS; ++level) {
			m_visiblePanels[i]->Draw(level);
		}
	}
	if (fullFrame) {
		m_screen->Present();
	}
	// Asked for after the flag was cleared above, so the request lasts until the next frame.
	for (UIPanel *panel : m_visiblePanels) {
		if (panel->IsAnimating()) {
			RequestRedraw();
		}
	}
}

void UIManager::RequestRedrawAt(Uint32 ticks)
{
	// Keeps the earlier time: with the timer at 500, asking for 300 moves it to 300, and asking
	// for 800 changes nothing. The macro compares by signed difference, so this also holds when
	// the tick counter wraps.
	if (!m_timerSet || SDL_TICKS_PASSED(m_timer, ticks)) {
		m_timer = ticks;
		m_timerSet = true;
	}
}

bool UIManager::IsRedrawDue(Uint32 now) const
{
	return m_redrawRequested || (m_timerSet && SDL_TICKS_PASSED(now, m_timer));
}

int UIManager::GetTimeToTimer(Uint32 now) const
{
	if (!m_timerSet) {
		return -1;
	}
	// With the timer at 1000, now 940 gives 60 and now 1000 gives 0.
	return SDL_TICKS_PASSED(now, m_timer) ? 0 : (int)(m_timer - now);
}

bool UIManager::HandleEvent(const SDL_Event &event)
{
	RequestRedraw();
	if (event.type == SDL_WINDOWEVENT) {
		Relayout();
	}

	// Destroys the panels queued so far before the lists are copied; one that a handler deletes
	// during the dispatch stays queued until the next Poll.
	Poll();

	// Copies: a handler may open or close popups and show or hide panels; what left meanwhile
	// is skipped.
	array<UIBaseElement *> popups(m_popupElements);
	for (unsigned i = popups.length(); i-- > 0;) {
		for (int level = NUM_DRAWLEVELS; level-- > 0;) {
			// Membership is checked again at each level, since the handler at the level above may
			// have closed this popup.
			if (m_popupElements.find(popups[i]) >= 0 && popups[i]->DispatchEvent(event, level)) {
				return true;
			}
		}
	}

	array<UIPanel *> panels(m_visiblePanels);
	for (unsigned i = panels.length(); i-- > 0;) {
		UIPanel *panel = panels[i];
		if (!IsPanelShown(panel)) {
			continue;
		}
		for (int level = NUM_DRAWLEVELS; level-- > 0;) {
			if (panel->DispatchEvent(event, level)) {
				return true;
			}
		}
		if (panel->IsFullscreen()) {
			return false;
		}
	}
	return false;
}

void UIManager::RegisterPanel(UIPanel *panel)
{
	m_panels.add(panel);
}

void UIManager::UnregisterPanel(UIPanel *panel)
{
	// A panel can be in the first list or in the queue, depending on whether DeletePanel was
	// called, so all three are searched.
	m_panels.remove(panel);
	m_visiblePanels.remove(panel);
	m_deletionQueue.remove(panel);
}

void UIManager::DestroyDeletionQueue()
{
	// The loop ends only because each destructor calls UnregisterPanel, which shortens the queue.
	while (m_deletionQueue.length() > 0) {
		// The destructor takes the panel out of the queue.
		delete m_deletionQueue[0];
	}
}
