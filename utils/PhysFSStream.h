#pragma once

#include <SDL.h>

#include <stddef.h>

// SDL read/write streams over files of the virtual file system. The stream owns the PhysFS file
// handle; SDL_RWclose closes both (if PhysFS cannot close the file, -1 is returned and the stream
// stays open). Every failure sets SDL's error text ("PhysicsFS error: ...", "Attempt to seek past
// start of file.", ...), so callers report SDL_GetError().

// Opens path for reading from the search path; null if it cannot be opened.
SDL_RWops *OpenRead(const char *path);

// Creates or truncates path in the per-user (write) directory; null if it cannot be opened.
// For files that must not be lost to a failed write, use OpenWriteTemp (utils/AtomicWrite.h).
SDL_RWops *OpenWrite(const char *path);

// Reads the whole file at path into a new buffer with a NUL appended; *size (if size is not null)
// receives the length without the NUL. The caller frees the buffer with SDL_free. Null if the file
// cannot be opened or read.
char *LoadFile(const char *path, size_t *size = nullptr);

// The same for a stream just opened (at its start), which it closes in every case; null
// if its size cannot be had or fewer bytes than that can be read.
char *LoadStream(SDL_RWops *stream, size_t *size);
