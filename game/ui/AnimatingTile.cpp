/*
 * Computes a flying tile's position from its start point, start time and the current target,
 * without storing progress. The caller passes the target each time, and the distance to it sets
 * the duration.
 */
#include "game/ui/AnimatingTile.h"

#include <cmath>

namespace {

const float kPixelsPerSecond = 600.0f;
const float kMaxArc = 40.0f;

// The ease-in-out timing curve: a cubic Bezier from (0, 0) to (1, 1) with control points
// (0.42, 0) and (0.58, 1). Gives the eased progress for linear progress p.
float Ease(float p)
{
	const float x1 = 0.42f, x2 = 0.58f;
	auto curveX = [&](float u) {
		float v = 1.0f - u;
		return 3.0f * v * v * u * x1 + 3.0f * v * u * u * x2 + u * u * u;
	};
	auto slopeX = [&](float u) {
		float v = 1.0f - u;
		return 3.0f * v * v * x1 + 6.0f * v * u * (x2 - x1) + 3.0f * u * u * (1.0f - x2);
	};
	// Newton's method finds the curve parameter u whose x equals p, starting from p itself; the y
	// at that u is the eased progress.
	float u = p;
	for (int step = 0; step < 4; ++step) {
		float slope = slopeX(u);
		if (slope == 0.0f) {
			break;
		}
		u -= (curveX(u) - p) / slope;
	}
	float v = 1.0f - u;
	return 3.0f * v * u * u + u * u * u;
}

}

void AnimatingTile::StartFlight(Uint32 time, int x, int y, int landingSound)
{
	m_landingSound = landingSound;
	m_startTime = time;
	m_startX = x;
	m_startY = y;
}

bool AnimatingTile::GetFlightPosition(Uint32 now, int targetX, int targetY, int *x, int *y) const
{
	float dx = (float)(targetX - m_startX);
	float dy = (float)(targetY - m_startY);
	// 300 pixels take 500 ms. A zero distance gives 0, which returns below before the division by
	// duration.
	Uint32 duration = (Uint32)(std::sqrt(dx * dx + dy * dy) * 1000.0f / kPixelsPerSecond);
	Uint32 elapsed = (now >= m_startTime) ? now - m_startTime : 0;
	if (elapsed >= duration) {
		// Exactly there, whatever the rounding of the curve.
		*x = targetX;
		*y = targetY;
		return true;
	}
	float eased = Ease((float)elapsed / duration);

	float arc = std::sin((float)M_PI * eased);
	float offsetX = 0.0f, offsetY = 0.0f;
	// Mostly vertical flights bow sideways, the others upwards, by a tenth of the distance up to
	// 40 pixels: 200 gives 20. The sine brings the bow back to zero at both ends.
	if (std::fabs(dx) < std::fabs(dy)) {
		offsetX = std::fmin(kMaxArc, 0.1f * std::fabs(dy)) * arc;
		if (dx < 0.0f) {
			offsetX = -offsetX;
		}
	} else {
		offsetY = -std::fmin(kMaxArc, 0.1f * std::fabs(dx)) * arc;
	}
	*x = (int)(m_startX + offsetX + eased * dx);
	*y = (int)(m_startY + offsetY + eased * dy);
	return false;
}
