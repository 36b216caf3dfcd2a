// The game screen's keys. Keyboard play: a cursor on the board moved by the arrow keys, tiles laid
// by typing their faces at the cursor (which then moves on across or down, over filled squares),
// a hand tile chosen and moved with Shift and Control and the arrows, Return to lay the chosen tile
// or to play. The preference "KeyboardPlay" (on unless set to 0) turns these off. The keys of the
// turn stay either way: Space shuffles, Backspace takes back the last tile laid, Control+Z all of
// them, Escape leaves for the menu (after taking back first what it can: the face being typed,
// the chosen hand tile, the tiles laid), F1 or ? shows the keys. Control+Tab
// moves the screen's focus ring over its buttons (Tab too while the cursor is off).

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIPanel.h"
#include "utils/Prefs.h"

namespace {

const char kKeyboardPlayKey[] = "KeyboardPlay";
const Uint32 kCursorColor = 0xFFF28C28;

const char kKeyHelp[] =
	"Arrow keys move the cursor on the board; Tab turns it across or down.\n"
	"Type a tile's face to lay it there: 7, -3, 1/2, 2^3, + - x / =  (* also types x).\n"
	"B lays a blank at the cursor: type its face there (or use the arrows), Return lays it.\n"
	"Space ends a face that could go on, else shuffles.\n"
	"\n"
	"Shift+Left or Right chooses a hand tile, Ctrl+Left or Right moves it, Return lays it.\n"
	"\n"
	"Backspace takes the last tile back, Ctrl+Z all of them. Return plays.\n"
	"Escape takes back what you are typing, then the tiles laid, then opens the menu.\n"
	"\n"
	"Ctrl+Tab (Tab when the cursor is off) moves between the buttons; Space presses one.\n"
	"In a dialog or the menu: Tab or the arrows move, Space or Return presses, Escape cancels.\n"
	"Ctrl+Q saves and quits. F1 or ? shows these keys.";

}

bool GamePanelDelegate::IsKeyboardPlayOn()
{
	// With no preference store the answer is on, the same default as for a missing key.
	return !gPrefs || gPrefs->GetBoolean(kKeyboardPlayKey, true);
}

bool GamePanelDelegate::CanTypeTiles() const
{
	const Game *game = gGame;
	return game && !m_historyMode && !m_handOver && IsLocalTurn(game) && !IsHandHidden() &&
		(game->GetKind() != GameKind::Tutorial || IsPracticeGame(game)) && m_cursor.IsEmpty();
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

void GamePanelDelegate::PutBoardCursorAt(int x, int y)
{
	int row, column;
	if (!IsKeyboardPlayOn() || !CanTypeTiles() || !ScreenToSquare(x, y, &row, &column) ||
	    !gGame->GetBoard().GetTile(row, column).IsEmpty()) {
		return;
	}
	ShowBoardCursor();
	m_keyRow = row;
	m_keyColumn = column;
	m_typing.Clear();
	m_boardDirty = true;
}

void GamePanelDelegate::HideBoardCursor()
{
	m_boardCursorShown = false;
	m_keyDown = false;
	m_typing.Clear();
	m_handChoice = -1;
	m_boardDirty = true;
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
	if (slot < NUM_HAND_SLOTS && m_handSlots[slot]) {
		startX = m_handSlots[slot]->X();
		startY = m_handSlots[slot]->Y();
	}
	Tile tile = player.TakeTile(slot);
	if (tile.IsEmpty()) {
		return false;
	}
	if (!board.PlaceTile(tile, m_keyRow, m_keyColumn, true, false)) {
		player.PlaceTile(tile, slot, 1);
		return false;
	}
	FlyToSquare(startX, startY, m_keyRow, m_keyColumn);
	NoteLaidFrom(m_keyRow, m_keyColumn, slot);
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

void GamePanelDelegate::TakeBackLastTile()
{
	Game *game = gGame;
	Board &board = game->GetBoard();
	BoardPos square { -1, -1 };
	int origin = -1;
	while (m_laid.length() > 0 && square.row < 0) {
		const LaidTile last = m_laid[m_laid.length() - 1];
		m_laid.removeAt(m_laid.length() - 1);
		if (board.IsPlacedThisTurn(last.square.row, last.square.column)) {
			square = last.square;
			origin = last.slot;
		}
	}
	// Should a tile have been laid without a record: the last of the line.
	if (square.row < 0 && board.GetPlaced().length() > 0) {
		square = board.GetPlaced()[board.GetPlaced().length() - 1];
	}
	if (square.row < 0) {
		return;
	}
	Tile tile = board.RecallTile(square.row, square.column, false);
	if (tile.IsEmpty()) {
		return;
	}
	const int slot = GiveBackToHand(tile, origin);
	int x, y;
	SquareToScreen(square.row, square.column, &x, &y);
	FlyToHand(x, y, slot);
	if (m_boardCursorShown) {
		m_keyRow = square.row;
		m_keyColumn = square.column;
	}
	m_boardDirty = true;
}

void GamePanelDelegate::LayBlankAtCursor(int slot)
{
	Game *game = gGame;
	const Player &player = game->GetPlayer(game->GetLocalPlayer());
	ShowBoardCursor();
	if (!AdvanceBoardCursor(false)) {
		return;
	}
	for (int candidate = 0; candidate < player.GetSlotCount(); ++candidate) {
		const int symbol = player.GetTileSymbol(candidate);
		if (IsWildcardSymbol(symbol) && (slot < 0 || slot == candidate)) {
			// The dialog lays it once its symbol is chosen; the cursor moves on when it has.
			NoteLaidFrom(m_keyRow, m_keyColumn, candidate);
			m_blankPending = true;
			AskBlank(candidate, m_keyRow, m_keyColumn, symbol);
			return;
		}
	}
}

void GamePanelDelegate::UpdateBoardCursor()
{
	// Typed faces arrive as text input, which an edit box stops as it loses the focus (the name
	// dialog before a Play & Pass turn): it is started again whenever tiles may be typed.
	if (gGame && IsKeyboardPlayOn() && CanTypeTiles() && !SDL_IsTextInputActive()) {
		m_panel->GetScreen()->StartTextInput();
	}
	if (gGame && m_handChoice >= gGame->GetPlayer(gGame->GetLocalPlayer()).GetSlotCount()) {
		m_handChoice = -1;
	}
	if (!m_blankPending || !gGame || m_laid.length() == 0) {
		return;
	}
	const BoardPos square = m_laid[m_laid.length() - 1].square;
	if (gUI && gUI->IsPanelShown(gUI->GetPanel("blank", false))) {
		return;
	}
	m_blankPending = false;
	if (gGame->GetBoard().GetTile(square.row, square.column).IsEmpty()) {
		// Cancelled: nothing was laid there.
		m_laid.removeAt(m_laid.length() - 1);
	} else if (square.row == m_keyRow && square.column == m_keyColumn) {
		AdvanceBoardCursor(true);
		m_boardDirty = true;
	}
}

void GamePanelDelegate::ChooseHandTile(int step)
{
	const Player &player = gGame->GetPlayer(gGame->GetLocalPlayer());
	const int count = SDL_min(player.GetSlotCount(), (int)NUM_HAND_SLOTS);
	if (count == 0) {
		m_handChoice = -1;
		return;
	}
	if (m_handChoice < 0) {
		m_handChoice = step > 0 ? 0 : count - 1;
	} else {
		m_handChoice = SDL_clamp(m_handChoice + step, 0, count - 1);
	}
	m_panel->GetUI()->RequestRedraw();
}

void GamePanelDelegate::MoveChosenHandTile(int step)
{
	Player &player = gGame->GetPlayer(gGame->GetLocalPlayer());
	const int count = SDL_min(player.GetSlotCount(), (int)NUM_HAND_SLOTS);
	const int from = m_handChoice;
	const int to = from + step;
	if (from < 0 || from >= count || to < 0 || to >= count || !m_handSlots[from] || !m_handSlots[to]) {
		return;
	}
	// The two places trade tiles (either may be empty), and each flies to its new place.
	const Tile moving = player.TakeTile(from);
	const Tile other = player.TakeTile(to);
	if (!other.IsEmpty()) {
		player.PlaceTile(other, from, 1);
		FlyToHand(m_handSlots[to]->X(), m_handSlots[to]->Y(), from, SOUND_NONE);
	}
	if (!moving.IsEmpty()) {
		player.PlaceTile(moving, to, 1);
		FlyToHand(m_handSlots[from]->X(), m_handSlots[from]->Y(), to);
	}
	m_handChoice = to;
}

void GamePanelDelegate::LayChosenHandTile()
{
	const Player &player = gGame->GetPlayer(gGame->GetLocalPlayer());
	const int slot = m_handChoice;
	m_handChoice = -1;
	m_typing.Clear();
	ShowBoardCursor();
	if (IsWildcardSymbol(player.GetTileSymbol(slot))) {
		LayBlankAtCursor(slot);
	} else if (player.GetTileSymbol(slot) >= 0) {
		LayTypedTile(slot);
	}
	m_boardDirty = true;
}

bool GamePanelDelegate::PressScreenButton(const char *name)
{
	UIElementButton *button = m_panel->GetElement<UIElementButton>(name);
	for (UIBaseElement *element = button; element && element != m_panel; element = element->GetParent()) {
		if (!element->IsShown()) {
			return false;
		}
	}
	if (!button || button->IsDisabled()) {
		return false;
	}
	button->OnClick();
	return true;
}

void GamePanelDelegate::ShowKeyHelp()
{
	UIPanel *help = m_panel->GetUI()->GetPanel("keys", true);
	if (!help) {
		return;
	}
	if (UIElement *list = help->GetElement<UIElement>("keys")) {
		list->SetText(kKeyHelp);
	}
	m_panel->GetUI()->ShowPanel(help);
}

bool GamePanelDelegate::HandleTypedText(const char *text)
{
	if (!IsKeyboardPlayOn() || !CanTypeTiles() || text[0] == ' ') {
		return false;
	}
	// A typed tile changes the rack and the board a hint search reads.
	if (m_hintSearching) {
		ClearHint();
	}
	m_panel->GetFocusRing().SetFocus(nullptr);
	m_handChoice = -1;
	if (SDL_strcasecmp(text, "b") == 0) {
		LayBlankAtCursor(-1);
		return true;
	}
	TypeKey(text);
	return true;
}

bool GamePanelDelegate::HandleCursorKey(SDL_Keycode key, Uint16 modifiers)
{
	Game *game = gGame;
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	const int sideways = key == SDLK_LEFT ? -1 : key == SDLK_RIGHT ? 1 : 0;
	if (sideways != 0 && modifiers == KMOD_SHIFT) {
		ChooseHandTile(sideways);
		return true;
	}
	if (sideways != 0 && modifiers == KMOD_CTRL) {
		MoveChosenHandTile(sideways);
		return true;
	}
	if (modifiers != 0) {
		return false;
	}
	switch (key) {
	case SDLK_LEFT:
	case SDLK_RIGHT:
		MoveBoardCursor(0, m_boardCursorShown ? sideways : 0);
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
		if (m_typing.GetTyped().empty()) {
			return false;
		}
		if (const int slot = m_typing.Finish(player); slot >= 0) {
			LayTypedTile(slot);
		}
		return true;
	case SDLK_BACKSPACE:
		if (m_typing.GetTyped().empty()) {
			return false;
		}
		m_typing.Clear();
		return true;
	case SDLK_ESCAPE:
		if (m_handChoice >= 0 || !m_typing.GetTyped().empty()) {
			m_handChoice = -1;
			m_typing.Clear();
			return true;
		}
		return false;
	case SDLK_RETURN:
	case SDLK_KP_ENTER:
		if (m_handChoice >= 0) {
			LayChosenHandTile();
			return true;
		}
		if (!m_typing.GetTyped().empty()) {
			if (const int slot = m_typing.Finish(player); slot >= 0) {
				LayTypedTile(slot);
			}
		}
		if (game->GetBoard().GetPlaced().length() == 0) {
			return false;
		}
		OnAction(nullptr, "play");
		return true;
	default:
		return false;
	}
}

bool GamePanelDelegate::HandleTurnKey(SDL_Keycode key, Uint16 modifiers)
{
	if (key == SDLK_z && modifiers == KMOD_CTRL) {
		m_typing.Clear();
		return PressScreenButton("recall_button");
	}
	if (modifiers != 0) {
		return false;
	}
	switch (key) {
	case SDLK_SPACE:
		return PressScreenButton("shuffle_button");
	case SDLK_BACKSPACE:
		if (!CanTypeTiles() || gGame->GetBoard().GetPlaced().length() == 0) {
			return false;
		}
		TakeBackLastTile();
		return true;
	case SDLK_ESCAPE:
		// Never away from tiles on the board: they are taken back first.
		if (CanTypeTiles() && gGame->GetBoard().GetPlaced().length() > 0) {
			return PressScreenButton("recall_button");
		}
		return PressScreenButton(m_historyMode ? "history_done" : "done_button");
	case SDLK_RETURN:
	case SDLK_KP_ENTER:
		return PressScreenButton("play_button");
	default:
		return false;
	}
}

bool GamePanelDelegate::HandleKey(const SDL_Event &event)
{
	// The help answers under the menu too, where no game is current.
	if ((event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1) ||
	    (event.type == SDL_TEXTINPUT && SDL_strcmp(event.text.text, "?") == 0)) {
		ShowKeyHelp();
		return true;
	}
	if (!gGame) {
		return false;
	}
	if (event.type == SDL_TEXTINPUT) {
		return HandleTypedText(event.text.text);
	}
	if (event.type != SDL_KEYDOWN) {
		return false;
	}
	const SDL_Keycode key = event.key.keysym.sym;
	UIFocusRing &ring = m_panel->GetFocusRing();
	// While the ring is up, Space and Return press its button and Escape puts it away.
	if (ring.GetFocus() && (UIFocusRing::IsPressKey(key) || key == SDLK_ESCAPE)) {
		return false;
	}
	// Shift matters only with the arrows: it chooses a hand tile there.
	Uint16 modifiers = 0;
	if (event.key.keysym.mod & KMOD_CTRL) {
		modifiers |= KMOD_CTRL;
	}
	if (event.key.keysym.mod & (KMOD_ALT | KMOD_GUI)) {
		modifiers |= KMOD_ALT;
	}
	if ((event.key.keysym.mod & KMOD_SHIFT) && (key == SDLK_LEFT || key == SDLK_RIGHT)) {
		modifiers |= KMOD_SHIFT;
	}
	const bool cursorKey = IsKeyboardPlayOn() && CanTypeTiles();
	// Keys that may change the rack or the board a hint search reads.
	const bool movesTiles = key == SDLK_SPACE || key == SDLK_BACKSPACE || key == SDLK_ESCAPE ||
		key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_z ||
		(modifiers == KMOD_CTRL && (key == SDLK_LEFT || key == SDLK_RIGHT));
	if (m_hintSearching && movesTiles) {
		ClearHint();
	}
	if ((cursorKey && HandleCursorKey(key, modifiers)) || HandleTurnKey(key, modifiers)) {
		ring.SetFocus(nullptr);
		return true;
	}
	return false;
}

void GamePanelDelegate::DrawHandChoice()
{
	if (m_handChoice < 0 || m_handChoice >= NUM_HAND_SLOTS || !m_handSlots[m_handChoice] || !CanTypeTiles()) {
		return;
	}
	UIFocusRing::DrawRing(m_panel->GetScreen(), m_handSlots[m_handChoice]);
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
