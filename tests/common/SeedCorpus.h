#pragma once

// Writes one seed of a fuzz target's corpus, <build>/fuzz-corpus/<target>/<name> (see
// tests/fuzz/README.md): the tests named *SeedCorpus make real files of the game's own for the
// fuzzers to start from.
//
//	WriteSeed("score_list", "two.scores", list.GetBuffer(), list.GetSize());

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <string>

inline void WriteSeed(const char *target, const char *name, const void *data, size_t size)
{
	std::string directory = SUMLET_BINARY_DIR "/fuzz-corpus";
	mkdir(directory.c_str(), 0755);
	directory += std::string("/") + target;
	mkdir(directory.c_str(), 0755);
	FILE *file = fopen((directory + "/" + name).c_str(), "wb");
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(fwrite(data, 1, size, file), size);
	fclose(file);
}
