// The game screen's zoom that players find: the mouse wheel and a trackpad's pinch zoom about the
// point under the pointer, the zoom buttons on the board about the middle of the view, and the
// pointer shows where the board can be dragged to pan.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

#include <algorithm>
#include <cmath>

namespace {

// One notch of the wheel, or one press of a zoom button, zooms by this factor.
const float kZoomStep = 1.25f;
// A trackpad's pinch reports the change of the fingers' distance as a part of the pad's diagonal;
// fingers about a third of it apart double the zoom by doubling their distance.
const float kPinchGain = 3.0f;

}

float GamePanelDelegate::MaxZoom() const
{
	return std::max(FitZoom(), HandZoom());
}

bool GamePanelDelegate::CanZoomIn() const
{
	return m_zoom < MaxZoom() * 0.999f;
}

void GamePanelDelegate::ZoomAbout(int x, int y, float zoom)
{
	// The board point under (x, y), which is to stay there.
	float boardX, boardY;
	if (!ScreenToBoardPoint(x, y, &boardX, &boardY)) {
		return;
	}
	SDL_Rect source, view;
	zoom = std::min(zoom, MaxZoom());
	m_panning = false;
	if (zoom <= FitZoom() * 1.001f) {
		m_zoomed = false;
	} else {
		m_zoomed = true;
		m_zoom = zoom;
		GetBoardView(&source, &view, false);
		m_centreX += (view.x + boardX * m_zoom - x) / m_zoom;
		m_centreY += (view.y + boardY * m_zoom - y) / m_zoom;
	}
	// The limits and the clamping take effect now, into the centre.
	GetBoardView(&source, &view, false);
	m_panel->GetUI()->RequestRedraw();
}

void GamePanelDelegate::ZoomStep(int steps)
{
	SDL_Rect source, view;
	GetBoardView(&source, &view, true);
	ZoomAbout(view.x + view.w / 2, view.y + view.h / 2, m_zoom * std::pow(kZoomStep, (float)steps));
}

void GamePanelDelegate::ZoomToFit()
{
	m_zoomed = false;
	m_panning = false;
	m_panel->GetUI()->RequestRedraw();
}

bool GamePanelDelegate::IsOverBoard(int x, int y)
{
	SDL_Rect source, view;
	GetBoardView(&source, &view, true);
	const SDL_Point point = { x, y };
	return SDL_PointInRect(&point, &view);
}

bool GamePanelDelegate::HandleWheel(const SDL_MouseWheelEvent &wheel)
{
	int x, y;
	m_panel->GetScreen()->GetMouseState(&x, &y);
	float steps = wheel.preciseY;
	if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
		steps = -steps;
	}
	if (steps == 0.0f || !gGame || !IsOverBoard(x, y)) {
		return false;
	}
	ZoomAbout(x, y, m_zoom * std::pow(kZoomStep, steps));
	UpdatePointerShape(x, y);
	return true;
}

bool GamePanelDelegate::HandlePinch(const SDL_MultiGestureEvent &gesture)
{
	// A touch screen's fingers pinch through their own events.
	if (gesture.numFingers != 2 || m_pinchDistance > 0.0f || gesture.dDist == 0.0f || !gGame) {
		return false;
	}
	FrameBuf *screen = m_panel->GetScreen();
	int width, height, x, y;
	screen->GetWindowSize(&width, &height);
	screen->ConvertWindowPosition((int)(gesture.x * width), (int)(gesture.y * height), &x, &y);
	if (!IsOverBoard(x, y)) {
		screen->GetMouseState(&x, &y);
	}
	ZoomAbout(x, y, m_zoom * std::max(0.5f, 1.0f + kPinchGain * gesture.dDist));
	return true;
}

bool GamePanelDelegate::IsScreenCovered() const
{
	const array<UIPanel *> &visible = m_panel->GetUI()->GetVisiblePanels();
	bool above = false;
	for (UIPanel *panel : visible) {
		if (above && (panel->IsFullscreen() || panel->IsA(UIDialog::GetType()))) {
			return true;
		}
		above = above || panel == m_panel;
	}
	return false;
}

void GamePanelDelegate::UpdatePointerShape(int x, int y)
{
	bool pan = (m_gesture == GESTURE_PAN);
	if (!pan && m_cursor.IsEmpty() && m_zoomed && gGame && !IsScreenCovered()) {
		int row, column;
		const bool movable = !m_historyMode && IsLocalTurn(gGame) && ScreenToSquare(x, y, &row, &column) &&
			gGame->GetBoard().IsPlacedThisTurn(row, column);
		pan = !movable && IsOverBoard(x, y) && !m_tutorialArea->ContainsPoint(x, y);
	}
	if (pan && !m_panCursor) {
		// Null without a mouse pointer of the system's own (then the pointer stays as it is).
		m_panCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
	}
	SDL_Cursor *wanted = (pan && m_panCursor) ? m_panCursor : SDL_GetDefaultCursor();
	if (wanted && wanted != SDL_GetCursor()) {
		SDL_SetCursor(wanted);
	}
}

void GamePanelDelegate::GivePointerToCover()
{
	if (m_panCursor && SDL_GetCursor() == m_panCursor && IsScreenCovered()) {
		SDL_SetCursor(SDL_GetDefaultCursor());
	}
}
