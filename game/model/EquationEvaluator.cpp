#include "game/model/EquationEvaluator.h"

#include <SDL.h>
#include <math.h>

#include "game/model/PlayObserver.h"

// Tiles that can lie on the board: numbers, operators and the equal sign. Wildcards take one of
// these before they are laid.
static bool IsBoardSymbol(int symbol)
{
	return symbol >= 0 && symbol <= SYMBOL_EQUALS;
}

static bool IsSeparatorSymbol(int symbol)
{
	return IsOperatorSymbol(symbol) || symbol == SYMBOL_EQUALS;
}

// One step of the additive pass; each result is stored as a float.
static float AddOrSubtract(float left, int32_t op, float right)
{
	return op == SYMBOL_SUBTRACT ? left - right : left + right;
}

// Rounds to three decimals as the rules compare sides, half up. The scaling is single precision
// like the rest of the arithmetic; only the rounding down is done in double precision. Scaling in
// double instead would round 2.0005 (stored as 2.00049996) down to 2.
static float RoundToThousandths(float value)
{
	float scaled = value * 1000.0f;
	return (float)(floor((double)scaled + 0.5) / 1000.0);
}

PlayError EquationEvaluator::CheckSyntax(const array<Tile> &line) const
{
	unsigned length = line.length();
	for (unsigned i = 0; i < length; ++i) {
		if (!IsBoardSymbol(line[i].GetSymbol())) {
			return ERROR_INVALID_PLACEMENT;
		}
	}
	if (length < 2) {
		return ERROR_NONE;
	}

	int first = line[0].GetSymbol();
	int last = line[length - 1].GetSymbol();
	if (first == SYMBOL_SUBTRACT) {
		return IsNumberSymbol(line[1].GetSymbol()) ? ERROR_MINUS_AS_NEGATIVE : ERROR_OPERATOR_PLACEMENT;
	}
	if (IsOperatorSymbol(first) || IsOperatorSymbol(last)) {
		return ERROR_OPERATOR_PLACEMENT;
	}
	if (first == SYMBOL_EQUALS || last == SYMBOL_EQUALS) {
		return ERROR_EQUALS_PLACEMENT;
	}

	bool seenEquals = false;
	for (unsigned i = 0; i + 1 < length; ++i) {
		int a = line[i].GetSymbol();
		int b = line[i + 1].GetSymbol();
		if (a == SYMBOL_EQUALS) {
			if (seenEquals) {
				return ERROR_SECOND_EQUALS;
			}
			seenEquals = true;
			if (IsOperatorSymbol(b)) {
				return ERROR_EQUALS_NEXT_TO_OPERATOR;
			}
			if (b == SYMBOL_EQUALS) {
				return ERROR_EQUALS_PLACEMENT;
			}
		} else if (IsOperatorSymbol(a)) {
			if (IsOperatorSymbol(b)) {
				return ERROR_OPERATOR_PLACEMENT;
			}
			if (b == SYMBOL_EQUALS) {
				return ERROR_EQUALS_NEXT_TO_OPERATOR;
			}
		} else if (IsFractionSymbol(a) && IsNumberSymbol(b)) {
			return ERROR_MIXED_NUMERAL;
		} else if (IsExponentSymbol(a) && IsNumberSymbol(b)) {
			return ERROR_EXPONENT_NOT_LAST;
		} else if (IsNumberSymbol(a) && IsNegativeDigitSymbol(b)) {
			return ERROR_NEGATIVE_NOT_FIRST;
		}
	}
	return ERROR_NONE;
}

int EquationEvaluator::CollectOperators(const array<Tile> &line)
{
	ops.clear();
	separators.clear();
	int equalsIndex = -1;
	for (unsigned i = 0; i < line.length(); ++i) {
		int symbol = line[i].GetSymbol();
		if (!IsSeparatorSymbol(symbol)) {
			continue;
		}
		separators.add(i);
		ops.add(symbol);
		if (symbol == SYMBOL_EQUALS && equalsIndex < 0) {
			equalsIndex = (int)ops.length();
		}
	}
	return equalsIndex;
}

PlayError EquationEvaluator::ParseNumbers(const array<Tile> &line, bool countForAchievements)
{
	PlayObserver *observer = countForAchievements ? GetPlayObserver() : nullptr;
	values.clear();
	unsigned start = 0;
	for (unsigned segment = 0; segment <= separators.length(); ++segment) {
		unsigned end = segment < separators.length() ? separators[segment] : line.length();
		if (end > start + 1 && line[start].GetSymbol() == SYMBOL_FIRST_DIGIT &&
			IsNumberSymbol(line[start + 1].GetSymbol())) {
			return ERROR_LEADING_ZERO;
		}

		float value = 0.0f;
		float place = 1.0f;
		bool hasExponent = false;
		int exponent = 0;
		for (unsigned i = end; i > start; --i) {
			int symbol = line[i - 1].GetSymbol();
			const SymbolDef &def = GetSymbolDef(symbol);
			float digit = def.value * place;
			value = value + digit;
			// A fraction adds to the units and leaves the place where it was.
			if (!IsFractionSymbol(symbol)) {
				place = place * 10.0f;
			}
			if (IsExponentSymbol(symbol)) {
				hasExponent = true;
				exponent = def.exponent;
			}
		}
		if (observer && end > start) {
			observer->counters.playExtraDigits += (int32_t)(end - start - 1);
		}
		if (hasExponent) {
			value = (float)pow((double)value, (double)exponent);
		}
		if (end > start && IsNegativeDigitSymbol(line[start].GetSymbol())) {
			value = -value;
		}
		values.add(value);
		start = end + 1;
	}
	return ERROR_NONE;
}

PlayError EquationEvaluator::CheckDivisionByZero() const
{
	for (unsigned i = 0; i < ops.length(); ++i) {
		if (ops[i] == SYMBOL_DIVIDE && values[i + 1] == 0.0f) {
			return ERROR_DIVISION_BY_ZERO;
		}
	}
	return ERROR_NONE;
}

float EquationEvaluator::EvaluateSide(unsigned first, unsigned last) const
{
	// Products and quotients bind first, then sums left to right; keeping one pending term does
	// both passes in one walk with the same float operations in the same order.
	float sum = 0.0f;
	bool haveSum = false;
	int32_t pending = SYMBOL_ADD;
	float term = values[first];
	for (unsigned i = first; i < last; ++i) {
		int32_t op = ops[i];
		float next = values[i + 1];
		if (op == SYMBOL_MULTIPLY) {
			term = term * next;
		} else if (op == SYMBOL_DIVIDE) {
			// Validation refuses a zero divisor before any side is worked out; only the empty
			// sides of a lone divide tile reach here with one, and they are worth 0.
			term = next == 0.0f ? 0.0f : term / next;
		} else {
			sum = haveSum ? AddOrSubtract(sum, pending, term) : term;
			haveSum = true;
			pending = op;
			term = next;
		}
	}
	return haveSum ? AddOrSubtract(sum, pending, term) : term;
}

bool EquationEvaluator::GetSideValues(float &left, float &right) const
{
	// A refused line may have stopped before all of its numbers were read.
	if (values.length() != ops.length() + 1) {
		left = 0.0f;
		return false;
	}
	unsigned last = values.length() - 1;
	int equalsIndex = ops.find(SYMBOL_EQUALS);
	if (equalsIndex < 0) {
		left = EvaluateSide(0, last);
		return false;
	}
	left = EvaluateSide(0, (unsigned)equalsIndex);
	right = EvaluateSide((unsigned)equalsIndex + 1, last);
	return true;
}

PlayError EquationEvaluator::Evaluate(const array<Tile> &line, bool countForAchievements)
{
	PlayError error = CheckSyntax(line);
	if (error != ERROR_NONE) {
		return error;
	}
	int equalsIndex = CollectOperators(line);
	error = ParseNumbers(line, countForAchievements);
	if (error != ERROR_NONE) {
		return error;
	}
	// A lone operator or equal sign (one laid tile seen along its own column or row) has empty
	// sides worth 0 and divides nothing: it is valid, like a lone number.
	bool loneTile = line.length() == 1;
	if (!loneTile) {
		error = CheckDivisionByZero();
		if (error != ERROR_NONE) {
			return error;
		}
	}
	if (ops.length() == 0) {
		return ERROR_NONE;
	}
	PlayObserver *observer = countForAchievements ? GetPlayObserver() : nullptr;
	if (observer) {
		observer->counters.playOperators = equalsIndex >= 0 ? (int32_t)ops.length() - 1 : 0;
	}
	if (loneTile) {
		return ERROR_NONE;
	}

	if (equalsIndex < 0) {
		float value = EvaluateSide(0, values.length() - 1);
		return !allowNegative && value < 0.0f ? ERROR_NEGATIVE_RESULT : ERROR_NONE;
	}
	float left = EvaluateSide(0, (unsigned)equalsIndex - 1);
	float right = EvaluateSide((unsigned)equalsIndex, values.length() - 1);
	if (!allowNegative && (left < 0.0f || right < 0.0f)) {
		return ERROR_NEGATIVE_RESULT;
	}
	return RoundToThousandths(left) != RoundToThousandths(right) ? ERROR_NOT_EQUAL : ERROR_NONE;
}

bool AllowsNegativeResults(const char *tileSetName)
{
	return tileSetName && (SDL_strcmp(tileSetName, "advanced") == 0 || SDL_strcmp(tileSetName, "sandbox") == 0);
}
