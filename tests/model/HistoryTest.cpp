/*
 * Checks that stepping through a game's recorded moves rebuilds the tiles, scores, turn and
 * first-play flag as they stood after each move. The tests play a few fixed equations, keep the
 * values to compare, then drive the history back and forward and compare again. The equations
 * cross on shared tiles, so a move owns only the squares it newly covered. The history is reached
 * through the global game, so a test calls NewGame before it touches the history. The last test
 * registers a play observer to show that moves laid again by a replay are not reported as new
 * plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/PlayObserver.h"
#include "tests/model/GameFixture.h"

namespace {

// What a position looks like: every tile on the board, the scores, the turn and the first-play flag.
struct Position
{
	// Occupied squares in row order, each as "row,column:face ", so boards with the same faces on
	// the same squares give equal strings.
	std::string tiles;
	int scores[2];
	uint32_t turn;
	bool firstPlay;

	bool operator==(const Position &other) const
	{
		return tiles == other.tiles && scores[0] == other.scores[0] && scores[1] == other.scores[1] &&
			turn == other.turn && firstPlay == other.firstPlay;
	}
};

// GoogleTest prints the two sides of a failed comparison through this operator; without it they
// would appear as raw bytes.
std::ostream &operator<<(std::ostream &out, const Position &p)
{
	return out << "turn " << p.turn << " scores " << p.scores[0] << "/" << p.scores[1] << " first "
			   << p.firstPlay << " tiles " << p.tiles;
}

Position Snapshot(const Game &game)
{
	// Both scores are read whatever the kind, so player 1 has to be readable in a solo game as
	// well.
	Position position = { "", { game.GetPlayer(0).GetScore(), game.GetPlayer(1).GetScore() }, game.GetTurn(),
		game.GetBoard().IsFirstPlay() };
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			const Tile &tile = game.GetBoard().GetTile(row, column);
			if (!tile.IsEmpty()) {
				position.tiles += std::to_string(row) + "," + std::to_string(column) + ":" + tile.GetFace() + " ";
			}
		}
	}
	return position;
}

class HistoryTest : public GameTest
{
protected:
	// Looked up through gGame on each call, so it follows the current game when a loop starts
	// another one.
	GameHistory &History() { return *gGame->GetBoard().GetHistory(); }
};

TEST_F(HistoryTest, SteppingBackAndForwardRestoresEveryPosition)
{
	for (GameKind kind : { GameKind::Solo, GameKind::Hotseat }) {
		SCOPED_TRACE(GetGameKindName(kind));
		Game &game = NewGame(kind);
		// positions[n] is the state after n moves and belongs to history position n - 1:
		// positions[0] goes with -1, positions[5] with 4.
		std::vector<Position> positions = { Snapshot(game) };
		Play(9, 7, false, "3 + 4 = 7");
		positions.push_back(Snapshot(game));
		Play(9, 11, true, "7 - 2 = 5");
		positions.push_back(Snapshot(game));
		Play(13, 11, false, "5 x 2 = 1 0");
		positions.push_back(Snapshot(game));
		Play(9, 7, true, "3 x 3 = 9");
		positions.push_back(Snapshot(game));
		// Crosses both vertical equations: the 3 at 11,7 and the 2 at 11,11 already lie there, so
		// this move lays only three tiles.
		Play(11, 7, false, "3 - 1 = 2");
		positions.push_back(Snapshot(game));
		ASSERT_EQ(History().GetMoveCount(), 5);
		MoveData last;
		ASSERT_TRUE(History().GetMove(4, last));
		EXPECT_GT(last.GetScore(), 0);

		// With index 4 the first step takes off the fifth move: the position drops to 3 and the
		// board is that of positions[4].
		for (int index = 4; index >= 0; --index) {
			History().StepBack(false);
			EXPECT_EQ(History().GetPosition(), index - 1);
			EXPECT_EQ(Snapshot(game), positions[index]) << "back to " << index;
			EXPECT_TRUE(game.IsReplaying());
		}
		EXPECT_TRUE(game.GetBoard().IsFirstPlay());
		// At position -1 a further step back has to change nothing.
		History().StepBack(false);
		EXPECT_EQ(Snapshot(game), positions[0]) << "nothing before the first move";

		for (int index = 1; index <= 5; ++index) {
			History().StepForward(false);
			EXPECT_EQ(Snapshot(game), positions[index]) << "forward to " << index;
			EXPECT_EQ(game.GetBoard().GetLastMove().GetScore(), 0) << "cleared unless fast";
		}
		EXPECT_FALSE(game.IsReplaying());
		History().StepForward(false);
		EXPECT_EQ(Snapshot(game), positions[5]);

		// StepToEnd leaves the last move on show, as in play.
		History().StepBack(false);
		// Two steps back leave StepToEnd more than one move to lay again.
		History().StepBack(false);
		History().StepToEnd();
		EXPECT_EQ(Snapshot(game), positions[5]);
		EXPECT_EQ(game.GetBoard().GetLastMove().GetScore(), last.GetScore());
		EXPECT_TRUE(SameSpans(game.GetBoard().GetLastMove().GetSpans(), last.GetSpans()));
		EXPECT_FALSE(game.IsReplaying());
	}
}

// Passes and swaps are turns without a move: stepping back still takes each move's points off the
// player who made it and puts the turn where it stood after that move.
TEST_F(HistoryTest, MovesStayWithThePlayersWhoMadeThem)
{
	Game &game = NewGame(GameKind::Hotseat);
	int a = Play(9, 7, false, "3 + 4 = 7");		// player 0, turn 0
	Pass();										// player 1
	int b = Play(9, 11, true, "7 - 2 = 5");		// player 0, turn 2
	// An empty list still makes this a swap turn, which adds no move to the history but moves the
	// turn on.
	array<int> none;
	game.EndTurn(0, false, &none);				// player 1 swaps
	Pass();										// player 0
	int c = Play(13, 11, false, "5 x 2 = 1 0"); // player 1, turn 5
	ASSERT_EQ(game.GetTurn(), 6u);
	// State after each move. The turn is one past the turn of the move itself: the moves fall in
	// turns 0, 2 and 5, which gives 1, 3 and 6.
	const struct
	{
		int scores[2];
		uint32_t turn;
		int mover;
	} expected[] = { { { a, 0 }, 1, 0 }, { { a + b, 0 }, 3, 0 }, { { a + b, c }, 6, 1 } };
	// Counting moves alone would give player 0 for move 2; turn 5 is odd, so it was player 1.
	EXPECT_EQ(History().GetMovePlayer(2), 1);
	// The second round starts from a replayed end, so points lost or added twice in the first
	// round would show.
	for (int step = 0; step < 2; ++step) {
		for (int index = 1; index >= -1; --index) {
			History().StepBack(false);
			// Index -1 is the start, which has no row in the table: no points and turn 0.
			const int want[2] = { index < 0 ? 0 : expected[index].scores[0], index < 0 ? 0 : expected[index].scores[1] };
			EXPECT_EQ(game.GetPlayer(0).GetScore(), want[0]) << "back to " << index;
			EXPECT_EQ(game.GetPlayer(1).GetScore(), want[1]) << "back to " << index;
			EXPECT_EQ(game.GetTurn(), index < 0 ? 0u : expected[index].turn) << "back to " << index;
		}
		for (int index = 0; index <= 2; ++index) {
			History().StepForward(false);
			EXPECT_EQ(game.GetPlayer(0).GetScore(), expected[index].scores[0]) << "forward to " << index;
			EXPECT_EQ(game.GetPlayer(1).GetScore(), expected[index].scores[1]) << "forward to " << index;
			EXPECT_EQ(game.GetTurn(), expected[index].turn) << "forward to " << index;
			EXPECT_EQ(History().GetMovePlayer(index), expected[index].mover);
		}
		EXPECT_FALSE(game.IsReplaying());
	}
}

// The settlement at the end of a game (a resignation, racks left over) belongs to the last
// position only: the moves before it show the points as they stood.
TEST_F(HistoryTest, TheEndOfGameSettlementShowsOnlyAtTheEnd)
{
	for (GameKind kind : { GameKind::Solo, GameKind::Hotseat }) {
		SCOPED_TRACE(GetGameKindName(kind));
		Game &game = NewGame(kind);
		int a = Play(9, 7, false, "3 + 4 = 7");
		int b = Play(9, 11, true, "7 - 2 = 5");
		game.Resign(0);
		const int final0 = game.GetPlayer(0).GetScore(), final1 = game.GetPlayer(1).GetScore();
		const bool solo = kind == GameKind::Solo;
		// Makes sure the resignation really cost points; otherwise the checks below could not tell
		// the settled score from the plain one. In a solo game player 0 made both moves, in
		// hotseat only the first.
		ASSERT_LT(final0, solo ? a + b : a);
		// One step removes both the second move and the settlement, so player 0 is back at exactly
		// a in either kind.
		History().StepBack(false);
		EXPECT_EQ(game.GetPlayer(0).GetScore(), a);
		EXPECT_EQ(game.GetPlayer(1).GetScore(), 0);
		History().StepBack(false);
		EXPECT_EQ(game.GetPlayer(0).GetScore(), 0);
		EXPECT_EQ(game.GetPlayer(1).GetScore(), 0);
		History().StepForward(false);
		History().StepForward(false);
		EXPECT_EQ(game.GetPlayer(0).GetScore(), final0);
		EXPECT_EQ(game.GetPlayer(1).GetScore(), final1);
		EXPECT_FALSE(game.IsReplaying());
	}
}

TEST_F(HistoryTest, CurrentMoveTilesAndShowing)
{
	Game &game = NewGame(GameKind::Solo);
	EXPECT_FALSE(History().IsTileInCurrentMove(9, 9));
	Play(9, 7, false, "3 + 4 = 7");
	Play(9, 11, true, "7 - 2 = 5");
	EXPECT_TRUE(History().IsTileInCurrentMove(13, 11));
	// The second equation starts on the 7 at 9,11 but did not lay it.
	EXPECT_FALSE(History().IsTileInCurrentMove(9, 11)) << "the 7 belongs to the first move";

	const array<PlacedTile> *tiles = History().GetMoveTiles(1);
	ASSERT_NE(tiles, nullptr);
	// Five symbols less the shared 7 leave four tiles, the first of them at 10,11.
	ASSERT_EQ(tiles->length(), 4u);
	EXPECT_EQ((*tiles)[0].row, 10);
	EXPECT_EQ((*tiles)[0].column, 11);
	EXPECT_EQ(History().GetMoveTiles(2), nullptr);

	MoveData first;
	ASSERT_TRUE(History().GetMove(0, first));
	// The failing calls get the same object that is compared further down, so they must leave its
	// score alone.
	EXPECT_FALSE(History().GetMove(2, first));
	EXPECT_FALSE(History().GetMove(-1, first));
	History().ShowMove(0);
	EXPECT_EQ(game.GetBoard().GetLastMove().GetScore(), first.GetScore());
	// Drops the events so far, so that the list below holds just what ShowMove(7) sends.
	recorder.events.clear();
	// An index past the last move clears the shown move and still reports one board change.
	History().ShowMove(7);
	EXPECT_EQ(game.GetBoard().GetLastMove().GetScore(), 0);
	EXPECT_EQ(recorder.events, std::vector<GameEvent> { GameEvent::BoardChanged });

	History().StepBack(false);
	// Steps back over the first move, where there is no earlier move to show.
	History().StepBack(true);
	EXPECT_FALSE(History().IsTileInCurrentMove(9, 9));
}

TEST_F(HistoryTest, StepBackShowsThePreviousMoveWhenAsked)
{
	Game &game = NewGame(GameKind::Solo);
	Play(9, 7, false, "3 + 4 = 7");
	Play(9, 11, true, "7 - 2 = 5");
	MoveData first;
	ASSERT_TRUE(History().GetMove(0, first));
	History().StepBack(true);
	EXPECT_EQ(game.GetBoard().GetLastMove().GetScore(), first.GetScore());
	EXPECT_TRUE(SameSpans(game.GetBoard().GetLastMove().GetSpans(), first.GetSpans()));
}

} // namespace

namespace {

// Counts committed plays. It registers itself for its own lifetime and leaves no observer behind,
// so only one should exist at a time.
class CountingObserver : public PlayObserver
{
public:
	CountingObserver() { SetPlayObserver(this); }
	~CountingObserver() override { SetPlayObserver(nullptr); }
	void OnPlayCommitted() override
	{
		++reports;
		// Cleared after each report, so any count found later was left by something that was not
		// reported.
		counters.Clear();
	}
	int reports = 0;
};

} // namespace

TEST_F(HistoryTest, ReplayedMovesAreNotReportedAgain)
{
	NewGame(GameKind::Solo);
	CountingObserver observer;
	Play(9, 7, false, "3 + 4 = 7");
	Play(9, 11, true, "7 - 2 = 5");
	ASSERT_EQ(observer.reports, 2);

	History().StepBack(false);
	History().StepBack(false);
	// One move is laid again by StepForward and the other by StepToEnd, which covers both ways of
	// replaying.
	History().StepForward(false);
	History().StepToEnd();
	EXPECT_EQ(observer.reports, 2) << "stepping re-lays moves without reporting them";
	EXPECT_EQ(observer.counters.playScore, 0) << "a replay leaves no counts behind for the next play";
	EXPECT_FALSE(observer.counters.playUsedAllTiles);
}
