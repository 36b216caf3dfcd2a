/*
 * Builds the tree of UI elements from file nodes and passes changes and events through it. Load
 * applies a node's template and then the node itself, while LoadElements creates, loads and adds
 * the children. Later, sizes, disabled state and draw levels travel down to the children, and
 * actions and rectangle notices climb through m_parent. A parent owns its children and deletes
 * them with itself. Nested loads share the static depth, element count and template stack, so
 * loads must not run on several threads at once.
 */
#include "screenlib/UIBaseElement.h"
#include "screenlib/UIManager.h"
#include "screenlib/UITemplates.h"
#include "screenlib/UIXML.h"

// Templates may name templates and hold elements that do: a chain deeper than this is refused.
static const int kMaxTemplateDepth = 16;
// The most elements one load (a panel file, or an element made in code from a template) may
// create, templates expanded: templates that repeat one another could otherwise make billions.
static const int kMaxLoadedElements = 4096;
// The templates being expanded, innermost last: one of them used again is used inside itself.
static array<rapidxml::xml_node<> *> sActiveTemplates;
// Load calls in progress, nested ones included; 0 means that the next Load is an outermost one.
static int sLoadDepth = 0;
static int sLoadedElements = 0;

int GenerateUITypeNumber()
{
	static int sCounter = 0;
	return ++sCounter;
}

int UIBaseElement::GetType()
{
	// Numbered at the first call, so the value depends on the order of calls and holds for this
	// run only.
	static const int sType = GenerateUITypeNumber();
	return sType;
}

static char *CopyName(const char *name)
{
	// A null name is stored as an empty one, because FindElement hands names straight to
	// SDL_strcmp.
	return SDL_strdup(name ? name : "");
}

UIBaseElement::UIBaseElement(UIManager *ui, const char *name)
	: UIArea(ui, ui->Width(), ui->Height()),
	  m_screen(ui->GetScreen()), m_ui(ui), m_parent(nullptr), m_name(CopyName(name))
{
}

// Sets the parent pointer without joining the parent's m_children; until AddChild does that, the
// parent neither draws the element nor sends it events.
UIBaseElement::UIBaseElement(UIBaseElement *parent, const char *name)
	: UIArea(parent, parent->Width(), parent->Height()),
	  m_screen(parent->m_screen), m_ui(parent->m_ui), m_parent(parent), m_name(CopyName(name)),
	  m_parentDisabled(parent->IsDisabled())
{
}

UIBaseElement::~UIBaseElement()
{
	for (UIBaseElement *child : m_children) {
		// Cut first, or the child's destructor would remove it from the list this loop is walking.
		child->m_parent = nullptr;
		delete child;
	}
	m_children.clear();
	if (m_parent) {
		m_parent->m_children.remove(this);
	}
	SDL_free(m_name);
}

UIArea *UIBaseElement::GetAnchorElement(const char *name)
{
	if (!name) {
		if (m_parent) {
			return m_parent;
		}
		return m_ui;
	}
	if (!m_parent) {
		return nullptr;
	}
	// Searches everything below the parent, then climbs a level at a time. During LoadElements a
	// child joins the list only after its own load, so it can anchor to siblings listed before it
	// but not to later ones.
	UIBaseElement *element = m_parent->FindElement(name, UIBaseElement::GetType());
	if (element) {
		return element;
	}
	return m_parent->GetAnchorElement(name);
}

void UIBaseElement::RequestRedraw()
{
	if (m_ui) {
		m_ui->RequestRedraw();
	}
}

void UIBaseElement::OnRectChanged()
{
	RequestRedraw();
	UIArea::OnRectChanged();
	// Children that still follow this element take its new size, after the dependants have been
	// placed again.
	for (unsigned i = 0; i < m_children.length(); ++i) {
		m_children[i]->AutoSize(m_width, m_height, true);
	}
	// Told last, when the dependants and children have already reacted.
	if (m_parent) {
		m_parent->OnChildRectChanged(this);
	}
}

bool UIBaseElement::IsA(int type)
{
	return type == GetType();
}

bool UIBaseElement::Load(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	// Only an outermost Load resets the count, so one limit covers the whole tree, with nested
	// elements and templates.
	if (sLoadDepth == 0) {
		sLoadedElements = 0;
	}
	++sLoadDepth;
	bool loaded = LoadNode(node, templates);
	--sLoadDepth;
	return loaded;
}

bool UIBaseElement::LoadNode(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	rapidxml::xml_node<> *templateNode = templates ? templates->GetTemplateFor(node) : nullptr;
	if (templateNode) {
		const char *name = GetAttributeValue(node, "template");
		if (sActiveTemplates.find(templateNode) >= 0) {
			SetError("Template '%s' is used inside itself", name);
			return false;
		}
		if (sActiveTemplates.length() >= kMaxTemplateDepth) {
			SetError("Template nesting too deep at '%s'", name);
			return false;
		}
		sActiveTemplates.add(templateNode);
		// The template is loaded into this same element before the node, so the node's own
		// settings override it. Child elements add up instead, the template's coming first.
		bool loaded = Load(templateNode, templates);
		// Removed after a failure too, otherwise later uses of this template would be refused as
		// nested.
		sActiveTemplates.removeAt(sActiveTemplates.length() - 1);
		if (!loaded) {
			return false;
		}
	}

	if (!LoadArea(node)) {
		return false;
	}

	LoadBool(node, "show", m_shown);
	bool disabled;
	if (LoadBool(node, "disabled", disabled)) {
		SetDisabled(disabled);
	}

	rapidxml::xml_node<> *elements = FindChildNode(node, "elements");
	if (elements && !LoadElements(elements, templates)) {
		return false;
	}

	// Read after the elements because SetDrawLevel passes the level on to existing children: a
	// "popup" child of a node marked "normal" ends up normal.
	const char *drawLevel = GetAttributeValue(node, "drawLevel");
	if (drawLevel) {
		static const char *const kLevelNames[NUM_DRAWLEVELS] = { "background", "normal", "popup" };
		int level = 0;
		while (level < NUM_DRAWLEVELS && SDL_strcasecmp(drawLevel, kLevelNames[level]) != 0) {
			++level;
		}
		if (level < NUM_DRAWLEVELS) {
			SetDrawLevel(level);
		} else {
			SDL_Log("Warning: Unknown draw level: %s", drawLevel);
		}
	}
	return true;
}

bool UIBaseElement::FinishLoad()
{
	return true;
}

void UIBaseElement::LoadData(Prefs *prefs)
{
	for (unsigned i = 0; i < m_children.length(); ++i) {
		m_children[i]->LoadData(prefs);
	}
}

void UIBaseElement::SaveData(Prefs *prefs)
{
	for (unsigned i = 0; i < m_children.length(); ++i) {
		m_children[i]->SaveData(prefs);
	}
}

void UIBaseElement::Show()
{
	m_shown = true;
	RequestRedraw();
	// The parent is told even when the element was already shown.
	if (m_parent) {
		m_parent->OnChildShown(this);
	}
}

void UIBaseElement::Hide()
{
	m_shown = false;
	RequestRedraw();
	if (m_parent) {
		m_parent->OnChildHidden(this);
	}
}

// Draws nothing of its own. The level goes to shown children whatever their own level is, since a
// popup may sit deep inside normal elements; a hidden element hides its whole subtree.
void UIBaseElement::Draw(int drawLevel)
{
	for (unsigned i = 0; i < m_children.length(); ++i) {
		if (m_children[i]->IsShown()) {
			m_children[i]->Draw(drawLevel);
		}
	}
}

bool UIBaseElement::HandleEvent(const SDL_Event &event)
{
	(void)event;
	return false;
}

bool UIBaseElement::Action(UIBaseElement *sender, const char *action)
{
	if (m_parent) {
		// Climbs, with the sender unchanged, until an override handles the action or the root
		// answers false.
		return m_parent->Action(sender, action);
	}
	return false;
}

void UIBaseElement::OnChildShown(UIBaseElement *child)
{
	(void)child;
}

void UIBaseElement::OnChildHidden(UIBaseElement *child)
{
	(void)child;
}

void UIBaseElement::OnChildRectChanged(UIBaseElement *child)
{
	(void)child;
}

void UIBaseElement::OnDisabledChanged()
{
	RequestRedraw();
	bool disabled = IsDisabled();
	for (unsigned i = 0; i < m_children.length(); ++i) {
		m_children[i]->SetParentDisabled(disabled);
	}
}

// Offers the event to children in the reverse of drawing order, so that the one drawn last gets it
// first, and to this element after its subtree. The level decides only who handles the event, not
// how far it descends.
bool UIBaseElement::DispatchEvent(const SDL_Event &event, int drawLevel)
{
	// Backwards by index, re-checking the length: a handler may add or remove children.
	for (unsigned i = m_children.length(); i-- > 0;) {
		// If the handler at index 4 leaves only 2 children, indexes 3 and 2 are skipped and the
		// walk resumes at 1.
		if (i >= m_children.length()) {
			continue;
		}
		UIBaseElement *child = m_children[i];
		if (!child->IsShown() || child->IsDisabled()) {
			continue;
		}
		if (child->DispatchEvent(event, drawLevel)) {
			return true;
		}
	}
	if (drawLevel == m_drawLevel) {
		return HandleEvent(event);
	}
	return false;
}

bool UIBaseElement::LoadElements(rapidxml::xml_node<> *node, const UITemplates *templates)
{
	for (rapidxml::xml_node<> *child = node->first_node(); child; child = child->next_sibling()) {
		if (child->type() != rapidxml::node_element) {
			continue;
		}
		const char *condition = GetAttributeValue(child, "condition");
		if (condition && !m_ui->CheckCondition(condition)) {
			continue;
		}
		// Elements skipped by their condition don't count, but those that fail later do. Number
		// 4096 still passes and number 4097 ends the load.
		if (++sLoadedElements > kMaxLoadedElements) {
			SetError("More than %d elements, templates expanded", kMaxLoadedElements);
			return false;
		}
		UIBaseElement *element = m_ui->CreateElement(this, child->name(), "");
		if (!element) {
			SDL_Log("Warning: Couldn't find handler for element %s", child->name());
			continue;
		}
		// An ordinary failure costs only this element: it is logged and deleted, and its siblings
		// still load.
		if (!element->Load(child, templates) || !element->FinishLoad()) {
			// A count past the limit marks a refusal from deeper down; returning false at each
			// level carries it up to the outermost Load.
			if (sLoadedElements > kMaxLoadedElements) {
				// The whole load is refused, not this element alone.
				SetError("%s", element->GetError());
				delete element;
				return false;
			}
			SDL_Log("Warning: Couldn't load element %s: %s", child->name(),
				element->GetError() ? element->GetError() : "");
			delete element;
			continue;
		}
		AddChild(element);
	}
	return true;
}

void UIBaseElement::AddChild(UIBaseElement *child)
{
	// This element owns the child from here on.
	child->m_parent = this;
	m_children.add(child);
	RequestRedraw();
}

// Hands ownership back to the caller without deleting the child, whose anchor stays as it was.
bool UIBaseElement::RemoveChild(UIBaseElement *child)
{
	if (!m_children.remove(child)) {
		return false;
	}
	child->m_parent = nullptr;
	RequestRedraw();
	return true;
}

UIBaseElement *UIBaseElement::FindElement(const char *name, int type)
{
	if (!name) {
		return nullptr;
	}
	// Breadth-first: all children, then all grandchildren, each level in child order.
	array<UIBaseElement *> queue;
	queue.add(this);
	// The queue grows while it is walked. A child with the right name but the wrong type is queued
	// like the others, so its descendants are still searched.
	for (unsigned next = 0; next < queue.length(); ++next) {
		for (UIBaseElement *child : queue[next]->m_children) {
			if (SDL_strcmp(child->m_name, name) == 0 && child->IsA(type)) {
				return child;
			}
			queue.add(child);
		}
	}
	return nullptr;
}

void UIBaseElement::SetName(const char *name)
{
	SDL_free(m_name);
	m_name = CopyName(name);
}

void UIBaseElement::SetDisabled(bool disabled)
{
	if (disabled == m_disabled) {
		return;
	}
	// Children are told only when the result of IsDisabled changes, not whenever this element's
	// own flag does.
	bool wasDisabled = IsDisabled();
	m_disabled = disabled;
	if (IsDisabled() != wasDisabled) {
		OnDisabledChanged();
	}
}

void UIBaseElement::SetParentDisabled(bool disabled)
{
	if (disabled == m_parentDisabled) {
		return;
	}
	m_parentDisabled = disabled;
	// An element disabled by its own flag stays disabled either way, so its children have nothing
	// to learn.
	if (!m_disabled) {
		OnDisabledChanged();
	}
}

void UIBaseElement::SetDrawLevel(int drawLevel)
{
	m_drawLevel = drawLevel;
	RequestRedraw();
	// Replaces whatever levels the subtree had; AddChild doesn't pass the level on to children
	// added later.
	for (unsigned i = 0; i < m_children.length(); ++i) {
		m_children[i]->SetDrawLevel(drawLevel);
	}
}
