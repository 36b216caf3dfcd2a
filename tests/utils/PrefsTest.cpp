#include "utils/Prefs.h"

#include "tests/common/CapturedReports.h"
#include "tests/common/SeedCorpus.h"
#include "tests/common/TestFileSystem.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class PrefsTest : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_TRUE(fileSystem.IsReady()); }

	std::string File() const { return fileSystem.ReadFile(kPrefsFileName); }

	TestFileSystem fileSystem;
	Prefs prefs{ kPrefsFileName };
};

} // namespace

TEST_F(PrefsTest, WritesSortedWithoutRegardToCaseOnlyWhenChanged)
{
	ASSERT_TRUE(fileSystem.WriteFile(kPrefsFileName, "b=2\r\nA=1\r\n"));
	ASSERT_TRUE(prefs.Load());
	EXPECT_STREQ(prefs.GetString("A", nullptr), "1");
	EXPECT_STREQ(prefs.GetString("b", nullptr), "2");
	EXPECT_FALSE(prefs.IsChanged());

	// Nothing changed: Save leaves the file exactly as it was.
	prefs.SetString("b", "2");
	EXPECT_FALSE(prefs.IsChanged());
	EXPECT_TRUE(prefs.Save());
	EXPECT_EQ(File(), "b=2\r\nA=1\r\n");

	prefs.SetString("c", "x=y z");
	EXPECT_TRUE(prefs.IsChanged());
	EXPECT_TRUE(prefs.Save());
	EXPECT_FALSE(prefs.IsChanged());
	EXPECT_EQ(File(), "A=1\r\nb=2\r\nc=x=y z\r\n");
}

TEST_F(PrefsTest, KeysDifferingOnlyInCaseSaveInOneOrder)
{
	// Whatever order they were set in, the same keys save as the same text.
	for (const char *file : { "b=1\r\nB=2\r\nab=3\r\nAB=4\r\n", "AB=4\r\nB=2\r\nab=3\r\nb=1\r\n" }) {
		ASSERT_TRUE(fileSystem.WriteFile(kPrefsFileName, file));
		Prefs store(kPrefsFileName);
		ASSERT_TRUE(store.Load());
		store.SetString("mark", "1");
		ASSERT_TRUE(store.Save());
		EXPECT_EQ(File(), "AB=4\r\nab=3\r\nB=2\r\nb=1\r\nmark=1\r\n") << file;
	}
}

TEST_F(PrefsTest, ReadsTheLinesItWasGiven)
{
	struct Case
	{
		const char *file;
		std::vector<std::pair<const char *, const char *>> entries;
	};
	const Case cases[] = {
		{ "x=a=b", { { "x", "a=b" } } },
		{ "\n\nk=v\n\n\nm=w\n", { { "k", "v" }, { "m", "w" } } },
		{ "k=v\r\n\r\nm=\r\n", { { "k", "v" }, { "m", "" } } },
		{ "=v\rk=w", { { "", "v" }, { "k", "w" } } },
		// A line without "=" becomes the start of the next key.
		{ "junk\nk=v", { { "junk\nk", "v" } } },
		{ "trailing", {} },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.file);
		ASSERT_TRUE(fileSystem.WriteFile(kPrefsFileName, c.file));
		Prefs loaded(kPrefsFileName);
		ASSERT_TRUE(loaded.Load());
		for (const auto &entry : c.entries) {
			EXPECT_STREQ(loaded.GetString(entry.first, "<absent>"), entry.second) << entry.first;
		}
		EXPECT_STREQ(loaded.GetString("trailing", "<absent>"), "<absent>");
		EXPECT_FALSE(loaded.IsChanged());
	}
}

TEST_F(PrefsTest, MissingFileLeavesTheStoreEmptyAndUnwritten)
{
	EXPECT_FALSE(prefs.Load());
	EXPECT_EQ(prefs.GetString("QuickSave", nullptr), nullptr);
	EXPECT_STREQ(prefs.GetString("QuickSave", "fallback"), "fallback");
	EXPECT_TRUE(prefs.Save());
	EXPECT_EQ(File(), "<missing>");

	prefs.SetString("QuickSave", nullptr);
	EXPECT_STREQ(prefs.GetString("QuickSave", nullptr), "");
	prefs.SetString("Quiet", "1", false);
	EXPECT_TRUE(prefs.Save());
	EXPECT_EQ(File(), "QuickSave=\r\nQuiet=1\r\n");
}

TEST_F(PrefsTest, NumbersAndBooleans)
{
	const struct
	{
		const char *text;
		int number;
		int boolean; // -1: the default
	} cases[] = {
		{ "0x10", 16, 0 }, { "010", 8, 0 }, { "-5", -5, -1 }, { "12abc", 12, 1 },
		{ "abc", 0, -1 }, { "", 0, -1 }, { "True", 0, 1 }, { "t", 0, 1 },
		{ "0", 0, 0 }, { "false", 0, 0 }, { "F", 0, 0 }, { "yes", 0, -1 },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.text);
		prefs.SetString("key", c.text);
		EXPECT_EQ(prefs.GetNumber("key", 99), c.number);
		EXPECT_EQ(prefs.GetBoolean("key", true), c.boolean == -1 ? true : c.boolean == 1);
		EXPECT_EQ(prefs.GetBoolean("key", false), c.boolean == -1 ? false : c.boolean == 1);
	}
	EXPECT_EQ(prefs.GetNumber("absent", 42), 42);
	EXPECT_TRUE(prefs.GetBoolean("absent", true));

	prefs.SetNumber("n", -123);
	prefs.SetBoolean("b", false);
	EXPECT_STREQ(prefs.GetString("n", nullptr), "-123");
	EXPECT_STREQ(prefs.GetString("b", nullptr), "false");

	// Setting a key from its own stored value must not read released text.
	prefs.SetString("copy", prefs.GetString("n", nullptr));
	prefs.SetString("n", prefs.GetString("b", nullptr));
	EXPECT_STREQ(prefs.GetString("copy", nullptr), "-123");
	EXPECT_STREQ(prefs.GetString("n", nullptr), "false");
}

// A save that fails part-way (here: a full disk) must leave the previous file whole and keep the
// store changed, so the next save writes it.
TEST_F(PrefsTest, FailedSaveKeepsThePreviousFile)
{
	prefs.SetString("Tileset", "original");
	ASSERT_TRUE(prefs.Save());
	const std::string before = File();

	std::string temp = fileSystem.RealPath((std::string(kPrefsFileName) + ".tmp").c_str());
	// Longer than the file-size limit, which must leave room for the captured warning.
	const std::string name(300, 'n');
	prefs.SetString("Player0", name.c_str());
	testing::internal::CaptureStderr();
	{
		DiskFull full(200);
		EXPECT_FALSE(prefs.Save());
	}
	std::string warning = testing::internal::GetCapturedStderr();
	EXPECT_NE(warning.find("Warning: Couldn't write to Sumlet Game_Prefs.txt: "), std::string::npos)
		<< warning;
	EXPECT_EQ(File(), before);
	EXPECT_TRUE(prefs.IsChanged());
	struct stat info;
	EXPECT_NE(lstat(temp.c_str(), &info), 0) << "temporary file left behind";

	// A temporary file that cannot even be created.
	ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
	testing::internal::CaptureStderr();
	EXPECT_FALSE(prefs.Save());
	warning = testing::internal::GetCapturedStderr();
	EXPECT_NE(warning.find("Warning: Couldn't open Sumlet Game_Prefs.txt: "), std::string::npos)
		<< warning;
	EXPECT_EQ(File(), before);
	ASSERT_EQ(rmdir(temp.c_str()), 0);

	EXPECT_TRUE(prefs.Save());
	EXPECT_EQ(File(), "Player0=" + name + "\r\nTileset=original\r\n");
}

// A file far larger than the game writes (a broken tool's, a hostile mod's) is not read: reading
// two million keys took minutes. It is reported, moved aside for the player, and the defaults hold.
TEST_F(PrefsTest, OversizedFileIsRefusedAndKeptAside)
{
	std::string manyLines;
	for (int i = 0; i <= 20000; ++i) {
		manyLines += "k" + std::to_string(i) + "=v\n";
	}
	const std::string longValue = "k0=" + std::string(1 << 20, 'v');
	for (const std::string &file : { manyLines, longValue }) {
		ASSERT_TRUE(fileSystem.WriteFile(kPrefsFileName, file));
		CapturedReports reports;
		Prefs loaded(kPrefsFileName);
		EXPECT_FALSE(loaded.Load());
		EXPECT_EQ(loaded.GetString("k0", nullptr), nullptr);
		EXPECT_NE(reports.Last().find("is too large"), std::string::npos) << reports.Last();
		EXPECT_NE(reports.Last().find("Sumlet Game_Prefs.txt.refused"), std::string::npos);
		EXPECT_EQ(File(), "<missing>");
		EXPECT_TRUE(fileSystem.ReadFile((std::string(kPrefsFileName) + ".refused").c_str()) == file);
	}
	// A large file the game could have written still loads.
	std::string large;
	for (int i = 0; i < 3000; ++i) {
		large += "Key" + std::to_string(i) + "=" + std::string(100, 'v') + "\r\n";
	}
	ASSERT_TRUE(fileSystem.WriteFile(kPrefsFileName, large));
	ASSERT_TRUE(prefs.Load());
	EXPECT_STREQ(prefs.GetString("Key2999", nullptr), std::string(100, 'v').c_str());
}

// The write system calls this process has made, or -1 where the system doesn't count them.
static long WriteCalls()
{
	FILE *io = fopen("/proc/self/io", "r");
	long calls = -1;
	char line[128];
	while (io && fgets(line, sizeof(line), io)) {
		sscanf(line, "syscw: %ld", &calls);
	}
	if (io) {
		fclose(io);
	}
	return calls;
}

// The store goes to the file in one write, however many keys it holds: the file system writes
// through, and 3,000 keys made 12,000 system calls.
TEST_F(PrefsTest, SavesInOneWrite)
{
	for (int i = 0; i < 3000; ++i) {
		prefs.SetString(("Key" + std::to_string(i)).c_str(), "value");
	}
	long before = WriteCalls();
	if (before < 0) {
		GTEST_SKIP() << "no /proc/self/io";
	}
	ASSERT_TRUE(prefs.Save());
	EXPECT_LE(WriteCalls() - before, 1);
	EXPECT_EQ(File().substr(0, 22), "Key0=value\r\nKey1=value");
}

// A store like the game's, written for the fuzzer's seed corpus (see tests/fuzz/README.md).
TEST_F(PrefsTest, WritesTheSeedCorpus)
{
	prefs.SetString("Tileset", "original");
	prefs.SetString("Resolution", "1024x768");
	prefs.SetNumber("Scores.GameType", 0);
	prefs.SetString("Scores.Tileset", "junior");
	prefs.SetNumber("Scores.SortField", 1);
	prefs.SetBoolean("QuickSave", true);
	prefs.SetString("Player0", "Ann = the first");
	ASSERT_TRUE(prefs.Save());
	const std::string file = File();
	WriteSeed("prefs", "game.txt", file.data(), file.size());
}
