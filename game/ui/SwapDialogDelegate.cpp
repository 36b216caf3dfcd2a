/*
 * Lets the current player mark hand tiles to exchange and ends the turn with them. OnShow rebuilds
 * the entry list and the limit from gGame, clicks change the selection through ToggleSwapTile, and
 * OnHide hands it to ApplySwap when the dialog closes with a positive status. Entries store hand
 * slots rather than tiles, so drawing and applying read the current player's hand again and rely
 * on it being unchanged since OnShow.
 */
#include "game/ui/SwapDialogDelegate.h"

#include "game/model/Game.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/UIClickCallback.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElementButton.h"

#include <SDL.h>

SwapDialogDelegate::SwapDialogDelegate(UIPanel *panel) : UIDialogDelegate(panel)
{
	for (Entry &entry : m_entries) {
		entry.slot = NO_SLOT;
		entry.selected = false;
	}
}

bool SwapDialogDelegate::OnLoad()
{
	for (int i = 0; i < MAX_ENTRIES; ++i) {
		char name[16];
		SDL_snprintf(name, sizeof(name), "tile%d", i + 1);
		m_slots[i] = m_panel->GetElement<UIElement>(name);
		if (m_slots[i]) {
			m_slots[i]->SetClickCallback(new UIObjectClickCallback<SwapDialogDelegate>(
				this, &SwapDialogDelegate::ToggleSwapTileOf, m_slots[i]));
		}
	}
	m_tilesRemaining = m_panel->GetElement<UIElement>("tiles_remaining");
	UIElementButton *selectAll = m_panel->GetElement<UIElementButton>("select_all");
	if (selectAll) {
		selectAll->SetClickCallback(new UIObjectClickCallback<SwapDialogDelegate>(
			this, &SwapDialogDelegate::SelectAllSwapTiles, nullptr));
	}
	return true;
}

void SwapDialogDelegate::OnShow()
{
	for (Entry &entry : m_entries) {
		entry.slot = NO_SLOT;
		entry.selected = false;
	}
	m_selectedCount = 0;
	m_limit = 0;
	if (gGame) {
		const Player &player = gGame->GetPlayer(gGame->GetCurrentPlayer());
		int count = 0;
		for (int slot = 0; slot < player.GetSlotCount() && count < MAX_ENTRIES; ++slot) {
			const int symbol = player.GetTileSymbol(slot);
			// The equals tile never goes back to the bag: every hand keeps one.
			if (symbol != SYMBOL_NONE && symbol != SYMBOL_EQUALS) {
				// Entries are packed: with the equals tile in slot 1 and ordinary tiles in slots 0
				// and 2, entries 0 and 1 hold slots 0 and 2. An entry index is therefore not a
				// hand slot.
				m_entries[count++].slot = slot;
			}
		}
		// The smaller number wins: a swap limit of 3 with 6 listed tiles gives 3, a swap limit of
		// 20 gives 6.
		m_limit = SDL_min(gGame->GetSwapLimit(gGame->GetCurrentPlayer()), count);
	}
	for (int i = 0; i < MAX_ENTRIES; ++i) {
		if (m_slots[i]) {
			m_slots[i]->SetDisabled(!IsEntryUsable(i));
		}
	}
	ShowTilesRemaining();
}

void SwapDialogDelegate::OnHide()
{
	if (m_dialog->GetStatus() > 0) {
		ApplySwap();
	}
}

bool SwapDialogDelegate::IsEntryUsable(int index) const
{
	return index >= 0 && index < MAX_ENTRIES && m_slots[index] && m_entries[index].slot != NO_SLOT;
}

void SwapDialogDelegate::OnDraw(int drawLevel)
{
	if (drawLevel != DRAWLEVEL_NORMAL || !gAtlas || !gGame) {
		return;
	}
	const Player &player = gGame->GetPlayer(gGame->GetCurrentPlayer());
	for (int i = 0; i < MAX_ENTRIES; ++i) {
		if (IsEntryUsable(i)) {
			const UIElement *element = m_slots[i];
			gAtlas->DrawTile(player.GetTileFace(m_entries[i].slot), element->X(), element->Y(),
				element->Width(), 1.0f, m_entries[i].selected);
			if (m_entries[i].selected) {
				gAtlas->DrawGlow(element->X(), element->Y(), element->Width(), 1.0f);
			}
		}
	}
}

void SwapDialogDelegate::ToggleSwapTileOf(void *element)
{
	for (int i = 0; i < MAX_ENTRIES; ++i) {
		if (m_slots[i] == element) {
			ToggleSwapTile(i);
		}
	}
}

void SwapDialogDelegate::ToggleSwapTile(int index)
{
	if (index < 0 || index >= MAX_ENTRIES || m_entries[index].slot == NO_SLOT) {
		return;
	}
	Entry &entry = m_entries[index];
	// Deselecting works even at the limit; only a new selection needs room. This keeps
	// m_selectedCount between 0 and m_limit.
	if (entry.selected) {
		entry.selected = false;
		--m_selectedCount;
	} else if (m_selectedCount < m_limit) {
		entry.selected = true;
		++m_selectedCount;
	}
	ShowTilesRemaining();
}

void SwapDialogDelegate::SelectAllSwapTiles(void *unused)
{
	(void)unused;
	for (int i = 0; i < MAX_ENTRIES; ++i) {
		// Selected entries are skipped because toggling would deselect them. With a limit of 3 and
		// entry 4 already selected, entries 0 and 1 are added and the later calls change nothing.
		if (m_entries[i].slot != NO_SLOT && !m_entries[i].selected) {
			ToggleSwapTile(i);
		}
	}
}

void SwapDialogDelegate::ApplySwap()
{
	// The turn can only end while someone is to move.
	if (!gGame || gGame->GetCurrentPlayer() == NO_PLAYER) {
		return;
	}
	Player &player = gGame->GetPlayer(gGame->GetCurrentPlayer());
	array<int> symbols;
	// Entries were listed in ascending slot order, so this takes the highest selected slot first.
	for (int i = MAX_ENTRIES; i-- > 0;) {
		if (IsEntryUsable(i) && m_entries[i].selected) {
			Tile tile = player.TakeTile(m_entries[i].slot);
			if (!tile.IsEmpty()) {
				symbols.add(tile.GetSymbol());
			}
		}
	}
	// A positive status with nothing selected leaves the turn running.
	if (symbols.length() > 0) {
		gGame->EndTurn(0, false, &symbols);
	}
}

int SwapDialogDelegate::GetEntrySlot(int index) const
{
	return index >= 0 && index < MAX_ENTRIES ? m_entries[index].slot : (int)NO_SLOT;
}

bool SwapDialogDelegate::IsEntrySelected(int index) const
{
	return index >= 0 && index < MAX_ENTRIES && m_entries[index].selected;
}

void SwapDialogDelegate::ShowTilesRemaining()
{
	if (m_tilesRemaining) {
		char text[16];
		SDL_snprintf(text, sizeof(text), "%d", m_limit - m_selectedCount);
		m_tilesRemaining->SetText(text);
	}
}
