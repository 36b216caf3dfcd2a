#include <SDL.h>

#include <stdio.h>

#include "Commands.h"

// A command is one line here.
struct Command
{
	const char *name;
	int (*run)(int argc, char **argv);
	const char *summary;
};

static const Command kCommands[] = {
	{ "achievements", RunAchievementsCommand, "achievements [--reset] ...      the player's achievements (and reset them)" },
	{ "dump", RunDumpCommand, "dump FILE                       print a saved game as JSON" },
	{ "eval", RunEvalCommand, "eval [--tileset NAME] TILE...   check one line of tiles" },
	{ "hint", RunHintCommand, "hint FILE [--top N] ...         the best plays in a saved game" },
	{ "match", RunMatchCommand, "match --levels A,B [--games N] ...  two computer levels in paired games" },
	{ "selfplay", RunSelfplayCommand, "selfplay [--games N] ...        games the finder plays for both sides" },
};

// The usage goes to standard output when asked for (status 0), else to standard error (status 2).
static int PrintUsage(FILE *out, int status)
{
	fprintf(out, "usage: sumlet-tool COMMAND [--data DIR] ARGS...\n       sumlet-tool --help | --version\ncommands:\n");
	for (const Command &command : kCommands) {
		fprintf(out, "  %s\n", command.summary);
	}
	return status;
}

int main(int argc, char **argv)
{
	if (argc < 2) {
		return PrintUsage(stderr, 2);
	}
	if (SDL_strcmp(argv[1], "--help") == 0) {
		return PrintUsage(stdout, 0);
	}
	if (SDL_strcmp(argv[1], "--version") == 0) {
		printf("sumlet-tool %s\n", SUMLET_VERSION);
		return 0;
	}
	for (const Command &command : kCommands) {
		if (SDL_strcmp(argv[1], command.name) == 0) {
			// The command sees its own name as argv[0]; the program's path stays in argv[-1].
			return command.run(argc - 1, argv + 1);
		}
	}
	fprintf(stderr, "sumlet-tool: unknown command '%s'\n", argv[1]);
	return PrintUsage(stderr, 2);
}
