/*
 * Lets the move finder play against itself and audits the game model after each turn.
 * RunSelfplayCommand mounts the data, RunWithData turns the arguments into SelfplayOptions, and
 * PlayGame runs once per game number with its own Game and GameChecker, adding its figures to one
 * shared Totals. A failed check is printed where it is found, counted as a break and ends that
 * game, while the later games still run. The exit status comes from Totals at the end, and is 2
 * when the run could not be set up.
 */
#include <SDL.h>
#include <physfs.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "Commands.h"
#include "ToolSupport.h"
#include "game/model/Game.h"
#include "game/model/GameHistory.h"
#include "game/model/PlayFinderTurn.h"
#include "game/model/TileSet.h"

// Whole hotseat games played by the finder for both players, with the model's invariants checked
// after every turn: a crash, a broken invariant or a play the board refuses is a failure.

namespace {

// Initialises SelfplayOptions::finder, so without --budget-ms a search gets 100 ms; the other
// fields keep the defaults of FinderOptions.
FinderOptions DefaultFinderOptions()
{
	FinderOptions options;
	options.budgetMs = 100;
	return options;
}

struct SelfplayOptions
{
	// Borrowed, like saveDir: points at a literal or into argv, so nothing here frees it.
	const char *tileSet = "original";
	unsigned games = 1;
	unsigned seed = 1;
	const char *saveDir = nullptr;
	// A rich position can take seconds to search to the end; self-play runs thousands of moves.
	FinderOptions finder = DefaultFinderOptions();
	// Re-validate every play the finder lists on every turn, not only the one it makes.
	bool checkAll = false;
	// Turns in a row without a play after which the player to move resigns: a position in which
	// nobody can play would otherwise swap forever.
	unsigned maxIdleTurns = 24;
	// Turns after which each game stops unfinished; 0 plays it to the end.
	unsigned turns = 0;
	// One-player (solo) games instead of hotseat games.
	bool solo = false;
};

// Returns the usage status 2, so a caller can print and leave with one return statement.
int PrintSelfplayUsage()
{
	fprintf(stderr,
		"usage: sumlet-tool selfplay [--data DIR] [--tileset NAME] [--games N] [--seed S] [--save DIR]\n"
		"                            [--budget-ms T] [--threads N] [--turns N] [--solo] [--check]\n"
		"  plays whole hotseat games in which the finder makes every move (its best play; a swap or a\n"
		"  pass when it finds none) and checks the game after every turn. Prints each game and a\n"
		"  summary; exit status 1 when a check failed.\n"
		"  --tileset NAME  the tile set (default original)\n"
		"  --games N       how many games (default 1)\n"
		"  --seed S        game i is dealt with the random seed S + i (default 1)\n"
		"  --save DIR      write each finished game into DIR as selfplay-SET-SEED.sumlet\n"
		"  --budget-ms T   the finder's time limit per move (default 100; 0: search to the end)\n"
		"  --threads N     the finder's threads (default 0: one for each processor this may use)\n"
		"  --turns N       stop each game after N turns, unfinished (--save writes it all the same)\n"
		"  --solo          one-player games\n"
		"  --check         also re-validate every play the finder lists, on every turn (slow)\n"
		"  %s\n",
		kDataOptionUsage);
	return 2;
}

// Leaves value untouched when it returns false.
bool ParseNumber(const char *text, unsigned &value)
{
	char *end = nullptr;
	unsigned long parsed = strtoul(text, &end, 10);
	// Empty text would otherwise pass as 0, and *end catches trailing characters as in "12x". The
	// minus is tested because strtoul accepts "-1" and returns it wrapped to a huge number.
	if (!text[0] || *end || text[0] == '-' || parsed > 0xFFFFFFFFUL) {
		return false;
	}
	value = (unsigned)parsed;
	return true;
}

// The symbol a tile counts as in the bags: a wildcard on the board is still a wildcard.
int BagSymbol(const Tile &tile)
{
	// The flags are tested before the symbol because a laid wildcard carries the symbol it shows.
	// A blank shown as 7 must count as a blank; counted as a 7, it would make the sevens one too
	// many and the blanks one too few.
	if (tile.GetFlags() & TILE_FLAG_BLANK) {
		return SYMBOL_BLANK;
	}
	if (tile.GetFlags() & TILE_FLAG_SCORING_BLANK) {
		return SYMBOL_SCORING_BLANK;
	}
	return tile.GetSymbol();
}

// Serves one game: CheckTurn after each turn, CheckFinished once when the game is over. Each check
// stops at its first break, so a broken state yields one message per check and not a flood.
class GameChecker
{
public:
	explicit GameChecker(unsigned gameNumber) : gameNumber(gameNumber)
	{
		// The counts are copied once here and every later tile count is compared with them, so the
		// checker must be built after StartGame has loaded the tile set.
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			dealt[symbol] = GetSymbolInfo(symbol).count;
		}
	}

	// Checks the game after a turn; prints every break and returns false if there was one.
	bool CheckTurn(Game &game)
	{
		bool ok = CheckTiles(game);
		// CheckHistory stands left of && so that it runs even when CheckTiles has failed; the
		// other way round, the first break would hide the second.
		ok = CheckHistory(game) && ok;
		return ok;
	}

	// Checks the finished game: stepping its history back to the start and forward again restores
	// it, and its saved form reads back the same.
	bool CheckFinished(Game &game)
	{
		bool ok = CheckStepping(game);
		// Runs second, so the form saved here comes from a game whose history has already been
		// wound back and forward.
		ok = CheckSavedForm(game) && ok;
		return ok;
	}

	// Public because PlayGame also adds the plays that validation refused, before it moves the sum
	// into Totals.
	unsigned breaks = 0;

private:
	// Always returns false, so a check can report, count and leave in one statement.
	bool Fail(const Game &game, const char *what)
	{
		printf("BREAK game %u turn %u: %s\n", gameNumber, game.GetTurn(), what);
		++breaks;
		return false;
	}

	// Every tile the set dealt is in a bag, a rack or on the board, once; every rack holds one
	// equal sign (the game deals those).
	bool CheckTiles(const Game &game)
	{
		int counted[SYMBOL_COUNT] = {};
		for (int symbol : game.GetTileSet().GetOperatorBag()) {
			++counted[symbol];
		}
		for (int symbol : game.GetTileSet().GetNumberBag()) {
			++counted[symbol];
		}
		for (int player = 0; player < game.GetPlayerCount(); ++player) {
			int equals = 0;
			for (const Tile &tile : game.GetPlayer(player).GetHand()) {
				// Empty entries are skipped before BagSymbol's result is used as an index into
				// counted.
				if (!tile.IsEmpty()) {
					++counted[BagSymbol(tile)];
					equals += tile.GetSymbol() == SYMBOL_EQUALS ? 1 : 0;
				}
			}
			if (equals != 1) {
				return Fail(game, "a rack does not hold exactly one equal sign");
			}
		}
		const Board &board = game.GetBoard();
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				const Tile &tile = board.GetTile(row, column);
				if (!tile.IsEmpty()) {
					++counted[BagSymbol(tile)];
				}
			}
		}
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			// Equal signs are left out because the game hands them to the racks itself; they are
			// held to the one-per-rack rule above instead of to the set's count.
			if (symbol != SYMBOL_EQUALS && counted[symbol] != dealt[symbol]) {
				char what[128];
				SDL_snprintf(what, sizeof(what), "%d tiles of %s in play, the set dealt %d", counted[symbol],
					GetSymbolTrimmedName(symbol), dealt[symbol]);
				return Fail(game, what);
			}
		}
		return true;
	}

	// The recorded moves, laid again one by one on an empty board, validate with their scores and
	// build the game's board; while the game runs, the players' scores are the moves' points.
	bool CheckHistory(const Game &game)
	{
		const Board &board = game.GetBoard();
		const GameHistory &history = *board.GetHistory();
		Board replay;
		// The replay board has its own evaluator, so it needs the game's rule on negative values;
		// with a different rule it could judge a recorded move differently from the game.
		replay.GetEvaluator().SetAllowNegative(board.GetEvaluator().GetAllowNegative());
		int total = 0;
		for (int index = 0; index < history.GetMoveCount(); ++index) {
			for (const PlacedTile &placed : *history.GetMoveTiles(index)) {
				if (!replay.PlaceTile(placed.tile, placed.row, placed.column, false, true)) {
					return Fail(game, "a recorded move lays a tile on a taken square");
				}
			}
			MoveData move;
			history.GetMove(index, move);
			int score = 0;
			// Validation comes once per move, after all of its tiles are down and before the next
			// move's, so that each move is scored on the board its player faced.
			if (replay.ValidatePlay(score, true, true) != ERROR_NONE || score != move.GetScore()) {
				return Fail(game, "a recorded move does not replay with its score");
			}
			total += score;
		}
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				// Compares whole tiles, which is stricter than SameBoards: both boards come from
				// live play here, and neither has lost anything through saving.
				if (replay.GetTile(row, column) != board.GetTile(row, column)) {
					return Fail(game, "the history does not replay to the board");
				}
			}
		}
		// Moves of 12, 8 and 5 points make a total of 25, which matches players standing at 17 and
		// 8. The comparison is skipped once the game is over, when the scores need no longer equal
		// the move points.
		if (game.IsInProgress()) {
			int scores = 0;
			for (int player = 0; player < game.GetPlayerCount(); ++player) {
				scores += game.GetPlayer(player).GetScore();
			}
			if (scores != total) {
				return Fail(game, "the players' scores are not the recorded moves' points");
			}
		}
		return true;
	}

	// The boards hold the same tiles as the saved form keeps them: a scoring blank on the board is
	// stored as the symbol it shows.
	static bool SameBoards(const Board &a, const Board &b)
	{
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				const Tile &x = a.GetTile(row, column);
				const Tile &y = b.GetTile(row, column);
				// Only the shown symbol and the blank state are compared; comparing whole tiles
				// would report a scoring blank as changed after every save.
				if (x.GetSymbol() != y.GetSymbol() || x.IsBlank() != y.IsBlank()) {
					return false;
				}
			}
		}
		return a.IsFirstPlay() == b.IsFirstPlay();
	}

	// Stepping works on the game itself, so its state is first copied through the saved form to
	// have something to compare with afterwards.
	bool CheckStepping(Game &game)
	{
		Game before(kPlaceholderGameKind);
		// Serialize must come first, since GetBuffer and GetSize hand out what it wrote; || keeps
		// Deserialize from running when it failed.
		if (!game.Serialize() ||
			before.Deserialize(game.GetBuffer(), game.GetSize(), true) != Ok) {
			return Fail(game, "the finished game does not read back");
		}
		GameHistory &history = *game.GetBoard().GetHistory();
		// A position below 0 stands for the start, before the first move; the board must then be
		// empty and expect a first play again.
		while (history.GetPosition() >= 0) {
			history.StepBack(false);
		}
		if (game.GetBoard().CountTiles() != 0 || !game.GetBoard().IsFirstPlay()) {
			return Fail(game, "stepping back to the start leaves tiles on the board");
		}
		history.StepToEnd();
		// Besides board, turn and scores, the game must have left replay mode, or it would still
		// count as being viewed in its past.
		if (!SameBoards(game.GetBoard(), before.GetBoard()) || game.GetTurn() != before.GetTurn() ||
			game.IsReplaying() || game.GetPlayer(0).GetScore() != before.GetPlayer(0).GetScore() ||
			game.GetPlayer(1).GetScore() != before.GetPlayer(1).GetScore()) {
			return Fail(game, "stepping the history back and forward changes the game");
		}
		return true;
	}

	bool CheckSavedForm(Game &game)
	{
		Game copy(kPlaceholderGameKind);
		if (!game.Serialize() || copy.Deserialize(game.GetBuffer(), game.GetSize(), true) != Ok) {
			return Fail(game, "the saved game does not read back");
		}
		// The differences are gathered into one flag, so however many fields differ, this counts
		// as a single break.
		bool same = SameBoards(copy.GetBoard(), game.GetBoard()) && copy.GetTurn() == game.GetTurn() &&
			copy.GetWinner() == game.GetWinner() &&
			copy.GetBoard().GetHistory()->GetMoveCount() == game.GetBoard().GetHistory()->GetMoveCount();
		for (int player = 0; player < 2; ++player) {
			same = same && copy.GetPlayer(player).GetScore() == game.GetPlayer(player).GetScore() &&
				SameTiles(copy.GetPlayer(player).GetHand(), game.GetPlayer(player).GetHand());
		}
		return same ? true : Fail(game, "the saved game reads back different");
	}

	unsigned gameNumber;
	int dealt[SYMBOL_COUNT];
};

// Sums over the whole run. PlayGame adds most of its local counters when a game ends, but stalled,
// checkedPlays and a failed load go in at once.
struct Totals
{
	// Counts only games that started, which lets RunWithData notice when fewer were played than
	// asked for.
	unsigned games = 0;
	unsigned turns = 0;
	unsigned plays = 0;
	unsigned swaps = 0;
	unsigned passes = 0;
	unsigned stalled = 0;
	unsigned breaks = 0;
	unsigned budgetStops = 0;
	unsigned checkedPlays = 0;
	double searchMs = 0.0;
	double slowestMs = 0.0;
	long long points = 0;
};

// Plays and checks one game, and adds it to the totals.
void PlayGame(const SelfplayOptions &options, unsigned number, Totals &totals)
{
	unsigned seed = options.seed + number;
	// The seed must be set before StartGame deals. With --seed 5 the third game is number 2 and
	// gets seed 7, so --seed 7 --games 1 deals it again; a search cut by the time budget may still
	// choose another play.
	srand(seed);
	Game game(options.solo ? GameKind::Solo : GameKind::Hotseat);
	if (!game.StartGame(options.tileSet)) {
		printf("BREAK game %u: the tile set '%s' does not load\n", number, options.tileSet);
		++totals.breaks;
		return;
	}
	GameChecker checker(number);
	unsigned plays = 0, swaps = 0, passes = 0, idle = 0, budgetStops = 0;
	double searchMs = 0.0, slowestMs = 0.0;
	bool ok = true;
	// The turn limit is tested before a turn begins: with --turns 10, no turn starts once
	// GetTurn() has reached 10.
	while (game.IsInProgress() && ok && !(options.turns > 0 && game.GetTurn() >= options.turns)) {
		// With the default of 24, a hotseat game gets here after twelve idle turns by each player.
		// The break leaves ok true, so the resigned game still goes through CheckFinished.
		if (idle >= options.maxIdleTurns) {
			game.Resign(game.GetCurrentPlayer());
			++totals.stalled;
			break;
		}
		if (options.checkAll) {
			// Changes a copy, so the move itself is still searched with the options given on the
			// command line.
			FinderOptions all = options.finder;
			all.maxPlays = 0;
			all.check = true;
			FinderResult listed;
			FindPlays(game, all, listed);
			totals.checkedPlays += listed.plays.length();
			if (listed.checkFailures > 0) {
				// Every failing play counts: 3 refused out of 40 listed print one line but add 3
				// breaks. The turn is still taken below, and the loop ends after it.
				checker.breaks += listed.checkFailures;
				printf("BREAK game %u turn %u: validation refuses or rescores %u of %u listed plays\n", number,
					game.GetTurn(), listed.checkFailures, listed.plays.length());
				ok = false;
			}
		}
		FinderTurn turn;
		// False means that the board refused the play or gave it another score than the finder;
		// turn.error tells the two apart. The game is left at once, without CheckTurn, as its
		// state no longer follows the finder.
		if (!TakeFinderTurn(game, options.finder, true, turn)) {
			printf("BREAK game %u turn %u: the board %s the finder's play worth %d (error %d, scored %d)\n",
				number, game.GetTurn(), turn.error != ERROR_NONE ? "refuses" : "rescores", turn.play.score,
				(int)turn.error, turn.score);
			++checker.breaks;
			ok = false;
			break;
		}
		// Times only the search behind the move; the listing for --check stays out of the figures.
		searchMs += turn.search.elapsedMs;
		slowestMs = turn.search.elapsedMs > slowestMs ? turn.search.elapsedMs : slowestMs;
		budgetStops += turn.search.exhaustive ? 0 : 1;
		switch (turn.kind) {
		case FinderTurnKind::Play:
			++plays;
			idle = 0;
			break;
		case FinderTurnKind::Swap:
			++swaps;
			// Swaps and passes both count as idle and only a play resets the count, so swapping
			// back and forth cannot keep a game alive.
			++idle;
			break;
		case FinderTurnKind::Pass:
			++passes;
			++idle;
			break;
		}
		// CheckTurn stands first so that it always runs, and && ok keeps an earlier --check
		// failure from being forgotten.
		ok = checker.CheckTurn(game) && ok;
	}
	// Three ways out: stopped by --turns (unbroken, still in progress), finished, or broken. Only
	// a finished game gets CheckFinished.
	const bool stopped = ok && game.IsInProgress();
	if (ok && !stopped) {
		ok = checker.CheckFinished(game);
	}
	unsigned turns = game.GetTurn();
	printf("game %u (seed %u, %s): %u turns (%u plays, %u swaps, %u passes), scores %d-%d, winner %d, "
		"%.2f ms/move (slowest %.1f)%s\n",
		number, seed, options.tileSet, turns, plays, swaps, passes, game.GetPlayer(0).GetScore(),
		game.GetPlayer(1).GetScore(), game.GetWinner(), turns ? searchMs / turns : 0.0, slowestMs,
		idle >= options.maxIdleTurns ? ", stalled: resigned" : "");

	// A game broken off midway is not written; one that is over is, even if CheckFinished failed.
	if (options.saveDir && (stopped || !game.IsInProgress())) {
		char name[256];
		// The name has no directory, because RunWithData has made the save directory the PhysicsFS
		// write directory. Seed 7 of the default set gives selfplay-original-7.sumlet.
		SDL_snprintf(name, sizeof(name), "selfplay-%s-%u.sumlet", options.tileSet, seed);
		if (!game.SaveToFile(name)) {
			printf("game %u: could not save %s\n", number, name);
		}
	}

	++totals.games;
	totals.turns += turns;
	totals.plays += plays;
	totals.swaps += swaps;
	totals.passes += passes;
	totals.breaks += checker.breaks;
	totals.budgetStops += budgetStops;
	totals.searchMs += searchMs;
	totals.slowestMs = slowestMs > totals.slowestMs ? slowestMs : totals.slowestMs;
	totals.points += game.GetPlayer(0).GetScore() + game.GetPlayer(1).GetScore();
}

// Expects --data to be gone from argv already, and starts at 1 because argv[0] is the command's
// name.
int RunWithData(int argc, char **argv)
{
	SelfplayOptions options;
	for (int i = 1; i < argc; ++i) {
		const char *option = argv[i];
		const char *value = i + 1 < argc ? argv[i + 1] : nullptr;
		unsigned number = 0;
		// The two switches take no value, so they are handled before the test for a missing one
		// and may stand last.
		if (SDL_strcmp(option, "--check") == 0) {
			options.checkAll = true;
			continue;
		}
		if (SDL_strcmp(option, "--solo") == 0) {
			options.solo = true;
			continue;
		}
		if (!value) {
			return PrintSelfplayUsage();
		}
		++i;
		// The text options must be tested before ParseNumber, or "--tileset original" would be
		// refused as not a number.
		if (SDL_strcmp(option, "--tileset") == 0) {
			options.tileSet = value;
		} else if (SDL_strcmp(option, "--save") == 0) {
			options.saveDir = value;
		} else if (!ParseNumber(value, number)) {
			fprintf(stderr, "sumlet-tool selfplay: %s needs a number\n", option);
			return PrintSelfplayUsage();
		} else if (SDL_strcmp(option, "--games") == 0) {
			options.games = number;
		} else if (SDL_strcmp(option, "--seed") == 0) {
			options.seed = number;
		} else if (SDL_strcmp(option, "--budget-ms") == 0) {
			options.finder.budgetMs = number;
		} else if (SDL_strcmp(option, "--threads") == 0) {
			options.finder.threads = number;
		} else if (SDL_strcmp(option, "--turns") == 0) {
			options.turns = number;
		} else {
			return PrintSelfplayUsage();
		}
	}
	if (options.saveDir) {
		// An existing directory is reused. mkdir makes only the last part of a path, so for --save
		// a/b the directory a must exist.
		if (mkdir(options.saveDir, 0755) != 0 && errno != EEXIST) {
			fprintf(stderr, "sumlet-tool selfplay: cannot create %s\n", options.saveDir);
			return 2;
		}
		if (!PHYSFS_setWriteDir(options.saveDir)) {
			fprintf(stderr, "sumlet-tool selfplay: cannot write into %s: %s\n", options.saveDir,
				PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
			return 2;
		}
	}

	// A trial load: a wrong name ends the run here with status 2 instead of adding a break for
	// every game.
	TileSet tileSet;
	if (!tileSet.Load(options.tileSet)) {
		fprintf(stderr, "sumlet-tool selfplay: the tile set '%s' does not load\n", options.tileSet);
		return 2;
	}
	// Each game's line shows as soon as it is played.
	setvbuf(stdout, nullptr, _IOLBF, 0);
	Totals totals;
	for (unsigned number = 0; number < options.games; ++number) {
		PlayGame(options, number, totals);
	}
	printf("summary: %u games of %s, %u turns (%u plays, %u swaps, %u passes), %u stalled, "
		"%.1f points per game, %.2f ms per move (slowest %.1f), %u searches cut by the budget, "
		"%u listed plays re-validated, %u breaks\n",
		totals.games, options.tileSet, totals.turns, totals.plays, totals.swaps, totals.passes,
		totals.stalled, totals.games ? (double)totals.points / totals.games : 0.0,
		totals.turns ? totals.searchMs / totals.turns : 0.0, totals.slowestMs, totals.budgetStops,
		totals.checkedPlays, totals.breaks);
	// A game that could not start leaves totals.games short; --games 0 plays nothing and returns
	// 0.
	return totals.breaks == 0 && totals.games == options.games ? 0 : 1;
}

} // namespace

int RunSelfplayCommand(int argc, char **argv)
{
	if (!MountDataDirectory(argc, argv)) {
		return 2;
	}
	// The status is kept so that unmounting happens on every path out of RunWithData, after its
	// objects are gone.
	int status = RunWithData(argc, argv);
	UnmountDataDirectory();
	return status;
}
