/*
 * Keeps the score records of the chosen game kind and tile set, merging the local file with what
 * the network service sends. RequestScores loads the file and starts a network request; arriving
 * records pass through AddRecord, and Finish filters by age, sorts and hands the entries to the
 * callback. RecordGame takes the other path, from a finished game through Load and AddRecord to
 * Save. Both paths work on the same entries, so each Load replaces what was held before.
 */
#include "game/services/ScoreList.h"

#include "game/model/Game.h"
#include "game/services/NetworkManager.h"
#include "game/services/ScoreTimeBucket.h"

#include "utils/Prefs.h"

#include <time.h>

#include <vector>

ScoreList *gScoreList = nullptr;

static const SerializableInfo kScoreListInfo = { "ScoreList", 1, 1 };

// A stored name holds at most this many bytes before its NUL.
static const size_t kMaxNameLength = 1023;

static const char *const kGameTypeKey = "Scores.GameType";
static const char *const kTilesetKey = "Scores.Tileset";
static const char *const kPlayerScopeKey = "Scores.PlayerScope";
static const char *const kTimeScopeKey = "Scores.TimeScope";
static const char *const kSortFieldKey = "Scores.SortField";

static uint32_t SystemClock()
{
	return (uint32_t)time(nullptr);
}

// Cuts a name that could not be read back to the longest whole UTF-8 text that can.
static std::string LimitName(const char *name)
{
	size_t length = SDL_strlen(name);
	if (length <= kMaxNameLength) {
		return std::string(name, length);
	}
	length = kMaxNameLength;
	// name[length] is the first byte dropped. If it continues a character, the cut moves back to
	// that character's start: a two-byte character at 1022 and 1023 leaves 1022 bytes.
	while (length > 0 && ((unsigned char)name[length] & 0xC0) == 0x80) {
		--length;
	}
	return std::string(name, length);
}

// Merge sort: the comparison's time key is not transitive (records of one game are equal on it
// whatever their buckets), so the sort must stay within bounds for any answers it gets.
template <typename ComesFirst>
static void SortRecords(ScoreRecord *items, unsigned count, std::vector<ScoreRecord> &scratch,
	ComesFirst comesFirst)
{
	if (count < 2) {
		return;
	}
	unsigned half = count / 2;
	SortRecords(items, half, scratch, comesFirst);
	SortRecords(items + half, count - half, scratch, comesFirst);

	// The recursive calls use the same scratch, so it can be filled only once both halves are
	// sorted.
	scratch.clear();
	unsigned left = 0, right = half;
	while (left < half && right < count) {
		// The right item goes first only when strictly ahead, so items that compare equal keep
		// their order.
		if (comesFirst(items[right], items[left])) {
			scratch.push_back(std::move(items[right++]));
		} else {
			scratch.push_back(std::move(items[left++]));
		}
	}
	while (left < half) {
		scratch.push_back(std::move(items[left++]));
	}
	while (right < count) {
		scratch.push_back(std::move(items[right++]));
	}
	for (unsigned i = 0; i < count; ++i) {
		items[i] = std::move(scratch[i]);
	}
}

ScoreList::ScoreList()
	: clock(SystemClock)
{
	gameType = gPrefs ? gPrefs->GetNumber(kGameTypeKey, 0) : 0;
	tileset = gPrefs ? gPrefs->GetString(kTilesetKey, "junior") : "junior";
	playerScope = gPrefs ? gPrefs->GetNumber(kPlayerScopeKey, 1) : 1;
	timeScope = gPrefs ? gPrefs->GetNumber(kTimeScopeKey, SCORES_ALL_TIME) : SCORES_ALL_TIME;
	sortField = gPrefs ? gPrefs->GetNumber(kSortFieldKey, SORT_BY_SCORE) : SORT_BY_SCORE;
}

ScoreList::~ScoreList()
{
	Clear();
}

const SerializableInfo *ScoreList::GetInfo() const
{
	return &kScoreListInfo;
}

void ScoreList::SetGameType(int kind)
{
	gameType = kind;
	if (gPrefs) {
		gPrefs->SetNumber(kGameTypeKey, kind);
	}
}

void ScoreList::SetTileset(const char *name)
{
	tileset = name ? name : "";
	if (gPrefs) {
		gPrefs->SetString(kTilesetKey, tileset.c_str());
	}
}

void ScoreList::SetPlayerScope(int scope)
{
	playerScope = scope;
	if (gPrefs) {
		gPrefs->SetNumber(kPlayerScopeKey, scope);
	}
}

void ScoreList::SetTimeScope(int scope)
{
	timeScope = scope;
	if (gPrefs) {
		gPrefs->SetNumber(kTimeScopeKey, scope);
	}
}

void ScoreList::SetSortField(int field)
{
	sortField = field;
	if (gPrefs) {
		gPrefs->SetNumber(kSortFieldKey, field);
	}
	// The held records follow the new choice at once, without another request.
	Sort();
}

void ScoreList::RequestScores(ScoreListCallback *newCallback)
{
	// Must come before the new callback is stored, since it deletes the one held.
	Clear();
	callback = newCallback;
	Load();

	// Reset before the service is called, because the service may run Finish within that call.
	// Finish then still sees request as 0 and cannot release the handle, which is why it is
	// released below.
	finished = false;
	uint32_t handle = 0;
	if (gNetwork) {
		handle = gNetwork->RequestScores(gameType, tileset.c_str(), playerScope, timeScope,
			OnNetworkScore, OnNetworkDone, this);
	}
	// With no network service, or none willing to take the request, the local records alone are
	// the answer.
	if (handle == 0) {
		Finish();
	} else if (finished) {
		// The service answered within the call: the request is over already.
		gNetwork->CancelRequest(handle);
	} else {
		request = handle;
	}
}

int ScoreList::RecordGame(const Game &game, bool save)
{
	// Choosing this game's kind and tile set also decides which file Load and Save use below.
	SetGameType((int)game.GetKind());
	SetTileset(game.GetTileSet().GetName());

	uint32_t now = Now();
	int players = (int)game.GetPlayerCount();
	// lastGame has room for two records, so of a larger game only the first two players are
	// remembered.
	lastGameCount = players < 2 ? players : 2;
	for (int i = 0; i < lastGameCount; ++i) {
		const Player &player = game.GetPlayer(i);
		ScoreRecord &record = lastGame[i];
		record.name = LimitName(player.GetName());
		if (game.GetHintsUsed() > 0) {
			// A score made with help is marked as such.
			record.name += " (hints)";
		}
		record.player = (uint8_t)i;
		record.score = (int16_t)player.GetScore();
		record.skill = ComputeSkill(player.GetScore(), game.GetTurn(), (uint32_t)players);
		record.gameId = game.GetId();
		record.time = now;
	}
	if (!save) {
		return Ok;
	}

	// Other failures do not stop the recording: a missing file starts an empty list, and a damaged
	// one keeps the records read before the damage.
	int result = Load();
	if (result == TooNew) {
		// Written by a newer version: overwriting it would lose its records.
		return result;
	}
	// Index i still means player i here, since neither Load nor AddRecord sorts; after Sort, only
	// the record's player field tells.
	for (int i = 0; i < lastGameCount; ++i) {
		const ScoreRecord &record = lastGame[i];
		bool resigned = game.GetPlayer(i).IsResigned() && game.GetKind() != GameKind::Solo;
		// The list is of the players' scores, not the computer's.
		bool computer = i == game.GetComputerPlayer();
		if (record.score > 0 && record.skill != 0 && !resigned && !computer) {
			AddRecord(record);
		}
	}
	Save();
	return result;
}

void ScoreList::AddRecord(const ScoreRecord &record)
{
	ScoreRecord limited = record;
	// Cut before the comparison: stored names are already cut, so a full-length one would never
	// match and the result would be added again.
	if (limited.name.size() > kMaxNameLength) {
		limited.name = LimitName(record.name.c_str());
	}
	for (const ScoreRecord &entry : entries) {
		if (entry.SameResult(limited)) {
			return;
		}
	}
	entries.add(limited);
}

void ScoreList::Finish()
{
	finished = true;
	if (timeScope == SCORES_TODAY || timeScope == SCORES_THIS_WEEK) {
		// One second less than a day and than seven days, the same limits as the "Today" and "This
		// Week" buckets. Ages are signed, so a record from the future has a negative age and
		// stays.
		int64_t maxAge = timeScope == SCORES_TODAY ? 86399 : 604799;
		int64_t now = Now();
		// Runs backwards so that a removal does not shift entries still to be checked. The file
		// keeps the dropped records, as RecordGame reloads it before saving.
		for (unsigned i = entries.length(); i-- > 0;) {
			if (now - (int64_t)entries[i].time > maxAge) {
				entries.removeAt(i);
			}
		}
	}
	Sort();

	// Released before the callback runs; afterwards, this could cancel a request the receiver had
	// just started.
	CancelNetworkRequest();
	if (callback) {
		// Taken first: the receiver may start the next request.
		ScoreListCallback *waiting = callback;
		callback = nullptr;
		waiting->OnScores(entries);
		// Safe to delete even if the receiver started a new request: the member was null by then,
		// so Clear could not have deleted this callback.
		delete waiting;
	}
}

void ScoreList::CancelNetworkRequest()
{
	// Cleared before the service hears of it, so that nothing it calls meanwhile sees the request.
	if (request != 0) {
		uint32_t handle = request;
		request = 0;
		if (gNetwork) {
			gNetwork->CancelRequest(handle);
		}
	}
}

void ScoreList::Clear()
{
	// Goes before the deletion, so that a service calling Finish while it cancels still finds a
	// live callback.
	CancelNetworkRequest();
	delete callback;
	callback = nullptr;
	entries.clear();
	if (gPrefs) {
		gPrefs->Save();
	}
}

int ScoreList::Load()
{
	// ReadData appends, so without this the old list would be mixed into the new one.
	entries.clear();
	char path[260];
	GetFileName(path, sizeof(path));
	return LoadFromFile(path, true);
}

bool ScoreList::Save()
{
	char path[260];
	GetFileName(path, sizeof(path));
	return SaveToFile(path);
}

void ScoreList::GetFileName(char *buffer, size_t size) const
{
	SDL_snprintf(buffer, size, "%s-%s.scores", GetGameKindName((GameKind)gameType), tileset.c_str());
}

void ScoreList::SetClock(Clock newClock)
{
	clock = newClock ? newClock : SystemClock;
}

// The order and widths of the fields must match ReadData, which has nothing but the leading count
// to find the end by.
bool ScoreList::WriteData()
{
	if (!WriteUInt32(entries.length())) {
		return false;
	}
	for (const ScoreRecord &record : entries) {
		if (!WriteText(record.name.c_str()) || !WriteUInt8(record.player) ||
			!WriteSInt16(record.score) || !WriteUInt16(record.skill) ||
			!WriteUInt32(record.gameId) || !WriteUInt32(record.time)) {
			return false;
		}
	}
	return true;
}

int ScoreList::ReadData(uint8_t)
{
	uint32_t count;
	if (!ReadUInt32(count)) {
		return Corrupt;
	}
	char name[kMaxNameLength + 1];
	// Nothing is reserved from count, so a count too large for the file simply ends in a failed
	// read. Records are appended without AddRecord's search for duplicates.
	for (uint32_t i = 0; i < count; ++i) {
		ScoreRecord record;
		if (!ReadText(name, sizeof(name)) || !ReadUInt8(record.player) ||
			!ReadSInt16(record.score) || !ReadUInt16(record.skill) ||
			!ReadUInt32(record.gameId) || !ReadUInt32(record.time)) {
			return Corrupt;
		}
		record.name = name;
		entries.add(record);
	}
	return Ok;
}

void ScoreList::Sort()
{
	// Read once, so that no record changes its time bucket in the middle of a sort.
	uint32_t now = Now();
	auto comesFirst = [this, now](const ScoreRecord &a, const ScoreRecord &b) {
		return Compare(a, b, now) < 0;
	};
	std::vector<ScoreRecord> scratch;
	SortRecords(entries.begin(), entries.length(), scratch, comesFirst);
	SortRecords(lastGame, (unsigned)lastGameCount, scratch, comesFirst);
}

int ScoreList::Compare(const ScoreRecord &a, const ScoreRecord &b, uint32_t now) const
{
	// The chosen field leads and the fixed order breaks ties; meeting the chosen field again
	// changes nothing, as it was already equal. Score, skill and time put the larger or newer
	// first, names go in ascending byte order.
	const int keys[] = { sortField, SORT_BY_SCORE, SORT_BY_SKILL, SORT_BY_TIME, SORT_BY_NAME };
	for (int key : keys) {
		int order = 0;
		switch (key) {
		case SORT_BY_NAME:
			order = a.name.compare(b.name);
			break;
		case SORT_BY_SCORE:
			order = (int)b.score - (int)a.score;
			break;
		case SORT_BY_SKILL:
			order = (int)b.skill - (int)a.skill;
			break;
		case SORT_BY_TIME:
			if (a.gameId != b.gameId) {
				// Compares buckets, not seconds: records 3 and 3.5 days old both fall in bucket
				// 11, so the name decides between them.
				order = GetTimeBucket(b.time, now) - GetTimeBucket(a.time, now);
			}
			break;
		default:
			break;
		}
		if (order != 0) {
			return order;
		}
	}
	return 0;
}

void ScoreList::OnNetworkScore(void *context, const char *name, int player, int score, int skill,
	uint32_t gameId, uint32_t time)
{
	ScoreRecord record;
	record.name = name ? name : "";
	record.player = (uint8_t)player;
	record.score = (int16_t)score;
	record.skill = (uint16_t)skill;
	record.gameId = gameId;
	record.time = time;
	// A remote copy of a result already read from the file is dropped here, even if its time
	// differs.
	static_cast<ScoreList *>(context)->AddRecord(record);
}

void ScoreList::OnNetworkDone(void *context)
{
	static_cast<ScoreList *>(context)->Finish();
}
