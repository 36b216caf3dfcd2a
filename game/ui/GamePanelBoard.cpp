// The game screen's board view (fit, zoom, pan, the mapping between squares and the screen), its
// drawing at the three levels, and the score pop-up.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/GameHistory.h"
#include "game/ui/BoardFelt.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/ScaledTextureCache.h"
#include "screenlib/UIContainer.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "screenlib/UITexture.h"

#include <algorithm>

namespace {

// The middle of the board texture, where the view centres by default.
const float kBoardMiddle = 384.0f;

const Uint32 kBoardFill = 0x8DB2DE;
const Uint32 kFrameColor = 0x009F96;
// Around the board, between the bars: the table the board lies on, without its picture.
const Uint32 kTableColor = 0xD6ECEC;
const Uint32 kBlack = 0x000000;
const Uint32 kScoreColor = 0xFF52146B;
const char kScoreFont[] = "GandhiSans-Regular";

// Times in milliseconds, as SDL_GetTicks counts them. A score pop-up left alone runs 400 + 1000 +
// 500 = 1900.
const Uint32 kPanDuration = 250;
const Uint32 kPopupGrow = 400;
const Uint32 kPopupHold = 1000;
const Uint32 kPopupShrink = 500;

}

int GamePanelDelegate::TileSize()
{
	// The atlas is made before any panel; 40 is its size should a test go without one.
	return gAtlas ? gAtlas->GetTileSize() : 40;
}

float GamePanelDelegate::RenderScale(FrameBuf *screen)
{
	float scale = screen->GetScale();
	return scale > 0.0f ? scale : 1.0f;
}

namespace {

// The thickness of a strip the zoom buttons take, the gap on either side of them included: across
// a column the widest button, across a row the tallest.
int ZoomStrip(const UIContainer *buttons, bool row)
{
	int thickest = 0;
	for (const UIBaseElement *button : buttons->GetChildren()) {
		if (button->IsShown()) {
			thickest = std::max(thickest, row ? button->Height() : button->Width());
		}
	}
	return thickest + 2 * buttons->GetAnchorOffsetY();
}

}

bool GamePanelDelegate::ZoomButtonsInRow() const
{
	if (!m_zoomButtons) {
		return false;
	}
	const int top = m_topBar->Y() + m_topBar->Height();
	const int height = m_bottomBar->Y() - top;
	const int width = m_panel->GetScreen()->GetOutputWidth();
	// Whichever strip leaves the larger fitted board; a column when they leave the same.
	const int besideColumn = std::min(height, width - ZoomStrip(m_zoomButtons, false));
	const int belowRow = std::min(height - ZoomStrip(m_zoomButtons, true), width);
	return belowRow > besideColumn;
}

void GamePanelDelegate::PlaceZoomButtons()
{
	const bool vertical = !ZoomButtonsInRow();
	if (m_zoomButtons && m_zoomButtons->IsVertical() != vertical) {
		m_zoomButtons->SetLayout(vertical);
	}
}

void GamePanelDelegate::GetBoardArea(int *top, int *height, int *width) const
{
	*top = m_topBar->Y() + m_topBar->Height();
	*height = m_bottomBar->Y() - *top;
	*width = m_panel->GetScreen()->GetOutputWidth();
	// The zoom buttons have a strip of their own, so that they never lie over the board.
	if (!m_zoomButtons) {
		return;
	}
	if (ZoomButtonsInRow()) {
		const int strip = ZoomStrip(m_zoomButtons, true);
		*top += strip;
		*height -= strip;
	} else {
		*width -= ZoomStrip(m_zoomButtons, false);
	}
}

void GamePanelDelegate::GetBoardView(SDL_Rect *source, SDL_Rect *destination, bool clip)
{
	PlaceZoomButtons();
	const int width = m_panel->GetScreen()->GetOutputWidth();
	int areaTop, areaHeight, areaWidth;
	GetBoardArea(&areaTop, &areaHeight, &areaWidth);
	const float fit = FitZoom();

	if (fit >= m_zoom || !m_zoomed) {
		m_zoom = fit;
		m_centreX = kBoardMiddle;
		m_centreY = kBoardMiddle;
		m_zoomed = false;
	}
	// Zooming in goes as far as board tiles the size of hand tiles, or the fit when larger.
	m_zoom = std::min(m_zoom, std::max(fit, HandZoom()));
	const int side = (int)(m_zoom * BOARD_PIXELS);

	if (side < areaHeight) {
		areaTop += (areaHeight - side) / 2;
		areaHeight = side;
	}
	// In the middle of the window where the zoom buttons leave room for that, else beside them.
	const int shown = std::min(side, areaWidth);
	const int left = std::max(0, std::min((width - shown) / 2, areaWidth - shown));

	float x = left + shown * 0.5f - m_zoom * m_centreX;
	float y = areaTop + areaHeight * 0.5f - m_zoom * m_centreY;
	// Keep the board covering the area: the corrections move the centre with it. (A zoom of 0
	// means there is no area to show the board in.)
	if (m_zoom > 0.0f) {
		if (x > left) {
			m_centreX += (x - left) / m_zoom;
			x = (float)left;
		}
		if (y > areaTop) {
			m_centreY += (y - areaTop) / m_zoom;
			y = (float)areaTop;
		}
		if (x + side < left + shown) {
			m_centreX -= (left + shown - (x + side)) / m_zoom;
			x = (float)(left + shown - side);
		}
		if (y + side < areaTop + areaHeight) {
			m_centreY -= (areaTop + areaHeight - (y + side)) / m_zoom;
			y = (float)(areaTop + areaHeight - side);
		}
	}

	*source = SDL_Rect{ 0, 0, BOARD_PIXELS, BOARD_PIXELS };
	*destination = SDL_Rect{ (int)x, (int)y, side, side };
	if (clip) {
		SDL_Rect area = { left, areaTop, shown, areaHeight };
		FrameBuf::ClipImage(area, source, destination);
	}
}

bool GamePanelDelegate::ScreenToSquare(int x, int y, int *row, int *column)
{
	SDL_Rect source, destination;
	// The clipped view, so that a point under the bars is not taken for a square hidden behind
	// them.
	GetBoardView(&source, &destination, true);
	if (destination.w <= 0 || x < destination.x || y < destination.y ||
	    x >= destination.x + destination.w || y >= destination.y + destination.h) {
		return false;
	}
	// From the screen to board pixels, multiplying before dividing to keep the precision. The
	// ratio of the widths serves both axes because the board is scaled evenly.
	const int boardX = source.x + (x - destination.x) * source.w / destination.w;
	const int boardY = source.y + (y - destination.y) * source.w / destination.w;
	const int last = BOARD_PIXELS - BOARD_FRAME - 1;
	// The frame belongs to no square. On false, row and column are left unset.
	if (boardX < BOARD_FRAME || boardX > last || boardY < BOARD_FRAME || boardY > last) {
		return false;
	}
	// The division rounds down to the square, and the cap keeps pixels left over after the last
	// whole tile in the last square.
	const int size = TileSize();
	*column = std::min((boardX - BOARD_FRAME) / size, BOARD_SIZE - 1);
	*row = std::min((boardY - BOARD_FRAME) / size, BOARD_SIZE - 1);
	return true;
}

bool GamePanelDelegate::ScreenToBoardPoint(int x, int y, float *boardX, float *boardY)
{
	SDL_Rect source, destination;
	GetBoardView(&source, &destination, false);
	if (m_zoom <= 0.0f) {
		return false;
	}
	*boardX = (x - destination.x) / m_zoom;
	*boardY = (y - destination.y) / m_zoom;
	return true;
}

void GamePanelDelegate::SquareToScreen(int row, int column, int *x, int *y)
{
	SDL_Rect source, destination;
	// Unclipped, so a square outside the visible area still gets a position, possibly a negative
	// one. Flights and centring need that.
	GetBoardView(&source, &destination, false);
	const int size = TileSize();
	*x = destination.x + (BOARD_FRAME + column * size) * destination.w / source.w;
	*y = destination.y + (BOARD_FRAME + row * size) * destination.h / source.h;
}

float GamePanelDelegate::FitZoom() const
{
	int areaTop, areaHeight, areaWidth;
	GetBoardArea(&areaTop, &areaHeight, &areaWidth);
	return (float)std::min(areaWidth, areaHeight) / BOARD_PIXELS;
}

float GamePanelDelegate::HandZoom() const
{
	// A slot 60 wide with tiles of 40 gives 1.5. Without a first slot, tiles count as full size.
	return m_handSlots[0] ? (float)m_handSlots[0]->Width() / TileSize() : 1.0f;
}

void GamePanelDelegate::ToggleZoom()
{
	if (m_zoomed) {
		// Dropping the flag is enough: the next GetBoardView puts back the fit zoom and the
		// middle.
		m_zoomed = false;
		return;
	}
	m_zoomed = true;
	m_zoom = HandZoom();
}

void GamePanelDelegate::ResetView()
{
	m_centreX = kBoardMiddle;
	m_centreY = kBoardMiddle;
	// Only a placeholder: with m_zoomed false, the next GetBoardView replaces it by the fit.
	m_zoom = 1.0f;
	m_dragScale = 1.0f;
	m_zoomed = false;
	m_panning = false;
	m_gesture = GESTURE_NONE;
	m_lastTapTime = 0;
	m_pressX = m_pressY = m_lastX = m_lastY = 0;
	m_fingerA = Finger();
	m_fingerB = Finger();
	m_pinchDistance = 0.0f;
}

void GamePanelDelegate::UpdatePan(Uint32 now)
{
	if (!m_panning) {
		return;
	}
	// A duration of 0 skips the block below and jumps to the end at once.
	float progress = 1.0f;
	if (m_panDuration > 0) {
		// A time before the start counts as no time passed, since the unsigned difference would
		// otherwise be huge.
		Uint32 elapsed = (now >= m_panStartTime) ? now - m_panStartTime : 0;
		progress = std::min(1.0f, (float)elapsed / m_panDuration);
	}
	// The centre moves in a straight line and is cut to whole board pixels. After 125 of 250
	// milliseconds it is halfway.
	m_centreX = (float)(int)(m_panStartX + progress * (m_panEndX - m_panStartX));
	m_centreY = (float)(int)(m_panStartY + progress * (m_panEndY - m_panStartY));
	if (progress >= 1.0f) {
		m_panning = false;
	}
	// Clamp now, so that the corrections land in the centre.
	SDL_Rect source, destination;
	GetBoardView(&source, &destination, false);
}

// Centres the view on the average of the middles of the move's spans, measured on the screen. A
// move without spans sets the centre to the board's middle at once, even when animate is true.
void GamePanelDelegate::CentreOnMove(const MoveData &move, bool animate)
{
	const array<MoveSpan> &spans = move.GetSpans();
	if (spans.length() == 0) {
		m_centreX = m_panStartX = m_panEndX = kBoardMiddle;
		m_centreY = m_panStartY = m_panEndY = kBoardMiddle;
		return;
	}
	// Half a tile as drawn on the screen, where the positions below are measured.
	const int half = (int)(TileSize() * m_zoom * 0.5f);
	int sumX = 0, sumY = 0;
	for (unsigned i = 0; i < spans.length(); ++i) {
		const MoveSpan &span = spans[i];
		// The corner of square length / 2 is the middle of an even span: with 4 tiles, the edge
		// between the second and third. With 5 it is the corner of the third tile, so half a tile
		// is added. Across the span half a tile is needed either way.
		const bool odd = (span.length % 2) != 0;
		int x, y;
		if (span.vertical) {
			SquareToScreen(span.row + span.length / 2, span.column, &x, &y);
			x += half;
			if (odd) {
				y += half;
			}
		} else {
			SquareToScreen(span.row, span.column + span.length / 2, &x, &y);
			y += half;
			if (odd) {
				x += half;
			}
		}
		sumX += x;
		sumY += y;
	}
	// The count is cast to int because the sums can be negative for squares off the screen, and an
	// unsigned division would turn them into huge values.
	CentreOnScreenPoint(sumX / (int)spans.length(), sumY / (int)spans.length(), animate);
}

void GamePanelDelegate::CentreOnScreenPoint(int x, int y, bool animate)
{
	SDL_Rect box;
	if (GetTutorialBoxArea(&box)) {
		// Keep the point clear of the tutorial box over the lower part of the board.
		y += box.h / 2;
	}
	float boardX, boardY;
	if (!ScreenToBoardPoint(x, y, &boardX, &boardY)) {
		return;
	}
	if (!animate) {
		m_centreX = boardX;
		m_centreY = boardY;
		return;
	}
	if (m_panning) {
		return;
	}
	m_panStartX = m_centreX;
	m_panStartY = m_centreY;
	m_panEndX = boardX;
	m_panEndY = boardY;
	m_panStartTime = SDL_GetTicks();
	m_panDuration = kPanDuration;
	m_panning = true;
}

bool GamePanelDelegate::IsSquareAway(int row, int column) const
{
	// A tile in flight to the square, or picked up from it, is drawn by DrawFlights or
	// DrawHeldTile. The board must show the square without it, or the tile would appear twice.
	return IsFlightHeadingToSquare(row, column) ||
		(m_cursor.GetKind() == VirtualTile::KIND_BOARD && m_cursor.ShowsSquare(row, column));
}

int GamePanelDelegate::BoardTargetSide(float zoom, float screenScale)
{
	// Twice the board's pixels (drawn from the 2x tiles) once a board pixel covers more than one
	// device pixel, so that a large or zoomed board stays sharp.
	return (zoom * screenScale > 1.0f) ? 2 * BOARD_PIXELS : BOARD_PIXELS;
}

float GamePanelDelegate::BoardTargetScale() const
{
	// Target pixels per board pixel, 1 or 2. It comes from the texture in use, not the one wanted,
	// because FitBoardTarget may have had to keep the old size.
	return (float)m_boardTargetSide / BOARD_PIXELS;
}

bool GamePanelDelegate::FitBoardTarget()
{
	FrameBuf *screen = m_panel->GetScreen();
	// Reads m_zoom, so GetBoardView has to settle the zoom first.
	const int side = BoardTargetSide(m_zoom, RenderScale(screen));
	if (m_boardTarget && side == m_boardTargetSide) {
		return true;
	}
	SDL_Texture *target = screen->CreateRenderTarget(side, side);
	if (!target) {
		// When no new texture can be made, the old one goes on serving at its old size. False
		// means there is none at all.
		return m_boardTarget != nullptr;
	}
	if (m_boardTarget) {
		screen->FreeRenderTarget(m_boardTarget);
	}
	m_boardTarget = target;
	m_boardTargetSide = side;
	// The new texture holds no board yet, so it must be drawn before it is shown.
	m_boardDirty = true;
	return true;
}

void GamePanelDelegate::DrawSquare(const Board &board, int row, int column, int size, bool highlighted)
{
	// Positions are in board pixels, and the scale set by RenderBoard fits them to the texture.
	// Callers check gAtlas first.
	const char *image = board.GetCellImage(row, column, IsSquareAway(row, column));
	gAtlas->DrawTile(image, BOARD_FRAME + column * size, BOARD_FRAME + row * size, size, 1.0f, highlighted);
}

void GamePanelDelegate::RenderBoard()
{
	m_boardDirty = false;
	FrameBuf *screen = m_panel->GetScreen();
	if (screen->SetRenderTarget(m_boardTarget) < 0) {
		return;
	}
	// The felt has the pixels of the art of the screen's density, as the pictures beside it.
	const BoardFelt felt(BOARD_PIXELS * SumletUI::ArtScaleAt(screen->GetScale()));
	const bool felted = felt.Draw(screen, m_boardTargetSide);
	screen->SetScale(BoardTargetScale());
	if (!felted) {
		screen->FillRect(0, 0, BOARD_PIXELS, BOARD_PIXELS, kBoardFill);
	}

	if (!gGame && !m_emptyBoard) {
		m_emptyBoard = new Board();
	}
	const Board &board = gGame ? gGame->GetBoard() : *m_emptyBoard;
	const int size = TileSize();

	for (int inset = 0; inset < 3; ++inset) {
		screen->DrawRect(inset, inset, BOARD_PIXELS - 2 * inset, BOARD_PIXELS - 2 * inset, kFrameColor);
	}
	if (gAtlas) {
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				DrawSquare(board, row, column, size, false);
			}
		}

		// The last play glows under its equations.
		const array<MoveSpan> &spans = board.GetLastMove().GetSpans();
		for (unsigned i = 0; i < spans.length(); ++i) {
			const MoveSpan &span = spans[i];
			for (int step = 0; step < span.length; ++step) {
				int row = span.row + (span.vertical ? step : 0);
				int column = span.column + (span.vertical ? 0 : step);
				gAtlas->DrawGlow(BOARD_FRAME + column * size, BOARD_FRAME + row * size, size, 1.0f);
			}
			for (int step = 0; step < span.length; ++step) {
				int row = span.row + (span.vertical ? step : 0);
				int column = span.column + (span.vertical ? 0 : step);
				if (IsOnBoard(row, column)) {
					DrawSquare(board, row, column, size, false);
				}
			}
		}

		DrawHintMarks(size);
		DrawFaultMarks(size);

		// The tiles of the move being reviewed stand out.
		const GameHistory *history = board.GetHistory();
		int index = history->GetPosition() - (m_historyBackPending ? 1 : 0);
		if (const array<PlacedTile> *tiles = history->GetMoveTiles(index)) {
			for (unsigned i = 0; i < tiles->length(); ++i) {
				// A square whose tile is flying keeps the look of its kind until the tile lands.
				const int row = (*tiles)[i].row, column = (*tiles)[i].column;
				DrawSquare(board, row, column, size, !IsSquareAway(row, column));
			}
		}
	}
	screen->SetRenderTarget(nullptr);
}

void GamePanelDelegate::OnDraw(int drawLevel)
{
	FrameBuf *screen = m_panel->GetScreen();
	if (m_handOver) {
		if (drawLevel == DRAWLEVEL_NORMAL) {
			screen->FillRect(0, 0, screen->GetOutputWidth(), screen->GetOutputHeight(), kBlack);
		}
		return;
	}
	switch (drawLevel) {
	case DRAWLEVEL_BACKGROUND: {
		SDL_Rect source, destination;
		DrawTable();
		GetBoardView(&source, &destination, true);
		FitBoardTarget();
		const bool changed = m_boardDirty;
		if (changed) {
			RenderBoard();
		}
		const float scale = BoardTargetScale();
		SDL_Rect pixels = { (int)(source.x * scale), (int)(source.y * scale),
			(int)(source.w * scale), (int)(source.h * scale) };
		m_boardView->Draw(m_boardTarget, pixels, destination, changed);
		DrawBoardCursor();
		break;
	}
	case DRAWLEVEL_NORMAL:
		if (IsHandHidden()) {
			break;
		}
		if (!m_historyMode) {
			DrawHand();
			DrawTypingCandidates();
			DrawHandChoice();
			DrawScoreChip();
		}
		DrawFlights();
		break;
	case DRAWLEVEL_POPUP:
		DrawScorePopup();
		DrawHeldTile();
		break;
	}
}

void GamePanelDelegate::DrawTable()
{
	FrameBuf *screen = m_panel->GetScreen();
	if (m_tableImage) {
		// Stretched from the small picture in each frame drawn whole: a window-sized stretched copy
		// would cost a window of pixels, and frames that draw only what changed keep the table.
		const SDL_Rect whole = { 0, 0, screen->GetOutputWidth(), screen->GetOutputHeight() };
		screen->DrawTexture(m_tableImage->Texture(), nullptr, &whole);
	} else {
		screen->FillRect(0, 0, screen->GetOutputWidth(), screen->GetOutputHeight(), kTableColor);
	}
	if (!m_boardShadow) {
		return;
	}
	// Under the board where it lies on the table: a zoomed board's shadow lies beyond the view.
	SDL_Rect source, board;
	GetBoardView(&source, &board, false);
	const int spread = m_boardShadow->LogicalWidth() * 16 / 72;
	m_boardShadow->Draw(screen, board.x - spread, board.y - spread, board.w + 2 * spread, board.h + 2 * spread);
}

void GamePanelDelegate::DrawHand()
{
	if (!gGame || !gAtlas) {
		return;
	}
	const Player &player = gGame->GetPlayer(gGame->GetLocalPlayer());
	for (int i = 0; i < NUM_HAND_SLOTS; ++i) {
		UIElement *slot = m_handSlots[i];
		// Empty slots are skipped, and so are tiles held by the pointer or still flying to their
		// slot, which are drawn elsewhere.
		if (!slot || player.GetTileSymbol(i) < 0 || m_cursor.IsHand(i) || IsFlightHeadingToHand(i)) {
			continue;
		}
		gAtlas->DrawTile(player.GetTileFace(i), slot->X(), slot->Y(), slot->Width(), 1.0f, false);
	}
}

void GamePanelDelegate::DrawFlights()
{
	if (!gAtlas) {
		return;
	}
	// A resize moves every square and slot; a tile on its way would cross the new layout from where
	// things were, so every flight lands at once.
	const UIManager *ui = m_panel->GetUI();
	if (ui->Width() != m_flightsWidth || ui->Height() != m_flightsHeight) {
		if (m_flightsWidth != 0) {
			LandAllFlights();
		}
		m_flightsWidth = ui->Width();
		m_flightsHeight = ui->Height();
	}
	const Uint32 now = SDL_GetTicks();
	const int size = TileSize();
	// Tiles that land together (a move browsed in the history) land with one sound.
	int landingSound = SOUND_NONE;
	for (unsigned i = 0; i < m_flights.length(); ++i) {
		AnimatingTile &flight = m_flights[i];
		if (flight.IsEmpty()) {
			continue;
		}
		if (!gGame) {
			flight.Clear();
			continue;
		}
		const char *face;
		int targetX, targetY;
		float scale = m_zoom;
		if (flight.GetKind() == VirtualTile::KIND_HAND) {
			UIElement *slot = (flight.GetHandIndex() < NUM_HAND_SLOTS) ? m_handSlots[flight.GetHandIndex()] : nullptr;
			if (!slot) {
				flight.Clear();
				continue;
			}
			face = gGame->GetPlayer(gGame->GetLocalPlayer()).GetTileFace(flight.GetHandIndex());
			targetX = slot->X();
			targetY = slot->Y();
			scale = (float)slot->Width() / size;
		} else {
			face = gGame->GetBoard().GetCellImage(flight.GetRow(), flight.GetColumn(), false);
			if (flight.GetKind() == VirtualTile::KIND_BOARD) {
				SquareToScreen(flight.GetRow(), flight.GetColumn(), &targetX, &targetY);
			} else {
				targetX = flight.X();
				targetY = flight.Y();
			}
		}
		int x, y;
		bool arrived = flight.GetFlightPosition(now, targetX, targetY, &x, &y);
		gAtlas->DrawTile(face, x, y, size, scale, false);
		if (arrived) {
			landingSound = flight.GetLandingSound() ? flight.GetLandingSound() : landingSound;
			flight.Clear();
			m_boardDirty = true;
			// The board drawn this frame still shows the square empty.
			m_panel->GetUI()->RequestRedraw();
		}
	}
	if (landingSound != SOUND_NONE) {
		m_panel->GetUI()->PlaySound(landingSound);
	}
}

void GamePanelDelegate::DrawHeldTile()
{
	if (m_cursor.IsEmpty() || !gGame || !gAtlas) {
		return;
	}
	const char *face;
	if (m_cursor.GetKind() == VirtualTile::KIND_HAND) {
		face = gGame->GetPlayer(gGame->GetLocalPlayer()).GetTileFace(m_cursor.GetHandIndex());
	} else {
		face = gGame->GetBoard().GetCellImage(m_cursor.GetRow(), m_cursor.GetColumn(), false);
	}
	// A little larger than the board's tiles, up to full size; never smaller than they are drawn.
	m_dragScale = std::min(m_zoom * 1.5f, std::max(1.0f, m_zoom));
	int x, y;
	m_panel->GetScreen()->GetMouseState(&x, &y);
	// The tile stays under the pointer where it was taken.
	const SDL_Rect held = GetHeldTileRect(x, y);
	gAtlas->DrawTile(face, held.x, held.y, TileSize(), m_dragScale, false);
	// Over the tile, which covers the square it is carried to.
	DrawLandingSquare();
}

void GamePanelDelegate::DrawLandingSquare()
{
	int x, y;
	m_panel->GetScreen()->GetMouseState(&x, &y);
	const SDL_Rect held = GetHeldTileRect(x, y);
	int row, column;
	if (!m_landingImage || !FindLandingSquare(held.x + held.w / 2, held.y + held.h / 2, &row, &column)) {
		return;
	}
	int squareX, squareY;
	SquareToScreen(row, column, &squareX, &squareY);
	const int size = (int)(TileSize() * m_zoom);
	// A square at the edge of the view shows as much of its mark as the view shows of it.
	SDL_Rect source, view;
	GetBoardView(&source, &view, true);
	source = SDL_Rect{ 0, 0, m_landingImage->Width(), m_landingImage->Height() };
	SDL_Rect destination = { squareX, squareY, size, size };
	if (FrameBuf::ClipImage(view, &source, &destination)) {
		m_panel->GetScreen()->DrawImage(m_landingImage->Texture(), source.x, source.y, source.w, source.h,
			destination.x, destination.y, destination.w, destination.h, true);
	}
}

void GamePanelDelegate::ShowScorePopup(int score)
{
	if (m_popupPhase != 0) {
		EndScorePopup(true);
	}
	if (!m_scoreImage) {
		return;
	}
	char text[32];
	SDL_snprintf(text, sizeof(text), "%d", score);
	const int fontSize = (m_panel->GetScreen()->GetOutputWidth() < BOARD_PIXELS) ? 36 : 72;
	m_scoreText = m_panel->GetUI()->CreateText(text, kScoreFont, fontSize, 0, UIFONT_NORMAL, kScoreColor);
	// The squares of the play just made, which the badge keeps clear of.
	m_popupPlay = SDL_Rect{ 0, 0, 0, 0 };
	const unsigned count = gGame ? gGame->GetBoard().GetLastMove().GetSpans().length() : 0;
	for (unsigned i = 0; i < count; ++i) {
		const MoveSpan &span = gGame->GetBoard().GetLastMove().GetSpans()[i];
		const SDL_Rect squares = { span.column, span.row, span.vertical ? 1 : span.length, span.vertical ? span.length : 1 };
		if (i == 0) {
			m_popupPlay = squares;
		} else {
			SDL_UnionRect(&m_popupPlay, &squares, &m_popupPlay);
		}
	}
	m_popupPhase = 1;
	m_popupStart = SDL_GetTicks();
	m_panel->GetUI()->RequestRedraw();
}

// Returns the badge's scale from 0 to 1, or -1 when the pop-up is over. One late call can pass
// several phases: 1500 milliseconds after the start, 400 and 1000 are taken off, and the remaining
// 100 of 500 give 0.8.
float GamePanelDelegate::AdvanceScorePopup(Uint32 now)
{
	Uint32 elapsed = (now >= m_popupStart) ? now - m_popupStart : 0;
	if (m_popupPhase == 1) {
		if (elapsed <= kPopupGrow) {
			return (float)elapsed / kPopupGrow;
		}
		// The start moves on by the phase's length, not to now, so a late frame doesn't lengthen
		// the whole.
		m_popupStart += kPopupGrow;
		elapsed -= kPopupGrow;
		m_popupPhase = 2;
	}
	if (m_popupPhase == 2) {
		// The last millisecond still belongs to the hold, which is why the redraw is asked for one
		// later.
		if (elapsed <= kPopupHold) {
			// Nothing moves while the badge holds: a frame when the hold is over.
			m_panel->GetUI()->RequestRedrawAt(m_popupStart + kPopupHold + 1);
			return 1.0f;
		}
		m_popupStart += kPopupHold;
		elapsed -= kPopupHold;
		m_popupPhase = 3;
	}
	if (m_popupPhase == 3 && elapsed <= kPopupShrink) {
		return 1.0f - (float)elapsed / kPopupShrink;
	}
	return -1.0f;
}

void GamePanelDelegate::DrawScorePopup()
{
	if (m_popupPhase == 0) {
		return;
	}
	const float scale = AdvanceScorePopup(SDL_GetTicks());
	if (scale < 0.0f) {
		// Over: the next tick ends it, outside the drawing of the panels.
		return;
	}
	FrameBuf *screen = m_panel->GetScreen();
	int middleX, middleY;
	GetScorePopupCentre(&middleX, &middleY);
	for (const UITexture *texture : { m_scoreImage, m_scoreText }) {
		if (!texture) {
			continue;
		}
		const int w = (int)(texture->LogicalWidth() * scale);
		const int h = (int)(texture->LogicalHeight() * scale);
		const int drop = (texture == m_scoreText) ? (int)(4 * scale) : 0;
		texture->Draw(screen, middleX - w / 2, middleY - h / 2 + drop, w, h);
	}
}

void GamePanelDelegate::GetScorePopupCentre(int *x, int *y)
{
	FrameBuf *screen = m_panel->GetScreen();
	int areaTop, areaHeight, areaWidth;
	GetBoardArea(&areaTop, &areaHeight, &areaWidth);
	const int width = screen->GetOutputWidth();
	*x = width / 2;
	*y = areaTop + areaHeight / 2;
	if (m_popupPlay.w <= 0 || !m_scoreImage) {
		return;
	}
	// Beside the play at its full size, above it where there is room, else below, else to one side.
	int left, top, right, bottom;
	SquareToScreen(m_popupPlay.y, m_popupPlay.x, &left, &top);
	SquareToScreen(m_popupPlay.y + m_popupPlay.h, m_popupPlay.x + m_popupPlay.w, &right, &bottom);
	const int w = m_scoreImage->LogicalWidth(), h = m_scoreImage->LogicalHeight();
	const int margin = 8;
	const int acrossX = SDL_max(w / 2, SDL_min(width - w / 2, (left + right) / 2));
	const int downY = SDL_max(areaTop + h / 2, SDL_min(areaTop + areaHeight - h / 2, (top + bottom) / 2));
	if (top - margin - h >= areaTop) {
		*x = acrossX;
		*y = top - margin - h / 2;
	} else if (bottom + margin + h <= areaTop + areaHeight) {
		*x = acrossX;
		*y = bottom + margin + h / 2;
	} else if (left - margin - w >= 0) {
		*x = left - margin - w / 2;
		*y = downY;
	} else if (right + margin + w <= width) {
		*x = right + margin + w / 2;
		*y = downY;
	}
}

SDL_Rect GamePanelDelegate::GetScorePopupRect()
{
	if (!m_scoreImage) {
		return SDL_Rect{ 0, 0, 0, 0 };
	}
	int x, y;
	GetScorePopupCentre(&x, &y);
	const int w = m_scoreImage->LogicalWidth(), h = m_scoreImage->LogicalHeight();
	return SDL_Rect{ x - w / 2, y - h / 2, w, h };
}

void GamePanelDelegate::FinishScorePopup()
{
	if (m_popupPhase != 0) {
		EndScorePopup(true);
	}
}

void GamePanelDelegate::EndScorePopup(bool repeatEvent)
{
	if (m_scoreText) {
		m_panel->GetUI()->FreeText(m_scoreText);
		m_scoreText = nullptr;
	}
	// Reset before the event is handled, so that the handler finds no pop-up running.
	m_popupPhase = 0;
	// The event is handled again now that the pop-up is gone, chosen by the game's present state.
	// Nothing is repeated while the history is browsed or without a game.
	if (repeatEvent && !m_historyMode && gGame) {
		HandleGameEvent(gGame->IsInProgress() ? GameEvent::TurnEnded : GameEvent::GameOver, false);
	}
}
