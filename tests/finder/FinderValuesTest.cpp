#include <gtest/gtest.h>

#include <stdint.h>

#include <algorithm>
#include <vector>

#include "game/model/PlayFinderValues.h"

namespace {

struct Value
{
	double value;
	int tiles;
};

bool AnyWithinByHand(const std::vector<Value> &values, double low, double high, int tiles)
{
	for (const Value &v : values) {
		if (v.value >= low && v.value <= high && v.tiles <= tiles) {
			return true;
		}
	}
	return false;
}

} // namespace

// Every question about a list of many blocks (and of none) has the answer a look at every value
// gives: ranges within one block, across blocks, over the whole list, empty and reversed ones.
TEST(FinderValues, AnyWithinAgreesWithALookAtEveryValue)
{
	for (unsigned size : { 0u, 1u, 31u, 32u, 33u, 700u }) {
		std::vector<Value> values;
		CountedValues counted;
		counted.Clear();
		uint32_t seed = 12345 + size;
		auto next = [&seed]() { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
		for (unsigned i = 0; i < size; ++i) {
			// Few values with few tiles, as among right sides, so that whole blocks have none;
			// repeated values too.
			Value v{ (double)(next() % 500) - 100.0 + (i % 3 == 0 ? 0.5 : 0.0), next() % 128 == 0 ? 1 : 3 + (int)(next() % 6) };
			values.push_back(v);
			counted.Add(v.value, v.tiles);
		}
		counted.Finish();
		for (int question = 0; question < 20000; ++question) {
			double low = (double)(next() % 600) - 150.0;
			double width = question % 2 == 0 ? (double)(next() % 400) : (double)(next() % 8) - 1.0;
			double high = low + width;
			int tiles = (int)(next() % 10) - 1;
			ASSERT_EQ(counted.AnyWithin(low, high, tiles), AnyWithinByHand(values, low, high, tiles))
				<< size << " values, [" << low << ", " << high << "], " << tiles << " tiles";
		}
	}
}

// A list made again holds only the values added since.
TEST(FinderValues, ClearedListsForgetTheirValues)
{
	CountedValues counted;
	counted.Add(5.0, 1);
	counted.Finish();
	EXPECT_TRUE(counted.AnyWithin(4.0, 6.0, 1));
	counted.Clear();
	counted.Add(50.0, 2);
	counted.Finish();
	EXPECT_FALSE(counted.AnyWithin(4.0, 6.0, 9));
	EXPECT_FALSE(counted.AnyWithin(40.0, 60.0, 1));
	EXPECT_TRUE(counted.AnyWithin(50.0, 50.0, 2));
}

// The search without branches finds what std::lower_bound finds: in lists of every length up to a
// few blocks, with runs of equal values, for values below, between, on and above them all.
TEST(FinderValues, FirstNotBelowFindsWhatLowerBoundFinds)
{
	for (unsigned size = 0; size <= 70; ++size) {
		std::vector<double> values;
		for (unsigned i = 0; i < size; ++i) {
			values.push_back((double)(i / 3));
		}
		for (double value = -1.0; value <= size / 3.0 + 1.0; value += 0.5) {
			const double *first = values.data();
			const double *last = first + values.size();
			ASSERT_EQ(FirstNotBelow(first, last, value), std::lower_bound(first, last, value))
				<< size << " values, " << value;
		}
	}
}

