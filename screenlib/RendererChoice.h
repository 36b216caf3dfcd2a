#pragma once

#include <SDL.h>

// Which of SDL's render drivers the window gets, chosen before the window is made so that it is
// made once, with the flags that driver needs. A driver asked for by name (SDL_RENDER_DRIVER,
// else the caller's preference) is taken as asked. Otherwise the first accelerated driver in
// SDL's order is taken, unless the machine has no graphics device at all: every OpenGL there is a
// software rasteriser, and SDL's software renderer draws the same frames for far less work.
class RendererChoice
{
public:
	// preferred: a driver name, or null or empty to choose.
	explicit RendererChoice(const char *preferred);

	// The driver's index for SDL_CreateRenderer; -1 lets SDL choose (no driver matched the name).
	int GetDriverIndex() const { return m_index; }
	// The window flags the driver needs (SDL_WINDOW_OPENGL for the OpenGL drivers), or 0.
	Uint32 GetWindowFlags() const { return m_windowFlags; }
	// Whether the driver was named rather than chosen: no fallback then.
	bool IsRequested() const { return m_requested; }

	// The index of the driver of that name (any case), or -1.
	static int FindDriver(const char *name);
	// True for an OpenGL renderer whose OpenGL is a software rasteriser (llvmpipe and the like);
	// it must be the current renderer of its window.
	static bool IsSoftwareOpenGL(SDL_Renderer *renderer);

private:
	int m_index = -1;
	Uint32 m_windowFlags = 0;
	bool m_requested = false;

	// False when no graphics device node exists (Linux), so any OpenGL would be drawn in software.
	static bool MayHaveGraphicsDevice();
	void Take(int index);
};
