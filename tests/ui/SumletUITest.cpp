/*
 * Checks what gUI loads, renders, builds and shows: pictures found by resolution and density,
 * cached text renderings, panels, delegates and elements made by name, and the message box. A test
 * on pictures or fonts writes its files first and then calls StartUI with the resolution suffixes
 * and screen scale it needs, so that gUI looks things up among known files. Sharing and caching
 * are judged by comparing SDL texture pointers, and which file was read by the width of the
 * picture. The tests share the globals gUI and gScreen: a change of scale goes to gScreen and
 * takes effect on what is already loaded through gUI->Relayout(). What a test takes from gUI it
 * gives back by the matching Free call while that UI still exists; the one text that outlives its
 * UI is deleted directly.
 */
#include "tests/ui/GameUITest.h"

#include "game/ui/BlankDialogDelegate.h"
#include "game/ui/GameOverDialogDelegate.h"
#include "game/ui/GamePanelDelegate.h"
#include "game/ui/MainPanelDelegate.h"
#include "game/ui/NetworkNotificationDelegate.h"
#include "game/ui/ScoresDialogDelegate.h"
#include "game/ui/SumletDialog.h"
#include "game/ui/SwapDialogDelegate.h"
#include "game/ui/TilesetSelectDialogDelegate.h"
#include "screenlib/UIContainer.h"
#include "screenlib/UIDialogButton.h"
#include "screenlib/UIElementCheckbox.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIElementRadioGroup.h"
#include "screenlib/UITexture.h"
#include "utils/ReportError.h"

#include <string>

namespace {

// Each instance is a plain function, so a table can hold one per delegate class. A null delegate
// gives false, so a name the factory doesn't know fails the same check as a wrong class.
template <class Delegate>
bool IsDelegate(UIPanelDelegate *delegate)
{
	return dynamic_cast<Delegate *>(delegate) != nullptr;
}

using ImageLookUpTest = GameUITest;

// Each file a different width, so the picture tells which file was loaded.
struct StarFile
{
	const char *path;
	int width;
};
// In the order of the search on a screen scale above 1: the scaled picture, then the plain one, of
// the first resolution and then of the next. The present flags of the cases below run parallel to
// this array.
const StarFile kStars[] = {
	{ "Images_p1/star@2x.bmp", 10 },
	{ "Images_p1/star.bmp", 11 },
	{ "Images_p2/star@2x.bmp", 12 },
	{ "Images_p2/star.bmp", 13 },
};

TEST_F(ImageLookUpTest, TriesEachResolutionWithTheScaledPictureFirst)
{
	struct Case
	{
		const char *label;
		// Which of kStars exist, by the same index.
		bool present[4];
		float screenScale;
		// Index into the resolution list given to StartUI, where the search begins: 1 starts at
		// "_p2".
		int chosen;
		int width;		// of the picture found; 0 for none
		float scale;
	};
	const Case cases[] = {
		{ "all there", { true, true, true, true }, 2.0f, 0, 10, 2.0f },
		{ "plain before the next resolution", { false, true, true, true }, 2.0f, 0, 11, 1.0f },
		{ "next resolution's scaled picture", { false, false, true, true }, 2.0f, 0, 12, 2.0f },
		{ "next resolution's plain picture", { false, false, false, true }, 2.0f, 0, 13, 1.0f },
		{ "scale 1 skips the scaled pictures", { true, true, true, true }, 1.0f, 0, 11, 1.0f },
		{ "any scale above 1 takes the 2x pictures", { true, true, true, true }, 1.25f, 0, 10, 2.0f },
		{ "earlier resolutions are not searched", { true, true, true, true }, 2.0f, 1, 12, 2.0f },
		{ "nothing there", { false, false, false, false }, 2.0f, 0, 0, 0.0f },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.label);
		for (int i = 0; i < 4; ++i) {
			// The files of the case before are still there, so each is removed before the ones
			// this case wants are written.
			PHYSFS_delete(kStars[i].path);
			if (c.present[i]) {
				WriteBMP(kStars[i].path, kStars[i].width, 4, 0xFFFFFF);
			}
		}
		StartUI({ "_p1", "_p2" }, c.screenScale, c.chosen);
		UITexture *star = gUI->LoadImage("star");
		// Failure has two signs, a null result and a message that gives the plain name, without
		// folder, suffix or extension.
		if (c.width == 0) {
			EXPECT_EQ(nullptr, star);
			EXPECT_STREQ("Couldn't find image star", gUI->GetError());
		} else {
			ASSERT_NE(nullptr, star);
			EXPECT_EQ(c.width, star->Width());
			EXPECT_FLOAT_EQ(c.scale, star->Scale());
			EXPECT_FALSE(star->IsSliced());
			gUI->FreeImage(star);
		}
		// Each case needs its own screen scale and starting resolution, which are given when the
		// UI is made, so the UI goes at the end of each round and the next StartUI makes another.
		delete gUI;
		gUI = nullptr;
	}
}

// A third of the width is the border: 300 / 3 = 100 and 90 / 3 = 30. The border counts texture
// pixels, so the 600 pixel picture for scale 2 gives 200.
TEST_F(ImageLookUpTest, DialogButtonsAndBackgroundsAreSlicedByAThirdOfTheirWidth)
{
	WriteBMP("Images_t/dialog_button_ok.bmp", 300, 30, 0x808080);
	// The capitals show that the dialog button prefix is recognised in any case.
	WriteBMP("Images_t/Dialog_Button_Big@2x.bmp", 600, 60, 0x808080);
	WriteBMP("Images_t/panel.bmp", 90, 90, 0x808080);
	// The same size as panel.bmp, so that only the name and the way of loading can make the
	// difference in slicing.
	WriteBMP("Images_t/plain.bmp", 90, 90, 0x808080);
	StartUI({ "_t" }, 2.0f);

	UITexture *ok = gUI->LoadImage("dialog_button_ok");
	ASSERT_NE(nullptr, ok);
	EXPECT_TRUE(ok->IsSliced());
	EXPECT_EQ(100, ok->SliceBorder());
	// 300 logical units drawn with twice the pixels: still a border of 100 units.
	UITexture *big = gUI->LoadImage("Dialog_Button_Big");
	ASSERT_NE(nullptr, big);
	EXPECT_EQ(200, big->SliceBorder());
	UITexture *panel = gUI->LoadBackground("panel");
	ASSERT_NE(nullptr, panel);
	EXPECT_EQ(30, panel->SliceBorder());
	// SDL reads this hint when a texture is created, so the value in force after LoadBackground
	// decides how the pictures loaded next are smoothed.
	EXPECT_STREQ("best", SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY));
	UITexture *plain = gUI->LoadImage("plain");
	ASSERT_NE(nullptr, plain);
	EXPECT_FALSE(plain->IsSliced());
	EXPECT_EQ(nullptr, gUI->LoadBackground("missing"));

	gUI->FreeImage(ok);
	gUI->FreeImage(big);
	gUI->FreeBackground(panel);
	gUI->FreeImage(plain);
}

// The widths tell the files apart: 30 for the plain picture, 60 for the scaled one and, later, 12
// for the rewritten plain one.
TEST_F(ImageLookUpTest, ImagesOfOnePictureShareItsTextureWhileAnyIsOut)
{
	WriteBMP("Images_t/button.bmp", 30, 30, 0x808080);
	WriteBMP("Images_t/button@2x.bmp", 60, 60, 0x808080);
	StartUI({ "_t" }, 1.0f);
	UITexture *first = gUI->LoadImage("button");
	UITexture *second = gUI->LoadImage("button");
	UITexture *background = gUI->LoadBackground("button");
	ASSERT_TRUE(first && second && background);
	EXPECT_EQ(first->Texture(), second->Texture());
	EXPECT_NE(first->Texture(), background->Texture()) << "a background samples its own texture";

	// Both follow the density together.
	gScreen->SetScale(2.0f);
	// Relayout changes the UITexture objects in place, so the pointers held here stay valid and
	// only their texture, width and scale differ.
	EXPECT_TRUE(gUI->Relayout());
	EXPECT_EQ(60, first->Width());
	EXPECT_EQ(first->Texture(), second->Texture());
	gScreen->SetScale(1.0f);
	EXPECT_TRUE(gUI->Relayout());

	// The picture is read again only once no image of it is out.
	WriteBMP("Images_t/button.bmp", 12, 12, 0x808080);
	// The second image is still out, so the third joins its picture and is 30 wide although the
	// file now holds 12.
	gUI->FreeImage(first);
	UITexture *third = gUI->LoadImage("button");
	ASSERT_NE(nullptr, third);
	EXPECT_EQ(30, third->Width());
	EXPECT_EQ(30, second->Width());
	gUI->FreeImage(second);
	gUI->FreeImage(third);
	// The background of the same name is still out here, yet the file is read again: a background
	// does not keep the picture of the images alive.
	UITexture *fresh = gUI->LoadImage("button");
	ASSERT_NE(nullptr, fresh);
	EXPECT_EQ(12, fresh->Width());
	gUI->FreeImage(fresh);
	gUI->FreeBackground(background);
}

// Supplies a font named OnlyOtf, copied byte for byte from a system font into the game's own file
// tree. The machine running the tests must have that system font.
class TextTest : public GameUITest
{
protected:
	void SetUp() override
	{
		GameUITest::SetUp();
		// A font that is there only under the second name tried.
		SDL_RWops *font = SDL_RWFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb");
		// A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
		// font.
		ASSERT_NE(nullptr, font);
		Sint64 size = SDL_RWsize(font);
		std::string data((size_t)size, '\0');
		SDL_RWread(font, &data[0], 1, (size_t)size);
		SDL_RWclose(font);
		WriteText("Fonts/OnlyOtf.otf", data);
	}
};

TEST_F(TextTest, SameTextIsRenderedOnce)
{
	StartUI({ "" }, 1.0f);
	UITexture *first = gUI->CreateText("Hello", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFF102030);
	ASSERT_NE(nullptr, first) << gUI->GetError();
	// Kept only to compare addresses once the UITexture that held it is freed.
	SDL_Texture *rendered = first->Texture();
	gUI->FreeText(first);

	UITexture *again = gUI->CreateText("Hello", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFF102030);
	ASSERT_NE(nullptr, again);
	EXPECT_EQ(rendered, again->Texture());
	// Freeing the first UITexture left the cached texture usable.
	EXPECT_EQ(0, SDL_QueryTexture(again->Texture(), nullptr, nullptr, nullptr, nullptr));

	// Any difference in what is drawn is another rendering.
	UITexture *others[] = {
		gUI->CreateText("Hello!", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFF102030),
		gUI->CreateText("Hello", "OnlyOtf", 21, 0, UIFONT_NORMAL, 0xFF102030),
		gUI->CreateText("Hello", "OnlyOtf", 20, 0, UIFONT_BOLD, 0xFF102030),
		gUI->CreateText("Hello", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFF102031),
	};
	// The text in again stays out during this loop. Its texture is therefore alive, and a new
	// rendering can't get the same address by chance.
	for (UITexture *other : others) {
		ASSERT_NE(nullptr, other);
		EXPECT_NE(rendered, other->Texture());
		gUI->FreeText(other);
	}
	gUI->FreeText(again);
	// A font is opened once, and set to each size asked for.
	TTF_Font *font = gUI->GetFont("OnlyOtf", 20);
	ASSERT_NE(nullptr, font);
	// Taken now because the next GetFont call resizes this very TTF_Font. Whoever holds the
	// pointer has the size last asked for, so a size must be requested again before it is relied
	// on.
	const int height = TTF_FontHeight(font);
	EXPECT_EQ(font, gUI->GetFont("OnlyOtf", 21));
	EXPECT_GT(TTF_FontHeight(font), height);
	EXPECT_EQ(font, gUI->GetFont("OnlyOtf", 20));
	EXPECT_EQ(height, TTF_FontHeight(font));
}

// A text that changes (a score, a typed name, error messages naming what a damaged file holds)
// is a new rendering each time: once nothing shows them, they may not stay for the whole run. The
// fuzzer of the atlas file ran out of memory on the messages of a million broken files.
TEST_F(TextTest, RenderingsNothingShowsDoNotPileUp)
{
	StartUI({ "" }, 1.0f);
	UITexture *shown = gUI->CreateText("Shown", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	ASSERT_NE(nullptr, shown);
	// A thousand different texts, "0" to "999", each freed before the next is made, so none of
	// them is in use when the count is taken.
	for (int i = 0; i < 1000; ++i) {
		UITexture *text = gUI->CreateText(std::to_string(i).c_str(), "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFFFFFFFF);
		ASSERT_NE(nullptr, text);
		gUI->FreeText(text);
	}
	// A bound and not an exact count: some unused renderings may stay for reuse, as the test above
	// needs.
	EXPECT_LT(gUI->GetCachedTextCount(), 500u);
	// What is shown keeps its rendering, which a new use of the same text shares.
	EXPECT_EQ(0, SDL_QueryTexture(shown->Texture(), nullptr, nullptr, nullptr, nullptr));
	UITexture *again = gUI->CreateText("Shown", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	ASSERT_NE(nullptr, again);
	EXPECT_EQ(shown->Texture(), again->Texture());
	gUI->FreeText(again);
	gUI->FreeText(shown);
}

TEST_F(TextTest, TextIsRenderedAtTheScreenScale)
{
	StartUI({ "" }, 2.0f);
	// Size 10 on a screen of scale 2 is rendered at 10 * 2 = 20 pixels, the size the second UI
	// asks for directly.
	UITexture *text = gUI->CreateText("Wide", "OnlyOtf", 10, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	ASSERT_NE(nullptr, text);
	EXPECT_FLOAT_EQ(2.0f, text->Scale());
	UITexture *single = nullptr;
	{
		// The same text at twice the size, unscaled, is the same rendering.
		delete gUI;
		StartUI({ "" }, 1.0f);
		single = gUI->CreateText("Wide", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFFFFFFFF);
		ASSERT_NE(nullptr, single);
	}
	EXPECT_EQ(text->Width(), single->Width());
	EXPECT_EQ(text->Width() / 2, text->LogicalWidth());
	// This text came from the UI deleted above, while gUI now points to another, so it is not
	// handed to gUI->FreeText. Only its sizes were read since then.
	delete text;
	gUI->FreeText(single);
}

TEST_F(TextTest, AScaleChangeMakesShownTextsAndPicturesAgainForTheNewDensity)
{
	WriteBMP("Images/star.bmp", 4, 4, 0xFFFFFF);
	WriteBMP("Images/star@2x.bmp", 8, 8, 0xFFFFFF);
	StartUI({ "" }, 1.0f);
	UITexture *text = gUI->CreateText("Wide", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	UITexture *star = gUI->LoadImage("star");
	ASSERT_NE(nullptr, text);
	ASSERT_NE(nullptr, star);
	const int logicalWidth = text->LogicalWidth();
	EXPECT_EQ(4, star->Width());

	// As on a window moved to a screen of twice the density.
	gScreen->SetScale(2.0f);
	EXPECT_TRUE(gUI->Relayout());
	EXPECT_FLOAT_EQ(2.0f, text->Scale());
	UITexture *fresh = gUI->CreateText("Wide", "OnlyOtf", 20, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	ASSERT_NE(nullptr, fresh);
	// Rendered from the glyphs at 40 pixels: what a new text at this scale gets.
	EXPECT_EQ(fresh->Texture(), text->Texture());
	// Glyph widths are rounded to whole pixels, so the text at 40 pixels need not be exactly twice
	// as wide as at 20. Half of it may differ from the old width by one unit.
	EXPECT_NEAR(logicalWidth, text->LogicalWidth(), 1);
	EXPECT_EQ(8, star->Width());
	EXPECT_FLOAT_EQ(2.0f, star->Scale());
	EXPECT_EQ(4, star->LogicalWidth());
	gUI->FreeText(fresh);

	gScreen->SetScale(1.0f);
	EXPECT_TRUE(gUI->Relayout());
	EXPECT_FLOAT_EQ(1.0f, text->Scale());
	// Exact this time, since the text is back at 20 pixels, where the first width was measured.
	EXPECT_EQ(logicalWidth, text->LogicalWidth());
	EXPECT_EQ(4, star->Width());
	gUI->FreeText(text);
	gUI->FreeImage(star);
}

TEST_F(TextTest, EachFontFileIsReadOnce)
{
	StartUI({ "" }, 1.0f);
	UITexture *small = gUI->CreateText("Hi", "OnlyOtf", 12, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	ASSERT_NE(nullptr, small) << gUI->GetError();
	gUI->FreeText(small);
	// Further sizes and texts come from the bytes read at the first use, not from the file.
	ASSERT_TRUE(PHYSFS_delete("Fonts/OnlyOtf.otf"));
	UITexture *larger = gUI->CreateText("Hi there", "OnlyOtf", 30, 0, UIFONT_NORMAL, 0xFFFFFFFF);
	ASSERT_NE(nullptr, larger) << gUI->GetError();
	EXPECT_GT(larger->Height(), 30);
	gUI->FreeText(larger);
}

TEST_F(TextTest, MissingFontFails)
{
	StartUI({ "" }, 2.0f);
	EXPECT_EQ(nullptr, gUI->CreateText("Hi", "NoSuchFont", 12, 0, UIFONT_NORMAL, 0xFFFFFFFF));
	// The message gives the size in pixels after scaling, 12 * 2 = 24, and ends in a line break.
	EXPECT_STREQ("Couldn't find font NoSuchFont size 24\n", gUI->GetError());
	EXPECT_EQ(nullptr, gUI->GetFont("NoSuchFont", 24));
}

using FactoryTest = GameUITest;

// Names are tried in mixed case, and an unknown one must give null. The plain panel and the dialog
// made first serve as owners for the delegates and elements that follow.
TEST_F(FactoryTest, ElementsPanelsAndDelegatesByNameInAnyCase)
{
	StartUI();
	UIPanel *panel = gUI->CreatePanel("panel", "p");
	ASSERT_NE(nullptr, panel);
	EXPECT_FALSE(panel->IsA(UIDialog::GetType()));
	UIPanel *dialog = gUI->CreatePanel("DIALOG", "d");
	ASSERT_NE(nullptr, dialog);
	// The name for dialogs yields the game's own SumletDialog, not just the general UIDialog.
	EXPECT_TRUE(dialog->IsA(SumletDialog::GetType()));
	EXPECT_EQ(nullptr, gUI->CreatePanel("Window", "w"));
	EXPECT_EQ(nullptr, gUI->CreateDelegate(panel, "NoSuchDelegate"));

	struct DelegateCase
	{
		const char *name;
		bool (*made)(UIPanelDelegate *delegate);
		// Whether the delegate is made for the dialog or for the plain panel.
		bool dialog;
	};
	const DelegateCase delegates[] = {
		{ "mainpanel", IsDelegate<MainPanelDelegate>, false },
		{ "gamepanel", IsDelegate<GamePanelDelegate>, false },
		{ "BLANKDIALOG", IsDelegate<BlankDialogDelegate>, true },
		{ "swapDialog", IsDelegate<SwapDialogDelegate>, true },
		{ "gameoverdialog", IsDelegate<GameOverDialogDelegate>, true },
		{ "scoresdialog", IsDelegate<ScoresDialogDelegate>, true },
		{ "tilesetselectdialog", IsDelegate<TilesetSelectDialogDelegate>, true },
		{ "networknotification", IsDelegate<NetworkNotificationDelegate>, false },
	};
	for (const DelegateCase &c : delegates) {
		UIPanelDelegate *delegate = gUI->CreateDelegate(c.dialog ? dialog : panel, c.name);
		EXPECT_TRUE(c.made(delegate)) << c.name;
		// A delegate made this way is not handed over to the panel here, so the test deletes it,
		// as it does the elements below.
		delete delegate;
	}

	struct Case
	{
		const char *typeName;
		int type;
	};
	const Case cases[] = {
		{ "label", UIElement::GetType() },
		{ "CONTAINER", UIContainer::GetType() },
		{ "DialogContainer", UIContainer::GetType() },
		{ "dialogbutton", UIDialogButton::GetType() },
		{ "DialogCheckbox", UIElementCheckbox::GetType() },
		{ "DialogRadioGroup", UIElementRadioGroup::GetType() },
		{ "DialogEditbox", UIElementEditbox::GetType() },
	};
	for (const Case &c : cases) {
		UIBaseElement *element = gUI->CreateElement(panel, c.typeName, "");
		ASSERT_NE(nullptr, element) << c.typeName;
		EXPECT_TRUE(element->IsA(c.type)) << c.typeName;
		delete element;
	}
	// Only the dialog flavours of these exist.
	EXPECT_EQ(nullptr, gUI->CreateElement(panel, "RadioGroup", ""));
	EXPECT_EQ(nullptr, gUI->CreateElement(panel, "Editbox", ""));
}

// The "message" dialog of the game's data.
class MessageBoxTest : public GameUITest
{
protected:
	void SetUp() override
	{
		GameUITest::SetUp();
		StartUI();
		message = gUI->GetPanel<UIDialog>("message", true);
		ASSERT_NE(nullptr, message);
	}

	// Returns null for an unknown name after recording a failure that gives the name. It uses
	// EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
	UIElement *Element(const char *name)
	{
		UIElement *element = message->GetElement<UIElement>(name);
		EXPECT_NE(nullptr, element) << name;
		return element;
	}

	UIDialog *message = nullptr;
};

TEST_F(MessageBoxTest, ShowsTheButtonsThatHaveLabels)
{
	// After the text come pairs of a label and an action, one pair per button. A null action
	// leaves the button without one, and a button whose pair is left out is hidden.
	ShowMessage("Leave the game?", "Cancel", nullptr, "Leave", "leave_game");
	ASSERT_TRUE(gUI->IsPanelShown(message));
	EXPECT_STREQ("Leave the game?", Element("message")->GetText());
	EXPECT_STREQ("Cancel", Element("button1")->GetText());
	EXPECT_EQ(nullptr, Element("button1")->GetAction());
	EXPECT_TRUE(Element("button2")->IsShown());
	EXPECT_STREQ("leave_game", Element("button2")->GetAction());
	EXPECT_FALSE(Element("button3")->IsShown());

	// A second box replaces the first, hiding the buttons it doesn't label.
	ShowMessage("Saved.", "Okay");
	EXPECT_TRUE(gUI->IsPanelShown(message));
	EXPECT_STREQ("Saved.", Element("message")->GetText());
	// The action must go as well as the label, or "leave_game" of the first box would linger on
	// the hidden button.
	EXPECT_EQ(nullptr, Element("button2")->GetAction());
	EXPECT_FALSE(Element("button2")->IsShown());
	EXPECT_FALSE(Element("button3")->IsShown());
	// Both calls used the one message panel, so nothing is stacked beneath it.
	EXPECT_EQ(1u, gUI->GetVisiblePanels().length());

	HideMessage();
	EXPECT_FALSE(gUI->IsPanelShown(message));
}

TEST_F(MessageBoxTest, ALongTextMakesTheBoxTallerAndAShortOneAsTheFileMadeIt)
{
	ShowMessage("Saved.", "Okay");
	// Measured with a text that fits, this is the height the box must come back to at the end of
	// the test.
	const int fileHeight = message->Height();
	std::string longText;
	for (int i = 0; i < 12; ++i) {
		longText += "A sentence long enough to take most of a line in the box. ";
	}
	ShowMessage(longText.c_str(), "Okay");
	UIElement *text = Element("message");
	UIElement *button = Element("button1");
	EXPECT_GT(message->Height(), fileHeight);
	EXPECT_LE(text->Y() + text->Height(), button->Y()) << "the text ends above the buttons";
	EXPECT_LE(button->Y() + button->Height(), message->Y() + message->Height()) << "the buttons stay in the box";
	ShowMessage("Saved.", "Okay");
	// Fails if a height were worked out from that of the last showing, since the box would then
	// stay tall.
	EXPECT_EQ(fileHeight, message->Height());
}

TEST_F(MessageBoxTest, ReportErrorShowsItsTextWithOkay)
{
	// The arguments are formatted as by printf, and the line break at the end, meant for the log,
	// does not reach the box.
	ReportError("Couldn't save %s\n", "solo.sumlet");
	ASSERT_TRUE(gUI->IsPanelShown(message));
	EXPECT_STREQ("Couldn't save solo.sumlet", Element("message")->GetText());
	EXPECT_STREQ("Okay", Element("button1")->GetText());
	EXPECT_FALSE(Element("button2")->IsShown());
}

TEST_F(MessageBoxTest, AButtonClosesTheBoxAndTheBoxCanBeShownAgain)
{
	ShowMessage("One", "A", nullptr, "B");
	UIDialogButton *button = message->GetElement<UIDialogButton>("button2");
	ASSERT_NE(nullptr, button);
	button->OnClick();
	EXPECT_FALSE(gUI->IsPanelShown(message));
	// The status is the number of the button that closed the box, here button2.
	EXPECT_EQ(2, message->GetStatus());

	// Shown some other way, the box must not reach the record its last showing freed.
	gUI->ShowPanel(message);
	// The elements keep the last text, so the box shows "One" again without a new ShowMessage
	// call.
	EXPECT_STREQ("One", Element("message")->GetText());
	gUI->HidePanel(message);

	ShowMessage("Two", "C");
	EXPECT_STREQ("Two", Element("message")->GetText());
	EXPECT_STREQ("C", Element("button1")->GetText());
}

// Uses TEST and no fixture, so that no UI is made. It needs gUI to be null already, which the
// first assertion makes sure of before the calls that must get by without a UI.
TEST(MessageBoxWithoutUI, DoesNothing)
{
	ASSERT_EQ(nullptr, gUI);
	ShowMessage("Nobody sees this", "Okay");
	HideMessage();
	ReportError("Only logged\n");
}

}
