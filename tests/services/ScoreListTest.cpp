/*
 * Checks how score records are rated, filtered, sorted, stored and delivered, with a fixed clock
 * so that ages are exact. Games go in through RecordGame, which picks the list by game kind and
 * tile set, merges the new records into the stored file and keeps the last game's records apart.
 * RequestScores hands its result to a callback that the list owns and deletes, either within the
 * call or once a network service reports it is done. The later tests install a fake service in
 * gNetwork and answer its requests by hand. File tests spell out the bytes, so a change of format
 * shows up here.
 */
#include "game/services/ScoreList.h"

#include "game/model/Game.h"
#include "game/services/NetworkManagerSimple.h"
#include "game/services/ScoreTimeBucket.h"
#include "tests/common/SeedCorpus.h"
#include "tests/services/ServicesFixture.h"

#include <string>
#include <vector>

namespace {

const uint32_t kNow = 1700000000;

uint32_t FixedClock()
{
	return kNow;
}

// Age is in seconds before kNow, and a negative age gives a time in the future. The subtraction is
// done in 64 bits, so passing kNow - 6 as the age yields the exact time 6.
ScoreRecord Record(const char *name, int score, int skill = 1, uint32_t gameId = 1, int64_t age = 0,
	int player = 0)
{
	ScoreRecord record;
	record.name = name;
	record.player = (uint8_t)player;
	record.score = (int16_t)score;
	record.skill = (uint16_t)skill;
	record.gameId = gameId;
	record.time = (uint32_t)((int64_t)kNow - age);
	return record;
}

std::vector<std::string> Names(const array<ScoreRecord> &entries)
{
	std::vector<std::string> names;
	for (const ScoreRecord &entry : entries) {
		names.push_back(entry.name);
	}
	return names;
}

// Keeps what it was given; tells the test when it is deleted.
struct Delivery
{
	// These results live outside the callback because the list deletes the callback before the
	// test can look at them; a Delivery must therefore outlive the callback that refers to it.
	int calls = 0;
	bool deleted = false;
	std::vector<std::string> names;
};

class RecordingCallback : public ScoreListCallback
{
public:
	explicit RecordingCallback(Delivery &delivery) : delivery(delivery) {}
	~RecordingCallback() override { delivery.deleted = true; }
	void OnScores(const array<ScoreRecord> &entries) override
	{
		++delivery.calls;
		delivery.names = Names(entries);
	}

private:
	Delivery &delivery;
};

// Builds the string byte by byte so that zeros stay in it; a string made from a plain literal
// would end at its first NUL.
std::string Bytes(std::initializer_list<int> bytes)
{
	std::string text;
	for (int b : bytes) {
		text.push_back((char)b);
	}
	return text;
}

// A solo or hotseat game that has been played for some turns, with the real tile sets.
Game *FinishedGame(GameKind kind, const char *tileset, uint32_t turn, std::initializer_list<int> scores)
{
	// The caller owns the game. The number of scores decides how many players are named and
	// scored, so it must not exceed the players StartGame creates for that kind.
	Game *game = new Game(kind);
	EXPECT_TRUE(game->StartGame(tileset));
	int i = 0;
	for (int score : scores) {
		game->GetPlayer(i).SetName(i == 0 ? "Ann" : "Bob");
		game->GetPlayer(i).AddScore(score);
		++i;
	}
	game->SetTurn(turn);
	return game;
}

class ScoreListTest : public ServicesTest
{
protected:
	void SetUp() override
	{
		ServicesTest::SetUp();
		// The list reads its choices from gPrefs when constructed, so the base SetUp has to
		// install the store first.
		list.reset(new ScoreList);
		list->SetClock(FixedClock);
	}

	void TearDown() override
	{
		// The list goes before the base class clears gPrefs, so it does not outlive the store it
		// writes to.
		list.reset();
		ServicesTest::TearDown();
	}

	std::unique_ptr<ScoreList> list;
};

} // namespace

// Turns are first turned into rounds, rounding up, and the score is then divided by the rounds,
// rounding up again. One turn of two players counts as a full round, so 1 point gives 1; 25 points
// in 3 solo turns give 8.33, hence 9. Zero or negative scores, and games without a turn, give 0.
TEST(ScoreSkill, RoundsTurnsPerPlayerAndPointsUp)
{
	struct Case { int score; uint32_t turn, players; uint16_t skill; };
	const Case cases[] = {
		{ 17, 7, 2, 5 },  // 4 rounds: 17 / 4 rounds up to 5
		{ 0, 7, 2, 0 },
		{ -8, 7, 2, 0 },
		{ 25, 3, 1, 9 },
		{ 25, 0, 1, 0 },  // no turn taken yet
		{ 20, 4, 2, 10 }, // exact division does not round up
		{ 1, 1, 2, 1 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(ComputeSkill(c.score, c.turn, c.players), c.skill)
			<< c.score << " points after " << c.turn << " turns of " << c.players;
	}
}

// Higher buckets are newer, and a record moves down exactly at the limit: 86399 seconds is still
// bucket 14, 86400 is 13. The limits tested run from one day to 28 weeks (16934400 seconds), where
// bucket 0 begins. Times in the future count as today, and an index outside 0 to 14 is named
// UNKNOWN rather than read from a table.
TEST(ScoreTimeBucket, AgesFallIntoTheirBuckets)
{
	struct Case { int64_t age; int bucket; };
	const Case cases[] = {
		{ -5000, 14 }, { 0, 14 }, { 86399, 14 }, { 86400, 13 }, { 172799, 13 }, { 172800, 12 },
		{ 345599, 11 }, { 345600, 10 }, { 604799, 10 }, { 604800, 9 }, { 4838399, 6 },
		{ 16934399, 1 }, { 16934400, 0 }, { 400000000, 0 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(GetTimeBucket((uint32_t)((int64_t)kNow - c.age), kNow), c.bucket) << "age " << c.age;
	}
	EXPECT_STREQ(GetTimeBucketName(14), "Today");
	EXPECT_STREQ(GetTimeBucketName(10), "This Week");
	EXPECT_STREQ(GetTimeBucketName(0), "Ages Ago");
	EXPECT_STREQ(GetTimeBucketName(15), "UNKNOWN");
	EXPECT_STREQ(GetTimeBucketName(-1), "UNKNOWN");
}

TEST_F(ScoreListTest, ChoicesComeFromAndGoToThePreferences)
{
	// With a fresh preference store these are the defaults; several other tests rely on game type
	// 0 and "junior", which select solo-junior.scores.
	EXPECT_EQ(list->GetGameType(), 0);
	EXPECT_STREQ(list->GetTileset(), "junior");
	EXPECT_EQ(list->GetPlayerScope(), 1);
	EXPECT_EQ(list->GetTimeScope(), 2);
	EXPECT_EQ(list->GetSortField(), 1);

	list->SetGameType(1);
	list->SetTileset("advanced");
	list->SetPlayerScope(0);
	list->SetTimeScope(0);
	list->SetSortField(3);
	// The fallbacks passed here differ from the expected values, so a key that was not written
	// fails the check.
	EXPECT_EQ(prefs.GetNumber("Scores.GameType", -1), 1);
	EXPECT_STREQ(prefs.GetString("Scores.Tileset", nullptr), "advanced");
	EXPECT_EQ(prefs.GetNumber("Scores.PlayerScope", -1), 0);
	EXPECT_EQ(prefs.GetNumber("Scores.TimeScope", -1), 0);
	EXPECT_EQ(prefs.GetNumber("Scores.SortField", -1), 3);

	// A second list built on the same store starts with the choices the first one made.
	ScoreList again;
	EXPECT_EQ(again.GetGameType(), 1);
	EXPECT_STREQ(again.GetTileset(), "advanced");
	EXPECT_EQ(again.GetTimeScope(), 0);
	EXPECT_EQ(again.GetSortField(), 3);
}

// Scopes are measured in seconds back from the clock, not in calendar days: a record 86399 seconds
// old is still today's, and one second more drops it.
TEST_F(ScoreListTest, TimeScopeKeepsRecordsUpToItsLastSecond)
{
	struct Case { int scope; int64_t age; bool kept; };
	const Case cases[] = {
		{ SCORES_TODAY, 86399, true }, { SCORES_TODAY, 86400, false },
		{ SCORES_TODAY, -3600, true }, // from the future
		{ SCORES_THIS_WEEK, 604799, true }, { SCORES_THIS_WEEK, 604800, false },
		{ SCORES_ALL_TIME, 300000000, true },
	};
	for (const Case &c : cases) {
		list->Clear();
		list->SetTimeScope(c.scope);
		list->AddRecord(Record("old", 10, 1, 7, c.age));
		list->Finish();
		EXPECT_EQ(list->GetEntries().length(), c.kept ? 1u : 0u) << "scope " << c.scope << ", age " << c.age;
	}
}

TEST_F(ScoreListTest, SortsByTheChosenFieldThenScoreSkillTimeAndName)
{
	const int64_t day = 86400;
	struct Case { int field; std::vector<std::string> order; };
	const Case cases[] = {
		{ SORT_BY_NAME, { "Ann", "Ann2", "Cy", "Dee", "Eve" } },
		// Equal scores: the higher skill first.
		{ SORT_BY_SCORE, { "Eve", "Dee", "Ann2", "Cy", "Ann" } },
		{ SORT_BY_SKILL, { "Eve", "Dee", "Ann", "Ann2", "Cy" } },
		// Newest bucket first (Cy and Ann2 share one, so the skill decides); Ann and Ann2 share a
		// game, so their times do not separate them.
		{ SORT_BY_TIME, { "Ann2", "Cy", "Ann", "Eve", "Dee" } },
	};
	// The records are added in an order that matches none of the expected ones, so each case needs
	// a real sort.
	for (const Case &c : cases) {
		list->Clear();
		list->AddRecord(Record("Dee", 30, 9, 4, 40 * day));
		list->AddRecord(Record("Ann", 20, 6, 1, 3 * day));
		list->AddRecord(Record("Eve", 50, 9, 5, 20 * day));
		list->AddRecord(Record("Cy", 30, 2, 3, 0));
		list->AddRecord(Record("Ann2", 30, 5, 1, 0, 1));
		// Choosing the field after adding the records must reorder those already in the list; no
		// Finish is called in between.
		list->SetSortField(c.field);
		EXPECT_EQ(Names(list->GetEntries()), c.order) << "sort field " << c.field;
	}
}

// Within one game the time is not compared, even when sorting by time. Here the 40 points are 100
// days older than the 10 and still come first.
TEST_F(ScoreListTest, RecordsOfOneGameAreOrderedByScoreWhateverTheirTimes)
{
	list->AddRecord(Record("Low", 10, 3, 9, 0, 0));
	list->AddRecord(Record("High", 40, 3, 9, 100 * 86400, 1));
	list->SetSortField(SORT_BY_TIME);
	EXPECT_EQ(Names(list->GetEntries()), (std::vector<std::string>{ "High", "Low" }));
}

TEST_F(ScoreListTest, ScoreFileHoldsTheRecordsByteForByte)
{
	list->SetGameType(1);
	list->SetTileset("original");
	// Chosen so that each byte shows its place: numbers are little-endian, so score -2 is stored
	// as FE FF and the game id as 04 03 02 01. The name's length counts its NUL, giving 3 for "Al"
	// and 1 for an empty name.
	list->AddRecord(Record("Al", -2, 7, 0x01020304, (int64_t)kNow - 0x0A0B0C0D, 1));
	list->AddRecord(Record("", 300, 0x1234, 5, (int64_t)kNow - 6));
	ASSERT_TRUE(list->Save());

	const std::string expected = Bytes({
		0x01,                                            // version
		0x02, 0x00, 0x00, 0x00,                          // records
		0x03, 0x00, 0x00, 0x00, 'A', 'l', 0x00,          // name
		0x01, 0xFE, 0xFF, 0x07, 0x00,                    // player, score, skill
		0x04, 0x03, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A,  // game id, time
		0x01, 0x00, 0x00, 0x00, 0x00,                    // empty name
		0x00, 0x2C, 0x01, 0x34, 0x12,
		0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,
	});
	// The file name comes from the game type and the tile set. Records are stored in the order
	// they were added, so -2 precedes 300, and loading keeps that order.
	EXPECT_EQ(fileSystem.ReadFile("hotseat-original.scores"), expected);

	ScoreList reader;
	reader.SetGameType(1);
	reader.SetTileset("original");
	ASSERT_EQ(reader.Load(), Ok);
	ASSERT_EQ(reader.GetEntries().length(), 2u);
	const ScoreRecord &first = reader.GetEntries()[0];
	EXPECT_EQ(first.name, "Al");
	EXPECT_EQ(first.player, 1);
	EXPECT_EQ(first.score, -2);
	EXPECT_EQ(first.skill, 7);
	EXPECT_EQ(first.gameId, 0x01020304u);
	EXPECT_EQ(first.time, 0x0A0B0C0Du);
	EXPECT_EQ(reader.GetEntries()[1].skill, 0x1234);
}

TEST_F(ScoreListTest, DamagedScoreFilesFailWithTheirCodeAndKeepWhatWasRead)
{
	// One whole record of 19 bytes: 6 for the length and name "A" with its NUL, then 13 for
	// player, score, skill, game id and time.
	const std::string record = Bytes({ 0x02, 0, 0, 0, 'A', 0, 0, 5, 0, 1, 0, 9, 0, 0, 0, 1, 0, 0, 0 });
	struct Case { const char *what; std::string content; int result; unsigned kept; };
	// The version byte is judged first, so 0 and 2 give their own codes whatever follows. After
	// that, reading stops at the first bad record and keeps the whole ones before it. A count of
	// 0xFFFFFFFF must simply run out of data after one record, and a name length of 0x0401 (1025)
	// is refused although all its bytes are there.
	const Case cases[] = {
		{ "empty file", "", Corrupt, 0 },
		{ "version 0", Bytes({ 0, 0, 0, 0, 0 }), TooOld, 0 },
		{ "version 2", Bytes({ 2, 0, 0, 0, 0 }), TooNew, 0 },
		{ "count cut short", Bytes({ 1, 1, 0 }), Corrupt, 0 },
		{ "second record missing", Bytes({ 1, 2, 0, 0, 0 }) + record, Corrupt, 1 },
		{ "record cut short", Bytes({ 1, 1, 0, 0, 0 }) + record.substr(0, 10), Corrupt, 0 },
		{ "huge count", Bytes({ 1, 0xFF, 0xFF, 0xFF, 0xFF }) + record, Corrupt, 1 },
		{ "name without its NUL", Bytes({ 1, 1, 0, 0, 0, 2, 0, 0, 0, 'A', 'B', 0, 5, 0, 1, 0, 9, 0, 0, 0, 1, 0, 0, 0 }), Corrupt, 0 },
		{ "name over 1024 bytes", Bytes({ 1, 1, 0, 0, 0, 0x01, 0x04, 0, 0 }) + std::string(1024, 'x') + Bytes({ 0 }), Corrupt, 0 },
		{ "name block past the end", Bytes({ 1, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'A', 0 }), Corrupt, 0 },
	};
	for (const Case &c : cases) {
		ASSERT_TRUE(fileSystem.WriteFile("solo-junior.scores", c.content));
		EXPECT_EQ(list->Load(), c.result) << c.what;
		// The same list is loaded again and again, so these counts also show that Load drops the
		// entries of the previous file.
		EXPECT_EQ(list->GetEntries().length(), c.kept) << c.what;
	}
	ASSERT_TRUE(fileSystem.WriteFile("solo-junior.scores", Bytes({ 1, 1, 0, 0, 0 }) + record));
	EXPECT_EQ(list->Load(), Ok);
	EXPECT_EQ(list->GetEntries()[0].name, "A");
}

TEST_F(ScoreListTest, EveryCutOfAFileIsCorruptAndKeepsOnlyWholeRecords)
{
	list->AddRecord(Record("Ann", 20));
	list->AddRecord(Record("Bo", 30));
	list->AddRecord(Record("Cyd", 40));
	ASSERT_TRUE(list->Save());
	const std::string whole = fileSystem.ReadFile("solo-junior.scores");
	// Version 1, count 4, name block 8 ("Ann" and NUL after a 4-byte length) and 13 fixed bytes
	// make 26; "Bo" needs a name block of 7, so the second record ends at 46.
	const size_t firstEnd = 1 + 4 + 8 + 13, secondEnd = firstEnd + 7 + 13;
	// A cut exactly at the end of a record is corrupt too, because the header still promises
	// three. Size 0 is left to the empty-file case above.
	for (size_t size = 1; size < whole.size(); ++size) {
		ASSERT_TRUE(fileSystem.WriteFile("solo-junior.scores", whole.substr(0, size)));
		EXPECT_EQ(list->Load(), Corrupt) << size << " bytes";
		unsigned kept = size >= secondEnd ? 2 : size >= firstEnd ? 1 : 0;
		EXPECT_EQ(list->GetEntries().length(), kept) << size << " bytes";
	}
}

TEST_F(ScoreListTest, LongNamesAreCutSoTheFileStaysReadable)
{
	// 1022 letters and a two-byte character make 1024 bytes, or 1025 with the NUL, one over the
	// limit. Cutting at 1023 would leave half a character, so the whole character goes.
	std::string name = std::string(1022, 'x') + "\xC3\xA9"; // the last character straddles the limit
	list->AddRecord(Record(name.c_str(), 10));
	ASSERT_TRUE(list->Save());
	ASSERT_EQ(list->Load(), Ok);
	ASSERT_EQ(list->GetEntries().length(), 1u);
	EXPECT_EQ(list->GetEntries()[0].name, std::string(1022, 'x'));
}

TEST_F(ScoreListTest, LocalRequestDeliversWithinTheCall)
{
	list->AddRecord(Record("Ann", 20));
	list->AddRecord(Record("Bob", 30));
	ASSERT_TRUE(list->Save());

	Delivery delivery;
	list->RequestScores(new RecordingCallback(delivery));
	EXPECT_EQ(delivery.calls, 1);
	EXPECT_TRUE(delivery.deleted);
	EXPECT_EQ(delivery.names, (std::vector<std::string>{ "Bob", "Ann" }));
	EXPECT_FALSE(list->IsWaiting());

	// A list without a file still answers: the callback is called once with no entries, so a
	// caller need not handle silence.
	Delivery none;
	list->SetTileset("advanced");
	list->RequestScores(new RecordingCallback(none));
	EXPECT_EQ(none.calls, 1);
	EXPECT_TRUE(none.names.empty());
}

TEST_F(ScoreListTest, RecordingAGameStoresItsRecordsOnce)
{
	std::unique_ptr<Game> game(FinishedGame(GameKind::Hotseat, "junior", 7, { 17, 0 }));
	// The result tells how reading the existing file went, not whether the game was stored:
	// NotFound here means there was no file yet, and the record is saved all the same.
	EXPECT_EQ(list->RecordGame(*game, true), NotFound);
	EXPECT_EQ(list->GetGameType(), 1);
	EXPECT_STREQ(list->GetTileset(), "junior");
	// The last game keeps both players, including the one whose zero score is left out of the
	// file.
	ASSERT_EQ(list->GetLastGameCount(), 2);
	EXPECT_EQ(list->GetLastGame(0).skill, 5);
	EXPECT_EQ(list->GetLastGame(0).time, kNow);
	EXPECT_EQ(list->GetLastGame(1).score, 0);

	EXPECT_EQ(list->RecordGame(*game, true), Ok);
	ASSERT_EQ(list->Load(), Ok);
	ASSERT_EQ(list->GetEntries().length(), 1u); // Bob scored nothing; Ann's record once
	EXPECT_EQ(list->GetEntries()[0].name, "Ann");
	EXPECT_EQ(list->GetEntries()[0].gameId, game->GetId());
}

// A hotseat player who resigned is left out and the other is kept, whereas a solo game that was
// resigned still counts.
TEST_F(ScoreListTest, ResignedPlayersAreRecordedOnlyInSoloGames)
{
	std::unique_ptr<Game> hotseat(FinishedGame(GameKind::Hotseat, "original", 4, { 12, 9 }));
	hotseat->GetPlayer(1).Resign();
	list->RecordGame(*hotseat, true);
	ASSERT_EQ(list->GetEntries().length(), 1u);
	EXPECT_EQ(list->GetEntries()[0].name, "Ann");

	std::unique_ptr<Game> solo(FinishedGame(GameKind::Solo, "original", 4, { 12 }));
	solo->GetPlayer(0).Resign();
	list->RecordGame(*solo, true);
	EXPECT_EQ(list->GetLastGameCount(), 1);
	ASSERT_EQ(list->Load(), Ok);
	ASSERT_EQ(list->GetEntries().length(), 1u);
	EXPECT_EQ(list->GetEntries()[0].gameId, solo->GetId());
}

TEST_F(ScoreListTest, AComputerGameGoesToItsOwnListWithoutTheComputersScore)
{
	// The second player's 30 is the higher score, so its absence from the list is not a matter of
	// sorting.
	std::unique_ptr<Game> game(FinishedGame(GameKind::Computer, "original", 4, { 12, 30 }));
	list->RecordGame(*game, true);
	EXPECT_EQ(list->GetGameType(), (int)GameKind::Computer);
	char name[64];
	list->GetFileName(name, sizeof(name));
	EXPECT_STREQ(name, "computer-original.scores");
	ASSERT_EQ(list->Load(), Ok);
	ASSERT_EQ(list->GetEntries().length(), 1u);
	EXPECT_EQ(list->GetEntries()[0].name, "Ann");
}

TEST_F(ScoreListTest, AScoreMadeWithHintsIsMarked)
{
	std::unique_ptr<Game> game(FinishedGame(GameKind::Solo, "original", 4, { 12 }));
	game->CountHint();
	list->RecordGame(*game, true);
	ASSERT_EQ(list->Load(), Ok);
	ASSERT_EQ(list->GetEntries().length(), 1u);
	// The mark is part of the stored name, so it comes back from the file without a field of its
	// own.
	EXPECT_EQ(list->GetEntries()[0].name, "Ann (hints)");
}

TEST_F(ScoreListTest, LastGameRecordsSurviveRequestsUntilTheNextGame)
{
	std::unique_ptr<Game> game(FinishedGame(GameKind::Solo, "junior", 3, { 25 }));
	list->RecordGame(*game, true);
	Delivery delivery;
	// The request refills the entries from the file; the last game's records are held separately
	// and must still match the stored one.
	list->RequestScores(new RecordingCallback(delivery));
	ASSERT_EQ(list->GetLastGameCount(), 1);
	ASSERT_EQ(delivery.names.size(), 1u);
	EXPECT_TRUE(list->GetLastGame(0).SameResult(list->GetEntries()[0]));

	std::unique_ptr<Game> next(FinishedGame(GameKind::Solo, "junior", 0, { 0 }));
	// The new game replaces the last game's records even though it has no turns and no points.
	list->RecordGame(*next, false);
	EXPECT_EQ(list->GetLastGame(0).gameId, next->GetId());
}

TEST_F(ScoreListTest, AFileFromANewerVersionIsNotOverwritten)
{
	const std::string newer = Bytes({ 2, 9, 9, 9 });
	ASSERT_TRUE(fileSystem.WriteFile("solo-junior.scores", newer));
	std::unique_ptr<Game> game(FinishedGame(GameKind::Solo, "junior", 3, { 25 }));
	// The file is left byte for byte as it was, since saving would destroy records this version
	// cannot read. The last game's records are still available to show.
	EXPECT_EQ(list->RecordGame(*game, true), TooNew);
	EXPECT_EQ(fileSystem.ReadFile("solo-junior.scores"), newer);
	EXPECT_EQ(list->GetLastGameCount(), 1);
}

namespace {

// A network service whose score requests stay open until the test answers them.
class FakeNetwork : public NetworkManagerSimple
{
public:
	FakeNetwork() : NetworkManagerSimple(nullptr) {}

	uint32_t RequestScores(int, const char *tileset, int, int, NetworkScoreCallback score,
		NetworkScoresDoneCallback done, void *context) override
	{
		requestedTileset = tileset;
		onScore = score;
		onDone = done;
		this->context = context;
		// Answers before the handle has been returned, so the list hears that the request is done
		// while it does not yet know the handle.
		if (answerAtOnce) {
			onScore(context, "Remote", 1, 44, 4, 77, kNow);
			onDone(context);
		}
		// Handles start at 1, because 0 is what the simple service returns when it takes no
		// request.
		return ++lastHandle;
	}
	void CancelRequest(uint32_t handle) override { cancelled.push_back(handle); }

	bool answerAtOnce = false;
	std::string requestedTileset;
	NetworkScoreCallback onScore = nullptr;
	NetworkScoresDoneCallback onDone = nullptr;
	void *context = nullptr;
	uint32_t lastHandle = 0;
	std::vector<uint32_t> cancelled;
};

class NetworkScoresTest : public ScoreListTest
{
protected:
	void SetUp() override
	{
		ScoreListTest::SetUp();
		gNetwork = &network;
	}
	void TearDown() override
	{
		// The list is destroyed while gNetwork still points to a live service; the pointer is
		// cleared afterwards.
		ScoreListTest::TearDown();
		gNetwork = nullptr;
	}

	FakeNetwork network;
};

} // namespace

TEST_F(NetworkScoresTest, RemoteRecordsJoinTheLocalOnesWhenTheServiceIsDone)
{
	list->AddRecord(Record("Local", 10, 1, 5));
	ASSERT_TRUE(list->Save());

	Delivery delivery;
	list->RequestScores(new RecordingCallback(delivery));
	EXPECT_TRUE(list->IsWaiting());
	EXPECT_EQ(delivery.calls, 0);
	EXPECT_EQ(network.requestedTileset, "junior");

	network.onScore(network.context, "Remote", 1, 44, 4, 77, kNow);
	// Player, score, skill and game match the local record and only the time differs, by 50
	// seconds, so it must not appear twice.
	network.onScore(network.context, "Local", 0, 10, 1, 5, kNow - 50); // the same result again
	network.onDone(network.context);
	EXPECT_FALSE(list->IsWaiting());
	EXPECT_EQ(delivery.calls, 1);
	EXPECT_EQ(delivery.names, (std::vector<std::string>{ "Remote", "Local" }));
	EXPECT_EQ(network.cancelled, (std::vector<uint32_t>{ 1 })); // released once done
}

TEST_F(NetworkScoresTest, ANewRequestCancelsTheOldOneAndDropsItsCallback)
{
	Delivery first, second;
	list->RequestScores(new RecordingCallback(first));
	list->RequestScores(new RecordingCallback(second));
	EXPECT_EQ(network.cancelled, (std::vector<uint32_t>{ 1 }));
	EXPECT_TRUE(first.deleted);
	EXPECT_EQ(first.calls, 0);
	// The fake holds just the latest callbacks and context, so this answers the second request.
	// The first callback was deleted without being called.
	network.onDone(network.context);
	EXPECT_EQ(second.calls, 1);
}

// When the service finishes inside the call, the list must not treat the handle it then receives
// as an open request, but still has to release it.
TEST_F(NetworkScoresTest, AServiceThatAnswersWithinTheCallLeavesNoRequestOpen)
{
	network.answerAtOnce = true;
	Delivery delivery;
	list->RequestScores(new RecordingCallback(delivery));
	EXPECT_EQ(delivery.calls, 1);
	EXPECT_EQ(delivery.names, (std::vector<std::string>{ "Remote" }));
	EXPECT_FALSE(list->IsWaiting());
	EXPECT_EQ(network.cancelled, (std::vector<uint32_t>{ 1 }));
}

// Real score lists, written for the fuzzer's seed corpus (see tests/fuzz/README.md).
TEST_F(ScoreListTest, WritesTheSeedCorpus)
{
	list->AddRecord(Record("Ann", 120, 3, 7, 100));
	list->AddRecord(Record("Bob", 95, 2, 7, 90000, 1));
	list->AddRecord(Record("Carla Weiß", 300, 9, 12, 700000));
	// Serialize fills the list's buffer without touching a score file, which gives the seeds the
	// same layout as real files. The empty list adds a seed with no records.
	ASSERT_TRUE(list->Serialize());
	WriteSeed("score_list", "three.scores", list->GetBuffer(), list->GetSize());
	ScoreList empty;
	ASSERT_TRUE(empty.Serialize());
	WriteSeed("score_list", "empty.scores", empty.GetBuffer(), empty.GetSize());
}
