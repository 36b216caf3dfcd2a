#pragma once

#include "screenlib/UIElementButton.h"
#include "utils/array.h"

// A button whose children are a list that a click opens and closes. While open it is one of the
// manager's popup elements, so it sees every event first: a mouse press anywhere else closes the
// list and still reaches its target. An action of a list item closes the list as it passes up.
// The keyboard works the open list too: Up and Down move a ring over its items, Space or Return
// (on release) clicks the ringed one, or closes the list when none is, and Escape closes it.
class UIElementDropdown : public UIElementButton
{
public:
	UI_DECLARE_TYPE(UIElementButton);

	UIElementDropdown(UIBaseElement *parent, const char *name, UIDrawEngine *drawEngine);
	// Leaves the manager's popup elements.
	~UIElementDropdown() override;

	// Closes the list.
	bool FinishLoad() override;
	// The button's handling; an unconsumed mouse press closes an open list and is not consumed;
	// the list's keys above are consumed while it is open.
	bool HandleEvent(const SDL_Event &event) override;
	// The ring on the chosen item, over the list.
	void Draw(int drawLevel) override;
	// An item's action closes the list, then goes up as usual.
	bool Action(UIBaseElement *sender, const char *action) override;
	// Toggles, then the button's click.
	void OnClick() override;

	void Open();
	void Close();
	void Toggle();
	bool IsOpen() const { return m_open; }
	// The item the keys have ringed in the open list, or null.
	UIElement *GetChosenItem() const;

protected:
	bool m_open = false;

private:
	void ShowList(bool show);
	// The list's keys; true when the event was one of them.
	bool HandleListKey(const SDL_Event &event);
	// The shown, enabled, clickable items of the list, in order.
	array<UIElement *> GetItems() const;

	// The ringed item's index among GetItems, or -1.
	int m_chosen = -1;
	// The chosen item while Space or Return is held down.
	bool m_pressed = false;
};
