// Feeds arbitrary bytes to the achievements reader as "Game/achievements.xml". Whatever loads
// hears every kind of progress, is reset and completed by name.

#include "tests/fuzz/FuzzFiles.h"

#include "game/services/AchievementManagerSimple.h"

#include <stdio.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	// The simple service prints each report.
	if (!freopen("/dev/null", "w", stdout)) {
		return 1;
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("Game/achievements.xml", data, size);
	AchievementManagerSimple achievements;
	if (!achievements.Load()) {
		return 0;
	}
	static const int32_t kAmounts[] = { -1, 0, 1, 7, 100000, INT32_MAX };
	static const char *const kTilesets[] = { nullptr, "junior", "original", "advanced" };
	for (int type = 0; type < NUM_ACHIEVEMENT_TYPES; ++type) {
		for (int32_t amount : kAmounts) {
			for (const char *tileset : kTilesets) {
				achievements.Progress((AchievementType)type, amount, tileset);
			}
		}
	}
	achievements.ReportSoloGame(300, 5, "original");
	achievements.IsComplete("unknown");
	achievements.Reset();
	return 0;
}
