// Feeds arbitrary bytes to the resolution table reader as "resolutions.xml". Whatever loads
// chooses a window for desktops of every size the way start-up does.

#include "tests/fuzz/FuzzFiles.h"

#include "game/shell/LoadResolutions.h"
#include "game/ui/Display.h"

static int sDesktopWidth;
static int sDesktopHeight;

static bool FakeDesktop(int &width, int &height)
{
	width = sDesktopWidth;
	height = sDesktopHeight;
	return true;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("resolutions.xml", data, size);
	static const int kDesktops[][2] = { { 640, 480 }, { 1024, 768 }, { 2560, 1440 }, { 1, 1 }, { 32767, 32767 } };
	for (const auto &desktop : kDesktops) {
		sDesktopWidth = desktop[0];
		sDesktopHeight = desktop[1];
		int width = 0;
		int height = 0;
		if (!LoadResolutions(width, height, FakeDesktop)) {
			continue;
		}
		ResolutionForWindow(width, height);
		ResolutionForWindow(desktop[0], desktop[1]);
		FindResolution(desktop[0] / 2, desktop[1] / 2);
	}
	gResolutions.clear();
	return 0;
}
