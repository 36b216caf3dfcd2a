#include "tests/ui/GamePanelFixture.h"

#include "game/model/GameHistory.h"
#include "game/services/TutorialController.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElementEditbox.h"
#include "utils/Prefs.h"

#include <physfs.h>

#include <string>
#include <vector>

namespace {

// "1 + 1 = 2" across the centre, then "2 + 1 = 3" down from its last tile.
const std::vector<Placement> kFirstPlay = {
	{ 1, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 1, 9, 9 }, { SYMBOL_EQUALS, 9, 10 }, { 2, 9, 11 }
};
const std::vector<Placement> kSecondPlay = {
	{ SYMBOL_ADD, 10, 11 }, { 1, 11, 11 }, { SYMBOL_EQUALS, 12, 11 }, { 3, 13, 11 }
};

// Counts what the screen hands to the network service.
class CountingNetwork : public NetworkManagerSimple
{
public:
	CountingNetwork() : NetworkManagerSimple(nullptr) { }
	void SendTurn(Game *) override { ++turnsSent; }
	void ReportGameOver(Game *) override { ++gamesOver; }
	int turnsSent = 0;
	int gamesOver = 0;
};

}

class GamePanelFlowTest : public GamePanelFixture
{
protected:
	// Lays the tiles for the player to move and plays them through the model, as the screen's
	// play action does without the pop-up. Returns the score.
	static int PlayThroughModel(Game *game, const std::vector<Placement> &tiles)
	{
		Board &board = game->GetBoard();
		for (const Placement &tile : tiles) {
			EXPECT_TRUE(board.PlaceTile(Tile(tile.symbol), tile.row, tile.column, true, false));
		}
		int score = 0;
		EXPECT_EQ(ERROR_NONE, board.ValidatePlay(score, false, false));
		game->EndTurn(score, false, nullptr);
		return score;
	}

	std::string TextOf(const char *name)
	{
		UIElement *element = panel->GetElement<UIElement>(name);
		EXPECT_NE(nullptr, element) << name;
		return element && element->GetText() ? element->GetText() : "";
	}

	bool IsElementShown(const char *name)
	{
		UIBaseElement *element = panel->GetElement<UIBaseElement>(name);
		return element && element->IsShown();
	}

	// Types a name into the open "entername" dialog and closes it.
	void EnterName(const char *name)
	{
		UIDialog *dialog = gUI->GetPanel<UIDialog>("entername", false);
		ASSERT_TRUE(dialog && gUI->IsPanelShown(dialog));
		UIElementEditbox *box = dialog->GetElement<UIElementEditbox>("name");
		ASSERT_NE(nullptr, box);
		box->SetText(name);
		gUI->HidePanel(dialog);
	}

	// Lets the tiles land and the screen catch up.
	void Settle()
	{
		screen->LandAllFlights();
		Frame();
		Frame();
	}
};

TEST_F(GamePanelFlowTest, HotseatHandsOverBetweenTurnsAndAsksForNames)
{
	StartScreen();
	gPrefs->SetString("Player1", "Ben");
	Game *game = NewGame(GameKind::Hotseat);
	Present(game);
	// Unnamed players start without a hand-over; the first is asked for a name.
	EXPECT_EQ("", MessageShown());
	EXPECT_FALSE(screen->IsHandOverShown());
	EnterName("Ann");
	EXPECT_STREQ("Ann", game->GetPlayer(0).GetName());
	EXPECT_STREQ("Ann", gPrefs->GetString("Player0"));
	Frame();
	EXPECT_FALSE(IsShown("entername"));

	game->EndTurn(0, true, nullptr);
	EXPECT_EQ("Waiting for next player...", MessageShown());
	EXPECT_TRUE(screen->IsHandOverShown());
	Frame();
	EXPECT_EQ(0x000000u, PixelAt(100, 100)); // the board and the hand stay hidden
	EXPECT_EQ(0x000000u, PixelAt(300, 710));
	ASSERT_TRUE(AnswerMessage("Okay"));
	EXPECT_FALSE(screen->IsHandOverShown());

	// The next player's name starts as the one used last on this machine.
	Frame();
	UIDialog *dialog = gUI->GetPanel<UIDialog>("entername", false);
	ASSERT_TRUE(dialog && gUI->IsPanelShown(dialog));
	EXPECT_STREQ("Ben", dialog->GetElement<UIElementEditbox>("name")->GetText());
	gUI->HidePanel(dialog);
	EXPECT_STREQ("Ben", game->GetPlayer(1).GetName());

	// Ben's keyboard cursor is not left for Ann to find.
	PressKey(SDLK_LEFT);
	ASSERT_TRUE(screen->IsBoardCursorShown());
	game->EndTurn(0, true, nullptr);
	EXPECT_EQ("Waiting for Ann...", MessageShown());
	EXPECT_FALSE(screen->IsBoardCursorShown());
	// Escape answers nothing: the box stays until the player chooses, the screen never left dark.
	PressKey(SDLK_ESCAPE);
	Frame();
	EXPECT_EQ("Waiting for Ann...", MessageShown());
	EXPECT_TRUE(screen->IsHandOverShown());
	// "Main Menu" leaves the game, which is quick-saved as it goes.
	ASSERT_TRUE(AnswerMessage("Main Menu"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("main"));
	EXPECT_FALSE(screen->IsHandOverShown());
	EXPECT_TRUE(PHYSFS_exists("hotseat.sumlet"));
	EXPECT_STREQ("hotseat.sumlet", gPrefs->GetString("QuickSave"));
}

TEST_F(GamePanelFlowTest, NamedPlayerIsAwaitedFromTheFirstTurnAndAfterThePopUp)
{
	StartScreen();
	Game *game = NewGame(GameKind::Hotseat);
	game->GetPlayer(0).SetName("Ann");
	game->GetPlayer(1).SetName("Ben");
	Player &ann = game->GetPlayer(0);
	HoldTiles(ann, kFirstPlay);
	Present(game);
	EXPECT_EQ("Waiting for Ann...", MessageShown());
	ASSERT_TRUE(AnswerMessage("Okay"));
	Frame();
	DragToSquares(kFirstPlay);
	Settle();
	ASSERT_TRUE(ClickButton("play_button"));
	EXPECT_EQ(1, game->GetLocalPlayer());
	// While the play is celebrated Ann stays "this" player and Ben waits.
	Frame();
	EXPECT_TRUE(screen->IsScorePopupRunning());
	EXPECT_EQ("", MessageShown());
	EXPECT_EQ("Ann", TextOf("this_player"));
	EXPECT_EQ(std::to_string(ann.GetScore()), TextOf("this_score"));
	EXPECT_TRUE(IsElementShown("this_turn"));
	EXPECT_FALSE(IsElementShown("other_turn"));
	// Nobody acts for Ben before he has taken over.
	for (const char *button : { "swap_button", "pass_button", "resign_button", "shuffle_button" }) {
		EXPECT_FALSE(IsEnabled(button)) << button;
	}
	SDL_Point slot = SlotCentre(0);
	Press(slot.x, slot.y); // Ben's hand is hidden, and stays in place
	EXPECT_TRUE(screen->GetCursor().IsEmpty());
	Release(slot.x, slot.y);

	screen->FinishScorePopup();
	EXPECT_EQ("Waiting for Ben...", MessageShown());
	Frame();
	EXPECT_FALSE(IsEnabled("resign_button")) << "nor while he is awaited";
	ASSERT_TRUE(AnswerMessage("Okay"));
	Frame();
	EXPECT_TRUE(IsEnabled("resign_button"));
	EXPECT_EQ("Ben", TextOf("this_player"));
	EXPECT_EQ("Ann", TextOf("other_player"));
	EXPECT_TRUE(IsElementShown("this_turn"));
	EXPECT_FALSE(IsElementShown("other_turn"));
	EXPECT_EQ("Ann scored " + std::to_string(ann.GetScore()) + " points last turn", TextOf("previous_move"));
}

TEST_F(GamePanelFlowTest, HistoryStepsBackAndForwardFromTheScreen)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	const int first = PlayThroughModel(game, kFirstPlay);
	const int second = PlayThroughModel(game, kSecondPlay);
	const GameHistory *history = game->GetBoard().GetHistory();
	Frame();

	ASSERT_TRUE(ClickButton("action_button"));
	Frame();
	EXPECT_TRUE(screen->IsHistoryMode());
	EXPECT_TRUE(IsElementShown("history_bar"));
	EXPECT_FALSE(IsElementShown("tiles_left"));
	EXPECT_FALSE(IsEnabled("history_forward"));

	ASSERT_TRUE(ClickButton("history_back"));
	EXPECT_TRUE(screen->HasFlights()); // the move's tiles fly off first
	Settle();
	EXPECT_EQ(0, history->GetPosition());
	EXPECT_TRUE(game->GetBoard().GetTile(13, 11).IsEmpty());
	EXPECT_EQ(first, game->GetPlayer(0).GetScore());
	EXPECT_EQ("You scored " + std::to_string(first) + " points that turn", TextOf("previous_move"));

	ASSERT_TRUE(ClickButton("history_back"));
	Settle();
	EXPECT_EQ(-1, history->GetPosition());
	EXPECT_EQ(0, game->GetBoard().CountTiles());
	EXPECT_EQ("", TextOf("previous_move"));
	EXPECT_FALSE(IsEnabled("history_back"));

	ASSERT_TRUE(ClickButton("history_forward"));
	Settle();
	EXPECT_EQ(0, history->GetPosition());
	EXPECT_EQ(1, game->GetBoard().GetTile(9, 7).GetSymbol());

	testing::internal::CaptureStdout();
	ASSERT_TRUE(ClickButton("history_done"));
	Frame();
	EXPECT_EQ("", testing::internal::GetCapturedStdout()) << "no trace in a normal run";
	EXPECT_FALSE(screen->IsHistoryMode());
	EXPECT_EQ(1, history->GetPosition());
	EXPECT_EQ(first + second, game->GetPlayer(0).GetScore());
	EXPECT_EQ(3, game->GetBoard().GetTile(13, 11).GetSymbol());
	EXPECT_EQ("You scored " + std::to_string(second) + " points last turn", TextOf("previous_move"));
}

// A finished Play & Pass game of unnamed players, with a pass between the moves, browsed back:
// each move stays with the player who made it, the settlement of the end shows only at the end,
// and nobody is asked for a name.
TEST_F(GamePanelFlowTest, BrowsingAFinishedHotseatGameCreditsTheMoversAndAsksNoName)
{
	StartScreen();
	Game *game = NewGame(GameKind::Hotseat);
	const int first = PlayThroughModel(game, kFirstPlay); // Player 1
	game->EndTurn(0, true, nullptr);                      // Player 2 passes
	PlayThroughModel(game, kSecondPlay);                  // Player 1
	game->Resign(1);
	ASSERT_FALSE(game->IsInProgress());
	Present(game);
	gUI->HidePanel(gUI->GetPanel("gameover", false));
	Frame();
	EXPECT_TRUE(screen->IsHistoryMode());

	ASSERT_TRUE(ClickButton("history_back"));
	Settle();
	EXPECT_FALSE(IsShown("entername"));
	EXPECT_EQ(0, game->GetBoard().GetHistory()->GetPosition());
	EXPECT_EQ("Player 1 scored " + std::to_string(first) + " points that turn", TextOf("previous_move"));
	const bool firstIsThis = TextOf("this_player") == "Player 1";
	EXPECT_EQ(firstIsThis ? "Player 2" : "Player 1", TextOf("other_player"));
	EXPECT_EQ(std::to_string(first), TextOf(firstIsThis ? "this_score" : "other_score"));
	EXPECT_EQ("0", TextOf(firstIsThis ? "other_score" : "this_score"));

	ASSERT_TRUE(ClickButton("history_back"));
	Settle();
	EXPECT_FALSE(IsShown("entername"));
	EXPECT_EQ("0", TextOf("this_score"));
	EXPECT_EQ("0", TextOf("other_score"));
	EXPECT_TRUE(IsEnabled("history_forward"));
	EXPECT_STREQ("", game->GetPlayer(0).GetName());
	EXPECT_STREQ("", game->GetPlayer(1).GetName());
}

TEST_F(GamePanelFlowTest, GameSavedSteppedBackOpensInHistoryModeWhereItWasLeft)
{
	StartScreen();
	Game *played = NewGame(GameKind::Solo);
	const int first = PlayThroughModel(played, kFirstPlay);
	const int second = PlayThroughModel(played, kSecondPlay);
	played->GetBoard().GetHistory()->StepBack(true);
	ASSERT_TRUE(played->Serialize());
	Game *game = new Game(GameKind::Solo);
	ASSERT_EQ(SerialResult::Ok, game->Deserialize(played->GetBuffer(), played->GetSize(), true));
	delete played;
	ASSERT_TRUE(game->IsReplaying());
	const GameHistory *history = game->GetBoard().GetHistory();
	Present(game);

	EXPECT_TRUE(screen->IsHistoryMode());
	EXPECT_TRUE(IsElementShown("history_bar"));
	EXPECT_EQ(0, history->GetPosition());
	EXPECT_EQ(first, game->GetPlayer(0).GetScore());
	EXPECT_TRUE(IsEnabled("history_forward"));
	DragToSquare(0, 14, 11);
	Settle();
	EXPECT_TRUE(game->GetBoard().GetTile(14, 11).IsEmpty()) << "no tile is laid while browsing";

	ASSERT_TRUE(ClickButton("history_forward"));
	Settle();
	EXPECT_EQ(1, history->GetPosition());
	EXPECT_FALSE(IsEnabled("history_forward"));
	ASSERT_TRUE(ClickButton("history_done"));
	Frame();
	EXPECT_FALSE(screen->IsHistoryMode());
	EXPECT_FALSE(game->IsReplaying());
	EXPECT_EQ(first + second, game->GetPlayer(0).GetScore());
	DragToSquare(0, 14, 11);
	Settle();
	EXPECT_FALSE(game->GetBoard().GetTile(14, 11).IsEmpty()) << "play goes on after the history";
}

TEST_F(GamePanelFlowTest, EndedTurnsAreQuickSavedExceptInNetworkGames)
{
	struct Case
	{
		GameKind kind;
		const char *file;	// null: nothing saved
	};
	const Case cases[] = {
		{ GameKind::Solo, "solo.sumlet" },
		{ GameKind::Hotseat, "hotseat.sumlet" },
		{ GameKind::Network, nullptr },
	};
	CountingNetwork *network = new CountingNetwork();
	StartScreen(network);
	for (const Case &c : cases) {
		gPrefs->SetString("QuickSave", "none");
		Game *game = NewGame(c.kind);
		game->GetPlayer(0).SetName("Ann");
		game->GetPlayer(1).SetName("Ben");
		Present(game);
		AnswerMessage("Okay");
		PlayThroughModel(game, kFirstPlay);
		Frame();
		const int kind = (int)c.kind;
		EXPECT_FALSE(screen->IsQuickSavePending()) << kind;
		if (c.file) {
			EXPECT_TRUE(PHYSFS_exists(c.file)) << kind;
			EXPECT_STREQ(c.file, gPrefs->GetString("QuickSave")) << kind;
		} else {
			EXPECT_FALSE(PHYSFS_exists("network.sumlet")) << kind;
			EXPECT_STREQ("none", gPrefs->GetString("QuickSave")) << kind;
			// The turn went to the other player, through the service.
			EXPECT_EQ(1, network->turnsSent);
		}
		game->SendGameEvent(GameEvent::Closed);
		delete game;
		gGame = nullptr;
	}
}

// The best a move could have made is found after the move was saved: it is saved as it comes,
// into the quick-save or the finished game's file, not lost to a game left before its next turn.
TEST_F(GamePanelFlowTest, AMovesBestIsSavedOnceItIsFound)
{
	enum class When { InPlay, GameOverShown, Browsed };
	for (When when : { When::InPlay, When::GameOverShown, When::Browsed }) {
		SCOPED_TRACE((int)when);
		StartScreen();
		Game *game = NewGame(GameKind::Solo);
		Present(game);
		// The rack is then the tiles laid alone: a short review.
		game->GetPlayer(0).ClearHand();
		PlayThroughModel(game, kFirstPlay);
		const bool finished = when != When::InPlay;
		UIElement *summary = gUI->GetPanel("gameover")->GetElement<UIElement>("play_summary");
		ASSERT_NE(nullptr, summary);
		if (finished) {
			// Ended before the review has even started, with the play's points kept: the game is
			// recorded and saved at once.
			game->GetPlayer(0).ClearHand();
			game->Resign(0);
			ASSERT_TRUE(game->IsRecorded());
			ASSERT_TRUE(IsShown("gameover"));
			ASSERT_GT(game->GetPlayer(0).GetScore(), 0);
			EXPECT_STREQ("0 hints used.", summary->GetText());
		}
		if (when == When::Browsed) {
			ASSERT_TRUE(screen->OnAction(nullptr, "history"));
			ASSERT_TRUE(screen->IsHistoryMode());
		}
		Frame();
		ASSERT_NE(nullptr, game->GetReviewer());
		for (int i = 0; i < 2000 && game->GetBestScore(0) < 0; ++i) {
			SDL_Delay(5);
			Frame();
		}
		ASSERT_GE(game->GetBestScore(0), 0);
		Frame();
		if (when == When::GameOverShown) {
			int best = 0, known = 0;
			game->CountBestMoves(0, best, known);
			EXPECT_EQ("0 hints used. The best possible play in " + std::to_string(best) + " of 1 moves.",
				std::string(summary->GetText()));
		}
		char name[32];
		SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)game->GetId());
		PHYSFS_File *file = PHYSFS_openRead(finished ? name : "solo.sumlet");
		ASSERT_NE(nullptr, file);
		std::vector<uint8_t> bytes((size_t)PHYSFS_fileLength(file));
		EXPECT_EQ((PHYSFS_sint64)bytes.size(), PHYSFS_readBytes(file, bytes.data(), bytes.size()));
		PHYSFS_close(file);
		Game saved(GameKind::Solo);
		ASSERT_EQ(SerialResult::Ok, saved.Deserialize(bytes.data(), (uint32_t)bytes.size(), true));
		EXPECT_EQ(game->GetBestScore(0), saved.GetBestScore(0));
		MakeCurrentGame(nullptr);
		TearDown();
		SetUp();
	}
}

TEST_F(GamePanelFlowTest, FinishedGameIsRecordedOnce)
{
	CountingNetwork *network = new CountingNetwork();
	StartScreen(network);
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	PlayThroughModel(game, kFirstPlay);
	game->GetPlayer(0).ClearHand();
	game->Resign(0);
	EXPECT_TRUE(game->IsRecorded());
	EXPECT_EQ(1, network->gamesOver);
	char name[32];
	SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)game->GetId());
	EXPECT_TRUE(PHYSFS_exists(name)) << name;
	EXPECT_EQ(1, gScoreList->GetLastGameCount());
	EXPECT_TRUE(IsShown("gameover"));
	EXPECT_TRUE(PHYSFS_exists("solo.sumlet")); // the finished game replaces its quick-save

	// Opened again for review: browsed, not recorded again.
	gUI->HidePanel(gUI->GetPanel("gameover", false));
	PHYSFS_delete(name);
	game->SendGameEvent(GameEvent::Opened);
	EXPECT_TRUE(screen->IsHistoryMode());
	EXPECT_EQ(1, network->gamesOver);
	EXPECT_FALSE(PHYSFS_exists(name));
}

// A finished game this machine did not see end (written by another program, say) is shown for
// review only: not recorded, not reported, and nobody's quick-save.
TEST_F(GamePanelFlowTest, FinishedGameFromElsewhereIsOnlyShown)
{
	CountingNetwork *network = new CountingNetwork();
	StartScreen(network);
	Game *game = NewGame(GameKind::Solo);
	PlayThroughModel(game, kFirstPlay);
	game->GetPlayer(0).ClearHand();
	game->Resign(0);
	ASSERT_FALSE(game->IsRecorded());
	Present(game);
	EXPECT_TRUE(screen->IsHistoryMode());
	EXPECT_TRUE(IsShown("gameover"));
	char name[32];
	SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)game->GetId());
	EXPECT_FALSE(PHYSFS_exists(name)) << name;
	EXPECT_EQ(0, gScoreList->GetLastGameCount());
	EXPECT_EQ(0, network->gamesOver);
	Frame();
	EXPECT_FALSE(PHYSFS_exists("solo.sumlet"));
}

TEST_F(GamePanelFlowTest, GameWithoutProgressIsNotRecorded)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	const uint32_t id = game->GetId();
	Present(game);
	game->Resign(0);
	// Nothing was played: straight back to the menu, nothing written.
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("main"));
	EXPECT_FALSE(IsShown("gameover"));
	char name[32];
	SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)id);
	EXPECT_FALSE(PHYSFS_exists(name));
	EXPECT_EQ(0, gScoreList->GetLastGameCount());
}

TEST_F(GamePanelFlowTest, SoloStatusShowsScoreAndSkillRating)
{
	struct Case
	{
		int score;
		uint32_t turn;
		const char *skill;
	};
	const Case cases[] = {
		{ 0, 0, "0" },
		{ 25, 3, "9" },
		{ 24, 3, "8" },
	};
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	for (const Case &c : cases) {
		game->GetPlayer(0).AddScore(c.score - game->GetPlayer(0).GetScore());
		game->SetTurn(c.turn);
		Frame();
		EXPECT_EQ("Total Score:", TextOf("this_player"));
		EXPECT_EQ(std::to_string(c.score), TextOf("this_score"));
		EXPECT_EQ("Skill Rating:", TextOf("other_player"));
		EXPECT_EQ(c.skill, TextOf("other_score")) << c.score << "/" << c.turn;
		EXPECT_FALSE(IsElementShown("this_turn"));
	}
	const TileSet &tiles = game->GetTileSet();
	EXPECT_EQ(std::string(tiles.GetText()) + " Tiles Left:", TextOf("tiles_left_label"));
	EXPECT_EQ(std::to_string(tiles.OperatorsLeft() + tiles.NumbersLeft()), TextOf("tiles_left"));
}

TEST_F(GamePanelFlowTest, GameWithoutTileSetAsksForOneAndOffersNoTurn)
{
	StartScreen();
	Present(new Game(GameKind::Solo));
	Frame();
	EXPECT_TRUE(IsShown("tileset_select"));
	for (const char *button : { "done_button", "action_button", "play_button", "swap_button", "shuffle_button",
		     "resign_button", "recall_button" }) {
		EXPECT_FALSE(IsEnabled(button)) << button;
	}
	EXPECT_FALSE(IsElementShown("status_area"));
}

// Without a game the screen shows the menu over itself, but not over a panel shown before it: the
// lobby a network quick-save opens at start-up (it hides the menu) stays on top, alone.
TEST_F(GamePanelFlowTest, WithoutAGameTheMenuComesOnlyWhereNothingElseIsUp)
{
	StartScreen();
	UIPanel *lobby = gUI->GetPanel("lobby", true);
	ASSERT_NE(nullptr, lobby);
	gUI->ShowPanel(lobby);
	gUI->ShowPanel(panel);
	EXPECT_TRUE(gUI->IsPanelShown(lobby));
	EXPECT_FALSE(IsShown("main"));

	gUI->HidePanel(lobby);
	gUI->HidePanel(panel);
	gUI->ShowPanel(panel);
	EXPECT_TRUE(IsShown("main"));
}

// Escape on the choice of tiles goes back as its Back button does: the new game is left, and the
// choice does not come straight back for a game that still has no tiles.
TEST_F(GamePanelFlowTest, EscapeFromTheChoiceOfTilesLeavesTheNewGame)
{
	StartScreen();
	Present(new Game(GameKind::Hotseat));
	Frame();
	ASSERT_TRUE(IsShown("tileset_select"));
	PressKey(SDLK_ESCAPE);
	Frame();
	Frame();
	EXPECT_FALSE(IsShown("tileset_select"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("main"));
}

TEST_F(GamePanelFlowTest, TutorialBoxShowsTheStepsAndLeavesToTheMenu)
{
	StartScreen();
	gUI->ShowPanel(panel);
	Game *game = new Game(GameKind::Tutorial);
	gGame = game;
	TutorialController *tutor = GetTutorialController(game);
	ASSERT_TRUE(tutor->Load("basics"));
	ASSERT_GT(tutor->GetStepCount(), 2);
	game->SendGameEvent(GameEvent::Opened);
	Settle();
	EXPECT_TRUE(screen->IsHistoryMode());
	EXPECT_EQ(tutor->GetStep(0)->GetText(), TextOf("tutorial_message"));
	EXPECT_FALSE(IsElementShown("status_area"));
	EXPECT_FALSE(IsElementShown("play_button"));

	EXPECT_TRUE(screen->OnAction(nullptr, "history_next"));
	Settle();
	EXPECT_EQ(1, tutor->GetCurrentStep());
	EXPECT_EQ(tutor->GetStep(1)->GetText(), TextOf("tutorial_message"));
	EXPECT_TRUE(screen->OnAction(nullptr, "history_back"));
	Settle();
	EXPECT_EQ(0, tutor->GetCurrentStep());
	EXPECT_EQ(tutor->GetStep(0)->GetText(), TextOf("tutorial_message"));

	// The box can be dragged by its handle between fully up and resting on the bottom bar.
	UIBaseElement *box = panel->GetElement<UIBaseElement>("tutorial_area");
	UIBaseElement *handle = panel->GetElement<UIBaseElement>("tutorial_handle");
	UIBaseElement *bar = panel->GetElement<UIBaseElement>("bottom_bar");
	ASSERT_TRUE(box && handle && bar);
	SDL_Delay(520); // the box has slid in
	Frame();
	EXPECT_EQ(-box->Height(), box->GetAnchorOffsetY());
	const int x = handle->X() + 100, y = handle->Y() + handle->Height() / 2;
	Press(x, y);
	Move(x, y + 1000);
	Release(x, y + 1000);
	EXPECT_EQ(-bar->Height(), box->GetAnchorOffsetY());
	EXPECT_EQ(bar->Y(), box->Y());
	Press(x, handle->Y() + 5);
	Move(x, handle->Y() - 1000);
	Release(x, handle->Y() - 1000);
	EXPECT_EQ(-box->Height(), box->GetAnchorOffsetY());

	// The box slides away (half a second), then the menu comes back.
	EXPECT_TRUE(screen->OnAction(nullptr, "history_done"));
	EXPECT_EQ(game, gGame);
	SDL_Delay(550);
	Frame();
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(IsShown("main"));
	EXPECT_FALSE(screen->IsHistoryMode());
}

// The manager deletes its panels without hiding them (at shutdown, or a panel file's second game
// screen going): the game's events must not reach the deleted screen. Found by fuzz_panel.
TEST_F(GamePanelFlowTest, ADeletedScreenHearsNoMoreEvents)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));
	gUI->DeleteAllPanels();
	EXPECT_EQ(gGameEventCallback, nullptr);
	Game *next = new Game(GameKind::Solo);
	ASSERT_TRUE(next->StartGame("original"));
	MakeCurrentGame(next);
}
