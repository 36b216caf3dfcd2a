/*
 * Checks the SDL_RWops streams that OpenRead and OpenWrite make over PhysFS, and the loaders
 * LoadFile and LoadStream. The fixture's digits.txt holds each digit at the offset of its own
 * value, so a byte read back names the position it came from. Errors are compared through
 * SDL_GetError, which keeps old messages, so some tests clear it first.
 */
#include "utils/PhysFSStream.h"

#include "tests/common/TestFileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StreamTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fileSystem.IsReady());
		ASSERT_TRUE(fileSystem.WriteFile("digits.txt", "0123456789"));
	}

	TestFileSystem fileSystem;
};

} // namespace

TEST_F(StreamTest, SeekFromEveryOrigin)
{
	SDL_RWops *stream = OpenRead("digits.txt");
	ASSERT_NE(stream, nullptr);
	EXPECT_EQ(SDL_RWsize(stream), 10);

	const struct
	{
		Sint64 offset;
		int whence;
		Sint64 result; // -1: fails with error, position unchanged
		const char *error;
	} cases[] = {
		{ 4, RW_SEEK_SET, 4, nullptr },
		{ 0, RW_SEEK_CUR, 4, nullptr },
		{ 2, RW_SEEK_CUR, 6, nullptr },
		{ -1, RW_SEEK_END, 9, nullptr },
		{ -1, RW_SEEK_SET, -1, "Attempt to seek past start of file." },
		{ -100, RW_SEEK_CUR, -1, "Attempt to seek past start of file." },
		{ -11, RW_SEEK_END, -1, "Attempt to seek past start of file." },
		{ 0, 7, -1, "Invalid 'whence' parameter." },
		{ 0, RW_SEEK_END, 10, nullptr },
		{ -3, RW_SEEK_CUR, 7, nullptr },
	};
	Sint64 position = 0;
	for (const auto &c : cases) {
		SCOPED_TRACE(testing::Message() << c.offset << " from " << c.whence);
		SDL_ClearError();
		EXPECT_EQ(SDL_RWseek(stream, c.offset, c.whence), c.result);
		if (c.result >= 0) {
			position = c.result;
		} else {
			EXPECT_STREQ(SDL_GetError(), c.error);
		}
		EXPECT_EQ(SDL_RWtell(stream), position);
	}
	char byte = 0;
	EXPECT_EQ(SDL_RWread(stream, &byte, 1, 1), 1u);
	EXPECT_EQ(byte, '7');
	EXPECT_EQ(SDL_RWclose(stream), 0);
}

// Reads return whole objects only; reaching the end is not an error.
TEST_F(StreamTest, ReadCountsWholeObjects)
{
	SDL_RWops *stream = OpenRead("digits.txt");
	ASSERT_NE(stream, nullptr);
	char buffer[16] = {};
	SDL_ClearError();
	// Ten bytes hold three whole objects of 3, so the count is 3, yet the tenth byte reaches the
	// buffer too. The buffer's zero fill ends the string.
	EXPECT_EQ(SDL_RWread(stream, buffer, 3, 4), 3u);
	EXPECT_STREQ(buffer, "0123456789");
	EXPECT_STREQ(SDL_GetError(), "");
	EXPECT_EQ(SDL_RWread(stream, buffer, 1, 1), 0u);
	EXPECT_EQ(SDL_RWwrite(stream, "x", 1, 1), 0u);
	EXPECT_EQ(std::string(SDL_GetError()).rfind("PhysicsFS error: ", 0), 0u) << SDL_GetError();
	EXPECT_EQ(SDL_RWclose(stream), 0);
}

TEST_F(StreamTest, WriteCreatesInTheWriteDirectory)
{
	SDL_RWops *stream = OpenWrite("digits.txt");
	ASSERT_NE(stream, nullptr);
	// Three objects of 2 bytes: the count returned is in objects, while the file gets all 6 bytes.
	EXPECT_EQ(SDL_RWwrite(stream, "abcdef", 2, 3), 3u);
	char byte;
	EXPECT_EQ(SDL_RWread(stream, &byte, 1, 1), 0u);
	EXPECT_EQ(std::string(SDL_GetError()).rfind("PhysicsFS error: ", 0), 0u) << SDL_GetError();
	EXPECT_EQ(SDL_RWclose(stream), 0);
	EXPECT_EQ(fileSystem.ReadFile("digits.txt"), "abcdef");
}

TEST_F(StreamTest, MissingFiles)
{
	SDL_ClearError();
	EXPECT_EQ(OpenRead("absent.txt"), nullptr);
	EXPECT_EQ(std::string(SDL_GetError()).rfind("PhysicsFS error: ", 0), 0u) << SDL_GetError();
	EXPECT_EQ(OpenWrite("no/such/dir/file.txt"), nullptr);
	size_t size = 99;
	EXPECT_EQ(LoadFile("absent.txt", &size), nullptr);
}

TEST_F(StreamTest, LoadFileAppendsANul)
{
	ASSERT_TRUE(fileSystem.WriteFile("empty.txt", ""));
	// The explicit length keeps the bytes after the NUL, which a plain C string would drop. Only
	// the size LoadFile reports can show that they were loaded.
	ASSERT_TRUE(fileSystem.WriteFile("nul.bin", std::string("a\0b", 3)));
	const struct
	{
		const char *name;
		std::string content;
	} cases[] = { { "digits.txt", "0123456789" }, { "empty.txt", "" }, { "nul.bin", std::string("a\0b", 3) } };
	for (const auto &c : cases) {
		SCOPED_TRACE(c.name);
		size_t size = 99;
		char *text = LoadFile(c.name, &size);
		ASSERT_NE(text, nullptr);
		EXPECT_EQ(std::string(text, size), c.content);
		EXPECT_EQ(text[size], '\0');
		SDL_free(text);
	}
	char *text = LoadFile("digits.txt");
	EXPECT_STREQ(text, "0123456789");
	SDL_free(text);
}

// A read that stops short (an I/O error) must not pass for the whole file.
TEST(LoadStreamTest, ShortReadIsAFailure)
{
	SDL_RWops *stream = SDL_AllocRW();
	ASSERT_NE(stream, nullptr);
	// The stream claims 10 bytes but delivers 4.
	stream->size = [](SDL_RWops *) -> Sint64 { return 10; };
	stream->read = [](SDL_RWops *, void *buffer, size_t, size_t) -> size_t {
		SDL_memset(buffer, 'x', 4);
		return 4;
	};
	// The test never closes the stream itself but leaves that to LoadStream, so the structure is
	// freed here.
	stream->close = [](SDL_RWops *self) {
		SDL_FreeRW(self);
		return 0;
	};
	size_t size = 99;
	EXPECT_EQ(LoadStream(stream, &size), nullptr);
	// The caller's size keeps its old value when loading fails.
	EXPECT_EQ(size, 99u);
}
