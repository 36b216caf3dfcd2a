#pragma once

#include "game/model/Game.h"

#include <stdint.h>

#include <string>
#include <vector>

// The tile sets the statistics are kept for, in the order the screens show them.
enum { NUM_STATISTICS_TILESETS = 3 };
// "junior", "original", "advanced"; "" for any other index.
const char *GetStatisticsTilesetName(int index);

// The games of one kind with one tile set.
struct KindStatistics
{
	// Finished games on disk.
	int played = 0;
	// Of those, the games the player at this machine won (a solo game: finished without
	// resigning). Play & Pass has no player of its own: nothing is counted there.
	int won = 0;
	// Results in the score list, with the best and their sum.
	int results = 0;
	int bestScore = 0;
	int64_t scoreSum = 0;

	// The mean of the results, 0 without any.
	double GetAverageScore() const { return results > 0 ? (double)scoreSum / results : 0.0; }
};

// One play from a finished game, to show and to open in the history.
struct PlayStatistics
{
	int score = 0;
	// Squares of its longest equation.
	int length = 0;
	uint32_t gameId = 0;
	// Its index in that game's history; -1 when there is no such play.
	int moveIndex = -1;
	// Its longest equation as the tiles read ("12 x 7 = 84").
	std::string equation;
};

// A finished solo result, for the plot of recent scores.
struct ScorePoint
{
	uint32_t time = 0;
	int score = 0;
};

// Figures worth reading, gathered from what the per-user directory holds: the score files
// "<kind>-<tileset>.scores" and the finished games "save_XXXXXXXX.sumlet". Plays count when the
// player at this machine made them (both players of Play & Pass). Files that can't be read are
// skipped.
class GameStatistics
{
public:
	enum { RECENT_SCORES = 50 };

	// Reads every score file and finished game afresh. The active symbol table is put back.
	void Gather();

	const KindStatistics &Get(GameKind kind, int tileset) const;
	// The kinds that keep statistics (every kind but the tutorial), in order.
	static std::vector<GameKind> GetKinds();

	// The highest-scoring play, and the play with the longest equation (ties: the earlier game
	// read, then the earlier move).
	const PlayStatistics &GetBestPlay() const { return bestPlay; }
	const PlayStatistics &GetLongestPlay() const { return longestPlay; }
	// Points of the player's plays over the turns the player took (passes and swaps included).
	double GetAveragePerTurn() const { return turns > 0 ? (double)points / turns : 0.0; }
	int GetTurns() const { return turns; }
	// Plays that laid the whole hand (the 40-point bonus).
	int GetAllTilesPlays() const { return allTilesPlays; }
	// The last RECENT_SCORES solo results of every tile set, oldest first.
	const std::vector<ScorePoint> &GetRecentSoloScores() const { return recentSolo; }

	// Takes one finished game into the figures of plays and games (Gather does it for each file).
	void AddGame(Game &game);

private:
	void AddScoreFile(GameKind kind, int tileset);

	KindStatistics kinds[NUM_GAME_KINDS][NUM_STATISTICS_TILESETS];
	PlayStatistics bestPlay;
	PlayStatistics longestPlay;
	int64_t points = 0;
	int turns = 0;
	int allTilesPlays = 0;
	std::vector<ScorePoint> recentSolo;
};
