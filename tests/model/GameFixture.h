#pragma once

// Shared by the game, history and saved-game tests: a current game on the real tile sets, a
// callback that records the events it receives, and plays written as trimmed symbol names laid
// along a row or a column ("3 + 4 = 7"; squares already holding a tile are passed over).

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "game/model/Game.h"
#include "game/model/GameHistory.h"
#include "tests/common/TestFileSystem.h"
#include "tests/model/TileNames.h"

struct EventRecorder
{
	void OnEvent(GameEvent event) { events.push_back(event); }
	std::vector<GameEvent> events;
};

// The trimmed names of a hand, empty slots as "_".
inline std::string HandNames(const Player &player)
{
	std::string names;
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		const Tile &tile = player.GetTile(slot);
		names += (slot ? " " : "") + std::string(tile.IsEmpty() ? "_" : GetSymbolTrimmedName(tile.GetSymbol()));
	}
	return names;
}

class GameTest : public FileSystemTest
{
protected:
	void SetUp() override
	{
		FileSystemTest::SetUp();
		savedTable = SaveSymbolTable();
		SetGameEventCallback(new ObjectGameEventCallback<EventRecorder>(&recorder, &EventRecorder::OnEvent));
	}

	void TearDown() override
	{
		SetGameEventCallback(nullptr);
		delete gGame;
		gGame = nullptr;
		RestoreSymbolTable(savedTable);
	}

	// Makes a started game of a kind the current game, with a fixed random sequence.
	Game &NewGame(GameKind kind, const char *tileSet = "original", unsigned seed = 1)
	{
		delete gGame;
		gGame = new Game(kind);
		srand(seed);
		EXPECT_TRUE(gGame->StartGame(tileSet));
		recorder.events.clear();
		return *gGame;
	}

	// Lays the tiles along a line from (row, column) on the squares still empty, validates the play
	// and ends the turn with its score, which is returned.
	int Play(int row, int column, bool vertical, const char *names)
	{
		Board &board = gGame->GetBoard();
		for (int symbol : SymbolsOf(names)) {
			if (board.GetTile(row, column).IsEmpty()) {
				EXPECT_TRUE(board.PlaceTile(Tile(symbol), row, column, true, false)) << row << "," << column;
			}
			(vertical ? row : column) += 1;
		}
		int score = -1;
		EXPECT_EQ(board.ValidatePlay(score, false, false), ERROR_NONE) << names;
		gGame->EndTurn(score, false, nullptr);
		return score;
	}

	void Pass() { gGame->EndTurn(0, true, nullptr); }

	// Five plays crossing each other around the centre.
	void PlayFiveMoves()
	{
		Play(9, 7, false, "3 + 4 = 7");
		Play(9, 11, true, "7 - 2 = 5");
		Play(13, 11, false, "5 x 2 = 1 0");
		Play(9, 7, true, "3 x 3 = 9");
		Play(11, 7, false, "3 - 1 = 2");
	}

	static void EmptyBags(Game &game)
	{
		array<Tile> drawn;
		game.GetTileSet().DrawTiles(1000, drawn);
	}

	EventRecorder recorder;
	SymbolTable savedTable;
};

// The bytes of a record as Serialize writes it.
inline std::vector<uint8_t> BytesOf(Serializable &record)
{
	EXPECT_TRUE(record.Serialize());
	return std::vector<uint8_t>(record.GetBuffer(), record.GetBuffer() + record.GetSize());
}

inline bool SameSpans(const array<MoveSpan> &a, const array<MoveSpan> &b)
{
	if (a.length() != b.length()) {
		return false;
	}
	for (unsigned i = 0; i < a.length(); ++i) {
		if (!(a[i] == b[i])) {
			return false;
		}
	}
	return true;
}
