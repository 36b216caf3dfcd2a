// leavegen DATA_DIR OUT_FILE GAMES SET...: learns what the tiles a player keeps after a move are
// worth, from games the computer plays against itself with the game's own model, and writes the
// values of each tile set into OUT_FILE (committed as data/Game/leaves.xml). DATA_DIR holds
// Game/tilesets.xml.
//
// Self-play games (both seats at the Hard level) give the positions. In each one, while the bags
// can refill a rack, a random part of the mover's rack is kept, the rack is refilled from the bags
// on a copy of the game, and the best score of that rack there is one sample. A ridge regression of
// those scores on the kept tiles (first and further tiles of each symbol, how many operators and
// how many numbers) gives the leave values; the constant it also fits is what any rack scores and
// is dropped. The kept tiles are drawn at random, not those a player chose to keep: what Hard
// leaves is what it could not use, and a leave learned from that only tells how poor such racks
// were.

#include "game/model/ComputerPlayer.h"
#include "game/model/Game.h"
#include "game/model/LeaveTable.h"

#include <SDL.h>
#include <physfs.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <vector>

namespace {

// Features: first[s], more[s], operators[k], numbers[k], then the constant.
enum
{
	FIRST = 0,
	MORE = FIRST + SYMBOL_COUNT,
	OPERATORS = MORE + SYMBOL_COUNT,
	NUMBERS = OPERATORS + HAND_SIZE + 1,
	CONSTANT = NUMBERS + HAND_SIZE + 1,
	FEATURES = CONSTANT + 1
};

// Pulls the values toward 0: few samples must not give a rare tile a large worth.
const double kRidge = 4.0;
// A think per move short enough for a build, long enough for sound play.
const uint32_t kBudgetMs = 40;

struct Sample
{
	std::vector<double> x;
	double y;
};

std::vector<double> Features(const array<int> &kept)
{
	std::vector<double> x(FEATURES, 0.0);
	int seen[SYMBOL_COUNT] = {};
	int operators = 0, numbers = 0;
	for (int symbol : kept) {
		if (!IsValidSymbol(symbol) || symbol == SYMBOL_EQUALS || IsWildcardSymbol(symbol)) {
			continue;
		}
		x[(seen[symbol]++ == 0 ? FIRST : MORE) + symbol] += 1.0;
		operators += IsOperatorSymbol(symbol) ? 1 : 0;
		numbers += IsNumberSymbol(symbol) ? 1 : 0;
	}
	x[OPERATORS + SDL_min(operators, (int)HAND_SIZE)] = 1.0;
	x[NUMBERS + SDL_min(numbers, (int)HAND_SIZE)] = 1.0;
	x[CONSTANT] = 1.0;
	return x;
}

// One sample in the position of the player to move: a random part of its rack kept (each tile but
// the equal sign with an even chance), the rest given up as if played and the rack refilled from
// the bags, on a copy of the game; and the best score of that rack there. False when the copy
// cannot be made.
bool SampleLeave(Game &game, uint32_t &random, std::vector<Sample> &samples)
{
	if (!game.Serialize()) {
		return false;
	}
	Game copy(kPlaceholderGameKind);
	if (copy.Deserialize(game.GetBuffer(), game.GetSize(), true) != Ok) {
		return false;
	}
	const int seat = copy.GetCurrentPlayer();
	Player &player = copy.GetPlayer(seat);
	array<int> kept;
	array<Tile> hand = player.GetHand();
	player.ClearHand();
	for (const Tile &tile : hand) {
		random = random * 1664525u + 1013904223u;
		if (IsWildcardSymbol(tile.GetSymbol())) {
			// Its value is not learned: the search with a wildcard takes many times longer, so the
			// sample's short time limit would make keeping one look poor. It is given up.
			continue;
		}
		if (tile.GetSymbol() == SYMBOL_EQUALS || (random >> 31) != 0) {
			player.AddTile(tile);
			kept.add(tile.GetSymbol());
		}
	}
	copy.RefillHand(seat);
	FinderOptions options;
	options.maxPlays = 1;
	options.budgetMs = kBudgetMs;
	FinderResult found;
	if (!FindPlays(copy, options, found)) {
		return false;
	}
	samples.push_back(Sample{ Features(kept), found.plays.length() > 0 ? (double)found.plays[0].score : 0.0 });
	return true;
}

// Plays one game and adds a sample in each position whose bags could refill a rack.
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
	unsigned idle = 0;
	while (game.IsInProgress() && idle < 24) {
		if (game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft() >= HAND_SIZE &&
			!SampleLeave(game, random, samples)) {
			break;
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

// Solves (X'X + ridge) w = X'y by elimination with partial pivoting; the constant is not pulled.
std::vector<double> Fit(const std::vector<Sample> &samples)
{
	std::vector<std::vector<double>> a(FEATURES, std::vector<double>(FEATURES + 1, 0.0));
	for (const Sample &sample : samples) {
		for (int i = 0; i < FEATURES; ++i) {
			if (sample.x[i] == 0.0) {
				continue;
			}
			for (int j = 0; j < FEATURES; ++j) {
				a[i][j] += sample.x[i] * sample.x[j];
			}
			a[i][FEATURES] += sample.x[i] * sample.y;
		}
	}
	for (int i = 0; i < CONSTANT; ++i) {
		a[i][i] += kRidge;
	}
	a[CONSTANT][CONSTANT] += 1e-9;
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
			PlayGame(set, 1000u + (unsigned)game, samples);
		}
		if (samples.empty()) {
			fprintf(stderr, "%s: no samples from the set '%s'\n", argv[0], set);
			status = 1;
			break;
		}
		std::vector<double> w = Fit(samples);
		fprintf(out, "\t<Set name=\"%s\" games=\"%d\" samples=\"%u\">\n", set, games, (unsigned)samples.size());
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
