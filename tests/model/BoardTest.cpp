/*
 * Checks the board on two levels. The plain tests build a Board by itself and follow a tile from
 * placing, through the sorted list of tiles laid this turn, to a recall or a commit, after which
 * the move sits in the last move and the history. The tests on BoardInGameTest need a started game
 * around the board, because there the player to move, the tile set and the history position decide
 * what the board permits. Coordinates run from 0 to 18, row first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/model/Board.h"
#include "game/model/GameHistory.h"
#include "tests/model/GameFixture.h"

namespace {

TEST(BoardLayout, SquareCountsAndSymmetry)
{
	Board board;
	int counts[NUM_SQUARE_TYPES] = {};
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			SquareType type = board.GetSquareType(row, column);
			++counts[type];
			// Mirroring on the diagonal and on both middle lines generates all eight symmetries of
			// the square, so no other rotation or reflection needs a check.
			EXPECT_EQ(type, board.GetSquareType(column, row));
			EXPECT_EQ(type, board.GetSquareType(18 - row, column));
			EXPECT_EQ(type, board.GetSquareType(row, 18 - column));
		}
	}
	EXPECT_EQ(counts[SQUARE_START], 1);
	EXPECT_EQ(counts[SQUARE_DOUBLE_SYMBOL], 40);
	EXPECT_EQ(counts[SQUARE_TRIPLE_SYMBOL], 36);
	EXPECT_EQ(counts[SQUARE_DOUBLE_EQUATION], 8);
	EXPECT_EQ(counts[SQUARE_TRIPLE_EQUATION], 8);
	EXPECT_EQ(board.GetSquareType(9, 9), SQUARE_START);
	EXPECT_EQ(board.GetSquareType(0, 1), SQUARE_TRIPLE_EQUATION);
	EXPECT_EQ(board.GetSquareType(2, 3), SQUARE_DOUBLE_EQUATION);
	EXPECT_EQ(board.GetSquareType(19, 0), SQUARE_NORMAL);
}

TEST(BoardCells, ImagesOfSquaresAndTiles)
{
	// The symbol table is shared beyond this test, so the score given to symbol 7 is undone at the
	// end.
	SymbolTable saved = SaveSymbolTable();
	SetSymbolInfo(7, SymbolInfo { 1, 3 });
	Board board;
	EXPECT_STREQ(board.GetCellImage(9, 9, false), "<S>");
	EXPECT_STREQ(board.GetCellImage(0, 0, false), " . ");
	EXPECT_STREQ(board.GetCellImage(0, 5, false), "sss");
	ASSERT_TRUE(board.PlaceTile(Tile(7), 0, 5, false, false));
	EXPECT_STREQ(board.GetCellImage(0, 5, false), " 7 ,3");
	EXPECT_STREQ(board.GetCellImage(0, 5, true), "sss");
	EXPECT_STREQ(board.GetCellImage(-1, 5, false), "");
	RestoreSymbolTable(saved);
}

TEST(BoardPlacement, PlacedStaysSortedAndRecallKeepsOrder)
{
	Board board;
	EXPECT_FALSE(board.PlaceTile(Tile(1), 19, 0, false, false));
	EXPECT_FALSE(board.PlaceTile(Tile(1), 0, 19, false, false));
	EXPECT_FALSE(board.PlaceTile(Tile(1), -1, 0, false, false));
	int row, column;
	EXPECT_FALSE(board.GetFirstPlaced(row, column));

	// The tiles arrive out of order, and each carries its column as its symbol, so a recall can be
	// matched to its square: (5, 2) has to give back Tile(2).
	for (BoardPos pos : { BoardPos { 5, 7 }, BoardPos { 3, 9 }, BoardPos { 5, 2 }, BoardPos { 18, 18 } }) {
		ASSERT_TRUE(board.PlaceTile(Tile(pos.column), pos.row, pos.column, false, false));
	}
	EXPECT_FALSE(board.PlaceTile(Tile(1), 5, 7, false, false)) << "occupied";
	std::vector<BoardPos> expected = { { 3, 9 }, { 5, 2 }, { 5, 7 }, { 18, 18 } };
	ASSERT_EQ(board.GetPlaced().length(), expected.size());
	for (unsigned i = 0; i < expected.size(); ++i) {
		EXPECT_EQ(board.GetPlaced()[i], expected[i]) << i;
	}
	ASSERT_TRUE(board.GetFirstPlaced(row, column));
	EXPECT_EQ(row, 3);
	EXPECT_EQ(column, 9);

	EXPECT_EQ(board.RecallTile(5, 2, false), Tile(2));
	EXPECT_TRUE(board.GetTile(5, 2).IsEmpty());
	EXPECT_FALSE(board.IsPlacedThisTurn(5, 2));
	EXPECT_TRUE(board.IsPlacedThisTurn(5, 7));
	// Removing index 1 of the four moves (5, 7) down from index 2; filling the gap with the last
	// entry would put (18, 18) here and break the order.
	EXPECT_EQ(board.GetPlaced()[1], (BoardPos { 5, 7 }));
	EXPECT_TRUE(board.RecallTile(5, 2, false).IsEmpty()) << "nothing left there";
	EXPECT_TRUE(board.RecallTile(19, 2, false).IsEmpty());
	EXPECT_EQ(board.CountTiles(), 3);
}

TEST(BoardPlacement, TilesOfEarlierTurnsStay)
{
	Board board;
	ASSERT_TRUE(board.PlaceTile(Tile(4), 9, 9, false, false));
	board.CommitPlay(true);
	EXPECT_FALSE(board.IsFirstPlay());
	EXPECT_EQ(board.GetPlaced().length(), 0u);
	// The commit emptied the list of tiles laid this turn, and an unforced recall takes only tiles
	// from that list.
	EXPECT_TRUE(board.RecallTile(9, 9, false).IsEmpty());
	EXPECT_EQ(board.GetTile(9, 9), Tile(4));

	// Forced recall (the history's) takes it and keeps the wildcard flags of the square.
	Tile blank(SYMBOL_BLANK);
	blank.AssignSymbol(3);
	ASSERT_TRUE(board.PlaceTile(blank, 9, 10, false, false));
	EXPECT_EQ(board.RecallTile(9, 9, true), Tile(4));
	EXPECT_TRUE(board.GetTile(9, 9).IsEmpty());
	EXPECT_EQ(board.RecallTile(9, 10, true), blank);
	EXPECT_TRUE(board.IsPlacedThisTurn(9, 10)) << "forced recall leaves placed alone";
}

TEST(BoardCommit, CurrentMoveBecomesLastMoveAndEntersTheHistory)
{
	Board board;
	ASSERT_TRUE(board.PlaceTile(Tile(4), 9, 9, false, false));
	board.GetCurrentMove().SetScore(12);
	board.GetCurrentMove().AddSpan(false, 9, 9, 1, 0);
	board.CommitPlay(false);
	EXPECT_EQ(board.GetLastMove().GetScore(), 12);
	ASSERT_EQ(board.GetLastMove().GetSpans().length(), 1u);
	EXPECT_EQ(board.GetCurrentMove().GetScore(), 0);
	EXPECT_EQ(board.GetCurrentMove().GetSpans().length(), 0u);
	ASSERT_EQ(board.GetHistory()->GetMoveCount(), 1);
	const array<PlacedTile> *tiles = board.GetHistory()->GetMoveTiles(0);
	ASSERT_NE(tiles, nullptr);
	ASSERT_EQ(tiles->length(), 1u);
	EXPECT_EQ((*tiles)[0].tile, Tile(4));
	board.ResetLastMove();
	EXPECT_EQ(board.GetLastMove().GetScore(), 0);
}

TEST(MoveData, SpansAndCells)
{
	MoveData move;
	move.AddSpan(true, 9, 9, 3, 2);
	ASSERT_EQ(move.GetSpans().length(), 1u);
	// The last argument counts the cells before the given one: a vertical span through row 9 with
	// 2 before it starts at row 7, and the final 1 marks it as vertical.
	EXPECT_EQ(move.GetSpans()[0], (MoveSpan { 7, 9, 3, 1 }));
	move.Clear();
	move.AddSpan(false, 9, 9, 5, 2);
	for (int column = 7; column <= 11; ++column) {
		EXPECT_TRUE(move.ContainsCell(9, column)) << column;
	}
	EXPECT_FALSE(move.ContainsCell(9, 12));
	EXPECT_FALSE(move.ContainsCell(9, 6));
	EXPECT_FALSE(move.ContainsCell(10, 7));
}

class BoardInGameTest : public GameTest
{
};

TEST_F(BoardInGameTest, OnlyThePlayerToMoveChangesTheBoard)
{
	Game &game = NewGame(GameKind::Network);
	Board &board = game.GetBoard();
	game.SetLocalPlayer(1);
	// Player 0 is to move, but player 1 is the local one. The fourth argument turns on the check
	// of that, so the same placement passes once it is false.
	EXPECT_FALSE(board.PlaceTile(Tile(3), 9, 9, true, false));
	EXPECT_TRUE(board.PlaceTile(Tile(3), 9, 9, false, false));
	EXPECT_TRUE(board.RecallTile(9, 9, false).IsEmpty());
	game.SetLocalPlayer(0);
	recorder.events.clear();
	EXPECT_EQ(board.RecallTile(9, 9, false), Tile(3));
	EXPECT_EQ(recorder.events, std::vector<GameEvent> { GameEvent::BoardChanged });
}

TEST_F(BoardInGameTest, ResetTakesTheNegativeRuleFromTheTileSet)
{
	struct Case
	{
		const char *tileSet;
		bool allowNegative;
	} cases[] = {
		{ "advanced", true }, { "sandbox", true }, { "original", false }, { "Advanced", false }, { "junior", false },
	};
	// The names are compared exactly: "Advanced" differs only in its capital and gets no
	// negatives.
	for (const Case &c : cases) {
		Game &game = NewGame(GameKind::Solo, c.tileSet);
		EXPECT_EQ(game.GetBoard().GetEvaluator().GetAllowNegative(), c.allowNegative) << c.tileSet;
	}
}

TEST_F(BoardInGameTest, NoPlacingWhileTheHistoryShowsAnEarlierPosition)
{
	Game &game = NewGame(GameKind::Solo);
	Play(9, 7, false, "3 + 4 = 7");
	game.GetBoard().GetHistory()->StepBack(false);
	// Square (0, 0) is empty in both positions, so the refusal comes from the history standing one
	// move back; the last argument overrides it.
	EXPECT_FALSE(game.GetBoard().PlaceTile(Tile(1), 0, 0, false, false));
	EXPECT_TRUE(game.GetBoard().PlaceTile(Tile(1), 0, 0, false, true));
}

} // namespace
