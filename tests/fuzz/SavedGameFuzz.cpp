// Feeds arbitrary bytes to the saved-game reader. Whatever loads must be playable: it is written
// again and read back, and its history is stepped to the start and back to the end (which re-lays
// and re-validates every recorded move).

#include <SDL.h>
#include <physfs.h>

#include <stdint.h>
#include <stdlib.h>

#include "game/model/Game.h"
#include "game/model/GameHistory.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	// The reader loads the stored tile set by name from the data.
	if (!PHYSFS_init(nullptr) || !PHYSFS_mount(SUMLET_DATA_DIR, nullptr, 1)) {
		abort();
	}
	// Failed loads report through the log; a fuzzer makes millions of them.
	SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size > UINT32_MAX) {
		return 0;
	}
	Game game(kPlaceholderGameKind);
	if (game.Deserialize(data, (uint32_t)size, true) != Ok) {
		return 0;
	}
	if (!game.Serialize()) {
		abort();
	}
	Game again(kPlaceholderGameKind);
	if (again.Deserialize(game.GetBuffer(), game.GetSize(), true) != Ok) {
		abort();
	}

	GameHistory &history = *game.GetBoard().GetHistory();
	for (int move = 0; move < history.GetMoveCount() && history.GetPosition() >= 0; ++move) {
		history.StepBack(true);
	}
	history.StepToEnd();
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			game.GetBoard().GetCellImage(row, column, false);
			game.GetBoard().RecallTile(row, column, false);
		}
	}
	game.Serialize();
	return 0;
}
