#pragma once

#include <math.h>

#include <algorithm>

#include "game/model/Tile.h"

// Reading one side of an equation tile by tile, for the play finder: the syntax a side must keep
// and an estimate of its value with a bound on how far the board's single-precision arithmetic can
// be from it. A side is what lies between the equal sign and the end of the line: numbers with
// operators between them, no equal sign. The finder walks the right side from the equal sign to
// the right (Append) and the left side from the equal sign to the left (Prepend).
//
// The estimate only decides which left and right sides are worth putting together; the board's
// own evaluator has the last word on every line, so the estimate never needs to be exact, only
// its bound true.

// What the rest of a side may still be made of: the tiles the rack has left and the board's tiles
// within the side's reach.
struct SideSupply
{
	int numbers = 0;				// number tiles
	bool plusMinus = false;			// an addition or subtraction
	bool timesDivide = false;		// a multiplication or division
	int exponent = 1;				// the largest size of an exponent among them, at least 1
	bool shrinkingExponent = false;	// an exponent tile whose exponent is 0 or less
};

// More than the size of any side whose number tiles are numbers tiles with exponents of at most
// exponent in size: each such tile multiplies the size of a number, or of its inverse, by less
// than 10^exponent, and a sum of terms is smaller than their product of bounds.
double LargestSide(int numbers, int exponent);

// No number that a tile of the symbol is part of is smaller than this in size: a number begins
// with a digit of 1 or more, or is a lone "0", a lone fraction or a lone exponent tile.
double LeastNumber(int symbol);

// Whether b may directly follow a inside a side (neither is an equal sign): no two operators, no
// number tile after a fraction or an exponent tile, no negative digit after a number tile.
bool SidePairAllowed(int a, int b);

// A side read from its first tile on.
struct RightSide
{
	// Appends a tile's symbol; false when no side that goes on so can be valid (syntax, a leading
	// zero, a division by the number 0).
	bool Append(int symbol);
	// The same for a symbol known to be a neighbour the side's end may have (SidePairAllowed; a
	// number tile when the side is empty): the rest of the checks.
	bool AppendNeighbour(int symbol);
	// The side may end after the tiles appended so far (inline, as the cheap tests below: the
	// finder asks at every side it grows).
	bool CanEnd() const { return length > 0 && IsNumberSymbol(last) && !(chainOp == SYMBOL_DIVIDE && numberIsZero); }
	// The side's value if it ended here, and the most the board's arithmetic may differ from it.
	// Call only when CanEnd.
	double Value(double &error) const;
	// Less than the size of the value of any side that goes on from here with tiles of rest (0
	// when nothing is known), give or take the board's rounding.
	double LeastSize(const SideSupply &rest) const;
	// No less than LeastSize with any tiles: the size of the finished terms or of the current one
	// (infinite when that is not known). Cheaper, it spares LeastSize where this is small enough.
	double LeastSizeCeiling() const;
	// Likewise more than the size of any such side (infinite when nothing is known): known when
	// only digits of a divisor can follow, which make the quotient smaller (infinite unless the
	// side's last number divides).
	double MostSize(const SideSupply &rest) const;
	// When the side ends with an addition, whatever whole side follows adds its value to this
	// one's sum: this is more than the error bound of the side they make together exceeds the
	// sum of theirs.
	double ErrorAfter() const;

	int length = 0;
	int last = -1;
	bool lastStartsNumber = false;
	// The arithmetic so far: sum of the finished terms, the product chain of the current term
	// before its last number, and that number as far as it is read.
	double sum = 0.0;
	double chain = 0.0;
	int termSign = 1;
	int chainOp = -1;		// the operator before the current number within its term, or -1
	double number = 0.0;
	int numberTiles = 0;
	bool numberNegative = false;
	bool hasExponent = false;
	int exponent = 0;
	bool numberIsZero = false;	// the current number is the tile " 0 " alone
	double magnitude = 0.0;		// the sizes the arithmetic went through, for the error bound
	double termBound = 1.0;		// how large the current term's arithmetic can get

private:
	double FinishNumber() const;
	double FinishTerm(double value) const;
};

// A side read from its last tile (beside the equal sign) back to its first.
struct LeftSide
{
	// Puts a tile's symbol in front; false when no side that goes on so can be valid.
	bool Prepend(int symbol);
	// As AppendNeighbour, for Prepend.
	bool PrependNeighbour(int symbol);
	// The side may begin with the tile prepended last.
	bool CanStart() const { return length > 0 && IsNumberSymbol(first) && !firstIsLeadingZero; }
	// As RightSide::Value, for the side beginning here. Call only when CanStart.
	double Value(double &error) const;
	// As RightSide::LeastSize and LeastSizeCeiling, for the tiles put in front of this side.
	double LeastSize(const SideSupply &rest) const;
	double LeastSizeCeiling() const
	{
		if (length == 0 || numberTiles == 0) {
			return fabs(suffix);
		}
		return hasExponent ? HUGE_VAL : std::max(fabs(suffix), fabs(number * factor));
	}
	// When the side begins with an addition or a subtraction, whatever whole side goes in front
	// of it adds its value to this one's suffix: this is more than the error bound of the side
	// they make together exceeds the sum of theirs.
	double ErrorInFront() const;

	int length = 0;
	int first = -1;
	bool firstIsLeadingZero = false;	// first is " 0 " and a number tile follows it
	// The arithmetic so far: the signed sum of the terms after the current one, the product of
	// the factors (times or divided by each number) after the current term's first number, and the
	// current number as far as it is read from its end.
	double suffix = 0.0;
	double factor = 1.0;
	double number = 0.0;
	double place = 1.0;
	int numberTiles = 0;
	bool hasExponent = false;
	int exponent = 0;
	bool numberIsZero = false;
	double magnitude = 0.0;
	double termBound = 1.0;

private:
	double FinishNumber() const;
};
