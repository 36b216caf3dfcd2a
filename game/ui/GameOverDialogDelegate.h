#pragma once

#include "screenlib/UIDialogDelegate.h"

#include <stddef.h>

class Game;
class UIElement;

// The headline of a finished match: "Tie game!", "You win!" for the player at this machine of a
// network game, "You win by N!" or "<name> wins by N!" against the computer, otherwise
// "<name> wins!" (Play & Pass is played by both at one machine).
void FormatGameOverTitle(const Game &game, char *buffer, size_t size);

// The "gameover" dialog: who won and the final scores of the current game, or for a solo game
// its total score and skill rating, in the optional elements "winner_display", "winner_name",
// "winner_score", "loser_name" and "loser_score", with the achievements earned in that game in
// "achievements_earned". Its buttons' actions go on to the game screen.
class GameOverDialogDelegate : public UIDialogDelegate
{
public:
	explicit GameOverDialogDelegate(UIPanel *panel);

	// Finds the elements; every one is optional.
	bool OnLoad() override;
	// Fills the texts from gGame (nothing without one).
	void OnShow() override;
	// Keeps the best-play count in step with the reviews that end while the dialog is up.
	void OnTick() override;

private:
	UIElement *m_winnerDisplay = nullptr;
	UIElement *m_winnerName = nullptr;
	UIElement *m_winnerScore = nullptr;
	UIElement *m_loserName = nullptr;
	UIElement *m_loserScore = nullptr;
	UIElement *m_achievementsEarned = nullptr;
	UIElement *m_playSummary = nullptr;

	void ShowSoloSummary(const Game &game);
	void ShowMatchSummary(const Game &game);
	// Names the achievements earned in the game in "achievements_earned", hidden when none was.
	void ShowAchievementsEarned(const Game &game);
	// Solo and computer games: the hints used and, where known, how many of the player's moves
	// were the best possible, in "play_summary"; hidden for the other kinds.
	void ShowPlaySummary(const Game &game);
	// Grows the dialog from its size in the file, so that the texts shown keep clear of the buttons
	// (a game may earn many achievements) and the title inside its sides (a long name wins).
	void FitSize();

	// The count "play_summary" gives.
	int m_summaryBest = 0;
	int m_summaryKnown = 0;
	int m_fileWidth = 0;
	int m_fileHeight = 0;
};
