#pragma once

// The game UI of the data archive, with helpers that write saved games and record what the
// current game tells its callback.

#include "tests/ui/GameUITest.h"

#include "game/model/Game.h"
#include "screenlib/UIElement.h"

#include <vector>

struct GameEventRecord
{
	Game *game;	// gGame when the event arrived
	GameEvent event;
};

class ShellGameTest : public GameUITest
{
protected:
	void SetUp() override
	{
		GameUITest::SetUp();
		StartUI();
		sEvents.clear();
		SetGameEventCallback(new FunctionGameEventCallback(Record, nullptr));
	}

	void TearDown() override
	{
		delete gGame;
		gGame = nullptr;
		SetGameEventCallback(nullptr);
		GameUITest::TearDown();
	}

	// Saves a started game of that kind as path in the write directory; finished: after a resignation.
	void WriteGame(const char *path, GameKind kind, bool finished = false)
	{
		Game game(kind);
		ASSERT_TRUE(game.StartGame("junior"));
		if (finished) {
			game.Resign(0);
			ASSERT_FALSE(game.IsInProgress());
		}
		ASSERT_TRUE(game.SaveToFile(path));
	}

	// The text of the message box, or null when it isn't showing.
	const char *ShownMessage()
	{
		UIPanel *message = gUI->GetPanel("message", false);
		if (!message || !gUI->IsPanelShown(message)) {
			return nullptr;
		}
		UIElement *text = message->GetElement<UIElement>("message");
		return text ? text->GetText() : nullptr;
	}

	static std::vector<GameEventRecord> sEvents;

private:
	static void Record(void *, GameEvent event)
	{
		sEvents.push_back({ gGame, event });
	}
};

inline std::vector<GameEventRecord> ShellGameTest::sEvents;
