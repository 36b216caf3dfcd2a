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

void GetLayoutMinimum(int index, int *width, int *height)
{
	// Beyond any window a window system makes: a damaged table cannot ask for absurd layouts.
	const int kLargest = 16384;
	*width = 1024;
	*height = 768;
	if (index < 0 || (unsigned)index >= gResolutions.length()) {
		return;
	}
	const ResolutionInfo &entry = gResolutions[(unsigned)index];
	const float scale = entry.scale > 0.0f ? entry.scale : 1.0f;
	const float w = entry.w / scale;
	const float h = entry.h / scale;
	if (w >= 1.0f && h >= 1.0f && w <= kLargest && h <= kLargest) {
		*width = (int)w;
		*height = (int)h;
	}
}
