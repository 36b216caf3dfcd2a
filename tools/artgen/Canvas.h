#pragma once

#include "utils/Color.h"

#include <functional>
#include <vector>

// A coverage mask: one value from 0 to 1 per pixel.
struct Mask
{
	int w = 0, h = 0;
	std::vector<float> a;

	Mask(int width, int height);
	float At(int x, int y) const { return a[y * w + x]; }
	float &At(int x, int y) { return a[y * w + x]; }
	// Value at a real position with bilinear filtering; 0 outside.
	float Sample(float x, float y) const;

	// Gaussian-like blur (three box passes) with the given radius in pixels.
	void Blur(float radius);
	// Pixelwise product with another mask of the same size.
	void Multiply(const Mask &other);
	// Pixelwise a - b, clamped at 0.
	void Subtract(const Mask &other);
	// Scales every value.
	void Scale(float factor);
};

// Paint source: the colour at a pixel centre.
typedef std::function<Color(float x, float y)> Paint;
Paint Solid(const Color &color);
// Vertical gradient from `top` at y0 to `bottom` at y1, clamped outside.
Paint VerticalGradient(const Color &top, float y0, const Color &bottom, float y1);
// Radial gradient from `inner` at the centre to `outer` at `radius`.
Paint RadialGradient(float cx, float cy, float radius, const Color &inner, const Color &outer);

// An RGBA picture kept premultiplied in floats, so repeated compositing stays exact.
class Canvas
{
public:
	Canvas(int width, int height);

	int Width() const { return w; }
	int Height() const { return h; }

	// Source-over compositing of `paint` through `mask`, the mask's origin at (dx, dy)
	// (real offsets are resampled bilinearly).
	void Fill(const Mask &mask, const Paint &paint, float dx = 0, float dy = 0);
	void Fill(const Mask &mask, const Color &color, float dx = 0, float dy = 0);
	// Composites another canvas over this one with its origin at (dx, dy), integer pixels.
	void Draw(const Canvas &source, int dx, int dy);

	// Straight-alpha colour of a pixel.
	Color Pixel(int x, int y) const;

	// Writes a BMP: 32-bit with alpha, or 24-bit when `opaque` (the picture has no
	// transparency). Returns false with SDL's error text set when the file cannot be written.
	bool Save(const char *path, bool opaque) const;

private:
	int w, h;
	std::vector<float> px; // premultiplied r, g, b, a per pixel
};
