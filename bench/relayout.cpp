// A resize of the window: the re-layout of every panel the game has loaded, as the main loop does
// it for a window event. Run headless over the build's data archive:
//
//	build/bench/bench_relayout
//
// BM_Relayout resizes between two sizes above the layout's minimum (the scale stays 1: anchors and
// sizes only); BM_RelayoutWithNewScale between two sizes below and at it (the scale changes, so
// every shown text is rendered again at its new pixel size).

#include "game/services/AchievementManagerSimple.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/ScoreList.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "utils/Prefs.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <stdlib.h>
#include <string>

namespace {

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

	// Resizes the window (not timed: that is the window system's work) and lays the UI out.
	static void Resize(benchmark::State &state, int width, int height)
	{
		state.PauseTiming();
		SDL_SetWindowSize(gScreen->GetWindow(), width, height);
		state.ResumeTiming();
		gScreen->UpdateWindowMetrics();
		gUI->Relayout();
	}

private:
	bool m_ready = false;
};

LoadedScreens &Screens()
{
	static LoadedScreens screens;
	return screens;
}

void RunResizes(benchmark::State &state, SDL_Point one, SDL_Point other)
{
	if (!Screens().IsReady()) {
		state.SkipWithError("the data archive or the dummy video driver is missing");
		return;
	}
	state.counters["panels"] = gUI->GetPanels().length();
	bool flip = false;
	for (auto _ : state) {
		const SDL_Point size = flip ? one : other;
		LoadedScreens::Resize(state, size.x, size.y);
		flip = !flip;
	}
}

void BM_Relayout(benchmark::State &state)
{
	RunResizes(state, SDL_Point{ 1280, 800 }, SDL_Point{ 1920, 1080 });
}
BENCHMARK(BM_Relayout)->Unit(benchmark::kMicrosecond);

void BM_RelayoutWithNewScale(benchmark::State &state)
{
	RunResizes(state, SDL_Point{ 800, 600 }, SDL_Point{ 1024, 768 });
}
BENCHMARK(BM_RelayoutWithNewScale)->Unit(benchmark::kMicrosecond);

}
