/*
 * Shapes are held as coverage masks, one float per pixel, which can be blurred, scaled and
 * combined before they are painted onto a canvas. A paint gives a colour for a canvas position,
 * and filling weights its alpha by the mask's coverage. Canvas pixels are stored with colour
 * already multiplied by alpha, so layers add up simply; reading a pixel divides the alpha out
 * again, and saving goes through that reading.
 */
#include "tools/artgen/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

Mask::Mask(int width, int height) : w(width), h(height), a(size_t(width) * height, 0.0f)
{
}

float Mask::Sample(float x, float y) const
{
	// Pixel centres sit at half coordinates.
	x -= 0.5f;
	y -= 0.5f;
	// Floor, not truncation, keeps positions left of the first centre right: x = 0.25 becomes
	// -0.25, so x0 is -1 and fx 0.75.
	int x0 = int(std::floor(x)), y0 = int(std::floor(y));
	float fx = x - x0, fy = y - y0;
	auto at = [this](int px, int py) {
		return (px < 0 || py < 0 || px >= w || py >= h) ? 0.0f : At(px, py);
	};
	float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
	float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
	return top + (bottom - top) * fy;
}

// One box pass along a line of `count` values `stride` apart; values beyond the ends are 0.
static void BoxLine(float *line, int count, int stride, int radius, std::vector<float> &scratch)
{
	// Results go to scratch because the running sum must still subtract original values after
	// their positions have been computed.
	scratch.assign(count, 0.0f);
	float sum = 0;
	for (int i = -radius; i <= radius; ++i) {
		if (i >= 0 && i < count) {
			sum += line[i * stride];
		}
	}
	// The divisor is the full window even at the ends, so coverage fades towards the borders.
	const float scale = 1.0f / (2 * radius + 1);
	for (int i = 0; i < count; ++i) {
		scratch[i] = sum * scale;
		int leaving = i - radius, entering = i + radius + 1;
		if (leaving >= 0) {
			sum -= line[leaving * stride];
		}
		if (entering < count) {
			sum += line[entering * stride];
		}
	}
	for (int i = 0; i < count; ++i) {
		line[i * stride] = scratch[i];
	}
}

void Mask::Blur(float radius)
{
	// Three box passes of this size approximate a Gaussian with sigma close to `radius` / 1.7.
	int box = std::max(1, int(std::lround(radius / 1.7f)));
	std::vector<float> scratch;
	for (int pass = 0; pass < 3; ++pass) {
		for (int y = 0; y < h; ++y) {
			BoxLine(&a[size_t(y) * w], w, 1, box, scratch);
		}
		for (int x = 0; x < w; ++x) {
			BoxLine(&a[x], h, w, box, scratch);
		}
	}
}

void Mask::Multiply(const Mask &other)
{
	// Values are paired by flat index, so both masks must have the same dimensions.
	for (size_t i = 0; i < a.size(); ++i) {
		a[i] *= other.a[i];
	}
}

void Mask::Subtract(const Mask &other)
{
	for (size_t i = 0; i < a.size(); ++i) {
		a[i] = std::max(0.0f, a[i] - other.a[i]);
	}
}

void Mask::Scale(float factor)
{
	for (float &v : a) {
		v *= factor;
	}
}

Paint Solid(const Color &color)
{
	return [color](float, float) { return color; };
}

Paint VerticalGradient(const Color &top, float y0, const Color &bottom, float y1)
{
	return [=](float, float y) {
		// With y0 = 10 and y1 = 30, y = 15 gives 0.25; an empty or reversed range gives position 0
		// instead of dividing by zero.
		return GradientColor(top, bottom, y1 > y0 ? (y - y0) / (y1 - y0) : 0.0f);
	};
}

Paint RadialGradient(float cx, float cy, float radius, const Color &inner, const Color &outer)
{
	return [=](float x, float y) { return GradientColor(inner, outer, RadialPosition(cx, cy, radius, x, y)); };
}

Canvas::Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height * 4, 0.0f)
{
}

void Canvas::Fill(const Mask &mask, const Paint &paint, float dx, float dy)
{
	// Whole-pixel offsets copy coverage exactly; fractional ones must interpolate between mask
	// pixels.
	bool whole = dx == std::floor(dx) && dy == std::floor(dy);
	for (int y = 0; y < h; ++y) {
		for (int x = 0; x < w; ++x) {
			float coverage;
			if (whole) {
				int mx = x - int(dx), my = y - int(dy);
				if (mx < 0 || my < 0 || mx >= mask.w || my >= mask.h) {
					continue;
				}
				coverage = mask.At(mx, my);
			} else {
				coverage = mask.Sample(x + 0.5f - dx, y + 0.5f - dy);
			}
			if (coverage <= 0.0f) {
				continue;
			}
			// The paint is asked in canvas coordinates, so moving the mask by dx, dy doesn't move
			// a gradient with it.
			Color c = paint(x + 0.5f, y + 0.5f);
			float alpha = std::min(1.0f, coverage) * c.a;
			float *d = &px[(size_t(y) * w + x) * 4];
			float keep = 1.0f - alpha;
			d[0] = c.r * alpha + d[0] * keep;
			d[1] = c.g * alpha + d[1] * keep;
			d[2] = c.b * alpha + d[2] * keep;
			d[3] = alpha + d[3] * keep;
		}
	}
}

void Canvas::Fill(const Mask &mask, const Color &color, float dx, float dy)
{
	Fill(mask, Solid(color), dx, dy);
}

void Canvas::Draw(const Canvas &source, int dx, int dy)
{
	for (int y = 0; y < source.h; ++y) {
		for (int x = 0; x < source.w; ++x) {
			int tx = x + dx, ty = y + dy;
			if (tx < 0 || ty < 0 || tx >= w || ty >= h) {
				continue;
			}
			const float *s = &source.px[(size_t(y) * source.w + x) * 4];
			float *d = &px[(size_t(ty) * w + tx) * 4];
			// The source colour already includes its alpha, so only the destination is scaled.
			float keep = 1.0f - s[3];
			for (int i = 0; i < 4; ++i) {
				d[i] = s[i] + d[i] * keep;
			}
		}
	}
}

Color Canvas::Pixel(int x, int y) const
{
	const float *s = &px[(size_t(y) * w + x) * 4];
	// Fully transparent pixels have no colour to recover, and dividing would be by zero.
	if (s[3] <= 0.0f) {
		return Color{0, 0, 0, 0};
	}
	return Color{s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]};
}

bool Canvas::Save(const char *path, bool opaque) const
{
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, opaque ? 24 : 32,
		opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ARGB8888);
	if (!surface) {
		return false;
	}
	for (int y = 0; y < h; ++y) {
		Uint8 *row = static_cast<Uint8 *>(surface->pixels) + y * surface->pitch;
		for (int x = 0; x < w; ++x) {
			Color c = Pixel(x, y);
			if (opaque) {
				// Whatever transparency is left is shown over black, as the window clears.
				row[x * 3 + 0] = ToByte(c.r * c.a);
				row[x * 3 + 1] = ToByte(c.g * c.a);
				row[x * 3 + 2] = ToByte(c.b * c.a);
			} else {
				// ARGB8888 is defined on the packed 32-bit value, so shifts suit either byte
				// order, while RGB24 above is laid out byte by byte.
				Uint32 value = Uint32(ToByte(c.a)) << 24 | Uint32(ToByte(c.r)) << 16 |
					Uint32(ToByte(c.g)) << 8 | ToByte(c.b);
				reinterpret_cast<Uint32 *>(row)[x] = value;
			}
		}
	}
	bool ok = SDL_SaveBMP(surface, path) == 0;
	SDL_FreeSurface(surface);
	return ok;
}
