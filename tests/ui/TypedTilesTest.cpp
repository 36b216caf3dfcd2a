#include "game/ui/TypedTiles.h"

#include "game/model/Player.h"
#include "game/model/Tile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Types keys one by one as the game screen does, laying (taking out of the hand) each slot it
// names, and returns the faces laid in order.
std::vector<std::string> Type(Player &hand, TypedTiles &typing, const std::vector<const char *> &keys)
{
	std::vector<std::string> laid;
	for (const char *key : keys) {
		for (;;) {
			const TypedTiles::Result result = typing.Add(hand, key);
			if (result.slot < 0) {
				break;
			}
			laid.push_back(TypedTiles::GetTypedFace(hand.GetTileSymbol(result.slot)));
			hand.TakeTile(result.slot);
			if (!result.retry) {
				break;
			}
		}
	}
	return laid;
}

Player HandOf(std::initializer_list<const char *> faces)
{
	Player hand;
	for (const char *face : faces) {
		hand.AddTile(Tile(FindSymbolByTrimmedName(face)));
	}
	return hand;
}

} // namespace

TEST(TypedTilesTest, FacesOfSeveralKeysWaitUntilTheyCanBeNothingElse)
{
	struct Case
	{
		std::initializer_list<const char *> hand;
		std::vector<const char *> keys;
		std::vector<std::string> laid;
		std::string left; // still typed, not laid
	};
	const Case cases[] = {
		// One key, one face: laid at once; "*" and "X" type the times tile.
		{ { "3", "+", "x", "=" }, { "3", "*", "3" }, { "3", "x" }, "" },
		{ { "x", "x" }, { "X", "x" }, { "x", "x" }, "" },
		// A minus that may begin a negative number waits for the next key.
		{ { "-", "-3", "5" }, { "-" }, {}, "-" },
		{ { "-", "-3", "5" }, { "-", "3" }, { "-3" }, "" },
		{ { "-", "-3", "5" }, { "-", "5" }, { "-", "5" }, "" },
		// Fractions and exponents are typed as they read.
		{ { "1", "1/2", "=" }, { "1", "/", "2" }, { "1/2" }, "" },
		{ { "1", "1/2", "=" }, { "1", "=" }, { "1", "=" }, "" },
		{ { "2^3", "2", "=" }, { "2", "^", "3" }, { "2^3" }, "" },
		// Without a fraction in the hand "/" is the division tile.
		{ { "1", "/", "2" }, { "1", "/", "2" }, { "1", "/", "2" }, "" },
		// A key the hand can't show lays nothing.
		{ { "1", "+" }, { "7", "1" }, { "1" }, "" },
	};
	for (const Case &c : cases) {
		Player hand = HandOf(c.hand);
		TypedTiles typing;
		std::string keys;
		for (const char *key : c.keys) {
			keys += key;
		}
		SCOPED_TRACE(keys);
		EXPECT_EQ(Type(hand, typing, c.keys), c.laid);
		EXPECT_EQ(typing.GetTyped(), c.left);
	}
}

TEST(TypedTilesTest, CandidatesAreTheFacesTheKeysBegin)
{
	Player hand = HandOf({ "1", "1/2", "1/3", "1/2", "2" });
	TypedTiles typing;
	EXPECT_TRUE(typing.GetCandidates(hand).empty());
	EXPECT_LT(typing.Add(hand, "1").slot, 0);
	EXPECT_EQ(typing.GetCandidates(hand), (std::vector<std::string>{ "1", "1/2", "1/3" }));
	EXPECT_LT(typing.Add(hand, "/").slot, 0);
	EXPECT_EQ(typing.GetCandidates(hand), (std::vector<std::string>{ "1/2", "1/3" }));
	// Finishing takes the whole face typed, if any.
	EXPECT_EQ(typing.Finish(hand), -1);
	EXPECT_LT(typing.Add(hand, "1").slot, 0);
	EXPECT_EQ(typing.Finish(hand), 0);
	EXPECT_EQ(typing.GetTyped(), "");
	// A key of more than one character is refused.
	EXPECT_TRUE(typing.Add(hand, "12").refused);
}
