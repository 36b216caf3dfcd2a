#pragma once

#include <stddef.h>
#include <stdint.h>

#include "utils/array.h"

// The values of one equation's sides, each with the rack tiles its side lays, for the play
// finder's question whether any of them lies in a range with at most so many tiles: sorted once,
// each question then takes one binary search and a look at a table of the fewest tiles by
// stretches of the list.
class CountedValues
{
public:
	void Clear();
	void Add(double value, int tiles);
	// Call after the last Add, before any question.
	void Finish();
	// Some value in [low, high] has at most tiles tiles.
	bool AnyWithin(double low, double high, int tiles) const;

private:
	// A stretch of the list whose fewest tiles the table keeps.
	enum { BLOCK = 32 };
	struct Entry
	{
		double value;
		uint8_t tiles;
	};
	uint8_t FewestInBlocks(unsigned first, unsigned end) const;
	// The first entry not below value.
	unsigned First(double value) const;

	array<Entry> entries;
	array<double> values;	// the entries' values alone, for the search
	// fewest[level * blockCount + b]: the fewest tiles in blocks [b, b + 2^level).
	array<uint8_t> fewest;
	unsigned blockCount = 0;
};

// The first of the sorted values [first, last) not below value, as std::lower_bound finds it, but
// with no branch on the comparisons: the finder's searches land every which way, so such a branch
// would be mispredicted half the time.
inline const double *FirstNotBelow(const double *first, const double *last, double value)
{
	size_t length = (size_t)(last - first);
	if (length == 0) {
		return first;
	}
	while (length > 1) {
		size_t half = length / 2;
		first = first[half] < value ? first + half : first;
		length -= half;
	}
	return first + (*first < value ? 1 : 0);
}
