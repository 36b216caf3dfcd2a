/*
 * Brings up a screen, UI, services and a started solo game with no real display or sound device,
 * aborting if the video, screen, atlas or game fails to start. StartFuzzUI must run first;
 * RemakeFuzzUI then replaces only the UI and network manager, reusing the screen and preferences.
 */
#include "tests/fuzz/FuzzUI.h"

#include "game/model/Game.h"
#include "game/services/AchievementManagerSimple.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/ScoreList.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "utils/Prefs.h"

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>

void StartFuzzUI()
{
	// SDL reads the driver names when a subsystem starts, so both are set before that, overriding
	// the environment.
	SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
	SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
	if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
		abort();
	}
	gPrefs = new Prefs(kPrefsFileName);
	gScreen = new FrameBuf();
	if (gScreen->Initialize(1024, 768, 0, 0, nullptr) < 0) {
		fprintf(stderr, "%s\n", gScreen->GetError());
		abort();
	}
	gResolutions.clear();
	gResolutions.add(ResolutionInfo{ 1024, 768, "", 1.0f });
	gResolutionIndex = 0;
	gUI = new SumletUI(gScreen, gPrefs);
	gAtlas = new TileAtlas();
	if (!gAtlas->Load()) {
		abort();
	}
	gNetwork = new NetworkManagerSimple(gUI);
	gAchievements = new AchievementManagerSimple();
	gAchievements->Load();
	gScoreList = new ScoreList();
	Game *game = new Game(GameKind::Solo);
	if (!game->StartGame("original")) {
		abort();
	}
	MakeCurrentGame(game);
}

void RemakeFuzzUI()
{
	// It was constructed with the old UI's pointer, so it goes before that UI does.
	delete gNetwork;
	// Its panels go with it; the game panel's delegate takes its game callback along.
	delete gUI;
	gUI = new SumletUI(gScreen, gPrefs);
	gNetwork = new NetworkManagerSimple(gUI);
}
