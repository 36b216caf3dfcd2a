#pragma once

// The game's UI over the build's data archive, headless (SDL's dummy video driver), for the
// benchmarks that run the screens.

#include "game/services/AchievementManagerSimple.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/ScoreList.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "utils/Prefs.h"

#include <SDL.h>
#include <physfs.h>

#include <stdlib.h>
#include <string>

// The game's UI with every panel of the archive loaded, and the main menu over the game screen.
class LoadedScreens
{
public:
	LoadedScreens()
	{
		SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
		char directory[] = "/tmp/sumlet-bench-XXXXXX";
		m_ready = PHYSFS_init(nullptr) && mkdtemp(directory) && PHYSFS_setWriteDir(directory) &&
			PHYSFS_mount(directory, nullptr, 1) && PHYSFS_mount(SUMLET_BINARY_DIR "/Sumlet_Data.zip", nullptr, 1) &&
			SDL_Init(SDL_INIT_VIDEO) == 0;
		if (!m_ready) {
			return;
		}
		gPrefs = new Prefs("bench-prefs.txt");
		gScreen = new FrameBuf();
		m_ready = gScreen->Initialize(1024, 768, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, 0, nullptr) == 0;
		if (!m_ready) {
			return;
		}
		gScreen->SetAutoScale(1024, 768);
		gResolutions.add(ResolutionInfo{ 1024, 768, "", 1.0f });
		gUI = new SumletUI(gScreen, gPrefs);
		gAtlas = new TileAtlas();
		gAtlas->Load();
		gNetwork = new NetworkManagerSimple(gUI);
		gAchievements = new AchievementManagerSimple();
		gScoreList = new ScoreList();
		char **files = PHYSFS_enumerateFiles("UI");
		for (char **file = files; file && *file; ++file) {
			std::string name = *file;
			if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0 && name != "UITemplates.xml") {
				gUI->GetPanel(name.substr(0, name.size() - 4).c_str(), true);
			}
		}
		PHYSFS_freeList(files);
		gUI->ShowPanel(gUI->GetPanel("game", true));
		gUI->ShowPanel(gUI->GetPanel("main", true));
	}

	~LoadedScreens()
	{
		delete gScoreList;
		delete gAchievements;
		delete gNetwork;
		delete gAtlas;
		delete gUI;
		delete gScreen;
		delete gPrefs;
		SDL_Quit();
		PHYSFS_deinit();
	}

	bool IsReady() const { return m_ready; }

private:
	bool m_ready = false;
};

// The one set of screens of a benchmark program, made on first use.
inline LoadedScreens &Screens()
{
	static LoadedScreens screens;
	return screens;
}
