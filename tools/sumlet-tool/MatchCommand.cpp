/*
 * Measures two computer levels against each other. RunWithData reads the options, checks the tile
 * set and loads the leave values, then plays each seed twice through PlayGame with the seats
 * swapped. PlayGame adds thinking statistics to the totals as it goes, and the caller adds scores,
 * wins and margins from its result. Results of a game are indexed by seat and totals by level,
 * with seatLevel translating between them. PrintLevel sums up each level at the end.
 */
#include <SDL.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "Commands.h"
#include "ToolSupport.h"
#include "game/model/ComputerPlayer.h"
#include "game/model/Game.h"
#include "game/model/LeaveTable.h"

// Two computer levels against each other in paired games: each deal (the random seed) is played
// twice, the levels swapping seats, so that neither gains by the tiles it was dealt or by moving
// first.

namespace {

// games counts pairs, so the default of 10 plays 20 games. levels[0] is A and levels[1] is B.
struct MatchOptions
{
	const char *tileSet = "original";
	unsigned games = 10;
	unsigned seed = 1;
	ComputerLevel levels[2] = { ComputerLevel::Hard, ComputerLevel::Expert };
	ComputerOptions computer;
	// Expert's leave values: from this file, or (null) from the data's Game/leaves.xml.
	const char *leavesPath = nullptr;
	// Turns in a row without a play after which the game is settled as if everybody had passed:
	// two racks that cannot play would otherwise swap forever.
	unsigned maxIdleTurns = 24;
};

int PrintMatchUsage()
{
	fprintf(stderr,
		"usage: sumlet-tool match [--data DIR] --tileset NAME --games N --levels A,B [--seed S]\n"
		"                         [--threads T] [--budget-ms MS] [--leaves FILE]\n"
		"  plays level A against level B (Easy, Medium, Hard, Expert) in N paired games: the deal of\n"
		"  seed S + i is played twice, the levels swapping seats. Prints each pair and, per level, the\n"
		"  wins, draws, mean score, mean margin with its 95 %% confidence interval and the think time\n"
		"  per move. The same seed gives the same games (unless a think is cut by its time limit).\n"
		"  --threads T     the finder's threads per think (default 2)\n"
		"  --budget-ms MS  the time limit of a think (default: each level's own)\n"
		"  --leaves FILE   Expert's leave values (default: Game/leaves.xml of the data)\n"
		"  %s\n",
		kDataOptionUsage);
	return 2;
}

// Splits at the first comma, so "Hard,Expert" gives Hard and Expert. On failure levels[0] may
// already be changed; the caller stops in that case.
bool ParseLevels(const char *text, ComputerLevel levels[2])
{
	std::string both = text;
	size_t comma = both.find(',');
	return comma != std::string::npos && ParseComputerLevel(both.substr(0, comma).c_str(), levels[0]) &&
		ParseComputerLevel(both.substr(comma + 1).c_str(), levels[1]);
}

bool LoadLeaves(const char *path, const char *tileSet, LeaveTable &leaves)
{
	size_t size = 0;
	char *text = (char *)SDL_LoadFile(path, &size);
	// SDL_LoadFile ends the buffer with a zero byte, so it can be parsed as text.
	bool ok = text && leaves.Parse(text, tileSet);
	SDL_free(text);
	return ok;
}

// What one level did over the match.
struct LevelTotals
{
	unsigned wins = 0;
	unsigned draws = 0;
	long long points = 0;
	// Kept pair by pair, not just summed, because the confidence interval needs their spread.
	std::vector<double> pairMargins; // per pair: the mean of its two games' margins
	// Counts every turn the level took, including those without a play, and is the divisor for the
	// mean think time.
	unsigned moves = 0;
	double thinkMs = 0.0;
	double slowestMs = 0.0;
	unsigned cutThinks = 0;
};

// Scores and winner go by seat. If started is false the tile set didn't load and the rest means
// nothing.
struct GameResult
{
	bool started = false;
	int scores[2] = { 0, 0 };
	int winner = NO_PLAYER; // seat; NO_PLAYER for a draw
	bool stalled = false;
};

// Plays one game, seat s played at levels[seatLevel[s]].
GameResult PlayGame(const MatchOptions &options, unsigned seed, const int seatLevel[2], const LeaveTable &leaves,
	LevelTotals totals[2])
{
	GameResult result;
	// Seeded before the game starts, so that both games of a pair begin from the same random
	// state.
	srand(seed);
	Game game(GameKind::Hotseat);
	if (!game.StartGame(options.tileSet)) {
		return result;
	}
	result.started = true;
	unsigned idle = 0;
	while (game.IsInProgress()) {
		// Checked before a move is chosen, so the game is settled once 24 turns in a row (by
		// default) have gone by without a play.
		if (idle >= options.maxIdleTurns) {
			game.EndGame(true, false);
			result.stalled = true;
			break;
		}
		const int seat = game.GetCurrentPlayer();
		const int level = seatLevel[seat];
		ComputerMove move;
		if (!ChooseComputerMove(game, options.levels[level], &leaves, options.computer, move)) {
			break;
		}
		int score = 0;
		if (MakeComputerMove(game, move, score) != ERROR_NONE) {
			fprintf(stderr, "sumlet-tool match: the game refused a computer's play (seed %u)\n", seed);
			// Ends the turn by hand after a refused play, so that the loop doesn't stay on the
			// same player.
			game.EndTurn(0, true, nullptr);
		}
		// Any play resets the count; any other kind of turn adds to it, whichever seat took it.
		idle = move.kind == FinderTurnKind::Play ? 0 : idle + 1;
		LevelTotals &mover = totals[level];
		++mover.moves;
		mover.thinkMs += move.elapsedMs;
		mover.slowestMs = move.elapsedMs > mover.slowestMs ? move.elapsedMs : mover.slowestMs;
		mover.cutThinks += move.exhaustive ? 0 : 1;
	}
	for (int seat = 0; seat < 2; ++seat) {
		result.scores[seat] = game.GetPlayer(seat).GetScore();
	}
	// The winner is taken from the final scores, and equal scores make a draw.
	result.winner = result.scores[0] == result.scores[1] ? NO_PLAYER : result.scores[0] > result.scores[1] ? 0 : 1;
	return result;
}

// The interval treats a pair as one observation, since its two games share a deal and aren't
// independent. Pair margins of 10, 20 and 30 give a mean of 20, a variance of 100 and a half width
// of 1.96 * sqrt(100 / 3), about 11.3, so +8.7 to +31.3. With fewer than two pairs there is no
// spread to measure and the half width is 0.
void PrintLevel(const MatchOptions &options, int level, const LevelTotals &totals, unsigned games)
{
	const unsigned pairs = (unsigned)totals.pairMargins.size();
	double mean = 0.0;
	for (double margin : totals.pairMargins) {
		mean += margin;
	}
	mean = pairs ? mean / pairs : 0.0;
	double variance = 0.0;
	for (double margin : totals.pairMargins) {
		variance += (margin - mean) * (margin - mean);
	}
	variance = pairs > 1 ? variance / (pairs - 1) : 0.0;
	const double halfWidth = pairs > 1 ? 1.96 * sqrt(variance / pairs) : 0.0;
	printf("%-6s: %u wins, %u draws, %u losses of %u games (%.1f %% won), mean score %.1f, mean margin %+.1f "
		"(95 %% CI %+.1f to %+.1f), think %.0f ms a move (slowest %.0f, %u cut by the time limit)\n",
		GetComputerLevelName(options.levels[level]), totals.wins, totals.draws, games - totals.wins - totals.draws,
		games, games ? 100.0 * totals.wins / games : 0.0, games ? (double)totals.points / games : 0.0, mean,
		mean - halfWidth, mean + halfWidth, totals.moves ? totals.thinkMs / totals.moves : 0.0, totals.slowestMs,
		totals.cutThinks);
}

int RunWithData(int argc, char **argv)
{
	MatchOptions options;
	options.computer.threads = 2;
	// Options come as name and value, hence the step of two; a name without a value ends in the
	// usage text.
	for (int i = 1; i < argc; i += 2) {
		const char *option = argv[i];
		const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
		unsigned number = 0;
		if (!value) {
			return PrintMatchUsage();
		}
		// Options that take text are matched before the value is parsed as a number, which would
		// refuse it.
		if (SDL_strcmp(option, "--tileset") == 0) {
			options.tileSet = value;
		} else if (SDL_strcmp(option, "--leaves") == 0) {
			options.leavesPath = value;
		} else if (SDL_strcmp(option, "--levels") == 0) {
			if (!ParseLevels(value, options.levels)) {
				fprintf(stderr, "sumlet-tool match: --levels needs two of Easy, Medium, Hard, Expert: A,B\n");
				return PrintMatchUsage();
			}
		} else if (!ParseToolNumber(value, number)) {
			fprintf(stderr, "sumlet-tool match: %s needs a number\n", option);
			return PrintMatchUsage();
		} else if (SDL_strcmp(option, "--games") == 0) {
			options.games = number;
		} else if (SDL_strcmp(option, "--seed") == 0) {
			options.seed = number;
		} else if (SDL_strcmp(option, "--threads") == 0) {
			options.computer.threads = number;
		} else if (SDL_strcmp(option, "--budget-ms") == 0) {
			options.computer.budgetMs = number;
		} else {
			return PrintMatchUsage();
		}
	}
	// Loaded here only to report a bad name before the match starts. PlayGame starts each game
	// from the name.
	TileSet tileSet;
	if (!tileSet.Load(options.tileSet)) {
		fprintf(stderr, "sumlet-tool match: the tile set '%s' does not load\n", options.tileSet);
		return 2;
	}
	LeaveTable leaves;
	const bool expert = options.levels[0] == ComputerLevel::Expert || options.levels[1] == ComputerLevel::Expert;
	const bool loaded = options.leavesPath ? LoadLeaves(options.leavesPath, options.tileSet, leaves) :
		leaves.Load(options.tileSet);
	// Missing leave values matter only to Expert, and even then the match goes on after this
	// warning.
	if (!loaded && expert) {
		fprintf(stderr, "sumlet-tool match: no leave values for '%s' in %s: Expert plays on points alone\n",
			options.tileSet, options.leavesPath ? options.leavesPath : kLeaveFile);
	}
	// Line buffering is asked for so that finished pairs show up during a long match, even when
	// the output goes to a file.
	setvbuf(stdout, nullptr, _IOLBF, 0);
	printf("match of %s against %s, %u paired games of %s, seeds %u to %u\n", GetComputerLevelName(options.levels[0]),
		GetComputerLevelName(options.levels[1]), options.games, options.tileSet, options.seed,
		options.seed + options.games - 1);
	LevelTotals totals[2];
	unsigned stalled = 0;
	for (unsigned pair = 0; pair < options.games; ++pair) {
		const unsigned seed = options.seed + pair;
		double margin[2] = { 0.0, 0.0 };
		// Indexed by round and then level, so A's score is on the left in both games although the
		// seats change.
		int shown[2][2];
		for (int round = 0; round < 2; ++round) {
			// Round 0: level A in seat 0; round 1: the seats swapped, the same deal.
			const int seatLevel[2] = { round, 1 - round };
			GameResult result = PlayGame(options, seed, seatLevel, leaves, totals);
			if (!result.started) {
				fprintf(stderr, "sumlet-tool match: the tile set '%s' no longer loads\n", options.tileSet);
				return 1;
			}
			stalled += result.stalled ? 1 : 0;
			for (int seat = 0; seat < 2; ++seat) {
				const int level = seatLevel[seat];
				LevelTotals &own = totals[level];
				own.points += result.scores[seat];
				own.wins += result.winner == seat ? 1 : 0;
				own.draws += result.winner == NO_PLAYER ? 1 : 0;
				// Half of each game's margin makes the sum the mean of the two. If A wins 120 to
				// 100 and then loses 90 to 100, A gets 10 - 5 = 5 and B gets -5.
				margin[level] += (result.scores[seat] - result.scores[1 - seat]) / 2.0;
				shown[round][level] = result.scores[seat];
			}
		}
		for (int level = 0; level < 2; ++level) {
			totals[level].pairMargins.push_back(margin[level]);
		}
		printf("pair %u (seed %u): %d : %d, then %d : %d\n", pair, seed, shown[0][0], shown[0][1], shown[1][0], shown[1][1]);
	}
	// Each seed was played twice.
	const unsigned games = 2 * options.games;
	for (int level = 0; level < 2; ++level) {
		PrintLevel(options, level, totals[level], games);
	}
	printf("%u games settled after %u turns in a row without a play\n", stalled, options.maxIdleTurns);
	return 0;
}

} // namespace

// Returns 2 if the data directory can't be mounted; otherwise the match's own status is passed on
// after unmounting.
int RunMatchCommand(int argc, char **argv)
{
	if (!MountDataDirectory(argc, argv)) {
		return 2;
	}
	int status = RunWithData(argc, argv);
	UnmountDataDirectory();
	return status;
}
