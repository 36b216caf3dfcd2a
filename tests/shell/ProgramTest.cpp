// The built program, started as a player would start it, in a directory of its own: its exit
// status, what it logged, and the preferences it left behind.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char **environ;

namespace {

const std::string kProgram = SUMLET_BINARY_DIR "/sumlet";
const std::string kArchive = SUMLET_BINARY_DIR "/Sumlet_Data.zip";
// Far longer than a start ever takes; only a program that hangs meets it.
const int kPatienceMs = 60000;

std::string ReadFile(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

bool WriteFile(const std::string &path, const std::string &data)
{
	std::ofstream out(path, std::ios::binary);
	out << data;
	return bool(out);
}

bool Exists(const std::string &path)
{
	struct stat status;
	return stat(path.c_str(), &status) == 0;
}

int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
	return remove(path);
}

// A small BMP file, as the icon.
std::string IconBMP()
{
	SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
	char buffer[1024];
	SDL_RWops *stream = SDL_RWFromMem(buffer, sizeof(buffer));
	std::string bmp;
	if (surface && stream && SDL_SaveBMP_RW(surface, stream, 0) == 0) {
		bmp.assign(buffer, (size_t)SDL_RWtell(stream));
	}
	SDL_RWclose(stream);
	SDL_FreeSurface(surface);
	return bmp;
}

class ProgramTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/sumlet-program-XXXXXX";
		ASSERT_NE(nullptr, mkdtemp(pattern));
		m_dir = pattern;
	}

	void TearDown() override
	{
		nftw(m_dir.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
	}

	std::string Path(const std::string &name) const { return m_dir + "/" + name; }
	// Where the program keeps its preferences, with the per-user directory below ours.
	std::string PrefsPath() const { return Path("data/Sumlet Game/Sumlet Game_Prefs.txt"); }

	// A copy of the program in our directory, which finds there only the data the test puts
	// beside it.
	std::string CopyProgram()
	{
		const std::string copy = Path("sumlet");
		EXPECT_TRUE(WriteFile(copy, ReadFile(kProgram)));
		chmod(copy.c_str(), 0755);
		return copy;
	}

	// Starts program with args in our directory, its output going to Log(); -1 on failure.
	pid_t Start(const std::string &program, std::initializer_list<const char *> args,
		std::initializer_list<const char *> settings = {})
	{
		std::vector<std::string> environment = { "HOME=" + m_dir, "XDG_DATA_HOME=" + Path("data"),
			"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy" };
		environment.insert(environment.end(), settings.begin(), settings.end());
		std::vector<char *> envp;
		for (std::string &setting : environment) {
			envp.push_back(&setting[0]);
		}
		envp.push_back(nullptr);
		std::vector<std::string> words = { program };
		words.insert(words.end(), args.begin(), args.end());
		std::vector<char *> argv;
		for (std::string &word : words) {
			argv.push_back(&word[0]);
		}
		argv.push_back(nullptr);

		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addchdir_np(&actions, m_dir.c_str());
		posix_spawn_file_actions_addopen(&actions, 1, Path("log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_adddup2(&actions, 1, 2);
		// The program must see the signals a desktop sends it as a test runner may have set them.
		posix_spawnattr_t attributes;
		posix_spawnattr_init(&attributes);
		sigset_t signals;
		sigemptyset(&signals);
		posix_spawnattr_setsigmask(&attributes, &signals);
		sigaddset(&signals, SIGTERM);
		posix_spawnattr_setsigdefault(&attributes, &signals);
		posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
		pid_t pid = -1;
		if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0) {
			pid = -1;
		}
		posix_spawnattr_destroy(&attributes);
		posix_spawn_file_actions_destroy(&actions);
		return pid;
	}

	// Waits until path exists or the program has ended; whether it exists.
	bool AwaitFile(pid_t pid, const std::string &path)
	{
		for (int waited = 0; waited < kPatienceMs && !Exists(path); waited += 10) {
			if (waitpid(pid, &m_status, WNOHANG) == pid) {
				m_ended = true;
				return Exists(path);
			}
			SDL_Delay(10);
		}
		return Exists(path);
	}

	// The exit status of the program, -1 when it crashed (it is killed if it hangs).
	int Finish(pid_t pid)
	{
		int waited = 0;
		while (!m_ended && waitpid(pid, &m_status, WNOHANG) != pid) {
			if (waited >= kPatienceMs) {
				ADD_FAILURE() << "The program hangs";
				kill(pid, SIGKILL);
				waitpid(pid, &m_status, 0);
				break;
			}
			SDL_Delay(10);
			waited += 10;
		}
		m_ended = false;
		return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
	}

	std::string Log() const { return ReadFile(Path("log.txt")); }

private:
	std::string m_dir;
	int m_status = 0;
	bool m_ended = false;
};

TEST_F(ProgramTest, StartWithoutUsableDataEndsWithItsReason)
{
	const std::string program = CopyProgram();
	const std::string archive = ReadFile(kArchive);
	ASSERT_GT(archive.size(), 1000u);
	const std::string fits = "<R><E w='1024' h='768' path_suffix='' scale='1'/></R>";
	const std::string empty = "<R></R>";
	// A directory mounts like the archive it stands for, so it holds just the files a case needs.
	const std::string data = "Sumlet_Data.zip";
	struct Case
	{
		const char *label;
		std::vector<std::pair<std::string, std::string>> files;	// below our directory; "/" ends a directory
		const char *message;
	};
	const Case cases[] = {
		{ "no archive", {}, "Couldn't find Sumlet_Data.zip" },
		// The archive is there: "couldn't find" would send the player looking for it.
		{ "not an archive", { { data, "not a zip archive" } }, "The data archive " },
		{ "cut short", { { data, archive.substr(0, archive.size() / 2) } }, "Sumlet_Data.zip is damaged (" },
		{ "no icon", { { data + "/", "" } }, "Fatal: Couldn't load icon: " },
		// The program ended with no word at all.
		{ "no resolutions", { { data + "/", "" }, { data + "/icon.bmp", IconBMP() } },
			"Couldn't load resolutions.xml: it is missing or not well-formed XML" },
		{ "no resolution at all", { { data + "/", "" }, { data + "/icon.bmp", IconBMP() },
			{ data + "/resolutions.xml", empty } }, "Couldn't find any supported resolutions" },
		{ "no atlas", { { data + "/", "" }, { data + "/icon.bmp", IconBMP() },
			{ data + "/resolutions.xml", fits } }, "Couldn't load Game/atlas.xml" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		nftw(Path(data).c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
		for (const auto &file : c.files) {
			if (file.first.back() == '/') {
				ASSERT_EQ(0, mkdir(Path(file.first).c_str(), 0755));
			} else {
				ASSERT_TRUE(WriteFile(Path(file.first), file.second));
			}
		}
		const pid_t pid = Start(program, {});
		ASSERT_GT(pid, 0);
		EXPECT_EQ(1, Finish(pid));
		EXPECT_NE(std::string::npos, Log().find(c.message)) << Log();
	}
}

TEST_F(ProgramTest, UnknownOptionEndsWithTheUsage)
{
	const pid_t pid = Start(kProgram, { "-x" });
	ASSERT_GT(pid, 0);
	EXPECT_EQ(1, Finish(pid));
	EXPECT_NE(std::string::npos, Log().find("Usage: " + kProgram + " <options>")) << Log();
	EXPECT_FALSE(Exists(PrefsPath()));
}

TEST_F(ProgramTest, WindowCloseQuitsAndSavesOnlyChangedPreferences)
{
	struct Case
	{
		const char *label;
		const char *before;	// null: no file yet
		const char *after;
	};
	const Case cases[] = {
		{ "first start", nullptr, "QuickSave=\r\n" },
		// Written differently from how the program writes: a rewrite would show.
		{ "nothing to change", "QuickSave=\nTileset=advanced\n", "QuickSave=\nTileset=advanced\n" },
		{ "a quick-save that won't load is forgotten", "QuickSave=gone.sumlet\n", "QuickSave=\r\n" },
	};
	ASSERT_EQ(0, mkdir(Path("data").c_str(), 0755));
	ASSERT_EQ(0, mkdir(Path("data/Sumlet Game").c_str(), 0755));
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		remove(PrefsPath().c_str());
		if (c.before) {
			ASSERT_TRUE(WriteFile(PrefsPath(), c.before));
		}
		// The dummy video driver writes each frame it presents into the current directory.
		const std::string firstFrame = Path("SDL_window1-00000001.bmp");
		remove(firstFrame.c_str());
		const pid_t pid = Start(kProgram, {}, { "SDL_VIDEO_DUMMY_SAVE_FRAMES=1" });
		ASSERT_GT(pid, 0);
		// Closing the window and a termination request both reach the program as a quit event.
		if (AwaitFile(pid, firstFrame)) {
			kill(pid, SIGTERM);
		}
		EXPECT_EQ(0, Finish(pid)) << Log();
		EXPECT_EQ(c.after, ReadFile(PrefsPath()));
	}
}

TEST_F(ProgramTest, RememberedSizePastTheWindowSystemStartsAtTheDesktopSize)
{
	ASSERT_EQ(0, mkdir(Path("data").c_str(), 0755));
	ASSERT_EQ(0, mkdir(Path("data/Sumlet Game").c_str(), 0755));
	ASSERT_TRUE(WriteFile(PrefsPath(), "Resolution=99999x99999\n"));
	const std::string firstFrame = Path("SDL_window1-00000001.bmp");
	const pid_t pid = Start(kProgram, {}, { "SDL_VIDEO_DUMMY_SAVE_FRAMES=1" });
	ASSERT_GT(pid, 0);
	const bool started = AwaitFile(pid, firstFrame);
	if (started) {
		kill(pid, SIGTERM);
	}
	EXPECT_EQ(0, Finish(pid)) << Log();
	ASSERT_TRUE(started) << Log();
	// The frame is the window: as large as the dummy driver's 1024 x 768 desktop, no larger.
	const std::string frame = ReadFile(firstFrame);
	ASSERT_GT(frame.size(), 26u);
	int32_t width, height;
	SDL_memcpy(&width, frame.data() + 18, 4);
	SDL_memcpy(&height, frame.data() + 22, 4);
	EXPECT_EQ(1024, SDL_SwapLE32(width));
	EXPECT_EQ(768, SDL_abs((int32_t)SDL_SwapLE32(height)));
}

}
