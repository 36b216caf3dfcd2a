/*
 * Builds the player's figures from two sources on disk that are read separately. Gather first
 * takes results, best and sum from the score files, then loads the saved games one by one and
 * passes them to AddGame, which counts games, turns and plays. Both write into the same table by
 * kind and tile set, so the results and games played there need not agree. AddGame and
 * AddScoreFile only add to the figures; Gather starts from empty ones, so calling it again doesn't
 * count anything twice.
 */
#include "game/services/GameStatistics.h"

#include "game/model/GameHistory.h"
#include "game/model/LineText.h"
#include "game/services/ScoreList.h"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>

const char *GetStatisticsTilesetName(int index)
{
	static const char *const names[NUM_STATISTICS_TILESETS] = { "junior", "original", "advanced" };
	return index >= 0 && index < NUM_STATISTICS_TILESETS ? names[index] : "";
}

static int FindStatisticsTileset(const char *name)
{
	for (int i = 0; i < NUM_STATISTICS_TILESETS; ++i) {
		if (SDL_strcmp(name, GetStatisticsTilesetName(i)) == 0) {
			return i;
		}
	}
	return -1;
}

std::vector<GameKind> GameStatistics::GetKinds()
{
	std::vector<GameKind> kinds;
	for (int kind = 0; kind < NUM_GAME_KINDS; ++kind) {
		if ((GameKind)kind != GameKind::Tutorial) {
			kinds.push_back((GameKind)kind);
		}
	}
	return kinds;
}

const KindStatistics &GameStatistics::Get(GameKind kind, int tileset) const
{
	// Shared by every out-of-range request, so the returned reference stays valid.
	static const KindStatistics none;
	const int k = (int)kind;
	if (k < 0 || k >= NUM_GAME_KINDS || tileset < 0 || tileset >= NUM_STATISTICS_TILESETS) {
		return none;
	}
	return kinds[k][tileset];
}

// Whether the player at this machine made the moves of that seat: everyone's in Play & Pass,
// the local player's otherwise.
static bool IsOwnSeat(const Game &game, int player)
{
	return game.GetKind() == GameKind::Hotseat || player == game.GetLocalPlayer();
}

// The turns the player at this machine took in a finished game of turn turns.
static int CountOwnTurns(const Game &game)
{
	const uint32_t turn = game.GetTurn();
	if (game.GetKind() == GameKind::Hotseat || game.GetPlayerCount() < 2) {
		return (int)turn;
	}
	const uint32_t seat = (uint32_t)game.GetLocalPlayer();
	// Two seats alternate and seat 0 moves first, so it has the extra turn of an odd count: of 7
	// turns, seat 0 took (7 + 1) / 2 = 4 and seat 1 took 7 / 2 = 3.
	return (int)((turn + (seat == 0 ? 1 : 0)) / 2);
}

static bool IsWonHere(const Game &game)
{
	switch (game.GetKind()) {
	case GameKind::Solo:
		return !game.GetPlayer(0).IsResigned();
	case GameKind::Hotseat:
		return false;
	default:
		return game.GetWinner() == game.GetLocalPlayer() && game.GetStanding(game.GetLocalPlayer()) == STANDING_AHEAD;
	}
}

void GameStatistics::AddGame(Game &game)
{
	const int kind = (int)game.GetKind();
	const int tileset = FindStatisticsTileset(game.GetTileSet().GetName());
	if (kind < 0 || kind >= NUM_GAME_KINDS || game.GetKind() == GameKind::Tutorial || game.IsInProgress()) {
		return;
	}
	// A game with an unlisted tile set has no row here, but its turns and plays still count below.
	if (tileset >= 0) {
		KindStatistics &figures = kinds[kind][tileset];
		++figures.played;
		figures.won += IsWonHere(game) ? 1 : 0;
	}

	GameHistory *history = game.GetBoard().GetHistory();
	// A game saved stepped back is read as replaying: its board shows every move once at the end.
	if (game.IsReplaying()) {
		history->StepToEnd();
	}
	turns += CountOwnTurns(game);
	MoveData move;
	for (int index = 0; index < history->GetMoveCount(); ++index) {
		if (!IsOwnSeat(game, history->GetMovePlayer(index)) || !history->GetMove(index, move)) {
			continue;
		}
		points += move.GetScore();
		const array<PlacedTile> *tiles = history->GetMoveTiles(index);
		if (tiles) {
			bool equals = false;
			for (const PlacedTile &placed : *tiles) {
				equals = equals || placed.tile.GetSymbol() == SYMBOL_EQUALS;
			}
			const unsigned laid = tiles->length();
			allTilesPlays += IsWholeHandPlay(laid, equals) ? 1 : 0;
		}
		const MoveSpan *longest = nullptr;
		for (const MoveSpan &span : move.GetSpans()) {
			if (!longest || span.length > longest->length) {
				longest = &span;
			}
		}
		// A move without spans has added its score to the points, but has no equation to show as a
		// best or longest play.
		if (!longest) {
			continue;
		}
		PlayStatistics play;
		play.score = move.GetScore();
		play.length = longest->length;
		play.gameId = game.GetId();
		play.moveIndex = index;
		// The index -1 marks an empty record, so the first play is taken even with a score of 0.
		// The strict comparison keeps the earlier play on a tie.
		if (bestPlay.moveIndex < 0 || play.score > bestPlay.score) {
			play.equation = ReadSpan(game.GetBoard(), *longest);
			bestPlay = play;
		}
		if (longestPlay.moveIndex < 0 || play.length > longestPlay.length) {
			play.equation = ReadSpan(game.GetBoard(), *longest);
			longestPlay = play;
		}
	}
}

void GameStatistics::AddScoreFile(GameKind kind, int tileset)
{
	ScoreList list;
	list.SetGameType((int)kind);
	list.SetTileset(GetStatisticsTilesetName(tileset));
	if (list.Load() != Ok) {
		// A damaged file keeps the records read before the damage; a missing one has none.
		if (list.GetEntries().length() == 0) {
			return;
		}
	}
	KindStatistics &figures = kinds[(int)kind][tileset];
	for (const ScoreRecord &record : list.GetEntries()) {
		++figures.results;
		figures.scoreSum += record.score;
		// The first result replaces the initial 0, which would otherwise beat a negative score.
		figures.bestScore = figures.results == 1 ? record.score : SDL_max(figures.bestScore, (int)record.score);
		if (kind == GameKind::Solo) {
			recentSolo.push_back({ record.time, record.score });
		}
	}
}

void GameStatistics::Gather()
{
	*this = GameStatistics();
	for (GameKind kind : GetKinds()) {
		for (int tileset = 0; tileset < NUM_STATISTICS_TILESETS; ++tileset) {
			AddScoreFile(kind, tileset);
		}
	}
	// The results arrive grouped by tile set, so they need sorting by time before the oldest can
	// be cut: of 53, the first 3 go.
	std::stable_sort(recentSolo.begin(), recentSolo.end(),
		[](const ScorePoint &a, const ScorePoint &b) { return a.time < b.time; });
	if (recentSolo.size() > RECENT_SCORES) {
		recentSolo.erase(recentSolo.begin(), recentSolo.end() - RECENT_SCORES);
	}

	const SymbolTable table = SaveSymbolTable();
	char **files = PHYSFS_enumerateFiles("/");
	for (char **file = files; file && *file; ++file) {
		unsigned id;
		char rest[8];
		// The name must be exactly 5 + 8 + 1 + 6 = 20 characters, as in "save_0000002A.sumlet".
		// Reading at most 7 characters leaves room in rest for the ending NUL.
		if (SDL_strlen(*file) != 20 || SDL_sscanf(*file, "save_%8X.%7s", &id, rest) != 2 || SDL_strcmp(rest, "sumlet") != 0) {
			continue;
		}
		Game game(kPlaceholderGameKind);
		if (game.LoadFromFile(*file, true) == Ok) {
			AddGame(game);
		}
	}
	PHYSFS_freeList(files);
	RestoreSymbolTable(table);
}
