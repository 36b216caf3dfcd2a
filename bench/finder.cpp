// How fast the play finder lists every play, and how good its best play is within a time limit, on
// positions of self-play games (early, middle and late, for each tile set), on 1, 2 and 4 threads
// (--threads N: on N alone), with the peak memory the finder holds for each figure. The positions are
// made the same way on every run: a fixed seed, and moves chosen among plays of at most four tiles, a
// limit that does not depend on the clock. Listings hand their plays to a visitor that keeps none, as
// a caller that wants them all would. --fingerprints lists the positions to the end instead and
// prints what two builds of the finder must agree on (PrintFingerprints); --misses lists the
// positions whose best play a search of 100 ms misses (PrintMisses).

#include <benchmark/benchmark.h>
#include <physfs.h>
#include <SDL.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/model/Game.h"
#include "game/model/PlayFinderTurn.h"

namespace {

const char *const kTileSets[] = { "junior", "original", "advanced" };
// Turns after which the early, middle and late positions are taken.
const unsigned kPhaseTurns[] = { 2, 10, 20 };
const char *const kPhaseNames[] = { "early", "middle", "late" };
const unsigned kSeed = 20261218;

// The memory the finder holds: every allocation through SDL's memory functions (the finder's
// arrays, the plays it lists) is counted, with its size in a header before the block, and the most
// held at once since the last reset is the figure's peak. Counting allocations, not resident pages,
// keeps memory an earlier figure freed out of the next one's. Set up before anything allocates.
namespace counted {

const size_t kHeader = 16;
std::atomic<size_t> held{ 0 };
std::atomic<size_t> peak{ 0 };
SDL_malloc_func systemMalloc;
SDL_calloc_func systemCalloc;
SDL_realloc_func systemRealloc;
SDL_free_func systemFree;

void Add(size_t size)
{
	size_t now = held += size;
	size_t most = peak.load();
	while (now > most && !peak.compare_exchange_weak(most, now)) {
	}
}

void *Mark(void *block, size_t size)
{
	if (!block) {
		return nullptr;
	}
	*(size_t *)block = size;
	Add(size);
	return (char *)block + kHeader;
}

void *SDLCALL Malloc(size_t size)
{
	return Mark(systemMalloc(size + kHeader), size);
}

void *SDLCALL Calloc(size_t count, size_t size)
{
	return Mark(systemCalloc(1, count * size + kHeader), count * size);
}

void SDLCALL Free(void *memory)
{
	if (memory) {
		char *block = (char *)memory - kHeader;
		held -= *(size_t *)block;
		systemFree(block);
	}
}

void *SDLCALL Realloc(void *memory, size_t size)
{
	if (!memory) {
		return Malloc(size);
	}
	char *block = (char *)memory - kHeader;
	size_t old = *(size_t *)block;
	void *grown = systemRealloc(block, size + kHeader);
	if (!grown) {
		return nullptr;
	}
	held -= old;
	return Mark(grown, size);
}

bool Install()
{
	SDL_GetMemoryFunctions(&systemMalloc, &systemCalloc, &systemRealloc, &systemFree);
	return SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;
}

} // namespace counted

void ResetPeakMemory()
{
	counted::peak = counted::held.load();
}

double PeakMemoryMB()
{
	return (double)counted::peak.load() / (1024.0 * 1024.0);
}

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
// null when that game ended before. Made once: every thread count searches the same positions.
const Game *Position(int tileSet, unsigned turns, unsigned game)
{
	static std::map<std::vector<unsigned>, std::unique_ptr<Game>> made;
	std::vector<unsigned> key = { (unsigned)tileSet, turns, game };
	auto found = made.find(key);
	if (found != made.end()) {
		return found->second.get();
	}
	std::unique_ptr<Game> position;
	if (MountData()) {
		srand(kSeed + 7919 * (unsigned)tileSet + game);
		position.reset(new Game(GameKind::Hotseat));
		if (!position->StartGame(kTileSets[tileSet]) || !PlayTurns(*position, turns)) {
			position.reset();
		}
	}
	return (made[key] = std::move(position)).get();
}

// The active symbol table belongs to the set loaded last; a position needs its own set's scores.
void Activate(const Game &game)
{
	TileSet tileSet;
	tileSet.Load(game.GetTileSet().GetName());
}

// The best score of a middle position, searched to the end once (on kReferenceThreads, within
// kReferenceMs) for every thread count; false when that search did not end.
const unsigned kReferenceThreads = 4;
// How many games' middle positions the best-play figures are taken over.
const unsigned kMiddlePositions = 100;
const uint32_t kReferenceMs = 5000;
struct Reference
{
	bool made = false;
	bool exhaustive = false;
	int best = 0;
	double elapsedMs = 0.0;
};
Reference BestOf(int tileSet, unsigned game, const Game &position)
{
	static std::map<std::pair<int, unsigned>, Reference> known;
	auto found = known.find({ tileSet, game });
	if (found != known.end()) {
		return found->second;
	}
	FinderOptions all;
	all.maxPlays = 1;
	all.budgetMs = kReferenceMs;
	all.threads = kReferenceThreads;
	FinderResult exhaustive;
	FindPlays(position, all, exhaustive);
	Reference reference;
	reference.made = true;
	reference.exhaustive = exhaustive.exhaustive;
	reference.best = exhaustive.plays.length() ? exhaustive.plays[0].score : 0;
	reference.elapsedMs = exhaustive.elapsedMs;
	return known[{ tileSet, game }] = reference;
}

// Takes the plays of a listing as the game would look at them, keeping only the best score: the
// memory figures are the finder's own, however many plays there are.
struct BestScore : PlayVisitor
{
	void Visit(const FoundPlay &play) override { best = std::max(best, play.score); }
	int32_t best = 0;
};

std::string Label(const char *what, int64_t threads)
{
	return std::string(what) + ", " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

void BM_ListEveryPlay(benchmark::State &state)
{
	int tileSet = (int)state.range(0);
	int phase = (int)state.range(1);
	const Game *game = Position(tileSet, kPhaseTurns[phase], 0);
	if (!game) {
		state.SkipWithError("the position could not be made");
		return;
	}
	Activate(*game);
	BestScore best;
	FinderOptions options;
	options.threads = (unsigned)state.range(2);
	options.visitor = &best;
	FinderResult result;
	double lines = 0.0;
	ResetPeakMemory();
	for (auto _ : state) {
		FindPlays(*game, options, result);
		lines += (double)result.linesExamined;
	}
	state.SetLabel(Label((std::string(kTileSets[tileSet]) + " " + kPhaseNames[phase]).c_str(), state.range(2)));
	state.counters["plays"] = (double)result.playsFound;
	state.counters["best"] = best.best;
	state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsRate);
	state.counters["peak_MB"] = PeakMemoryMB();
}

// Over many middle-game positions of a set: the median time to list every play, each listing given
// at most kLimitMs (positions that need longer are counted apart, and above the median), and the
// median processor time of a listing, its threads together (on a busy machine the one figure that
// does not depend on what else runs).
void BM_ListEveryPlayMedian(benchmark::State &state)
{
	int tileSet = (int)state.range(0);
	const unsigned kPositions = 30;
	const uint32_t kLimitMs = 3000;
	std::vector<double> times, processorTimes;
	unsigned tooLong = 0;
	ResetPeakMemory();
	for (auto _ : state) {
		times.clear();
		processorTimes.clear();
		tooLong = 0;
		for (unsigned game = 0; game < kPositions; ++game) {
			const Game *position = Position(tileSet, kPhaseTurns[1], game);
			if (!position) {
				continue;
			}
			Activate(*position);
			BestScore best;
			FinderOptions options;
			options.budgetMs = kLimitMs;
			options.threads = (unsigned)state.range(1);
			options.visitor = &best;
			FinderResult result;
			clock_t processor = clock();
			FindPlays(*position, options, result);
			double processorMs = 1000.0 * (double)(clock() - processor) / CLOCKS_PER_SEC;
			tooLong += result.exhaustive ? 0 : 1;
			times.push_back(result.exhaustive ? result.elapsedMs : HUGE_VAL);
			processorTimes.push_back(result.exhaustive ? processorMs : HUGE_VAL);
		}
	}
	std::sort(times.begin(), times.end());
	std::sort(processorTimes.begin(), processorTimes.end());
	state.SetLabel(Label(kTileSets[tileSet], state.range(1)));
	state.counters["positions"] = (double)times.size();
	state.counters["over_3s"] = tooLong;
	state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
	state.counters["median_cpu_ms"] = processorTimes.empty() ? 0.0 : processorTimes[processorTimes.size() / 2];
	state.counters["peak_MB"] = PeakMemoryMB();
}

// The best score of a search of 100 ms on a middle position, with that position's best; false
// when the set has no such position (reference.made false) or its search to the end did not end.
bool BestWithin100Ms(int tileSet, unsigned game, unsigned threads, Reference &reference, int &found)
{
	const Game *position = Position(tileSet, kPhaseTurns[1], game);
	if (!position) {
		return false;
	}
	Activate(*position);
	reference = BestOf(tileSet, game, *position);
	if (!reference.exhaustive) {
		return false;
	}
	FinderOptions budget;
	budget.maxPlays = 1;
	budget.budgetMs = 100;
	budget.threads = threads;
	FinderResult limited;
	FindPlays(*position, budget, limited);
	found = limited.plays.length() ? limited.plays[0].score : 0;
	return true;
}

// Over many middle-game positions of a set: how often the best play found within 100 ms is worth
// as much as the best play of a search to the end (BestOf; positions whose search does not end are
// counted apart), and the median and slowest of those searches.
void BM_BestWithinBudget(benchmark::State &state)
{
	int tileSet = (int)state.range(0);
	std::vector<double> times;
	unsigned positions = 0, bestFound = 0, tooLong = 0;
	// The searches to the end are made before the peak is set back: they are not this figure's.
	for (unsigned game = 0; game < kMiddlePositions; ++game) {
		if (const Game *position = Position(tileSet, kPhaseTurns[1], game)) {
			Activate(*position);
			BestOf(tileSet, game, *position);
		}
	}
	ResetPeakMemory();
	for (auto _ : state) {
		times.clear();
		positions = bestFound = tooLong = 0;
		for (unsigned game = 0; game < kMiddlePositions; ++game) {
			Reference reference;
			int found = 0;
			if (!BestWithin100Ms(tileSet, game, (unsigned)state.range(1), reference, found)) {
				tooLong += reference.made ? 1 : 0;
				continue;
			}
			++positions;
			bestFound += found == reference.best ? 1 : 0;
			times.push_back(reference.elapsedMs);
		}
	}
	std::sort(times.begin(), times.end());
	state.SetLabel(Label(kTileSets[tileSet], state.range(1)));
	state.counters["positions"] = positions;
	state.counters["over_5s"] = tooLong;
	state.counters["best_within_100ms_%"] = positions ? 100.0 * bestFound / positions : 0.0;
	state.counters["exhaustive_median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
	state.counters["exhaustive_slowest_ms"] = times.empty() ? 0.0 : times.back();
	state.counters["peak_MB"] = PeakMemoryMB();
}

// A fingerprint of a list of plays that does not depend on their order: the sum of a hash of
// every play, with their count. Two finders list the same plays when their fingerprints agree.
struct Fingerprint
{
	uint64_t sum = 0;
	uint64_t count = 0;

	void Add(const FoundPlay &play)
	{
		uint64_t hash = 14695981039346656037ULL;
		auto mix = [&hash](uint64_t part) { hash = (hash ^ part) * 1099511628211ULL; };
		mix((uint64_t)(uint32_t)play.score);
		mix((uint64_t)play.vertical << 1 | (uint64_t)play.equation);
		for (unsigned i = 0; i < play.count; ++i) {
			const FoundTile &tile = play.tiles[i];
			mix((uint64_t)tile.row << 32 | (uint64_t)tile.column << 24 | (uint64_t)tile.flags << 16 |
				(uint64_t)(uint8_t)tile.symbol << 8 | (uint64_t)(uint8_t)tile.handSymbol);
		}
		sum += hash * 0x9E3779B97F4A7C15ULL;
		++count;
	}
};

// The listing of one position, apart so that a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect=ListForFingerprint).
__attribute__((noinline)) void ListForFingerprint(const Game &position, const FinderOptions &options, FinderResult &result)
{
	FindPlays(position, options, result);
}

struct FingerprintOfPlays : PlayVisitor
{
	void Visit(const FoundPlay &play) override
	{
		print.Add(play);
		best = std::max(best, play.score);
	}
	Fingerprint print;
	int32_t best = 0;
};

// --fingerprints: instead of timing, lists every play of each benchmark position (the early,
// middle and late positions of each set, and the middle positions the medians are taken over) and
// prints one line per position: set, turns, game, plays, whether the listing ended, fingerprint,
// time (wall clock and processor time of the whole process), peak memory, the best score, and the
// time of a search for the best play alone (which must find that score). "--fingerprints SET" takes the positions of one set only, "--fingerprints SET GAME" its
// middle position of that game only. "--budget MS" gives each listing that time limit, which makes
// it search the short plays first: a limit never reached must print the same lines.
// Run with two builds of the finder, the lines must agree.
int PrintFingerprints(unsigned threads, uint32_t budgetMs, const char *only, int onlyGame)
{
	for (int tileSet = 0; tileSet < 3; ++tileSet) {
		if (only && strcmp(only, kTileSets[tileSet]) != 0) {
			continue;
		}
		std::vector<std::pair<unsigned, unsigned>> positions;
		for (unsigned phase = 0; phase < 3; ++phase) {
			positions.push_back({ kPhaseTurns[phase], 0 });
		}
		for (unsigned game = 1; game < 30; ++game) {
			positions.push_back({ kPhaseTurns[1], game });
		}
		for (const auto &turnsAndGame : positions) {
			if (onlyGame >= 0 && (turnsAndGame.first != kPhaseTurns[1] || (int)turnsAndGame.second != onlyGame)) {
				continue;
			}
			const Game *position = Position(tileSet, turnsAndGame.first, turnsAndGame.second);
			if (!position) {
				continue;
			}
			Activate(*position);
			FingerprintOfPlays plays;
			FinderOptions options;
			options.threads = threads;
			options.budgetMs = budgetMs;
			options.visitor = &plays;
			FinderResult result;
			ResetPeakMemory();
			clock_t cpu = clock();
			ListForFingerprint(*position, options, result);
			double cpuMs = 1000.0 * (double)(clock() - cpu) / CLOCKS_PER_SEC;
			const Fingerprint &print = plays.print;
			printf("%s %u %u plays=%llu %s %016llx %.0f ms, %.0f ms of processor time, peak %.1f MB",
				kTileSets[tileSet], turnsAndGame.first, turnsAndGame.second, (unsigned long long)print.count,
				result.exhaustive ? "ended" : "stopped", (unsigned long long)print.sum, result.elapsedMs, cpuMs,
				PeakMemoryMB());
			// The search for the best play alone must find a play worth the listing's best.
			FinderOptions bestOnly;
			bestOnly.threads = threads;
			bestOnly.maxPlays = 1;
			FinderResult top;
			FindPlays(*position, bestOnly, top);
			int32_t found = top.plays.length() ? top.plays[0].score : 0;
			printf(", best %d%s, %.0f ms alone\n", plays.best, found == plays.best ? "" : " MISSED BY THE BEST-PLAY SEARCH",
				top.elapsedMs);
			fflush(stdout);
		}
	}
	return 0;
}

// --misses SET [GAME]: the middle positions of BM_BestWithinBudget whose best play a search of 100 ms
// does not find, one line each: game, the best score, the score found, and the search to the end's
// time. What a change to the search order is measured on, position by position.
int PrintMisses(unsigned threads, const char *setName, int onlyGame)
{
	int tileSet = 0;
	while (tileSet < 3 && strcmp(setName, kTileSets[tileSet]) != 0) {
		++tileSet;
	}
	if (tileSet == 3) {
		fprintf(stderr, "bench_finder: no tile set \"%s\"\n", setName);
		return 1;
	}
	unsigned positions = 0, missed = 0;
	for (unsigned game = 0; game < kMiddlePositions; ++game) {
		Reference reference;
		int found = 0;
		if ((onlyGame >= 0 && (int)game != onlyGame) || !BestWithin100Ms(tileSet, game, threads, reference, found)) {
			continue;
		}
		++positions;
		if (found != reference.best) {
			++missed;
			printf("%s %u: best %d, found %d, %.0f ms to the end\n", setName, game, reference.best, found,
				reference.elapsedMs);
		}
	}
	printf("%s: %u of %u missed\n", setName, missed, positions);
	return 0;
}

// Takes "NAME N" out of the arguments: N (1 or more), or 0 when NAME is not given.
int TakeCount(int &argc, char **argv, const char *name)
{
	for (int i = 1; i < argc; ++i) {
		if (strcmp(argv[i], name) != 0 || i + 1 >= argc) {
			continue;
		}
		int count = atoi(argv[i + 1]);
		if (count < 1) {
			fprintf(stderr, "bench_finder: %s needs a count of 1 or more\n", name);
			exit(2);
		}
		for (int j = i; j + 2 <= argc; ++j) {
			argv[j] = argv[j + 2];
		}
		argc -= 2;
		return count;
	}
	return 0;
}

// Takes "--threads N" out of the arguments: the thread counts to measure (by default 1, 2 and 4).
std::vector<int64_t> TakeThreadCounts(int &argc, char **argv)
{
	int threads = TakeCount(argc, argv, "--threads");
	return threads != 0 ? std::vector<int64_t>{ threads } : std::vector<int64_t>{ 1, 2, 4 };
}

} // namespace

int main(int argc, char **argv)
{
	if (!counted::Install()) {
		fprintf(stderr, "bench_finder: the memory count could not be set up\n");
		return 1;
	}
	std::vector<int64_t> threads = TakeThreadCounts(argc, argv);
	uint32_t budgetMs = (uint32_t)TakeCount(argc, argv, "--budget");
	if (argc >= 2 && argc <= 4 && strcmp(argv[1], "--fingerprints") == 0) {
		return PrintFingerprints((unsigned)threads.back(), budgetMs, argc >= 3 ? argv[2] : nullptr,
			argc == 4 ? atoi(argv[3]) : -1);
	}
	if ((argc == 3 || argc == 4) && strcmp(argv[1], "--misses") == 0) {
		return PrintMisses((unsigned)threads.back(), argv[2], argc == 4 ? atoi(argv[3]) : -1);
	}
	benchmark::RegisterBenchmark("BM_ListEveryPlay", BM_ListEveryPlay)
		->ArgsProduct({ { 0, 1, 2 }, { 0, 1, 2 }, threads })
		->Unit(benchmark::kMillisecond)
		->MinTime(0.5);
	benchmark::RegisterBenchmark("BM_ListEveryPlayMedian", BM_ListEveryPlayMedian)
		->ArgsProduct({ { 0, 1, 2 }, threads })
		->Iterations(1)
		->Unit(benchmark::kSecond);
	benchmark::RegisterBenchmark("BM_BestWithinBudget", BM_BestWithinBudget)
		->ArgsProduct({ { 0, 1, 2 }, threads })
		->Iterations(1)
		->Unit(benchmark::kSecond);
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
