/*
 * Brings the received state of a network game into the program. OnGameReceived picks the current
 * game or makes a new one, loads the record, applies names and resignations, and then announces,
 * opens or queues the game.
 */
#include "game/services/NetworkManager.h"

#include "game/model/Game.h"
#include "game/services/NetworkGameQueue.h"

NetworkManager *gNetwork = nullptr;

int NetworkManager::OnGameReceived(const char *name, int localPlayer, void *, const char *const *names,
	const bool *resigned, const void *data, uint32_t size)
{
	if (!name) {
		name = "";
	}
	Game *game = gGame;
	if (!game || SDL_strcmp(game->GetName(), name) != 0 || game->IsReplaying()) {
		game = new Game(GameKind::Network);
		game->SetName(name);
	}
	bool current = game == gGame;
	// Taken before loading, to compare afterwards: going from turn 4 to 5 sends TurnEnded, staying
	// at 4 sends BoardChanged.
	uint32_t turn = game->GetTurn();

	if (size != 0) {
		int result = game->Deserialize(data, size, true);
		if (result != Ok) {
			if (current) {
				// Told Closed first, as any current game that is destroyed.
				MakeCurrentGame(nullptr);
			} else {
				delete game;
			}
			return result == TooOld ? 2 : result == TooNew ? 3 : 1;
		}
		// The service's name identifies the game from now on, whatever the record held.
		game->SetName(name);
	}

	// The caller's player, names and resignations are applied after Deserialize, so that loading
	// the record can't undo them.
	game->SetLocalPlayer(localPlayer);
	if (names) {
		for (int i = 0; i < 2; ++i) {
			game->GetPlayer(i).SetName(names[i]);
		}
	}
	if (resigned) {
		for (int i = 0; i < 2; ++i) {
			if (resigned[i]) {
				game->Resign(i);
			}
		}
	}

	if (current) {
		game->SendGameEvent(game->GetTurn() > turn ? GameEvent::TurnEnded : GameEvent::BoardChanged);
		if (!game->IsInProgress()) {
			game->SendGameEvent(GameEvent::GameOver);
		}
	} else if (waitingForGame) {
		// MakeCurrentGame comes first, so that Opened is sent by a game that is already current.
		MakeCurrentGame(game);
		game->SendGameEvent(GameEvent::Opened);
	} else {
		QueueNetworkGame(game);
	}
	return 0;
}

void NetworkManager::OnGameClosed(const char *name)
{
	if (gGame && name && SDL_strcmp(gGame->GetName(), name) == 0) {
		gGame->SendGameEvent(GameEvent::Closed);
	}
}
