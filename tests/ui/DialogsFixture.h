#pragma once

// The game's dialogs and overlays over their own panel files: GameUITest with a current game made
// from the shipped tile sets, a game-event callback that records what the current game tells the
// screen, and helpers to click and to read what the message box shows. Files written to "UI_t/"
// are found before the archive's "UI/".

#include "tests/ui/GameUITest.h"
#include "tests/ui/TestGames.h"

#include "game/model/Game.h"
#include "game/services/NetworkGameQueue.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIPanelDelegate.h"

#include <string>
#include <vector>

// Stands in for the game screen beneath a dialog or overlay: records the actions that reach it.
class ActionRecorder : public UIPanelDelegate
{
public:
	using UIPanelDelegate::UIPanelDelegate;
	bool OnAction(UIBaseElement *, const char *action) override
	{
		actions.push_back(action);
		return true;
	}
	std::vector<std::string> actions;
};

class DialogsFixture : public GameUITest
{
protected:
	void TearDown() override
	{
		ClearQueuedNetworkGames();
		delete gGame;
		gGame = nullptr;
		SetGameEventCallback(nullptr);
		GameUITest::TearDown();
	}

	void StartDialogs()
	{
		StartUI({ "_t", "" });
		SetGameEventCallback(new FunctionGameEventCallback(RecordEvent, this));
	}

	// A started game of the kind with the tile set, made current.
	Game *StartGame(GameKind kind, const char *tileSet = "original")
	{
		gGame = NewGame(kind, tileSet);
		return gGame;
	}

	template <typename Delegate>
	Delegate *DelegateOf(UIPanel *panel)
	{
		return panel ? static_cast<Delegate *>(panel->GetDelegate()) : nullptr;
	}

	UIPanel *ShowPanel(const char *name)
	{
		UIPanel *panel = gUI->GetPanel(name, true);
		EXPECT_NE(nullptr, panel) << name;
		gUI->ShowPanel(panel);
		return panel;
	}

	bool IsShown(const char *name)
	{
		UIPanel *panel = gUI->GetPanel(name, false);
		return panel && gUI->IsPanelShown(panel);
	}

	// A left click (press and release) at a screen point, through the UI manager.
	static void ClickAt(int x, int y)
	{
		SDL_Event event;
		SDL_zero(event);
		event.button.button = SDL_BUTTON_LEFT;
		event.button.x = x;
		event.button.y = y;
		event.type = SDL_MOUSEBUTTONDOWN;
		event.button.state = SDL_PRESSED;
		gUI->HandleEvent(event);
		event.type = SDL_MOUSEBUTTONUP;
		event.button.state = SDL_RELEASED;
		gUI->HandleEvent(event);
	}

	static void ClickCentreOf(const UIArea *area)
	{
		ClickAt(area->X() + area->Width() / 2, area->Y() + area->Height() / 2);
	}

	// The text of a panel's element, "" when it has none; the element must exist.
	static std::string TextOf(UIPanel *panel, const char *name)
	{
		UIElement *element = panel->GetElement<UIElement>(name);
		EXPECT_NE(nullptr, element) << name;
		return element && element->GetText() ? element->GetText() : "";
	}

	// What the message box shows, or "" when it is closed.
	std::string MessageShown()
	{
		UIPanel *message = gUI->GetPanel("message", false);
		if (!message || !gUI->IsPanelShown(message)) {
			return "";
		}
		return TextOf(message, "message");
	}

	std::vector<GameEvent> events;

private:
	static void RecordEvent(void *data, GameEvent event)
	{
		static_cast<DialogsFixture *>(data)->events.push_back(event);
	}
};
