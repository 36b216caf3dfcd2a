#pragma once

// One side of a network game as a game process runs it, for the end-to-end test: the per-user
// directory given, the data archive of the build, a 1024 x 768 window of the dummy video driver,
// the game's screens ("main", "game", "network_notification"), NetworkManagerXMPP as gNetwork and
// the main loop's own steps, signed in as one account of the local server. Moves are the play
// finder's best (a pass when it finds none), made as the game screen makes them.

#include <stdint.h>

#include <string>

class NetworkManagerXMPP;

class GameProcess
{
public:
	// False (with the reason on standard error) when something could not be made.
	bool Start(const std::string &userDirectory, const std::string &address, const std::string &password);
	// Everything made goes, as at the program's end (the session is closed after what it queued).
	void Stop();

	// Runs main-loop steps until done() holds; false after 120 s.
	template <typename Done>
	bool RunUntil(Done done)
	{
		uint32_t start = Ticks();
		while (!done()) {
			if (Ticks() - start > 120000) {
				return false;
			}
			Step();
		}
		return true;
	}

	// Plays the local player's turn in the current game.
	void MakeMove();

	NetworkManagerXMPP *Network() const { return network; }

private:
	static uint32_t Ticks();
	static void Step();

	NetworkManagerXMPP *network = nullptr;
};
