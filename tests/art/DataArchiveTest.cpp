// Checks the built data archive as the game reads it: through PhysFS, with SDL's BMP loader and
// SDL_ttf, against the names and geometry the screens rely on.

#include "game/model/Board.h"
#include "game/model/Tile.h"
#include "tests/common/TestFileSystem.h"
#include "utils/LoadXML.h"
#include "utils/PhysFSStream.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every picture the atlas must hold: the model's tile symbols and the board's square kinds.
std::vector<std::string> AtlasNames()
{
	// Both loops read the model itself, so a symbol or square kind added there is expected in the
	// atlas at once, without a change to this test.
	std::vector<std::string> names;
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		names.push_back(GetSymbolDef(symbol).name);
	}
	for (int type = 0; type < NUM_SQUARE_TYPES; ++type) {
		names.push_back(GetSquareImage(type));
	}
	return names;
}

// The images the screens load by name, and whether they are stretched in nine slices.
struct ImageUse
{
	// Bare name: LookUp and Path put the directory before it and "@2x" and ".bmp" after it.
	const char *name;
	bool sliced;
};
const ImageUse kImages[] = {
	{"tiles", false}, {"scores", false}, {"glow", false}, {"score", false},
	{"dialog_background", true},
	{"dialog_button_normal", true}, {"dialog_button_pressed", true}, {"dialog_button_disabled", true},
	{"dialog_button_primary_normal", true}, {"dialog_button_primary_pressed", true},
	{"dialog_button_play_valid_normal", true}, {"dialog_button_play_valid_pressed", true},
	{"dialog_button_play_zero_normal", true}, {"dialog_button_play_zero_pressed", true},
	{"dialog_button_play_invalid_normal", true}, {"dialog_button_play_invalid_pressed", true},
	{"fault_mark", false}, {"landing_mark", false}, {"table", false}, {"board_shadow", true},
	{"tileset_junior", false}, {"tileset_original", false}, {"tileset_advanced", false},
	{"logo", false}, {"turn_marker", false}, {"rack_background", true}, {"bar_background", true},
	{"row_highlight", true}, {"arrow_back", false}, {"arrow_forward", false}, {"dropdown_arrow", false},
};

const char *const kFonts[] = {
	"Andika-Regular", "Andika-Bold", "OpenSans-Regular", "OpenSans-Bold", "OpenSans-ExtraBold",
	"Quicksand-Bold", "GandhiSans-Regular",
};
const char *const kFontPackages[] = {"fonts-sil-andika", "fonts-open-sans", "fonts-lato", "fonts-quicksand"};

// A loaded BMP converted to ARGB8888 so its pixels can be read; freed with the object.
class Picture
{
public:
	// A file that can't be opened or read leaves surface null; then only Loaded and the destructor
	// may be used.
	explicit Picture(const std::string &path)
	{
		SDL_RWops *stream = OpenRead(path.c_str());
		// The 1 makes SDL close the stream, also when loading fails.
		SDL_Surface *loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
		if (loaded) {
			// Noted before the conversion, because ARGB8888 has an alpha mask whatever the file
			// held.
			hadAlpha = loaded->format->Amask != 0;
			surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
			SDL_FreeSurface(loaded);
		}
	}
	~Picture() { SDL_FreeSurface(surface); }
	Picture(const Picture &) = delete;
	Picture &operator=(const Picture &) = delete;

	// The accessors below dereference surface without a check, so tests assert this first.
	bool Loaded() const { return surface != nullptr; }
	int W() const { return surface->w; }
	int H() const { return surface->h; }
	Uint32 At(int x, int y) const
	{
		// The pitch counts bytes and may exceed 4 * w, so the row is found on a byte pointer and
		// only then indexed as 32-bit pixels.
		return reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch)[x];
	}
	int Alpha(int x, int y) const { return At(x, y) >> 24; }
	// A digest of the pixels of a rectangle, to tell pictures apart.
	size_t Digest(int x0, int y0, int w, int h) const
	{
		// Each step multiplies before it xors, so the order of the pixels counts as well as their
		// values; overflow just wraps. The rectangle must lie inside the picture, since At checks
		// no bounds.
		size_t digest = 0;
		for (int y = y0; y < y0 + h; ++y) {
			for (int x = x0; x < x0 + w; ++x) {
				digest = digest * 1000003u ^ At(x, y);
			}
		}
		return digest;
	}

	bool hadAlpha = false;

private:
	SDL_Surface *surface = nullptr;
};

struct Resolution
{
	int w, h;
	std::string suffix;
	float scale;
};

// GoogleTest builds a new fixture for each test, so every test mounts the archive and reads the
// table afresh.
class DataArchiveTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A failed assertion here keeps the test body from running, so the tests can rely on a
		// mounted archive and at least one resolution.
		ASSERT_TRUE(fileSystem.IsReady());
		ASSERT_TRUE(ReadResolutions());
	}

	// The table the shell reads; false if the file does not parse or lacks an attribute.
	bool ReadResolutions()
	{
		char *text = nullptr;
		rapidxml::xml_document<> document;
		if (!LoadXML("resolutions.xml", text, document)) {
			return false;
		}
		bool ok = document.first_node() != nullptr;
		// Takes the root's children whatever their element name, in file order; LookUp and Path
		// depend on that order.
		for (auto *node = ok ? document.first_node()->first_node() : nullptr; node; node = node->next_sibling()) {
			// The 0 lets rapidxml measure the name itself, and false makes it ignore case.
			auto *w = node->first_attribute("w", 0, false), *h = node->first_attribute("h", 0, false);
			auto *suffix = node->first_attribute("path_suffix", 0, false);
			auto *scale = node->first_attribute("scale", 0, false);
			if (!w || !h || !suffix || !scale) {
				// Leaves the loop instead of returning, so that the text is still freed below.
				ok = false;
				break;
			}
			// Base 0 also accepts hexadecimal. The suffix is copied into a std::string, because
			// the attribute values point into text, which is freed below.
			resolutions.push_back(Resolution{int(SDL_strtol(w->value(), nullptr, 0)),
				int(SDL_strtol(h->value(), nullptr, 0)), suffix->value(), float(SDL_strtod(scale->value(), nullptr))});
		}
		SDL_free(text);
		// An empty table counts as a failure: Path calls resolutions.back().
		return ok && !resolutions.empty();
	}

	// The file the game's image look-up takes for name on a screen of table entry `chosen`.
	std::string LookUp(const char *name, size_t chosen) const
	{
		// Truncated to a whole number and at least 1: a scale of 1.5 looks for plain files, 2.0
		// for "@2x".
		int scale = SDL_max(1, int(resolutions[chosen].scale));
		// Walks from the chosen entry towards the end of the table, never back to earlier entries.
		// The density stays that of the chosen entry, and within each directory the dense file is
		// tried before the plain one, so a plain file in an earlier directory wins over a dense
		// one further on.
		for (size_t i = chosen; i < resolutions.size(); ++i) {
			std::string base = "Images" + resolutions[i].suffix + "/" + name;
			if (scale > 1 && PHYSFS_exists((base + "@" + std::to_string(scale) + "x.bmp").c_str())) {
				return base + "@" + std::to_string(scale) + "x.bmp";
			}
			if (PHYSFS_exists((base + ".bmp").c_str())) {
				return base + ".bmp";
			}
		}
		return "<none>";
	}

	// The 1x and 2x files of an image, from the directory of the 1x layouts.
	std::string Path(const std::string &name, int scale) const
	{
		std::string base = "Images" + resolutions.back().suffix + "/" + name;
		return scale > 1 ? base + "@2x.bmp" : base + ".bmp";
	}

	// Mounted behind an empty temporary directory, so what PhysFS finds comes from the archive.
	TestFileSystem fileSystem{ SUMLET_BINARY_DIR "/Sumlet_Data.zip" };
	std::vector<Resolution> resolutions;
};

TEST_F(DataArchiveTest, ResolutionsRunFromLargestAndOfferBothDensities)
{
	// Equal neighbours are allowed. The order matters because LookUp falls back only to later
	// entries and Path takes the last one as the 1x directory.
	for (size_t i = 1; i < resolutions.size(); ++i) {
		EXPECT_GE(resolutions[i - 1].w, resolutions[i].w) << "entry " << i << " is larger than the one before it";
	}
	bool normal = false, dense = false;
	for (const Resolution &entry : resolutions) {
		// All three values must belong to one entry. The two entries wanted describe the same
		// logical screen: 2048 x 1536 at scale 2 is 1024 x 768.
		normal = normal || (entry.w == 1024 && entry.h == 768 && entry.scale == 1.0f);
		dense = dense || (entry.w == 2048 && entry.h == 1536 && entry.scale == 2.0f);
	}
	EXPECT_TRUE(normal) << "no 1024 x 768 entry at scale 1";
	EXPECT_TRUE(dense) << "no 2048 x 1536 entry at scale 2";
}

TEST_F(DataArchiveTest, EveryScreenFindsEveryImageAtItsOwnDensity)
{
	for (size_t chosen = 0; chosen < resolutions.size(); ++chosen) {
		int scale = SDL_max(1, int(resolutions[chosen].scale));
		for (const ImageUse &image : kImages) {
			std::string found = LookUp(image.name, chosen);
			// No name in kImages contains "@", so finding one means that the dense file was taken.
			bool dense = found.find("@") != std::string::npos;
			EXPECT_EQ(dense, scale > 1) << image.name << " on the " << resolutions[chosen].w << " wide screen: " << found;
		}
	}
}

TEST_F(DataArchiveTest, ImagesLoadWithTwiceThePixelsAt2x)
{
	for (const ImageUse &image : kImages) {
		SCOPED_TRACE(image.name);
		Picture normal(Path(image.name, 1)), dense(Path(image.name, 2));
		// Must stop the test here, since W and H would dereference a null surface.
		ASSERT_TRUE(normal.Loaded() && dense.Loaded()) << SDL_GetError();
		EXPECT_EQ(dense.W(), 2 * normal.W());
		EXPECT_EQ(dense.H(), 2 * normal.H());
		// The division truncates: a picture 31 wide has a border of 10 and must be at least 20
		// high.
		if (image.sliced) {
			// Nine slices with a border of a third of the width: the corners must not overlap
			// at the picture's own size.
			EXPECT_GE(normal.H(), 2 * (normal.W() / 3));
		}
	}
}

// Reads Game/atlas.xml into (tilesize, sheet name, cells in order with their row and column).
struct AtlasCell
{
	std::string name;
	int row, column;
};
// Returns false when the file does not parse or the root lacks "file" or "tilesize". Cells are
// appended row by row, and columns becomes the length of the longest row.
static bool ReadAtlas(int &tileSize, std::string &file, std::vector<AtlasCell> &cells, int &columns)
{
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML("Game/atlas.xml", text, document)) {
		return false;
	}
	auto *root = document.first_node();
	auto *fileAttr = root ? root->first_attribute("file", 0, false) : nullptr;
	auto *sizeAttr = root ? root->first_attribute("tilesize", 0, false) : nullptr;
	bool ok = fileAttr && sizeAttr;
	if (ok) {
		file = fileAttr->value();
		tileSize = int(SDL_strtol(sizeAttr->value(), nullptr, 0));
		columns = 0;
		int row = 0;
		// Only "Row" elements, matched with their case, advance the row number; within a row every
		// child counts as a cell.
		for (auto *r = root->first_node("Row"); r; r = r->next_sibling("Row"), ++row) {
			int column = 0;
			for (auto *cell = r->first_node(); cell; cell = cell->next_sibling(), ++column) {
				auto *name = cell->first_attribute("name", 0, false);
				// A cell without a name is still entered, so that the cells after it keep their
				// columns and the total count shows it.
				cells.push_back(AtlasCell{name ? name->value() : "<unnamed>", row, column});
			}
			columns = SDL_max(columns, column);
		}
	}
	SDL_free(text);
	return ok;
}

TEST_F(DataArchiveTest, AtlasHasOneDistinctCellPerSymbolAndSquare)
{
	int tileSize = 0, columns = 0;
	std::string file;
	std::vector<AtlasCell> cells;
	ASSERT_TRUE(ReadAtlas(tileSize, file, cells, columns));
	// 19 * 40 is 760, which leaves 8 of the 768 pixels for the frame.
	EXPECT_EQ(tileSize, 40) << "the board's 19 squares and frame fill 768 pixels only with 40";

	// A multiset keeps repeats, so a count of exactly 1 rules out both a missing and a doubled
	// picture.
	std::multiset<std::string> names;
	for (const AtlasCell &cell : cells) {
		names.insert(cell.name);
	}
	const std::vector<std::string> expected = AtlasNames();
	for (const std::string &name : expected) {
		EXPECT_EQ(names.count(name), 1u) << "'" << name << "'";
	}
	// With each expected name found once, equal totals mean that the atlas has no further cells.
	EXPECT_EQ(cells.size(), expected.size());

	// The cells are in row order, so the last one has the highest row number.
	const int rows = cells.empty() ? 0 : cells.back().row + 1;
	for (int scale = 1; scale <= 2; ++scale) {
		SCOPED_TRACE(scale);
		Picture sheet(Path(file, scale));
		ASSERT_TRUE(sheet.Loaded()) << SDL_GetError();
		const int cell = tileSize * scale;
		EXPECT_EQ(sheet.W(), columns * cell);
		EXPECT_EQ(sheet.H(), rows * cell);
		EXPECT_TRUE(sheet.hadAlpha) << "tile corners need transparency";
		// Started anew for each scale: cells are compared only with others of the same sheet.
		std::map<size_t, std::string> seen;
		for (const AtlasCell &c : cells) {
			int x = c.column * cell, y = c.row * cell;
			// For the 40 pixel cell this is its pixel (20, 20).
			EXPECT_EQ(sheet.Alpha(x + cell / 2, y + cell / 2), 255) << "'" << c.name << "' has no solid middle";
			// Tests the top-left pixel only; the limit of 64 leaves room for a smoothed edge.
			EXPECT_LT(sheet.Alpha(x, y), 64) << "'" << c.name << "' fills its corner";
			// emplace keeps an existing entry, so on a repeat inserted.first is the earlier cell
			// with the same pixels, which the message names.
			auto inserted = seen.emplace(sheet.Digest(x, y, cell, cell), c.name);
			EXPECT_TRUE(inserted.second) << "'" << c.name << "' looks exactly like '" << inserted.first->second << "'";
		}
	}
}

TEST_F(DataArchiveTest, ScoreSheetShowsEveryScoreInHalfTileCells)
{
	for (int scale = 1; scale <= 2; ++scale) {
		SCOPED_TRACE(scale);
		Picture sheet(Path("scores", scale));
		ASSERT_TRUE(sheet.Loaded()) << SDL_GetError();
		// Half of the atlas's tile size of 40, as the scores are drawn in half-tile cells.
		const int cell = 20 * scale;
		EXPECT_EQ(sheet.H(), cell);
		EXPECT_EQ(sheet.W() % cell, 0);
		// At 1x the sheet is therefore at least 31 * 20 = 620 pixels wide. The loop below also
		// checks any cells past 30.
		EXPECT_GE(sheet.W() / cell, 31) << "scores 0 to 30";
		std::set<size_t> digests;
		for (int n = 0; n < sheet.W() / cell; ++n) {
			int ink = 0;
			for (int y = 0; y < cell; ++y) {
				for (int x = n * cell; x < (n + 1) * cell; ++x) {
					// Adds 1 for each pixel that is more than about half opaque.
					ink += sheet.Alpha(x, y) > 128;
				}
			}
			// More than 4 such pixels are needed at 1x and more than 8 at 2x.
			EXPECT_GT(ink, 4 * scale) << "score " << n << " is blank";
			EXPECT_TRUE(digests.insert(sheet.Digest(n * cell, 0, cell, cell)).second) << "score " << n << " repeats another";
		}
	}
}

TEST_F(DataArchiveTest, DenseTilesAreDrawnNotEnlarged)
{
	// A picture blown up from 1x consists of uniform 2 x 2 blocks; a drawn one does not.
	Picture dense(Path("tiles", 2));
	ASSERT_TRUE(dense.Loaded());
	int detailed = 0;
	// Steps over whole 2 x 2 blocks; the "+ 1" keeps the right and lower neighbours inside a sheet
	// of odd size.
	for (int y = 0; y + 1 < dense.H(); y += 2) {
		for (int x = 0; x + 1 < dense.W(); x += 2) {
			Uint32 p = dense.At(x, y);
			// Counts a block once if any of its other three pixels differs from the top-left one.
			detailed += p != dense.At(x + 1, y) || p != dense.At(x, y + 1) || p != dense.At(x + 1, y + 1);
		}
	}
	// There are W * H / 4 blocks, and more than a tenth must be mixed: a sheet of 800 x 400 has
	// 80000 and needs over 8000. The share is low because flat areas give uniform blocks in a
	// drawn picture too.
	EXPECT_GT(detailed, dense.W() * dense.H() / 4 / 10);
}

TEST_F(DataArchiveTest, IconLoadsWithTransparency)
{
	// The icon lies at the archive's root and has a single density, so it does not go through
	// Path.
	Picture icon("icon.bmp");
	ASSERT_TRUE(icon.Loaded()) << SDL_GetError();
	EXPECT_EQ(icon.W(), icon.H());
	EXPECT_GE(icon.W(), 32);
	EXPECT_TRUE(icon.hadAlpha);
	// The corner must be fully transparent, stricter than the limit for tiles.
	EXPECT_EQ(icon.Alpha(0, 0), 0);
	EXPECT_EQ(icon.Alpha(icon.W() / 2, icon.H() / 2), 255);
}

TEST_F(DataArchiveTest, FontsOpenAndRenderDigitsAndOperators)
{
	ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
	for (const char *font : kFonts) {
		SCOPED_TRACE(font);
		std::string path = std::string("Fonts/") + font + ".ttf";
		SDL_RWops *stream = OpenRead(path.c_str());
		ASSERT_NE(stream, nullptr) << SDL_GetError();
		// The 1 gives the stream to SDL_ttf, which reads from it while the font is open and closes
		// it with the font, so it must not be closed here.
		TTF_Font *opened = TTF_OpenFontRW(stream, 1, 24);
		ASSERT_NE(opened, nullptr) << TTF_GetError();
		// The operators outside ASCII are spelled as UTF-8 bytes, so the result does not depend on
		// the encoding of this source file.
		SDL_Surface *text = TTF_RenderUTF8_Blended(opened, "0123456789 + \xE2\x88\x92 \xC3\x97 \xC3\xB7 =", SDL_Color{0, 0, 0, 255});
		EXPECT_NE(text, nullptr) << TTF_GetError();
		// Accepts null, so a failed rendering needs no branch and the remaining fonts are still
		// tried.
		SDL_FreeSurface(text);
		TTF_CloseFont(opened);
	}
	TTF_Quit();
}

// The fonts' licences beside the fonts, the libraries' where the Credits say.
TEST_F(DataArchiveTest, LicencesShipWithTheFontsAndLibraries)
{
	std::vector<std::string> paths;
	for (const char *package : kFontPackages) {
		paths.push_back(std::string("Fonts/") + package + ".copyright.txt");
	}
	for (const char *package : { "libsdl2-dev", "libsdl2-ttf-dev", "libsdl2-mixer-dev", "libphysfs-dev",
			 "librapidxml-dev", "libstrophe-dev" }) {
		paths.push_back(std::string("Licences/") + package + ".copyright.txt");
	}
	for (const std::string &path : paths) {
		size_t size = 0;
		char *text = LoadFile(path.c_str(), &size);
		// Stops before the search below, which needs a text.
		ASSERT_NE(text, nullptr) << path;
		// The match is case-sensitive and wants the spelling with "s", unlike the directory name
		// "Licences".
		EXPECT_NE(SDL_strstr(text, "License"), nullptr) << path;
		SDL_free(text);
	}
}

} // namespace
