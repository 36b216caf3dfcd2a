#pragma once

// The file system of a fuzz target, as the game sees it: PhysFS with a fresh write directory
// (under /dev/shm, else /tmp) searched first (the per-user directory, where a player's or a mod's file shadows the
// shipped one), over the data archive the build made. Failed loads log through SDL, which the
// targets silence: a fuzzer makes millions of them.

#include <stddef.h>
#include <stdint.h>

// Sets it all up once; aborts when it can't (the target would test nothing).
void MountFuzzFileSystem();

// Replaces path in the write directory (making its directory) with the bytes; aborts when it
// can't.
void WriteFuzzFile(const char *path, const uint8_t *data, size_t size);
