/*
 * Covers the ways a saved game opens without a menu: ResumeQuickSave follows the QuickSave
 * preference, while OpenDroppedFiles and PumpEvents take dropped files from SDL's event queue. The
 * tests write saved games, then check gGame, the preferences file and the recorded game events.
 * The queue and the game, network and preference globals belong to the whole process, so leftovers
 * from one test would reach the next.
 */
#include "tests/shell/ShellGameTest.h"

#include "game/services/NetworkManagerSimple.h"
#include "game/shell/MainLoop.h"
#include "game/shell/StartupGames.h"

#include <algorithm>
#include <vector>

namespace {

class StartupGamesTest : public ShellGameTest
{
protected:
	void TearDown() override
	{
		// Goes before the base class's teardown, since the manager was built with gUI.
		delete gNetwork;
		gNetwork = nullptr;
		SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
		ShellGameTest::TearDown();
	}

	// The preferences file as it was last written.
	std::string PrefsFile() { return fileSystem.ReadFile("prefs.txt"); }

	// Pushes a drop event with its own copy of file; returns that copy.
	static char *PushDrop(const char *file, Uint32 type = SDL_DROPFILE)
	{
		SDL_Event event = {};
		event.type = type;
		// The handler of a drop event releases its file with SDL_free, so the copy has to come
		// from SDL's allocator.
		event.drop.file = SDL_strdup(file);
		EXPECT_EQ(1, SDL_PushEvent(&event));
		// Once the event has been handled, this pointer is good only for comparing addresses.
		return event.drop.file;
	}
};

// Records which memory SDL_free gives back while it exists.
class FreeWatch
{
public:
	FreeWatch()
	{
		// SDL sets its four memory functions together, so the other three are kept to be passed
		// back unchanged.
		SDL_GetMemoryFunctions(&m_malloc, &m_calloc, &m_realloc, &sFree);
		sFreed.clear();
		SDL_SetMemoryFunctions(m_malloc, m_calloc, m_realloc, Free);
	}
	~FreeWatch() { SDL_SetMemoryFunctions(m_malloc, m_calloc, m_realloc, sFree); }

	static bool Freed(void *memory) { return std::find(sFreed.begin(), sFreed.end(), memory) != sFreed.end(); }

private:
	static void Free(void *memory)
	{
		// The vector allocates through C++, not SDL, so recording doesn't call back into this
		// function.
		sFreed.push_back(memory);
		sFree(memory);
	}

	SDL_malloc_func m_malloc;
	SDL_calloc_func m_calloc;
	SDL_realloc_func m_realloc;
	// Static because SDL's free hook gets no user data. A second watch alive at the same time
	// would store Free itself here and recurse without end.
	static inline SDL_free_func sFree;
	static inline std::vector<void *> sFreed;
};

TEST_F(StartupGamesTest, QuickSaveIsClearedBeforeItIsOpened)
{
	WriteGame("solo.sumlet", GameKind::Solo);
	WriteGame("hotseat.sumlet", GameKind::Hotseat, true);
	WriteText("tutorial.sumlet", "damaged");
	WriteGame("old-tutorial.sumlet", GameKind::Tutorial);
	struct Case
	{
		const char *quickSave;	// null: no such key
		bool opens;
	};
	const Case cases[] = {
		{ "solo.sumlet", true },
		{ "hotseat.sumlet", false },	// finished: dropped silently
		{ "tutorial.sumlet", false },	// corrupt: silently, and never again
		{ "old-tutorial.sumlet", false }, // a tutorial starts from the menu, never resumed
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
		// The emptied key is already in the file, so a save that can't be opened isn't tried again
		// at the next start.
		EXPECT_FALSE(gPrefs->IsChanged());
		EXPECT_EQ("QuickSave=\r\n", PrefsFile());
	}
}

TEST_F(StartupGamesTest, NetworkQuickSaveShowsTheLobby)
{
	NetworkManagerSimple *network = new NetworkManagerSimple(gUI);
	gNetwork = network;
	// This value leads to the lobby; it is not treated as the name of a saved game.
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
	// The game saved as Network comes back as Hotseat.
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
	ASSERT_EQ(3u, sEvents.size());
	EXPECT_EQ(GameEvent::Opened, sEvents[0].event);
	EXPECT_EQ(GameEvent::Closed, sEvents[1].event);
	// Closed arrived while gGame still pointed to the first game.
	EXPECT_EQ(sEvents[0].game, sEvents[1].game);
	EXPECT_EQ(GameEvent::Opened, sEvents[2].event);
	EXPECT_EQ(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_DROPFILE, SDL_DROPFILE));
}

TEST_F(StartupGamesTest, PumpOpensDropsAndStopsOnQuit)
{
	WriteGame("dropped.sumlet", GameKind::Solo);
	// Makes sure the false checked below comes from the quit event.
	SetRunning(true);
	FreeWatch watch;
	char *file = PushDrop("dropped.sumlet");
	// Text dragged onto the window opens nothing, and its copy is not kept either.
	char *text = PushDrop("some words", SDL_DROPTEXT);
	SDL_Event quit = {};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	// One call works through the whole queue, so the drop ahead of the quit still opens its game.
	PumpEvents();
	EXPECT_NE(nullptr, gGame);
	EXPECT_FALSE(IsRunning());
	EXPECT_TRUE(FreeWatch::Freed(file));
	EXPECT_TRUE(FreeWatch::Freed(text));
}

}
