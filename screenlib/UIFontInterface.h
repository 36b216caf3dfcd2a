#pragma once

#include <SDL.h>

class UITexture;

enum UIFontStyle {
	UIFONT_NORMAL = 0,
	UIFONT_BOLD = 1,
	UIFONT_UNDERLINE = 2,
	UIFONT_ITALIC = 3
};

// Renders text for the UI; implemented by the game's UI manager.
class UIFontInterface
{
public:
	virtual ~UIFontInterface() = default;

	// The text (UTF-8) in the font at fontSize logical units, wrapped at wrapWidth logical units
	// (0: no wrapping), in the ARGB colour. Null on failure, with the implementer's error text set.
	// The caller gives the texture back with FreeText.
	virtual UITexture *CreateText(const char *text, const char *fontName, int fontSize, int wrapWidth,
		UIFontStyle style, Uint32 color) = 0;
	virtual void FreeText(UITexture *texture) = 0;
};
