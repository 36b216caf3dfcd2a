#pragma once

#include "screenlib/UIPanelDelegate.h"

#include <string>

class UIElement;
class UIElementRadioGroup;

// The dialog "tileset_select", which the game screen opens while the current game has no tile
// set: a radio button per tile set ("tileset_<name>", ids 1, 2, 3, ...), the chosen set's
// description, and "save_tileset", which remembers the choice as the preference "Tileset" and
// starts the current game with it. The "debug" and "sandbox" sets are never offered.
class TilesetSelectDialogDelegate : public UIPanelDelegate
{
public:
	explicit TilesetSelectDialogDelegate(UIPanel *dialog);
	~TilesetSelectDialogDelegate() override;

	// Finds the radio group "tileset" (and listens to it) and the label "tileset_description";
	// either may be missing. Always true.
	bool OnLoad() override;
	// Shows the set of the preference "Tileset" (default "junior"), which becomes the pending one.
	void OnShow() override;
	// "tileset_<digit...>" selects that radio button id, "tileset_<name>" that set, and
	// "save_tileset" stores and starts the pending set; false for anything else.
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// The pending set becomes name (copied), and is shown.
	void SelectTileset(const char *name);
	// Marks the (first) radio button of name, hides the buttons of "debug" and "sandbox", and shows
	// the set's description (empty when the set can't be read). The active symbol table is not
	// touched. The change this makes selects the set without showing it again.
	void ShowTileset(const char *name);
	// The frame "card_highlight" moves behind the set's card "card_<name>" (hidden without one).
	void FrameChosenCard(const char *name);
	// The radio group's change: the button with that id names the set to select.
	void OnTilesetChanged(void *unused, int id);

	// The set that "save_tileset" would store, or null before the first selection.
	const char *GetPendingTileset() const { return m_hasPending ? m_pending.c_str() : nullptr; }

private:
	UIElementRadioGroup *m_radioGroup = nullptr;
	UIElement *m_description = nullptr;
	std::string m_pending;
	bool m_hasPending = false;
	// Within ShowTileset, whose marking of a button comes back through OnTilesetChanged.
	bool m_showing = false;
};
