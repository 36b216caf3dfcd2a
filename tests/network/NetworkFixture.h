#pragma once

// Accounts of the local XMPP server signed in through NetworkManagerXMPP, in one process with a
// fresh per-user directory. Every manager made with SignIn gets its events from WaitFor, which
// pumps SDL's queue as the main loop does, up to a generous bound (never a guess at how long the
// network takes: each wait ends as soon as its condition holds).

#include "game/model/Game.h"
#include "game/services/NetworkGameQueue.h"
#include "game/services/NetworkManagerXMPP.h"
#include "tests/common/TestFileSystem.h"
#include "tests/network/XmppServer.h"
#include "utils/Prefs.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NetworkTest : public FileSystemTest
{
protected:
	void SetUp() override
	{
		FileSystemTest::SetUp();
		REQUIRE_XMPP_SERVER();
		ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
		gPrefs = &prefs;
	}

	void TearDown() override
	{
		managers.clear();
		delete gGame;
		gGame = nullptr;
		ClearQueuedNetworkGames();
		gPrefs = nullptr;
	}

	static std::string Address(const char *user) { return std::string(user) + "@localhost"; }

	// A manager for user, made as at start-up, not yet signed in.
	NetworkManagerXMPP *Make()
	{
		XmppServer *server = XmppServer::Get();
		managers.emplace_back(new NetworkManagerXMPP(nullptr, false));
		managers.back()->SetServer(server->Host().c_str(), server->Port(), server->Certificate().c_str());
		return managers.back().get();
	}

	// A manager signed in as user.
	NetworkManagerXMPP *SignIn(const char *user)
	{
		NetworkManagerXMPP *manager = Make();
		EXPECT_TRUE(manager->SignIn(Address(user).c_str(), XmppServer::Get()->Password(Address(user)).c_str()));
		EXPECT_TRUE(WaitFor([manager] { return manager->GetSignIn() == NetworkSignIn::SignedIn; }))
			<< user << " did not sign in";
		return manager;
	}

	// Pumps events to every manager until done() holds; false after 60 s.
	bool WaitFor(const std::function<bool()> &done)
	{
		Uint32 start = SDL_GetTicks();
		while (!done()) {
			if (SDL_GetTicks() - start > 60000) {
				return false;
			}
			SDL_Event event;
			if (SDL_WaitEventTimeout(&event, 100)) {
				for (auto &manager : managers) {
					manager->DispatchEvent(event);
				}
			}
		}
		return true;
	}

	// Waits until manager has handled count more messages than now.
	bool WaitForMessages(NetworkManagerXMPP *manager, unsigned count)
	{
		unsigned target = manager->GetHandledCount() + count;
		return WaitFor([manager, target] { return manager->GetHandledCount() >= target; });
	}

	// The entry of the game on manager's side (a copy; empty name when unknown).
	static NetworkGameEntry Entry(NetworkManagerXMPP *manager, const std::string &name)
	{
		const NetworkGameEntry *entry = manager->GetGames() ? manager->GetGames()->Find(name) : nullptr;
		return entry ? *entry : NetworkGameEntry();
	}

	// The newest game of manager's list.
	static std::string NewestGame(NetworkManagerXMPP *manager)
	{
		auto list = manager->GetGames()->Newest();
		return list.empty() ? "" : list[0]->name;
	}

	// Alice invites Bob and Bob accepts; returns the game's name, with both sides playing.
	std::string StartGame(NetworkManagerXMPP *alice, NetworkManagerXMPP *bob)
	{
		unsigned bobHandled = bob->GetHandledCount();
		EXPECT_TRUE(alice->Invite(Address("bob").c_str(), "junior"));
		std::string name = NewestGame(alice);
		EXPECT_TRUE(WaitFor([&] { return bob->GetHandledCount() > bobHandled; }));
		EXPECT_EQ(Entry(bob, name).state, NetworkGameState::Invited);
		EXPECT_TRUE(bob->Answer(name, true));
		EXPECT_TRUE(WaitFor([&] { return Entry(alice, name).state == NetworkGameState::Playing; }));
		return name;
	}

	// The game of entry's record after its current player passed, as that player's side sends it.
	static std::unique_ptr<Game> Passed(const NetworkGameEntry &entry)
	{
		std::unique_ptr<Game> game(new Game(kPlaceholderGameKind));
		EXPECT_EQ(game->Deserialize(entry.record.data(), (uint32_t)entry.record.size(), true), Ok);
		game->SetLocalPlayer(entry.localPlayer);
		game->EndTurn(0, true, nullptr);
		return game;
	}

	static unsigned QueuedGames()
	{
		unsigned count = 0;
		while (Game *game = TakeQueuedNetworkGame()) {
			delete game;
			++count;
		}
		return count;
	}

	Prefs prefs{ kPrefsFileName };
	std::vector<std::unique_ptr<NetworkManagerXMPP>> managers;
};
