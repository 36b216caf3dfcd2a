#pragma once

#include "tools/artgen/Art.h"

#include <vector>

// One image of the archive: drawn once per pixel density, saved as "Images/<name>.bmp" and
// "Images/<name>@2x.bmp". Opaque pictures are stored without alpha.
struct Picture
{
	const char *name;
	bool opaque;
	Canvas (*draw)(Art &art);
};

// Every image the screens load by name.
const std::vector<Picture> &Pictures();

// The game's icon, `size` pixels square: at 64 it is the window icon, "icon.bmp" at the archive
// root; the desktop's icon theme gets it at every size it asks for.
Canvas DrawIcon(Art &art, int size);
