#pragma once

#include <stdint.h>

#include "game/model/PlayError.h"
#include "game/model/Tile.h"
#include "utils/array.h"

// Checks one line of tiles (a row left to right or a column top to bottom) as an equation or an
// expression: tile adjacency, numbers built from several tiles, operator precedence, division by
// zero, negative results and the equality of both sides to three decimals. All arithmetic is
// single precision, as the rules define it. Every board owns one; it holds no pointers.
class EquationEvaluator
{
public:
	EquationEvaluator() = default;
	virtual ~EquationEvaluator() = default;

	// Checks the line; on ERROR_NONE its numbers are in GetValues() and its operators and equal
	// sign in GetOps(), in line order. countForAchievements is set for the main line of a play: the
	// installed play observer's playExtraDigits and playOperators are then filled (nothing when no
	// observer is installed). A tile whose symbol is not a board symbol (0-56) refuses the line with
	// ERROR_INVALID_PLACEMENT. An empty line is valid.
	PlayError Evaluate(const array<Tile> &line, bool countForAchievements);

	// Whether a side or an expression may be below 0 (the "advanced" and "sandbox" sets).
	void SetAllowNegative(bool allow) { allowNegative = allow; }
	bool GetAllowNegative() const { return allowNegative; }

	// After a valid evaluation: the value of the numbers left of the equal sign with the operators
	// between them in left, and of those right of it in right; true. Without an equal sign the
	// line's whole value goes to left, right is left alone, and the result is false. After a
	// refused evaluation the result means nothing: a line refused for its syntax leaves the numbers
	// of the line before, and one refused while its numbers were read gives left 0 and false.
	bool GetSideValues(float &left, float &right) const;

	// The operators and the equal sign of the line last evaluated, in line order.
	const array<int32_t> &GetOps() const { return ops; }
	// The value of each number of that line; one more than there are entries in GetOps().
	const array<float> &GetValues() const { return values; }

private:
	PlayError CheckSyntax(const array<Tile> &line) const;
	// Fills ops and separators; the number of numbers left of the equal sign, or -1 without one.
	int CollectOperators(const array<Tile> &line);
	PlayError ParseNumbers(const array<Tile> &line, bool countForAchievements);
	PlayError CheckDivisionByZero() const;
	// The value of values[first..last] with the operators ops[first..last-1] between them.
	float EvaluateSide(unsigned first, unsigned last) const;

	array<int32_t> ops;
	array<float> values;
	// Line positions of the entries of ops; kept to cut the line into numbers.
	array<unsigned> separators;
	bool allowNegative = false;
};

// Whether a tile set of this name allows negative results: "advanced" and "sandbox", compared
// case-sensitively as the board does when a game starts. Null counts as no name.
bool AllowsNegativeResults(const char *tileSetName);
