/*
 * Drives the tile-swap dialog over a hotseat game, by mouse and by keyboard, and compares what its
 * delegate, its counter text and the game report afterwards. Each test first arranges the hand or
 * the bag, then calls Open, which stores the panel that ClickTile and the text checks read, so
 * nothing may be clicked before it. Dialog entries and hand slots are numbered separately, because
 * the equals tile takes a slot but is not listed.
 */
#include "tests/ui/DialogsFixture.h"

#include "game/ui/SwapDialogDelegate.h"
#include "screenlib/UIElementButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DialogsSwapTest : public DialogsFixture
{
protected:
	void SetUp() override
	{
		// The UI and the event callback come before the game, so whatever the game reports while
		// starting may already be in events.
		DialogsFixture::SetUp();
		StartDialogs();
		game = StartGame(GameKind::Hotseat);
	}

	// Leaves count tiles in the bags.
	void LeaveInBag(int count)
	{
		TileSet &tileSet = game->GetTileSet();
		array<Tile> drawn;
		// Draws the surplus from both bags together and drops it; count must not exceed what the
		// bags hold now. With 60 tiles left and a count of 4, 56 are drawn.
		tileSet.DrawTiles(tileSet.OperatorsLeft() + tileSet.NumbersLeft() - count, drawn);
		ASSERT_EQ(count, BagSize());
	}

	int BagSize() const
	{
		return game->GetTileSet().OperatorsLeft() + game->GetTileSet().NumbersLeft();
	}

	SwapDialogDelegate *Open()
	{
		dialog = static_cast<UIDialog *>(ShowPanel("swap"));
		return DelegateOf<SwapDialogDelegate>(dialog);
	}

	// The hand slots behind the filled entries, in entry order. Unfilled entries are left out, so
	// the result is as long as the list the player sees.
	std::vector<int> ListedSlots(const SwapDialogDelegate *swap) const
	{
		std::vector<int> slots;
		for (int i = 0; i < SwapDialogDelegate::MAX_ENTRIES; ++i) {
			if (swap->GetEntrySlot(i) != SwapDialogDelegate::NO_SLOT) {
				slots.push_back(swap->GetEntrySlot(i));
			}
		}
		return slots;
	}

	std::vector<bool> Selection(const SwapDialogDelegate *swap) const
	{
		std::vector<bool> selected;
		for (int i = 0; i < SwapDialogDelegate::MAX_ENTRIES; ++i) {
			selected.push_back(swap->IsEntrySelected(i));
		}
		return selected;
	}

	void ClickTile(int index)
	{
		// Panel names count from 1, so entry 0 is "tile1".
		char name[16];
		SDL_snprintf(name, sizeof(name), "tile%d", index + 1);
		ClickCentreOf(dialog->GetElement<UIElement>(name));
	}

	Game *game = nullptr;
	UIDialog *dialog = nullptr;
};

TEST_F(DialogsSwapTest, ListsTheHandWithoutTheEqualsTile)
{
	struct Case {
		const char *name;
		std::vector<int> hand;
		std::vector<int> listed;
	};
	const Case cases[] = {
		{ "equals in the middle", { 1, 2, 3, SYMBOL_EQUALS, 4, 5, 6, 7, 8, 9 }, { 0, 1, 2, 4, 5, 6, 7, 8, 9 } },
		// A short hand, with a hole where a tile was laid.
		{ "short hand", { SYMBOL_EQUALS, 52, SYMBOL_NONE, SYMBOL_BLANK }, { 1, 3 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Player &player = game->GetPlayer(0);
		player.ClearHand();
		for (int symbol : c.hand) {
			player.AddTile(Tile(symbol == SYMBOL_NONE ? 1 : symbol));
		}
		for (unsigned slot = 0; slot < c.hand.size(); ++slot) {
			if (c.hand[slot] == SYMBOL_NONE) {
				player.TakeTile((int)slot);
			}
		}
		SwapDialogDelegate *swap = Open();
		ASSERT_NE(nullptr, swap);
		EXPECT_EQ(c.listed, ListedSlots(swap));
		// The counter tells how many of the rack's tiles may go.
		const int limit = std::min((int)c.listed.size(), BagSize());
		EXPECT_EQ(limit, swap->GetLimit());
		EXPECT_EQ(std::to_string(limit), TextOf(dialog, "tiles_remaining"));
		// Closed so that the next case opens the dialog anew over its own hand.
		gUI->HidePanel(dialog);
	}
}

TEST_F(DialogsSwapTest, SelectionNeverExceedsTheTilesLeftInTheBag)
{
	SetHand(game->GetPlayer(0), { SYMBOL_EQUALS, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
	// Nine tiles are listed but only four are in the bag, so the limit is 4.
	LeaveInBag(4);
	SwapDialogDelegate *swap = Open();

	// The counter runs down from the limit: two choices leave 2, and clicking entry 6 again
	// releases it and leaves 3.
	ClickTile(6);
	ClickTile(2);
	EXPECT_EQ(2, swap->GetSelectedCount());
	EXPECT_EQ("2", TextOf(dialog, "tiles_remaining"));
	ClickTile(6);
	EXPECT_EQ("3", TextOf(dialog, "tiles_remaining"));

	// "select_all" fills up from the left to the limit.
	ClickCentreOf(dialog->GetElement<UIElement>("select_all"));
	EXPECT_TRUE(IsShown("swap"));
	// Entry 2 was still chosen, so three more are added, from the left: 0, 1 and 3.
	const std::vector<bool> expected = { true, true, true, true, false, false, false, false, false };
	EXPECT_EQ(expected, Selection(swap));
	EXPECT_EQ("0", TextOf(dialog, "tiles_remaining"));
	// The limit is used up, so a click on a further tile is ignored.
	ClickTile(8);
	EXPECT_FALSE(swap->IsEntrySelected(8));
}

TEST_F(DialogsSwapTest, WithAnEmptyBagNothingCanBeChosen)
{
	LeaveInBag(0);
	SwapDialogDelegate *swap = Open();
	ClickTile(0);
	// Called on the delegate directly, so the limit of 0 must hold there and not only for clicks.
	swap->SelectAllSwapTiles();
	EXPECT_EQ(0, swap->GetSelectedCount());
	EXPECT_EQ("0", TextOf(dialog, "tiles_remaining"));
}

TEST_F(DialogsSwapTest, SwapReturnsTheChosenTilesAndEndsTheTurn)
{
	SetHand(game->GetPlayer(0), { 1, 2, SYMBOL_EQUALS, 3, 4, 5, 6, 7, 8, 9 });
	LeaveInBag(20);
	Open();
	ClickTile(0);	// slot 0, " 1 "
	ClickTile(4);	// slot 5, " 5 "
	// Forgets the events of the setup, so that the list compared below holds the swap's alone.
	events.clear();
	ClickCentreOf(dialog->GetElement<UIElement>("swap"));

	EXPECT_FALSE(IsShown("swap"));
	EXPECT_EQ(1u, game->GetTurn());
	EXPECT_EQ(0, game->GetPlayer(0).GetScore());
	// Two tiles are drawn and two returned: 20 - 2 + 2 = 20.
	EXPECT_EQ(20, BagSize());
	EXPECT_EQ(10, game->GetPlayer(0).GetTileCount());
	// The two were given back after the refill: both are in the bag.
	const array<int> &numbers = game->GetTileSet().GetNumberBag();
	EXPECT_LE(0, numbers.find(1));
	EXPECT_LE(0, numbers.find(5));
	const std::vector<GameEvent> expected = { GameEvent::BoardChanged, GameEvent::TurnEnded };
	EXPECT_EQ(expected, events);
}

TEST_F(DialogsSwapTest, CancelOrNoSelectionEndsNothing)
{
	SetHand(game->GetPlayer(0), { 1, 2, SYMBOL_EQUALS });
	for (const char *button : { "cancel", "swap" }) {
		SCOPED_TRACE(button);
		Open();
		// Cancel is tried with a tile chosen, swap with none. Both passes share one game, so the
		// second also shows that the cancelled choice is not carried over: it would have ended the
		// turn.
		if (SDL_strcmp(button, "cancel") == 0) {
			ClickTile(1);
		}
		ClickCentreOf(dialog->GetElement<UIElement>(button));
		EXPECT_FALSE(IsShown("swap"));
		EXPECT_EQ(0u, game->GetTurn());
		EXPECT_EQ(3, game->GetPlayer(0).GetTileCount());
	}
}

}

// The tiles are reached by Tab and the arrows and chosen with Space; an entry without a tile is
// passed over; the swap itself is a Tab and a Space further.
TEST_F(DialogsSwapTest, TilesAreChosenByKeyboard)
{
	SetHand(game->GetPlayer(0), { 1, 2, SYMBOL_EQUALS });
	LeaveInBag(20);
	SwapDialogDelegate *swap = Open();
	ASSERT_NE(swap, nullptr);
	PressKey(SDLK_TAB);
	ASSERT_EQ(dialog->GetFocusRing().GetFocus(), dialog->GetElement<UIElementButton>("tile1"));
	PressKey(SDLK_SPACE);
	PressKey(SDLK_RIGHT);
	// Space toggles: the second press releases tile2 again, which leaves only tile1 chosen.
	PressKey(SDLK_SPACE);
	PressKey(SDLK_SPACE);
	EXPECT_EQ(Selection(swap), (std::vector<bool>{ true, false, false, false, false, false, false, false, false }));
	PressKey(SDLK_RIGHT);
	EXPECT_STREQ(dialog->GetFocusRing().GetFocus()->GetName(), "select_all") << "tile3 holds nothing";
	PressKey(SDLK_RIGHT);
	PressKey(SDLK_RIGHT);
	ASSERT_STREQ(dialog->GetFocusRing().GetFocus()->GetName(), "swap");
	PressKey(SDLK_SPACE);
	EXPECT_FALSE(IsShown("swap"));
	EXPECT_EQ(1u, game->GetTurn());
}
