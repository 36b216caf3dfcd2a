// Every file of the data archive the build makes goes through the game's own loader, as the game
// would use it, and not one warning or report may come of it: a broken data file never ships.

#include "tests/ui/GamePanelFixture.h"

#include "game/model/LeaveTable.h"
#include "game/model/TileSet.h"
#include "game/services/PracticeGoal.h"
#include "game/services/TutorialController.h"
#include "game/shell/LoadResolutions.h"
#include "game/ui/Display.h"
#include "game/ui/SoundPlayer.h"
#include "utils/LoadXML.h"

#include <physfs.h>

#include <stdlib.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every line logged through SDL (warnings, and ReportError's reports) while it exists, but the
// one about a missing audio device.
class LogCapture
{
public:
	LogCapture()
	{
		SDL_LogGetOutputFunction(&m_previous, &m_previousData);
		SDL_LogSetOutputFunction(Capture, this);
	}
	~LogCapture() { SDL_LogSetOutputFunction(m_previous, m_previousData); }
	LogCapture(const LogCapture &) = delete;
	LogCapture &operator=(const LogCapture &) = delete;

	const std::vector<std::string> &Lines() const { return m_lines; }

private:
	static void Capture(void *self, int, SDL_LogPriority, const char *message)
	{
		// A machine without an audio device says so once; that is no fault of the data.
		if (SDL_strncmp(message, "No sound: ", 10) != 0) {
			static_cast<LogCapture *>(self)->m_lines.push_back(message);
		}
	}

	std::vector<std::string> m_lines;
	SDL_LogOutputFunction m_previous = nullptr;
	void *m_previousData = nullptr;
};

// The files of an archive directory, without the directory.
std::vector<std::string> FilesIn(const char *directory)
{
	std::vector<std::string> names;
	char **files = PHYSFS_enumerateFiles(directory);
	for (char **file = files; file && *file; ++file) {
		names.push_back(*file);
	}
	PHYSFS_freeList(files);
	return names;
}

// The values of an attribute of the root's children in a data file.
std::vector<std::string> NamesIn(const char *path, const char *attribute)
{
	std::vector<std::string> names;
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(path, text, document)) {
		ADD_FAILURE() << "Couldn't read " << path;
		return names;
	}
	rapidxml::xml_node<> *root = document.first_node();
	for (rapidxml::xml_node<> *node = root ? root->first_node() : nullptr; node; node = node->next_sibling()) {
		if (rapidxml::xml_attribute<> *value = node->first_attribute(attribute)) {
			names.push_back(value->value());
		}
	}
	SDL_free(text);
	return names;
}

bool EndsWith(const std::string &text, const std::string &end)
{
	return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ShippedDataTest : public GamePanelFixture
{
protected:
	void SetUp() override
	{
		GamePanelFixture::SetUp();
		log.emplace();
	}
	void TearDown() override
	{
		if (log) {
			EXPECT_EQ(log->Lines(), std::vector<std::string>());
			log.reset();
		}
		GamePanelFixture::TearDown();
	}

	std::optional<LogCapture> log;
};

} // namespace

// The start-up files: the resolution table, the templates, the atlas and the achievements.
TEST_F(ShippedDataTest, StartUpFilesLoad)
{
	int width = 0, height = 0;
	ASSERT_TRUE(LoadResolutions(width, height, [](int &w, int &h) {
		w = 1920;
		h = 1080;
		return true;
	}));
	EXPECT_GT(gResolutions.length(), 0u);
	StartServices(nullptr, { "" });
	EXPECT_GT(gAchievements->GetAchievementCount(), 0);
}

TEST_F(ShippedDataTest, EveryPanelLoadsWithItsDelegateAndShows)
{
	StartServices(nullptr, { "" });
	gGame = NewGame(GameKind::Solo);
	int panels = 0;
	for (const std::string &file : FilesIn("UI")) {
		if (file == "UITemplates.xml") {
			continue;
		}
		SCOPED_TRACE(file);
		ASSERT_TRUE(EndsWith(file, ".xml"));
		const std::string name = file.substr(0, file.size() - 4);
		// A panel whose delegate can't be made, or whose delegate refuses it, doesn't load.
		UIPanel *panel = gUI->GetPanel(name.c_str(), true);
		ASSERT_NE(panel, nullptr);
		gUI->ShowPanel(panel);
		DrawFrame();
		gUI->HidePanel(panel);
		++panels;
	}
	EXPECT_GE(panels, 10);
}

TEST_F(ShippedDataTest, EveryTileSetStartsAGameASavedGameHoldsAndHasLeaveValues)
{
	StartServices(nullptr, { "" });
	std::vector<std::string> names = NamesIn("Game/tilesets.xml", "name");
	EXPECT_GE(names.size(), 3u);
	for (const std::string &name : names) {
		SCOPED_TRACE(name);
		TileSet texts;
		EXPECT_TRUE(texts.LoadTexts(name.c_str()));
		Game game(GameKind::Hotseat);
		ASSERT_TRUE(game.StartGame(name.c_str()));
		EXPECT_TRUE(game.Serialize());
		// The computer plays the sets players are offered ("debug" and "sandbox" never are).
		if (name != "debug" && name != "sandbox") {
			LeaveTable leaves;
			EXPECT_TRUE(leaves.Load(name.c_str())) << "the computer player's leave values";
		}
	}
}

TEST_F(ShippedDataTest, EveryTutorialIsRecordedAndStepsToTheEndAndBack)
{
	StartServices(nullptr, { "" });
	std::vector<std::string> names = NamesIn("Game/tutorial.xml", "name");
	std::set<std::string> recorded;
	for (const std::string &file : FilesIn("Tutorials")) {
		ASSERT_TRUE(EndsWith(file, ".sumlet")) << file;
		recorded.insert(file.substr(0, file.size() - 7));
	}
	std::set<std::string> played;
	for (const std::string &name : names) {
		SCOPED_TRACE(name);
		Game game(GameKind::Tutorial);
		TutorialController tutorial(&game);
		ASSERT_TRUE(tutorial.Load(name.c_str()));
		ASSERT_GT(tutorial.GetStepCount(), 1);
		if (tutorial.IsPractice()) {
			// Played by the player, from positions set up step by step: each sets up and asks
			// for something the goal words can say.
			played.insert(name);
			for (int step = 0; step < tutorial.GetStepCount(); ++step) {
				ASSERT_TRUE(tutorial.GoToStep(step)) << step;
				PracticeGoal goal;
				std::string error;
				EXPECT_TRUE(goal.Parse(tutorial.GetStep(step)->GetTask().goal.c_str(), error)) << step << ": " << error;
				EXPECT_TRUE(game.IsInProgress()) << step;
			}
			continue;
		}
		while (tutorial.GetCurrentStep() < tutorial.GetStepCount() - 1) {
			int step = tutorial.GetCurrentStep();
			tutorial.Next(true, true);
			ASSERT_EQ(tutorial.GetCurrentStep(), step + 1);
			ASSERT_NE(tutorial.GetStep(step + 1), nullptr);
		}
		while (tutorial.GetCurrentStep() > 0) {
			int step = tutorial.GetCurrentStep();
			tutorial.Back(true, true);
			ASSERT_EQ(tutorial.GetCurrentStep(), step - 1);
		}
	}
	// A recorded game for every tutorial but those the player plays.
	std::set<std::string> shown(names.begin(), names.end());
	for (const std::string &name : played) {
		shown.erase(name);
	}
	EXPECT_EQ(recorded, shown);
}

TEST_F(ShippedDataTest, EverySoundLoads)
{
	std::vector<std::string> numbers = NamesIn("Sounds/sounds.xml", "number");
	EXPECT_FALSE(numbers.empty());
	SoundPlayer player(gPrefs);
	for (const std::string &number : numbers) {
		SCOPED_TRACE(number);
		bool loaded = player.HasSound(atoi(number.c_str()));
		if (!player.IsOpen()) {
			log.reset();
			GTEST_SKIP() << "no audio device, not even a dummy one";
		}
		EXPECT_TRUE(loaded);
	}
}

// Nothing ships that no loader above (or the archive's own test, for pictures, fonts and
// licences) reads.
TEST_F(ShippedDataTest, TheArchiveHoldsOnlyWhatTheseLoadersRead)
{
	const std::set<std::string> top = { "Fonts", "Game", "Images", "Licences", "Sounds", "Tutorials", "UI",
		"icon.bmp", "resolutions.xml" };
	std::vector<std::string> root = FilesIn("");
	EXPECT_EQ(std::set<std::string>(root.begin(), root.end()), top);
	std::vector<std::string> game = FilesIn("Game");
	EXPECT_EQ(std::set<std::string>(game.begin(), game.end()),
		std::set<std::string>({ "achievements.xml", "atlas.xml", "leaves.xml", "tilesets.xml", "tutorial.xml" }));
}
