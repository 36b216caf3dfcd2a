// Feeds arbitrary bytes to the tile-set reader as "Game/tilesets.xml". Every shipped set name is
// loaded from it; whatever loads deals whole games' worth of tiles and must fit a saved game.

#include "tests/fuzz/FuzzFiles.h"

#include "game/model/Game.h"
#include "game/model/TileSet.h"

#include <stdlib.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("Game/tilesets.xml", data, size);
	static const char *const kNames[] = { "junior", "original", "advanced", "debug", "sandbox" };
	SymbolTable saved = SaveSymbolTable();
	for (const char *name : kNames) {
		TileSet texts;
		texts.LoadTexts(name);
		Game game(GameKind::Hotseat);
		if (!game.StartGame(name)) {
			continue;
		}
		// A set that loads must be one a saved game can hold.
		if (!game.Serialize()) {
			abort();
		}
		array<Tile> drawn;
		TileSet set;
		if (!set.Load(name)) {
			abort();
		}
		set.DrawTiles(1000, drawn);
		set.DrawOperators(10, drawn);
		set.DrawNumbers(10, drawn);
	}
	RestoreSymbolTable(saved);
	return 0;
}
