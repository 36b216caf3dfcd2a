#include "tools/artgen/Pictures.h"

#include "utils/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/Tiles.h"

#include <cmath>
#include <cstring>

// A canvas of a logical size at the density being drawn.
static Canvas Blank(const Art &art, int w, int h)
{
	return Canvas(w * art.scale, h * art.scale);
}

// A mask covering the whole canvas, for paints that fill it edge to edge.
static Mask Whole(const Canvas &canvas)
{
	Mask all(canvas.Width(), canvas.Height());
	all.a.assign(all.a.size(), 1.0f);
	return all;
}

// The table around the board, stretched over the board area at every window size and zoom: a soft
// light in the middle falling off to the edges, with a fine weave that reads at any stretch.
static Canvas DrawTable(Art &art)
{
	Canvas canvas = Blank(art, 512, 512);
	const float side = float(canvas.Width());
	canvas.Fill(Whole(canvas), RadialGradient(side * 0.5f, side * 0.45f, side * 0.72f, Palette::TableCentre, Palette::TableEdge));
	Mask weave(canvas.Width(), canvas.Height());
	const float period = 6.0f * art.scale;
	for (int y = 0; y < weave.h; ++y) {
		for (int x = 0; x < weave.w; ++x) {
			const float u = std::fmod(float(x + y), period) / period, v = std::fmod(float(x - y + weave.w), period) / period;
			weave.At(x, y) = 0.5f * (std::fabs(u - 0.5f) + std::fabs(v - 0.5f));
		}
	}
	canvas.Fill(weave, Hex(0xFFFFFF, 0.06f));
	return canvas;
}

// The shadow the board casts on the table, stretchable in nine slices: drawn a little larger
// than the board and under it.
static Canvas DrawBoardShadow(Art &art)
{
	Canvas canvas = Blank(art, 72, 72);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	Mask board = RoundedRect(w, h, 16 * u, 16 * u, 40 * u, 40 * u, 4 * u);
	canvas.Fill(Shadow(board, 0, 3 * u, 9 * u), Hex(0x031820, 0.55f));
	return canvas;
}

// The score pop-up badge: a gold rosette with a pale centre the score is written on.
static Canvas DrawBadge(Art &art)
{
	Canvas canvas = Blank(art, 200, 200);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale), c = 100.0f * u;
	Mask burst = Polygon(w, h, StarPoints(c, c - 2 * u, 94.0f * u, 82.0f * u, 24));
	canvas.Fill(Shadow(burst, 0, 3.0f * u, 4.0f * u), Palette::Shadow);
	canvas.Fill(burst, VerticalGradient(Palette::Badge, 10 * u, Palette::BadgeLow, 190 * u));
	Mask ring = Circle(w, h, c, c - 2 * u, 74.0f * u);
	canvas.Fill(ring, Palette::BadgeLow);
	canvas.Fill(Circle(w, h, c, c - 2 * u, 70.0f * u), VerticalGradient(Hex(0xFFFFFF), 30 * u, Palette::BadgeCentre, 170 * u));
	return canvas;
}

// The stretchable card behind every dialog. It is sliced into nine with a border of a third of
// its width and stretched without smoothing, so the middle and the edges are kept uniform.
static Canvas DrawDialog(Art &art)
{
	Canvas canvas = Blank(art, 96, 96);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	Mask outer = RoundedRect(w, h, 6 * u, 5 * u, 84 * u, 84 * u, 14 * u);
	canvas.Fill(Shadow(outer, 0, 2.0f * u, 5.0f * u), Palette::Shadow);
	canvas.Fill(outer, Palette::CardEdge);
	canvas.Fill(RoundedRect(w, h, 8.5f * u, 7.5f * u, 79 * u, 79 * u, 11.5f * u), Palette::Card);
	return canvas;
}

struct ButtonColors
{
	Color face, faceLow, side;
};

// A raised rounded button, sliced into nine with a border of 12: the corners must fit in it.
static Canvas DrawButton(Art &art, const ButtonColors &colors, bool pressed)
{
	Canvas canvas = Blank(art, 36, 36);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	const float lift = pressed ? 1.0f * u : 3.0f * u, top = 1.5f * u + (3.0f * u - lift);
	Mask body = RoundedRect(w, h, 2 * u, top, 32 * u, 32 * u - (3.0f * u - lift), 8 * u);
	canvas.Fill(Shadow(body, 0, 1.0f * u, (pressed ? 1.0f : 2.0f) * u), Palette::Shadow);
	canvas.Fill(body, colors.side);
	Mask face = RoundedRect(w, h, 2 * u, top, 32 * u, 32 * u - (3.0f * u - lift) - lift, 8 * u);
	canvas.Fill(face, VerticalGradient(colors.face, top, colors.faceLow, top + 29 * u));
	Mask rim = face;
	rim.Subtract(Shadow(face, 0, 1.2f * u, 0));
	rim.Scale(0.5f);
	canvas.Fill(rim, Palette::Highlight);
	return canvas;
}

static const ButtonColors kButton{Palette::Button, Palette::ButtonLow, Palette::ButtonSide};
static const ButtonColors kPrimary{Palette::Primary, Palette::PrimaryLow, Palette::PrimarySide};
static const ButtonColors kDisabled{Palette::Disabled, Palette::DisabledLow, Palette::DisabledSide};
static const ButtonColors kValid{Palette::Valid, Palette::ValidLow, Palette::ValidSide};
static const ButtonColors kZero{Palette::Zero, Palette::ZeroLow, Palette::ZeroSide};
static const ButtonColors kInvalid{Palette::Invalid, Palette::InvalidLow, Palette::InvalidSide};

// A ring around one square, with the square tinted inside it and, optionally, a dark edge outside
// it so that the ring reads over a light tile too.
static Canvas DrawSquareRing(Art &art, const Color &ring, const Color &inside, bool edged)
{
	Canvas canvas = Blank(art, 40, 40);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	if (edged) {
		Mask edge = RoundedRect(w, h, 0, 0, 40 * u, 40 * u, 8 * u);
		edge.Subtract(RoundedRect(w, h, 5 * u, 5 * u, 30 * u, 30 * u, 3.5f * u));
		canvas.Fill(edge, Hex(0x5A3E00, 0.8f));
	}
	Mask outer = RoundedRect(w, h, 1 * u, 1 * u, 38 * u, 38 * u, 7 * u);
	Mask inner = RoundedRect(w, h, 4 * u, 4 * u, 32 * u, 32 * u, 4.5f * u);
	canvas.Fill(inner, inside);
	outer.Subtract(inner);
	canvas.Fill(outer, ring);
	return canvas;
}

// A menu card for a tile set: a little equation of its tiles and the set's name.
static Canvas DrawTilesetCard(Art &art, const Color &color, const char *title, const std::vector<const char *> &tiles)
{
	Canvas canvas = Blank(art, 240, 150);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	Mask card = RoundedRect(w, h, 4 * u, 3 * u, 232 * u, 140 * u, 16 * u);
	canvas.Fill(Shadow(card, 0, 2.0f * u, 4.0f * u), Palette::Shadow);
	canvas.Fill(card, VerticalGradient(Mix(color, Hex(0xFFFFFF), 0.18f), 3 * u, Mix(color, Hex(0x000000), 0.18f), 143 * u));
	const float size = 36 * u, left = 120 * u - size * tiles.size() * 0.5f;
	for (size_t i = 0; i < tiles.size(); ++i) {
		DrawTile(canvas, art, tiles[i], left + size * i, 30 * u, size);
	}
	TextMask name = art.Text(art.fonts.title, title, 17 * u, "H");
	DrawCentred(canvas, name, 120 * u, 107.5f * u, Hex(0x000000, 0.3f));
	DrawCentred(canvas, name, 120 * u, 106 * u, Hex(0xFFFFFF));
	return canvas;
}

// The title: the game's name on a row of tiles.
static Canvas DrawLogo(Art &art)
{
	Canvas canvas = Blank(art, 320, 72);
	const float u = float(art.scale), size = 48 * u;
	const char *letters[] = {"S", "U", "M", "L", "E", "T"};
	for (int i = 0; i < 6; ++i) {
		float x = 10 * u + 50 * u * i, y = (i % 2 ? 16 : 6) * u;
		DrawTile(canvas, art, "   ", x, y, size);
		TextMask letter = art.Text(art.fonts.title, letters[i], 23 * u, "H");
		DrawCentred(canvas, letter, x + size * 19 / 40, y + size * 17 / 40, i % 2 ? Palette::OperatorInk : Palette::NumberInk);
	}
	return canvas;
}

static Canvas DrawTurnMarker(Art &art)
{
	Canvas canvas = Blank(art, 16, 16);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	Mask arrow = Polygon(w, h, {Point{4 * u, 2.5f * u}, Point{13.5f * u, 8 * u}, Point{4 * u, 13.5f * u}});
	canvas.Fill(Shadow(arrow, 0, 1 * u, 1 * u), Palette::Shadow);
	canvas.Fill(arrow, VerticalGradient(Palette::Primary, 2 * u, Palette::PrimaryLow, 14 * u));
	return canvas;
}

// The tray under the hand tiles, stretchable.
static Canvas DrawRack(Art &art)
{
	Canvas canvas = Blank(art, 48, 48);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	Mask tray = RoundedRect(w, h, 2 * u, 2 * u, 44 * u, 44 * u, 12 * u);
	canvas.Fill(tray, Hex(0x0B3644, 0.85f));
	Mask inner = tray;
	inner.Subtract(Shadow(tray, 0, 2.5f * u, 2.0f * u));
	inner.Scale(0.6f);
	canvas.Fill(inner, Hex(0x000000));
	Mask lip = tray;
	lip.Subtract(Shadow(tray, 0, -1.2f * u, 0));
	canvas.Fill(lip, Hex(0xFFFFFF, 0.25f));
	return canvas;
}

// The top and bottom bars of the screens, stretchable: flat, with a light top edge and a
// shaded bottom edge.
static Canvas DrawBar(Art &art)
{
	Canvas canvas = Blank(art, 48, 48);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	canvas.Fill(Whole(canvas), Palette::Bar);
	canvas.Fill(RoundedRect(w, h, 0, 0, float(w), 1 * u, 0), Hex(0xFFFFFF, 0.22f));
	canvas.Fill(RoundedRect(w, h, 0, 46 * u, float(w), 2 * u, 0), Palette::BarLow);
	return canvas;
}

// Marks a row of the score list, stretchable.
static Canvas DrawRowHighlight(Art &art)
{
	Canvas canvas = Blank(art, 48, 48);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	Mask row = RoundedRect(w, h, 2 * u, 2 * u, 44 * u, 44 * u, 8 * u);
	canvas.Fill(row, Hex(0xFFD23F, 0.85f));
	canvas.Fill(RoundedRect(w, h, 3.5f * u, 3.5f * u, 41 * u, 41 * u, 6.5f * u), Hex(0xFFE9A8, 0.55f));
	return canvas;
}

// A chevron for the history buttons, pointing left or right.
static Canvas DrawArrow(Art &art, bool forward)
{
	Canvas canvas = Blank(art, 24, 24);
	const int w = canvas.Width(), h = canvas.Height();
	const float u = float(art.scale);
	float tip = forward ? 16 * u : 8 * u, tail = forward ? 9 * u : 15 * u;
	Mask chevron = Segment(w, h, Point{tail, 5 * u}, Point{tip, 12 * u}, 3.5f * u);
	Mask lower = Segment(w, h, Point{tip, 12 * u}, Point{tail, 19 * u}, 3.5f * u);
	for (size_t i = 0; i < chevron.a.size(); ++i) {
		chevron.a[i] = std::max(chevron.a[i], lower.a[i]);
	}
	canvas.Fill(Shadow(chevron, 0, 1 * u, 1 * u), Palette::Shadow);
	canvas.Fill(chevron, Hex(0xFFFFFF));
	return canvas;
}

// A small triangle pointing down or up: a drop-down's button, and the column a list is sorted by
// (in the headings' colour), down for the largest or newest first, up for A to Z.
static Canvas DrawTriangle(Art &art, Color color, bool up)
{
	Canvas canvas = Blank(art, 12, 12);
	const float u = float(art.scale);
	const float base = (up ? 8.5f : 3.5f) * u, tip = (up ? 3.5f : 8.5f) * u;
	canvas.Fill(Polygon(canvas.Width(), canvas.Height(), {Point{1.5f * u, base}, Point{10.5f * u, base}, Point{6 * u, tip}}), color);
	return canvas;
}

Canvas DrawIcon(Art &art, int size)
{
	Canvas canvas(size, size);
	DrawTile(canvas, art, " = ", 0, 0, float(size));
	return canvas;
}

const std::vector<Picture> &Pictures()
{
	static const std::vector<Picture> pictures = {
		{"tiles", false, DrawAtlas},
		{"scores", false, DrawScores},
		{"glow", false, DrawGlow},
		{"table", true, DrawTable},
		{"board_shadow", false, DrawBoardShadow},
		{"score", false, DrawBadge},
		{"dialog_background", false, DrawDialog},
		{"dialog_button_normal", false, [](Art &art) { return DrawButton(art, kButton, false); }},
		{"dialog_button_pressed", false, [](Art &art) { return DrawButton(art, kButton, true); }},
		{"dialog_button_disabled", false, [](Art &art) { return DrawButton(art, kDisabled, false); }},
		{"dialog_button_primary_normal", false, [](Art &art) { return DrawButton(art, kPrimary, false); }},
		{"dialog_button_primary_pressed", false, [](Art &art) { return DrawButton(art, kPrimary, true); }},
		{"dialog_button_play_valid_normal", false, [](Art &art) { return DrawButton(art, kValid, false); }},
		{"dialog_button_play_valid_pressed", false, [](Art &art) { return DrawButton(art, kValid, true); }},
		{"dialog_button_play_zero_normal", false, [](Art &art) { return DrawButton(art, kZero, false); }},
		{"dialog_button_play_zero_pressed", false, [](Art &art) { return DrawButton(art, kZero, true); }},
		{"dialog_button_play_invalid_normal", false, [](Art &art) { return DrawButton(art, kInvalid, false); }},
		{"dialog_button_play_invalid_pressed", false, [](Art &art) { return DrawButton(art, kInvalid, true); }},
		// Over the squares of a refused play, so that its tiles still read.
		{"fault_mark", false, [](Art &art) { return DrawSquareRing(art, Palette::Fault, Hex(0xE0303A, 0.28f), false); }},
		// While a tile is carried: the square it will land on, drawn over the tile.
		{"landing_mark", false, [](Art &art) { return DrawSquareRing(art, Palette::Landing, Hex(0, 0.0f), true); }},
		{"tileset_junior", false, [](Art &art) {
			return DrawTilesetCard(art, Palette::Junior, "Junior", {" 2 ", " + ", " 3 ", " = ", " 5 "});
		}},
		{"tileset_original", false, [](Art &art) {
			return DrawTilesetCard(art, Palette::Original, "Original", {" 3 ", " x ", " 4 ", " = ", " 1 ", " 2 "});
		}},
		{"tileset_advanced", false, [](Art &art) {
			return DrawTilesetCard(art, Palette::Advanced, "Advanced", {"2^3", " / ", "1/2", " = ", " 1 ", " 6 "});
		}},
		{"logo", false, DrawLogo},
		{"turn_marker", false, DrawTurnMarker},
		{"rack_background", false, DrawRack},
		{"bar_background", true, DrawBar},
		{"row_highlight", false, DrawRowHighlight},
		{"arrow_back", false, [](Art &art) { return DrawArrow(art, false); }},
		{"arrow_forward", false, [](Art &art) { return DrawArrow(art, true); }},
		{"dropdown_arrow", false, [](Art &art) { return DrawTriangle(art, Palette::NumberInk, false); }},
		{"sort_down", false, [](Art &art) { return DrawTriangle(art, Palette::CardEdge, false); }},
		{"sort_up", false, [](Art &art) { return DrawTriangle(art, Palette::CardEdge, true); }},
	};
	return pictures;
}
