/*
 * Starts PhysFS in a fixed order: initialise, pick the data directory, set the write directory,
 * then build the search path with the data archive last. A failing step reports its own cause and
 * returns false at once. PhysFS stays initialised after a later failure, so UnmountFileSystem
 * still has work to do then.
 */
#include "utils/FileSystem.h"

#include "utils/ReportError.h"

#include <SDL.h>
#include <physfs.h>

const char *GetPhysFSError()
{
	const char *text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
	// PhysFS gives null for a code it doesn't know, and callers pass this text to "%s".
	return text ? text : "unknown error";
}

bool MountFileSystem(const char *argv0)
{
	if (!PHYSFS_init(argv0)) {
		ReportError("Couldn't initialize PHYSFS: %s\n", GetPhysFSError());
		return false;
	}
	const char *userDir = PHYSFS_getPrefDir("Velquist", "Sumlet Game");
	if (!userDir) {
		ReportError("Couldn't get preferences path for this platform\n");
		return false;
	}
	std::string dataDir = ChooseDataDirectory(PHYSFS_getBaseDir(), SUMLET_INSTALL_DATA_RELATIVE);
	return MountSearchPath(userDir, dataDir.c_str(), argv0);
}

static bool HasArchive(const std::string &directory)
{
	// Opened through SDL by its real path: MountFileSystem asks before anything is mounted.
	SDL_RWops *file = SDL_RWFromFile((directory + kDataArchiveName).c_str(), "rb");
	if (!file) {
		// Not finding the archive is an ordinary answer here, so its error text must not linger
		// for a later SDL_GetError.
		SDL_ClearError();
		return false;
	}
	SDL_RWclose(file);
	return true;
}

std::string ChooseDataDirectory(const char *baseDir, const char *installRelative)
{
	std::string installed = std::string(baseDir) + installRelative;
	if (!HasArchive(baseDir) && HasArchive(installed)) {
		return installed;
	}
	return baseDir;
}

bool MountSearchPath(const char *userDir, const char *baseDir, const char *argv0)
{
	if (!PHYSFS_setWriteDir(userDir)) {
		ReportError("Couldn't set write directory to %s: %s\n", userDir, GetPhysFSError());
		return false;
	}
	// Each is put in front, so the base directory ends up searched before the per-user one.
	PHYSFS_mount(userDir, "/", 0);
	PHYSFS_mount(baseDir, "/", 0);

	// Succeeds when the program's own file carries an archive; the places below are then not
	// tried.
	if (argv0 && PHYSFS_mount(argv0, "/", 1)) {
		return true;
	}
	static const char *const kArchivePlaces[] = { "%s%s", "%sContents/Resources/%s" };
	for (const char *place : kArchivePlaces) {
		char path[4096];
		SDL_snprintf(path, sizeof(path), place, baseDir, kDataArchiveName);
		if (PHYSFS_mount(path, "/", 1)) {
			return true;
		}
		// A file that is there but doesn't mount is damaged: "couldn't find" would mislead.
		const char *why = GetPhysFSError();
		if (SDL_RWops *file = SDL_RWFromFile(path, "rb")) {
			SDL_RWclose(file);
			// A damaged archive ends the search, even if a later place holds a good one.
			ReportError("The data archive %s is damaged (%s): reinstall the game", path, why);
			return false;
		}
	}
	ReportError("Couldn't find %s", kDataArchiveName);
	return false;
}

void UnmountFileSystem()
{
	// PhysFS crashes when deinitialised before it was initialised (a start-up that failed early).
	if (PHYSFS_isInit()) {
		PHYSFS_deinit();
	}
}
