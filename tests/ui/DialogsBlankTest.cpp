#include "tests/ui/DialogsFixture.h"

#include "game/ui/BlankDialogDelegate.h"
#include "game/ui/BlankHandoff.h"

#include <string>
#include <vector>

namespace {

// Tile sets of a few symbols; " = " and the wildcards are dealt but never offered for a blank.
const char kTileSets[] =
	"<TileSets>"
	"<TileSet name='eight' text='Eight' full_text='Eight'><Description>8</Description>"
	"<Tile symbol=' 1 ' count='4' score='1'/><Tile symbol=' 3 ' count='4' score='3'/>"
	"<Tile symbol='-1 ' count='2' score='2'/><Tile symbol='2^-3' count='1' score='6'/>"
	"<Tile symbol='1/2' count='2' score='4'/><Tile symbol=' + ' count='4' score='1'/>"
	"<Tile symbol=' x ' count='2' score='2'/><Tile symbol=' / ' count='2' score='2'/>"
	"<Tile symbol=' = ' count='3' score='0'/><Tile symbol='   ' count='2' score='0'/>"
	"<Tile symbol=' S ' count='2' score='0'/>"
	"</TileSet>"
	"<TileSet name='nine' text='Nine' full_text='Nine'><Description>9</Description>"
	"<Tile symbol=' 9 ' count='5' score='2'/><Tile symbol=' 0 ' count='5' score='1'/>"
	"<Tile symbol=' 2 ' count='0' score='1'/><Tile symbol=' 4 ' count='5' score='1'/>"
	"<Tile symbol=' 5 ' count='5' score='1'/><Tile symbol=' 6 ' count='5' score='1'/>"
	"<Tile symbol=' 7 ' count='5' score='3'/><Tile symbol=' 8 ' count='5' score='1'/>"
	"<Tile symbol='7/4' count='1' score='5'/><Tile symbol=' - ' count='5' score='1'/>"
	"</TileSet>"
	"</TileSets>";

class DialogsBlankTest : public DialogsFixture
{
protected:
	void SetUp() override
	{
		DialogsFixture::SetUp();
		WriteText("Game/tilesets.xml", kTileSets);
		StartDialogs();
	}

	// Opens the dialog for the wildcard in slot 0 of the current player, dropped on (row, column).
	BlankDialogDelegate *Open(int symbol, int row = 9, int column = 9)
	{
		// Slot 0 is fixed, so a test that lays a tile has to put the wildcard first in the hand.
		ShowBlankDialog(0, row, column, symbol);
		// Kept for ClickChoice and the tests, which therefore need Open to be called first.
		dialog = gUI->GetPanel<UIDialog>("blank", false);
		EXPECT_NE(nullptr, dialog);
		EXPECT_TRUE(IsShown("blank"));
		return DelegateOf<BlankDialogDelegate>(dialog);
	}

	void ClickChoice(int index)
	{
		// Clicks the middle of a cell, counting eight to a row. With a pitch of 44, index 9 is
		// column 1 of row 1, so the click lands 44 + 2 + 20 = 66 pixels right of and below the
		// area's corner.
		UIElement *area = dialog->GetElement<UIElement>("tileArea");
		const int pitch = cell + BlankDialogDelegate::CELL_GAP;
		ClickAt(area->X() + pitch * (index % 8) + 2 + cell / 2, area->Y() + pitch * (index / 8) + 2 + cell / 2);
	}

	std::vector<int> Offered(const BlankDialogDelegate *blank)
	{
		std::vector<int> symbols;
		for (int i = 0; i < blank->GetChoiceCount(); ++i) {
			symbols.push_back(blank->GetChoiceSymbol(i));
		}
		// The index one past the last choice has to give SYMBOL_NONE.
		EXPECT_EQ(SYMBOL_NONE, blank->GetChoiceSymbol(blank->GetChoiceCount()));
		return symbols;
	}

	UIDialog *dialog = nullptr;
	const int cell = 40;
};

TEST_F(DialogsBlankTest, OffersTheSymbolsOfTheTileSetEightToARow)
{
	struct Case {
		const char *tileSet;
		std::vector<int> offered;
		int rows;
	};
	const Case cases[] = {
		{ "eight", { 1, 3, 10, 19, 31, 52, 54, 55 }, 1 },
		// A count of 0 leaves " 2 " out.
		{ "nine", { 0, 4, 5, 6, 7, 8, 9, 45, 53 }, 2 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.tileSet);
		delete gGame;
		StartGame(GameKind::Solo, c.tileSet);
		BlankDialogDelegate *blank = Open(SYMBOL_BLANK);
		ASSERT_NE(nullptr, blank);
		EXPECT_EQ(c.offered, Offered(blank));
		EXPECT_EQ(c.rows, blank->GetRowCount());
		UIElement *area = dialog->GetElement<UIElement>("tileArea");
		EXPECT_EQ(44 * 8, area->Width());
		EXPECT_EQ(44 * c.rows, area->Height());
		// The title above the tiles, the hint and the buttons in 64 below them.
		EXPECT_EQ(area->GetAnchorOffsetY() + area->Height() + 64, dialog->Height());
		EXPECT_GT(area->Y(), dialog->GetElement<UIElement>("title")->Y() + dialog->GetElement<UIElement>("title")->Height());
		gUI->HidePanel(dialog);
	}
}

TEST_F(DialogsBlankTest, OneClickSelectsAndASecondLaysTheWildcard)
{
	struct Case {
		int wildcard;
		// An index into the offered symbols of "eight": choice 1 is symbol 3, and choice 3 is
		// symbol 19, the 2^-3 tile with a score of 6.
		int choice;
		int symbol;
		int score;
	};
	// The blank scores nothing whatever it shows; the scoring blank scores as its symbol.
	const Case cases[] = {
		{ SYMBOL_BLANK, 1, 3, 0 },
		{ SYMBOL_SCORING_BLANK, 3, 19, 6 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.wildcard);
		delete gGame;
		Game *game = StartGame(GameKind::Hotseat, "eight");
		SetHand(game->GetPlayer(0), { c.wildcard, SYMBOL_EQUALS, 1 });
		BlankDialogDelegate *blank = Open(c.wildcard, 9, 8);
		ASSERT_NE(nullptr, blank);

		ClickChoice(c.choice);
		EXPECT_EQ(c.symbol, blank->GetSelectedSymbol());
		EXPECT_TRUE(IsShown("blank"));
		// Selecting alone must leave the board as it was.
		EXPECT_TRUE(game->GetBoard().GetTile(9, 8).IsEmpty());

		ClickChoice(c.choice);
		EXPECT_FALSE(IsShown("blank"));
		const Tile &laid = game->GetBoard().GetTile(9, 8);
		EXPECT_EQ(c.symbol, laid.GetSymbol());
		// Only the plain blank stays marked as a blank on the board; the scoring one counts as an
		// ordinary tile of its symbol.
		EXPECT_EQ(c.wildcard == SYMBOL_BLANK, laid.IsBlank());
		EXPECT_EQ(c.score, laid.GetScore());
		EXPECT_TRUE(game->GetBoard().IsPlacedThisTurn(9, 8));
		EXPECT_EQ(SYMBOL_NONE, game->GetPlayer(0).GetTileSymbol(0));
	}
}

TEST_F(DialogsBlankTest, AnotherCellMovesTheSelectionAndEmptyCellsDoNothing)
{
	Game *game = StartGame(GameKind::Solo, "eight");
	SetHand(game->GetPlayer(0), { SYMBOL_BLANK });
	BlankDialogDelegate *blank = Open(SYMBOL_BLANK);
	ClickChoice(0);
	// A click on a different cell is not the second click that lays the tile: the selection moves
	// to " + ", symbol 52, and the dialog stays open.
	ClickChoice(5);
	EXPECT_EQ(52, blank->GetSelectedSymbol());
	// "eight" has a single row: the second is no cell at all; a click there keeps the selection.
	ClickChoice(8);
	EXPECT_EQ(52, blank->GetSelectedSymbol());
	EXPECT_TRUE(IsShown("blank"));
}

TEST_F(DialogsBlankTest, OkayLaysTheSelectionAndCancelLaysNothing)
{
	for (const char *button : { "okay", "cancel" }) {
		SCOPED_TRACE(button);
		delete gGame;
		Game *game = StartGame(GameKind::Solo, "eight");
		SetHand(game->GetPlayer(0), { SYMBOL_BLANK, SYMBOL_EQUALS });
		Open(SYMBOL_BLANK);
		// Choice 2 is symbol 10, the -1 tile. Both passes select it, so "cancel" has a selection
		// to throw away.
		ClickChoice(2);
		ClickCentreOf(dialog->GetElement<UIElement>(button));
		EXPECT_FALSE(IsShown("blank"));
		const bool laid = SDL_strcmp(button, "okay") == 0;
		EXPECT_EQ(laid ? 10 : SYMBOL_NONE, game->GetBoard().GetTile(9, 9).GetSymbol());
		EXPECT_EQ(laid ? SYMBOL_NONE : SYMBOL_BLANK, game->GetPlayer(0).GetTileSymbol(0));
	}
}

TEST_F(DialogsBlankTest, ATileThatCannotBeLaidGoesBackToTheHand)
{
	struct Case {
		const char *name;
		int handTile;		// in slot 0; -1 leaves it empty
		bool occupied;		// the target square already has a tile
		int localPlayer;
		const char *message;
	};
	const Case cases[] = {
		{ "occupied square", SYMBOL_BLANK, true, 0, "You cannot place a tile there." },
		{ "other player's turn", SYMBOL_SCORING_BLANK, false, 1, "You cannot place a tile there." },
		{ "not a wildcard", 4, false, 0, "Logic error! Trying to set the symbol for a non-blank tile!" },
		{ "empty slot", SYMBOL_NONE, false, 0, "Logic error! Trying to set the symbol for a non-blank tile!" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		delete gGame;
		Game *game = StartGame(GameKind::Hotseat, "eight");
		Player &player = game->GetPlayer(0);
		// For the empty slot a tile is dealt to slot 0 and taken out again, which leaves a hole in
		// front of the other tiles.
		SetHand(player, { c.handTile == SYMBOL_NONE ? 1 : c.handTile, SYMBOL_EQUALS, 3 });
		if (c.handTile == SYMBOL_NONE) {
			player.TakeTile(0);
		}
		// Counted after the hand is ready, so an equal count at the end shows that the refused
		// tile was not lost.
		const int tilesBefore = player.GetTileCount();
		if (c.occupied) {
			ASSERT_TRUE(game->GetBoard().PlaceTile(Tile(1), 9, 9, false, false));
		}
		// It is player 0's turn; with 1 as the local player the turn belongs to the other one.
		game->SetLocalPlayer(c.localPlayer);
		// The empty slot is opened as if it held a blank, so the mismatch shows up when the tile
		// is to be laid.
		Open(c.handTile == SYMBOL_NONE ? SYMBOL_BLANK : c.handTile);
		ClickChoice(0);
		ClickChoice(0);

		EXPECT_EQ(c.message, MessageShown());
		EXPECT_EQ(c.occupied ? 1 : SYMBOL_NONE, game->GetBoard().GetTile(9, 9).GetSymbol());
		EXPECT_EQ(tilesBefore, player.GetTileCount());
		if (c.handTile != SYMBOL_NONE) {
			// Back as it was: a wildcard shows its own symbol again.
			EXPECT_TRUE(player.HasSymbol(c.handTile));
		}
		// Closed so that the next case cannot read this case's message.
		HideMessage();
	}
}

}

// By keyboard: a face typed selects its symbol as the keys come (a key that fits no longer starts
// a face anew), the arrows move over the grid, and Return lays the selection.
TEST_F(DialogsBlankTest, TheKeyboardSelectsAndReturnLays)
{
	Game *game = StartGame(GameKind::Solo, "eight");
	SetHand(game->GetPlayer(0), { SYMBOL_BLANK, SYMBOL_EQUALS });
	BlankDialogDelegate *blank = Open(SYMBOL_BLANK);
	ASSERT_NE(nullptr, blank);
	const struct {
		const char *text;	// typed, or null for the key
		SDL_Keycode key;
		int selected;
	} steps[] = {
		{ "-", 0, 10 },		// only "-1" begins with "-"
		{ "1", 0, 10 },
		{ "1", 0, 1 },		// "-11" is nothing: "1" alone
		{ "/", 0, 31 },		// "1/" begins "1/2"
		{ "*", 0, 54 },		// "*" types "x"
		{ nullptr, SDLK_RIGHT, 55 },
		{ nullptr, SDLK_RIGHT, 55 },	// the last one stays
		{ nullptr, SDLK_LEFT, 54 },
		{ nullptr, SDLK_UP, 1 },
		{ "q", 0, 1 },		// no face: the selection stays
	};
	for (const auto &step : steps) {
		SCOPED_TRACE(step.text ? step.text : SDL_GetKeyName(step.key));
		SDL_Event event;
		SDL_zero(event);
		if (step.text) {
			event.type = SDL_TEXTINPUT;
			event.text.text[0] = step.text[0];
		} else {
			event.type = SDL_KEYDOWN;
			event.key.keysym.sym = step.key;
		}
		gUI->HandleEvent(event);
		EXPECT_EQ(step.selected, blank->GetSelectedSymbol());
	}
	PressKey(SDLK_RETURN);
	EXPECT_FALSE(IsShown("blank"));
	EXPECT_EQ(1, game->GetBoard().GetTile(9, 9).GetSymbol());
}
