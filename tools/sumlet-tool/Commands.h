#pragma once

// The subcommands of sumlet-tool. Each gets the arguments after the command name (argv[0] is the
// command name itself) and returns the process's exit status.

// dump FILE: prints a saved game as one JSON object.
int RunDumpCommand(int argc, char **argv);

// eval [--tileset NAME] TILE...: checks one line of tiles.
int RunEvalCommand(int argc, char **argv);
