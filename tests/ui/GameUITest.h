#pragma once

// A headless game UI for one test: a virtual file system with a fresh write directory (searched
// first) over the data archive of the build, a 1024 x 768 window of the dummy video driver with
// its software renderer as gScreen, and gPrefs. A test writes the files it needs, then StartUI
// makes gUI with the resolution table it gives.
//
//	TEST_F(GameUITest, Something) { WriteBMP("Images_t/star.bmp", 4, 4, 0xFF0000); StartUI({ "_t" }); ... }

#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "screenlib/FrameBuf.h"
#include "utils/Prefs.h"

#include "tests/common/TestFileSystem.h"

#include <SDL.h>

#include <initializer_list>
#include <string>

class GameUITest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fileSystem.IsReady());
		ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
		gPrefs = new Prefs("prefs.txt");
		gScreen = new FrameBuf();
		ASSERT_EQ(0, gScreen->Initialize(1024, 768, 0, 0, nullptr)) << gScreen->GetError();
	}

	void TearDown() override
	{
		delete gUI;
		gUI = nullptr;
		delete gScreen;
		gScreen = nullptr;
		delete gPrefs;
		gPrefs = nullptr;
		gResolutions.clear();
		gResolutionIndex = 0;
		SDL_QuitSubSystem(SDL_INIT_VIDEO);
	}

	// Makes gUI over a table with these path suffixes (the first chosen unless index says
	// otherwise) at a frame buffer scale.
	void StartUI(std::initializer_list<const char *> suffixes = { "" }, float scale = 1.0f, int index = 0)
	{
		gResolutions.clear();
		for (const char *suffix : suffixes) {
			ResolutionInfo entry = { 1024, 768, "", scale };
			SDL_strlcpy(entry.path_suffix, suffix, sizeof(entry.path_suffix));
			gResolutions.add(entry);
		}
		gResolutionIndex = index;
		gScreen->SetScale(scale);
		gUI = new SumletUI(gScreen, gPrefs);
	}

	// Writes a BMP of one colour (0xRRGGBB) into the write directory, making its directory.
	void WriteBMP(const std::string &path, int width, int height, Uint32 color)
	{
		WritePicture(path, width, height, [color](int, int) { return color; });
	}

	// The same with a colour per pixel.
	template <typename ColorAt>
	void WritePicture(const std::string &path, int width, int height, ColorAt colorAt)
	{
		MakeDirectoryFor(path);
		SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
		ASSERT_TRUE(surface);
		for (int y = 0; y < height; ++y) {
			Uint32 *row = (Uint32 *)((Uint8 *)surface->pixels + y * surface->pitch);
			for (int x = 0; x < width; ++x) {
				row[x] = 0xFF000000 | colorAt(x, y);
			}
		}
		ASSERT_EQ(0, SDL_SaveBMP(surface, fileSystem.RealPath(path.c_str()).c_str())) << SDL_GetError();
		SDL_FreeSurface(surface);
	}

	void WriteText(const std::string &path, const std::string &text)
	{
		MakeDirectoryFor(path);
		ASSERT_TRUE(fileSystem.WriteFile(path.c_str(), text));
	}

	// Draws one whole frame of the visible panels, without presenting it.
	void DrawFrame()
	{
		gScreen->Clear();
		gUI->Draw(false);
	}

	// The colour (0xRRGGBB) of a pixel of what was drawn, in logical coordinates at scale 1.
	Uint32 PixelAt(int x, int y)
	{
		SDL_Rect rect = { x, y, 1, 1 };
		Uint32 pixel = 0;
		SDL_RenderReadPixels(gScreen->GetRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
		return pixel & 0xFFFFFF;
	}

	// A key pressed and released, through the UI manager.
	static void PressKey(SDL_Keycode key)
	{
		SDL_Event event;
		SDL_zero(event);
		event.key.keysym.sym = key;
		for (Uint32 type : { SDL_KEYDOWN, SDL_KEYUP }) {
			event.type = type;
			event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
			gUI->HandleEvent(event);
		}
	}

	TestFileSystem fileSystem{ SUMLET_BINARY_DIR "/Sumlet_Data.zip" };

private:
	void MakeDirectoryFor(const std::string &path)
	{
		size_t slash = path.rfind('/');
		if (slash != std::string::npos) {
			ASSERT_TRUE(PHYSFS_mkdir(path.substr(0, slash).c_str())) << TestFileSystem::LastError();
		}
	}
};
