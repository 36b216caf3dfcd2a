#include "tests/ui/GamePanelFixture.h"

#include "game/model/Board.h"
#include "utils/Prefs.h"

namespace {

class GamePanelKeyboardTest : public GamePanelFixture
{
protected:
	// A solo game on the screen whose hand holds these faces.
	Game *StartWithHand(std::initializer_list<const char *> faces)
	{
		StartScreen();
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
	EXPECT_NE(MessageShown().find("Arrow keys move the cursor"), std::string::npos);
}

TEST_F(GamePanelKeyboardTest, OffByPreferenceTheKeysKeepTheirOtherMeaning)
{
	Game *game = StartWithHand({ "1", "+", "2", "=", "3" });
	gPrefs->SetBoolean("KeyboardPlay", false);
	EXPECT_FALSE(Key(SDLK_LEFT));
	Type("1");
	EXPECT_FALSE(screen->IsBoardCursorShown());
	EXPECT_EQ(TilesInHand(game->GetPlayer(0)), 5);
}
