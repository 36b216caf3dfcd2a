/*
 * Keeps one process-wide observer pointer, null until set and replaced outright.
 */
#include "game/model/PlayObserver.h"

static PlayObserver *sObserver = nullptr;

PlayObserver *GetPlayObserver()
{
	return sObserver;
}

void SetPlayObserver(PlayObserver *observer)
{
	sObserver = observer;
}
