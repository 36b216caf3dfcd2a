// The game screen's input: picking tiles up, dragging and dropping them on the board or into the
// hand, the flights that carry tiles to their places, recall and shuffle, and the view gestures
// (pan, double tap, pinch, dragging the tutorial box).

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/services/NetworkManager.h"
#include "game/ui/BlankHandoff.h"
#include "game/ui/MessageBox.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

#include <cmath>
#include <stdlib.h>

namespace {

// In milliseconds. EndGesture counts a second tap exactly this long after the first as a double
// tap.
const Uint32 kDoubleTapTime = 500;

}

bool GamePanelDelegate::HandleEvent(const SDL_Event &event)
{
	if (gNetwork && gNetwork->DispatchEvent(event)) {
		return true;
	}
	if (HandleKey(event)) {
		return true;
	}
	switch (event.type) {
	case SDL_QUIT:
		// However the game is left (Control+Q, the window closed), the last turn is kept; the quit
		// goes on to the main loop.
		QuickSaveIfPending();
		return false;
	case SDL_WINDOWEVENT:
		if (event.window.event == SDL_WINDOWEVENT_RESTORED && gNetwork && gGame &&
		    gGame->GetKind() == GameKind::Network && !IsLocalTurn(gGame)) {
			gNetwork->RefreshGame(gGame);
		}
		return true;
	case SDL_MOUSEMOTION:
		UpdatePointerShape(event.motion.x, event.motion.y);
		if (m_gesture == GESTURE_NONE) {
			// A held tile follows the pointer by itself: it is drawn where the pointer is.
			return false;
		}
		ContinueGesture(event.motion.x, event.motion.y);
		return true;
	case SDL_MOUSEWHEEL:
		return HandleWheel(event.wheel);
	case SDL_MULTIGESTURE:
		return HandlePinch(event.mgesture);
	case SDL_MOUSEBUTTONDOWN:
		if (event.button.button != SDL_BUTTON_LEFT) {
			return false;
		}
		return PickUp(event.button.x, event.button.y);
	case SDL_MOUSEBUTTONUP: {
		if (event.button.button != SDL_BUTTON_LEFT) {
			return false;
		}
		const bool handled = Drop(event.button.x, event.button.y);
		UpdatePointerShape(event.button.x, event.button.y);
		return handled;
	}
	case SDL_FINGERDOWN:
	case SDL_FINGERMOTION:
	case SDL_FINGERUP:
		return HandleFinger(event.tfinger);
	default:
		return false;
	}
}

bool GamePanelDelegate::PickUp(int x, int y)
{
	Game *game = gGame;
	if (!game) {
		return false;
	}
	// A hint search reads the rack and the board that the tile would change.
	if (m_hintSearching) {
		ClearHint();
	}
	if (game->GetKind() == GameKind::Tutorial &&
	    (m_tutorialArea->ContainsPoint(x, y) || (m_tutorialHandle && m_tutorialHandle->ContainsPoint(x, y)))) {
		StartGesture(GESTURE_TUTORIAL_DRAG, x, y);
		return true;
	}

	int row, column;
	if (ScreenToSquare(x, y, &row, &column)) {
		// Only the tiles laid this turn move, and only during their player's turn.
		if (!m_historyMode && IsLocalTurn(game) &&
		    game->GetBoard().IsPlacedThisTurn(row, column) && !IsFlightHeadingToSquare(row, column)) {
			int squareX, squareY;
			SquareToScreen(row, column, &squareX, &squareY);
			const float size = TileSize() * m_zoom;
			Grab(x, y, SDL_Rect{ squareX, squareY, (int)size, (int)size });
			m_cursor.SetBoard(row, column);
			m_panel->GetUI()->PlaySound(SOUND_PICKUP);
			m_boardDirty = true;
		} else {
			StartGesture(GESTURE_PAN, x, y);
		}
		return true;
	}

	if (m_historyMode || IsHandHidden()) {
		return false;
	}
	const Player &player = game->GetPlayer(game->GetLocalPlayer());
	for (int i = 0; i < NUM_HAND_SLOTS && i < player.GetSlotCount(); ++i) {
		UIElement *slot = m_handSlots[i];
		if (slot && slot->ContainsPoint(x, y) && player.GetTileSymbol(i) >= 0 && !IsFlightHeadingToHand(i)) {
			Grab(x, y, SDL_Rect{ slot->X(), slot->Y(), slot->Width(), slot->Height() });
			m_cursor.SetHand(i);
			m_panel->GetUI()->PlaySound(SOUND_PICKUP);
			return true;
		}
	}
	return false;
}

bool GamePanelDelegate::Drop(int x, int y)
{
	if (m_gesture != GESTURE_NONE) {
		EndGesture();
		return true;
	}
	if (m_cursor.IsEmpty()) {
		return false;
	}
	// The middle of the tile as it is drawn is what lands; its corner is where it flies from.
	SDL_Rect held = GetHeldTileRect(x, y);
	const int pointX = held.x + held.w / 2, pointY = held.y + held.h / 2;

	Game *game = gGame;
	if (game && !m_historyMode) {
		int row, column;
		if (IsLocalTurn(game) && ScreenToSquare(pointX, pointY, &row, &column)) {
			if (FindLandingSquare(pointX, pointY, &row, &column)) {
				DropOnBoard(held.x, held.y, row, column);
			} else {
				FlyBack(held.x, held.y);
			}
		} else {
			DropInHand(pointX, held.x, held.y);
		}
	}
	m_cursor.Clear();
	m_boardDirty = true;
	return true;
}

void GamePanelDelegate::Grab(int x, int y, const SDL_Rect &tile)
{
	m_grabX = (tile.w > 0) ? SDL_max(0.0f, SDL_min(1.0f, (float)(x - tile.x) / tile.w)) : 0.5f;
	m_grabY = (tile.h > 0) ? SDL_max(0.0f, SDL_min(1.0f, (float)(y - tile.y) / tile.h)) : 0.5f;
}

SDL_Rect GamePanelDelegate::GetHeldTileRect(int x, int y) const
{
	const int size = (int)(TileSize() * m_dragScale);
	return SDL_Rect{ x - (int)(m_grabX * size), y - (int)(m_grabY * size), size, size };
}

bool GamePanelDelegate::FindLandingSquare(int x, int y, int *row, int *column)
{
	Game *game = gGame;
	if (!game || m_historyMode || !IsLocalTurn(game) || !ScreenToSquare(x, y, row, column)) {
		return false;
	}
	if (game->GetBoard().GetTile(*row, *column).IsEmpty()) {
		return true;
	}
	// A tile from the board may go back to its own square; any other taken square passes the
	// tile on to the nearest free one.
	if (m_cursor.GetKind() == VirtualTile::KIND_BOARD && m_cursor.ShowsSquare(*row, *column)) {
		return true;
	}
	return FindNearestEmptySquare(x, y, row, column);
}

void GamePanelDelegate::DropOnBoard(int startX, int startY, int row, int column)
{
	Game *game = gGame;
	Board &board = game->GetBoard();
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	const bool fromHand = (m_cursor.GetKind() == VirtualTile::KIND_HAND);

	if (!fromHand && m_cursor.ShowsSquare(row, column)) {
		FlyToSquare(startX, startY, row, column);
		return;
	}

	Tile tile;
	int origin = -1;
	if (fromHand) {
		const int slot = m_cursor.GetHandIndex();
		const int symbol = player.GetTileSymbol(slot);
		if (IsWildcardSymbol(symbol)) {
			// The blank dialog lays it once its symbol is chosen; until then it stays in the hand.
			AskBlank(slot, row, column, symbol);
			return;
		}
		tile = player.TakeTile(slot);
		origin = slot;
	} else {
		origin = TakeLaidOrigin(m_cursor.GetRow(), m_cursor.GetColumn());
		tile = board.RecallTile(m_cursor.GetRow(), m_cursor.GetColumn(), false);
	}
	if (tile.IsEmpty()) {
		return;
	}
	if (board.PlaceTile(tile, row, column, true, false)) {
		NoteLaidFrom(row, column, origin);
		m_panel->GetUI()->PlaySound(SOUND_DROP_BOARD);
		FlyToSquare(startX, startY, row, column, SOUND_NONE);
		return;
	}
	// The board refused the tile: it goes back to the hand rather than being lost.
	const int slot = fromHand ? player.PlaceTile(tile, m_cursor.GetHandIndex(), 1) : player.AddTile(tile);
	if (slot < NUM_HAND_SLOTS) {
		FlyToHand(startX, startY, slot);
	}
}

void GamePanelDelegate::DropInHand(int pointX, int startX, int startY)
{
	Game *game = gGame;
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	Tile tile;
	if (m_cursor.GetKind() == VirtualTile::KIND_HAND) {
		tile = player.TakeTile(m_cursor.GetHandIndex());
	} else {
		TakeLaidOrigin(m_cursor.GetRow(), m_cursor.GetColumn());
		tile = game->GetBoard().RecallTile(m_cursor.GetRow(), m_cursor.GetColumn(), false);
	}
	if (tile.IsEmpty()) {
		return;
	}

	int chosen = -1;
	int direction = 1;
	for (int i = 0; i < player.GetSlotCount(); ++i) {
		UIElement *slot = (i < NUM_HAND_SLOTS) ? m_handSlots[i] : nullptr;
		if (!slot) {
			continue;
		}
		chosen = i;
		direction = (pointX <= slot->X() + slot->Width() / 2) ? 1 : -1;
		if (slot->X() + slot->Width() >= pointX) {
			break;
		}
	}
	const int target = (chosen >= 0) ? player.PlaceTile(tile, chosen, direction) : player.AddTile(tile);
	m_panel->GetUI()->PlaySound(SOUND_DROP_HAND);
	if (target < NUM_HAND_SLOTS) {
		FlyToHand(startX, startY, target, SOUND_NONE);
	}
}

// Starts a flight and changes nothing else: the tile has not left its origin, so hand and board
// are already right.
void GamePanelDelegate::FlyBack(int startX, int startY)
{
	if (m_cursor.GetKind() == VirtualTile::KIND_HAND) {
		FlyToHand(startX, startY, m_cursor.GetHandIndex());
	} else {
		FlyToSquare(startX, startY, m_cursor.GetRow(), m_cursor.GetColumn());
	}
}

// Looks at the square under the point and its eight neighbours, not at the whole board. Row and
// column are written when an empty square is found and otherwise keep their values.
bool GamePanelDelegate::FindNearestEmptySquare(int x, int y, int *row, int *column)
{
	int centreRow, centreColumn;
	if (!gGame || !ScreenToSquare(x, y, &centreRow, &centreColumn)) {
		return false;
	}
	SDL_Rect source, destination;
	GetBoardView(&source, &destination, false);
	const float scale = (float)destination.w / BOARD_PIXELS;
	const int size = TileSize();
	const Board &board = gGame->GetBoard();
	bool found = false;
	float best = 0.0f;
	for (int r = centreRow - 1; r <= centreRow + 1; ++r) {
		for (int c = centreColumn - 1; c <= centreColumn + 1; ++c) {
			if (!IsOnBoard(r, c) || !board.GetTile(r, c).IsEmpty()) {
				continue;
			}
			// The middle of column c in board pixels, scaled and shifted to the screen: with a
			// size of 64, column 2 has its middle at 160 plus the frame. Squared distances are
			// enough for comparing, and on a tie the square met first stays.
			const float dx = destination.x + scale * (BOARD_FRAME + size / 2 + size * c) - x;
			const float dy = destination.y + scale * (BOARD_FRAME + size / 2 + size * r) - y;
			const float distance = dx * dx + dy * dy;
			if (!found || distance < best) {
				found = true;
				best = distance;
				*row = r;
				*column = c;
			}
		}
	}
	return found;
}

// Reuses a finished flight before the list grows. The entry counts as free until the caller gives
// it a target, so set that before asking for another.
AnimatingTile &GamePanelDelegate::TakeFreeFlight()
{
	for (unsigned i = 0; i < m_flights.length(); ++i) {
		if (m_flights[i].IsEmpty()) {
			return m_flights[i];
		}
	}
	m_flights.add(AnimatingTile());
	return m_flights[m_flights.length() - 1];
}

void GamePanelDelegate::FlyToHand(int x, int y, int index, int landingSound)
{
	AnimatingTile &flight = TakeFreeFlight();
	flight.SetHand(index);
	flight.StartFlight(SDL_GetTicks(), x, y, landingSound);
}

void GamePanelDelegate::FlyToSquare(int x, int y, int row, int column, int landingSound)
{
	AnimatingTile &flight = TakeFreeFlight();
	flight.SetBoard(row, column);
	flight.StartFlight(SDL_GetTicks(), x, y, landingSound);
	m_boardDirty = true;
}

// Here x and y are the destination and the square is the start, the reverse of FlyToSquare.
void GamePanelDelegate::FlyOffSquare(int x, int y, int row, int column)
{
	int startX, startY;
	SquareToScreen(row, column, &startX, &startY);
	AnimatingTile &flight = TakeFreeFlight();
	flight.SetFloating(x, y, row, column);
	// Flying off the board, the tile leaves the view rather than landing.
	flight.StartFlight(SDL_GetTicks(), startX, startY, SOUND_NONE);
	m_boardDirty = true;
}

// PickUp relies on this to leave a tile alone until it has landed.
bool GamePanelDelegate::IsFlightHeadingToSquare(int row, int column) const
{
	for (unsigned i = 0; i < m_flights.length(); ++i) {
		if (m_flights[i].ShowsSquare(row, column)) {
			return true;
		}
	}
	return false;
}

bool GamePanelDelegate::IsFlightHeadingToHand(int index) const
{
	for (unsigned i = 0; i < m_flights.length(); ++i) {
		if (m_flights[i].IsHand(index)) {
			return true;
		}
	}
	return false;
}

void GamePanelDelegate::RecallTiles()
{
	Game *game = gGame;
	if (!game) {
		return;
	}
	Board &board = game->GetBoard();
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	// Taken off first, so that a tile whose slot is still free goes back to it before the others
	// fill the first free slots.
	struct Recalled
	{
		Tile tile;
		BoardPos square;
		int origin;
	};
	array<Recalled> recalled;
	int row, column;
	while (board.GetFirstPlaced(row, column)) {
		const int origin = TakeLaidOrigin(row, column);
		Tile tile = board.RecallTile(row, column, false);
		if (tile.IsEmpty()) {
			// The board keeps its tiles outside the local player's turn.
			break;
		}
		const bool free = IsFreeSlot(player, origin);
		recalled.add(Recalled{ tile, BoardPos{ row, column }, free ? origin : -1 });
		if (free) {
			// Held for this tile against the ones without a slot of their own.
			player.PlaceTile(tile, origin, 0);
		}
	}
	for (const Recalled &entry : recalled) {
		const int slot = (entry.origin >= 0) ? entry.origin : player.AddTile(entry.tile);
		int x, y;
		SquareToScreen(entry.square.row, entry.square.column, &x, &y);
		FlyToHand(x, y, slot, SOUND_NONE);
	}
	if (recalled.length() > 0) {
		m_panel->GetUI()->PlaySound(SOUND_RECALL);
	}
	m_laid.clear();
	m_boardDirty = true;
}

bool GamePanelDelegate::IsFreeSlot(const Player &player, int slot)
{
	return slot >= 0 && slot < player.GetSlotCount() && player.GetTileSymbol(slot) < 0;
}

int GamePanelDelegate::GiveBackToHand(const Tile &tile, int origin)
{
	Player &player = gGame->GetPlayer(gGame->GetLocalPlayer());
	return IsFreeSlot(player, origin) ? player.PlaceTile(tile, origin, 0) : player.AddTile(tile);
}

void GamePanelDelegate::UpdateLaidOrigins()
{
	Game *game = gGame;
	if (!game) {
		return;
	}
	const Board &board = game->GetBoard();
	if (board.GetPlaced().length() == 0) {
		// A new turn, or every tile recalled: nothing laid is left to take back (but the square of
		// a blank whose symbol is being chosen).
		if (!m_blankPending) {
			m_laid.clear();
		}
		return;
	}
	// The blank dialog lays the wildcard it was handed, from the slot it was handed with.
	const BlankHandoff &blank = gBlankHandoff;
	if (blank.slot < 0 || !board.IsPlacedThisTurn(blank.row, blank.column) ||
	    (board.GetTile(blank.row, blank.column).GetFlags() & (TILE_FLAG_BLANK | TILE_FLAG_SCORING_BLANK)) == 0) {
		return;
	}
	for (const LaidTile &laid : m_laid) {
		if (laid.square == BoardPos{ blank.row, blank.column }) {
			return;
		}
	}
	NoteLaidFrom(blank.row, blank.column, blank.slot);
}

void GamePanelDelegate::NoteLaidFrom(int row, int column, int slot)
{
	TakeLaidOrigin(row, column);
	m_laid.add(LaidTile{ BoardPos{ row, column }, slot });
}

int GamePanelDelegate::TakeLaidOrigin(int row, int column)
{
	for (unsigned i = 0; i < m_laid.length(); ++i) {
		if (m_laid[i].square == BoardPos{ row, column }) {
			const int slot = m_laid[i].slot;
			m_laid.removeAt(i);
			return slot;
		}
	}
	return -1;
}

void GamePanelDelegate::ShuffleHand()
{
	Game *game = gGame;
	if (!game) {
		return;
	}
	Player &player = game->GetPlayer(game->GetLocalPlayer());
	const int count = player.GetSlotCount();
	if (count < 1) {
		return;
	}
	m_panel->GetUI()->PlaySound(SOUND_SHUFFLE);
	array<Tile> tiles;
	array<int> positions;
	for (int i = 0; i < count; ++i) {
		tiles.add(player.TakeTile(i));
		positions.add(i);
	}
	// The slots left empty by tiles laid this turn move too: their tiles come back to them.
	array<LaidTile> origins = m_laid;
	for (int j = 0; j < count; ++j) {
		const unsigned pick = (unsigned)rand() % positions.length();
		const int position = positions[pick];
		positions.removeAt(pick);
		for (unsigned k = 0; k < origins.length(); ++k) {
			if (origins[k].slot == j) {
				m_laid[k].slot = position;
			}
		}
		if (tiles[j].IsEmpty()) {
			continue;
		}
		player.PlaceTile(tiles[j], position, 0);
		UIElement *from = (j < NUM_HAND_SLOTS) ? m_handSlots[j] : nullptr;
		FlyToHand(from ? from->X() : 0, from ? from->Y() : 0, position, SOUND_NONE);
	}
}

void GamePanelDelegate::StartGesture(int gesture, int x, int y)
{
	// While two fingers pinch or the view is panning, pointer events must not start a second
	// movement of the view.
	if (m_pinchDistance > 0.0f || m_panning) {
		return;
	}
	m_gesture = gesture;
	// The press point stays fixed for the tap test in EndGesture; the last point follows the
	// pointer to give the next step.
	m_pressX = m_lastX = x;
	m_pressY = m_lastY = y;
}

void GamePanelDelegate::ContinueGesture(int x, int y)
{
	if (m_pinchDistance > 0.0f || m_panning) {
		return;
	}
	if (m_gesture == GESTURE_PAN) {
		// The board follows the pointer; the view is clamped when it is next computed.
		m_centreX += (m_lastX - x) / m_zoom;
		m_centreY += (m_lastY - y) / m_zoom;
	} else if (m_gesture == GESTURE_TUTORIAL_DRAG && m_tutorialHandle && m_tutorialHandle->IsShown()) {
		// Without its handle (a tutorial the player plays) the box stays clear of the hand.
		int offset = m_tutorialArea->GetAnchorOffsetY() - (m_lastY - y);
		offset = SDL_max(offset, -m_tutorialArea->Height());
		offset = SDL_min(offset, -m_bottomBar->Height());
		m_tutorialArea->SetAnchor(m_tutorialArea->GetAnchorFrom(), m_tutorialArea->GetAnchorTo(),
			m_tutorialArea->GetAnchor(), m_tutorialArea->GetAnchorOffsetX(), offset);
	}
	m_lastX = x;
	m_lastY = y;
}

void GamePanelDelegate::EndGesture()
{
	const int gesture = m_gesture;
	m_gesture = GESTURE_NONE;
	if (gesture == GESTURE_PAN && SDL_abs(m_lastX - m_pressX) <= 1 && SDL_abs(m_lastY - m_pressY) <= 1) {
		PutBoardCursorAt(m_pressX, m_pressY);
		// A board whose fit is already as large as hand tiles has nothing to zoom to.
		const bool fullSize = FitZoom() >= HandZoom();
		if (m_zoomed || !fullSize) {
			const Uint32 now = SDL_GetTicks();
			// Time 0 means no earlier tap, also in the first half second of the run.
			if (m_lastTapTime != 0 && now - m_lastTapTime <= kDoubleTapTime) {
				CentreOnScreenPoint(m_lastX, m_lastY, false);
				ToggleZoom();
				m_lastTapTime = 0;
			} else {
				m_lastTapTime = now ? now : 1;
			}
		}
	}
	m_pressX = m_pressY = m_lastX = m_lastY = 0;
}

// Tracks up to two fingers, in slots where an id of 0 means free. The first finger takes m_fingerB
// and the second m_fingerA; a third is not handled. While m_pinchDistance is above 0, the pointer
// gestures stand still.
bool GamePanelDelegate::HandleFinger(const SDL_TouchFingerEvent &event)
{
	Finger *finger = nullptr;
	if (event.fingerId == m_fingerB.id) {
		finger = &m_fingerB;
	} else if (event.fingerId == m_fingerA.id) {
		finger = &m_fingerA;
	}

	if (event.type == SDL_FINGERUP) {
		if (!finger) {
			return false;
		}
		// Lifting either finger ends the pinch; the other keeps its slot, so a new second finger
		// can start the next one.
		finger->id = 0;
		m_pinchDistance = 0.0f;
		return true;
	}

	if (event.type == SDL_FINGERDOWN && !finger) {
		Finger *other;
		if (m_fingerB.id != 0) {
			if (m_fingerA.id != 0) {
				return false;
			}
			finger = &m_fingerA;
			other = &m_fingerB;
		} else {
			finger = &m_fingerB;
			other = &m_fingerA;
		}
		finger->id = event.fingerId;
		finger->x = event.x;
		finger->y = event.y;
		if (other->id != 0) {
			// A second finger: a pinch instead of whatever the first one was doing.
			EndGesture();
			m_pinchDistance = std::hypot(m_fingerA.x - m_fingerB.x, m_fingerA.y - m_fingerB.y);
		}
		return true;
	}

	// Motion, or a finger landing again in its own slot.
	if (!finger) {
		return false;
	}
	finger->x = event.x;
	finger->y = event.y;
	if (m_fingerA.id != 0 && m_fingerB.id != 0) {
		const float distance = std::hypot(m_fingerA.x - m_fingerB.x, m_fingerA.y - m_fingerB.y);
		// The zoom follows the ratio of the distances: from 0.2 to 0.3 at zoom 1 gives 1.5.
		// Storing the new distance each time makes every step relative to the one before, and the
		// test avoids dividing by zero.
		if (m_pinchDistance > 0.0f) {
			m_zoomed = true;
			m_zoom = m_zoom * distance / m_pinchDistance;
		}
		m_pinchDistance = distance;
	}
	return true;
}

void GamePanelDelegate::AskBlank(int slot, int row, int column, int symbol)
{
	ShowBlankDialog(slot, row, column, symbol);
	array<BoardPos> line = gGame->GetBoard().GetPlaced();
	line.add(BoardPos{ row, column });
	SDL_Rect area, box;
	if (GetSquaresArea(line, &area)) {
		KeepDialogClearOf(m_panel->GetUI()->GetPanel<UIDialog>("blank", false), area,
			GetTutorialBoxArea(&box) ? &box : nullptr);
	}
}
