#include "game/ui/TextWrap.h"

#include <gtest/gtest.h>

TEST(TextWrapTest, SpacesBesideALoneSignDoNotBreak)
{
	const std::string nb = "\xC2\xA0";
	const struct Case
	{
		const char *text;
		std::string wrapped;
	} cases[] = {
		{ "make 5 + 2 = 7 down", "make 5" + nb + "+" + nb + "2" + nb + "=" + nb + "7 down" },
		{ "20 \xE2\x88\x92 2 \xC3\x97 5 = 10.", "20" + nb + "\xE2\x88\x92" + nb + "2" + nb + "\xC3\x97" + nb + "5" + nb + "=" + nb + "10." },
		// A negative number is no sign of its own; the sign before it binds it.
		{ "4 \xE2\x88\x92 \xE2\x88\x92" "3", "4" + nb + "\xE2\x88\x92" + nb + "\xE2\x88\x92" "3" },
		{ "\xC3\xB7 and +\nfirst", "\xC3\xB7" + nb + "and" + nb + "+\nfirst" },
		// Words, a hyphen between words, signs inside a word and doubled spaces are left as they are.
		{ "a - b, x+y, 3=3  then", "a - b, x+y, 3=3  then" },
		{ "", "" },
		{ "=", "=" },
		{ " = ", nb + "=" + nb },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.wrapped, KeepEquationsTogether(c.text)) << c.text;
	}
}
