/*
 * Tests how a line of tiles is turned into numbers and operators, checked and worked out. Tables
 * pair written lines with the expected error code or value; other tests read the numbers,
 * operators and side values the evaluator keeps from its latest call to Evaluate, so they have to
 * be read before the next one. A random test compares the results with a separate double precision
 * calculation, and the last test checks the counters that a main line feeds.
 */
#include <math.h>
#include <stdlib.h>

#include <ostream>
#include <random>
#include <string>

#include "game/model/EquationEvaluator.h"
#include "tests/model/RulesFixture.h"

namespace {

struct EvaluationCase
{
	const char *line;
	bool allowNegative;
	PlayError expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of EvaluationCase;
// a failing case is then printed as its line instead of raw bytes.
void PrintTo(const EvaluationCase &c, std::ostream *out)
{
	*out << "'" << c.line << "'" << (c.allowNegative ? " allowing negatives" : "");
}

class EvaluationCodes : public ::testing::TestWithParam<EvaluationCase>
{
};

TEST_P(EvaluationCodes, GivesTheCode)
{
	const EvaluationCase &c = GetParam();
	EquationEvaluator evaluator;
	evaluator.SetAllowNegative(c.allowNegative);
	EXPECT_EQ(evaluator.Evaluate(TilesOf(c.line), false), c.expected)
		<< "'" << c.line << "' allowNegative " << c.allowNegative;
}

// Blanks separate tiles, and that decides the meaning: "1/3" is one fraction tile while "1 / 3" is
// a division of two numbers, "-3" is one negative tile while "- 3" starts with an operator, and "1
// 4" is fourteen. An exponent tile raises the whole number: "1 2^2" is 12 squared, 144.
const EvaluationCase kEvaluationCases[] = {
	// Equality, precedence and rounding to three decimals.
	{ "3 + 4 = 7", false, ERROR_NONE },
	{ "3 + 4 = 8", false, ERROR_NOT_EQUAL },
	{ "2 + 3 x 4 = 1 4", false, ERROR_NONE },
	{ "2 + 3 x 4 = 2 0", false, ERROR_NOT_EQUAL },
	{ "1 0 - 2 x 3 = 4", false, ERROR_NONE },
	{ "8 / 2 / 2 = 2", false, ERROR_NONE },
	{ "5 - 3 - 1 = 1", false, ERROR_NONE },
	{ "6 / 2 - 2 = 1", false, ERROR_NONE },
	{ "2 = 1 + 1", false, ERROR_NONE },
	{ "1/3 + 1/3 + 1/3 = 1", false, ERROR_NONE },
	{ "1 / 6 x 6 = 1", false, ERROR_NONE },
	{ "2 / 3 = 2/3", false, ERROR_NONE },
	{ "1 / 7 = 1/6", false, ERROR_NOT_EQUAL },
	// 2.0005 and 2.001 both round to 2.001: the side is scaled by 1000 in single precision.
	{ "4 0 0 1 / 2 0 0 0 = 2 0 0 1 / 1 0 0 0", false, ERROR_NONE },
	{ "1 9 9 9 / 1 0 0 0 = 2", false, ERROR_NOT_EQUAL },
	// Numbers of several tiles.
	{ "1 1/2 x 2 = 3", false, ERROR_NONE },
	{ "7/4 + 1/4 = 2", false, ERROR_NONE },
	{ "1 2^2 = 1 4 4", false, ERROR_NONE },
	{ "2^0 = 1", false, ERROR_NONE },
	{ "2^-3 x 8 = 1", false, ERROR_NONE },
	{ "-1 2^2 + 1 4 4 = 0", false, ERROR_NONE },
	{ "-1 1/2 + 3 = 1 1/2", false, ERROR_NONE },
	{ "0", false, ERROR_NONE },
	{ "0 + 5 = 5", false, ERROR_NONE },
	{ "1 0 + 0 = 1 0", false, ERROR_NONE },
	{ "0 7", false, ERROR_LEADING_ZERO },
	{ "0 1/2", false, ERROR_LEADING_ZERO },
	{ "1 + 0 5 = 6", false, ERROR_LEADING_ZERO },
	// Syntax.
	{ "- 3 = -3", false, ERROR_MINUS_AS_NEGATIVE },
	{ "- =", false, ERROR_OPERATOR_PLACEMENT },
	{ "+ 3", false, ERROR_OPERATOR_PLACEMENT },
	{ "3 +", false, ERROR_OPERATOR_PLACEMENT },
	{ "3 + x 3", false, ERROR_OPERATOR_PLACEMENT },
	{ "= 3", false, ERROR_EQUALS_PLACEMENT },
	{ "3 =", false, ERROR_EQUALS_PLACEMENT },
	{ "3 = = 3", false, ERROR_EQUALS_PLACEMENT },
	{ "3 = 3 = 3", false, ERROR_SECOND_EQUALS },
	{ "3 = + 3", false, ERROR_EQUALS_NEXT_TO_OPERATOR },
	{ "3 + = 3", false, ERROR_EQUALS_NEXT_TO_OPERATOR },
	{ "1/2 1", false, ERROR_MIXED_NUMERAL },
	{ "1/2 2^2", false, ERROR_MIXED_NUMERAL },
	{ "2^2 1", false, ERROR_EXPONENT_NOT_LAST },
	{ "1 2^2 3", false, ERROR_EXPONENT_NOT_LAST },
	{ "5 -3", false, ERROR_NEGATIVE_NOT_FIRST },
	{ "-3 -3", false, ERROR_NEGATIVE_NOT_FIRST },
	{ "3 - -3 = 6", false, ERROR_NONE },
	// Division by zero, checked before the sides.
	{ "6 / 0 = 0", false, ERROR_DIVISION_BY_ZERO },
	{ "6 / 0", false, ERROR_DIVISION_BY_ZERO },
	{ "2 - 5 = 6 / 0", false, ERROR_DIVISION_BY_ZERO },
	// Negative results: only the sides and expressions are tested.
	{ "2 - 5 = -3", false, ERROR_NEGATIVE_RESULT },
	{ "2 - 5 = -3", true, ERROR_NONE },
	{ "2 x 3 - 1 0 = -4", false, ERROR_NEGATIVE_RESULT },
	{ "2 x 3 - 1 0 = -4", true, ERROR_NONE },
	{ "2 - 5", false, ERROR_NEGATIVE_RESULT },
	{ "2 - 5", true, ERROR_NONE },
	{ "-3", false, ERROR_NONE },
	{ "3 - 5 + 4 = 2", false, ERROR_NONE },
	{ "2 + 3", false, ERROR_NONE },
	// A lone tile, as the column of one laid tile: operators and the equal sign have empty sides.
	{ "=", false, ERROR_NONE },
	{ "/", false, ERROR_NONE },
	{ "-", false, ERROR_NONE },
	{ "", false, ERROR_NONE },
};

INSTANTIATE_TEST_SUITE_P(Evaluator, EvaluationCodes, ::testing::ValuesIn(kEvaluationCases));

TEST(Evaluator, RefusesTilesThatCannotLieOnTheBoard)
{
	EquationEvaluator evaluator;
	array<Tile> line = TilesOf("3 = 3");
	// The rest of the line is a valid equation, so the code can only come from the blank, which
	// has no symbol assigned.
	line.add(Tile(SYMBOL_BLANK));
	EXPECT_EQ(evaluator.Evaluate(line, false), ERROR_INVALID_PLACEMENT);

	array<Tile> hole = TilesOf("3 =");
	hole.add(Tile());
	hole.add(Tile(3));
	EXPECT_EQ(evaluator.Evaluate(hole, false), ERROR_INVALID_PLACEMENT);
}

struct NumberCase
{
	const char *tiles;
	float value;
};

// Each line is a single number, so one value and no operator remain. A fraction is added to the
// digits before it: "1 0 0 7/2" gives 100 + 3.5 = 103.5. A minus on the first tile covers the
// complete number, so "-1 1/2" is -1.5 and not -0.5.
TEST(Evaluator, BuildsNumbersFromTiles)
{
	const NumberCase cases[] = {
		{ "1 2", 12.0f },
		{ "1 1/2", 1.5f },
		{ "1 2 3/4", 12.75f },
		{ "1 2^2", 144.0f },
		{ "-1 5", -15.0f },
		{ "-1 2^2", -144.0f },
		{ "2^-1", 0.5f },
		{ "2^0", 1.0f },
		{ "6^2", 36.0f },
		{ "-1 1/2", -1.5f },
		{ "1 0 0 7/2", 103.5f },
	};
	EquationEvaluator evaluator;
	evaluator.SetAllowNegative(true);
	for (const NumberCase &c : cases) {
		ASSERT_EQ(evaluator.Evaluate(TilesOf(c.tiles), false), ERROR_NONE) << c.tiles;
		ASSERT_EQ(evaluator.GetValues().length(), 1u) << c.tiles;
		EXPECT_FLOAT_EQ(evaluator.GetValues()[0], c.value) << c.tiles;
		EXPECT_EQ(evaluator.GetOps().length(), 0u) << c.tiles;
	}
}

TEST(Evaluator, KeepsNumbersAndOperatorsInLineOrder)
{
	EquationEvaluator evaluator;
	ASSERT_EQ(evaluator.Evaluate(TilesOf("1 2 + 3 x 1 1/2 = 1 6 1/2"), false), ERROR_NONE);
	const array<float> &values = evaluator.GetValues();
	const array<int32_t> &ops = evaluator.GetOps();
	ASSERT_EQ(values.length(), 4u);
	ASSERT_EQ(ops.length(), 3u);
	EXPECT_FLOAT_EQ(values[0], 12.0f);
	EXPECT_FLOAT_EQ(values[1], 3.0f);
	EXPECT_FLOAT_EQ(values[2], 1.5f);
	EXPECT_FLOAT_EQ(values[3], 16.5f);
	EXPECT_EQ(ops[0], SYMBOL_ADD);
	EXPECT_EQ(ops[1], SYMBOL_MULTIPLY);
	// The equal sign is kept among the operators, in its place in the line: the three values
	// before it belong to the left side and values[3] to the right.
	EXPECT_EQ(ops[2], SYMBOL_EQUALS);

	float left = 0.0f;
	float right = 0.0f;
	ASSERT_TRUE(evaluator.GetSideValues(left, right));
	EXPECT_FLOAT_EQ(left, 16.5f);
	EXPECT_FLOAT_EQ(right, 16.5f);

	ASSERT_EQ(evaluator.Evaluate(TilesOf("="), false), ERROR_NONE);
	// The lists were replaced, not extended: the two empty sides of a lone equal sign give one
	// zero each.
	ASSERT_EQ(evaluator.GetValues().length(), 2u);
	EXPECT_EQ(evaluator.GetValues()[0], 0.0f);
	EXPECT_EQ(evaluator.GetValues()[1], 0.0f);
}

TEST(Evaluator, GivesTheValuesOfTheSides)
{
	EquationEvaluator evaluator;
	// The start values show what is written: a line without an equal sign returns false, sets left
	// to 2 + 12 - 2 = 12 and leaves right at -1.
	float left = -1.0f;
	float right = -1.0f;
	ASSERT_EQ(evaluator.Evaluate(TilesOf("2 + 3 x 4 - 1 0 / 5"), false), ERROR_NONE);
	EXPECT_FALSE(evaluator.GetSideValues(left, right));
	EXPECT_FLOAT_EQ(left, 12.0f);
	EXPECT_FLOAT_EQ(right, -1.0f);

	// A lone divide tile's empty sides are worth 0, not a quotient of zeros.
	ASSERT_EQ(evaluator.Evaluate(TilesOf("/"), false), ERROR_NONE);
	EXPECT_FALSE(evaluator.GetSideValues(left, right));
	EXPECT_EQ(left, 0.0f);

	// A line refused while its numbers were read has no sides to give.
	ASSERT_EQ(evaluator.Evaluate(TilesOf("3 + 0 7 = 1 0"), false), ERROR_LEADING_ZERO);
	EXPECT_FALSE(evaluator.GetSideValues(left, right));
	EXPECT_EQ(left, 0.0f);
}

// A second, naive evaluation of random integer lines in double precision: products and quotients
// first, then sums, each left to right. Lines whose value is a whole number are written out as an
// equation with that number (valid) and with the next one (not equal).
class Oracle
{
public:
	explicit Oracle(unsigned seed) : random(seed) {}

	// Gives 0 up to limit - 1, since both bounds of the distribution are inclusive; limit has to
	// be at least 1.
	int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random); }

	// A number of one or two tiles, negative (a negative digit first) when allowed.
	std::string Number(bool negative, bool twoDigits, double &value)
	{
		// Starting at 1 rules out leading zeros and zero divisors, so a generated line can't be
		// refused for either.
		int first = 1 + Below(9);
		int number = first;
		std::string text = (negative ? "-" : "") + std::to_string(first);
		if (twoDigits) {
			int second = Below(10);
			number = number * 10 + second;
			text += " " + std::to_string(second);
		}
		value = negative ? -number : number;
		return text;
	}

	// Writes one tile per digit with the sign on the first: -12 becomes "-1 2".
	static std::string Digits(long value)
	{
		std::string digits = std::to_string(labs(value));
		std::string text;
		for (size_t i = 0; i < digits.size(); ++i) {
			if (i == 0 && value < 0) {
				text += "-";
			} else if (i > 0) {
				text += " ";
			}
			text += digits[i];
		}
		return text;
	}

	std::mt19937 random;
};

TEST(Evaluator, AgreesWithANaiveEvaluation)
{
	static const char *const kOps[] = { "+", "-", "x", "/" };
	Oracle oracle(20240611);
	int checked = 0;
	for (int trial = 0; trial < 3000; ++trial) {
		bool allowNegative = trial % 2 == 1;
		int count = 2 + oracle.Below(3);
		std::string line;
		double terms[4];
		char pending[4];
		int termCount = 0;
		double term = 0;
		for (int i = 0; i < count; ++i) {
			double number;
			std::string text = oracle.Number(allowNegative && oracle.Below(4) == 0,
				count < 4 && oracle.Below(2) == 0, number);
			if (i == 0) {
				term = number;
				line = text;
				continue;
			}
			int op = oracle.Below(4);
			line += std::string(" ") + kOps[op] + " " + text;
			if (op == 2) {
				term *= number;
			} else if (op == 3) {
				term /= number;
			} else {
				// A plus or minus closes the running product. For "2 + 3 x 4 - 5" this stores 2
				// and 12 with '+' and '-', and 5 stays in term; the loop below then gets 2 + 12 =
				// 14 and 14 - 5 = 9.
				terms[termCount] = term;
				pending[termCount++] = kOps[op][0];
				term = number;
			}
		}
		double value = termCount ? terms[0] : term;
		for (int i = 0; i < termCount; ++i) {
			double right = i + 1 < termCount ? terms[i + 1] : term;
			value = pending[i] == '-' ? value - right : value + right;
		}
		double whole = floor(value + 0.5);
		// Digits can write only whole results; the margin absorbs the rounding of divisions.
		// Negative results are passed over when they are not allowed, as the evaluator would
		// answer with ERROR_NEGATIVE_RESULT.
		if (fabs(value - whole) > 1e-9 || (!allowNegative && whole < 0)) {
			continue;
		}

		EquationEvaluator evaluator;
		evaluator.SetAllowNegative(allowNegative);
		std::string valid = line + " = " + Oracle::Digits((long)whole);
		std::string wrong = line + " = " + Oracle::Digits((long)whole + 1);
		EXPECT_EQ(evaluator.Evaluate(TilesOf(valid.c_str()), false), ERROR_NONE) << valid;
		if (whole + 1 >= 0 || allowNegative) {
			EXPECT_EQ(evaluator.Evaluate(TilesOf(wrong.c_str()), false), ERROR_NOT_EQUAL) << wrong;
		}
		++checked;
	}
	// Guards against a test that passes because nearly all lines were skipped.
	EXPECT_GT(checked, 500);
}

TEST_F(RulesTest, MainLineFillsTheDigitAndOperatorCounters)
{
	EquationEvaluator evaluator;
	ASSERT_EQ(evaluator.Evaluate(TilesOf("1 2 3 + 4 5 = 1 6 8"), true), ERROR_NONE);
	// Each digit after the first of its number counts: 2 for 123, 1 for 45 and 2 for 168. The
	// equal sign is not counted as an operator.
	EXPECT_EQ(observer.counters.playExtraDigits, 5);
	EXPECT_EQ(observer.counters.playOperators, 1);

	// Digits add up over lines; operators are those of the last line, and an expression has none.
	ASSERT_EQ(evaluator.Evaluate(TilesOf("1 2 x 3 - 4"), true), ERROR_NONE);
	EXPECT_EQ(observer.counters.playExtraDigits, 6);
	EXPECT_EQ(observer.counters.playOperators, 0);

	observer.counters.Clear();
	// With false the line is not the main one and leaves the counters alone.
	ASSERT_EQ(evaluator.Evaluate(TilesOf("1 2 + 3 x 4 = 2 4"), false), ERROR_NONE);
	EXPECT_EQ(observer.counters.playExtraDigits, 0);
	EXPECT_EQ(observer.counters.playOperators, 0);
}

} // namespace
