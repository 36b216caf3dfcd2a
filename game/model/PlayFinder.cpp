#include "game/model/PlayFinder.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

#include "game/model/Board.h"
#include "game/model/EquationEvaluator.h"
#include "game/model/Game.h"
#include "game/model/PlayFinderCheck.h"
#include "game/model/PlayFinderReach.h"
#include "game/model/PlayFinderSides.h"
#include "game/model/PlayFinderValues.h"
#include "utils/Processors.h"

// Every legal play has a main line (its row or column) that either holds an equal sign with two
// or more tiles, or does not. The search finds the two kinds apart:
//
// - Equations: for each square of a line that holds or can take the equal sign, every right side
//   the rack can build from there is listed with an estimate of its value; then every left side is
//   built and matched with the right sides of about its value, so that left times right is never
//   walked. (Each side alone still grows with the permutations of the rack: an open line and a
//   full rack with a wildcard remain the slow case.) Listing every play, equal signs whose right
//   sides would be the same (the same squares and symbols within reach) build them once. Searching
//   for the best plays only, the short left sides are held with their tiles and each right side
//   meets them as it is built, so that plays come before the right sides are all built; the right
//   sides are then built again as far as longer left sides can complete them.
// - Other lines (numbers and expressions, and a lone equal sign): walked square by square. Unless
//   plays worth 0 are wanted, such a line scores only through a cross line that holds an equal sign,
//   so the walk only starts where it can reach such a square, and gives up a line that can no longer
//   reach one (nor a required square) over the squares its tiles can take.
//
// Both walks lay rack tiles on the free squares of the line from an anchor within reach (a free
// square next to a tile, or the start square on the first play), take the board's tiles in
// between, check the syntax tile by tile, try equal tiles of the rack once per square, and lay on
// a square only the symbols that keep its cross line valid (worked out once per position). Every
// line that survives is confirmed by the board's own evaluator before it counts. Right sides are
// kept by the tiles they lay, so that a left side meets only those that make a play of a count
// searched. Without a time limit one pass lists plays of every count; with one, the search first
// runs for the plays of up to a few tiles, so that the limit ends it with every short play known,
// and then once for all longer plays. Searching for the best plays, the short ones go one count at
// a time (one tile, then two, and so on), so that a very short limit still finds the shortest;
// listing every play, they go in one pass, which sets each equation up once instead of once a count.
//
// Three kinds of bound drop parts of the search, all sound (PlayFinderReach.h, PlayFinderSides.h):
// - Sizes: a side whose value has grown beyond anything the other side can reach with the tiles
//   left (and the board's tiles in its reach), and that cannot shrink back, is given up; so is a
//   quotient that can only shrink once it is below every left side the tiles allow.
// - What the other side can be: the left sides of a few tiles are listed before the right sides,
//   so that a long right side, which only such a short left side can complete, is bounded by
//   their sizes and kept only when one has about its value; and a side whose tiles leave the rack
//   unable to make any other side, or only small ones, is given up. Once an addition (or on the
//   left a subtraction) ends a term and few tiles are left, what may still come is a whole side of
//   its own, whose values those tiles make on those squares whatever went before: listed once and
//   added to the side's, they tell whether any play can follow.
// - Points, when only the best plays are wanted: the equal signs with the highest bound go first,
//   and a side whose plays cannot score as much as the worst play kept is given up.

Tile FoundPlay::GetTile(unsigned index) const
{
	const FoundTile &found = tiles[index];
	Tile tile(found.handSymbol);
	tile.AssignSymbol(found.symbol);
	return tile;
}

namespace {

// Symbols that may lie on the board: numbers, operators and the equal sign.
enum { BOARD_SYMBOLS = SYMBOL_EQUALS + 1 };
// Kinds of tile a rack can hold at once that the search tells apart; a hand holds ten tiles.
enum { MAX_GROUPS = 16 };
// With a time limit, plays of up to this many tiles are searched before the longer ones.
enum { COUNTED_PASSES = 4 };

typedef uint64_t SymbolMask; // bit s: symbol s
const SymbolMask kAllSymbols = (SymbolMask(1) << BOARD_SYMBOLS) - 1;
const SymbolMask kEquals = SymbolMask(1) << SYMBOL_EQUALS;

// Takes the lowest symbol out of a set that is not empty.
int TakeSymbol(SymbolMask &set)
{
	int symbol = __builtin_ctzll(set);
	set &= set - 1;
	return symbol;
}

const SymbolMask kNumbers = (SymbolMask(1) << SYMBOL_ADD) - 1;

// The symbols that may go next to a side's end (after its last tile, or before its first one) as
// far as the pairs of neighbours go: a filter in front of Append and Prepend, which would refuse
// the others, so that they are not tried at all.
// The masks are few, each a kind of end (Kind): the search works out once a line which groups of
// the rack can lay a tile on each square after each kind.
struct NeighbourMasks
{
	enum { MAX_KINDS = 2 * BOARD_SYMBOLS + 1 };
	SymbolMask kinds[MAX_KINDS];
	int kindCount = 0;
	uint8_t afterKind[BOARD_SYMBOLS];
	uint8_t beforeKind[BOARD_SYMBOLS];
	uint8_t emptyKind;

	NeighbourMasks()
	{
		SymbolMask after[BOARD_SYMBOLS];
		SymbolMask before[BOARD_SYMBOLS];
		for (int a = 0; a < BOARD_SYMBOLS; ++a) {
			after[a] = before[a] = 0;
		}
		for (int a = 0; a <= SYMBOL_DIVIDE; ++a) {
			for (int b = 0; b <= SYMBOL_DIVIDE; ++b) {
				if (SidePairAllowed(a, b)) {
					after[a] |= SymbolMask(1) << b;
					before[b] |= SymbolMask(1) << a;
				}
			}
		}
		// A side's end beside the equal sign is a number tile.
		emptyKind = KindOf(kNumbers);
		for (int a = 0; a < BOARD_SYMBOLS; ++a) {
			afterKind[a] = KindOf(after[a]);
			beforeKind[a] = KindOf(before[a]);
		}
	}
	int Kind(const RightSide &side) const { return side.length == 0 ? emptyKind : afterKind[side.last]; }
	int Kind(const LeftSide &side) const { return side.length == 0 ? emptyKind : beforeKind[side.first]; }

private:
	uint8_t KindOf(SymbolMask mask)
	{
		int kind = 0;
		while (kind < kindCount && kinds[kind] != mask) {
			++kind;
		}
		if (kind == kindCount) {
			kinds[kindCount++] = mask;
		}
		return (uint8_t)kind;
	}
};

// Two sides of an equation differ by less than this, plus their error bounds and single
// precision's share of their size, when the board rounds them to the same thousandth.
const double kSideTolerance = 0.0011;
const double kRoundingShare = 1e-6;
// A side estimated beyond this may overflow single precision: it is matched with every side.
const double kWildValue = 1e25;
// Right sides of one value often differ only in tiles no left side can share with them (every
// "0 / ..." is 0): blocks of them are passed over when they all use a group the left side used up.
enum { RIGHT_BLOCK = 16 };
// Right sides are kept in buckets by the tiles they lay (a left side pairs only with the right sides
// that complete the pass's count) and within those in classes by how their error bound compares
// with their size, each class sorted by value, so that a left side looks only as far around its
// value as each class needs. Most sides are in the first class; cancellations and quotients of
// large numbers fill the others.
enum { ERROR_CLASSES = 5 };
enum { RIGHT_BUCKETS = (MAX_PLAY_TILES + 1) * ERROR_CLASSES };
const double kErrorUnit = 1e-5;
const double kErrorShare = 1e-5;
const double kClassRatio[ERROR_CLASSES - 1] = { 1.0, 10.0, 100.0, 1000.0 };
// A right side of the class whose value is within t of a left side's, its error at most
// ClassError of its size, is within (t + ClassError of the left side's size) times this: worked
// out once (with a hair to spare for the rounding of a product instead of a quotient).
const struct ClassReach
{
	double factor[ERROR_CLASSES - 1];
	ClassReach()
	{
		for (int errorClass = 0; errorClass < ERROR_CLASSES - 1; ++errorClass) {
			factor[errorClass] = (1.0 + 1e-12) / (1.0 - kClassRatio[errorClass] * kErrorShare - kRoundingShare);
		}
	}
	double operator[](int errorClass) const { return factor[errorClass]; }
} kClassReach;

// Sets of values for a quick test whether any lies near a value: each value marks one bit, the
// hash of its cell (kCellsPerUnit cells to the unit); a value near none of the marked cells is not
// in the set. Values of kCellLimit or more in size are left out: a test near them always passes.
struct ValueCells
{
	uint64_t bits[4];
};
const double kCellsPerUnit = 8.0;
const double kCellLimit = 2048.0;

// Adds a value's bits to a shape (Search::ShapeOfRights).
void AddBits(array<uint64_t> &shape, double value)
{
	uint64_t bits;
	memcpy(&bits, &value, sizeof bits);
	shape.add(bits);
}

// Makes the table length copies of value, in the storage it has.
template <class T>
void Fill(array<T> &table, unsigned length, const T &value)
{
	if (table.length() != length) {
		table.clear();
		for (unsigned i = 0; i < length; ++i) {
			table.add(value);
		}
	} else {
		std::fill(table.begin(), table.end(), value);
	}
}

unsigned CellBit(double cell)
{
	return (unsigned)(((uint64_t)(int64_t)cell * 0x9E3779B97F4A7C15ULL) >> 56);
}

// The error bound a side of this size may have in the class (the last class: any).
double ClassError(int errorClass, double size)
{
	return kClassRatio[errorClass] * (kErrorUnit + kErrorShare * size);
}

// A side at least least in size cannot equal one of at most most, whatever the board's rounding.
bool TooLarge(double least, double most)
{
	return least > most * (1.0 + kErrorShare) + kSideTolerance;
}

int ErrorClass(double value, double error)
{
	int errorClass = 0;
	while (errorClass < ERROR_CLASSES - 1 && error > ClassError(errorClass, fabs(value))) {
		++errorClass;
	}
	return errorClass;
}

// How far from a side of this value and error bound the sides of each class that may equal it
// can be, the last class's error bounds being at most largest.
void ClassReaches(double value, double error, double largest, double reach[ERROR_CLASSES])
{
	double base = kSideTolerance + error + kRoundingShare * (2.0 * fabs(value) + 1.0);
	for (int errorClass = 0; errorClass < ERROR_CLASSES - 1; ++errorClass) {
		reach[errorClass] = (base + ClassError(errorClass, fabs(value))) * kClassReach[errorClass];
	}
	reach[ERROR_CLASSES - 1] = base + largest;
}

// Counts what a tile of the symbol offers a side, its number aside.
void AddToSupply(SideSupply &supply, int symbol)
{
	supply.plusMinus = supply.plusMinus || symbol == SYMBOL_ADD || symbol == SYMBOL_SUBTRACT;
	supply.timesDivide = supply.timesDivide || symbol == SYMBOL_MULTIPLY || symbol == SYMBOL_DIVIDE;
	if (IsExponentSymbol(symbol)) {
		int exponent = GetSymbolDef(symbol).exponent;
		supply.exponent = std::max(supply.exponent, abs(exponent));
		supply.shrinkingExponent = supply.shrinkingExponent || exponent <= 0;
	}
}

// Adds the exponents other offers to those supply offers.
void AddExponents(SideSupply &supply, const SideSupply &other)
{
	supply.exponent = std::max(supply.exponent, other.exponent);
	supply.shrinkingExponent = supply.shrinkingExponent || other.shrinkingExponent;
}

// The line across a square, which a tile laid there joins.
struct CrossLine
{
	bool formed = false;		// the square has a tile beside it across: laying one forms a line
	bool hasEquals = false;		// the line's tiles on the board hold an equal sign
	int32_t sum = 0;			// the scores of those tiles
	SymbolMask allowed = kAllSymbols; // symbols that keep the line valid
	int32_t bestPoints = 0;		// the most a rack tile laid on the square earns in the line
};

// How many tiles of each group a side uses, one byte per group.
struct Usage
{
	uint64_t low = 0;
	uint64_t high = 0;

	void Add(int group, int64_t count)
	{
		uint64_t step = (uint64_t)count << (8 * (group & 7));
		(group < 8 ? low : high) += step;
	}
	Usage &operator+=(const Usage &other)
	{
		low += other.low;
		high += other.high;
		return *this;
	}
	Usage &operator-=(const Usage &other)
	{
		low -= other.low;
		high -= other.high;
		return *this;
	}
	int Count(int group) const { return (int)(((group < 8 ? low : high) >> (8 * (group & 7))) & 0xFF); }
	// Bit g set: some tile of group g is used.
	uint16_t Groups() const { return (uint16_t)(NonZeroBytes(low) | NonZeroBytes(high) << 8); }

private:
	// Bit i set: byte i is not zero (every byte below 128).
	static unsigned NonZeroBytes(uint64_t bytes)
	{
		uint64_t high = ((bytes + 0x7F7F7F7F7F7F7F7FULL) | bytes) & 0x8080808080808080ULL;
		return (unsigned)(((high >> 7) * 0x0102040810204080ULL) >> 56);
	}
};

// The tiles of the rack with equal flags and symbol, and the tiles they can become on a square.
struct RackGroup
{
	uint8_t flags;
	int handSymbol;
	int count;
	SymbolMask shows;				// symbols the group's tiles can show on the board
	Tile shown[BOARD_SYMBOLS];		// the tile as it lies, by the symbol shown
	int32_t score[BOARD_SYMBOLS];	// its points, by the symbol shown
	int32_t best;					// the most points it can score
	SideSupply supply;				// what one of its tiles offers a side
	// One of its tiles as the rack's counts of what is left count it (Search::rackCounts), and as
	// a side's usage counts it; its bit among the groups.
	uint64_t counts;
	Usage one;
	uint16_t bit;
};

const uint64_t kHighBits = 0x8080808080808080ULL;

// Every byte of a + b is at most the byte of limit (all bytes below 128).
bool FitsIn(const Usage &a, const Usage &b, const Usage &limit)
{
	return (((limit.low | kHighBits) - (a.low + b.low)) & kHighBits) == kHighBits &&
		(((limit.high | kHighBits) - (a.high + b.high)) & kHighBits) == kHighBits;
}

// The growing main line's syntax, as far as the rules can judge a line that may still grow.
struct Syntax
{
	int length = 0;
	int first = SYMBOL_NONE;
	int last = SYMBOL_NONE;
	bool lastStartsNumber = false; // the last tile is the first of its number
};

// The points of a main line or a side so far.
struct Tally
{
	int32_t mainSum = 0;		// scores of every tile of the line
	int32_t bonusSum = 0;		// what the symbol squares under laid tiles add
	int32_t multiplier = 0;		// what the equation squares under laid tiles add up to
	int32_t crossPoints = 0;	// the cross lines of laid tiles
	bool crossEquals = false;	// some cross line holds an equal sign
	bool mainEquals = false;
};

// What a square adds under a laid tile, read once from the board's rule (which is linear in the
// tile's score): the symbol bonus as a multiple of that score, and what the equation's multiplier
// gains.
struct SquareBonus
{
	int32_t scoreTimes = 0;
	int32_t multiplier = 0;
};

SquareBonus BonusOf(SquareType type)
{
	SquareBonus bonus;
	Board::AddSquareBonus(type, 1, bonus.scoreTimes, bonus.multiplier);
	return bonus;
}

// One square of the line under search.
struct LineSquare
{
	int row;
	int column;
	const Tile *tile;		// the board's tile, or null when the square is free
	SquareType type;
	SquareBonus bonus;
	bool required;			// an anchor, or the start square on the first play
	bool scoring;			// a tile laid here forms a cross line that holds an equal sign
	const CrossLine *cross;
};

// A tile a side lays.
struct SideTile
{
	uint8_t offset;		// squares from the equal sign
	uint8_t group;
	uint8_t symbol;
};

// A tile of the play under search, as it is laid: the FoundTile is made only for a play found.
struct LaidTile
{
	uint8_t square;		// in the line
	uint8_t group;
	uint8_t symbol;
};

// A right side, kept until the left sides are matched with it. An equal sign can have hundreds of
// thousands: the small fields go together.
struct RightEntry
{
	double value;
	double error;
	Usage used;
	Tally tally;
	uint32_t firstTile;		// in rightTiles
	uint16_t groups;		// Usage::Groups of used
	uint8_t errorClass;
	uint8_t tileCount;
	uint8_t endOffset;		// the line's last square, counted from the equal sign
	bool covered;
};

// Where the rest sides of one square and choice of tiles are (Search::RestSides).
struct RestList
{
	uint32_t stamp;
	uint32_t first;
	uint32_t count;
};

struct SideKey
{
	double value;
	unsigned index;
};

bool ByValue(const SideKey &a, const SideKey &b)
{
	return a.value < b.value;
}

// Keys to the items (their values), counted into buckets (bucketOf: 0 to buckets - 1) and placed
// bucket by bucket, to be sorted by value within each; start gets where each bucket begins, and
// the end.
template <class Item, class BucketOf>
void KeysByBucket(const array<Item> &items, int buckets, BucketOf bucketOf, array<SideKey> &keys, unsigned *start)
{
	for (int bucket = 0; bucket <= buckets; ++bucket) {
		start[bucket] = 0;
	}
	for (const Item &item : items) {
		++start[bucketOf(item) + 1];
	}
	for (int bucket = 0; bucket < buckets; ++bucket) {
		start[bucket + 1] += start[bucket];
	}
	keys.clear();
	for (unsigned i = 0; i < items.length(); ++i) {
		keys.add(SideKey{ 0.0, 0 });
	}
	// Each bucket's next place, as start[bucket] will be when the bucket is full.
	for (unsigned i = 0; i < items.length(); ++i) {
		keys[start[bucketOf(items[i])]++] = SideKey{ items[i].value, i };
	}
	for (int bucket = buckets; bucket > 0; --bucket) {
		start[bucket] = start[bucket - 1];
	}
	start[0] = 0;
}

// A short left side held to meet the right sides as they are built (Search::CollectShortLefts).
struct ShortLeft
{
	double value;
	double error;
	Usage used;				// with a laid equal sign
	Tally tally;
	uint32_t firstTile;		// in shortLeftTiles, from the equal sign outward
	uint16_t groups;		// Usage::Groups of used, the equal sign aside
	uint8_t tiles;			// rack tiles
	uint8_t errorClass;
	uint8_t start;			// the side's first square
	bool covered;
	bool wild;				// too large to tell apart: it pairs with every right side
};

// A left side to pair: the one being built (laid and leftTiles hold its tiles, Search::LaidUsage
// its usage) or a short one held (heldTiles: its tiles, from the equal sign outward; none when it
// lays none).
struct LeftPart
{
	Tally tally;
	Usage used;				// of a side held, with a laid equal sign
	int tiles;
	int start;
	bool covered;
	bool held;
	const SideTile *heldTiles;
};

// Whether a left and a right side may be equal, as the board rounds them.
bool SidesMeet(double left, double leftError, double right, double rightError)
{
	double tolerance = kSideTolerance + leftError + rightError + kRoundingShare * (fabs(left) + fabs(right));
	return fabs(left - right) <= tolerance;
}

int RightBucket(const RightEntry &entry)
{
	return entry.tileCount * ERROR_CLASSES + entry.errorClass;
}

// What a tile laid on a square of this kind earns in its cross line: points only when the line
// holds an equal sign, as Board::ScoreLine counts them.
int32_t CrossPoints(const CrossLine &cross, const SquareBonus &bonus, int symbol, int32_t points)
{
	if (!cross.formed || !(cross.hasEquals || symbol == SYMBOL_EQUALS)) {
		return 0;
	}
	int32_t sum = cross.sum + points + bonus.scoreTimes * points;
	return bonus.multiplier != 0 ? sum * bonus.multiplier : sum;
}

// Adds a tile laid on a square to a tally: its points in the line, the square's bonus and the
// tile's cross line.
void CountLaid(Tally &tally, const LineSquare &square, int symbol, int32_t points)
{
	tally.mainSum += points;
	tally.bonusSum += square.bonus.scoreTimes * points;
	tally.multiplier += square.bonus.multiplier;
	tally.mainEquals = tally.mainEquals || symbol == SYMBOL_EQUALS;
	const CrossLine &cross = *square.cross;
	tally.crossPoints += CrossPoints(cross, square.bonus, symbol, points);
	tally.crossEquals = tally.crossEquals || (cross.formed && (cross.hasEquals || symbol == SYMBOL_EQUALS));
}

// A and b put together: the parts of one main line.
Tally operator+(Tally a, const Tally &b)
{
	a.mainSum += b.mainSum;
	a.bonusSum += b.bonusSum;
	a.multiplier += b.multiplier;
	a.crossPoints += b.crossPoints;
	a.crossEquals = a.crossEquals || b.crossEquals;
	a.mainEquals = a.mainEquals || b.mainEquals;
	return a;
}

// Takes in what another side adds to a play's tally into the most any side of a set adds, figure
// by figure, the symbol bonuses in the main sum (the figures the points bound reads).
void AddBest(Tally &best, const Tally &side)
{
	best.mainSum = std::max(best.mainSum, side.mainSum + side.bonusSum);
	best.multiplier = std::max(best.multiplier, side.multiplier);
	best.crossPoints = std::max(best.crossPoints, side.crossPoints);
}

// The main line's points as Board::ScoreLine counts them: only with an equal sign; a whole hand
// laid earns the all-tiles bonus.
int32_t MainPoints(const Tally &tally, int laid, bool laidEquals)
{
	if (!tally.mainEquals) {
		return 0;
	}
	int32_t points = tally.mainSum + tally.bonusSum;
	if (tally.multiplier != 0) {
		points *= tally.multiplier;
	}
	if (laid == HAND_SIZE || (laid == HAND_SIZE - 1 && !laidEquals)) {
		points += ALL_TILES_BONUS;
	}
	return points;
}

// Appends a symbol to the syntax of a line without an equal sign; false when no line starting so
// can be valid.
bool Append(Syntax &syntax, int b)
{
	if (syntax.length == 0) {
		syntax.first = syntax.last = b;
		syntax.lastStartsNumber = IsNumberSymbol(b);
		syntax.length = 1;
		return true;
	}
	int a = syntax.last;
	// A line of two or more tiles may not begin with an operator or hold an equal sign.
	if ((syntax.length == 1 && (IsOperatorSymbol(a) || a == SYMBOL_EQUALS)) || b == SYMBOL_EQUALS ||
		!SidePairAllowed(a, b)) {
		return false;
	}
	bool startsNumber = false;
	if (IsNumberSymbol(b)) {
		if (!IsNumberSymbol(a)) {
			startsNumber = true;
		} else if (a == SYMBOL_FIRST_DIGIT && syntax.lastStartsNumber) {
			return false;
		}
	}
	syntax.lastStartsNumber = startsNumber;
	syntax.last = b;
	++syntax.length;
	return true;
}

bool CanEnd(const Syntax &syntax)
{
	return syntax.length == 1 || !IsOperatorSymbol(syntax.last);
}

// Highest score first; ties by their tiles, so that the order does not depend on how the search
// met the plays.
bool ByScore(const FoundPlay &a, const FoundPlay &b)
{
	if (a.score != b.score) {
		return a.score > b.score;
	}
	for (unsigned i = 0; i < a.count && i < b.count; ++i) {
		const FoundTile &x = a.tiles[i];
		const FoundTile &y = b.tiles[i];
		if (x.row != y.row || x.column != y.column) {
			return x.row != y.row ? x.row < y.row : x.column < y.column;
		}
		if (x.symbol != y.symbol || x.flags != y.flags || x.handSymbol != y.handSymbol) {
			if (x.symbol != y.symbol) {
				return x.symbol < y.symbol;
			}
			return x.flags != y.flags ? x.flags < y.flags : x.handSymbol < y.handSymbol;
		}
	}
	return a.count < b.count;
}

// Where an equal sign may stand, the most its plays can score (when only the best are wanted), and
// the place it takes in the work.
struct EquationStart
{
	int32_t bound;
	int32_t order;
	uint64_t shape;		// a hash of the shape of its right sides (Search::ShapeOfRights)
	uint8_t line;
	uint8_t equals;
};

// What the searches of one call share: the plays kept (under lock), the least score a play must
// have to be kept, the work handed out a piece at a time, and whether the time ran out.
struct Shared
{
	SDL_mutex *lock = nullptr;
	array<FoundPlay> kept;		// in the order found; sorted when the search ends
	// With maxPlays: the scores of the best plays met, a heap whose top is the lowest of them.
	array<int32_t> bestScores;
	std::atomic<int32_t> threshold{ INT32_MIN };
	std::atomic<bool> stopped{ false };
	// The pass's equal signs, the most promising first when only the best plays are wanted, handed
	// out in groups: group g is starts [groupStart[g], groupStart[g + 1]).
	array<EquationStart> starts;
	array<unsigned> groupStart;
	std::atomic<unsigned> nextGroup{ 0 };
	std::atomic<unsigned> nextLine{ 0 };
};

// Equal signs whose right sides have one shape are searched together, this many at most, by one
// search: it builds their right sides once (Search::ShapeOfRights). More would keep the searches
// from ending together.
enum { SHAPE_GROUP = 3 };

// Puts the starts of one shape next to each other in groups of at most SHAPE_GROUP, the longest
// work first within a group and among groups; groupStart gets where each group begins, and the
// end.
void GroupByShape(array<EquationStart> &starts, array<unsigned> &groupStart)
{
	std::stable_sort(starts.begin(), starts.end(), [](const EquationStart &a, const EquationStart &b) {
		return a.shape != b.shape ? a.shape < b.shape : a.order > b.order;
	});
	struct Group
	{
		int32_t order;
		unsigned begin;
		unsigned count;
	};
	array<Group> groups;
	for (unsigned i = 0; i < starts.length(); ++i) {
		Group *last = groups.length() > 0 ? &groups[groups.length() - 1] : nullptr;
		if (last && last->count < SHAPE_GROUP && starts[last->begin].shape == starts[i].shape) {
			++last->count;
		} else {
			groups.add(Group{ starts[i].order, i, 1 });
		}
	}
	std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
		return a.order != b.order ? a.order > b.order : a.count > b.count;
	});
	array<EquationStart> grouped;
	for (const Group &group : groups) {
		groupStart.add(grouped.length());
		for (unsigned i = 0; i < group.count; ++i) {
			grouped.add(starts[group.begin + i]);
		}
	}
	groupStart.add(grouped.length());
	starts = std::move(grouped);
}

// The most searches one call runs at once.
enum { MAX_WORKERS = 16 };
// All searches together keep at most this many right sides at once (about 110 bytes each, with
// their tiles and sorting keys) unless told otherwise, however many searches there are; an equal
// sign's right sides are built and matched in shares, up to MAX_CHUNKS of them, when they would be
// more. A share is told by the choices of the first CHUNK_TILES tiles of a side.
enum { RIGHTS_IN_MEMORY = 800000, MAX_CHUNKS = 1 << 16, CHUNK_TILES = 3 };
// Left sides that an addition or a subtraction begins are bounded by the sides the rest of the
// rack can make in front of them (RestMayMatch) when it has at most REST_TILES tiles left; all
// searches together keep at most RESTS_IN_MEMORY such sides at once, 16 bytes each.
enum { REST_TILES = 4, RESTS_IN_MEMORY = 2000000 };
// Short left sides held with their tiles (about 100 bytes each), on all searches together: an
// equation that has more is searched as the others are.
enum { SHORT_LEFTS_IN_MEMORY = 200000 };
// Left sides of at most this many rack tiles are listed before the right sides of an equation: most
// right sides lay so many tiles that only such a short left side can complete them, and one that
// none of those equals is never kept; their sizes also bound how far such a right side may grow.
enum { SHORT_LEFT_TILES = 4 };
// The most entries of a table by the tiles the rack has left (a hand of ten different tiles has
// 1024 choices).
enum { MAX_REST_CHOICES = 4096 };
// The most plays a list of every play holds (about 110 bytes each), and how many a search holds
// before it hands them on.
enum { MAX_LISTED_PLAYS = 5000000, PENDING_PLAYS = 256 };

class Search
{
public:
	Search(const Game &game, const FinderOptions &options, Shared &shared);
	// Lists the plays into the shared list, with copies of this search on other threads; the
	// result gets the counts and the time.
	void Run(FinderResult &result);

private:
	// The position
	const Tile *BoardTile(int row, int column) const;
	void BuildRack();
	void BuildCrossLines();
	void BuildCrossLine(int row, int column, bool crossVertical, CrossLine &cross);
	void SetUpLine(bool lineVertical, int index);
	// How many rack tiles a side must lay to cover a required square, going on from square at to
	// the right, or to the left (NEVER_COVERS: none is within the line).
	enum { NEVER_COVERS = 2 * BOARD_SIZE };
	// A required square past a wall of the reach is out of reach.
	int CoverRight(int at) const
	{
		int square = requiredFrom[at];
		return square < reach.WallFrom(at) ? reach.FreeSquares(at, square + 1) : NEVER_COVERS;
	}
	int CoverLeft(int at) const
	{
		return at >= 0 && requiredUpTo[at] >= reach.AfterWall(at + 1) ? reach.FreeSquares(requiredUpTo[at], at + 1)
																	  : NEVER_COVERS;
	}
	// What the left side of the equation set up must lay to cover one (0: its equal sign does).
	int LeftCover() const { return equalsLaid && squares[equalsAt].required ? 0 : CoverLeft(equalsAt - 1); }
	// Whether the time limit has passed or the search was cancelled (by this search or another):
	// the other searches' stop, the clock and the cancel flag are read every 64th call, or now
	// with readClock. Inline: a listing asks at every side it grows, and most asks read nothing.
	bool OutOfTime(bool readClock = false)
	{
		if (stopped) {
			return true;
		}
		if (++sinceClock < 64 && !readClock) {
			return false;
		}
		return ReadClock();
	}
	// Reads whether another search stopped, the cancel flag and the clock; true (and the search
	// stopped) when the time is up.
	bool ReadClock();
	void Keep(const FoundPlay &play);
	// Hands the plays of a listing found since the last time to the shared list or the visitor.
	void Flush();
	// With maxPlays: no play scoring less than this can be kept any more.
	int32_t Threshold() const { return shared.threshold.load(std::memory_order_relaxed); }
	bool Bounded() const { return Threshold() != INT32_MIN; }
	// Takes equal signs, then lines without one, from the pass's work until none is left.
	void Work();
	static int SDLCALL WorkOnThread(void *search);
	// The most a play can score whose parts so far tally so, when at most tiles more of the rack
	// go on the free squares just before square leftTo and from square rightFrom on (none after
	// when rightFrom < 0), the play then laying at most laidAtMost.
	int32_t Bound(const Tally &sofar, int leftTo, int rightFrom, int tiles, int laidAtMost) const;
	// The most points the rack's tiles left can score by themselves, by how many are laid, 0 to
	// HAND_SIZE (LAID_BEST entries): the best ones' scores added up; worked out once for each choice
	// of the rack's tiles (RestIndex).
	enum { LAID_BEST = HAND_SIZE + 1 };
	void FindLaidBest(int32_t *best) const;
	const int32_t *LaidBest(unsigned rest) const;
	// What at most tiles more of the rack and the board's tiles on squares [from, to) of the line
	// offer a side.
	SideSupply Supply(int tiles, int from, int to) const;
	// Less than the size of any left side whose tiles are those of left, the board's from square
	// from on: a side of number tiles alone is a single number (0 when nothing is known).
	double LeastLeftSize(const SideSupply &left, int from) const;
	// Takes a tile of group g out of the rack for the play under search, or puts it back.
	void TakeRackTile(int g)
	{
		RackGroup &group = groups[g];
		rackCounts -= group.counts;
		if (--group.count == 0) {
			emptyGroups = (uint16_t)(emptyGroups | group.bit);
		}
	}
	void PutBackRackTile(int g)
	{
		RackGroup &group = groups[g];
		rackCounts += group.counts;
		if (group.count++ == 0) {
			emptyGroups = (uint16_t)(emptyGroups & ~group.bit);
		}
	}
	// Where the tiles of a usage are in a table by the tiles the rack has left (restStride).
	unsigned RestIndex(const Usage &usage) const
	{
		unsigned index = 0;
		for (int g = 0; g < groupCount; ++g) {
			index += (unsigned)usage.Count(g) * restStride[g];
		}
		return index;
	}
	FoundTile MakeTile(int square, int group, int symbol) const;
	// The tiles of the side being built (and the equal sign, when it is laid and withEquals), as a
	// side's usage counts them: worked out for the few sides that need it, not kept step by step.
	Usage LaidUsage(bool withEquals) const
	{
		Usage usage;
		for (int i = 0; i < laidCount; ++i) {
			usage += groups[laid[i].group].one;
		}
		if (withEquals && equalsLaid) {
			usage += groups[equalsGroup].one;
		}
		return usage;
	}
	FoundTile MakeTile(const LaidTile &tile) const { return MakeTile(tile.square, tile.group, tile.symbol); }
	// A rack tile may be laid on the square: it has one and its symbol keeps the cross line valid.
	SymbolMask Choices(const RackGroup &group, int square) const
	{
		return group.count > 0 ? group.shows & squares[square].cross->allowed : 0;
	}

	// Lines without an equal sign
	void WalkFrom(int free);
	// A line laying at most tiles from square at on can cover square (BOARD_SIZE: none).
	bool WalkReaches(int square, int at, int tiles) const
	{
		return square < BOARD_SIZE && reach.FreeSquares(at, square + 1) <= tiles;
	}
	void WalkLay(int at, const Syntax &syntax, const Tally &tally, bool joined, bool scoring);
	void WalkOn(int at, Syntax syntax, Tally tally, bool joined, bool scoring);
	void WalkExamine(const Syntax &syntax, const Tally &tally);

	// Equations
	// Puts the pass's equal signs into the shared work.
	void CollectStarts();
	// Sets the equation up with its equal sign on square equals; false when no play of the pass
	// can have it there.
	bool BeginEquation(int equals);
	// Whether free square at is beside board tiles that hold an equal sign other than the one on
	// square equals: a tile laid there joins them to that equation's line, which then holds two.
	bool BesideOtherEquals(int at, int equals) const
	{
		return !squares[at].tile && ((equalsBefore[at] >= 0 && equalsBefore[at] != equals) ||
										(equalsAfter[at] >= 0 && equalsAfter[at] != equals));
	}
	// Sets the reach up for the line (equation false) or for the equation set up, for which the
	// squares beside other equal signs of the board are walls too.
	void SetUpReach(bool equation);
	// Everything the right sides of the equation set up depend on but the points of their squares:
	// the pass, how many tiles they may take, the squares they may cover (a board tile's symbol, or
	// a free square's symbols and whether it is an anchor) and what bounds them, the reach of the
	// left side. Equal signs of one shape have the same right sides. Call before the equal sign
	// leaves the rack.
	void ShapeOfRights(array<uint64_t> &shape) const;
	// Counts the points of the right sides held for the equation set up: the sides stay, the
	// squares under them score their own way.
	void RetallyRights();
	// The points of a right side held, and of the left side laid from square start on.
	Tally TallyOfRight(const RightEntry &entry) const;
	Tally TallyOfLeft(int start) const;
	// The most any play of the equation set up can score.
	int32_t EquationBound() const;
	// How long the equation set up takes to search, as an order: its sides grow with the free
	// squares they reach, the longer side most.
	int32_t EquationWork() const;
	void SearchEquation();
	// Builds the right sides of the equation set up and matches every left side with them, a share
	// of them at a time when they would take too much memory.
	void MatchRightChunks(const LineSquare &square);
	// Lists the short left sides of the equation set up (its equal sign out of the rack), by the
	// rack tiles they lay, and adds them to its shape: right sides kept depend on them.
	void CollectShortLefts(bool covered);
	void NoteShortLeft(const LeftSide &side, const Tally &tally, bool covered, int start);
	// Spreads leftsWithin to the tiles that hold the ones it was made by, once an equation.
	void SpreadLeftsWithin();
	// Makes the keys to the short left sides held (shortLeftKeys).
	void SortShortLefts();
	// Some left side of at most tiles rack tiles may pair with a right side of this value and
	// error bound (always so for tiles beyond SHORT_LEFT_TILES, unless pairAsBuilt).
	bool ShortLeftNear(int tiles, double value, double error) const;
	// Pairs a right side just built with every short left side held about its value, of at most
	// leftTiles rack tiles.
	void MeetShortLefts(const RightEntry &right, int leftTiles);
	// Builds the right sides of the share rightChunk of rightChunks and matches every left side
	// with them; rightsFull tells that they did not fit and nothing was matched.
	void MatchRightChunk(const LineSquare &square);
	// The right side laid so far (of tiles tiles, at most CHUNK_TILES) is in the share searched.
	bool InRightChunk(int tiles) const;
	// Fills rightsWithin (and bestWithin) from the right sides held.
	void FindLargestWithin();
	// What the right sides held that a left side with tiles rack tiles left can meet add to a
	// play's tally at most: each figure the most of any of them (symbol bonuses in the main sum).
	Tally RightBestFor(int tiles) const;
	// Some right side of the first error class that the rack's tiles left can make may pair with
	// a left side of this value and error bound (always so when the cells cannot tell).
	bool CellsMayPair(double value, double error) const;
	// A side that some tiles can make, tiles more can make too: carries every entry of a table by
	// the rack's tiles (RestIndex) to the entries of tiles that hold its own, combined so.
	template <class Entry, class Combine>
	void SpreadToMoreTiles(array<Entry> &table, Combine combine) const;
	// Puts the right sides in order: by bucket, by value within one (bucketStart tells where each
	// bucket begins).
	void SortRights();
	// Lays each rack tile that may stand on square at next to side: grow adds the symbol to a
	// copy of the side (false when the syntax refuses it), carry goes on from the grown side.
	template <class Side, class Grow, class Carry>
	void LayEachRackTile(int at, const Side &side, const Tally &tally, Grow grow, Carry carry);
	template <bool countPoints, class Side, class Grow, class Carry>
	void LayEachRackTileCounting(int at, const Side &side, const Tally &tally, Grow grow, Carry carry);
	// Builds the sides that go on from side at square at: the board's tiles there are part of it,
	// then ExtendRight lays rack tiles (the sides are passed by reference: copying them costs).
	// Inline: most squares a side grows onto are free, and a call less for each counts.
	void BuildRight(int at, const RightSide &side, const Tally &tally, bool covered)
	{
		if (at >= BOARD_SIZE || !squares[at].tile) {
			ExtendRight(at, side, tally, covered);
		} else {
			BuildRightOverTiles(at, side, tally, covered);
		}
	}
	void BuildRightOverTiles(int at, const RightSide &side, const Tally &tally, bool covered);
	// The largest and least size of a left side that may complete a right side that leaves tiles
	// tiles for it (largest -1: none can), as the rack is: within one equation, the same for the
	// same tiles left (kept by RestIndex).
	struct LeftSizes
	{
		double largest;
		double least;
		uint32_t stamp;
	};
	LeftSizes LeftSizesLeft(int tiles);
	// The short left sides that count for tiles rack tiles left: those of at most so many (of at
	// most SHORT_LEFT_TILES when only they count).
	int ShortTiles(int tiles) const { return pairAsBuilt ? std::min(tiles, (int)SHORT_LEFT_TILES) : tiles; }
	// No left side with at most tiles rack tiles can be made, as the short ones tell.
	bool NoShortLeft(int tiles) const
	{
		int shortTiles = ShortTiles(tiles);
		return shortTiles <= SHORT_LEFT_TILES && !shortLeftWild[shortTiles] && shortLeftValues[shortTiles].length() == 0;
	}
	void ExtendRight(int at, const RightSide &side, const Tally &tally, bool covered);
	void KeepRight(const RightSide &side, const Tally &tally, bool covered, int end);
	// As BuildRight, towards the start of the line.
	void BuildLeft(int at, const LeftSide &side, const Tally &tally, bool covered)
	{
		if (at < 0 || !squares[at].tile) {
			ExtendLeft(at, side, tally, covered);
		} else {
			BuildLeftOverTiles(at, side, tally, covered);
		}
	}
	void BuildLeftOverTiles(int at, const LeftSide &side, const Tally &tally, bool covered);
	void ExtendLeft(int at, const LeftSide &side, const Tally &tally, bool covered);
	void MatchLeft(const LeftSide &side, const Tally &tally, bool covered, int start);
	// Whether a left side whose first tile is an addition or a subtraction may still pair with a
	// right side: what goes in front of it on square at and before is a whole side of its own, of
	// at most tiles of the rack's tiles left, whose value adds to this one's (RestSides).
	bool RestMayMatch(const LeftSide &side, int at, int tiles);
	// Likewise a right side whose last tile is an addition or a subtraction, with the short left
	// sides (ShortLeftNear): what follows it from square at on is a whole side of its own (its first
	// term negated after a subtraction).
	bool RestMayMatch(const RightSide &side, int at, int tiles);
	// The whole sides the rack's tiles left can make on the squares from at back (REST_BEFORE) or
	// from at on (REST_AFTER; REST_AFTER_MINUS with their first term negated), listed when first
	// asked for; null when there would be too many to keep.
	enum RestWay { REST_BEFORE, REST_AFTER, REST_AFTER_MINUS, REST_WAYS };
	const struct RestList *RestSides(RestWay way, int at);
	void NoteRestSide(double value, double error);
	// Pairs the left side with the right sides of the bucket of needed tiles about its value, in the
	// error classes of the mask.
	void MatchBucket(int needed, uint8_t classes, const double *reach, double value, double error, uint16_t usedUp,
		const LeftPart &left);
	void TryPair(const LeftPart &left, const RightEntry &right);

	const Game &game;
	const Board &board;
	const FinderOptions &options;
	Shared &shared;
	// Listing every play, no bound needs the points of a side as it grows: a right side's are
	// counted when it is kept, a left side's when it pairs.
	const bool tallyLater;
	// Only the best plays wanted, an equation whose left sides are all short is searched the
	// other way round: its left sides are listed with their tiles, and each right side meets them
	// as soon as it is built, none held, so that plays, and with them the threshold that bounds
	// the rest, come early.
	bool pairAsBuilt = false;
	// This search's own share of the counts, and the plays of a listing it found and has not yet
	// handed on: taking the lock for each one would keep the other searches waiting.
	uint64_t playsFound = 0;
	array<FoundPlay> pending;
	uint64_t linesExamined = 0;
	std::chrono::steady_clock::time_point start;
	bool stopped = false;
	uint32_t sinceClock = 0;

	EquationEvaluator evaluator;
	Tile plain[BOARD_SYMBOLS];
	// The cross lines of plays along rows (the column through a square) and along columns.
	CrossLine crossForRows[BOARD_SIZE][BOARD_SIZE];
	CrossLine crossForColumns[BOARD_SIZE][BOARD_SIZE];
	bool required[BOARD_SIZE][BOARD_SIZE];
	RackGroup groups[MAX_GROUPS];
	int groupCount = 0;
	int byBest[MAX_GROUPS];		// the groups, highest best score first
	uint16_t emptyGroups = 0xFFFF;	// bit g: the rack has no tile of group g left
	// Of the tiles left, in one word, so that a tile taken or put back is one subtraction or
	// addition: how many (RackLeft), their place in the tables by the rack's tiles (RackChoice,
	// restStride), and how many can be a number, an addition or subtraction, a multiplication or
	// division. A rack holds far fewer tiles than a lane counts, and the tables have fewer
	// entries. Then the exponents of the whole rack.
	enum { LANE_BITS = 12 };
	// Where each lane begins; the count of tiles, read most, is the top one, which needs no mask.
	enum RackLane { LANE_CHOICE = 0, LANE_NUMBERS = 12, LANE_PLUS_MINUS = 24, LANE_TIMES_DIVIDE = 36, LANE_LEFT = 52 };
	static uint64_t InLane(RackLane lane, uint64_t count) { return count << lane; }
	int RackCount(RackLane lane) const { return (int)((rackCounts >> lane) & ((1u << LANE_BITS) - 1)); }
	int RackLeft() const { return (int)(rackCounts >> LANE_LEFT); }
	unsigned RackChoice() const { return (unsigned)RackCount(LANE_CHOICE); }
	uint64_t rackCounts = 0;
	SideSupply rackSupply;
	SymbolMask rackShows = 0;	// the symbols the rack's tiles can show
	double rackLeastNumber = HUGE_VAL;	// LeastNumber of every symbol the rack's tiles can show
	int equalsGroup = -1;
	// The tiles the rack has left, as a place in tables with an entry for every choice of the
	// rack's tiles: group g counts restStride[g] times its tiles (0 when the tables would be too
	// large for a rack read from a damaged file).
	unsigned restStride[MAX_GROUPS] = {};
	unsigned restChoices = 0;
	unsigned wholeRackChoice = 0;	// the place of every tile of the rack
	mutable array<int32_t> laidBest;	// LaidBest, by choice
	// A pass lists the plays of passLow to passTiles tiles (Run).
	int passLow = 0;
	int passTiles = 0;
	Usage rackUsage;

	// The line under search.
	LineSquare squares[BOARD_SIZE];
	int freeAt[BOARD_SIZE];
	int freeCount = 0;
	LineReach reach;
	// The squares of the line that take no tile of the rack but an equal sign (walls of the reach),
	// and for each free square the equal sign among the board's tiles just before it and just
	// after it (-1: none; the line holds one at all: lineHasEquals).
	bool takesNoTile[BOARD_SIZE];
	int equalsBefore[BOARD_SIZE];
	int equalsAfter[BOARD_SIZE];
	bool lineHasEquals = false;
	// The last required square up to each square (-1: none), and the first from each one on
	// (BOARD_SIZE: none).
	int requiredUpTo[BOARD_SIZE];
	int requiredFrom[BOARD_SIZE + 1];
	// For a line without an equal sign of two tiles or more, which lays no equal sign: the first
	// square from each one on where a tile scores in its cross line (which holds an equal sign) that
	// such a line can reach, laying a tile on every free square up to it and on that one
	// (BOARD_SIZE: none); and likewise the first required square.
	int walkScoringFrom[BOARD_SIZE + 1];
	int walkRequiredFrom[BOARD_SIZE + 1];
	// By square and kind of side's end (NeighbourMasks::Kind), bit g: group g has a tile that may
	// stand there next to that end.
	uint16_t groupsAfter[BOARD_SIZE][NeighbourMasks::MAX_KINDS];
	// The board's tiles of the line: running counts from its start, and what its exponents offer.
	int boardNumbers[BOARD_SIZE + 1];
	int boardPlusMinus[BOARD_SIZE + 1];
	int boardTimesDivide[BOARD_SIZE + 1];
	SideSupply boardExponents;
	bool vertical = false;
	int minimumTiles = 1;
	NeighbourMasks neighbours;
	array<Tile> mainLine;
	LaidTile laid[MAX_PLAY_TILES];
	int laidCount = 0;

	// The equation under search: its equal sign, its right sides and the left side's tiles.
	int equalsAt = 0;
	// The least LeastNumber of the board's number tiles from each square up to the equal sign, or
	// infinity.
	double boardLeastFrom[BOARD_SIZE + 1];
	bool equalsLaid = false;
	Tally equalsTally;
	const Tile *equalsTile = nullptr;
	array<RightEntry> rights;
	// The shape of the equation set up, and of the one whose right sides are held (when they are
	// all of them, not a share).
	array<uint64_t> shape;
	array<uint64_t> heldShape;
	bool rightsHeld = false;
	unsigned rightsLimit = 0;	// the most right sides one search keeps at once
	bool rightsFull = false;
	int rightChunk = 0;
	int rightChunks = 1;
	int rightPath[CHUNK_TILES];	// the choices of the right side's first tiles, as laid
	array<SideKey> rightKeys;
	array<SideTile> rightTiles;
	array<unsigned> wildRights;
	unsigned bucketStart[RIGHT_BUCKETS + 1];	// by tile count, then error class
	uint8_t bucketClasses[MAX_PLAY_TILES + 1];	// by tile count, bit c: the class c bucket has sides
	array<uint16_t> blockGroups;	// the groups every right side of a block uses
	array<double> rightValues;	// the values of rights, in their order
	double largestRightError = 0.0;
	// The fewest tiles a right side held lays that covers a required square (NEVER_COVERS: none).
	int coveringRightTiles = NEVER_COVERS;
	// The most a right side of at most n tiles adds: sum with bonuses, multiplier, cross points.
	Tally rightBest[MAX_PLAY_TILES + 1];
	// The largest size a right side of at most n tiles may have, its error included; and of one
	// that the tiles of each choice of the rack's can make (RestIndex; -1: none), with the values
	// of those of the first error class below kCellLimit in size, as a set of hashed cells.
	double largestRight[MAX_PLAY_TILES + 1];
	struct RightsWithin
	{
		double largest;
		ValueCells cells;
	};
	array<RightsWithin> rightsWithin;
	// And the most any of them adds to a play's tally, each figure apart (RightBestFor; made only
	// when the best plays are wanted).
	array<Tally> bestWithin;
	const Tile *leftTiles[BOARD_SIZE];
	// The short left sides (CollectShortLefts): while they are listed, then, by the most rack tiles
	// t they lay, their values sorted, the largest error bound among them, the largest and least
	// size they can have, and whether one has a value too large to tell apart (it pairs with
	// anything).
	bool collectingLefts = false;
	// The whole sides the rack's tiles left can make on the squares before or after one
	// (RestSides): their values, error bounds and rack tiles, for each way, square of the line and
	// choice of the rack's tiles (RestIndex) apart. restLists[(way * BOARD_SIZE + square) *
	// restChoices + choice] holds where they are in restSides, when its stamp is the line's.
	struct RestSide
	{
		double value;
		float error;
		uint8_t tiles;
	};
	array<RestSide> restSides;
	array<RestList> restLists;
	uint32_t restStamp = 0;
	unsigned restLimit = 0;	// the most rest sides this search keeps at once
	unsigned shortLeftLimit = 0;	// the most short left sides held with their tiles at once
	bool collectingRest = false;
	bool restOverflow = false;
	int restBase = 0;		// laidCount when the rest sides being listed began
	// The values of rights by the tiles they lay, made when first asked for.
	CountedValues rightRange;
	bool rightRangeMade = false;
	array<double> shortLeftValues[SHORT_LEFT_TILES + 1];
	array<double> mergedValues;
	// With pairAsBuilt, the short left sides themselves, and keys to them in buckets by the rack
	// tiles they lay, then by error class, each sorted by value, the wild ones last
	// (shortLeftStart: where each bucket begins, then the wild ones).
	enum { SHORT_LEFT_BUCKETS = (SHORT_LEFT_TILES + 1) * ERROR_CLASSES };
	array<ShortLeft> shortLefts;
	array<SideTile> shortLeftTiles;
	array<SideKey> shortLeftKeys;
	unsigned shortLeftStart[SHORT_LEFT_BUCKETS + 2];
	double shortLeftError[SHORT_LEFT_TILES + 1];
	double shortLeftLargest[SHORT_LEFT_TILES + 1];
	double shortLeftLeast[SHORT_LEFT_TILES + 1];
	bool shortLeftWild[SHORT_LEFT_TILES + 1];
	// And by the tiles they lay (RestIndex), the largest and least size of a short left side that
	// those tiles make (-1 and infinity: none); once spread (SpreadLeftsWithin, before the right
	// sides are built), that those tiles can make, exact when the rack has no more tiles left.
	struct SizeRange
	{
		double largest;
		double least;
	};
	array<SizeRange> leftsWithin;
	bool leftsWithinSpread = false;
	// LeftSizesLeft by the tiles left (RestIndex), for the equation whose stamp it has.
	array<LeftSizes> leftSizesByRest;
	uint32_t leftSizesStamp = 0;
};

Search::Search(const Game &game, const FinderOptions &options, Shared &shared)
	: game(game), board(game.GetBoard()), options(options), shared(shared), tallyLater(options.maxPlays == 0),
	  start(std::chrono::steady_clock::now())
{
	evaluator.SetAllowNegative(board.GetEvaluator().GetAllowNegative());
	for (int symbol = 0; symbol < BOARD_SYMBOLS; ++symbol) {
		plain[symbol].SetSymbol(symbol);
	}
}

const Tile *Search::BoardTile(int row, int column) const
{
	if (!IsOnBoard(row, column) || board.IsPlacedThisTurn(row, column)) {
		return nullptr;
	}
	const Tile &tile = board.GetTile(row, column);
	return tile.IsEmpty() ? nullptr : &tile;
}

void Search::BuildRack()
{
	// Symbols the blank dialog offers: every number and operator present in the tile set.
	SymbolMask wildcardShows = 0;
	for (int symbol = 0; symbol <= SYMBOL_DIVIDE; ++symbol) {
		if (GetSymbolInfo(symbol).count > 0) {
			wildcardShows |= SymbolMask(1) << symbol;
		}
	}

	const Player &player = game.GetPlayer(game.GetCurrentPlayer());
	array<Tile> rack = player.GetHand();
	for (const BoardPos &pos : board.GetPlaced()) {
		Tile tile = board.GetTile(pos.row, pos.column);
		tile.RevertWildcard();
		rack.add(tile);
	}
	for (const Tile &tile : rack) {
		int symbol = tile.GetSymbol();
		if (tile.IsEmpty() || (!IsWildcardSymbol(symbol) && symbol >= BOARD_SYMBOLS)) {
			continue;
		}
		int group = 0;
		while (group < groupCount &&
			   (groups[group].flags != tile.GetFlags() || groups[group].handSymbol != symbol)) {
			++group;
		}
		if (group == groupCount) {
			// Only a hand read from a damaged file holds this many kinds; the rest stay unused.
			if (groupCount == MAX_GROUPS) {
				continue;
			}
			RackGroup &added = groups[groupCount++];
			added.flags = tile.GetFlags();
			added.handSymbol = symbol;
			added.count = 0;
			added.shows = IsWildcardSymbol(symbol) ? wildcardShows : SymbolMask(1) << symbol;
			added.best = 0;
			for (int shown = 0; shown < BOARD_SYMBOLS; ++shown) {
				if (added.shows & (SymbolMask(1) << shown)) {
					added.shown[shown] = tile;
					added.shown[shown].AssignSymbol(shown);
					added.score[shown] = added.shown[shown].GetScore();
					added.best = std::max(added.best, added.score[shown]);
					AddToSupply(added.supply, shown);
				}
			}
			added.supply.numbers = (added.shows & kNumbers) ? 1 : 0;
			// Its place among the choices is added once the choices are known.
			added.counts = InLane(LANE_LEFT, 1) | InLane(LANE_NUMBERS, (uint64_t)added.supply.numbers) |
				InLane(LANE_PLUS_MINUS, added.supply.plusMinus ? 1 : 0) |
				InLane(LANE_TIMES_DIVIDE, added.supply.timesDivide ? 1 : 0);
			added.one = Usage();
			added.one.Add(group, 1);
			added.bit = (uint16_t)(1 << group);
			if (added.shows == kEquals && equalsGroup < 0) {
				equalsGroup = group;
			}
		}
		// A byte per group counts its tiles; no play lays more than a line holds.
		if (groups[group].count < MAX_PLAY_TILES) {
			PutBackRackTile(group);
			rackUsage += groups[group].one;
		}
	}
	for (int group = 0; group < groupCount; ++group) {
		byBest[group] = group;
		rackShows |= groups[group].shows;
		AddExponents(rackSupply, groups[group].supply);
		SymbolMask numbers = groups[group].shows & kNumbers;
		while (numbers) {
			rackLeastNumber = std::min(rackLeastNumber, LeastNumber(TakeSymbol(numbers)));
		}
	}
	std::sort(byBest, byBest + groupCount, [this](int a, int b) { return groups[a].best > groups[b].best; });
	unsigned choices = 1;
	for (int group = 0; group < groupCount && choices <= MAX_REST_CHOICES; ++group) {
		restStride[group] = choices;
		choices *= (unsigned)groups[group].count + 1;
	}
	if (choices <= MAX_REST_CHOICES) {
		restChoices = choices;
		wholeRackChoice = RestIndex(rackUsage);
		rackCounts += InLane(LANE_CHOICE, wholeRackChoice);
		for (int group = 0; group < groupCount; ++group) {
			groups[group].counts += InLane(LANE_CHOICE, restStride[group]);
		}
	} else {
		for (unsigned &stride : restStride) {
			stride = 0;
		}
	}
}

void Search::BuildCrossLine(int row, int column, bool crossVertical, CrossLine &cross)
{
	int rowStep = crossVertical ? 1 : 0;
	int columnStep = crossVertical ? 0 : 1;
	array<Tile> line;
	int before = 0;
	while (BoardTile(row - (before + 1) * rowStep, column - (before + 1) * columnStep)) {
		++before;
	}
	for (int i = before; i > 0; --i) {
		line.add(*BoardTile(row - i * rowStep, column - i * columnStep));
	}
	unsigned at = line.length();
	line.add(plain[0]);
	for (int i = 1; BoardTile(row + i * rowStep, column + i * columnStep); ++i) {
		line.add(*BoardTile(row + i * rowStep, column + i * columnStep));
	}
	if (line.length() < 2) {
		return;
	}
	cross.formed = true;
	cross.allowed = 0;
	for (unsigned i = 0; i < line.length(); ++i) {
		if (i != at) {
			cross.sum += line[i].GetScore();
			cross.hasEquals = cross.hasEquals || line[i].GetSymbol() == SYMBOL_EQUALS;
		}
	}
	for (int symbol = 0; symbol < BOARD_SYMBOLS; ++symbol) {
		if (rackShows & (SymbolMask(1) << symbol)) {
			line[at] = plain[symbol];
			if (evaluator.Evaluate(line, false) == ERROR_NONE) {
				cross.allowed |= SymbolMask(1) << symbol;
			}
		}
	}
	SquareBonus bonus = BonusOf(board.GetSquareType(row, column));
	for (int group = 0; group < groupCount; ++group) {
		SymbolMask choices = groups[group].shows & cross.allowed;
		while (choices) {
			int symbol = TakeSymbol(choices);
			cross.bestPoints = std::max(cross.bestPoints, CrossPoints(cross, bonus, symbol, groups[group].score[symbol]));
		}
	}
}

void Search::BuildCrossLines()
{
	bool firstPlay = board.IsFirstPlay();
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			required[row][column] = false;
			if (BoardTile(row, column)) {
				continue;
			}
			// The first play covers the start square; any later one touches a tile.
			if (firstPlay) {
				required[row][column] = board.GetSquareType(row, column) == SQUARE_START;
			} else {
				required[row][column] = BoardTile(row - 1, column) || BoardTile(row + 1, column) ||
					BoardTile(row, column - 1) || BoardTile(row, column + 1);
			}
			BuildCrossLine(row, column, true, crossForRows[row][column]);
			BuildCrossLine(row, column, false, crossForColumns[row][column]);
		}
	}
}

void Search::SetUpLine(bool lineVertical, int index)
{
	vertical = lineVertical;
	// The rest sides listed belong to the line before.
	++restStamp;
	restSides.clear();
	// A single tile is a vertical play to the board: it is searched once, with the columns.
	minimumTiles = vertical ? 1 : 2;
	freeCount = 0;
	bool haveEquals = equalsGroup >= 0 && groups[equalsGroup].count > 0;
	boardNumbers[0] = boardPlusMinus[0] = boardTimesDivide[0] = 0;
	boardExponents = SideSupply();
	for (int i = 0; i < BOARD_SIZE; ++i) {
		LineSquare &square = squares[i];
		square.row = vertical ? i : index;
		square.column = vertical ? index : i;
		square.tile = BoardTile(square.row, square.column);
		square.type = board.GetSquareType(square.row, square.column);
		square.bonus = BonusOf(square.type);
		square.cross = vertical ? &crossForColumns[square.row][square.column] : &crossForRows[square.row][square.column];
		const CrossLine &cross = *square.cross;
		// An anchor that no tile of the rack (nor its equal sign) can take along this line is none.
		square.required = !square.tile && required[square.row][square.column] && (cross.allowed & rackShows);
		square.scoring = !square.tile && cross.formed &&
			(cross.hasEquals || (haveEquals && (cross.allowed & kEquals)));
		if (!square.tile) {
			freeAt[freeCount++] = i;
		}
		takesNoTile[i] = !square.tile && !(cross.allowed & rackShows & ~kEquals);
		int symbol = square.tile ? square.tile->GetSymbol() : SYMBOL_NONE;
		SideSupply tile;
		AddToSupply(tile, symbol);
		boardNumbers[i + 1] = boardNumbers[i] + (IsNumberSymbol(symbol) ? 1 : 0);
		boardPlusMinus[i + 1] = boardPlusMinus[i] + (tile.plusMinus ? 1 : 0);
		boardTimesDivide[i + 1] = boardTimesDivide[i] + (tile.timesDivide ? 1 : 0);
		AddExponents(boardExponents, tile);
	}
	// The board's equal sign among the tiles up to each square's neighbour, either way.
	lineHasEquals = false;
	for (int i = 0, seen = -1; i < BOARD_SIZE; ++i) {
		equalsBefore[i] = seen;
		const Tile *tile = squares[i].tile;
		seen = !tile ? -1 : tile->GetSymbol() == SYMBOL_EQUALS ? i : seen;
		lineHasEquals = lineHasEquals || seen >= 0;
	}
	for (int i = BOARD_SIZE - 1, seen = -1; i >= 0; --i) {
		equalsAfter[i] = seen;
		const Tile *tile = squares[i].tile;
		seen = !tile ? -1 : tile->GetSymbol() == SYMBOL_EQUALS ? i : seen;
	}
	SetUpReach(false);
	for (int i = 0, last = -1; i < BOARD_SIZE; ++i) {
		last = squares[i].required ? i : last;
		requiredUpTo[i] = last;
	}
	for (int i = BOARD_SIZE - 1, next = BOARD_SIZE; i >= 0; --i) {
		next = squares[i].required ? i : next;
		requiredFrom[i] = next;
	}
	requiredFrom[BOARD_SIZE] = BOARD_SIZE;
	for (int i = 0; i < BOARD_SIZE; ++i) {
		for (int kind = 0; kind < neighbours.kindCount; ++kind) {
			SymbolMask allowed = squares[i].cross->allowed & ~kEquals & neighbours.kinds[kind];
			uint16_t present = 0;
			for (int group = 0; group < groupCount; ++group) {
				present = (uint16_t)(present | ((groups[group].shows & allowed) ? groups[group].bit : 0));
			}
			groupsAfter[i][kind] = present;
		}
	}
	walkScoringFrom[BOARD_SIZE] = walkRequiredFrom[BOARD_SIZE] = BOARD_SIZE;
	for (int i = BOARD_SIZE - 1; i >= 0; --i) {
		const LineSquare &square = squares[i];
		int scoring = walkScoringFrom[i + 1];
		int required = walkRequiredFrom[i + 1];
		if (!square.tile) {
			// A square that takes no rack tile but an equal sign ends every such line before it.
			bool takes = (square.cross->allowed & rackShows & ~kEquals) != 0;
			scoring = !takes ? BOARD_SIZE : square.cross->formed && square.cross->hasEquals ? i : scoring;
			required = !takes ? BOARD_SIZE : square.required ? i : required;
		}
		walkScoringFrom[i] = scoring;
		walkRequiredFrom[i] = required;
	}
}

bool Search::ReadClock()
{
	sinceClock = 0;
	if (shared.stopped.load(std::memory_order_relaxed)) {
		stopped = true;
	} else if (options.cancel && options.cancel->load(std::memory_order_relaxed)) {
		stopped = true;
	} else if (options.budgetMs != 0) {
		std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
		stopped = spent.count() >= options.budgetMs;
	}
	if (stopped) {
		shared.stopped = true;
	}
	return stopped;
}

void Search::Keep(const FoundPlay &play)
{
	if (play.score == 0 && !options.includeZeroScore) {
		return;
	}
	++playsFound;
	if (options.maxPlays == 0) {
		pending.add(play);
		if (pending.length() >= PENDING_PLAYS) {
			Flush();
		}
		return;
	}
	// A tie with the last kept play may still come before it.
	if (play.score < Threshold()) {
		return;
	}
	SDL_LockMutex(shared.lock);
	array<FoundPlay> &kept = shared.kept;
	array<int32_t> &bestScores = shared.bestScores;
	kept.add(play);
	bestScores.add(play.score);
	std::push_heap(bestScores.begin(), bestScores.end(), std::greater<int32_t>());
	if (bestScores.length() > options.maxPlays) {
		std::pop_heap(bestScores.begin(), bestScores.end(), std::greater<int32_t>());
		bestScores.removeAt(bestScores.length() - 1);
	}
	if (bestScores.length() == options.maxPlays) {
		shared.threshold = bestScores[0];
	}
	// Trimming now and then keeps the list short without sorting at every play.
	if (kept.length() >= 2 * options.maxPlays + 64) {
		std::sort(kept.begin(), kept.end(), ByScore);
		while (kept.length() > options.maxPlays) {
			kept.removeAt(kept.length() - 1);
		}
	}
	SDL_UnlockMutex(shared.lock);
}

void Search::Flush()
{
	if (pending.length() == 0) {
		return;
	}
	SDL_LockMutex(shared.lock);
	array<FoundPlay> &kept = shared.kept;
	for (const FoundPlay &play : pending) {
		if (options.visitor) {
			options.visitor->Visit(play);
		} else if (kept.length() < MAX_LISTED_PLAYS) {
			kept.add(play);
		} else {
			// A list of every play stops where memory would run short.
			stopped = true;
			shared.stopped = true;
			break;
		}
	}
	SDL_UnlockMutex(shared.lock);
	pending.clear();
}

inline SideSupply Search::Supply(int tiles, int from, int to) const
{
	// The rack's tiles go on the free squares there; its exponents are counted whether they are
	// left or not, which is safe.
	int room = std::max(0, std::min(tiles, reach.FreeSquares(from, to)));
	SideSupply supply = rackSupply;
	supply.numbers = std::min(RackCount(LANE_NUMBERS), room);
	supply.plusMinus = room > 0 && RackCount(LANE_PLUS_MINUS) > 0;
	supply.timesDivide = room > 0 && RackCount(LANE_TIMES_DIVIDE) > 0;
	if (from < to) {
		supply.numbers += boardNumbers[to] - boardNumbers[from];
		supply.plusMinus = supply.plusMinus || boardPlusMinus[to] > boardPlusMinus[from];
		supply.timesDivide = supply.timesDivide || boardTimesDivide[to] > boardTimesDivide[from];
		AddExponents(supply, boardExponents);
	}
	return supply;
}

double Search::LeastLeftSize(const SideSupply &left, int from) const
{
	if (left.plusMinus || left.timesDivide || left.shrinkingExponent) {
		return 0.0;
	}
	return std::min(rackLeastNumber, boardLeastFrom[from]);
}

void Search::FindLaidBest(int32_t *laidPoints) const
{
	for (int count = 0; count <= HAND_SIZE; ++count) {
		laidPoints[count] = 0;
	}
	for (int i = 0, count = 0; i < groupCount && count < HAND_SIZE; ++i) {
		const RackGroup &group = groups[byBest[i]];
		for (int take = 0; take < group.count && count < HAND_SIZE; ++take, ++count) {
			laidPoints[count + 1] = laidPoints[count] + group.best;
		}
	}
}

const int32_t *Search::LaidBest(unsigned rest) const
{
	if (laidBest.length() == 0) {
		for (unsigned i = 0; i < restChoices * LAID_BEST; ++i) {
			laidBest.add(-1);
		}
	}
	// Laying no tile scores 0: -1 tells the entry is not yet worked out.
	int32_t *laidPoints = &laidBest[rest * LAID_BEST];
	if (laidPoints[0] < 0) {
		FindLaidBest(laidPoints);
	}
	return laidPoints;
}

int32_t Search::Bound(const Tally &sofar, int leftTo, int rightFrom, int tiles, int laidAtMost) const
{
	tiles = std::max(0, std::min(tiles, (int)HAND_SIZE));
	// The tiles' own points: the best the rack has left, by how many are laid (0 past the tiles
	// it has). A symbol square adds to one tile at most.
	int32_t found[LAID_BEST];
	const int32_t *laidPoints = restChoices != 0 ? LaidBest(RackChoice()) : found;
	if (restChoices == 0) {
		FindLaidBest(found);
	}
	int laidBefore = laidAtMost - tiles;
	// Every score is at least 0, so the more a play covers the more it may score: the best plays lay
	// every tile the free squares take, split some way between the two ends.
	int32_t best = INT32_MIN;
	const LinePotential *before = reach.Backward(leftTo);
	const LinePotential *after = rightFrom >= 0 ? reach.Forward(rightFrom) : nullptr;
	// More tiles at an end than it has free squares cover nothing more there and less at the other
	// end: such a split scores no more than the one that fills that end (the left end, when the two
	// together have fewer free squares than tiles).
	int last = after ? std::min(tiles, (int)before[tiles].free) : tiles;
	int first = after ? std::min(last, std::max(0, tiles - (int)after[tiles].free)) : tiles;
	for (int left = first; left <= last; ++left) {
		LinePotential more = before[left];
		if (after) {
			more += after[tiles - left];
		}
		// Without the right side's squares, its tiles may take squares this stretch does not hold.
		int laid = std::min(tiles, (int)more.free);
		int room = after ? laid : tiles;
		// The symbol squares add most when the best tiles lie on them, the very best on the triples.
		int32_t triples = std::min((int)more.triples, laid);
		int32_t symbols = std::min((int)(more.extra - more.triples), laid);
		int32_t sum = sofar.mainSum + sofar.bonusSum + more.sum + laidPoints[laid] + laidPoints[triples] +
			laidPoints[symbols];
		int32_t multiplier = sofar.multiplier + more.multiplier;
		int32_t bonus = laidBefore + room >= HAND_SIZE - 1 ? ALL_TILES_BONUS : 0;
		best = std::max(best, sum * std::max(multiplier, 1) + sofar.crossPoints + more.cross + bonus);
	}
	return best;
}

FoundTile Search::MakeTile(int square, int group, int symbol) const
{
	return FoundTile{ (uint8_t)squares[square].row, (uint8_t)squares[square].column, groups[group].flags,
		(int8_t)symbol, (int8_t)groups[group].handSymbol };
}

// Lines without an equal sign


void Search::WalkFrom(int free)
{
	// The play's tiles go on the free squares from here on: one within reach must join the board
	// and, unless plays worth 0 are wanted, one must lie in a cross line with an equal sign.
	bool joins = false;
	bool scores = options.includeZeroScore;
	for (int f = free; f < freeCount && f < free + passTiles; ++f) {
		joins = joins || squares[freeAt[f]].required;
		scores = scores || squares[freeAt[f]].scoring;
	}
	if (!joins || !scores) {
		return;
	}
	int at = freeAt[free];
	// The board's tiles just before the first laid one begin the line.
	int first = at;
	while (first > 0 && squares[first - 1].tile) {
		--first;
	}
	Syntax syntax;
	Tally tally;
	bool valid = true;
	mainLine.clear();
	for (int i = first; i < at && valid; ++i) {
		const Tile &tile = *squares[i].tile;
		valid = Append(syntax, tile.GetSymbol());
		mainLine.add(tile);
		tally.mainSum += tile.GetScore();
	}
	if (valid) {
		WalkLay(at, syntax, tally, false, options.includeZeroScore);
	}
}

void Search::WalkLay(int at, const Syntax &syntax, const Tally &tally, bool joined, bool scoring)
{
	const LineSquare &square = squares[at];
	int tiles = std::min(RackLeft(), passTiles - laidCount);
	// Past its first tile, the line must still reach a required and a scoring square with the
	// tiles left.
	if (syntax.length > 0 && ((!joined && !WalkReaches(walkRequiredFrom[at], at, tiles)) ||
								 (!scoring && !WalkReaches(walkScoringFrom[at], at, tiles)))) {
		return;
	}
	// Such a line scores only in its cross lines, once it is past where a lone equal sign may lie.
	if (Bounded() && syntax.length > 0) {
		if (tally.crossPoints + reach.Stretch(at, reach.End(at, tiles)).cross < Threshold()) {
			return;
		}
	}
	joined = joined || square.required;
	// Only the groups with tiles left; emptyGroups is as it was whenever the loop goes on.
	for (unsigned present = ~emptyGroups & 0xFFFFu; present && !stopped; present &= present - 1) {
		int g = __builtin_ctz(present);
		RackGroup &group = groups[g];
		SymbolMask choices = Choices(group, at);
		// Only a lone equal sign is a line of this kind.
		if (syntax.length > 0) {
			choices &= ~kEquals;
		}
		if (!choices) {
			continue;
		}
		TakeRackTile(g);
		while (choices && !stopped) {
			int symbol = TakeSymbol(choices);
			Syntax grown = syntax;
			if (!Append(grown, symbol) || OutOfTime()) {
				continue;
			}
			Tally next = tally;
			CountLaid(next, square, symbol, group.score[symbol]);
			laid[laidCount++] = LaidTile{ (uint8_t)at, (uint8_t)g, (uint8_t)symbol };
			mainLine.add(group.shown[symbol]);
			WalkOn(at + 1, grown, next, joined, scoring || next.crossEquals);
			mainLine.removeAt(mainLine.length() - 1);
			--laidCount;
		}
		PutBackRackTile(g);
	}
}

void Search::WalkOn(int at, Syntax syntax, Tally tally, bool joined, bool scoring)
{
	// The board's tiles that follow are part of the line.
	unsigned length = mainLine.length();
	bool valid = true;
	while (at < BOARD_SIZE && squares[at].tile && valid) {
		const Tile &tile = *squares[at].tile;
		valid = Append(syntax, tile.GetSymbol());
		mainLine.add(tile);
		tally.mainSum += tile.GetScore();
		++at;
	}
	if (valid) {
		if (joined && scoring && laidCount >= passLow && laidCount >= minimumTiles) {
			WalkExamine(syntax, tally);
		}
		if (at < BOARD_SIZE && RackLeft() > 0 && laidCount < passTiles) {
			WalkLay(at, syntax, tally, joined, scoring);
		}
	}
	while (mainLine.length() > length) {
		mainLine.removeAt(mainLine.length() - 1);
	}
}

void Search::WalkExamine(const Syntax &syntax, const Tally &tally)
{
	++linesExamined;
	if (!CanEnd(syntax) || evaluator.Evaluate(mainLine, false) != ERROR_NONE) {
		return;
	}
	FoundPlay play;
	play.count = (uint8_t)laidCount;
	// The board sorts laid tiles by row, then column; along either line that is the walk's order.
	for (int i = 0; i < laidCount; ++i) {
		play.tiles[i] = MakeTile(laid[i]);
	}
	play.vertical = vertical;
	play.equation = tally.mainEquals || tally.crossEquals;
	play.score = tally.crossPoints + MainPoints(tally, laidCount, tally.mainEquals);
	Keep(play);
}

// Equations

void Search::CollectStarts()
{
	array<EquationStart> &starts = shared.starts;
	starts.clear();
	for (int line = 0; line < 2 * BOARD_SIZE; ++line) {
		SetUpLine(line >= BOARD_SIZE, line % BOARD_SIZE);
		for (int equals = 0; equals < BOARD_SIZE; ++equals) {
			if (!BeginEquation(equals)) {
				continue;
			}
			if (options.maxPlays != 0) {
				int32_t bound = EquationBound();
				starts.add(EquationStart{ bound, bound, 0, (uint8_t)line, (uint8_t)equals });
				continue;
			}
			ShapeOfRights(shape);
			uint64_t hash = 14695981039346656037ULL;
			for (uint64_t part : shape) {
				hash = (hash ^ part) * 1099511628211ULL;
			}
			starts.add(EquationStart{ INT32_MAX, EquationWork(), hash, (uint8_t)line, (uint8_t)equals });
		}
	}
	// When only the best plays are wanted, the most promising equal signs go first: the plays they
	// give let the bounds pass over the rest, and a time limit ends the search with them known.
	// Otherwise the longest work goes first, so that the searches end together.
	auto byOrder = [](const EquationStart &a, const EquationStart &b) { return a.order > b.order; };
	array<unsigned> &groupStart = shared.groupStart;
	groupStart.clear();
	if (options.maxPlays != 0) {
		std::stable_sort(starts.begin(), starts.end(), byOrder);
		for (unsigned i = 0; i <= starts.length(); ++i) {
			groupStart.add(i);
		}
	} else {
		GroupByShape(starts, groupStart);
	}
	shared.nextGroup = 0;
	shared.nextLine = 0;
}

void Search::Work()
{
	// Equations first: with a time limit, they are where the points are.
	int current = -1;
	bool passed = false;
	for (unsigned group; !stopped && !passed && (group = shared.nextGroup++) + 1 < shared.groupStart.length();) {
		for (unsigned next = shared.groupStart[group]; next < shared.groupStart[group + 1] && !stopped; ++next) {
			const EquationStart &start = shared.starts[next];
			// The rest are sorted by their bound: none can give a play to keep.
			if (start.bound < Threshold()) {
				passed = true;
				break;
			}
			if (start.line != current) {
				current = start.line;
				SetUpLine(current >= BOARD_SIZE, current % BOARD_SIZE);
			}
			BeginEquation(start.equals);
			SearchEquation();
		}
	}
	for (unsigned line; !stopped && (line = shared.nextLine++) < 2 * BOARD_SIZE;) {
		SetUpLine(line >= BOARD_SIZE, line % BOARD_SIZE);
		for (int free = 0; free < freeCount && !stopped; ++free) {
			WalkFrom(free);
		}
	}
	Flush();
}

int SDLCALL Search::WorkOnThread(void *search)
{
	static_cast<Search *>(search)->Work();
	return 0;
}

void Search::SetUpReach(bool equation)
{
	for (int i = 0; i < BOARD_SIZE; ++i) {
		const LineSquare &square = squares[i];
		reach.SetSquare(i, !square.tile, square.tile ? square.tile->GetScore() : 0, square.type, square.cross->bestPoints,
			takesNoTile[i] || (equation && BesideOtherEquals(i, equalsAt)));
	}
	reach.Finish();
}

bool Search::BeginEquation(int equals)
{
	const LineSquare &square = squares[equals];
	if (equals == 0 || equals == BOARD_SIZE - 1) {
		return false;
	}
	equalsAt = equals;
	boardLeastFrom[equals] = HUGE_VAL;
	for (int i = equals - 1; i >= 0; --i) {
		int symbol = squares[i].tile ? squares[i].tile->GetSymbol() : SYMBOL_NONE;
		boardLeastFrom[i] = std::min(boardLeastFrom[i + 1], IsNumberSymbol(symbol) ? LeastNumber(symbol) : HUGE_VAL);
	}
	equalsTally = Tally();
	equalsTally.mainEquals = true;
	if (square.tile) {
		if (square.tile->GetSymbol() != SYMBOL_EQUALS || RackLeft() == 0) {
			return false;
		}
		equalsLaid = false;
		equalsTile = square.tile;
		equalsTally.mainSum = square.tile->GetScore();
	} else {
		if (equalsGroup < 0 || !(Choices(groups[equalsGroup], equals) & kEquals)) {
			return false;
		}
		equalsLaid = true;
		const RackGroup &group = groups[equalsGroup];
		equalsTile = &group.shown[SYMBOL_EQUALS];
		CountLaid(equalsTally, square, SYMBOL_EQUALS, group.score[SYMBOL_EQUALS]);
	}
	if (lineHasEquals) {
		if (BesideOtherEquals(equals, equals)) {
			return false;
		}
		SetUpReach(true);
	}

	// An anchor must be within reach of the pass's other tiles on one side or the other.
	int others = std::min(RackLeft(), passTiles) - (equalsLaid ? 1 : 0);
	if (others < 0 || (!equalsLaid && others == 0)) {
		return false;
	}
	bool joins = equalsLaid && square.required;
	int position = 0;
	while (position < freeCount && freeAt[position] < equals) {
		++position;
	}
	for (int f = position - 1; f >= 0 && f >= position - others && !joins; --f) {
		joins = squares[freeAt[f]].required;
	}
	int after = position + (equalsLaid ? 1 : 0);
	for (int f = after; f < freeCount && f < after + others && !joins; ++f) {
		joins = squares[freeAt[f]].required;
	}
	// Past the walls, where the count of free squares above does not look.
	return joins && ((equalsLaid && square.required) || CoverLeft(equals - 1) <= others || CoverRight(equals + 1) <= others);
}

void Search::ShapeOfRights(array<uint64_t> &shape) const
{
	int laid = equalsLaid ? 1 : 0;
	int tiles = std::max(0, std::min(RackLeft() - laid, passTiles - laid));
	shape.clear();
	shape.add((uint64_t)laid | (uint64_t)passLow << 8 | (uint64_t)passTiles << 16 | (uint64_t)tiles << 24 |
		(uint64_t)boardExponents.exponent << 32 | (uint64_t)boardExponents.shrinkingExponent << 40);
	// BuildRight bounds its sides by the left side's reach with each count of tiles left.
	for (int count = 0; count <= tiles; ++count) {
		int from = reach.Start(equalsAt, count);
		shape.add((uint64_t)reach.FreeSquares(from, equalsAt) |
			(uint64_t)(boardNumbers[equalsAt] - boardNumbers[from]) << 8 | (uint64_t)(from < equalsAt) << 16 |
			(uint64_t)(boardPlusMinus[equalsAt] > boardPlusMinus[from]) << 17 |
			(uint64_t)(boardTimesDivide[equalsAt] > boardTimesDivide[from]) << 18);
		AddBits(shape, boardLeastFrom[from]);
	}
	int end = reach.End(equalsAt + 1, tiles);
	for (int i = equalsAt + 1; i < end; ++i) {
		const LineSquare &square = squares[i];
		shape.add(square.tile ? 1ULL << 63 | (uint64_t)square.tile->GetSymbol() :
			square.cross->allowed | (uint64_t)square.required << 62);
	}
	shape.add(end == BOARD_SIZE ? 1 : 2);
	// KeepRight keeps a side that covers no required square only when the left side can.
	shape.add((uint64_t)LeftCover());
}

void Search::RetallyRights()
{
	for (RightEntry &entry : rights) {
		entry.tally = TallyOfRight(entry);
	}
}

Tally Search::TallyOfRight(const RightEntry &entry) const
{
	Tally tally;
	const SideTile *tile = rightTiles.begin() + entry.firstTile;
	for (int i = equalsAt + 1; i <= equalsAt + entry.endOffset; ++i) {
		const LineSquare &square = squares[i];
		if (square.tile) {
			tally.mainSum += square.tile->GetScore();
		} else {
			CountLaid(tally, square, tile->symbol, groups[tile->group].score[tile->symbol]);
			++tile;
		}
	}
	return tally;
}

Tally Search::TallyOfLeft(int start) const
{
	Tally tally;
	for (int i = start; i < equalsAt; ++i) {
		const LineSquare &square = squares[i];
		if (square.tile) {
			tally.mainSum += square.tile->GetScore();
		} else {
			CountLaid(tally, square, leftTiles[i]->GetSymbol(), leftTiles[i]->GetScore());
		}
	}
	return tally;
}

int32_t Search::EquationBound() const
{
	int laid = equalsLaid ? 1 : 0;
	int tiles = std::min(RackLeft() - laid, passTiles - laid);
	return Bound(equalsTally, equalsAt, equalsAt + 1, tiles, laid + tiles);
}

void Search::SortRights()
{
	// Sorted as small keys: the entries themselves move once.
	KeysByBucket(rights, RIGHT_BUCKETS, RightBucket, rightKeys, bucketStart);
	for (int count = 0; count <= MAX_PLAY_TILES; ++count) {
		bucketClasses[count] = 0;
		for (int errorClass = 0; errorClass < ERROR_CLASSES; ++errorClass) {
			int bucket = count * ERROR_CLASSES + errorClass;
			bucketClasses[count] |= (uint8_t)(bucketStart[bucket + 1] > bucketStart[bucket] ? 1 << errorClass : 0);
		}
	}
	for (int bucket = 0; bucket < RIGHT_BUCKETS; ++bucket) {
		// A large bucket takes a while: the time limit may pass meanwhile.
		if (OutOfTime(bucketStart[bucket + 1] - bucketStart[bucket] > 4096)) {
			return;
		}
		std::sort(rightKeys.begin() + bucketStart[bucket], rightKeys.begin() + bucketStart[bucket + 1], ByValue);
	}
	if (rights.length() > 4096 && OutOfTime(true)) {
		return;
	}
	// Each entry goes where its key went, cycle by cycle, in place: a second copy of every right
	// side would double the memory they take. A key whose index is its own place is done.
	for (unsigned k = 0; k < rightKeys.length(); ++k) {
		if (rightKeys[k].index == k) {
			continue;
		}
		RightEntry held = rights[k];
		unsigned to = k;
		while (rightKeys[to].index != k) {
			unsigned from = rightKeys[to].index;
			rights[to] = rights[from];
			rightKeys[to].index = to;
			to = from;
		}
		rights[to] = held;
		rightKeys[to].index = to;
	}
}

int32_t Search::EquationWork() const
{
	int tiles = std::min(RackLeft(), passTiles);
	int right = reach.FreeSquares(equalsAt + 1, reach.End(equalsAt + 1, tiles));
	int left = reach.FreeSquares(reach.Start(equalsAt, tiles), equalsAt);
	return 100 * std::max(left, right) + left + right;
}

void Search::SearchEquation()
{
	const LineSquare &square = squares[equalsAt];
	if (options.maxPlays == 0) {
		ShapeOfRights(shape);
	}
	if (equalsLaid) {
		TakeRackTile(equalsGroup);
	}
	int tiles = std::min(RackLeft(), passTiles - (equalsLaid ? 1 : 0));
	pairAsBuilt = options.maxPlays != 0 && reach.FreeSquares(reach.Start(equalsAt, tiles), equalsAt) <= SHORT_LEFT_TILES;
	CollectShortLefts(equalsLaid && square.required);
	if (pairAsBuilt) {
		if (shortLefts.length() > 0) {
			rightChunk = 0;
			rightChunks = 1;
			rightsFull = false;
			rightTiles.clear();
			SpreadLeftsWithin();
			BuildRight(equalsAt + 1, RightSide(), Tally(), false);
		}
		pairAsBuilt = false;
	} else {
		MatchRightChunks(square);
	}
	if (equalsLaid) {
		PutBackRackTile(equalsGroup);
	}
}

void Search::MatchRightChunks(const LineSquare &square)
{
	// The right sides are built and matched a share at a time when they would take too much
	// memory at once (InRightChunk tells the shares apart); a share too large is split in four.
	struct Chunk
	{
		int chunk;
		int chunks;
	};
	array<Chunk> waiting;
	waiting.add(Chunk{ 0, 1 });
	while (waiting.length() > 0 && !stopped) {
		Chunk next = waiting[waiting.length() - 1];
		waiting.removeAt(waiting.length() - 1);
		rightChunk = next.chunk;
		rightChunks = next.chunks;
		rightsFull = false;
		MatchRightChunk(square);
		if (!rightsFull) {
			continue;
		}
		if (next.chunks >= MAX_CHUNKS) {
			// The sides that begin with the same few tiles are more than memory holds: the search
			// gives up.
			stopped = true;
			shared.stopped = true;
			break;
		}
		for (int share = 0; share < 4; ++share) {
			waiting.add(Chunk{ next.chunk + share * next.chunks, 4 * next.chunks });
		}
	}
}

void Search::CollectShortLefts(bool covered)
{
	for (int tiles = 0; tiles <= SHORT_LEFT_TILES; ++tiles) {
		shortLeftValues[tiles].clear();
		shortLeftError[tiles] = 0.0;
		shortLeftLargest[tiles] = 0.0;
		shortLeftLeast[tiles] = HUGE_VAL;
		shortLeftWild[tiles] = false;
	}
	shortLefts.clear();
	shortLeftTiles.clear();
	Fill(leftsWithin, restChoices, SizeRange{ -1.0, HUGE_VAL });
	leftsWithinSpread = false;
	collectingLefts = true;
	BuildLeft(equalsAt - 1, LeftSide(), Tally(), covered);
	collectingLefts = false;
	if (leftSizesByRest.length() != restChoices) {
		leftSizesByRest.clear();
		for (unsigned i = 0; i < restChoices; ++i) {
			leftSizesByRest.add(LeftSizes{ 0.0, 0.0, 0 });
		}
	}
	++leftSizesStamp;
	SortShortLefts();
	// Listed by the tiles each lays; a side of fewer tiles counts for more.
	for (int tiles = 0; tiles <= SHORT_LEFT_TILES; ++tiles) {
		array<double> &values = shortLeftValues[tiles];
		std::sort(values.begin(), values.end());
		if (tiles > 0) {
			// Sorted already: merged, not sorted again.
			const array<double> &fewer = shortLeftValues[tiles - 1];
			mergedValues.clear();
			const double *a = fewer.begin();
			const double *b = values.begin();
			while (a < fewer.end() || b < values.end()) {
				mergedValues.add(b == values.end() || (a < fewer.end() && *a < *b) ? *a++ : *b++);
			}
			values.swap(mergedValues);
			shortLeftError[tiles] = std::max(shortLeftError[tiles], shortLeftError[tiles - 1]);
			shortLeftLargest[tiles] = std::max(shortLeftLargest[tiles], shortLeftLargest[tiles - 1]);
			shortLeftLeast[tiles] = std::min(shortLeftLeast[tiles], shortLeftLeast[tiles - 1]);
			shortLeftWild[tiles] = shortLeftWild[tiles] || shortLeftWild[tiles - 1];
		}
	}
	// Only a listing of every play takes over right sides by their shape.
	if (options.maxPlays != 0) {
		return;
	}
	for (int tiles = 0; tiles <= SHORT_LEFT_TILES; ++tiles) {
		for (double figure : { shortLeftError[tiles], shortLeftLargest[tiles], shortLeftLeast[tiles] }) {
			AddBits(shape, figure);
		}
		shape.add((uint64_t)shortLeftValues[tiles].length() << 1 | (uint64_t)shortLeftWild[tiles]);
	}
	for (double value : shortLeftValues[SHORT_LEFT_TILES]) {
		AddBits(shape, value);
	}
	// The sizes by the tiles, before they are spread, tell the spread ones: only the few made.
	for (unsigned i = 0; i < leftsWithin.length(); ++i) {
		if (leftsWithin[i].largest >= 0.0) {
			shape.add(i);
			AddBits(shape, leftsWithin[i].largest);
			AddBits(shape, leftsWithin[i].least);
		}
	}
}

void Search::SpreadLeftsWithin()
{
	if (!leftsWithinSpread) {
		SpreadToMoreTiles(leftsWithin, [](SizeRange a, const SizeRange &b) {
			return SizeRange{ std::max(a.largest, b.largest), std::min(a.least, b.least) };
		});
		leftsWithinSpread = true;
	}
}

void Search::SortShortLefts()
{
	// The wild ones in a bucket of their own, which is not sorted.
	KeysByBucket(shortLefts, SHORT_LEFT_BUCKETS + 1, [](const ShortLeft &left) {
		return left.wild ? (int)SHORT_LEFT_BUCKETS : left.tiles * ERROR_CLASSES + left.errorClass;
	}, shortLeftKeys, shortLeftStart);
	for (int b = 0; b < SHORT_LEFT_BUCKETS; ++b) {
		std::sort(shortLeftKeys.begin() + shortLeftStart[b], shortLeftKeys.begin() + shortLeftStart[b + 1], ByValue);
	}
}

void Search::NoteShortLeft(const LeftSide &side, const Tally &tally, bool covered, int start)
{
	double error = 0.0;
	double value = side.Value(error);
	if (!evaluator.GetAllowNegative() && value < -error) {
		return;
	}
	bool wild = !(fabs(value) < kWildValue);
	// Too many to hold, they are listed by their values only, as for the other equations.
	if (pairAsBuilt && shortLefts.length() >= shortLeftLimit) {
		pairAsBuilt = false;
		shortLefts.clear();
		shortLeftTiles.clear();
	}
	if (pairAsBuilt) {
		Usage own = LaidUsage(false);
		shortLefts.add(ShortLeft{ value, error, LaidUsage(true), tally, shortLeftTiles.length(), own.Groups(), (uint8_t)laidCount,
			(uint8_t)(wild ? 0 : ErrorClass(value, error)), (uint8_t)start, covered, wild });
		for (int i = 0; i < laidCount; ++i) {
			const LaidTile &tile = laid[i];
			shortLeftTiles.add(SideTile{ (uint8_t)(equalsAt - tile.square), tile.group, tile.symbol });
		}
	}
	if (restChoices != 0) {
		// The side's tiles are those the rack lacks, but for the equal sign it gave.
		unsigned index = wholeRackChoice - RackChoice() - (equalsLaid ? restStride[equalsGroup] : 0);
		SizeRange &within = leftsWithin[index];
		within.largest = std::max(within.largest, wild ? HUGE_VAL : fabs(value) + error);
		within.least = std::min(within.least, wild ? 0.0 : std::max(0.0, fabs(value) - error));
	}
	if (wild) {
		shortLeftWild[laidCount] = true;
		return;
	}
	shortLeftValues[laidCount].add(value);
	shortLeftError[laidCount] = std::max(shortLeftError[laidCount], error);
	shortLeftLargest[laidCount] = std::max(shortLeftLargest[laidCount], fabs(value) + error);
	shortLeftLeast[laidCount] = std::min(shortLeftLeast[laidCount], std::max(0.0, fabs(value) - error));
}

bool Search::ShortLeftNear(int tiles, double value, double error) const
{
	if (tiles < 0) {
		return false;
	}
	// No other left side counts.
	if (pairAsBuilt) {
		tiles = std::min(tiles, (int)SHORT_LEFT_TILES);
	}
	if (tiles > SHORT_LEFT_TILES || shortLeftWild[tiles] || !(fabs(value) < kWildValue)) {
		return true;
	}
	// As SidesMeet pairs them: within the tolerance, their errors and single precision's share
	// of both sizes (the left side's no larger than this side's and the distance).
	double reach = (kSideTolerance + error + shortLeftError[tiles] + 2.0 * kRoundingShare * fabs(value)) /
		(1.0 - kRoundingShare) * (1.0 + 1e-12);
	const array<double> &values = shortLeftValues[tiles];
	const double *first = FirstNotBelow(values.begin(), values.end(), value - reach);
	return first != values.end() && *first <= value + reach;
}

void Search::MeetShortLefts(const RightEntry &right, int leftTiles)
{
	auto pair = [&](const ShortLeft &left) {
		TryPair(LeftPart{ left.tally, left.used, left.tiles, left.start, left.covered, true,
					shortLeftTiles.begin() + left.firstTile },
			right);
	};
	// Only left sides that bring the play to the pass's counts, of tiles this side left in the
	// rack (groups it used up are none of theirs).
	int laidHere = laidCount + (equalsLaid ? 1 : 0);
	bool wild = !(fabs(right.value) < kWildValue);
	double reach[ERROR_CLASSES] = {};
	if (!wild) {
		ClassReaches(right.value, right.error, shortLeftError[SHORT_LEFT_TILES], reach);
	}
	uint16_t usedUp = emptyGroups;
	int firstBucket = std::max(0, passLow - laidHere) * ERROR_CLASSES;
	for (int b = firstBucket; b < (leftTiles + 1) * ERROR_CLASSES && !stopped; ++b) {
		const SideKey *first = shortLeftKeys.begin() + shortLeftStart[b];
		const SideKey *end = shortLeftKeys.begin() + shortLeftStart[b + 1];
		double most = right.value + reach[b % ERROR_CLASSES];
		if (!wild) {
			first = std::lower_bound(first, end, right.value - reach[b % ERROR_CLASSES],
				[](const SideKey &key, double value) { return key.value < value; });
		}
		for (const SideKey *key = first; key < end && (wild || key->value <= most) && !OutOfTime(); ++key) {
			const ShortLeft &left = shortLefts[key->index];
			if (!(left.groups & usedUp) && (wild || SidesMeet(left.value, left.error, right.value, right.error))) {
				pair(left);
			}
		}
	}
	for (unsigned k = shortLeftStart[SHORT_LEFT_BUCKETS]; k < shortLeftKeys.length() && !stopped; ++k) {
		pair(shortLefts[shortLeftKeys[k].index]);
	}
}

void Search::FindLargestWithin()
{
	Fill(rightsWithin, restChoices, RightsWithin{ -1.0, ValueCells{ { 0, 0, 0, 0 } } });
	// Only the best-play search bounds a left side by the points of the right sides.
	bool points = options.maxPlays != 0;
	Fill(bestWithin, points ? restChoices : 0, Tally());
	for (const RightEntry &right : rights) {
		unsigned index = RestIndex(right.used);
		if (points) {
			AddBest(bestWithin[index], right.tally);
		}
		RightsWithin &within = rightsWithin[index];
		within.largest = std::max(within.largest, fabs(right.value) < kWildValue ? fabs(right.value) + right.error : HUGE_VAL);
		if (right.errorClass == 0 && fabs(right.value) < kCellLimit) {
			unsigned bit = CellBit(floor(right.value * kCellsPerUnit));
			within.cells.bits[bit >> 6] |= 1ULL << (bit & 63);
		}
	}
	SpreadToMoreTiles(rightsWithin, [](RightsWithin a, const RightsWithin &b) {
		a.largest = std::max(a.largest, b.largest);
		for (int w = 0; w < 4; ++w) {
			a.cells.bits[w] |= b.cells.bits[w];
		}
		return a;
	});
	SpreadToMoreTiles(bestWithin, [](Tally a, const Tally &b) {
		AddBest(a, b);
		return a;
	});
}

bool Search::CellsMayPair(double value, double error) const
{
	// As MatchBucket pairs them, for a right side of the first class below kCellLimit in size; a
	// left side near that size may pair with the larger ones left out.
	if (!(fabs(value) < kCellLimit - 1.0)) {
		return true;
	}
	double reach = (kSideTolerance + error + ClassError(0, kCellLimit) + kRoundingShare * (fabs(value) + kCellLimit)) *
		(1.0 + 1e-9) + 1e-12;
	double low = floor((value - reach) * kCellsPerUnit);
	double high = floor((value + reach) * kCellsPerUnit);
	if (high - low > 2.0) {
		return true;
	}
	const ValueCells &cells = rightsWithin[RackChoice()].cells;
	for (double cell = low; cell <= high; cell += 1.0) {
		unsigned bit = CellBit(cell);
		if (cells.bits[bit >> 6] & (1ULL << (bit & 63))) {
			return true;
		}
	}
	return false;
}

template <class Entry, class Combine>
void Search::SpreadToMoreTiles(array<Entry> &table, Combine combine) const
{
	// Each group's count in turn: the entry with one tile fewer of it counts for the one with one
	// more.
	// The table runs through the choices of each group's count in blocks of (count + 1) * stride
	// entries, one stride of them for each count from 0 up: the counts of the whole rack, which
	// the next group's stride holds, not those left now (an equal sign laid is out of the rack).
	Entry *entries = table.begin();
	unsigned length = table.length();
	for (int group = 0; group < groupCount && length > 0; ++group) {
		unsigned stride = restStride[group];
		unsigned block = group + 1 < groupCount ? restStride[group + 1] : length;
		for (unsigned first = 0; first < length; first += block) {
			for (unsigned i = first + stride; i < first + block; ++i) {
				entries[i] = combine(entries[i], entries[i - stride]);
			}
		}
	}
}

void Search::MatchRightChunk(const LineSquare &square)
{
	// Listing every play, an equal sign of the shape of the last one takes over its right sides.
	// (Only the best plays wanted, each equal sign's bounds cut its right sides its own way.)
	if (options.maxPlays == 0 && rightsHeld && rightChunks == 1 && shape.length() == heldShape.length() &&
		std::equal(shape.begin(), shape.end(), heldShape.begin())) {
		RetallyRights();
		if (rights.length() > 0 && !stopped) {
			BuildLeft(equalsAt - 1, LeftSide(), Tally(), equalsLaid && square.required);
		}
		return;
	}
	rightsHeld = false;
	rightRangeMade = false;
	rights.clear();
	rightTiles.clear();
	wildRights.clear();
	largestRightError = 0.0;
	for (Tally &best : rightBest) {
		best = Tally();
	}
	SpreadLeftsWithin();
	BuildRight(equalsAt + 1, RightSide(), Tally(), false);
	if (rights.length() > 0 && !stopped && !rightsFull) {
		SortRights();
	}
	if (rights.length() > 0 && !stopped && !rightsFull) {
		blockGroups.clear();
		rightValues.clear();
		for (double &largest : largestRight) {
			largest = 0.0;
		}
		coveringRightTiles = NEVER_COVERS;
		for (unsigned i = 0; i < rights.length(); ++i) {
			rightValues.add(rights[i].value);
			if (rights[i].covered) {
				coveringRightTiles = std::min(coveringRightTiles, (int)rights[i].tileCount);
			}
			double &largest = largestRight[rights[i].tileCount];
			largest = std::max(largest, fabs(rights[i].value) + rights[i].error);
			if (!(fabs(rights[i].value) < kWildValue)) {
				wildRights.add(i);
			}
			if (i % RIGHT_BLOCK == 0) {
				blockGroups.add(rights[i].groups);
			} else {
				blockGroups[i / RIGHT_BLOCK] &= rights[i].groups;
			}
		}
		if (restChoices != 0) {
			FindLargestWithin();
		}
		for (int count = 1; count <= MAX_PLAY_TILES; ++count) {
			largestRight[count] = std::max(largestRight[count], largestRight[count - 1]);
			AddBest(rightBest[count], rightBest[count - 1]);
		}
		BuildLeft(equalsAt - 1, LeftSide(), Tally(), equalsLaid && square.required);
	}
	if (options.maxPlays == 0 && !stopped && !rightsFull && rightChunks == 1) {
		rightsHeld = true;
		heldShape = shape;
	}
}

template <class Side, class Grow, class Carry>
void Search::LayEachRackTile(int at, const Side &side, const Tally &tally, Grow grow, Carry carry)
{
	if (OutOfTime()) {
		return;
	}
	// Listing every play, the points wait until a side is kept or pairs: a loop of its own, which
	// does not even work them out to throw them away.
	if (tallyLater) {
		LayEachRackTileCounting<false>(at, side, tally, grow, carry);
	} else {
		LayEachRackTileCounting<true>(at, side, tally, grow, carry);
	}
}

template <bool countPoints, class Side, class Grow, class Carry>
void Search::LayEachRackTileCounting(int at, const Side &side, const Tally &tally, Grow grow, Carry carry)
{
	const LineSquare &square = squares[at];
	int kind = neighbours.Kind(side);
	SymbolMask allowed = square.cross->allowed & ~kEquals & neighbours.kinds[kind];
	// Only the groups with tiles left that can go there; emptyGroups is as it was whenever the loop
	// goes on.
	for (unsigned present = ~emptyGroups & groupsAfter[at][kind]; present && !stopped; present &= present - 1) {
		int g = __builtin_ctz(present);
		RackGroup &group = groups[g];
		SymbolMask choices = group.shows & allowed;
		// The tile leaves the rack only once one of its symbols grows the side.
		bool taken = false;
		while (choices && !stopped) {
			int symbol = TakeSymbol(choices);
			Side grown = side;
			if (!grow(grown, symbol)) {
				continue;
			}
			if (!taken) {
				TakeRackTile(g);
				taken = true;
			}
			laid[laidCount++] = LaidTile{ (uint8_t)at, (uint8_t)g, (uint8_t)symbol };
			if (!countPoints) {
				carry(g, symbol, grown, tally, square.required);
			} else {
				Tally next = tally;
				CountLaid(next, square, symbol, group.score[symbol]);
				carry(g, symbol, grown, next, square.required);
			}
			--laidCount;
		}
		if (taken) {
			PutBackRackTile(g);
		}
	}
}

void Search::BuildRightOverTiles(int at, const RightSide &side, const Tally &tally, bool covered)
{
	RightSide grown = side;
	Tally more = tally;
	while (at < BOARD_SIZE && squares[at].tile) {
		const Tile &tile = *squares[at].tile;
		if (!grown.Append(tile.GetSymbol())) {
			return;
		}
		more.mainSum += tile.GetScore();
		++at;
	}
	ExtendRight(at, grown, more, covered);
}

Tally Search::RightBestFor(int tiles) const
{
	Tally best = rightBest[tiles];
	if (restChoices != 0) {
		// The right sides of at most tiles and those of the tiles left: a figure of both sets is
		// at most the least of their two.
		const Tally &within = bestWithin[RackChoice()];
		best.mainSum = std::min(best.mainSum, within.mainSum);
		best.multiplier = std::min(best.multiplier, within.multiplier);
		best.crossPoints = std::min(best.crossPoints, within.crossPoints);
	}
	return best;
}

Search::LeftSizes Search::LeftSizesLeft(int tiles)
{
	LeftSizes *known = nullptr;
	if (restChoices != 0) {
		known = &leftSizesByRest[RackChoice()];
		if (known->stamp == leftSizesStamp) {
			return *known;
		}
	}
	int leftFrom = reach.Start(equalsAt, tiles);
	SideSupply supply = Supply(tiles, leftFrom, equalsAt);
	LeftSizes left{ LargestSide(supply.numbers, supply.exponent), LeastLeftSize(supply, leftFrom), leftSizesStamp };
	// The left sides that can still complete this one are few and known.
	int shortTiles = ShortTiles(tiles);
	if (shortTiles <= SHORT_LEFT_TILES && !shortLeftWild[shortTiles]) {
		left.largest = NoShortLeft(tiles) ? -1.0 : std::min(left.largest, shortLeftLargest[shortTiles]);
		left.least = std::max(left.least, shortLeftLeast[shortTiles]);
	}
	// So are those the tiles the rack has left can make, when they are few (or when only short left
	// sides count).
	if (restChoices != 0 && (RackLeft() <= SHORT_LEFT_TILES || pairAsBuilt) && left.largest >= 0.0) {
		const SizeRange &within = leftsWithin[RackChoice()];
		left.largest = within.largest < 0.0 ? -1.0 : std::min(left.largest, within.largest);
		left.least = std::max(left.least, within.least);
	}
	if (known) {
		*known = left;
	}
	return left;
}

void Search::ExtendRight(int at, const RightSide &side, const Tally &tally, bool covered)
{
	// Whatever the left side: its tiles come out of the same rack.
	int laidHere = laidCount + (equalsLaid ? 1 : 0);
	int tiles = std::min(RackLeft(), passTiles - laidHere);
	if (collectingRest) {
		if (side.CanEnd()) {
			double error = 0.0;
			double value = side.Value(error);
			NoteRestSide(value, error);
		}
		if (at < BOARD_SIZE && tiles > 0) {
			LayEachRackTile(at, side, tally, [](RightSide &grown, int symbol) { return grown.AppendNeighbour(symbol); },
				[&](int, int, const RightSide &grown, const Tally &next, bool) { BuildRight(at + 1, grown, next, false); });
		}
		return;
	}
	// A play covers a required square: this side, or the left side with the tiles this one leaves.
	if (!covered && CoverRight(at) > tiles && LeftCover() > tiles) {
		return;
	}
	// No left side can be as large as what this side has become, or as small (known by the tiles
	// left, so asked before the points).
	LeftSizes left = LeftSizesLeft(tiles);
	if (left.largest < 0.0) {
		return;
	}
	if (Bounded() && Bound(tally + equalsTally, equalsAt, at, tiles, laidHere + tiles) < Threshold()) {
		return;
	}
	double leftLargest = left.largest;
	double leftLeast = left.least;
	// What the squares ahead offer is worked out only where the cheaper figures leave it open.
	if (!(side.LeastSizeCeiling() <= leftLargest) || side.chainOp == SYMBOL_DIVIDE) {
		SideSupply rest = Supply(tiles, at, reach.End(at, tiles));
		if (TooLarge(side.LeastSize(rest), leftLargest)) {
			return;
		}
		double most = side.MostSize(rest);
		if (most < HUGE_VAL && TooLarge(leftLeast, most)) {
			return;
		}
	}
	// A share keeps the sides whose first few tiles (their choices among the tiles that could go
	// there) make a key of its own: key % rightChunks == rightChunk.
	if (side.CanEnd() && InRightChunk(std::min(laidCount, (int)CHUNK_TILES))) {
		KeepRight(side, tally, covered, at - 1);
	}
	if (at >= BOARD_SIZE || tiles <= 0 || rightsFull || !RestMayMatch(side, at, tiles)) {
		return;
	}
	// A tile more would leave too few for any left side (LeftSizesLeft would say so at once).
	if (NoShortLeft(tiles - 1)) {
		return;
	}
	int choice = 0;
	LayEachRackTile(at, side, tally, [](RightSide &grown, int symbol) { return grown.AppendNeighbour(symbol); },
		[&](int, int, const RightSide &grown, const Tally &next, bool required) {
			if (laidCount <= CHUNK_TILES) {
				rightPath[laidCount - 1] = choice++;
			}
			// Past the key's tiles, a side of another share leads only to sides of that share.
			if (!rightsFull && (laidCount != CHUNK_TILES || InRightChunk(CHUNK_TILES))) {
				BuildRight(at + 1, grown, next, covered || required);
			}
		});
}

bool Search::InRightChunk(int tiles) const
{
	if (rightChunks == 1) {
		return true;
	}
	uint64_t key = 0;
	for (int i = 0; i < tiles; ++i) {
		key = key * 1009 + (uint64_t)rightPath[i] + 1;
	}
	return key % (uint64_t)rightChunks == (uint64_t)rightChunk;
}

void Search::KeepRight(const RightSide &side, const Tally &tally, bool covered, int end)
{
	if (!pairAsBuilt && rights.length() >= rightsLimit) {
		rightsFull = true;
		return;
	}
	RightEntry entry;
	entry.value = side.Value(entry.error);
	entry.errorClass = (uint8_t)ErrorClass(entry.value, entry.error);
	// The board refuses a negative side unless the tile set allows it.
	if (!evaluator.GetAllowNegative() && entry.value < -entry.error) {
		return;
	}
	// The left sides of the tiles this one leaves: none has about its value.
	int laidHere = laidCount + (equalsLaid ? 1 : 0);
	int leftTiles = std::min(RackLeft(), passTiles - laidHere);
	if (!ShortLeftNear(leftTiles, entry.value, entry.error)) {
		return;
	}
	if (pairAsBuilt) {
		leftTiles = std::min(leftTiles, (int)SHORT_LEFT_TILES);
	}
	if (!covered && LeftCover() > leftTiles) {
		return;
	}
	// Ended here, the side can gain points only from a left side; the bound on the way here also
	// counted squares beyond its end. Sides dropped now are not sorted, held or met by every left.
	if (Bounded() && !tallyLater &&
		Bound(tally + equalsTally, equalsAt, -1, leftTiles, laidHere + leftTiles) < Threshold()) {
		return;
	}
	entry.used = LaidUsage(false);
	entry.groups = entry.used.Groups();
	entry.firstTile = rightTiles.length();
	entry.tileCount = (uint8_t)laidCount;
	entry.endOffset = (uint8_t)(end - equalsAt);
	entry.covered = covered;
	for (int i = 0; i < laidCount; ++i) {
		const LaidTile &tile = laid[i];
		rightTiles.add(SideTile{ (uint8_t)(tile.square - equalsAt), tile.group, tile.symbol });
	}
	entry.tally = tallyLater ? TallyOfRight(entry) : tally;
	if (pairAsBuilt) {
		MeetShortLefts(entry, leftTiles);
		while (rightTiles.length() > entry.firstTile) {
			rightTiles.removeAt(rightTiles.length() - 1);
		}
		return;
	}
	largestRightError = std::max(largestRightError, entry.error);
	// Each count's best is carried to the larger counts once the sides are built.
	AddBest(rightBest[laidCount], entry.tally);
	rights.add(entry);
}

void Search::BuildLeftOverTiles(int at, const LeftSide &side, const Tally &tally, bool covered)
{
	LeftSide grown = side;
	Tally more = tally;
	while (at >= 0 && squares[at].tile) {
		const Tile &tile = *squares[at].tile;
		if (!grown.Prepend(tile.GetSymbol())) {
			return;
		}
		more.mainSum += tile.GetScore();
		leftTiles[at] = &tile;
		--at;
	}
	ExtendLeft(at, grown, more, covered);
}

void Search::ExtendLeft(int at, const LeftSide &side, const Tally &tally, bool covered)
{
	// Some tiles the rack has left may belong to the right side this one is matched with.
	int laidHere = laidCount + (equalsLaid ? 1 : 0);
	int tiles = std::min(RackLeft(), passTiles - laidHere);
	if (collectingRest) {
		if (side.CanStart()) {
			double error = 0.0;
			double value = side.Value(error);
			NoteRestSide(value, error);
		}
	} else if (collectingLefts) {
		// Searching for the best plays, a left side whose plays cannot score enough pairs with no
		// right side: it is neither held nor counted in their bounds, nor grown.
		if (Bounded() && Bound(tally + equalsTally, at + 1, equalsAt + 1, tiles, laidHere + tiles) < Threshold()) {
			return;
		}
		if (side.CanStart()) {
			NoteShortLeft(side, tally, covered, at + 1);
		}
		tiles = std::min(tiles, SHORT_LEFT_TILES - laidCount);
	} else {
		if (Bounded() && Bound(tally + equalsTally + RightBestFor(tiles), at + 1, -1, tiles, laidHere + tiles) < Threshold()) {
			return;
		}
		// A play covers a required square: this side, or a right side of the tiles this one leaves.
		if (!covered && CoverLeft(at) > tiles && coveringRightTiles > tiles) {
			return;
		}
		// No right side is as large as what this side has become, or none at all can be made of
		// the tiles it leaves.
		double largest = wildRights.length() == 0 ? largestRight[std::max(tiles, 0)] : HUGE_VAL;
		if (restChoices != 0) {
			double within = rightsWithin[RackChoice()].largest;
			if (within < 0.0) {
				return;
			}
			largest = std::min(largest, within);
		}
		if (largest < HUGE_VAL && !(side.LeastSizeCeiling() <= largest) &&
			TooLarge(side.LeastSize(Supply(tiles, reach.Start(at + 1, tiles), at + 1)), largest)) {
			return;
		}
		if (side.CanStart()) {
			MatchLeft(side, tally, covered, at + 1);
		}
		if (!RestMayMatch(side, at, tiles)) {
			return;
		}
	}
	if (at < 0 || tiles <= 0) {
		return;
	}
	// The neighbours the side's first tile may have are all the symbols tried.
	LayEachRackTile(at, side, tally, [](LeftSide &grown, int symbol) { return grown.PrependNeighbour(symbol); },
		[&](int group, int symbol, const LeftSide &grown, const Tally &next, bool required) {
			leftTiles[at] = &groups[group].shown[symbol];
			BuildLeft(at - 1, grown, next, covered || required);
		});
}

const RestList *Search::RestSides(RestWay way, int at)
{
	if (restLists.length() == 0) {
		for (unsigned i = 0; i < REST_WAYS * BOARD_SIZE * restChoices; ++i) {
			restLists.add(RestList{ 0, 0, 0 });
		}
	}
	RestList &list = restLists[((unsigned)way * BOARD_SIZE + (unsigned)at) * restChoices + RackChoice()];
	if (list.stamp != restStamp) {
		if (restSides.length() >= restLimit) {
			return nullptr;
		}
		// Listed from here: the rack is as the side asking leaves it.
		list.stamp = restStamp;
		list.first = restSides.length();
		collectingRest = true;
		restOverflow = false;
		restBase = laidCount;
		if (way == REST_BEFORE) {
			BuildLeft(at, LeftSide(), Tally(), false);
		} else {
			RightSide rest;
			rest.termSign = way == REST_AFTER_MINUS ? -1 : 1;
			BuildRight(at, rest, Tally(), false);
		}
		collectingRest = false;
		list.count = restOverflow ? UINT32_MAX : restSides.length() - list.first;
	}
	return list.count == UINT32_MAX ? nullptr : &list;
}

void Search::NoteRestSide(double value, double error)
{
	if (restSides.length() >= restLimit) {
		restOverflow = true;
		return;
	}
	restSides.add(RestSide{ value, (float)(error * 1.001), (uint8_t)(laidCount - restBase) });
}

bool Search::RestMayMatch(const LeftSide &side, int at, int tiles)
{
	// Worth it where the rest can be a few tiles (more take long to list, and are met less often
	// again); the lists hold sides of every count the rack has left, so the pass must not limit
	// them further.
	if (side.numberTiles != 0 || !(side.first == SYMBOL_ADD || side.first == SYMBOL_SUBTRACT) || at < 0 ||
		tiles < 2 || tiles > REST_TILES || tiles != RackLeft() || restChoices == 0 || wildRights.length() > 0) {
		return true;
	}
	const RestList *list = RestSides(REST_BEFORE, at);
	if (!list) {
		return true;
	}
	if (!rightRangeMade) {
		rightRange.Clear();
		// The rest lays at least one of the tiles left.
		for (const RightEntry &right : rights) {
			if (right.tileCount < REST_TILES) {
				rightRange.Add(right.value, right.tileCount);
			}
		}
		rightRange.Finish();
		rightRangeMade = true;
	}
	// The whole side's value is the rest's plus this one's; its error bound is at most the rest's
	// and what this side's terms add to it (each of the rest's terms is summed with this one).
	double shift = side.suffix;
	double known = side.ErrorInFront();
	for (unsigned i = list->first; i < list->first + list->count; ++i) {
		const RestSide &rest = restSides[i];
		double value = rest.value + shift;
		if (!(fabs(value) < kWildValue)) {
			return true;
		}
		// As MatchBucket pairs them, with room to spare.
		double reach = (kSideTolerance + rest.error + known + largestRightError + 2.0 * kRoundingShare * fabs(value)) *
			1.001 + 1e-9 * (fabs(value) + 1.0);
		if (rightRange.AnyWithin(value - reach, value + reach, tiles - rest.tiles)) {
			return true;
		}
	}
	return false;
}

bool Search::RestMayMatch(const RightSide &side, int at, int tiles)
{
	if (side.numberTiles != 0 || !(side.last == SYMBOL_ADD || side.last == SYMBOL_SUBTRACT) || at >= BOARD_SIZE ||
		tiles < 2 || tiles > REST_TILES || tiles != RackLeft() || restChoices == 0) {
		return true;
	}
	const RestList *list = RestSides(side.last == SYMBOL_ADD ? REST_AFTER : REST_AFTER_MINUS, at);
	if (!list) {
		return true;
	}
	// As KeepRight keeps the sides it ends in: the short left sides of the tiles they leave.
	double known = side.ErrorAfter();
	for (unsigned i = list->first; i < list->first + list->count; ++i) {
		const RestSide &rest = restSides[i];
		if (ShortLeftNear(tiles - rest.tiles, side.sum + rest.value, (rest.error + known) * 1.001)) {
			return true;
		}
	}
	return false;
}

void Search::MatchLeft(const LeftSide &side, const Tally &tally, bool covered, int start)
{
	double error = 0.0;
	double value = side.Value(error);
	if (!evaluator.GetAllowNegative() && value < -error) {
		return;
	}
	LeftPart left{ tally, Usage(), laidCount, start, covered, false, nullptr };
	if (!(fabs(value) < kWildValue)) {
		for (const RightEntry &right : rights) {
			TryPair(left, right);
		}
		return;
	}
	// Groups whose every tile this side (with a laid equal sign) uses: no right side may use them.
	uint16_t usedUp = emptyGroups;
	// Only right sides that bring the play to the pass's counts can pair with this side.
	// They lay only tiles this side left in the rack.
	int laidHere = laidCount + (equalsLaid ? 1 : 0);
	int most = std::min(passTiles - laidHere, RackLeft());
	// A right side of a class within reach is at most reach larger than this one, and so is its
	// error.
	double reach[ERROR_CLASSES];
	ClassReaches(value, error, largestRightError, reach);
	// Most left sides are near no right side the tiles left can make: the first class, which holds
	// most right sides, is searched only when the cells say it may hold one.
	uint8_t classes = restChoices != 0 && !CellsMayPair(value, error) ? 0xFE : 0xFF;
	for (int needed = std::max(0, passLow - laidHere); needed <= most; ++needed) {
		if (bucketClasses[needed] & classes) {
			MatchBucket(needed, classes, reach, value, error, usedUp, left);
		}
	}
	for (unsigned index : wildRights) {
		TryPair(left, rights[index]);
	}
}

void Search::MatchBucket(int needed, uint8_t classes, const double *reach, double value, double error,
	uint16_t usedUp, const LeftPart &left)
{
	const unsigned *bucket = bucketStart + needed * ERROR_CLASSES;
	const double *values = rightValues.begin();
	for (classes &= bucketClasses[needed]; classes; classes &= classes - 1) {
		int errorClass = __builtin_ctz(classes);
		// The values alone, packed, make the search touch less memory; most buckets hold no value
		// near this one at all.
		const double *low = values + bucket[errorClass];
		const double *high = values + bucket[errorClass + 1];
		double least = value - reach[errorClass];
		double most = value + reach[errorClass];
		if (most < low[0] || least > high[-1]) {
			continue;
		}
		const RightEntry *first = rights.begin() + (FirstNotBelow(low, high, least) - values);
		const RightEntry *end = rights.begin() + bucket[errorClass + 1];
		for (const RightEntry *right = first; right < end && right->value <= most; ++right) {
			unsigned index = (unsigned)(right - rights.begin());
			if (index % RIGHT_BLOCK == 0 && (blockGroups[index / RIGHT_BLOCK] & usedUp)) {
				right += RIGHT_BLOCK - 1;
				continue;
			}
			if (OutOfTime()) {
				return;
			}
			if (right->groups & usedUp) {
				continue;
			}
			if (SidesMeet(value, error, right->value, right->error)) {
				TryPair(left, *right);
			}
		}
	}
}

void Search::TryPair(const LeftPart &left, const RightEntry &right)
{
	int laidLeft = left.tiles;
	int count = laidLeft + right.tileCount + (equalsLaid ? 1 : 0);
	if (count < passLow || count > passTiles || !(left.covered || right.covered) || count < minimumTiles ||
		!FitsIn(left.held ? left.used : LaidUsage(true), right.used, rackUsage)) {
		return;
	}
	Tally tally = (tallyLater ? TallyOfLeft(left.start) : left.tally) + equalsTally + right.tally;
	tally.mainEquals = true;
	int32_t score = tally.crossPoints + MainPoints(tally, count, equalsLaid);
	// Known before the line is read: whether the play could be kept at all.
	if (score < Threshold()) {
		return;
	}
	++linesExamined;
	// A short left side held goes where the one being built keeps its tiles (no left side is
	// being built meanwhile).
	const LaidTile *leftLaid = laid;
	LaidTile heldLaid[SHORT_LEFT_TILES];
	if (left.held) {
		for (int i = left.start; i < equalsAt; ++i) {
			leftTiles[i] = squares[i].tile;
		}
		for (int i = 0; i < laidLeft; ++i) {
			const SideTile &tile = left.heldTiles[i];
			heldLaid[i] = LaidTile{ (uint8_t)(equalsAt - tile.offset), tile.group, tile.symbol };
			leftTiles[equalsAt - tile.offset] = &groups[tile.group].shown[tile.symbol];
		}
		leftLaid = heldLaid;
	}
	mainLine.clear();
	for (int i = left.start; i < equalsAt; ++i) {
		mainLine.add(*leftTiles[i]);
	}
	mainLine.add(*equalsTile);
	// A right side of the board's tiles alone lays nothing: its tiles may not even be in the list.
	const SideTile *tile = rightTiles.begin() + right.firstTile;
	for (int i = equalsAt + 1; i <= equalsAt + right.endOffset; ++i) {
		if (squares[i].tile) {
			mainLine.add(*squares[i].tile);
		} else {
			mainLine.add(groups[tile->group].shown[tile->symbol]);
			++tile;
		}
	}
	if (evaluator.Evaluate(mainLine, false) != ERROR_NONE) {
		return;
	}

	FoundPlay play;
	play.count = (uint8_t)count;
	int n = 0;
	// The left side was laid from the equal sign outward.
	for (int i = laidLeft - 1; i >= 0; --i) {
		play.tiles[n++] = MakeTile(leftLaid[i]);
	}
	if (equalsLaid) {
		play.tiles[n++] = MakeTile(equalsAt, equalsGroup, SYMBOL_EQUALS);
	}
	for (unsigned i = 0; i < right.tileCount; ++i) {
		const SideTile &side = rightTiles[right.firstTile + i];
		play.tiles[n++] = MakeTile(equalsAt + side.offset, side.group, side.symbol);
	}
	play.vertical = vertical;
	play.equation = true;
	play.score = score;
	Keep(play);
}

void Search::Run(FinderResult &result)
{
	BuildRack();
	BuildCrossLines();
	int most = std::min(RackLeft(), (int)MAX_PLAY_TILES);
	if (options.maxTiles != 0) {
		most = std::min(most, (int)options.maxTiles);
	}
	// The other searches start from this one's rack and cross lines.
	unsigned wanted = options.threads != 0 ? options.threads : CountUsableProcessors();
	int workers = (int)std::min(wanted, (unsigned)MAX_WORKERS);
	rightsLimit = std::max(1u, (options.sidesInMemory != 0 ? options.sidesInMemory : (unsigned)RIGHTS_IN_MEMORY) / workers);
	restLimit = RESTS_IN_MEMORY / (unsigned)workers;
	shortLeftLimit = SHORT_LEFTS_IN_MEMORY / (unsigned)workers;
	Search *helpers[MAX_WORKERS] = {};
	for (int i = 1; i < workers; ++i) {
		helpers[i] = new Search(*this);
	}
	// Each tile more multiplies the work several times over: with a time limit, the short plays are
	// searched first (cheaply, so that a short limit still knows them all; count by count for the
	// best plays, in one pass for a listing), the rest in one pass, which meets every line once.
	int counted = options.budgetMs != 0 ? std::min(most, (int)COUNTED_PASSES) : 0;
	for (passLow = 1; passLow <= most && !shared.stopped; passLow = passTiles + 1) {
		passTiles = passLow > counted ? most : options.maxPlays != 0 ? passLow : counted;
		CollectStarts();
		SDL_Thread *threads[MAX_WORKERS] = {};
		for (int i = 1; i < workers; ++i) {
			helpers[i]->passLow = passLow;
			helpers[i]->passTiles = passTiles;
			// Without a thread the work is still all done, by the searches that have one.
			threads[i] = SDL_CreateThread(WorkOnThread, "finder", helpers[i]);
		}
		Work();
		for (int i = 1; i < workers; ++i) {
			if (threads[i]) {
				SDL_WaitThread(threads[i], nullptr);
			}
		}
	}
	result.playsFound = playsFound;
	result.linesExamined = linesExamined;
	for (int i = 1; i < workers; ++i) {
		result.playsFound += helpers[i]->playsFound;
		result.linesExamined += helpers[i]->linesExamined;
		delete helpers[i];
	}

	array<FoundPlay> &kept = shared.kept;
	std::sort(kept.begin(), kept.end(), ByScore);
	while (options.maxPlays != 0 && kept.length() > options.maxPlays) {
		kept.removeAt(kept.length() - 1);
	}
	result.plays = std::move(kept);
	result.exhaustive = !shared.stopped;
	if (options.check) {
		PlayChecker checker(game);
		for (const FoundPlay &play : result.plays) {
			int score = 0;
			if (checker.Validate(play, score) != ERROR_NONE || score != play.score) {
				++result.checkFailures;
			}
		}
	}
	std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
	result.elapsedMs = spent.count();
}

} // namespace

bool FindPlays(const Game &game, const FinderOptions &options, FinderResult &result)
{
	result = FinderResult();
	if (game.GetCurrentPlayer() == NO_PLAYER) {
		return false;
	}
	Shared shared;
	shared.lock = SDL_CreateMutex();
	if (!shared.lock) {
		return false;
	}
	Search search(game, options, shared);
	search.Run(result);
	SDL_DestroyMutex(shared.lock);
	return true;
}

unsigned FinderThreadsBesideGame()
{
	unsigned usable = CountUsableProcessors();
	return std::max(1u, std::min(usable - 1, (unsigned)MAX_WORKERS));
}

PlayError MakeFoundPlay(Game &game, const FoundPlay &play, bool allowZeroScore, int &score)
{
	score = 0;
	int current = game.GetCurrentPlayer();
	if (current == NO_PLAYER) {
		return ERROR_INVALID_PLACEMENT;
	}
	Board &board = game.GetBoard();
	Player &player = game.GetPlayer(current);
	while (board.GetPlaced().length() > 0) {
		BoardPos pos = board.GetPlaced()[0];
		Tile tile = board.RecallTile(pos.row, pos.column, false);
		if (tile.IsEmpty()) {
			return ERROR_INVALID_PLACEMENT;
		}
		player.AddTile(tile);
	}

	PlayError error = ERROR_NONE;
	for (unsigned i = 0; i < play.count && error == ERROR_NONE; ++i) {
		const FoundTile &found = play.tiles[i];
		int slot = 0;
		while (slot < player.GetSlotCount() && (player.GetTile(slot).GetSymbol() != found.handSymbol ||
			player.GetTile(slot).GetFlags() != found.flags)) {
			++slot;
		}
		if (slot == player.GetSlotCount()) {
			error = ERROR_INVALID_PLACEMENT;
			break;
		}
		Tile tile = player.TakeTile(slot);
		tile.AssignSymbol(found.symbol);
		if (!board.PlaceTile(tile, found.row, found.column, true, false)) {
			player.AddTile(tile);
			error = ERROR_INVALID_PLACEMENT;
		}
	}
	if (error == ERROR_NONE) {
		error = board.ValidatePlay(score, allowZeroScore, false);
	}
	if (error != ERROR_NONE) {
		while (board.GetPlaced().length() > 0) {
			BoardPos pos = board.GetPlaced()[0];
			Tile tile = board.RecallTile(pos.row, pos.column, false);
			if (tile.IsEmpty()) {
				break;
			}
			player.AddTile(tile);
		}
		board.ResetCurrentMove();
	}
	return error;
}
