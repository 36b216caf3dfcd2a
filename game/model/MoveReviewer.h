#pragma once

#include <SDL.h>

#include <stdint.h>

#include <atomic>

#include "utils/array.h"

class Game;

// Works out, in the background, the best score each recorded move's rack could have made where it
// was played, for history browsing ("best: 64") and the game's end. A move is queued at the end of
// its turn, while the position before it can still be rebuilt: the board without its tiles and the
// rack of the mover then (the tiles still in hand and the ones laid). The search runs on a copy of
// that position on a thread of its own, one move at a time; the game itself is never read there.
// Owned by its game, which stops a running search when it goes. A review that ends sends the
// background event (BackgroundDone.h).
class MoveReviewer
{
public:
	// moves: the moves the history already holds, which are not reviewed.
	explicit MoveReviewer(int moves) : m_queued(moves) {}
	~MoveReviewer();
	MoveReviewer(const MoveReviewer &) = delete;
	MoveReviewer &operator=(const MoveReviewer &) = delete;

	// At the end of a turn, before the rack is refilled: queues the move the history just gained
	// (nothing when it gained none).
	void QueueLastMove(const Game &game);
	// Writes a finished review into game (Game::SetBestScore) and starts the next one queued.
	// True when a review was written.
	bool Poll(Game &game);
	// Waits for every queued review and writes them all (tests, and a game that is saved for good).
	void Finish(Game &game);
	bool IsBusy() const { return m_thread != nullptr || m_jobs.length() > 0; }

private:
	struct Job
	{
		int index = -1;
		int32_t score = 0;
		Game *position = nullptr; // owned
	};
	static int SDLCALL Review(void *reviewer);
	void StartNext();
	void TakeResult(Game &game);

	array<Job> m_jobs;
	Job m_running;
	SDL_Thread *m_thread = nullptr;
	SDL_atomic_t m_done = {};
	std::atomic<bool> m_cancel{ false };
	int32_t m_best = -1;
	int m_queued;
};
