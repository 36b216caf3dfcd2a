// How fast the play finder lists every play, and how good its best play is within a time limit, on
// positions of self-play games (early, middle and late, for each tile set). The positions are made
// the same way on every run: a fixed seed, and moves chosen among plays of at most four tiles, a
// limit that does not depend on the clock.

#include <benchmark/benchmark.h>
#include <physfs.h>

#include <math.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/model/Game.h"
#include "game/model/PlayFinderTurn.h"

namespace {

const char *const kTileSets[] = { "junior", "original", "advanced" };
// Turns after which the early, middle and late positions are taken.
const unsigned kPhaseTurns[] = { 2, 10, 20 };
const char *const kPhaseNames[] = { "early", "middle", "late" };
const unsigned kSeed = 20261218;

bool MountData()
{
	static bool mounted = PHYSFS_init(nullptr) && PHYSFS_mount(SUMLET_SOURCE_DIR "/data", nullptr, 1);
	return mounted;
}

// Plays the game on with the position-making policy; false when it ended first.
bool PlayTurns(Game &game, unsigned turns)
{
	FinderOptions options;
	options.maxTiles = 4;
	while (game.GetTurn() < turns && game.IsInProgress()) {
		FinderTurn turn;
		if (!TakeFinderTurn(game, options, true, turn)) {
			return false;
		}
	}
	return game.IsInProgress();
}

// A game of the set after the phase's turns (the game's seed is fixed by set and game number), or
// null when that game ended before.
std::unique_ptr<Game> MakePosition(int tileSet, unsigned turns, unsigned game)
{
	if (!MountData()) {
		return nullptr;
	}
	srand(kSeed + 7919 * (unsigned)tileSet + game);
	std::unique_ptr<Game> position(new Game(GameKind::Hotseat));
	if (!position->StartGame(kTileSets[tileSet]) || !PlayTurns(*position, turns)) {
		return nullptr;
	}
	return position;
}

// The active symbol table belongs to the set loaded last; a position needs its own set's scores.
void Activate(const Game &game)
{
	TileSet tileSet;
	tileSet.Load(game.GetTileSet().GetName());
}

void BM_ListEveryPlay(benchmark::State &state)
{
	int tileSet = (int)state.range(0);
	int phase = (int)state.range(1);
	std::unique_ptr<Game> game = MakePosition(tileSet, kPhaseTurns[phase], 0);
	if (!game) {
		state.SkipWithError("the position could not be made");
		return;
	}
	Activate(*game);
	FinderResult result;
	double lines = 0.0;
	for (auto _ : state) {
		FindPlays(*game, FinderOptions(), result);
		lines += (double)result.linesExamined;
	}
	state.SetLabel(std::string(kTileSets[tileSet]) + " " + kPhaseNames[phase]);
	state.counters["plays"] = (double)result.playsFound;
	state.counters["best"] = result.plays.length() ? result.plays[0].score : 0;
	state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListEveryPlay)
	->ArgsProduct({ { 0, 1, 2 }, { 0, 1, 2 } })
	->Unit(benchmark::kMillisecond)
	->MinTime(0.5);

// Over many middle-game positions of a set: the median time to list every play, each listing given
// at most kLimitMs (positions that need longer are counted apart, and above the median).
void BM_ListEveryPlayMedian(benchmark::State &state)
{
	int tileSet = (int)state.range(0);
	const unsigned kPositions = 30;
	const uint32_t kLimitMs = 3000;
	std::vector<double> times;
	unsigned tooLong = 0;
	for (auto _ : state) {
		times.clear();
		tooLong = 0;
		for (unsigned game = 0; game < kPositions; ++game) {
			std::unique_ptr<Game> position = MakePosition(tileSet, kPhaseTurns[1], game);
			if (!position) {
				continue;
			}
			Activate(*position);
			FinderOptions options;
			options.budgetMs = kLimitMs;
			FinderResult result;
			FindPlays(*position, options, result);
			tooLong += result.exhaustive ? 0 : 1;
			times.push_back(result.exhaustive ? result.elapsedMs : HUGE_VAL);
		}
	}
	std::sort(times.begin(), times.end());
	state.SetLabel(kTileSets[tileSet]);
	state.counters["positions"] = (double)times.size();
	state.counters["over_3s"] = tooLong;
	state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}
BENCHMARK(BM_ListEveryPlayMedian)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

// Over many middle-game positions of a set: the median and slowest time to find the best play by
// searching to the end, and how often the best play found within 100 ms is worth as much. A search
// to the end is given at most kReferenceMs; positions that need longer are counted apart.
void BM_BestWithinBudget(benchmark::State &state)
{
	int tileSet = (int)state.range(0);
	const unsigned kPositions = 100;
	const uint32_t kReferenceMs = 5000;
	std::vector<double> times;
	unsigned positions = 0, bestFound = 0, tooLong = 0;
	for (auto _ : state) {
		times.clear();
		positions = bestFound = tooLong = 0;
		for (unsigned game = 0; game < kPositions; ++game) {
			std::unique_ptr<Game> position = MakePosition(tileSet, kPhaseTurns[1], game);
			if (!position) {
				continue;
			}
			Activate(*position);
			FinderOptions all;
			all.maxPlays = 1;
			all.budgetMs = kReferenceMs;
			FinderResult exhaustive;
			FindPlays(*position, all, exhaustive);
			if (!exhaustive.exhaustive) {
				++tooLong;
				continue;
			}
			FinderOptions budget = all;
			budget.budgetMs = 100;
			FinderResult limited;
			FindPlays(*position, budget, limited);
			int best = exhaustive.plays.length() ? exhaustive.plays[0].score : 0;
			int found = limited.plays.length() ? limited.plays[0].score : 0;
			++positions;
			bestFound += found == best ? 1 : 0;
			times.push_back(exhaustive.elapsedMs);
		}
	}
	std::sort(times.begin(), times.end());
	state.SetLabel(kTileSets[tileSet]);
	state.counters["positions"] = positions;
	state.counters["over_5s"] = tooLong;
	state.counters["best_within_100ms_%"] = positions ? 100.0 * bestFound / positions : 0.0;
	state.counters["exhaustive_median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
	state.counters["exhaustive_slowest_ms"] = times.empty() ? 0.0 : times.back();
}
BENCHMARK(BM_BestWithinBudget)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
