// Feeds arbitrary bytes to the leave-value reader as the text of "Game/leaves.xml", for every
// shipped set name. Whatever loads values racks of every kind.

#include "game/model/LeaveTable.h"
#include "game/model/Tile.h"

#include <stdint.h>
#include <string.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	static const char *const kNames[] = { "junior", "original", "advanced" };
	for (const char *name : kNames) {
		// Parse works in place on text that ends in NUL.
		std::string text((const char *)data, size);
		LeaveTable table;
		if (!table.Parse(&text[0], name)) {
			continue;
		}
		array<int> kept;
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			kept.add(symbol);
			table.Value(kept);
		}
	}
	return 0;
}
