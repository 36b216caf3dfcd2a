// The game screen asks for frames only while something changes or moves.

#include "tests/ui/GamePanelFixture.h"

namespace {

class GamePanelRedrawTest : public GamePanelFixture
{
protected:
	// Draws frames while the UI asks for them (a few at most); true when it stopped asking.
	bool Settle()
	{
		for (int frame = 0; frame < 20; ++frame) {
			if (!gUI->IsRedrawDue(SDL_GetTicks())) {
				return true;
			}
			Frame();
		}
		return false;
	}
	bool Due() { return gUI->IsRedrawDue(SDL_GetTicks()); }
};

}

TEST_F(GamePanelRedrawTest, AnIdleScreenAsksForNothingAndAGameEventAsksForAFrame)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	ASSERT_TRUE(Settle());
	// Ticking an idle screen changes nothing on it.
	gUI->Poll();
	EXPECT_FALSE(Due());

	for (GameEvent event : { GameEvent::BoardChanged, GameEvent::TurnEnded }) {
		game->SendGameEvent(event);
		EXPECT_TRUE(Due());
		EXPECT_TRUE(Settle());
	}
}

TEST_F(GamePanelRedrawTest, AFlyingTileAsksForEveryFrameUntilItLands)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	ASSERT_TRUE(Settle());

	// From far off the screen: a flight of minutes, still under way in every frame drawn here.
	screen->FlyToHand(-100000, 0, 0);
	EXPECT_TRUE(screen->IsAnimating());
	for (int frame = 0; frame < 3; ++frame) {
		Frame();
		EXPECT_TRUE(Due()) << frame;
	}
	screen->LandAllFlights();
	EXPECT_FALSE(screen->IsAnimating());
	EXPECT_TRUE(Settle());
}

// Frames of the software renderer are drawn only where they changed: after a tile is carried over
// the board in presented frames and dropped, the window shows what a whole frame shows.
TEST_F(GamePanelRedrawTest, FramesDrawnWhereTheyChangedShowTheWholeFrame)
{
	StartScreen();
	ASSERT_TRUE(gScreen->IsRetained());
	Game *game = NewGame(GameKind::Solo);
	Present(game);
	auto windowPixels = [] {
		std::vector<Uint32> pixels(1024 * 768);
		EXPECT_EQ(0, SDL_RenderReadPixels(gScreen->GetRenderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), 1024 * 4));
		return pixels;
	};
	// What the window shows against a whole frame of the same screen, drawn by a frame buffer
	// that keeps nothing; then frames are retained again.
	auto expectWholeFrame = [&](const char *when) {
		const std::vector<Uint32> retained = windowPixels();
		gScreen->SetRetainedFrames(false);
		gUI->Draw(true);
		EXPECT_TRUE(retained == windowPixels()) << when;
		gScreen->SetRetainedFrames(true);
		gUI->Draw(true);
	};
	auto moveTo = [](SDL_Point point) {
		SDL_WarpMouseInWindow(gScreen->GetWindow(), point.x, point.y);
		Move(point.x, point.y);
		gUI->Draw(true);
	};

	gUI->Draw(true);
	const SDL_Point from = SlotCentre(2);
	Press(from.x, from.y);
	moveTo(from);
	for (int step = 0; step < 8; ++step) {
		moveTo(SquareCentre(4 + step, 6 + step / 2));
	}
	expectWholeFrame("while a tile is carried");
	for (int step = 0; step < 4; ++step) {
		moveTo(SquareCentre(9, 6 + step));
	}
	DropAt(SquareCentre(9, 9));
	screen->LandAllFlights();
	for (int frame = 0; frame < 3; ++frame) {
		gUI->Draw(true);
	}
	expectWholeFrame("once it has landed");
}
