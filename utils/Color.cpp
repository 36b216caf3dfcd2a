/*
 * Blends colours as floats, alpha included, and packs them into bytes.
 */
#include "utils/Color.h"

#include <algorithm>

Color Mix(const Color &a, const Color &b, float t)
{
	// t is not clamped here, so values outside 0 to 1 extrapolate.
	return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

unsigned char ToByte(float v)
{
	// 0.5 gives 127.5, which lround takes up to 128.
	return (unsigned char)(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

unsigned ToRGB(const Color &color)
{
	return unsigned(ToByte(color.r)) << 16 | unsigned(ToByte(color.g)) << 8 | ToByte(color.b);
}

Color GradientColor(const Color &from, const Color &to, float t)
{
	return Mix(from, to, std::clamp(t, 0.0f, 1.0f));
}
