#pragma once

#include <SDL.h>

#include <atomic>
#include <string>

#include "game/model/ComputerPlayer.h"
#include "game/model/LeaveTable.h"

class Game;

// Runs the computer's decision (ChooseComputerMove) on a thread of its own, so that the screen
// goes on while it thinks. The game is only read by the thread: while a think runs, nothing may
// change the game (the game screen lets the player at this machine touch only its own rack's
// order), and Cancel must come before anything does. A think that ends sends the background
// event (BackgroundDone.h). Owns its thread and the leave table.
class ComputerThinker
{
public:
	ComputerThinker() = default;
	// Cancels a running think.
	~ComputerThinker();
	ComputerThinker(const ComputerThinker &) = delete;
	ComputerThinker &operator=(const ComputerThinker &) = delete;

	// Starts deciding for the player to move in game (not owned; it must outlive the think or be
	// cancelled first) at the game's level, with the leave values of its tile set (read once per
	// set). False when a think is already running, nobody is to move or the thread cannot start.
	bool Start(const Game &game, const ComputerOptions &options);
	// The same at another level (a hint for the player at this machine is a Hard decision).
	bool Start(const Game &game, ComputerLevel level, const ComputerOptions &options);
	// Whether a think was started and has not been taken or cancelled.
	bool IsThinking() const { return m_thread != nullptr; }
	// Whether the running think has decided (then TakeMove returns at once).
	bool IsDone() const;
	// Waits for the think to end and hands over its decision; false when none was running or it
	// failed. The thinker is then idle.
	bool TakeMove(ComputerMove &move);
	// Stops a running think at once and drops its decision: afterwards no thread is left, and the
	// game is as it was. Nothing when idle.
	void Cancel();

	// The leave values in use (those of the last game's tile set).
	const LeaveTable &GetLeaves() const { return m_leaves; }

private:
	static int SDLCALL Think(void *thinker);

	SDL_Thread *m_thread = nullptr;
	SDL_atomic_t m_done = {};
	std::atomic<bool> m_cancel{ false };
	const Game *m_game = nullptr;
	ComputerLevel m_level = ComputerLevel::Medium;
	ComputerOptions m_options;
	LeaveTable m_leaves;
	std::string m_leavesSet;
	ComputerMove m_move;
	bool m_ok = false;
};
