#pragma once

// The game screen over the game's own panel files and pictures: GameUITest with the atlas and the
// services the shell makes (the simple network and achievement services and the score list), a
// started game of a chosen kind with hands set by the test, and input driven through the UI
// manager as the main loop does it: presses, releases, drags from hand slots to squares, and
// clicks on the screen's buttons and on the message box.
//
//	Game *game = NewGame(GameKind::Solo);
//	SetHand(game->GetPlayer(0), { 1, SYMBOL_ADD, 1, SYMBOL_EQUALS, 2 });
//	Present(game);
//	DragToSquare(0, 9, 7);

#include "tests/ui/GameUITest.h"
#include "tests/ui/TestGames.h"

#include "game/model/Board.h"
#include "game/model/Game.h"
#include "game/model/PlayObserver.h"
#include "game/services/AchievementManagerSimple.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/ScoreList.h"
#include "game/ui/GamePanelDelegate.h"
#include "game/ui/TileAtlas.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementButton.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

// Counts the plays committed while it lives, in place of the installed observer (the
// achievements'), which it puts back.
struct CountingPlayObserver : PlayObserver
{
	CountingPlayObserver() : previous(GetPlayObserver()) { SetPlayObserver(this); }
	~CountingPlayObserver() override { SetPlayObserver(previous); }
	void OnPlayCommitted() override { ++commits; }

	int commits = 0;
	PlayObserver *const previous;
};

// A tile to lay: its symbol and its square.
struct Placement
{
	int symbol;
	int row;
	int column;
};

class GamePanelFixture : public GameUITest
{
protected:
	void TearDown() override
	{
		// The game goes without an event, as at shutdown.
		delete gGame;
		gGame = nullptr;
		SetGameEventCallback(nullptr);
		delete gScoreList;
		gScoreList = nullptr;
		delete gAchievements;
		gAchievements = nullptr;
		delete gNetwork;
		gNetwork = nullptr;
		delete gAtlas;
		gAtlas = nullptr;
		GameUITest::TearDown();
	}

	// The UI, atlas and services; the network service may be given (owned from then on). Loads
	// the "game" panel without showing it. With the UI directory suffix "_t" first, a test's own
	// "UI_t/game.xml" replaces the shipped one.
	void StartScreen(NetworkManager *network = nullptr, std::initializer_list<const char *> suffixes = { "" })
	{
		StartServices(network, suffixes);
		panel = gUI->GetPanel("game", true);
		ASSERT_NE(nullptr, panel);
		screen = static_cast<GamePanelDelegate *>(panel->GetDelegate());
		ASSERT_NE(nullptr, screen);
	}

	void StartServices(NetworkManager *network, std::initializer_list<const char *> suffixes)
	{
		StartUI(suffixes);
		gAtlas = new TileAtlas();
		ASSERT_TRUE(gAtlas->Load());
		gNetwork = network ? network : new NetworkManagerSimple(gUI);
		gAchievements = new AchievementManagerSimple();
		gAchievements->Load();
		gScoreList = new ScoreList();
	}

	// Makes the game current and shows the screen over it, then draws a frame.
	void Present(Game *game)
	{
		gGame = game;
		if (gUI->IsPanelShown(panel)) {
			game->SendGameEvent(GameEvent::Opened);
		} else {
			gUI->ShowPanel(panel);
		}
		Frame();
	}

	// Ticks and draws the visible panels once.
	void Frame() { DrawFrame(); }

	static void SendButton(Uint32 type, int x, int y)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = type;
		event.button.button = SDL_BUTTON_LEFT;
		event.button.state = (type == SDL_MOUSEBUTTONDOWN) ? SDL_PRESSED : SDL_RELEASED;
		event.button.x = x;
		event.button.y = y;
		gUI->HandleEvent(event);
	}
	static void Press(int x, int y) { SendButton(SDL_MOUSEBUTTONDOWN, x, y); }
	static void Release(int x, int y) { SendButton(SDL_MOUSEBUTTONUP, x, y); }
	static void Move(int x, int y)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_MOUSEMOTION;
		event.motion.x = x;
		event.motion.y = y;
		gUI->HandleEvent(event);
	}

	// The middle of hand slot index (0 to 9) and of a square, on the screen.
	SDL_Point SlotCentre(int index)
	{
		std::string name = "tile" + std::to_string(index + 1);
		UIElement *slot = panel->GetElement<UIElement>(name.c_str());
		EXPECT_NE(nullptr, slot) << name;
		return slot ? SDL_Point{ slot->X() + slot->Width() / 2, slot->Y() + slot->Height() / 2 } : SDL_Point{ 0, 0 };
	}
	SDL_Point SquareCentre(int row, int column)
	{
		int x, y;
		screen->SquareToScreen(row, column, &x, &y);
		const int half = (int)(gAtlas->GetTileSize() * screen->GetZoom() * 0.5f);
		return SDL_Point{ x + half, y + half };
	}

	// Every square whose middle lies in the area is found there again by a tap; how many were.
	int ExpectSquaresFoundAgain(const SDL_Rect &area)
	{
		int found = 0;
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				const SDL_Point centre = SquareCentre(row, column);
				if (!SDL_PointInRect(&centre, &area)) {
					continue;
				}
				int foundRow = -1, foundColumn = -1;
				EXPECT_TRUE(screen->ScreenToSquare(centre.x, centre.y, &foundRow, &foundColumn)) << row << "," << column;
				EXPECT_EQ(row, foundRow);
				EXPECT_EQ(column, foundColumn);
				++found;
			}
		}
		return found;
	}

	// Releases the held tile so that its middle lands on the point: tiles are taken by their
	// middle here, and stay under the pointer where they were taken.
	static void DropAt(SDL_Point point) { Release(point.x, point.y); }
	// Picks a hand tile up, draws a frame with it held, and drops it on a square.
	void DragToSquare(int slot, int row, int column)
	{
		SDL_Point from = SlotCentre(slot);
		Press(from.x, from.y);
		Frame();
		DropAt(SquareCentre(row, column));
	}
	// Drags hand slot i onto the square of tiles[i], for every i.
	void DragToSquares(const std::vector<Placement> &tiles)
	{
		for (size_t i = 0; i < tiles.size(); ++i) {
			DragToSquare((int)i, tiles[i].row, tiles[i].column);
		}
	}
	// Gives the player exactly the tiles' symbols, in slot order.
	static void HoldTiles(Player &player, const std::vector<Placement> &tiles)
	{
		player.ClearHand();
		for (const Placement &tile : tiles) {
			player.AddTile(Tile(tile.symbol));
		}
	}
	void DragSquareTo(int row, int column, SDL_Point to)
	{
		SDL_Point from = SquareCentre(row, column);
		Press(from.x, from.y);
		Frame();
		DropAt(to);
	}

	// Clicks the middle of a button of the game screen; false when it is missing, hidden or
	// disabled (then nothing is clicked).
	bool ClickButton(const char *name)
	{
		UIElementButton *button = panel->GetElement<UIElementButton>(name);
		if (!button || !button->IsShown() || button->IsDisabled()) {
			return false;
		}
		ClickCentre(button);
		return true;
	}
	// The button is there, shown and enabled.
	bool IsEnabled(const char *button)
	{
		UIElementButton *element = panel->GetElement<UIElementButton>(button);
		return element && element->IsShown() && !element->IsDisabled();
	}
	static void ClickCentre(const UIArea *area)
	{
		const int x = area->X() + area->Width() / 2, y = area->Y() + area->Height() / 2;
		Press(x, y);
		Release(x, y);
	}

	// What the message box shows, or "" when it is closed.
	std::string MessageShown()
	{
		UIPanel *message = gUI->GetPanel("message", false);
		if (!message || !gUI->IsPanelShown(message)) {
			return "";
		}
		UIElement *text = message->GetElement<UIElement>("message");
		return text && text->GetText() ? text->GetText() : "";
	}
	// Clicks the message box's button with this label; false when there is none.
	bool AnswerMessage(const char *label)
	{
		UIPanel *message = gUI->GetPanel("message", false);
		if (!message || !gUI->IsPanelShown(message)) {
			return false;
		}
		for (const char *name : { "button1", "button2", "button3" }) {
			UIElement *button = message->GetElement<UIElement>(name);
			if (button && button->IsShown() && button->GetText() && label == std::string(button->GetText())) {
				ClickCentre(button);
				return true;
			}
		}
		return false;
	}

	bool IsShown(const char *panelName)
	{
		UIPanel *other = gUI->GetPanel(panelName, false);
		return other && gUI->IsPanelShown(other);
	}

	UIPanel *panel = nullptr;
	GamePanelDelegate *screen = nullptr;
};
