#include "game/model/PlayFinderSides.h"

#include <math.h>

#include <algorithm>

#include "game/model/Tile.h"

// The board works in single precision, one rounding per operation; a side takes at most a few
// dozen. This relative bound on the sizes the arithmetic went through leaves a wide margin.
static const double kRelativeError = 4e-6;
// More than the terms a side on one line can have.
static const double MAX_SIDE_TERMS = 20.0;

// What a side of the given magnitude and sum of finished terms adds to the error bound of a whole
// side put beside it past an addition: that side keeps its own arithmetic, the total is this
// side's once more, and each of its terms is summed with this side's sum.
static double ErrorBeside(double magnitude, double sum)
{
	return kRelativeError * (magnitude + MAX_SIDE_TERMS * fabs(sum) + 1.0);
}

// How much one number can grow a chain of products and quotients, in whatever order the chain is
// worked out: its size, or its inverse's when it divides. The product of these over a term bounds
// every value the term's arithmetic passes through.
static double ChainFactor(double value)
{
	double size = fabs(value);
	double grows = size >= 1.0 || size == 0.0 ? size : 1.0 / size;
	return grows > 1.0 ? grows : 1.0;
}

// A chain of products and quotients whose factors bound its values by this, either way (their
// ChainFactor product), neither overflows nor underflows single precision: each rounding is then
// relative to the value it gives, and the chain's error relative to its own value. Past it, every
// value the chain goes through counts.
static const double kSafeChain = 1e30;

// What a term's error is relative to: its size, or the largest value its arithmetic can pass
// through when it may leave single precision's range.
static double TermMagnitude(double bound, double term)
{
	return bound < kSafeChain ? fabs(term) : bound;
}

// Powers of ten as far as a whole line of fourth powers needs, worked out before any search.
enum { POWERS_OF_TEN = 4 * 19 + 1 };
static const struct PowersOfTen
{
	double value[POWERS_OF_TEN];
	PowersOfTen()
	{
		double power = 1.0;
		for (int i = 0; i < POWERS_OF_TEN; ++i, power *= 10.0) {
			value[i] = power;
		}
	}
} kPowersOfTen;

// The value and exponent of each number tile, read once from the symbol table: a side reads
// them at every tile it grows by.
static const struct NumberTiles
{
	double value[SYMBOL_ADD];
	int exponent[SYMBOL_ADD];
	NumberTiles()
	{
		for (int symbol = 0; symbol < SYMBOL_ADD; ++symbol) {
			value[symbol] = GetSymbolDef(symbol).value;
			exponent[symbol] = GetSymbolDef(symbol).exponent;
		}
	}
} kNumberTiles;

double LargestSide(int numbers, int exponent)
{
	int digits = numbers * exponent;
	return digits < POWERS_OF_TEN ? kPowersOfTen.value[digits] : HUGE_VAL;
}

// The least size a side's value can reach: its finished terms add up to done (their sign does not
// matter), the term it is in has the size term now, which the tiles still to come keep from least
// to most, and the terms still to come are smaller than rest.
static double LeastSize(double done, double term, double least, double most, double rest)
{
	if (!(term < HUGE_VAL) || !(fabs(done) < HUGE_VAL)) {
		return 0.0; // a division by zero, which the syntax refuses anyway
	}
	double size = fabs(done);
	double gap = least > size ? least - size : size > most ? size - most : 0.0;
	// The board's single precision may lose far more than this one's double in a cancellation.
	gap -= rest + kRelativeError * 10.0 * (size + term + rest);
	return gap > 0.0 ? gap : 0.0;
}

// Less than the size of a number of size number once tiles more number tiles go after it, under
// an exponent of at most exponent: every digit shifts it one place, a fraction adds less than one.
static double GrownNumber(double number, int tiles, int exponent)
{
	double grown = (number + 1.0) * LargestSide(tiles, 1);
	return exponent > 1 ? pow(grown, exponent) : grown;
}

double LeastNumber(int symbol)
{
	const SymbolDef &def = GetSymbolDef(symbol);
	if (IsFractionSymbol(symbol)) {
		return fabs(def.value);
	}
	if (def.value == 0.0f || (IsExponentSymbol(symbol) && def.exponent <= 0)) {
		return 0.0;
	}
	return 1.0;
}

bool SidePairAllowed(int a, int b)
{
	if (IsOperatorSymbol(a)) {
		return !IsOperatorSymbol(b);
	}
	if (IsFractionSymbol(a) || IsExponentSymbol(a)) {
		return !IsNumberSymbol(b);
	}
	return !(IsNumberSymbol(a) && IsNegativeDigitSymbol(b));
}

// A symbol a side may hold (a number tile or an operator), and its end beside the equal sign only
// a number tile.
static bool SideMayHold(int symbol, int length)
{
	return symbol >= 0 && symbol <= SYMBOL_DIVIDE && (length > 0 || IsNumberSymbol(symbol));
}

bool RightSide::Append(int symbol)
{
	return SideMayHold(symbol, length) && (length == 0 || SidePairAllowed(last, symbol)) && AppendNeighbour(symbol);
}

bool RightSide::AppendNeighbour(int symbol)
{
	bool isNumber = IsNumberSymbol(symbol);
	if (length > 0 && isNumber && last == SYMBOL_FIRST_DIGIT && lastStartsNumber) {
		return false;
	}
	lastStartsNumber = isNumber && (length == 0 || !IsNumberSymbol(last));

	if (isNumber) {
		if (numberTiles == 0) {
			number = 0.0;
			numberNegative = IsNegativeDigitSymbol(symbol);
			hasExponent = false;
		}
		// A fraction ends its number and adds to the units; every other tile shifts the number.
		double value = kNumberTiles.value[symbol];
		number = IsFractionSymbol(symbol) ? number + value : number * 10.0 + value;
		if (IsExponentSymbol(symbol)) {
			hasExponent = true;
			exponent = kNumberTiles.exponent[symbol];
		}
		numberIsZero = numberTiles == 0 && symbol == SYMBOL_FIRST_DIGIT;
		++numberTiles;
	} else {
		if (chainOp == SYMBOL_DIVIDE && numberIsZero) {
			return false;
		}
		double value = FinishNumber();
		double term = FinishTerm(value);
		termBound *= ChainFactor(value);
		if (symbol == SYMBOL_MULTIPLY || symbol == SYMBOL_DIVIDE) {
			chain = term;
			chainOp = symbol;
		} else {
			sum += termSign * term;
			magnitude += TermMagnitude(termBound, term) + fabs(sum);
			termBound = 1.0;
			termSign = symbol == SYMBOL_SUBTRACT ? -1 : 1;
			chainOp = -1;
		}
		numberTiles = 0;
	}
	last = symbol;
	++length;
	return true;
}

// The least size of a side whose finished terms add up to done and whose next term is still to
// come, from tiles of rest (0 when the next number completes a product or quotient instead).
static double LeastSizeBetween(double done, bool termDone, const SideSupply &rest)
{
	return termDone ? LeastSize(done, 0.0, 0.0, 0.0, LargestSide(rest.numbers, rest.exponent)) : 0.0;
}

double RightSide::LeastSize(const SideSupply &rest) const
{
	if (length == 0 || numberTiles == 0) {
		return length == 0 ? 0.0 : LeastSizeBetween(sum, chainOp == -1, rest);
	}
	double later = rest.plusMinus ? LargestSide(rest.numbers, rest.exponent) : 0.0;
	// More number tiles make the number larger, unless an exponent tile of 0 or less ends it; a
	// quotient gets smaller as its divisor grows.
	bool extends = rest.numbers > 0 && last < SYMBOL_FIRST_EXPONENT && !numberIsZero;
	double term = fabs(FinishTerm(FinishNumber()));
	bool shrink = rest.timesDivide || (extends && (chainOp == SYMBOL_DIVIDE || rest.shrinkingExponent));
	double most = term;
	if (rest.timesDivide || (extends && chainOp == SYMBOL_DIVIDE && rest.shrinkingExponent)) {
		most = HUGE_VAL;
	} else if (extends && chainOp != SYMBOL_DIVIDE) {
		double grown = GrownNumber(fabs(FinishNumber()), rest.numbers, rest.exponent);
		most = chainOp == SYMBOL_MULTIPLY ? fabs(chain) * grown : grown;
	}
	return ::LeastSize(sum, term, shrink ? 0.0 : term, most, later);
}

double RightSide::LeastSizeCeiling() const
{
	// LeastSize is the distance of the finished terms' sum from what the current term can be,
	// less what is still to come: never more than either of them.
	if (length == 0 || numberTiles == 0) {
		return fabs(sum);
	}
	return hasExponent ? HUGE_VAL : std::max(fabs(sum), fabs(FinishTerm(FinishNumber())));
}

double RightSide::MostSize(const SideSupply &rest) const
{
	// More digits, a fraction or a positive exponent only make a divisor larger.
	if (rest.plusMinus || rest.timesDivide || rest.shrinkingExponent || chainOp != SYMBOL_DIVIDE ||
		numberTiles == 0 || numberIsZero) {
		return HUGE_VAL;
	}
	return fabs(sum) + fabs(FinishTerm(FinishNumber()));
}

double RightSide::ErrorAfter() const
{
	return ErrorBeside(magnitude, sum);
}

double RightSide::FinishNumber() const
{
	double value = hasExponent ? pow(number, exponent) : number;
	return numberNegative ? -value : value;
}

double RightSide::FinishTerm(double value) const
{
	if (chainOp == SYMBOL_MULTIPLY) {
		return chain * value;
	}
	if (chainOp == SYMBOL_DIVIDE) {
		return chain / value;
	}
	return value;
}

double RightSide::Value(double &error) const
{
	double value = FinishNumber();
	double term = FinishTerm(value);
	double result = sum + termSign * term;
	double size = magnitude + TermMagnitude(termBound * ChainFactor(value), term) +
		fabs(result);
	error = kRelativeError * (size + 1.0);
	return result;
}

bool LeftSide::Prepend(int symbol)
{
	return SideMayHold(symbol, length) && (length == 0 || SidePairAllowed(symbol, first)) && PrependNeighbour(symbol);
}

bool LeftSide::PrependNeighbour(int symbol)
{
	bool isNumber = IsNumberSymbol(symbol);
	if (length > 0 && firstIsLeadingZero && !isNumber) {
		return false;
	}

	if (isNumber) {
		if (numberTiles == 0) {
			number = 0.0;
			place = 1.0;
			hasExponent = false;
		}
		// Read from its end, as the board reads a number: a fraction keeps the units place.
		number += kNumberTiles.value[symbol] * place;
		if (!IsFractionSymbol(symbol)) {
			place *= 10.0;
		}
		if (IsExponentSymbol(symbol)) {
			hasExponent = true;
			exponent = kNumberTiles.exponent[symbol];
		}
		numberIsZero = numberTiles == 0 && symbol == SYMBOL_FIRST_DIGIT;
		firstIsLeadingZero = symbol == SYMBOL_FIRST_DIGIT && length > 0 && IsNumberSymbol(first);
		++numberTiles;
	} else {
		if (symbol == SYMBOL_DIVIDE && numberIsZero) {
			return false;
		}
		double value = FinishNumber();
		termBound *= ChainFactor(value);
		if (symbol == SYMBOL_MULTIPLY) {
			factor *= value;
		} else if (symbol == SYMBOL_DIVIDE) {
			factor /= value;
		} else {
			double term = value * factor;
			suffix += symbol == SYMBOL_SUBTRACT ? -term : term;
			magnitude += TermMagnitude(termBound, term) + fabs(suffix);
			termBound = 1.0;
			factor = 1.0;
		}
		numberTiles = 0;
	}
	first = symbol;
	++length;
	return true;
}

double LeftSide::LeastSize(const SideSupply &rest) const
{
	if (length == 0 || numberTiles == 0) {
		return length == 0 ? 0.0 : LeastSizeBetween(suffix, first == SYMBOL_ADD || first == SYMBOL_SUBTRACT, rest);
	}
	double earlier = rest.plusMinus ? LargestSide(rest.numbers, rest.exponent) : 0.0;
	// Digits put in front make the number larger (a negative digit only begins a number); under an
	// exponent of 0 or less, a larger base makes it smaller.
	bool extends = rest.numbers > 0 && !IsNegativeDigitSymbol(first);
	double term = fabs(FinishNumber() * factor);
	bool shrink = rest.timesDivide || (extends && hasExponent && exponent <= 0);
	double most = term;
	if (rest.timesDivide) {
		most = HUGE_VAL;
	} else if (extends && !(hasExponent && exponent <= 0)) {
		// The number then has fewer digits than its tiles and those still to come.
		double digits = LargestSide(numberTiles + rest.numbers, 1);
		most = fabs(factor) * (hasExponent ? pow(digits, exponent) : digits);
	}
	return ::LeastSize(suffix, term, shrink ? 0.0 : term, most, earlier);
}

double LeftSide::ErrorInFront() const
{
	return ErrorBeside(magnitude, suffix);
}

double LeftSide::FinishNumber() const
{
	double value = hasExponent ? pow(number, exponent) : number;
	// A negative digit can only begin its number, so the number's sign is its first tile's.
	return IsNegativeDigitSymbol(first) ? -value : value;
}

double LeftSide::Value(double &error) const
{
	double value = FinishNumber();
	double term = value * factor;
	double result = term + suffix;
	double size = magnitude + TermMagnitude(termBound * ChainFactor(value), term) +
		fabs(result);
	error = kRelativeError * (size + 1.0);
	return result;
}
