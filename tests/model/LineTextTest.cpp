#include <string>
#include <vector>

#include "game/model/LineText.h"
#include "tests/model/RulesFixture.h"

namespace {

struct LineCase
{
	const char *tiles; // trimmed names, across row 9 from column 3
	const char *text;
};

class LineText : public RulesTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(LineText, ReadsAsThePlayerSeesIt)
{
	const std::vector<int> symbols = SymbolsOf(GetParam().tiles);
	for (size_t i = 0; i < symbols.size(); ++i) {
		ASSERT_TRUE(board.PlaceTile(Tile(symbols[i]), 9, 3 + (int)i, false, false));
	}
	MoveSpan span;
	span.row = 9;
	span.column = 3;
	span.length = (uint8_t)symbols.size();
	span.vertical = false;
	EXPECT_EQ(ReadSpan(board, span), GetParam().text);
}

const LineCase kLines[] = {
	{ "1 2 + 3 = 1 5", "12 + 3 = 15" },
	{ "3 x 4 / 2 = 6", "3 \u00D7 4 \u00F7 2 = 6" },
	// A number of several tiles is one number, its power and its sign in print.
	{ "3 4 4/2 - -1 2^-1 / -6 2^2 = 6^2",
		"34\u2074\u2044\u2082 \u2212 \u221212\u207B\u00B9 \u00F7 \u221262\u00B2 = 6\u00B2" },
	{ "1 1/2 x 2 = 3", "1\u00B9\u2044\u2082 \u00D7 2 = 3" },
	// Tiles that cannot go on the number before them stand apart, as the faulty line lies.
	{ "3 -3", "3 \u22123" },
	{ "1/2 1", "\u00B9\u2044\u2082 1" },
	{ "2^2 5", "2\u00B2 5" },
};

INSTANTIATE_TEST_SUITE_P(Board, LineText, ::testing::ValuesIn(kLines));

} // namespace
