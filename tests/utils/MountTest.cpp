/*
 * Checks which directories and archives MountSearchPath puts on the PhysFS search path, in what
 * order, and where writes then go. The data archive is built in memory by Zip and written wherever
 * a case needs it. Files named same.txt hold the name of the place they lie in, so reading that
 * one path tells which entry won. Tests that mount several times must unmount in between, since
 * the search path is global to PhysFS.
 */
#include "utils/FileSystem.h"

#include "tests/common/CapturedReports.h"
#include "tests/common/TestFileSystem.h"
#include "utils/PhysFSStream.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <stdint.h>

#include <string>
#include <vector>

namespace {

void Put16(std::string &out, uint32_t value)
{
	out += (char)(value & 0xFF);
	out += (char)((value >> 8) & 0xFF);
}

// The low half goes first, so the bytes come out little-endian as zip wants them: 0x04034b50 is
// written as 50 4b 03 04.
void Put32(std::string &out, uint32_t value)
{
	Put16(out, value & 0xFFFF);
	Put16(out, value >> 16);
}

uint32_t Crc32(const std::string &data)
{
	uint32_t crc = 0xFFFFFFFF;
	for (unsigned char c : data) {
		crc ^= c;
		for (int bit = 0; bit < 8; ++bit) {
			// 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
			// constant is XORed in only for a set bit.
			crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
		}
	}
	return ~crc;
}

// A zip archive holding one stored (uncompressed) file.
std::string Zip(const std::string &name, const std::string &content)
{
	std::string zip;
	// The local header and the directory entry share this run of fields, so both are written from
	// one place and can't disagree.
	auto common = [&](std::string &out) {
		Put16(out, 10); // version needed
		Put16(out, 0);  // flags
		Put16(out, 0);  // stored
		Put32(out, 0);  // time and date
		Put32(out, Crc32(content));
		Put32(out, content.size());
		Put32(out, content.size());
		Put16(out, name.size());
		Put16(out, 0); // extra field
	};
	Put32(zip, 0x04034b50);
	common(zip);
	zip += name + content;
	// Taken before anything of the directory is written. For kArchive it is 30 header bytes + 8 of
	// name + 7 of content = 45, and the directory's size below comes to 46 + 8 = 54.
	uint32_t directory = zip.size();
	Put32(zip, 0x02014b50);
	Put16(zip, 20); // made by
	common(zip);
	Put16(zip, 0); // comment
	Put16(zip, 0); // disk
	Put16(zip, 0); // internal attributes
	Put32(zip, 0); // external attributes
	Put32(zip, 0); // local header offset
	zip += name;
	uint32_t directorySize = zip.size() - directory;
	Put32(zip, 0x06054b50);
	Put16(zip, 0);
	Put16(zip, 0);
	Put16(zip, 1);
	Put16(zip, 1);
	Put32(zip, directorySize);
	Put32(zip, directory);
	Put16(zip, 0);
	return zip;
}

const std::string kArchive = Zip("same.txt", "archive");

// The program's directory and the per-user directory, inside the test's temporary directory
// (which is taken out of the search path so that only what MountSearchPath mounts is there).
class MountTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fileSystem.IsReady());
		// PHYSFS_mkdir works relative to the write directory, which MountSearchPath changes to the
		// user directory, so both directories are made before any test mounts.
		ASSERT_TRUE(PHYSFS_mkdir("base/Contents/Resources"));
		ASSERT_TRUE(PHYSFS_mkdir("user"));
		ASSERT_TRUE(PHYSFS_unmount(fileSystem.WriteDir().c_str()));
		baseDir = fileSystem.RealPath("base/");
		userDir = fileSystem.RealPath("user");
	}

	std::string Read(const char *path)
	{
		char *text = LoadFile(path);
		std::string result = text ? text : "<missing>";
		SDL_free(text);
		return result;
	}

	std::vector<std::string> SearchPath()
	{
		std::vector<std::string> result;
		// PhysFS allocates this null-terminated list, so the entries are copied out before it is
		// freed.
		char **list = PHYSFS_getSearchPath();
		for (char **entry = list; *entry; ++entry) {
			result.push_back(*entry);
		}
		PHYSFS_freeList(list);
		return result;
	}

	TestFileSystem fileSystem;
	CapturedReports reports;
	std::string baseDir;
	std::string userDir;
};

} // namespace

TEST_F(MountTest, BaseDirectoryIsSearchedFirstAndUserDirectoryWritten)
{
	ASSERT_TRUE(fileSystem.WriteFile("base/Sumlet_Data.zip", kArchive));
	ASSERT_TRUE(fileSystem.WriteFile("base/same.txt", "base"));
	ASSERT_TRUE(fileSystem.WriteFile("user/same.txt", "user"));
	ASSERT_TRUE(fileSystem.WriteFile("user/mine.txt", "only mine"));

	ASSERT_TRUE(MountSearchPath(userDir.c_str(), baseDir.c_str(), nullptr));
	EXPECT_EQ(SearchPath(), (std::vector<std::string>{ baseDir, userDir, baseDir + "Sumlet_Data.zip" }));
	EXPECT_EQ(Read("same.txt"), "base");
	EXPECT_EQ(Read("mine.txt"), "only mine");
	// Taking away the winning file uncovers the next entry on the path: first the user
	// directory's, then the archive's.
	ASSERT_EQ(remove(fileSystem.RealPath("base/same.txt").c_str()), 0);
	EXPECT_EQ(Read("same.txt"), "user");
	ASSERT_EQ(remove(fileSystem.RealPath("user/same.txt").c_str()), 0);
	EXPECT_EQ(Read("same.txt"), "archive");
	ASSERT_TRUE(fileSystem.WriteFile("base/same.txt", "base"));

	SDL_RWops *stream = OpenWrite("same.txt");
	ASSERT_NE(stream, nullptr);
	SDL_RWwrite(stream, "written", 1, 7);
	ASSERT_EQ(SDL_RWclose(stream), 0);
	EXPECT_EQ(fileSystem.ReadFile("user/same.txt"), "written");
	EXPECT_EQ(fileSystem.ReadFile("base/same.txt"), "base");
	// The written copy lies in the user directory, behind the base directory's, so reading the
	// same path still gives the old text.
	EXPECT_EQ(Read("same.txt"), "base");
	EXPECT_TRUE(reports.All().empty());
}

TEST_F(MountTest, DataArchiveLocations)
{
	const struct
	{
		const char *archive; // where the test puts it, or null
		const char *argv0;   // relative to the test directory, or null
		const char *mounted; // what ends the search path, relative to the test directory
	} cases[] = {
		{ "base/Sumlet_Data.zip", nullptr, "base/Sumlet_Data.zip" },
		{ "base/Contents/Resources/Sumlet_Data.zip", nullptr, "base/Contents/Resources/Sumlet_Data.zip" },
		{ "program", "program", "program" },
		{ "base/Sumlet_Data.zip", "not-a-program", "base/Sumlet_Data.zip" },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.archive);
		ASSERT_TRUE(fileSystem.WriteFile(c.archive, kArchive));
		// Kept in a variable of its own so that the pointer passed to MountSearchPath stays valid
		// during the call. The third case makes the program file itself the archive; the fourth
		// names a file that doesn't exist and falls back to the base directory.
		std::string argv0 = c.argv0 ? fileSystem.RealPath(c.argv0) : "";
		EXPECT_TRUE(MountSearchPath(userDir.c_str(), baseDir.c_str(), c.argv0 ? argv0.c_str() : nullptr));
		EXPECT_EQ(SearchPath().back(), fileSystem.RealPath(c.mounted));
		// SearchPath returns a copy, so unmounting doesn't disturb the loop. Emptying the path and
		// deleting the archive keep one case from satisfying the next.
		for (const std::string &entry : SearchPath()) {
			PHYSFS_unmount(entry.c_str());
		}
		ASSERT_EQ(remove(fileSystem.RealPath(c.archive).c_str()), 0);
	}
	EXPECT_TRUE(reports.All().empty());
}

TEST_F(MountTest, Failures)
{
	EXPECT_FALSE(MountSearchPath(userDir.c_str(), baseDir.c_str(), nullptr));
	EXPECT_EQ(reports.Last(), "Couldn't find Sumlet_Data.zip");

	std::string missing = fileSystem.RealPath("no/such/dir");
	EXPECT_FALSE(MountSearchPath(missing.c_str(), baseDir.c_str(), nullptr));
	// rfind from position 0 returns 0 only for a prefix, which leaves the reason after the colon
	// open.
	EXPECT_EQ(reports.Last().rfind("Couldn't set write directory to " + missing + ": ", 0), 0u)
		<< reports.Last();
}

// The archive beside the program wins (a build tree); else the install data directory found from
// the program's directory; with neither, the program's directory, whose mount then reports.
TEST_F(MountTest, DataDirectoryBesideTheProgramOrInstalled)
{
	ASSERT_TRUE(PHYSFS_mkdir("share/sumlet"));
	// The ".." stays in the expected text: the choice is compared as the two strings joined, not
	// as a resolved path.
	const std::string installed = baseDir + "../share/sumlet/";
	const struct
	{
		std::vector<const char *> archives; // where the test puts one
		std::string chosen;
	} cases[] = {
		{ {}, baseDir },
		{ { "base/Sumlet_Data.zip" }, baseDir },
		{ { "share/sumlet/Sumlet_Data.zip" }, installed },
		{ { "base/Sumlet_Data.zip", "share/sumlet/Sumlet_Data.zip" }, baseDir },
		{ { "share/Sumlet_Data.zip" }, baseDir },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.archives.size() ? c.archives.back() : "none");
		for (const char *archive : c.archives) {
			ASSERT_TRUE(fileSystem.WriteFile(archive, kArchive));
		}
		EXPECT_EQ(ChooseDataDirectory(baseDir.c_str(), "../share/sumlet/"), c.chosen);
		for (const char *archive : c.archives) {
			ASSERT_EQ(remove(fileSystem.RealPath(archive).c_str()), 0);
		}
	}
	ASSERT_TRUE(fileSystem.WriteFile("share/sumlet/Sumlet_Data.zip", kArchive));
	EXPECT_TRUE(MountSearchPath(userDir.c_str(), installed.c_str(), nullptr));
	EXPECT_EQ(Read("same.txt"), "archive");
	EXPECT_TRUE(reports.All().empty());
}
