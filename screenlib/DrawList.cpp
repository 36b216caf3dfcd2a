/*
 * Compares, measures and replays recorded drawing commands. AddDamage walks the lists of two
 * frames, lets SameDrawing decide which commands match, and passes the CommandBounds of the others
 * to a DamageRegion. ExecuteDrawCommands replays a range and leaves out what a later opaque
 * command hides. The two kinds of bounds err in opposite directions, CommandBounds outwards and
 * OpaqueBounds inwards, so that rounding costs some extra drawing rather than a missing pixel.
 */
#include "screenlib/DrawList.h"

#include <math.h>
#include <utility>

// How far ahead the matching looks for a command that was added or left out.
static const unsigned kLookAhead = 16;

bool SameDrawing(const DrawCommand &a, const DrawCommand &b)
{
	if (a.kind != b.kind || a.r != b.r || a.g != b.g || a.b != b.b || a.hasDestination != b.hasDestination) {
		return false;
	}
	if (a.hasDestination && (a.destination.x != b.destination.x || a.destination.y != b.destination.y ||
		a.destination.w != b.destination.w || a.destination.h != b.destination.h)) {
		return false;
	}
	// Alpha and the modes don't matter for the other kinds, which are drawn with alpha 255.
	if (a.kind != DrawCommand::COPY) {
		return true;
	}
	// The same texture may hold other pixels by now, so the stamps must agree too. A stamp of 0
	// fails even against itself, which makes such a copy count as changed in each comparison.
	return a.texture == b.texture && a.stamp != 0 && a.stamp == b.stamp && a.a == b.a &&
		a.blendMode == b.blendMode && a.scaleMode == b.scaleMode && a.hasSource == b.hasSource &&
		(!a.hasSource || SDL_RectEquals(&a.source, &b.source));
}

// Two pixels more on each side of a rectangle than it names, or less for what it surely covers:
// the renderer rounds edges its own way.
static const int kRoundingMargin = 2;

SDL_Rect OpaqueBounds(const DrawCommand &command, const PixelMapping &mapping)
{
	const SDL_Rect none = { 0, 0, 0, 0 };
	if (command.kind == DrawCommand::COPY) {
		int width = 0, height = 0;
		if (command.blendMode != SDL_BLENDMODE_NONE || !command.hasDestination ||
			SDL_QueryTexture(command.texture, nullptr, nullptr, &width, &height) < 0) {
			return none;
		}
		const SDL_Rect texture = { 0, 0, width, height };
		SDL_Rect inside;
		// A source beyond the texture is cut, and the destination with it.
		if (command.hasSource && (!SDL_IntersectRect(&command.source, &texture, &inside) ||
			!SDL_RectEquals(&inside, &command.source))) {
			return none;
		}
	} else if (command.kind != DrawCommand::FILL) {
		return none;
	}
	const SDL_FRect &d = command.destination;
	if (d.w <= 0.0f || d.h <= 0.0f) {
		return none;
	}
	// The low edges round up and the high ones down, then both move inwards: a fill at x 10, 20
	// wide, at scale 1.5 without an offset spans 15 to 45 and is trusted for 17 to 43.
	// CommandBounds gives 13 to 47 for the same fill.
	const int x0 = (int)ceilf((mapping.offsetX + d.x) * mapping.scaleX) + kRoundingMargin;
	const int y0 = (int)ceilf((mapping.offsetY + d.y) * mapping.scaleY) + kRoundingMargin;
	const int x1 = (int)floorf((mapping.offsetX + d.x + d.w) * mapping.scaleX) - kRoundingMargin;
	const int y1 = (int)floorf((mapping.offsetY + d.y + d.h) * mapping.scaleY) - kRoundingMargin;
	// The margins use up anything 4 pixels wide or less.
	if (x1 <= x0 || y1 <= y0) {
		return none;
	}
	return SDL_Rect{ x0, y0, x1 - x0, y1 - y0 };
}

SDL_Rect CommandBounds(const DrawCommand &command, const PixelMapping &mapping)
{
	const SDL_Rect window = { 0, 0, mapping.width, mapping.height };
	if (command.kind == DrawCommand::CLEAR || !command.hasDestination) {
		return window;
	}
	float left = command.destination.x, right = command.destination.x + command.destination.w;
	float top = command.destination.y, bottom = command.destination.y + command.destination.h;
	// A line drawn leftwards or upwards has a negative width or height, so the edges are put in
	// order before they are widened.
	if (left > right) {
		std::swap(left, right);
	}
	if (top > bottom) {
		std::swap(top, bottom);
	}
	if (command.kind == DrawCommand::LINE || command.kind == DrawCommand::RECT) {
		// Lines cover the pixel their end points name, a scaled pixel wide.
		right += 1.0f;
		bottom += 1.0f;
	}
	const int x0 = (int)floorf((mapping.offsetX + left) * mapping.scaleX) - kRoundingMargin;
	const int y0 = (int)floorf((mapping.offsetY + top) * mapping.scaleY) - kRoundingMargin;
	const int x1 = (int)ceilf((mapping.offsetX + right) * mapping.scaleX) + kRoundingMargin;
	const int y1 = (int)ceilf((mapping.offsetY + bottom) * mapping.scaleY) + kRoundingMargin;
	const SDL_Rect bounds = { x0, y0, x1 - x0, y1 - y0 };
	SDL_Rect clipped = { 0, 0, 0, 0 };
	// A command wholly outside the window leaves no positive size, and DamageRegion::Add ignores
	// such a rectangle.
	SDL_IntersectRect(&bounds, &window, &clipped);
	return clipped;
}

void ExecuteDrawCommand(SDL_Renderer *renderer, const DrawCommand &command, bool applyState)
{
	const SDL_FRect &d = command.destination;
	switch (command.kind) {
	case DrawCommand::CLEAR:
		SDL_SetRenderDrawColor(renderer, command.r, command.g, command.b, 255);
		SDL_RenderClear(renderer);
		return;
	case DrawCommand::LINE:
		SDL_SetRenderDrawColor(renderer, command.r, command.g, command.b, 255);
		SDL_RenderDrawLine(renderer, (int)d.x, (int)d.y, (int)(d.x + d.w), (int)(d.y + d.h));
		return;
	case DrawCommand::RECT:
	case DrawCommand::FILL: {
		const SDL_Rect rect = { (int)d.x, (int)d.y, (int)d.w, (int)d.h };
		SDL_SetRenderDrawColor(renderer, command.r, command.g, command.b, 255);
		if (command.kind == DrawCommand::RECT) {
			SDL_RenderDrawRect(renderer, &rect);
		} else {
			SDL_RenderFillRect(renderer, &rect);
		}
		return;
	}
	case DrawCommand::COPY:
		break;
	}

	SDL_Texture *texture = command.texture;
	Uint8 r = 255, g = 255, b = 255, a = 255;
	SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
	SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
	// Without applyState the copy uses whatever modes the texture has at the moment, and the
	// recorded ones are ignored.
	if (applyState) {
		// The renderer takes the texture's modes with the copy: set for it, then put back.
		SDL_GetTextureColorMod(texture, &r, &g, &b);
		SDL_GetTextureAlphaMod(texture, &a);
		SDL_GetTextureBlendMode(texture, &blendMode);
		SDL_GetTextureScaleMode(texture, &scaleMode);
		SDL_SetTextureColorMod(texture, command.r, command.g, command.b);
		SDL_SetTextureAlphaMod(texture, command.a);
		SDL_SetTextureBlendMode(texture, command.blendMode);
		SDL_SetTextureScaleMode(texture, command.scaleMode);
	}
	SDL_RenderCopyF(renderer, texture, command.hasSource ? &command.source : nullptr,
		command.hasDestination ? &d : nullptr);
	if (applyState) {
		SDL_SetTextureColorMod(texture, r, g, b);
		SDL_SetTextureAlphaMod(texture, a);
		SDL_SetTextureBlendMode(texture, blendMode);
		SDL_SetTextureScaleMode(texture, scaleMode);
	}
}

// Whether inner lies wholly within outer.
static bool Contains(const SDL_Rect &outer, const SDL_Rect &inner)
{
	return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
		inner.y + inner.h <= outer.y + outer.h;
}

void ExecuteDrawCommands(SDL_Renderer *renderer, const array<DrawCommand> &commands, unsigned from, unsigned to,
	const PixelMapping &mapping)
{
	struct Cover
	{
		unsigned index;
		SDL_Rect pixels;
	};
	// Few commands cover much opaquely (the table, the board, a panel's fill): only those are
	// looked at, the last one first.
	array<Cover> covers;
	// A cover must exceed 1/64 of the window: at 1280 x 960 that is 19200 pixels, the area of 160
	// x 120.
	const long long large = (long long)mapping.width * mapping.height / 64;
	for (unsigned i = from; i < to; ++i) {
		const SDL_Rect pixels = OpaqueBounds(commands[i], mapping);
		if ((long long)pixels.w * pixels.h > large) {
			covers.add(Cover{ i, pixels });
		}
	}
	for (unsigned i = from; i < to; ++i) {
		const SDL_Rect bounds = CommandBounds(commands[i], mapping);
		bool hidden = false;
		// Covers are stored in rising order of index, so going backwards the search can stop at
		// the first one not drawn after command i. The count is lowered before covers[c] is read,
		// which keeps the index in range. One cover must hide the command alone; several that do
		// so together are not noticed.
		for (unsigned c = covers.length(); c-- > 0 && covers[c].index > i && !hidden;) {
			hidden = Contains(covers[c].pixels, bounds);
		}
		if (!hidden) {
			ExecuteDrawCommand(renderer, commands[i], true);
		}
	}
}

unsigned CommonPrefix(const DrawList &a, const DrawList &b, unsigned limit)
{
	limit = SDL_min(limit, SDL_min(a.length(), b.length()));
	unsigned count = 0;
	while (count < limit && SameDrawing(a[count], b[count])) {
		++count;
	}
	return count;
}

static void AddBounds(const DrawList &list, unsigned from, unsigned to, const PixelMapping &mapping,
	DamageRegion &damage)
{
	for (unsigned i = from; i < to; ++i) {
		damage.Add(CommandBounds(list[i], mapping));
	}
}

// Each command without a partner adds its bounds, so a poor match makes the damage larger but
// never too small.
void AddDamage(const DrawList &before, const DrawList &after, const PixelMapping &mapping, DamageRegion &damage)
{
	unsigned i = 0, j = 0;
	const unsigned nBefore = before.length(), nAfter = after.length();
	while (i < nBefore && j < nAfter) {
		if (SameDrawing(before[i], after[j])) {
			++i;
			++j;
			continue;
		}
		// The nearest way to line the lists up again: commands added here, or left out here.
		unsigned skipBefore = 0, skipAfter = 0;
		// Going from A B C to A X B C, B meets X; at distance 1 B is found again in the new list,
		// so X alone is damaged. At equal distance an added command is preferred to one left out.
		for (unsigned d = 1; d <= kLookAhead && !skipBefore && !skipAfter; ++d) {
			if (j + d < nAfter && SameDrawing(before[i], after[j + d])) {
				skipAfter = d;
			} else if (i + d < nBefore && SameDrawing(before[i + d], after[j])) {
				skipBefore = d;
			}
		}
		// This also catches runs of changes longer than kLookAhead. Stepping over one command in
		// each list guarantees that the loop advances.
		if (!skipBefore && !skipAfter) {
			// Changed in place.
			skipBefore = skipAfter = 1;
		}
		// A skip of 0 makes the range empty, so a command merely added or left out damages nothing
		// through the other list.
		AddBounds(before, i, i + skipBefore, mapping, damage);
		AddBounds(after, j, j + skipAfter, mapping, damage);
		i += skipBefore;
		j += skipAfter;
	}
	// At most one list has commands left here, and they have no counterpart in the other frame.
	AddBounds(before, i, nBefore, mapping, damage);
	AddBounds(after, j, nAfter, mapping, damage);
}
