#include "game/ui/BoardFelt.h"

#include "screenlib/FrameBuf.h"
#include "utils/Color.h"
#include "utils/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rows of the texture the felt goes through when it is drawn at its own size.
const int kBandRows = 8;

Uint32 ColorAt(float position)
{
	return ToRGB(GradientColor(Palette::BoardCentre, Palette::BoardEdge, position));
}

// Positive floats are ordered as their bit patterns, which lets a search halve between them.
Uint32 Bits(float value)
{
	Uint32 bits;
	std::memcpy(&bits, &value, sizeof(bits));
	return bits;
}

float FromBits(Uint32 bits)
{
	float value;
	std::memcpy(&value, &bits, sizeof(value));
	return value;
}

} // namespace

BoardFelt::BoardFelt(int side) : m_side(side), m_centre(side * 0.5f), m_radius(side * 0.75f)
{
	// Each channel of the gradient only ever moves one way along it, so its colours form a
	// staircase of a few dozen steps: find where each starts, once, instead of mixing and
	// rounding a colour for every pixel.
	const Uint32 end = Bits(1.0f);
	m_starts.push_back(0.0f);
	m_colors.push_back(ColorAt(0.0f));
	while (ColorAt(1.0f) != m_colors.back()) {
		Uint32 same = Bits(m_starts.back()), other = end;
		while (other - same > 1) {
			const Uint32 middle = same + (other - same) / 2;
			(ColorAt(FromBits(middle)) == m_colors.back() ? same : other) = middle;
		}
		m_starts.push_back(FromBits(other));
		m_colors.push_back(ColorAt(FromBits(other)));
	}
}

void BoardFelt::FillRows(int y, int count, Uint32 *pixels) const
{
	// The felt is its own mirror image about both middle lines, exactly: the offsets of pixel
	// centres from the middle are exact and hypot(x, y) equals hypot(-x, y). So each row is the
	// one of the upper half at the same distance, and its left half the mirror of its right.
	const int half = m_side / 2;
	const size_t steps = m_starts.size();
	for (int row = y; row < y + count; ++row, pixels += m_side) {
		const float centreY = std::min(row, m_side - 1 - row) + 0.5f;
		const float across = centreY - m_centre;
		auto position = [&](int x) { return RadialPosition(m_centre, m_centre, m_radius, x + 0.5f, centreY); };
		size_t step = 0;
		for (int x = half; x < m_side;) {
			// Outwards along the row the position only grows: the colour at x holds up to where
			// the position reaches the next step, guessed from the circle of that radius and
			// settled with the position itself, so a row takes a few evaluations per colour.
			const float here = position(x);
			while (step + 1 < steps && here >= m_starts[step + 1]) {
				++step;
			}
			int end = m_side;
			if (step + 1 < steps) {
				const float reach = m_starts[step + 1] * m_radius;
				const float along = reach * reach - across * across;
				end = along > 0.0f ? (int)std::ceil(m_centre + std::sqrt(along) - 0.5f) : x + 1;
				end = std::clamp(end, x + 1, m_side);
				while (end > x + 1 && position(end - 1) >= m_starts[step + 1]) {
					--end;
				}
				while (end < m_side && position(end) < m_starts[step + 1]) {
					++end;
				}
			}
			std::fill(pixels + x, pixels + end, m_colors[step]);
			std::fill(pixels + m_side - end, pixels + m_side - x, m_colors[step]);
			x = end;
		}
	}
}

bool BoardFelt::Draw(FrameBuf *screen, int targetSide) const
{
	const bool stretched = targetSide != m_side;
	const int half = m_side / 2;
	const int band = std::min(kBandRows, half);
	SDL_Texture *texture = screen->CreateOpaqueTexture(m_side, stretched ? m_side : band);
	if (!texture) {
		return false;
	}
	std::vector<Uint32> pixels(size_t(m_side) * band);
	// Rows of the felt into the texture: drawn at once at their own place when the felt is at its
	// own size, kept at their place in the texture when it is stretched as a whole at the end.
	auto put = [&](int y, int count) {
		SDL_Rect rows = { 0, stretched ? y : 0, m_side, count };
		if (screen->UpdateTexture(texture, &rows, pixels.data(), m_side * 4) < 0) {
			return false;
		}
		if (!stretched) {
			SDL_Rect destination = { 0, y, m_side, count };
			screen->DrawTexture(texture, &rows, &destination);
		}
		return true;
	};
	screen->SetScale(1.0f);
	bool ok = true;
	for (int y = 0; y < half && ok; y += band) {
		const int count = std::min(band, half - y);
		FillRows(y, count, pixels.data());
		ok = put(y, count);
		// The band at the same distance below the middle holds the same rows in reverse order.
		for (int i = 0; i < count / 2; ++i) {
			std::swap_ranges(pixels.begin() + size_t(i) * m_side, pixels.begin() + size_t(i + 1) * m_side,
				pixels.begin() + size_t(count - 1 - i) * m_side);
		}
		ok = ok && put(m_side - y - count, count);
	}
	if (ok && stretched) {
		const SDL_Rect whole = { 0, 0, targetSide, targetSide };
		screen->DrawTexture(texture, nullptr, &whole);
	}
	screen->FreeImage(texture);
	return ok;
}
