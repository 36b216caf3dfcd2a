/*
 * Passes the games waiting at start-up to OpenGameFile, dropped files with failure messages and
 * the remembered quick-save without.
 */
#include "game/shell/StartupGames.h"

#include "game/services/NetworkManager.h"
#include "game/shell/OpenGameFile.h"
#include "utils/Prefs.h"

#include <SDL.h>

void OpenDroppedFiles()
{
	SDL_Event event;
	// Only file drops are taken out; other queued events stay for the main loop.
	while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_DROPFILE, SDL_DROPFILE) == 1) {
		OpenGameFile(event.drop.file, false);
		SDL_free(event.drop.file);
	}
}

void ResumeQuickSave()
{
	// Copied first, because the pointer may not survive the SetString below.
	char quickSave[128] = "";
	const char *value = gPrefs->GetString("QuickSave", nullptr);
	if (value) {
		SDL_strlcpy(quickSave, value, sizeof(quickSave));
	}
	gPrefs->SetString("QuickSave", "");
	gPrefs->Save();

	if (SDL_strcmp(quickSave, "network") == 0) {
		if (gNetwork) {
			gNetwork->ShowLobby();
		}
	} else if (quickSave[0] != '\0') {
		OpenGameFile(quickSave, true);
	}
}
