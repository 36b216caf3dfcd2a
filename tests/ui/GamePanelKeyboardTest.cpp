#include "tests/ui/GamePanelFixture.h"

#include "game/model/Board.h"
#include "screenlib/UIElementButton.h"
#include "utils/Prefs.h"

namespace {

class GamePanelKeyboardTest : public GamePanelFixture
{
protected:
	// A solo game on the screen whose hand holds these faces.
	Game *StartWithHand(std::initializer_list<const char *> faces)
	{
		// A test of several cases starts each afresh on the same screen.
		if (!gUI) {
			StartScreen();
		}
		MakeCurrentGame(nullptr);
		Game *game = NewGame(GameKind::Solo);
		Player &player = game->GetPlayer(0);
		player.ClearHand();
		for (const char *face : faces) {
			player.AddTile(Tile(FindSymbolByTrimmedName(face)));
		}
		Present(game);
		return game;
	}

	static int TilesInHand(const Player &player)
	{
		int count = 0;
		for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
			count += player.GetTileSymbol(slot) >= 0 ? 1 : 0;
		}
		return count;
	}

	static void Type(const char *text)
	{
		for (const char *c = text; *c; ++c) {
			SDL_Event event;
			SDL_zero(event);
			event.type = SDL_TEXTINPUT;
			event.text.text[0] = *c;
			gUI->HandleEvent(event);
		}
	}

	static bool Key(SDL_Keycode key, Uint16 modifiers = 0)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = key;
		event.key.keysym.mod = modifiers;
		const bool taken = gUI->HandleEvent(event);
		event.type = SDL_KEYUP;
		gUI->HandleEvent(event);
		return taken;
	}

	// The faces of the hand in slot order, "." for an empty slot.
	static std::string Hand(const Player &player)
	{
		std::string text;
		for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
			const int symbol = player.GetTileSymbol(slot);
			text += text.empty() ? "" : " ";
			text += symbol < 0 ? "." : GetSymbolTrimmedName(symbol);
		}
		return text;
	}

	// The name of the screen's focused button, or "".
	std::string Focus() const
	{
		const UIElementButton *focus = panel->GetFocusRing().GetFocus();
		return focus ? focus->GetName() : "";
	}

	// The faces on the board along a line, "." for an empty square.
	static std::string Line(int row, int column, bool down, int length)
	{
		std::string text;
		for (int i = 0; i < length; ++i) {
			const Tile &tile = gGame->GetBoard().GetTile(row + (down ? i : 0), column + (down ? 0 : i));
			text += text.empty() ? "" : " ";
			text += tile.IsEmpty() ? "." : GetSymbolTrimmedName(tile.GetSymbol());
		}
		return text;
	}
};

} // namespace

TEST_F(GamePanelKeyboardTest, TypedFacesAreLaidAtTheCursorAcrossAndDown)
{
	Game *game = StartWithHand({ "1", "2", "+", "3", "=", "-3", "-", "1/2", "6", "9" });
	// The cursor starts on the start square; the arrows move it.
	ASSERT_TRUE(Key(SDLK_LEFT));
	EXPECT_TRUE(screen->IsBoardCursorShown());
	EXPECT_EQ(screen->GetBoardCursorRow(), 9);
	EXPECT_EQ(screen->GetBoardCursorColumn(), 9);
	Key(SDLK_LEFT);
	Key(SDLK_LEFT);
	Type("12+-3=9");
	EXPECT_EQ(Line(9, 7, false, 7), "1 2 + -3 = 9 .");
	EXPECT_EQ(screen->GetBoardCursorColumn(), 13);
	// "-" alone was a candidate too until the 3 came; the hand gave up exactly what was typed.
	EXPECT_EQ(TilesInHand(game->GetPlayer(0)), 4);
	screen->LandAllFlights();

	// Backspace takes the last one back; Escape all of them.
	ASSERT_TRUE(Key(SDLK_BACKSPACE));
	EXPECT_EQ(Line(9, 7, false, 7), "1 2 + -3 = . .");
	EXPECT_EQ(screen->GetBoardCursorColumn(), 12);
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	EXPECT_EQ(Line(9, 7, false, 7), ". . . . . . .");
	EXPECT_EQ(TilesInHand(game->GetPlayer(0)), 10);
	screen->LandAllFlights();

	// Down, through a filled square: Tab turns the cursor, the typing passes over the tile.
	ASSERT_TRUE(Key(SDLK_TAB));
	EXPECT_TRUE(screen->IsBoardCursorDown());
	for (int i = 0; i < 3; ++i) {
		Key(SDLK_LEFT);
	}
	Type("3");
	EXPECT_EQ(screen->GetBoardCursorRow(), 10);
	for (int i = 0; i < 3; ++i) {
		Key(SDLK_UP);
	}
	Type("1/2+6");
	EXPECT_EQ(Line(7, 9, true, 5), "1/2 + 3 6 .") << "the filled square was typed over";
	EXPECT_EQ(screen->GetBoardCursorRow(), 11);
}

// A click on an empty square moves the cursor there, shown or not, and typing goes on from it; a
// click on a tile leaves it. A new game starts without it.
TEST_F(GamePanelKeyboardTest, AClickOnAnEmptySquareMovesTheCursorThere)
{
	Game *game = StartWithHand({ "1", "+", "2", "=", "3", "4" });
	// Two clicks in a row may zoom the board as a double tap would: the next square is found
	// in the view they leave.
	const auto click = [this](SDL_Point point) {
		Press(point.x, point.y);
		Release(point.x, point.y);
		Frame();
	};
	click(SquareCentre(9, 5));
	EXPECT_TRUE(screen->IsBoardCursorShown());
	Key(SDLK_LEFT);
	Type("1");
	click(SquareCentre(9, 7));
	Type("+2=3");
	EXPECT_EQ(Line(9, 4, false, 8), "1 . . + 2 = 3 .");
	screen->LandAllFlights();
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	screen->LandAllFlights();
	ASSERT_TRUE(game->GetBoard().LayEarlierTile(Tile(4), 3, 3));
	click(SquareCentre(9, 12));
	click(SquareCentre(3, 3));
	EXPECT_EQ(screen->GetBoardCursorRow(), 9);
	EXPECT_EQ(screen->GetBoardCursorColumn(), 12);

	StartWithHand({ "1", "+", "2", "=", "3" });
	EXPECT_FALSE(screen->IsBoardCursorShown());
	Type("1");
	EXPECT_EQ(Line(9, 9, false, 1), "1") << "the new game's cursor starts on the start square";
}

TEST_F(GamePanelKeyboardTest, ReturnPlaysWithTheUsualConfirmationsAndHelpShowsTheKeys)
{
	Game *game = StartWithHand({ "1", "+", "2", "=", "3", "4", "5", "6", "7", "8" });
	// The first arrow shows the cursor where it is; the next ones move it.
	Key(SDLK_LEFT);
	Key(SDLK_LEFT);
	Key(SDLK_LEFT);
	Type("1+2=3");
	EXPECT_EQ(Line(9, 7, false, 5), "1 + 2 = 3");
	screen->LandAllFlights();
	ASSERT_TRUE(Key(SDLK_RETURN));
	screen->FinishScorePopup();
	Frame();
	EXPECT_GT(game->GetPlayer(0).GetScore(), 0);
	EXPECT_FALSE(game->GetBoard().IsFirstPlay());

	ASSERT_TRUE(Key(SDLK_F1));
	ASSERT_TRUE(IsShown("keys"));
	const UIElement *list = gUI->GetPanel("keys", false)->GetElement<UIElement>("keys");
	ASSERT_NE(list, nullptr);
	EXPECT_NE(std::string(list->GetText()).find("Arrow keys move the cursor"), std::string::npos);
}

// Return presses the ring's button also with tiles laid; on Hint it marks, then lays, and the ring
// moves to Play, so that the next Return plays the hint instead of taking it back.
TEST_F(GamePanelKeyboardTest, ReturnOnTheRingsHintButtonMarksLaysThenPlays)
{
	Game *game = StartWithHand({ "1", "+", "2", "=", "3", "4", "5", "6", "7", "8" });
	for (int i = 0; i < 20 && Focus() != "hint_button"; ++i) {
		Key(SDLK_TAB, KMOD_LCTRL);
	}
	ASSERT_EQ(Focus(), "hint_button");
	ASSERT_TRUE(Key(SDLK_RETURN));
	while (screen->IsHintSearching()) {
		SDL_Delay(2);
		Frame();
	}
	ASSERT_TRUE(screen->IsHintShown());
	const FoundPlay hint = screen->GetHint();
	ASSERT_TRUE(Key(SDLK_RETURN));
	EXPECT_EQ(hint.count, game->GetBoard().GetPlaced().length());
	EXPECT_EQ(Focus(), "play_button");
	screen->LandAllFlights();
	ASSERT_TRUE(Key(SDLK_RETURN));
	screen->FinishScorePopup();
	Frame();
	EXPECT_EQ(hint.score, game->GetPlayer(0).GetScore());

	// With tiles laid, Return on Recall recalls them: the ring's button is what Return presses.
	StartWithHand({ "1", "+", "2", "=", "3", "4", "5", "6", "7", "8" });
	Key(SDLK_LEFT);
	Type("1+2=3");
	screen->LandAllFlights();
	for (int i = 0; i < 20 && Focus() != "recall_button"; ++i) {
		Key(SDLK_TAB, KMOD_LCTRL);
	}
	ASSERT_EQ(Focus(), "recall_button");
	ASSERT_TRUE(Key(SDLK_RETURN));
	EXPECT_EQ(0u, gGame->GetBoard().GetPlaced().length());
}

// A name dialog's edit box stops the text input as it closes: the screen starts it again, or no
// typed face would ever arrive.
TEST_F(GamePanelKeyboardTest, TextInputIsOnWhileTilesMayBeTyped)
{
	StartWithHand({ "1", "+", "2", "=", "3" });
	SDL_StopTextInput();
	ASSERT_FALSE(SDL_IsTextInputActive());
	Frame();
	EXPECT_TRUE(SDL_IsTextInputActive());
}

TEST_F(GamePanelKeyboardTest, OffByPreferenceTheKeysKeepTheirOtherMeaning)
{
	Game *game = StartWithHand({ "1", "+", "2", "=", "3" });
	gPrefs->SetBoolean("KeyboardPlay", false);
	// Without the cursor the arrows and Tab are the screen's focus ring's.
	Key(SDLK_LEFT);
	Type("1");
	const SDL_Point square = SquareCentre(9, 5);
	Press(square.x, square.y);
	Release(square.x, square.y);
	EXPECT_FALSE(screen->IsBoardCursorShown());
	EXPECT_EQ(TilesInHand(game->GetPlayer(0)), 5);
	EXPECT_NE(panel->GetFocusRing().GetFocus(), nullptr);
}

// The turn's keys keep working with keyboard play off: Backspace takes back the last tile laid,
// however it was laid, and Control+Z every one.
TEST_F(GamePanelKeyboardTest, BackspaceTakesBackTheLastTileLaidAndControlZAll)
{
	for (const bool keyboardPlay : { true, false }) {
		SCOPED_TRACE(keyboardPlay ? "keyboard play on" : "keyboard play off");
		Game *game = StartWithHand({ "1", "+", "2", "=", "3" });
		gPrefs->SetBoolean("KeyboardPlay", keyboardPlay);
		DragToSquare(2, 9, 11);
		DragToSquare(0, 9, 9);
		screen->LandAllFlights();
		ASSERT_EQ(Line(9, 9, false, 3), "1 . 2");
		ASSERT_TRUE(Key(SDLK_BACKSPACE));
		EXPECT_EQ(Line(9, 9, false, 3), ". . 2") << "the last one laid, not the last of the line";
		EXPECT_EQ(Hand(game->GetPlayer(0)), "1 + . = 3") << "back in the slot it came from";
		screen->LandAllFlights();
		DragToSquare(0, 9, 10);
		screen->LandAllFlights();
		Type("3 ");
		screen->LandAllFlights();
		ASSERT_TRUE(Key(SDLK_z, KMOD_LCTRL));
		EXPECT_EQ(Line(9, 9, false, 3), ". . .");
		EXPECT_EQ(TilesInHand(game->GetPlayer(0)), 5);
		// However they were laid, the tiles are back in the slots they came from.
		EXPECT_EQ(Hand(game->GetPlayer(0)), "1 + 2 = 3");
		screen->LandAllFlights();
		EXPECT_FALSE(Key(SDLK_BACKSPACE)) << "nothing left to take back";
	}
}

// Escape undoes in layers: the face being typed, then the tiles laid this turn (typed or not),
// then it leaves the game for the menu.
TEST_F(GamePanelKeyboardTest, EscapeTakesBackTheTypingThenTheTypedTilesThenOpensTheMenu)
{
	Game *game = StartWithHand({ "1", "1/2", "+", "2", "=", "3" });
	Key(SDLK_LEFT);
	Type("2+1");
	ASSERT_EQ(screen->GetTyping().GetTyped(), "1") << "1 or 1/2: still waiting";
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	EXPECT_EQ(screen->GetTyping().GetTyped(), "");
	EXPECT_EQ(Line(9, 9, false, 3), "2 + .");
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	EXPECT_EQ(Line(9, 9, false, 3), ". . .");
	EXPECT_EQ(TilesInHand(game->GetPlayer(0)), 6);
	EXPECT_FALSE(IsShown("main"));
	screen->LandAllFlights();
	gPrefs->SetBoolean("KeyboardPlay", false);
	DragToSquare(0, 9, 9);
	screen->LandAllFlights();
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	EXPECT_EQ(Line(9, 9, false, 1), ".") << "a dragged tile too, with keyboard play off";
	EXPECT_FALSE(IsShown("main"));
	screen->LandAllFlights();
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	EXPECT_TRUE(IsShown("main"));
	EXPECT_EQ(gGame, nullptr);
}

// Space ends a face that could go on; otherwise it shuffles the hand.
TEST_F(GamePanelKeyboardTest, SpaceEndsAFaceOrShufflesTheHand)
{
	Game *game = StartWithHand({ "1", "1/2", "+", "2", "=", "3", "4", "5", "6", "7" });
	Key(SDLK_LEFT);
	Type("1");
	ASSERT_TRUE(Key(SDLK_SPACE));
	EXPECT_EQ(Line(9, 9, false, 1), "1");
	const std::string before = Hand(game->GetPlayer(0));
	ASSERT_TRUE(Key(SDLK_SPACE));
	const std::string after = Hand(game->GetPlayer(0));
	EXPECT_NE(after, before) << "nine different tiles kept their order";
	std::string sortedBefore = before, sortedAfter = after;
	std::sort(sortedBefore.begin(), sortedBefore.end());
	std::sort(sortedAfter.begin(), sortedAfter.end());
	EXPECT_EQ(sortedAfter, sortedBefore);
}

// Shift+arrows choose a hand tile (ringed), Control+arrows move it, Return lays it at the cursor;
// Escape drops the choice.
TEST_F(GamePanelKeyboardTest, AHandTileIsChosenMovedAndLaidByKeyboard)
{
	Game *game = StartWithHand({ "1", "+", "2", "=", "3" });
	const Player &player = game->GetPlayer(0);
	ASSERT_TRUE(Key(SDLK_RIGHT, KMOD_LSHIFT));
	EXPECT_EQ(screen->GetHandChoice(), 0);
	ASSERT_TRUE(Key(SDLK_RIGHT, KMOD_LCTRL));
	ASSERT_TRUE(Key(SDLK_RIGHT, KMOD_LCTRL));
	screen->LandAllFlights();
	EXPECT_EQ(Hand(player), "+ 2 1 = 3");
	EXPECT_EQ(screen->GetHandChoice(), 2) << "the choice goes with the tile";
	Key(SDLK_LEFT, KMOD_LCTRL);
	screen->LandAllFlights();
	EXPECT_EQ(Hand(player), "+ 1 2 = 3");

	Frame();
	const SDL_Point centre = SlotCentre(1);
	const UIElement *slot = panel->GetElement<UIElement>("tile2");
	ASSERT_NE(slot, nullptr);
	EXPECT_EQ(PixelAt(centre.x, slot->Y() - 3), 0xF28C28u) << "the chosen tile is ringed";

	Key(SDLK_LEFT, KMOD_LSHIFT);
	EXPECT_EQ(screen->GetHandChoice(), 0);
	ASSERT_TRUE(Key(SDLK_RETURN));
	EXPECT_EQ(Line(9, 9, false, 1), "+") << "Return laid the chosen tile at the cursor";
	EXPECT_EQ(screen->GetHandChoice(), -1);
	EXPECT_TRUE(screen->IsBoardCursorShown());

	Key(SDLK_RIGHT, KMOD_LSHIFT);
	ASSERT_TRUE(Key(SDLK_ESCAPE));
	EXPECT_EQ(screen->GetHandChoice(), -1);
	EXPECT_EQ(Line(9, 9, false, 1), "+") << "the first Escape only dropped the choice";
}

// Control+Tab moves the screen's focus ring over its shown, enabled buttons; Space presses the
// focused one and Return too (not Play); a typed key puts the ring away.
TEST_F(GamePanelKeyboardTest, ControlTabRingsTheScreensButtons)
{
	StartWithHand({ "1", "+", "2", "=", "3" });
	std::vector<std::string> visited;
	for (int i = 0; i < 20 && Focus() != "swap_button"; ++i) {
		Key(SDLK_TAB, KMOD_LCTRL);
		const UIElementButton *focus = panel->GetFocusRing().GetFocus();
		ASSERT_NE(focus, nullptr);
		EXPECT_FALSE(focus->IsDisabled());
		visited.push_back(Focus());
	}
	ASSERT_EQ(Focus(), "swap_button") << "visited so far: " << visited.size();
	EXPECT_FALSE(screen->IsBoardCursorDown()) << "Control+Tab does not turn the cursor";
	EXPECT_EQ(std::find(visited.begin(), visited.end(), "recall_button"), visited.end())
		<< "Recall is disabled with nothing laid";
	Key(SDLK_SPACE);
	EXPECT_TRUE(IsShown("swap"));
	Key(SDLK_ESCAPE);
	EXPECT_FALSE(IsShown("swap"));

	Key(SDLK_RETURN);
	EXPECT_TRUE(IsShown("swap")) << "Return pressed the focused button";
	Key(SDLK_ESCAPE);
	Type("1");
	EXPECT_EQ(Focus(), "") << "typing put the ring away";
	Key(SDLK_TAB, KMOD_LCTRL);
	ASSERT_NE(Focus(), "");
	Key(SDLK_ESCAPE);
	EXPECT_EQ(Focus(), "");
	EXPECT_EQ(Line(9, 9, false, 1), "1") << "the first Escape only put the ring away";
	EXPECT_FALSE(IsShown("main"));
}
