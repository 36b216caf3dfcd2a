#pragma once

#include <SDL.h>

#include <map>
#include <string>

class UITexture;

// Draws every tile the game shows from one sheet of square cells named by symbol, with the tile's
// score from the "scores" sheet over its lower-right quarter, and the "glow" that marks a tile.
// The images are the 2x art at every scale, since tiles are drawn larger than their cells (the hand,
// a zoomed board). They come from the UI manager (gUI) and go back to it when the atlas is destroyed, so the
// atlas must be destroyed before gUI.
class TileAtlas
{
public:
	TileAtlas();
	~TileAtlas();
	TileAtlas(const TileAtlas &) = delete;
	TileAtlas &operator=(const TileAtlas &) = delete;

	// Reads "Game/atlas.xml" and the three images through gUI. Every failure is reported with
	// ReportError and returns false; the program cannot run without the atlas.
	bool Load();

	// Logical size of one cell.
	int GetTileSize() const { return m_tileSize; }

	// The cell of a symbol in atlas texture pixels; a name without a cell gets an empty one.
	const SDL_Rect &GetCell(const char *name);

	// Draws the tile of face ("name" or "name,score") with its top-left corner at (x, y), in a
	// square of trunc(size * scale) logical units; highlighted adds a faint red-tinted glare.
	void DrawTile(const char *face, int x, int y, int size, float scale, bool highlighted);

	// Draws the glow, centred on a tile drawn at (x, y) with that size.
	void DrawGlow(int x, int y, int size, float scale);

private:
	UITexture *m_atlas;
	UITexture *m_scores;
	UITexture *m_glow;
	int m_glowX;
	int m_glowY;
	int m_glowW;
	int m_glowH;
	int m_tileSize;
	std::map<std::string, SDL_Rect> m_cells;

	bool LoadSheet();
	void FreeImages();
};

// The game's one atlas: null until the shell creates and loads it, null again after shutdown.
extern TileAtlas *gAtlas;
