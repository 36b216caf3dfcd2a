#pragma once

#include "utils/array.h"

#include <stdint.h>

class FrameBuf;

// The window and renderer everything draws through. Created and destroyed by the shell; null
// before and after.
extern FrameBuf *gScreen;

// One supported logical resolution: its size in pixels, the suffix that names its "UI%s" and
// "Images%s" directories, and its scale between pixels and logical units.
struct ResolutionInfo
{
	int32_t w;
	int32_t h;
	char path_suffix[32];
	float scale;
};

// The supported resolutions, largest first, as read by the shell at start-up.
extern array<ResolutionInfo> gResolutions;
// The chosen entry of gResolutions: the panel and image directories are searched from it to the
// end of the table. Final once the window exists.
extern int gResolutionIndex;

// The first entry that fits a width x height area: pass 1 wants w <= width and two thirds of h
// (truncated) <= height; pass 2, only w <= width. Entries of width or height 0 never fit.
// Returns the index, or -1 when no entry is narrow enough.
int FindResolution(int width, int height);

// The logical size that the layouts of entry index are made for (its size over its scale), which
// the frame buffer keeps as the least it lays out in; 1024 x 768 without a usable entry.
void GetLayoutMinimum(int index, int *width, int *height);
