// Feeds arbitrary bytes to the tile atlas reader as "Game/atlas.xml". Whatever loads draws every
// face with its score, highlighted, and the glow, at the sizes the screens use.

#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzUI.h"

#include "game/model/Tile.h"
#include "game/ui/TileAtlas.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	StartFuzzUI();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("Game/atlas.xml", data, size);
	TileAtlas atlas;
	if (!atlas.Load()) {
		return 0;
	}
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		Tile tile(symbol);
		for (int size : { 1, 32, 64 }) {
			atlas.DrawTile(tile.GetFace(), 10, 10, size, 2.0f, symbol % 2 == 0);
		}
	}
	atlas.DrawTile("unknown,99", 0, 0, 32, 1.0f, true);
	atlas.DrawGlow(0, 0, 32, 1.0f);
	return 0;
}
