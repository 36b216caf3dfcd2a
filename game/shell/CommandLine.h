#pragma once

#include <SDL.h>

// What the command line asks for. Strings point into argv and live as long as it does.
struct CommandLine
{
	const char *program = nullptr;		// argv[0], for the usage text
	int width = 0;				// requested window size; 0 when "-geometry" gave none
	int height = 0;
	Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
	bool windowModeGiven = false;		// "-fullscreen" or "-windowed" was given
	const char *gameFile = nullptr;		// saved game to open, or null
	bool answered = false;			// "--help" or "--version" printed its text: exit with 0
	bool verbose = false;			// "--verbose": developers' traces (SDL debug log, standard error)
};

// Reads the options after the program name into commandLine. Returns false after reporting the
// usage text for an unknown option; the caller then exits with status 1. "--help" and "--version"
// print to standard output and set `answered`; the options after them are not read.
bool ParseCommandLine(int argc, char *argv[], CommandLine &commandLine);
