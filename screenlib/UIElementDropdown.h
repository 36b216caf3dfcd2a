#pragma once

#include "screenlib/UIElementButton.h"

// A button whose children are a list that a click opens and closes. While open it is one of the
// manager's popup elements, so it sees every event first: a mouse press anywhere else closes the
// list and still reaches its target. An action of a list item closes the list as it passes up.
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
	// Escape closes an open list and is consumed.
	bool HandleEvent(const SDL_Event &event) override;
	// An item's action closes the list, then goes up as usual.
	bool Action(UIBaseElement *sender, const char *action) override;
	// Toggles, then the button's click.
	void OnClick() override;

	void Open();
	void Close();
	void Toggle();
	bool IsOpen() const { return m_open; }

protected:
	bool m_open = false;

private:
	void ShowList(bool show);
};
