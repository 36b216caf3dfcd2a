/*
 * Renders text at the font size that gives the reference glyph the wanted height; a failure is
 * recorded in `failed`.
 */
#include "tools/artgen/Art.h"

TextMask Art::Text(const std::string &font, const char *text, float inkHeight, const char *reference)
{
	TextMask result;
	int size = type.SizeForInkHeight(font, reference, inkHeight);
	if (size == 0 || !type.Render(font, size, text, result)) {
		SDL_Log("Couldn't render '%s' in %s: %s", text, font.c_str(), SDL_GetError());
		failed = true;
	}
	return result;
}
