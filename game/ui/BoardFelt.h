#pragma once

#include <SDL.h>

#include <vector>

class FrameBuf;

// The felt under the board's squares, which shows in the frame and the thin gaps between the
// squares as the board's grid lines: a radial gradient from Palette::BoardCentre in the middle to
// Palette::BoardEdge at three quarters of the side. It is painted in code, not kept as a picture:
// one of the high-density board would hold 9 MB for a single use each time the board is drawn.
class BoardFelt
{
public:
	// The felt `side` (even) pixels square, the colour of each pixel the gradient's at its centre.
	explicit BoardFelt(int side);

	int Side() const { return m_side; }
	// Writes rows [y, y + count) as 0x00RRGGBB, Side() pixels a row, one row after the other.
	void FillRows(int y, int count, Uint32 *pixels) const;
	// Covers the render target selected on the screen, targetSide pixels square, with the felt,
	// band by band through a texture of a few rows; stretched to the target when it is of
	// another size, as a picture of the felt would be (that needs a texture of the whole felt).
	// Leaves the target's scale at 1. False with the screen's error text when no texture could
	// be made or filled.
	bool Draw(FrameBuf *screen, int targetSide) const;

private:
	int m_side;
	float m_centre;
	float m_radius;
	// The gradient's colours along it: m_colors[i] from position m_starts[i] on.
	std::vector<float> m_starts;
	std::vector<Uint32> m_colors;
};
