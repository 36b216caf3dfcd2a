#pragma once

#include "screenlib/DrawList.h"
#include "screenlib/ErrorBase.h"
#include "utils/array.h"

class RetainedFrame;

// The one application window and its renderer, and the only object through which the UI draws.
// Everything outside draws in logical coordinates: the output size, letter-boxed and scaled into
// the window by the renderer. Colours are 0x00RRGGBB and always drawn opaque.
class FrameBuf : public ErrorBase
{
public:
	enum { GAMMA_RAMP_SIZE = 256, FADE_STEPS = 32 };

	FrameBuf() = default;
	// Destroys the renderer, then the window.
	~FrameBuf() override;

	// Creates the window (untitled, centred, hidden until the first Present) once, with the flags
	// its renderer needs, and the renderer (RendererChoice: rendererName, or null to choose). An
	// OpenGL renderer chosen, not named, that turns out to be a software rasteriser is replaced by
	// SDL's software renderer. The icon stays the caller's. Returns 0, or -1 with the error text set.
	int Initialize(int width, int height, Uint32 windowFlags, Uint32 rendererFlags, SDL_Surface *icon,
		const char *rendererName = nullptr);
	// Must see every polled event before the UI manager; only window events that change the
	// window's size or density are handled. True when the output size or the scale changed, so
	// that the UI must be laid out again.
	bool ProcessEvent(const SDL_Event &event);
	// Reads the window's size and density again and lays the output out in them; true when the
	// output size or the scale changed.
	bool UpdateWindowMetrics();

	void SetLogicalSize(int width, int height);
	// The renderer's logical size, or the output size while none is set.
	void GetLogicalSize(int *width, int *height);
	// Lays the output out in the window's pixel size / scale, a fixed scale from then on (an
	// automatic one ends); a scale <= 0 means no scaling. While a render target is selected, only
	// the renderer's logical size is set to target size / scale.
	void SetScale(float scale);
	float GetScale() const { return m_scale; }
	// Makes the scale of a resizable window follow it: device pixels per point (the window
	// system's density times the display-scale override), times the share of the layout's
	// minimum logical size that the window offers when it is smaller. So the layout never gets
	// smaller than minWidth x minHeight logical units and is drawn at device resolution.
	void SetAutoScale(int minWidth, int minHeight);
	// The scale SetAutoScale gives a window of points (pointWidth x pointHeight) at a density.
	static float AutoScale(float density, int pointWidth, int pointHeight, int minWidth, int minHeight);
	// Device pixels per point of the window (1 before there is one).
	float GetDensity() const { return m_density; }
	// Switches between desktop full screen and a window; true on success.
	bool SetFullscreen(bool fullscreen);
	bool IsFullscreen() const;
	// The window's size in points (the window system's screen coordinates).
	void GetWindowSize(int *width, int *height);
	// The window's size in device pixels: what the renderer draws into.
	void GetPixelSize(int *width, int *height);
	// Desktop mode of display 0; both 0 if it can't be queried. Needs SDL video, not a window.
	static void GetDesktopSize(int *width, int *height);
	// The usable area (without task bars and docks) of the display, in points; false if it
	// can't be queried.
	static bool GetUsableBounds(int display, SDL_Rect *bounds);
	// The display multiplier set by the environment variable SUMLET_DISPLAY_SCALE (for window
	// systems that report no density, and for pictures of the high-density look); 1 when unset
	// or not a number between 0.5 and 4.
	static float DisplayScaleOverride();
	bool IsResizable() const { return m_resizable; }
	bool IsFaded() const { return m_faded != 0; }

	int GetOutputWidth() const { return m_output.w; }
	int GetOutputHeight() const { return m_output.h; }
	const SDL_Rect &GetClipRect() const { return m_clip; }
	void SetClipRect(const SDL_Rect &clip) { m_clip = clip; }
	// Clip := the whole output.
	void ResetClipRect();
	const SDL_Rect &GetViewport() const { return m_viewport; }

	SDL_Window *GetWindow() const { return m_window; }
	SDL_Renderer *GetRenderer() const { return m_renderer; }

	// Mouse position in logical coordinates.
	void GetMouseState(int *x, int *y);
	// A touch event's position in logical coordinates; false if its touch device is unknown.
	bool GetTouchPosition(const SDL_TouchFingerEvent &event, int *x, int *y);
	// Window position in points to logical coordinates (the conversion behind the two above).
	void ConvertWindowPosition(int windowX, int windowY, int *x, int *y);

	// Fills the whole target with opaque black.
	void Clear();
	// Starts a frame of the window: Clear, and with SDL's software renderer the frame's drawing is
	// recorded from here on and drawn by Present, only where it changed (RetainedFrame).
	void BeginFrame();
	// Shows the window at the first frame, then presents it.
	void Present();
	// Whether frames are drawn where they changed: on by default with SDL's software renderer.
	bool IsRetained() const { return m_retained != nullptr; }
	// Off, every frame is drawn and presented whole (a reference for the retained frames, and a
	// way to rule them out when a picture looks wrong). Not while a frame is recorded.
	void SetRetainedFrames(bool retained);
	// The retained frames, or null (for tests and figures).
	const RetainedFrame *GetRetainedFrame() const { return m_retained; }
	void DrawLine(int x1, int y1, int x2, int y2, Uint32 color);
	void DrawRect(int x, int y, int w, int h, Uint32 color);
	void FillRect(int x, int y, int w, int h, Uint32 color);
	// Copies a texture (source null: all of it) to the destination, without clipping.
	void DrawTexture(SDL_Texture *texture, const SDL_Rect *source, const SDL_Rect *destination);
	// Copies a texture, clipped against the clip rectangle unless unclipped; the source shrinks in
	// proportion to the part of the destination that remains.
	void DrawImage(SDL_Texture *texture, int srcX, int srcY, int srcW, int srcH,
		int dstX, int dstY, int dstW, int dstH, bool unclipped = false);
	// The clipping of DrawImage: intersects destination with clip and shrinks source in
	// proportion. False, changing nothing, when they don't intersect.
	static bool ClipImage(const SDL_Rect &clip, SDL_Rect *source, SDL_Rect *destination);

	// A texture of a BMP file in the data file system, or null (no error text) if it can't be read.
	// Free it with FreeImage. Textures made here carry a stamp of their contents, which changes
	// whenever they are drawn into, so that frames know an unchanged copy.
	SDL_Texture *LoadImage(const char *path);
	// A texture of the surface, or null; the surface stays the caller's.
	SDL_Texture *CreateTexture(SDL_Surface *surface);
	// A static ARGB8888 texture from width * height pixels (pitch width * 4), or null with the error.
	SDL_Texture *CreateTextureFromPixels(int width, int height, const Uint32 *pixels);
	// A static RGB888 texture, copied without blending, its pixels undefined until UpdateTexture
	// gives them; null with the error. Free it with FreeImage.
	SDL_Texture *CreateOpaqueTexture(int width, int height);
	// Replaces the pixels of rect (null: all) of a texture made here with pixels in its format,
	// rows `pitch` bytes apart. Returns 0, or -1 with the error. Copies of it made before are no
	// copies of what it holds now.
	int UpdateTexture(SDL_Texture *texture, const SDL_Rect *rect, const Uint32 *pixels, int pitch);
	// Frees the texture; one the frame being recorded copies is freed once the frame is drawn.
	void FreeImage(SDL_Texture *texture);
	// An RGB888 target texture, or null with the error text. Free it with FreeRenderTarget.
	SDL_Texture *CreateRenderTarget(int width, int height);
	// Selects a render target (null: the window, with the window's logical size restored).
	// Returns 0, or -1 with the error text.
	int SetRenderTarget(SDL_Texture *texture);
	void FreeRenderTarget(SDL_Texture *texture);

	// Fades the screen out through the gamma ramp, or back in if it is faded; blocks ~320 ms.
	void Fade();
	// The ramp applied at fade step factor v (1..32): entry i = ((i * v) >> 5) << 8; v 32 is
	// the identity ramp.
	static void BuildFadeRamp(int v, Uint16 ramp[GAMMA_RAMP_SIZE]);

	// Saves {x, y, w, h} of the current frame (w or h 0: the output's) as "<prefix><n>.bmp" with the
	// first n whose file doesn't exist yet. Returns the save result (0), or negative with the error.
	int ScreenDump(const char *prefix, int x, int y, int w, int h);

	void StartTextInput();
	void StopTextInput();

private:
	SDL_Window *m_window = nullptr;
	SDL_Renderer *m_renderer = nullptr;
	int m_faded = 0;
	SDL_Rect m_output = { 0, 0, 0, 0 };
	SDL_Rect m_clip = { 0, 0, 0, 0 };
	SDL_Rect m_viewport = { 0, 0, 0, 0 };
	bool m_resizable = false;
	bool m_windowShown = false;
	// Owned; made for SDL's software renderer only.
	RetainedFrame *m_retained = nullptr;
	// Between BeginFrame and Present with a retained frame.
	bool m_recording = false;
	uintptr_t m_lastStamp = 0;
	array<SDL_Texture *> m_freeAfterFrame;
	float m_scale = 0.0f;
	// The scale follows the window (SetAutoScale) with this minimum layout; 0 when it doesn't.
	int m_minWidth = 0;
	int m_minHeight = 0;
	// Device pixels per point: m_pixelRatio (what the window system reports) times the
	// override. Mouse positions come in points and need the ratio alone.
	float m_density = 1.0f;
	float m_pixelRatio = 1.0f;
	// A fixed-size window's size before scaling, so that scaling again starts from it.
	int m_baseWidth = 0;
	int m_baseHeight = 0;

	void SetOutputSize(int width, int height);
	void UpdateViewport();
	void ApplyScaledSize(int width, int height);
	void ReadDensity();
	// Draws the command, or records it while a frame of the window is recorded.
	void Submit(DrawCommand &command);
	void Stamp(SDL_Texture *texture);
	void FreeTexture(SDL_Texture *texture);
	// A logical rectangle whose edges fall on device pixels at the renderer's current scale.
	SDL_FRect SnapToPixels(const SDL_Rect &rect);
	void ApplyGammaRamp(const Uint16 ramp[GAMMA_RAMP_SIZE]);
};
