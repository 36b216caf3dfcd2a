#pragma once

#include <stdint.h>

// The counters that play validation fills while it checks a play, and the hook that runs when the
// play is committed. The achievement manager is the observer in the game; the model only knows
// this interface, so it builds and tests without the records library.
struct PlayCounters
{
	bool playUsedAllTiles = false;
	bool playExtendedEquation = false;
	int32_t playOperators = 0;
	int32_t playExtraDigits = 0;
	int32_t playEquations = 0;
	int32_t playScore = 0;

	void Clear() { *this = PlayCounters(); }
};

class PlayObserver
{
public:
	virtual ~PlayObserver() = default;

	// Called by Board::CommitPlay when a play is committed.
	virtual void OnPlayCommitted() = 0;

	PlayCounters counters;
};

// The installed observer, or null (then validation fills nothing). Not owned.
PlayObserver *GetPlayObserver();
void SetPlayObserver(PlayObserver *observer);

// Sets the installed observer aside while it lives, for plays that count towards no achievement
// (the computer's, a tutorial's, a scratch copy's).
class PlayObserverAside
{
public:
	PlayObserverAside() : m_observer(GetPlayObserver()) { SetPlayObserver(nullptr); }
	~PlayObserverAside() { SetPlayObserver(m_observer); }
	PlayObserverAside(const PlayObserverAside &) = delete;
	PlayObserverAside &operator=(const PlayObserverAside &) = delete;

private:
	PlayObserver *m_observer;
};
