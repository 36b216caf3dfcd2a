// The play being laid, judged while it is laid: the points it would score and the look of the Play
// button that tells a play, an expression worth 0 and a placement that can't be played apart; and,
// once a play is refused, the marks on the squares at fault and the message that names them.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/PlayFinderCheck.h"
#include "game/ui/MessageBox.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UITexture.h"

namespace {

// The Play button's images and label for each verdict but VERDICT_NONE: the button is disabled
// then (nothing laid, or not this player's turn), so only its own label comes back.
struct PlayLook
{
	const char *normal;
	const char *pressed;
	const char *label;
};
const PlayLook kPlayLooks[] = {
	{ "dialog_button_play_valid_normal", "dialog_button_play_valid_pressed", "Play for %d" },
	{ "dialog_button_play_zero_normal", "dialog_button_play_zero_pressed", "Play for 0" },
	{ "dialog_button_play_invalid_normal", "dialog_button_play_invalid_pressed", "Not a valid play" },
};

// The chip beside the play that shows its points: its font, and its height and gap as parts of a
// square.
const char kChipFont[] = "OpenSans-Bold";
const Uint32 kChipInk = 0xFFFFFFFF;
const float kChipHeight = 0.8f;
const float kChipGap = 0.08f;

}

bool GamePanelDelegate::IsLaidPlayJudged() const
{
	const Game *game = gGame;
	if (!game || game != m_judgedGame || game->GetTurn() != m_judgedTurn) {
		return false;
	}
	const Board &board = game->GetBoard();
	const array<BoardPos> &placed = board.GetPlaced();
	if (placed.length() != m_judgedTiles.length()) {
		return false;
	}
	for (unsigned i = 0; i < placed.length(); ++i) {
		const Tile &tile = board.GetTile(placed[i].row, placed[i].column);
		const JudgedTile &judged = m_judgedTiles[i];
		if (!(judged.square == placed[i]) || judged.symbol != tile.GetSymbol() || judged.flags != tile.GetFlags()) {
			return false;
		}
	}
	return true;
}

void GamePanelDelegate::UpdatePlayVerdict()
{
	Game *game = gGame;
	const bool judging = game && game->HasTileSet() && !m_historyMode && IsLocalTurn(game) &&
		game->GetBoard().GetPlaced().length() > 0;
	if (!judging) {
		m_verdict = VERDICT_NONE;
		m_verdictScore = 0;
		m_judgedGame = nullptr;
		m_judgedTiles.clear();
		ClearFaultMarks();
	} else if (!IsLaidPlayJudged()) {
		const Board &board = game->GetBoard();
		m_judgedGame = game;
		m_judgedTurn = game->GetTurn();
		m_judgedTiles.clear();
		for (const BoardPos &square : board.GetPlaced()) {
			const Tile &tile = board.GetTile(square.row, square.column);
			m_judgedTiles.add(JudgedTile{ square, tile.GetSymbol(), tile.GetFlags() });
		}
		// A scratch copy of the position, so that the game itself never changes.
		PlayChecker checker(*game);
		int score = 0;
		const PlayError error = checker.ValidateLaid(board, score, nullptr);
		m_verdict = (error == ERROR_NONE) ? VERDICT_VALID : (error == ERROR_EXPRESSION_ONLY) ? VERDICT_ZERO : VERDICT_INVALID;
		m_verdictScore = score;
		// The marks of a refusal belong to the tiles that were refused.
		ClearFaultMarks();
	}
	ShowPlayLook();
}

void GamePanelDelegate::ShowPlayLook()
{
	if (m_verdict == m_playLook && m_verdictScore == m_playLookScore) {
		return;
	}
	UIElementButton *button = m_panel->GetElement<UIElementButton>("play_button");
	if (!button) {
		return;
	}
	if (!m_playLabel) {
		// The button's own label, for when nothing is judged.
		m_playLabel = SDL_strdup(button->GetText() ? button->GetText() : "");
	}
	const bool judged = m_verdict != VERDICT_NONE;
	const PlayLook &look = kPlayLooks[judged ? m_verdict - VERDICT_VALID : 0];
	if (judged && m_verdict != m_playLook) {
		button->SetStateImage(UIElementButton::STATE_NORMAL, look.normal);
		button->SetStateImage(UIElementButton::STATE_PRESSED, look.pressed);
	}
	if (judged) {
		char label[64];
		SDL_snprintf(label, sizeof(label), look.label, m_verdictScore);
		button->SetText(label);
	} else {
		button->SetText(m_playLabel);
	}
	m_playLook = m_verdict;
	m_playLookScore = m_verdictScore;
}

void GamePanelDelegate::MarkFault()
{
	// The marks stay until the tiles they belong to change.
	UpdatePlayVerdict();
	m_faultMarked = m_fault.squares.length() > 0;
	m_boardDirty = true;
}

void GamePanelDelegate::ShowRefusal(PlayError error)
{
	Game *game = gGame;
	MarkFault();
	char message[1024];
	DescribePlayFault(error, m_fault, game->GetBoard(), message, sizeof(message));
	ShowMessage(message, "Okay");
	SDL_Rect marked, box;
	if (GetFaultArea(&marked)) {
		KeepMessageClearOf(marked, GetTutorialBoxArea(&box) ? &box : nullptr);
	}
}

void GamePanelDelegate::ClearFaultMarks()
{
	if (m_faultMarked) {
		m_faultMarked = false;
		m_boardDirty = true;
	}
}

bool GamePanelDelegate::GetFaultArea(SDL_Rect *area)
{
	return m_faultMarked && GetSquaresArea(m_fault.squares, area);
}

bool GamePanelDelegate::GetSquaresArea(const array<BoardPos> &squares, SDL_Rect *area)
{
	const int size = (int)(TileSize() * m_zoom);
	for (unsigned i = 0; i < squares.length(); ++i) {
		SDL_Rect square;
		SquareToScreen(squares[i].row, squares[i].column, &square.x, &square.y);
		square.w = square.h = size;
		if (i == 0) {
			*area = square;
		} else {
			SDL_UnionRect(area, &square, area);
		}
	}
	return squares.length() > 0;
}

bool GamePanelDelegate::GetTutorialBoxArea(SDL_Rect *area)
{
	if (m_tutorialArea->Y() >= m_bottomBar->Y()) {
		return false;
	}
	*area = SDL_Rect{ m_tutorialArea->X(), m_tutorialArea->Y(), m_tutorialArea->Width(), m_bottomBar->Y() - m_tutorialArea->Y() };
	return true;
}

void GamePanelDelegate::PlaceClearOfTutorialBox(UIDialog *dialog)
{
	SDL_Rect box;
	if (GetTutorialBoxArea(&box)) {
		KeepDialogClearOf(dialog, box);
	} else if (dialog) {
		dialog->SetAnchor(dialog->GetAnchorFrom(), dialog->GetAnchorTo(), dialog->GetAnchor(), dialog->GetAnchorOffsetX(), 0);
	}
}

void GamePanelDelegate::DrawFaultMarks(int size)
{
	if (!m_faultMarked || !m_faultImage) {
		return;
	}
	FrameBuf *screen = m_panel->GetScreen();
	for (const BoardPos &square : m_fault.squares) {
		m_faultImage->Draw(screen, BOARD_FRAME + square.column * size, BOARD_FRAME + square.row * size, size, size);
	}
}

void GamePanelDelegate::FreeScoreChip()
{
	if (m_chipText) {
		m_panel->GetUI()->FreeText(m_chipText);
		m_chipText = nullptr;
	}
}

bool GamePanelDelegate::FindChipSquare(int *row, int *column, bool *before) const
{
	const Board &board = gGame->GetBoard();
	const array<BoardPos> &placed = board.GetPlaced();
	const bool vertical = placed.length() > 1 && placed[0].column == placed[1].column;
	const int rowStep = vertical ? 1 : 0, columnStep = vertical ? 0 : 1;
	// The first empty square after the line the play makes, else the one before it.
	int r = placed[placed.length() - 1].row, c = placed[placed.length() - 1].column;
	while (IsOnBoard(r, c) && !board.GetTile(r, c).IsEmpty()) {
		r += rowStep;
		c += columnStep;
	}
	*before = !IsOnBoard(r, c);
	if (*before) {
		r = placed[0].row;
		c = placed[0].column;
		while (IsOnBoard(r, c) && !board.GetTile(r, c).IsEmpty()) {
			r -= rowStep;
			c -= columnStep;
		}
	}
	*row = r;
	*column = c;
	return IsOnBoard(r, c);
}

void GamePanelDelegate::DrawScoreChip()
{
	// On the play itself, in the colour of the Play button: what it would score now.
	UITexture *background = (m_verdict == VERDICT_VALID) ? m_chipImages[0] : (m_verdict == VERDICT_ZERO) ? m_chipImages[1] : nullptr;
	int row, column;
	bool before;
	if (!background || !gGame || !m_cursor.IsEmpty() || HasFlights() || !FindChipSquare(&row, &column, &before)) {
		return;
	}
	const int size = (int)(TileSize() * m_zoom);
	const int height = (int)(size * kChipHeight);
	const int fontSize = SDL_max(11, height * 3 / 5);
	char label[16];
	SDL_snprintf(label, sizeof(label), "+%d", m_verdictScore);
	if (!m_chipText || m_chipScore != m_verdictScore || m_chipFontSize != fontSize) {
		FreeScoreChip();
		m_chipText = m_panel->GetUI()->CreateText(label, kChipFont, fontSize, 0, UIFONT_NORMAL, kChipInk);
		m_chipScore = m_verdictScore;
		m_chipFontSize = fontSize;
	}
	if (!m_chipText) {
		return;
	}
	int x, y;
	SquareToScreen(row, column, &x, &y);
	const int width = SDL_max(height, m_chipText->LogicalWidth() + height / 2);
	const int gap = (int)(size * kChipGap);
	// A chip wider than its square grows away from the play, so it never covers the play's first tile.
	const bool growLeft = before && gGame->GetBoard().GetPlaced()[0].row == row;
	const SDL_Rect chip = { growLeft ? x + size - gap - width : x + gap, y + (size - height) / 2, width, height };
	// Only where the board shows: never over the bars.
	SDL_Rect source, view;
	GetBoardView(&source, &view, true);
	if (!SDL_HasIntersection(&chip, &view) || chip.y < view.y || chip.y + chip.h > view.y + view.h) {
		return;
	}
	FrameBuf *screen = m_panel->GetScreen();
	background->Draw(screen, chip.x, chip.y, chip.w, chip.h);
	m_chipText->Draw(screen, chip.x + (chip.w - m_chipText->LogicalWidth()) / 2,
		chip.y + (chip.h - m_chipText->LogicalHeight()) / 2 - height / 16, m_chipText->LogicalWidth(), m_chipText->LogicalHeight());
}
