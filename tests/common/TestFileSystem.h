#pragma once

// A virtual file system for one test. TestFileSystem initialises PhysFS with a fresh, empty write
// directory under /tmp, mounted first in the search path, and then mounts the given read
// directories in order; its destructor deinitialises PhysFS and deletes the directory with all it
// holds. FileSystemTest is a fixture with one of them and the game's data sources mounted, so that
// "Game/tilesets.xml" loads and saved files land in the temporary directory:
//
//	TEST_F(FileSystemTest, SavesAndLoads) { ... LoadFromFile("Game/...") ... SaveToFile("x") ... }
//
//	TestFileSystem fileSystem;                        // only the write directory
//	TestFileSystem fileSystem({ "/some/dir", "/other" });
//
// Only one may exist at a time (PhysFS is process-wide).
//
// DiskFull makes every write of the process past a file size fail while it exists, as a full
// disk would, to show that a failed save leaves the previous file whole:
//
//	{ DiskFull full(4); EXPECT_FALSE(record.SaveToFile("x")); }

#include <SDL.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include <ftw.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <stdlib.h>

#include <initializer_list>
#include <string>

class TestFileSystem
{
public:
	explicit TestFileSystem(std::initializer_list<const char *> readDirs = {})
	{
		char pattern[] = "/tmp/sumlet-test-XXXXXX";
		if (!mkdtemp(pattern)) {
			ADD_FAILURE() << "Can't create a temporary directory";
			return;
		}
		m_writeDir = pattern;
		if (!PHYSFS_init(nullptr) || !PHYSFS_setWriteDir(m_writeDir.c_str()) ||
			!PHYSFS_mount(m_writeDir.c_str(), "/", 1)) {
			ADD_FAILURE() << "PhysFS set-up failed: " << LastError();
			return;
		}
		for (const char *dir : readDirs) {
			if (!PHYSFS_mount(dir, "/", 1)) {
				ADD_FAILURE() << "Can't mount " << dir << ": " << LastError();
				return;
			}
		}
		m_ready = true;
	}

	TestFileSystem(const TestFileSystem &) = delete;
	TestFileSystem &operator=(const TestFileSystem &) = delete;

	~TestFileSystem()
	{
		if (PHYSFS_isInit()) {
			PHYSFS_deinit();
		}
		if (!m_writeDir.empty()) {
			nftw(m_writeDir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
		}
	}

	bool IsReady() const { return m_ready; }

	// The real directory that receives every write.
	const std::string &WriteDir() const { return m_writeDir; }

	// The real path of name in the write directory.
	std::string RealPath(const char *name) const { return m_writeDir + "/" + name; }

	// Writes a file into the write directory directly, bypassing the code under test.
	bool WriteFile(const char *name, const void *data, size_t size) const
	{
		FILE *file = fopen(RealPath(name).c_str(), "wb");
		if (!file) {
			return false;
		}
		// An empty vector's data() may be null, which fwrite must not be given.
		bool ok = size == 0 || fwrite(data, 1, size, file) == size;
		return fclose(file) == 0 && ok;
	}
	bool WriteFile(const char *name, const std::string &text) const
	{
		return WriteFile(name, text.data(), text.size());
	}

	// The whole content of name in the write directory, or "<missing>" if it does not exist.
	std::string ReadFile(const char *name) const
	{
		size_t size = 0;
		void *data = SDL_LoadFile(RealPath(name).c_str(), &size);
		if (!data) {
			return "<missing>";
		}
		std::string text(static_cast<const char *>(data), size);
		SDL_free(data);
		return text;
	}

	static const char *LastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

private:
	static int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
	{
		remove(path);
		return 0;
	}

	std::string m_writeDir;
	bool m_ready = false;
};

class DiskFull
{
public:
	explicit DiskFull(rlim_t bytes)
	{
		getrlimit(RLIMIT_FSIZE, &m_saved);
		m_handler = signal(SIGXFSZ, SIG_IGN);
		rlimit limit = m_saved;
		limit.rlim_cur = bytes;
		setrlimit(RLIMIT_FSIZE, &limit);
	}
	~DiskFull()
	{
		setrlimit(RLIMIT_FSIZE, &m_saved);
		signal(SIGXFSZ, m_handler);
	}
	DiskFull(const DiskFull &) = delete;
	DiskFull &operator=(const DiskFull &) = delete;

private:
	rlimit m_saved;
	void (*m_handler)(int);
};

class FileSystemTest : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_TRUE(fileSystem.IsReady()); }

	TestFileSystem fileSystem{ SUMLET_SOURCE_DIR "/data" };
};
