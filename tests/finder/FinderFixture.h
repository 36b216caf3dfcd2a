#pragma once

// Positions for the play finder's tests: a current hotseat game on a real tile set with tiles put
// on its board as earlier turns and a rack chosen by the test, and an independent oracle that
// tries every placement of the rack's tiles and asks Board::ValidatePlay about each one on a fresh
// copy of the board.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "game/model/Game.h"
#include "game/model/PlayFinder.h"
#include "tests/common/TestFileSystem.h"

// A tile on a square, by its trimmed symbol name; "blank:7" and "S:7" are wildcards showing 7.
struct Square
{
	int row;
	int column;
	const char *name;
};

// One laid tile as a play is compared: square, flags, symbol shown.
typedef std::tuple<int, int, int, int> PlayTileKey;
// A play: its tiles, sorted; the oracle and the finder must list the same keys with the same points.
typedef std::vector<PlayTileKey> PlayKey;
typedef std::map<PlayKey, int> PlayList;

// The tile named "7", "blank:7", "S:7", "blank" or "S".
inline Tile NamedTile(const std::string &name)
{
	size_t colon = name.find(':');
	std::string symbol = colon == std::string::npos ? name : name.substr(0, colon);
	Tile tile(FindSymbolByTrimmedName(symbol.c_str()));
	if (tile.IsEmpty()) {
		ADD_FAILURE() << "No tile named '" << name << "'";
	}
	if (colon != std::string::npos) {
		tile.AssignSymbol(FindSymbolByTrimmedName(name.substr(colon + 1).c_str()));
	}
	return tile;
}

inline PlayKey KeyOf(const FoundPlay &play)
{
	PlayKey key;
	for (unsigned i = 0; i < play.count; ++i) {
		Tile tile = play.GetTile(i);
		key.emplace_back(play.tiles[i].row, play.tiles[i].column, tile.GetFlags(), tile.GetSymbol());
	}
	std::sort(key.begin(), key.end());
	return key;
}

inline std::string Describe(const PlayKey &key)
{
	std::ostringstream text;
	for (const PlayTileKey &tile : key) {
		text << "(" << std::get<0>(tile) << "," << std::get<1>(tile) << " " << GetSymbolTrimmedName(std::get<3>(tile))
			 << (std::get<2>(tile) ? "*" : "") << ") ";
	}
	return text.str();
}

class FinderTest : public FileSystemTest
{
protected:
	void SetUp() override
	{
		FileSystemTest::SetUp();
		savedTable = SaveSymbolTable();
	}

	void TearDown() override
	{
		delete gGame;
		gGame = nullptr;
		RestoreSymbolTable(savedTable);
	}

	// A started hotseat game of the set whose board holds the tiles (as laid in earlier turns) and
	// whose player to move holds the rack ("1 + = blank").
	Game &Position(const char *tileSet, const std::vector<Square> &board, const char *rack)
	{
		delete gGame;
		gGame = new Game(GameKind::Hotseat);
		EXPECT_TRUE(gGame->StartGame(tileSet));
		Board &tiles = gGame->GetBoard();
		for (const Square &square : board) {
			EXPECT_TRUE(tiles.PlaceTile(NamedTile(square.name), square.row, square.column, false, true));
		}
		if (!board.empty()) {
			tiles.CommitPlay(true);
		}
		Player &player = gGame->GetPlayer(0);
		player.ClearHand();
		std::istringstream words(rack);
		std::string word;
		while (words >> word) {
			player.AddTile(NamedTile(word));
		}
		return *gGame;
	}

	static PlayList Listed(const FinderResult &result)
	{
		PlayList list;
		for (const FoundPlay &play : result.plays) {
			PlayKey key = KeyOf(play);
			EXPECT_EQ(list.count(key), 0u) << "listed twice: " << Describe(key);
			list[key] = play.score;
		}
		return list;
	}

	static PlayList Find(const Game &game, bool includeZeroScore)
	{
		FinderOptions options;
		options.includeZeroScore = includeZeroScore;
		FinderResult result;
		EXPECT_TRUE(FindPlays(game, options, result));
		EXPECT_TRUE(result.exhaustive);
		return Listed(result);
	}

	// Every legal play of the player to move, with its points: every ordered choice of rack tiles
	// (each wildcard showing each symbol the set holds) laid on the free squares of every row and
	// column from every free square on, validated by the board on a fresh copy of the position.
	static PlayList BruteForce(const Game &game)
	{
		std::vector<Tile> rack;
		for (const Tile &tile : game.GetPlayer(game.GetCurrentPlayer()).GetHand()) {
			if (!tile.IsEmpty()) {
				rack.push_back(tile);
			}
		}
		PlayList plays;
		std::vector<bool> used(rack.size(), false);
		std::vector<Tile> chosen;
		for (int vertical = 0; vertical < 2; ++vertical) {
			for (int line = 0; line < BOARD_SIZE; ++line) {
				for (int from = 0; from < BOARD_SIZE; ++from) {
					Choose(game, rack, used, chosen, vertical != 0, line, from, plays);
				}
			}
		}
		return plays;
	}

	static PlayList WithoutZeroScores(const PlayList &plays)
	{
		PlayList scoring;
		for (const auto &play : plays) {
			if (play.second != 0) {
				scoring.insert(play);
			}
		}
		return scoring;
	}

	static void ExpectSame(const PlayList &expected, const PlayList &found)
	{
		for (const auto &play : expected) {
			auto it = found.find(play.first);
			if (it == found.end()) {
				ADD_FAILURE() << "missing: " << Describe(play.first) << "worth " << play.second;
			} else if (it->second != play.second) {
				ADD_FAILURE() << "scored " << it->second << " instead of " << play.second << ": " << Describe(play.first);
			}
		}
		for (const auto &play : found) {
			if (!expected.count(play.first)) {
				ADD_FAILURE() << "not legal: " << Describe(play.first) << "listed as worth " << play.second;
			}
		}
	}

	SymbolTable savedTable;

private:
	static void Choose(const Game &game, const std::vector<Tile> &rack, std::vector<bool> &used,
		std::vector<Tile> &chosen, bool vertical, int line, int from, PlayList &plays)
	{
		if (!chosen.empty()) {
			Validate(game, chosen, vertical, line, from, plays);
		}
		for (size_t i = 0; i < rack.size(); ++i) {
			if (used[i]) {
				continue;
			}
			used[i] = true;
			int symbol = rack[i].GetSymbol();
			for (int shown = 0; shown <= SYMBOL_EQUALS; ++shown) {
				bool offered = IsWildcardSymbol(symbol) ? shown < SYMBOL_EQUALS && GetSymbolInfo(shown).count > 0
														: shown == symbol;
				if (!offered) {
					continue;
				}
				Tile tile = rack[i];
				tile.AssignSymbol(shown);
				chosen.push_back(tile);
				Choose(game, rack, used, chosen, vertical, line, from, plays);
				chosen.pop_back();
			}
			used[i] = false;
		}
	}

	static void Validate(const Game &game, const std::vector<Tile> &chosen, bool vertical, int line, int from,
		PlayList &plays)
	{
		const Board &source = game.GetBoard();
		Board board;
		for (int row = 0; row < BOARD_SIZE; ++row) {
			for (int column = 0; column < BOARD_SIZE; ++column) {
				if (!source.GetTile(row, column).IsEmpty()) {
					board.PlaceTile(source.GetTile(row, column), row, column, false, true);
				}
			}
		}
		board.CommitPlay(true);
		board.SetFirstPlay(source.IsFirstPlay());
		board.GetEvaluator().SetAllowNegative(source.GetEvaluator().GetAllowNegative());

		PlayKey key;
		int at = from;
		for (const Tile &tile : chosen) {
			int row = vertical ? at : line;
			int column = vertical ? line : at;
			while (at < BOARD_SIZE && !board.GetTile(row, column).IsEmpty()) {
				++at;
				row = vertical ? at : line;
				column = vertical ? line : at;
			}
			if (at >= BOARD_SIZE) {
				return;
			}
			board.PlaceTile(tile, row, column, false, true);
			key.emplace_back(row, column, tile.GetFlags(), tile.GetSymbol());
			++at;
		}
		int score = 0;
		if (board.ValidatePlay(score, true, true) == ERROR_NONE) {
			std::sort(key.begin(), key.end());
			plays[key] = score;
		}
	}
};
