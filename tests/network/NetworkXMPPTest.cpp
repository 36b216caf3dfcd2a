/*
 * Runs several signed-in accounts inside one process against the local XMPP server and checks what
 * the managers do with invitations, turns, faulty messages, lost connections and passwords. Games
 * start between two managers, a turn is sent by one, and the test waits until the other's stored
 * entry shows it, because messages arrive some time after the send. Faulty input goes out as a raw
 * stanza through the sender's client, past the checks of the sending manager. The managers share
 * the current game, the preferences and the queue of announced games, so the order of sign-ins and
 * of reads from the queue matters to the expected values.
 */
#include "game/services/NetworkManagerXMPPMessage.h"
#include "tests/common/CapturedReports.h"
#include "tests/network/NetworkFixture.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

TEST_F(NetworkTest, SignInNeedsTheRightPasswordAndATrustedCertificate)
{
	// Captures the error reports; they are cleared for each case, so the count of one below means
	// one report per failed sign-in.
	CapturedReports reports;
	XmppServer *server = XmppServer::Get();
	struct Case
	{
		// null: the account's real password, so that the certificate is the one thing at fault
		const char *password;
		const char *certificate; // null: the test server's
		const char *reason;
	} cases[] = {
		{ "wrong-password", nullptr, "the address or password was not accepted" },
		{ nullptr, "/etc/ssl/certs/ca-certificates.crt", "certificate is not trusted" },
	};
	for (const Case &c : cases) {
		reports.Clear();
		NetworkManagerXMPP *manager = Make();
		if (c.certificate) {
			manager->SetServer(server->Host().c_str(), server->Port(), c.certificate);
		}
		std::string password = c.password ? c.password : server->Password(Address("alice"));
		// True here means that the attempt has begun, not that it succeeded: it is returned for
		// the wrong password as well, and the outcome shows later in GetSignIn().
		ASSERT_TRUE(manager->SignIn(Address("alice").c_str(), password.c_str()));
		ASSERT_TRUE(WaitFor([manager] { return manager->GetSignIn() == NetworkSignIn::SignedOut; }));
		ASSERT_EQ(reports.All().size(), 1u);
		EXPECT_NE(reports.Last().find(c.reason), std::string::npos) << reports.Last();
		// A failed sign-in must not be remembered; the account is stored once the server has
		// accepted it, as the end of the test shows.
		EXPECT_STREQ(prefs.GetString("Network.Account", ""), "");
		EXPECT_FALSE(manager->IsAvailable());
	}

	NetworkManagerXMPP *alice = SignIn("alice");
	EXPECT_TRUE(alice->IsAvailable());
	EXPECT_STREQ(prefs.GetString("Network.Account", ""), "alice@localhost");
}

TEST_F(NetworkTest, InvitationAndTurnsTravelBothWays)
{
	NetworkManagerXMPP *alice = SignIn("alice");
	NetworkManagerXMPP *bob = SignIn("bob");
	std::string name = StartGame(alice, bob);
	EXPECT_EQ(Entry(alice, name).peer, "bob@localhost");
	EXPECT_EQ(Entry(bob, name).peer, "alice@localhost");
	EXPECT_EQ(Entry(bob, name).localPlayer, 1);

	// Alice moves first, then Bob.
	std::unique_ptr<Game> game = Passed(Entry(alice, name));
	// Bob's entry was at turn 0, so the passed game reaches him as turn 1 and it is his move.
	alice->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([&] { return Entry(bob, name).turn == 1; }));
	EXPECT_EQ(Entry(bob, name).record, Entry(alice, name).record);
	EXPECT_EQ(QueuedGames(), 1u) << "the turn is announced while no game is current";

	// Alice's copy from before Bob's turn is current: a refresh brings it up to the turn held.
	gGame = Passed(Entry(bob, name)).release();
	// Set behind and given the game's name, since the name is what ties the current game to the
	// entry the arriving turn belongs to.
	gGame->SetTurn(0);
	gGame->SetName(name.c_str());
	game = Passed(Entry(bob, name));
	bob->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([&] { return Entry(alice, name).turn == 2; }));
	EXPECT_EQ(Entry(alice, name).record, Entry(bob, name).record);
	EXPECT_EQ(gGame->GetTurn(), 2u) << "the current game of that name is updated in place";
	// Set back once more, so that it is the explicit refresh which has to bring the turn to 2, not
	// the arrival above.
	gGame->SetTurn(1);
	alice->RefreshGame(gGame);
	EXPECT_EQ(gGame->GetTurn(), 2u);
	// Both entries hold an identical record, so the record alone cannot tell whose side this is;
	// the 0 has to come from Alice's manager.
	EXPECT_EQ(gGame->GetLocalPlayer(), 0);
	EXPECT_STREQ(gGame->GetPlayer(1).GetName(), "bob");

	// The games stay on disk: a manager made at the next start knows them.
	NetworkManagerXMPP *later = Make();
	// Bob signed in after Alice, so the one stored account is his. The new manager has not signed
	// in: its account and its games come from what was saved.
	EXPECT_EQ(later->GetAccount(), "bob@localhost");
	EXPECT_EQ(Entry(later, name).turn, 2u);
}

TEST_F(NetworkTest, FaultyMessagesChangeNoGame)
{
	NetworkManagerXMPP *alice = SignIn("alice");
	NetworkManagerXMPP *bob = SignIn("bob");
	NetworkManagerXMPP *carol = SignIn("carol");
	std::string name = StartGame(alice, bob);
	std::unique_ptr<Game> game = Passed(Entry(alice, name));
	alice->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([&] { return Entry(bob, name).turn == 1; }));
	// Called to empty the queue of what the start and the first turn announced; the loop below
	// expects 0 after each faulty message.
	QueuedGames();
	// A copy, to compare with the entry after each message.
	const NetworkGameEntry before = Entry(bob, name);

	// What Bob might get: each a faulty variant of Alice's next real turn.
	GameMessage turn;
	turn.kind = GameMessageKind::Turn;
	turn.name = name;
	turn.turn = 3;
	turn.players[0] = "alice@localhost";
	turn.players[1] = "bob@localhost";
	// Bob holds turn 1. Passed() takes the copy to turn 2 and EndTurn() to turn 3, so the record
	// agrees with the 3 in the message, and the unaltered message can be accepted at the end.
	std::unique_ptr<Game> later = Passed(Entry(bob, name));
	later->EndTurn(0, true, nullptr);
	ASSERT_TRUE(later->Serialize());
	turn.record.assign((const char *)later->GetBuffer(), later->GetSize());

	GameMessage older = turn;
	// Bob holds turn 1 already, so this brings nothing newer.
	older.turn = 1;
	GameMessage damaged = turn;
	damaged.record = damaged.record.substr(0, damaged.record.size() / 2);
	GameMessage wrongTurn = turn;
	// The message now says 5 while its record is at turn 3.
	wrongTurn.turn = 5;
	GameMessage oversized = turn;
	// One byte over the limit, the smallest size that has to be refused.
	oversized.record.assign(kMaxGameRecordBytes + 1, 'x');
	GameMessage unknown = turn;
	unknown.name = "0123456789abcdef";
	GameMessage carolsGame = turn;
	// Here the sender is one of the named players, so comparing the sender with the message is not
	// enough: the players must also match those of the game Bob holds under that name.
	carolsGame.players[0] = "carol@localhost";

	struct Case
	{
		const char *what;
		NetworkManagerXMPP *sender;
		std::string stanza;
	} cases[] = {
		{ "a turn from a third account", carol, BuildGameStanza(turn, "bob@localhost") },
		{ "a game naming the third account", carol, BuildGameStanza(carolsGame, "bob@localhost") },
		{ "an older turn", alice, BuildGameStanza(older, "bob@localhost") },
		{ "a damaged record", alice, BuildGameStanza(damaged, "bob@localhost") },
		{ "a record of another turn", alice, BuildGameStanza(wrongTurn, "bob@localhost") },
		{ "an oversized record", alice, BuildGameStanza(oversized, "bob@localhost") },
		{ "an unknown game", alice, BuildGameStanza(unknown, "bob@localhost") },
		{ "a record that is no base64", alice, [&] {
			std::string text = BuildGameStanza(turn, "bob@localhost");
			// Finds the end of the opening game tag and steps over its two characters to the first
			// character of the text. The eight characters put there replace eight, so the length
			// stays the same, but '!' and '*' are outside the base64 alphabet.
			size_t start = text.find("\">", text.find("<game")) + 2;
			return text.replace(start, 8, "!*not64*");
		}() },
		{ "another namespace", alice, [&] {
			std::string text = BuildGameStanza(turn, "bob@localhost");
			size_t ns = text.find(kGameNamespace);
			return text.replace(ns, SDL_strlen(kGameNamespace), "urn:x-other:game:1");
		}() },
	};
	for (const Case &c : cases) {
		unsigned dropped = bob->GetDroppedCount();
		c.sender->GetClient().Send(c.stanza);
		// Without this wait the checks below would pass simply because the message had not been
		// handled yet.
		ASSERT_TRUE(WaitForMessages(bob, 1)) << c.what;
		EXPECT_EQ(bob->GetDroppedCount(), dropped + 1) << c.what;
		const NetworkGameEntry after = Entry(bob, name);
		EXPECT_EQ(after.turn, before.turn) << c.what;
		EXPECT_EQ(after.record, before.record) << c.what;
		EXPECT_EQ(after.state, before.state) << c.what;
		EXPECT_EQ(QueuedGames(), 0u) << c.what;
		// Still the one game: the message with the unknown name must not create an entry.
		EXPECT_EQ(bob->GetGames()->Newest().size(), 1u) << c.what;
	}

	// The real turn still counts afterwards.
	unsigned dropped = bob->GetDroppedCount();
	// The message all the variants were made from. Its acceptance shows that they were refused for
	// their faults and not for something they share with it.
	alice->GetClient().Send(BuildGameStanza(turn, "bob@localhost"));
	ASSERT_TRUE(WaitForMessages(bob, 1));
	EXPECT_EQ(bob->GetDroppedCount(), dropped);
	EXPECT_EQ(Entry(bob, name).turn, 3u);
}

TEST_F(NetworkTest, DroppedConnectionReconnectsAndDeliversEachTurnOnce)
{
	NetworkManagerXMPP *alice = SignIn("alice");
	NetworkManagerXMPP *bob = SignIn("bob");
	std::string name = StartGame(alice, bob);
	QueuedGames();

	// Bob's connection dies; Alice moves meanwhile, and the server keeps the turn for him.
	bob->GetClient().DropConnection();
	// Alice must not move before the loss is noticed, or her turn would not test delivery after a
	// reconnect.
	ASSERT_TRUE(WaitFor([bob] { return bob->GetSignIn() == NetworkSignIn::Connecting; }));
	// Taken before Alice sends, so the difference at the end counts her two turns, 1 and 3, and
	// nothing from the start of the game.
	unsigned handled = bob->GetHandledCount();
	std::unique_ptr<Game> game = Passed(Entry(alice, name));
	alice->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([bob] { return bob->GetSignIn() == NetworkSignIn::SignedIn; }));
	ASSERT_TRUE(WaitFor([&] { return Entry(bob, name).turn == 1; }));

	// Bob's turn is sent while his own connection is down: it goes out once he is back.
	bob->GetClient().DropConnection();
	ASSERT_TRUE(WaitFor([bob] { return bob->GetSignIn() == NetworkSignIn::Connecting; }));
	game = Passed(Entry(bob, name));
	bob->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([&] { return Entry(alice, name).turn == 2; }));

	// A last turn behind them shows that each counted once: Bob's sign-in sent his last turn again
	// (in case the dying connection had lost it), and Alice dropped the copy she had.
	game = Passed(Entry(alice, name));
	alice->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([&] { return Entry(bob, name).turn == 3; }));
	// Turns 1 and 3, once each; a second delivery of turn 1 would make it 3.
	EXPECT_EQ(bob->GetHandledCount(), handled + 2);
	EXPECT_EQ(bob->GetDroppedCount(), 0u);
	// Both outcomes are right: 0 when the turn sent again was the first copy to reach her, 1 when
	// she had it already.
	EXPECT_LE(alice->GetDroppedCount(), 1u);
	// Announced once each: Bob's two turns and Alice's one (both sides share this process's queue).
	EXPECT_EQ(QueuedGames(), 3u);
}

TEST_F(NetworkTest, ATurnThatNeverLeftIsSentAgainAtTheNextSignIn)
{
	NetworkManagerXMPP *alice = SignIn("alice");
	NetworkManagerXMPP *bob = SignIn("bob");
	std::string name = StartGame(alice, bob);
	QueuedGames();

	// Alice's program ends between keeping her turn and sending it.
	alice->GetClient().Stop();
	// With the client stopped, SendTurn() can still keep the turn in Alice's entry, which is
	// checked next, but nothing reaches Bob.
	std::unique_ptr<Game> game = Passed(Entry(alice, name));
	alice->SendTurn(game.get());
	EXPECT_EQ(Entry(alice, name).turn, 1u);
	// Alice's manager was made first, so it is the first in the list. The pointer alice must not
	// be used from here on.
	managers.erase(managers.begin());

	// Started again, she signs in, and the turn goes out.
	NetworkManagerXMPP *again = Make();
	// The password is not kept between runs, so a remembered account waits for it instead of
	// signing in by itself.
	EXPECT_EQ(again->GetSignIn(), NetworkSignIn::NeedsPassword);
	// The address is given in full because the stored account is that of the last sign-in, which
	// was Bob's.
	ASSERT_TRUE(again->SignIn("alice@localhost", XmppServer::Get()->Password("alice@localhost").c_str()));
	ASSERT_TRUE(WaitFor([&] { return Entry(bob, name).turn == 1; }));
	EXPECT_EQ(QueuedGames(), 1u);
	EXPECT_EQ(bob->GetDroppedCount(), 0u);
}

// One invitation more than the limit is sent: of 51, 50 become games and the last is dropped,
// while all 51 count as handled.
TEST_F(NetworkTest, InvitationsWaitingForAnAnswerAreBounded)
{
	NetworkManagerXMPP *bob = SignIn("bob");
	NetworkManagerXMPP *carol = SignIn("carol");
	Game game(GameKind::Network);
	ASSERT_TRUE(game.StartGame("junior"));
	ASSERT_TRUE(game.Serialize());
	GameMessage invite;
	invite.kind = GameMessageKind::Invite;
	invite.players[0] = "carol@localhost";
	invite.players[1] = "bob@localhost";
	invite.record.assign((const char *)game.GetBuffer(), game.GetSize());
	const unsigned count = 51;
	unsigned handled = bob->GetHandledCount();
	for (unsigned i = 0; i < count; ++i) {
		// A fresh name for each, so that none is taken for a repeat of an earlier invitation; the
		// record can be shared.
		invite.name = NewGameName();
		carol->GetClient().Send(BuildGameStanza(invite, "bob@localhost"));
	}
	ASSERT_TRUE(WaitFor([&] { return bob->GetHandledCount() >= handled + count; }));
	EXPECT_EQ(bob->GetGames()->Newest().size(), 50u);
	EXPECT_EQ(bob->GetDroppedCount(), 1u);
}

// Every file under path, read whole.
void ReadTree(const std::string &path, std::string &all)
{
	// A path that does not open as a directory is read as a file. One that cannot be read either
	// adds nothing to the text.
	DIR *dir = opendir(path.c_str());
	if (!dir) {
		std::ifstream file(path, std::ios::binary);
		std::stringstream text;
		text << file.rdbuf();
		all += text.str();
		return;
	}
	while (dirent *entry = readdir(dir)) {
		std::string name = entry->d_name;
		// Following "." or ".." would recurse without end or leave the tree.
		if (name != "." && name != "..") {
			ReadTree(path + "/" + name, all);
		}
	}
	closedir(dir);
}

// Outside the test because SDL takes a plain function for its log output, which cannot capture a
// local string.
std::string sLog;
// The line break keeps messages apart, so that a search cannot match across the end of one and the
// start of the next.
void KeepLog(void *, int, SDL_LogPriority, const char *message)
{
	sLog += message;
	sLog += '\n';
}

TEST_F(NetworkTest, PasswordIsNeverInThePreferencesOrTheLog)
{
	SDL_LogOutputFunction previous;
	void *previousData;
	SDL_LogGetOutputFunction(&previous, &previousData);
	SDL_LogSetOutputFunction(KeepLog, nullptr);
	// Lowers the threshold for all categories, so that even the most detailed messages are
	// searched.
	SDL_LogSetAllPriority(SDL_LOG_PRIORITY_VERBOSE);
	sLog.clear();

	NetworkManagerXMPP *alice = SignIn("alice");
	NetworkManagerXMPP *bob = SignIn("bob");
	std::string name = StartGame(alice, bob);
	// Reconnecting signs in again without asking for the password, one more occasion on which it
	// could reach the log.
	bob->GetClient().DropConnection();
	ASSERT_TRUE(WaitFor([bob] { return bob->GetSignIn() == NetworkSignIn::SignedIn; }));
	// A wrong password too: it is no more shown than the right one.
	NetworkManagerXMPP *wrong = Make();
	ASSERT_TRUE(wrong->SignIn("carol@localhost", "not-carols-password-123"));
	ASSERT_TRUE(WaitFor([wrong] { return wrong->GetSignIn() == NetworkSignIn::SignedOut; }));
	// Done before the log function is restored and the files are read, so that whatever the
	// managers log or save while they are destroyed is searched too.
	managers.clear();
	SDL_LogSetOutputFunction(previous, previousData);
	SDL_LogResetPriorities();

	std::string files;
	ReadTree(fileSystem.WriteDir(), files);
	// This and the next check guard the searches below, which would also succeed on empty text.
	EXPECT_NE(files.find("alice@localhost"), std::string::npos) << "the account is remembered";
	EXPECT_NE(sLog.find("signed in as alice@localhost"), std::string::npos) << "the log was captured";
	for (const char *user : { "alice", "bob" }) {
		std::string password = XmppServer::Get()->Password(Address(user));
		EXPECT_EQ(files.find(password), std::string::npos) << user;
		EXPECT_EQ(sLog.find(password), std::string::npos) << user;
	}
	EXPECT_EQ(sLog.find("not-carols-password-123"), std::string::npos);
}

} // namespace

namespace {

// The game of entry's record as it stands (a copy).
std::unique_ptr<Game> Record(const NetworkGameEntry &entry)
{
	// The kind given here does not matter: reading the record replaces it.
	std::unique_ptr<Game> game(new Game(kPlaceholderGameKind));
	// EXPECT and not ASSERT, which returns without a value and so cannot be used in a function
	// that returns one.
	EXPECT_EQ(game->Deserialize(entry.record.data(), (uint32_t)entry.record.size(), true), Ok);
	return game;
}

TEST_F(NetworkTest, DeclinedOrResignedGamesEndOnBothSides)
{
	NetworkManagerXMPP *alice = SignIn("alice");
	NetworkManagerXMPP *bob = SignIn("bob");

	// Declined: the invitation ends as if Bob had resigned before the first move.
	unsigned bobHandled = bob->GetHandledCount();
	ASSERT_TRUE(alice->Invite("bob@localhost", "junior"));
	std::string declined = NewestGame(alice);
	// Bob can answer once his manager has handled the invitation; before that he has no game of
	// this name.
	ASSERT_TRUE(WaitFor([&] { return bob->GetHandledCount() > bobHandled; }));
	ASSERT_TRUE(bob->Answer(declined, false));
	ASSERT_TRUE(WaitFor([&] { return Entry(alice, declined).state == NetworkGameState::Over; }));
	EXPECT_EQ(Entry(bob, declined).state, NetworkGameState::Over);
	EXPECT_TRUE(Record(Entry(alice, declined))->GetPlayer(1).IsResigned());
	// Opening may fail or succeed, but it must not yield a game that can be played. gGame is
	// looked at only after a successful Open().
	EXPECT_FALSE(alice->Open(declined) && gGame->IsInProgress());
	MakeCurrentGame(nullptr);

	// Resigned in play: both sides hold the same finished game, Alice the winner.
	std::string name = StartGame(alice, bob);
	std::unique_ptr<Game> game = Passed(Entry(alice, name));
	alice->SendTurn(game.get());
	ASSERT_TRUE(WaitFor([&] { return Entry(bob, name).turn == 1; }));
	QueuedGames();
	// At turn 1 it is Bob's move, so he resigns as the player to move, and player 0, Alice, wins.
	ASSERT_TRUE(bob->Resign(name));
	ASSERT_TRUE(WaitFor([&] { return Entry(alice, name).state == NetworkGameState::Over; }));
	std::unique_ptr<Game> aliceSide = Record(Entry(alice, name));
	std::unique_ptr<Game> bobSide = Record(Entry(bob, name));
	EXPECT_FALSE(aliceSide->IsInProgress());
	EXPECT_TRUE(aliceSide->GetPlayer(1).IsResigned());
	EXPECT_EQ(aliceSide->GetWinner(), 0);
	EXPECT_EQ(bobSide->GetWinner(), 0);
	for (int player = 0; player < 2; ++player) {
		EXPECT_EQ(aliceSide->GetPlayer(player).GetScore(), bobSide->GetPlayer(player).GetScore());
	}
	EXPECT_EQ(QueuedGames(), 1u) << "Alice hears of it";

	// Over is over: a later turn of the finished game counts for nothing.
	unsigned dropped = alice->GetDroppedCount();
	// Sent through the client, so that the message leaves although Bob's own game is over.
	bob->GetClient().Send(BuildGameStanza([&] {
		GameMessage turn;
		turn.kind = GameMessageKind::Turn;
		turn.name = name;
		turn.turn = 2;
		turn.players[0] = "alice@localhost";
		turn.players[1] = "bob@localhost";
		return turn;
	}(), "alice@localhost"));
	ASSERT_TRUE(WaitForMessages(alice, 1));
	EXPECT_EQ(alice->GetDroppedCount(), dropped + 1);
}

} // namespace
