/*
 * Runs a text script against a game, one command per line. PlayTutorialScript splits the text and
 * carries out each command, leaving tiles to LayTiles and hands to SetHand, whose messages it
 * passes to Fail with the line number. The first fault ends the run, and what earlier commands did
 * to the game remains.
 */
#include "game/services/TutorialScript.h"

#include "game/model/Game.h"
#include "game/model/PlayError.h"

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

static bool Fail(char *error, size_t errorSize, int line, const std::string &message)
{
	SDL_snprintf(error, errorSize, "line %d: %s", line, message.c_str());
	return false;
}

// Lays the tiles of one play; false with a message when a square refuses its tile.
static bool LayTiles(Game &game, int row, int column, bool down, const std::vector<std::string> &tiles,
	std::string &message)
{
	Board &board = game.GetBoard();
	for (const std::string &name : tiles) {
		// A "." lays nothing but still moves on one square: "play 9 7 down 3 . 5" lays 3 at 9,7,
		// needs a tile at 10,7 and lays 5 at 11,7.
		if (name == ".") {
			if (board.GetTile(row, column).IsEmpty()) {
				message = "no tile at " + std::to_string(row) + "," + std::to_string(column);
				return false;
			}
		} else {
			int symbol = FindSymbolByTrimmedName(name.c_str());
			if (symbol < 0) {
				message = "unknown tile '" + name + "'";
				return false;
			}
			if (!board.PlaceTile(Tile(symbol), row, column, true, false)) {
				message = "can't lay '" + name + "' at " + std::to_string(row) + "," + std::to_string(column);
				return false;
			}
		}
		if (down) {
			++row;
		} else {
			++column;
		}
	}
	return true;
}

// The player to move holds exactly these tiles, drawn from the bags where they are.
static bool SetHand(Game &game, const std::vector<std::string> &names, std::string &message)
{
	Player &player = game.GetPlayer(game.GetCurrentPlayer());
	TileSet &tiles = game.GetTileSet();
	array<int> returned;
	for (const Tile &tile : player.GetHand()) {
		// The equal sign is the game's own and never in the bags.
		if (!tile.IsEmpty() && tile.GetSymbol() != SYMBOL_EQUALS) {
			returned.add(tile.GetSymbol());
		}
	}
	// The old hand goes back first, so its tiles can be drawn again for the new one.
	tiles.ReturnTiles(returned);
	player.ClearHand();
	if (names.empty() || names.size() > HAND_SIZE) {
		message = "a hand holds 1 to " + std::to_string((int)HAND_SIZE) + " tiles";
		return false;
	}

	array<Tile> bag;
	// Takes out everything that is left, because tiles are drawn by number and not by name. The
	// wanted ones are picked from this list and the rest goes back at the end.
	tiles.DrawTiles(tiles.OperatorsLeft() + tiles.NumbersLeft(), bag);
	for (const std::string &name : names) {
		int symbol = FindSymbolByTrimmedName(name.c_str());
		if (symbol < 0) {
			message = "unknown tile '" + name + "'";
			return false;
		}
		for (unsigned i = 0; i < bag.length(); ++i) {
			if (bag[i].GetSymbol() == symbol) {
				bag.removeAt(i);
				// One copy is removed for each name. With two 3s left, a hand of "3 3 3" uses
				// both, and the third is made without a draw.
				break;
			}
		}
		player.AddTile(Tile(symbol));
	}
	array<int> rest;
	for (const Tile &tile : bag) {
		rest.add(tile.GetSymbol());
	}
	tiles.ReturnTiles(rest);
	return true;
}

bool PlayTutorialScript(Game &game, const char *script, char *error, size_t errorSize)
{
	std::string text = script ? script : "";
	for (char &c : text) {
		if (c == ';') {
			c = '\n';
		}
	}
	std::istringstream lines(text);
	bool started = false;
	for (int line = 1; std::getline(lines, text); ++line) {
		// Without a "#", find returns npos and the whole line is kept. Blank and comment lines are
		// skipped below but still counted.
		text = text.substr(0, text.find('#'));
		std::istringstream words(text);
		std::string command;
		if (!(words >> command)) {
			continue;
		}

		if (command == "tileset") {
			std::string name;
			// started is tested first, so a second "tileset" fails without starting the game
			// again.
			if (started || !(words >> name) || !game.StartGame(name.c_str())) {
				return Fail(error, errorSize, line, "can't start the game with this tile set");
			}
			started = true;
			continue;
		}
		if (!started) {
			return Fail(error, errorSize, line, "the script must begin with 'tileset'");
		}
		if (!game.IsInProgress()) {
			return Fail(error, errorSize, line, "the game is over");
		}

		if (command == "pass") {
			game.EndTurn(0, true, nullptr);
		} else if (command == "hand") {
			std::vector<std::string> names;
			for (std::string name; words >> name;) {
				names.push_back(name);
			}
			std::string message;
			if (!SetHand(game, names, message)) {
				return Fail(error, errorSize, line, message);
			}
		} else if (command == "empty") {
			// The drawn tiles are dropped with this array, which leaves the bags empty.
			array<Tile> taken;
			game.GetTileSet().DrawTiles(game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft(), taken);
		} else if (command == "play") {
			int row, column;
			std::string direction;
			if (!(words >> row >> column >> direction) || (direction != "across" && direction != "down")) {
				return Fail(error, errorSize, line, "expected 'play ROW COLUMN across|down TILES'");
			}
			std::vector<std::string> tiles;
			for (std::string tile; words >> tile;) {
				tiles.push_back(tile);
			}
			std::string message;
			if (!LayTiles(game, row, column, direction == "down", tiles, message)) {
				return Fail(error, errorSize, line, message);
			}
			int score = 0;
			// Fills in the score that EndTurn books below; a play that breaks the rules stops the
			// script instead.
			PlayError result = game.GetBoard().ValidatePlay(score, false, false);
			if (result != ERROR_NONE) {
				return Fail(error, errorSize, line, GetPlayErrorMessage(result));
			}
			game.EndTurn(score, false, nullptr);
		} else {
			return Fail(error, errorSize, line, "unknown command '" + command + "'");
		}
	}
	if (!started) {
		return Fail(error, errorSize, 0, "the script is empty");
	}
	return true;
}
