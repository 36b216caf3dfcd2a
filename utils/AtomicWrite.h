#pragma once

#include <SDL.h>

// Replacing a file so that a crash, a full disk or any failed write leaves the previous file
// whole: write everything into a temporary file beside it in the per-user directory, then rename
// it over the target.
//
//	SDL_RWops *stream = OpenWriteTemp(path);
//	if (!stream) { ...report SDL_GetError()...; }
//	bool ok = SDL_RWwrite(stream, data, size, 1) == 1;
//	if (!FinishWrite(stream, path, ok)) { ...report SDL_GetError()...; }

// Opens the temporary file for path (path + ".tmp" in the write directory) for writing; null, with
// SDL's error text set, if it cannot be created.
SDL_RWops *OpenWriteTemp(const char *path);

// Closes stream (which it always consumes). If ok and the close succeeded, renames the temporary
// file over path, syncs the directory (so that the rename survives a power loss) and returns true; otherwise deletes the temporary file, leaves path untouched and
// returns false with SDL's error text set (unless ok was already false, which keeps the error text
// of the failed write).
bool FinishWrite(SDL_RWops *stream, const char *path, bool ok);

// Renames path in the write directory to path + suffix (replacing any file of that name), keeping a
// file the program will not use for the player to look at; aside receives the new virtual path.
// False, with SDL's error text set, if the file is not in the write directory or cannot be moved.
bool SetFileAside(const char *path, const char *suffix, char *aside, size_t size);
