// leavegen DATA_DIR OUT_FILE GAMES SET...: learns what the tiles a player keeps after a move are
// worth, from games the computer plays against itself with the game's own model, and writes the
// values of each tile set into OUT_FILE (committed as data/Game/leaves.xml). DATA_DIR holds
// Game/tilesets.xml.
//
// Self-play games (both seats at the Hard level) give the positions. In each one, while the bags
// can refill a rack, several leaves are tried: those of the mover's best plays (the choices a
// player weighs) and a few random parts of the rack (so that rarer leaves are seen too). Each is
// kept on a copy of the game, the rack is refilled from the bags with the same draws for every
// leave of the position, and the best score of that rack there is one sample. A ridge regression
// of those scores on the kept tiles (first and further tiles of each symbol, how many operators
// and how many numbers), each taken as its difference from the mean of its position, gives the
// leave values: what the board offers any rack cancels out, and only what sets one leave apart
// from the others of the same position is learned. A rack holding a wildcard is searched longer.
// The fit is repeated, each time adding to every score the discounted worth, by the values of the
// fit before, of what the refilled rack's best play keeps in turn.

#include "game/model/ComputerPlayer.h"
#include "game/model/Game.h"
#include "game/model/LeaveTable.h"

#include <SDL.h>
#include <physfs.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

namespace {

// Features: first[s], more[s], operators[k], numbers[k].
enum
{
	FIRST = 0,
	MORE = FIRST + SYMBOL_COUNT,
	OPERATORS = MORE + SYMBOL_COUNT,
	NUMBERS = OPERATORS + HAND_SIZE + 1,
	FEATURES = NUMBERS + HAND_SIZE + 1
};

// Pulls the values toward 0: few samples must not give a rare tile a large worth.
const double kRidge = 4.0;
// A think per move short enough for a build, long enough for sound play.
const uint32_t kBudgetMs = 40;
// A rack holding a wildcard is searched longer: with one the search takes many times as long, and
// cut at the usual limit it would miss the plays a kept wildcard makes possible.
const uint32_t kWildcardBudgetMs = 400;
// Of how many best plays the leaves are tried, at most how many distinct ones, and how many random
// leaves join them in each position.
const unsigned kChoicePlays = 16;
const size_t kChoiceLeaves = 4;
const int kRandomLeaves = 2;
// How much the leave counts beside a play's points, written as each set's weight.
const double kWeight = 1.0;
// How many times the values are fitted: the first fit values a leave by the next turn's score
// alone, each further one adds the worth (by the fit before) of what that turn keeps in turn,
// discounted: a turn further on is less sure, and the values settle sooner.
const int kPasses = 6;
const double kDiscount = 0.8;
// The self-play games' seeds start here, apart from the seeds matches are measured with.
const unsigned kFirstSeed = 100000;

struct Sample
{
	std::vector<double> x;
	double y;
	// What that rack's best play keeps: its worth is added to y once leave values are known.
	std::vector<double> next;
	// The position it was drawn in: samples of one position are compared with each other.
	unsigned position;
};

std::vector<double> Features(const array<int> &kept)
{
	std::vector<double> x(FEATURES, 0.0);
	int seen[SYMBOL_COUNT] = {};
	int operators = 0, numbers = 0;
	for (int symbol : kept) {
		if (!IsValidSymbol(symbol) || symbol == SYMBOL_EQUALS) {
			continue;
		}
		x[(seen[symbol]++ == 0 ? FIRST : MORE) + symbol] += 1.0;
		operators += IsOperatorSymbol(symbol) ? 1 : 0;
		numbers += IsNumberSymbol(symbol) ? 1 : 0;
	}
	x[OPERATORS + SDL_min(operators, (int)HAND_SIZE)] = 1.0;
	x[NUMBERS + SDL_min(numbers, (int)HAND_SIZE)] = 1.0;
	return x;
}

// What the play keeps of the rack, sorted.
array<int> LeaveOf(const array<int> &rack, const FoundPlay &play)
{
	array<int> leave;
	for (int symbol : KeptAfter(rack, play)) {
		if (symbol != SYMBOL_NONE) {
			leave.add(symbol);
		}
	}
	std::sort(leave.begin(), leave.end());
	return leave;
}

// The distinct leaves of the best plays the finder lists.
void ChoiceLeaves(const Game &game, const array<int> &rack, std::vector<array<int>> &leaves)
{
	FinderOptions options;
	options.maxPlays = kChoicePlays;
	options.budgetMs = kBudgetMs;
	options.threads = 1;
	FinderResult found;
	if (!FindPlays(game, options, found)) {
		return;
	}
	for (const FoundPlay &play : found.plays) {
		array<int> leave = LeaveOf(rack, play);
		bool seen = false;
		for (const array<int> &other : leaves) {
			seen = seen || (other.length() == leave.length() && std::equal(leave.begin(), leave.end(), other.begin()));
		}
		if (!seen && leaves.size() < kChoiceLeaves) {
			leaves.push_back(leave);
		}
	}
}

// A random part of the rack: each tile but the equal sign kept with an even chance.
array<int> RandomLeave(const array<int> &rack, uint32_t &random)
{
	array<int> leave;
	for (int symbol : rack) {
		random = random * 1664525u + 1013904223u;
		if (symbol != SYMBOL_NONE && (symbol == SYMBOL_EQUALS || (random >> 31) != 0)) {
			leave.add(symbol);
		}
	}
	return leave;
}

// The samples of the position of the player to move, one per leave: the leaves of its best plays
// and a few random ones, each kept on a copy of the game while the rest is given up as if played,
// the rack refilled from the bags with the same draws for every leave, and the best score of that
// rack there. False when a copy cannot be made.
bool SamplePosition(Game &game, uint32_t &random, std::vector<Sample> &samples)
{
	if (!game.Serialize()) {
		return false;
	}
	const array<int> rack = RackSymbols(game.GetPlayer(game.GetCurrentPlayer()));
	std::vector<array<int>> leaves;
	ChoiceLeaves(game, rack, leaves);
	for (int i = 0; i < kRandomLeaves; ++i) {
		leaves.push_back(RandomLeave(rack, random));
	}
	random = random * 1664525u + 1013904223u;
	const unsigned draws = random;
	const unsigned position = (unsigned)samples.size();
	for (const array<int> &leave : leaves) {
		Game copy(kPlaceholderGameKind);
		if (copy.Deserialize(game.GetBuffer(), game.GetSize(), true) != Ok) {
			return false;
		}
		const int seat = copy.GetCurrentPlayer();
		Player &player = copy.GetPlayer(seat);
		player.ClearHand();
		for (int symbol : leave) {
			player.AddTile(Tile(symbol));
		}
		srand(draws);
		copy.RefillHand(seat);
		const array<int> refilled = RackSymbols(player);
		FinderOptions options;
		options.maxPlays = 1;
		options.budgetMs = std::any_of(refilled.begin(), refilled.end(), IsWildcardSymbol) ? kWildcardBudgetMs : kBudgetMs;
		options.threads = 1;
		FinderResult found;
		if (!FindPlays(copy, options, found)) {
			return false;
		}
		const bool play = found.plays.length() > 0;
		samples.push_back(Sample{ Features(leave), play ? (double)found.plays[0].score : 0.0,
			Features(play ? LeaveOf(refilled, found.plays[0]) : refilled), position });
	}
	return true;
}

// Plays one game and samples each position whose bags could refill a rack.
void PlayGame(const char *set, unsigned seed, std::vector<Sample> &samples)
{
	srand(seed);
	Game game(GameKind::Hotseat);
	if (!game.StartGame(set)) {
		return;
	}
	uint32_t random = seed;
	ComputerOptions options;
	options.budgetMs = kBudgetMs;
	options.threads = 1;
	unsigned idle = 0;
	while (game.IsInProgress() && idle < 24) {
		if (game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft() >= HAND_SIZE) {
			if (!SamplePosition(game, random, samples)) {
				break;
			}
			// The samples' draws reseeded the generator; the game's own go on from the game's seed.
			random = random * 1664525u + 1013904223u;
			srand(random);
		}
		ComputerMove move;
		if (!ChooseComputerMove(game, ComputerLevel::Hard, nullptr, options, move)) {
			break;
		}
		int score = 0;
		if (MakeComputerMove(game, move, score) != ERROR_NONE) {
			break;
		}
		idle = move.kind == FinderTurnKind::Play ? 0 : idle + 1;
	}
}

// What a sample's leave was worth: the score its rack made, and once values are known (earlier,
// else all 0) the discounted worth of what that play kept in turn.
double Target(const Sample &sample, const std::vector<double> &earlier)
{
	double kept = 0.0;
	for (int i = 0; i < FEATURES; ++i) {
		kept += earlier[i] * sample.next[i];
	}
	return sample.y + kDiscount * kept;
}

// Solves (X'X + ridge) w = X'y by elimination with partial pivoting, each sample taken as its
// difference from the mean of its position's samples.
std::vector<double> Fit(const std::vector<Sample> &samples, const std::vector<double> &earlier)
{
	std::vector<std::vector<double>> a(FEATURES, std::vector<double>(FEATURES + 1, 0.0));
	for (size_t first = 0, end = 0; first < samples.size(); first = end) {
		std::vector<double> meanX(FEATURES, 0.0);
		double meanY = 0.0;
		for (end = first; end < samples.size() && samples[end].position == samples[first].position; ++end) {
			for (int i = 0; i < FEATURES; ++i) {
				meanX[i] += samples[end].x[i];
			}
			meanY += Target(samples[end], earlier);
		}
		const double count = (double)(end - first);
		for (int i = 0; i < FEATURES; ++i) {
			meanX[i] /= count;
		}
		meanY /= count;
		for (size_t s = first; s < end; ++s) {
			std::vector<double> x(FEATURES);
			for (int i = 0; i < FEATURES; ++i) {
				x[i] = samples[s].x[i] - meanX[i];
			}
			const double y = Target(samples[s], earlier) - meanY;
			for (int i = 0; i < FEATURES; ++i) {
				if (x[i] == 0.0) {
					continue;
				}
				for (int j = 0; j < FEATURES; ++j) {
					a[i][j] += x[i] * x[j];
				}
				a[i][FEATURES] += x[i] * y;
			}
		}
	}
	for (int i = 0; i < FEATURES; ++i) {
		a[i][i] += kRidge;
	}
	for (int column = 0; column < FEATURES; ++column) {
		int pivot = column;
		for (int row = column + 1; row < FEATURES; ++row) {
			if (fabs(a[row][column]) > fabs(a[pivot][column])) {
				pivot = row;
			}
		}
		std::swap(a[column], a[pivot]);
		if (fabs(a[column][column]) < 1e-12) {
			continue;
		}
		for (int row = 0; row < FEATURES; ++row) {
			if (row == column || a[row][column] == 0.0) {
				continue;
			}
			const double factor = a[row][column] / a[column][column];
			for (int k = column; k <= FEATURES; ++k) {
				a[row][k] -= factor * a[column][k];
			}
		}
	}
	std::vector<double> w(FEATURES, 0.0);
	for (int i = 0; i < FEATURES; ++i) {
		w[i] = fabs(a[i][i]) < 1e-12 ? 0.0 : a[i][FEATURES] / a[i][i];
	}
	return w;
}

// A value as the leave file keeps it: within what the reader accepts.
double Clamp(double value)
{
	return value > 999.0 ? 999.0 : value < -999.0 ? -999.0 : value;
}

// The values of one set, as the leave file keeps them.
void WriteSet(FILE *out, const char *set, int games, unsigned samples, const std::vector<double> &w)
{
	fprintf(out, "\t<Set name=\"%s\" games=\"%d\" samples=\"%u\" weight=\"%.2f\">\n", set, games, samples, kWeight);
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		if (symbol != SYMBOL_EQUALS && (w[FIRST + symbol] != 0.0 || w[MORE + symbol] != 0.0)) {
			fprintf(out, "\t\t<Tile symbol=\"%d\" first=\"%.2f\" more=\"%.2f\"/>\n", symbol,
				Clamp(w[FIRST + symbol]), Clamp(w[MORE + symbol]));
		}
	}
	for (int count = 0; count <= HAND_SIZE; ++count) {
		fprintf(out, "\t\t<Operators count=\"%d\" value=\"%.2f\"/>\n", count, Clamp(w[OPERATORS + count]));
	}
	for (int count = 0; count <= HAND_SIZE; ++count) {
		fprintf(out, "\t\t<Numbers count=\"%d\" value=\"%.2f\"/>\n", count, Clamp(w[NUMBERS + count]));
	}
	fprintf(out, "\t</Set>\n");
}

} // namespace

int main(int argc, char *argv[])
{
	if (argc < 5) {
		fprintf(stderr, "Usage: %s DATA_DIR OUT_FILE GAMES SET...\n", argv[0]);
		return 1;
	}
	const int games = atoi(argv[3]);
	if (!PHYSFS_init(argv[0]) || !PHYSFS_mount(argv[1], "/", 1)) {
		fprintf(stderr, "%s: file system: %s\n", argv[0], PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
		return 1;
	}
	FILE *out = fopen(argv[2], "w");
	if (!out) {
		fprintf(stderr, "%s: can't write %s\n", argv[0], argv[2]);
		PHYSFS_deinit();
		return 1;
	}
	fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
		"<!-- Written by leavegen from self-play: what keeping each tile is worth to the next turns. -->\n"
		"<Leaves>\n");
	int status = 0;
	for (int i = 4; i < argc && status == 0; ++i) {
		const char *set = argv[i];
		std::vector<Sample> samples;
		for (int game = 0; game < games; ++game) {
			PlayGame(set, kFirstSeed + (unsigned)game, samples);
		}
		if (samples.empty()) {
			fprintf(stderr, "%s: no samples from the set '%s'\n", argv[0], set);
			status = 1;
			break;
		}
		std::vector<double> w(FEATURES, 0.0);
		for (int pass = 0; pass < kPasses; ++pass) {
			w = Fit(samples, w);
		}
		WriteSet(out, set, games, (unsigned)samples.size(), w);
	}
	fprintf(out, "</Leaves>\n");
	if (fclose(out) != 0) {
		status = 1;
	}
	PHYSFS_deinit();
	if (status != 0) {
		remove(argv[2]);
	}
	return status;
}
