// artgen: draws every picture of the data archive, at 1x and 2x, the atlas description, and the
// desktop icons (Icons/sumlet-<size>.png, installed in the icon theme, not packed in the archive).
// Usage: artgen <output directory> <tile font> <label font> <title font>

#include "tools/artgen/Pictures.h"
#include "tools/artgen/Png.h"
#include "tools/artgen/Tiles.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>

static bool Save(const Canvas &canvas, const std::string &path, bool opaque)
{
	if (!canvas.Save(path.c_str(), opaque)) {
		std::fprintf(stderr, "artgen: couldn't write %s: %s\n", path.c_str(), SDL_GetError());
		return false;
	}
	return true;
}

static bool WriteText(const std::string &path, const std::string &text)
{
	FILE *file = std::fopen(path.c_str(), "wb");
	bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
	if (file && std::fclose(file) != 0) {
		ok = false;
	}
	if (!ok) {
		std::fprintf(stderr, "artgen: couldn't write %s\n", path.c_str());
	}
	return ok;
}

// The sizes of the icon theme's fixed-size folders (packaging/CMakeLists.txt installs each).
static const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

static bool Generate(const std::string &out, const FontFiles &fonts)
{
	std::error_code error;
	std::filesystem::create_directories(out + "/Images", error);
	std::filesystem::create_directories(out + "/Game", error);
	std::filesystem::create_directories(out + "/Icons", error);
	if (error) {
		std::fprintf(stderr, "artgen: couldn't create %s: %s\n", out.c_str(), error.message().c_str());
		return false;
	}
	Typesetter type;
	for (int scale = 1; scale <= 2; ++scale) {
		Art art{type, fonts, scale};
		for (const Picture &picture : Pictures()) {
			std::string path = out + "/Images/" + picture.name + (scale > 1 ? "@2x.bmp" : ".bmp");
			Canvas canvas = picture.draw(art);
			if (art.failed || !Save(canvas, path, picture.opaque)) {
				return false;
			}
		}
	}
	Art art{type, fonts, 1};
	for (int size : kIconSizes) {
		if (!SavePNG(DrawIcon(art, size), (out + "/Icons/sumlet-" + std::to_string(size) + ".png").c_str())) {
			return false;
		}
	}
	return !art.failed && Save(DrawIcon(art, 64), out + "/icon.bmp", false) &&
		WriteText(out + "/Game/atlas.xml", AtlasXML("tiles"));
}

int main(int argc, char *argv[])
{
	if (argc != 5) {
		std::fprintf(stderr, "Usage: %s <output directory> <tile font> <label font> <title font>\n", argv[0]);
		return 1;
	}
	if (TTF_Init() < 0) {
		std::fprintf(stderr, "artgen: couldn't initialize SDL_ttf: %s\n", TTF_GetError());
		return 1;
	}
	FontFiles fonts{argv[2], argv[3], argv[4]};
	bool ok = Generate(argv[1], fonts);
	TTF_Quit();
	return ok ? 0 : 1;
}
