/*
 * Suggests plays for a saved game. RunWithData turns the arguments into finder options and a path,
 * and Hint loads the game, runs FindPlays and prints the plays in the order the finder returned
 * them, with a summary line last. The outer command only mounts and unmounts the data directory
 * around this, so the inner code can return from anywhere.
 */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>

#include "Commands.h"
#include "ToolSupport.h"
#include "game/model/Game.h"
#include "game/model/PlayFinder.h"

static int PrintHintUsage()
{
	fprintf(stderr,
		"usage: sumlet-tool hint [--data DIR] FILE [--top N] [--budget-ms T] [--threads N]\n"
		"  prints the best plays for the player to move in a saved game, one a line:\n"
		"  'SCORE across|down ROW,COLUMN TILE...' (a wildcard is shown as SYMBOL(blank) or SYMBOL(S)),\n"
		"  then how many plays were found, whether the search was exhaustive, and the time taken.\n"
		"  --top N         how many plays to print (default 10; 0 prints every play)\n"
		"  --budget-ms T   stop searching after T milliseconds (default 2000; 0: no limit)\n"
		"  --threads N     search on N threads (default 0: one for each processor this may use)\n"
		"  %s\n",
		kDataOptionUsage);
	return 2;
}

// Reads a non-negative decimal number; false for anything else.
static bool ParseCount(const char *text, unsigned &value)
{
	// The end pointer catches trailing text such as "10x". A leading minus is refused by hand
	// because strtoul would wrap it to a large number, and the upper limit also catches overflow
	// and keeps the value within an unsigned int.
	char *end = nullptr;
	unsigned long parsed = strtoul(text, &end, 10);
	if (!text[0] || *end || text[0] == '-' || parsed > 1000000000UL) {
		return false;
	}
	value = (unsigned)parsed;
	return true;
}

// The first tile gives the position shown, so a play needs at least one. handSymbol is what the
// tile was in the hand, while GetTile gives the symbol it is played as; a wildcard shows both.
static void PrintPlay(const FoundPlay &play)
{
	printf("%d %s %d,%d", play.score, play.vertical ? "down" : "across", play.tiles[0].row, play.tiles[0].column);
	for (unsigned i = 0; i < play.count; ++i) {
		Tile tile = play.GetTile(i);
		const char *wildcard = "";
		if (IsWildcardSymbol(play.tiles[i].handSymbol)) {
			wildcard = play.tiles[i].handSymbol == SYMBOL_BLANK ? "(blank)" : "(S)";
		}
		printf(" %s%s", GetTileName(tile), wildcard);
	}
	printf("\n");
}

static int Hint(const char *path, const FinderOptions &options)
{
	// The reader's own reports would only repeat the result code.
	SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_CRITICAL);
	size_t size = 0;
	void *data = SDL_LoadFile(path, &size);
	Game game(kPlaceholderGameKind);
	int result = NotFound;
	if (data) {
		result = size > UINT32_MAX ? (int)Corrupt : game.Deserialize(data, (uint32_t)size, true);
		SDL_free(data);
	}
	if (result != Ok) {
		fprintf(stderr, "sumlet-tool hint: %s: %d %s\n", path, result, GetSerialResultMessage(result));
		return 1;
	}
	FinderResult found;
	// False here means that there is no player to move, which differs from a search that finds no
	// plays.
	if (!FindPlays(game, options, found)) {
		fprintf(stderr, "sumlet-tool hint: %s: nobody is to move (the game is over)\n", path);
		return 1;
	}
	for (const FoundPlay &play : found.plays) {
		PrintPlay(play);
	}
	printf("%llu plays found, %s, %.1f ms\n", (unsigned long long)found.playsFound,
		found.exhaustive ? "exhaustive" : "budget ran out", found.elapsedMs);
	return 0;
}

static int RunWithData(int argc, char **argv)
{
	// Sets this command's defaults; threads keeps the one FinderOptions gives it.
	FinderOptions options;
	options.maxPlays = 10;
	options.budgetMs = 2000;
	const char *path = nullptr;
	for (int i = 1; i < argc; ++i) {
		// Points at the field a numeric option fills, or is null for any other argument. One block
		// below can then parse all three.
		unsigned *number = SDL_strcmp(argv[i], "--top") == 0 ? &options.maxPlays :
			SDL_strcmp(argv[i], "--budget-ms") == 0 ? &options.budgetMs :
			SDL_strcmp(argv[i], "--threads") == 0 ? &options.threads : nullptr;
		if (number) {
			if (i + 1 >= argc || !ParseCount(argv[i + 1], *number)) {
				fprintf(stderr, "sumlet-tool hint: %s needs a number\n", argv[i]);
				return PrintHintUsage();
			}
			// Steps over the value just read, so that it isn't taken for the file name.
			++i;
		} else if (!path && argv[i][0] != '-') {
			path = argv[i];
		} else {
			return PrintHintUsage();
		}
	}
	if (!path) {
		return PrintHintUsage();
	}
	return Hint(path, options);
}

int RunHintCommand(int argc, char **argv)
{
	if (!MountDataDirectory(argc, argv)) {
		return 2;
	}
	int status = RunWithData(argc, argv);
	UnmountDataDirectory();
	return status;
}
