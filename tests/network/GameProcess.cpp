/*
 * Brings up the parts of a running game in one process, signs in, and plays turns for the local
 * player. Start fills the program's globals in order, since later parts are handed earlier ones,
 * and then runs the main loop until the sign-in is done. MakeMove acts on the current game, and
 * Stop takes everything down again.
 */
#include "tests/network/GameProcess.h"

#include "game/model/Game.h"
#include "game/model/PlayFinder.h"
#include "game/services/AchievementManagerSimple.h"
#include "game/services/NetworkManagerXMPP.h"
#include "game/services/ScoreList.h"
#include "game/shell/MainLoop.h"
#include "game/shell/Shutdown.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "utils/FileSystem.h"
#include "utils/Prefs.h"

#include <SDL.h>
#include <physfs.h>

#include <stdio.h>

// Past this many turns the side to move resigns, so that a game of passes cannot go on for ever.
static const uint32_t kLongestGame = 200;

// Defined here, like Step, so that the RunUntil template in the header needs neither SDL nor the
// main loop's header.
uint32_t GameProcess::Ticks()
{
	return SDL_GetTicks();
}

void GameProcess::Step()
{
	RunLoopStep(50);
}

// Returns at the first step that fails and leaves what was made so far in place.
bool GameProcess::Start(const std::string &userDirectory, const std::string &address, const std::string &password)
{
	if (!PHYSFS_init(nullptr) || !MountSearchPath((userDirectory + "/").c_str(), SUMLET_BINARY_DIR "/", nullptr)) {
		fprintf(stderr, "Couldn't mount the files of %s\n", userDirectory.c_str());
		return false;
	}
	gPrefs = new Prefs(kPrefsFileName);
	gPrefs->Load();
	if (SDL_Init(SDL_INIT_VIDEO) < 0) {
		fprintf(stderr, "Couldn't initialise SDL: %s\n", SDL_GetError());
		return false;
	}
	gScreen = new FrameBuf();
	if (gScreen->Initialize(1024, 768, 0, 0, nullptr) < 0) {
		fprintf(stderr, "Couldn't make the window: %s\n", gScreen->GetError());
		return false;
	}
	ResolutionInfo entry = { 1024, 768, "", 1.0f };
	gResolutions.add(entry);
	gResolutionIndex = 0;
	gUI = new SumletUI(gScreen, gPrefs);
	gAtlas = new TileAtlas();
	if (!gAtlas->Load()) {
		fprintf(stderr, "Couldn't load the tile atlas\n");
		return false;
	}
	// Made as at start-up: from the remembered account (SUMLET_XMPP_* name the local server).
	network = new NetworkManagerXMPP(gUI, false);
	gNetwork = network;
	gAchievements = new AchievementManagerSimple();
	gAchievements->Load();
	gScoreList = new ScoreList();

	SetRunning(true);
	gUI->ShowPanel(gUI->GetPanel("main", true));
	gUI->ShowPanel(gUI->GetPanel("game", true));
	gUI->ShowPanel(gUI->GetPanel("network_notification", true));

	// A manager that found a remembered account is already connecting, and a second sign-in is
	// then not started.
	if (network->GetSignIn() != NetworkSignIn::Connecting && !network->SignIn(address.c_str(), password.c_str())) {
		fprintf(stderr, "Couldn't sign in as %s\n", address.c_str());
		return false;
	}
	if (!RunUntil([this] { return network->GetSignIn() == NetworkSignIn::SignedIn; })) {
		fprintf(stderr, "%s did not sign in\n", address.c_str());
		return false;
	}
	return true;
}

void GameProcess::Stop()
{
	Shutdown();
	// Emptied so that a later Start finds its own entry at index 0 again.
	gResolutions.clear();
	network = nullptr;
}

void GameProcess::MakeMove()
{
	Game *game = gGame;
	// Does nothing without a game or on the other side's turn, so it can be called after any loop
	// step.
	if (!game || game->GetCurrentPlayer() != game->GetLocalPlayer()) {
		return;
	}
	if (game->GetTurn() >= kLongestGame) {
		game->Resign(game->GetLocalPlayer());
		return;
	}
	FinderOptions options;
	options.maxPlays = 1;
	options.maxTiles = 4;
	options.threads = 2;
	FinderResult result;
	int score = 0;
	// The length is checked before plays[0] is touched. A failed search, an empty result or a
	// refused play all end in the pass below.
	if (FindPlays(*game, options, result) && result.plays.length() > 0 &&
		MakeFoundPlay(*game, result.plays[0], false, score) == ERROR_NONE) {
		game->EndTurn(score, false, nullptr);
	} else {
		game->EndTurn(0, true, nullptr);
	}
}
