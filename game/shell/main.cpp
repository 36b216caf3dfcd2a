#include "game/shell/Sumlet.h"

// Some platforms need SDL to provide the real entry point around this one.
#include <SDL.h>

int main(int argc, char *argv[])
{
	return RunSumlet(argc, argv);
}
