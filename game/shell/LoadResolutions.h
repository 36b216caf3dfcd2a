#pragma once

// Reads the size of the desktop; false when it cannot be read.
typedef bool (*DesktopSizeQuery)(int &width, int &height);

// The usable area of display 0 (without task bars and docks), in points.
bool QueryDesktopSize(int &width, int &height);

// Reads "resolutions.xml" into gResolutions and chooses the window size in points. On entry width
// and height hold the requested size (0 when none was given); a request with both set is kept.
// Else the preference "Resolution" ("%dx%d", two positive numbers) is used, shrunk to the desktop;
// else the window takes 85 % of the desktop's height with the layout's aspect (the last entry's),
// no wider than the desktop. gResolutionIndex is then set for that size. Returns false, after
// reporting the cause (a missing or malformed file, an entry without an attribute or with a size
// outside 0 to 16384 or a scale outside 0 to 16), when no size can be chosen.
bool LoadResolutions(int &width, int &height, DesktopSizeQuery queryDesktop = QueryDesktopSize);

// The entry of gResolutions for a window of that size: FindResolution, or the last (smallest)
// entry when the window is narrower than every entry, so that a small "-geometry" or "Resolution"
// still gets a scale and directories. -1 only when the table is empty.
int ResolutionForWindow(int width, int height);
