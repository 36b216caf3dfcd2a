// Feeds arbitrary bytes to the tutorial reader as "Game/tutorial.xml". Every shipped tutorial
// is loaded with its recorded game, stepped to the end and back to the start, with and without
// replaying the moves.

#include "tests/fuzz/FuzzFiles.h"

#include "game/model/Game.h"
#include "game/services/TutorialController.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("Game/tutorial.xml", data, size);
	static const char *const kNames[] = { "basics", "scoring" };
	for (const char *name : kNames) {
		Game game(GameKind::Tutorial);
		TutorialController tutorial(&game);
		if (!tutorial.Load(name)) {
			continue;
		}
		for (bool replay : { true, false }) {
			int steps = tutorial.GetStepCount();
			for (int i = 0; i <= steps; ++i) {
				tutorial.Next(true, replay);
				tutorial.GetStep(tutorial.GetCurrentStep());
			}
			for (int i = 0; i <= steps; ++i) {
				tutorial.Back(true, replay);
				tutorial.GetStep(tutorial.GetCurrentStep());
			}
		}
	}
	return 0;
}
