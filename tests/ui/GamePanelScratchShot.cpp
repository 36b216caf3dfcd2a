/*
 * Plays through a hotseat turn, a tutorial and a solo game and saves pictures of the screen at
 * chosen moments, to be looked at rather than compared. Frames are drawn before each picture so
 * that it shows the latest state.
 */
#include "tests/ui/GamePanelFixture.h"

namespace {

// The null rectangle reads the whole viewport, so the surface must be large enough for it. The
// target folder has to exist beforehand, since SDL_SaveBMP creates none.
void Shot(const char *name)
{
	SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
	SDL_RenderReadPixels(gScreen->GetRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
	SDL_SaveBMP(s, (std::string("/tmp/gpshots/") + name + ".bmp").c_str());
	SDL_FreeSurface(s);
}

}

TEST_F(GamePanelFixture, ScratchShots)
{
	StartScreen();
	Game *game = NewGame(GameKind::Hotseat);
	game->GetPlayer(0).SetName("Alice");
	game->GetPlayer(1).SetName("Bob");
	SetHand(game->GetPlayer(0), { 1, SYMBOL_ADD, 1, SYMBOL_EQUALS, 2, 3, 4, 5, SYMBOL_MULTIPLY, 6 });
	Present(game);
	AnswerMessage("Okay");
	Frame();
	Shot("start");
	DragToSquare(0, 9, 7);
	DragToSquare(1, 9, 8);
	// Pressed and moved but not yet released, so the picture catches the tile in mid-drag; DropAt
	// then completes the move.
	SDL_Point from = SlotCentre(2);
	Press(from.x, from.y);
	Frame();
	Move(500, 300);
	Frame();
	Shot("dragging");
	DropAt(SquareCentre(9, 9));
	DragToSquare(3, 9, 10);
	DragToSquare(4, 9, 11);
	screen->LandAllFlights();
	Frame();
	Shot("placed");
	ClickButton("play_button");
	Frame();
	// Real time has to pass for the pop-up: this wait catches it under way, the longer one lets it
	// give way to the hand-over message.
	SDL_Delay(600);
	Frame();
	Shot("popup");
	SDL_Delay(1500);
	Frame();
	Frame();
	Shot("handover");
	AnswerMessage("Okay");
	Frame();
	Shot("bob");
	ClickButton("action_button");
	Frame();
	Shot("history");
}

#include "game/services/TutorialController.h"

TEST_F(GamePanelFixture, ScratchTutorial)
{
	StartScreen();
	gUI->ShowPanel(panel);
	Game *game = new Game(GameKind::Tutorial);
	gGame = game;
	// The steps are loaded before Opened is sent, so they are there when the game opens.
	ASSERT_TRUE(GetTutorialController(game)->Load("basics"));
	printf("kind %d steps %d\n", (int)game->GetKind(), GetTutorialController(game)->GetStepCount());
	game->SendGameEvent(GameEvent::Opened);
	Frame();
	SDL_Delay(600);
	screen->LandAllFlights();
	Frame();
	Frame();
	Shot("tutorial0");
	for (int i = 0; i < 3; ++i) {
		ClickButton("history_forward");
		Frame();
		SDL_Delay(300);
		screen->LandAllFlights();
		Frame();
		Frame();
	}
	Shot("tutorial3");
}

TEST_F(GamePanelFixture, ScratchSolo)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo, "junior");
	Present(game);
	Frame();
	Shot("solo");
	SDL_Point p = SquareCentre(9, 9);
	// Two taps on the same square 100 ms apart make a double tap, which switches the zoom.
	Press(p.x, p.y); Release(p.x, p.y);
	SDL_Delay(100);
	Press(p.x, p.y); Release(p.x, p.y);
	Frame();
	Shot("solo_fit");
}
