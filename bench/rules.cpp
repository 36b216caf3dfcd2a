// How fast lines are evaluated and plays validated: the play button's cost on a crowded board, and
// the game screen's judging of the tiles laid so far (each time they change).

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "game/model/Board.h"
#include "game/model/EquationEvaluator.h"
#include "game/model/Game.h"
#include "game/model/PlayFinderCheck.h"

namespace {

array<Tile> LineOf(const char *names)
{
	array<Tile> line;
	std::istringstream words(names);
	std::string word;
	while (words >> word) {
		line.add(Tile(FindSymbolByTrimmedName(word.c_str())));
	}
	return line;
}

const char *const kLines[] = {
	"9 8 7 6 + 5 4 3 2 x 1 / 1 = 1 5 3 0 8",		// 19 tiles, the longest a board holds
	"1 1/2 x 2 + 1/3 + 1/3 + 1/3 = 4",				// fractions and a mixed numeral
	"1 2^2 - 4 x 3 6 + 6^2 = 3 6",					// exponents
	"1 2 + 3 4 + 5 6 + 7 8 + 9 0 = 2 7 1",			// refused at the very end: not equal
};

void BM_EvaluateLine(benchmark::State &state)
{
	array<Tile> line = LineOf(kLines[state.range(0)]);
	EquationEvaluator evaluator;
	for (auto _ : state) {
		benchmark::DoNotOptimize(evaluator.Evaluate(line, false));
	}
	state.SetLabel(kLines[state.range(0)]);
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateLine)->DenseRange(0, 3);

struct Square
{
	int row;
	int column;
	const char *name;
};

// Row 9, columns 5 to 12: "1 2 + 3 4 = 4 6", crossing a column equation at almost every tile.
const Square kPlay[] = {
	{ 9, 5, "1" }, { 9, 6, "2" }, { 9, 7, "+" }, { 9, 8, "3" },
	{ 9, 9, "4" }, { 9, 10, "=" }, { 9, 11, "4" }, { 9, 12, "6" },
};

// The columns the play completes, and more tiles around them so that the board is crowded.
const Square kEarlierTiles[] = {
	{ 7, 5, "1" }, { 8, 5, "=" },								// 1 = [1]
	{ 7, 6, "2" }, { 8, 6, "=" },								// 2 = [2]
	{ 8, 7, "3" }, { 10, 7, "4" },								// 3 [+] 4
	{ 5, 8, "1" }, { 6, 8, "+" }, { 7, 8, "2" }, { 8, 8, "=" },	// 1 + 2 = [3]
	{ 10, 9, "=" }, { 11, 9, "4" },								// [4] = 4
	{ 8, 10, "6" }, { 10, 10, "6" },							// 6 [=] 6
	{ 7, 11, "2" }, { 8, 11, "x" }, { 10, 11, "=" }, { 11, 11, "8" }, // 2 x [4] = 8
	{ 10, 12, "=" }, { 11, 12, "3" }, { 12, 12, "x" }, { 13, 12, "2" }, // [6] = 3 x 2
	{ 0, 0, "5" }, { 0, 1, "=" }, { 0, 2, "5" }, { 18, 10, "7" }, { 18, 11, "=" }, { 18, 12, "7" },
	{ 15, 1, "9" }, { 16, 1, "-" }, { 17, 1, "3" }, { 18, 1, "=" }, { 14, 4, "6" }, { 14, 5, "/" },
	{ 14, 6, "3" }, { 14, 7, "=" }, { 14, 8, "2" }, { 3, 15, "8" }, { 4, 15, "=" }, { 5, 15, "8" },
};

// Scores as a tile set gives them (numbers 1, operators 2, the equal sign 0), so that plays count.
void SetScores()
{
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		SetSymbolInfo(symbol, SymbolInfo{ 1, IsNumberSymbol(symbol) ? 1 : IsOperatorSymbol(symbol) ? 2 : 0 });
	}
}

bool Put(Board &board, const Square &square)
{
	return board.PlaceTile(Tile(FindSymbolByTrimmedName(square.name)), square.row, square.column, false, true);
}

// A board holding the earlier tiles as committed plays; false if a tile does not go down.
bool MakeCrowdedBoard(Board &board)
{
	for (const Square &square : kEarlierTiles) {
		if (!Put(board, square)) {
			return false;
		}
	}
	board.CommitPlay(true);
	return true;
}

bool LayPlay(Board &board)
{
	for (const Square &square : kPlay) {
		if (!Put(board, square)) {
			return false;
		}
	}
	return true;
}

// The whole turn's rules: lay the play, validate, score and commit it, then take it off again. The
// tiles are made once, as a hand holds them: only the turn is timed, not the lookup of names.
void BM_ValidateCrossingPlay(benchmark::State &state)
{
	SetScores();
	Board board;
	if (!MakeCrowdedBoard(board)) {
		state.SkipWithError("the crowded board could not be set up");
		return;
	}
	const unsigned kPlayTiles = sizeof(kPlay) / sizeof(kPlay[0]);
	Tile hand[kPlayTiles];
	for (unsigned i = 0; i < kPlayTiles; ++i) {
		hand[i] = Tile(FindSymbolByTrimmedName(kPlay[i].name));
	}
	int score = 0;
	for (auto _ : state) {
		for (unsigned i = 0; i < kPlayTiles; ++i) {
			board.PlaceTile(hand[i], kPlay[i].row, kPlay[i].column, false, true);
		}
		PlayError error = board.ValidatePlay(score, false, true);
		if (error != ERROR_NONE) {
			state.SkipWithError(GetPlayErrorMessage(error));
			break;
		}
		for (const Square &square : kPlay) {
			board.RecallTile(square.row, square.column, true);
		}
	}
	state.counters["score"] = score;
	state.counters["plays/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidateCrossingPlay);

// Validation alone: the same play with a tile after it that makes the main line unequal, found
// only after every crossing column was evaluated and scored; nothing is committed.
void BM_ValidateRefusedAtTheEnd(benchmark::State &state)
{
	SetScores();
	Board board;
	if (!MakeCrowdedBoard(board) || !Put(board, { 9, 13, "1" }) || (board.CommitPlay(true), !LayPlay(board))) {
		state.SkipWithError("the crowded board could not be set up");
		return;
	}
	int score = 0;
	for (auto _ : state) {
		PlayError error = board.ValidatePlay(score, false, true);
		if (error != ERROR_NOT_EQUAL) {
			state.SkipWithError("the play was not refused as expected");
			break;
		}
	}
	state.counters["plays/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidateRefusedAtTheEnd);

// The live score: a scratch copy of the crowded position is made and the play laid on the game's
// board is judged on it, as the game screen does whenever the laid tiles change.
void BM_JudgeLaidPlay(benchmark::State &state)
{
	SetScores();
	Game game(GameKind::Solo);
	Board &board = game.GetBoard();
	if (!MakeCrowdedBoard(board) || !LayPlay(board)) {
		state.SkipWithError("the crowded board could not be set up");
		return;
	}
	int score = 0;
	for (auto _ : state) {
		PlayChecker checker(game);
		if (checker.ValidateLaid(board, score, nullptr) != ERROR_NONE) {
			state.SkipWithError("the laid play was not judged valid");
			break;
		}
	}
	state.counters["score"] = score;
	state.counters["judged/s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
	state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JudgeLaidPlay);

} // namespace
