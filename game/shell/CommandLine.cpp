#include "game/shell/CommandLine.h"

#include "utils/ReportError.h"

#include <stdio.h>

static const char kOptions[] =
	"Where <options> can be any of:\n\n"
	"\t-fullscreen\t\t# Run Sumlet in full-screen mode\n"
	"\t-windowed\t\t# Run Sumlet in windowed mode\n"
	"\t-geometry WxH\t\t# Run Sumlet in a window of that size\n"
	"\t--verbose\t\t# Print developers' traces on standard error\n"
	"\t--help\t\t\t# Print this text and exit\n"
	"\t--version\t\t# Print the version and exit\n"
	"\nA saved game (a .sumlet file) named after the options is opened.\n";

static void ReportUsage(const char *program)
{
	ReportError("Usage: %s <options> [FILE]\n\n", program);
	ReportError("%s", kOptions);
	ReportError("\n");
}

bool ParseCommandLine(int argc, char *argv[], CommandLine &commandLine)
{
	commandLine.program = argc > 0 ? argv[0] : "sumlet";

	// The exact options are tested before the prefixes, so "-fullscreen" never counts as "-f...".
	for (int i = 1; i < argc; ++i) {
		const char *arg = argv[i];
		if (SDL_strcmp(arg, "-fullscreen") == 0) {
			// Desktop full screen: the window covers the display without a change of video mode.
			commandLine.windowFlags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE;
			commandLine.windowModeGiven = true;
		} else if (SDL_strcmp(arg, "-windowed") == 0) {
			commandLine.windowFlags = SDL_WINDOW_RESIZABLE;
			commandLine.windowModeGiven = true;
		} else if (SDL_strcmp(arg, "--help") == 0) {
			// Asked for, so it goes to standard output, and the program ends without starting.
			printf("Usage: %s <options> [FILE]\n\n%s", commandLine.program, kOptions);
			commandLine.answered = true;
			return true;
		} else if (SDL_strcmp(arg, "--version") == 0) {
			printf("sumlet %s\n", SUMLET_VERSION);
			commandLine.answered = true;
			return true;
		} else if (SDL_strcmp(arg, "--verbose") == 0) {
			commandLine.verbose = true;
		} else if (SDL_strncmp(arg, "-geo", 4) == 0) {
			if (i + 1 < argc) {
				++i;
				SDL_sscanf(argv[i], "%dx%d", &commandLine.width, &commandLine.height);
			}
		} else if (SDL_strncmp(arg, "-psn", 4) == 0) {
			// The process serial number some desktops pass to a launched program.
		} else if (SDL_strcmp(arg, "-NSDocumentRevisionsDebugMode") == 0) {
			// A debugger's option and its value.
			if (i + 1 < argc) {
				++i;
			}
		} else if (arg[0] == '-') {
			ReportUsage(commandLine.program);
			return false;
		} else {
			commandLine.gameFile = arg;
			break;
		}
	}
	return true;
}
