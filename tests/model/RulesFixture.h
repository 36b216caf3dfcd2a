#pragma once

// Shared by the evaluator, validation and scoring tests: lines and boards written as the trimmed
// symbol names ("1 2 + 3 = 1 5"), a play observer that keeps the counters of each committed play,
// and a fixture with a board (no game) and a known score table that is put back afterwards.

#include <gtest/gtest.h>

#include <vector>

#include "game/model/Board.h"
#include "game/model/PlayObserver.h"
#include "game/model/Tile.h"
#include "tests/model/TileNames.h"

// One tile on one square.
struct LaidTile
{
	int row;
	int column;
	const char *name;
};

class RecordingObserver : public PlayObserver
{
public:
	void OnPlayCommitted() override
	{
		committed = counters;
		++commits;
		counters.Clear();
	}

	PlayCounters committed;
	int commits = 0;
};

class RulesTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		savedTable = SaveSymbolTable();
		// Numbers score 1, operators 2, the equal sign 0, unless a test says otherwise.
		for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
			int score = IsNumberSymbol(symbol) ? 1 : IsOperatorSymbol(symbol) ? 2 : 0;
			SetSymbolInfo(symbol, SymbolInfo{ 1, score });
		}
		SetPlayObserver(&observer);
	}

	void TearDown() override
	{
		SetPlayObserver(nullptr);
		RestoreSymbolTable(savedTable);
	}

	static void SetScore(const char *name, int score)
	{
		SetSymbolInfo(FindSymbolByTrimmedName(name), SymbolInfo{ 1, score });
	}

	// Lays tiles this turn.
	void Lay(const std::vector<LaidTile> &tiles)
	{
		for (const LaidTile &laid : tiles) {
			Tile tile(FindSymbolByTrimmedName(laid.name));
			ASSERT_TRUE(board.PlaceTile(tile, laid.row, laid.column, false, false))
				<< laid.name << " at " << laid.row << "," << laid.column;
		}
	}

	// Puts tiles on the board as if an earlier turn had laid them; the first play is then over.
	void Existing(const std::vector<LaidTile> &tiles)
	{
		Lay(tiles);
		board.CommitPlay(true);
		observer.commits = 0;
	}

	Board board;
	RecordingObserver observer;
	SymbolTable savedTable;
};
