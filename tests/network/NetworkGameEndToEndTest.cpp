// Two game processes, Alice and Bob, play a whole game over the local server: the invitation,
// turns both ways, Bob offline (his process ended) while Alice moves, and the end on both sides.
// Each side is this test program run again as NetworkPlayer.DISABLED_PlaysItsSide with its role
// in the environment; it leaves its turns and its final record in a shared directory.

#include "game/model/Game.h"
#include "game/model/GameHistory.h"
#include "game/model/MoveData.h"
#include "game/services/NetworkManagerXMPP.h"
#include "tests/network/GameProcess.h"
#include "tests/network/NetworkFixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char **environ;

namespace {

// Alice's moves are turns 0, 2, 4, ...; Bob ends his first process after his second move (turn 3)
// and starts again once Alice has moved meanwhile (turn 4, ending at turn 5).
const uint32_t kBobOfflineAfterTurn = 4;
const uint32_t kAliceMovesWhileBobIsAway = 5;

std::string ReadFile(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

// Replaces path whole, so that a reader never sees half of it.
void WriteFile(const std::string &path, const std::string &content)
{
	std::string temporary = path + ".tmp";
	{
		std::ofstream file(temporary, std::ios::binary);
		file << content;
	}
	rename(temporary.c_str(), path.c_str());
}

std::string Env(const char *name)
{
	const char *value = getenv(name);
	return value ? value : "";
}

std::string AccountPassword(const std::string &accounts, const std::string &address)
{
	std::ifstream file(accounts);
	std::string account, password;
	while (file >> account >> password) {
		if (account == address) {
			return password;
		}
	}
	return "";
}

const NetworkGameEntry *FindGame(NetworkManagerXMPP *network, NetworkGameState state)
{
	for (const NetworkGameEntry *entry : network->GetGames()->Newest()) {
		if (entry->state == state) {
			return entry;
		}
	}
	return nullptr;
}

// One side: SUMLET_E2E_ROLE is "alice", "bob" (until he goes offline) or "bob-again".
TEST(NetworkPlayer, DISABLED_PlaysItsSide)
{
	const std::string role = Env("SUMLET_E2E_ROLE");
	const std::string exchange = Env("SUMLET_E2E_EXCHANGE");
	ASSERT_FALSE(role.empty());
	const bool alice = role == "alice";
	const std::string me = alice ? "alice@localhost" : "bob@localhost";
	const std::string user = exchange + "/" + (alice ? "alice" : "bob");
	mkdir(user.c_str(), 0700);

	GameProcess process;
	ASSERT_TRUE(process.Start(user, me, AccountPassword(Env("SUMLET_XMPP_ACCOUNTS"), me)));
	NetworkManagerXMPP *network = process.Network();
	std::string name;
	if (alice) {
		ASSERT_TRUE(network->Invite("bob@localhost", "junior"));
		name = network->GetGames()->Newest()[0]->name;
		ASSERT_TRUE(process.RunUntil([&] { return network->GetGames()->Find(name)->state == NetworkGameState::Playing; }));
	} else if (role == "bob") {
		ASSERT_TRUE(process.RunUntil([&] { return FindGame(network, NetworkGameState::Invited) != nullptr; }));
		name = FindGame(network, NetworkGameState::Invited)->name;
		ASSERT_TRUE(network->Answer(name, true));
		ASSERT_TRUE(process.RunUntil([&] { return network->GetGames()->Find(name)->turn >= 1; }));
	} else {
		// Back after a while: the game is on disk, and the turn made meanwhile arrives on sign-in.
		ASSERT_TRUE(FindGame(network, NetworkGameState::Playing) != nullptr);
		name = FindGame(network, NetworkGameState::Playing)->name;
		ASSERT_TRUE(process.RunUntil([&] { return network->GetGames()->Find(name)->turn >= kAliceMovesWhileBobIsAway; }));
	}
	ASSERT_TRUE(network->Open(name));

	for (;;) {
		ASSERT_TRUE(process.RunUntil([] {
			return gGame && (!gGame->IsInProgress() || gGame->GetCurrentPlayer() == gGame->GetLocalPlayer());
		})) << role << " waited in vain for a turn";
		if (!gGame->IsInProgress()) {
			break;
		}
		process.MakeMove();
		WriteFile(exchange + "/" + role + ".turn", std::to_string(gGame->GetTurn()));
		if (role == "bob" && gGame->GetTurn() >= kBobOfflineAfterTurn) {
			// Gone: the process ends, and the turn just made still goes out first.
			process.Stop();
			return;
		}
	}
	// The end is recorded (and, when this side ended it, sent).
	ASSERT_TRUE(process.RunUntil([&] { return network->GetGames()->Find(name)->state == NetworkGameState::Over; }));
	ASSERT_TRUE(gGame->Serialize());
	WriteFile(exchange + "/" + (alice ? "alice" : "bob") + ".result",
		std::string((const char *)gGame->GetBuffer(), gGame->GetSize()));
	process.Stop();
}

class EndToEndTest : public NetworkTest
{
protected:
	void TearDown() override
	{
		for (pid_t pid : children) {
			kill(pid, SIGKILL);
			waitpid(pid, nullptr, 0);
		}
		NetworkTest::TearDown();
	}

	pid_t Spawn(const std::string &role)
	{
		std::vector<std::string> variables = { "SUMLET_E2E_ROLE=" + role, "SUMLET_E2E_EXCHANGE=" + exchange,
			"SUMLET_XMPP_HOST=" + XmppServer::Get()->Host(),
			"SUMLET_XMPP_PORT=" + std::to_string(XmppServer::Get()->Port()),
			"SUMLET_XMPP_TRUST_CERT=" + XmppServer::Get()->Certificate(),
			"SUMLET_XMPP_ACCOUNTS=" + XmppServer::Get()->Directory() + "/accounts",
			"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy" };
		std::vector<char *> env;
		for (std::string &variable : variables) {
			env.push_back(&variable[0]);
		}
		for (char **variable = environ; *variable; ++variable) {
			if (SDL_strncmp(*variable, "SUMLET_", 7) != 0 && SDL_strncmp(*variable, "SDL_", 4) != 0) {
				env.push_back(*variable);
			}
		}
		env.push_back(nullptr);
		std::string self = ReadLink("/proc/self/exe");
		std::string filter = "--gtest_filter=NetworkPlayer.DISABLED_PlaysItsSide";
		std::string disabled = "--gtest_also_run_disabled_tests";
		char *argv[] = { &self[0], &filter[0], &disabled[0], nullptr };
		pid_t pid = 0;
		EXPECT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, env.data()), 0);
		children.push_back(pid);
		return pid;
	}

	static std::string ReadLink(const char *path)
	{
		char buffer[4096];
		ssize_t length = readlink(path, buffer, sizeof(buffer) - 1);
		return std::string(buffer, length > 0 ? (size_t)length : 0);
	}

	// Waits (up to 5 minutes) for the child to end; true when it succeeded.
	bool Finished(pid_t pid)
	{
		int status = 0;
		bool done = WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
		if (done) {
			children.erase(std::find(children.begin(), children.end(), pid));
		}
		return done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
	}

	bool WaitUntil(const std::function<bool()> &done)
	{
		for (int i = 0; i < 3000; ++i) {
			if (done()) {
				return true;
			}
			SDL_Delay(100);
		}
		return false;
	}

	std::string exchange;
	std::vector<pid_t> children;
};

void ExpectSameGame(const std::string &aliceRecord, const std::string &bobRecord)
{
	Game alice(kPlaceholderGameKind);
	Game bob(kPlaceholderGameKind);
	ASSERT_EQ(alice.Deserialize(aliceRecord.data(), (uint32_t)aliceRecord.size(), true), Ok);
	ASSERT_EQ(bob.Deserialize(bobRecord.data(), (uint32_t)bobRecord.size(), true), Ok);
	EXPECT_FALSE(alice.IsInProgress());
	EXPECT_EQ(alice.GetKind(), GameKind::Network);
	EXPECT_EQ(alice.GetLocalPlayer(), 0);
	EXPECT_EQ(bob.GetLocalPlayer(), 1);
	EXPECT_EQ(alice.GetWinner(), bob.GetWinner());
	EXPECT_EQ(alice.GetTurn(), bob.GetTurn());
	EXPECT_GT(alice.GetTurn(), kAliceMovesWhileBobIsAway);
	for (int player = 0; player < 2; ++player) {
		EXPECT_EQ(alice.GetPlayer(player).GetScore(), bob.GetPlayer(player).GetScore()) << player;
		EXPECT_STREQ(alice.GetPlayer(player).GetName(), bob.GetPlayer(player).GetName()) << player;
	}
	EXPECT_STREQ(alice.GetPlayer(0).GetName(), "alice");
	printf("The game ended at turn %u, %d to %d, %s.\n", (unsigned)alice.GetTurn(), alice.GetPlayer(0).GetScore(),
		alice.GetPlayer(1).GetScore(), alice.GetPlayer(0).IsResigned() || alice.GetPlayer(1).IsResigned() ?
		"by resignation" : "by the rules");
	GameHistory *aliceHistory = alice.GetBoard().GetHistory();
	GameHistory *bobHistory = bob.GetBoard().GetHistory();
	ASSERT_EQ(aliceHistory->GetMoveCount(), bobHistory->GetMoveCount());
	EXPECT_GT(aliceHistory->GetMoveCount(), 3);
	for (int i = 0; i < aliceHistory->GetMoveCount(); ++i) {
		MoveData aliceMove, bobMove;
		ASSERT_TRUE(aliceHistory->GetMove(i, aliceMove));
		ASSERT_TRUE(bobHistory->GetMove(i, bobMove));
		EXPECT_EQ(aliceMove.GetScore(), bobMove.GetScore()) << i;
		ASSERT_TRUE(aliceMove.Serialize());
		ASSERT_TRUE(bobMove.Serialize());
		EXPECT_EQ(std::string((const char *)aliceMove.GetBuffer(), aliceMove.GetSize()),
			std::string((const char *)bobMove.GetBuffer(), bobMove.GetSize())) << i;
	}
}

TEST_F(EndToEndTest, TwoGameProcessesPlayAWholeGame)
{
	exchange = fileSystem.WriteDir();
	pid_t alice = Spawn("alice");
	pid_t bob = Spawn("bob");
	ASSERT_TRUE(Finished(bob)) << "Bob's first process failed";
	// Bob is away; the game goes on only once Alice has moved meanwhile.
	ASSERT_TRUE(WaitUntil([&] {
		std::string turn = ReadFile(exchange + "/alice.turn");
		return !turn.empty() && (uint32_t)atoi(turn.c_str()) >= kAliceMovesWhileBobIsAway;
	}));
	pid_t bobAgain = Spawn("bob-again");
	ASSERT_TRUE(Finished(bobAgain)) << "Bob's second process failed";
	ASSERT_TRUE(Finished(alice)) << "Alice's process failed";
	ExpectSameGame(ReadFile(exchange + "/alice.result"), ReadFile(exchange + "/bob.result"));
}

} // namespace
