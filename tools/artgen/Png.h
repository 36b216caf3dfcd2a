#pragma once

#include "tools/artgen/Canvas.h"

// Writes the canvas as an 8-bit RGBA PNG (straight alpha), the format desktop icon themes take.
// Returns false with a message on stderr when the file cannot be written.
bool SavePNG(const Canvas &canvas, const char *path);
