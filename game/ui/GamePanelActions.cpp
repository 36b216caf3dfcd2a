// The action strings of the game screen's buttons and of the message boxes opened over it.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/Game.h"
#include "game/services/NetworkManager.h"
#include "game/ui/MessageBox.h"
#include "game/ui/SumletUI.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIManager.h"

#include <string.h>

namespace {

// Where bug reports go.
const MailRecipient kBugRecipients[] = {
	{ "Sumlet Support", "support@sumlet.invalid" },
	{ "Sumlet Developers", "developers@sumlet.invalid" },
};

// How far one press of the volume buttons moves the volume (of 100).
const int kVolumeStep = 10;


}

bool GamePanelDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	(void)sender;
	Game *game = gGame;
	// Any other action may change the rack or the board a hint search reads.
	if (m_hintSearching && strcmp(action, "hint") != 0) {
		ClearHint();
	}
	if (strcmp(action, "play") == 0) {
		PlayTiles(false);
	} else if (strcmp(action, "play_forced") == 0) {
		PlayTiles(true);
	} else if (strcmp(action, "cancel_play") == 0) {
		if (game) {
			game->GetBoard().ResetCurrentMove();
		}
	} else if (strcmp(action, "pass") == 0) {
		ShowMessage("Are you sure you want to pass? You will get a 0 score for this play.",
			"Cancel", nullptr, "Okay", "pass_confirmed");
	} else if (strcmp(action, "pass_confirmed") == 0) {
		// The box may outlive the turn it asked about.
		if (IsLocalTurn(game)) {
			game->EndTurn(0, true, nullptr);
		}
	} else if (strcmp(action, "hint") == 0) {
		Hint();
	} else if (strcmp(action, "recall") == 0) {
		RecallTiles();
	} else if (strcmp(action, "shuffle") == 0) {
		ShuffleHand();
	} else if (strcmp(action, "swap") == 0) {
		UIManager *ui = m_panel->GetUI();
		ui->ShowPanel("swap");
		PlaceClearOfTutorialBox(ui->GetPanel<UIDialog>("swap", false));
	} else if (strcmp(action, "history") == 0) {
		// Browsing steps the board the computer's think reads.
		StopComputerThink();
		RecallTiles();
		SetHistoryMode(true);
	} else if (strcmp(action, "tutorial_next") == 0) {
		StepPractice(1);
	} else if (strcmp(action, "tutorial_back") == 0) {
		StepPractice(-1);
	} else if (strcmp(action, "history_next") == 0) {
		HistoryForward();
	} else if (strcmp(action, "history_back") == 0) {
		HistoryBack();
	} else if (strcmp(action, "history_done") == 0) {
		HistoryDone();
	} else if (strcmp(action, "hotseat_ready") == 0) {
		NextTurnStep();
	} else if (strcmp(action, "done") == 0) {
		LeaveGame();
	} else if (strcmp(action, "gameover_done") == 0) {
		if (!m_historyMode) {
			LeaveGame();
		}
	} else if (strcmp(action, "resign") == 0) {
		ConfirmResign();
	} else if (strcmp(action, "resign_confirmed") == 0) {
		StopComputerThink();
		RecallTiles();
		if (game) {
			game->Resign(game->GetLocalPlayer());
		}
	} else if (strcmp(action, "end_game_confirmed") == 0) {
		// Settled as a game nobody can continue: the rack's points are deducted.
		RecallTiles();
		if (game && game->IsInProgress() && IsLocalTurn(game)) {
			game->EndGame(true, false);
		}
	} else if (strcmp(action, "zoom_in") == 0) {
		ZoomStep(1);
	} else if (strcmp(action, "zoom_out") == 0) {
		ZoomStep(-1);
	} else if (strcmp(action, "zoom_fit") == 0) {
		ZoomToFit();
	} else if (strcmp(action, "network_cancel") == 0) {
		if (gNetwork) {
			gNetwork->CancelNetwork();
		}
	} else if (strcmp(action, "bug") == 0) {
		SendBugReport();
	} else if (strcmp(action, "sound_mute") == 0) {
		gUI->GetSoundPlayer().SetMuted(!gUI->GetSoundPlayer().IsMuted());
		UpdateSoundButton();
	} else if (strcmp(action, "volume_down") == 0 || strcmp(action, "volume_up") == 0) {
		SoundPlayer &sounds = gUI->GetSoundPlayer();
		sounds.SetVolume(sounds.GetVolume() + (strcmp(action, "volume_up") == 0 ? kVolumeStep : -kVolumeStep));
		// A click at the new volume lets the player hear the change.
		sounds.Play(SOUND_CLICK);
		UpdateSoundButton();
	} else {
		return false;
	}
	return true;
}

void GamePanelDelegate::PlayTiles(bool forced)
{
	Game *game = gGame;
	// Also a box answered after its turn was over ("play_forced") finds no turn to play.
	if (!IsLocalTurn(game)) {
		return;
	}
	if (IsPracticeGame(game)) {
		PlayPractice();
		return;
	}
	int score = 0;
	const PlayError error = game->GetBoard().ValidatePlay(score, forced, false, &m_fault);
	if (error == ERROR_EXPRESSION_ONLY) {
		ShowMessage("You have created an expression not an equation. You will get a 0 score for this play.",
			"Cancel", "cancel_play", "Continue", "play_forced");
		return;
	}
	if (error != ERROR_NONE) {
		m_panel->GetUI()->PlaySound(SOUND_INVALID);
		ShowRefusal(error);
		return;
	}
	if (score != 0) {
		ShowScorePopup(score);
	}
	m_panel->GetUI()->PlaySound(GetScoreSound(score));
	if (game->GetBoard().LaysWholeHand()) {
		m_panel->GetUI()->PlaySound(SOUND_BONUS);
	}
	game->EndTurn(score, false, nullptr);
}

void GamePanelDelegate::ConfirmResign()
{
	Game *game = gGame;
	if (!game) {
		return;
	}
	// The tiles laid this turn go back to the hand before the resignation, so they count too.
	const Board &board = game->GetBoard();
	int value = game->GetPlayer(game->GetCurrentPlayer()).GetHandValue();
	for (unsigned i = 0; i < board.GetPlaced().length(); ++i) {
		value += board.GetTile(board.GetPlaced()[i].row, board.GetPlaced()[i].column).GetScore();
	}
	char message[1024];
	if (game->GetKind() == GameKind::Solo) {
		SDL_snprintf(message, sizeof(message), "Are you sure you want to end this game? You have %d points "
			"in your hand that will be deducted from your score.", value);
	} else {
		SDL_snprintf(message, sizeof(message), "Are you sure you want to resign this game? You will lose and "
			"you have %d points in your hand that will be given to your opponent.", value);
	}
	ShowMessage(message, "Cancel", nullptr, "Okay", "resign_confirmed");
}

void GamePanelDelegate::LeaveGame()
{
	Game *game = gGame;
	// A tutorial keeps no scores to show.
	if (game && !game->IsInProgress() && game->HasProgress() && game->GetKind() != GameKind::Tutorial) {
		MakeCurrentGame(nullptr);
		m_panel->GetUI()->ShowPanel("scores");
		return;
	}
	const bool network = game && game->GetKind() == GameKind::Network;
	LeaveToMenu();
	if (network && gNetwork) {
		gNetwork->ShowLobby();
	}
}

void GamePanelDelegate::LeaveToMenu()
{
	// The game hears Closed (and the screen tears down) before it is deleted.
	MakeCurrentGame(nullptr);
	m_panel->GetUI()->ShowPanel("main");
}

void GamePanelDelegate::SendBugReport()
{
	if (!gNetwork) {
		return;
	}
	const int count = (int)(sizeof(kBugRecipients) / sizeof(kBugRecipients[0]));
	if (gNetwork->SendMail(kBugRecipients, count, "Sumlet Bug Report", gGame)) {
		ShowMessage("Bug report sent!", "Okay");
	} else {
		ShowMessage("Couldn't send e-mail automatically, please send a bug report manually.", "Okay");
	}
}
