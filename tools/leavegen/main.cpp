// leavegen DATA_DIR OUT_FILE GAMES SET...: learns what the tiles a player keeps after a move are
// worth, from games the computer plays against itself with the game's own model, and writes the
// values of each tile set into OUT_FILE (the data archive's Game/leaves.xml). DATA_DIR holds
// Game/tilesets.xml.
//
// Every move of a self-play game (both seats at the Hard level) gives one sample: the tiles the
// mover kept, and the points its next move scored. A ridge regression of those points on the
// kept tiles (first and further tiles of each symbol, how many operators and how many numbers)
// gives the leave values; the constant it also fits is what any rack scores and is dropped.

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
		if (!IsValidSymbol(symbol) || symbol == SYMBOL_EQUALS) {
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

// The rack's symbols the move does not give away.
array<int> Kept(const Player &player, const ComputerMove &move)
{
	array<int> kept;
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		kept.add(player.GetTileSymbol(slot));
	}
	if (move.kind == FinderTurnKind::Swap) {
		for (int slot : move.swapSlots) {
			kept[(unsigned)slot] = SYMBOL_NONE;
		}
	} else if (move.kind == FinderTurnKind::Play) {
		for (unsigned i = 0; i < move.play.count; ++i) {
			for (unsigned k = 0; k < kept.length(); ++k) {
				if (kept[k] == move.play.tiles[i].handSymbol) {
					kept[k] = SYMBOL_NONE;
					break;
				}
			}
		}
	}
	return kept;
}

// Plays one game and adds its samples: a move's leave with the points of the mover's next move,
// while the bags could still refill the rack.
void PlayGame(const char *set, unsigned seed, std::vector<Sample> &samples)
{
	srand(seed);
	Game game(GameKind::Hotseat);
	if (!game.StartGame(set)) {
		return;
	}
	ComputerOptions options;
	options.budgetMs = kBudgetMs;
	std::vector<double> pending[2];
	unsigned idle = 0;
	while (game.IsInProgress() && idle < 24) {
		const int seat = game.GetCurrentPlayer();
		ComputerMove move;
		if (!ChooseComputerMove(game, ComputerLevel::Hard, nullptr, options, move)) {
			break;
		}
		const bool refills = game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft() > 0;
		std::vector<double> leave = Features(Kept(game.GetPlayer(seat), move));
		int score = 0;
		if (MakeComputerMove(game, move, score) != ERROR_NONE) {
			break;
		}
		if (!pending[seat].empty()) {
			samples.push_back(Sample{ pending[seat], (double)score });
		}
		pending[seat] = refills ? leave : std::vector<double>();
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
