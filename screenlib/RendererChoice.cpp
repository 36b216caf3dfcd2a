/*
 * Settles on a render driver index and the matching window flags before there is a window. The
 * constructor tries a named driver, then the device check, then SDL's own list, and hands its pick
 * to Take, which stores the index and derives the flags. IsSoftwareOpenGL comes later, with a live
 * renderer, because only a GL context can tell what draws behind it.
 */
#include "screenlib/RendererChoice.h"

#if defined(__linux__)
#include <dirent.h>
#endif

// What SDL calls its OpenGL drivers, whose windows must be made for OpenGL.
static bool IsOpenGLDriver(const char *name)
{
	// The 8-character prefix matches "opengles" and "opengles2" alike.
	return SDL_strcmp(name, "opengl") == 0 || SDL_strncmp(name, "opengles", 8) == 0;
}

RendererChoice::RendererChoice(const char *preferred)
{
	const char *named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
	if (!named || !*named) {
		named = preferred;
	}
	if (named && *named) {
		const int index = FindDriver(named);
		// A name that matches no driver is no error: the choice goes on below as if none had been
		// given.
		if (index >= 0) {
			m_requested = true;
			Take(index);
			return;
		}
	}
	if (!MayHaveGraphicsDevice()) {
		Take(FindDriver("software"));
		return;
	}
	// When no accelerated driver is listed, m_index stays -1 and the flags stay 0.
	for (int i = 0, count = SDL_GetNumRenderDrivers(); i < count; ++i) {
		SDL_RendererInfo info;
		if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
			Take(i);
			return;
		}
	}
}

void RendererChoice::Take(int index)
{
	m_index = index;
	SDL_RendererInfo info;
	// The index may be -1 from FindDriver, and the flags are then left at 0.
	if (index >= 0 && SDL_GetRenderDriverInfo(index, &info) == 0 && IsOpenGLDriver(info.name)) {
		m_windowFlags = SDL_WINDOW_OPENGL;
	}
}

int RendererChoice::FindDriver(const char *name)
{
	for (int i = 0, count = SDL_GetNumRenderDrivers(); i < count; ++i) {
		SDL_RendererInfo info;
		if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(info.name, name) == 0) {
			return i;
		}
	}
	return -1;
}

bool RendererChoice::IsSoftwareOpenGL(SDL_Renderer *renderer)
{
	SDL_RendererInfo info;
	if (SDL_GetRendererInfo(renderer, &info) < 0 || !IsOpenGLDriver(info.name)) {
		return false;
	}
	// GL_RENDERER, from the renderer's context, which is current.
	typedef const unsigned char *(*GetStringFunction)(unsigned int);
	GetStringFunction getString = (GetStringFunction)SDL_GL_GetProcAddress("glGetString");
	const char *name = getString ? (const char *)getString(0x1F01) : nullptr;
	if (!name) {
		return false;
	}
	static const char *const kRasterisers[] = { "llvmpipe", "softpipe", "software", "swrast", "swr" };
	for (const char *rasteriser : kRasterisers) {
		if (SDL_strcasestr(name, rasteriser)) {
			return true;
		}
	}
	return false;
}

bool RendererChoice::MayHaveGraphicsDevice()
{
#if defined(__linux__)
	// A GPU has a render node, or (some proprietary drivers) a device of its own.
	static const char *const kDevices[][2] = { { "/dev/dri", "renderD" }, { "/dev", "nvidia" } };
	for (const auto &device : kDevices) {
		DIR *directory = opendir(device[0]);
		if (!directory) {
			// A directory that can't be opened rules out this entry alone; the next is still
			// tried.
			continue;
		}
		bool found = false;
		while (struct dirent *entry = readdir(directory)) {
			// A prefix match, since device names end in a number: "renderD128" passes for
			// "renderD".
			if (SDL_strncmp(entry->d_name, device[1], SDL_strlen(device[1])) == 0) {
				found = true;
				break;
			}
		}
		closedir(directory);
		if (found) {
			return true;
		}
	}
	return false;
#else
	return true;
#endif
}
