#include "tests/ui/GamePanelFixture.h"

#include "game/model/ComputerThinker.h"
#include "utils/Prefs.h"

#include <SDL.h>

#include <string>

class GamePanelHintTest : public GamePanelFixture
{
protected:
	// Frames until the hint search has ended (its outcome does not depend on how long it takes).
	// No frame more: the main loop draws none until the next event, so the frame that took the
	// result must leave the buttons ready.
	void AwaitHint()
	{
		while (screen->IsHintSearching()) {
			SDL_Delay(2);
			Frame();
		}
	}
};

// The first press marks a strong play, the second lays it from the hand; it plays as marked.
TEST_F(GamePanelHintTest, AHintMarksThenLaysALegalPlay)
{
	for (GameKind kind : { GameKind::Solo, GameKind::Computer }) {
		SCOPED_TRACE((int)kind);
		if (!gUI) {
			StartScreen();
		}
		Game *game = NewGame(kind);
		SetHand(game->GetPlayer(0), { 1, SYMBOL_ADD, 2, SYMBOL_EQUALS, 3, 5 });
		Present(game);
		ASSERT_TRUE(ClickButton("hint_button"));
		EXPECT_TRUE(screen->IsHintSearching());
		AwaitHint();
		ASSERT_TRUE(screen->IsHintShown());
		EXPECT_EQ(1u, game->GetHintsUsed());
		EXPECT_EQ(0u, game->GetBoard().GetPlaced().length()) << "only marked so far";
		const FoundPlay hint = screen->GetHint();
		ASSERT_GT(hint.count, 0u);

		ASSERT_TRUE(ClickButton("hint_button"));
		EXPECT_FALSE(screen->IsHintShown());
		EXPECT_EQ(hint.count, game->GetBoard().GetPlaced().length());
		EXPECT_EQ(1u, game->GetHintsUsed()) << "one hint, shown and laid";
		// Asked again on the same turn, it takes its tiles back and marks them again: the same help.
		ASSERT_TRUE(ClickButton("hint_button"));
		AwaitHint();
		ASSERT_TRUE(screen->IsHintShown());
		EXPECT_EQ(0u, game->GetBoard().GetPlaced().length());
		ASSERT_TRUE(ClickButton("hint_button"));
		EXPECT_EQ(hint.count, game->GetBoard().GetPlaced().length());
		EXPECT_EQ(1u, game->GetHintsUsed()) << "counted once a turn";
		screen->LandAllFlights();
		Frame();
		ASSERT_TRUE(ClickButton("play_button"));
		EXPECT_EQ(hint.score, game->GetPlayer(0).GetScore());
		EXPECT_EQ(1u, game->GetTurn());

		// The hints used are kept with the game.
		ASSERT_TRUE(game->Serialize());
		Game loaded(kPlaceholderGameKind);
		ASSERT_EQ(Ok, loaded.Deserialize(game->GetBuffer(), game->GetSize(), true));
		EXPECT_EQ(1u, loaded.GetHintsUsed());
		screen->FinishScorePopup();
		MakeCurrentGame(nullptr);
	}
}

TEST_F(GamePanelHintTest, PlayAndPassOffersHintsOnlyWhenBothAgreed)
{
	StartScreen();
	for (bool agreed : { false, true }) {
		gPrefs->SetBoolean("HintsInPlayAndPass", agreed);
		Game *game = NewGame(GameKind::Hotseat);
		game->GetPlayer(0).SetName("Ann");
		game->GetPlayer(1).SetName("Ben");
		Present(game);
		AnswerMessage("Okay");
		Frame();
		UIElement *button = panel->GetElement<UIElement>("hint_button");
		ASSERT_NE(nullptr, button);
		EXPECT_EQ(agreed, button->IsShown());
		MakeCurrentGame(nullptr);
	}
}

// A rack change while the hint is looked for stops the search; nothing is marked or counted.
TEST_F(GamePanelHintTest, ChangingTheRackStopsTheSearch)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	ASSERT_TRUE(ClickButton("hint_button"));
	ASSERT_TRUE(screen->IsHintSearching());
	ASSERT_TRUE(ClickButton("shuffle_button"));
	EXPECT_FALSE(screen->IsHintSearching());
	EXPECT_FALSE(game->GetThinker().IsThinking());
	EXPECT_FALSE(screen->IsHintShown());
	EXPECT_EQ(0u, game->GetHintsUsed());
}

// Without a play the hint says what is left to do: a swap only while the bags hold tiles. (A solo
// game with empty bags and no play offers its end instead; against the computer one passes.)
TEST_F(GamePanelHintTest, WithoutAPlayItAdvisesOnlyWhatIsPossible)
{
	StartScreen();
	for (bool emptyBags : { false, true }) {
		SCOPED_TRACE(emptyBags);
		Game *game = NewGame(GameKind::Computer);
		SetHand(game->GetPlayer(0), { SYMBOL_ADD, SYMBOL_ADD, SYMBOL_SUBTRACT });
		if (emptyBags) {
			array<Tile> drawn;
			TileSet &tiles = game->GetTileSet();
			tiles.DrawTiles(tiles.OperatorsLeft() + tiles.NumbersLeft(), drawn);
		}
		Present(game);
		ASSERT_TRUE(ClickButton("hint_button"));
		AwaitHint();
		EXPECT_FALSE(screen->IsHintShown());
		EXPECT_EQ(emptyBags ? "There is no play with these tiles, and no tiles are left to swap them for. Pass." :
			"There is no play with these tiles. Swap some of them, or pass.", MessageShown());
		EXPECT_EQ(0u, game->GetHintsUsed());
		ASSERT_TRUE(AnswerMessage("Okay"));
		MakeCurrentGame(nullptr);
	}
}

// The history bar lies over the turn buttons but not over the hint's, above them: browsing the
// moves hides it, and it comes back with the game.
TEST_F(GamePanelHintTest, BrowsingTheHistoryHidesTheHint)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	UIElement *button = panel->GetElement<UIElement>("hint_button");
	ASSERT_NE(nullptr, button);
	EXPECT_TRUE(button->IsShown());
	ASSERT_TRUE(ClickButton("action_button"));
	Frame();
	EXPECT_FALSE(button->IsShown());
	ASSERT_TRUE(ClickButton("history_done"));
	Frame();
	EXPECT_TRUE(button->IsShown());
}
