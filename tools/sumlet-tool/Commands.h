#pragma once

// The subcommands of sumlet-tool. Each gets the arguments after the command name (argv[0] is the
// command name itself) and returns the process's exit status.

// achievements [--reset] [--user DIR]: prints the player's achievements and progress (after
// resetting them).
int RunAchievementsCommand(int argc, char **argv);

// dump FILE: prints a saved game as one JSON object.
int RunDumpCommand(int argc, char **argv);

// eval [--tileset NAME] TILE...: checks one line of tiles.
int RunEvalCommand(int argc, char **argv);

// hint FILE [--top N] [--budget-ms T] [--threads N]: the best plays for the player to move in a saved game.
int RunHintCommand(int argc, char **argv);

// selfplay [--tileset NAME] [--games N] [--seed S] [--save DIR] [--threads N] [--turns N] [--solo]:
// games the finder plays for every side.
int RunSelfplayCommand(int argc, char **argv);

// match --tileset NAME --games N --levels A,B [--seed S]: two computer levels in paired games.
int RunMatchCommand(int argc, char **argv);
