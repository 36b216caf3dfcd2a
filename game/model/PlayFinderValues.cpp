/*
 * Answers whether a value in a range comes with few enough tiles without walking the whole range.
 * Add only collects; Finish sorts the entries and builds minimum tile counts over runs of blocks,
 * which AnyWithin then combines with a short scan at either end.
 */
#include "game/model/PlayFinderValues.h"

#include <algorithm>

void CountedValues::Clear()
{
	entries.clear();
	values.clear();
	fewest.clear();
	blockCount = 0;
}

void CountedValues::Add(double value, int tiles)
{
	entries.add(Entry{ value, (uint8_t)std::min(std::max(tiles, 0), 255) });
}

void CountedValues::Finish()
{
	std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.value < b.value; });
	values.clear();
	for (const Entry &entry : entries) {
		values.add(entry.value);
	}
	fewest.clear();
	// Rounded up: 70 entries make 3 blocks, the last holding 6.
	blockCount = (entries.length() + BLOCK - 1) / BLOCK;
	for (unsigned b = 0; b < blockCount; ++b) {
		uint8_t least = UINT8_MAX;
		for (unsigned i = b * BLOCK; i < entries.length() && i < (b + 1) * BLOCK; ++i) {
			least = std::min(least, entries[i].tiles);
		}
		fewest.add(least);
	}
	// Each row is built from the one before it; a run that would pass the last block keeps the
	// shorter run's minimum.
	for (unsigned span = 1; 2 * span <= blockCount; span *= 2) {
		unsigned level = fewest.length() - blockCount;
		for (unsigned b = 0; b < blockCount; ++b) {
			fewest.add(b + span < blockCount ? std::min(fewest[level + b], fewest[level + b + span]) : fewest[level + b]);
		}
	}
}

uint8_t CountedValues::FewestInBlocks(unsigned first, unsigned end) const
{
	// Two runs of 2^level blocks cover the range, and their overlap cannot change a minimum.
	// Blocks [1, 4) use level 1 at 1 and 2. The range must not be empty.
	unsigned level = 0;
	while ((2u << level) <= end - first) {
		++level;
	}
	const uint8_t *row = fewest.begin() + level * blockCount;
	return std::min(row[first], row[end - (1u << level)]);
}

unsigned CountedValues::First(double value) const
{
	return (unsigned)(FirstNotBelow(values.begin(), values.end(), value) - values.begin());
}

bool CountedValues::AnyWithin(double low, double high, int tiles) const
{
	// Written this way, the test also turns away a NaN bound.
	if (tiles < 0 || !(low <= high)) {
		return false;
	}
	unsigned i = First(low);
	// A few entries one by one up to a block's start, then whole blocks, then the rest.
	for (; i < entries.length() && i % BLOCK != 0 && entries[i].value <= high; ++i) {
		if (entries[i].tiles <= tiles) {
			return true;
		}
	}
	if (i >= entries.length() || entries[i].value > high) {
		return false;
	}
	unsigned end = (unsigned)(std::upper_bound(values.begin() + i, values.end(), high) - values.begin());
	unsigned firstBlock = i / BLOCK;
	// Rounded down, so only full blocks use the table: from i = 32 to end = 100 it covers blocks 1
	// and 2, leaving 96 to 99 to the last loop.
	unsigned endBlock = end / BLOCK;
	if (firstBlock < endBlock && FewestInBlocks(firstBlock, endBlock) <= tiles) {
		return true;
	}
	for (i = std::max(i, endBlock * BLOCK); i < end; ++i) {
		if (entries[i].tiles <= tiles) {
			return true;
		}
	}
	return false;
}
