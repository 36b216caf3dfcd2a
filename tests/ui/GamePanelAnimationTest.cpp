#include "game/ui/AnimatingPanel.h"
#include "game/ui/AnimatingTile.h"
#include "game/ui/AnimationCallback.h"

#include <gtest/gtest.h>

namespace {

struct FlightCase
{
	const char *what;
	int dx, dy;			// from the start (100, 100)
	Uint32 at;			// ms after the start
	int x, y;
	bool arrived;
};

// The speed is 600 pixels a second on an ease-in-out curve, which is exactly half-way at half
// time; the arc is at most 40 pixels, a tenth of a shorter flight, at its middle.
const FlightCase kFlights[] = {
	{ "sideways, at the start", 600, 0, 0, 100, 100, false },
	{ "sideways, half-way: rises by the 40 pixel cap", 600, 0, 500, 400, 60, false },
	{ "sideways, just before the end", 600, 0, 999, 699, 100, false },
	{ "sideways, one second for 600 pixels", 600, 0, 1000, 700, 100, true },
	{ "short hop rises a tenth of its length", 120, 0, 100, 160, 88, false },
	{ "mostly vertical, leftwards: bulges left", -60, 300, 254, 100 - 30 - 30, 250, false },
	{ "mostly vertical, rightwards: bulges right", 60, 300, 254, 100 + 30 + 30, 250, false },
	{ "no distance: there at once", 0, 0, 0, 100, 100, true },
};

}

TEST(GamePanelAnimation, FlightsFollowTheEasedArc)
{
	for (const FlightCase &c : kFlights) {
		AnimatingTile tile;
		tile.SetHand(0);
		tile.StartFlight(1000, 100, 100, 0);
		int x = -1, y = -1;
		bool arrived = tile.GetFlightPosition(1000 + c.at, 100 + c.dx, 100 + c.dy, &x, &y);
		EXPECT_EQ(c.arrived, arrived) << c.what;
		EXPECT_NEAR(c.x, x, 1) << c.what;
		EXPECT_NEAR(c.y, y, 1) << c.what;
	}
}

TEST(GamePanelAnimation, FlightKeepsItsTargetKind)
{
	AnimatingTile tile;
	EXPECT_TRUE(tile.IsEmpty());
	tile.SetFloating(-40, 200, 9, 7);
	EXPECT_TRUE(tile.ShowsSquare(9, 7));
	EXPECT_FALSE(tile.ShowsSquare(9, 8));
	tile.SetHand(3);
	EXPECT_TRUE(tile.IsHand(3));
	EXPECT_FALSE(tile.ShowsSquare(9, 7));
	tile.Clear();
	EXPECT_TRUE(tile.IsEmpty());
}

namespace {

class Counter
{
public:
	void Count() { ++calls; }
	int calls = 0;
};

// The tutorial box's exit: the callback that ends a movement takes itself off the animator and
// puts the box away at once, as the screen's teardown does.
class SelfRemover
{
public:
	void Remove()
	{
		++calls;
		animator->SetCallback(nullptr);
		animator->Stop();
		animator->MoveTo(0, 0, 0);
	}
	AnimatingPanel *animator = nullptr;
	int calls = 0;
};

}

TEST(GamePanelAnimation, PanelSlidesToItsOffsetAndCallsBackOnce)
{
	UIArea anchor(nullptr, 1024, 768);
	UIArea box(nullptr, 1000, 300);
	box.SetAnchor(TOP, BOTTOM, &anchor, 0, 0);
	AnimatingPanel animator(&box);
	Counter counter;
	animator.SetCallback(new AnimationCallback<Counter>(&counter, &Counter::Count));

	const Uint32 start = SDL_GetTicks();
	animator.MoveTo(0, -300, 500);
	EXPECT_TRUE(animator.IsMoving());
	animator.MoveTo(0, -100, 500); // ignored while moving
	animator.Update(start + 250);
	EXPECT_NEAR(-150, box.GetAnchorOffsetY(), 3);
	EXPECT_EQ(TOP, box.GetAnchorFrom());
	EXPECT_EQ(BOTTOM, box.GetAnchorTo());
	EXPECT_EQ(&anchor, box.GetAnchor());
	EXPECT_EQ(0, counter.calls);

	animator.Update(start + 10000);
	EXPECT_EQ(-300, box.GetAnchorOffsetY());
	EXPECT_EQ(768 - 300, box.Y());
	EXPECT_FALSE(animator.IsMoving());
	EXPECT_EQ(1, counter.calls);
	animator.Update(start + 20000);
	EXPECT_EQ(1, counter.calls);

	animator.MoveTo(0, 0, 0);
	EXPECT_EQ(0, box.GetAnchorOffsetY());
	EXPECT_EQ(2, counter.calls);
}

TEST(GamePanelAnimation, CallbackMayRemoveItselfWhileRunning)
{
	UIArea box(nullptr, 100, 100);
	AnimatingPanel animator(&box);
	SelfRemover remover;
	remover.animator = &animator;
	animator.SetCallback(new AnimationCallback<SelfRemover>(&remover, &SelfRemover::Remove));
	animator.MoveTo(0, -100, 0);
	EXPECT_EQ(1, remover.calls);
	EXPECT_EQ(0, box.GetAnchorOffsetY());
	EXPECT_FALSE(animator.IsMoving());
}
