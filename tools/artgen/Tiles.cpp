/*
 * Draws the tile sheet, the score sheet and the glow, and writes the XML that describes the tile
 * sheet. AtlasNames fixes the order of the cells; DrawAtlas and AtlasXML both walk it row by row,
 * so a picture and its name land in the same cell. DrawTile and DrawSquare choose colours by name,
 * then paint layers from the bottom up: shadow or shade first, lettering last. Their measurements
 * are in u, one 40th of the side asked for, so the same numbers serve every density and the icons.
 */
#include "tools/artgen/Tiles.h"

#include "game/model/Board.h"
#include "game/model/Tile.h"
#include "utils/Palette.h"
#include "tools/artgen/Shapes.h"
#include "utils/XmlEscape.h"

#include <cmath>

const std::vector<std::string> &AtlasNames()
{
	// Built once, on the first call. Symbols must come before squares, because DrawAtlas tells the
	// two apart by comparing the index with SYMBOL_COUNT.
	static const std::vector<std::string> names = [] {
		std::vector<std::string> list;
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			list.push_back(GetSymbolDef(symbol).name);
		}
		for (int type = 0; type < NUM_SQUARE_TYPES; ++type) {
			list.push_back(GetSquareImage(type));
		}
		return list;
	}();
	return names;
}

// The glyph of a digit string, with the true minus sign for negatives.
static std::string Numeral(const std::string &text)
{
	// The three bytes are U+2212 in UTF-8, so "-3" becomes a minus sign followed by "3". Empty
	// text passes through unchanged, as text[0] is then the terminating null.
	return text[0] == '-' ? "\xE2\x88\x92" + text.substr(1) : text;
}

struct TileColors
{
	Color face, faceLow, side, ink;
};

static TileColors ColorsFor(const std::string &symbol)
{
	// Names are compared with their padding spaces, so "+" alone would not match. Whatever matches
	// neither test, the blank and " S " included, gets the number colours.
	if (symbol == " + " || symbol == " - " || symbol == " x " || symbol == " / ") {
		return TileColors{Palette::OperatorFace, Palette::OperatorFaceLow, Palette::OperatorSide, Palette::OperatorInk};
	}
	if (symbol == " = ") {
		return TileColors{Palette::EqualFace, Palette::EqualFaceLow, Palette::EqualSide, Palette::EqualInk};
	}
	return TileColors{Palette::NumberFace, Palette::NumberFaceLow, Palette::NumberSide, Palette::NumberInk};
}

// Operators and the equal sign are drawn as strokes, so they are as bold and crisp as the
// digits whatever the font does with them. (cx, cy) is the glyph centre, u one 40th of a tile.
static void DrawOperator(Canvas &canvas, const std::string &symbol, float cx, float cy, float u, const Color &ink)
{
	const int w = canvas.Width(), h = canvas.Height();
	const float stroke = 3.6f * u, arm = 8.5f * u;
	auto line = [&](float x0, float y0, float x1, float y1) {
		canvas.Fill(Segment(w, h, Point{x0, y0}, Point{x1, y1}, stroke), ink);
	};
	if (symbol == " + ") {
		line(cx - arm, cy, cx + arm, cy);
		line(cx, cy - arm, cx, cy + arm);
	} else if (symbol == " - ") {
		line(cx - arm, cy, cx + arm, cy);
	} else if (symbol == " x ") {
		// A diagonal reaches d along both axes: 8.5u * 0.78 is about 6.6u, which makes each half
		// stroke about 9.4u long, close to the 8.5u arms of the plus.
		float d = arm * 0.78f;
		line(cx - d, cy - d, cx + d, cy + d);
		line(cx - d, cy + d, cx + d, cy - d);
	} else if (symbol == " / ") {
		line(cx - arm, cy, cx + arm, cy);
		canvas.Fill(Circle(w, h, cx, cy - 6.5f * u, 2.4f * u), ink);
		canvas.Fill(Circle(w, h, cx, cy + 6.5f * u, 2.4f * u), ink);
	} else {
		line(cx - arm, cy - 4.0f * u, cx + arm, cy - 4.0f * u);
		line(cx - arm, cy + 4.0f * u, cx + arm, cy + 4.0f * u);
	}
}

// The face of a number tile: a plain or negative digit, a power or a stacked fraction.
static void DrawNumber(Canvas &canvas, Art &art, const std::string &symbol, float cx, float cy, float u, const Color &ink)
{
	const std::string &font = art.fonts.tile;
	size_t caret = symbol.find('^'), slash = symbol.find('/');
	// The caret is looked for first, so a name holding both signs would be drawn as a power.
	if (caret != std::string::npos) {
		TextMask base = art.Text(font, symbol.substr(0, caret).c_str(), 19.0f * u);
		TextMask power = art.Text(font, Numeral(symbol.substr(caret + 1)).c_str(), 10.0f * u);
		// Base, gap and exponent are centred as one group, so a wide exponent pushes the base to
		// the left.
		float gap = 1.2f * u, width = base.inkW + gap + power.inkW;
		float left = cx - width * 0.5f, baseBottom = cy + 9.5f * u;
		DrawCentred(canvas, base, left + base.inkW * 0.5f, baseBottom - base.inkH * 0.5f, ink);
		// The exponent's top stands 2u above the base's. With base ink 19u tall, the base spans cy
		// - 9.5u to cy + 9.5u and the exponent starts at cy - 11.5u.
		float powerTop = baseBottom - base.inkH - 2.0f * u;
		DrawCentred(canvas, power, left + base.inkW + gap + power.inkW * 0.5f, powerTop + power.inkH * 0.5f, ink);
	} else if (slash != std::string::npos) {
		TextMask top = art.Text(font, symbol.substr(0, slash).c_str(), 11.5f * u);
		TextMask bottom = art.Text(font, symbol.substr(slash + 1).c_str(), 11.5f * u);
		// The bar follows the wider of the two numbers and runs 3u past it on both sides, before
		// the round ends.
		float half = std::max(top.inkW, bottom.inkW) * 0.5f + 3.0f * u;
		DrawCentred(canvas, top, cx, cy - 8.3f * u, ink);
		canvas.Fill(Segment(canvas.Width(), canvas.Height(), Point{cx - half, cy}, Point{cx + half, cy}, 2.2f * u), ink);
		DrawCentred(canvas, bottom, cx, cy + 8.3f * u, ink);
	} else {
		// Trims the padding: " 7 " becomes " 7", then "7". An all-blank symbol must not get here,
		// since the second substr would throw; DrawTile returns early for the blank tile.
		std::string digits = symbol.substr(0, symbol.find_last_not_of(' ') + 1);
		digits = digits.substr(digits.find_first_not_of(' '));
		bool negative = digits[0] == '-';
		TextMask text = art.Text(font, Numeral(digits).c_str(), negative ? 19.0f * u : 21.0f * u);
		DrawCentred(canvas, text, cx, cy, ink);
	}
}

void DrawTile(Canvas &canvas, Art &art, const std::string &symbol, float x, float y, float size)
{
	const int w = canvas.Width(), h = canvas.Height();
	const float u = size / kTileSize;
	const TileColors colors = ColorsFor(symbol);
	const float left = x + 2.0f * u, top = y + 1.5f * u, width = 36.0f * u;
	// The body is 3u taller than the face painted over it, which leaves the side showing as a
	// strip below. Body and face start at 1.5u, so the face ends at 35u and the body at 38u,
	// leaving 2u of the cell for the shadow.
	const float faceHeight = 33.5f * u, sideHeight = 3.0f * u, radius = 6.0f * u;

	Mask body = RoundedRect(w, h, left, top, width, faceHeight + sideHeight, radius);
	canvas.Fill(Shadow(body, 0, 1.2f * u, 2.2f * u), Palette::Shadow);
	canvas.Fill(body, colors.side);
	Mask face = RoundedRect(w, h, left, top, width, faceHeight, radius);
	canvas.Fill(face, VerticalGradient(colors.face, top + 6 * u, colors.faceLow, top + faceHeight));
	// A thin light rim along the top edge makes the face read as raised.
	Mask rim = face;
	// Subtracting a copy moved 1.3u down leaves just the band at the top that the copy doesn't
	// cover.
	rim.Subtract(Shadow(face, 0, 1.3f * u, 0));
	rim.Scale(0.9f);
	canvas.Fill(rim, Palette::Highlight);

	// Numbers sit up and left of the face's centre (20u, 18.25u), away from the lower-right
	// quarter where the score goes. The star and the operators move back to 20u across.
	const float cx = x + 19.0f * u, cy = y + 17.0f * u;
	if (symbol == "   ") {
		return;
	}
	if (symbol == " S ") {
		std::vector<Point> star = StarPoints(cx + 1.0f * u, cy + 0.5f * u, 12.0f * u, 5.2f * u, 5);
		canvas.Fill(Shadow(Polygon(w, h, star), 0, 0, 1.4f * u), Palette::StarEdge);
		canvas.Fill(Polygon(w, h, star), VerticalGradient(Palette::Star, cy - 12 * u, Palette::StarEdge, cy + 14 * u));
		return;
	}
	// These names must be caught before DrawNumber, which would take the slash in " / " for a
	// fraction.
	if (symbol == " + " || symbol == " - " || symbol == " x " || symbol == " / " || symbol == " = ") {
		DrawOperator(canvas, symbol, x + 20.0f * u, cy, u, colors.ink);
		return;
	}
	DrawNumber(canvas, art, symbol, cx, cy, u, colors.ink);
}

// The lettering of a square: big and small are either both set or both null, and DrawSquare tests
// big alone before using the two.
struct SquareLook
{
	Color fill, ink;
	const char *big, *small;
};

static SquareLook LookFor(const std::string &name)
{
	if (name == " ss") {
		return SquareLook{Palette::DoubleSymbol, Palette::DoubleSymbolInk, "2\xC3\x97", "TILE"};
	}
	if (name == "sss") {
		return SquareLook{Palette::TripleSymbol, Palette::TripleSymbolInk, "3\xC3\x97", "TILE"};
	}
	if (name == " ee") {
		return SquareLook{Palette::DoubleEquation, Palette::DoubleEquationInk, "2\xC3\x97", "EQN"};
	}
	if (name == "eee") {
		return SquareLook{Palette::TripleEquation, Palette::TripleEquationInk, "3\xC3\x97", "EQN"};
	}
	if (name == "<S>") {
		// The start square doubles its equation too, so it wears that colour.
		return SquareLook{Palette::DoubleEquation, Palette::DoubleEquationInk, nullptr, nullptr};
	}
	return SquareLook{Palette::Square, Palette::SquareInk, nullptr, nullptr};
}

void DrawSquare(Canvas &canvas, Art &art, const std::string &name, float x, float y, float size)
{
	const int w = canvas.Width(), h = canvas.Height();
	const float u = size / kTileSize;
	const SquareLook look = LookFor(name);
	Mask cell = RoundedRect(w, h, x + 1.0f * u, y + 1.0f * u, 38.0f * u, 38.0f * u, 4.5f * u);
	// The darker tint fades out 12u down; below that the gradient is clamped to the plain fill.
	canvas.Fill(cell, VerticalGradient(Mix(look.fill, Hex(0x000000), 0.06f), y, look.fill, y + 12 * u));
	// Recessed: the upper edge lies in the shade of the board.
	Mask inner = cell;
	// The copy moved down uncovers the top edge, and its blur makes the shade fade instead of
	// ending in a line.
	inner.Subtract(Shadow(cell, 0, 1.6f * u, 1.2f * u));
	inner.Scale(0.28f);
	canvas.Fill(inner, Hex(0x000000));

	const float cx = x + 20.0f * u, cy = y + 20.0f * u;
	if (name == "<S>") {
		std::vector<Point> star = StarPoints(cx, cy + 0.8f * u, 14.5f * u, 6.2f * u, 5);
		canvas.Fill(Shadow(Polygon(w, h, star), 0, 0.8f * u, 1.2f * u), Hex(0x6B0F2A, 0.5f));
		canvas.Fill(Polygon(w, h, star), VerticalGradient(Palette::Star, cy - 14 * u, Palette::StarEdge, cy + 14 * u));
	} else if (look.big) {
		TextMask big = art.Text(art.fonts.label, look.big, 11.0f * u);
		TextMask small = art.Text(art.fonts.label, look.small, 6.0f * u, "E");
		DrawCentred(canvas, big, cx, cy - 4.5f * u, look.ink);
		DrawCentred(canvas, small, cx, cy + 8.5f * u, look.ink);
	}
}

Canvas DrawAtlas(Art &art)
{
	const std::vector<std::string> &names = AtlasNames();
	// Rounds up so that a part-filled last row gets its space: 65 names give (65 + 9) / 10 = 7
	// rows.
	const int rows = int((names.size() + kAtlasColumns - 1) / kAtlasColumns);
	const float cell = float(kTileSize * art.scale);
	Canvas canvas(int(cell) * kAtlasColumns, int(cell) * rows);
	for (size_t i = 0; i < names.size(); ++i) {
		// Each cell is drawn alone, so no shadow can spill into its neighbour.
		Canvas one{int(cell), int(cell)};
		const std::string &name = names[i];
		if (i >= size_t(SYMBOL_COUNT)) {
			DrawSquare(one, art, name, 0, 0, cell);
		} else {
			DrawTile(one, art, name, 0, 0, cell);
		}
		// Cells fill left to right, then down: index 59 goes to column 9 of row 5.
		canvas.Draw(one, int(cell) * int(i % kAtlasColumns), int(cell) * int(i / kAtlasColumns));
	}
	return canvas;
}

Canvas DrawScores(Art &art)
{
	// Each cell is half a tile: the tile's lower-right quarter, where the score is drawn.
	const float cell = kTileSize * art.scale * 0.5f, u = float(art.scale);
	Canvas canvas(int(cell) * (kHighestScore + 1), int(cell));
	for (int n = 0; n <= kHighestScore; ++n) {
		std::string text = std::to_string(n);
		TextMask score = art.Text(art.fonts.tile, text.c_str(), 7.5f * u);
		// Scores are aligned by the right and bottom of their ink, so a second digit grows to the
		// left. Adding the quarter's 20u offset, the corner is at (35.5u, 33.5u) of the tile,
		// inside the face.
		float right = n * cell + 15.5f * u, bottom = 13.5f * u;
		DrawCentred(canvas, score, right - score.inkW * 0.5f, bottom - score.inkH * 0.5f, Palette::ScoreInk);
	}
	return canvas;
}

Canvas DrawGlow(Art &art)
{
	// 56 logical units: it reaches 8 beyond each side of a tile.
	const float u = float(art.scale), side = 56.0f * u;
	Canvas canvas{int(side), int(side)};
	const int w = canvas.Width(), h = canvas.Height();
	// With the tile 8u in from the canvas edge, its body spans 10u to 46u across. The ring runs
	// from 7u to 49u outside and 11u to 45u inside, so it straddles the tile's edge.
	Mask ring = RoundedRect(w, h, 7.0f * u, 6.5f * u, 42.0f * u, 42.0f * u, 9.0f * u);
	ring.Subtract(RoundedRect(w, h, 11.0f * u, 10.5f * u, 34.0f * u, 34.0f * u, 5.0f * u));
	ring.Blur(4.0f * u);
	// Blurring spreads the narrow ring and lowers its peak; this brings the strength back up.
	ring.Scale(1.6f);
	canvas.Fill(ring, Palette::Glow);
	return canvas;
}

std::string AtlasXML(const char *file)
{
	const std::vector<std::string> &names = AtlasNames();
	std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
	xml += "<!-- Made by artgen with the tile sheet; every cell is a tile symbol or a square kind. -->\n";
	// The tilesize is in logical units, so one description serves both densities.
	xml += "<Atlas file=\"" + std::string(file) + "\" tilesize=\"" + std::to_string(kTileSize) + "\">\n";
	for (size_t i = 0; i < names.size(); ++i) {
		if (i % kAtlasColumns == 0) {
			xml += "\t<Row>\n";
		}
		// Names need escaping because the start square is called "<S>".
		xml += "\t\t<Cell name=\"" + EscapeXml(names[i]) + "\"/>\n";
		// The second test closes a last row that isn't full: with 65 names, the seventh row ends
		// after five cells.
		if (i % kAtlasColumns == kAtlasColumns - 1 || i + 1 == names.size()) {
			xml += "\t</Row>\n";
		}
	}
	xml += "</Atlas>\n";
	return xml;
}
