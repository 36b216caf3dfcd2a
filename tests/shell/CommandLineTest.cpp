/*
 * Runs command lines through ParseCommandLine and checks the returned status and the CommandLine
 * it fills in. Parse turns a list of literals into the argc and argv of a real start, with
 * "sumlet" as the program name, and hands both results back in a Parsed. A table covers window
 * options and the game file. Separate tests cover the trace switch, the usage reports for a bad
 * option, and the two options that print an answer and stop.
 */
#include "game/shell/CommandLine.h"

#include "tests/common/CapturedReports.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct Parsed
{
	bool ok;
	CommandLine commandLine;
};

Parsed Parse(std::initializer_list<const char *> args)
{
	std::vector<std::string> storage = { "sumlet" };
	storage.insert(storage.end(), args.begin(), args.end());
	static std::vector<std::string> keep;	// the parsed strings point into these
	// Each call replaces the strings of the call before, so an earlier result's program and
	// gameFile must not be read after the next Parse.
	keep = storage;
	std::vector<char *> argv;
	for (std::string &s : keep) {
		// Taken only once keep is complete, since adding a string afterwards could move the others
		// and leave these pointers dangling.
		argv.push_back(&s[0]);
	}
	Parsed parsed;
	parsed.ok = ParseCommandLine((int)argv.size(), argv.data(), parsed.commandLine);
	return parsed;
}

// One row of the options table: the arguments after the program name, then what must come out. A
// null gameFile means that no file may be found.
struct Case
{
	const char *label;
	std::initializer_list<const char *> args;
	bool ok;
	int width;
	int height;
	Uint32 flags;
	const char *gameFile;
};

TEST(CommandLine, OptionsTable)
{
	const Uint32 windowed = SDL_WINDOW_RESIZABLE;
	const Uint32 fullscreen = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE;
	// Rows build on each other: "-geometry game.sumlet" shows that the option consumes the next
	// word even when it is no size, so the size stays 0 x 0 and no game file is set.
	const Case cases[] = {
		{ "nothing", {}, true, 0, 0, windowed, nullptr },
		{ "fullscreen", { "-fullscreen" }, true, 0, 0, fullscreen, nullptr },
		{ "windowed wins when last", { "-fullscreen", "-windowed" }, true, 0, 0, windowed, nullptr },
		{ "-geo", { "-geo", "800x600" }, true, 800, 600, windowed, nullptr },
		{ "-geometry", { "-geometry", "800x600" }, true, 800, 600, windowed, nullptr },
		{ "-geometry last", { "-geometry" }, true, 0, 0, windowed, nullptr },
		{ "-geometry eats a file name", { "-geometry", "game.sumlet" }, true, 0, 0, windowed, nullptr },
		{ "-psn ignored", { "-psn_0_1234" }, true, 0, 0, windowed, nullptr },
		{ "debug mode and its value", { "-NSDocumentRevisionsDebugMode", "YES", "-fullscreen" }, true, 0, 0, fullscreen, nullptr },
		{ "debug mode last", { "-NSDocumentRevisionsDebugMode" }, true, 0, 0, windowed, nullptr },
		{ "unknown option", { "-x" }, false, 0, 0, windowed, nullptr },
		{ "prefix of an exact option", { "-full" }, false, 0, 0, windowed, nullptr },
		{ "file", { "a.sumlet" }, true, 0, 0, windowed, "a.sumlet" },
		{ "first file only, rest ignored", { "a.sumlet", "b.sumlet", "-x", "-fullscreen" }, true, 0, 0, windowed, "a.sumlet" },
		{ "options before the file", { "-fullscreen", "-geo", "640x480", "a.sumlet" }, true, 640, 480, fullscreen, "a.sumlet" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		Parsed parsed = Parse(c.args);
		EXPECT_EQ(c.ok, parsed.ok);
		EXPECT_STREQ("sumlet", parsed.commandLine.program);
		// For a refused command line only the status and the program name are checked, so the
		// other columns of those rows carry no expectation.
		if (!c.ok) {
			continue;
		}
		EXPECT_EQ(c.width, parsed.commandLine.width);
		EXPECT_EQ(c.height, parsed.commandLine.height);
		EXPECT_EQ(c.flags, parsed.commandLine.windowFlags);
		if (c.gameFile) {
			EXPECT_STREQ(c.gameFile, parsed.commandLine.gameFile);
		} else {
			EXPECT_EQ(nullptr, parsed.commandLine.gameFile);
		}
	}
}

TEST(CommandLine, VerboseAsksForTheTraces)
{
	EXPECT_FALSE(Parse({ "a.sumlet" }).commandLine.verbose);
	Parsed parsed = Parse({ "--verbose", "a.sumlet" });
	EXPECT_TRUE(parsed.ok);
	EXPECT_TRUE(parsed.commandLine.verbose);
	EXPECT_STREQ("a.sumlet", parsed.commandLine.gameFile);
}

TEST(CommandLine, UnknownOptionReportsTheUsageWithoutGeometry)
{
	CapturedReports reports;
	// "-help" with a single dash is an unknown option, so the parse fails rather than answers,
	// although a valid geometry came before it.
	Parsed parsed = Parse({ "-geometry", "10x10", "-help" });
	EXPECT_FALSE(parsed.ok);
	EXPECT_FALSE(parsed.commandLine.answered);
	// Stops the test here on another count, as the lines below index the reports.
	ASSERT_EQ(3u, reports.All().size());
	EXPECT_EQ("Usage: sumlet <options> [FILE]\n", reports.All()[0]);
	EXPECT_EQ(0u, reports.All()[1].rfind("Where <options> can be any of:\n\n"
		"\t-fullscreen\t\t# Run Sumlet in full-screen mode\n"
		"\t-windowed\t\t# Run Sumlet in windowed mode\n", 0)) << reports.All()[1];
	EXPECT_EQ("", reports.All()[2]);
}

// --help and --version answer on standard output and end the command line there; nothing is
// reported, so a desktop never shows them as errors.
TEST(CommandLine, HelpAndVersionAnswerAndStop)
{
	// The first answering option ends the parse: "-x" after "--version" would otherwise fail, and
	// "--help" after it prints nothing.
	const struct
	{
		std::initializer_list<const char *> args;
		const char *printed;	// the start of what goes to standard output
	} cases[] = {
		{ { "--help" }, "Usage: sumlet <options> [FILE]\n\nWhere <options> can be any of:" },
		{ { "-fullscreen", "--version", "-x" }, "sumlet " SUMLET_VERSION "\n" },
		{ { "--version", "--help" }, "sumlet " SUMLET_VERSION "\n" },
	};
	for (const auto &c : cases) {
		SCOPED_TRACE(c.printed);
		CapturedReports reports;
		testing::internal::CaptureStdout();
		Parsed parsed = Parse(c.args);
		std::string printed = testing::internal::GetCapturedStdout();
		EXPECT_TRUE(parsed.ok);
		EXPECT_TRUE(parsed.commandLine.answered);
		// Finding the text at position 0 makes this a test of how the output starts; what follows
		// is free to change.
		EXPECT_EQ(0u, printed.rfind(c.printed, 0)) << printed;
		EXPECT_TRUE(reports.All().empty());
	}
}

}
