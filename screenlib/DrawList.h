#pragma once

#include "screenlib/DamageRegion.h"
#include "utils/array.h"

#include <SDL.h>
#include <stdint.h>

// One drawing operation of a frame, with everything that decides its pixels, so that it can be
// drawn later and compared with the same operation of another frame.
struct DrawCommand
{
	enum Kind : Uint8 { CLEAR, LINE, RECT, FILL, COPY };

	Kind kind = CLEAR;
	// The draw colour (opaque), or a copied texture's colour and alpha modulation.
	Uint8 r = 0, g = 0, b = 0, a = 255;
	SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
	SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
	SDL_Texture *texture = nullptr;
	// What the texture held when it was copied (FrameBuf's content stamp); 0 for unknown contents,
	// which never count as the same.
	uintptr_t stamp = 0;
	bool hasSource = false;
	SDL_Rect source = { 0, 0, 0, 0 };
	// In logical coordinates. A line runs from (x, y) to (x + w, y + h). A copy without a
	// destination fills the whole target.
	bool hasDestination = false;
	SDL_FRect destination = { 0.0f, 0.0f, 0.0f, 0.0f };
};

// Whether two commands draw the very same pixels onto the same pixels below.
bool SameDrawing(const DrawCommand &a, const DrawCommand &b);

// Where a command's pixels may fall, in window pixels: its destination placed by the renderer's
// scale and the viewport's offset (logical units), widened to whole pixels with a margin for the
// renderer's rounding, and cut to the window (width x height).
struct PixelMapping
{
	float scaleX = 1.0f, scaleY = 1.0f;
	int offsetX = 0, offsetY = 0;
	int width = 0, height = 0;
};
SDL_Rect CommandBounds(const DrawCommand &command, const PixelMapping &mapping);
// The window pixels an opaque command surely sets, whatever was below: a fill, or a copy without
// blending of a whole texture or a part within it; its destination narrowed by the renderer's
// rounding. Empty for any other command.
SDL_Rect OpaqueBounds(const DrawCommand &command, const PixelMapping &mapping);

// Issues the commands from index from up to to to the renderer, with their recorded modes, but
// none whose pixels a later command of the range covers opaquely (a picture wholly under
// another), which changes no pixel of the result.
void ExecuteDrawCommands(SDL_Renderer *renderer, const array<DrawCommand> &commands, unsigned from, unsigned to,
	const PixelMapping &mapping);

// Issues the command to the renderer. With applyState a copied texture is drawn with the
// modulation, blend and scale modes recorded in the command, and left with its own afterwards.
void ExecuteDrawCommand(SDL_Renderer *renderer, const DrawCommand &command, bool applyState);

// The commands of one frame, in drawing order.
typedef array<DrawCommand> DrawList;

// How many leading commands two lists share, at most limit.
unsigned CommonPrefix(const DrawList &a, const DrawList &b, unsigned limit);

// Adds to damage every pixel that may differ between the frames before and after, both drawn
// from the same pixels by the same renderer state: the bounds of the commands that the other
// frame does not draw in the same order. The commands are matched in order (one changed, added or
// left out here and there), so a pixel outside every unmatched command is drawn by the same
// commands in both frames.
void AddDamage(const DrawList &before, const DrawList &after, const PixelMapping &mapping, DamageRegion &damage);
