#include "game/ui/Display.h"

FrameBuf *gScreen = nullptr;
array<ResolutionInfo> gResolutions;
int gResolutionIndex = 0;

int FindResolution(int width, int height)
{
	for (unsigned i = 0; i < gResolutions.length(); ++i) {
		const ResolutionInfo &entry = gResolutions[i];
		if (entry.w != 0 && entry.h != 0 && (2 * entry.h) / 3 <= height && entry.w <= width) {
			return (int)i;
		}
	}
	// The layouts stretch to a shorter window, so a wide enough entry still serves.
	for (unsigned i = 0; i < gResolutions.length(); ++i) {
		const ResolutionInfo &entry = gResolutions[i];
		if (entry.w != 0 && entry.h != 0 && entry.w <= width) {
			return (int)i;
		}
	}
	return -1;
}
