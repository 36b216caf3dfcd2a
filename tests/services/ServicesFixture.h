#pragma once

// A test with a fresh per-user directory (the game's data sources mounted behind it) and its own
// preference store installed as gPrefs. Files written with WriteDataFile shadow the game's data.

#include "tests/common/TestFileSystem.h"

#include "utils/Prefs.h"

#include <sys/stat.h>

class ServicesTest : public FileSystemTest
{
protected:
	void SetUp() override
	{
		FileSystemTest::SetUp();
		gPrefs = &prefs;
	}

	void TearDown() override { gPrefs = nullptr; }

	// Writes a file (creating its directory) into the per-user directory, before the data.
	void WriteDataFile(const char *directory, const char *name, const std::string &content)
	{
		mkdir(fileSystem.RealPath(directory).c_str(), 0700);
		ASSERT_TRUE(fileSystem.WriteFile((std::string(directory) + "/" + name).c_str(), content));
	}

	Prefs prefs{ kPrefsFileName };
};
