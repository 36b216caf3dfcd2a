/*
 * Builds a PhysFS search path from a new temporary directory, which also takes the writes, with
 * the data archive behind it. The directory's name stays in sWriteDir so that a handler run at
 * exit can delete the whole tree. Mounting has to come before the first WriteFuzzFile, which
 * writes through PhysFS.
 */
#include "tests/fuzz/FuzzFiles.h"

#include <SDL.h>
#include <physfs.h>

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

static std::string sWriteDir;

// Returns 0 even when remove fails, because nftw stops its walk at the first nonzero result.
static int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
	remove(path);
	return 0;
}

static void RemoveWriteDir()
{
	if (PHYSFS_isInit()) {
		PHYSFS_deinit();
	}
	// FTW_DEPTH visits a directory after its contents, as remove needs it empty; FTW_PHYS doesn't
	// follow symbolic links.
	nftw(sWriteDir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void MountFuzzFileSystem()
{
	// In memory where the system has it: every save syncs its file and directory, which on a disk
	// would make the fuzzer wait on it.
	char memory[] = "/dev/shm/sumlet-fuzz-XXXXXX";
	char disk[] = "/tmp/sumlet-fuzz-XXXXXX";
	char *pattern = mkdtemp(memory) ? memory : disk;
	if ((pattern == disk && !mkdtemp(disk)) || !PHYSFS_init(nullptr) || !PHYSFS_setWriteDir(pattern) ||
		!PHYSFS_mount(pattern, "/", 1) || !PHYSFS_mount(SUMLET_DATA_ARCHIVE, "/", 1)) {
		fprintf(stderr, "Couldn't set up the file system over %s\n", SUMLET_DATA_ARCHIVE);
		abort();
	}
	sWriteDir = pattern;
	atexit(RemoveWriteDir);
	SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
}

void WriteFuzzFile(const char *path, const uint8_t *data, size_t size)
{
	std::string directory(path);
	size_t slash = directory.rfind('/');
	if (slash != std::string::npos && !PHYSFS_mkdir(directory.substr(0, slash).c_str())) {
		abort();
	}
	PHYSFS_File *file = PHYSFS_openWrite(path);
	if (!file || PHYSFS_writeBytes(file, data, size) != (PHYSFS_sint64)size || !PHYSFS_close(file)) {
		abort();
	}
}
