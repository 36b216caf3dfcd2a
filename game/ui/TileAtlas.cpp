/*
 * Cuts tiles out of one texture by name and draws them, with an optional score, highlight and
 * glow. Load must succeed first: LoadSheet sets the tile size and fills m_cells from the XML, and
 * the glow's offsets are then worked out from that size. Cells are in texture pixels while
 * positions and sizes passed to the drawing methods are in logical units, so the textures' Scale()
 * links the two. Drawing goes through gScreen.
 */
#include "game/ui/TileAtlas.h"

#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UITexture.h"
#include "screenlib/UIXML.h"
#include "utils/LoadXML.h"
#include "utils/ReportError.h"

#include <rapidxml/rapidxml.hpp>

TileAtlas *gAtlas = nullptr;

static const char kAtlasFile[] = "Game/atlas.xml";
// Cell positions are multiples of the tile size (at the atlas's scale) up to this many cells a
// row and rows: bounded, they stay far inside an int.
static const int kMaxTileSize = 4096;
static const int kMaxCells = 256;

// Base 0 also takes hexadecimal, so "0x40" gives 64. Text without a number gives 0 and is refused;
// the range is checked before the value is narrowed to int. On failure tileSize keeps its old
// value.
static bool ReadTileSize(const char *text, int &tileSize)
{
	long value = SDL_strtol(text, nullptr, 0);
	if (value <= 0 || value > kMaxTileSize) {
		return false;
	}
	tileSize = (int)value;
	return true;
}

// Copies the texture once more on top, added to what is there, so the tile glares faintly red.
static void DrawHighlight(SDL_Texture *texture, const SDL_Rect &source, const SDL_Rect &destination)
{
	// Colour and blend mode belong to the texture, not to the one draw, so both are put back
	// below; otherwise later tiles from the same sheet would be dimmed and added. A white pixel
	// adds 35 red and 25 each of green and blue.
	SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
	SDL_SetTextureColorMod(texture, 35, 25, 25);
	gScreen->DrawTexture(texture, &source, &destination);
	SDL_SetTextureColorMod(texture, 255, 255, 255);
	SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

TileAtlas::TileAtlas()
	: m_atlas(nullptr), m_scores(nullptr), m_glow(nullptr),
	  m_glowX(0), m_glowY(0), m_glowW(0), m_glowH(0), m_tileSize(0)
{
}

TileAtlas::~TileAtlas()
{
	FreeImages();
}

void TileAtlas::FreeImages()
{
	// The members are listed by address so that each is nulled once freed, which makes a second
	// call harmless.
	UITexture **images[] = { &m_atlas, &m_scores, &m_glow };
	for (UITexture **image : images) {
		if (*image) {
			gUI->FreeImage(*image);
			*image = nullptr;
		}
	}
}

bool TileAtlas::Load()
{
	FreeImages();
	m_cells.clear();
	if (!LoadSheet()) {
		return false;
	}
	m_scores = gUI->LoadSharpImage("scores");
	if (!m_scores) {
		ReportError("Couldn't load Images/scores.bmp");
		return false;
	}
	m_glow = gUI->LoadSharpImage("glow");
	if (!m_glow) {
		ReportError("Couldn't load Images/glow.bmp");
		return false;
	}
	m_glowW = m_glow->LogicalWidth();
	m_glowH = m_glow->LogicalHeight();
	// Negative when the glow is larger than a tile: 64 and 80 give -8, so it reaches 8 units out
	// on either side.
	m_glowX = (m_tileSize - m_glowW) / 2;
	m_glowY = (m_tileSize - m_glowH) / 2;
	return true;
}

bool TileAtlas::LoadSheet()
{
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(kAtlasFile, text, document)) {
		// Without this line a broken data archive would end the program without a word.
		ReportError("Couldn't load %s\n", kAtlasFile);
		return false;
	}
	bool ok = false;
	rapidxml::xml_node<> *root = document.first_node();
	const char *file = root ? GetAttributeValue(root, "file") : nullptr;
	const char *tileSize = root ? GetAttributeValue(root, "tilesize") : nullptr;
	if (!file) {
		ReportError("Couldn't get atlas file attribute\n");
	} else if (!(m_atlas = gUI->LoadSharpImage(file))) {
		ReportError("Couldn't load atlas texture %s\n", file);
	} else if (!tileSize) {
		ReportError("Couldn't get atlas tilesize attribute\n");
	} else if (!ReadTileSize(tileSize, m_tileSize)) {
		// Every tile and glow position is a fraction or a multiple of the tile size.
		ReportError("Atlas tilesize %s is out of range (1 to %d)\n", tileSize, kMaxTileSize);
	} else {
		ok = true;
		// Cell side in texture pixels: a tile size of 64 at scale 2 gives 128, and the third cell
		// of the second row starts at (256, 128).
		const int p = (int)(m_tileSize * m_atlas->Scale());
		int y = 0;
		int rows = 0;
		for (rapidxml::xml_node<> *row = root->first_node("Row"); row && rows < kMaxCells;
			 row = row->next_sibling("Row"), ++rows) {
			int x = 0;
			int cells = 0;
			for (rapidxml::xml_node<> *cell = row->first_node(); cell && cells < kMaxCells;
				 cell = cell->next_sibling(), ++cells) {
				const char *name = GetAttributeValue(cell, "name");
				if (name) {
					// The map copies the name into its key, so it outlasts the text. A repeated
					// name takes the later cell.
					m_cells[name] = SDL_Rect{ x, y, p, p };
				} else {
					ReportError("Row element missing 'name' attribute");
				}
				// A cell without a name still takes up its place, so those after it keep their
				// positions.
				x += p;
			}
			y += p;
		}
	}
	// rapidxml's nodes point into this text, so it is freed only after the last attribute has been
	// read.
	SDL_free(text);
	return ok;
}

const SDL_Rect &TileAtlas::GetCell(const char *name)
{
	// operator[] enters an unknown name with an empty cell, which draws nothing.
	return m_cells[name];
}

void TileAtlas::DrawTile(const char *face, int x, int y, int size, float scale, bool highlighted)
{
	if (!m_atlas) {
		return;
	}
	// "A,3" splits into the cell name "A" and the score 3; a face without a comma has no score to
	// draw.
	const char *comma = SDL_strchr(face, ',');
	const std::string name = comma ? std::string(face, (size_t)(comma - face)) : std::string(face);
	const SDL_Rect source = GetCell(name.c_str());
	const int d = (int)(size * scale);
	const SDL_Rect destination = { x, y, d, d };
	gScreen->DrawTexture(m_atlas->Texture(), &source, &destination);
	if (highlighted) {
		DrawHighlight(m_atlas->Texture(), source, destination);
	}
	if (!comma || !m_scores) {
		return;
	}

	const int n = (int)SDL_strtol(comma + 1, nullptr, 0);
	// Score cells are half a tile wide and lie in one row by value. With tile size 64 and both
	// sheets at scale 2, c is 64 and score 3 starts at x 192; drawn at size 64 and scale 1, h and
	// side are both 32.
	const int c = (int)(m_tileSize * m_scores->Scale()) / 2;
	const SDL_Rect scoreSource = { n * c, 0, c, c };
	const int h = (int)(size * scale * 0.5f);
	const int side = (int)(c * scale * size / m_tileSize / m_atlas->Scale());
	const SDL_Rect scoreDestination = { x + h, y + h, side, side };
	gScreen->DrawTexture(m_scores->Texture(), &scoreSource, &scoreDestination);
	if (highlighted) {
		DrawHighlight(m_scores->Texture(), scoreSource, scoreDestination);
	}
}

void TileAtlas::DrawGlow(int x, int y, int size, float scale)
{
	if (!m_glow) {
		return;
	}
	// Multiplying before dividing keeps the fraction: tile size 64, glow width 80 and offset -8,
	// drawn at size 32 and scale 1, give offset -4 and width 40. A loaded glow means the tile size
	// passed its check, so it isn't 0.
	const SDL_Rect destination = {
		x + size * m_glowX / m_tileSize,
		y + size * m_glowY / m_tileSize,
		(int)(scale * (size * m_glowW / m_tileSize)),
		(int)(scale * (size * m_glowH / m_tileSize)),
	};
	gScreen->DrawTexture(m_glow->Texture(), nullptr, &destination);
}
