#pragma once

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Text.h"

#include <string>

// The font files the art is set in (the same files the game ships in its archive).
struct FontFiles
{
	std::string tile;  // tile glyphs and scores: friendly, very legible
	std::string label; // small capitals on bonus squares
	std::string title; // names on menu pictures and the logo
};

// What every drawing routine needs. `scale` is the pixel density being drawn (1 or 2): all
// geometry is given in logical units and multiplied by it. `failed` is set when text could
// not be rendered, so the tool can stop with an error instead of shipping blank art.
struct Art
{
	Typesetter &type;
	const FontFiles &fonts;
	int scale;
	bool failed = false;

	// Renders text whose reference glyph `reference` has ink `inkHeight` pixels tall.
	TextMask Text(const std::string &font, const char *text, float inkHeight, const char *reference = "0");
};
