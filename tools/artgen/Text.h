#pragma once

#include "tools/artgen/Canvas.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

// A line of text rendered anti-aliased into a coverage mask, with the box its ink covers
// (the visible pixels, not the font's line box), so glyphs can be centred optically.
struct TextMask
{
	Mask mask{0, 0};
	float inkX = 0, inkY = 0, inkW = 0, inkH = 0;
};

// Opens fonts on demand and keeps them open until it is destroyed.
class Typesetter
{
public:
	Typesetter() = default;
	~Typesetter();
	Typesetter(const Typesetter &) = delete;
	Typesetter &operator=(const Typesetter &) = delete;

	// Renders UTF-8 text in the font file at a pixel size. Returns false (SDL's error text
	// set) when the font cannot be opened or the text cannot be rendered.
	bool Render(const std::string &fontPath, int pixelSize, const char *text, TextMask &out);

	// The pixel size at which `reference` has ink `inkHeight` pixels tall; 0 on failure.
	int SizeForInkHeight(const std::string &fontPath, const char *reference, float inkHeight);

private:
	TTF_Font *Open(const std::string &fontPath, int pixelSize);

	std::map<std::pair<std::string, int>, TTF_Font *> fonts;
};

// Composites a rendered text in `color` with the centre of its ink at (cx, cy).
void DrawCentred(Canvas &canvas, const TextMask &text, float cx, float cy, const Color &color);
