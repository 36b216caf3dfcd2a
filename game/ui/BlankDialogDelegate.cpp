/*
 * Fills a grid with the symbols a wildcard can take and lays the wildcard on the board once one is
 * confirmed. OnShow rebuilds the list from the active symbol set. Mouse, arrows and typed faces
 * all end in Select, which keeps at most one choice marked. Confirming only sets a positive status
 * and hides the dialog; OnHide then calls ApplyBlank, which moves the tile from hand to board. The
 * slot, square and wildcard symbol come from gBlankHandoff, so it must be filled before the dialog
 * is shown.
 */
#include "game/ui/BlankDialogDelegate.h"

#include "game/model/Game.h"
#include "game/ui/BlankHandoff.h"
#include "game/ui/MessageBox.h"
#include "game/ui/TileAtlas.h"
#include "game/ui/TypedTiles.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "utils/ReportError.h"

static const int kRoomBelowTiles = 64;

BlankDialogDelegate::BlankDialogDelegate(UIPanel *panel) : UIDialogDelegate(panel)
{
	ClearChoices();
}

bool BlankDialogDelegate::OnLoad()
{
	m_tileArea = m_panel->GetElement<UIElement>("tileArea");
	m_tileTemplate = m_panel->GetElement<UIElement>("tileTemplate");
	if (!m_tileArea || !m_tileTemplate) {
		ReportError("Couldn't load tileArea or tileTemplate for blank dialog\n");
		return false;
	}
	return true;
}

void BlankDialogDelegate::ClearChoices()
{
	// Clears the whole array, not just the used part: entries from m_choiceCount on must read
	// SYMBOL_NONE, since ChoiceAt and GetChoiceSymbol check against SYMBOL_COUNT only.
	for (Choice &choice : m_choices) {
		choice.symbol = SYMBOL_NONE;
		choice.selected = false;
	}
	m_choiceCount = 0;
}

void BlankDialogDelegate::OnShow()
{
	ClearChoices();
	m_typed.clear();
	// A wildcard never stands for " = " (every hand has one) nor for another wildcard.
	for (int symbol = 0; symbol < SYMBOL_EQUALS; ++symbol) {
		if (GetSymbolInfo(symbol).count > 0) {
			// Packed without holes, so a choice's index is its place in the grid, not its symbol
			// number.
			m_choices[m_choiceCount++].symbol = symbol;
		}
	}
	// Rounds up, so a partly filled last row counts: 17 choices give (17 + 7) / 8 = 3 rows.
	m_rows = (m_choiceCount + COLUMNS - 1) / COLUMNS;
	m_cellSize = m_tileTemplate->Width();
	const int pitch = m_cellSize + CELL_GAP;
	// Must come before the dialog's height is set, which reads the tile area's new height.
	m_tileArea->SetSize(pitch * COLUMNS, m_rows * pitch);
	// The tiles as far down as the file places them (below a title), and 64 under them for the
	// hint and the buttons.
	m_dialog->SetHeight(m_tileArea->GetAnchorOffsetY() + m_tileArea->Height() + kRoomBelowTiles);
}

void BlankDialogDelegate::OnHide()
{
	if (m_dialog->GetStatus() > 0) {
		ApplyBlank();
	}
}

// With 40-pixel tiles the pitch is 44, so index 10 (row 1, column 2) lies 88 right of and 44 below
// the area's corner.
void BlankDialogDelegate::GetCellPosition(int index, int *x, int *y) const
{
	const int pitch = m_cellSize + CELL_GAP;
	*x = m_tileArea->X() + pitch * (index % COLUMNS);
	*y = m_tileArea->Y() + pitch * (index / COLUMNS);
}

void BlankDialogDelegate::OnDraw(int drawLevel)
{
	if (drawLevel != DRAWLEVEL_NORMAL || !gAtlas) {
		return;
	}
	// Made as the wildcard itself, so that the faces score as it would: 0 for a blank.
	Tile tile(gBlankHandoff.symbol);
	for (int i = 0; i < m_choiceCount; ++i) {
		tile.AssignSymbol(m_choices[i].symbol);
		int x, y;
		GetCellPosition(i, &x, &y);
		gAtlas->DrawTile(tile.GetFace(), x, y, m_cellSize, 1.0f, m_choices[i].selected);
		if (m_choices[i].selected) {
			// The tint alone is faint; the glow makes the pending choice plain to see.
			gAtlas->DrawGlow(x, y, m_cellSize, 1.0f);
		}
	}
}

// Inverts GetCellPosition: at a pitch of 44, a point 90 right and 50 down gives column 2, row 1,
// index 10. The result may lie past the last choice, so callers must still check for SYMBOL_NONE.
int BlankDialogDelegate::ChoiceAt(int x, int y) const
{
	const int pitch = m_cellSize + CELL_GAP;
	const int column = (x - m_tileArea->X() - CELL_GAP / 2) / pitch;
	const int row = (y - m_tileArea->Y() - CELL_GAP / 2) / pitch;
	const int index = row * COLUMNS + column;
	if (column < 0 || column >= COLUMNS || row < 0 || index >= SYMBOL_COUNT) {
		return -1;
	}
	return index;
}

bool BlankDialogDelegate::HandleEvent(const SDL_Event &event)
{
	if (event.type == SDL_KEYDOWN && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
		const SDL_Keycode key = event.key.keysym.sym;
		const int step = key == SDLK_LEFT ? -1 : key == SDLK_RIGHT ? 1 : key == SDLK_UP ? -COLUMNS :
			key == SDLK_DOWN ? COLUMNS : 0;
		if (step != 0) {
			MoveSelection(step);
			return true;
		}
		// Left unhandled, so that other keys can reach the dialog; the character of a typed face
		// arrives separately as SDL_TEXTINPUT.
		return false;
	}
	if (event.type == SDL_TEXTINPUT) {
		return TypeFace(TypedTiles::NormaliseKey(event.text.text[0]));
	}
	if (event.type != SDL_MOUSEBUTTONUP || event.button.button != SDL_BUTTON_LEFT ||
	    !m_tileArea->ContainsPoint(event.button.x, event.button.y)) {
		return false;
	}
	const int index = ChoiceAt(event.button.x, event.button.y);
	if (index < 0 || m_choices[index].symbol == SYMBOL_NONE) {
		// A click on an empty cell is consumed but leaves the selection alone.
		return true;
	}
	if (m_choices[index].selected) {
		// The status has to be set before hiding, because OnHide reads it to tell a confirmation
		// from a cancel.
		m_dialog->SetStatus(1);
		m_panel->GetUI()->HidePanel(m_dialog);
		return true;
	}
	Select(index);
	return true;
}

void BlankDialogDelegate::Select(int index)
{
	for (Choice &choice : m_choices) {
		choice.selected = false;
	}
	m_choices[index].selected = true;
	m_panel->GetUI()->RequestRedraw();
}

void BlankDialogDelegate::MoveSelection(int step)
{
	if (m_choiceCount == 0) {
		return;
	}
	// A face typed after an arrow key starts afresh instead of continuing the old keys.
	m_typed.clear();
	int index = -1;
	for (int i = 0; i < m_choiceCount; ++i) {
		if (m_choices[i].selected) {
			index = i;
		}
	}
	// Up and Down keep to the column where the grid has one; they stop at its edges.
	index = index < 0 ? 0 : SDL_clamp(index + step, 0, m_choiceCount - 1);
	Select(index);
}

bool BlankDialogDelegate::TypeFace(char key)
{
	if (key <= ' ') {
		return false;
	}
	// The first attempt extends the keys typed so far, the second starts over with this key alone.
	// Within each, an exact face wins over one that merely begins with the keys, so a short face
	// stays reachable beside a longer one.
	for (int attempt = 0; attempt < 2; ++attempt) {
		m_typed = attempt == 0 ? m_typed + key : std::string(1, key);
		int found = -1;
		for (int i = 0; i < m_choiceCount && found < 0; ++i) {
			if (m_typed == TypedTiles::GetTypedFace(m_choices[i].symbol)) {
				found = i;
			}
		}
		for (int i = 0; i < m_choiceCount && found < 0; ++i) {
			if (std::string(TypedTiles::GetTypedFace(m_choices[i].symbol)).compare(0, m_typed.size(), m_typed) == 0) {
				found = i;
			}
		}
		if (found >= 0) {
			Select(found);
			return true;
		}
	}
	m_typed.clear();
	return false;
}

int BlankDialogDelegate::GetChoiceSymbol(int index) const
{
	return index >= 0 && index < SYMBOL_COUNT ? m_choices[index].symbol : SYMBOL_NONE;
}

int BlankDialogDelegate::GetSelectedSymbol() const
{
	for (const Choice &choice : m_choices) {
		if (choice.selected) {
			return choice.symbol;
		}
	}
	return SYMBOL_NONE;
}

void BlankDialogDelegate::ApplyBlank()
{
	const int symbol = GetSelectedSymbol();
	// Leaves before the hand is touched, so confirming with nothing selected keeps the wildcard in
	// its slot.
	if (symbol == SYMBOL_NONE || !gGame) {
		return;
	}
	Player &player = gGame->GetPlayer(gGame->GetCurrentPlayer());
	// The tile leaves the hand here; each path that doesn't place it must reach AddTile below, or
	// it would be lost.
	Tile tile = player.TakeTile(gBlankHandoff.slot);
	if (IsWildcardSymbol(tile.GetSymbol())) {
		tile.AssignSymbol(symbol);
		if (gGame->GetBoard().PlaceTile(tile, gBlankHandoff.row, gBlankHandoff.column, true, false)) {
			return;
		}
		ShowMessage("You cannot place a tile there.", "Okay");
	} else {
		ReportError("Logic error! Trying to set the symbol for a non-blank tile!\n");
	}
	// An empty slot has nothing to give back; adding its empty tile would make a hole in the hand.
	if (!tile.IsEmpty()) {
		player.AddTile(tile);
	}
}
