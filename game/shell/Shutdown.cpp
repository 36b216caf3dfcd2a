#include "game/shell/Shutdown.h"

#include "game/model/Game.h"
#include "game/services/AchievementManager.h"
#include "game/services/NetworkGameQueue.h"
#include "game/services/NetworkManager.h"
#include "game/services/ScoreList.h"
#include "game/shell/WindowSystemErrors.h"
#include "game/ui/Display.h"
#include "game/ui/SumletUI.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/FrameBuf.h"
#include "utils/FileSystem.h"
#include "utils/Prefs.h"

#include <SDL.h>

template <class T>
static void Destroy(T *&object)
{
	delete object;
	object = nullptr;
}

void Shutdown()
{
	Destroy(gScoreList);
	Destroy(gGame);
	// The callback is owned through its global; nothing is left to tell.
	SetGameEventCallback(nullptr);
	Destroy(gAchievements);
	Destroy(gNetwork);
	// Games the service delivered but nobody opened go with it.
	ClearQueuedNetworkGames();
	Destroy(gAtlas);
	Destroy(gUI);
	Destroy(gScreen);
	if (gPrefs) {
		gPrefs->Save();
		Destroy(gPrefs);
	}
	UnmountFileSystem();
	// Everything is saved by now. SDL's clean-up of a window the window system already destroyed
	// would read the refusals with Xlib's default handler, which ends the process with status 1;
	// the process ends without it.
	if (!HasWindowSystemFailed()) {
		SDL_Quit();
	}
}
