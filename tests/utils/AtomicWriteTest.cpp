#include "utils/AtomicWrite.h"

#include "tests/common/TestFileSystem.h"

#include <gtest/gtest.h>
#include <physfs.h>

#include <sys/stat.h>

#include <string>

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
