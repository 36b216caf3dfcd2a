#include "tests/ui/MainMenuFixture.h"

#include "game/model/GameHistory.h"
#include "game/services/TutorialController.h"
#include "game/ui/MainPanelDelegate.h"
#include "screenlib/UIContainer.h"
#include "screenlib/UIDialogButton.h"
#include "tests/common/CapturedReports.h"

#include <algorithm>
#include <memory>

namespace {

using MainMenuTest = MainMenuFixture;

// A finished or unfinished game of a kind saved as its quick-save, as the game screen leaves it.
uint32_t SaveQuickSave(GameKind kind, bool finished)
{
	// A local game, so gGame is not touched and no game is left in memory afterwards; what remains
	// is the file, and the returned id to recognise it by.
	Game game(kind);
	EXPECT_TRUE(game.StartGame("junior"));
	if (finished) {
		game.Resign(0);
	}
	char name[260];
	EXPECT_TRUE(game.SaveToFile(GetQuickSaveName(kind, name, sizeof(name))));
	return game.GetId();
}

TEST_F(MainMenuTest, EachWayToPlayResumesItsQuickSaveOnlyWhileItIsInProgress)
{
	// The trace below prints these as numbers: "with save 2" is the FINISHED case.
	enum Save { NONE, IN_PROGRESS, FINISHED, DAMAGED };
	struct Case
	{
		const char *button;
		GameKind kind;
		Save save;
	};
	const Case cases[] = {
		{ "solo_button", GameKind::Solo, NONE },
		{ "solo_button", GameKind::Solo, IN_PROGRESS },
		{ "solo_button", GameKind::Solo, FINISHED },
		{ "solo_button", GameKind::Solo, DAMAGED },
		{ "hotseat_button", GameKind::Hotseat, NONE },
		{ "hotseat_button", GameKind::Hotseat, IN_PROGRESS },
		{ "hotseat_button", GameKind::Hotseat, FINISHED },
	};
	StartMenus();
	UIPanel *menu = ShowPanel("main");
	ASSERT_NE(nullptr, menu);
	// One menu serves all the cases, so every pass has to reset the save file, gGame and events
	// itself.
	for (const Case &c : cases) {
		SCOPED_TRACE(::testing::Message() << c.button << " with save " << c.save);
		char quickSave[260];
		GetQuickSaveName(c.kind, quickSave, sizeof(quickSave));
		// Removes what an earlier case left, such as the solo save still there from IN_PROGRESS.
		// The result is ignored because often there is no file to delete.
		PHYSFS_delete(quickSave);
		// Stays 0 for NONE and DAMAGED, where the check against savedId further down then asks for
		// a non-zero id.
		uint32_t savedId = 0;
		if (c.save == IN_PROGRESS || c.save == FINISHED) {
			savedId = SaveQuickSave(c.kind, c.save == FINISHED);
		} else if (c.save == DAMAGED) {
			// The file exists but holds no game, so the menu must fall back to a fresh game
			// instead of failing.
			WriteText(quickSave, "not a saved game");
		}
		// Deleted here and not through the menu, so the click finds no current game and has none
		// to close.
		delete gGame;
		gGame = nullptr;
		events.clear();

		ASSERT_TRUE(Click(menu->GetElement<UIElement>(c.button)));

		ASSERT_NE(nullptr, gGame);
		EXPECT_EQ(c.kind, gGame->GetKind());
		// Exactly one event: a Closed or a second Opened would fail the comparison as well.
		EXPECT_EQ(std::vector<GameEvent>{ GameEvent::Opened }, events);
		if (c.save == IN_PROGRESS) {
			// The id shows that the saved game itself came back, and not another one started with
			// the same set.
			EXPECT_EQ(savedId, gGame->GetId());
			EXPECT_TRUE(gGame->HasTileSet());
			EXPECT_EQ(10, gGame->GetPlayer(0).GetTileCount());
		} else {
			// A fresh game waits for its tile set to be chosen.
			EXPECT_NE(savedId, gGame->GetId());
			EXPECT_FALSE(gGame->HasTileSet());
			EXPECT_TRUE(gGame->IsInProgress());
		}
	}
}

TEST_F(MainMenuTest, StartingAGameClosesTheOneThatWasCurrent)
{
	StartMenus();
	// Assigned directly, which sends no event, so the list below holds just what ResumeOrStart
	// causes.
	gGame = new Game(GameKind::Hotseat);
	MainPanelDelegate *menu = DelegateOf<MainPanelDelegate>("main");
	ASSERT_NE(nullptr, menu);
	menu->ResumeOrStart(GameKind::Solo);
	// The order matters: the screen must let go of the old game before it is told of the new one.
	// The extra parentheses keep the comma between the braces from splitting the macro's argument.
	EXPECT_EQ((std::vector<GameEvent>{ GameEvent::Closed, GameEvent::Opened }), events);
	EXPECT_EQ(GameKind::Solo, gGame->GetKind());
}

// Services that are there, to see the menu keep their buttons.
class AvailableNetwork : public NetworkManagerSimple
{
public:
	AvailableNetwork() : NetworkManagerSimple(nullptr) {}
	bool IsAvailable() override { return true; }
	const char *GetHelpText() override { return "Find a partner in the lobby."; }
	// Counts the call and opens nothing, so the menu stays in front for the next click.
	void ShowLobby() override { ++lobbyShown; }
	int lobbyShown = 0;
};

class AvailableAchievements : public AchievementManagerSimple
{
public:
	bool IsAvailable() override { return true; }
	void ShowAchievements() override { ++shown; }
	// Needs at least one achievement, as begin() of an empty container must not be dereferenced;
	// the caller checks the count first.
	std::string FirstId() const { return achievements.begin()->first; }
	int shown = 0;
};

TEST_F(MainMenuTest, ServiceButtonsAreHiddenWhileTheirServiceIsUnavailable)
{
	for (bool available : { false, true }) {
		SCOPED_TRACE(available ? "available" : "unavailable");
		if (available) {
			// The fixture owns both from here on and deletes them in TearDown.
			StartMenus(new AvailableNetwork(), new AvailableAchievements());
		} else {
			StartMenus();
		}
		UIPanel *menu = ShowPanel("main");
		for (const char *name : { "network_button", "network_help", "achievements_button" }) {
			UIElement *element = menu->GetElement<UIElement>(name);
			ASSERT_NE(nullptr, element) << name;
			EXPECT_EQ(available, element->IsShown()) << name;
		}
		// Buttons that need no service stay.
		EXPECT_TRUE(menu->GetElement<UIElement>("scores_button")->IsShown());
		// Gives the next pass a new UI and new services. After the last pass, SetUp leaves a state
		// that the framework's own TearDown can take down.
		TearDown();
		SetUp();
	}
}

TEST_F(MainMenuTest, ServiceActionsGoToTheServices)
{
	// Plain pointers are kept to read the counters; they stay valid until TearDown deletes the
	// services.
	AvailableNetwork *network = new AvailableNetwork();
	AvailableAchievements *achievements = new AvailableAchievements();
	StartMenus(network, achievements);
	UIPanel *menu = ShowPanel("main");

	ASSERT_TRUE(Click(menu->GetElement<UIElement>("network_button")));
	EXPECT_EQ(1, network->lobbyShown);
	ASSERT_TRUE(Click(menu->GetElement<UIElement>("network_help")));
	EXPECT_EQ("Find a partner in the lobby.", MessageShown());
	// The message box is taken down before the menu beneath it is clicked again.
	HideMessage();
	EXPECT_TRUE(IsShown("main")) << "the help button leaves the menu up";
	ASSERT_TRUE(Click(menu->GetElement<UIElement>("achievements_button")));
	EXPECT_EQ(1, achievements->shown);

	ASSERT_LT(0, achievements->GetAchievementCount());
	const std::string id = achievements->FirstId();
	// Completed first, so that the reset has something to undo.
	achievements->SetAchievementComplete(id.c_str());
	// Sent to the panel as an action, without a button.
	EXPECT_TRUE(menu->Action(nullptr, "reset_achievements"));
	EXPECT_FALSE(achievements->IsComplete(id.c_str()));
	EXPECT_EQ(nullptr, gGame);
}

TEST_F(MainMenuTest, OtherActions)
{
	StartMenus();
	UIPanel *menu = ShowPanel("main");

	ASSERT_TRUE(Click(menu->GetElement<UIElement>("credits_button")));
	// Real credits: every library and font the game is made with, each with its licence.
	ASSERT_TRUE(IsShown("credits"));
	UIElement *text = gUI->GetPanel("credits", false)->GetElement<UIElement>("credits");
	ASSERT_NE(nullptr, text);
	const std::string credits = text->GetText();
	// "SDL2," is searched with its comma, since a bare "SDL2" would already be found inside
	// "SDL2_ttf".
	for (const char *name : { "SDL2,", "SDL2_ttf", "SDL2_mixer", "PhysFS", "RapidXML", "libstrophe", "Andika",
		 "Open Sans (Apache License 2.0)", "Quicksand", "Lato", "SIL Open Font License 1.1" }) {
		EXPECT_NE(credits.find(name), std::string::npos) << name;
	}
	gUI->HidePanel(gUI->GetPanel("credits", false));

	ASSERT_TRUE(Click(menu->GetElement<UIElement>("scores_button")));
	EXPECT_TRUE(IsShown("scores"));
	gUI->HidePanel(gUI->GetPanel("scores"));

	// Drops quit events queued earlier, so that the one counted below comes from this click.
	SDL_FlushEvent(SDL_QUIT);
	ASSERT_TRUE(Click(menu->GetElement<UIElement>("quit_button")));
	// Peeking leaves the event in the queue, which is why it is flushed afterwards.
	EXPECT_EQ(1, SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT));
	SDL_FlushEvent(SDL_QUIT);

	// Without a service the network actions do nothing but keep the menu up.
	EXPECT_TRUE(menu->Action(nullptr, "network"));
	EXPECT_TRUE(IsShown("main"));

	// Asked of the delegate directly to get its own answer: a capitalised "Solo" is refused just
	// like an unknown word.
	EXPECT_FALSE(menu->GetDelegate()->OnAction(nullptr, "Solo"));
	EXPECT_FALSE(menu->GetDelegate()->OnAction(nullptr, "nothing"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(events.empty());
}

// Sets up the pictures before StartMenus makes gUI, so none can have been loaded from the archive
// by then.
class MainMenuPictureTest : public MainMenuFixture
{
protected:
	void SetUp() override
	{
		MainMenuFixture::SetUp();
		// Pictures of one colour each, found before the archive's, so the screen tells which shows.
		WriteBMP("Images/tileset_junior.bmp", 240, 150, 0xFF0000);
		WriteBMP("Images/tileset_original.bmp", 240, 150, 0x00FF00);
		WriteBMP("Images/tileset_advanced.bmp", 240, 150, 0x0000FF);
	}

	// Draws a frame and reads the pixel in the middle of the picture. The menu must be on show,
	// and the scale must be 1, as StartMenus leaves it, because PixelAt takes logical coordinates.
	Uint32 PictureColor()
	{
		UIElement *picture = gUI->GetPanel("main")->GetElement<UIElement>("tileset");
		DrawFrame();
		return PixelAt(picture->X() + picture->Width() / 2, picture->Y() + picture->Height() / 2);
	}
};

TEST_F(MainMenuPictureTest, ShowsTheChosenTileSetEachTimeTheMenuShows)
{
	StartMenus();
	ShowPanel("main");
	EXPECT_EQ(0xFF0000u, PictureColor()) << "no preference: junior";

	gPrefs->SetString("Tileset", "advanced");
	EXPECT_EQ(0xFF0000u, PictureColor()) << "only a new show changes it";
	// Hidden and shown again, because the preference is read on showing and not while the menu is
	// up.
	gUI->HidePanel(gUI->GetPanel("main"));
	ShowPanel("main");
	EXPECT_EQ(0x0000FFu, PictureColor());

	// A set without a picture keeps the last one.
	gUI->HidePanel(gUI->GetPanel("main"));
	gPrefs->SetString("Tileset", "sandbox");
	ShowPanel("main");
	EXPECT_EQ(0x0000FFu, PictureColor());
}

class MainMenuTutorialTest : public MainMenuFixture
{
protected:
	// Loads the menu, without showing it, over the given tutorial list. The file has to be written
	// before GetPanel, which builds the buttons; capturing starts after StartMenus, so the reports
	// are those of loading the panel.
	UIPanel *LoadMenuWith(const char *tutorialXML)
	{
		WriteText("Game/tutorial.xml", tutorialXML);
		StartMenus();
		reports.reset(new CapturedReports());
		return gUI->GetPanel("main");
	}

	std::unique_ptr<CapturedReports> reports;
};

TEST_F(MainMenuTutorialTest, BuildsOneButtonPerTutorialStackedWithTheContainersSpacing)
{
	// Other is passed over without a report, and NAME and Text show that the case of attribute
	// names does not matter.
	UIPanel *panel = LoadMenuWith(
		"<Tutorials>"
		"<Tutorial name='first' text='One'/><Other name='x' text='y'/>"
		"<Tutorial NAME='second' Text='Two'/><Tutorial name='third' text='Three'/>"
		"</Tutorials>");
	ASSERT_NE(nullptr, panel);
	MainPanelDelegate *menu = static_cast<MainPanelDelegate *>(panel->GetDelegate());
	UIContainer *container = panel->GetElement<UIContainer>("tutorials");
	const int spacing = container->GetSpacing();
	// With a spacing of 0 the positions below would also fit a layout that ignores it.
	ASSERT_LT(0, spacing);

	const char *const texts[] = { "One", "Two", "Three" };
	const char *const actions[] = { "tutorial_first", "tutorial_second", "tutorial_third" };
	ASSERT_EQ(3, menu->GetTutorialButtonCount());
	ASSERT_EQ(3u, container->GetChildren().length());
	const int height = menu->GetTutorialButton(0)->Height();
	for (int i = 0; i < 3; ++i) {
		SCOPED_TRACE(i);
		UIDialogButton *button = menu->GetTutorialButton(i);
		ASSERT_NE(nullptr, button);
		EXPECT_EQ(container->GetChildren()[(unsigned)i], button);
		EXPECT_STREQ(texts[i], button->GetText());
		EXPECT_STREQ(actions[i], button->GetAction());
		EXPECT_EQ(DRAWLEVEL_POPUP, button->GetDrawLevel());
		// With spacing 10 and height 40 the buttons start 10, 60 and 110 below the container's
		// top. The last ends at 150, and two more spacings make the container 170 high.
		EXPECT_EQ(container->Y() + spacing + i * (height + spacing), button->Y());
	}
	EXPECT_EQ(3 * (spacing + height) + 2 * spacing, container->Height());
	EXPECT_TRUE(reports->All().empty());
}

TEST_F(MainMenuTutorialTest, ReportsWhatItCannotBuildAndKeepsTheMenu)
{
	struct Case
	{
		const char *label;
		const char *xml;
		std::vector<std::string> reported;
		// Counts slots, the empty ones included.
		int buttons;
	};
	const Case cases[] = {
		{ "incomplete nodes leave their slot empty",
			"<Tutorials><Tutorial name='a'/><Tutorial name='b' text='B'/><Tutorial text='C'/></Tutorials>",
			{ "A Tutorial node is missing 'name' or 'text' attribute in tutorial.xml",
				"A Tutorial node is missing 'name' or 'text' attribute in tutorial.xml" },
			3 },
		{ "unreadable file", "<Tutorials><Tutorial",
			{ "Couldn't load 'Game/tutorial.xml'", "Failed to load Button Data for tutorial." }, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		UIPanel *panel = LoadMenuWith(c.xml);
		ASSERT_NE(nullptr, panel);
		MainPanelDelegate *menu = static_cast<MainPanelDelegate *>(panel->GetDelegate());
		EXPECT_EQ(c.reported, reports->All());
		EXPECT_EQ(c.buttons, menu->GetTutorialButtonCount());
		if (c.buttons == 3) {
			// A skipped node keeps its place as a null slot, so an index still matches the node's
			// position in the file, and callers must check for null.
			EXPECT_EQ(nullptr, menu->GetTutorialButton(0));
			ASSERT_NE(nullptr, menu->GetTutorialButton(1));
			EXPECT_STREQ("tutorial_b", menu->GetTutorialButton(1)->GetAction());
			EXPECT_EQ(nullptr, menu->GetTutorialButton(2));
		}
		EXPECT_NE(nullptr, panel->GetElement<UIElement>("solo_button"));
		// Ends the capture before the next one begins; reset(new ...) alone would make the new
		// object before deleting the old.
		reports.reset();
		TearDown();
		SetUp();
	}
}

TEST_F(MainMenuTutorialTest, MissingContainerIsReported)
{
	// Found before the archive's panel file. It has no "tutorials" element, while the tutorial
	// list itself is good, so the reports come from the missing container.
	WriteText("UI/main.xml", "<Panel delegate='MainPanel' fullscreen='false'><elements/></Panel>");
	UIPanel *panel = LoadMenuWith("<Tutorials><Tutorial name='a' text='A'/></Tutorials>");
	ASSERT_NE(nullptr, panel);
	EXPECT_EQ((std::vector<std::string>{ "Missing tutorial area in main.xml", "Failed to load Button Data for tutorial." }),
		reports->All());
}

TEST_F(MainMenuTest, TutorialButtonsStartTheirTutorial)
{
	StartMenus();
	UIPanel *panel = ShowPanel("main");
	MainPanelDelegate *menu = static_cast<MainPanelDelegate *>(panel->GetDelegate());
	// Uses the archive's own tutorial list, which must offer at least one tutorial.
	ASSERT_LT(0, menu->GetTutorialButtonCount());
	UIDialogButton *button = menu->GetTutorialButton(0);
	ASSERT_NE(nullptr, button);
	ASSERT_TRUE(Click(button));

	ASSERT_NE(nullptr, gGame);
	EXPECT_EQ(GameKind::Tutorial, gGame->GetKind());
	// Rewinding the recorded game tells the screen about the board; opening it comes last.
	ASSERT_FALSE(events.empty());
	EXPECT_EQ(GameEvent::Opened, events.back());
	EXPECT_EQ(1, std::count(events.begin(), events.end(), GameEvent::Opened));
	// No game was current, so there was none to close.
	EXPECT_EQ(0, std::count(events.begin(), events.end(), GameEvent::Closed));
	TutorialController *tutorial = GetTutorialController(gGame);
	EXPECT_LT(0, tutorial->GetStepCount());
	EXPECT_EQ(0, tutorial->GetCurrentStep());
	// Rewound to the empty board, with the recorded moves still to come.
	EXPECT_LT(0, gGame->GetBoard().GetHistory()->GetMoveCount());
	EXPECT_GT(0, gGame->GetBoard().GetHistory()->GetPosition());
}

TEST_F(MainMenuTest, ATutorialThatCannotBeLoadedLeavesNoGameAndSaysSo)
{
	StartMenus();
	UIPanel *panel = ShowPanel("main");
	// No button offers this name, so the action is sent directly. It counts as handled although
	// loading fails, and the message quotes the part after "tutorial_".
	EXPECT_TRUE(panel->Action(nullptr, "tutorial_nosuch"));
	EXPECT_EQ(nullptr, gGame);
	EXPECT_TRUE(events.empty());
	EXPECT_EQ("Couldn't load tutorial 'nosuch'", MessageShown());
	EXPECT_TRUE(IsShown("main"));
}

}
