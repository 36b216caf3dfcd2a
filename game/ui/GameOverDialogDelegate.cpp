#include "game/ui/GameOverDialogDelegate.h"

#include "game/model/Game.h"
#include "game/services/AchievementManager.h"
#include "game/services/ScoreRecord.h"
#include "game/ui/PlayerNames.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIPanel.h"

#include <SDL.h>

namespace {

void SetElementText(UIElement *element, const char *text)
{
	if (element) {
		element->SetText(text);
	}
}

void SetElementNumber(UIElement *element, int number)
{
	// Room for the longest int, "-2147483648", which takes 12 bytes with its null.
	char text[16];
	SDL_snprintf(text, sizeof(text), "%d", number);
	SetElementText(element, text);
}

// A player's final score, marked when the player gave up.
void SetPlayerScore(UIElement *element, const Player &player)
{
	char text[32];
	SDL_snprintf(text, sizeof(text), "%s%d", player.IsResigned() ? "(resigned) " : "", player.GetScore());
	SetElementText(element, text);
}

}

void FormatGameOverTitle(const Game &game, char *buffer, size_t size)
{
	// Anything but player 1, NO_PLAYER included, counts as player 0, so the index is valid for
	// GetPlayer. ShowMatchSummary uses the same rule, which keeps headline and names in agreement.
	const int winner = game.GetWinner() == 1 ? 1 : 0;
	// The standing decides the tie, not the winner's index, which is 0 here even when nobody won.
	if (game.GetStanding(winner) != STANDING_AHEAD) {
		SDL_strlcpy(buffer, "Tie game!", size);
	} else if (game.GetKind() == GameKind::Computer) {
		// Against the computer the margin is the measure of the game.
		const int margin = game.GetPlayer(winner).GetScore() - game.GetPlayer(1 - winner).GetScore();
		char name[256];
		if (winner == game.GetLocalPlayer()) {
			SDL_snprintf(buffer, size, "You win by %d!", margin);
		} else {
			SDL_snprintf(buffer, size, "%s wins by %d!", GetShownPlayerName(game, winner, name, sizeof(name)), margin);
		}
	} else if (game.GetKind() == GameKind::Network && winner == game.GetLocalPlayer()) {
		// Only a network game has one player at this machine; Play & Pass names the winner.
		SDL_strlcpy(buffer, "You win!", size);
	} else {
		char name[256];
		SDL_snprintf(buffer, size, "%s wins!", GetShownPlayerName(game, winner, name, sizeof(name)));
	}
}

GameOverDialogDelegate::GameOverDialogDelegate(UIPanel *panel) : UIDialogDelegate(panel)
{
}

bool GameOverDialogDelegate::OnLoad()
{
	m_winnerDisplay = m_panel->GetElement<UIElement>("winner_display");
	m_winnerName = m_panel->GetElement<UIElement>("winner_name");
	m_winnerScore = m_panel->GetElement<UIElement>("winner_score");
	m_loserName = m_panel->GetElement<UIElement>("loser_name");
	m_loserScore = m_panel->GetElement<UIElement>("loser_score");
	m_achievementsEarned = m_panel->GetElement<UIElement>("achievements_earned");
	m_playSummary = m_panel->GetElement<UIElement>("play_summary");
	m_fileWidth = m_panel->Width();
	m_fileHeight = m_panel->Height();
	return true;
}

void GameOverDialogDelegate::OnShow()
{
	if (!gGame) {
		return;
	}
	if (gGame->GetKind() == GameKind::Solo) {
		ShowSoloSummary(*gGame);
	} else {
		ShowMatchSummary(*gGame);
	}
	ShowAchievementsEarned(*gGame);
	ShowPlaySummary(*gGame);
	FitSize();
}

void GameOverDialogDelegate::OnTick()
{
	// A move's review may end after the dialog opened: the count follows it.
	if (!gGame || !m_playSummary || !m_playSummary->IsShown()) {
		return;
	}
	int best = 0, known = 0;
	gGame->CountBestMoves(gGame->GetLocalPlayer(), best, known);
	if (best != m_summaryBest || known != m_summaryKnown) {
		ShowPlaySummary(*gGame);
		FitSize();
	}
}

void GameOverDialogDelegate::FitSize()
{
	// The title keeps the margin the texts below it have from the sides.
	const int kTitleMargin = 40;
	const int width = m_winnerDisplay ? m_winnerDisplay->Width() + 2 * kTitleMargin : 0;
	// Below the last text: a gap, then the buttons with their margin, as the file lays them out.
	const int kBelowTexts = 16 + 38 + 26;
	int bottom = 0;
	for (const UIElement *text : { m_playSummary, m_achievementsEarned }) {
		if (text && text->IsShown()) {
			bottom = SDL_max(bottom, text->Y() + text->Height() - m_panel->Y());
		}
	}
	m_panel->SetSize(SDL_max(m_fileWidth, width), SDL_max(m_fileHeight, bottom + kBelowTexts));
}

void GameOverDialogDelegate::ShowPlaySummary(const Game &game)
{
	if (!m_playSummary) {
		return;
	}
	const bool reviewed = game.GetKind() == GameKind::Solo || game.GetKind() == GameKind::Computer;
	if (m_achievementsEarned) {
		// Below the summary, or in its place in a game that has none: never under a hidden one's
		// old text.
		const int kBelowSummary = 8;
		m_achievementsEarned->SetAnchor(TOP, reviewed ? BOTTOM : TOP, m_playSummary, 0, reviewed ? kBelowSummary : 0);
	}
	if (!reviewed) {
		m_playSummary->Hide();
		return;
	}
	char text[256];
	int best = 0, known = 0;
	game.CountBestMoves(game.GetLocalPlayer(), best, known);
	m_summaryBest = best;
	m_summaryKnown = known;
	const int hints = (int)game.GetHintsUsed();
	int length = SDL_snprintf(text, sizeof(text), hints == 1 ? "1 hint used." : "%d hints used.", hints);
	if (known > 0 && length > 0 && length < (int)sizeof(text)) {
		SDL_snprintf(text + length, sizeof(text) - (size_t)length, " The best possible play in %d of %d moves.", best,
			known);
	}
	m_playSummary->SetText(text);
	m_playSummary->Show();
}

void GameOverDialogDelegate::ShowAchievementsEarned(const Game &game)
{
	if (!m_achievementsEarned) {
		return;
	}
	std::string text;
	if (gAchievements) {
		for (const std::string &id : gAchievements->ListEarnedInGame(game.GetId())) {
			const Achievement *achievement = gAchievements->GetAchievement(id.c_str());
			// The heading goes before the first name only, so a text still empty after the loop
			// means that nothing was earned.
			text += text.empty() ? "Achievements earned: " : ", ";
			// An achievement that is not found, or has no title, is listed by its id.
			text += achievement && !achievement->title.empty() ? achievement->title : id;
		}
	}
	if (text.empty()) {
		m_achievementsEarned->Hide();
		return;
	}
	m_achievementsEarned->SetText(text.c_str());
	m_achievementsEarned->Show();
}

void GameOverDialogDelegate::ShowSoloSummary(const Game &game)
{
	const Player &player = game.GetPlayer(game.GetLocalPlayer());
	SetElementText(m_winnerDisplay, "Game over!");
	SetElementText(m_winnerName, "Total Score:");
	SetElementNumber(m_winnerScore, player.GetScore());
	// The loser's elements carry the rating, as a solo game has no second player to show.
	SetElementText(m_loserName, "Skill Rating:");
	SetElementNumber(m_loserScore, ComputeSkill(player.GetScore(), game.GetTurn(), (uint32_t)game.GetPlayerCount()));
}

void GameOverDialogDelegate::ShowMatchSummary(const Game &game)
{
	// At least 1, so that the remainder below never divides by zero.
	const int playerCount = SDL_max(game.GetPlayerCount(), 1);
	// A game still in progress has no winner yet (NO_PLAYER); it is shown from the first player.
	const int winner = game.GetWinner() == 1 ? 1 : 0;
	// With two players this is the other one: 0 gives 1, and 1 wraps to 0. With one player it is
	// the winner again.
	const int loser = (winner + 1) % playerCount;
	char text[1024];
	FormatGameOverTitle(game, text, sizeof(text));
	SetElementText(m_winnerDisplay, text);
	// One buffer serves the headline and both names in turn, so each must be handed to its element
	// before the next is formatted.
	SetElementText(m_winnerName, GetShownPlayerName(game, winner, text, sizeof(text)));
	SetPlayerScore(m_winnerScore, game.GetPlayer(winner));
	SetElementText(m_loserName, GetShownPlayerName(game, loser, text, sizeof(text)));
	SetPlayerScore(m_loserScore, game.GetPlayer(loser));
}
