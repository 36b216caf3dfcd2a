#pragma once

// The menus over the game's own panel files: GameUITest with the services the shell makes (the
// simple network and achievement services and the score list), a game-event callback that
// records what the current game tells the screen (standing in for the game screen), and helpers
// to click elements and read what the message box shows.

#include "tests/ui/GameUITest.h"

#include "game/model/Game.h"
#include "game/services/AchievementManagerSimple.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/ScoreList.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElement.h"

#include <vector>

class MainMenuFixture : public GameUITest
{
protected:
	void TearDown() override
	{
		delete gScoreList;
		gScoreList = nullptr;
		delete gGame;
		gGame = nullptr;
		SetGameEventCallback(nullptr);
		delete gAchievements;
		gAchievements = nullptr;
		delete gNetwork;
		gNetwork = nullptr;
		GameUITest::TearDown();
	}

	// The UI and services; network and achievements may be given (owned from then on).
	void StartMenus(NetworkManager *network = nullptr, AchievementManager *achievements = nullptr)
	{
		StartUI();
		gNetwork = network ? network : new NetworkManagerSimple(gUI);
		gAchievements = achievements ? achievements : new AchievementManagerSimple();
		gAchievements->Load();
		gScoreList = new ScoreList();
		SetGameEventCallback(new FunctionGameEventCallback(RecordEvent, this));
	}

	template <typename Delegate>
	Delegate *DelegateOf(const char *panelName)
	{
		UIPanel *panel = gUI->GetPanel(panelName, true);
		return panel ? static_cast<Delegate *>(panel->GetDelegate()) : nullptr;
	}

	UIPanel *ShowPanel(const char *name)
	{
		UIPanel *panel = gUI->GetPanel(name, true);
		gUI->ShowPanel(panel);
		return panel;
	}

	bool IsShown(const char *panelName)
	{
		UIPanel *panel = gUI->GetPanel(panelName, false);
		return panel && gUI->IsPanelShown(panel);
	}

	// A left click in the middle of the element, through the UI manager as the main loop does.
	// False when nothing took the press.
	bool Click(UIArea *element)
	{
		if (!element) {
			ADD_FAILURE() << "no element to click";
			return false;
		}
		SDL_Event event;
		SDL_zero(event);
		event.button.x = element->X() + element->Width() / 2;
		event.button.y = element->Y() + element->Height() / 2;
		event.button.button = SDL_BUTTON_LEFT;
		event.type = SDL_MOUSEBUTTONDOWN;
		bool taken = gUI->HandleEvent(event);
		event.type = SDL_MOUSEBUTTONUP;
		gUI->HandleEvent(event);
		return taken;
	}

	// The text of the message box while it is shown, else "<none>".
	std::string MessageShown()
	{
		UIDialog *box = gUI->GetPanel<UIDialog>("message", false);
		if (!box || !gUI->IsPanelShown(box)) {
			return "<none>";
		}
		UIElement *message = box->GetElement<UIElement>("message");
		return message && message->GetText() ? message->GetText() : "";
	}

	std::vector<GameEvent> events;

private:
	static void RecordEvent(void *self, GameEvent event)
	{
		static_cast<MainMenuFixture *>(self)->events.push_back(event);
	}
};
