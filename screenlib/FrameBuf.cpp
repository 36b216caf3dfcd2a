/*
 * Opens the window, picks a renderer for it and turns logical drawing calls into draw commands.
 * Each command goes through Submit, which executes it at once or, between BeginFrame and Present
 * with a retained frame, records it for Present to draw. Initialize must succeed before anything
 * draws, since window, renderer and retained frame are shared by the rest. Size, density and scale
 * changes end in the output rectangle, clip and viewport, which clipping and pointer conversion
 * read. Textures made here are stamped when their contents may change, and the stamp travels with
 * recorded copies.
 */
#include "screenlib/FrameBuf.h"
#include "screenlib/RendererChoice.h"
#include "screenlib/RetainedFrame.h"
#include "utils/PhysFSStream.h"

enum { DUMP_NAME_SIZE = 1024 };

// The order matters: the retained frame was made from the window and renderer, so it goes first.
// Textures still waiting for the end of a frame go before the renderer, because SDL destroys a
// renderer's remaining textures with it and their pointers would then dangle.
FrameBuf::~FrameBuf()
{
	delete m_retained;
	for (SDL_Texture *texture : m_freeAfterFrame) {
		SDL_DestroyTexture(texture);
	}
	if (m_renderer) {
		SDL_DestroyRenderer(m_renderer);
	}
	if (m_window) {
		SDL_DestroyWindow(m_window);
	}
}

int FrameBuf::Initialize(int width, int height, Uint32 windowFlags, Uint32 rendererFlags, SDL_Surface *icon,
	const char *rendererName)
{
	// Kept because it decides later whether sizes are read from the window or taken from the
	// requested size.
	m_resizable = (windowFlags & SDL_WINDOW_RESIZABLE) != 0;

	// Made with the renderer's flags, SDL need not make the window again for it (which flashes),
	// and hidden, no empty window shows before the first frame.
	const RendererChoice choice(rendererName);
	// The software renderer's window surface would otherwise be uploaded through an OpenGL
	// texture at every frame, which is drawn in software too where the software renderer is chosen.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	m_window = SDL_CreateWindow(nullptr, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
		windowFlags | choice.GetWindowFlags() | SDL_WINDOW_HIDDEN);
	if (!m_window) {
		SetError("Couldn't create %dx%d window: %s", width, height, SDL_GetError());
		return -1;
	}
	m_renderer = SDL_CreateRenderer(m_window, choice.GetDriverIndex(), rendererFlags);
	// A window holds one renderer at a time, so the first is destroyed before its replacement is
	// made. If the replacement fails too, the null check below reports it. A driver asked for by
	// name is kept even when it rasterises in software.
	if (m_renderer && !choice.IsRequested() && RendererChoice::IsSoftwareOpenGL(m_renderer)) {
		SDL_DestroyRenderer(m_renderer);
		m_renderer = SDL_CreateRenderer(m_window, RendererChoice::FindDriver("software"), rendererFlags);
	}
	if (!m_renderer) {
		SetError("Couldn't create renderer: %s", SDL_GetError());
		return -1;
	}
	// SDL reads this hint when a texture is created, so it has to be set before the first one is
	// made.
	SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
	// Comes after the possible swap of renderers, because the retained frame keeps to the final
	// one and depends on its name.
	SetRetainedFrames(true);
	if (icon) {
		SDL_SetWindowIcon(m_window, icon);
	}

	m_baseWidth = width;
	m_baseHeight = height;
	// A resizable window starts unscaled, with one logical unit per device pixel, until SetScale
	// or SetAutoScale is called. A fixed one gets its requested size as logical size, which the
	// renderer fits into whatever pixels the window has.
	if (m_resizable) {
		ReadDensity();
		int w, h;
		GetPixelSize(&w, &h);
		SetOutputSize(w, h);
		UpdateViewport();
	} else {
		SetLogicalSize(width, height);
	}
	return 0;
}

void FrameBuf::SetRetainedFrames(bool retained)
{
	SDL_RendererInfo info;
	// Only the software renderer draws into the window's surface, which keeps the last frame.
	retained = retained && SDL_GetRendererInfo(m_renderer, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
	// Commands of the current frame live in the retained frame, so it can't be dropped while
	// recording. Asking for the state already in force changes nothing, which also prevents a
	// second allocation.
	if (m_recording || retained == (m_retained != nullptr)) {
		return;
	}
	if (retained) {
		m_retained = new RetainedFrame(m_window, m_renderer);
	} else {
		delete m_retained;
		m_retained = nullptr;
	}
}

// Window events of every kind invalidate the retained frame, but only the size and display ones
// can return true.
bool FrameBuf::ProcessEvent(const SDL_Event &event)
{
	if (event.type != SDL_WINDOWEVENT) {
		return false;
	}
	if (m_retained) {
		// Exposed, resized, shown again: the window system may have lost what the window showed.
		m_retained->Invalidate();
	}
	switch (event.window.event) {
	case SDL_WINDOWEVENT_RESIZED:
	case SDL_WINDOWEVENT_SIZE_CHANGED:
	// A display of another density changes the pixels behind the same points.
	case SDL_WINDOWEVENT_DISPLAY_CHANGED:
		return UpdateWindowMetrics();
	default:
		return false;
	}
}

// Takes the old output and scale first, then rebuilds both, so that the result tells whether a new
// layout is needed. A fixed-size window starts again from its base size rather than from the
// current output, so repeated calls don't compound the scale.
bool FrameBuf::UpdateWindowMetrics()
{
	const SDL_Rect oldOutput = m_output;
	const float oldScale = m_scale;
	int w = m_baseWidth;
	int h = m_baseHeight;
	if (m_resizable) {
		ReadDensity();
		GetPixelSize(&w, &h);
		// Without a scale no logical size is set below, so the viewport is put back to the whole
		// target here for UpdateViewport to read.
		SDL_RenderSetViewport(m_renderer, nullptr);
		if (m_minWidth > 0 && m_minHeight > 0) {
			// The pixel size is divided by the density, override included, to get points. With
			// 1000x800 pixels at density 2 and a minimum of 1000x800, the window offers 500x400
			// points, the share is 0.5 and the scale 1, so the output is exactly the minimum.
			m_scale = AutoScale(m_density, (int)(w / m_density), (int)(h / m_density), m_minWidth, m_minHeight);
		}
	}
	ApplyScaledSize(w, h);
	return oldOutput.w != m_output.w || oldOutput.h != m_output.h || oldScale != m_scale;
}

// The ratio is taken from the widths alone and falls back to 1 when either is zero, which keeps
// later divisions by the density valid.
void FrameBuf::ReadDensity()
{
	int pointWidth, pointHeight, pixelWidth, pixelHeight;
	GetWindowSize(&pointWidth, &pointHeight);
	GetPixelSize(&pixelWidth, &pixelHeight);
	m_pixelRatio = (pointWidth > 0 && pixelWidth > 0) ? (float)pixelWidth / pointWidth : 1.0f;
	m_density = m_pixelRatio * DisplayScaleOverride();
}

float FrameBuf::DisplayScaleOverride()
{
	const char *value = SDL_getenv("SUMLET_DISPLAY_SCALE");
	// Text that isn't a number parses as 0, which fails the range test below and gives 1, as an
	// unset variable does.
	const double scale = value ? SDL_strtod(value, nullptr) : 1.0;
	return (scale >= 0.5 && scale <= 4.0) ? (float)scale : 1.0f;
}

// The share is capped at 1: a window larger than the minimum gets more logical room, not larger
// drawing. Sizes of zero or less leave the density alone as the scale.
float FrameBuf::AutoScale(float density, int pointWidth, int pointHeight, int minWidth, int minHeight)
{
	float share = 1.0f;
	if (pointWidth > 0 && pointHeight > 0 && minWidth > 0 && minHeight > 0) {
		share = SDL_min(share, SDL_min((float)pointWidth / minWidth, (float)pointHeight / minHeight));
	}
	return density * share;
}

void FrameBuf::SetAutoScale(int minWidth, int minHeight)
{
	m_minWidth = minWidth;
	m_minHeight = minHeight;
	UpdateWindowMetrics();
}

bool FrameBuf::SetFullscreen(bool fullscreen)
{
	// Desktop full screen: the window covers its display without a change of video mode.
	return SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool FrameBuf::IsFullscreen() const
{
	// SDL's desktop full screen flag contains this bit, so the test covers the mode SetFullscreen
	// selects.
	return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// The viewport is read last because SDL recomputes it when the logical size changes. The clip
// rectangle is reset to the new output on the way.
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
	// With a target selected, the window's scale, output and clip stay as they are, and the size
	// comes from the texture.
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
	// A zero minimum stops UpdateWindowMetrics from replacing this fixed scale at the next resize.
	m_minWidth = m_minHeight = 0;
	int w = m_baseWidth;
	int h = m_baseHeight;
	if (m_resizable) {
		GetPixelSize(&w, &h);
	}
	ApplyScaledSize(w, h);
}

// Fractions of a logical unit are cut off. A 640x480 size at scale 2 becomes a 320x240 output.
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
	// A clip set for the old size would be meaningless in the new one, so callers must set theirs
	// again after a change of size.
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

void FrameBuf::GetPixelSize(int *width, int *height)
{
	// Before there is a renderer, or when it can't tell, points stand in for pixels, which amounts
	// to a ratio of 1.
	if (!m_renderer || SDL_GetRendererOutputSize(m_renderer, width, height) < 0) {
		GetWindowSize(width, height);
	}
}

bool FrameBuf::GetUsableBounds(int display, SDL_Rect *bounds)
{
	return SDL_GetDisplayUsableBounds(display, bounds) == 0 && bounds->w > 0 && bounds->h > 0;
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

// Goes from points to device pixels, then to renderer units, then takes off the viewport's origin
// and stretches the viewport to the output. With ratio 2, scale 2, viewport x 10 and equal widths,
// window x 100 gives 100 * 2 / 2 - 10 = 90. Positions in the letter-box bars come out negative or
// beyond the output; nothing clamps them.
void FrameBuf::ConvertWindowPosition(int windowX, int windowY, int *x, int *y)
{
	float scaleX = 1.0f, scaleY = 1.0f;
	SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
	if (scaleX <= 0.0f || scaleY <= 0.0f) {
		scaleX = scaleY = 1.0f;
	}
	// Positions come in points; the renderer works in device pixels.
	*x = (int)(windowX * m_pixelRatio / scaleX) - m_viewport.x;
	*y = (int)(windowY * m_pixelRatio / scaleY) - m_viewport.y;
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
	// Stops at the first match. For an unknown device x and y are left untouched, so callers must
	// check the result.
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

// The render target is asked for at each command, so drawing into a texture in the middle of a
// recorded frame is executed at once, and a later recorded copy finds it finished.
void FrameBuf::Submit(DrawCommand &command)
{
	const bool toWindow = !SDL_GetRenderTarget(m_renderer);
	if (m_recording && toWindow) {
		if (command.kind == DrawCommand::COPY) {
			// The renderer would take the texture's modes now; the frame is drawn later.
			SDL_GetTextureColorMod(command.texture, &command.r, &command.g, &command.b);
			SDL_GetTextureAlphaMod(command.texture, &command.a);
			SDL_GetTextureBlendMode(command.texture, &command.blendMode);
			SDL_GetTextureScaleMode(command.texture, &command.scaleMode);
			command.stamp = (uintptr_t)SDL_GetTextureUserData(command.texture);
		}
		m_retained->Record(command);
		return;
	}
	// Drawn past the recording, the window no longer holds what the retained frame last put there.
	if (m_retained && toWindow) {
		m_retained->Invalidate();
	}
	ExecuteDrawCommand(m_renderer, command, false);
}

// Splits the colour into bytes: 0x00FF8040 gives red 255, green 128 and blue 64. The top byte is
// ignored.
static DrawCommand ShapeCommand(DrawCommand::Kind kind, float x, float y, float w, float h, Uint32 color)
{
	DrawCommand command;
	command.kind = kind;
	command.r = (color >> 16) & 0xFF;
	command.g = (color >> 8) & 0xFF;
	command.b = color & 0xFF;
	command.hasDestination = true;
	command.destination = SDL_FRect{ x, y, w, h };
	return command;
}

void FrameBuf::Clear()
{
	DrawCommand command;
	Submit(command);
}

void FrameBuf::BeginFrame()
{
	if (m_retained) {
		// Set before Clear, so that the clear is recorded as part of the frame.
		m_recording = true;
		m_retained->Begin();
	}
	Clear();
}

void FrameBuf::Present()
{
	// Shown only now, since Initialize creates the window hidden.
	if (!m_windowShown) {
		m_windowShown = true;
		SDL_ShowWindow(m_window);
	}
	if (!m_recording) {
		if (m_retained) {
			m_retained->Invalidate();
		}
		SDL_RenderPresent(m_renderer);
		return;
	}
	// Recording ends first, so that drawing and frees from here on take effect directly. The
	// waiting textures are destroyed only after the recorded copies that use them have been drawn.
	m_recording = false;
	m_retained->Present();
	for (SDL_Texture *texture : m_freeAfterFrame) {
		SDL_DestroyTexture(texture);
	}
	m_freeAfterFrame.clear();
}

void FrameBuf::DrawLine(int x1, int y1, int x2, int y2, Uint32 color)
{
	// For a line, the width and height fields hold the signed distance to the end point, not a
	// size.
	DrawCommand command = ShapeCommand(DrawCommand::LINE, (float)x1, (float)y1, (float)(x2 - x1), (float)(y2 - y1), color);
	Submit(command);
}

void FrameBuf::DrawRect(int x, int y, int w, int h, Uint32 color)
{
	DrawCommand command = ShapeCommand(DrawCommand::RECT, (float)x, (float)y, (float)w, (float)h, color);
	Submit(command);
}

void FrameBuf::FillRect(int x, int y, int w, int h, Uint32 color)
{
	DrawCommand command = ShapeCommand(DrawCommand::FILL, (float)x, (float)y, (float)w, (float)h, color);
	Submit(command);
}

SDL_FRect FrameBuf::SnapToPixels(const SDL_Rect &rect)
{
	float sx = 1.0f, sy = 1.0f;
	SDL_RenderGetScale(m_renderer, &sx, &sy);
	if (sx <= 0.0f || sy <= 0.0f) {
		sx = sy = 1.0f;
	}
	// Both edges go to the nearest device pixel, so that rectangles sharing an edge (the slices of
	// a picture) meet at any scale. A quarter pixel more on each keeps a renderer that truncates
	// from landing one pixel short.
	const float left = SDL_roundf(rect.x * sx), right = SDL_roundf((rect.x + rect.w) * sx);
	const float top = SDL_roundf(rect.y * sy), bottom = SDL_roundf((rect.y + rect.h) * sy);
	// At scale 1.5 a rectangle at x 1 of width 1 has edges at 1.5 and 3, which round to 2 and 3,
	// and its neighbour at x 2 starts at 3 as well. The division returns to logical units, which
	// the renderer multiplies by the scale again.
	return SDL_FRect{ (left + 0.25f) / sx, (top + 0.25f) / sy, (right - left + 0.25f) / sx, (bottom - top + 0.25f) / sy };
}

// A copy of the texture; source and destination null for all of it and the whole target.
static DrawCommand CopyCommand(SDL_Texture *texture, const SDL_Rect *source, const SDL_FRect *destination)
{
	DrawCommand command;
	command.kind = DrawCommand::COPY;
	command.r = command.g = command.b = 255;
	command.texture = texture;
	command.hasSource = source != nullptr;
	if (source) {
		command.source = *source;
	}
	command.hasDestination = destination != nullptr;
	if (destination) {
		command.destination = *destination;
	}
	return command;
}

void FrameBuf::DrawTexture(SDL_Texture *texture, const SDL_Rect *source, const SDL_Rect *destination)
{
	SDL_FRect snapped;
	if (destination) {
		snapped = SnapToPixels(*destination);
	}
	DrawCommand command = CopyCommand(texture, source, destination ? &snapped : nullptr);
	Submit(command);
}

bool FrameBuf::ClipImage(const SDL_Rect &clip, SDL_Rect *source, SDL_Rect *destination)
{
	SDL_Rect clipped;
	// An empty destination never intersects, so the divisions below have a non-zero divisor.
	if (!SDL_IntersectRect(destination, &clip, &clipped)) {
		return false;
	}
	// Source pixels per destination unit. A 100 wide source drawn 50 wide has a ratio of 2; if the
	// clip leaves only the right half, the source starts 50 further on and is 50 wide.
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
	// Clipping works on whole logical units and comes before snapping, so the source shrinks by
	// the unsnapped proportion.
	if (!unclipped && !ClipImage(m_clip, &source, &destination)) {
		return;
	}
	const SDL_FRect snapped = SnapToPixels(destination);
	DrawCommand command = CopyCommand(texture, &source, &snapped);
	Submit(command);
}

// The counter is raised before use, so no stamp from here is 0, the value of a texture without
// user data. Null is accepted so that callers can pass on a failed creation unchecked.
void FrameBuf::Stamp(SDL_Texture *texture)
{
	if (texture) {
		SDL_SetTextureUserData(texture, (void *)++m_lastStamp);
	}
}

void FrameBuf::FreeTexture(SDL_Texture *texture)
{
	if (!texture) {
		return;
	}
	// Recorded commands hold the bare pointer, so the texture has to outlive them until Present.
	if (m_recording) {
		m_freeAfterFrame.add(texture);
	} else {
		SDL_DestroyTexture(texture);
	}
}

SDL_Texture *FrameBuf::LoadImage(const char *path)
{
	SDL_RWops *stream = OpenRead(path);
	if (!stream) {
		return nullptr;
	}
	// The 1 makes SDL close the stream, on failure too.
	SDL_Surface *surface = SDL_LoadBMP_RW(stream, 1);
	if (!surface) {
		return nullptr;
	}
	SDL_Texture *texture = CreateTexture(surface);
	SDL_FreeSurface(surface);
	return texture;
}

SDL_Texture *FrameBuf::CreateTexture(SDL_Surface *surface)
{
	SDL_Texture *texture = SDL_CreateTextureFromSurface(m_renderer, surface);
	Stamp(texture);
	return texture;
}

SDL_Texture *FrameBuf::CreateTextureFromPixels(int width, int height, const Uint32 *pixels)
{
	SDL_Texture *texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
		SDL_TEXTUREACCESS_STATIC, width, height);
	if (!texture) {
		SetError("%s", SDL_GetError());
		return nullptr;
	}
	// UpdateTexture stamps the texture and sets the error text itself, so neither is repeated
	// here.
	if (UpdateTexture(texture, nullptr, pixels, width * 4) < 0) {
		SDL_DestroyTexture(texture);
		return nullptr;
	}
	return texture;
}

SDL_Texture *FrameBuf::CreateOpaqueTexture(int width, int height)
{
	SDL_Texture *texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888,
		SDL_TEXTUREACCESS_STATIC, width, height);
	if (!texture || SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) < 0) {
		SetError("%s", SDL_GetError());
		if (texture) {
			SDL_DestroyTexture(texture);
		}
		return nullptr;
	}
	Stamp(texture);
	return texture;
}

int FrameBuf::UpdateTexture(SDL_Texture *texture, const SDL_Rect *rect, const Uint32 *pixels, int pitch)
{
	if (SDL_UpdateTexture(texture, rect, pixels, pitch) < 0) {
		SetError("%s", SDL_GetError());
		return -1;
	}
	Stamp(texture);
	return 0;
}

void FrameBuf::FreeImage(SDL_Texture *texture)
{
	FreeTexture(texture);
}

SDL_Texture *FrameBuf::CreateRenderTarget(int width, int height)
{
	SDL_Texture *texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888,
		SDL_TEXTUREACCESS_TARGET, width, height);
	if (!texture) {
		SetError("Couldn't create target texture: %s", SDL_GetError());
	}
	Stamp(texture);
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
	// Drawn into from now on: copies of it made before are no copies of what it will hold.
	Stamp(texture);
	return 0;
}

void FrameBuf::FreeRenderTarget(SDL_Texture *texture)
{
	FreeTexture(texture);
}

// At v 16 entry 255 becomes (4080 >> 5) << 8 = 127 << 8, about half brightness. At v 32 each entry
// is i << 8.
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

// Fading out runs the factor from 32 down to 1, fading in from 1 up to 32.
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
		// Factor 1 still leaves the brightest entries at 7 << 8, so a zero ramp completes the fade
		// to black.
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
	// On a little-endian machine these masks put blue in the first byte, matching the BGR24 order
	// asked of the renderer below.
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
	// Tries 0, 1, 2 and so on until a name can't be opened for reading; that name is left in the
	// buffer for writing.
	for (int i = 0;; ++i) {
		SDL_snprintf(file, sizeof(file), "%s%d.bmp", prefix, i);
		SDL_RWops *existing = OpenRead(file);
		if (!existing) {
			break;
		}
		SDL_RWclose(existing);
	}

	// Stays -1 when the file can't be opened for writing, so both failures share the error path
	// below.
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
