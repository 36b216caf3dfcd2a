// Feeds arbitrary bytes to the score-list reader as the file of one list. Whatever loads is
// filtered and sorted every way the scores dialog asks for, and must write again and read back.

#include "tests/fuzz/FuzzFiles.h"

#include "game/model/Game.h"
#include "game/services/ScoreList.h"

#include <stdlib.h>

class Discard : public ScoreListCallback
{
public:
	void OnScores(const array<ScoreRecord> &) override {}
};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("solo-junior.scores", data, size);
	ScoreList list;
	list.SetGameType((int)GameKind::Solo);
	list.SetTileset("junior");
	if (list.Load() != Ok) {
		return 0;
	}
	unsigned count = list.GetEntries().length();
	if (!list.Save()) {
		abort();
	}
	ScoreList again;
	again.SetGameType((int)GameKind::Solo);
	again.SetTileset("junior");
	if (again.Load() != Ok || again.GetEntries().length() != count) {
		abort();
	}
	for (int time = 0; time < 3; ++time) {
		for (int field = SORT_BY_NAME; field <= SORT_BY_TIME; ++field) {
			again.SetTimeScope(time);
			again.SetSortField(field);
			again.RequestScores(new Discard());
		}
	}
	return 0;
}
