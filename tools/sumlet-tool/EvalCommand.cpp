#include <SDL.h>

#include <stdio.h>

#include "Commands.h"
#include "ToolSupport.h"
#include "game/model/EquationEvaluator.h"
#include "game/model/TileSet.h"

static const char kDefaultTileSet[] = "original";

static int PrintEvalUsage()
{
	fprintf(stderr,
		"usage: sumlet-tool eval [--data DIR] [--tileset NAME] TILE...\n"
		"  checks one line of tiles as the board would and prints 'CODE MESSAGE', then the values\n"
		"  of both sides when the line is valid. Exit status 0 valid, 1 refused, 2 bad arguments.\n"
		"  TILE: 0-9, -1 to -9, 2^-3 ... 6^2, 1/2 ... 6/6, +, -, x, /, =\n"
		"  --tileset NAME   the tile set (default %s); advanced and sandbox allow negative results\n"
		"  %s\n",
		kDefaultTileSet, kDataOptionUsage);
	return 2;
}

// Reads the tiles after the options into line. False, after a message, for a name that is not a
// tile that can lie on the board (the wildcards lie as the symbol they were given).
static bool ParseLine(int first, int argc, char **argv, array<Tile> &line)
{
	for (int i = first; i < argc; ++i) {
		int symbol = ParseTileName(argv[i]);
		if (symbol < 0 || symbol > SYMBOL_EQUALS) {
			fprintf(stderr, "sumlet-tool eval: unknown tile '%s'\n", argv[i]);
			return false;
		}
		line.add(Tile(symbol));
	}
	return true;
}

static int Evaluate(const char *tileSetName, const array<Tile> &line)
{
	// Loading checks that the set exists; its name then sets the rule as a new game would.
	TileSet tileSet;
	if (!tileSet.Load(tileSetName)) {
		return 2;
	}
	EquationEvaluator evaluator;
	evaluator.SetAllowNegative(AllowsNegativeResults(tileSet.GetName()));
	PlayError error = evaluator.Evaluate(line, false);
	printf("%d %s\n", (int)error, GetPlayErrorMessage(error));
	if (error != ERROR_NONE) {
		return 1;
	}
	float left = 0.0f;
	float right = 0.0f;
	if (evaluator.GetSideValues(left, right)) {
		printf("%g = %g\n", left, right);
	} else {
		printf("%g\n", left);
	}
	return 0;
}

// The command after the data directory is mounted and its option taken out of argv.
static int RunWithData(int argc, char **argv)
{
	const char *tileSetName = kDefaultTileSet;
	int first = 1;
	if (first < argc && SDL_strcmp(argv[first], "--tileset") == 0) {
		if (first + 1 >= argc) {
			fprintf(stderr, "sumlet-tool eval: --tileset needs a name\n");
			return PrintEvalUsage();
		}
		tileSetName = argv[first + 1];
		first += 2;
	}
	if (first >= argc) {
		return PrintEvalUsage();
	}
	array<Tile> line;
	if (!ParseLine(first, argc, argv, line)) {
		return 2;
	}
	return Evaluate(tileSetName, line);
}

int RunEvalCommand(int argc, char **argv)
{
	if (!MountDataDirectory(argc, argv)) {
		return 2;
	}
	int status = RunWithData(argc, argv);
	UnmountDataDirectory();
	return status;
}
