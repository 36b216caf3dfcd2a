/*
 * Prints a saved game as JSON for people and scripts to read. RunDumpCommand reads the file into
 * memory, lets Game deserialise it and hands the result to PrintGame, which walks the players,
 * board and history. Each helper writes one complete JSON value, and its caller writes the key and
 * the separators around it. Errors go to stderr, so stdout holds JSON or nothing.
 */
#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>

#include "Commands.h"
#include "ToolSupport.h"
#include "game/model/Game.h"
#include "game/model/GameHistory.h"

// Reads a whole file with stdio into a new buffer (freed with free); null if it cannot be read.
static uint8_t *ReadWholeFile(const char *path, size_t &size)
{
	FILE *file = fopen(path, "rb");
	if (!file) {
		return nullptr;
	}
	// The buffer starts at 64 KiB and doubles when full. An empty file still yields a buffer, with
	// size 0, so the caller can tell it from a file that could not be read.
	uint8_t *data = nullptr;
	size = 0;
	size_t capacity = 0;
	for (;;) {
		// There must be free space before each read, since a request for 0 bytes would look like
		// the end of the file. A file of exactly 65536 bytes therefore grows the buffer once more
		// before the read that returns 0.
		if (size == capacity) {
			capacity = capacity ? capacity * 2 : 65536;
			// The result is kept apart from data because a failed realloc leaves the old block
			// allocated, and it must still be freed.
			uint8_t *grown = (uint8_t *)realloc(data, capacity);
			if (!grown) {
				free(data);
				fclose(file);
				return nullptr;
			}
			data = grown;
		}
		size_t got = fread(data + size, 1, capacity - size, file);
		size += got;
		if (got == 0) {
			break;
		}
	}
	// A read of 0 bytes means either the end or an error, and only ferror tells them apart. It has
	// to be asked before the file is closed.
	bool failed = ferror(file) != 0;
	fclose(file);
	if (failed) {
		free(data);
		return nullptr;
	}
	return data;
}

// An empty tile becomes null rather than being left out, so the entries of a hand keep their slot
// positions.
static void PrintTile(FILE *out, const Tile &tile)
{
	if (tile.IsEmpty()) {
		fputs("null", out);
	} else {
		PrintJsonString(out, GetTileName(tile));
	}
}

static const char *Bool(bool value)
{
	return value ? "true" : "false";
}

static void PrintSpans(FILE *out, const array<MoveSpan> &spans)
{
	fputs("[", out);
	for (unsigned i = 0; i < spans.length(); ++i) {
		const MoveSpan &span = spans[i];
		fprintf(out, "%s{\"row\":%d, \"column\":%d, \"length\":%d, \"vertical\":%s}", i ? ", " : "",
			span.row, span.column, span.length, Bool(span.vertical != 0));
	}
	fputs("]", out);
}

static void PrintMove(FILE *out, const MoveData &move)
{
	fprintf(out, "{\"score\":%d, \"spans\":", move.GetScore());
	PrintSpans(out, move.GetSpans());
	fputs("}", out);
}

static void PrintPlacedTile(FILE *out, int row, int column, const Tile &tile)
{
	fprintf(out, "{\"row\":%d, \"column\":%d, \"tile\":", row, column);
	PrintTile(out, tile);
	fprintf(out, ", \"blank\":%s}", Bool(tile.IsBlank()));
}

// The bag holds plain symbol numbers. Each is wrapped in a Tile so that it prints under the same
// name as a tile on the board.
static void PrintBag(FILE *out, const array<int> &bag)
{
	fputs("[", out);
	for (unsigned i = 0; i < bag.length(); ++i) {
		fputs(i ? ", " : "", out);
		PrintTile(out, Tile(bag[i]));
	}
	fputs("]", out);
}

// Players come out in index order. The score, name and hand belong to the player, but whether they
// passed is asked of the game by index.
static void PrintPlayers(FILE *out, const Game &game)
{
	fputs("[", out);
	for (int index = 0; index < game.GetPlayerCount(); ++index) {
		const Player &player = game.GetPlayer(index);
		fputs(index ? ", " : "", out);
		fputs("{\"name\":", out);
		PrintJsonString(out, player.GetName());
		fprintf(out, ", \"score\":%d, \"resigned\":%s, \"passed\":%s, \"hand\":[", player.GetScore(),
			Bool(player.IsResigned()), Bool(game.HasPassed(index)));
		for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
			fputs(slot ? ", " : "", out);
			PrintTile(out, player.GetTile(slot));
		}
		fputs("]}", out);
	}
	fputs("]", out);
}

static void PrintBoard(FILE *out, const Board &board)
{
	fprintf(out, "{\"firstPlay\":%s, \"tiles\":[", Bool(board.IsFirstPlay()));
	// Only occupied squares are printed, so the loop indexes can't tell whether a comma is due.
	// This flag does.
	bool first = true;
	for (int row = 0; row < BOARD_SIZE; ++row) {
		for (int column = 0; column < BOARD_SIZE; ++column) {
			const Tile &tile = board.GetTile(row, column);
			if (!tile.IsEmpty()) {
				fputs(first ? "" : ", ", out);
				PrintPlacedTile(out, row, column, tile);
				first = false;
			}
		}
	}
	fputs("], \"placed\":[", out);
	// These are positions only, written as [row,column] pairs; the tiles themselves are in the
	// list above.
	const array<BoardPos> &placed = board.GetPlaced();
	for (unsigned i = 0; i < placed.length(); ++i) {
		fprintf(out, "%s[%d,%d]", i ? ", " : "", placed[i].row, placed[i].column);
	}
	fputs("], \"lastMove\":", out);
	PrintMove(out, board.GetLastMove());
	fputs(", \"currentMove\":", out);
	PrintMove(out, board.GetCurrentMove());
	fputs("}", out);
}

// Writes the recorded moves in order, each with its score, spans and the tiles it laid, along with
// the history's current position.
static void PrintHistory(FILE *out, const Game &game)
{
	const GameHistory &history = *game.GetBoard().GetHistory();
	fprintf(out, "{\"position\":%d, \"moves\":[", history.GetPosition());
	for (int index = 0; index < history.GetMoveCount(); ++index) {
		MoveData move;
		history.GetMove(index, move);
		fprintf(out, "%s{\"score\":%d", index ? ", " : "", move.GetScore());
		// A negative best score stands for no value and becomes null, so a reader can't take it
		// for a real score.
		if (game.GetBestScore(index) < 0) {
			fputs(", \"best\":null", out);
		} else {
			fprintf(out, ", \"best\":%d", (int)game.GetBestScore(index));
		}
		fputs(", \"spans\":", out);
		PrintSpans(out, move.GetSpans());
		fputs(", \"tiles\":[", out);
		const array<PlacedTile> &tiles = *history.GetMoveTiles(index);
		for (unsigned i = 0; i < tiles.length(); ++i) {
			fputs(i ? ", " : "", out);
			PrintPlacedTile(out, tiles[i].row, tiles[i].column, tiles[i].tile);
		}
		fputs("]}", out);
	}
	fputs("]}", out);
}

// The version is passed in because it comes from the file's first byte and not from the Game.
static void PrintGame(FILE *out, int version, const Game &game)
{
	fprintf(out, "{\"version\":%d, \"id\":%u, \"name\":", version, (unsigned)game.GetId());
	PrintJsonString(out, game.GetName());
	fputs(", \"kind\":", out);
	PrintJsonString(out, GetGameKindName(game.GetKind()));
	fprintf(out, ", \"playerCount\":%d, \"turn\":%u, \"localPlayer\":%d, \"winner\":%d, \"recorded\":%s",
		game.GetPlayerCount(), (unsigned)game.GetTurn(), game.GetLocalPlayer(), game.GetWinner(),
		Bool(game.IsRecorded()));
	fprintf(out, ", \"computerLevel\":\"%s\", \"hintsUsed\":%u", GetComputerLevelName(game.GetComputerLevel()),
		(unsigned)game.GetHintsUsed());
	const TileSet &tileSet = game.GetTileSet();
	fputs(", \"tileSet\":{\"name\":", out);
	PrintJsonString(out, tileSet.GetName());
	fputs(", \"operators\":", out);
	PrintBag(out, tileSet.GetOperatorBag());
	fputs(", \"numbers\":", out);
	PrintBag(out, tileSet.GetNumberBag());
	fputs("}, \"players\":", out);
	PrintPlayers(out, game);
	fputs(", \"board\":", out);
	PrintBoard(out, game.GetBoard());
	fputs(", \"history\":", out);
	PrintHistory(out, game);
	fputs("}\n", out);
}

// Exits with 0 when the game was printed, 1 when the data or the saved game could not be loaded,
// and 2 for bad arguments.
int RunDumpCommand(int argc, char **argv)
{
	if (!MountDataDirectory(argc, argv)) {
		return 1;
	}
	if (argc != 2) {
		fprintf(stderr, "usage: sumlet-tool dump [--data DIR] FILE\n  %s\n", kDataOptionUsage);
		UnmountDataDirectory();
		return 2;
	}
	// The reader's own reports would only repeat the result code.
	SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_CRITICAL);

	size_t size = 0;
	uint8_t *data = ReadWholeFile(argv[1], size);
	// This result stands if the file can't be read, so that case is reported in the same form as a
	// reader error.
	int result = NotFound;
	Game game(kPlaceholderGameKind);
	if (data) {
		// The size is checked before the cast, which would otherwise cut it down: 4 GiB + 5 bytes
		// would pass as 5.
		result = size > UINT32_MAX ? (int)Corrupt : game.Deserialize(data, (uint32_t)size, true);
	}
	if (result == Ok) {
		// data[0] is read only after a successful load and before the buffer is freed.
		PrintGame(stdout, data[0], game);
	} else {
		fprintf(stderr, "%d %s\n", result, GetSerialResultMessage(result));
	}
	free(data);
	UnmountDataDirectory();
	return result == Ok ? 0 : 1;
}
