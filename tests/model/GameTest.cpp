/*
 * Follows a game from construction through dealing, turns and settlement to its replacement and
 * saving. Most tests start the global current game with NewGame, set hands, scores, bags or the
 * turn number directly, trigger steps such as EndTurn, RefillHand or Resign, and compare the
 * players, the bags and the events the recorder received. Events reach the recorder only from the
 * current game, so games built on the stack stay silent. Hands set by a test have to come after
 * NewGame, which deals its own and clears the recorder.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <vector>

#include "tests/model/GameFixture.h"

namespace {

typedef std::vector<GameEvent> Events;

// Sets a player's hand and score directly.
void Deal(Game &game, int player, const char *names, int score)
{
	Player &who = game.GetPlayer(player);
	// AddTiles and AddScore add to what is there, hence the reset. The old hand does not go back
	// to the bags, which SwappedTilesCannotComeStraightBack relies on when it counts the numbers
	// left.
	who.Reset();
	who.AddTiles(TilesOf(names));
	who.AddScore(score);
}

// Call it after NewGame, as starting a game fills the same shared table with the scores of its
// tile set; the fixture restores the table afterwards.
void SetScore(const char *name, int score)
{
	SetSymbolInfo(FindSymbolByTrimmedName(name), SymbolInfo { 1, score });
}

TEST(GameConstruction, IdsStrictlyIncreaseAndKindsSetThePlayers)
{
	uint32_t now = (uint32_t)time(nullptr);
	Game a(GameKind::Solo), b(GameKind::Hotseat), c(GameKind::Network);
	EXPECT_GE(a.GetId(), now);
	// The games are built within moments of each other, so ids taken from the clock in seconds
	// alone would collide.
	EXPECT_GT(b.GetId(), a.GetId());
	EXPECT_GT(c.GetId(), b.GetId());

	struct Case
	{
		GameKind kind;
		int players;
		const char *name;
	} cases[] = {
		{ GameKind::Solo, 1, "solo" },
		{ GameKind::Hotseat, 2, "hotseat" },
		{ GameKind::Network, 2, "network" },
		{ GameKind::Tutorial, 1, "tutorial" },
		{ kPlaceholderGameKind, 2, "" },
	};
	for (const Case &k : cases) {
		Game game(k.kind);
		EXPECT_EQ(game.GetPlayerCount(), k.players) << k.name;
		EXPECT_STREQ(GetGameKindName(k.kind), k.name);
		EXPECT_TRUE(game.IsInProgress());
		EXPECT_FALSE(game.HasTileSet());
		EXPECT_EQ(game.GetCurrentPlayer(), 0);
	}
	char buffer[260];
	EXPECT_STREQ(GetQuickSaveName(GameKind::Hotseat, buffer, sizeof(buffer)), "hotseat.sumlet");
}

TEST_F(GameTest, StartGameDealsEveryTakingPartPlayer)
{
	Game &game = NewGame(GameKind::Hotseat, "original");
	EXPECT_TRUE(game.HasTileSet());
	// Adds up the full set from the table's counts. Two racks of ten with one equal sign each take
	// 2 x 9 = 18 tiles from the bags.
	int total = 0;
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		total += GetSymbolInfo(symbol).count;
	}
	for (int player = 0; player < 2; ++player) {
		EXPECT_EQ(game.GetPlayer(player).GetTileCount(), HAND_SIZE);
		EXPECT_TRUE(game.GetPlayer(player).HasEqualsTile());
	}
	// The equal signs come from the game, not from the bags.
	EXPECT_EQ(game.GetTileSet().NumbersLeft() + game.GetTileSet().OperatorsLeft(), total - 18);

	Game solo(GameKind::Solo);
	EXPECT_FALSE(solo.StartGame("no such set"));
	EXPECT_FALSE(solo.HasTileSet());
	EXPECT_TRUE(solo.StartGame("debug"));
	EXPECT_EQ(solo.GetPlayer(1).GetSlotCount(), 0) << "the second player takes no part";

	// A failed start keeps the game on its set, scored as before.
	SymbolTable before = SaveSymbolTable();
	EXPECT_FALSE(solo.StartGame("no such set"));
	EXPECT_STREQ(solo.GetTileSet().GetName(), "debug");
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		EXPECT_EQ(GetSymbolInfo(symbol).score, before.entries[symbol].score) << symbol;
		EXPECT_EQ(GetSymbolInfo(symbol).count, before.entries[symbol].count) << symbol;
	}
}

TEST_F(GameTest, JuniorHandsKeepTheirOperatorQuota)
{
	Game &game = NewGame(GameKind::Solo, "junior");
	Player &player = game.GetPlayer(0);
	EXPECT_EQ(player.GetTileCount(), 10);
	EXPECT_EQ(player.CountOperatorTiles(), 2);

	// For turn 7, "+ 1 2" has one operator of a quota of three: two operators, the equal sign and
	// four numbers bring it to 10. The hand "+ + + 1" keeps all three and gets no more.
	struct Case
	{
		uint32_t turn;
		const char *hand;
		int operators;
	} cases[] = {
		{ 0, "", 2 },
		{ 6, "+ + + 1", 3 },
		{ 7, "+ 1 2", 3 },
		{ 9, "", 3 },
	};
	for (const Case &c : cases) {
		Deal(game, 0, c.hand, 0);
		game.SetTurn(c.turn);
		game.RefillHand(0);
		EXPECT_EQ(player.GetTileCount(), 10) << c.turn;
		EXPECT_EQ(player.CountOperatorTiles(), c.operators) << c.turn;
		EXPECT_TRUE(player.HasEqualsTile());
	}

	// Without operators left, numbers fill the rack.
	array<Tile> drawn;
	game.GetTileSet().DrawOperators(100, drawn);
	Deal(game, 0, "", 0);
	game.RefillHand(0);
	EXPECT_EQ(player.GetTileCount(), 10);
	EXPECT_EQ(player.CountOperatorTiles(), 0);
}

TEST_F(GameTest, RefillTakesOnlyWhatTheBagsHold)
{
	Game &game = NewGame(GameKind::Solo, "original");
	EmptyBags(game);
	array<int> two;
	two.add(1);
	two.add(SYMBOL_ADD);
	// The bags now hold just these two tiles. With the 3 already in hand and the equal sign, which
	// doesn't come from the bags, the rack ends at 4 tiles.
	game.GetTileSet().ReturnTiles(two);
	Deal(game, 0, "3", 0);
	game.RefillHand(0);
	EXPECT_EQ(game.GetPlayer(0).GetTileCount(), 4);
	EXPECT_TRUE(game.GetPlayer(0).HasSymbol(1));
	EXPECT_TRUE(game.GetPlayer(0).HasSymbol(SYMBOL_ADD));
	EXPECT_TRUE(game.GetPlayer(0).HasEqualsTile());
}

TEST_F(GameTest, TurnFlowOfPlayPassAndSwap)
{
	struct Case
	{
		const char *what;
		GameKind kind;
		int points;
		bool passed;
		int swapped;
		Events events;
		int localAfter;
	} cases[] = {
		{ "play", GameKind::Hotseat, 7, false, 0, { GameEvent::TurnEnded }, 1 },
		{ "pass", GameKind::Hotseat, 0, true, 0, { GameEvent::BoardChanged, GameEvent::TurnEnded }, 1 },
		{ "swap", GameKind::Hotseat, 0, false, 3, { GameEvent::BoardChanged, GameEvent::TurnEnded }, 1 },
		{ "network play", GameKind::Network, 7, false, 0, { GameEvent::TurnEnded }, 0 },
		{ "solo pass", GameKind::Solo, 0, true, 0, { GameEvent::BoardChanged, GameEvent::TurnEnded }, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Game &game = NewGame(c.kind);
		// A planted score shows whether EndTurn resets the last move: it stays 99 after a play and
		// drops to 0 after a pass or a swap.
		game.GetBoard().GetLastMove().SetScore(99);
		TileSet &bags = game.GetTileSet();
		// The count has to come out unchanged: a play here takes nothing from the rack, so nothing
		// is drawn, and a swap draws three and returns three.
		int inBags = bags.NumbersLeft() + bags.OperatorsLeft();
		array<int> returned;
		for (int slot = 0; slot < c.swapped; ++slot) {
			returned.add(game.GetPlayer(0).TakeTile(slot + 1).GetSymbol());
		}
		game.EndTurn(c.points, c.passed, c.swapped ? &returned : nullptr);

		EXPECT_EQ(recorder.events, c.events);
		EXPECT_EQ(game.GetTurn(), 1u);
		EXPECT_EQ(game.GetPlayer(0).GetScore(), c.points);
		EXPECT_EQ(game.HasPassed(0), c.passed);
		EXPECT_EQ(game.GetLocalPlayer(), c.localAfter);
		EXPECT_EQ(game.GetPlayer(0).GetTileCount(), HAND_SIZE);
		EXPECT_EQ(bags.NumbersLeft() + bags.OperatorsLeft(), inBags);
		EXPECT_EQ(game.GetBoard().GetLastMove().GetScore(), c.passed || c.swapped ? 0 : 99);
		EXPECT_TRUE(game.IsInProgress());
	}
}

TEST_F(GameTest, SwappedTilesCannotComeStraightBack)
{
	Game &game = NewGame(GameKind::Solo, "debug");
	EmptyBags(game);
	Deal(game, 0, "1 2 3", 0);
	array<int> returned;
	returned.add(game.GetPlayer(0).TakeTile(0).GetSymbol());
	// The refill happens before the returned tile goes into the bag. With the bags empty no number
	// can be drawn, so the 1 ends up in the bag and not in the hand.
	game.EndTurn(0, false, &returned);
	EXPECT_FALSE(game.GetPlayer(0).HasSymbol(1));
	EXPECT_EQ(game.GetTileSet().NumbersLeft(), 1);
}

// Final scores when the game ends; hands are worth: = 3, 9 5, + 2, x 4.
TEST_F(GameTest, Settlement)
{
	// In "hotseat out" the second rack is worth 9 + 2 + 3 = 14, which moves from the 35 to the
	// first player's 40, giving 21 and 54. If both pass, each loses their own rack: 20 - 12 = 8
	// and 30 - 12 = 18. In a hotseat game a resigning player pays their rack to the opponent and
	// loses, even with 38 points against 22.
	struct Case
	{
		const char *what;
		GameKind kind;
		const char *hands[2];
		int scores[2];
		// What ends the game: -1 the player to move goes out, 0/1 that player resigns, 2 both pass.
		int ending;
		int final[2];
		int winner;
	} cases[] = {
		// Going out: the others lose their racks to the one who went out, who keeps the equal sign.
		{ "hotseat out", GameKind::Hotseat, { "=", "9 + =" }, { 40, 35 }, -1, { 40 + 11 + 3, 35 - 14 }, 0 },
		{ "solo out", GameKind::Solo, { "=", "" }, { 12, 0 }, -1, { 12, 0 }, 0 },
		{ "solo out at zero", GameKind::Solo, { "=", "" }, { 0, 0 }, -1, { 0, 0 }, 0 },
		{ "all passed", GameKind::Hotseat, { "9 =", "5 x =" }, { 20, 30 }, 2, { 20 - 12, 30 - 12 }, 1 },
		{ "solo resigns", GameKind::Solo, { "9 =", "" }, { 15, 0 }, 0, { 15 - 12, 0 }, 0 },
		{ "second resigns", GameKind::Hotseat, { "x =", "9 =" }, { 10, 50 }, 1, { 10 + 12, 50 - 12 }, 0 },
		{ "nobody positive", GameKind::Hotseat, { "9 =", "9 =" }, { 5, 5 }, 2, { -7, -7 }, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Game &game = NewGame(c.kind, "debug");
		SetScore("=", 3);
		SetScore("9", 9);
		SetScore("5", 5);
		SetScore("+", 2);
		SetScore("x", 4);
		// Going out needs empty bags, since EndTurn would otherwise refill the rack and the game
		// would go on.
		EmptyBags(game);
		for (int player = 0; player < game.GetPlayerCount(); ++player) {
			Deal(game, player, c.hands[player], c.scores[player]);
		}
		if (c.ending == -1) {
			// Player 0 is to move and holds only the equal sign, which counts as an empty rack.
			game.EndTurn(0, false, nullptr);
		} else if (c.ending == 2) {
			game.EndTurn(0, true, nullptr);
			EXPECT_TRUE(game.IsInProgress()) << "one pass does not end it";
			game.EndTurn(0, true, nullptr);
		} else {
			game.Resign(c.ending);
		}
		ASSERT_FALSE(game.IsInProgress());
		EXPECT_EQ(recorder.events.back(), GameEvent::GameOver);
		for (int player = 0; player < game.GetPlayerCount(); ++player) {
			EXPECT_EQ(game.GetPlayer(player).GetScore(), c.final[player]) << player;
		}
		EXPECT_EQ(game.GetWinner(), c.winner);
		EXPECT_EQ(game.GetCurrentPlayer(), NO_PLAYER);
	}
}

TEST_F(GameTest, ResignOnlyWhileInProgress)
{
	Game &game = NewGame(GameKind::Hotseat, "debug");
	Deal(game, 0, "1 =", 10);
	Deal(game, 1, "1 =", 10);
	game.Resign(1);
	EXPECT_EQ(game.GetStanding(1), STANDING_RESIGNED);
	EXPECT_EQ(game.GetStanding(0), STANDING_AHEAD);
	EXPECT_EQ(game.GetWinner(), 0);
	// Taken after the first resignation settled the scores; a second one must change neither the
	// score nor the flag, nor send an event.
	int score = game.GetPlayer(0).GetScore();
	recorder.events.clear();
	game.Resign(0);
	EXPECT_FALSE(game.GetPlayer(0).IsResigned());
	EXPECT_EQ(game.GetPlayer(0).GetScore(), score);
	EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GameTest, StandingsAndProgress)
{
	struct Case
	{
		GameKind kind;
		int scores[2];
		bool resigned[2];
		int standings[2];
	} cases[] = {
		{ GameKind::Hotseat, { 20, 20 }, { false, false }, { STANDING_LEVEL, STANDING_LEVEL } },
		{ GameKind::Hotseat, { 30, 20 }, { false, false }, { STANDING_AHEAD, STANDING_BEHIND } },
		{ GameKind::Hotseat, { 10, 20 }, { true, false }, { STANDING_RESIGNED, STANDING_AHEAD } },
		{ GameKind::Hotseat, { 30, 20 }, { false, true }, { STANDING_AHEAD, STANDING_RESIGNED } },
		{ GameKind::Solo, { -5, 0 }, { false, false }, { STANDING_AHEAD, 0 } },
	};
	for (const Case &c : cases) {
		Game &game = NewGame(c.kind, "debug");
		for (int player = 0; player < game.GetPlayerCount(); ++player) {
			Deal(game, player, "", c.scores[player]);
			if (c.resigned[player]) {
				// Sets the player's own flag. The game's Resign would also settle the scores and
				// end the game.
				game.GetPlayer(player).Resign();
			}
		}
		for (int player = 0; player < game.GetPlayerCount(); ++player) {
			EXPECT_EQ(game.GetStanding(player), c.standings[player]) << c.scores[0] << " " << c.scores[1];
		}
	}

	Game &game = NewGame(GameKind::Hotseat, "debug");
	EXPECT_FALSE(game.HasProgress()) << "turn 0";
	// The pass moves the turn on to 1, so the missing score is now the only reason left for no
	// progress.
	game.EndTurn(0, true, nullptr);
	EXPECT_FALSE(game.HasProgress()) << "nobody scored";
	game.GetPlayer(1).AddScore(1);
	EXPECT_TRUE(game.HasProgress());
}

TEST_F(GameTest, CurrentPlayerDuringReplayOfAFinishedGame)
{
	Game &game = NewGame(GameKind::Hotseat, "debug");
	game.EndTurn(0, false, nullptr);
	EXPECT_EQ(game.GetCurrentPlayer(), 1);
	game.Resign(0);
	EXPECT_EQ(game.GetCurrentPlayer(), NO_PLAYER);
	// After the end the player to move is hidden; while replaying it follows the turn again, and
	// turn 1 belongs to player 1.
	game.SetReplaying(true);
	EXPECT_EQ(game.GetCurrentPlayer(), 1);
}

TEST_F(GameTest, EventsReachOnlyTheCallbackOfTheCurrentGame)
{
	Game other(GameKind::Solo);
	other.SendGameEvent(GameEvent::Opened);
	EXPECT_TRUE(recorder.events.empty());
	Game &game = NewGame(GameKind::Solo, "debug");
	game.SendGameEvent(GameEvent::Opened);
	EXPECT_EQ(recorder.events, Events { GameEvent::Opened });

	struct Counted : GameEventCallback
	{
		explicit Counted(int *destroyed) : destroyed(destroyed) {}
		~Counted() override { ++*destroyed; }
		void OnGameEvent(GameEvent) override { ++received; }
		int *destroyed;
		int received = 0;
	};
	int destroyed = 0;
	Counted *first = new Counted(&destroyed);
	SetGameEventCallback(first);
	game.SendGameEvent(GameEvent::Closed);
	EXPECT_EQ(first->received, 1);
	// The setter owns the callback and deletes the previous one, so first must not be used from
	// here on. The new one has no function, and sending an event to it has to do nothing.
	SetGameEventCallback(new FunctionGameEventCallback(nullptr, nullptr));
	EXPECT_EQ(destroyed, 1);
	game.SendGameEvent(GameEvent::Closed);
	EXPECT_EQ(recorder.events.size(), 1u);
}

TEST_F(GameTest, ReplacingTheCurrentGameClosesAndDeletesTheOldOne)
{
	struct Tracked : Game
	{
		explicit Tracked(bool *deleted) : Game(GameKind::Solo), deleted(deleted) {}
		~Tracked() override { *deleted = true; }
		bool *deleted;
	};
	bool firstDeleted = false, secondDeleted = false, thirdDeleted = false;
	gGame = new Tracked(&firstDeleted);
	Game *second = new Tracked(&secondDeleted);

	MakeCurrentGame(second);
	EXPECT_EQ(recorder.events, Events { GameEvent::Closed }) << "told the old game's screen, no Opened";
	EXPECT_TRUE(firstDeleted);
	EXPECT_EQ(gGame, second);

	// Passing the current game again has to change nothing; deleting the old one first would leave
	// gGame pointing at freed memory.
	MakeCurrentGame(second);
	EXPECT_EQ(recorder.events.size(), 1u);
	EXPECT_FALSE(secondDeleted) << "the current game is kept";

	MakeCurrentGame(nullptr);
	EXPECT_EQ(recorder.events, (Events { GameEvent::Closed, GameEvent::Closed }));
	EXPECT_TRUE(secondDeleted);
	EXPECT_EQ(gGame, nullptr);

	gGame = new Tracked(&thirdDeleted);
	DiscardCurrentGame();
	EXPECT_EQ(recorder.events.size(), 2u) << "discarded without an event";
	EXPECT_TRUE(thirdDeleted);
	EXPECT_EQ(gGame, nullptr);
}

TEST_F(GameTest, QuickSaveWritesTheKindsFile)
{
	Game &game = NewGame(GameKind::Hotseat, "original");
	Play(9, 7, false, "3 + 4 = 7");
	ASSERT_TRUE(game.QuickSave());
	// The placeholder kind, the id and the turn are all replaced by what the file holds.
	Game loaded(kPlaceholderGameKind);
	ASSERT_EQ(loaded.LoadFromFile("hotseat.sumlet", true), Ok);
	EXPECT_EQ(loaded.GetId(), game.GetId());
	EXPECT_EQ(loaded.GetKind(), GameKind::Hotseat);
	EXPECT_EQ(loaded.GetTurn(), 1u);
}

} // namespace
