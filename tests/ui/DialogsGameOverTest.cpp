/*
 * Checks the texts of the game over dialog for two-player and solo games, and the action its
 * button sends. The tests bring a game to its end with known scores; Summary then shows the
 * dialog, reads its five texts and hides it again. Scores, names and the local player have to be
 * set before that, because the dialog takes its texts from the current game.
 */
#include "tests/ui/DialogsFixture.h"

#include <string>
#include <vector>

namespace {

class DialogsGameOverTest : public DialogsFixture
{
protected:
	void SetUp() override
	{
		DialogsFixture::SetUp();
		StartDialogs();
	}

	// The five texts, in the order winner_display, winner_name, winner_score, loser_name, loser_score.
	std::vector<std::string> Summary()
	{
		// Shown anew on each call, so the texts belong to the game that is current now and not to
		// the previous case.
		UIPanel *dialog = ShowPanel("gameover");
		std::vector<std::string> texts;
		for (const char *name : { "winner_display", "winner_name", "winner_score", "loser_name", "loser_score" }) {
			texts.push_back(TextOf(dialog, name));
		}
		gUI->HidePanel(dialog);
		return texts;
	}
};

TEST_F(DialogsGameOverTest, ShowsTheWinnerAndBothScores)
{
	struct Case {
		const char *name;
		int scores[2];
		int resigns;		// the player who resigns, or -1: the game ends by passes
		int localPlayer;
		GameKind kind;
		std::vector<std::string> expected;
		bool named;
	};
	const GameKind net = GameKind::Network, pass = GameKind::Hotseat;
	// The winner comes first in the texts, whichever player it is, and in a tie player 0 takes
	// that place. "You win!" is for the local player of a network game; Play & Pass names the
	// winner instead. Resigning loses even with the higher score, as with 10 against 25.
	const Case cases[] = {
		{ "local player wins", { 30, 20 }, -1, 0, net, { "You win!", "Ann", "30", "Bob", "20" }, true },
		{ "local player loses", { 30, 20 }, -1, 1, net, { "Ann wins!", "Ann", "30", "Bob", "20" }, true },
		{ "second player wins", { 12, 40 }, -1, 0, net, { "Bob wins!", "Bob", "40", "Ann", "12" }, true },
		{ "level", { 20, 20 }, -1, 0, net, { "Tie game!", "Ann", "20", "Bob", "20" }, true },
		{ "loser resigned", { 10, 25 }, 1, 0, net, { "You win!", "Ann", "10", "Bob", "(resigned) 25" }, true },
		// Play & Pass: both sit at this machine, whoever moved last.
		{ "play & pass, mover wins", { 30, 20 }, -1, 0, pass, { "Ann wins!", "Ann", "30", "Bob", "20" }, true },
		{ "play & pass, other wins", { 12, 40 }, -1, 0, pass, { "Bob wins!", "Bob", "40", "Ann", "12" }, true },
		{ "play & pass, level", { 20, 20 }, -1, 1, pass, { "Tie game!", "Ann", "20", "Bob", "20" }, true },
		{ "play & pass, no names", { 12, 40 }, -1, 1, pass, { "Player 2 wins!", "Player 2", "40", "Player 1", "12" },
			false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		delete gGame;
		Game *game = StartGame(c.kind);
		// An empty name makes the dialog fall back to "Player 1" and "Player 2".
		const char *names[] = { c.named ? "Ann" : "", c.named ? "Bob" : "" };
		for (int i = 0; i < 2; ++i) {
			Player &player = game->GetPlayer(i);
			player.SetName(names[i]);
			// With no tiles left in the hands, the final scores rest on the points added here.
			player.ClearHand();
			player.AddScore(c.scores[i]);
		}
		if (c.resigns >= 0) {
			game->Resign(c.resigns);
		} else {
			game->EndGame(true, false);
		}
		// Set after the game has ended but before Summary, since the headline depends on it.
		game->SetLocalPlayer(c.localPlayer);
		ASSERT_FALSE(game->IsInProgress());
		EXPECT_EQ(c.expected, Summary());
	}
}

TEST_F(DialogsGameOverTest, ASoloGameShowsItsScoreAndSkillRating)
{
	struct Case {
		int score;
		unsigned turn;
		std::vector<std::string> expected;
	};
	// 25 points at turn 3 give a rating of 9. A game that ends at turn 0 must give 0, with no
	// turns to divide by.
	const Case cases[] = {
		{ 25, 3, { "Game over!", "Total Score:", "25", "Skill Rating:", "9" } },
		{ 0, 0, { "Game over!", "Total Score:", "0", "Skill Rating:", "0" } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.score);
		delete gGame;
		Game *game = StartGame(GameKind::Solo);
		game->GetPlayer(0).ClearHand();
		game->GetPlayer(0).AddScore(c.score);
		game->SetTurn(c.turn);
		game->EndGame(false, false);
		EXPECT_EQ(c.expected, Summary());
	}
}

TEST_F(DialogsGameOverTest, DoneGoesOnToTheScreenBeneath)
{
	WriteText("UI_t/beneath.xml", "<Panel/>");
	Game *game = StartGame(GameKind::Solo);
	game->EndGame(false, false);
	// Shown before the dialog, so it lies beneath and gets the action that the dialog passes on.
	UIPanel *beneath = ShowPanel("beneath");
	UIPanel *dialog = ShowPanel("gameover");
	ActionRecorder *recorder = new ActionRecorder(beneath);
	beneath->SetDelegate(recorder, true);
	ClickCentreOf(dialog->GetElement<UIElement>("done"));
	EXPECT_FALSE(IsShown("gameover"));
	// The whole list is compared, so a second action, or another one, would fail as well.
	EXPECT_EQ(std::vector<std::string>{ "gameover_done" }, recorder->actions);
}

}
