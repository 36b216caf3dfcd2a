#include "utils/AtomicWrite.h"

#include "tests/common/TestFileSystem.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

// While a test listens, every fsync of the process is noted by the real path of what it synced.
// This definition stands in for the C library's, for PhysFS too, and passes each call on.
static std::vector<std::string> *sSynced = nullptr;

extern "C" int fsync(int fd)
{
	if (sSynced) {
		char path[PATH_MAX];
		ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof(path));
		sSynced->push_back(length > 0 ? std::string(path, (size_t)length) : "<unknown>");
	}
	return (int)syscall(SYS_fsync, fd);
}

namespace {

class AtomicWriteTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fileSystem.IsReady());
		ASSERT_TRUE(fileSystem.WriteFile("scores.dat", "old contents"));
	}

	bool Write(const char *path, const char *text, bool ok)
	{
		SDL_RWops *stream = OpenWriteTemp(path);
		if (!stream) {
			return false;
		}
		size_t length = SDL_strlen(text);
		bool written = SDL_RWwrite(stream, text, 1, length) == length;
		return FinishWrite(stream, path, ok && written);
	}

	bool Exists(const char *name) const
	{
		struct stat info;
		return lstat(fileSystem.RealPath(name).c_str(), &info) == 0;
	}

	TestFileSystem fileSystem;
};

} // namespace

TEST_F(AtomicWriteTest, SuccessReplacesTheFile)
{
	EXPECT_TRUE(Write("scores.dat", "new", true));
	EXPECT_EQ(fileSystem.ReadFile("scores.dat"), "new");
	EXPECT_FALSE(Exists("scores.dat.tmp"));

	EXPECT_TRUE(Write("fresh.dat", "created", true));
	EXPECT_EQ(fileSystem.ReadFile("fresh.dat"), "created");

	ASSERT_TRUE(PHYSFS_mkdir("sub/dir"));
	EXPECT_TRUE(Write("/sub/dir/nested.dat", "deep", true));
	EXPECT_EQ(fileSystem.ReadFile("sub/dir/nested.dat"), "deep");
}

TEST_F(AtomicWriteTest, FailureLeavesThePreviousFile)
{
	SDL_SetError("the write's own error");
	EXPECT_FALSE(Write("scores.dat", "half", false));
	EXPECT_STREQ(SDL_GetError(), "the write's own error");
	EXPECT_EQ(fileSystem.ReadFile("scores.dat"), "old contents");
	EXPECT_FALSE(Exists("scores.dat.tmp"));

	// A target that cannot be replaced: the rename fails.
	ASSERT_TRUE(PHYSFS_mkdir("taken/inside"));
	EXPECT_FALSE(Write("taken", "x", true));
	EXPECT_EQ(std::string(SDL_GetError()).rfind("Couldn't replace taken: ", 0), 0u) << SDL_GetError();
	EXPECT_FALSE(Exists("taken.tmp"));
}

TEST_F(AtomicWriteTest, FullDiskLeavesThePreviousFile)
{
	{
		DiskFull full(4);
		EXPECT_FALSE(Write("scores.dat", "new contents", true));
	}
	EXPECT_EQ(fileSystem.ReadFile("scores.dat"), "old contents");
	EXPECT_FALSE(Exists("scores.dat.tmp"));
}

TEST_F(AtomicWriteTest, TemporaryFileThatCannotBeCreated)
{
	ASSERT_TRUE(PHYSFS_mkdir("scores.dat.tmp"));
	EXPECT_EQ(OpenWriteTemp("scores.dat"), nullptr);
	EXPECT_EQ(std::string(SDL_GetError()).rfind("PhysicsFS error: ", 0), 0u) << SDL_GetError();
	EXPECT_EQ(fileSystem.ReadFile("scores.dat"), "old contents");
}

// A power loss after the rename must not bring the previous file back: the file is synced before
// the rename, and its directory, which holds the rename, after it.
TEST_F(AtomicWriteTest, SyncsTheFileThenItsDirectory)
{
	char directory[PATH_MAX];
	ASSERT_NE(realpath(fileSystem.WriteDir().c_str(), directory), nullptr);
	std::vector<std::string> synced;
	sSynced = &synced;
	bool written = Write("scores.dat", "new", true);
	sSynced = nullptr;
	ASSERT_TRUE(written);
	const std::vector<std::string> expected = { std::string(directory) + "/scores.dat.tmp", directory };
	EXPECT_EQ(synced, expected);
}
