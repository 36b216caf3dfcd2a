/*
 * Writes small achievement definitions into the per-user directory, loads them into a manager and
 * checks which ids it reports, in which order, and when it stays silent. A committed play reaches
 * the manager through its counters and OnPlayCommitted, a finished solo game through
 * ReportSoloGame, and Progress takes a type and an amount directly. Definitions have to be on disk
 * before Load reads them. A manager installs itself as the global play observer on construction,
 * so games played by script reach it without being handed a pointer.
 */
#include "game/services/AchievementManagerSimple.h"

#include "game/model/Game.h"
#include "tests/common/CapturedReports.h"
#include "tests/services/ServicesFixture.h"
#include "game/services/TutorialScript.h"


#include <set>
#include <string>
#include <vector>

namespace {

// Keeps every progress report instead of telling a platform.
class RecordingManager : public AchievementManager
{
public:
	explicit RecordingManager(bool enabled = true) : AchievementManager(enabled) {}

	bool IsAvailable() override { return true; }
	void Connect() override {}
	void ShowAchievements() override {}
	void ResetAchievements() override { ++resets; }
	// Records the report and leaves the achievement incomplete, so a later event in the same test
	// can report the same id again.
	void ReportProgress(const char *id, float percent) override
	{
		reported.push_back(id);
		percents.push_back(percent);
	}

	std::vector<std::string> reported;
	std::vector<float> percents;
	// Counts the calls that Reset passes on to ResetAchievements.
	int resets = 0;
};

class AchievementTest : public ServicesTest
{
protected:
	// Adds the root element, so a test passes just the nodes inside it. The file shadows the
	// game's own achievements.xml, and a second call replaces the first body.
	void WriteAchievements(const std::string &body)
	{
		WriteDataFile("Game", "achievements.xml", "<Achievements>" + body + "</Achievements>");
	}

	// Gathers reports over the whole test; a loop over several cases has to clear it between them.
	CapturedReports reports;
};

} // namespace

TEST_F(AchievementTest, LoadsEveryAttributeWhateverItsCase)
{
	// Attribute names match in any case, element names do not: the lower-case achievement node is
	// skipped without a report. Numbers follow the C prefixes, so '0x10' reads as 16 and '010' as
	// octal 8.
	WriteAchievements(
		"<Achievement ID='b' TYPE='TILESET_SCORE' TileSet='junior' Value='0x10' WINSNEEDED='010'/>"
		"<Achievement id='a' type='EXTEND_EQUATION'/>"
		"<achievement id='skipped' type='USE_ALL_TILES'/>"
		"<Other id='skipped too' type='USE_ALL_TILES'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());
	EXPECT_TRUE(reports.All().empty());
	EXPECT_EQ(manager.GetAchievementCount(), 2);

	const Achievement *b = manager.GetAchievement("b");
	ASSERT_NE(b, nullptr);
	EXPECT_EQ(b->type, TILESET_SCORE);
	EXPECT_STREQ(b->tileset, "junior");
	EXPECT_EQ(b->value, 16);
	EXPECT_EQ(b->winsNeeded, 8);
	EXPECT_FALSE(b->complete);

	const Achievement *a = manager.GetAchievement("a");
	ASSERT_NE(a, nullptr);
	EXPECT_EQ(a->type, EXTEND_EQUATION);
	// Absent attributes leave a null tile set, a value of 0 and one win needed.
	EXPECT_EQ(a->tileset, nullptr);
	EXPECT_EQ(a->value, 0);
	EXPECT_EQ(a->winsNeeded, 1);
}

TEST_F(AchievementTest, FaultyDefinitionsAreReported)
{
	// A node without id or type ends the load with false: 'a' before it is kept, 'c' after it is
	// not read. An unknown type is reported too, but the load still succeeds.
	struct Case { const char *body; bool loaded; std::vector<std::string> ids; const char *report; };
	const Case cases[] = {
		{ "<Achievement id='a' type='USE_ALL_TILES'/><Achievement type='USE_ALL_TILES'/><Achievement id='c' type='USE_ALL_TILES'/>",
			false, { "a" }, "Achievement node is missing 'id' attribute in achievements.xml" },
		{ "<Achievement id='a' type='USE_ALL_TILES'/><Achievement id='b'/>",
			false, { "a" }, "Achievement node is missing 'type' attribute in achievements.xml" },
		{ "<Achievement id='a' type='use_all_tiles' value='3'/>",
			true, { "a" }, "Achievement Type not found use_all_tiles" },
	};
	for (const Case &c : cases) {
		reports.Clear();
		WriteAchievements(c.body);
		RecordingManager manager;
		EXPECT_EQ(manager.Load(), c.loaded) << c.body;
		std::vector<std::string> ids;
		for (const char *id : { "a", "b", "c" }) {
			if (manager.GetAchievement(id)) {
				ids.push_back(id);
			}
		}
		EXPECT_EQ(ids, c.ids) << c.body;
		EXPECT_EQ(reports.All(), std::vector<std::string>{ c.report }) << c.body;
	}

	// The file of the last case is still on disk, so this manager loads type='use_all_tiles'. Type
	// names are case-sensitive, which makes that spelling unknown.
	RecordingManager manager;
	manager.Load();
	EXPECT_EQ(manager.GetAchievement("a")->type, USE_ALL_TILES) << "an unknown type counts as USE_ALL_TILES";
}

TEST_F(AchievementTest, TheSecondOfTwoEqualIdsCounts)
{
	WriteAchievements("<Achievement id='x' type='SINGLE_PLAY_SCORE' value='10'/>"
		"<Achievement id='x' type='MULTIPLE_OPERATORS' value='2'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());
	EXPECT_EQ(manager.GetAchievementCount(), 1);
	EXPECT_EQ(manager.GetAchievement("x")->type, MULTIPLE_OPERATORS);
}

TEST_F(AchievementTest, AnUnreadableFileKeepsTheDefinitionsItHad)
{
	WriteAchievements("<Achievement id='a' type='USE_ALL_TILES'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());

	// The XML is cut off inside a tag, so parsing fails. The failed load must not drop the
	// definitions from the first one.
	WriteDataFile("Game", "achievements.xml", "<Achievements><Achievement id='a'");
	EXPECT_FALSE(manager.Load());
	EXPECT_EQ(reports.Last(), "Couldn't load 'Game/achievements.xml'");
	EXPECT_NE(manager.GetAchievement("a"), nullptr);
}

TEST_F(AchievementTest, CommittedPlaysReportTheirCountersInOrder)
{
	// The nodes are deliberately not in the order of the expected reports, so file order cannot
	// make the test pass.
	WriteAchievements(
		"<Achievement id='digits3' type='MULTI_DIGIT_NUMBERS' value='3'/>"
		"<Achievement id='all' type='USE_ALL_TILES' value='1'/>"
		"<Achievement id='extend' type='EXTEND_EQUATION' value='1'/>"
		"<Achievement id='ops2' type='MULTIPLE_OPERATORS' value='2'/>"
		"<Achievement id='eq2' type='MULTIPLE_EQUATIONS' value='2'/>"
		"<Achievement id='score40' type='SINGLE_PLAY_SCORE' tileset='junior' value='40'/>"
		"<Achievement id='score20' type='SINGLE_PLAY_SCORE' value='20'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());
	ASSERT_EQ(GetPlayObserver(), &manager);

	// 12+45=168 laid in one line: 2 + 1 + 2 = 5 extra digits.
	manager.counters.playExtraDigits = 5;
	manager.OnPlayCommitted();
	EXPECT_EQ(manager.reported, std::vector<std::string>{ "digits3" });

	manager.reported.clear();
	// One short of the value 3; the counter has to reach the value, and going over it, as 5 did
	// above, counts as well.
	manager.counters.playExtraDigits = 2;
	manager.OnPlayCommitted();
	EXPECT_TRUE(manager.reported.empty());

	// Every counter at once; plays carry no tile set, so both score goals match.
	manager.counters.playUsedAllTiles = true;
	manager.counters.playExtendedEquation = true;
	manager.counters.playOperators = 2;
	manager.counters.playExtraDigits = 3;
	manager.counters.playEquations = 2;
	manager.counters.playScore = 45;
	manager.OnPlayCommitted();
	// The order is fixed by the kind of counter first and by id within a kind, which puts score20
	// before score40 although the file lists score40 first.
	EXPECT_EQ(manager.reported, (std::vector<std::string>{ "all", "extend", "ops2", "digits3", "eq2", "score20", "score40" }));

	// The counters are clear again.
	manager.reported.clear();
	manager.OnPlayCommitted();
	EXPECT_TRUE(manager.reported.empty());
}

TEST_F(AchievementTest, PlaysOnTheBoardReachTheManager)
{
	WriteAchievements(
		"<Achievement id='digits3' type='MULTI_DIGIT_NUMBERS' value='3'/>"
		"<Achievement id='digits6' type='MULTI_DIGIT_NUMBERS' value='6'/>"
		"<Achievement id='all' type='USE_ALL_TILES'/>"
		"<Achievement id='score' type='SINGLE_PLAY_SCORE' value='1'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());

	struct Case { const char *play; std::vector<std::string> reported; };
	// 12 = 12 has 1 + 1 = 2 extra digits, short of 3, and lays five tiles. 'all' has no value and
	// so a threshold of 0, yet it must stay silent for a play that does not use the whole hand.
	const Case cases[] = {
		// 2 + 1 + 2 extra digits, and all ten tiles of a hand.
		{ "play 9 5 across 1 2 3 + 4 5 = 1 6 8", { "all", "digits3", "score" } },
		{ "play 9 7 across 1 2 = 1 2", { "score" } },
	};
	for (const Case &c : cases) {
		manager.reported.clear();
		// A new game gives each case an empty board, while the one manager stays installed as
		// observer for both.
		Game game(GameKind::Solo);
		char error[256];
		ASSERT_TRUE(PlayTutorialScript(game, (std::string("tileset junior\n") + c.play).c_str(), error,
			sizeof(error))) << error;
		EXPECT_EQ(manager.reported, c.reported) << c.play;
	}
}

TEST_F(AchievementTest, SoloResultsMatchOnlyTheirTileSet)
{
	// A solo result needs a definition with exactly its tile set: any100 has none and is not
	// reported even at 300 points. The play goal stays silent too, since a result is not a play.
	WriteAchievements(
		"<Achievement id='junior100' type='TILESET_SCORE' tileset='junior' value='100'/>"
		"<Achievement id='any100' type='TILESET_SCORE' value='100'/>"
		"<Achievement id='juniorSkill' type='TILESET_SKILL_LEVEL' tileset='junior' value='12'/>"
		"<Achievement id='play' type='SINGLE_PLAY_SCORE' tileset='junior' value='1'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());

	struct Case { int score, skill; const char *tileset; std::vector<std::string> reported; };
	// Thresholds are inclusive: 100 points meet 100, 99 do not. Score and skill are judged
	// separately, and 'Junior' differs from 'junior'.
	const Case cases[] = {
		{ 100, 12, "junior", { "junior100", "juniorSkill" } },
		{ 250, 3, "junior", { "junior100" } },
		{ 99, 12, "junior", { "juniorSkill" } },
		{ 300, 20, "original", {} },
		{ 300, 20, "Junior", {} },
		{ -120, 0, "junior", {} },
	};
	for (const Case &c : cases) {
		manager.reported.clear();
		manager.ReportSoloGame(c.score, c.skill, c.tileset);
		EXPECT_EQ(manager.reported, c.reported) << c.score << " with " << c.tileset;
	}
}

TEST_F(AchievementTest, EachQualifyingEventIsTheShareOfOneWin)
{
	// The percentage is 100 divided by the wins needed, so 4 gives 25. With 0 wins needed the
	// result must be a plain 100.
	WriteAchievements("<Achievement id='four' type='MULTIPLE_EQUATIONS' value='2' winsNeeded='4'/>"
		"<Achievement id='zero' type='MULTIPLE_EQUATIONS' value='2' winsNeeded='0'/>");
	AchievementManagerSimple manager;
	ASSERT_TRUE(manager.Load());
	EXPECT_FALSE(manager.IsAvailable());

	// The progress is a developer's trace: the debug log (sumlet --verbose), never standard output.
	std::string traces;
	SDL_LogOutputFunction previous;
	void *previousData;
	// The previous log function is kept so that it can be put back; SDL's logging is global and
	// would otherwise stay redirected for later tests.
	SDL_LogGetOutputFunction(&previous, &previousData);
	SDL_LogSetOutputFunction([](void *data, int, SDL_LogPriority, const char *message) {
		*static_cast<std::string *>(data) += std::string(message) + "\n";
	}, &traces);
	// SDL drops debug messages of this category by default, so the priority is lowered to let them
	// through.
	SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_DEBUG);
	testing::internal::CaptureStdout();
	// Six events are more than the four wins needed, so 'four' would be complete if the shares
	// were added up.
	for (int i = 0; i < 6; ++i) {
		manager.Progress(MULTIPLE_EQUATIONS, 3, nullptr);
	}
	EXPECT_EQ("", testing::internal::GetCapturedStdout());
	SDL_LogResetPriorities();
	// Has to happen before traces goes out of scope, because the installed function writes through
	// its address.
	SDL_LogSetOutputFunction(previous, previousData);
	EXPECT_EQ(traces.find("Achievement: 'four' percent( 25.000000 )\n"), 0u) << traces;
	// The line for 'zero' must start right after the first newline, which makes it the second
	// trace.
	EXPECT_EQ(traces.find("Achievement: 'zero' percent( 100.000000 )\n"), traces.find('\n') + 1) << traces;
	EXPECT_FALSE(manager.IsComplete("four")); // the share never adds up here
	EXPECT_TRUE(manager.IsComplete("zero"));
}

TEST_F(AchievementTest, ACompleteAchievementIsNotReportedUntilReset)
{
	WriteAchievements("<Achievement id='b' type='EXTEND_EQUATION' value='1'/>"
		"<Achievement id='a' type='EXTEND_EQUATION' value='1'/>");
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());
	manager.SetAchievementComplete("a");
	EXPECT_TRUE(manager.IsComplete("a"));
	EXPECT_FALSE(manager.IsComplete("b"));
	EXPECT_FALSE(manager.IsComplete("nothing"));

	// 'a' is already complete and is passed over; 'b' still gets its report.
	manager.Progress(EXTEND_EQUATION, 1, nullptr);
	EXPECT_EQ(manager.reported, std::vector<std::string>{ "b" });

	manager.Reset();
	EXPECT_EQ(manager.resets, 1);
	EXPECT_FALSE(manager.IsComplete("a"));
	manager.reported.clear();
	manager.Progress(EXTEND_EQUATION, 1, nullptr);
	// Both ids are open again and come in id order, not in the file's order of b, a.
	EXPECT_EQ(manager.reported, (std::vector<std::string>{ "a", "b" }));

	manager.SetAchievementComplete("nothing");
	// This is the only report of the test, so asking IsComplete for an unknown id above was
	// silent.
	EXPECT_EQ(reports.All(), std::vector<std::string>{ "Call to SetAchievementComplete: 'nothing' not found" });
}

TEST_F(AchievementTest, ADisabledManagerReportsNothing)
{
	WriteAchievements("<Achievement id='a' type='USE_ALL_TILES' value='1'/>");
	// Disabling stops the reports, not the loading.
	RecordingManager manager(false);
	ASSERT_TRUE(manager.Load());
	manager.counters.playUsedAllTiles = true;
	manager.OnPlayCommitted();
	EXPECT_TRUE(manager.reported.empty());
}

TEST_F(AchievementTest, TheManagerIsThePlayObserverWhileItLives)
{
	{
		RecordingManager manager;
		EXPECT_EQ(GetPlayObserver(), &manager);
	}
	// The destructor has to clear the global pointer, or the next committed play would call a dead
	// object.
	EXPECT_EQ(GetPlayObserver(), nullptr);
}

TEST(AchievementCopy, DuplicatesTheTileSet)
{
	Achievement source("junior");
	source.value = 5;
	// The target already holds a tile set of its own, so the assignment has to replace it with a
	// separate copy of the source's string.
	Achievement copy("original");
	copy = source;
	ASSERT_NE(copy.tileset, nullptr);
	EXPECT_NE(copy.tileset, source.tileset);
	EXPECT_STREQ(copy.tileset, "junior");
	EXPECT_EQ(copy.value, 5);
	Achievement constructed(source);
	// Frees the source's string; the constructed copy stays readable just because it owns its own.
	source.ReleaseTileset();
	EXPECT_STREQ(constructed.tileset, "junior");
}

TEST_F(AchievementTest, TheGameDataDefinesEveryKindOfGoal)
{
	// No definitions are written here, so Load reads the file that ships with the game.
	RecordingManager manager;
	ASSERT_TRUE(manager.Load());
	EXPECT_TRUE(reports.All().empty());
	std::set<int> types;
	for (int type = 0; type < NUM_ACHIEVEMENT_TYPES; ++type) {
		for (int amount : { 1, 1000 }) {
			manager.reported.clear();
			// A null tile set matches definitions of any tile set, so types bound to one are
			// reached as well.
			manager.Progress((AchievementType)type, amount, nullptr);
			if (!manager.reported.empty()) {
				types.insert(type);
			}
		}
	}
	for (const char *tileset : { "junior", "original", "advanced" }) {
		manager.reported.clear();
		manager.ReportSoloGame(1000, 1000, tileset);
		EXPECT_GE(manager.reported.size(), 4u) << tileset;
		for (const std::string &id : manager.reported) {
			// A result may report goals of its own tile set alone, recognised by the start of the
			// id, such as 'sumlet.solo.junior.'.
			EXPECT_EQ(id.find(std::string("sumlet.solo.") + tileset + "."), 0u) << id;
		}
	}
	EXPECT_EQ(types.size(), (size_t)NUM_ACHIEVEMENT_TYPES);
}
