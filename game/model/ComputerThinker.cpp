/*
 * Runs one move decision at a time on an SDL thread. Start stores the inputs in members, Think
 * writes the result beside them, and TakeMove joins the thread before reading it. A finished think
 * still blocks Start until TakeMove or Cancel clears the handle.
 */
#include "game/model/ComputerThinker.h"

#include "game/model/BackgroundDone.h"
#include "game/model/Game.h"

ComputerThinker::~ComputerThinker()
{
	Cancel();
}

bool ComputerThinker::Start(const Game &game, const ComputerOptions &options)
{
	return Start(game, game.GetComputerLevel(), options);
}

bool ComputerThinker::Start(const Game &game, ComputerLevel level, const ComputerOptions &options)
{
	if (m_thread || game.GetCurrentPlayer() == NO_PLAYER) {
		return false;
	}
	const char *set = game.GetTileSet().GetName();
	if (m_leavesSet != set) {
		// A set without learned values plays Expert on points alone.
		m_leaves = LeaveTable();
		m_leaves.Load(set);
		m_leavesSet = set;
	}
	m_game = &game;
	m_level = level;
	m_options = options;
	m_cancel = false;
	// Replaces the caller's cancel pointer in the copied options, so only Cancel stops this think.
	m_options.cancel = &m_cancel;
	m_ok = false;
	SDL_AtomicSet(&m_done, 0);
	GetBackgroundDoneEvent();
	m_thread = SDL_CreateThread(Think, "computer", this);
	return m_thread != nullptr;
}

int SDLCALL ComputerThinker::Think(void *data)
{
	ComputerThinker *thinker = static_cast<ComputerThinker *>(data);
	thinker->m_ok = ChooseComputerMove(*thinker->m_game, thinker->m_level, &thinker->m_leaves,
		thinker->m_options, thinker->m_move);
	// Raised last, once m_ok and m_move are written.
	SDL_AtomicSet(&thinker->m_done, 1);
	PostBackgroundDone();
	return 0;
}

bool ComputerThinker::IsDone() const
{
	return m_thread && SDL_AtomicGet(const_cast<SDL_atomic_t *>(&m_done)) != 0;
}

bool ComputerThinker::TakeMove(ComputerMove &move)
{
	if (!m_thread) {
		return false;
	}
	SDL_WaitThread(m_thread, nullptr);
	m_thread = nullptr;
	m_game = nullptr;
	if (m_ok) {
		move = m_move;
	}
	return m_ok;
}

void ComputerThinker::Cancel()
{
	m_cancel = true;
	// The join still has to happen; a decision finished before the flag was seen lands here and is
	// discarded.
	ComputerMove dropped;
	TakeMove(dropped);
}
