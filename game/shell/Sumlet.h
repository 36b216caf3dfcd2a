#pragma once

// The whole program: start-up, the main loop until the window is closed, and shutdown. Returns
// the process exit status: 0 after an orderly quit, 1 when start-up fails (after reporting why).
int RunSumlet(int argc, char *argv[]);
