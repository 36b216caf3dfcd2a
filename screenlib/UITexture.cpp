/*
 * Draws a renderer texture at logical size, whole or as nine slices. Source slices are computed
 * once in texture pixels and kept in m_slices, while Draw computes the destination slices for each
 * call in logical units, both through ComputeSlices. m_scale converts between the two units, so
 * Replace has to rebuild the border and slices when it changes.
 */
#include "screenlib/UITexture.h"

#include "screenlib/FrameBuf.h"

void UITexture::ComputeSlices(int x, int y, int w, int h, int a, SDL_Rect slices[NUM_SLICES])
{
	// With x = y = 0, w = h = 30 and a = 10, the centre is {10, 10, 10, 10} and the bottom-right
	// corner {20, 20, 10, 10}.
	const SDL_Rect rects[NUM_SLICES] = {
		{ x + a, y + a, w - 2 * a, h - 2 * a },
		{ x, y + a, a, h - 2 * a },
		{ x + w - a, y + a, a, h - 2 * a },
		{ x + a, y, w - 2 * a, a },
		{ x + a, y + h - a, w - 2 * a, a },
		{ x, y, a, a },
		{ x + w - a, y, a, a },
		{ x, y + h - a, a, a },
		{ x + w - a, y + h - a, a, a },
	};
	for (int i = 0; i < NUM_SLICES; ++i) {
		slices[i] = rects[i];
	}
}

UITexture::UITexture(SDL_Texture *texture, float scale) :
	m_texture(texture),
	m_width(0),
	m_height(0),
	m_scale(scale > 0.0f ? scale : 1.0f),
	m_sliced(false),
	m_border(0),
	m_slices(),
	m_shared(false)
{
	if (texture) {
		SDL_QueryTexture(texture, NULL, NULL, &m_width, &m_height);
	}
}

void UITexture::Replace(SDL_Texture *texture, float scale)
{
	// The logical border must be taken before m_scale changes: 24 pixels at scale 2 give 12, which
	// SetSliceBorder turns into 12 pixels at scale 1.
	const int border = m_sliced ? (int)(m_border / m_scale) : 0;
	m_texture = texture;
	m_width = m_height = 0;
	m_scale = scale > 0.0f ? scale : 1.0f;
	if (texture) {
		SDL_QueryTexture(texture, NULL, NULL, &m_width, &m_height);
	}
	if (m_sliced) {
		SetSliceBorder(border);
	}
}

void UITexture::SetSliceBorder(int border)
{
	m_sliced = true;
	m_border = (int)(border * m_scale);
	ComputeSlices(0, 0, m_width, m_height, m_border, m_slices);
}

void UITexture::SetColorMod(Uint32 color)
{
	SDL_SetTextureColorMod(m_texture, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

void UITexture::Draw(FrameBuf *screen, int x, int y, int w, int h) const
{
	if (!m_sliced) {
		screen->DrawImage(m_texture, 0, 0, m_width, m_height, x, y, w, h, true);
		return;
	}

	SDL_Rect dst[NUM_SLICES];
	// Back to logical units, so the corners keep their size whatever w and h are.
	ComputeSlices(x, y, w, h, (int)(m_border / m_scale), dst);
	for (int i = 0; i < NUM_SLICES; ++i) {
		const SDL_Rect &src = m_slices[i];
		// A picture smaller than its two borders has empty slices; they draw nothing.
		if (src.w <= 0 || src.h <= 0 || dst[i].w <= 0 || dst[i].h <= 0) {
			continue;
		}
		screen->DrawImage(m_texture, src.x, src.y, src.w, src.h,
			dst[i].x, dst[i].y, dst[i].w, dst[i].h, true);
	}
}
