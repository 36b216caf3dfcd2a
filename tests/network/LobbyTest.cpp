// The lobby over a signed-in account of the local server, on the game's own screens: an
// invitation that arrives is listed and accepted, a turn that arrives shows as the player's turn,
// "Play" opens the game, and the sign-in form is there again after "Sign out".

#include "game/model/Game.h"
#include "game/services/NetworkManagerXMPP.h"
#include "game/services/NetworkManagerXMPPMessage.h"
#include "game/ui/SumletUI.h"
#include "game/ui/lobby/LobbyDialogDelegate.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIPanel.h"
#include "tests/network/GameProcess.h"
#include "tests/network/XmppServer.h"
#include "utils/Prefs.h"

#include <SDL.h>

#include <ftw.h>
#include <stdlib.h>

namespace {

// Called by nftw for each entry of the tree. The result of remove is ignored and 0 returned,
// because any other value would end the walk and leave the rest of the tree behind.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
	remove(path);
	return 0;
}

class LobbyTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		REQUIRE_XMPP_SERVER();
		// mkdtemp writes the final name over the X's in place, so this must be a writable array
		// and not a pointer to a literal.
		char pattern[] = "/tmp/sumlet-lobby-XXXXXX";
		ASSERT_TRUE(mkdtemp(pattern));
		directory = pattern;
		// Where a game process finds the local server.
		XmppServer *server = XmppServer::Get();
		// These must be set before process.Start. The last argument 1 replaces values left by an
		// earlier test in the same run.
		setenv("SUMLET_XMPP_HOST", server->Host().c_str(), 1);
		setenv("SUMLET_XMPP_PORT", std::to_string(server->Port()).c_str(), 1);
		setenv("SUMLET_XMPP_TRUST_CERT", server->Certificate().c_str(), 1);
		ASSERT_TRUE(process.Start(directory, "alice@localhost", XmppServer::Get()->Password("alice@localhost")));
		bob.Start(Account("bob@localhost"));
		// Bob's client lives in this same program, so the wait runs the game's main loop
		// meanwhile. No test body starts before he can send.
		ASSERT_TRUE(process.RunUntil([this] { return bob.IsSignedIn(); }));
		gNetwork->ShowLobby();
		UIPanel *panel = gUI->GetPanel("lobby", false);
		ASSERT_NE(panel, nullptr);
		// The cast is unchecked: it relies on the "lobby" panel having a LobbyDialogDelegate as
		// its delegate.
		lobby = static_cast<LobbyDialogDelegate *>(panel->GetDelegate());
		lobbyPanel = panel;
	}

	void TearDown() override
	{
		// GoogleTest runs TearDown even when SetUp ended early, so this can reach a client that
		// was never started.
		bob.Stop();
		// An empty name means SetUp ended before the directory was made, hence before
		// process.Start, so there is nothing to stop or delete.
		if (!directory.empty()) {
			process.Stop();
			// FTW_DEPTH visits a directory after its contents, so it is empty when remove gets it.
			// FTW_PHYS keeps the walk from following symbolic links out of the tree.
			nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
		}
	}

	static XmppAccount Account(const char *address)
	{
		XmppAccount account;
		XmppServer *server = XmppServer::Get();
		account.address = address;
		account.password = server->Password(address);
		account.host = server->Host();
		account.port = server->Port();
		account.trustedCertificate = server->Certificate();
		return account;
	}

	// Bob's message to Alice about game name at turn, with the record of game.
	void SendFromBob(GameMessageKind kind, const std::string &name, Game &game)
	{
		GameMessage message;
		message.kind = kind;
		message.name = name;
		message.turn = game.GetTurn();
		// The order gives the player numbers: Bob is 0 and Alice 1, which is why the opened game
		// is expected to have local player 1.
		message.players[0] = "bob@localhost";
		message.players[1] = "alice@localhost";
		// Serialize fills the buffer that the next line copies. A failure here returns only from
		// this helper; the calling test goes on.
		ASSERT_TRUE(game.Serialize());
		// The length is passed because the record is binary and may hold zero bytes.
		message.record.assign((const char *)game.GetBuffer(), game.GetSize());
		bob.Send(BuildGameStanza(message, "alice@localhost"));
	}

	// The row must exist. A null text becomes an empty string, since a std::string can't be made
	// from null.
	std::string RowText(int row) const
	{
		const char *text = lobby->GetRows()[(unsigned)row].text->GetText();
		return text ? text : "";
	}

	// A missing element counts as not shown, so an expectation of false also holds when the panel
	// has no element of that name.
	bool Shown(UIElement *element) const { return element && element->IsShown(); }

	std::string directory;
	GameProcess process;
	XmppClient bob{ nullptr, nullptr };
	LobbyDialogDelegate *lobby = nullptr;
	UIPanel *lobbyPanel = nullptr;
};

TEST_F(LobbyTest, ListsInvitationsAndTurnsAndOpensTheGame)
{
	ASSERT_TRUE(gUI->IsPanelShown(lobbyPanel));
	NetworkManagerXMPP *network = process.Network();
	EXPECT_STREQ(lobbyPanel->GetElement<UIElement>("status")->GetText(), "Signed in as alice@localhost");
	EXPECT_FALSE(Shown(lobbyPanel->GetElement<UIElement>("signin")));
	EXPECT_TRUE(Shown(lobbyPanel->GetElement<UIElement>("top_bar"))) << "the rule heads the list";

	Game game(GameKind::Network);
	ASSERT_TRUE(game.StartGame("junior"));
	const std::string name = NewGameName();
	game.SetName(name.c_str());
	SendFromBob(GameMessageKind::Invite, name, game);
	ASSERT_TRUE(process.RunUntil([&] { return lobby->GetShown().size() == 1; }));
	EXPECT_EQ(RowText(0), "bob invites you to a game");
	const LobbyDialogDelegate::GameRow &row = lobby->GetRows()[0];
	EXPECT_TRUE(Shown(row.accept));
	EXPECT_FALSE(Shown(row.play));

	lobby->OnAction(row.accept, "lobby_accept");
	EXPECT_EQ(network->GetGames()->Find(name)->state, NetworkGameState::Playing);
	EXPECT_EQ(RowText(0), "bob's turn");
	EXPECT_TRUE(Shown(row.play));
	EXPECT_TRUE(Shown(row.resign));
	EXPECT_STREQ(row.resign->GetText(), "Resign");

	// Bob passes in the test's own copy of the game, which hands the turn to Alice; the message
	// then carries the new turn number and record.
	game.EndTurn(0, true, nullptr);
	SendFromBob(GameMessageKind::Turn, name, game);
	ASSERT_TRUE(process.RunUntil([&] { return RowText(0) == "Your turn against bob"; }));

	lobby->OnAction(row.play, "lobby_play");
	ASSERT_NE(gGame, nullptr);
	EXPECT_EQ(gGame->GetName(), name);
	EXPECT_EQ(gGame->GetLocalPlayer(), 1);
	EXPECT_STREQ(gGame->GetPlayer(0).GetName(), "bob");
	EXPECT_FALSE(gUI->IsPanelShown(lobbyPanel)) << "opening the game puts the lobby away";
}

// Before bob answers there is no game to resign: the row offers to take the invitation back.
TEST_F(LobbyTest, AnUnansweredInvitationIsWithdrawnNotResigned)
{
	NetworkManagerXMPP *network = process.Network();
	ASSERT_TRUE(network->Invite("bob@localhost", "junior"));
	ASSERT_TRUE(process.RunUntil([&] { return lobby->GetShown().size() == 1; }));
	// Invite picks the game's name itself, so the test learns it from the lobby's list.
	const std::string name = lobby->GetShown()[0];
	ASSERT_EQ(network->GetGames()->Find(name)->state, NetworkGameState::Inviting);
	const LobbyDialogDelegate::GameRow &row = lobby->GetRows()[0];
	ASSERT_TRUE(Shown(row.resign));
	EXPECT_STREQ(row.resign->GetText(), "Withdraw");

	// The action only raises the question; the test doesn't answer it.
	lobby->OnAction(row.resign, "lobby_resign");
	UIPanel *message = gUI->GetPanel("message", false);
	ASSERT_TRUE(message && gUI->IsPanelShown(message));
	EXPECT_STREQ(message->GetElement<UIElement>("message")->GetText(),
		"Are you sure you want to withdraw this invitation?");
}

TEST_F(LobbyTest, SignOutForgetsTheAccountAndOffersTheSignIn)
{
	lobby->OnAction(lobbyPanel->GetElement<UIElement>("sign_out"), "lobby_sign_out");
	// Whatever the closed session posted on its way out is handled first.
	const Uint32 type = gNetwork->GetEventType();
	// With a null buffer, SDL_PEEKEVENT counts the queued events of this one type without removing
	// them, so the loop steps until the game has taken them all.
	ASSERT_TRUE(process.RunUntil([type] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type) == 0; }));
	EXPECT_STREQ(gPrefs->GetString("Network.Account", ""), "");
	EXPECT_TRUE(Shown(lobbyPanel->GetElement<UIElement>("signin")));
	EXPECT_FALSE(Shown(lobbyPanel->GetElement<UIElement>("top_bar"))) << "no rule across the sign-in form";
	EXPECT_FALSE(Shown(lobbyPanel->GetElement<UIElement>("newgame")));
	EXPECT_STREQ(lobbyPanel->GetElement<UIElement>("status")->GetText(), "Sign in with your XMPP account");
	EXPECT_FALSE(process.Network()->IsAvailable()) << "the menu hides the network button again";

	// The password shows as stars only.
	UIElementEditbox *password = lobbyPanel->GetElement<UIElementEditbox>("password");
	ASSERT_NE(password, nullptr);
	password->SetText("hunter2");
	EXPECT_STREQ(password->GetText(), "hunter2");
	// GetText goes by the pointer's static type: the edit box's own returns what was typed, the
	// base class's what is displayed, here seven stars for seven characters.
	EXPECT_STREQ(static_cast<UIElement *>(password)->GetText(), "*******");
}

} // namespace
