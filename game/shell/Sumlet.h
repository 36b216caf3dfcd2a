#pragma once

struct CommandLine;

// Everything up to the main loop, with the file system mounted: preferences, SDL video, the
// window and renderer, the UI manager, the atlas and the services. False when the program cannot
// run (the cause was reported); the objects made so far are left for Shutdown.
bool StartUp(const CommandLine &commandLine);

// The whole program: start-up, the main loop until the window is closed, and shutdown. Returns
// the process exit status: 0 after an orderly quit, 1 when start-up fails (after reporting why).
int RunSumlet(int argc, char *argv[]);
