// Pictures of the screens at window sizes, drawn by the game's own start-up, panels and input
// handling with the dummy video driver: the main menu, a game in its middle with a tile being
// dragged, the same zoomed in, the swap dialog and the scores dialog, a move of the history flying
// in, and the first play of a game laid as a valid equation (then played, its score shown), as an
// expression, as an equation that doesn't hold, and that one refused. Each is written as
// <dir>/<scene>-<w>x<h>.bmp.
// With "--resize WxH:WxH" the same scenes are drawn after the window was resized live from the
// first size to the second, as resized-<scene>-<w>x<h>.bmp.
// With "--frames DIR [WxH]" it writes instead the frames the game presents through its own main
// loop, as <dir>/<scene>.bmp: the main menu, a game in its middle, every dialog shown over it, and
// a tile dragged across the board and dropped. Two builds' frames compare what players see
// (scripts/compare-frames.py).
// With "--dialogs" the pictures are of the dialogs in use instead: a name being typed, the blank,
// tile-set, swap and computer-level dialogs, the scores with a drop-down open, the credits, and
// the "Try It" tutorial's first play refused and then laid right.

#include "game/model/Game.h"
#include "game/model/PlayFinderTurn.h"
#include "game/shell/CommandLine.h"
#include "game/shell/MainLoop.h"
#include "game/shell/Shutdown.h"
#include "game/shell/Sumlet.h"
#include "game/services/TutorialController.h"
#include "game/ui/BlankHandoff.h"
#include "game/ui/Display.h"
#include "game/ui/GamePanelDelegate.h"
#include "game/ui/MessageBox.h"
#include "game/ui/SumletUI.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIPanel.h"
#include "screenlib/UIPanelDelegate.h"
#include "utils/FileSystem.h"

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Turns the finder plays before the pictures of the game: enough for a board with some life.
const int kTurnsBeforePictures = 6;

// Long enough for dialogs to grow in and tiles to land.
const Uint32 kSettleMs = 900;

const char *kDialogs[] = { "achievements", "blank", "computer_level", "entername", "gameover", "lobby",
	"scores", "statistics", "swap", "tileset_select" };

const char *gProgram = nullptr;
bool gDialogs = false;

void Send(Uint32 type, int x, int y)
{
	SDL_Event event;
	SDL_zero(event);
	event.type = type;
	if (type == SDL_MOUSEMOTION) {
		event.motion.x = x;
		event.motion.y = y;
		event.motion.state = SDL_BUTTON_LMASK;
	} else {
		event.button.button = SDL_BUTTON_LEFT;
		event.button.state = (type == SDL_MOUSEBUTTONDOWN) ? SDL_PRESSED : SDL_RELEASED;
		event.button.x = x;
		event.button.y = y;
	}
	DispatchEvent(event);
}

// Moves the mouse pointer to a logical position, through the window system.
void MoveMouse(int x, int y)
{
	int pointWidth, pointHeight, pixelWidth, pixelHeight;
	gScreen->GetWindowSize(&pointWidth, &pointHeight);
	gScreen->GetPixelSize(&pixelWidth, &pixelHeight);
	const float pointsPerLogical = gScreen->GetScale() * pointWidth / pixelWidth;
	SDL_WarpMouseInWindow(gScreen->GetWindow(), (int)(x * pointsPerLogical), (int)(y * pointsPerLogical));
	PumpEvents();
}

// Draws frames for a while, so that dialogs have grown in and flights have landed.
void Settle()
{
	for (int frame = 0; frame < 20; ++frame) {
		gUI->Draw(false);
		SDL_Delay(30);
	}
}

// Saves what the window holds now.
bool WriteFrame(const std::string &path)
{
	int width, height;
	gScreen->GetPixelSize(&width, &height);
	SDL_Surface *frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
	if (!frame) {
		return false;
	}
	// Without a rectangle the whole output is read, in device pixels.
	bool ok = SDL_RenderReadPixels(gScreen->GetRenderer(), nullptr, SDL_PIXELFORMAT_BGR24, frame->pixels, frame->pitch) == 0 &&
		SDL_SaveBMP(frame, path.c_str()) == 0;
	SDL_FreeSurface(frame);
	if (!ok) {
		fprintf(stderr, "Couldn't save %s: %s\n", path.c_str(), SDL_GetError());
	}
	return ok;
}

// Draws the visible panels, once they have settled (unless caught in motion), and saves the frame
// as it would be presented.
bool Save(const std::string &path, bool settle = true)
{
	if (settle) {
		Settle();
	}
	gScreen->Clear();
	gUI->Draw(false);
	return WriteFrame(path);
}

// Runs the main loop for a while, as a player's idle screen would, and saves the window as it was
// last presented.
bool SavePresented(const std::string &path)
{
	const Uint32 end = SDL_GetTicks() + kSettleMs;
	while (!SDL_TICKS_PASSED(SDL_GetTicks(), end)) {
		RunLoopStep(20);
	}
	return WriteFrame(path);
}

// A solo game some turns in, made current under the game screen.
void PlayIntoTheGame()
{
	srand(7);
	Game *game = new Game(GameKind::Solo);
	if (!game->StartGame("original")) {
		delete game;
		return;
	}
	// No time limit: the same game at every run, however busy the machine.
	FinderOptions options;
	options.budgetMs = 0;
	for (int turn = 0; turn < kTurnsBeforePictures; ++turn) {
		FinderTurn taken;
		if (!TakeFinderTurn(*game, options, true, taken)) {
			break;
		}
	}
	gGame = game;
	game->SendGameEvent(GameEvent::Opened);
}

// A new solo game on the game screen with a hand of these symbols, the first of them laid across
// the middle row from the column given: the play being laid as a player sees it.
void LayFirstPlay(const std::vector<int> &hand, unsigned laid, int firstColumn)
{
	Game *game = new Game(GameKind::Solo);
	if (!game->StartGame("original")) {
		delete game;
		return;
	}
	MakeCurrentGame(game);
	Player &player = game->GetPlayer(0);
	player.ClearHand();
	for (int symbol : hand) {
		player.AddTile(Tile(symbol));
	}
	for (unsigned i = 0; i < laid && i < hand.size(); ++i) {
		game->GetBoard().PlaceTile(player.TakeTile((int)i), BOARD_SIZE / 2, firstColumn + (int)i, true, false);
	}
}

SDL_Point Middle(const UIBaseElement *element)
{
	return SDL_Point{ element->X() + element->Width() / 2, element->Y() + element->Height() / 2 };
}

bool SaveScenes(const std::string &prefix, const std::string &size)
{
	bool ok = Save(prefix + "main-" + size + ".bmp");
	gUI->HidePanel(gUI->GetPanel("main", true));
	PlayIntoTheGame();

	gUI->ShowPanel("swap");
	ok = Save(prefix + "swap-" + size + ".bmp") && ok;
	gUI->HidePanel(gUI->GetPanel("swap", true));
	gUI->ShowPanel("scores");
	ok = Save(prefix + "scores-" + size + ".bmp") && ok;
	gUI->HidePanel(gUI->GetPanel("scores", true));

	UIPanel *panel = gUI->GetPanel("game", true);
	GamePanelDelegate *screen = panel ? static_cast<GamePanelDelegate *>(panel->GetDelegate()) : nullptr;
	// The last move browsed back and forth in the history, its tiles caught flying in.
	if (screen) {
		screen->OnAction(nullptr, "history");
		screen->OnAction(nullptr, "history_back");
		Settle();
		screen->OnAction(nullptr, "history_next");
		for (int frame = 0; frame < 6; ++frame) {
			gUI->Draw(false);
			SDL_Delay(30);
		}
		ok = Save(prefix + "history-" + size + ".bmp", false) && ok;
		screen->OnAction(nullptr, "history_done");
	}

	// A hand tile picked up and carried over the board, above the square in row 8, column 12.
	UIElement *slot = panel ? panel->GetElement<UIElement>("tile3") : nullptr;
	if (screen && slot) {
		int x, y;
		screen->SquareToScreen(8, 12, &x, &y);
		const SDL_Point from = Middle(slot);
		Send(SDL_MOUSEBUTTONDOWN, from.x, from.y);
		Send(SDL_MOUSEMOTION, from.x + 4, from.y - 4);
		// The held tile follows the mouse itself: it is moved there as a player would.
		MoveMouse(x + 20, y + 20);
	}
	ok = Save(prefix + "drag-" + size + ".bmp") && ok;
	Send(SDL_MOUSEBUTTONUP, 0, 0);
	if (screen) {
		// Zoomed in two steps of the zoom buttons, the carried tile back in the hand.
		screen->LandAllFlights();
		screen->ZoomStep(2);
		ok = Save(prefix + "zoomed-" + size + ".bmp") && ok;
		screen->ZoomToFit();
	}

	const std::vector<int> equation = { 3, SYMBOL_ADD, 4, SYMBOL_EQUALS, 7, 8, 1, SYMBOL_MULTIPLY, 2, 5 };
	LayFirstPlay(equation, 5, 7);
	ok = Save(prefix + "live-valid-" + size + ".bmp") && ok;
	if (screen) {
		// Played: the score badge holds beside the play.
		screen->OnAction(nullptr, "play");
		for (int frame = 0; frame < 20; ++frame) {
			gUI->Draw(false);
			SDL_Delay(30);
		}
		ok = Save(prefix + "scored-" + size + ".bmp", false) && ok;
		screen->FinishScorePopup();
	}
	LayFirstPlay(equation, 3, 8);
	ok = Save(prefix + "live-expression-" + size + ".bmp") && ok;
	const std::vector<int> wrong = { 3, SYMBOL_ADD, 4, SYMBOL_EQUALS, 8, 7, 1, SYMBOL_MULTIPLY, 2, 5 };
	LayFirstPlay(wrong, 5, 7);
	ok = Save(prefix + "live-invalid-" + size + ".bmp") && ok;
	if (screen) {
		screen->OnAction(nullptr, "play");
	}
	ok = Save(prefix + "refused-" + size + ".bmp") && ok;
	HideMessage();
	return ok;
}

// Shows the panel of that name (loaded when needed); null, said on standard error, without one.
UIPanel *ShowDialog(const char *name)
{
	UIPanel *dialog = gUI->GetPanel(name, true);
	if (!dialog) {
		fprintf(stderr, "No panel %s\n", name);
		return nullptr;
	}
	gUI->ShowPanel(dialog);
	return dialog;
}

// Lays the hand's tiles of these symbols from (row, column) across, as a player drops them.
void LayAcross(int row, int column, std::initializer_list<int> symbols)
{
	Player &player = gGame->GetPlayer(0);
	for (int symbol : symbols) {
		for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
			if (player.GetTileSymbol(slot) == symbol) {
				gGame->GetBoard().PlaceTile(player.TakeTile(slot), row, column++, true, false);
				break;
			}
		}
	}
}

// The tutorial the player plays: the first play laid off the star and refused, then laid right.
bool SaveTryIt(const std::string &prefix, const std::string &size)
{
	gUI->HidePanel(gUI->GetPanel("main", true));
	MakeCurrentGame(new Game(GameKind::Tutorial));
	if (!GetTutorialController(gGame)->Load("tryit")) {
		return false;
	}
	gGame->SendGameEvent(GameEvent::Opened);
	UIPanel *panel = gUI->GetPanel("game", true);
	UIPanelDelegate *screen = panel->GetDelegate();
	screen->OnAction(panel, "tutorial_next");
	LayAcross(8, 3, { 3, SYMBOL_ADD, 4, SYMBOL_EQUALS, 7 });
	screen->OnAction(panel, "play");
	bool ok = Save(prefix + "tryit-refused-" + size + ".bmp");
	screen->OnAction(panel, "recall");
	Settle();
	LayAcross(9, 7, { 3, SYMBOL_ADD, 4, SYMBOL_EQUALS, 7 });
	screen->OnAction(panel, "play");
	// The score pop-up has come and gone.
	SDL_Delay(2000);
	return Save(prefix + "tryit-right-" + size + ".bmp") && ok;
}

// Each dialog in use over a game in its middle, then the credits and the "Try It" tutorial.
bool SaveDialogs(const std::string &prefix, const std::string &size)
{
	gUI->HidePanel(gUI->GetPanel("main", true));
	PlayIntoTheGame();
	bool ok = true;
	for (const char *name : { "entername", "tileset_select", "swap", "computer_level" }) {
		UIPanel *dialog = ShowDialog(name);
		if (!dialog) {
			ok = false;
			continue;
		}
		if (UIElement *box = dialog->GetElement<UIElement>("name")) {
			// A name being typed: the caret after it.
			box->SetText("Ada");
			SDL_Event event;
			SDL_zero(event);
			event.type = SDL_TEXTINPUT;
			SDL_strlcpy(event.text.text, "m", sizeof(event.text.text));
			DispatchEvent(event);
		}
		ok = Save(prefix + name + "-" + size + ".bmp") && ok;
		gUI->HidePanel(dialog);
	}
	ShowBlankDialog(0, 9, 9, SYMBOL_SCORING_BLANK);
	ok = Save(prefix + "blank-" + size + ".bmp") && ok;
	gUI->HidePanel(gUI->GetPanel("blank", true));

	gUI->ShowPanel("scores");
	UIPanel *scores = gUI->GetPanel("scores", true);
	if (UIElement *dropdown = scores ? scores->GetElement<UIElement>("timerange_button") : nullptr) {
		const SDL_Point at = Middle(dropdown);
		Send(SDL_MOUSEBUTTONDOWN, at.x, at.y);
		Send(SDL_MOUSEBUTTONUP, at.x, at.y);
	}
	ok = Save(prefix + "scores-dropdown-" + size + ".bmp") && ok;
	gUI->HidePanel(scores);

	gUI->ShowPanel("main");
	if (UIPanel *main = gUI->GetPanel("main", true)) {
		main->GetDelegate()->OnAction(main, "show_credits");
	}
	ok = Save(prefix + "credits-" + size + ".bmp") && ok;
	gUI->HidePanel(gUI->GetPanel("credits", true));
	return SaveTryIt(prefix, size) && ok;
}

bool SavePresentedScenes(const std::string &prefix)
{
	bool ok = SavePresented(prefix + "main.bmp");
	gUI->HidePanel(gUI->GetPanel("main", true));
	PlayIntoTheGame();
	ok = SavePresented(prefix + "game.bmp") && ok;
	for (const char *name : kDialogs) {
		UIPanel *dialog = ShowDialog(name);
		if (!dialog) {
			ok = false;
			continue;
		}
		ok = SavePresented(prefix + name + ".bmp") && ok;
		gUI->HidePanel(dialog);
	}
	ShowMessage("A message with three buttons, long enough to be wrapped across more than one line of the box.",
		"Cancel", nullptr, "Okay", nullptr, "Main Menu", nullptr);
	ok = SavePresented(prefix + "message.bmp") && ok;
	HideMessage();
	ok = SavePresented(prefix + "game-again.bmp") && ok;

	// A hand tile picked up and carried over the board in steps, a frame each, then dropped.
	UIPanel *panel = gUI->GetPanel("game", true);
	GamePanelDelegate *screen = panel ? static_cast<GamePanelDelegate *>(panel->GetDelegate()) : nullptr;
	UIElement *slot = panel ? panel->GetElement<UIElement>("tile3") : nullptr;
	if (screen && slot) {
		const SDL_Point from = Middle(slot);
		Send(SDL_MOUSEBUTTONDOWN, from.x, from.y);
		int x = from.x, y = from.y;
		for (int step = 0; step < 12; ++step) {
			screen->SquareToScreen(3 + step, 4 + step / 2, &x, &y);
			x += 7;
			y += 9;
			MoveMouse(x, y);
			RunLoopStep(40);
		}
		ok = SavePresented(prefix + "drag.bmp") && ok;
		Send(SDL_MOUSEBUTTONUP, x, y);
		ok = SavePresented(prefix + "dropped.bmp") && ok;
	}
	return ok;
}

bool ParseSize(const char *text, int *width, int *height)
{
	return SDL_sscanf(text, "%dx%d", width, height) == 2 && *width > 0 && *height > 0;
}

// One run of the game at a size, resized live to a second size when that is given; presented
// frames instead of the pictures with presented.
bool Run(const std::string &directory, int width, int height, int resizedWidth, int resizedHeight,
	bool presented = false)
{
	if (!MountFileSystem(gProgram)) {
		return false;
	}
	CommandLine commandLine;
	commandLine.width = width;
	commandLine.height = height;
	bool ok = StartUp(commandLine);
	if (ok) {
		SetRunning(true);
		gUI->ShowPanel(gUI->GetPanel("game", true));
		gUI->ShowPanel(gUI->GetPanel("main", true));
		std::string prefix = directory + "/";
		if (resizedWidth > 0) {
			SDL_SetWindowSize(gScreen->GetWindow(), resizedWidth, resizedHeight);
			PumpEvents();
			prefix += "resized-";
			width = resizedWidth;
			height = resizedHeight;
		}
		const std::string size = std::to_string(width) + "x" + std::to_string(height);
		ok = presented ? SavePresentedScenes(prefix) : gDialogs ? SaveDialogs(prefix, size) : SaveScenes(prefix, size);
	}
	Shutdown();
	return ok;
}

}

int main(int argc, char *argv[])
{
	gProgram = argv[0];
	if (argc >= 3 && SDL_strcmp(argv[1], "--frames") == 0) {
		int width = 1024, height = 768;
		if (argc > 3 && !ParseSize(argv[3], &width, &height)) {
			fprintf(stderr, "Not a size: %s\n", argv[3]);
			return 2;
		}
		return Run(argv[2], width, height, 0, 0, true) ? 0 : 1;
	}
	if (argc < 3) {
		fprintf(stderr, "usage: %s DIR WxH... [--resize WxH:WxH] [--dialogs]\n       %s --frames DIR [WxH]\n", argv[0], argv[0]);
		return 2;
	}
	const std::string directory = argv[1];
	bool ok = true;
	for (int i = 2; i < argc; ++i) {
		int width, height, resizedWidth = 0, resizedHeight = 0;
		if (SDL_strcmp(argv[i], "--dialogs") == 0) {
			gDialogs = true;
			continue;
		}
		if (SDL_strcmp(argv[i], "--resize") == 0 && i + 1 < argc) {
			++i;
			if (SDL_sscanf(argv[i], "%dx%d:%dx%d", &width, &height, &resizedWidth, &resizedHeight) != 4) {
				fprintf(stderr, "Not a resize: %s\n", argv[i]);
				return 2;
			}
		} else if (!ParseSize(argv[i], &width, &height)) {
			fprintf(stderr, "Not a size: %s\n", argv[i]);
			return 2;
		}
		ok = Run(directory, width, height, resizedWidth, resizedHeight) && ok;
	}
	return ok ? 0 : 1;
}
