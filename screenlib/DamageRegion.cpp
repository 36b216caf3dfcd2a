#include "screenlib/DamageRegion.h"

// Whether two rectangles overlap or share an edge: then one rectangle serves both cheaply.
static bool Touch(const SDL_Rect &a, const SDL_Rect &b)
{
	return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

void DamageRegion::Add(const SDL_Rect &rect)
{
	if (rect.w <= 0 || rect.h <= 0) {
		return;
	}
	SDL_Rect merged = rect;
	// Merging may make the rectangle touch others it missed before: go on until none is left.
	for (int i = 0; i < m_count;) {
		if (Touch(m_rects[i], merged)) {
			SDL_UnionRect(&m_rects[i], &merged, &merged);
			m_rects[i] = m_rects[--m_count];
			i = 0;
		} else {
			++i;
		}
	}
	if (m_count == MAX_RECTS) {
		CollapseToBounds();
		SDL_UnionRect(&m_rects[0], &merged, &m_rects[0]);
		return;
	}
	m_rects[m_count++] = merged;
}

void DamageRegion::CollapseToBounds()
{
	for (int i = 1; i < m_count; ++i) {
		SDL_UnionRect(&m_rects[0], &m_rects[i], &m_rects[0]);
	}
	m_count = m_count > 0 ? 1 : 0;
}

long long DamageRegion::Area() const
{
	long long area = 0;
	for (int i = 0; i < m_count; ++i) {
		area += (long long)m_rects[i].w * m_rects[i].h;
	}
	return area;
}
