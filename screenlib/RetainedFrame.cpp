#include "screenlib/RetainedFrame.h"

bool RetainedFrame::Placement::operator==(const Placement &other) const
{
	return mapping.scaleX == other.mapping.scaleX && mapping.scaleY == other.mapping.scaleY &&
		mapping.offsetX == other.mapping.offsetX && mapping.offsetY == other.mapping.offsetY &&
		mapping.width == other.mapping.width && mapping.height == other.mapping.height &&
		SDL_RectEquals(&viewport, &other.viewport) && pitch == other.pitch && pixels == other.pixels;
}

RetainedFrame::RetainedFrame(SDL_Window *window, SDL_Renderer *renderer) : m_window(window), m_renderer(renderer)
{
}

RetainedFrame::~RetainedFrame()
{
	SDL_free(m_layer);
}

bool RetainedFrame::ReadPlacement(Placement &placement, SDL_Surface *&surface)
{
	// The software renderer draws into this very surface.
	surface = SDL_GetWindowSurface(m_window);
	if (!surface || !surface->format || surface->format->BytesPerPixel == 0) {
		return false;
	}
	SDL_RenderGetScale(m_renderer, &placement.mapping.scaleX, &placement.mapping.scaleY);
	SDL_RenderGetViewport(m_renderer, &placement.viewport);
	placement.mapping.offsetX = placement.viewport.x;
	placement.mapping.offsetY = placement.viewport.y;
	placement.mapping.width = surface->w;
	placement.mapping.height = surface->h;
	placement.pitch = surface->pitch;
	placement.pixels = surface->pixels;
	return true;
}

void RetainedFrame::Execute(unsigned from, unsigned to, const PixelMapping &mapping)
{
	ExecuteDrawCommands(m_renderer, m_frame, from, to, mapping);
}

void RetainedFrame::DropLayer()
{
	m_layerLength = 0;
	SDL_free(m_layer);
	m_layer = nullptr;
	m_layerSize = 0;
}

void RetainedFrame::SaveLayer(SDL_Surface *surface, unsigned length, const Placement &placement)
{
	m_layerLength = 0;
	m_saved.Clear();
	for (unsigned i = length; i < m_frame.length(); ++i) {
		m_saved.Add(CommandBounds(m_frame[i], placement.mapping));
	}
	const size_t size = (size_t)m_saved.Area() * surface->format->BytesPerPixel;
	// Grown when more is needed; given back when far less is, so that one large rest (a dialog
	// that moves in) is not held for the little ones after it.
	if (size > m_layerSize || size * 4 < m_layerSize) {
		SDL_free(m_layer);
		m_layer = size > 0 ? (Uint8 *)SDL_malloc(size) : nullptr;
		m_layerSize = m_layer ? size : 0;
		if (size > 0 && !m_layer) {
			return;
		}
	}
	SDL_RenderFlush(m_renderer);
	if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) {
		return;
	}
	CopySaved(surface, false);
	if (SDL_MUSTLOCK(surface)) {
		SDL_UnlockSurface(surface);
	}
	m_layerList = m_frame;
	m_layerLength = length;
	m_layerPlacement = placement;
}

void RetainedFrame::CopySaved(SDL_Surface *surface, bool toWindow)
{
	const int bytes = surface->format->BytesPerPixel;
	Uint8 *layer = m_layer;
	for (int i = 0; i < m_saved.Count(); ++i) {
		const SDL_Rect &rect = m_saved.Rects()[i];
		const size_t row = (size_t)rect.w * bytes;
		for (int y = rect.y; y < rect.y + rect.h; ++y, layer += row) {
			Uint8 *window = (Uint8 *)surface->pixels + (size_t)y * surface->pitch + (size_t)rect.x * bytes;
			SDL_memcpy(toWindow ? window : layer, toWindow ? layer : window, row);
		}
	}
}

void RetainedFrame::RestoreLayer(SDL_Surface *surface)
{
	if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) {
		return;
	}
	CopySaved(surface, true);
	if (SDL_MUSTLOCK(surface)) {
		SDL_UnlockSurface(surface);
	}
}

long long RetainedFrame::AreaFrom(unsigned from, const PixelMapping &mapping) const
{
	DamageRegion rest;
	for (unsigned i = from; i < m_frame.length(); ++i) {
		rest.Add(CommandBounds(m_frame[i], mapping));
	}
	return rest.Area();
}

void RetainedFrame::Present()
{
	const unsigned count = m_frame.length();
	// Whatever was drawn into textures meanwhile is done before the window's pixels are touched.
	SDL_RenderFlush(m_renderer);
	SDL_Surface *surface = nullptr;
	Placement placement;
	if (!ReadPlacement(placement, surface)) {
		for (unsigned i = 0; i < count; ++i) {
			ExecuteDrawCommand(m_renderer, m_frame[i], true);
		}
		SDL_RenderPresent(m_renderer);
		m_windowKnown = false;
		m_previous.swap(m_frame);
		return;
	}
	const SDL_Rect whole = { 0, 0, surface->w, surface->h };
	const bool known = m_windowKnown && placement == m_previousPlacement;
	m_presented.Clear();
	if (known) {
		AddDamage(m_previous, m_frame, placement.mapping, m_presented);
	} else {
		m_presented.Add(whole);
	}

	if (known && m_presented.IsEmpty()) {
		// The window shows this very frame already.
		m_usedLayer = false;
		m_previous.swap(m_frame);
		return;
	}

	// The commands this frame shares with the previous one, up to the first that changed, are
	// likely to stay while the rest moves: they make the layer, unless the rest covers more than
	// a small part of the window.
	const long long window = (long long)surface->w * surface->h;
	const unsigned stable = known ? CommonPrefix(m_frame, m_previous, count) : 0;
	const long long restOfStable = stable > 0 && stable < count ? AreaFrom(stable, placement.mapping) : window;
	// The saved pixels are those under the previous frame's rest: only a window that still shows
	// the previous frame can start from them.
	const bool layerFits = known && m_layerLength > 0 && placement == m_layerPlacement &&
		CommonPrefix(m_frame, m_layerList, m_layerLength) == m_layerLength;
	// A layer made when more changed than now takes in what stayed since, when that spares much.
	// The pixels under the rest are kept only while the rest is small, as a tile carried about
	// is: a dialog growing in is drawn whole, which costs a few frames more, not a window's
	// share of memory.
	const long long smallRest = window / 8;
	const long long restOfLayer = layerFits ? AreaFrom(m_layerLength, placement.mapping) : window;
	const bool layerGrows = layerFits && stable > m_layerLength && restOfStable <= smallRest &&
		restOfLayer - restOfStable > window / 16;
	m_usedLayer = layerFits && (layerGrows || restOfLayer <= smallRest);
	if (m_usedLayer) {
		// Where the previous rest drew, the layer comes back; the rest of this frame draws over
		// it, and elsewhere the window shows the previous frame, which is right outside the damage.
		// Commands that join the layer drew in the previous rest too, so within the saved pixels.
		for (int i = 0; i < m_saved.Count(); ++i) {
			m_presented.Add(m_saved.Rects()[i]);
		}
		RestoreLayer(surface);
		const unsigned length = layerGrows ? stable : m_layerLength;
		Execute(m_layerLength, length, placement.mapping);
		SaveLayer(surface, length, placement);
		for (int i = 0; i < m_saved.Count(); ++i) {
			m_presented.Add(m_saved.Rects()[i]);
		}
		Execute(length, count, placement.mapping);
	} else {
		// Only a change at the same place twice in a row, as when something moves, makes a
		// layer; a change here and there keeps none.
		const bool moving = known && stable == m_changedAt;
		m_changedAt = known ? stable : count;
		if (moving && restOfStable <= smallRest) {
			Execute(0, stable, placement.mapping);
			SaveLayer(surface, stable, placement);
			Execute(stable, count, placement.mapping);
		} else {
			// The window gets the whole of this frame: the saved pixels no longer lie under it.
			DropLayer();
			// In one go, so that what the rest of the frame covers is not drawn below it (a large
			// blended stretch under the board costs a temporary surface of its size).
			Execute(0, count, placement.mapping);
		}
	}
	SDL_RenderFlush(m_renderer);
	if (!m_presented.IsEmpty()) {
		SDL_UpdateWindowSurfaceRects(m_window, m_presented.Rects(), m_presented.Count());
	}
	m_previous.swap(m_frame);
	m_previousPlacement = placement;
	m_windowKnown = true;
}
