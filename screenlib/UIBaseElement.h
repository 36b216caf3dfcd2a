#pragma once

#include "screenlib/UIArea.h"

class FrameBuf;
class Prefs;
class UIManager;
class UITemplates;

// Draw levels: every element belongs to one; a panel draws its levels in this order and
// offers events in the reverse order.
enum UIDrawLevel {
	DRAWLEVEL_BACKGROUND = 0,
	DRAWLEVEL_NORMAL = 1,
	DRAWLEVEL_POPUP = 2,
	NUM_DRAWLEVELS = 3
};

// A fresh class type number from the one shared counter (the first is 1).
int GenerateUITypeNumber();

// Gives a class its type number, assigned on first use, and an IsA that answers for it and for
// every base: put it in the public part of each class derived from UIBaseElement.
#define UI_DECLARE_TYPE(BASECLASS) \
	static int GetType() \
	{ \
		static const int sType = GenerateUITypeNumber(); \
		return sType; \
	} \
	bool IsA(int type) override \
	{ \
		return type == GetType() || BASECLASS::IsA(type); \
	}

// An element of the UI tree: a named area with a parent, owned children, shown and disabled
// states and a draw level, loaded from a UI file node with templates and conditions. Children
// are drawn in order and offered events in reverse order.
class UIBaseElement : public UIArea
{
public:
	static int GetType();

	// A panel: anchored to the manager, with the manager's size. The name is copied.
	UIBaseElement(UIManager *ui, const char *name);
	// An element: anchored to its parent centre to centre, with the parent's size and its screen
	// and manager. It is not added to the parent's children: the creator does that (AddChild).
	UIBaseElement(UIBaseElement *parent, const char *name);
	// Destroys the children in order; leaves the parent's child list.
	~UIBaseElement() override;

	// Searches the parent's subtree breadth-first for an element named name, then the
	// grandparent's, up to the panel; name null gives the parent (the manager for a panel).
	UIArea *GetAnchorElement(const char *name) override;
	void OnRectChanged() override;

	virtual bool IsA(int type);
	// Reads the element's part of a UI file node, after the template it names. False with the
	// error text set when the element can't be loaded.
	virtual bool Load(rapidxml::xml_node<> *node, const UITemplates *templates);
	virtual bool FinishLoad();
	// Bound values: read from and written to prefs by the whole subtree.
	virtual void LoadData(Prefs *prefs);
	virtual void SaveData(Prefs *prefs);
	virtual void Show();
	virtual void Hide();
	// Draws the shown children at the level; draws nothing itself.
	virtual void Draw(int drawLevel);
	// True consumes the event.
	virtual bool HandleEvent(const SDL_Event &event);
	// Reports an action of sender upwards; true when handled.
	virtual bool Action(UIBaseElement *sender, const char *action);
	virtual void OnChildShown(UIBaseElement *child);
	virtual void OnChildHidden(UIBaseElement *child);
	virtual void OnChildRectChanged(UIBaseElement *child);
	// Passes the effective disabled state to the children.
	virtual void OnDisabledChanged();

	// Offers the event to the shown, enabled children from the last to the first, then, at this
	// element's own draw level, to HandleEvent. True when consumed.
	bool DispatchEvent(const SDL_Event &event, int drawLevel);
	// Creates, loads and adds the elements of an "elements" node; broken ones are logged and
	// skipped, and so is an element whose template is already being expanded around it. False,
	// with the error text set, when the load has created more than 4096 elements, templates
	// expanded: the whole load (a panel file, an element made from a template) is refused then.
	bool LoadElements(rapidxml::xml_node<> *node, const UITemplates *templates);

	// Takes ownership of child (created with this element as its parent) and appends it.
	void AddChild(UIBaseElement *child);
	// Gives ownership of child back to the caller; false if it is not a child of this element.
	bool RemoveChild(UIBaseElement *child);
	const array<UIBaseElement *> &GetChildren() const { return m_children; }

	// The first descendant, breadth-first, named name (case-sensitive) that is a T; null if none.
	template <typename T>
	T *GetElement(const char *name)
	{
		return static_cast<T *>(FindElement(name, T::GetType()));
	}
	// The same search for any class, by type number.
	UIBaseElement *FindElement(const char *name, int type);

	const char *GetName() const { return m_name; }
	void SetName(const char *name);
	FrameBuf *GetScreen() const { return m_screen; }
	UIManager *GetUI() const { return m_ui; }
	UIBaseElement *GetParent() const { return m_parent; }
	bool IsShown() const { return m_shown; }
	// Effective state: disabled by itself or by an ancestor.
	bool IsDisabled() const { return m_disabled || m_parentDisabled; }
	void SetDisabled(bool disabled);
	int GetDrawLevel() const { return m_drawLevel; }
	// Sets the level of this element and of all its descendants.
	void SetDrawLevel(int drawLevel);

protected:
	// Asks the manager for a frame: call on every change of what the element shows.
	void RequestRedraw();

	FrameBuf *m_screen;
	UIManager *m_ui;
	UIBaseElement *m_parent;
	char *m_name;
	bool m_shown = true;
	bool m_disabled = false;
	bool m_parentDisabled = false;
	int m_drawLevel = DRAWLEVEL_NORMAL;
	array<UIBaseElement *> m_children;

private:
	// Load's work; Load counts the nesting, so that the outermost load bounds the elements.
	bool LoadNode(rapidxml::xml_node<> *node, const UITemplates *templates);
	void SetParentDisabled(bool disabled);
};
