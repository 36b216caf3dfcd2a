/*
 * Drives the shell's main loop one step at a time and checks when a step presents a frame and what
 * ends the loop. Events reach it through SDL's queue or straight through DispatchEvent, and the
 * running flag tells whether a quit got through.
 */
#include "tests/shell/ShellGameTest.h"

#include "game/shell/MainLoop.h"

#include <functional>

namespace {

class MainLoopTest : public ShellGameTest
{
protected:
	void SetUp() override
	{
		ShellGameTest::SetUp();
		SetRunning(true);
	}
	void TearDown() override
	{
		SetRunning(false);
		// SDL's queue belongs to the whole process, so an event left here would reach the next
		// test.
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
		ShellGameTest::TearDown();
	}

	static void Push(Uint32 type)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = type;
		// SDL_PushEvent returns 1 only when the event was queued; 0 means that a filter dropped
		// it.
		ASSERT_EQ(1, SDL_PushEvent(&event));
	}
};

}

TEST_F(MainLoopTest, PresentsAFrameAfterEachChangeAndNoneWhileIdle)
{
	gUI->ShowPanel("message");
	EXPECT_TRUE(RunLoopStep(0));
	// The message box grows in over its first frames, each asked for by the last.
	while (RunLoopStep(0)) {
	}
	for (int step = 0; step < 3; ++step) {
		EXPECT_FALSE(RunLoopStep(0)) << "idle step " << step;
	}

	const struct
	{
		const char *change;
		std::function<void()> make;
	} changes[] = {
		{ "input", [] { Push(SDL_MOUSEMOTION); } },
		{ "a service's event", [] { Push(SDL_USEREVENT); } },
		{ "a timer that came", [] { gUI->RequestRedrawAt(SDL_GetTicks()); } },
		{ "a change on the screen", [] { gUI->HidePanel(gUI->GetPanel("message", false)); } },
	};
	for (const auto &change : changes) {
		// Every change is worth exactly one frame: the first step presents it and the second finds
		// nothing to do.
		change.make();
		EXPECT_TRUE(RunLoopStep(0)) << change.change;
		EXPECT_FALSE(RunLoopStep(0)) << change.change;
	}
}

TEST_F(MainLoopTest, AQuitEventEndsTheLoopWithoutAFrame)
{
	Push(SDL_QUIT);
	EXPECT_FALSE(RunLoopStep(0));
	EXPECT_FALSE(IsRunning());
}

// Control+Q quits from any screen, even from under a dialog that takes every other key.
TEST_F(MainLoopTest, ControlQQuitsFromUnderADialog)
{
	gUI->ShowPanel("message");
	SDL_Event key;
	SDL_zero(key);
	key.key.keysym.sym = SDLK_q;
	key.key.keysym.mod = KMOD_LCTRL;
	for (Uint32 type : { SDL_KEYDOWN, SDL_KEYUP }) {
		key.type = type;
		DispatchEvent(key);
	}
	PumpEvents();
	EXPECT_FALSE(IsRunning());

	// The first half stopped the loop, so the flag is set again before Q is tried without Control.
	SetRunning(true);
	key.key.keysym.mod = KMOD_NONE;
	for (Uint32 type : { SDL_KEYDOWN, SDL_KEYUP }) {
		key.type = type;
		DispatchEvent(key);
	}
	PumpEvents();
	EXPECT_TRUE(IsRunning()) << "Q alone is no quit";
}
