// Feeds arbitrary bytes to the preferences reader as the per-user preferences file. Whatever
// loads must save, and a store read back from that file must save exactly the same text.

#include "tests/fuzz/FuzzFiles.h"

#include "utils/PhysFSStream.h"
#include "utils/Prefs.h"

#include <SDL.h>

#include <stdlib.h>

#include <string>

static std::string SaveWithMark(Prefs &prefs)
{
	// A change of its own, so that Save writes.
	prefs.SetString("fuzz.mark", "1");
	if (!prefs.Save()) {
		abort();
	}
	size_t size = 0;
	char *text = LoadFile(kPrefsFileName, &size);
	if (!text) {
		abort();
	}
	std::string saved(text, size);
	SDL_free(text);
	return saved;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile(kPrefsFileName, data, size);
	Prefs prefs(kPrefsFileName);
	if (!prefs.Load()) {
		return 0;
	}
	prefs.GetNumber("Resolution");
	prefs.GetBoolean("Sound", true);
	prefs.GetString("Tileset", "junior");
	// The file may hold the mark already; set quietly first, so that marking is always a change.
	prefs.SetString("fuzz.mark", "0", false);
	std::string first = SaveWithMark(prefs);

	Prefs again(kPrefsFileName);
	if (!again.Load()) {
		abort();
	}
	again.SetString("fuzz.mark", "0", false);
	if (SaveWithMark(again) != first) {
		abort();
	}
	return 0;
}
