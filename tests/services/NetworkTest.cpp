/*
 * Feeds serialized game records to the plain network service and checks where each game ends up:
 * in gGame, in the queue of waiting games, or refused with a code. The fixture's callback appends
 * game events to a vector, so a test can compare what was raised and in which order. A record
 * whose name matches the current game updates it in place, unless that game is being replayed; a
 * record with another name is queued, or opened at once if the lobby is waiting. The last test
 * uses no fixture and sends events through SDL's own queue to two services.
 */
#include "game/services/NetworkManagerSimple.h"

#include "game/model/Game.h"
#include "game/services/NetworkGameQueue.h"
#include "game/services/PanelHost.h"
#include "tests/services/ServicesFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class FakePanels : public PanelHost
{
public:
	void ShowPanelNamed(const char *name) override { calls.push_back(std::string("show ") + name); }
	void HidePanelNamed(const char *name) override { calls.push_back(std::string("hide ") + name); }

	std::vector<std::string> calls;
};

// The callback carries its context as an untyped pointer; SetUp passes the address of the
// fixture's events vector, so the cast is valid for that registration.
void KeepEvent(void *events, GameEvent event)
{
	static_cast<std::vector<GameEvent> *>(events)->push_back(event);
}

// The record of a network game in progress, as a service would receive it.
std::vector<uint8_t> GameRecord(uint32_t turn, const char *data = nullptr)
{
	Game game(GameKind::Network);
	EXPECT_TRUE(game.StartGame("junior"));
	game.SetTurn(turn);
	EXPECT_TRUE(game.Serialize());
	// The bytes are copied out because the buffer belongs to the local game, which is gone when
	// the function returns.
	std::vector<uint8_t> bytes(game.GetBuffer(), game.GetBuffer() + game.GetSize());
	if (data) {
		// The given text replaces the whole record, not just its start, and ends before its NUL:
		// "\x03 old" becomes five bytes beginning with 3.
		bytes.assign(data, data + SDL_strlen(data));
	}
	return bytes;
}

class NetworkTest : public ServicesTest
{
protected:
	void SetUp() override
	{
		ServicesTest::SetUp();
		SetGameEventCallback(new FunctionGameEventCallback(KeepEvent, &events));
	}

	void TearDown() override
	{
		// The callback goes first, so nothing raised while the remaining games are deleted is
		// added to events.
		SetGameEventCallback(nullptr);
		delete gGame;
		gGame = nullptr;
		ClearQueuedNetworkGames();
		ServicesTest::TearDown();
	}

	// Makes a network game named name current, as if opened before.
	Game *OpenCurrent(const char *name)
	{
		// Overwrites gGame without deleting what it held, so gGame must be null on entry; a test
		// that calls this in a loop has to get rid of the game first.
		gGame = new Game(GameKind::Network);
		EXPECT_TRUE(gGame->StartGame("junior"));
		gGame->SetName(name);
		return gGame;
	}

	int Receive(const char *name, const std::vector<uint8_t> &record, const char *const *names = nullptr,
		const bool *resigned = nullptr)
	{
		// The 1 is the local player's index, which the tests read back through GetLocalPlayer.
		// names and resigned are indexed by player, so they need entries up to that index.
		return network.OnGameReceived(name, 1, nullptr, names, resigned, record.data(), (uint32_t)record.size());
	}

	// Declared before network, which keeps a pointer to it, so it is built first and destroyed
	// last.
	FakePanels panels;
	NetworkManagerSimple network{ &panels };
	std::vector<GameEvent> events;
};

} // namespace

TEST_F(NetworkTest, ANewGameWaitsInTheQueue)
{
	Game *current = OpenCurrent("other");
	const char *names[] = { "Ann", "Bob" };
	EXPECT_EQ(Receive("g1", GameRecord(3), names), 0);
	EXPECT_EQ(gGame, current);
	EXPECT_TRUE(events.empty());

	// Taking a game from the queue hands over its ownership, and a second take finds the queue
	// empty.
	std::unique_ptr<Game> queued(TakeQueuedNetworkGame());
	ASSERT_NE(queued, nullptr);
	EXPECT_STREQ(queued->GetName(), "g1");
	EXPECT_EQ(queued->GetKind(), GameKind::Network);
	EXPECT_EQ(queued->GetTurn(), 3u);
	EXPECT_EQ(queued->GetLocalPlayer(), 1);
	EXPECT_STREQ(queued->GetPlayer(1).GetName(), "Bob");
	EXPECT_EQ(TakeQueuedNetworkGame(), nullptr);
}

TEST_F(NetworkTest, ANewGameOpensAtOnceWhileTheLobbyWaitsForIt)
{
	OpenCurrent("other");
	network.waitingForGame = true;
	EXPECT_EQ(Receive("g1", GameRecord(0)), 0);
	ASSERT_NE(gGame, nullptr);
	EXPECT_STREQ(gGame->GetName(), "g1");
	EXPECT_EQ(events, (std::vector<GameEvent>{ GameEvent::Closed, GameEvent::Opened }));
	EXPECT_EQ(TakeQueuedNetworkGame(), nullptr);
}

// The current game is at turn 0. A record at turn 1 therefore ends a turn, while one still at turn
// 0 reports only a changed board; a resignation adds GameOver after that. Just the tail of the
// event list is compared, so other events may come before it.
TEST_F(NetworkTest, TheCurrentGameHearsWhatChanged)
{
	struct Case { uint32_t turn; bool resignOther; std::vector<GameEvent> last; };
	const Case cases[] = {
		{ 1, false, { GameEvent::TurnEnded } },
		{ 0, false, { GameEvent::BoardChanged } },
		{ 0, true, { GameEvent::BoardChanged, GameEvent::GameOver } },
	};
	for (const Case &c : cases) {
		Game *current = OpenCurrent("g1");
		events.clear();
		// The flag sits at index 1, the same index Receive passes as the local player.
		const bool resigned[] = { false, c.resignOther };
		EXPECT_EQ(Receive("g1", GameRecord(c.turn), nullptr, resigned), 0);
		EXPECT_EQ(gGame, current);
		EXPECT_EQ(current->GetLocalPlayer(), 1);
		// Without this check, stepping back from events.end() could go past the start of the
		// vector.
		ASSERT_GE(events.size(), c.last.size());
		EXPECT_EQ(std::vector<GameEvent>(events.end() - c.last.size(), events.end()), c.last) << "turn " << c.turn;
		EXPECT_EQ(current->IsInProgress(), !c.resignOther);
		delete gGame;
		gGame = nullptr;
	}
}

TEST_F(NetworkTest, AReplayedGameIsNotUpdatedInPlace)
{
	// The name matches, yet the record must go to the queue: updating in place would move the game
	// on from turn 0 while it is being replayed.
	Game *current = OpenCurrent("g1");
	current->SetReplaying(true);
	EXPECT_EQ(Receive("g1", GameRecord(2)), 0);
	EXPECT_EQ(gGame, current);
	EXPECT_EQ(current->GetTurn(), 0u);
	std::unique_ptr<Game> queued(TakeQueuedNetworkGame());
	ASSERT_NE(queued, nullptr);
	EXPECT_EQ(queued->GetTurn(), 2u);
}

TEST_F(NetworkTest, ADamagedRecordIsRefusedWithItsCode)
{
	std::vector<uint8_t> cut = GameRecord(0);
	cut.resize(cut.size() / 2);
	struct Case { std::vector<uint8_t> record; int result; };
	const Case cases[] = {
		{ GameRecord(0, "\x03 old"), 2 },
		{ GameRecord(0, "\x08 new"), 3 },
		{ cut, 1 },
	};
	// Each record is tried without a current game, where nothing may be queued, and then against a
	// current game of that name, which is closed and leaves gGame null for the next round.
	for (const Case &c : cases) {
		EXPECT_EQ(Receive("g1", c.record), c.result);
		EXPECT_EQ(TakeQueuedNetworkGame(), nullptr);

		OpenCurrent("g1");
		events.clear();
		EXPECT_EQ(Receive("g1", c.record), c.result);
		EXPECT_EQ(gGame, nullptr) << "the damaged current game is gone";
		ASSERT_FALSE(events.empty());
		EXPECT_EQ(events.back(), GameEvent::Closed);
	}
}

TEST_F(NetworkTest, ClosingReachesOnlyTheGameOfThatName)
{
	OpenCurrent("g1");
	network.OnGameClosed("g2");
	EXPECT_TRUE(events.empty());
	network.OnGameClosed("g1");
	EXPECT_EQ(events, std::vector<GameEvent>{ GameEvent::Closed });
}

TEST_F(NetworkTest, TheLobbyKeepsTheQuickSavePreferenceInStep)
{
	network.ShowLobby();
	EXPECT_EQ(panels.calls, (std::vector<std::string>{ "hide main", "show main" }));
	EXPECT_FALSE(network.waitingForGame);
	EXPECT_STREQ(prefs.GetString("QuickSave", nullptr), "network");
	// An unchanged store together with the line in the file shows that ShowLobby saves the
	// preference itself.
	EXPECT_FALSE(prefs.IsChanged());
	EXPECT_NE(fileSystem.ReadFile(kPrefsFileName).find("QuickSave=network\r\n"), std::string::npos);

	panels.calls.clear();
	OpenCurrent("g1");
	network.ShowLobby();
	// With a game open the main panel is hidden but not shown again.
	EXPECT_EQ(panels.calls, std::vector<std::string>{ "hide main" });
}

TEST_F(NetworkTest, TheSimpleServiceOffersNothing)
{
	EXPECT_FALSE(network.IsAvailable());
	EXPECT_FALSE(network.CanSendMail());
	MailRecipient to = { "Support", "support@example.invalid" };
	EXPECT_FALSE(network.SendMail(&to, 1, "Sumlet Bug Report", nullptr));
	EXPECT_EQ(network.RequestScores(0, "junior", 1, 2, nullptr, nullptr, nullptr), 0u);
	EXPECT_STREQ(network.GetHelpText(), "");
}

namespace {

// Keeps what DispatchEvent hands on. The null panel host is enough because this test shows no
// panel.
class EventService : public NetworkManagerSimple
{
public:
	EventService() : NetworkManagerSimple(nullptr) {}
	void HandleEvent(int code, void *data1, void *data2) override
	{
		handled.push_back({ code, data1, data2 });
	}
	struct Handled { int code; void *data1, *data2; };
	std::vector<Handled> handled;
};

} // namespace

TEST(ServiceManager, PostedEventsComeBackToTheirOwnService)
{
	ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
	EventService first, second;
	EXPECT_NE(first.GetEventType(), second.GetEventType());

	// Only the addresses matter here; the values are not read.
	int a, b;
	ASSERT_TRUE(first.PostEvent(7, &a, &b));
	SDL_Event event;
	ASSERT_EQ(SDL_PollEvent(&event), 1);
	EXPECT_FALSE(second.DispatchEvent(event));
	EXPECT_TRUE(first.DispatchEvent(event));
	ASSERT_EQ(first.handled.size(), 1u);
	EXPECT_EQ(first.handled[0].code, 7);
	EXPECT_EQ(first.handled[0].data1, &a);
	EXPECT_EQ(first.handled[0].data2, &b);
	EXPECT_TRUE(second.handled.empty());

	SDL_Event other;
	// Clears the whole union, so the type set next is the one meaningful field.
	SDL_zero(other);
	other.type = SDL_KEYDOWN;
	EXPECT_FALSE(first.DispatchEvent(other));
	SDL_Quit();
}
