#include "game/model/Game.h"
#include "game/shell/Shutdown.h"

#include <gtest/gtest.h>

namespace {

// Counts the events it hears and tells when it is destroyed.
class WatchedCallback : public GameEventCallback
{
public:
	WatchedCallback(int *events, bool *destroyed) : events(events), destroyed(destroyed) { }
	~WatchedCallback() override { *destroyed = true; }
	void OnGameEvent(GameEvent) override { ++*events; }

private:
	int *events;
	bool *destroyed;
};

}

// Also with no file system mounted: a start-up can fail before it.
TEST(ShutdownTest, FreesTheGameAndItsCallbackWithoutAnEvent)
{
	int events = 0;
	bool destroyed = false;
	gGame = new Game(GameKind::Solo);
	SetGameEventCallback(new WatchedCallback(&events, &destroyed));

	Shutdown();

	EXPECT_EQ(nullptr, gGame);
	EXPECT_EQ(nullptr, gGameEventCallback);
	EXPECT_TRUE(destroyed);
	EXPECT_EQ(0, events);
}
