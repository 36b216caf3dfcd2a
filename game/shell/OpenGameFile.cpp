#include "game/shell/OpenGameFile.h"

#include "game/model/Game.h"
#include "game/ui/MessageBox.h"
#include "utils/PhysFSStream.h"

#include <SDL.h>

// The whole stream in a new buffer (freed with SDL_free), which it closes; null if it can't be read.
static Uint8 *ReadStream(SDL_RWops *stream, uint32_t &size)
{
	const Sint64 length = SDL_RWsize(stream);
	Uint8 *buffer = nullptr;
	// The saved-game reader takes 32-bit sizes; anything larger is not a saved game.
	if (length >= 0 && length <= (Sint64)UINT32_MAX) {
		size = (uint32_t)length;
		buffer = (Uint8 *)SDL_malloc(length > 0 ? (size_t)length : 1);
		if (buffer && length > 0 && SDL_RWread(stream, buffer, (size_t)length, 1) != 1) {
			SDL_free(buffer);
			buffer = nullptr;
		}
	}
	SDL_RWclose(stream);
	return buffer;
}

static void PresentGame(Game *game)
{
	MakeCurrentGame(game);
	game->SendGameEvent(GameEvent::Opened);
}

// The Play & Pass quick-save holds a game in progress other than game.
static bool IsOtherHotseatGameSaved(const Game &game)
{
	char path[64];
	GetQuickSaveName(GameKind::Hotseat, path, sizeof(path));
	// Reading a game loads its tile set: the one of the game being opened must stay active.
	SymbolTable active = SaveSymbolTable();
	Game saved(kPlaceholderGameKind);
	const bool other = saved.LoadFromFile(path, true) == SerialResult::Ok && saved.IsInProgress() &&
		saved.GetId() != game.GetId();
	RestoreSymbolTable(active);
	return other;
}

static void AnswerReplaceSaved(void *data, bool yes)
{
	Game *game = static_cast<Game *>(data);
	if (yes) {
		PresentGame(game);
	} else {
		delete game;
	}
}

bool OpenGameFile(const char *path, bool quiet)
{
	SDL_RWops *stream = OpenRead(path);
	if (!stream) {
		// A file from outside the data and per-user directories: the command line or a drop.
		stream = SDL_RWFromFile(path, "rb");
	}
	if (!stream) {
		if (!quiet) {
			ShowMessage("Couldn't open game!", "Okay");
		}
		return false;
	}

	uint32_t size = 0;
	Uint8 *buffer = ReadStream(stream, size);
	Game *game = new Game(kPlaceholderGameKind);
	const int result = buffer ? game->Deserialize(buffer, size, true) : SerialResult::Corrupt;
	SDL_free(buffer);
	if (result != SerialResult::Ok) {
		if (!quiet) {
			ShowMessage("Couldn't load game!", "Okay");
		}
		delete game;
		return false;
	}
	// The quick-save resumed at start-up: only a game in progress, and never a tutorial, whose
	// steps are set up only when it is started from the menu.
	if (quiet && (!game->IsInProgress() || game->GetKind() == GameKind::Tutorial)) {
		delete game;
		return false;
	}

	if (game->GetKind() == GameKind::Network) {
		game->SetKind(GameKind::Hotseat);
		// Played on from where it stands: whoever is to move now sits at this machine.
		if (game->IsInProgress() && !game->IsReplaying()) {
			game->SetLocalPlayer(game->GetCurrentPlayer());
		}
		if (!quiet && game->IsInProgress() && IsOtherHotseatGameSaved(*game)) {
			AskMessage("This network game will be played here as a Play & Pass game, in place of the "
				"Play & Pass game saved on this machine.", "Cancel", "Play Here", AnswerReplaceSaved, game);
			return false;
		}
	}
	PresentGame(game);
	return true;
}
