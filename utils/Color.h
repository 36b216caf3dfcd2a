#pragma once

#include <cmath>

// The colours of the game's art, and the gradients that both the art tool and the game paint with,
// so that what the game draws itself matches the pictures it was drawn beside.

// A straight (not premultiplied) colour with channels from 0 to 1.
struct Color
{
	float r, g, b, a;
};

// Builds a colour from 0xRRGGBB and an opacity.
constexpr Color Hex(unsigned rgb, float alpha = 1.0f)
{
	return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
// A channel from 0 to 1 (clamped) as a byte from 0 to 255, rounded.
unsigned char ToByte(float v);
// An opaque colour as 0x00RRGGBB, its channels as ToByte gives them.
unsigned ToRGB(const Color &color);
// Linear mix: t = 0 gives a, t = 1 gives b.
Color Mix(const Color &a, const Color &b, float t);

// The colour of a gradient at position t along it: `from` at 0 and below, `to` at 1 and above.
Color GradientColor(const Color &from, const Color &to, float t);
// Where the point (x, y) lies on a radial gradient about (cx, cy): its distance from the centre
// in radii (not clamped). Inline, so that a fill that evaluates it per pixel stays cheap.
inline float RadialPosition(float cx, float cy, float radius, float x, float y)
{
	return std::hypot(x - cx, y - cy) / radius;
}
