/*
 * Keeps running sums over one line of squares, so that what a stretch can add is one subtraction
 * per figure. SetSquare has to fill every index before Finish builds the sums and the wall tables
 * that all the queries read. Forward and Backward store their rows on first use, and Finish drops
 * them for the next line.
 */
#include "game/model/PlayFinderReach.h"

LinePotential &LinePotential::operator+=(const LinePotential &other)
{
	sum += other.sum;
	multiplier += other.multiplier;
	cross += other.cross;
	extra += other.extra;
	triples += other.triples;
	free += other.free;
	return *this;
}

void LineReach::SetSquare(int index, bool isFree, int32_t score, SquareType type, int32_t bestCross, bool wall)
{
	// A wall is no free square to cover: the stretches stop before it.
	isFree = isFree && !wall;
	walled[index] = wall;
	vacant[index] = isFree;
	tileScore[index] = isFree ? 0 : score;
	cross[index] = isFree ? bestCross : 0;
	// The same kinds Board::AddSquareBonus counts, on free squares only: a board tile's square
	// counted when that tile was laid.
	int32_t adds = 0;
	int32_t more = 0;
	if (isFree) {
		// Equation multipliers add up along a stretch: a double and a triple count 5, not 6.
		adds = type == SQUARE_START || type == SQUARE_DOUBLE_EQUATION ? 2 : type == SQUARE_TRIPLE_EQUATION ? 3 : 0;
		more = type == SQUARE_DOUBLE_SYMBOL ? 1 : type == SQUARE_TRIPLE_SYMBOL ? 2 : 0;
	}
	multiplier[index] = adds;
	extra[index] = more;
	triple[index] = more == 2;
}

void LineReach::Finish()
{
	freeCount = 0;
	sumBefore[0] = multiplierBefore[0] = crossBefore[0] = extraBefore[0] = triplesBefore[0] = 0;
	for (int i = 0; i < BOARD_SIZE; ++i) {
		// Stored before square i is counted, so it leaves i out. With free squares 2, 5 and 6,
		// freeBefore[5] is 1, and End(3, 1) is freeAt[2] = 6.
		freeBefore[i] = freeCount;
		if (vacant[i]) {
			freeAt[freeCount++] = i;
		}
		sumBefore[i + 1] = sumBefore[i] + tileScore[i];
		multiplierBefore[i + 1] = multiplierBefore[i] + multiplier[i];
		crossBefore[i + 1] = crossBefore[i] + cross[i];
		extraBefore[i + 1] = extraBefore[i] + extra[i];
		triplesBefore[i + 1] = triplesBefore[i] + (triple[i] ? 1 : 0);
	}
	freeBefore[BOARD_SIZE] = freeCount;
	// A wall at 4 gives afterWall[4] = 0 but afterWall[5] = 5, while wallFrom[4] is already 4.
	afterWall[0] = 0;
	for (int i = 0; i < BOARD_SIZE; ++i) {
		afterWall[i + 1] = walled[i] ? i + 1 : afterWall[i];
	}
	wallFrom[BOARD_SIZE] = BOARD_SIZE;
	for (int i = BOARD_SIZE - 1; i >= 0; --i) {
		wallFrom[i] = walled[i] ? i : wallFrom[i + 1];
	}
	// Rows from an earlier line would otherwise be returned as this one's.
	forwardKnown = backwardKnown = 0;
}

LinePotential LineReach::Stretch(int from, int to) const
{
	LinePotential potential;
	if (from >= to) {
		return potential;
	}
	potential.sum = sumBefore[to] - sumBefore[from];
	potential.multiplier = multiplierBefore[to] - multiplierBefore[from];
	potential.cross = crossBefore[to] - crossBefore[from];
	potential.extra = extraBefore[to] - extraBefore[from];
	potential.triples = triplesBefore[to] - triplesBefore[from];
	potential.free = freeBefore[to] - freeBefore[from];
	return potential;
}

const LinePotential *LineReach::Forward(int from) const
{
	// from may be BOARD_SIZE itself, so the mask needs BOARD_SIZE + 1 bits.
	if (!(forwardKnown & (1u << from))) {
		for (int tiles = 0; tiles <= HAND_SIZE; ++tiles) {
			forward[from][tiles] = Stretch(from, End(from, tiles));
		}
		forwardKnown |= 1u << from;
	}
	return forward[from];
}

const LinePotential *LineReach::Backward(int to) const
{
	if (!(backwardKnown & (1u << to))) {
		for (int tiles = 0; tiles <= HAND_SIZE; ++tiles) {
			backward[to][tiles] = Stretch(Start(to, tiles), to);
		}
		backwardKnown |= 1u << to;
	}
	return backward[to];
}
