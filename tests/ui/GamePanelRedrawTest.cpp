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
