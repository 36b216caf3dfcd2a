// The game screen's flow between turns and around the ends of a game: the hotseat hand-over,
// the name prompt, history browsing, the tutorial box, quick-saving, recording a finished game,
// the game-over step and the teardown when a game goes away.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/GameHistory.h"
#include "game/model/PlayFinder.h"
#include "game/services/AchievementManager.h"
#include "game/services/NetworkManager.h"
#include "game/services/ScoreList.h"
#include "game/services/ScoreRecord.h"
#include "game/services/TutorialController.h"
#include "game/ui/AnimatingPanel.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/MessageBox.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIManager.h"
#include "utils/Prefs.h"


namespace {

const Uint32 kTutorialSlideTime = 500;
// How long the search for a play may hold the screen when a solo player cannot swap.
const Uint32 kStuckSearchBudgetMs = 500;

// "Player%d" of the player to move (2 when nobody is).
void GetPlayerPrefKey(char *key, size_t size)
{
	SDL_snprintf(key, size, "Player%d", gGame ? gGame->GetCurrentPlayer() : NO_PLAYER);
}

// The tutorial step being shown; null outside a tutorial with steps.
const TutorialStep *GetCurrentTutorialStep(Game *game)
{
	TutorialController *tutor = GetTutorialController(game);
	return tutor ? tutor->GetStep(tutor->GetCurrentStep()) : nullptr;
}

}

void GamePanelDelegate::HandOverTurn()
{
	QuickSaveIfPending();
	if (m_popupPhase != 0) {
		// The end of the pop-up repeats the event.
		return;
	}
	Game *game = gGame;
	if (!game || game->GetKind() != GameKind::Hotseat) {
		NextTurnStep();
		return;
	}
	if (game->GetPlayer(game->GetCurrentPlayer()).GetName()[0] == '\0' && game->GetTurn() == 0) {
		// Unnamed players start without a hand-over.
		NextTurnStep();
		return;
	}
	m_handOver = true;
	// The next player starts without the last one's keyboard cursor.
	HideBoardCursor();
	m_panel->GetUI()->PlaySound(SOUND_TURN);
	ShowHandOverBox();
}

void GamePanelDelegate::ShowHandOverBox()
{
	Game *game = gGame;
	if (!game) {
		return;
	}
	const char *name = game->GetPlayer(game->GetCurrentPlayer()).GetName();
	char message[1024];
	if (name[0] != '\0') {
		SDL_snprintf(message, sizeof(message), "Waiting for %s...", name);
	} else {
		SDL_strlcpy(message, "Waiting for next player...", sizeof(message));
	}
	// The second button leaves the game (quick-saved) for the menu, and says so.
	ShowMessage(message, "Okay", "hotseat_ready", "Main Menu", "done");
}

void GamePanelDelegate::NextTurnStep()
{
	m_handOver = false;
	Game *game = gGame;
	if (game && (game->GetKind() == GameKind::Hotseat || game->GetKind() == GameKind::Network) &&
	    IsLocalTurn(game)) {
		CentreOnMove(game->GetBoard().GetLastMove(), false);
	}
	OfferEndWhenStuck();
}

void GamePanelDelegate::OfferEndWhenStuck()
{
	Game *game = gGame;
	// Play & Pass and network games end when every player has passed; solo has no pass. While
	// the bags hold tiles a rack is full and can be swapped.
	// A new game waits for its tile set with empty bags and no hand: nothing is stuck yet.
	if (!game || !game->HasTileSet() || game->GetKind() != GameKind::Solo || !game->IsInProgress() || game->IsReplaying() ||
	    m_historyMode || !IsLocalTurn(game) ||
	    game->GetTileSet().OperatorsLeft() + game->GetTileSet().NumbersLeft() > 0) {
		return;
	}
	FinderOptions options;
	options.maxPlays = 1;
	// A search cut short proves nothing: the player is then left to look.
	options.budgetMs = kStuckSearchBudgetMs;
	FinderResult result;
	if (!FindPlays(*game, options, result) || !result.exhaustive || result.plays.length() > 0) {
		return;
	}
	ShowMessage("None of your tiles can be played, and there are no tiles left to swap. "
		"End the game? The points in your hand will be deducted from your score.",
		"Not Yet", nullptr, "End Game", "end_game_confirmed");
}

void GamePanelDelegate::PromptPlayerName()
{
	UIManager *ui = m_panel->GetUI();
	UIDialog *dialog = ui->GetPanel<UIDialog>("entername");
	if (!dialog || ui->IsPanelShown(dialog)) {
		return;
	}
	dialog->SetInitCallback(InitNameDialog, this);
	dialog->SetDoneCallback(DoneNameDialog, this);
	ui->ShowPanel(dialog);
}

void GamePanelDelegate::InitNameDialog(void *data, UIDialog *dialog)
{
	(void)data;
	UIElementEditbox *editbox = dialog->GetElement<UIElementEditbox>("name");
	if (!editbox) {
		return;
	}
	char key[32];
	GetPlayerPrefKey(key, sizeof(key));
	editbox->SetText(gPrefs ? gPrefs->GetString(key, "") : "");
	editbox->SetFocus(true);
}

void GamePanelDelegate::DoneNameDialog(void *data, UIDialog *dialog, int status)
{
	(void)data;
	(void)status;
	UIElementEditbox *editbox = dialog->GetElement<UIElementEditbox>("name");
	Game *game = gGame;
	if (!editbox || !game) {
		return;
	}
	const char *name = editbox->GetText() ? editbox->GetText() : "";
	char key[32];
	GetPlayerPrefKey(key, sizeof(key));
	game->GetPlayer(game->GetCurrentPlayer()).SetName(name);
	game->SendGameEvent(GameEvent::BoardChanged);
	if (gPrefs) {
		gPrefs->SetString(key, name);
		gPrefs->Save();
	}
}

void GamePanelDelegate::SetHistoryMode(bool on)
{
	m_historyMode = on;
	ShowElement(m_historyBar, on);
	Game *game = gGame;
	if (!on && game && game->GetKind() != GameKind::Tutorial) {
		// Leaving returns to the live position. Entering keeps where the history stands: the live
		// position during play, the saved one in a game that was saved stepped back.
		game->GetBoard().GetHistory()->StepToEnd();
	}
	m_boardDirty = true;
}

void GamePanelDelegate::ShowTutorialStepText()
{
	const TutorialStep *step = gGame ? GetCurrentTutorialStep(gGame) : nullptr;
	if (!step) {
		return;
	}
	SetElementText(m_tutorialMessage, step->GetText());
	if (step->GetTitle()) {
		SetElementText(m_tutorialTitle, step->GetTitle());
	}
}

void GamePanelDelegate::HistoryForward()
{
	Game *game = gGame;
	if (!game || m_historyForwardPending || m_historyBackPending) {
		return;
	}
	GameHistory *history = game->GetBoard().GetHistory();
	if (game->GetKind() == GameKind::Tutorial) {
		TutorialController *tutor = GetTutorialController(game);
		if (tutor->GetCurrentStep() >= tutor->GetStepCount() - 1) {
			return;
		}
		const bool relaid = tutor->Next(true, true);
		ShowTutorialStepText();
		if (!relaid) {
			return;
		}
	} else {
		if (history->GetPosition() >= history->GetMoveCount() - 1) {
			return;
		}
		history->StepForward(false);
	}
	StartHistoryAnimation(true);
	MoveData move;
	if (history->GetMove(history->GetPosition(), move)) {
		CentreOnMove(move, true);
	}
}

void GamePanelDelegate::HistoryBack()
{
	Game *game = gGame;
	if (!game || m_historyForwardPending || m_historyBackPending) {
		return;
	}
	GameHistory *history = game->GetBoard().GetHistory();
	const bool tutorial = game->GetKind() == GameKind::Tutorial;
	TutorialController *tutor = tutorial ? GetTutorialController(game) : nullptr;
	if (tutorial ? tutor->GetCurrentStep() <= 0 : history->GetPosition() < 0) {
		return;
	}
	const TutorialStep *step = tutorial ? GetCurrentTutorialStep(game) : nullptr;
	if (!tutorial || (step && step->IsReplay())) {
		StartHistoryAnimation(false);
		const int previous = history->GetPosition() - 1;
		MoveData move;
		if (history->GetMove(previous, move)) {
			CentreOnMove(move, true);
		} else {
			m_centreX = m_panStartX = 384.0f;
			m_centreY = m_panStartY = 384.0f;
		}
		history->ShowMove(previous);
	}
	if (tutorial) {
		tutor->Back(true, false);
		ShowTutorialStepText();
	}
}

void GamePanelDelegate::StartHistoryAnimation(bool forward)
{
	m_historyForwardPending = forward;
	m_historyBackPending = !forward;
	Game *game = gGame;
	if (!game) {
		return;
	}
	if (game->GetKind() == GameKind::Tutorial) {
		const TutorialStep *step = GetCurrentTutorialStep(game);
		if (!step || !step->IsReplay()) {
			return;
		}
	}
	const GameHistory *history = game->GetBoard().GetHistory();
	const array<PlacedTile> *tiles = history->GetMoveTiles(history->GetPosition());
	if (!tiles) {
		return;
	}
	const int size = TileSize();
	const bool vertical = tiles->length() >= 2 && (*tiles)[0].column == (*tiles)[1].column;
	for (unsigned i = 0; i < tiles->length(); ++i) {
		const int row = (*tiles)[i].row, column = (*tiles)[i].column;
		int x, y;
		SquareToScreen(row, column, &x, &y);
		// In from (or out to) the edge the move runs away from.
		if (vertical) {
			x = -size;
		} else {
			y = -size;
		}
		if (forward) {
			FlyToSquare(x, y, row, column);
		} else {
			FlyOffSquare(x, y, row, column);
		}
	}
}

void GamePanelDelegate::HistoryDone()
{
	Game *game = gGame;
	if (!game) {
		return;
	}
	if (game->GetKind() == GameKind::Tutorial) {
		m_tutorialAnimator->SetCallback(new AnimationCallback<GamePanelDelegate>(this, &GamePanelDelegate::LeaveToMenu));
		m_tutorialAnimator->MoveTo(0, 0, kTutorialSlideTime);
		return;
	}
	if (!game->IsInProgress()) {
		LeaveGame();
		return;
	}
	SetHistoryMode(false);
	CentreOnMove(game->GetBoard().GetLastMove(), false);
	if (game->GetKind() == GameKind::Network && gNetwork) {
		gNetwork->RefreshGame(game);
	}
}

void GamePanelDelegate::ShowTutorialArea(bool on)
{
	SetHistoryMode(on);
	ShowElement(m_tutorialBottom, on);
	ShowElement(m_tutorialHandle, on);
	m_tutorialArea->SetHeight(m_tutorialBoxHeight);
	m_tutorialAnimator->SetCallback(nullptr);
	if (on) {
		m_tutorialAnimator->MoveTo(0, -m_tutorialArea->Height(), kTutorialSlideTime);
	} else {
		// Put away at once, also in the middle of a slide.
		m_tutorialAnimator->Stop();
		m_tutorialAnimator->MoveTo(0, 0, 0);
	}
}

void GamePanelDelegate::PresentTutorial()
{
	if (IsPracticeGame(gGame)) {
		PresentPractice();
		return;
	}
	ShowTutorialStepText();
	ShowTutorialArea(true);
	StartHistoryAnimation(true);
}

void GamePanelDelegate::QuickSaveIfPending()
{
	Game *game = gGame;
	// A tutorial is started afresh from the menu, never resumed: it takes no quick-save.
	if (m_quickSavePending && game && game->GetKind() != GameKind::Network &&
	    game->GetKind() != GameKind::Tutorial && game->QuickSave()) {
		char name[260];
		GetQuickSaveName(game->GetKind(), name, sizeof(name));
		if (gPrefs) {
			gPrefs->SetString("QuickSave", name);
			gPrefs->Save();
		}
	}
	m_quickSavePending = false;
}

void GamePanelDelegate::RecordFinishedGame()
{
	Game *game = gGame;
	if (!game || !game->HasProgress()) {
		return;
	}
	SaveFinishedGame();
	if (gScoreList) {
		gScoreList->RecordGame(*game, true);
	}
}

void GamePanelDelegate::SaveFinishedGame()
{
	char name[32];
	SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)gGame->GetId());
	gGame->SaveToFile(name);
}

void GamePanelDelegate::ReportFinishedGame()
{
	Game *game = gGame;
	if (!game || !gAchievements) {
		return;
	}
	if (game->GetKind() == GameKind::Solo) {
		const int score = game->GetPlayer(0).GetScore();
		gAchievements->ReportSoloGame(score,
			ComputeSkill(score, game->GetTurn(), (uint32_t)game->GetPlayerCount()), game->GetTileSet().GetName());
	}
	if (game->GetKind() == GameKind::Network && game->GetWinner() == game->GetLocalPlayer() &&
		game->GetStanding(game->GetLocalPlayer()) == STANDING_AHEAD) {
		gAchievements->Progress(WIN_NETWORK_GAME, 1, nullptr);
	}
}

void GamePanelDelegate::GameOverStep()
{
	QuickSaveIfPending();
	if (m_popupPhase != 0) {
		return;
	}
	Game *game = gGame;
	if (!game) {
		return;
	}
	if (game->GetBoard().IsFirstPlay()) {
		LeaveGame();
	} else {
		m_panel->GetUI()->ShowPanel("gameover");
	}
}

void GamePanelDelegate::TearDown()
{
	StopComputerThink();
	ClearHint();
	SetHistoryMode(false);
	ShowTutorialArea(false);
	QuickSaveIfPending();
	m_handOver = false;
	m_cursor.Clear();
	HideBoardCursor();
	LandAllFlights();
	m_historyForwardPending = false;
	m_historyBackPending = false;
	if (m_popupPhase != 0) {
		// The game is going away: its turn needs no more steps.
		EndScorePopup(false);
	}
	UIManager *ui = m_panel->GetUI();
	ui->HideOverlayPanels();
	ui->ShowPanel("network_notification");
}
