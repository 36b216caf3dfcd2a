/*
 * Checks that saved games survive writing and reading, that older versions still load and that
 * impossible data is refused. One half of the input comes from real games played through the
 * fixture and turned into bytes; the other is put together field by field from a small valid game
 * in which a test changes single values. Loaded games are compared by serializing them again and
 * by stepping their history. The last tests run the dump tool as a separate program on such bytes
 * and check its output, error text and exit status. The hand-written layout must follow the real
 * format in order and width, or the tests of valid records fail.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/common/CapturedReports.h"
#include "tests/common/SeedCorpus.h"
#include "tests/model/GameFixture.h"

namespace {

// Bytes of a record written by hand, field by field, as the saved-game layout gives them.
struct Bytes : std::vector<uint8_t>
{
	// Keeps the low eight bits and returns the object, so that a record can be written as one
	// chain in field order.
	Bytes &u8(unsigned value)
	{
		push_back((uint8_t)value);
		return *this;
	}
	// Low byte first; u32 does the same with its halves, so 70000 (0x00011170) becomes 70 11 01
	// 00.
	Bytes &u16(unsigned value) { return u8(value & 0xFF).u8(value >> 8); }
	Bytes &u32(uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
	Bytes &append(const std::vector<uint8_t> &bytes)
	{
		insert(end(), bytes.begin(), bytes.end());
		return *this;
	}
	// A four-byte length and then the contents. The length is taken from the actual bytes, so a
	// block that a test has altered still carries a matching length.
	Bytes &block(const std::vector<uint8_t> &bytes) { return u32((uint32_t)bytes.size()).append(bytes); }
	// The closing zero is stored and counted: "net" is a block of length 4.
	Bytes &text(const std::string &value)
	{
		std::vector<uint8_t> bytes(value.begin(), value.end());
		bytes.push_back(0);
		return block(bytes);
	}
};

typedef std::array<uint8_t, 4> Span;	 // vertical, row, column, length
typedef std::array<uint8_t, 3> Square; // row, column, tile byte (history: tile byte, row, column)

Bytes MoveRecord(uint32_t score, const std::vector<Span> &spans)
{
	Bytes bytes;
	// Version, score, and a four-byte span count starting at index 5, which one of the damage
	// cases overwrites.
	bytes.u8(1).u32(score).u32((uint32_t)spans.size());
	for (const Span &span : spans) {
		bytes.u8(span[0]).u8(span[1]).u8(span[2]).u8(span[3]);
	}
	return bytes;
}

// The parts of a small valid hotseat game: "2" on the centre square, laid by the one recorded
// move; player 1 to move.
struct Parts
{
	// The defaults depend on one another: the recorded move laid the 2 at 9,9 for 4 points in turn
	// 0, so the turn is 1, player 0 has 4 points and the history position is 0.
	uint8_t version = 7;
	uint32_t id = 0x12345678;
	std::string name = "net";
	// The winner value 2 is neither of the two player indexes.
	unsigned kind = 1, playerCount = 2, turn = 1, localPlayer = 1, winner = 2, recorded = 1;
	std::string tileSetName = "debug";
	std::vector<unsigned> bag = { SYMBOL_ADD, 1, 2 };
	int bagCount = -1; // -1: the size of bag
	std::vector<Square> boardTiles = { { 9, 9, 2 } };
	int boardCount = -1;
	Bytes lastMove = MoveRecord(4, { { 0, 9, 9, 1 } });
	Bytes currentMove = MoveRecord(0, {});
	std::vector<std::array<uint8_t, 2>> placed;
	unsigned firstPlay = 0;
	// Index of the last move on the board: -1 for the start, and at most one less than the number
	// of moves.
	int32_t historyPosition = 0;
	unsigned historyMoves = 1;
	// Lets the count promise more moves than are written.
	unsigned historyCountExtra = 0; // added to the move count written
	uint8_t historyVersion = 3;
	std::vector<uint32_t> historyTurns; // the turn of each move; empty: 0, 1, 2 ...
	unsigned spansPresent = 1;
	std::vector<Span> historySpans = { { 0, 9, 9, 1 } };
	std::vector<Square> historyTiles = { { 2, 9, 9 } };
	unsigned slotCount = 2;
	std::vector<unsigned> slots = { 1, 0xFF };
	// Drops the final byte of the last player's record.
	bool truncateLastPlayer = false;
	// Version 7: the computer's level, the hints used, and per move its best score.
	unsigned level = 2;
	uint32_t hints = 3;
	// One entry per recorded move, with -1 where the best score is not known.
	std::vector<int32_t> bests = { 9 };
	int bestCount = -1; // -1: the size of bests

	Bytes TileSet() const
	{
		Bytes bytes;
		// The count byte follows the real size unless a test sets one; a count of 200 with three
		// symbols makes the reader run out of data.
		bytes.u8(1).text(tileSetName).u8(bagCount < 0 ? (unsigned)bag.size() : (unsigned)bagCount);
		for (unsigned symbol : bag) {
			bytes.u8(symbol);
		}
		return bytes;
	}
	Bytes History() const
	{
		Bytes bytes;
		// Position -1 is written as four bytes of FF. The move count takes only two bytes, unlike
		// the four-byte counts in a move record.
		bytes.u8(historyVersion).u32((uint32_t)historyPosition).u16(historyMoves + historyCountExtra);
		for (unsigned move = 0; move < historyMoves; ++move) {
			// The score takes two bytes here, while a move record gives it four.
			bytes.u16(4).u8(spansPresent);
			if (spansPresent) {
				bytes.u16((unsigned)historySpans.size());
				for (const Span &span : historySpans) {
					bytes.u8(span[0]).u8(span[1]).u8(span[2]).u8(span[3]);
				}
			}
			bytes.u16((unsigned)historyTiles.size());
			for (const Square &tile : historyTiles) {
				bytes.u8(tile[0]).u8(tile[1]).u8(tile[2]);
			}
			// History version 2 has neither the turn of each move nor the three closing values, so
			// a reader has to do without them.
			if (historyVersion >= 3) {
				// Without explicit turns move n is taken as made in turn n, as in a game without
				// passes or swaps.
				bytes.u32(move < historyTurns.size() ? historyTurns[move] : move);
			}
		}
		if (historyVersion >= 3) {
			bytes.u32(0).u32(0).u32(0); // live turn and points beyond the moves: none while live
		}
		return bytes;
	}
	// Inside this struct the names Board, Player, Game and History mean these writers and not the
	// classes of the model.
	Bytes Board() const
	{
		Bytes bytes;
		bytes.u8(1).u8(boardCount < 0 ? (unsigned)boardTiles.size() : (unsigned)boardCount);
		for (const Square &square : boardTiles) {
			bytes.u8(square[0]).u8(square[1]).u8(square[2]);
		}
		// Both moves and the history are blocks with their own length, while the placed squares
		// are bare pairs behind a one-byte count.
		bytes.block(lastMove).block(currentMove).u8((unsigned)placed.size());
		for (const auto &pos : placed) {
			bytes.u8(pos[0]).u8(pos[1]);
		}
		return bytes.u8(firstPlay).block(History());
	}
	Bytes Player(unsigned score) const
	{
		Bytes bytes;
		bytes.u8(1).u32(score).text("").u8(slotCount);
		for (unsigned slot : slots) {
			bytes.u8(slot);
		}
		return bytes.u8(0);
	}
	Bytes Game() const
	{
		Bytes bytes;
		bytes.u8(version);
		// Fields came in by version: the id with 5, the recorded flag with 6, and the level, hints
		// and best scores with 7. An older record leaves them out entirely.
		if (version >= 5) {
			bytes.u32(id);
		}
		bytes.text(name).u8(kind).u8(playerCount).u32(turn).u8(localPlayer).u8(winner);
		if (version >= 6) {
			bytes.u8(recorded);
		}
		bytes.block(TileSet()).block(Board());
		for (unsigned player = 0; player < playerCount; ++player) {
			// Player 0 gets 4 points and player 1 none, which agrees with the single recorded
			// move.
			Bytes record = Player(4 * (1 - player));
			if (truncateLastPlayer && player + 1 == playerCount) {
				// Cut before the block is written, so the length matches the shorter record and
				// the data runs out inside the player, not in the game around it.
				record.pop_back();
			}
			bytes.u8(player).block(record);
		}
		if (version >= 7) {
			bytes.u8(level).u32(hints).u16(bestCount < 0 ? (unsigned)bests.size() : (unsigned)bestCount);
			for (int32_t best : bests) {
				bytes.u32((uint32_t)best);
			}
		}
		return bytes;
	}
};

class SavedGameTest : public GameTest
{
protected:
	// Passes true as the last argument; the version test passes false instead, because it reads
	// the report.
	static int Load(Game &game, const std::vector<uint8_t> &bytes)
	{
		return game.Deserialize(bytes.data(), (uint32_t)bytes.size(), true);
	}

	// A hotseat game of five plays, a pass and a swap, stopped with two tiles laid this turn.
	Game &PlayedGame()
	{
		Game &game = NewGame(GameKind::Hotseat);
		// Quotes and a line break in the name also give the dump tool something to escape.
		game.SetName("a \"quoted\"\nname");
		game.GetPlayer(0).SetName("Ann");
		game.GetPlayer(1).SetName("Bo");
		Play(9, 7, false, "3 + 4 = 7");
		Play(9, 11, true, "7 - 2 = 5");
		Pass();
		Play(13, 11, false, "5 x 2 = 1 0");
		// A swap takes two steps: the tile leaves the hand first, then its symbol is handed to
		// EndTurn.
		array<int> swapped;
		swapped.add(game.GetPlayer(gGame->GetCurrentPlayer()).TakeTile(0).GetSymbol());
		game.EndTurn(0, false, &swapped);
		Play(9, 7, true, "3 x 3 = 9");
		Play(11, 7, false, "3 - 1 = 2");
		// Seven turns are over, so player 1 is to move. The tiles below stay uncommitted: they lie
		// on the board and in the placed list but in no recorded move.
		Board &board = game.GetBoard();
		// A blank showing 4, so a save has to keep both the shown symbol and the fact that it is a
		// blank.
		Tile blank(SYMBOL_BLANK);
		blank.AssignSymbol(4);
		EXPECT_TRUE(board.PlaceTile(blank, 14, 11, true, false));
		EXPECT_TRUE(board.PlaceTile(Tile(SYMBOL_ADD), 12, 9, true, false));
		return game;
	}
};

TEST_F(SavedGameTest, RoundTripReproducesTheSameBytes)
{
	Game &game = PlayedGame();
	std::vector<uint8_t> saved = BytesOf(game);
	// Writing must not change the game or add to an earlier result.
	EXPECT_EQ(BytesOf(game), saved) << "Serialize twice";
	ASSERT_EQ(saved[0], 7);

	// Starts as another kind of game, so the kind checked below has to come from the data.
	Game loaded(kPlaceholderGameKind);
	ASSERT_EQ(Load(loaded, saved), Ok);
	EXPECT_EQ(BytesOf(loaded), saved);
	EXPECT_EQ(loaded.GetId(), game.GetId());
	EXPECT_STREQ(loaded.GetName(), game.GetName());
	EXPECT_EQ(loaded.GetKind(), GameKind::Hotseat);
	EXPECT_EQ(loaded.GetTurn(), game.GetTurn());
	EXPECT_EQ(loaded.GetLocalPlayer(), game.GetLocalPlayer());
	EXPECT_TRUE(loaded.HasPassed(1) == game.HasPassed(1));
	for (int player = 0; player < 2; ++player) {
		EXPECT_EQ(HandNames(loaded.GetPlayer(player)), HandNames(game.GetPlayer(player)));
		EXPECT_EQ(loaded.GetPlayer(player).GetScore(), game.GetPlayer(player).GetScore());
		EXPECT_STREQ(loaded.GetPlayer(player).GetName(), game.GetPlayer(player).GetName());
	}
	// Mid-turn: the laid tiles, placed in its order, the first-play flag and both moves.
	const Board &board = loaded.GetBoard();
	ASSERT_EQ(board.GetPlaced().length(), 2u);
	// PlayedGame laid 14,11 first, yet the loaded list starts with 12,9: the order is that of the
	// squares, not of laying.
	EXPECT_EQ(board.GetPlaced()[0], (BoardPos { 12, 9 }));
	EXPECT_EQ(board.GetPlaced()[1], (BoardPos { 14, 11 }));
	EXPECT_TRUE(board.GetTile(14, 11).IsBlank());
	EXPECT_FALSE(board.IsFirstPlay());
	EXPECT_EQ(board.GetLastMove().GetScore(), game.GetBoard().GetLastMove().GetScore());
	EXPECT_TRUE(SameSpans(board.GetLastMove().GetSpans(), game.GetBoard().GetLastMove().GetSpans()));
	EXPECT_EQ(board.GetHistory()->GetMoveCount(), 5);
	EXPECT_EQ(loaded.GetTileSet().NumbersLeft(), game.GetTileSet().NumbersLeft());

	// The loaded game can be replayed like the original.
	GameHistory &history = *loaded.GetBoard().GetHistory();
	// Five steps for five moves; the pass and the swap are not moves and need none.
	for (int move = 0; move < 5; ++move) {
		history.StepBack(false);
	}
	EXPECT_EQ(board.CountTiles(), 2) << "only this turn's tiles remain";
}

// A game saved with its history stepped back (a tutorial, or a finished game being browsed) goes on
// replaying once loaded, so stepping forward gives every point back.
TEST_F(SavedGameTest, AGameSavedDuringReplayIsReplayedWhenLoaded)
{
	struct Case
	{
		const char *what;
		bool finish;
		// Five steps undo all the moves and save the game at position -1.
		int stepsBack;
	} cases[] = {
		{ "in progress", false, 2 },
		{ "finished", true, 2 },
		{ "finished, back to the start", true, 5 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Game &game = NewGame(GameKind::Hotseat);
		PlayFiveMoves();
		if (c.finish) {
			game.Resign(1);
		}
		// Taken before stepping back, as the state that StepToEnd has to reach after loading,
		// settlement included.
		std::vector<uint8_t> live = BytesOf(game);
		for (int step = 0; step < c.stepsBack; ++step) {
			game.GetBoard().GetHistory()->StepBack(false);
		}

		Game loaded(kPlaceholderGameKind);
		ASSERT_EQ(Load(loaded, BytesOf(game)), Ok);
		EXPECT_TRUE(loaded.IsReplaying());
		// Holds for the finished games too: while one is being replayed, somebody is still to
		// move.
		EXPECT_NE(loaded.GetCurrentPlayer(), NO_PLAYER);
		loaded.GetBoard().GetHistory()->StepToEnd();
		EXPECT_FALSE(loaded.IsReplaying());
		EXPECT_EQ(BytesOf(loaded), live);
	}
}

// The quick-save happens on every change of the board: tiles laid and not yet played are stored
// back in the hand, so that a wildcard comes back a wildcard; the game itself is left as it was.
TEST_F(SavedGameTest, QuickSaveStoresTheTilesNotYetPlayedInTheHand)
{
	for (GameKind kind : { GameKind::Solo, GameKind::Hotseat }) {
		SCOPED_TRACE(GetGameKindName(kind));
		Game &game = NewGame(kind);
		if (kind == GameKind::Hotseat) {
			Pass(); // the second player holds the tiles
		}
		Player &player = game.GetPlayer(game.GetCurrentPlayer());
		// A known hand replaces whatever was drawn, so the result can be compared tile by tile.
		player.ClearHand();
		for (int symbol : { (int)SYMBOL_EQUALS, 4, (int)SYMBOL_BLANK, (int)SYMBOL_ADD }) {
			player.AddTile(Tile(symbol));
		}
		const std::vector<int> hand = { SYMBOL_EQUALS, 4, SYMBOL_BLANK, SYMBOL_ADD };
		// Taken from slot 2 before the 4 is taken from slot 1. Taking leaves gaps, so neither
		// removal shifts the other; the hand is then "= _ _ +" with two tiles on the board.
		Tile blank = player.TakeTile(2);
		blank.AssignSymbol(3);
		Board &board = game.GetBoard();
		ASSERT_TRUE(board.PlaceTile(blank, 9, 9, true, false));
		ASSERT_TRUE(board.PlaceTile(player.TakeTile(1), 9, 10, true, false));
		// Bytes of the game with its tiles still laid, to show that saving does not really pull
		// them back.
		const std::vector<uint8_t> live = BytesOf(game);
		ASSERT_TRUE(game.QuickSave());
		EXPECT_EQ(BytesOf(game), live) << "the game is unchanged";
		EXPECT_EQ(board.GetPlaced().length(), 2u);

		Game loaded(kPlaceholderGameKind);
		// The kind decides which file the quick-save has written.
		ASSERT_EQ(loaded.LoadFromFile(kind == GameKind::Solo ? "solo.sumlet" : "hotseat.sumlet", true), Ok);
		EXPECT_EQ(loaded.GetBoard().CountTiles(), 0);
		EXPECT_EQ(loaded.GetBoard().GetPlaced().length(), 0u);
		// The same tiles (the laid ones go back into the empty slots, in the order of their squares).
		std::vector<int> restored;
		// GetSymbol has to give the blank again here, not the 3 it showed on the board.
		for (const Tile &tile : loaded.GetPlayer(loaded.GetCurrentPlayer()).GetHand()) {
			restored.push_back(tile.GetSymbol());
		}
		// The order may differ: the blank from 9,9 goes into slot 1 and the 4 from 9,10 into slot
		// 2, the reverse of the original hand.
		std::sort(restored.begin(), restored.end());
		std::vector<int> expected = hand;
		std::sort(expected.begin(), expected.end());
		EXPECT_EQ(restored, expected);
	}
}

TEST_F(SavedGameTest, SmallRecordsByteForByte)
{
	Game &game = NewGame(GameKind::Solo, "debug");
	// Version 3, position -1, no moves, and three zero values of four bytes each.
	EXPECT_EQ(BytesOf(*game.GetBoard().GetHistory()), (std::vector<uint8_t> { 3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
	MoveData move;
	EXPECT_EQ(BytesOf(move), MoveRecord(0, {}));
	move.SetScore(70000);
	// The last argument is how far the span starts before the given square: with row 9 and offset
	// 2 a vertical span starts at row 7, as the record below shows.
	move.AddSpan(true, 9, 9, 3, 2);
	EXPECT_EQ(BytesOf(move), MoveRecord(70000, { { 1, 7, 9, 3 } }));

	// The history keeps a move's score modulo 65536.
	Board &board = game.GetBoard();
	ASSERT_TRUE(board.PlaceTile(Tile(2), 9, 9, true, false));
	// Set by hand to just past two bytes: 65540 modulo 65536 leaves 4, the score that the default
	// parts write.
	board.GetCurrentMove().SetScore(65536 + 4);
	board.GetCurrentMove().AddSpan(false, 9, 9, 1, 0);
	board.CommitPlay(false);
	Parts parts;
	// Compares the real writer with the hand-written layout, so a change in either shows here.
	EXPECT_EQ(BytesOf(*board.GetHistory()), parts.History());
	// Reads the board on its own, without a game around it.
	Board reread;
	std::vector<uint8_t> bytes = BytesOf(board);
	ASSERT_EQ(reread.Deserialize(bytes.data(), (uint32_t)bytes.size(), true), Ok);
	MoveData first;
	ASSERT_TRUE(reread.GetHistory()->GetMove(0, first));
	EXPECT_EQ(first.GetScore(), 4);
}

TEST_F(SavedGameTest, OlderVersionsLoad)
{
	struct Case
	{
		uint8_t version;
		bool keepsId;
		bool recorded;
		// Varied apart from the game version, since the history block has a version of its own: a
		// version 7 game may hold a version 2 history.
		uint8_t historyVersion;
	} cases[] = { { 4, false, false, 2 }, { 5, true, false, 2 }, { 6, true, true, 2 }, { 7, true, true, 2 },
		{ 7, true, true, 3 } };
	for (const Case &c : cases) {
		Parts parts;
		parts.version = c.version;
		parts.historyVersion = c.historyVersion;
		Game game(kPlaceholderGameKind);
		// The id the game had before loading, which it must keep when the data has none.
		uint32_t fresh = game.GetId();
		ASSERT_EQ(Load(game, parts.Game()), Ok) << (int)c.version;
		EXPECT_EQ(game.GetId(), c.keepsId ? parts.id : fresh);
		EXPECT_EQ(game.IsRecorded(), c.recorded);
		EXPECT_STREQ(game.GetName(), "net");
		EXPECT_EQ(game.GetCurrentPlayer(), 1);
		EXPECT_EQ(game.GetBoard().GetTile(9, 9), Tile(2));
		// The empty slot is part of the record and is kept.
		EXPECT_EQ(HandNames(game.GetPlayer(1)), "1 _");
		// Before version 7 the level is Medium, no hint was used and no move's best is known.
		const bool reviewed = c.version >= 7;
		// The stored level 2 is Hard, which differs from the Medium given to older data, so the
		// two cannot be confused.
		EXPECT_EQ(game.GetComputerLevel(), reviewed ? ComputerLevel::Hard : ComputerLevel::Medium);
		EXPECT_EQ(game.GetHintsUsed(), reviewed ? 3u : 0u);
		EXPECT_EQ(game.GetBestScore(0), reviewed ? 9 : -1);
		// The one move was made in turn 0, also where the history did not store turns.
		GameHistory &history = *game.GetBoard().GetHistory();
		// Takes back the 4 points and the turn; StepToEnd then has to bring back both, even from a
		// version 2 history.
		history.StepBack(false);
		EXPECT_EQ(game.GetPlayer(0).GetScore(), 0);
		EXPECT_EQ(game.GetTurn(), 0u);
		history.StepToEnd();
		EXPECT_EQ(game.GetPlayer(0).GetScore(), 4);
		EXPECT_EQ(game.GetTurn(), 1u);
		EXPECT_EQ(BytesOf(game)[0], 7) << "always written as the newest version";
	}
}

TEST_F(SavedGameTest, VersionsOutsideTheRangeAreRefused)
{
	// The values just below and just above the accepted range of 4 to 7.
	for (uint8_t version : { 3, 8 }) {
		Parts parts;
		parts.version = version;
		std::vector<uint8_t> bytes = parts.Game();
		// Set up before the load, so that it catches the report made there.
		CapturedReports reports;
		Game game(kPlaceholderGameKind);
		EXPECT_EQ(game.Deserialize(bytes.data(), (uint32_t)bytes.size(), false), version < 4 ? TooOld : TooNew);
		EXPECT_EQ(reports.Last(), "Error: Game data version invalid (found " + std::to_string(version) +
				", expected 7)");
	}
}

// Every damaged record is refused as Corrupt, and nothing out of range is touched.
TEST_F(SavedGameTest, DamagedRecordsAreCorrupt)
{
	// Each case starts from fresh valid parts. The undamaged case shows that these load, so a
	// refusal comes from what the case changed.
	struct Case
	{
		const char *what;
		// Works on the parts before they are turned into bytes, so the block lengths are computed
		// from the altered contents.
		std::function<void(Parts &)> damage;
		int result;
	} cases[] = {
		{ "undamaged", [](Parts &) {}, Ok },
		{ "history move without spans", [](Parts &p) { p.spansPresent = 0; }, Ok },
		{ "winner named", [](Parts &p) { p.winner = 1; }, Ok },
		{ "computer kind", [](Parts &p) { p.kind = 4; }, Ok },
		{ "computer kind before version 7",
			[](Parts &p) {
				// Kind 4 is accepted in a version 7 record, as the case above shows; the same kind
				// is refused once the version is 6.
				p.kind = 4;
				p.version = 6;
			},
			Corrupt },
		{ "kind 5", [](Parts &p) { p.kind = 5; }, Corrupt },
		{ "level Expert", [](Parts &p) { p.level = 3; }, Ok },
		{ "level 4", [](Parts &p) { p.level = 4; }, Corrupt },
		{ "best not known", [](Parts &p) { p.bests = { -1 }; }, Ok },
		{ "best -2", [](Parts &p) { p.bests = { -2 }; }, Corrupt },
		{ "fewer bests than moves", [](Parts &p) { p.bests.clear(); }, Corrupt },
		{ "more bests than moves", [](Parts &p) { p.bests.push_back(4); }, Corrupt },
		{ "best count past the data", [](Parts &p) { p.bestCount = 2; }, Corrupt },
		{ "no players", [](Parts &p) { p.playerCount = 0; }, Corrupt },
		{ "three players", [](Parts &p) { p.playerCount = 3; }, Corrupt },
		{ "local player 2", [](Parts &p) { p.localPlayer = 2; }, Corrupt },
		{ "winner 3", [](Parts &p) { p.winner = 3; }, Corrupt },
		{ "solo winner 1",
			[](Parts &p) {
				// The player count and the local player are changed along with the kind to fit a
				// solo game. Player 1 does not exist in it and so cannot have won.
				p.kind = 0;
				p.playerCount = 1;
				p.localPlayer = 0;
				p.winner = 1;
			},
			Corrupt },
		{ "unknown tile set", [](Parts &p) { p.tileSetName = "gone"; }, Corrupt },
		{ "bag symbol 59", [](Parts &p) { p.bag[1] = 59; }, Corrupt },
		{ "bag count past the data", [](Parts &p) { p.bagCount = 200; }, Corrupt },
		{ "board tile naming no symbol", [](Parts &p) { p.boardTiles[0][2] = 0x3B; }, Corrupt },
		{ "board tile empty", [](Parts &p) { p.boardTiles[0][2] = 0xFF; }, Corrupt },
		{ "unassigned blank on the board", [](Parts &p) { p.boardTiles[0][2] = 0xB9; }, Corrupt },
		{ "board row 19", [](Parts &p) { p.boardTiles[0][0] = 19; }, Corrupt },
		{ "board column 255", [](Parts &p) { p.boardTiles[0][1] = 255; }, Corrupt },
		{ "square given twice", [](Parts &p) { p.boardTiles.push_back({ 9, 9, 3 }); }, Corrupt },
		{ "board count past the data", [](Parts &p) { p.boardCount = 3; }, Corrupt },
		{ "placed on an empty square", [](Parts &p) { p.placed = { { 9, 10 } }; }, Corrupt },
		{ "placed off the board", [](Parts &p) { p.placed = { { 19, 9 } }; }, Corrupt },
		{ "placed twice", [](Parts &p) { p.placed = { { 9, 9 }, { 9, 9 } }; }, Corrupt },
		{ "span vertical 2", [](Parts &p) { p.lastMove = MoveRecord(4, { { 2, 9, 9, 1 } }); }, Corrupt },
		{ "span past the edge", [](Parts &p) { p.lastMove = MoveRecord(4, { { 0, 9, 17, 3 } }); }, Corrupt },
		{ "span of no squares", [](Parts &p) { p.currentMove = MoveRecord(0, { { 1, 9, 9, 0 } }); }, Corrupt },
		{ "span count past the data", [](Parts &p) { p.lastMove = MoveRecord(4, {}).u32(0); p.lastMove[5] = 9; },
			Corrupt },
		{ "history tile off the board", [](Parts &p) { p.historyTiles[0][1] = 19; }, Corrupt },
		{ "history tile naming no symbol", [](Parts &p) { p.historyTiles[0][0] = 0x40; }, Corrupt },
		{ "history span off the board", [](Parts &p) { p.historySpans[0][2] = 20; }, Corrupt },
		{ "history position past the moves", [](Parts &p) { p.historyPosition = 1; }, Corrupt },
		{ "history position -2", [](Parts &p) { p.historyPosition = -2; }, Corrupt },
		{ "history ahead of the turn", [](Parts &p) { p.turn = 0; }, Corrupt },
		{ "history turns not increasing",
			[](Parts &p) {
				p.historyMoves = 2;
				p.historyTurns = { 1, 1 };
				p.turn = 2;
			},
			Corrupt },
		{ "history move count past the data", [](Parts &p) { p.historyCountExtra = 1; },
			Corrupt },
		{ "slot count 11",
			[](Parts &p) {
				// All eleven slots are written with a valid symbol, so the data does not end early
				// and the count itself is refused.
				p.slotCount = 11;
				p.slots.assign(11, 1);
			},
			Corrupt },
		{ "hand tile naming no symbol", [](Parts &p) { p.slots[0] = 0x7E; }, Corrupt },
		{ "player record cut short", [](Parts &p) { p.truncateLastPlayer = true; }, Corrupt },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Parts parts;
		c.damage(parts);
		Game game(kPlaceholderGameKind);
		ASSERT_EQ(Load(game, parts.Game()), c.result);
		if (c.result == Ok) {
			// Whatever the reader accepts it must also be able to write in a form that it accepts
			// again.
			Game again(kPlaceholderGameKind);
			EXPECT_EQ(Load(again, BytesOf(game)), Ok);
		}
	}
}

TEST_F(SavedGameTest, AFailedLoadLeavesTheActiveScoresAlone)
{
	NewGame(GameKind::Solo, "original");
	// The table of scores and counts is shared by the program, so loading a game with another tile
	// set could change it under the game being played.
	SymbolTable before = SaveSymbolTable();
	Parts parts;
	parts.tileSetName = "advanced";
	// The tile set comes before the board in the data, so the reader has already passed the name
	// "advanced" when the board promises nine tiles and the load fails.
	parts.boardCount = 9;
	Game game(kPlaceholderGameKind);
	ASSERT_EQ(Load(game, parts.Game()), Corrupt);
	SymbolTable after = SaveSymbolTable();
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		EXPECT_EQ(after.entries[symbol].score, before.entries[symbol].score) << symbol;
		EXPECT_EQ(after.entries[symbol].count, before.entries[symbol].count) << symbol;
	}
}

TEST_F(SavedGameTest, EveryTruncatedPrefixIsCorrupt)
{
	std::vector<uint8_t> saved = BytesOf(PlayedGame());
	// Starts with no data at all and stops one byte short of the whole, which is the only length
	// that may load.
	for (size_t length = 0; length < saved.size(); ++length) {
		Game game(kPlaceholderGameKind);
		ASSERT_EQ(game.Deserialize(saved.data(), (uint32_t)length, true), Corrupt) << length;
	}
}

// Saved games that once made the reader or the replay fail, kept as they were found.
TEST_F(SavedGameTest, FilesThatOnceFailedLoadAndReplay)
{
	struct Case
	{
		const char *file;
		int result;
	} cases[] = {
		// A score near the 32-bit limit, which stepping the history pushed past it.
		{ "score-overflow.sumlet", Ok },
		// A stored settlement of -2^31, which stepping back negated (found by fuzz_saved_game).
		{ "settlement-overflow.sumlet", Ok },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.file);
		std::string path = std::string(SUMLET_SOURCE_DIR "/tests/model/fixtures/") + c.file;
		FILE *file = fopen(path.c_str(), "rb");
		ASSERT_NE(file, nullptr);
		std::vector<uint8_t> bytes(65536);
		// Shrinks the buffer to the bytes actually read, so the reader gets the file's true
		// length. A fixture of more than 65536 bytes would be cut off here.
		bytes.resize(fread(bytes.data(), 1, bytes.size(), file));
		fclose(file);
		Game game(kPlaceholderGameKind);
		ASSERT_EQ(Load(game, bytes), c.result);
		GameHistory &history = *game.GetBoard().GetHistory();
		// Each step lowers the position by one until it is -1, so this undoes every move;
		// StepToEnd then adds all the points again.
		while (history.GetPosition() >= 0) {
			history.StepBack(true);
		}
		history.StepToEnd();
		EXPECT_FALSE(game.IsReplaying());
		// The scores reached by the replay still have to fit a record.
		EXPECT_TRUE(game.Serialize());
	}
}

TEST_F(SavedGameTest, ABoardOfMoreThan255TilesIsNotWritten)
{
	Game &game = NewGame(GameKind::Solo, "debug");
	Board &board = game.GetBoard();
	// Fills the board row by row. The tile count is a single byte in the record, so 256 tiles are
	// one more than it can hold.
	for (int square = 0; square < 256; ++square) {
		ASSERT_TRUE(board.PlaceTile(Tile(1), square / BOARD_SIZE, square % BOARD_SIZE, false, false));
	}
	EXPECT_FALSE(board.Serialize());
	EXPECT_FALSE(game.Serialize());
	CapturedReports reports;
	EXPECT_FALSE(game.QuickSave());
	// With one tile gone the count is 255, the largest that fits, and the game can be written
	// again.
	board.RecallTile(0, 0, false);
	EXPECT_TRUE(game.Serialize());
}

// Real saved games, written for the fuzzer's seed corpus (see tests/fuzz/README.md).
TEST_F(SavedGameTest, WritesTheSeedCorpus)
{
	auto write = [&](const char *name, Game &game) {
		std::vector<uint8_t> bytes = BytesOf(game);
		WriteSeed("saved_game", name, bytes.data(), bytes.size());
	};
	// Each game is written before the next NewGame puts another in its place.
	write("played.sumlet", PlayedGame());
	Game &solo = NewGame(GameKind::Solo, "advanced");
	Play(9, 9, false, "3 + 4 = 7");
	write("solo.sumlet", solo);
	Game &finished = NewGame(GameKind::Hotseat, "junior");
	Play(9, 7, false, "3 + 4 = 7");
	finished.Resign(1);
	write("finished.sumlet", finished);
	// The same finished game gives a second seed, now saved in the middle of a replay.
	finished.GetBoard().GetHistory()->StepBack(false);
	write("replaying.sumlet", finished);
	Parts parts;
	parts.version = 4;
	Game old(kPlaceholderGameKind);
	// Confirms that the hand-written record is valid before it becomes a seed.
	ASSERT_EQ(Load(old, parts.Game()), Ok);
	std::vector<uint8_t> bytes = parts.Game();
	// Writes the version 4 bytes themselves; serializing the loaded game would give a version 7
	// record instead.
	WriteSeed("saved_game", "version4.sumlet", bytes.data(), bytes.size());
}

// sumlet-tool dump, run as a program on saved files.
class DumpToolTest : public SavedGameTest
{
protected:
	struct Run
	{
		// The exit code, or -1 when the program did not end normally.
		int status;
		std::string out;
		std::string err;
	};

	Run Dump(const std::vector<uint8_t> &bytes)
	{
		// The tool is a separate process, so it needs the path on the real disk and not the name
		// used inside the test's file system.
		std::string path = fileSystem.RealPath("dump.sumlet");
		EXPECT_TRUE(fileSystem.WriteFile("dump.sumlet", bytes.data(), bytes.size()));
		std::string errPath = fileSystem.RealPath("dump.err");
		// popen hands back only standard output, so the error text goes to a file. The quotes keep
		// paths with spaces in one piece.
		std::string command = std::string("'") + SUMLET_BINARY_DIR "/sumlet-tool' dump '" + path + "' 2>'" + errPath + "'";
		FILE *pipe = popen(command.c_str(), "r");
		EXPECT_NE(pipe, nullptr);
		Run run = { -1, "", "" };
		char chunk[4096];
		size_t count;
		while (pipe && (count = fread(chunk, 1, sizeof(chunk), pipe)) > 0) {
			run.out.append(chunk, count);
		}
		// Waits for the program to end. The error file is read only after that, when it is
		// complete.
		int status = pipe ? pclose(pipe) : -1;
		run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		run.err = fileSystem.ReadFile("dump.err");
		return run;
	}
};

TEST_F(DumpToolTest, PrintsASavedGameAsJson)
{
	Parts parts;
	parts.placed.clear();
	Run run = Dump(parts.Game());
	ASSERT_EQ(run.status, 0) << run.err;
	// The whole line is compared, so order and spacing count. The id is 0x12345678 in decimal, an
	// empty slot is null, and the bag is split into operators and numbers.
	EXPECT_EQ(run.out,
		"{\"version\":7, \"id\":305419896, \"name\":\"net\", \"kind\":\"hotseat\", \"playerCount\":2, "
		"\"turn\":1, \"localPlayer\":1, \"winner\":2, \"recorded\":true, \"computerLevel\":\"Hard\", "
		"\"hintsUsed\":3, "
		"\"tileSet\":{\"name\":\"debug\", \"operators\":[\"+\"], \"numbers\":[\"1\", \"2\"]}, "
		"\"players\":[{\"name\":\"\", \"score\":4, \"resigned\":false, \"passed\":false, \"hand\":[\"1\", null]}, "
		"{\"name\":\"\", \"score\":0, \"resigned\":false, \"passed\":true, \"hand\":[\"1\", null]}], "
		"\"board\":{\"firstPlay\":false, \"tiles\":[{\"row\":9, \"column\":9, \"tile\":\"2\", \"blank\":false}], "
		"\"placed\":[], \"lastMove\":{\"score\":4, \"spans\":[{\"row\":9, \"column\":9, \"length\":1, "
		"\"vertical\":false}]}, \"currentMove\":{\"score\":0, \"spans\":[]}}, "
		"\"history\":{\"position\":0, \"moves\":[{\"score\":4, \"best\":9, \"spans\":[{\"row\":9, \"column\":9, \"length\":1, "
		"\"vertical\":false}], \"tiles\":[{\"row\":9, \"column\":9, \"tile\":\"2\", \"blank\":false}]}]}}\n");
}

TEST_F(DumpToolTest, EscapesTextsAndNamesWildcards)
{
	Game &game = PlayedGame();
	game.GetPlayer(1).SetName("\xff\x01\t");
	Run run = Dump(BytesOf(game));
	ASSERT_EQ(run.status, 0) << run.err;
	EXPECT_NE(run.out.find("\"name\":\"a \\\"quoted\\\"\\nname\""), std::string::npos) << run.out;
	EXPECT_NE(run.out.find("\"name\":\"\\ufffd\\u0001\\t\""), std::string::npos);
	// A blank is printed with the symbol it shows and marked as a blank.
	EXPECT_NE(run.out.find("{\"row\":14, \"column\":11, \"tile\":\"4\", \"blank\":true}"), std::string::npos);
	EXPECT_NE(run.out.find("\"placed\":[[12,9], [14,11]]"), std::string::npos);
}

TEST_F(DumpToolTest, RejectsDamagedFilesCleanly)
{
	std::vector<uint8_t> saved = BytesOf(PlayedGame());
	// Every prefix would take a process each; a spread of them, the ends included, is enough here
	// (the reader itself is given every prefix above).
	for (size_t length = 0; length < saved.size(); length += length < 40 ? 1 : 97) {
		Run run = Dump(std::vector<uint8_t>(saved.begin(), saved.begin() + length));
		EXPECT_EQ(run.status, 1) << length;
		EXPECT_EQ(run.err, "2 the data is empty, ends early, or holds an impossible value\n") << length;
		EXPECT_EQ(run.out, "");
	}
	// The longest prefix, one byte short, which the steps of 97 may miss.
	Run run = Dump(std::vector<uint8_t>(saved.begin(), saved.end() - 1));
	EXPECT_EQ(run.status, 1);
	// The version is the first byte. A version that is too new gives the same exit status as
	// damaged data, so only the message tells them apart.
	saved[0] = 9;
	run = Dump(saved);
	EXPECT_EQ(run.status, 1);
	EXPECT_EQ(run.err, "4 the version is newer than this program can read\n");
}

} // namespace
