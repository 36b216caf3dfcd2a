#include "tests/ui/GamePanelFixture.h"

#include "game/model/PlayError.h"

#include <string>
#include <vector>

namespace {

const char kExpressionOnly[] =
	"You have created an expression not an equation. You will get a 0 score for this play.";
const char kPassQuestion[] = "Are you sure you want to pass? You will get a 0 score for this play.";

}

class GamePanelTurnTest : public GamePanelFixture
{
protected:
	// A game of a kind whose first player holds exactly the tiles to lay, on the screen; the tiles
	// are then dragged from the hand onto their squares.
	Game *StartWith(GameKind kind, const std::vector<Placement> &tiles)
	{
		if (!gUI) {
			StartScreen();
		}
		Game *game = NewGame(kind);
		if (kind != GameKind::Solo) {
			game->GetPlayer(0).SetName("Ann");
			game->GetPlayer(1).SetName("Ben");
		}
		HoldTiles(game->GetPlayer(0), tiles);
		Present(game);
		AnswerMessage("Okay"); // a named hotseat player is greeted with a hand-over
		Frame();
		DragToSquares(tiles);
		screen->LandAllFlights();
		Frame();
		return game;
	}
};

TEST_F(GamePanelTurnTest, ValidPlayScoresWithAPopUpAndEndsTheTurn)
{
	Game *game = StartWith(GameKind::Solo,
		{ { 1, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 1, 9, 9 }, { SYMBOL_EQUALS, 9, 10 }, { 2, 9, 11 } });
	ASSERT_TRUE(ClickButton("play_button"));
	const int score = game->GetPlayer(0).GetScore();
	EXPECT_GT(score, 0);
	EXPECT_EQ(score, game->GetBoard().GetLastMove().GetScore());
	EXPECT_EQ(1u, game->GetTurn());
	EXPECT_EQ(0, game->GetBoard().GetPlaced().length());
	EXPECT_EQ(10, game->GetPlayer(0).GetTileCount());
	EXPECT_TRUE(screen->IsScorePopupRunning());
	EXPECT_EQ("", MessageShown());
	// The badge, at its full size, leaves the tiles just played in view, on the board.
	const SDL_Rect badge = screen->GetScorePopupRect();
	EXPECT_GT(badge.w, 0);
	EXPECT_GE(badge.y, 56);				  // the top bar's bottom
	EXPECT_LE(badge.y + badge.h, 768 - 132); // the bottom bar's top
	for (int column = 7; column <= 11; ++column) {
		SDL_Rect square;
		screen->SquareToScreen(9, column, &square.x, &square.y);
		square.w = square.h = (int)(gAtlas->GetTileSize() * screen->GetZoom());
		EXPECT_FALSE(SDL_HasIntersection(&badge, &square)) << column;
	}

	screen->FinishScorePopup();
	Frame();
	EXPECT_FALSE(screen->IsScorePopupRunning());
	UIElement *line = panel->GetElement<UIElement>("previous_move");
	ASSERT_NE(nullptr, line);
	EXPECT_EQ("You scored " + std::to_string(score) + " points last turn", line->GetText());
}

TEST_F(GamePanelTurnTest, RefusedPlayShowsItsReasonAndLeavesTheTiles)
{
	struct Case
	{
		const char *what;
		std::vector<Placement> tiles;
		PlayError error;
	};
	const Case cases[] = {
		{ "no tiles", {}, ERROR_NO_TILES },
		{ "a false equation", { { 1, 9, 8 }, { SYMBOL_EQUALS, 9, 9 }, { 2, 9, 10 } }, ERROR_NOT_EQUAL },
		{ "off the centre", { { 1, 2, 2 }, { SYMBOL_EQUALS, 2, 3 }, { 1, 2, 4 } }, ERROR_FIRST_PLAY_CENTER },
	};
	for (const Case &c : cases) {
		Game *game = StartWith(GameKind::Solo, c.tiles);
		EXPECT_TRUE(screen->OnAction(nullptr, "play")) << c.what;
		// The code's text as it stands; what is wrong and where may follow on lines of their own.
		const std::string message = MessageShown();
		EXPECT_EQ(0u, message.find(GetPlayErrorMessage(c.error))) << c.what << ": " << message;
		EXPECT_EQ(0u, game->GetTurn()) << c.what;
		EXPECT_EQ(c.tiles.size(), game->GetBoard().GetPlaced().length()) << c.what;
		EXPECT_FALSE(screen->IsScorePopupRunning());
		// Closed as replacing it would, so that the next case starts afresh.
		MakeCurrentGame(nullptr);
	}
}

TEST_F(GamePanelTurnTest, ExpressionWithoutAnEquationAsksFirst)
{
	Game *game = StartWith(GameKind::Solo, { { 1, 9, 8 }, { SYMBOL_ADD, 9, 9 }, { 2, 9, 10 } });
	ASSERT_TRUE(ClickButton("play_button"));
	EXPECT_EQ(kExpressionOnly, MessageShown());
	ASSERT_TRUE(AnswerMessage("Cancel"));
	EXPECT_EQ(0u, game->GetTurn());
	EXPECT_EQ(3, game->GetBoard().GetPlaced().length());

	ASSERT_TRUE(ClickButton("play_button"));
	ASSERT_TRUE(AnswerMessage("Continue"));
	EXPECT_EQ(1u, game->GetTurn());
	EXPECT_EQ(0, game->GetPlayer(0).GetScore());
	EXPECT_EQ(3, game->GetBoard().CountTiles());
	EXPECT_FALSE(screen->IsScorePopupRunning());
}

TEST_F(GamePanelTurnTest, PassAsksAndEndsTheTurnWithNothing)
{
	Game *game = StartWith(GameKind::Hotseat, {});
	ASSERT_TRUE(ClickButton("pass_button"));
	EXPECT_EQ(kPassQuestion, MessageShown());
	ASSERT_TRUE(AnswerMessage("Cancel"));
	EXPECT_EQ(0u, game->GetTurn());

	ASSERT_TRUE(ClickButton("pass_button"));
	ASSERT_TRUE(AnswerMessage("Okay"));
	EXPECT_EQ(1u, game->GetTurn());
	EXPECT_TRUE(game->HasPassed(0));
	EXPECT_EQ(0, game->GetPlayer(0).GetScore());
}

TEST_F(GamePanelTurnTest, TurnButtonsFollowTheKindAndThePlacedTiles)
{
	struct Case
	{
		GameKind kind;
		bool placeOne;
		bool emptyBags;
		bool pass, swap, play, recall;	// clickable
	};
	const Case cases[] = {
		{ GameKind::Solo, false, false, false, true, false, false },
		{ GameKind::Solo, true, false, false, false, true, true },
		{ GameKind::Hotseat, false, false, true, true, false, false },
		// Nothing to draw in exchange: no swap.
		{ GameKind::Solo, false, true, false, false, false, false },
		{ GameKind::Hotseat, false, true, true, false, false, false },
	};
	for (const Case &c : cases) {
		Game *game = StartWith(c.kind, {});
		SetHand(game->GetPlayer(0), { 3, SYMBOL_EQUALS });
		if (c.emptyBags) {
			array<Tile> drawn;
			game->GetTileSet().DrawTiles(1000, drawn);
		}
		if (c.placeOne) {
			ASSERT_TRUE(game->GetBoard().PlaceTile(Tile(3), 9, 9, true, false));
		}
		Frame();
		const int kind = (int)c.kind;
		EXPECT_EQ(c.pass, ClickButton("pass_button") && AnswerMessage("Cancel")) << kind;
		EXPECT_EQ(c.swap, panel->GetElement<UIElementButton>("swap_button")->IsShown() &&
			!panel->GetElement<UIElementButton>("swap_button")->IsDisabled()) << kind;
		EXPECT_EQ(c.play, !panel->GetElement<UIElementButton>("play_button")->IsDisabled()) << kind;
		EXPECT_EQ(c.recall, !panel->GetElement<UIElementButton>("recall_button")->IsDisabled()) << kind;
		// Closed as replacing it would, so that the next case starts afresh.
		MakeCurrentGame(nullptr);
	}
}

TEST_F(GamePanelTurnTest, SwapOpensTheSwapDialog)
{
	Game *game = StartWith(GameKind::Solo, {});
	SetHand(game->GetPlayer(0), { SYMBOL_EQUALS });
	Frame();
	EXPECT_FALSE(ClickButton("swap_button")) << "only the equal sign, which every rack keeps";
	SetHand(game->GetPlayer(0), { 3, SYMBOL_EQUALS });
	Frame();
	ASSERT_TRUE(ClickButton("swap_button"));
	EXPECT_TRUE(IsShown("swap"));
}

// Solo has no pass: a player left with tiles that fit nowhere and nothing to swap them for is
// offered the end of the game, settled as one nobody can continue (the rack's points deducted).
TEST_F(GamePanelTurnTest, SoloPlayerWhoCanNeitherPlayNorSwapIsOfferedTheEnd)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	// A first play, so that the finished game stays on the screen for its summary.
	int score = 0;
	for (const Placement &tile : std::vector<Placement>{ { 1, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 1, 9, 9 },
	                                                     { SYMBOL_EQUALS, 9, 10 }, { 2, 9, 11 } }) {
		ASSERT_TRUE(game->GetBoard().PlaceTile(Tile(tile.symbol), tile.row, tile.column, true, false));
	}
	ASSERT_EQ(ERROR_NONE, game->GetBoard().ValidatePlay(score, false, false));
	game->EndTurn(score, false, nullptr);
	array<Tile> drawn;
	game->GetTileSet().DrawTiles(1000, drawn);
	SetHand(game->GetPlayer(0), { SYMBOL_EQUALS, SYMBOL_DIVIDE });
	const int value = game->GetPlayer(0).GetHandValue();
	Present(game);
	const std::string offer = MessageShown();
	EXPECT_NE(std::string::npos, offer.find("no tiles left to swap")) << offer;
	ASSERT_TRUE(AnswerMessage("Not Yet"));
	EXPECT_TRUE(game->IsInProgress());
	EXPECT_FALSE(ClickButton("swap_button"));

	game->SendGameEvent(GameEvent::TurnEnded); // offered again at the next step of the turn
	ASSERT_TRUE(AnswerMessage("End Game"));
	EXPECT_FALSE(game->IsInProgress());
	EXPECT_FALSE(game->GetPlayer(0).IsResigned());
	EXPECT_EQ(score - value, game->GetPlayer(0).GetScore());

	// A rack that can still play is left to play.
	Game *playable = NewGame(GameKind::Solo);
	playable->GetTileSet().DrawTiles(1000, drawn);
	SetHand(playable->GetPlayer(0), { 1, SYMBOL_ADD, 1, SYMBOL_EQUALS, 2 });
	// It takes the finished game's place as the shell gives a game its place: the old one goes.
	MakeCurrentGame(playable);
	Present(playable);
	EXPECT_EQ("", MessageShown());
}

TEST_F(GamePanelTurnTest, ResignAsksWithTheHandsValueThenEndsTheGame)
{
	struct Case
	{
		GameKind kind;
		const char *format;
	};
	const Case cases[] = {
		{ GameKind::Solo, "Are you sure you want to end this game? You have %d points in your hand that will be "
			"deducted from your score." },
		{ GameKind::Hotseat, "Are you sure you want to resign this game? You will lose and you have %d points in "
			"your hand that will be given to your opponent." },
	};
	for (const Case &c : cases) {
		// Both tiles are laid: they count too, since they go back to the hand before the game ends.
		StartWith(c.kind, { { 9, 9, 9 }, { 3, 9, 10 } });
		char expected[1024];
		SDL_snprintf(expected, sizeof(expected), c.format, Tile(9).GetScore() + Tile(3).GetScore());
		ASSERT_TRUE(ClickButton("resign_button"));
		EXPECT_EQ(expected, MessageShown());
		ASSERT_TRUE(AnswerMessage("Okay"));
		// Nothing was ever played, so the game is over and left at once.
		EXPECT_EQ(nullptr, gGame);
		EXPECT_TRUE(IsShown("main"));
	}
}

TEST_F(GamePanelTurnTest, LeavingGoesToTheScoresOnlyAfterAGameWorthRecording)
{
	// A scored game ends with the game-over dialog; reviewing keeps the game, then done leads
	// to the scores. (A game that ends before any play goes straight to the menu: see resigning.)
	Game *game = StartWith(GameKind::Solo,
		{ { 1, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 1, 9, 9 }, { SYMBOL_EQUALS, 9, 10 }, { 2, 9, 11 } });
	ASSERT_TRUE(ClickButton("play_button"));
	screen->FinishScorePopup();
	// An empty hand costs nothing, so the score stays positive.
	game->GetPlayer(0).ClearHand();
	ASSERT_TRUE(ClickButton("resign_button"));
	ASSERT_TRUE(AnswerMessage("Okay"));
	EXPECT_GT(game->GetPlayer(0).GetScore(), 0);
	EXPECT_TRUE(IsShown("gameover"));
	EXPECT_TRUE(screen->OnAction(nullptr, "history"));
	EXPECT_TRUE(screen->OnAction(nullptr, "gameover_done"));
	EXPECT_EQ(game, gGame);
	EXPECT_TRUE(screen->OnAction(nullptr, "history_done"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("scores"));
}

TEST_F(GamePanelTurnTest, MenuButtonLeavesAGameInProgressForTheMenu)
{
	StartWith(GameKind::Hotseat, {});
	ASSERT_TRUE(ClickButton("done_button"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("main"));
	EXPECT_TRUE(IsShown("network_notification"));
}

TEST_F(GamePanelTurnTest, ANewSoloGameWaitingForItsTilesIsNotStuck)
{
	StartScreen();
	// As the menu opens it: the game is current before the tile set is chosen.
	Present(new Game(GameKind::Solo));
	Frame();
	EXPECT_EQ(MessageShown(), "");
}
