/*
 * Runs the built sumlet-tool as a separate process and compares the text it prints, so equal seeds
 * must give equal output from one process to the next.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <regex>
#include <string>

namespace {

// sumlet-tool match run as a program; think times (which the clock decides) taken out.
std::string Match(const char *levels, const char *seed)
{
	// Standard error joins the captured text, so a failed run's messages appear in the assertion
	// below.
	std::string command = std::string("'") + SUMLET_BINARY_DIR "/sumlet-tool' match --tileset debug --games 3 --levels " +
		levels + " --seed " + seed + " --budget-ms 100000 2>&1";
	FILE *pipe = popen(command.c_str(), "r");
	EXPECT_NE(pipe, nullptr);
	std::string out;
	char chunk[4096];
	size_t count;
	while (pipe && (count = fread(chunk, 1, sizeof(chunk), pipe)) > 0) {
		out.append(chunk, count);
	}
	// pclose waits for the program to end and returns its wait status, which the macros below take
	// apart; -1 stands for a pipe that never opened.
	int status = pipe ? pclose(pipe) : -1;
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
	return std::regex_replace(out, std::regex("think [0-9]+ ms a move \\(slowest [0-9]+"), "think");
}

TEST(MatchToolTest, TheSameSeedGivesTheSameFigures)
{
	const std::string first = Match("Easy,Hard", "5");
	// The seed printed for a pair is the starting seed plus the pair's number: 5 + 2 = 7.
	EXPECT_NE(first.find("pair 2 (seed 7)"), std::string::npos) << first;
	EXPECT_NE(first.find("Easy  : "), std::string::npos) << first;
	EXPECT_NE(first.find("mean margin"), std::string::npos) << first;
	EXPECT_EQ(Match("Easy,Hard", "5"), first);
	EXPECT_NE(Match("Easy,Hard", "9"), first) << "another seed deals other games";
}

} // namespace
