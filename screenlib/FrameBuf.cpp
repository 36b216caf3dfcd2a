#include "screenlib/FrameBuf.h"
#include "utils/PhysFSStream.h"

enum { DUMP_NAME_SIZE = 1024 };

FrameBuf::~FrameBuf()
{
	if (m_renderer) {
		SDL_DestroyRenderer(m_renderer);
	}
	if (m_window) {
		SDL_DestroyWindow(m_window);
	}
}

int FrameBuf::Initialize(int width, int height, Uint32 windowFlags, Uint32 rendererFlags, SDL_Surface *icon)
{
	m_resizable = (windowFlags & SDL_WINDOW_RESIZABLE) != 0;

	m_window = SDL_CreateWindow(nullptr, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags);
	if (!m_window) {
		SetError("Couldn't create %dx%d window: %s", width, height, SDL_GetError());
		return -1;
	}
	m_renderer = SDL_CreateRenderer(m_window, -1, rendererFlags);
	if (!m_renderer) {
		SetError("Couldn't create renderer: %s", SDL_GetError());
		return -1;
	}
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
	if (icon) {
		SDL_SetWindowIcon(m_window, icon);
	}

	m_baseWidth = width;
	m_baseHeight = height;
	if (m_resizable) {
		int w, h;
		SDL_GetWindowSize(m_window, &w, &h);
		SetOutputSize(w, h);
		UpdateViewport();
	} else {
		SetLogicalSize(width, height);
	}
	return 0;
}

void FrameBuf::ProcessEvent(const SDL_Event &event)
{
	if (event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_RESIZED) {
		return;
	}
	int w = m_baseWidth;
	int h = m_baseHeight;
	if (m_resizable) {
		SDL_GetWindowSize(m_window, &w, &h);
		SDL_RenderSetViewport(m_renderer, nullptr);
	}
	ApplyScaledSize(w, h);
}

void FrameBuf::SetLogicalSize(int width, int height)
{
	SDL_RenderSetLogicalSize(m_renderer, width, height);
	SetOutputSize(width, height);
	UpdateViewport();
}

void FrameBuf::GetLogicalSize(int *width, int *height)
{
	SDL_RenderGetLogicalSize(m_renderer, width, height);
	if (*width == 0 || *height == 0) {
		*width = m_output.w;
		*height = m_output.h;
	}
}

void FrameBuf::SetScale(float scale)
{
	SDL_Texture *target = SDL_GetRenderTarget(m_renderer);
	if (target) {
		int w, h;
		SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
		if (scale > 0.0f) {
			w = (int)(w / scale);
			h = (int)(h / scale);
		}
		SDL_RenderSetLogicalSize(m_renderer, w, h);
		return;
	}

	m_scale = scale;
	int w = m_baseWidth;
	int h = m_baseHeight;
	if (m_resizable) {
		GetWindowSize(&w, &h);
	}
	ApplyScaledSize(w, h);
}

void FrameBuf::ApplyScaledSize(int width, int height)
{
	if (m_scale > 0.0f) {
		SetLogicalSize((int)(width / m_scale), (int)(height / m_scale));
	} else {
		SetOutputSize(width, height);
		UpdateViewport();
	}
}

void FrameBuf::SetOutputSize(int width, int height)
{
	m_output = SDL_Rect{ 0, 0, width, height };
	m_clip = m_output;
}

void FrameBuf::UpdateViewport()
{
	SDL_RenderGetViewport(m_renderer, &m_viewport);
}

void FrameBuf::ResetClipRect()
{
	m_clip = m_output;
}

void FrameBuf::GetWindowSize(int *width, int *height)
{
	SDL_GetWindowSize(m_window, width, height);
}

void FrameBuf::GetDesktopSize(int *width, int *height)
{
	SDL_DisplayMode mode;
	if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
		*width = mode.w;
		*height = mode.h;
	} else {
		*width = 0;
		*height = 0;
	}
}

void FrameBuf::ConvertWindowPosition(int windowX, int windowY, int *x, int *y)
{
	float scaleX = 1.0f, scaleY = 1.0f;
	SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
	if (scaleX <= 0.0f || scaleY <= 0.0f) {
		scaleX = scaleY = 1.0f;
	}
	*x = (int)(windowX / scaleX) - m_viewport.x;
	*y = (int)(windowY / scaleY) - m_viewport.y;
	// An empty viewport (no renderer yet) leaves the position unscaled.
	if (m_viewport.w > 0) {
		*x = *x * m_output.w / m_viewport.w;
	}
	if (m_viewport.h > 0) {
		*y = *y * m_output.h / m_viewport.h;
	}
}

void FrameBuf::GetMouseState(int *x, int *y)
{
	int mouseX, mouseY;
	SDL_GetMouseState(&mouseX, &mouseY);
	ConvertWindowPosition(mouseX, mouseY, x, y);
}

bool FrameBuf::GetTouchPosition(const SDL_TouchFingerEvent &event, int *x, int *y)
{
	bool known = false;
	for (int i = 0, count = SDL_GetNumTouchDevices(); i < count && !known; ++i) {
		known = (SDL_GetTouchDevice(i) == event.touchId);
	}
	if (!known) {
		return false;
	}
	// SDL reports finger positions normalised to the device, as fractions of 0..1.
	int w, h;
	GetWindowSize(&w, &h);
	ConvertWindowPosition((int)(w * event.x), (int)(h * event.y), x, y);
	return true;
}

void FrameBuf::Clear()
{
	SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
	SDL_RenderClear(m_renderer);
}

void FrameBuf::Present()
{
	SDL_RenderPresent(m_renderer);
}

void FrameBuf::SetDrawColor(Uint32 color)
{
	SDL_SetRenderDrawColor(m_renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
}

void FrameBuf::DrawLine(int x1, int y1, int x2, int y2, Uint32 color)
{
	SetDrawColor(color);
	SDL_RenderDrawLine(m_renderer, x1, y1, x2, y2);
}

void FrameBuf::DrawRect(int x, int y, int w, int h, Uint32 color)
{
	SDL_Rect rect = { x, y, w, h };
	SetDrawColor(color);
	SDL_RenderDrawRect(m_renderer, &rect);
}

void FrameBuf::FillRect(int x, int y, int w, int h, Uint32 color)
{
	SDL_Rect rect = { x, y, w, h };
	SetDrawColor(color);
	SDL_RenderFillRect(m_renderer, &rect);
}

void FrameBuf::DrawTexture(SDL_Texture *texture, const SDL_Rect *source, const SDL_Rect *destination)
{
	SDL_RenderCopy(m_renderer, texture, source, destination);
}

bool FrameBuf::ClipImage(const SDL_Rect &clip, SDL_Rect *source, SDL_Rect *destination)
{
	SDL_Rect clipped;
	if (!SDL_IntersectRect(destination, &clip, &clipped)) {
		return false;
	}
	float rx = (float)source->w / destination->w;
	float ry = (float)source->h / destination->h;
	source->x += (int)((clipped.x - destination->x) * rx);
	source->y += (int)((clipped.y - destination->y) * ry);
	source->w = (int)(clipped.w * rx);
	source->h = (int)(clipped.h * ry);
	*destination = clipped;
	return true;
}

void FrameBuf::DrawImage(SDL_Texture *texture, int srcX, int srcY, int srcW, int srcH,
	int dstX, int dstY, int dstW, int dstH, bool unclipped)
{
	SDL_Rect source = { srcX, srcY, srcW, srcH };
	SDL_Rect destination = { dstX, dstY, dstW, dstH };
	if (!unclipped && !ClipImage(m_clip, &source, &destination)) {
		return;
	}
	SDL_RenderCopy(m_renderer, texture, &source, &destination);
}

SDL_Texture *FrameBuf::LoadImage(const char *path)
{
	SDL_RWops *stream = OpenRead(path);
	if (!stream) {
		return nullptr;
	}
	SDL_Surface *surface = SDL_LoadBMP_RW(stream, 1);
	if (!surface) {
		return nullptr;
	}
	SDL_Texture *texture = SDL_CreateTextureFromSurface(m_renderer, surface);
	SDL_FreeSurface(surface);
	return texture;
}

SDL_Texture *FrameBuf::CreateTexture(SDL_Surface *surface)
{
	return SDL_CreateTextureFromSurface(m_renderer, surface);
}

SDL_Texture *FrameBuf::CreateTextureFromPixels(int width, int height, const Uint32 *pixels)
{
	SDL_Texture *texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
		SDL_TEXTUREACCESS_STATIC, width, height);
	if (!texture) {
		SetError("%s", SDL_GetError());
		return nullptr;
	}
	if (SDL_UpdateTexture(texture, nullptr, pixels, width * 4) < 0) {
		SetError("%s", SDL_GetError());
		SDL_DestroyTexture(texture);
		return nullptr;
	}
	return texture;
}

void FrameBuf::FreeImage(SDL_Texture *texture)
{
	SDL_DestroyTexture(texture);
}

SDL_Texture *FrameBuf::CreateRenderTarget(int width, int height)
{
	SDL_Texture *texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888,
		SDL_TEXTUREACCESS_TARGET, width, height);
	if (!texture) {
		SetError("Couldn't create target texture: %s", SDL_GetError());
	}
	return texture;
}

int FrameBuf::SetRenderTarget(SDL_Texture *texture)
{
	// SDL keeps the window's viewport, scale and logical size while a target is selected and
	// restores them when the window is selected again.
	if (SDL_SetRenderTarget(m_renderer, texture) < 0) {
		SetError("Couldn't set render target: %s", SDL_GetError());
		return -1;
	}
	return 0;
}

void FrameBuf::FreeRenderTarget(SDL_Texture *texture)
{
	SDL_DestroyTexture(texture);
}

void FrameBuf::BuildFadeRamp(int v, Uint16 ramp[GAMMA_RAMP_SIZE])
{
	for (int i = 0; i < GAMMA_RAMP_SIZE; ++i) {
		ramp[i] = (Uint16)(((i * v) >> 5) << 8);
	}
}

void FrameBuf::ApplyGammaRamp(const Uint16 ramp[GAMMA_RAMP_SIZE])
{
	SDL_SetWindowGammaRamp(m_window, ramp, ramp, ramp);
}

void FrameBuf::Fade()
{
	Uint16 ramp[GAMMA_RAMP_SIZE];
	for (int k = FADE_STEPS; k >= 1; --k) {
		BuildFadeRamp(m_faded ? FADE_STEPS + 1 - k : k, ramp);
		ApplyGammaRamp(ramp);
		SDL_Delay(10);
	}
	m_faded = !m_faded;
	if (m_faded) {
		SDL_memset(ramp, 0, sizeof(ramp));
		ApplyGammaRamp(ramp);
	}
}

int FrameBuf::ScreenDump(const char *prefix, int x, int y, int w, int h)
{
	if (w == 0) {
		w = m_output.w;
	}
	if (h == 0) {
		h = m_output.h;
	}
	SDL_Surface *dump = SDL_CreateRGBSurface(0, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
	if (!dump) {
		SetError("%s", SDL_GetError());
		return -1;
	}
	SDL_Rect rect = { x, y, w, h };
	if (SDL_RenderReadPixels(m_renderer, &rect, SDL_PIXELFORMAT_BGR24, dump->pixels, dump->pitch) < 0) {
		SetError("%s", SDL_GetError());
		SDL_FreeSurface(dump);
		return -1;
	}

	char file[DUMP_NAME_SIZE];
	for (int i = 0;; ++i) {
		SDL_snprintf(file, sizeof(file), "%s%d.bmp", prefix, i);
		SDL_RWops *existing = OpenRead(file);
		if (!existing) {
			break;
		}
		SDL_RWclose(existing);
	}

	int result = -1;
	SDL_RWops *stream = OpenWrite(file);
	if (stream) {
		result = SDL_SaveBMP_RW(dump, stream, 1);
	}
	if (result < 0) {
		SetError("%s", SDL_GetError());
	}
	SDL_FreeSurface(dump);
	return result;
}

void FrameBuf::StartTextInput()
{
	SDL_StartTextInput();
}

void FrameBuf::StopTextInput()
{
	SDL_StopTextInput();
}
