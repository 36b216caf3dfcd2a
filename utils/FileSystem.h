#pragma once

// The virtual file system through which the program reads its data and writes its files. After
// mounting, a relative path is found in the data directory first (the program's own directory in
// a build tree, the install data directory once installed), then in the per-user directory, then
// in the data archive; writing always goes to the per-user directory.

#include <string>

// The name of the data archive.
inline constexpr char kDataArchiveName[] = "Sumlet_Data.zip";

// Initialises PhysFS and mounts everything (MountSearchPath with the platform's per-user directory
// for "Velquist"/"Sumlet Game", created if needed, and the data directory ChooseDataDirectory finds
// from the program's base directory). Failures are reported through ReportError and return false;
// the program cannot run then.
bool MountFileSystem(const char *argv0);

// The directory that stands first in the search path and holds the data archive: baseDir itself
// when the archive sits there (a build tree, or a game unpacked in one folder), else baseDir +
// installRelative when the archive sits there (an installed game: "../share/sumlet/" from
// "bin/"), else baseDir. Both end with the directory separator, so the result does too. Being
// relative to the program, an installed prefix can be moved as a whole.
std::string ChooseDataDirectory(const char *baseDir, const char *installRelative);

// The mount steps after initialisation: sets userDir as the write directory, mounts userDir and
// then baseDir in front of the search path (failures of these two mounts are ignored), then
// appends the first data archive that mounts: argv0 itself (skipped when null), baseDir +
// "Sumlet_Data.zip", baseDir + "Contents/Resources/Sumlet_Data.zip". baseDir ends with the
// platform's directory separator, as PHYSFS_getBaseDir() does. False, reported through
// ReportError, if the write directory cannot be set or no archive mounts.
bool MountSearchPath(const char *userDir, const char *baseDir, const char *argv0);

// Deinitialises PhysFS, if it was initialised; every file still open is closed.
void UnmountFileSystem();

// PhysFS's text for its last error on this thread (never null); reading it clears the error.
const char *GetPhysFSError();
