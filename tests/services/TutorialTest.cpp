/*
 * Checks the tutorials from the script that records a game to the steps that replay it, along with
 * the play explanation and the practice goals. A script plays a game, the game is saved under
 * Tutorials, and the controller's Load joins that file with the steps of the same name in
 * tutorial.xml. Next and Back then move through the steps and the recorded history together. Tests
 * on the fixture use its small tutorial.xml, while the plain ones set up their own file system,
 * mostly over the game's real data.
 */
#include "game/services/PlayExplanation.h"
#include "game/services/PracticeGoal.h"
#include "game/services/TutorialController.h"

#include "game/model/GameHistory.h"
#include "tests/common/CapturedReports.h"
#include "tests/services/ServicesFixture.h"
#include "game/services/TutorialScript.h"

#include "utils/LoadXML.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Three moves: 5 tiles, then 4, then 5.
const char *const kThreeMoves =
	"tileset junior\n"
	"play 9 7 across 3 + 4 = 7\n"
	"play 9 11 down . - 2 = 5\n"
	"play 13 10 across 1 . = 3 x 5\n";

// Three decoys come before the real 'basics': a node without a name, one whose name differs in
// case, and one with a lower-case element. The real one has five steps, as Comment is not counted.
// Its three replaying steps match the three moves of kThreeMoves; a history attribute replays
// unless it says 'false'.
const char *const kSteps =
	"<Tutorials>"
	"<Tutorial text='no name'><Data>lost</Data></Tutorial>"
	"<Tutorial name='Basics'><Data>capital</Data></Tutorial>"
	"<tutorial name='basics'><Data>small element</Data></tutorial>"
	"<Tutorial name='basics' text='The basics'>"
	"<Data title='Hello'>Welcome</Data>"
	"<Data HISTORY=''>First move</Data>"
	"<Comment>not a step</Comment>"
	"<Data history='false' Title='Look'>Nothing moves</Data>"
	"<Data history='yes'>Second move</Data>"
	"<Data history='true'/>"
	"</Tutorial>"
	"<Tutorial name='other'><Data>One</Data><Data>Two</Data></Tutorial>"
	"</Tutorials>";

class TutorialTest : public ServicesTest
{
protected:
	// The base set-up goes first, because the file is written into the per-user directory it
	// prepares.
	void SetUp() override
	{
		ServicesTest::SetUp();
		WriteDataFile("Game", "tutorial.xml", kSteps);
	}

	// Records a game from the script as the tutorial game of that name.
	void RecordTutorial(const char *name, const char *script)
	{
		Game recorded(GameKind::Tutorial);
		char error[256];
		ASSERT_TRUE(PlayTutorialScript(recorded, script, error, sizeof(error))) << error;
		// The directory must exist before the save. The result of mkdir is not checked, so an
		// existing directory does no harm.
		mkdir(fileSystem.RealPath("Tutorials").c_str(), 0700);
		ASSERT_TRUE(recorded.SaveToFile((std::string("Tutorials/") + name + ".sumlet").c_str()));
	}

	CapturedReports reports;
	Game game{ GameKind::Tutorial };
	// Declared after game because members are initialised in order and the controller is obtained
	// from it. The game owns the controller, so the reference holds as long as game does.
	TutorialController &controller = *GetTutorialController(&game);
};

} // namespace

TEST_F(TutorialTest, StepsComeFromTheTutorialOfThatName)
{
	ASSERT_TRUE(controller.LoadSteps("basics"));
	// The unnamed node is reported, but the search goes on past it and still succeeds.
	EXPECT_EQ(reports.All(), std::vector<std::string>{ "A Tutorial node is missing 'name' attribute in tutorial.xml" });
	ASSERT_EQ(controller.GetStepCount(), 5);

	// A step without a title gives null, while one without text gives an empty string.
	struct Expected { const char *title; const char *text; bool replay; };
	const Expected expected[] = {
		{ "Hello", "Welcome", false },
		{ nullptr, "First move", true }, // an empty history replays
		{ "Look", "Nothing moves", false },
		{ nullptr, "Second move", true },
		{ nullptr, "", true },
	};
	for (int i = 0; i < 5; ++i) {
		const TutorialStep *step = controller.GetStep(i);
		ASSERT_NE(step, nullptr);
		if (expected[i].title) {
			EXPECT_STREQ(step->GetTitle(), expected[i].title) << i;
		} else {
			EXPECT_EQ(step->GetTitle(), nullptr) << i;
		}
		EXPECT_STREQ(step->GetText(), expected[i].text) << i;
		EXPECT_EQ(step->IsReplay(), expected[i].replay) << i;
	}
	// An index outside the steps gives null at either end.
	EXPECT_EQ(controller.GetStep(5), nullptr);
	EXPECT_EQ(controller.GetStep(-1), nullptr);

	// A second load replaces the steps of the first instead of adding to them.
	ASSERT_TRUE(controller.LoadSteps("other"));
	EXPECT_EQ(controller.GetStepCount(), 2);
	EXPECT_STREQ(controller.GetStep(0)->GetText(), "One");
}

TEST_F(TutorialTest, NamesAreComparedCaseSensitively)
{
	// Names match exactly in either direction: 'BASICS' finds nothing and leaves no steps, while
	// 'Basics' finds its own node rather than 'basics'.
	EXPECT_FALSE(controller.LoadSteps("BASICS"));
	EXPECT_EQ(reports.Last(), "Couldn't find a Tutorial node with name='BASICS' in tutorial.xml");
	EXPECT_EQ(controller.GetStepCount(), 0);
	ASSERT_TRUE(controller.LoadSteps("Basics"));
	EXPECT_STREQ(controller.GetStep(0)->GetText(), "capital");
}

TEST_F(TutorialTest, MissingFilesFailTheLoad)
{
	// The recorded game is looked for first. Reading the steps would have reported the unnamed
	// node, so an empty list shows that they were not reached.
	EXPECT_FALSE(controller.Load("basics"));
	EXPECT_TRUE(reports.All().empty()) << "a missing game is left to the caller";

	// Now the game is there but no node has its name, so the second half of the load fails, this
	// time with a report.
	RecordTutorial("lost", kThreeMoves);
	EXPECT_FALSE(controller.Load("lost"));
	EXPECT_EQ(reports.Last(), "Couldn't find a Tutorial node with name='lost' in tutorial.xml");
}

TEST(TutorialWithoutData, ReportsTheMissingStepsFile)
{
	// No data directory is mounted, which leaves no tutorial.xml to find.
	TestFileSystem fileSystem;
	CapturedReports reports;
	Game game(GameKind::Tutorial);
	TutorialController controller(&game);
	EXPECT_FALSE(controller.LoadSteps("basics"));
	EXPECT_EQ(reports.All(), std::vector<std::string>{ "Couldn't load 'Game/tutorial.xml'" });
}

TEST_F(TutorialTest, StartingLeavesAnEmptyBoard)
{
	// Loading rewinds the recorded game: its three moves stay in the history, but position -1
	// means that none is on the board, and the turn, score and hand are back at nothing.
	RecordTutorial("basics", kThreeMoves);
	ASSERT_TRUE(controller.Load("basics"));
	EXPECT_EQ(controller.GetCurrentStep(), 0);
	EXPECT_EQ(game.GetBoard().CountTiles(), 0);
	EXPECT_TRUE(game.GetBoard().IsFirstPlay());
	EXPECT_EQ(game.GetPlayer(0).GetTileCount(), 0);
	GameHistory *history = game.GetBoard().GetHistory();
	EXPECT_EQ(history->GetPosition(), -1);
	EXPECT_EQ(history->GetMoveCount(), 3);
	EXPECT_EQ(game.GetTurn(), 0u);
	EXPECT_EQ(game.GetPlayer(0).GetScore(), 0);
}

TEST_F(TutorialTest, StepsReplayAndTakeBackTheRecordedMoves)
{
	RecordTutorial("basics", kThreeMoves);
	ASSERT_TRUE(controller.Load("basics"));
	GameHistory *history = game.GetBoard().GetHistory();

	// Steps: 0 no move, 1 replays, 2 does not, 3 replays, 4 replays.
	struct Step { bool laid; int tiles; int position; };
	// Next returns whether a move was laid, not whether the step changed: step 2 is entered with
	// false and the board unchanged. The tiles grow by the moves' sizes, 5, 5 + 4 = 9 and 9 + 5 =
	// 14.
	const Step forward[] = { { true, 5, 0 }, { false, 5, 0 }, { true, 9, 1 }, { true, 14, 2 } };
	for (const Step &step : forward) {
		EXPECT_EQ(controller.Next(true, true), step.laid) << "to step " << controller.GetCurrentStep() + 1;
		EXPECT_EQ(game.GetBoard().CountTiles(), step.tiles);
		EXPECT_EQ(history->GetPosition(), step.position);
	}
	EXPECT_EQ(controller.GetCurrentStep(), 4);
	EXPECT_FALSE(game.IsReplaying());

	EXPECT_FALSE(controller.Next(true, true)) << "nothing after the last step";
	EXPECT_EQ(controller.GetCurrentStep(), 4);

	// Going back: the screen takes the move off with Back without advancing.
	EXPECT_TRUE(controller.Back(false, true));
	EXPECT_EQ(game.GetBoard().CountTiles(), 9);
	EXPECT_EQ(controller.GetCurrentStep(), 4);
	EXPECT_FALSE(controller.Back(true, false));
	EXPECT_EQ(controller.GetCurrentStep(), 3);
	EXPECT_EQ(game.GetBoard().CountTiles(), 9);

	// The condition does all the work. By the time Back returns false, the state must be the one
	// right after loading: first step, empty board, position -1.
	while (controller.Back(true, true)) {
	}
	EXPECT_EQ(game.GetBoard().CountTiles(), 0);
	EXPECT_EQ(history->GetPosition(), -1);
	EXPECT_EQ(controller.GetCurrentStep(), 0);
}

TEST_F(TutorialTest, AGameWithoutMovesIsNoTutorial)
{
	// This script starts a game but plays nothing. The steps for 'basics' exist, so the empty
	// history is what makes the load fail.
	RecordTutorial("basics", "tileset junior\n");
	EXPECT_FALSE(controller.Load("basics"));
	ASSERT_FALSE(reports.All().empty());
	EXPECT_EQ(reports.Last(), "Invalid history data.");
}

TEST_F(TutorialTest, TheGameOwnsOneController)
{
	// Asking again returns the same controller instead of making another, and a null game gives
	// null.
	EXPECT_EQ(GetTutorialController(&game), &controller);
	EXPECT_EQ(game.GetTutorial(), &controller);
	EXPECT_EQ(GetTutorialController(nullptr), nullptr);
}

TEST(TutorialScript, RefusesWhatTheRulesRefuse)
{
	TestFileSystem fileSystem{ SUMLET_SOURCE_DIR "/data" };
	struct Case { const char *script; const char *error; };
	// Expected errors are compared as a prefix. Where the rules themselves refuse a play, as for 1
	// = 2, just the line number is pinned down and not the wording. A dot stands for a tile
	// already on the board, hence 'no tile at 9,8' on an empty one.
	const Case cases[] = {
		{ "", "line 0: the script is empty" },
		{ "play 9 9 across 1 = 1\n", "line 1: the script must begin with 'tileset'" },
		{ "tileset nothing\n", "line 1: can't start the game with this tile set" },
		{ "tileset junior\nplay 0 0 across 1 = 1\n", "line 2: " },
		{ "tileset junior\nplay 9 8 across 1 = 2\n", "line 2: " },
		{ "tileset junior\nplay 9 8 across 1 = 1\nplay 9 8 across 1\n", "line 3: can't lay '1' at 9,8" },
		{ "tileset junior\nplay 9 8 across . = 1\n", "line 2: no tile at 9,8" },
		{ "tileset junior\nplay 9 8 across seven\n", "line 2: unknown tile 'seven'" },
		{ "tileset junior\nswap\n", "line 2: unknown command 'swap'" },
	};
	for (const Case &c : cases) {
		// Each script gets its own game, so tiles laid before a refusal cannot affect the next
		// case.
		Game game(GameKind::Tutorial);
		char error[256] = "";
		EXPECT_FALSE(PlayTutorialScript(game, c.script, error, sizeof(error))) << c.script;
		EXPECT_EQ(std::string(error).find(c.error), 0u) << c.script << " gave " << error;
	}
}

TEST(GameTutorials, EveryTutorialPlaysItsRecordedGameToTheEnd)
{
	TestFileSystem fileSystem{ SUMLET_SOURCE_DIR "/data", SUMLET_BINARY_DIR "/data-generated" };
	ASSERT_TRUE(fileSystem.IsReady());
	// rapidxml parses in place and its nodes point into this buffer, so it must outlive every use
	// of document and is freed after the loop.
	char *text = nullptr;
	rapidxml::xml_document<> document;
	ASSERT_TRUE(LoadXML("Game/tutorial.xml", text, document));
	int tutorials = 0;
	for (rapidxml::xml_node<> *node = document.first_node()->first_node("Tutorial"); node;
	     node = node->next_sibling("Tutorial")) {
		const char *name = node->first_attribute("name")->value();
		EXPECT_NE(node->first_attribute("text"), nullptr) << name;
		Game game(GameKind::Tutorial);
		TutorialController *controller = GetTutorialController(&game);
		ASSERT_TRUE(controller->Load(name)) << name;
		++tutorials;
		const std::string last = controller->GetStep(controller->GetStepCount() - 1)->GetText();
		if (controller->IsPractice()) {
			// The player lays the tiles, from the game's own turn buttons: its Menu button leads on.
			EXPECT_NE(last.find("ress Menu"), std::string::npos) << name << ": " << last;
			continue;
		}
		int replays = 0;
		for (int i = 0; i < controller->GetStepCount(); ++i) {
			replays += controller->GetStep(i)->IsReplay() ? 1 : 0;
		}
		GameHistory *history = game.GetBoard().GetHistory();
		// With fewer replaying steps some recorded moves would not be shown; with more, a step
		// would have no move left to lay.
		EXPECT_EQ(replays, history->GetMoveCount()) << name << ": one replaying step per move";
		while (controller->GetCurrentStep() + 1 < controller->GetStepCount()) {
			controller->Next(true, true);
		}
		// Positions count from 0, so the last move is at the move count minus 1.
		EXPECT_EQ(history->GetPosition(), history->GetMoveCount() - 1) << name;
		// A recorded tutorial has no hand and no Play button: its last step tells how to go on.
		EXPECT_NE(last.find("ress Done"), std::string::npos) << name << ": " << last;
	}
	SDL_free(text);
	EXPECT_GE(tutorials, 3);
}

// The points of a play told to the player add up to what the board scored, whatever the squares.
TEST(PlayExplanation, AddsUpToTheScoreTheBoardGave)
{
	TestFileSystem fileSystem{ SUMLET_SOURCE_DIR "/data" };
	struct Case { const char *setup; const char *play; const char *says; };
	// The strings are UTF-8 bytes. A literal is split before a digit, as in "\xC3\x97" "2",
	// because a hex escape would otherwise take the 2 as part of itself. In the first case the
	// tiles make 8 and the centre star doubles them to 16.
	const Case cases[] = {
		{ "tileset junior", "play 9 7 across 3 + 4 = 7",
			"3 + 4 = 7: its tiles score 2 + 1 + 2 + 0 + 3 = 8; \xC3\x97" "2 for the centre star: 16 points." },
		{ "tileset junior; play 9 7 across 3 + 4 = 7", "play 6 10 down 2 + 6 . 8",
			"+3 for the 6 on a 2\xC3\x97 tile square; +4 for the 8 on a 2\xC3\x97 tile square: 16 points." },
		{ "tileset junior", "play 9 5 across 1 2 + 3 4 + 5 = 5 1", "12 + 34 + 5 = 51: its tiles score" },
		{ "tileset junior; play 9 3 across 1 2 + 3 4 = 4 6; play 5 3 down 2 x 5 = . 0", "play 2 3 down 2 0 -",
			"20 \xE2\x88\x92 2 \xC3\x97 5 = 10: its tiles score 1 + 1 + 1 + 1 + 2 + 2 + 0 + 1 + 1 = 10; \xC3\x97" "2 for a 2\xC3\x97 equation square: 20 points." },
		{ "tileset advanced", "play 9 8 across 2^3 = 8", "2\xC2\xB3 = 8" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.play);
		Game game(GameKind::Tutorial);
		char error[256] = "";
		ASSERT_TRUE(PlayTutorialScript(game, c.setup, error, sizeof(error))) << error;
		// The score after the setup alone; taking it from the final score leaves the points of the
		// one play.
		const int before = game.GetPlayer(0).GetScore();
		// The play is laid by the script as well, then told from the board's last move.
		const std::string script = std::string(c.setup) + ";" + c.play;
		// A script has to begin with 'tileset', so the play cannot be added to the first game. A
		// second game repeats the setup and the play in one script, where a semicolon separates
		// commands like a new line.
		Game played(GameKind::Tutorial);
		ASSERT_TRUE(PlayTutorialScript(played, script.c_str(), error, sizeof(error))) << error;
		const array<PlacedTile> *tiles = played.GetBoard().GetHistory()->GetMoveTiles(played.GetBoard().GetHistory()->GetPosition());
		ASSERT_NE(tiles, nullptr);
		array<BoardPos> squares;
		for (const PlacedTile &tile : *tiles) {
			// Holds just the squares this move filled: '2 + 6 . 8' gives four, since the dot was
			// there before.
			squares.add(BoardPos{ tile.row, tile.column });
		}
		const int score = played.GetPlayer(0).GetScore() - before;
		const std::string told = ExplainPlayScore(played.GetBoard(), played.GetBoard().GetLastMove(), squares);
		EXPECT_NE(told.find(c.says), std::string::npos) << told;
		const std::string total = std::to_string(score) + " points.";
		// The explanation must end with the board's own score, for example '16 points.'.
		EXPECT_EQ(told.substr(told.size() - total.size()), total) << told;
		// Ten tiles are a full hand, as in 12 + 34 + 5 = 51, and earn the bonus of 40.
		if (tiles->length() == 10) {
			EXPECT_NE(told.find("+40 for laying every tile of your hand"), std::string::npos) << told;
		}
	}
}

TEST(PracticeGoal, ReadsItsWordsAndRefusesOthers)
{
	PracticeGoal goal;
	std::string error;
	// One line may hold several conditions; 'S' reads as the scoring blank and 'ee' as the double
	// equation square.
	ASSERT_TRUE(goal.Parse("cover 9 9 uses S square ee digits 2 all", error)) << error;
	EXPECT_EQ(9, goal.coverRow);
	EXPECT_EQ(SYMBOL_SCORING_BLANK, goal.uses);
	EXPECT_EQ(SQUARE_DOUBLE_EQUATION, goal.square);
	EXPECT_EQ(2, goal.digits);
	EXPECT_TRUE(goal.wholeHand);
	// The refusals cover a missing column, a square Parse does not take, unknown names for tile,
	// square and condition, and a digit count of 0.
	for (const char *bad : { "cover 9", "cover 19 0", "uses seven", "square e", "digits 0", "win" }) {
		EXPECT_FALSE(goal.Parse(bad, error)) << bad;
		EXPECT_FALSE(error.empty()) << bad;
	}
}

TEST(TutorialScript, SetsTheHandFromTheBagsAndEmptiesThem)
{
	TestFileSystem fileSystem{ SUMLET_SOURCE_DIR "/data" };
	Game game(GameKind::Tutorial);
	char error[256] = "";
	ASSERT_TRUE(game.StartGame("junior"));
	// Counts the tiles in both bags and the hand, less 1 for the equals tile. The later count
	// takes off the same 1, so the two can be compared directly.
	const int tiles = game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft() + game.GetPlayer(0).GetTileCount() - 1;
	// 'tileset' starts the game afresh, so the first hand is gone and the four named tiles, equals
	// and blank included, are all the player holds.
	ASSERT_TRUE(PlayTutorialScript(game, "tileset junior; hand 9 9 = blank", error, sizeof(error))) << error;
	const Player &player = game.GetPlayer(0);
	EXPECT_EQ(4, player.GetTileCount());
	EXPECT_TRUE(player.HasEqualsTile());
	EXPECT_TRUE(player.HasSymbol(SYMBOL_BLANK));
	// The hand's tiles came out of the bags: none is counted twice.
	EXPECT_EQ(tiles, game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft() + player.GetTileCount() - 1);
	ASSERT_TRUE(PlayTutorialScript(game, "tileset junior; hand 1 =; empty", error, sizeof(error))) << error;
	// 'empty' clears both bags after the hand was set.
	EXPECT_EQ(0, game.GetTileSet().OperatorsLeft() + game.GetTileSet().NumbersLeft());
	// Eleven tiles are one more than a hand can hold.
	EXPECT_FALSE(PlayTutorialScript(game, "tileset junior; hand 1 1 1 1 1 1 1 1 1 1 1", error, sizeof(error)));
	EXPECT_FALSE(PlayTutorialScript(game, "tileset junior; hand eleven", error, sizeof(error)));
	EXPECT_EQ(std::string(error), "line 2: unknown tile 'eleven'");
}
