#include "tests/shell/ShellGameTest.h"

#include "game/shell/OpenGameFile.h"

namespace {

using OpenGameFileTest = ShellGameTest;

TEST_F(OpenGameFileTest, OpensASavedGame)
{
	WriteGame("solo.sumlet", GameKind::Solo);
	ASSERT_TRUE(OpenGameFile("solo.sumlet", false));
	ASSERT_NE(nullptr, gGame);
	EXPECT_EQ(GameKind::Solo, gGame->GetKind());
	EXPECT_TRUE(gGame->IsInProgress());
	ASSERT_EQ(1u, sEvents.size());
	EXPECT_EQ(gGame, sEvents[0].game);
	EXPECT_EQ(GameEvent::Opened, sEvents[0].event);
	EXPECT_EQ(nullptr, ShownMessage());
}

TEST_F(OpenGameFileTest, OpensAFileOutsideTheDataFiles)
{
	WriteGame("hotseat.sumlet", GameKind::Hotseat);
	// An absolute path is no path of the virtual file system: it is opened as a plain file.
	ASSERT_TRUE(OpenGameFile(fileSystem.RealPath("hotseat.sumlet").c_str(), false));
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
}

TEST_F(OpenGameFileTest, FailuresLeaveTheCurrentGame)
{
	WriteGame("current.sumlet", GameKind::Solo);
	ASSERT_TRUE(OpenGameFile("current.sumlet", false));
	Game *current = gGame;
	sEvents.clear();
	WriteText("corrupt.sumlet", "not a saved game at all");
	WriteText("empty.sumlet", "");
	WriteGame("finished.sumlet", GameKind::Solo, true);

	struct Case
	{
		const char *path;
		bool quiet;
		const char *message;
	};
	const Case cases[] = {
		{ "missing.sumlet", false, "Couldn't open game!" },
		{ "missing.sumlet", true, nullptr },
		{ "corrupt.sumlet", false, "Couldn't load game!" },
		{ "corrupt.sumlet", true, nullptr },
		{ "empty.sumlet", false, "Couldn't load game!" },
		// A quick-save is only worth resuming while it is being played.
		{ "finished.sumlet", true, nullptr },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(std::string(c.path) + (c.quiet ? " quietly" : ""));
		HideMessage();
		EXPECT_FALSE(OpenGameFile(c.path, c.quiet));
		EXPECT_EQ(current, gGame);
		EXPECT_TRUE(sEvents.empty());
		if (c.message) {
			EXPECT_STREQ(c.message, ShownMessage());
		} else {
			EXPECT_EQ(nullptr, ShownMessage());
		}
	}
}

TEST_F(OpenGameFileTest, FinishedGameOpensWhenAskedFor)
{
	WriteGame("finished.sumlet", GameKind::Solo, true);
	ASSERT_TRUE(OpenGameFile("finished.sumlet", false));
	EXPECT_FALSE(gGame->IsInProgress());
}

TEST_F(OpenGameFileTest, NetworkGameBecomesHotseat)
{
	WriteGame("network.sumlet", GameKind::Network);
	ASSERT_TRUE(OpenGameFile("network.sumlet", false));
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
}

TEST_F(OpenGameFileTest, ReplacedGameIsClosedBeforeTheNewOneOpens)
{
	WriteGame("first.sumlet", GameKind::Solo);
	WriteGame("second.sumlet", GameKind::Hotseat);
	ASSERT_TRUE(OpenGameFile("first.sumlet", false));
	Game *first = gGame;
	sEvents.clear();
	ASSERT_TRUE(OpenGameFile("second.sumlet", true));
	ASSERT_EQ(2u, sEvents.size());
	EXPECT_EQ(first, sEvents[0].game);
	EXPECT_EQ(GameEvent::Closed, sEvents[0].event);
	EXPECT_EQ(gGame, sEvents[1].game);
	EXPECT_NE(first, gGame);
	EXPECT_EQ(GameEvent::Opened, sEvents[1].event);
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
}

}
