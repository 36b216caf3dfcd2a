/*
 * Drives the score list panel through its delegate and reads back what its rows, buttons and
 * headings show. A test usually writes score files with WriteScores first, then calls Start, which
 * brings up the menus, pins the score list's clock and finds the panel. It then shows the panel,
 * sends actions or clicks, and compares the visible rows. The tests work on the globals gUI,
 * gPrefs, gScoreList and gGame, so choices made by one step still hold for the next one in the
 * same test.
 */
#include "tests/ui/MainMenuFixture.h"

#include "game/services/ScoreTimeBucket.h"
#include "game/ui/ScoresDialogDelegate.h"
#include "tests/common/CapturedReports.h"

#include <string>
#include <vector>

namespace {

const uint32_t kNow = 1800000000;
// In seconds, like kNow; ages below are written as multiples of it, so 3 * kDay is a record made
// 259200 seconds before kNow.
const uint32_t kDay = 86400;

// Handed to the score list as its clock, so that a row's "Today" or "Last Week" depends only on
// the record's age and not on the day the tests run.
uint32_t FixedClock()
{
	return kNow;
}

class ScoresDialogTest : public MainMenuFixture
{
protected:
	// Has to run before anything uses panel or scores, which are null until then. The clock is set
	// before the panel is first shown, because the rows name times relative to it.
	void Start()
	{
		StartMenus();
		gScoreList->SetClock(FixedClock);
		panel = gUI->GetPanel("scores");
		ASSERT_NE(nullptr, panel);
		// The cast is unchecked: it holds as long as the "scores" panel is built with a
		// ScoresDialogDelegate.
		scores = static_cast<ScoresDialogDelegate *>(panel->GetDelegate());
	}

	// Writes the score file of a kind and tile set holding these records, leaving the choices in
	// the preferences alone.
	void WriteScores(int kind, const char *tileset, const std::vector<ScoreRecord> &records)
	{
		Prefs *prefs = gPrefs;
		gPrefs = nullptr;
		ScoreList list;
		list.SetGameType(kind);
		list.SetTileset(tileset);
		for (const ScoreRecord &record : records) {
			list.AddRecord(record);
		}
		// EXPECT lets the method go on after a failed save, so gPrefs is put back either way; an
		// ASSERT would return here and leave it null for the rest of the test.
		EXPECT_TRUE(list.Save());
		gPrefs = prefs;
	}

	// The age counts back from kNow, so a larger age is an older record. The score is narrowed to
	// 16 bits signed and the skill to 16 bits unsigned, so values have to stay within those
	// ranges. The gameId is what ties a row to a saved game.
	static ScoreRecord Record(const char *name, int score, int skill, uint32_t age, uint32_t gameId)
	{
		ScoreRecord record;
		record.name = name;
		record.player = 0;
		record.score = (int16_t)score;
		record.skill = (uint16_t)skill;
		record.gameId = gameId;
		record.time = kNow - age;
		return record;
	}

	// A finished solo game in which player 0 scored points, saved as the game screen saves it.
	static uint32_t SaveFinishedGame(int points)
	{
		Game game(GameKind::Solo);
		// EXPECT here and below, since a fatal gtest check can't be used in a function that
		// returns a value.
		EXPECT_TRUE(game.StartGame("junior"));
		game.EndTurn(points, false, nullptr);
		game.Resign(0);
		char name[32];
		// The name is the id as eight upper-case hex digits, padded with zeros: id 0x1A2B gives
		// save_00001A2B.sumlet. The test that deletes a game builds the same name.
		SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)game.GetId());
		EXPECT_TRUE(game.SaveToFile(name));
		return game.GetId();
	}

	// The rows shown, as "name score skill when" each.
	std::vector<std::string> Listed()
	{
		std::vector<std::string> rows;
		for (const ScoresDialogDelegate::ScoreRow &row : scores->GetRows()) {
			// GetRows can't be counted directly for this: a row is listed only while its element
			// is shown.
			if (row.row->IsShown()) {
				rows.push_back(std::string(row.name->GetText()) + " " + row.score->GetText() + " " +
					row.skill->GetText() + " " + row.when->GetText());
			}
		}
		return rows;
	}

	// A name the panel doesn't have counts as not shown, so only a true result proves that the
	// element exists.
	bool Shown(const char *name)
	{
		UIElement *element = panel->GetElement<UIElement>(name);
		return element && element->IsShown();
	}

	std::string TextOf(const char *name)
	{
		UIElement *element = panel->GetElement<UIElement>(name);
		return element && element->GetText() ? element->GetText() : "<none>";
	}

	// How many rows the space between the bars holds.
	int RowSpace()
	{
		// Needs at least one row to measure, so call it after a list with records was shown. The
		// division drops a partial row: 250 between the bars and rows 24 high give 10.
		UIElement *top = panel->GetElement<UIElement>("top_bar");
		UIElement *bottom = panel->GetElement<UIElement>("bottom_bar");
		const int rowHeight = scores->GetRows()[0].row->Height();
		return (bottom->Y() - (top->Y() + top->Height())) / rowHeight;
	}

	UIPanel *panel = nullptr;
	ScoresDialogDelegate *scores = nullptr;
};

// Nothing is written or chosen beforehand, so the buttons show the choices the list starts with.
TEST_F(ScoresDialogTest, AListWithoutRecordsSaysSo)
{
	Start();
	gUI->ShowPanel(panel);
	EXPECT_TRUE(Shown("noscores"));
	EXPECT_FALSE(Shown("loading"));
	EXPECT_TRUE(Listed().empty());
	EXPECT_EQ("Solo", TextOf("gametype_button"));
	EXPECT_EQ("Junior", TextOf("tileset_button"));
	EXPECT_EQ("All Time", TextOf("timerange_button"));
}

TEST_F(ScoresDialogTest, FillsTheRowsThatFitInScoreOrder)
{
	// Scores run from 10 to 29 and record i is i days old, so the best score is also the oldest.
	// Record 5 has no name and should be listed as "You"; with score 15 it comes at place 14, so
	// it is compared only if at least 15 rows fit.
	std::vector<ScoreRecord> records;
	for (int i = 0; i < 20; ++i) {
		records.push_back(Record(i == 5 ? "" : "Ann", 10 + i, 3, i * kDay, 100 + (uint32_t)i));
	}
	WriteScores(0, "junior", records);
	Start();
	gUI->ShowPanel(panel);

	EXPECT_FALSE(Shown("noscores"));
	EXPECT_FALSE(Shown("loading"));
	const int fit = RowSpace();
	// The number that fits must lie between 4 and 19, so that the 20 records are certain to be cut
	// off.
	ASSERT_LT(3, fit);
	ASSERT_GT(20, fit);
	EXPECT_EQ((unsigned)fit, scores->GetRows().length()) << "rows are made only as far as they fit";
	const std::vector<std::string> listed = Listed();
	ASSERT_EQ((size_t)fit, listed.size());
	for (int i = 0; i < fit; ++i) {
		// The highest score comes first: place 0 is record 19 with 29 points, place 1 is record 18
		// with 28.
		const int record = 19 - i;
		const std::string name = record == 5 ? "You" : "Ann";
		// The expected time comes from the same bucket functions, so this checks that a row shows
		// its record's bucket, not where the buckets begin and end.
		EXPECT_EQ(name + " " + std::to_string(10 + record) + " 3 " +
				GetTimeBucketName(GetTimeBucket(kNow - record * kDay, kNow)),
			listed[(size_t)i]);
	}
	// The rows are stacked under the headings.
	const array<ScoresDialogDelegate::ScoreRow> &rows = scores->GetRows();
	UIElement *top = panel->GetElement<UIElement>("top_bar");
	EXPECT_EQ(top->Y() + top->Height(), rows[0].row->Y());
	EXPECT_EQ(rows[0].row->Y() + rows[0].row->Height(), rows[1].row->Y());
}

// One panel goes through all the cases, each starting from the choices the one before left.
// "tileset_original" lists the hotseat record only because "gametype_hotseat" came earlier, so
// moving a case changes what others should list.
TEST_F(ScoresDialogTest, TheChoicesChangeWhatIsListed)
{
	// Each name tells which list the record belongs to. The ages of 60 seconds, 3 days and 10 days
	// separate the ranges: Today takes the first, Recent the first two, All Time all three.
	WriteScores(0, "junior", { Record("solo-junior-old", 30, 3, 10 * kDay, 1), Record("solo-junior-now", 20, 2, 60, 2),
		Record("solo-junior-week", 10, 1, 3 * kDay, 3) });
	WriteScores(1, "junior", { Record("hotseat-junior", 40, 4, 60, 4) });
	WriteScores(1, "original", { Record("hotseat-original", 50, 5, 60, 5) });
	WriteScores(4, "original", { Record("computer-original", 60, 6, 60, 6) });
	struct Case
	{
		const char *action;
		const char *button;
		const char *buttonText;
		std::vector<std::string> names;
	};
	// Upper and lower case don't matter in an action. An unknown game type leaves the choice at
	// Multiplayer, but an unknown tile set is taken and shown as "UNKNOWN" with an empty list.
	// That is why "GAMETYPE_SOLO" lists nothing until "tileset_junior" follows.
	const Case cases[] = {
		{ "timerange_today", "timerange_button", "Today", { "solo-junior-now" } },
		{ "TimeRange_Week", "timerange_button", "Recent", { "solo-junior-now", "solo-junior-week" } },
		{ "timerange_alltime", "timerange_button", "All Time", { "solo-junior-old", "solo-junior-now", "solo-junior-week" } },
		{ "gametype_hotseat", "gametype_button", "Play & Pass", { "hotseat-junior" } },
		{ "tileset_original", "tileset_button", "Original", { "hotseat-original" } },
		{ "gametype_computer", "gametype_button", "Computer", { "computer-original" } },
		{ "gametype_network", "gametype_button", "Multiplayer", {} },
		{ "gametype_nosuch", "gametype_button", "Multiplayer", {} },
		{ "gametype_", "gametype_button", "Multiplayer", {} },
		{ "tileset_nosuch", "tileset_button", "UNKNOWN", {} },
		{ "GAMETYPE_SOLO", "gametype_button", "Solo", {} },
		{ "tileset_junior", "tileset_button", "Junior", { "solo-junior-old", "solo-junior-now", "solo-junior-week" } },
	};
	Start();
	gUI->ShowPanel(panel);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.action);
		EXPECT_TRUE(panel->Action(nullptr, c.action));
		EXPECT_EQ(c.buttonText, TextOf(c.button));
		std::vector<std::string> names;
		for (const ScoresDialogDelegate::ScoreRow &row : scores->GetRows()) {
			if (row.row->IsShown()) {
				names.push_back(row.name->GetText());
			}
		}
		EXPECT_EQ(c.names, names);
		EXPECT_EQ(c.names.empty(), Shown("noscores"));
	}
	// The choices are kept for the next time.
	EXPECT_EQ(0, gPrefs->GetNumber("Scores.GameType", -1));
	EXPECT_STREQ("junior", gPrefs->GetString("Scores.Tileset"));
	// The last choice of time was "timerange_alltime", stored as 2. The fallback of -1 matches no
	// choice, so a setting that was never written fails.
	EXPECT_EQ(2, gPrefs->GetNumber("Scores.TimeScope", -1));
}

TEST_F(ScoresDialogTest, TheDropDownsAndHeadingsOfferTheChoices)
{
	WriteScores(1, "advanced", { Record("Al", 10, 9, 60, 2), Record("Bo", 20, 5, 8 * kDay, 3) });
	struct Case
	{
		const char *dropdown;
		const char *item;
		const char *buttonText;
	};
	const Case cases[] = {
		{ "gametype_button", "gametype_hotseat", "Play & Pass" },
		{ "tileset_button", "tileset_advanced", "Advanced" },
		{ "timerange_button", "timerange_week", "Recent" },
	};
	Start();
	gUI->ShowPanel(panel);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.item);
		ASSERT_TRUE(Click(panel->GetElement<UIElement>(c.dropdown)));
		ASSERT_TRUE(Click(panel->GetElement<UIElement>(c.item)));
		EXPECT_EQ(c.buttonText, TextOf(c.dropdown));
		EXPECT_FALSE(Shown(c.item)) << "the list closes";
	}
	// Al is a minute old and Bo 8 days, so Recent keeps only Al.
	ASSERT_EQ(1u, Listed().size());
	EXPECT_EQ("Al 10 9 Today", Listed()[0]);

	ASSERT_TRUE(Click(panel->GetElement<UIElement>("timerange_button")));
	ASSERT_TRUE(Click(panel->GetElement<UIElement>("timerange_alltime")));
	// Sorting by skill first puts Al's 9 above Bo's 5, so the click on the score heading has an
	// order to change before Bo's 20 points come first.
	ASSERT_TRUE(Click(panel->GetElement<UIElement>("sort_skill_button")));
	EXPECT_EQ(SORT_BY_SKILL, gScoreList->GetSortField());
	ASSERT_TRUE(Click(panel->GetElement<UIElement>("sort_score_button")));
	ASSERT_EQ(2u, Listed().size());
	EXPECT_EQ("Bo 20 5 Last Week", Listed()[0]);
}

// Each list marks its current choice, and only the heading of the sorted column has its arrow.
TEST_F(ScoresDialogTest, TheCurrentChoicesAreMarked)
{
	Start();
	gUI->ShowPanel(panel);
	ASSERT_TRUE(panel->Action(nullptr, "tileset_original"));
	// The colour is taken from a chosen item instead of being written here, so the test holds for
	// whatever colour marks a choice.
	const Uint32 chosen = panel->GetElement<UIElement>("tileset_original")->GetFillColor();
	for (const char *other : { "tileset_junior", "tileset_advanced" }) {
		EXPECT_NE(chosen, panel->GetElement<UIElement>(other)->GetFillColor()) << other;
	}
	ASSERT_TRUE(panel->Action(nullptr, "tileset_advanced"));
	EXPECT_EQ(chosen, panel->GetElement<UIElement>("tileset_advanced")->GetFillColor());
	EXPECT_NE(chosen, panel->GetElement<UIElement>("tileset_original")->GetFillColor());
	ASSERT_TRUE(panel->Action(nullptr, "timerange_week"));
	EXPECT_EQ(chosen, panel->GetElement<UIElement>("timerange_week")->GetFillColor());

	struct Case { const char *action; const char *heading; };
	const Case cases[] = {
		{ "sort_name", "sort_name_button" },
		{ "sort_skill", "sort_skill_button" },
		{ "sort_time", "sort_time_button" },
		{ "sort_score", "sort_score_button" },
	};
	// The headings share this one arrow, so checking its place after each action shows which
	// heading has it.
	UIElement *arrow = panel->GetElement<UIElement>("sort_arrow");
	ASSERT_NE(nullptr, arrow);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.action);
		ASSERT_TRUE(panel->Action(nullptr, c.action));
		UIElement *heading = panel->GetElement<UIElement>(c.heading);
		EXPECT_TRUE(arrow->IsShown());
		// Just right of the heading's text, level with it.
		EXPECT_GE(arrow->X(), heading->X() + heading->Width());
		EXPECT_LE(arrow->X(), heading->X() + heading->Width() + 8);
		// The middles are compared because the heights may differ: an arrow 8 high at 104 and a
		// heading 20 high at 98 both have their middle at 108.
		EXPECT_EQ(arrow->Y() + arrow->Height() / 2, heading->Y() + heading->Height() / 2);
	}
}

TEST_F(ScoresDialogTest, SortingRefillsTheRowsAtOnce)
{
	// Al has the highest skill, the first name and the newest time but the lowest score. Skills
	// therefore go from high to low, names from A to Z and times from new to old, all giving Al,
	// Bo, Cy, while the score order is the reverse.
	WriteScores(0, "junior", { Record("Cy", 30, 1, 5 * kDay, 1), Record("Al", 10, 9, 60, 2), Record("Bo", 20, 5, 2 * kDay, 3) });
	struct Case
	{
		const char *action;
		std::vector<std::string> names;
	};
	const Case cases[] = {
		{ "sort_skill", { "Al", "Bo", "Cy" } },
		{ "sort_name", { "Al", "Bo", "Cy" } },
		{ "sort_score", { "Cy", "Bo", "Al" } },
		{ "Sort_Time", { "Al", "Bo", "Cy" } },
	};
	Start();
	gUI->ShowPanel(panel);
	for (const Case &c : cases) {
		SCOPED_TRACE(c.action);
		EXPECT_TRUE(panel->Action(nullptr, c.action));
		EXPECT_FALSE(Shown("loading"));
		std::vector<std::string> names;
		for (const std::string &row : Listed()) {
			// The names are two letters long, so this cuts the score, skill and time off the row.
			names.push_back(row.substr(0, 2));
		}
		EXPECT_EQ(c.names, names);
	}
}

TEST_F(ScoresDialogTest, TheGameJustPlayedGlows)
{
	WriteScores(0, "junior", { Record("Ann", 90, 9, 60, 1), Record("Bob", 5, 1, 60, 2) });
	Start();
	Game game(GameKind::Solo);
	ASSERT_TRUE(game.StartGame("junior"));
	game.EndTurn(40, false, nullptr);
	game.Resign(0);
	gScoreList->RecordGame(game, true);
	gScoreList->SetTimeScope(SCORES_ALL_TIME);

	// Read back from the game, not assumed to be the 40 played. The asserts place it between Bob's
	// 5 and Ann's 90, so the new row must be the middle one of three.
	const int score = game.GetPlayer(0).GetScore();
	ASSERT_LT(5, score);
	ASSERT_GT(90, score);

	gUI->ShowPanel(panel);
	const std::vector<std::string> listed = Listed();
	ASSERT_EQ(3u, listed.size());
	EXPECT_EQ("You " + std::to_string(score) + " " + std::to_string(score) + " Today", listed[1]);
	const array<ScoresDialogDelegate::ScoreRow> &rows = scores->GetRows();
	EXPECT_FALSE(rows[0].glow->IsShown());
	EXPECT_TRUE(rows[1].glow->IsShown());
	EXPECT_FALSE(rows[2].glow->IsShown());
}

// The game just recorded belongs to another list (the original tiles): the junior list keeps no
// row for it and fills every row that fits.
TEST_F(ScoresDialogTest, AGameOfAnotherListKeepsNoRow)
{
	std::vector<ScoreRecord> records;
	for (int i = 0; i < 20; ++i) {
		records.push_back(Record("Ann", 10 + i, 3, i * kDay, 100 + (uint32_t)i));
	}
	WriteScores(0, "junior", records);
	Start();
	Game game(GameKind::Solo);
	ASSERT_TRUE(game.StartGame("original"));
	game.EndTurn(40, false, nullptr);
	game.Resign(0);
	gScoreList->RecordGame(game, true);
	// Makes sure there is a game just recorded that could claim a row; without one the last check
	// would prove nothing.
	ASSERT_EQ(1, gScoreList->GetLastGameCount());
	// Chosen after RecordGame, so the panel opens on the junior list whatever list the recorded
	// game went to.
	gScoreList->SetTileset("junior");
	gScoreList->SetTimeScope(SCORES_ALL_TIME);

	gUI->ShowPanel(panel);
	EXPECT_EQ((size_t)RowSpace(), Listed().size());
}

TEST_F(ScoresDialogTest, AFinishedGameIsReopenedFromItsRow)
{
	const uint32_t kept = SaveFinishedGame(25);
	const uint32_t deleted = SaveFinishedGame(15);
	char name[32];
	SDL_snprintf(name, sizeof(name), "save_%8.8X.sumlet", (unsigned)deleted);
	ASSERT_TRUE(PHYSFS_delete(name));
	// The ids link each row to its save file, and the scores put the kept game in row 0 and the
	// deleted one in row 1.
	WriteScores(0, "junior", { Record("Ann", 25, 25, 60, kept), Record("Bob", 15, 15, 60, deleted) });
	Start();
	ShowPanel("main");
	gUI->ShowPanel(panel);
	const array<ScoresDialogDelegate::ScoreRow> &rows = scores->GetRows();
	ASSERT_LE(2u, rows.length());
	EXPECT_FALSE(rows[0].play->IsDisabled());
	EXPECT_TRUE(rows[1].play->IsDisabled());

	// Sent straight to the panel with the row's button as its source, because that button is
	// disabled.
	EXPECT_TRUE(panel->Action(rows[1].play, "play"));
	EXPECT_EQ(nullptr, gGame) << "a game whose file is gone can't be opened";
	EXPECT_TRUE(gUI->IsPanelShown(panel));

	ASSERT_TRUE(Click(rows[0].play));
	ASSERT_NE(nullptr, gGame);
	EXPECT_EQ(kept, gGame->GetId());
	EXPECT_FALSE(gGame->IsInProgress());
	// Comparing the whole list of events also shows that the refused game above raised none.
	EXPECT_EQ(std::vector<GameEvent>{ GameEvent::Opened }, events);
	EXPECT_FALSE(gUI->IsPanelShown(panel));
}

TEST_F(ScoresDialogTest, LeavingTheListReturnsToTheMenu)
{
	// Shown from the menu, and shown on its own after a finished game was left; closed with its
	// button and with Escape.
	for (bool fromMenu : { true, false }) {
		for (bool escape : { false, true }) {
			SCOPED_TRACE(::testing::Message() << "from menu " << fromMenu << ", escape " << escape);
			Start();
			if (fromMenu) {
				ShowPanel("main");
			}
			gUI->ShowPanel(panel);
			if (escape) {
				SDL_Event key;
				SDL_zero(key);
				key.type = SDL_KEYUP;
				key.key.keysym.sym = SDLK_ESCAPE;
				gUI->HandleEvent(key);
			} else {
				ASSERT_TRUE(Click(panel->GetElement<UIElement>("done_button")));
			}
			EXPECT_FALSE(gUI->IsPanelShown(panel));
			EXPECT_TRUE(IsShown("main"));
			EXPECT_EQ(gUI->GetPanel("main"), gUI->GetCurrentPanel());
			// Each pass needs fresh menus. gtest calls SetUp before the test body and TearDown
			// after it, so a pass ends with SetUp to leave a fixture for the next pass or for
			// gtest's own TearDown.
			TearDown();
			SetUp();
		}
	}
	Start();
	EXPECT_FALSE(scores->OnAction(nullptr, "nothing"));
}

TEST_F(ScoresDialogTest, TheBarsAreRequired)
{
	for (const char *bar : { "top_bar", "bottom_bar" }) {
		SCOPED_TRACE(bar);
		const std::string other = SDL_strcmp(bar, "top_bar") == 0 ? "bottom_bar" : "top_bar";
		// The panel's file is replaced before the menus start, with only the other bar in it.
		// Start isn't used here, since it asserts that the panel exists.
		WriteText("UI/scores.xml", "<Dialog delegate='ScoresDialog'><elements><Area name='" + other + "'/></elements></Dialog>");
		StartMenus();
		CapturedReports reports;
		EXPECT_EQ(nullptr, gUI->GetPanel("scores"));
		EXPECT_EQ("Couldn't find the " + std::string(bar) + " element in scores", reports.Last());
		TearDown();
		SetUp();
	}
}

}
