/*
 * Checks a player's rack and the stored player record. The rack tests build a player from a line
 * of symbol names by writing a record and reading it back, so they rest on Deserialize as well.
 * They then place, take and add tiles and compare the slots, empty ones included, as text. The
 * record tests check that rereading keeps a player's own arrangement and that impossible values
 * are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/model/Player.h"
#include "tests/model/GameFixture.h"

namespace {

// A rack from names, "_" for an empty slot, read from a player record.
Player RackOf(const char *names)
{
	// Version 1, a four-byte score of 0, a name block of length 1 holding only the closing zero,
	// and the slot count at index 10, which the loop raises for each word.
	std::vector<uint8_t> record = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 };
	std::istringstream words(names);
	std::string word;
	while (words >> word) {
		record.push_back(word == "_" ? 0xFF : (uint8_t)FindSymbolByTrimmedName(word.c_str()));
		++record[10];
	}
	// The resigned flag closes the record.
	record.push_back(0);
	Player player;
	EXPECT_EQ(player.Deserialize(record.data(), (uint32_t)record.size(), true), Ok) << names;
	return player;
}

TEST(PlayerRack, PlaceTilePushesTowardTheNearestGap)
{
	struct Case
	{
		const char *rack;
		int slot;
		// The direction tried first. With "_ 1 2 3", slot 3 and step 1 there is no gap to the
		// right, so 1, 2 and 3 move left and the 9 takes slot 3.
		int step;
		const char *expected;
		// The slot the tile ended up in, which differs from the one asked for when that lies
		// outside the rack: slot 5 of "1 2" becomes 2.
		int returned;
	} cases[] = {
		{ "1 2 _ 3", 0, 1, "9 1 2 3", 0 },
		{ "1 2 3 _", 3, -1, "1 2 3 9", 3 },
		{ "_ 1 2 3", 3, 1, "1 2 3 9", 3 },
		{ "1 2 3 _", 0, -1, "9 1 2 3", 0 },
		{ "_ 1 2 3", 2, 1, "1 2 9 3", 2 },
		{ "1 _ 2 3", 3, 1, "1 2 3 9", 3 },
		{ "1 2", 5, 1, "1 2 9", 2 },
		{ "1 _", -1, 1, "1 9", 1 },
		// A full rack is never pushed into by the game; the last pushed tile then gets a new slot.
		{ "1 2", 0, 1, "9 2 1", 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.rack) + " at " + std::to_string(c.slot));
		Player player = RackOf(c.rack);
		EXPECT_EQ(player.PlaceTile(Tile(9), c.slot, c.step), c.returned);
		EXPECT_EQ(HandNames(player), c.expected);
	}
}

TEST(PlayerRack, TakeAndAddLeaveTheArrangement)
{
	Player player = RackOf("1 2 3");
	// Taking a tile leaves an empty slot instead of closing the gap, so the other tiles keep their
	// places.
	EXPECT_EQ(player.TakeTile(2), Tile(3));
	EXPECT_EQ(HandNames(player), "1 2 _");
	EXPECT_EQ(player.GetTileCount(), 2);
	EXPECT_EQ(player.GetTileSymbol(2), -1);
	EXPECT_TRUE(player.TakeTile(3).IsEmpty());
	EXPECT_EQ(player.GetTileSymbol(-1), -1);
	EXPECT_STREQ(player.GetTileFace(7), "");

	// The rack is now "_ 2 _": the next two tiles fill slots 0 and 2 in turn, and the third finds
	// no gap and gets a new slot 3.
	player.TakeTile(0);
	EXPECT_EQ(player.AddTile(Tile(5)), 0);
	EXPECT_EQ(player.AddTile(Tile(6)), 2);
	EXPECT_EQ(player.AddTile(Tile(7)), 3);
	EXPECT_EQ(HandNames(player), "5 2 6 7");

	// A blank that showed a symbol on the board comes back as a blank.
	Tile blank(SYMBOL_BLANK);
	blank.AssignSymbol(7);
	player.AddTile(blank);
	EXPECT_EQ(player.GetTile(4), Tile(SYMBOL_BLANK));
}

TEST(PlayerRack, CountsAndValue)
{
	// The symbol table is shared by the whole program. This test uses EXPECT only, since a failing
	// ASSERT would return before the restore at the end.
	SymbolTable saved = SaveSymbolTable();
	SetSymbolInfo(8, SymbolInfo { 1, 4 });
	SetSymbolInfo(SYMBOL_ADD, SymbolInfo { 1, 2 });
	SetSymbolInfo(SYMBOL_EQUALS, SymbolInfo { 0, 1 });
	SetSymbolInfo(SYMBOL_BLANK, SymbolInfo { 1, 9 });
	Player player = RackOf("8 _ + = blank x");
	EXPECT_EQ(player.GetTileCount(), 5);
	// The + and the x count; the equal sign does not.
	EXPECT_EQ(player.CountOperatorTiles(), 2);
	EXPECT_TRUE(player.HasEqualsTile());
	EXPECT_TRUE(player.HasSymbol(8));
	EXPECT_FALSE(player.HasSymbol(9));
	// 8 gives 4, + gives 2 and = gives 1. The blank adds nothing although its table score is 9.
	EXPECT_EQ(player.GetHandValue(), 4 + 2 + 1);

	player.AddScore(10);
	player.Reset();
	EXPECT_EQ(player.GetScore(), 0);
	// Three points above the lower limit, so adding -16 would pass it by 13; the score stays at
	// the limit.
	player.AddScore(INT32_MIN + 3);
	player.AddScore(-16);
	EXPECT_EQ(player.GetScore(), INT32_MIN) << "scores stop at the limits";
	player.Reset();
	player.AddScore(INT32_MAX);
	player.AddScore(1);
	EXPECT_EQ(player.GetScore(), INT32_MAX);
	player.Reset();
	EXPECT_EQ(player.GetScore(), 0);
	EXPECT_EQ(player.GetSlotCount(), 0);
	RestoreSymbolTable(saved);
}

TEST(PlayerRecord, RereadingTheSameTilesKeepsTheArrangement)
{
	Player saved = RackOf("1 2 _ 3");
	saved.SetName("Ann");
	saved.AddScore(-4);
	saved.Resign();
	std::vector<uint8_t> bytes = BytesOf(saved);
	// Version, score, name block (four bytes of length and "Ann" with its zero), slot count, four
	// slots, resigned flag.
	ASSERT_EQ(bytes.size(), 1u + 4 + 8 + 1 + 4 + 1);

	// The same three tiles in another order: the record updates the name, score and flag but not
	// the order on show.
	Player shown = RackOf("3 _ 2 1");
	ASSERT_EQ(shown.Deserialize(bytes.data(), (uint32_t)bytes.size(), true), Ok);
	EXPECT_EQ(HandNames(shown), "3 _ 2 1");
	EXPECT_STREQ(shown.GetName(), "Ann");
	EXPECT_EQ(shown.GetScore(), -4);
	EXPECT_TRUE(shown.IsResigned());

	// Different tiles, so the stored arrangement replaces the rack.
	Player other = RackOf("4 4");
	ASSERT_EQ(other.Deserialize(bytes.data(), (uint32_t)bytes.size(), true), Ok);
	EXPECT_EQ(HandNames(other), "1 2 _ 3");
}

TEST(PlayerRecord, DamagedRecordsAreCorrupt)
{
	// version, score, name "", slot count, slots, resigned
	std::vector<uint8_t> good = { 1, 5, 0, 0, 0, 1, 0, 0, 0, 0, 2, 7, 0xFF, 0 };
	Player player;
	ASSERT_EQ(player.Deserialize(good.data(), (uint32_t)good.size(), true), Ok);
	EXPECT_EQ(HandNames(player), "7 _");

	struct Case
	{
		const char *what;
		unsigned index;
		uint8_t value;
	} cases[] = {
		{ "slot count 11", 10, 11 },
		{ "slot count past the data", 10, 4 },
		{ "tile naming no symbol", 11, 0x3B },
		{ "name block longer than the data", 5, 200 },
	};
	for (const Case &c : cases) {
		// Each case changes one byte of a fresh copy, so the cases do not add up.
		std::vector<uint8_t> bytes = good;
		bytes[c.index] = c.value;
		Player damaged;
		EXPECT_EQ(damaged.Deserialize(bytes.data(), (uint32_t)bytes.size(), true), Corrupt) << c.what;
	}
	// Here all eleven slots are really present, so it is the count itself that is refused and not
	// a lack of data.
	std::vector<uint8_t> eleven = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 11 };
	eleven.insert(eleven.end(), 11, 1);
	eleven.push_back(0);
	EXPECT_EQ(player.Deserialize(eleven.data(), (uint32_t)eleven.size(), true), Corrupt);
}

} // namespace
