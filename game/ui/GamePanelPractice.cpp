// The tutorial the player plays: each step's position is set up by the tutorial controller, the
// box stands above the hand with its own stepping buttons, and a play or a swap is judged by the
// controller (the rules and the step's goal) instead of being played as in a game.

#include "game/ui/GamePanelDelegate.h"

#include "game/model/Board.h"
#include "game/model/PlayObserver.h"
#include "game/services/TutorialController.h"
#include "game/ui/AnimatingPanel.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"

#include <string>

namespace {

const Uint32 kPracticeSlideTime = 500;
// Below the last text of the box.
const int kPracticeBoxMargin = 18;
// The verdict's colours: a right play, a wrong one.
const Uint32 kRightColor = 0xFF136E70;
const Uint32 kWrongColor = 0xFFB3261E;

}

bool GamePanelDelegate::IsPracticeGame(const Game *game)
{
	if (!game || game->GetKind() != GameKind::Tutorial) {
		return false;
	}
	const TutorialController *tutor = dynamic_cast<const TutorialController *>(game->GetTutorial());
	return tutor && tutor->IsPractice();
}

void GamePanelDelegate::PresentPractice()
{
	SetHistoryMode(false);
	ShowElement(m_tutorialBottom, false);
	// Dragged by nothing: the box keeps clear of the hand.
	ShowElement(m_tutorialHandle, false);
	m_tutorialAnimator->SetCallback(nullptr);
	m_tutorialAnimator->MoveTo(0, -(m_tutorialArea->Height() + m_bottomBar->Height()), kPracticeSlideTime);
	ShowPracticeStep();
}

void GamePanelDelegate::FitPracticeBox()
{
	// As tall as its texts need, so that it hides no more of the board than it must; never more
	// than the box a recorded tutorial shows.
	const UIElement *last = m_tutorialFeedback && m_tutorialFeedback->IsShown() ? m_tutorialFeedback : m_tutorialMessage;
	int height = m_tutorialBoxHeight;
	if (last) {
		height = SDL_min(last->Y() + last->Height() - m_tutorialArea->Y() + kPracticeBoxMargin, m_tutorialBoxHeight);
	}
	if (height == m_tutorialArea->Height()) {
		return;
	}
	m_tutorialArea->SetHeight(height);
	// Sliding in, it slides on to its new place.
	const bool sliding = m_tutorialAnimator->IsMoving();
	m_tutorialAnimator->Stop();
	m_tutorialAnimator->MoveTo(0, -(height + m_bottomBar->Height()), sliding ? kPracticeSlideTime : 0);
}

void GamePanelDelegate::ShowPracticeStep()
{
	ShowTutorialStepText();
	ShowPracticeVerdict(nullptr, true);
	HideBoardCursor();
	if (gGame) {
		CentreOnMove(gGame->GetBoard().GetLastMove(), true);
	}
}

void GamePanelDelegate::ShowPracticeVerdict(const char *text, bool right)
{
	if (!m_tutorialFeedback) {
		return;
	}
	ShowElement(m_tutorialFeedback, text && text[0]);
	if (text && text[0]) {
		m_tutorialFeedback->SetColor(right ? kRightColor : kWrongColor);
		m_tutorialFeedback->SetText(text);
	}
	FitPracticeBox();
}

void GamePanelDelegate::StepPractice(int delta)
{
	Game *game = gGame;
	if (!IsPracticeGame(game) || HasFlights()) {
		return;
	}
	TutorialController *tutor = GetTutorialController(game);
	const int target = tutor->GetCurrentStep() + delta;
	if (target < 0 || target >= tutor->GetStepCount() || (delta > 0 && !tutor->IsStepDone())) {
		return;
	}
	// The tiles of an unfinished play go back to the hand they came from, and the position is set
	// up afresh.
	RecallTiles();
	LandAllFlights();
	tutor->GoToStep(target);
	ShowPracticeStep();
}

void GamePanelDelegate::PlayPractice()
{
	Game *game = gGame;
	TutorialController *tutor = GetTutorialController(game);
	std::string explanation;
	int score = 0;
	UIManager *ui = m_panel->GetUI();
	bool right;
	{
		// A step's position and hand are laid out for the lesson: its plays earn no achievement.
		PlayObserverAside aside;
		right = tutor->TryPlay(explanation, score, &m_fault);
	}
	if (!right) {
		ui->PlaySound(SOUND_INVALID);
		MarkFault();
		ShowPracticeVerdict(explanation.c_str(), false);
		return;
	}
	ShowPracticeVerdict(explanation.c_str(), true);
	ui->PlaySound(GetScoreSound(score));
	if (score != 0) {
		ShowScorePopup(score);
	}
}

void GamePanelDelegate::PracticeTurnEnded()
{
	Game *game = gGame;
	TutorialController *tutor = GetTutorialController(game);
	if (tutor->IsStepDone()) {
		// The turn of a right play, already explained.
		return;
	}
	std::string explanation;
	const bool right = tutor->NoteSwap(explanation);
	if (!right) {
		// The swap changed the hand the step was made for: it starts again.
		tutor->GoToStep(tutor->GetCurrentStep());
		m_boardDirty = true;
	}
	ShowPracticeVerdict(explanation.c_str(), right);
}
