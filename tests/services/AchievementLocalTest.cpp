/*
 * Tests the local achievement manager: counting progress, announcing completions, and keeping both
 * across restarts. The fixture writes three small definitions, and a restart is played by
 * destroying one manager and calling Start() for the next, which reads back what the first one
 * saved. That is why managers sit in inner blocks or are reset before their successor starts.
 * Further tests run the command-line tool on the same directory and play fixed games against the
 * real data files.
 */
#include "game/services/AchievementManagerLocal.h"

#include "game/model/Game.h"
#include "game/services/AchievementGroups.h"
#include "game/services/ScoreRecord.h"
#include "tests/common/CapturedReports.h"
#include "tests/services/ServicesFixture.h"
#include "game/services/TutorialScript.h"

#include <string>
#include <vector>

namespace {

// A constant time makes completedTime comparable exactly and fixes the day that the tool prints
// for an earned achievement.
uint32_t FixedClock()
{
	return 1766000000u;
}

class AchievementLocalTest : public ServicesTest
{
protected:
	void SetUp() override
	{
		ServicesTest::SetUp();
		// "hand4" and "hand3" share a type and value, so one Progress() call advances both, by 25
		// and by 33.3 percent. "score50" gives no winsNeeded and counts as a single share.
		WriteDataFile("Game", "achievements.xml",
			"<Achievements>"
			"<Achievement id='hand4' type='USE_ALL_TILES' value='1' winsNeeded='4' title='Four'/>"
			"<Achievement id='hand3' type='USE_ALL_TILES' value='1' winsNeeded='3'/>"
			"<Achievement id='score50' type='SINGLE_PLAY_SCORE' value='50'/>"
			"</Achievements>");
	}

	// A manager as the shell makes it: definitions, then the saved progress.
	std::unique_ptr<AchievementManagerLocal> Start()
	{
		std::unique_ptr<AchievementManagerLocal> manager(new AchievementManagerLocal(nullptr));
		manager->SetClock(FixedClock);
		EXPECT_TRUE(manager->Load());
		manager->LoadProgress();
		return manager;
	}

	// Taking an id removes it from the manager's queue, so each call returns only the completions
	// since the last one.
	static std::vector<std::string> Unlocked(AchievementManager &manager)
	{
		std::vector<std::string> ids;
		std::string id;
		while (manager.TakeUnlocked(id)) {
			ids.push_back(id);
		}
		return ids;
	}

	CapturedReports reports;
};

} // namespace

TEST_F(AchievementLocalTest, SharesAddUpAcrossRestartsAndCompleteOnce)
{
	{
		auto manager = Start();
		EXPECT_TRUE(manager->IsAvailable());
		// After two shares "hand4" stands at 50 percent and "hand3" at about 67, so neither is
		// announced.
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		EXPECT_FLOAT_EQ(manager->GetPercentDone("hand4"), 50.0f);
		EXPECT_TRUE(Unlocked(*manager).empty());
	} // saved on the way out
	{
		auto manager = Start();
		EXPECT_FLOAT_EQ(manager->GetPercentDone("hand4"), 50.0f);
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		// Three shares of 100 / 3 complete "hand3" although they add up to a little under 100.
		EXPECT_EQ(Unlocked(*manager), std::vector<std::string>{ "hand3" });
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		EXPECT_EQ(Unlocked(*manager), std::vector<std::string>{ "hand4" });
		// A fifth share, with both goals already complete, must not announce either again.
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		EXPECT_TRUE(Unlocked(*manager).empty());
		manager->Update();
	}
	auto manager = Start();
	EXPECT_TRUE(manager->IsComplete("hand4"));
	EXPECT_TRUE(manager->IsComplete("hand3"));
	EXPECT_FALSE(manager->IsComplete("score50"));
	const AchievementState *state = manager->GetState("hand4");
	ASSERT_NE(state, nullptr);
	EXPECT_EQ(state->completedTime, FixedClock());
	EXPECT_FLOAT_EQ(manager->GetPercentDone("hand4"), 100.0f);
	// Completions read back are not announced again.
	EXPECT_TRUE(Unlocked(*manager).empty());
	EXPECT_TRUE(reports.All().empty());
}

TEST_F(AchievementLocalTest, ACompletionRemembersTheGameItWasEarnedIn)
{
	auto manager = Start();
	MakeCurrentGame(new Game(GameKind::Solo));
	// Copied while the game exists; the achievement state has to hold the id itself, since the
	// game is gone when it is checked.
	const uint32_t id = gGame->GetId();
	manager->Progress(SINGLE_PLAY_SCORE, 64, nullptr);
	DiscardCurrentGame();
	const AchievementState *state = manager->GetState("score50");
	ASSERT_NE(state, nullptr);
	EXPECT_TRUE(state->complete);
	EXPECT_EQ(state->completedGame, id);
}

TEST_F(AchievementLocalTest, ResetForgetsEverythingAtOnce)
{
	{
		auto manager = Start();
		manager->Progress(SINGLE_PLAY_SCORE, 64, nullptr);
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		manager->Reset();
		EXPECT_FALSE(manager->IsComplete("score50"));
		EXPECT_FLOAT_EQ(manager->GetPercentDone("hand4"), 0.0f);
		// The play of 64 had completed "score50" and its announcement was never taken, so Reset()
		// has to drop waiting announcements too.
		EXPECT_TRUE(Unlocked(*manager).empty());
	}
	auto manager = Start();
	EXPECT_FALSE(manager->IsComplete("score50"));
	// No state at all is expected, not one at zero percent: the saved file holds nothing for this
	// id.
	EXPECT_EQ(manager->GetState("hand4"), nullptr);
}

// The byte strings are built with explicit lengths because they contain zero bytes, at which a
// plain literal would be cut short.
TEST_F(AchievementLocalTest, ADamagedProgressFileIsReportedAndReplaced)
{
	const std::string id = "score50";
	// A count of entries beyond what the file holds, a truncated entry, a doubled id, extra bytes.
	const std::vector<std::string> damaged = {
		std::string("\x01\xff\xff\xff\x7f", 5),
		std::string("\x01\x01\x00\x00\x00\x08\x00\x00\x00score50\x00\x01", 18),
		std::string("\x01\x02\x00\x00\x00", 5) + std::string("\x08\x00\x00\x00score50\x00", 12) +
			std::string(13, '\0') + std::string("\x08\x00\x00\x00score50\x00", 12) + std::string(13, '\0'),
		std::string("\x01\x00\x00\x00\x00junk", 9),
		std::string("\x07", 1),
	};
	for (const std::string &bytes : damaged) {
		ASSERT_TRUE(fileSystem.WriteFile(kAchievementProgressFile, bytes));
		reports.Clear();
		auto manager = Start();
		EXPECT_EQ(reports.All(), std::vector<std::string>{
			"Your achievement progress in 'achievements.progress' is damaged and starts again." });
		// Some of the damaged files name this id, yet nothing from them may be kept.
		EXPECT_EQ(manager->GetState("score50"), nullptr);
		// Assigning from Start() alone would build the new manager, and read the file, before the
		// old one was destroyed. Resetting first keeps the order of a real restart.
		manager.reset();
		// The damaged file was replaced: the next start is quiet.
		reports.Clear();
		manager = Start();
		EXPECT_TRUE(reports.All().empty());
	}
}

// sumlet-tool achievements, run as a program on the per-user directory of the test.
TEST_F(AchievementLocalTest, TheToolPrintsAndResetsTheProgress)
{
	{
		// The block ends before the tool runs, so that the progress is on disk when the other
		// process reads it.
		auto manager = Start();
		manager->Progress(USE_ALL_TILES, 1, nullptr);
		manager->Progress(SINGLE_PLAY_SCORE, 64, nullptr);
	}
	const std::string directory = fileSystem.RealPath("");
	auto run = [&](const char *options) {
		// TZ=UTC keeps the printed day independent of the machine's time zone, and the single
		// quotes keep paths with spaces in one piece.
		const std::string command = std::string("TZ=UTC '") + SUMLET_BINARY_DIR "/sumlet-tool' achievements --data '" +
			directory + "' --user '" + directory + "' " + options;
		FILE *pipe = popen(command.c_str(), "r");
		std::string out;
		char chunk[4096];
		size_t count;
		// Reads until the tool closes its output, so pclose() then only collects the exit status.
		// If popen() failed, the loop is skipped and the -1 below fails the check.
		while (pipe && (count = fread(chunk, 1, sizeof(chunk), pipe)) > 0) {
			out.append(chunk, count);
		}
		EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
		return out;
	};
	// One share gives 1/3 and 1/4. The empty column between the tabs is the missing title; only
	// "hand4" has one.
	EXPECT_EQ(run(""),
		"hand3\t\t1/3 33%\n"
		"hand4\tFour\t1/4 25%\n"
		"score50\t\tearned 17 Dec 2025\n"
		"1 of 3 earned\n");
	EXPECT_EQ(run("--reset"), "hand3\t\t0/3 0%\nhand4\tFour\t0/4 0%\nscore50\t\t0/1 0%\n0 of 3 earned\n");
	// A fresh manager in this process confirms that the tool's reset reached the file and not just
	// its own output.
	auto manager = Start();
	EXPECT_FALSE(manager->IsComplete("score50"));
}

// Every goal the achievements screen lists can be earned: three solo games of the play finder's
// best plays, one per tile set, played through the model, reach each one at least once.
TEST(AchievementReach, EveryListedGoalIsEarnedByFixedGames)
{
	TestFileSystem fileSystem({ SUMLET_SOURCE_DIR "/data" });
	ASSERT_TRUE(fileSystem.IsReady());
	// One manager serves all three games, so their progress adds up. LoadProgress() is not called,
	// so it starts from nothing.
	AchievementManagerLocal manager(nullptr);
	ASSERT_TRUE(manager.Load());
	// With no definitions loaded, the closing loop would have nothing to check and the test would
	// pass emptily.
	ASSERT_GT(manager.GetAchievementCount(), 0);
	for (const char *tileset : { "junior", "original", "advanced" }) {
		SCOPED_TRACE(tileset);
		const std::string path = std::string(SUMLET_SOURCE_DIR "/tests/services/fixtures/finder-solo-") + tileset + ".txt";
		char *script = (char *)SDL_LoadFile(path.c_str(), nullptr);
		ASSERT_NE(script, nullptr) << path;
		Game game(GameKind::Solo);
		char error[256] = "";
		// An EXPECT, not an ASSERT, so that a failing script is still freed on the next line.
		EXPECT_TRUE(PlayTutorialScript(game, script, error, sizeof(error))) << error;
		SDL_free(script);
		game.EndGame(true, false);
		const int score = game.GetPlayer(0).GetScore();
		manager.ReportSoloGame(score, ComputeSkill(score, game.GetTurn(), 1), tileset);
	}
	for (const auto &entry : manager.GetAchievements()) {
		const AchievementGroup group = GetAchievementGroup(*entry.second);
		// Network wins are counted by the game screen at the end of a network game.
		if (group == GROUP_NETWORK) {
			continue;
		}
		EXPECT_NE(group, GROUP_NONE) << entry.first << " belongs to no group the screen lists";
		// Asks for a state, not a completion: a goal that needs several wins passes once these
		// games have given it a share.
		EXPECT_NE(manager.GetState(entry.first.c_str()), nullptr) << entry.first << " was never reached";
	}
}
