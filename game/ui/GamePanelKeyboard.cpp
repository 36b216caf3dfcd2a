// The game screen's keyboard play: a cursor on the board moved by the arrow keys, tiles laid by
// typing their faces at the cursor (which then moves on across or down, over filled squares),
// Backspace, Escape and Return for the tiles laid, and the key help. The preference
// "KeyboardPlay" (on unless set to 0) turns it off; the keys then mean what they meant before.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/ui/BlankHandoff.h"
#include "game/ui/MessageBox.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIPanel.h"
#include "utils/Prefs.h"

namespace {

const char kKeyboardPlayKey[] = "KeyboardPlay";
const Uint32 kCursorColor = 0xFFF28C28;

const char kKeyHelp[] =
	"Arrow keys move the cursor on the board; Tab turns it across or down.\n"
	"Type a tile's face to lay it there: 7, -3, 1/2, 2^3, + - x / =  (* also types x).\n"
	"B lays a blank at the cursor. Space ends a face that could go on.\n"
	"Backspace takes the last tile back, Escape all of them. Return plays.\n"
	"In a dialog, Tab and Shift+Tab move between its buttons; Space or Return presses one.\n"
	"F1 or ? shows these keys.";

}

bool GamePanelDelegate::IsKeyboardPlayOn()
{
	// With no preference store the answer is on, the same default as for a missing key.
	return !gPrefs || gPrefs->GetBoolean(kKeyboardPlayKey, true);
}

// DrawBoardCursor asks this too, so the frame disappears whenever typing is refused. The last
// condition keeps typing out while the mouse holds a tile: m_cursor names a slot or square whose
// tile a typed key could take away.
bool GamePanelDelegate::CanTypeTiles() const
{
	const Game *game = gGame;
	return game && !m_historyMode && !m_handOver && IsLocalTurn(game) && !IsHandHidden() &&
		game->GetKind() != GameKind::Tutorial && m_cursor.IsEmpty();
}

void GamePanelDelegate::ShowBoardCursor()
{
	// Callers use this freely before touching the cursor: once it is shown, further calls leave
	// its position alone.
	if (m_boardCursorShown || !gGame) {
		return;
	}
	m_boardCursorShown = true;
	m_keyRow = m_keyColumn = BOARD_SIZE / 2;
	// Where the last play was, else the start square.
	const MoveData &last = gGame->GetBoard().GetLastMove();
	if (!gGame->GetBoard().IsFirstPlay() && last.GetSpans().length() > 0) {
		m_keyRow = last.GetSpans()[0].row;
		m_keyColumn = last.GetSpans()[0].column;
	}
	m_boardDirty = true;
}

// Clears the half-typed face, so that its remaining keys can't complete a tile on a different
// square. At the border the clamp holds the cursor on the last row or column.
void GamePanelDelegate::MoveBoardCursor(int rows, int columns)
{
	ShowBoardCursor();
	m_keyRow = SDL_clamp(m_keyRow + rows, 0, BOARD_SIZE - 1);
	m_keyColumn = SDL_clamp(m_keyColumn + columns, 0, BOARD_SIZE - 1);
	m_typing.Clear();
}

// Finds the next empty square in the typing direction. With skipFilledHere it first steps off the
// present square, whatever that holds; without it an empty present square is kept. Going across
// from column 5 with 6 and 7 filled, true gives column 8. The search runs on local copies, so when
// it leaves the board the cursor stays where it was and the result is false.
bool GamePanelDelegate::AdvanceBoardCursor(bool skipFilledHere)
{
	const Board &board = gGame->GetBoard();
	int row = m_keyRow, column = m_keyColumn;
	if (skipFilledHere) {
		row += m_keyDown ? 1 : 0;
		column += m_keyDown ? 0 : 1;
	}
	while (IsOnBoard(row, column) && !board.GetTile(row, column).IsEmpty()) {
		row += m_keyDown ? 1 : 0;
		column += m_keyDown ? 0 : 1;
	}
	if (!IsOnBoard(row, column)) {
		return false;
	}
	m_keyRow = row;
	m_keyColumn = column;
	return true;
}

bool GamePanelDelegate::LayTypedTile(int slot)
{
	Game *game = gGame;
	Board &board = game->GetBoard();
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	// Squares already filled are passed over, as when typing through a line on the board.
	if (!AdvanceBoardCursor(false)) {
		return false;
	}
	int startX = 0, startY = 0;
	// The start of the flight comes from the hand slot's element; a slot without one starts at 0,
	// 0.
	if (slot < NUM_HAND_SLOTS && m_handSlots[slot]) {
		startX = m_handSlots[slot]->X();
		startY = m_handSlots[slot]->Y();
	}
	Tile tile = player.TakeTile(slot);
	if (tile.IsEmpty()) {
		return false;
	}
	// By now the tile is out of the hand, so a refusal by the board has to hand it back or it
	// would be lost.
	if (!board.PlaceTile(tile, m_keyRow, m_keyColumn, true, false)) {
		player.PlaceTile(tile, slot, 1);
		return false;
	}
	FlyToSquare(startX, startY, m_keyRow, m_keyColumn);
	// The square is recorded before the cursor advances, since that changes m_keyRow and
	// m_keyColumn. The result of the advance is ignored: at the border the cursor stays on the
	// filled square, and the next tile is refused by the check at the top.
	m_typedSquares.add(BoardPos { m_keyRow, m_keyColumn });
	AdvanceBoardCursor(true);
	return true;
}

void GamePanelDelegate::TypeKey(const char *key)
{
	Game *game = gGame;
	const Player &player = game->GetPlayer(game->GetLocalPlayer());
	ShowBoardCursor();
	// One key may be offered twice: when it caused a tile to be laid and the result asks for a
	// retry, the second pass adds the same key again at the advanced cursor. If laying fails, the
	// key is dropped.
	for (int tries = 0; tries < 2; ++tries) {
		const TypedTiles::Result result = m_typing.Add(player, key);
		if (result.slot < 0 || !LayTypedTile(result.slot) || !result.retry) {
			break;
		}
	}
	m_boardDirty = true;
}

void GamePanelDelegate::TakeBackTypedTile()
{
	Game *game = gGame;
	Board &board = game->GetBoard();
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	// Works from the newest square back. Entries whose tile has since gone, for instance dragged
	// away with the mouse, are dropped and the search goes on to an older one.
	while (m_typedSquares.length() > 0) {
		const BoardPos square = m_typedSquares[m_typedSquares.length() - 1];
		m_typedSquares.removeAt(m_typedSquares.length() - 1);
		if (!board.IsPlacedThisTurn(square.row, square.column)) {
			continue;
		}
		Tile tile = board.RecallTile(square.row, square.column, false);
		if (tile.IsEmpty()) {
			return;
		}
		tile.RevertWildcard();
		const int slot = player.AddTile(tile);
		int x, y;
		SquareToScreen(square.row, square.column, &x, &y);
		FlyToHand(x, y, slot);
		// The cursor returns to the emptied square, so the next typed tile replaces the one taken
		// back.
		m_keyRow = square.row;
		m_keyColumn = square.column;
		m_boardDirty = true;
		return;
	}
}

void GamePanelDelegate::LayBlankAtCursor()
{
	Game *game = gGame;
	const Player &player = game->GetPlayer(game->GetLocalPlayer());
	ShowBoardCursor();
	// Filled squares are passed before the dialog opens, because the dialog is given a fixed
	// square.
	if (!AdvanceBoardCursor(false)) {
		return;
	}
	// The first blank in slot order is used; a hand without one opens no dialog.
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		const int symbol = player.GetTileSymbol(slot);
		if (IsWildcardSymbol(symbol)) {
			// The dialog lays it once its symbol is chosen; the cursor moves on when it has.
			m_typedSquares.add(BoardPos { m_keyRow, m_keyColumn });
			// The square is listed while still empty. This flag stops UpdateBoardCursor from
			// clearing the list when no other tile is laid, and tells it to settle the entry once
			// the dialog closes.
			m_blankPending = true;
			ShowBlankDialog(slot, m_keyRow, m_keyColumn, symbol);
			return;
		}
	}
}

// Brings the typed squares and the cursor into line with the board, and finishes what
// LayBlankAtCursor began. While the dialog is up it waits; afterwards the board itself tells the
// outcome: a tile on the newest recorded square means a symbol was chosen, an empty square means
// it was not.
void GamePanelDelegate::UpdateBoardCursor()
{
	int row, column;
	if (gGame && !gGame->GetBoard().GetFirstPlaced(row, column) && !m_blankPending) {
		// A new turn, or every tile recalled: nothing typed is left to take back.
		m_typedSquares.clear();
	}
	if (!m_blankPending || !gGame || m_typedSquares.length() == 0) {
		return;
	}
	const BoardPos square = m_typedSquares[m_typedSquares.length() - 1];
	if (gUI && gUI->IsPanelShown(gUI->GetPanel("blank", false))) {
		return;
	}
	m_blankPending = false;
	if (gGame->GetBoard().GetTile(square.row, square.column).IsEmpty()) {
		// Cancelled: nothing was laid there.
		m_typedSquares.removeAt(m_typedSquares.length() - 1);
	} else if (square.row == m_keyRow && square.column == m_keyColumn) {
		// A cursor that has left the square in the meantime is not moved.
		AdvanceBoardCursor(true);
		m_boardDirty = true;
	}
}

// True swallows the event; false lets HandleEvent go on with its own cases. Faces are read from
// text input, which gives the character that layout and Shift produce, while the control keys are
// read from key presses.
bool GamePanelDelegate::HandleKey(const SDL_Event &event)
{
	if (!IsKeyboardPlayOn() || !gGame) {
		return false;
	}
	// A typed tile changes the rack and the board a hint search reads.
	if (m_hintSearching) {
		ClearHint();
	}
	if (event.type == SDL_TEXTINPUT) {
		const char *text = event.text.text;
		// Tested before CanTypeTiles, so the help also opens when it is another player's turn or
		// the hand is hidden. F1 below does the same.
		if (SDL_strcmp(text, "?") == 0) {
			ShowMessage(kKeyHelp, "Okay");
			return true;
		}
		// A space bar press arrives as a key press as well as text. The key press case ends the
		// face, so the text must not reach TypeKey.
		if (!CanTypeTiles() || text[0] == ' ') {
			return false;
		}
		if (SDL_strcasecmp(text, "b") == 0) {
			LayBlankAtCursor();
			return true;
		}
		TypeKey(text);
		return true;
	}
	if (event.type != SDL_KEYDOWN) {
		return false;
	}
	const SDL_Keycode key = event.key.keysym.sym;
	// Shift is left out of the mask, so Shift with an arrow or Tab acts like the plain key, while
	// Ctrl, Alt and GUI combinations are passed on.
	const Uint16 modifiers = event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI);
	if (key == SDLK_F1) {
		ShowMessage(kKeyHelp, "Okay");
		return true;
	}
	if (modifiers != 0 || !CanTypeTiles()) {
		return false;
	}
	Game *game = gGame;
	switch (key) {
	case SDLK_LEFT:
		// The first arrow press just reveals the cursor; movement starts with the next one.
		MoveBoardCursor(0, m_boardCursorShown ? -1 : 0);
		return true;
	case SDLK_RIGHT:
		MoveBoardCursor(0, m_boardCursorShown ? 1 : 0);
		return true;
	case SDLK_UP:
		MoveBoardCursor(m_boardCursorShown ? -1 : 0, 0);
		return true;
	case SDLK_DOWN:
		MoveBoardCursor(m_boardCursorShown ? 1 : 0, 0);
		return true;
	case SDLK_TAB:
		ShowBoardCursor();
		m_keyDown = !m_keyDown;
		m_typing.Clear();
		m_boardDirty = true;
		return true;
	case SDLK_SPACE:
		// With no face begun, Space is not consumed here.
		if (m_typing.GetTyped().empty()) {
			return false;
		}
		if (const int slot = m_typing.Finish(game->GetPlayer(game->GetLocalPlayer())); slot >= 0) {
			LayTypedTile(slot);
		}
		return true;
	case SDLK_BACKSPACE:
		// A half-typed face goes first; the tile before it needs another press.
		if (!m_typing.GetTyped().empty()) {
			m_typing.Clear();
		} else {
			TakeBackTypedTile();
		}
		return true;
	case SDLK_ESCAPE: {
		int row, column;
		// With nothing laid this turn, Escape drops the half-typed face but is passed on, keeping
		// its other meaning.
		if (!game->GetBoard().GetFirstPlaced(row, column)) {
			m_typing.Clear();
			return false;
		}
		m_typing.Clear();
		m_typedSquares.clear();
		RecallTiles();
		return true;
	}
	case SDLK_RETURN:
	case SDLK_KP_ENTER: {
		// A face still open is ended first, so that its tile is part of the play.
		if (!m_typing.GetTyped().empty()) {
			if (const int slot = m_typing.Finish(game->GetPlayer(game->GetLocalPlayer())); slot >= 0) {
				LayTypedTile(slot);
			}
		}
		int row, column;
		// With no tile on the board there is nothing to play, and Return is passed on.
		if (!game->GetBoard().GetFirstPlaced(row, column)) {
			return false;
		}
		m_typedSquares.clear();
		OnAction(nullptr, "play");
		return true;
	}
	default:
		return false;
	}
}

void GamePanelDelegate::DrawBoardCursor()
{
	if (!m_boardCursorShown || !CanTypeTiles()) {
		return;
	}
	FrameBuf *screen = m_panel->GetScreen();
	SDL_Rect source, destination;
	GetBoardView(&source, &destination, false);
	// The side of a square on screen: its size in board pixels times the view's scale, with 0.5
	// added to round to the nearest pixel.
	const int size = (int)((float)destination.w * TileSize() / BOARD_PIXELS + 0.5f);
	int x, y;
	SquareToScreen(m_keyRow, m_keyColumn, &x, &y);
	// The frame is a sixteenth of the square but at least 2 pixels: a size of 64 gives 4, a size
	// of 24 would give 1 and is raised to 2. It is built from nested outlines, here 64, 62, 60 and
	// 58 wide.
	const int line = SDL_max(size / 16, 2);
	for (int i = 0; i < line; ++i) {
		screen->DrawRect(x + i, y + i, size - 2 * i, size - 2 * i, kCursorColor);
	}
	// The way typing goes: a bar along the far edge.
	if (m_keyDown) {
		screen->FillRect(x + size / 4, y + size - 2 * line, size / 2, line, kCursorColor);
	} else {
		screen->FillRect(x + size - 2 * line, y + size / 4, line, size / 2, kCursorColor);
	}
}

void GamePanelDelegate::DrawTypingCandidates()
{
	if (!gAtlas || !gGame || m_typing.GetTyped().empty()) {
		return;
	}
	const Player &player = gGame->GetPlayer(gGame->GetLocalPlayer());
	const std::vector<std::string> faces = m_typing.GetCandidates(player);
	for (int slot = 0; slot < NUM_HAND_SLOTS && slot < player.GetSlotCount(); ++slot) {
		const std::string face = TypedTiles::GetTypedFace(player.GetTileSymbol(slot));
		for (const std::string &candidate : faces) {
			// Faces are compared as text, so two slots with the same face both glow.
			if (m_handSlots[slot] && face == candidate) {
				gAtlas->DrawGlow(m_handSlots[slot]->X(), m_handSlots[slot]->Y(), m_handSlots[slot]->Width(), 1.0f);
			}
		}
	}
}
