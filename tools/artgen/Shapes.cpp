/*
 * Turns geometry into antialiased masks. Each shape supplies a signed distance, negative inside,
 * which FromDistance evaluates at every pixel centre and Coverage turns into a value; Shadow
 * instead derives a shifted, optionally blurred mask from an existing one.
 */
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

// Coverage of a pixel from the signed distance of its centre to the edge (negative inside):
// a box filter one pixel wide across the edge.
static float Coverage(float distance)
{
	// A centre exactly on the edge gets 0.5; half a pixel inside gives 1, half a pixel outside 0.
	return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

static Mask FromDistance(int maskW, int maskH, const std::function<float(float, float)> &distance)
{
	Mask mask(maskW, maskH);
	for (int y = 0; y < maskH; ++y) {
		for (int x = 0; x < maskW; ++x) {
			mask.At(x, y) = Coverage(distance(x + 0.5f, y + 0.5f));
		}
	}
	return mask;
}

Mask RoundedRect(int maskW, int maskH, float x, float y, float w, float h, float r)
{
	r = std::min(r, std::min(w, h) * 0.5f);
	const float cx = x + w * 0.5f, cy = y + h * 0.5f;
	const float hx = w * 0.5f - r, hy = h * 0.5f - r;
	return FromDistance(maskW, maskH, [=](float px, float py) {
		// Distances are measured from an inner box shrunk by r. With w = 10 and r = 2, hx is 3, so
		// a point 5 right of the centre has qx = 2 and distance 2 - 2 = 0, on the edge.
		float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
		float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
		return outside + std::min(std::max(qx, qy), 0.0f) - r;
	});
}

Mask Circle(int maskW, int maskH, float cx, float cy, float radius)
{
	return FromDistance(maskW, maskH, [=](float px, float py) {
		return std::hypot(px - cx, py - cy) - radius;
	});
}

static float SegmentDistance(Point p, Point a, Point b)
{
	float ex = b.x - a.x, ey = b.y - a.y;
	float length2 = ex * ex + ey * ey;
	// A segment of zero length is treated as the point a, avoiding a division by zero.
	float t = length2 > 0 ? std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / length2, 0.0f, 1.0f) : 0.0f;
	return std::hypot(p.x - (a.x + ex * t), p.y - (a.y + ey * t));
}

Mask Polygon(int maskW, int maskH, const std::vector<Point> &points)
{
	return FromDistance(maskW, maskH, [&points](float px, float py) {
		float nearest = 1e9f;
		bool inside = false;
		for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
			const Point &a = points[i], &b = points[j];
			nearest = std::min(nearest, SegmentDistance(Point{px, py}, a, b));
			// Each edge crossed to the right flips `inside`. The uneven comparison counts a shared
			// corner once and skips horizontal edges, which would divide by zero.
			if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) {
				inside = !inside;
			}
		}
		return inside ? -nearest : nearest;
	});
}

Mask Segment(int maskW, int maskH, Point a, Point b, float width)
{
	return FromDistance(maskW, maskH, [=](float px, float py) {
		return SegmentDistance(Point{px, py}, a, b) - width * 0.5f;
	});
}

std::vector<Point> StarPoints(float cx, float cy, float outer, float inner, int points)
{
	std::vector<Point> result;
	for (int i = 0; i < points * 2; ++i) {
		// Starting at minus a quarter turn puts the first outer point at the top, as y grows
		// downwards.
		float angle = float(M_PI) * i / points - float(M_PI) / 2;
		float radius = (i % 2) ? inner : outer;
		result.push_back(Point{cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
	}
	return result;
}

Mask Shadow(const Mask &shape, float dx, float dy, float blur)
{
	Mask moved(shape.w, shape.h);
	for (int y = 0; y < shape.h; ++y) {
		for (int x = 0; x < shape.w; ++x) {
			moved.At(x, y) = shape.Sample(x + 0.5f - dx, y + 0.5f - dy);
		}
	}
	// Skipped at 0 because Blur softens even then, and callers subtract unblurred copies to get
	// crisp rims.
	if (blur > 0) {
		moved.Blur(blur);
	}
	return moved;
}
