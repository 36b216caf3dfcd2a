#pragma once

#include "tools/artgen/Art.h"

#include <string>
#include <vector>

// The tile atlas: the pictures of every tile symbol and square kind, in cells of kTileSize
// logical units, kAtlasColumns to a row.
constexpr int kTileSize = 40;
constexpr int kAtlasColumns = 10;
// The score sheet covers every score a tile set can give a tile.
constexpr int kHighestScore = 30;

// The names of the atlas cells in sheet order: the model's 59 tile symbols, then its six square
// kinds, so the sheet always matches the symbol table.
const std::vector<std::string> &AtlasNames();

// Draws one tile with its top-left corner at (x, y) and a side of `size` pixels. `symbol` is a
// symbol name (" 7 ", "2^-3", "7/4", " x ", ...).
void DrawTile(Canvas &canvas, Art &art, const std::string &symbol, float x, float y, float size);
// Draws the empty board square of the image name " . ", "<S>", " ss", "sss", " ee" or "eee".
void DrawSquare(Canvas &canvas, Art &art, const std::string &name, float x, float y, float size);

// Whole pictures at the density of `art`.
Canvas DrawAtlas(Art &art);
Canvas DrawScores(Art &art);
Canvas DrawGlow(Art &art);

// The atlas description, "Game/atlas.xml", for the sheet image `file`.
std::string AtlasXML(const char *file);
