#include "utils/AtomicWrite.h"

#include "utils/PhysFSStream.h"

#include <physfs.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static void TempName(const char *path, char *name, size_t size)
{
	SDL_snprintf(name, size, "%s.tmp", path);
}

// PhysFS cannot rename, so the rename happens on the real files: the platform path of a
// virtual-file-system path inside the write directory.
static bool RealWritePath(const char *path, char *real, size_t size)
{
	const char *writeDir = PHYSFS_getWriteDir();
	if (!writeDir) {
		return false;
	}
	const char *separator = PHYSFS_getDirSeparator();
	size_t separatorLength = SDL_strlen(separator);
	size_t length = SDL_strlcpy(real, writeDir, size);
	if (length < separatorLength || SDL_strcmp(real + length - separatorLength, separator) != 0) {
		length = SDL_strlcat(real, separator, size);
	}
	while (*path == '/') {
		++path;
	}
	for (; *path && length + 1 < size; ++path) {
		if (*path == '/') {
			length = SDL_strlcat(real, separator, size);
		} else {
			real[length++] = *path;
			real[length] = '\0';
		}
	}
	return *path == '\0' && length + 1 < size;
}

// PhysFS syncs the file as it closes it; the rename lives in the directory, which must be synced
// too, or a power loss can bring back the previous file. A failure here loses no data that the
// rename has not already made safe as far as the system allows, so it is not reported.
static void SyncDirectoryOf(const char *realPath)
{
	char directory[4096];
	SDL_strlcpy(directory, realPath, sizeof(directory));
	char *slash = SDL_strrchr(directory, '/');
	if (!slash) {
		return;
	}
	slash[slash == directory ? 1 : 0] = '\0';
	int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd >= 0) {
		fsync(fd);
		close(fd);
	}
}

SDL_RWops *OpenWriteTemp(const char *path)
{
	char temp[4096];
	TempName(path, temp, sizeof(temp));
	return OpenWrite(temp);
}

bool FinishWrite(SDL_RWops *stream, const char *path, bool ok)
{
	// A failed write's error text is what the caller reports, whatever the close says.
	char writeError[256] = "";
	if (!ok) {
		SDL_strlcpy(writeError, SDL_GetError(), sizeof(writeError));
	}
	if (SDL_RWclose(stream) < 0) {
		// The handle stays open inside PhysFS (closed at deinitialisation); the stream goes.
		SDL_FreeRW(stream);
		if (!ok) {
			SDL_SetError("%s", writeError);
		}
		ok = false;
	}
	char temp[4096];
	TempName(path, temp, sizeof(temp));
	if (ok) {
		char from[4096], to[4096];
		if (!RealWritePath(temp, from, sizeof(from)) || !RealWritePath(path, to, sizeof(to))) {
			SDL_SetError("Path too long: %s", path);
			ok = false;
		} else if (rename(from, to) != 0) {
			SDL_SetError("Couldn't replace %s: %s", path, strerror(errno));
			ok = false;
		} else {
			SyncDirectoryOf(to);
		}
	}
	if (!ok) {
		PHYSFS_delete(temp);
	}
	return ok;
}

bool SetFileAside(const char *path, const char *suffix, char *aside, size_t size)
{
	char from[4096], to[4096];
	SDL_snprintf(aside, size, "%s%s", path, suffix);
	if (!RealWritePath(path, from, sizeof(from)) || !RealWritePath(aside, to, sizeof(to))) {
		SDL_SetError("Path too long: %s", path);
		return false;
	}
	if (rename(from, to) != 0) {
		SDL_SetError("Couldn't rename %s: %s", path, strerror(errno));
		return false;
	}
	SyncDirectoryOf(to);
	return true;
}
