#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/GameHistory.h"
#include "game/model/MoveReviewer.h"
#include "game/services/NetworkManager.h"
#include "game/services/ScoreRecord.h"
#include "game/services/TutorialController.h"
#include "game/ui/AnimatingPanel.h"
#include "game/ui/MessageBox.h"
#include "game/ui/PlayerNames.h"
#include "game/ui/SumletUI.h"
#include "screenlib/UIManager.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/ScaledTextureCache.h"
#include "screenlib/UIContainer.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UITexture.h"
#include "utils/ReportError.h"

GamePanelDelegate::GamePanelDelegate(UIPanel *panel) : UIPanelDelegate(panel)
{
}

GamePanelDelegate::~GamePanelDelegate()
{
	// A hidden panel's callback is already the one that drops events; a panel destroyed while
	// shown (or unregistered first, as the manager's destruction does) must not leave a callback
	// pointing at it.
	if (gGameEventCallback && gGameEventCallback->Calls(this)) {
		SetGameEventCallback(nullptr);
	}
	UIManager *ui = m_panel->GetUI();
	if (m_scoreText) {
		ui->FreeText(m_scoreText);
	}
	if (m_scoreImage) {
		ui->FreeImage(m_scoreImage);
	}
	if (m_faultImage) {
		ui->FreeImage(m_faultImage);
	}
	FreeScoreChip();
	for (UITexture *image : { m_tableImage, m_boardShadow, m_chipImages[0], m_chipImages[1] }) {
		if (image) {
			ui->FreeImage(image);
		}
	}
	if (m_landingImage) {
		ui->FreeImage(m_landingImage);
	}
	if (m_panCursor) {
		SDL_FreeCursor(m_panCursor);
	}
	SDL_free(m_playLabel);
	delete m_boardView;
	if (m_boardTarget) {
		m_panel->GetScreen()->FreeRenderTarget(m_boardTarget);
	}
	delete m_tutorialAnimator;
	delete m_emptyBoard;
}

bool GamePanelDelegate::OnLoad()
{
	m_quickSavePending = false;
	m_handOver = false;
	m_historyMode = false;
	m_historyForwardPending = false;
	m_historyBackPending = false;
	m_boardDirty = true;

	const char *panelName = m_panel->GetName();
	m_statusArea = m_panel->GetElement<UIBaseElement>("status_area");
	m_thisPlayer = m_panel->GetElement<UIElement>("this_player");
	m_thisScore = m_panel->GetElement<UIElement>("this_score");
	m_thisTurn = m_panel->GetElement<UIElement>("this_turn");
	m_otherPlayer = m_panel->GetElement<UIElement>("other_player");
	m_otherScore = m_panel->GetElement<UIElement>("other_score");
	m_otherTurn = m_panel->GetElement<UIElement>("other_turn");
	m_tilesLeft = m_panel->GetElement<UIElement>("tiles_left");
	m_tilesLeftLabel = m_panel->GetElement<UIElement>("tiles_left_label");
	m_otherTurnX = m_otherTurn ? m_otherTurn->GetAnchorOffsetX() : 0;
	m_statusFitted.clear();
	m_previousMove = m_panel->GetElement<UIElement>("previous_move");
	m_historyBar = m_panel->GetElement<UIBaseElement>("history_bar");
	m_topBar = m_panel->GetElement<UIBaseElement>("top_bar");
	if (!m_topBar) {
		ReportError("Couldn't find the top_bar element in %s\n", panelName);
		return false;
	}
	m_bottomBar = m_panel->GetElement<UIBaseElement>("bottom_bar");
	if (!m_bottomBar) {
		ReportError("Couldn't find the bottom_bar element in %s\n", panelName);
		return false;
	}
	m_tutorialArea = m_panel->GetElement<UIBaseElement>("tutorial_area");
	if (!m_tutorialArea) {
		ReportError("Couldn't find create 'tutorial_area' element in %s\n", panelName);
		return false;
	}
	m_zoomButtons = m_panel->GetElement<UIContainer>("zoom_buttons");
	m_tutorialHandle = m_panel->GetElement<UIBaseElement>("tutorial_handle");
	m_tutorialTitle = m_panel->GetElement<UIElement>("tutorial_title");
	m_tutorialMessage = m_panel->GetElement<UIElement>("tutorial_message");
	m_tutorialBottom = m_panel->GetElement<UIBaseElement>("tutorial_bottom");
	m_tutorialFeedback = m_panel->GetElement<UIElement>("tutorial_feedback");
	m_tutorialBoxHeight = m_tutorialArea->Height();
	for (int i = 0; i < NUM_HAND_SLOTS; ++i) {
		char name[16];
		SDL_snprintf(name, sizeof(name), "tile%d", i + 1);
		m_handSlots[i] = m_panel->GetElement<UIElement>(name);
	}

	delete m_tutorialAnimator;
	m_tutorialAnimator = new AnimatingPanel(m_tutorialArea);

	FrameBuf *screen = m_panel->GetScreen();
	delete m_boardView;
	m_boardView = new ScaledTextureCache(screen);
	SDL_Rect source, destination;
	GetBoardView(&source, &destination, false);
	if (!FitBoardTarget()) {
		const int side = BoardTargetSide(m_zoom, RenderScale(screen));
		ReportError("Couldn't create %dx%d render target\n", side, side);
		return false;
	}
	m_scoreImage = m_panel->GetUI()->LoadImage("score");
	m_faultImage = m_panel->GetUI()->LoadImage("fault_mark");
	m_landingImage = m_panel->GetUI()->LoadImage("landing_mark");
	m_tableImage = m_panel->GetUI()->LoadImage("table");
	m_chipImages[0] = m_panel->GetUI()->LoadImage("dialog_button_play_valid_normal");
	m_chipImages[1] = m_panel->GetUI()->LoadImage("dialog_button_play_zero_normal");
	m_boardShadow = m_panel->GetUI()->LoadImage("board_shadow");
	if (m_boardShadow) {
		m_boardShadow->SetSliceBorder(m_boardShadow->LogicalWidth() / 3);
	}
	m_popupPhase = 0;
	m_scoreText = nullptr;
	return true;
}

void GamePanelDelegate::OnShow()
{
	SetGameEventCallback(new ObjectGameEventCallback<GamePanelDelegate>(this,
		&GamePanelDelegate::HandleGameEventFromGame));
	// The whole board at first sight.
	ResetView();
	UpdateSoundButton();

	if (!gGame) {
		// Nor over a panel shown before this one, which put the menu away (the lobby that a
		// network quick-save opens at start-up).
		UIManager *ui = m_panel->GetUI();
		if (!(gNetwork && gNetwork->waitingForGame) && ui->GetCurrentPanel() == m_panel) {
			ui->ShowPanel("main");
		}
		return;
	}
	HandleGameEvent(GameEvent::Opened, false);
}

void GamePanelDelegate::OnHide()
{
	StopComputerThink();
	SetGameEventCallback(new FunctionGameEventCallback(nullptr, nullptr));
}

// Whether a game that has just ended sounds won: Play & Pass always has its winner at this
// computer; otherwise the local player must be ahead (a solo game, unless resigned, always is).
static bool HasLocalWinner(const Game *game)
{
	return game->GetKind() == GameKind::Hotseat || game->GetStanding(game->GetLocalPlayer()) == STANDING_AHEAD;
}

bool GamePanelDelegate::IsQuickSaveWanted(const Game *game, bool fromGame) const
{
	// A game finished elsewhere and opened for review is nobody's quick-save.
	return game && game->HasTileSet() && !game->IsRecorded() && !m_historyMode && (game->IsInProgress() || fromGame);
}

void GamePanelDelegate::HandleGameEvent(GameEvent event, bool fromGame)
{
	Game *game = gGame;
	m_quickSavePending = IsQuickSaveWanted(game, fromGame);
	m_boardDirty = true;
	m_panel->GetUI()->RequestRedraw();
	UpdateButtons();
	if (!game) {
		return;
	}

	switch (event) {
	case GameEvent::Opened:
		if (game->GetKind() == GameKind::Solo || game->GetKind() == GameKind::Computer) {
			game->EnableMoveReviews();
		}
		if (!game->IsInProgress() || game->IsReplaying()) {
			// A finished game opened for review, or one saved stepped back: it takes the history
			// controls to browse it, and leaving them resumes play at the live position.
			SetHistoryMode(true);
		}
		if (gNetwork) {
			gNetwork->CancelNetwork();
		}
		if (UIPanel *main = m_panel->GetUI()->GetPanel("main", false)) {
			m_panel->GetUI()->HidePanel(main);
		}
		m_gesture = GESTURE_NONE;
		HideBoardCursor();
		CentreOnMove(game->GetBoard().GetLastMove(), false);
		if (!game->IsInProgress()) {
			HandleGameEvent(GameEvent::GameOver, false);
		} else if (game->GetKind() == GameKind::Tutorial) {
			PresentTutorial();
		} else {
			HandleGameEvent(GameEvent::TurnEnded, false);
		}
		break;
	case GameEvent::BoardChanged:
		break;
	case GameEvent::TurnEnded:
		ClearHint();
		// Only the game's own: the end of a score pop-up repeats a turn already judged.
		if (fromGame && IsPracticeGame(game)) {
			PracticeTurnEnded();
		}
		if (fromGame && gNetwork && game->GetKind() == GameKind::Network && !IsLocalTurn(game)) {
			gNetwork->SendTurn(game);
		}
		HandOverTurn();
		break;
	case GameEvent::GameOver:
		if (game->GetKind() == GameKind::Tutorial) {
			// A tutorial's game is practice: neither recorded nor summed up (its box explains).
			break;
		}
		// Recorded and reported once, when it ends here; a finished file opened (one another
		// program wrote, say) is only shown. The network service delivers this player's own games.
		if (!game->IsRecorded() && (fromGame || game->GetKind() == GameKind::Network)) {
			// Only as the game ends, not when a finished game is opened again.
			m_panel->GetUI()->PlaySound(HasLocalWinner(game) ? SOUND_WON : SOUND_LOST);
			game->SetRecorded(true);
			if (gNetwork) {
				gNetwork->ReportGameOver(game);
			}
			RecordFinishedGame();
			ReportFinishedGame();
		}
		GameOverStep();
		break;
	case GameEvent::Closed:
		TearDown();
		break;
	}
}

void GamePanelDelegate::OnTick()
{
	Uint32 now = SDL_GetTicks();
	UpdateBoardCursor();
	if (gNetwork) {
		gNetwork->Update();
	}
	if (m_popupPhase != 0 && AdvanceScorePopup(now) < 0.0f) {
		// Ended here rather than in the drawing that noticed, since it may open panels.
		EndScorePopup(true);
	}
	Game *game = gGame;

	if (game && !HasFlights()) {
		GameHistory *history = game->GetBoard().GetHistory();
		if (m_historyForwardPending) {
			m_historyForwardPending = false;
			history->ShowCurrentMove();
		}
		if (m_historyBackPending) {
			m_historyBackPending = false;
			if (game->GetKind() == GameKind::Tutorial) {
				GetTutorialController(game)->Back(false, true);
			} else {
				history->StepBack(false);
			}
		}
	}

	UpdatePan(now);
	if (game && game->GetKind() == GameKind::Tutorial) {
		// Before the buttons, which wait for the box to come to rest: the frame it arrives in
		// may be the last one drawn.
		m_tutorialAnimator->Update(now);
		// Its arrival may have ended the tutorial.
		game = gGame;
	}
	UpdateButtons();
	GivePointerToCover();
	UpdateLaidOrigins();
	UpdatePlayVerdict();

	bool statusShown = game && game->HasTileSet() && game->GetKind() != GameKind::Tutorial;
	ShowElement(m_statusArea, statusShown);
	if (!statusShown) {
		SetElementText(m_previousMove, "");
	}

	if (m_handOver && !IsMessageShown()) {
		// Closed without an answer (Escape): the hand-over still waits for one, and the screen
		// must not stay dark behind nothing.
		ShowHandOverBox();
	}
	if (!game || m_handOver) {
		return;
	}
	if (m_popupPhase == 0) {
		if (!game->HasTileSet()) {
			m_panel->GetUI()->ShowPanel("tileset_select");
		} else if ((game->GetKind() == GameKind::Hotseat || game->GetKind() == GameKind::Network) &&
		           !m_historyMode && game->IsInProgress() && !game->IsReplaying() && IsLocalTurn(game) &&
		           game->GetPlayer(game->GetLocalPlayer()).GetName()[0] == '\0') {
			// Only a player about to move is asked: never in a finished game or while browsing it.
			PromptPlayerName();
		}
	}
	QuickSaveIfPending();
	if (game->GetKind() == GameKind::Tutorial) {
		return;
	}
	UpdateComputerTurn();
	UpdateHint();
	// A move's best comes after the move was saved: it is saved too, for the history after a resume
	// or of the finished game, which was saved when it ended if it had any points. Only moves
	// played here are reviewed, so a finished game with a new best ended here, even while it is
	// browsed (a stepped-back file reads as a replay).
	if (game->GetReviewer() && game->GetReviewer()->Poll(*game)) {
		if (IsQuickSaveWanted(game, false)) {
			m_quickSavePending = true;
		} else if (game->IsRecorded() && !game->IsInProgress() && game->HasProgress()) {
			SaveFinishedGame();
		}
	}
	UpdateStatus();
}

void GamePanelDelegate::UpdateStatus()
{
	Game *game = gGame;
	const bool popup = (m_popupPhase != 0);
	// In a hotseat game the hand follows the turn at once; while the pop-up celebrates a play,
	// the player who made it stays "this" player. Elsewhere the pop-up may celebrate the other
	// player's play (the computer's), and the turn has already come to this one.
	const bool swapped = popup && game->GetKind() == GameKind::Hotseat;
	char text[128];

	if (game->GetKind() == GameKind::Solo) {
		const Player &player = game->GetPlayer(game->GetLocalPlayer());
		SetElementText(m_thisPlayer, "Total Score:");
		SDL_snprintf(text, sizeof(text), "%d", player.GetScore());
		SetElementText(m_thisScore, text);
		ShowElement(m_thisTurn, false);
		SetElementText(m_otherPlayer, "Skill Rating:");
		SDL_snprintf(text, sizeof(text), "%d",
			(int)ComputeSkill(player.GetScore(), game->GetTurn(), (uint32_t)game->GetPlayerCount()));
		SetElementText(m_otherScore, text);
		ShowElement(m_otherTurn, false);
	} else {
		int thisIndex = game->GetLocalPlayer();
		if (swapped) {
			thisIndex = (thisIndex + 1) % 2;
		}
		const int otherIndex = (thisIndex + 1) % 2;
		const int current = game->GetCurrentPlayer();
		char name[256];
		SetElementText(m_thisPlayer, GetShownPlayerName(*game, thisIndex, name, sizeof(name)));
		SDL_snprintf(text, sizeof(text), "%d", game->GetPlayer(thisIndex).GetScore());
		SetElementText(m_thisScore, text);
		SetElementText(m_otherPlayer, GetShownPlayerName(*game, otherIndex, name, sizeof(name)));
		SDL_snprintf(text, sizeof(text), "%d", game->GetPlayer(otherIndex).GetScore());
		SetElementText(m_otherScore, text);
		const bool markers = !m_historyMode && game->GetPlayerCount() > 0;
		ShowElement(m_thisTurn, markers && ((current == thisIndex) != swapped));
		ShowElement(m_otherTurn, markers && ((current == otherIndex) != swapped));
	}

	ShowElement(m_tilesLeft, !m_historyMode);
	if (m_historyMode) {
		ShowElement(m_tilesLeftLabel, false);
		m_statusFitted.clear();
	} else {
		const TileSet &tileSet = game->GetTileSet();
		SDL_snprintf(text, sizeof(text), "%d", tileSet.OperatorsLeft() + tileSet.NumbersLeft());
		SetElementText(m_tilesLeft, text);
		SDL_snprintf(text, sizeof(text), "%s Tiles Left:", tileSet.GetText());
		FitStatus(text);
	}

	const Board &board = game->GetBoard();
	const int lastScore = board.GetLastMove().GetScore();
	if (board.IsFirstPlay() || (!game->IsInProgress() && !game->IsReplaying()) ||
	    m_historyForwardPending || m_historyBackPending) {
		text[0] = '\0';
	} else if (m_historyMode) {
		// The move on show was made by the player the history recorded, passes and swaps aside.
		const int mover = board.GetHistory()->GetMovePlayer(board.GetHistory()->GetPosition());
		char name[256];
		if (game->GetKind() == GameKind::Solo ||
		    (game->GetKind() == GameKind::Network && mover == game->GetLocalPlayer())) {
			SDL_snprintf(text, sizeof(text), "You scored %d points that turn", lastScore);
		} else {
			SDL_snprintf(text, sizeof(text), "%s scored %d points that turn",
				GetShownPlayerName(*game, mover, name, sizeof(name)), lastScore);
		}
		// What that rack could have made, once the background review has found it.
		const int32_t best = game->GetBestScore(board.GetHistory()->GetPosition());
		const size_t length = SDL_strlen(text);
		if (best >= 0 && length + 1 < sizeof(text)) {
			SDL_snprintf(text + length, sizeof(text) - length, " (best: %d)", (int)best);
		}
	} else if (game->GetKind() != GameKind::Solo && IsLocalTurn(game) && !swapped) {
		char name[256];
		SDL_snprintf(text, sizeof(text), "%s scored %d points last turn",
			GetShownPlayerName(*game, (game->GetLocalPlayer() + 1) % 2, name, sizeof(name)), lastScore);
	} else {
		SDL_snprintf(text, sizeof(text), "You scored %d points last turn", lastScore);
	}
	if (m_hintSearching) {
		SDL_strlcpy(text, "Looking for a good play...", sizeof(text));
	} else if (IsComputerThinking()) {
		SDL_snprintf(text, sizeof(text), "%s is thinking...", game->GetPlayer(game->GetComputerPlayer()).GetName());
	}
	SetElementText(m_previousMove, text);
}

bool GamePanelDelegate::IsAnimating() const
{
	const bool popupMoving = m_popupPhase == 1 || m_popupPhase == 3;
	// A think is not watched frame by frame: its end sends an event, which asks for a frame.
	return !IsCalm() || m_panning || popupMoving || m_historyForwardPending || m_historyBackPending;
}

bool GamePanelDelegate::IsCalm() const
{
	return !HasFlights() && !m_tutorialAnimator->IsMoving();
}

bool GamePanelDelegate::IsLocalTurn(const Game *game)
{
	// The local player is 0 or 1, so nobody to move (NO_PLAYER) never matches.
	return game && game->GetCurrentPlayer() == game->GetLocalPlayer();
}

bool GamePanelDelegate::IsHandHidden() const
{
	return gGame && gGame->GetKind() == GameKind::Hotseat && m_popupPhase != 0;
}

void GamePanelDelegate::UpdateButtons()
{
	Game *game = gGame;
	const bool ready = game && game->HasTileSet();
	// Between a Play & Pass turn and its hand-over (the pop-up, the waiting box) the turn is the
	// next player's, who has not yet sat down: nobody may act for them.
	const bool handingOver = IsHandHidden() || m_handOver;
	const bool playing = ready && game->IsInProgress() && !handingOver;
	const bool mine = ready && IsLocalTurn(game) && !handingOver;
	const bool placed = ready && game->GetBoard().GetPlaced().length() > 0;
	const bool calm = !ready || IsCalm();
	const bool tutorial = game && game->GetKind() == GameKind::Tutorial;
	const bool solo = game && game->GetKind() == GameKind::Solo;
	// In a tutorial the player plays, the tiles are laid as in a game until the step is done.
	const bool practice = IsPracticeGame(game);
	const bool layable = !tutorial || practice;
	const bool open = !practice || !GetTutorialController(game)->IsStepDone();

	SetButtonState("done_button", !m_historyMode, ready);
	SetButtonState("action_button", !m_historyMode && !tutorial, playing);
	SetButtonState("pass_button", !ready || !(tutorial || solo), mine && !placed);
	SetButtonState("play_button", layable, mine && placed && open);
	SetButtonState("recall_button", true, layable && mine && placed);
	SetButtonState("swap_button", layable, mine && !placed && open && game->GetSwapLimit(game->GetCurrentPlayer()) > 0);
	SetButtonState("shuffle_button", layable, playing);
	SetButtonState("hint_button", AreHintsAllowed(game) && !m_historyMode, mine && !m_hintSearching);
	SetButtonState("resign_button", !tutorial, playing);
	SetButtonState("bug_button", gNetwork && gNetwork->CanSendMail(), true);
	SetButtonState("zoom_in_button", ready, CanZoomIn());
	SetButtonState("zoom_out_button", ready, m_zoomed);
	SetButtonState("zoom_fit_button", ready, m_zoomed);

	bool canGoBack = false;
	bool canGoForward = false;
	if (game && tutorial) {
		TutorialController *tutor = GetTutorialController(game);
		canGoBack = tutor->GetCurrentStep() > 0;
		canGoForward = tutor->GetCurrentStep() < tutor->GetStepCount() - 1;
	} else if (game) {
		const GameHistory *history = game->GetBoard().GetHistory();
		canGoBack = history->GetMoveCount() > 0 && history->GetPosition() >= 0;
		canGoForward = history->GetPosition() < history->GetMoveCount() - 1;
	}
	if (practice) {
		TutorialController *tutor = GetTutorialController(game);
		canGoForward = canGoForward && tutor->IsStepDone();
	}
	SetButtonState("tutorial_back", practice, calm && canGoBack);
	SetButtonState("tutorial_next", practice, calm && canGoForward);
	SetButtonState("history_back", true, calm && canGoBack);
	SetButtonState("history_forward", true, calm && canGoForward);
	SetButtonState("history_done", true, calm);
}

void GamePanelDelegate::SetButtonState(const char *id, bool shown, bool enabled)
{
	UIElementButton *button = m_panel->GetElement<UIElementButton>(id);
	if (!button) {
		return;
	}
	// Every frame: change only what differs, so nothing is laid out or rendered again.
	ShowElement(button, shown);
	if (shown) {
		button->SetDisabled(!enabled);
	}
}

void GamePanelDelegate::UpdateSoundButton()
{
	const SoundPlayer &sounds = gUI->GetSoundPlayer();
	char text[32];
	if (sounds.IsMuted()) {
		SDL_strlcpy(text, "Muted", sizeof(text));
	} else {
		SDL_snprintf(text, sizeof(text), "Sound %d%%", sounds.GetVolume());
	}
	SetElementText(m_panel->GetElement<UIElement>("sound_button"), text);
}

void GamePanelDelegate::FitStatus(const char *tilesLeftLabel)
{
	if (!m_statusArea || !m_thisScore || !m_otherTurn || !m_otherScore || !m_tilesLeft || !m_tilesLeftLabel) {
		SetElementText(m_tilesLeftLabel, tilesLeftLabel);
		ShowElement(m_tilesLeftLabel, true);
		return;
	}
	// What the fit depends on; the label's own text is its outcome, so it is not part of it.
	std::string fitting = std::to_string(m_statusArea->Width());
	for (const UIElement *element : { m_thisPlayer, m_thisScore, m_otherPlayer, m_otherScore, m_tilesLeft }) {
		fitting += '\n';
		fitting += element && element->GetText() ? element->GetText() : "";
	}
	fitting += '\n';
	fitting += tilesLeftLabel;
	if (fitting == m_statusFitted) {
		return;
	}
	m_statusFitted = fitting;

	const int gap = 24;
	const auto clear = [&]() {
		const UIElement *left = m_tilesLeftLabel->IsShown() ? m_tilesLeftLabel : m_tilesLeft;
		return m_otherScore->X() + m_otherScore->Width() + gap <= left->X();
	};
	const auto placeOther = [&](int x) {
		if (x != m_otherTurn->GetAnchorOffsetX()) {
			m_otherTurn->SetAnchor(m_otherTurn->GetAnchorFrom(), m_otherTurn->GetAnchorTo(), m_otherTurn->GetAnchor(),
				x, m_otherTurn->GetAnchorOffsetY());
		}
	};
	placeOther(m_otherTurnX);
	SetElementText(m_tilesLeftLabel, tilesLeftLabel);
	ShowElement(m_tilesLeftLabel, true);
	if (clear()) {
		return;
	}
	placeOther(SDL_min(m_otherTurnX, m_thisScore->X() + m_thisScore->Width() + gap * 2 - m_statusArea->X()));
	if (clear()) {
		return;
	}
	SetElementText(m_tilesLeftLabel, "Tiles Left:");
	if (!clear()) {
		ShowElement(m_tilesLeftLabel, false);
	}
}

void GamePanelDelegate::SetElementText(UIElement *element, const char *text)
{
	if (element) {
		element->SetText(text);
	}
}

void GamePanelDelegate::ShowElement(UIBaseElement *element, bool shown)
{
	if (!element || element->IsShown() == shown) {
		return;
	}
	if (shown) {
		element->Show();
	} else {
		element->Hide();
	}
}

bool GamePanelDelegate::HasFlights() const
{
	for (unsigned i = 0; i < m_flights.length(); ++i) {
		if (!m_flights[i].IsEmpty()) {
			return true;
		}
	}
	return false;
}

void GamePanelDelegate::LandAllFlights()
{
	for (unsigned i = 0; i < m_flights.length(); ++i) {
		m_flights[i].Clear();
	}
	m_boardDirty = true;
	m_panel->GetUI()->RequestRedraw();
}
