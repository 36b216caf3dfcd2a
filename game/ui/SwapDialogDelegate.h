#pragma once

#include "screenlib/UIDialogDelegate.h"

class UIElement;

// The "swap" dialog: shows the current player's tiles (all but " = ", nine at most) in the
// elements "tile1" to "tile9" (buttons: the focus ring reaches them, and those without a tile are
// disabled); a click on one, or Space on it, selects or deselects it, never more than the bag
// holds, and "tiles_remaining" shows how many more could be chosen. "select_all" selects from the
// left up to that limit. Closing with a status above 0 gives the selected tiles back to the bag
// and ends the turn. Needs gAtlas to draw, and gGame to act.
class SwapDialogDelegate : public UIDialogDelegate
{
public:
	enum { MAX_ENTRIES = 9, NO_SLOT = 10 };

	explicit SwapDialogDelegate(UIPanel *panel);

	// Every element is optional.
	bool OnLoad() override;
	// Lists the hand and takes the limit from the bags.
	void OnShow() override;
	void OnHide() override;
	void OnDraw(int drawLevel) override;

	// Selects or deselects entry index (0 to 8); ignores an entry without a tile, and a
	// selection beyond the limit.
	void ToggleSwapTile(int index);
	// Selects the unselected entries in order while the limit allows. The argument is unused (the
	// click callback's).
	void SelectAllSwapTiles(void *unused = nullptr);
	// Takes the selected tiles from the hand and ends the turn with them; nothing when none is.
	void ApplySwap();

	// The hand slot listed at entry index, or NO_SLOT.
	int GetEntrySlot(int index) const;
	bool IsEntrySelected(int index) const;
	int GetSelectedCount() const { return m_selectedCount; }
	int GetLimit() const { return m_limit; }

private:
	struct Entry
	{
		int slot;
		bool selected;
	};

	Entry m_entries[MAX_ENTRIES];
	int m_limit = 0;
	int m_selectedCount = 0;
	UIElement *m_tilesRemaining = nullptr;
	UIElement *m_slots[MAX_ENTRIES] = {};

	// Listed with a tile and shown by an element.
	bool IsEntryUsable(int index) const;
	// The click of a tile's element: toggles its entry.
	void ToggleSwapTileOf(void *element);
	void ShowTilesRemaining();
};
