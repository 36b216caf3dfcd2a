#pragma once

#include "game/ui/VirtualTile.h"

#include <SDL.h>

// A tile flying to the place its kind names (a hand slot, a board square or a free point), at
// 600 pixels a second on an eased curve that arcs a little to the side of the straight line.
class AnimatingTile final : public VirtualTile
{
public:
	// Starts the flight at time (SDL ms) from screen point (x, y); landingSound (a sound number,
	// or 0 for none) is played when it arrives.
	void StartFlight(Uint32 time, int x, int y, int landingSound);
	int GetLandingSound() const { return m_landingSound; }
	// Where the tile is at time now on its way to (targetX, targetY), in *x and *y; true once it
	// has arrived (then at the target).
	bool GetFlightPosition(Uint32 now, int targetX, int targetY, int *x, int *y) const;

private:
	Uint32 m_startTime = 0;
	int m_startX = 0;
	int m_startY = 0;
	int m_landingSound = 0;
};
