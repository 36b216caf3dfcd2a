// Hints for the player at this machine: a strong play (the Hard computer's choice for the rack)
// first marked on the board, then, on a second press, laid from the hand for the player to play
// or recall. Every hint shown is counted with the game.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/ComputerThinker.h"
#include "game/ui/MessageBox.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIFocusRing.h"
#include "screenlib/UIPanel.h"
#include "utils/Prefs.h"

#include <string.h>

bool GamePanelDelegate::AreHintsAllowed(const Game *game)
{
	if (!game || !game->HasTileSet() || !game->IsInProgress() || game->IsReplaying()) {
		return false;
	}
	switch (game->GetKind()) {
	case GameKind::Solo:
	case GameKind::Computer:
		return true;
	case GameKind::Hotseat:
		// Both players sit at the machine: only when they have agreed to it.
		return gPrefs && gPrefs->GetBoolean("HintsInPlayAndPass", false);
	default:
		return false;
	}
}

void GamePanelDelegate::Hint()
{
	Game *game = gGame;
	if (!AreHintsAllowed(game) || !IsLocalTurn(game) || m_historyMode || m_hintSearching) {
		return;
	}
	if (m_hintShown) {
		LayHint();
		return;
	}
	// The search reads the rack and the board: the tiles laid so far go back first.
	RecallTiles();
	LandAllFlights();
	ComputerOptions options;
	options.threads = FinderThreadsBesideGame();
	m_hintSearching = game->GetThinker().Start(*game, ComputerLevel::Hard, options);
}

void GamePanelDelegate::UpdateHint()
{
	Game *game = gGame;
	if (!m_hintSearching || !game || !game->GetThinker().IsDone()) {
		return;
	}
	m_hintSearching = false;
	// This frame's buttons were set while it searched, and no other frame may come soon.
	UpdateButtons();
	ComputerMove move;
	if (!game->GetThinker().TakeMove(move) || move.kind != FinderTurnKind::Play) {
		// Swapping is only advice while the bags hold tiles to swap for.
		ShowMessage(game->GetSwapLimit(game->GetCurrentPlayer()) > 0 ?
			"There is no play with these tiles. Swap some of them, or pass." :
			"There is no play with these tiles, and no tiles are left to swap them for. Pass.", "Okay");
		return;
	}
	m_hint = move.play;
	m_hintShown = true;
	game->CountHint();
	m_boardDirty = true;
}

void GamePanelDelegate::ClearHint()
{
	if (m_hintSearching && gGame) {
		gGame->GetThinker().Cancel();
	}
	m_hintSearching = false;
	if (m_hintShown) {
		m_hintShown = false;
		m_boardDirty = true;
	}
}

void GamePanelDelegate::LayHint()
{
	m_hintShown = false;
	m_boardDirty = true;
	// Pressed from the focus ring, the next press would take the hint back: the ring moves on to
	// Play, which is what a player laying a hint means to do next.
	UIFocusRing &ring = m_panel->GetFocusRing();
	const bool ringOnHint = ring.GetFocus() && strcmp(ring.GetFocus()->GetName(), "hint_button") == 0;
	LayHintTiles();
	if (ringOnHint) {
		UpdateButtons();
		ring.SetFocus(m_panel->GetElement<UIElementButton>("play_button"));
	}
}

void GamePanelDelegate::LayHintTiles()
{
	Game *game = gGame;
	RecallTiles();
	LandAllFlights();
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	for (unsigned i = 0; i < m_hint.count; ++i) {
		const FoundTile &found = m_hint.tiles[i];
		int slot = 0;
		while (slot < player.GetSlotCount() &&
			(player.GetTileSymbol(slot) != found.handSymbol || player.GetTile(slot).GetFlags() != found.flags)) {
			++slot;
		}
		if (slot == player.GetSlotCount()) {
			// The rack changed since the hint: what is laid stays for the player to finish or recall.
			return;
		}
		int x = 0, y = 0;
		if (slot < NUM_HAND_SLOTS && m_handSlots[slot]) {
			x = m_handSlots[slot]->X();
			y = m_handSlots[slot]->Y();
		}
		Tile tile = player.TakeTile(slot);
		tile.AssignSymbol(found.symbol);
		if (!game->GetBoard().PlaceTile(tile, found.row, found.column, true, false)) {
			player.PlaceTile(tile, slot, 1);
			return;
		}
		NoteLaidFrom(found.row, found.column, slot);
		FlyToSquare(x, y, found.row, found.column);
	}
}

void GamePanelDelegate::DrawHintMarks(int size)
{
	if (!m_hintShown || !gAtlas) {
		return;
	}
	for (unsigned i = 0; i < m_hint.count; ++i) {
		gAtlas->DrawGlow(BOARD_FRAME + m_hint.tiles[i].column * size, BOARD_FRAME + m_hint.tiles[i].row * size, size,
			1.0f);
	}
}
