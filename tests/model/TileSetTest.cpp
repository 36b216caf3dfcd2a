/*
 * Tests how a tile set is loaded from XML, how its operator and number bags are drawn from and
 * refilled, and what the shipped sets contain. Load fills both the bags of one TileSet and a
 * symbol table of counts and scores that is shared by the whole program, so the fixture saves that
 * table before a test and restores it afterwards. Some tests swap in the small sets below through
 * UseTileSets, which must come before Load; the others read the shipped data.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

#include "game/model/Board.h"
#include "game/model/TileSet.h"
#include "tests/common/CapturedReports.h"
#include "tests/common/TestFileSystem.h"

namespace {

class TileSetTest : public FileSystemTest
{
protected:
	void SetUp() override
	{
		FileSystemTest::SetUp();
		saved = SaveSymbolTable();
	}
	void TearDown() override { RestoreSymbolTable(saved); }

	// Replaces the data's tile sets with the given file body.
	void UseTileSets(const char *xml)
	{
		// A failed ASSERT here leaves only this helper, and the calling test runs on.
		ASSERT_EQ(PHYSFS_mkdir("Game"), 1);
		ASSERT_TRUE(fileSystem.WriteFile("Game/tilesets.xml", xml));
	}

	// Reads the shared table, so the sum belongs to whichever set was loaded last.
	static int TotalCount()
	{
		int total = 0;
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			total += GetSymbolInfo(symbol).count;
		}
		return total;
	}

	SymbolTable saved;
};

// Symbol names are padded to three characters, which is why '5' in "broken" is unknown while ' 5 '
// in "nocount" is found. "tiny" comes to four number tiles, three 1s and a blank, and two
// operators. "many" has 200 + 56 = 256 tiles, one over the limit, though each count alone is
// allowed.
const char kSmallSets[] =
	"<Sets>"
	"  <Set name='tiny' text='Tiny' full_text='Tiny Tiles'><Description>Few</Description>"
	"    <Tile symbol=' 1 ' count='2' score='3'/>"
	"    <Other/>"
	"    <Tile symbol=' + ' count='0x2' score='010'/>"
	"    <Tile symbol=' 1 ' count='3' score='4xyz'/>"
	"    <Tile symbol='   ' count='1' score='none'/>"
	"  </Set>"
	"  <Set text='no name'/>"
	"  <Set name='broken'><Tile symbol='5' count='1' score='1'/></Set>"
	"  <Set name='nocount'><Tile symbol=' 5 ' score='1'/></Set>"
	"  <Set name='empty' text='Empty'/>"
	"  <Set name='huge'><Tile symbol=' 1 ' count='2000000000' score='1'/></Set>"
	"  <Set name='many'><Tile symbol=' 1 ' count='200' score='1'/><Tile symbol=' 2 ' count='56' score='1'/></Set>"
	"  <Set name='rich'><Tile symbol=' 1 ' count='1' score='2147483647'/></Set>"
	"</Sets>";

TEST_F(TileSetTest, LoadFillsTableAndBags)
{
	UseTileSets(kSmallSets);
	TileSet set;
	// The name is matched without regard to case, and GetName gives back the caller's spelling.
	ASSERT_TRUE(set.Load("TINY"));
	EXPECT_STREQ(set.GetName(), "TINY");
	EXPECT_STREQ(set.GetText(), "Tiny");
	EXPECT_STREQ(set.GetFullText(), "Tiny Tiles");
	EXPECT_STREQ(set.GetDescription(), "Few");
	// The later element of a symbol wins; numbers read like strtol with base 0.
	EXPECT_EQ(GetSymbolInfo(1).count, 3);
	// "4xyz" reads as 4, the octal "010" below as 8, and "none" as 0.
	EXPECT_EQ(GetSymbolInfo(1).score, 4);
	EXPECT_EQ(GetSymbolInfo(SYMBOL_ADD).count, 2);
	EXPECT_EQ(GetSymbolInfo(SYMBOL_ADD).score, 8);
	EXPECT_EQ(GetSymbolInfo(SYMBOL_BLANK).score, 0);
	EXPECT_EQ(set.OperatorsLeft(), 2);
	EXPECT_EQ(set.NumbersLeft(), 4);
	// The blank is listed last, so it follows the three 1s in the bag.
	EXPECT_EQ(set.GetNumberBag()[3], SYMBOL_BLANK);

	// A set without tiles is valid and empties everything.
	ASSERT_TRUE(set.Load("empty"));
	EXPECT_EQ(TotalCount(), 0);
	EXPECT_EQ(set.OperatorsLeft() + set.NumbersLeft(), 0);
}

TEST_F(TileSetTest, LoadFailuresAreReported)
{
	UseTileSets(kSmallSets);
	struct Case
	{
		const char *name;
		const char *firstMessage;
	} cases[] = {
		{ "missing", "Couldn't load tileset 'missing'" },
		{ "broken", "Couldn't find symbol named 5" },
		{ "nocount", "Couldn't find tile count attribute" },
		// Bounded as a saved game stores the bags: a count past them took 16 GB and 78 s.
		{ "huge", "Tile count 2000000000 of symbol  1  is out of range (0 to 255)" },
		{ "many", "The set has 256 tiles; a saved game holds at most 255" },
		{ "rich", "Tile score 2147483647 of symbol  1  is out of range (-1000 to 1000)" },
	};
	for (const Case &c : cases) {
		CapturedReports reports;
		TileSet set;
		// Gives each case a loaded set to lose, so the checks at the end can tell whether the
		// failed Load touched it.
		ASSERT_TRUE(set.Load("tiny"));
		EXPECT_FALSE(set.Load(c.name));
		ASSERT_FALSE(reports.All().empty()) << c.name;
		// The first report gives the cause and the last names the set; for "missing" they are the
		// same message.
		EXPECT_EQ(reports.All().front(), c.firstMessage);
		EXPECT_EQ(reports.Last(), std::string("Couldn't load tileset '") + c.name + "'");
		// The bags and the name stay as they were.
		EXPECT_STREQ(set.GetName(), "tiny");
		EXPECT_EQ(set.NumbersLeft(), 4);
	}
}

TEST_F(TileSetTest, LoadTextsLeavesTheActiveTableAlone)
{
	TileSet game;
	ASSERT_TRUE(game.Load("original"));
	SymbolTable before = SaveSymbolTable();
	int bags = game.NumbersLeft() + game.OperatorsLeft();

	// A second set stands for one that is merely being described while a game is on. Its bags stay
	// empty, and the shared table must keep the game's counts and scores.
	TileSet shown;
	ASSERT_TRUE(shown.LoadTexts("advanced"));
	EXPECT_STREQ(shown.GetText(), "Advanced");
	EXPECT_STRNE(shown.GetDescription(), "");
	EXPECT_EQ(shown.NumbersLeft(), 0);
	SymbolTable after = SaveSymbolTable();
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		EXPECT_EQ(after.entries[symbol].count, before.entries[symbol].count) << symbol;
		EXPECT_EQ(after.entries[symbol].score, before.entries[symbol].score) << symbol;
	}
	EXPECT_EQ(game.NumbersLeft() + game.OperatorsLeft(), bags);

	CapturedReports reports;
	EXPECT_FALSE(shown.LoadTexts("nothing"));
}

TEST_F(TileSetTest, MissingDataFileFails)
{
	// Without the data directory there is no tile set file to open, and the set keeps its empty
	// name.
	ASSERT_TRUE(PHYSFS_unmount(SUMLET_SOURCE_DIR "/data"));
	CapturedReports reports;
	TileSet set;
	EXPECT_FALSE(set.Load("original"));
	EXPECT_STREQ(set.GetName(), "");
}

TEST_F(TileSetTest, DrawsTakeFromTheirBagsUntilEmpty)
{
	UseTileSets(kSmallSets);
	TileSet set;
	ASSERT_TRUE(set.Load("tiny"));
	array<Tile> out;
	// Leftover content shows that a draw clears the output first, even when asked for zero or
	// fewer tiles.
	out.add(Tile(9));
	set.DrawOperators(0, out);
	EXPECT_EQ(out.length(), 0u);
	set.DrawOperators(-3, out);
	EXPECT_EQ(out.length(), 0u);

	// Asking for more than the bag holds gives what is there: two of five here, and four of ten
	// numbers below.
	set.DrawOperators(5, out);
	ASSERT_EQ(out.length(), 2u);
	EXPECT_EQ(out[0], Tile(SYMBOL_ADD));
	EXPECT_EQ(set.OperatorsLeft(), 0);
	set.DrawOperators(1, out);
	EXPECT_EQ(out.length(), 0u);

	// A drawn wildcard arrives flagged.
	set.DrawNumbers(10, out);
	ASSERT_EQ(out.length(), 4u);
	int blanks = 0;
	for (const Tile &tile : out) {
		if (tile.GetSymbol() == SYMBOL_BLANK) {
			++blanks;
			EXPECT_TRUE(tile.IsBlank());
			EXPECT_STREQ(tile.GetFace(), "   ,0");
		}
	}
	EXPECT_EQ(blanks, 1);
	set.DrawTiles(3, out);
	EXPECT_EQ(out.length(), 0u);
}

TEST_F(TileSetTest, DrawTilesMixesBothBagsAndReturnedTilesGoBack)
{
	UseTileSets(kSmallSets);
	TileSet set;
	ASSERT_TRUE(set.Load("tiny"));
	array<Tile> numbers;
	// Takes all four number tiles, leaving just the two operators for the mixed draw.
	set.DrawNumbers(4, numbers);
	// One bag empty: draws only from the other.
	array<Tile> out;
	set.DrawTiles(5, out);
	ASSERT_EQ(out.length(), 2u);
	EXPECT_EQ(out[1], Tile(SYMBOL_ADD));

	// None of these symbols is in "tiny": a bag accepts symbols it didn't start with. The division
	// sign goes to the operators, the 4 and the scoring blank to the numbers.
	array<int> returned;
	returned.add(SYMBOL_DIVIDE);
	returned.add(4);
	returned.add(SYMBOL_SCORING_BLANK);
	set.ReturnTiles(returned);
	EXPECT_EQ(set.OperatorsLeft(), 1);
	EXPECT_EQ(set.NumbersLeft(), 2);

	srand(7);
	// Tallying by symbol leaves the order of the draw open.
	int counts[SYMBOL_COUNT] = {};
	set.DrawTiles(10, out);
	ASSERT_EQ(out.length(), 3u);
	for (const Tile &tile : out) {
		++counts[tile.GetSymbol()];
	}
	EXPECT_EQ(counts[SYMBOL_DIVIDE], 1);
	EXPECT_EQ(counts[4], 1);
	EXPECT_EQ(counts[SYMBOL_SCORING_BLANK], 1);
}

// What the shipped sets promise: sizes the saved forms can hold, and the character of each set.
TEST_F(TileSetTest, ShippedSets)
{
	struct Case
	{
		const char *name;
		bool fractions;
		bool negatives;
		bool exponents;
		bool scoringBlanks;
		bool playable; // every digit and operator (debug is only for ending a game quickly)
	} cases[] = {
		{ "junior", false, false, false, false, true },
		{ "original", true, false, false, true, true },
		{ "advanced", true, true, true, true, true },
		{ "sandbox", true, true, true, true, true },
		{ "debug", false, false, false, false, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		TileSet set;
		ASSERT_TRUE(set.Load(c.name));
		EXPECT_STRNE(set.GetText(), "");
		EXPECT_STRNE(set.GetFullText(), "");
		EXPECT_STRNE(set.GetDescription(), "");
		int total = TotalCount();
		// The bags are filled from the table's counts, so both must give the same sum.
		EXPECT_EQ(set.OperatorsLeft() + set.NumbersLeft(), total);
		// Bag tiles plus as many dealt equal signs, plus one, must fit the board's one-byte count.
		EXPECT_LE(2 * total + 1, (int)MAX_BOARD_TILES);
		// Equal signs are dealt apart from the bags, so a set must not list them.
		EXPECT_EQ(GetSymbolInfo(SYMBOL_EQUALS).count, 0);
		bool fractions = false, negatives = false, exponents = false;
		// Only symbols numbered below SYMBOL_ADD are looked at, so a fraction, negative digit or
		// exponent placed after it would go unnoticed.
		for (int symbol = 0; symbol < SYMBOL_ADD; ++symbol) {
			bool present = GetSymbolInfo(symbol).count > 0;
			fractions |= present && IsFractionSymbol(symbol);
			negatives |= present && IsNegativeDigitSymbol(symbol);
			exponents |= present && IsExponentSymbol(symbol);
		}
		EXPECT_EQ(fractions, c.fractions);
		EXPECT_EQ(negatives, c.negatives);
		EXPECT_EQ(exponents, c.exponents);
		EXPECT_EQ(GetSymbolInfo(SYMBOL_SCORING_BLANK).count > 0, c.scoringBlanks);
		// A set that isn't playable needs only to be small; the checks on digits, operators and
		// scores don't apply to it.
		if (!c.playable) {
			EXPECT_LT(total, 20);
			continue;
		}
		for (int symbol = 0; symbol <= SYMBOL_DIVIDE; ++symbol) {
			bool digitOrOperator = symbol <= 9 || IsOperatorSymbol(symbol);
			// Reads as "if it is a digit or operator, it has tiles"; other symbols in the range
			// pass.
			EXPECT_TRUE(!digitOrOperator || GetSymbolInfo(symbol).count > 0) << symbol;
		}
		// Harder tiles are worth more: 9 over 1, division over addition.
		EXPECT_GT(GetSymbolInfo(9).score, GetSymbolInfo(1).score);
		EXPECT_GT(GetSymbolInfo(SYMBOL_DIVIDE).score, GetSymbolInfo(SYMBOL_ADD).score);
		// This set must contain every symbol except the equal sign, both kinds of blank included.
		if (std::string(c.name) == "advanced") {
			for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
				EXPECT_TRUE(symbol == SYMBOL_EQUALS || GetSymbolInfo(symbol).count > 0) << symbol;
			}
		}
	}
}

} // namespace
