#pragma once

#include <SDL.h>

class FrameBuf;

// A part of a texture scaled once to the size it takes on the screen, in device pixels, and kept
// while the part, its place on the screen and the texture's contents stay the same. Drawing it is
// then a copy without scaling, with the very pixels the scaled copy gives: for a large texture
// shown scaled in every frame (the board), whose scaling is the dearest part of a software frame.
class ScaledTextureCache
{
public:
	// The screen is not owned and must outlive the cache.
	explicit ScaledTextureCache(FrameBuf *screen) : m_screen(screen) { }
	// Frees the scaled copy.
	~ScaledTextureCache();
	ScaledTextureCache(const ScaledTextureCache &) = delete;
	ScaledTextureCache &operator=(const ScaledTextureCache &) = delete;

	// Draws texture's part (texture pixels) over destination (logical coordinates), as
	// FrameBuf::DrawTexture does. changed: the texture's contents changed since the last call.
	// Must be called with the window, not a render target, selected.
	void Draw(SDL_Texture *texture, const SDL_Rect &part, const SDL_Rect &destination, bool changed);

private:
	FrameBuf *m_screen;
	SDL_Texture *m_copy = nullptr;
	int m_copyWidth = 0;
	int m_copyHeight = 0;
	// What the copy shows; m_texture null when it shows nothing yet.
	SDL_Texture *m_texture = nullptr;
	SDL_Rect m_part = { 0, 0, 0, 0 };
	SDL_Rect m_destination = { 0, 0, 0, 0 };

	// Makes the copy for the current call; false when no render target can be had.
	bool Update(SDL_Texture *texture, const SDL_Rect &part, int width, int height);
};
