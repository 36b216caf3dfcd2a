/*
 * Drives the tile set dialog by clicks, actions and direct calls, and compares three views of the
 * choice: the radio group's value, the delegate's pending set and the description on show.
 * Choosing a set changes just these; saving hides the dialog, writes the preference and starts the
 * waiting game with the set. Several tests replace the dialog's file with a small one of their
 * own, which must be written before Start loads the panel. Start does not show the dialog, so a
 * test can still make gGame or begin capturing reports before showing it.
 */
#include "tests/ui/MainMenuFixture.h"

#include "game/model/TileSet.h"
#include "game/ui/TilesetSelectDialogDelegate.h"
#include "screenlib/UIElementRadioButton.h"
#include "screenlib/UIElementRadioGroup.h"
#include "tests/common/CapturedReports.h"

namespace {

// Holds pointers into the loaded dialog. They belong to gUI and dangle after TearDown, so Start
// must be called again after every TearDown and SetUp.
class TilesetSelectTest : public MainMenuFixture
{
protected:
	void Start()
	{
		StartMenus();
		dialog = gUI->GetPanel("tileset_select");
		ASSERT_NE(nullptr, dialog);
		chooser = static_cast<TilesetSelectDialogDelegate *>(dialog->GetDelegate());
		group = dialog->GetElement<UIElementRadioGroup>("tileset");
		// Not asserted like the group, because a test may use a dialog without a description;
		// Description() then gives "".
		description = dialog->GetElement<UIElement>("tileset_description");
		ASSERT_NE(nullptr, group);
	}

	std::string Description() { return description && description->GetText() ? description->GetText() : ""; }

	// Reads the description through a separate TileSet, for comparison with the label. It is
	// returned as a string of its own because the set is gone after the return.
	static std::string DescriptionOf(const char *name)
	{
		TileSet set;
		EXPECT_TRUE(set.LoadTexts(name));
		return set.GetDescription();
	}

	UIPanel *dialog = nullptr;
	TilesetSelectDialogDelegate *chooser = nullptr;
	UIElementRadioGroup *group = nullptr;
	UIElement *description = nullptr;
};

TEST_F(TilesetSelectTest, OpensOnThePreferredSetOrJuniorTheFirstTime)
{
	struct Case
	{
		// Null leaves the preference unset, which is the first-time case.
		const char *preference;
		const char *shown;
		int id;
	};
	const Case cases[] = {
		{ nullptr, "junior", 1 },
		{ "original", "original", 2 },
		{ "advanced", "advanced", 3 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.shown);
		if (c.preference) {
			gPrefs->SetString("Tileset", c.preference);
		}
		Start();
		gUI->ShowPanel(dialog);
		EXPECT_EQ(c.id, group->GetValue());
		EXPECT_TRUE(group->GetRadioButton(c.id)->IsChecked());
		EXPECT_STREQ(c.shown, chooser->GetPendingTileset());
		EXPECT_EQ(DescriptionOf(c.shown), Description());
		// Two empty texts would pass the comparison above, so this makes sure there is a text at
		// all.
		EXPECT_NE("", Description());
		TearDown();
		SetUp();
	}
}

TEST_F(TilesetSelectTest, TheChoiceIsRememberedAndStartsTheGame)
{
	Start();
	// A game without a tile set, waiting for this dialog's choice.
	gGame = new Game(GameKind::Solo);
	gUI->ShowPanel(dialog);

	// A click on a set's card, then on its radio button.
	ASSERT_TRUE(Click(dialog->GetElement<UIElement>("card_advanced")));
	EXPECT_STREQ("advanced", chooser->GetPendingTileset());
	EXPECT_EQ(DescriptionOf("advanced"), Description());
	ASSERT_TRUE(Click(group->GetRadioButton(2)));
	EXPECT_STREQ("original", chooser->GetPendingTileset());
	EXPECT_EQ(2, group->GetValue());
	EXPECT_FALSE(gGame->HasTileSet()) << "nothing starts before the choice is saved";

	// One click saves the choice, hides the dialog and starts the game, which the following checks
	// take in turn.
	ASSERT_TRUE(Click(dialog->GetElement<UIElement>("play_button")));
	EXPECT_FALSE(gUI->IsPanelShown(dialog));
	EXPECT_STREQ("original", gPrefs->GetString("Tileset"));
	EXPECT_FALSE(gPrefs->IsChanged()) << "the preferences were saved";
	// Reads the file itself, since the value in memory would be right even if nothing had been
	// written.
	EXPECT_NE(std::string::npos, fileSystem.ReadFile("prefs.txt").find("Tileset=original"));
	EXPECT_STREQ("original", gGame->GetTileSet().GetName());
	EXPECT_EQ(10, gGame->GetPlayer(0).GetTileCount());
}

// The chosen set's card stands in a frame, which follows the choice.
TEST_F(TilesetSelectTest, TheChosenCardIsFramed)
{
	Start();
	gUI->ShowPanel(dialog);
	UIElement *frame = dialog->GetElement<UIElement>("card_highlight");
	ASSERT_NE(nullptr, frame);
	// Junior is framed already when the dialog opens without a preference, so it does not come
	// first; this way every step has to move the frame.
	for (const char *set : { "advanced", "junior", "original" }) {
		SCOPED_TRACE(set);
		ASSERT_TRUE(dialog->Action(nullptr, (std::string("tileset_") + set).c_str()));
		UIElement *card = dialog->GetElement<UIElement>((std::string("card_") + set).c_str());
		ASSERT_NE(nullptr, card);
		EXPECT_TRUE(frame->IsShown());
		// The frame must stick out on both sides and share the card's centre. A card 200 wide at x
		// 100 fits a frame 220 wide at x 90: both centres are at 200, and the frame's right edge
		// at 310 lies beyond the card's at 300.
		EXPECT_LT(frame->X(), card->X());
		EXPECT_GT(frame->X() + frame->Width(), card->X() + card->Width());
		EXPECT_EQ(frame->X() + frame->Width() / 2, card->X() + card->Width() / 2);
		EXPECT_EQ(frame->Y() + frame->Height() / 2, card->Y() + card->Height() / 2);
	}
}

TEST_F(TilesetSelectTest, ActionsSelectByIdOrByName)
{
	Start();
	gUI->ShowPanel(dialog);
	// What follows "tileset_" may be a button's id or a set's name; 3 is the id of the button for
	// advanced.
	EXPECT_TRUE(dialog->Action(nullptr, "tileset_3"));
	EXPECT_STREQ("advanced", chooser->GetPendingTileset());
	EXPECT_TRUE(dialog->Action(nullptr, "tileset_original"));
	EXPECT_EQ(2, group->GetValue());
	EXPECT_STREQ("original", chooser->GetPendingTileset());
	// Without the underscore there is nothing to select, and "save" is not the whole of
	// "save_tileset", so the delegate refuses both.
	EXPECT_FALSE(chooser->OnAction(nullptr, "tileset"));
	EXPECT_FALSE(chooser->OnAction(nullptr, "save"));
}

TEST_F(TilesetSelectTest, ShowingASetLeavesTheGameInProgressAlone)
{
	Start();
	gGame = new Game(GameKind::Solo);
	ASSERT_TRUE(gGame->StartGame("junior"));
	// A copy of the symbol table, which is shared and not part of gGame. Loading another set's
	// symbols into it would change counts and scores under the running game.
	const SymbolTable before = SaveSymbolTable();
	const int operatorsLeft = gGame->GetTileSet().OperatorsLeft();

	gUI->ShowPanel(dialog);
	// Junior is the set in play, so a different one is chosen to make any overwriting visible.
	chooser->SelectTileset("advanced");

	const SymbolTable after = SaveSymbolTable();
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		EXPECT_EQ(before.entries[symbol].count, after.entries[symbol].count) << symbol;
		EXPECT_EQ(before.entries[symbol].score, after.entries[symbol].score) << symbol;
	}
	EXPECT_STREQ("junior", gGame->GetTileSet().GetName());
	EXPECT_EQ(operatorsLeft, gGame->GetTileSet().OperatorsLeft());
}

TEST_F(TilesetSelectTest, DebugAndSandboxAreNeverOffered)
{
	// Offers debug and sandbox between the ordinary sets, so hiding has to go by the button's name
	// and not by its id or place.
	WriteText("UI/tileset_select.xml",
		"<Dialog delegate='TilesetSelectDialog'><size w='400' h='300'/><elements>"
		"<DialogRadioGroup name='tileset'><elements>"
		"<DialogRadioButton name='tileset_junior' id='1' text='J'/>"
		"<DialogRadioButton name='tileset_debug' id='2' text='D'/>"
		"<DialogRadioButton name='tileset_original' id='3' text='O'/>"
		"<DialogRadioButton name='tileset_sandbox' id='4' text='S'/>"
		"</elements></DialogRadioGroup>"
		"<DialogLabel name='tileset_description'/>"
		"</elements></Dialog>");
	Start();
	gUI->ShowPanel(dialog);
	EXPECT_TRUE(group->GetRadioButton(1)->IsShown());
	EXPECT_FALSE(group->GetRadioButton(2)->IsShown());
	EXPECT_TRUE(group->GetRadioButton(3)->IsShown());
	EXPECT_FALSE(group->GetRadioButton(4)->IsShown());
}

// Two buttons for one set: marking one made its change handler show the set again, which marked
// the other, and so on until the stack ran out.
TEST_F(TilesetSelectTest, TwoButtonsForOneSetShowItOnce)
{
	// The buttons get sizes and anchors because they are clicked: rows 20 high start at 0, 30 and
	// 60, so the middle of each lies in no other row.
	WriteText("UI/tileset_select.xml",
		"<Dialog delegate='TilesetSelectDialog'><size w='400' h='300'/><elements>"
		"<DialogRadioGroup name='tileset'><elements>"
		"<DialogRadioButton name='tileset_junior' id='1' text='J'><size w='90' h='20'/>"
		"  <anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='0' y='0'/></DialogRadioButton>"
		"<DialogRadioButton name='tileset_junior' id='2' text='J again'><size w='90' h='20'/>"
		"  <anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='0' y='30'/></DialogRadioButton>"
		"<DialogRadioButton name='tileset_original' id='3' text='O'><size w='90' h='20'/>"
		"  <anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='0' y='60'/></DialogRadioButton>"
		"</elements></DialogRadioGroup>"
		"<DialogLabel name='tileset_description'/>"
		"</elements></Dialog>");
	Start();
	gUI->ShowPanel(dialog);
	// Both of the first two buttons match the preferred set, and the first of them is marked.
	EXPECT_EQ(1, group->GetValue());
	EXPECT_STREQ("junior", chooser->GetPendingTileset());
	ASSERT_TRUE(Click(group->GetRadioButton(2)));
	EXPECT_STREQ("junior", chooser->GetPendingTileset());
	// Leaving the doubled set must still work, for the pending set as well as the description.
	ASSERT_TRUE(Click(group->GetRadioButton(3)));
	EXPECT_STREQ("original", chooser->GetPendingTileset());
	EXPECT_EQ(DescriptionOf("original"), Description());
}

TEST_F(TilesetSelectTest, ASetThatCannotBeReadShowsNoDescriptionAndDoesNotStart)
{
	WriteText("UI/tileset_select.xml",
		"<Dialog delegate='TilesetSelectDialog'><elements>"
		"<DialogRadioGroup name='tileset'><elements>"
		"<DialogRadioButton name='tileset_junior' id='1' text='J'/>"
		"<DialogRadioButton name='tileset_gone' id='2' text='G'/>"
		"</elements></DialogRadioGroup>"
		"<DialogLabel name='tileset_description'/>"
		"</elements></Dialog>");
	gPrefs->SetString("Tileset", "gone");
	Start();
	gGame = new Game(GameKind::Hotseat);
	// Begins after Start, so it holds what showing and saving report, not what loading the dialog
	// reports.
	CapturedReports reports;
	gUI->ShowPanel(dialog);
	EXPECT_EQ(2, group->GetValue());
	EXPECT_STREQ("gone", chooser->GetPendingTileset());
	EXPECT_EQ("", Description());

	// The action counts as handled even though the set cannot be read and the game stays without
	// one.
	EXPECT_TRUE(dialog->Action(nullptr, "save_tileset"));
	EXPECT_FALSE(gGame->HasTileSet()) << "the dialog will come back";
	EXPECT_FALSE(reports.All().empty());

	// A preference that no button offers selects nothing, and saving then does nothing.
	TearDown();
	// The write directory is not renewed, so the dialog with the two buttons above is still in
	// use.
	SetUp();
	gPrefs->SetString("Tileset", "nosuch");
	Start();
	gGame = new Game(GameKind::Hotseat);
	gUI->ShowPanel(dialog);
	// -1 is the group's value while nothing is selected.
	EXPECT_EQ(-1, group->GetValue());
	EXPECT_EQ(nullptr, chooser->GetPendingTileset());
	EXPECT_TRUE(dialog->Action(nullptr, "save_tileset"));
	// With no pending set, saving must not overwrite the stored preference.
	EXPECT_STREQ("nosuch", gPrefs->GetString("Tileset"));
	EXPECT_FALSE(gGame->HasTileSet());
}

TEST_F(TilesetSelectTest, RadioButtonsMustNameTheirSet)
{
	WriteText("UI/tileset_select.xml",
		"<Dialog delegate='TilesetSelectDialog'><elements>"
		"<DialogRadioGroup name='tileset'><elements>"
		"<DialogRadioButton name='junior' id='1' text='J'/>"
		"</elements></DialogRadioGroup>"
		"</elements></Dialog>");
	Start();
	CapturedReports reports;
	// Calls the change handler directly with an id that no button has.
	chooser->OnTilesetChanged(nullptr, 7);
	EXPECT_EQ("Couldn't find tileset radiobutton with id 7", reports.Last());
	// Setting the value runs the same handler through the group. Button 1 exists this time, but
	// its name lacks the prefix from which the set's name is taken.
	group->SetValue(1);
	EXPECT_EQ("Tileset radiobutton \"junior\" doesn't start with tileset_", reports.Last());
	EXPECT_EQ(nullptr, chooser->GetPendingTileset());
}

}
