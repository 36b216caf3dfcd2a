#pragma once

#include "tools/artgen/Canvas.h"

#include <vector>

// Anti-aliased coverage masks built from signed distances: a pixel is covered by the part of
// it inside the shape, so edges come out smooth at any size. Coordinates are in pixels of the
// mask, with pixel centres at half coordinates.

struct Point
{
	float x, y;
};

// A rectangle with rounded corners: top-left (x, y), size (w, h), corner radius r.
Mask RoundedRect(int maskW, int maskH, float x, float y, float w, float h, float r);
Mask Circle(int maskW, int maskH, float cx, float cy, float radius);
// A filled polygon (either winding).
Mask Polygon(int maskW, int maskH, const std::vector<Point> &points);
// A stroke of the given width with round ends.
Mask Segment(int maskW, int maskH, Point a, Point b, float width);
// A star with `points` tips, the first pointing up.
std::vector<Point> StarPoints(float cx, float cy, float outer, float inner, int points);
// A copy of the mask moved by (dx, dy), blurred by `blur`: a soft shadow of it.
Mask Shadow(const Mask &shape, float dx, float dy, float blur);
