// The game screen's side of a game against the computer: the computer's think runs on its own
// thread while the screen goes on; its play then flies onto the board from above and scores with
// the same pop-up as a player's, or it swaps or passes.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/ComputerThinker.h"
#include "game/model/PlayFinder.h"
#include "game/model/PlayObserver.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

namespace {

// A decision that comes at once is still shown as thought about for this long, so that the player
// sees whose turn it was.
const Uint32 kLeastThinkTime = 700;

}

bool GamePanelDelegate::IsComputerThinking() const
{
	return gGame && gGame->GetKind() == GameKind::Computer && gGame->GetThinker().IsThinking();
}

void GamePanelDelegate::StopComputerThink()
{
	if (gGame && gGame->GetKind() == GameKind::Computer) {
		gGame->GetThinker().Cancel();
	}
}

void GamePanelDelegate::UpdateComputerTurn()
{
	Game *game = gGame;
	if (!game || !game->IsComputerTurn() || !game->HasTileSet() || game->IsReplaying()) {
		return;
	}
	ComputerThinker &thinker = game->GetThinker();
	if (!thinker.IsThinking()) {
		// Only while the screen shows the live position, with nothing still moving.
		if (m_historyMode || m_popupPhase != 0 || HasFlights()) {
			return;
		}
		ComputerOptions options;
		options.threads = FinderThreadsBesideGame();
		if (thinker.Start(*game, options)) {
			m_thinkStart = SDL_GetTicks();
		}
		return;
	}
	if (!thinker.IsDone()) {
		return;
	}
	if (SDL_GetTicks() - m_thinkStart >= kLeastThinkTime) {
		FinishComputerThink();
	} else {
		m_panel->GetUI()->RequestRedrawAt(m_thinkStart + kLeastThinkTime);
	}
}

bool GamePanelDelegate::FinishComputerThink()
{
	if (!IsComputerThinking()) {
		return false;
	}
	ComputerMove move;
	if (!gGame->GetThinker().TakeMove(move)) {
		// Nothing decided (the search could not be set up): the computer passes.
		move = ComputerMove();
	}
	MakeComputerTurn(move);
	return true;
}

void GamePanelDelegate::MakeComputerTurn(const ComputerMove &move)
{
	Game *game = gGame;
	if (move.kind != FinderTurnKind::Play) {
		int score = 0;
		MakeComputerMove(*game, move, score);
		return;
	}
	int score = 0;
	PlayError laid;
	{
		// Achievements are the player's at this machine: the computer's play counts towards none.
		PlayObserverAside aside;
		laid = LayComputerPlay(*game, move.play, score);
	}
	if (laid != ERROR_NONE) {
		// The game refused what its own finder found: the turn goes on as a pass rather than stop.
		game->EndTurn(0, true, nullptr);
		return;
	}
	// The tiles come in from above the board, as they would from the other player's rack.
	for (unsigned i = 0; i < move.play.count; ++i) {
		int x, y;
		SquareToScreen(move.play.tiles[i].row, move.play.tiles[i].column, &x, &y);
		FlyToSquare(x, -TileSize(), move.play.tiles[i].row, move.play.tiles[i].column);
	}
	CentreOnMove(game->GetBoard().GetCurrentMove(), true);
	if (score != 0) {
		ShowScorePopup(score);
	}
	game->EndTurn(score, false, nullptr);
}
