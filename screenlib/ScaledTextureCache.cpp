#include "screenlib/ScaledTextureCache.h"

#include "screenlib/FrameBuf.h"

ScaledTextureCache::~ScaledTextureCache()
{
	if (m_copy) {
		m_screen->FreeRenderTarget(m_copy);
	}
}

void ScaledTextureCache::Draw(SDL_Texture *texture, const SDL_Rect &part, const SDL_Rect &destination, bool changed)
{
	// The renderer places a logical rectangle at (int)(x * scale) and sizes it (int)(w * scale)
	// device pixels: a copy of that size lands without scaling.
	float scaleX = 1.0f, scaleY = 1.0f;
	SDL_RenderGetScale(m_screen->GetRenderer(), &scaleX, &scaleY);
	const int width = (int)(destination.w * scaleX);
	const int height = (int)(destination.h * scaleY);
	const bool same = !changed && texture == m_texture && SDL_RectEquals(&part, &m_part) &&
		SDL_RectEquals(&destination, &m_destination) && width == m_copyWidth && height == m_copyHeight;
	if (width <= 0 || height <= 0 || (!same && !Update(texture, part, width, height))) {
		m_texture = nullptr;
		m_screen->DrawTexture(texture, &part, &destination);
		return;
	}
	m_part = part;
	m_destination = destination;
	m_screen->DrawTexture(m_copy, nullptr, &destination);
}

bool ScaledTextureCache::Update(SDL_Texture *texture, const SDL_Rect &part, int width, int height)
{
	if (!m_copy || width != m_copyWidth || height != m_copyHeight) {
		if (m_copy) {
			m_screen->FreeRenderTarget(m_copy);
		}
		m_copy = m_screen->CreateRenderTarget(width, height);
		m_copyWidth = m_copy ? width : 0;
		m_copyHeight = m_copy ? height : 0;
		if (!m_copy) {
			return false;
		}
	}
	if (m_screen->SetRenderTarget(m_copy) < 0) {
		return false;
	}
	// A target is drawn in its own pixels: the whole copy is the scaled part.
	const SDL_Rect whole = { 0, 0, width, height };
	m_screen->DrawTexture(texture, &part, &whole);
	m_screen->SetRenderTarget(nullptr);
	m_texture = texture;
	return true;
}
