/*
 * Ties an element tree to an optional delegate and to the manager's lists. Showing reads bound
 * values from the prefs and then tells the delegate; hiding writes them back first and tells it
 * last. Events and actions go to the delegate before the panel's own handling, and an action
 * nobody takes travels down the visible stack until the bottom panel tries it as a request to show
 * another panel.
 */
#include "screenlib/UIPanel.h"
#include "screenlib/UIElementDropdown.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanelDelegate.h"
#include "screenlib/UIXML.h"
#include "utils/Prefs.h"

UIPanel::UIPanel(UIManager *ui, const char *name) : UIBaseElement(ui, name)
{
	m_ui->RegisterPanel(this);
}

UIPanel::~UIPanel()
{
	// The lists are left first; the delegate is then deleted before the base class destructor
	// runs.
	m_ui->UnregisterPanel(this);
	SetDelegate(nullptr, false);
}

bool UIPanel::SavesData()
{
	return true;
}

void UIPanel::Poll()
{
	if (m_delegate) {
		m_delegate->OnPoll();
	}
}

void UIPanel::Tick()
{
	if (m_delegate) {
		m_delegate->OnTick();
	}
}

bool UIPanel::IsAnimating() const
{
	return m_delegate && m_delegate->IsAnimating();
}

bool UIPanel::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	if (!UIBaseElement::Load(node, templates)) {
		return false;
	}
	LoadBool(node, "fullscreen", m_fullscreen);
	LoadBool(node, "alwaysOnTop", m_alwaysOnTop);
	LoadBool(node, "cursor", m_cursor);
	LoadNumber(node, "enterSound", m_enterSound);
	LoadNumber(node, "leaveSound", m_leaveSound);
	LoadBool(node, "focusRing", m_hasFocusRing);
	return true;
}

bool UIPanel::FinishLoad()
{
	if (m_delegate) {
		return m_delegate->OnLoad();
	}
	return true;
}

void UIPanel::Show()
{
	if (m_enterSound) {
		m_ui->PlaySound(m_enterSound);
	}
	// Values are loaded before the elements are shown and before OnShow, so the delegate finds
	// them in place and may override them.
	if (m_ui->GetPrefs()) {
		LoadData(m_ui->GetPrefs());
	}
	m_focusRing.Clear();
	UIBaseElement::Show();
	FocusEditboxes(true);
	if (m_delegate) {
		m_delegate->OnShow();
	}
}

void UIPanel::Hide()
{
	if (m_leaveSound) {
		m_ui->PlaySound(m_leaveSound);
	}
	UIBaseElement::Hide();
	FocusEditboxes(false);
	// Done before saving; what the delegate changes in OnHide comes after the save and isn't part
	// of it.
	CloseDropdowns(this);
	Prefs *prefs = m_ui->GetPrefs();
	if (prefs && SavesData()) {
		SaveData(prefs);
		prefs->Save();
	}
	if (m_delegate) {
		m_delegate->OnHide();
	}
}

void UIPanel::Draw(int drawLevel)
{
	UIBaseElement::Draw(drawLevel);
	if (m_delegate) {
		m_delegate->OnDraw(drawLevel);
	}
	if (m_hasFocusRing && drawLevel == DRAWLEVEL_POPUP) {
		m_focusRing.Draw(m_screen);
	}
}

bool UIPanel::HandleEvent(const SDL_Event &event)
{
	if (m_delegate && m_delegate->HandleEvent(event)) {
		return true;
	}
	return m_hasFocusRing && m_focusRing.HandleEvent(event);
}

bool UIPanel::Action(UIBaseElement *sender, const char *action)
{
	if (!action) {
		return false;
	}
	if (m_delegate && m_delegate->OnAction(sender, action)) {
		return true;
	}
	// A panel that is not shown, such as one its delegate has just hidden, has no place in the
	// stack, so the action starts again at the top. From there it only moves down, which ends the
	// recursion.
	UIPanel *below = m_ui->IsPanelShown(this) ? m_ui->GetPrevPanel(this) : m_ui->GetCurrentPanel();
	if (below) {
		return below->Action(sender, action);
	}
	static const char kShowPrefix[] = "show_";
	if (SDL_strncmp(action, kShowPrefix, sizeof(kShowPrefix) - 1) == 0) {
		// The prefix length excludes the terminating zero: "show_options" skips 5 characters and
		// asks for the panel "options".
		UIPanel *panel = m_ui->GetPanel(action + sizeof(kShowPrefix) - 1, true);
		m_ui->ShowPanel(panel);
		return panel != nullptr;
	}
	return false;
}

void UIPanel::SetDelegate(UIPanelDelegate *delegate, bool owned)
{
	// Setting the same delegate again keeps it alive and only updates who owns it.
	if (m_delegate && m_deleteDelegate && m_delegate != delegate) {
		delete m_delegate;
	}
	m_delegate = delegate;
	m_deleteDelegate = owned;
}

void UIPanel::CloseDropdowns(UIBaseElement *element)
{
	for (UIBaseElement *child : element->GetChildren()) {
		if (child->IsA(UIElementDropdown::GetType())) {
			static_cast<UIElementDropdown *>(child)->Close();
		}
		CloseDropdowns(child);
	}
}

void UIPanel::FocusEditboxes(bool focus)
{
	// Only direct children are looked at, unlike in CloseDropdowns, which walks the whole tree.
	for (UIBaseElement *child : m_children) {
		if (child->IsA(UIElementEditbox::GetType())) {
			static_cast<UIElementEditbox *>(child)->SetFocus(focus);
			if (focus) {
				// Only the first one gets the focus.
				return;
			}
		}
	}
}
