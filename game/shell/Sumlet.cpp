#include "game/shell/Sumlet.h"

#include "game/model/Game.h"
#include "game/services/AchievementManagerLocal.h"
#include "game/services/NetworkManagerXMPP.h"
#include "game/services/ScoreList.h"
#include "game/shell/CommandLine.h"
#include "game/shell/LoadResolutions.h"
#include "game/shell/MainLoop.h"
#include "game/shell/OpenGameFile.h"
#include "game/shell/Shutdown.h"
#include "game/shell/StartupGames.h"
#include "game/shell/WindowSystemErrors.h"
#include "game/shell/WindowPlacement.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "utils/FileSystem.h"
#include "utils/PhysFSStream.h"
#include "utils/Prefs.h"
#include "utils/ReportError.h"

#include <SDL.h>

#include <stdlib.h>
#include <time.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

bool StartUp(const CommandLine &commandLine)
{
	gPrefs = new Prefs(kPrefsFileName);
	gPrefs->Load();

	// Audio is not started here: nothing plays at start-up, and an open audio device delays both
	// start and quit. The first sound starts it (SumletUI::PlaySound).
	if (SDL_Init(SDL_INIT_VIDEO) < 0) {
		ReportError("Couldn't initialize SDL: %s\n", SDL_GetError());
		return false;
	}
	SDL_RWops *iconStream = OpenRead("icon.bmp");
	SDL_Surface *icon = iconStream ? SDL_LoadBMP_RW(iconStream, 1) : nullptr;
	if (!icon) {
		ReportError("Fatal: Couldn't load icon: %s\n", SDL_GetError());
		return false;
	}
	SDL_EventState(SDL_DROPFILE, SDL_ENABLE);

	gScreen = new FrameBuf();
	int width = commandLine.width;
	int height = commandLine.height;
	bool ok = LoadResolutions(width, height);
	// The window works in device pixels on high-density screens; the layout follows its size.
	Uint32 windowFlags = (commandLine.windowFlags & ~SDL_WINDOW_FULLSCREEN_DESKTOP) | SDL_WINDOW_ALLOW_HIGHDPI;
	if (StartsFullscreen(commandLine.windowModeGiven, (commandLine.windowFlags & SDL_WINDOW_FULLSCREEN) != 0)) {
		windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
	}
	// The player may name a render driver (SDL_RENDER_DRIVER, for one run, comes first).
	const char *renderer = gPrefs->GetString("Renderer");
	if (ok && gScreen->Initialize(width, height, windowFlags, SDL_RENDERER_PRESENTVSYNC, icon, renderer) < 0) {
		ReportError("Fatal: %s\n", gScreen->GetError());
		ok = false;
	}
	SDL_FreeSurface(icon);
	if (!ok) {
		return false;
	}
	SDL_SetWindowTitle(gScreen->GetWindow(), "Sumlet Game");
	// Whole frames every time, to rule out the frames drawn where they changed.
	if (SDL_getenv("SUMLET_WHOLE_FRAMES")) {
		gScreen->SetRetainedFrames(false);
	}
	InstallWindowSystemErrorHandler();
	int x, y;
	if (RememberedWindowPosition(width, height, &x, &y)) {
		SDL_SetWindowPosition(gScreen->GetWindow(), x, y);
	}

	int pixelWidth, pixelHeight;
	gScreen->GetPixelSize(&pixelWidth, &pixelHeight);
	gResolutionIndex = ResolutionForWindow(pixelWidth, pixelHeight);
	if (gResolutionIndex < 0) {
		// Only an empty table gets here: there is no scale or directory to use.
		ReportError("Couldn't find any supported resolutions\n");
		return false;
	}
	int minimumWidth, minimumHeight;
	GetLayoutMinimum(gResolutionIndex, &minimumWidth, &minimumHeight);
	gScreen->SetAutoScale(minimumWidth, minimumHeight);

	gUI = new SumletUI(gScreen, gPrefs);
	gAtlas = new TileAtlas();
	if (!gAtlas->Load()) {
		return false;
	}
	// Network play over XMPP, offered from the first start: a player who starts the game from the
	// desktop's menu finds it there.
	gNetwork = new NetworkManagerXMPP(gUI, true);
	AchievementManagerLocal *achievements = new AchievementManagerLocal(gUI);
	gAchievements = achievements;
	achievements->Load();
	achievements->LoadProgress();
	gScoreList = new ScoreList();
	return true;
}

// The saved game to start with: one dropped on the program, else the one on the command line,
// else the quick-save.
static void OpenFirstGame(const CommandLine &commandLine)
{
	OpenDroppedFiles();
	if (!gGame && commandLine.gameFile) {
		OpenGameFile(commandLine.gameFile, false);
	}
	if (!gGame) {
		ResumeQuickSave();
	}
}

// Pixel buffers of a screen's size come and go (a board drawn again, the pixels under a dialog
// that grows in). The C library would raise the size it serves from the system on its own after
// the first of them is freed, and serve the next ones from a heap that keeps the memory once it
// is freed: fixed at its default, each goes back to the system when it is freed.
static void ReturnLargeBuffersToTheSystem()
{
#ifdef __GLIBC__
	mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int RunSumlet(int argc, char *argv[])
{
	ReturnLargeBuffersToTheSystem();
	// The command line comes first, so "--help" and "--version" answer even without the data.
	CommandLine commandLine;
	if (!ParseCommandLine(argc, argv, commandLine)) {
		return 1;
	}
	if (commandLine.answered) {
		return 0;
	}
	if (commandLine.verbose) {
		SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_DEBUG);
	}
	if (!MountFileSystem(argc > 0 ? argv[0] : nullptr)) {
		return 1;
	}
	// Every random choice of the game (the bags, shuffling the rack) comes from this generator.
	srand((unsigned)time(nullptr));

	if (!StartUp(commandLine)) {
		Shutdown();
		return 1;
	}

	SetRunning(true);
	gUI->ShowPanel(gUI->GetPanel("main", true));
	OpenFirstGame(commandLine);
	// The game panel shows the current game, or what fits when there is none.
	gUI->ShowPanel(gUI->GetPanel("game", true));
	gUI->ShowPanel(gUI->GetPanel("network_notification", true));
	gUI->ShowPanel(gUI->GetPanel("achievement_notice", true));

	RunMainLoop();
	Shutdown();
	return 0;
}
