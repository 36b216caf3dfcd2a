#include "tests/shell/ShellGameTest.h"

#include "game/services/NetworkManagerSimple.h"
#include "game/shell/MainLoop.h"
#include "game/shell/StartupGames.h"

namespace {

class StartupGamesTest : public ShellGameTest
{
protected:
	void TearDown() override
	{
		delete gNetwork;
		gNetwork = nullptr;
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
		ShellGameTest::TearDown();
	}

	// The preferences file as it was last written.
	std::string PrefsFile() { return fileSystem.ReadFile("prefs.txt"); }

	static void PushDrop(const char *file)
	{
		SDL_Event event = {};
		event.type = SDL_DROPFILE;
		event.drop.file = SDL_strdup(file);
		ASSERT_EQ(1, SDL_PushEvent(&event));
	}
};

TEST_F(StartupGamesTest, QuickSaveIsClearedBeforeItIsOpened)
{
	WriteGame("solo.sumlet", GameKind::Solo);
	WriteGame("hotseat.sumlet", GameKind::Hotseat, true);
	WriteText("tutorial.sumlet", "damaged");
	struct Case
	{
		const char *quickSave;	// null: no such key
		bool opens;
	};
	const Case cases[] = {
		{ "solo.sumlet", true },
		{ "hotseat.sumlet", false },	// finished: dropped silently
		{ "tutorial.sumlet", false },	// corrupt: silently, and never again
		{ "missing.sumlet", false },
		{ "", false },
		{ nullptr, false },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.quickSave ? c.quickSave : "no key");
		delete gGame;
		gGame = nullptr;
		delete gPrefs;
		gPrefs = new Prefs("prefs.txt");
		if (c.quickSave) {
			gPrefs->SetString("QuickSave", c.quickSave);
		}
		ResumeQuickSave();
		EXPECT_EQ(c.opens, gGame != nullptr);
		EXPECT_EQ(nullptr, ShownMessage());
		EXPECT_FALSE(gPrefs->IsChanged());
		EXPECT_EQ("QuickSave=\r\n", PrefsFile());
	}
}

TEST_F(StartupGamesTest, NetworkQuickSaveShowsTheLobby)
{
	NetworkManagerSimple *network = new NetworkManagerSimple(gUI);
	gNetwork = network;
	gPrefs->SetString("QuickSave", "network");
	ResumeQuickSave();
	EXPECT_EQ(nullptr, gGame);
	// The lobby of a platform without network play only remembers it was entered.
	EXPECT_STREQ("network", gPrefs->GetString("QuickSave"));
}

TEST_F(StartupGamesTest, LongQuickSaveNameIsCutToTheBuffer)
{
	gPrefs->SetString("QuickSave", std::string(300, 'x').c_str());
	ResumeQuickSave();
	EXPECT_EQ(nullptr, gGame);
	EXPECT_EQ("QuickSave=\r\n", PrefsFile());
}

TEST_F(StartupGamesTest, QueuedDropsOpenInOrder)
{
	WriteGame("first.sumlet", GameKind::Solo);
	WriteGame("second.sumlet", GameKind::Network);
	PushDrop("first.sumlet");
	PushDrop("second.sumlet");
	OpenDroppedFiles();
	ASSERT_NE(nullptr, gGame);
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
	ASSERT_EQ(3u, sEvents.size());
	EXPECT_EQ(GameEvent::Opened, sEvents[0].event);
	EXPECT_EQ(GameEvent::Closed, sEvents[1].event);
	EXPECT_EQ(sEvents[0].game, sEvents[1].game);
	EXPECT_EQ(GameEvent::Opened, sEvents[2].event);
	EXPECT_EQ(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_DROPFILE, SDL_DROPFILE));
}

TEST_F(StartupGamesTest, PumpOpensDropsAndStopsOnQuit)
{
	WriteGame("dropped.sumlet", GameKind::Solo);
	SetRunning(true);
	PushDrop("dropped.sumlet");
	SDL_Event quit = {};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	PumpEvents();
	EXPECT_NE(nullptr, gGame);
	EXPECT_FALSE(IsRunning());
}

}
