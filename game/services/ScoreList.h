#pragma once

#include "game/model/Serializable.h"
#include "game/services/ScoreListCallback.h"
#include "game/services/ScoreRecord.h"

#include "utils/array.h"

class Game;

// Which records the scores screen asks for.
enum ScoreTimeScope
{
	SCORES_TODAY = 0,
	SCORES_THIS_WEEK = 1,
	SCORES_ALL_TIME = 2
};

enum ScoreSortField
{
	SORT_BY_NAME = 0,
	SORT_BY_SCORE = 1,
	SORT_BY_SKILL = 2,
	SORT_BY_TIME = 3
};

// The records of finished games: one score file "%s-%s.scores" (game kind, tile set) per list in
// the per-user directory, holding only the records. The current choices live in the preferences
// ("Scores.*", read at construction when gPrefs exists, written back by every setter).
// Requests are answered from the local file and, where the network service offers them, remote
// records.
class ScoreList : public Serializable
{
public:
	typedef uint32_t (*Clock)();

	ScoreList();
	ScoreList(const ScoreList &) = delete;
	ScoreList &operator=(const ScoreList &) = delete;
	// Clears (cancelling a request and deleting its callback unused).
	~ScoreList() override;

	const SerializableInfo *GetInfo() const override;

	void SetGameType(int kind);
	// A null name is stored as "".
	void SetTileset(const char *name);
	void SetPlayerScope(int scope);
	void SetTimeScope(int scope);
	// Also sorts the held records and the last game's records.
	void SetSortField(int field);

	int GetGameType() const { return gameType; }
	const char *GetTileset() const { return tileset.c_str(); }
	int GetPlayerScope() const { return playerScope; }
	int GetTimeScope() const { return timeScope; }
	int GetSortField() const { return sortField; }

	// Starts a request for the records of the current choices; takes ownership of callback (may
	// be null), which receives them once, within the call when no network request is started.
	// Replaces any request in progress, deleting its callback without calling it.
	void RequestScores(ScoreListCallback *callback);
	// A network request is in progress.
	bool IsWaiting() const { return request != 0; }

	// Records a finished game: opens this game's list (kind and tile set) and remembers every
	// player's record as the last game's. With save, adds the records worth keeping to the score
	// file: players with a positive score and skill who did not resign (in a solo game a
	// resignation is recorded anyway). Returns the result of reading the file (0 without save);
	// a file written by a newer version (4) is left as it is and nothing is added.
	int RecordGame(const Game &game, bool save);

	// Appends record unless an entry has the same result (the time is not compared). A name over
	// 1023 bytes is cut (at a character boundary) so that the file can be read back.
	void AddRecord(const ScoreRecord &record);

	// Drops entries outside the time scope, sorts, releases the network request and hands the
	// entries to the waiting callback (which is then deleted).
	void Finish();
	// Cancels the request, deletes the callback, empties the entries and saves the preferences.
	// The last game's records are kept until the next game is recorded.
	void Clear();

	// Empties the entries and reads the score file of the current choices quietly: a missing
	// file gives 1, a damaged one its result code with the records read before the damage.
	int Load();
	// Writes the score file of the current choices; reports a failure and returns false.
	bool Save();

	const array<ScoreRecord> &GetEntries() const { return entries; }
	int GetLastGameCount() const { return lastGameCount; }
	// Record index of the last game recorded, for index below GetLastGameCount().
	const ScoreRecord &GetLastGame(int index) const { return lastGame[index]; }

	// The score file of the current choices, e.g. "solo-junior.scores".
	void GetFileName(char *buffer, size_t size) const;

	// The clock for record times and ages; null restores the C library's time. For tests. The
	// scores screen shows GetTimeBucketName(GetTimeBucket(record.time, Now())).
	void SetClock(Clock clock);
	uint32_t Now() const { return clock(); }

	// The record: the number of entries (UInt32), then per entry its name (text), player (UInt8),
	// score (SInt16), skill (UInt16), gameId and time (UInt32). Names over 1023 bytes are Corrupt.
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	void Sort();
	// Releases the network request in progress, if any, with the service.
	void CancelNetworkRequest();
	// The five-key order: negative when a comes first.
	int Compare(const ScoreRecord &a, const ScoreRecord &b, uint32_t now) const;

	static void OnNetworkScore(void *context, const char *name, int player, int score, int skill,
		uint32_t gameId, uint32_t time);
	static void OnNetworkDone(void *context);

	int gameType;
	std::string tileset;
	int32_t playerScope;
	int32_t timeScope;
	int32_t sortField;
	uint32_t request = 0;
	ScoreListCallback *callback = nullptr;
	array<ScoreRecord> entries;
	int lastGameCount = 0;
	ScoreRecord lastGame[2];
	Clock clock;
	// Set by Finish, so that a request the service finishes within RequestScores is released.
	bool finished = false;
};

// The program's score list; null until the shell makes it, which owns it.
extern ScoreList *gScoreList;
