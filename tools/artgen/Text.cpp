/*
 * Rasterises lines of text with SDL_ttf into coverage masks and places them by their visible ink.
 * Render takes a font from the cache that Open fills, copies the alpha of the drawn line into a
 * mask and records the box of its visible pixels, which DrawCentred later uses for placement.
 * SizeForInkHeight runs Render at a trial size and scales from the result. SDL_ttf must stay
 * initialised until the Typesetter is destroyed.
 */
#include "tools/artgen/Text.h"

#include <cmath>

Typesetter::~Typesetter()
{
	for (auto &entry : fonts) {
		TTF_CloseFont(entry.second);
	}
}

TTF_Font *Typesetter::Open(const std::string &fontPath, int pixelSize)
{
	auto key = std::make_pair(fontPath, pixelSize);
	auto found = fonts.find(key);
	if (found != fonts.end()) {
		return found->second;
	}
	TTF_Font *font = TTF_OpenFont(fontPath.c_str(), pixelSize);
	if (font) {
		// Hinting snaps outlines to the pixel grid, which shifts glyphs we centre by their ink.
		TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
		fonts[key] = font;
	}
	return font;
}

bool Typesetter::Render(const std::string &fontPath, int pixelSize, const char *text, TextMask &out)
{
	TTF_Font *font = Open(fontPath, pixelSize);
	if (!font) {
		return false;
	}
	SDL_Surface *rendered = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
	if (!rendered) {
		return false;
	}
	// A fixed format puts alpha in the top byte of each pixel, which the shift by 24 below relies
	// on.
	SDL_Surface *surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(rendered);
	if (!surface) {
		return false;
	}
	out.mask = Mask(surface->w, surface->h);
	// The box starts inverted, so right stays -1 unless a pixel passes the threshold.
	int left = surface->w, top = surface->h, right = -1, bottom = -1;
	for (int y = 0; y < surface->h; ++y) {
		const Uint32 *row = reinterpret_cast<const Uint32 *>(static_cast<Uint8 *>(surface->pixels) + y * surface->pitch);
		for (int x = 0; x < surface->w; ++x) {
			float alpha = (row[x] >> 24) / 255.0f;
			out.mask.At(x, y) = alpha;
			if (alpha > 0.25f) {
				left = std::min(left, x);
				right = std::max(right, x);
				top = std::min(top, y);
				bottom = std::max(bottom, y);
			}
		}
	}
	SDL_FreeSurface(surface);
	if (right < 0) {
		// Nothing visible: the ink box collapses to the middle of the line.
		out.inkX = out.mask.w * 0.5f;
		out.inkY = out.mask.h * 0.5f;
		out.inkW = out.inkH = 0;
	} else {
		out.inkX = float(left);
		out.inkY = float(top);
		// Both edges are inclusive, hence the +1: columns 3 to 7 are 5 wide.
		out.inkW = float(right + 1 - left);
		out.inkH = float(bottom + 1 - top);
	}
	return true;
}

int Typesetter::SizeForInkHeight(const std::string &fontPath, const char *reference, float inkHeight)
{
	const int probe = 200;
	TextMask measured;
	if (!Render(fontPath, probe, reference, measured) || measured.inkH <= 0) {
		return 0;
	}
	// Ink height is taken as proportional to size: 140 pixels of ink at 200, with 21 wanted, gives
	// 30.
	return std::max(1, int(std::lround(probe * inkHeight / measured.inkH)));
}

void DrawCentred(Canvas &canvas, const TextMask &text, float cx, float cy, const Color &color)
{
	// Whole-pixel offsets keep the rasterised glyph edges crisp; resampling would soften them.
	float dx = std::round(cx - (text.inkX + text.inkW * 0.5f));
	float dy = std::round(cy - (text.inkY + text.inkH * 0.5f));
	canvas.Fill(text.mask, color, dx, dy);
}
