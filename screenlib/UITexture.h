#pragma once

#include <SDL.h>

class FrameBuf;

// One renderer texture with what is needed to draw it at logical size, optionally as nine slices
// whose corners keep their size while the edges and the centre stretch.
// The renderer texture is not owned: whoever created the UITexture (the font or image interface)
// destroys it. Shared marks a UITexture held by an owner other than the element showing it.
class UITexture
{
public:
	// The slices of a rectangle, in this order: centre, left, right, top, bottom edge, then the
	// top-left, top-right, bottom-left and bottom-right corners.
	enum { NUM_SLICES = 9 };
	static void ComputeSlices(int x, int y, int w, int h, int border, SDL_Rect slices[NUM_SLICES]);

	// Width and height are read from the texture. A scale of 0 or less is taken as 1.
	UITexture(SDL_Texture *texture, float scale = 1.0f);

	SDL_Texture *Texture() const { return m_texture; }
	int Width() const { return m_width; }
	int Height() const { return m_height; }
	float Scale() const { return m_scale; }
	// Size in logical units: pixel size divided by the scale, truncated.
	int LogicalWidth() const { return (int)(m_width / m_scale); }
	int LogicalHeight() const { return (int)(m_height / m_scale); }

	// Takes another renderer texture of the same picture at another scale (the old one stays
	// the caller's to destroy); a nine-slice border keeps its logical size. Null draws nothing.
	void Replace(SDL_Texture *texture, float scale);

	// Border in logical units; switches to nine-slice drawing.
	void SetSliceBorder(int border);
	bool IsSliced() const { return m_sliced; }
	// The border in texture pixels.
	int SliceBorder() const { return m_border; }
	const SDL_Rect *Slices() const { return m_slices; }

	void SetShared(bool shared) { m_shared = shared; }
	bool IsShared() const { return m_shared; }

	// Colour modulation of the texture (0xAARRGGBB, alpha ignored); used to draw text shadows.
	void SetColorMod(Uint32 color);

	// Draws into the logical rectangle, without clipping.
	void Draw(FrameBuf *screen, int x, int y, int w, int h) const;

private:
	SDL_Texture *m_texture;
	int m_width;
	int m_height;
	float m_scale;
	bool m_sliced;
	int m_border;
	SDL_Rect m_slices[NUM_SLICES];
	bool m_shared;
};
