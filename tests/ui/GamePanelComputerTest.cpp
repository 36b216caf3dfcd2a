/*
 * Plays a person against the computer on the game screen and follows the computer's think, which
 * runs in the background: finished into a play, cancelled, resumed from a quick save, and carried
 * on to the end of the game. The tests begin with StartAndPlay, which leaves the computer, player
 * 1, to move. From there FinishComputerThink lays its play, while StopComputerThink or a screen
 * action drops it. Flights and score pop-ups are ended by hand and a frame is drawn before the
 * screen's text is read.
 */
#include "tests/ui/GamePanelFixture.h"

#include "game/model/BackgroundDone.h"
#include "game/model/ComputerThinker.h"
#include "game/model/GameHistory.h"
#include "game/model/MoveReviewer.h"
#include "game/model/PlayObserver.h"

#include <physfs.h>

#include <string>

// A game against the computer on the screen: the player at this machine plays 3 + 4 = 7 across
// the start square, then the computer is to move.
class GamePanelComputerTest : public GamePanelFixture
{
protected:
	Game *StartAndPlay(ComputerLevel level)
	{
		StartScreen();
		Game *game = NewGame(GameKind::Computer);
		game->SetComputerLevel(level);
		game->GetPlayer(0).SetName("Ann");
		game->GetPlayer(1).SetName("Computer (Hard)");
		const std::vector<Placement> tiles = { { 3, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 4, 9, 9 }, { SYMBOL_EQUALS, 9, 10 },
			{ 7, 9, 11 } };
		// The hand is exactly these tiles in this order, because DragToSquares takes hand slot i
		// for tile i.
		HoldTiles(game->GetPlayer(0), tiles);
		Present(game);
		DragToSquares(tiles);
		screen->LandAllFlights();
		Frame();
		EXPECT_TRUE(ClickButton("play_button"));
		// Ends the pop-up at once instead of waiting for it; callers count on the computer to be
		// thinking when this returns.
		screen->FinishScorePopup();
		Frame();
		return game;
	}

	// Gives "" for a missing line as well as an empty one, so a comparison fails instead of
	// reading a null pointer.
	std::string PreviousMove()
	{
		UIElement *line = panel->GetElement<UIElement>("previous_move");
		return line && line->GetText() ? line->GetText() : "";
	}
};

TEST_F(GamePanelComputerTest, TheComputerThinksBesideTheScreenThenItsPlayFliesInAndScores)
{
	Game *game = StartAndPlay(ComputerLevel::Hard);
	ASSERT_EQ(game->GetCurrentPlayer(), 1);
	EXPECT_TRUE(screen->IsComputerThinking());
	EXPECT_FALSE(screen->IsAnimating()) << "the screen sleeps while it thinks";
	Frame();
	EXPECT_EQ("Computer (Hard) is thinking...", PreviousMove());
	EXPECT_FALSE(ClickButton("play_button"));
	EXPECT_FALSE(ClickButton("swap_button"));

	// Its end wakes the loop with an event (the review of the player's move sends one too).
	do {
		// The same type as lower and upper bound takes only this event from the queue and leaves
		// the others. Peeping does not gather new events, hence the pump. As the review sends the
		// same event, the outer loop asks the thinker itself whether it is done.
		SDL_Event event;
		while (!SDL_PeepEvents(&event, 1, SDL_GETEVENT, GetBackgroundDoneEvent(), GetBackgroundDoneEvent())) {
			SDL_PumpEvents();
			SDL_Delay(5);
		}
	} while (!game->GetThinker().IsDone());
	// Taken after the think is done but before it is finished: the tiles reach the board only in
	// FinishComputerThink.
	const int before = game->GetBoard().CountTiles();
	// The computer's plays earn the player at this machine no achievements.
	{
		// Takes the installed observer's place only within this block; its destructor puts the
		// former one back.
		CountingPlayObserver counting;
		ASSERT_TRUE(screen->FinishComputerThink());
		EXPECT_EQ(0, counting.commits);
		EXPECT_EQ(0, counting.counters.playScore);
	}
	EXPECT_FALSE(screen->IsComputerThinking());
	EXPECT_GT(game->GetBoard().CountTiles(), before);
	EXPECT_TRUE(screen->HasFlights());
	EXPECT_TRUE(screen->IsScorePopupRunning());
	EXPECT_GT(game->GetPlayer(1).GetScore(), 0);
	EXPECT_EQ(game->GetCurrentPlayer(), 0);
	EXPECT_EQ(game->GetLocalPlayer(), 0);
	// Moves count from 0: the player's is move 0, the computer's is move 1.
	EXPECT_EQ(game->GetBoard().GetHistory()->GetMovePlayer(1), 1);
	Frame();
	EXPECT_EQ("Computer (Hard) scored " + std::to_string(game->GetPlayer(1).GetScore()) + " points last turn",
		PreviousMove()) << "its pop-up celebrates the computer's play, not the player's";

	screen->LandAllFlights();
	screen->FinishScorePopup();
	Frame();
	EXPECT_FALSE(screen->IsComputerThinking()) << "the player's turn now";
	EXPECT_EQ("Computer (Hard) scored " + std::to_string(game->GetPlayer(1).GetScore()) + " points last turn",
		PreviousMove());

	// Browsing the history shows what each rack could have made.
	ASSERT_NE(nullptr, game->GetReviewer());
	// Completes the review first, so that the best score of move 1 is known when the screen and
	// the test ask for it.
	game->GetReviewer()->Finish(*game);
	ASSERT_TRUE(ClickButton("action_button"));
	Frame();
	const int best = game->GetBestScore(1);
	// The best play cannot score less than the one that was made.
	ASSERT_GE(best, game->GetPlayer(1).GetScore());
	EXPECT_EQ("Computer (Hard) scored " + std::to_string(game->GetPlayer(1).GetScore()) + " points that turn (best: " +
		std::to_string(best) + ")", PreviousMove());
}

// Leaving, resigning or browsing the history while it thinks stops the think; nothing changes.
TEST_F(GamePanelComputerTest, ACancelledThinkChangesNothing)
{
	struct Case
	{
		const char *what;
		const char *action;
	} cases[] = { { "history", "history" }, { "resign", "resign_confirmed" }, { "leave", "done" } };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Game *game = StartAndPlay(ComputerLevel::Expert);
		ASSERT_TRUE(screen->IsComputerThinking());
		const int tiles = game->GetBoard().CountTiles();
		const int computerTiles = game->GetPlayer(1).GetTileCount();
		EXPECT_TRUE(panel->Action(nullptr, c.action));
		EXPECT_FALSE(screen->IsComputerThinking());
		// Leaving deletes the game, so the pointer must not be used in this case. The other two
		// keep the same game, with the board and the computer's rack untouched.
		if (std::string(c.action) == "done") {
			EXPECT_EQ(nullptr, gGame);
		} else {
			ASSERT_EQ(game, gGame);
			EXPECT_EQ(tiles, game->GetBoard().CountTiles());
			EXPECT_EQ(computerTiles, game->GetPlayer(1).GetTileCount());
			// Browsing leaves the game running; resigning ends it.
			EXPECT_EQ(c.action == std::string("history"), game->IsInProgress());
		}
		delete gGame;
		gGame = nullptr;
		// Each case needs a new screen, since StartAndPlay builds the UI and the services again.
		// The last SetUp is matched by the TearDown that the test framework runs.
		TearDown();
		SetUp();
	}
}

TEST_F(GamePanelComputerTest, AGameQuickSavedWhileTheComputerIsToMoveResumesItsThink)
{
	Game *game = StartAndPlay(ComputerLevel::Medium);
	ASSERT_TRUE(screen->IsComputerThinking());
	ASSERT_TRUE(PHYSFS_exists("computer.sumlet"));
	EXPECT_STREQ("computer.sumlet", gPrefs->GetString("QuickSave"));
	(void)game;

	// The kind given here is only a placeholder: loading replaces it, as the checks below show.
	Game *resumed = new Game(kPlaceholderGameKind);
	ASSERT_EQ(Ok, resumed->LoadFromFile("computer.sumlet", true));
	EXPECT_EQ(GameKind::Computer, resumed->GetKind());
	EXPECT_EQ(ComputerLevel::Medium, resumed->GetComputerLevel());
	EXPECT_EQ(1, resumed->GetCurrentPlayer());
	MakeCurrentGame(resumed);
	// Tells the screen that a game was opened; by the next frame the computer is thinking again.
	resumed->SendGameEvent(GameEvent::Opened);
	Frame();
	EXPECT_TRUE(screen->IsComputerThinking());
	ASSERT_TRUE(screen->FinishComputerThink());
	EXPECT_EQ(0, resumed->GetCurrentPlayer());
}

TEST_F(GamePanelComputerTest, GameOverSaysWhoWonAndByHowMuch)
{
	Game *game = StartAndPlay(ComputerLevel::Easy);
	ASSERT_TRUE(screen->FinishComputerThink());
	screen->LandAllFlights();
	screen->FinishScorePopup();
	Frame();
	// The lead before the resignation, against which the final one is compared.
	const int margin = game->GetPlayer(0).GetScore() - game->GetPlayer(1).GetScore();
	game->Resign(1);
	screen->FinishScorePopup();
	Frame();
	ASSERT_TRUE(IsShown("gameover"));
	UIElement *display = gUI->GetPanel("gameover")->GetElement<UIElement>("winner_display");
	ASSERT_NE(nullptr, display);
	const int won = game->GetPlayer(0).GetScore() - game->GetPlayer(1).GetScore();
	EXPECT_GT(won, margin) << "the resigned computer's tiles go to the player";
	EXPECT_EQ("You win by " + std::to_string(won) + "!", std::string(display->GetText()));
	UIElement *summary = gUI->GetPanel("gameover")->GetElement<UIElement>("play_summary");
	ASSERT_NE(nullptr, summary);
	// The sentence on best plays appears only when at least one move has been reviewed. With one
	// best of one known it ends "in 1 of 1 moves."; with none known the summary stops after the
	// hints.
	int best = 0, known = 0;
	game->CountBestMoves(0, best, known);
	const std::string reviewed = known == 0 ? "" :
		" The best possible play in " + std::to_string(best) + " of " + std::to_string(known) + " moves.";
	EXPECT_EQ("0 hints used." + reviewed, std::string(summary->GetText()));
}

// The computer's win names it in the title, which the dialog widens to hold.
TEST_F(GamePanelComputerTest, TheComputersWinIsTitledWithinTheDialog)
{
	Game *lost = StartAndPlay(ComputerLevel::Hard);
	// Without this the computer's own play could still change the board and the scores.
	screen->StopComputerThink();
	// Puts the computer far enough ahead to win, whatever the small opening play scored.
	lost->GetPlayer(1).AddScore(500);
	lost->Resign(0);
	screen->FinishScorePopup();
	Frame();
	ASSERT_TRUE(IsShown("gameover"));
	UIPanel *dialog = gUI->GetPanel("gameover");
	const UIElement *display = dialog->GetElement<UIElement>("winner_display");
	ASSERT_NE(nullptr, display);
	// Position 0 means that the title begins with these words; the margin after them is left open.
	EXPECT_EQ(0u, std::string(display->GetText()).find("Computer (Hard) wins by ")) << display->GetText();
	// Both edges of the title must lie within the dialog, so a long name may not stick out on
	// either side.
	EXPECT_GE(display->X(), dialog->X());
	EXPECT_LE(display->X() + display->Width(), dialog->X() + dialog->Width());
}
