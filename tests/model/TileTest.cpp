/*
 * Checks the symbol table, the Tile built on it, the one-byte form of a tile and the comparison of
 * tile lists. The symbol table is shared by the whole process, so every test that changes it first
 * saves a copy and puts it back afterwards. TileTest does this for each of its tests and gives
 * three symbols known scores, from which the expected faces follow. Tests of the byte form write a
 * tile into an empty record, then read it back from a hand-made record whose first byte is the
 * version.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/model/Serializable.h"
#include "game/model/Tile.h"

namespace {

// A record with no fields of its own, to run the primitives of a tile against.
class Bytes : public Serializable
{
public:
	const SerializableInfo *GetInfo() const override
	{
		// Static because callers get a pointer to it that must outlive the call.
		static const SerializableInfo info = { "Bytes", 1, 1 };
		return &info;
	}
	bool WriteData() override { return true; }
	// Consumes nothing, so after Deserialize has taken the version byte the remaining bytes are
	// still there for Tile::Read.
	int ReadData(uint8_t) override { return Ok; }
};

class TileTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The copy must be taken before the first SetSymbolInfo, or TearDown would restore the
		// test's values and later tests would see them.
		saved = SaveSymbolTable();
		// The second number is the score: a tile of symbol 7 scores 3, and its face ends in ",3".
		SetSymbolInfo(7, SymbolInfo { 4, 3 });
		SetSymbolInfo(SYMBOL_EQUALS, SymbolInfo { 0, 1 });
		SetSymbolInfo(SYMBOL_SCORING_BLANK, SymbolInfo { 2, 5 });
	}
	void TearDown() override { RestoreSymbolTable(saved); }

	SymbolTable saved;
};

TEST(SymbolTable, NamesKindsAndValues)
{
	struct Case
	{
		int symbol;
		const char *name;
		// The name without its padding, except for the blank: its name is all spaces, so it goes
		// by the word "blank" here.
		const char *trimmed;
		SymbolKind kind;
		// For a negative digit this is the magnitude (symbol 18, "-9", holds 9), the sign being in
		// the kind. For an exponent it is the base: "2^-3" holds 2 here and -3 in exponent.
		float value;
		int exponent;
	} cases[] = {
		{ 0, " 0 ", "0", KIND_DIGIT, 0.0f, 0 },
		{ 9, " 9 ", "9", KIND_DIGIT, 9.0f, 0 },
		{ 10, "-1 ", "-1", KIND_NEGATIVE_DIGIT, 1.0f, 0 },
		{ 18, "-9 ", "-9", KIND_NEGATIVE_DIGIT, 9.0f, 0 },
		{ 19, "2^-3", "2^-3", KIND_EXPONENT, 2.0f, -3 },
		{ 22, "2^0", "2^0", KIND_EXPONENT, 2.0f, 0 },
		{ 27, "3^3", "3^3", KIND_EXPONENT, 3.0f, 3 },
		{ 30, "6^2", "6^2", KIND_EXPONENT, 6.0f, 2 },
		{ 31, "1/2", "1/2", KIND_FRACTION, 0.5f, 0 },
		{ 37, "7/2", "7/2", KIND_FRACTION, 3.5f, 0 },
		{ 39, "2/3", "2/3", KIND_FRACTION, 2.0f / 3.0f, 0 },
		{ 45, "7/4", "7/4", KIND_FRACTION, 1.75f, 0 },
		{ 50, "5/6", "5/6", KIND_FRACTION, 5.0f / 6.0f, 0 },
		{ 51, "6/6", "6/6", KIND_FRACTION, 1.0f, 0 },
		{ 52, " + ", "+", KIND_OPERATOR, 0.0f, 0 },
		{ 53, " - ", "-", KIND_OPERATOR, 0.0f, 0 },
		{ 54, " x ", "x", KIND_OPERATOR, 0.0f, 0 },
		{ 55, " / ", "/", KIND_OPERATOR, 0.0f, 0 },
		{ 56, " = ", "=", KIND_EQUALS, 0.0f, 0 },
		{ 57, "   ", "blank", KIND_BLANK, 0.0f, 0 },
		{ 58, " S ", "S", KIND_SCORING_BLANK, 0.0f, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.symbol);
		const SymbolDef &def = GetSymbolDef(c.symbol);
		EXPECT_STREQ(def.name, c.name);
		EXPECT_EQ(def.kind, c.kind);
		// Compared exactly, so the expected fractions are written as the same float division, such
		// as 2.0f / 3.0f, and not as rounded decimals.
		EXPECT_EQ(def.value, c.value);
		EXPECT_EQ(def.exponent, c.exponent);
		EXPECT_EQ(FindSymbol(c.name), c.symbol);
		EXPECT_EQ(FindSymbolByTrimmedName(c.trimmed), c.symbol);
		EXPECT_STREQ(GetSymbolTrimmedName(c.symbol), c.trimmed);
	}
}

TEST(SymbolTable, EveryNameIsDistinctAndFindsItself)
{
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		EXPECT_EQ(FindSymbol(GetSymbolDef(symbol).name), symbol);
		EXPECT_EQ(FindSymbolByTrimmedName(GetSymbolTrimmedName(symbol)), symbol);
	}
	// The full name must match with its padding: " 5 " is a symbol, while "5", " 5" and "5 " are
	// not. "blank" is known to the trimmed lookup only.
	for (const char *unknown : { "5", " 5", "5 ", "X", " X ", "", "2^1", "blank" }) {
		EXPECT_EQ(FindSymbol(unknown), -1) << "'" << unknown << "'";
	}
	EXPECT_EQ(FindSymbol(nullptr), -1);
	EXPECT_EQ(FindSymbolByTrimmedName(" 5 "), -1);
	EXPECT_STREQ(GetSymbolTrimmedName(-1), "");
	EXPECT_STREQ(GetSymbolTrimmedName(59), "");
}

TEST(SymbolTable, NoSymbolHasAnAlwaysEmptyEntry)
{
	// This test runs without the fixture, so it saves and restores the table itself.
	SymbolTable saved = SaveSymbolTable();
	// Writes just below and just past the valid range must be dropped, so the reads below find
	// zeros and not 9.
	SetSymbolInfo(-1, SymbolInfo { 9, 9 });
	SetSymbolInfo(SYMBOL_COUNT, SymbolInfo { 9, 9 });
	EXPECT_EQ(GetSymbolInfo(-1).count, 0);
	EXPECT_EQ(GetSymbolInfo(-1).score, 0);
	EXPECT_EQ(GetSymbolInfo(SYMBOL_COUNT).score, 0);
	RestoreSymbolTable(saved);
}

TEST_F(TileTest, FacesFollowSymbolFlagsAndScores)
{
	struct Case
	{
		// The cases are built inside the test body, after SetUp has set the scores that their
		// faces show. The equal sign has a score of 1 in the table, yet its face carries none.
		Tile tile;
		uint8_t flags;
		const char *face;
	} cases[] = {
		{ Tile(), 0, "" },
		{ Tile(7), 0, " 7 ,3" },
		{ Tile(SYMBOL_EQUALS), 0, " = " },
		{ Tile(SYMBOL_BLANK), TILE_FLAG_BLANK, "   ,0" },
		{ Tile(SYMBOL_SCORING_BLANK), TILE_FLAG_SCORING_BLANK, " S ,5" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.tile.GetFlags(), c.flags) << c.face;
		EXPECT_STREQ(c.tile.GetFace(), c.face);
	}
}

TEST_F(TileTest, WildcardsTakeASymbolAndRevert)
{
	Tile blank(SYMBOL_BLANK);
	// The blank takes the look of a 7 but keeps its own score of 0, and so stays different from a
	// real 7.
	blank.AssignSymbol(7);
	EXPECT_STREQ(blank.GetFace(), " 7 ,0");
	EXPECT_EQ(blank.GetScore(), 0);
	EXPECT_TRUE(blank.IsBlank());
	EXPECT_NE(blank, Tile(7));
	blank.RevertWildcard();
	EXPECT_EQ(blank, Tile(SYMBOL_BLANK));
	EXPECT_STREQ(blank.GetFace(), "   ,0");

	Tile scoring(SYMBOL_SCORING_BLANK);
	// The scoring blank takes the score of the symbol it shows: 3 while it is a 7, and 5 again
	// once reverted.
	scoring.AssignSymbol(7);
	EXPECT_STREQ(scoring.GetFace(), " 7 ,3");
	EXPECT_EQ(scoring.GetScore(), 3);
	scoring.RevertWildcard();
	EXPECT_EQ(scoring.GetSymbol(), SYMBOL_SCORING_BLANK);
	EXPECT_STREQ(scoring.GetFace(), " S ,5");

	Tile plain(7);
	// Reverting a tile that is no wildcard must leave it alone.
	plain.RevertWildcard();
	EXPECT_EQ(plain, Tile(7));

	// Clearing removes the wildcard flags too.
	scoring.Clear();
	EXPECT_EQ(scoring, Tile());
	EXPECT_EQ(scoring.GetFlags(), 0);
}

TEST_F(TileTest, ByteForm)
{
	Tile assignedBlank(SYMBOL_BLANK);
	assignedBlank.AssignSymbol(7);
	Tile assignedScoring(SYMBOL_SCORING_BLANK);
	assignedScoring.AssignSymbol(7);
	struct Case
	{
		Tile tile;
		uint8_t byte;
		// Kept apart from tile because the byte form loses something: a scoring blank showing 7 is
		// written as 0x07 and comes back as a plain 7.
		Tile readBack;
	} cases[] = {
		{ Tile(), 0xFF, Tile() },
		{ Tile(0), 0x00, Tile(0) },
		{ Tile(7), 0x07, Tile(7) },
		{ Tile(SYMBOL_EQUALS), 0x38, Tile(SYMBOL_EQUALS) },
		{ Tile(SYMBOL_BLANK), 0xB9, Tile(SYMBOL_BLANK) },
		{ assignedBlank, 0x87, assignedBlank },
		// An unassigned scoring blank stays a wildcard; one that shows a symbol is that symbol.
		{ Tile(SYMBOL_SCORING_BLANK), 0x3A, Tile(SYMBOL_SCORING_BLANK) },
		{ assignedScoring, 0x07, Tile(7) },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.byte);
		Bytes bytes;
		ASSERT_TRUE(c.tile.Write(bytes));
		ASSERT_EQ(bytes.GetSize(), 1u);
		// The low seven bits are the symbol and the top bit marks a blank: symbol 57 is 0x39,
		// written as 0xB9, and a blank showing 7 is 0x87. 0xFF is the empty tile.
		EXPECT_EQ(bytes.GetBuffer()[0], c.byte);

		uint8_t record[2] = { 1, c.byte };
		ASSERT_EQ(bytes.Deserialize(record, 2, true), Ok);
		Tile read;
		ASSERT_TRUE(read.Read(bytes));
		EXPECT_EQ(read, c.readBack);
		EXPECT_STREQ(read.GetFace(), c.readBack.GetFace());
	}
}

TEST_F(TileTest, ReadFlagsWildcardsByTheirSymbol)
{
	Bytes bytes;
	// 0x39 is the blank without its top bit. Reading must still flag it as a blank, going by the
	// symbol alone. The two reads below take the bytes in order.
	uint8_t record[3] = { 1, 0x39, 0x3A };
	ASSERT_EQ(bytes.Deserialize(record, 3, true), Ok);
	Tile blank, scoring;
	ASSERT_TRUE(blank.Read(bytes));
	ASSERT_TRUE(scoring.Read(bytes));
	EXPECT_EQ(blank, Tile(SYMBOL_BLANK));
	EXPECT_EQ(scoring, Tile(SYMBOL_SCORING_BLANK));
	// Given a symbol, the scoring blank still goes back to the hand as a wildcard.
	scoring.AssignSymbol(4);
	scoring.RevertWildcard();
	EXPECT_EQ(scoring.GetSymbol(), SYMBOL_SCORING_BLANK);
}

TEST_F(TileTest, ReadRefusesBytesThatNameNoSymbol)
{
	// 0x3B is 59, one past the last symbol; 0xBB is the same with the blank bit set. 0xFF is left
	// out because it is a valid empty tile.
	for (uint8_t byte : { 0x3B, 0x7F, 0xBB, 0xFE }) {
		Bytes bytes;
		uint8_t record[2] = { 1, byte };
		ASSERT_EQ(bytes.Deserialize(record, 2, true), Ok);
		Tile tile(7);
		EXPECT_FALSE(tile.Read(bytes)) << (int)byte;
		// A refused read must leave the tile as it was.
		EXPECT_EQ(tile, Tile(7));
	}
	// With no byte after the version, reading fails and does not yield an empty tile.
	Bytes empty;
	uint8_t versionOnly[1] = { 1 };
	ASSERT_EQ(empty.Deserialize(versionOnly, 1, true), Ok);
	Tile tile;
	EXPECT_FALSE(tile.Read(empty));
}

TEST(SameTiles, MatchesAnyOrderWithFlags)
{
	auto list = [](std::initializer_list<Tile> tiles) {
		array<Tile> result;
		for (const Tile &tile : tiles) {
			result.add(tile);
		}
		return result;
	};
	Tile blankSeven(SYMBOL_BLANK);
	blankSeven.AssignSymbol(7);
	EXPECT_TRUE(SameTiles(list({ Tile(1), Tile(1), Tile(2) }), list({ Tile(2), Tile(1), Tile(1) })));
	// This pair and the next are the same lists with the sides swapped. A check that only looked
	// up each tile of one list in the other would accept one of them, since both 1s are found in {
	// 1, 2 }.
	EXPECT_FALSE(SameTiles(list({ Tile(1), Tile(1) }), list({ Tile(1), Tile(2) })));
	EXPECT_FALSE(SameTiles(list({ Tile(1), Tile(2) }), list({ Tile(1), Tile(1) })));
	EXPECT_FALSE(SameTiles(list({ blankSeven }), list({ Tile(7) })));
	// An empty tile counts as an element, so the lengths differ.
	EXPECT_FALSE(SameTiles(list({ Tile(1) }), list({ Tile(1), Tile() })));
	EXPECT_TRUE(SameTiles(list({ Tile(), Tile(3) }), list({ Tile(3), Tile() })));
	EXPECT_TRUE(SameTiles(list({}), list({})));
}

} // namespace
