#pragma once

#include <SDL.h>

// The part of the window that changed from one frame to the next, as a few rectangles in window
// pixels. Rectangles that overlap or touch are merged; past a handful, the region becomes their
// bounding box, which never covers less.
class DamageRegion
{
public:
	enum { MAX_RECTS = 8 };

	void Clear() { m_count = 0; }
	// Adds a rectangle; an empty one adds nothing.
	void Add(const SDL_Rect &rect);
	bool IsEmpty() const { return m_count == 0; }
	int Count() const { return m_count; }
	const SDL_Rect *Rects() const { return m_rects; }
	// Pixels covered, counting a pixel once per rectangle (they don't overlap once merged).
	long long Area() const;

private:
	SDL_Rect m_rects[MAX_RECTS];
	int m_count = 0;

	void CollapseToBounds();
};
