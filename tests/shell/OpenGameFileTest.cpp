/*
 * Checks how OpenGameFile replaces the current game, gGame, with one read from a file. The tests
 * look at three things: gGame itself, the opened and closed events collected in sEvents, and the
 * message on the screen. The second argument asks for quiet, which drops the error messages and
 * also refuses a finished game. A network game is turned into a hotseat game, and may first have
 * to wait for the player's answer.
 */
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
	// No game was open before, so there is no closed event ahead of this one.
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
	// Forgets the opening of the current game, so that any event seen below comes from a failed
	// attempt.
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
		// A message left by the case before would be taken for this one's, and the quiet cases
		// expect none.
		HideMessage();
		EXPECT_FALSE(OpenGameFile(c.path, c.quiet));
		// The same object, not merely an equal game: the current one is neither closed nor loaded
		// again.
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
	// The same kind of file is refused when opened quietly; without quiet it opens even though the
	// game is over.
	ASSERT_TRUE(OpenGameFile("finished.sumlet", false));
	EXPECT_FALSE(gGame->IsInProgress());
}

// Played on from where it stands: the player to move sits at this machine, whichever side the
// file was saved by.
TEST_F(OpenGameFileTest, NetworkGameBecomesHotseatForThePlayerToMove)
{
	for (int toMove : { 0, 1 }) {
		Game game(GameKind::Network);
		ASSERT_TRUE(game.StartGame("junior"));
		game.SetTurn((uint32_t)toMove);
		// The file is saved with the other side as the local player, so keeping the saved seat
		// would fail the check. With player 0 to move it says 1, and the opened game must say 0.
		game.SetLocalPlayer(1 - toMove);
		ASSERT_TRUE(game.SaveToFile("network.sumlet"));
		ASSERT_TRUE(OpenGameFile("network.sumlet", false));
		EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
		EXPECT_EQ(toMove, gGame->GetLocalPlayer());
		EXPECT_EQ(toMove, gGame->GetCurrentPlayer());
	}
}

// It would be quick-saved over the Play & Pass game in progress: the player is asked first.
TEST_F(OpenGameFileTest, NetworkGameAsksBeforeTakingTheHotseatQuickSave)
{
	WriteGame("hotseat.sumlet", GameKind::Hotseat);
	WriteGame("network.sumlet", GameKind::Network);
	// The order matters: Cancel must leave no game open, so the second round starts from the same
	// state and Play Here is what opens it.
	for (const char *answer : { "Cancel", "Play Here" }) {
		SCOPED_TRACE(answer);
		// False here means that the question is still open, not that the file is bad; the game
		// opens from the button's click.
		EXPECT_FALSE(OpenGameFile("network.sumlet", false));
		EXPECT_EQ(nullptr, gGame);
		const char *asked = ShownMessage();
		ASSERT_NE(nullptr, asked);
		EXPECT_NE(nullptr, SDL_strstr(asked, "in place of the Play & Pass game"));
		UIPanel *box = gUI->GetPanel("message", false);
		UIElement *button = box->GetElement<UIElement>(SDL_strcmp(answer, "Cancel") == 0 ? "button1" : "button2");
		ASSERT_STREQ(answer, button->GetText());
		button->OnClick();
		EXPECT_EQ(nullptr, ShownMessage());
	}
	ASSERT_NE(nullptr, gGame);
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());

	// Its own quick-save, or none in progress, is taken without a word.
	ASSERT_TRUE(gGame->QuickSave());
	EXPECT_TRUE(OpenGameFile("network.sumlet", false));
	// The hotseat save now holds a finished game, so taking its place loses nothing and no
	// question is asked.
	WriteGame("hotseat.sumlet", GameKind::Hotseat, true);
	EXPECT_TRUE(OpenGameFile("network.sumlet", false));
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
	// Only the address is compared, since the closed game may already be gone.
	EXPECT_EQ(first, sEvents[0].game);
	EXPECT_EQ(GameEvent::Closed, sEvents[0].event);
	EXPECT_EQ(gGame, sEvents[1].game);
	EXPECT_NE(first, gGame);
	EXPECT_EQ(GameEvent::Opened, sEvents[1].event);
	EXPECT_EQ(GameKind::Hotseat, gGame->GetKind());
}

}
