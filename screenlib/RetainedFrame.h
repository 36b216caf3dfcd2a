#pragma once

#include "screenlib/DamageRegion.h"
#include "screenlib/DrawList.h"

#include <SDL.h>

// Frames of SDL's software renderer drawn into the window's own surface, at the cost of what
// changed. A frame is recorded first and drawn when it is presented: the leading commands that
// stay the same from frame to frame (the screen below whatever moves) make the layer. Before the
// rest of the frame draws, the layer's pixels where it will draw are saved; the next frame that
// starts the same way puts them back, which leaves the window showing the layer alone, saves
// what lies under its own rest, draws the rest, and hands only the changed part of the window to
// the window system. Every pixel comes out as drawing the whole frame would have made it, and
// only the pixels under what moves are kept, never a window of them.
class RetainedFrame
{
public:
	// Neither is owned; the renderer must be the software renderer of the window.
	RetainedFrame(SDL_Window *window, SDL_Renderer *renderer);
	~RetainedFrame();
	RetainedFrame(const RetainedFrame &) = delete;
	RetainedFrame &operator=(const RetainedFrame &) = delete;

	// Starts recording a frame.
	void Begin() { m_frame.clear(); }
	void Record(const DrawCommand &command) { m_frame.add(command); }
	// Draws the recorded frame and updates the window where it changed.
	void Present();
	// The window's pixels are no longer those of the last frame (something drew into it
	// directly, or the window system lost them): the next frame is drawn and shown whole.
	void Invalidate() { m_windowKnown = false; }
	// The window pixels the last Present handed to the window system (for tests and figures).
	const DamageRegion &GetPresented() const { return m_presented; }
	// Whether the last Present started from the layer.
	bool UsedLayer() const { return m_usedLayer; }
	// The bytes held for the layer's pixels (for tests and figures).
	size_t LayerBytes() const { return m_layerSize; }

private:
	// What places a frame's pixels: if any of it changes, earlier frames say nothing about the next.
	struct Placement
	{
		PixelMapping mapping;
		SDL_Rect viewport = { 0, 0, 0, 0 };
		int pitch = 0;
		void *pixels = nullptr;
		bool operator==(const Placement &other) const;
	};

	SDL_Window *m_window;
	SDL_Renderer *m_renderer;
	DrawList m_frame;
	DrawList m_previous;
	Placement m_previousPlacement;
	bool m_windowKnown = false;
	// The layer: the first m_layerLength commands of m_layerList. The window shows their pixels
	// everywhere but in m_saved, where the pixels they give are in m_layer, row after row of
	// each rectangle in turn.
	Uint8 *m_layer = nullptr;
	size_t m_layerSize = 0;
	DamageRegion m_saved;
	DrawList m_layerList;
	unsigned m_layerLength = 0;
	Placement m_layerPlacement;
	// The first command that changed in the last frame not drawn over the layer.
	unsigned m_changedAt = 0;
	DamageRegion m_presented;
	bool m_usedLayer = false;

	bool ReadPlacement(Placement &placement, SDL_Surface *&surface);
	void Execute(unsigned from, unsigned to, const PixelMapping &mapping);
	// The window pixels the commands from index from on may draw.
	long long AreaFrom(unsigned from, const PixelMapping &mapping) const;
	// Keeps the window's pixels where the commands from index length on may draw, as those of
	// the layer of the first length commands, and m_saved as where they may draw; without memory
	// or access to the window's pixels there is no layer.
	void SaveLayer(SDL_Surface *surface, unsigned length, const Placement &placement);
	void DropLayer();
	// Puts the saved pixels back: the window shows the layer alone.
	void RestoreLayer(SDL_Surface *surface);
	// Copies between the window and the layer's pixels, in the order of m_saved.
	void CopySaved(SDL_Surface *surface, bool toWindow);
};
