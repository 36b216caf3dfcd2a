#include "tests/ui/GamePanelFixture.h"

#include "game/ui/BlankHandoff.h"
#include "screenlib/UIDialog.h"

#include <stdlib.h>

#include <vector>

namespace {

// An empty slot yields -1 and keeps its position, so comparing two results checks the gaps as well
// as the order.
std::vector<int> HandSymbols(const Player &player)
{
	std::vector<int> symbols;
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		symbols.push_back(player.GetTileSymbol(slot));
	}
	return symbols;
}

}

class GamePanelPlacementTest : public GamePanelFixture
{
protected:
	// A solo game with a hand of five known tiles, on the screen.
	Game *StartSolo()
	{
		StartScreen();
		Game *game = NewGame(GameKind::Solo);
		// The tests pick tiles by slot index: 0 holds the 1, 1 the plus, 2 the 2, 3 the equals
		// sign and 4 the 3.
		SetHand(game->GetPlayer(0), { 1, SYMBOL_ADD, 2, SYMBOL_EQUALS, 3 });
		Present(game);
		return game;
	}
};

TEST_F(GamePanelPlacementTest, HandTileDroppedOnASquareIsPlacedAtOnceAndFliesThere)
{
	Game *game = StartSolo();
	DragToSquare(2, 9, 9);
	EXPECT_EQ(2, game->GetBoard().GetTile(9, 9).GetSymbol());
	EXPECT_TRUE(game->GetBoard().IsPlacedThisTurn(9, 9));
	// The slot stays behind as a gap, so the tiles after it keep their indexes.
	EXPECT_EQ(-1, game->GetPlayer(0).GetTileSymbol(2));
	EXPECT_TRUE(screen->GetCursor().IsEmpty());
	EXPECT_TRUE(screen->HasFlights());
	screen->LandAllFlights();
	Frame();
	EXPECT_FALSE(screen->HasFlights());
}

TEST_F(GamePanelPlacementTest, DropOnAnOccupiedSquareSnapsToTheNearestEmptyOne)
{
	Game *game = StartSolo();
	DragToSquare(0, 9, 9);
	// A little right of the occupied square's middle: its right-hand neighbour is closest.
	SDL_Point from = SlotCentre(1);
	Press(from.x, from.y);
	Frame();
	SDL_Point target = SquareCentre(9, 9);
	// At the exact middle four neighbours would be equally near; the shift to the right makes (9,
	// 10) the single closest.
	target.x += 12;
	DropAt(target);
	EXPECT_EQ(SYMBOL_ADD, game->GetBoard().GetTile(9, 10).GetSymbol());
	EXPECT_EQ(1, game->GetBoard().GetTile(9, 9).GetSymbol());

	// A board tile dropped back on its own square stays there.
	DragSquareTo(9, 10, SquareCentre(9, 10));
	EXPECT_EQ(SYMBOL_ADD, game->GetBoard().GetTile(9, 10).GetSymbol());
	EXPECT_TRUE(game->GetBoard().IsPlacedThisTurn(9, 10));
}

TEST_F(GamePanelPlacementTest, DropOnAFullBlockFliesBackToTheHand)
{
	Game *game = StartSolo();
	Board &board = game->GetBoard();
	// The nine tiles go straight onto the board, not through the hand, so (9, 9) and all its
	// neighbours are taken while slot 0 still holds its 1.
	for (int row = 8; row <= 10; ++row) {
		for (int column = 8; column <= 10; ++column) {
			ASSERT_TRUE(board.PlaceTile(Tile(5), row, column, true, false));
		}
	}
	DragToSquare(0, 9, 9);
	EXPECT_EQ(1, game->GetPlayer(0).GetTileSymbol(0));
	EXPECT_EQ(9, board.GetPlaced().length());
	EXPECT_TRUE(screen->HasFlights());
}

TEST_F(GamePanelPlacementTest, BoardTileDroppedInTheHandLeavesTheBoard)
{
	Game *game = StartSolo();
	DragToSquare(4, 9, 9);
	screen->LandAllFlights();
	// Slot 4 is the gap the 3 left behind, so no other tile has to be pushed aside.
	DragSquareTo(9, 9, SlotCentre(4));
	EXPECT_TRUE(game->GetBoard().GetTile(9, 9).IsEmpty());
	EXPECT_EQ(0, game->GetBoard().GetPlaced().length());
	EXPECT_EQ(3, game->GetPlayer(0).GetTileSymbol(4));
}

TEST_F(GamePanelPlacementTest, HandDropPushesTheSlotsTileAwayFromTheDropSide)
{
	// With the 1 picked up the hand is -1 2 3 4 5 -1. Dropped on the left half of slot 3, it sends
	// 4 and 5 one slot right into the gap at 5; on the right half, it sends 4, 3 and 2 one slot
	// left into the gap at 0.
	struct Case
	{
		const char *half;
		int offset;		// from the left edge of slot 3
		std::vector<int> hand;
	};
	// Slot 0 is picked up, leaving a gap there; slot 5 is a gap too.
	const Case cases[] = {
		{ "left half pushes right", 10, { -1, 2, 3, 1, 4, 5 } },
		{ "right half pushes left", 46, { 2, 3, 4, 1, 5, -1 } },
	};
	StartScreen();
	for (const Case &c : cases) {
		Game *game = NewGame(GameKind::Solo);
		SetHand(game->GetPlayer(0), { 1, 2, 3, 4, 5, 6 });
		game->GetPlayer(0).TakeTile(5);
		Present(game);
		// Element names count from 1, so this is slot 3.
		UIElement *slot = panel->GetElement<UIElement>("tile4");
		ASSERT_NE(nullptr, slot);
		SDL_Point from = SlotCentre(0);
		Press(from.x, from.y);
		Frame();
		DropAt(SDL_Point{ slot->X() + c.offset, slot->Y() + slot->Height() / 2 });
		EXPECT_EQ(c.hand, HandSymbols(game->GetPlayer(0))) << c.half;
		// The event goes out while the game still exists, and gGame is cleared so that it does not
		// point at the deleted game when the next case starts.
		game->SendGameEvent(GameEvent::Closed);
		delete game;
		gGame = nullptr;
	}
}

TEST_F(GamePanelPlacementTest, OutsideItsTurnTheHandCanBeRearrangedButNotPlayed)
{
	StartScreen();
	Game *game = NewGame(GameKind::Network);
	game->SetLocalPlayer(1);
	// Picking up the 7 leaves -1 8; dropped into the last slot, it pushes the 8 left into that
	// gap, giving 8 7.
	SetHand(game->GetPlayer(1), { 7, 8 });
	Present(game);
	DragToSquare(0, 9, 9);
	EXPECT_TRUE(game->GetBoard().GetTile(9, 9).IsEmpty());
	// Right of every slot: it goes into the last slot, pushing that tile to the left.
	EXPECT_EQ((std::vector<int>{ 8, 7 }), HandSymbols(game->GetPlayer(1)));
	EXPECT_TRUE(screen->HasFlights());
}

TEST_F(GamePanelPlacementTest, BlankGoesToTheBlankDialogAndStaysInTheHand)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	SetHand(game->GetPlayer(0), { 1, SYMBOL_SCORING_BLANK });
	Present(game);
	DragToSquare(1, 9, 9);
	EXPECT_TRUE(IsShown("blank"));
	// The drop only notes slot, square and symbol for the dialog; no tile moves yet.
	EXPECT_EQ(1, gBlankHandoff.slot);
	EXPECT_EQ(9, gBlankHandoff.row);
	EXPECT_EQ(9, gBlankHandoff.column);
	EXPECT_EQ(SYMBOL_SCORING_BLANK, gBlankHandoff.symbol);
	EXPECT_TRUE(game->GetBoard().GetTile(9, 9).IsEmpty());
	EXPECT_EQ(SYMBOL_SCORING_BLANK, game->GetPlayer(0).GetTileSymbol(1));
	EXPECT_TRUE(screen->GetCursor().IsEmpty());
}

// The blank's face depends on the line it completes: its dialog keeps clear of that line (the
// tiles laid and the blank's square), and stays in the middle where the line is out of its way.
TEST_F(GamePanelPlacementTest, TheBlankDialogLeavesTheLineBeingLaidInView)
{
	const struct Case
	{
		int row;
		bool moved;
	} cases[] = { { 9, true }, { 1, false } };
	for (const Case &c : cases) {
		SCOPED_TRACE(c.row);
		StartScreen();
		Game *game = NewGame(GameKind::Solo);
		SetHand(game->GetPlayer(0), { 3, SYMBOL_ADD, 4, SYMBOL_EQUALS, SYMBOL_BLANK });
		Present(game);
		for (int slot = 0; slot < 5; ++slot) {
			DragToSquare(slot, c.row, 7 + slot);
		}
		ASSERT_TRUE(IsShown("blank"));
		UIDialog *dialog = gUI->GetPanel<UIDialog>("blank", false);
		const SDL_Point first = SquareCentre(c.row, 7), last = SquareCentre(c.row, 11);
		const SDL_Rect line = { first.x - 4, first.y - 4, last.x - first.x + 8, 8 };
		const SDL_Rect box = { dialog->X(), dialog->Y(), dialog->Width(), dialog->Height() };
		EXPECT_FALSE(SDL_HasIntersection(&line, &box));
		EXPECT_EQ(c.moved, dialog->GetAnchorOffsetY() != 0);
		gUI->HidePanel(dialog);
		MakeCurrentGame(nullptr);
		TearDown();
		SetUp();
	}
}

TEST_F(GamePanelPlacementTest, RecallBringsEveryPlacedTileBackToItsSlot)
{
	Game *game = StartSolo();
	const std::vector<int> before = HandSymbols(game->GetPlayer(0));
	// Laid out of the hand's order, and one moved on the board after it was laid.
	DragToSquare(3, 9, 8);
	DragToSquare(1, 9, 9);
	DragToSquare(2, 9, 10);
	DragSquareTo(9, 8, SquareCentre(10, 8));
	screen->LandAllFlights();
	EXPECT_TRUE(ClickButton("recall_button"));
	EXPECT_EQ(0, game->GetBoard().GetPlaced().length());
	EXPECT_EQ(0, game->GetBoard().CountTiles());
	EXPECT_EQ(before, HandSymbols(game->GetPlayer(0)));
	EXPECT_FALSE(ClickButton("recall_button")); // nothing left to recall: disabled

	// A slot filled meanwhile gives its tile the first free one.
	DragToSquare(0, 9, 9);
	DragToSquare(4, 9, 10);
	screen->LandAllFlights();
	SDL_Point from = SlotCentre(3);
	Press(from.x, from.y);
	DropAt(SlotCentre(4));
	screen->LandAllFlights();
	EXPECT_EQ((std::vector<int>{ -1, SYMBOL_ADD, 2, -1, SYMBOL_EQUALS }), HandSymbols(game->GetPlayer(0)));
	EXPECT_TRUE(ClickButton("recall_button"));
	EXPECT_EQ((std::vector<int>{ 1, SYMBOL_ADD, 2, 3, SYMBOL_EQUALS }), HandSymbols(game->GetPlayer(0)));
}

TEST_F(GamePanelPlacementTest, ATileStaysUnderThePointerWhereItWasTaken)
{
	Game *game = StartSolo();
	// Taken near its top-left corner and let go with the pointer just inside a square's corner:
	// the tile is over that square, not up and to the left of it.
	UIElement *slot = panel->GetElement<UIElement>("tile1");
	ASSERT_NE(nullptr, slot);
	Press(slot->X() + 3, slot->Y() + 3);
	Frame();
	int x, y;
	screen->SquareToScreen(9, 9, &x, &y);
	Release(x + 3, y + 3);
	EXPECT_EQ(1, game->GetBoard().GetTile(9, 9).GetSymbol());

	// Taken by its bottom-right corner, from the board, it lands by the same rule.
	screen->LandAllFlights();
	const int size = (int)(gAtlas->GetTileSize() * screen->GetZoom());
	Press(x + size - 2, y + size - 2);
	Frame();
	int toX, toY;
	screen->SquareToScreen(12, 4, &toX, &toY);
	Release(toX + size - 2, toY + size - 2);
	EXPECT_EQ(1, game->GetBoard().GetTile(12, 4).GetSymbol());
	EXPECT_TRUE(game->GetBoard().GetTile(9, 9).IsEmpty());
}

TEST_F(GamePanelPlacementTest, ShuffleRearrangesTheSameTiles)
{
	Game *game = StartSolo();
	std::vector<int> before = HandSymbols(game->GetPlayer(0));
	// A fixed seed makes rand() give the same sequence in each run.
	srand(7);
	bool moved = false;
	for (int round = 0; round < 5; ++round) {
		ASSERT_TRUE(ClickButton("shuffle_button"));
		std::vector<int> after = HandSymbols(game->GetPlayer(0));
		// One shuffle may happen to give the old order again, so a change in any of the five
		// rounds is enough.
		moved = moved || after != before;
		// Sorted copies compare the contents regardless of order, so a lost or doubled tile shows
		// up.
		std::vector<int> sortedBefore = before, sortedAfter = after;
		std::sort(sortedBefore.begin(), sortedBefore.end());
		std::sort(sortedAfter.begin(), sortedAfter.end());
		EXPECT_EQ(sortedBefore, sortedAfter);
	}
	EXPECT_TRUE(moved);
	EXPECT_TRUE(screen->HasFlights());
}

TEST_F(GamePanelPlacementTest, HistoryModeLetsNoTileBePickedUp)
{
	Game *game = StartSolo();
	// Asserted, because outside history mode the drag below would lay the tile.
	ASSERT_TRUE(ClickButton("action_button"));
	EXPECT_TRUE(screen->IsHistoryMode());
	DragToSquare(0, 9, 9);
	EXPECT_TRUE(game->GetBoard().GetTile(9, 9).IsEmpty());
	EXPECT_EQ(1, game->GetPlayer(0).GetTileSymbol(0));
}

TEST_F(GamePanelPlacementTest, TheSquareACarriedTileWillLandOnIsRinged)
{
	Game *game = StartSolo();
	const auto ringed = [this](int row, int column) {
		int x, y;
		screen->SquareToScreen(row, column, &x, &y);
		const int size = (int)(gAtlas->GetTileSize() * screen->GetZoom());
		// Carried by its middle, the tile covers the square: the ring lies over its edge.
		SDL_WarpMouseInWindow(gScreen->GetWindow(), x + size / 2, y + size / 2);
		SDL_PumpEvents();
		Frame();
		const Uint32 pixel = PixelAt(x + 2, y + size / 2);
		return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 150 && (pixel & 0xFF) < 110;
	};
	SDL_Point from = SlotCentre(0);
	Press(from.x, from.y);
	EXPECT_TRUE(ringed(9, 9));
	EXPECT_TRUE(ringed(3, 14));
	Release(from.x, from.y);
	EXPECT_FALSE(ringed(9, 9));
	screen->LandAllFlights();

	// Over a block with no free square the tile would fly back: nothing is ringed.
	for (int row = 2; row <= 4; ++row) {
		for (int column = 13; column <= 15; ++column) {
			ASSERT_TRUE(game->GetBoard().PlaceTile(Tile(5), row, column, true, false));
		}
	}
	Press(from.x, from.y);
	EXPECT_FALSE(ringed(3, 14));
	// One square of it freed: that is where the tile goes.
	ASSERT_FALSE(game->GetBoard().RecallTile(3, 14, false).IsEmpty());
	EXPECT_TRUE(ringed(3, 14));
}

TEST_F(GamePanelPlacementTest, AWildcardLaidThroughTheBlankDialogIsRecalledToItsSlot)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	// An empty first slot, which a tile without a slot of its own would take.
	SetHand(game->GetPlayer(0), { 5, 1, SYMBOL_SCORING_BLANK });
	game->GetPlayer(0).TakeTile(0);
	Present(game);
	DragToSquare(2, 9, 9);
	UIPanel *blank = gUI->GetPanel("blank", false);
	ASSERT_TRUE(blank && gUI->IsPanelShown(blank));
	// Two clicks on the dialog's first symbol lay the wildcard as that symbol.
	UIElement *area = blank->GetElement<UIElement>("tileArea");
	ASSERT_NE(nullptr, area);
	for (int click = 0; click < 2; ++click) {
		Press(area->X() + 22, area->Y() + 22);
		Release(area->X() + 22, area->Y() + 22);
	}
	ASSERT_FALSE(game->GetBoard().GetTile(9, 9).IsEmpty());
	Frame();
	EXPECT_TRUE(ClickButton("recall_button"));
	EXPECT_EQ((std::vector<int>{ -1, 1, SYMBOL_SCORING_BLANK }), HandSymbols(game->GetPlayer(0)));
}
