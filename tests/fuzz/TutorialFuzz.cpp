// Feeds arbitrary bytes to the tutorial reader as "Game/tutorial.xml". Every shipped tutorial
// is loaded with its recorded game, stepped to the end and back to the start, with and without
// replaying the moves. A tutorial the player plays ("tryit", which has no recorded game) sets up
// every step's position from the file's scripts and has its goal checked against the empty play
// and, where a setup left a tile laid this turn, that one.

#include "tests/fuzz/FuzzFiles.h"

#include "game/model/Game.h"
#include "game/services/TutorialController.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("Game/tutorial.xml", data, size);
	static const char *const kNames[] = { "basics", "scoring", "tryit" };
	for (const char *name : kNames) {
		Game game(GameKind::Tutorial);
		TutorialController tutorial(&game);
		if (!tutorial.Load(name)) {
			continue;
		}
		if (tutorial.IsPractice()) {
			for (int step = 0; step <= tutorial.GetStepCount(); ++step) {
				tutorial.GoToStep(step);
				std::string explanation;
				int score = 0;
				tutorial.TryPlay(explanation, score);
				tutorial.NoteSwap(explanation);
			}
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
