/*
 * Checks the behaviour shared by UI elements: text and font, colours, images, click handling,
 * bound preferences and drawing. Tests load elements from XML and read results back at three
 * depths: the element's getters, the record of text renders kept by the test UI, and pixels of the
 * drawn screen. Counting renders shows when text is rendered anew, while the pixel tests show what
 * a frame contains. Actions reach the panel's recorder as "labels:" followed by the action name.
 */
#include "WidgetTestUI.h"

#include "screenlib/UIClickCallback.h"

class WidgetElementTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		panel = MakePanel("labels", "<Panel/>");
		panel->SetDelegate(new ActionRecorder(panel, &ui->actions), true);
	}

	// The logical size of text in the test font.
	static void TextSize(const char *text, int size, int *w, int *h)
	{
		TTF_Font *font = TTF_OpenFont(kTestFontPath, size);
		// ASSERT_NE returns from the function without a value, so this helper has to be void and
		// hand its results back through the pointers.
		ASSERT_NE(font, nullptr);
		TTF_SizeUTF8(font, text, w, h);
		TTF_CloseFont(font);
	}

	UIPanel *panel = nullptr;
};

TEST_F(WidgetElementTest, LabelTakesTheSizeOfItsTextOrWrapsAtItsWidth)
{
	UIElement *label = LoadElement(panel, "<Label font='Sans:16' text='Hello there'/>");
	ASSERT_NE(label, nullptr);
	int w, h;
	TextSize("Hello there", 16, &w, &h);
	// With no size in the XML, the element and its text area both take the measured size of the
	// text.
	EXPECT_EQ(label->Width(), w);
	EXPECT_EQ(label->Height(), h);
	EXPECT_EQ(label->GetTextArea()->Width(), w);
	// A wrap width of 0 means the text was rendered on one line, without a limit.
	EXPECT_EQ(ui->textCalls.back().wrapWidth, 0);

	const char *longText = "A line of text far too long for two hundred pixels";
	UIElement *wrapped = LoadElement(panel,
		"<Label font='Sans:16' text='A line of text far too long for two hundred pixels'><size w='200'/></Label>");
	ASSERT_NE(wrapped, nullptr);
	TextSize(longText, 16, &w, &h);
	EXPECT_EQ(ui->textCalls.back().wrapWidth, 200);
	EXPECT_EQ(wrapped->Width(), 200);
	// h is the height of the text on a single line, so a greater height shows that it wrapped.
	EXPECT_GT(wrapped->Height(), h);
	// The text area takes the width of the rendered lines, which may be less than the 200 they
	// were wrapped at.
	EXPECT_LE(wrapped->GetTextArea()->Width(), 200);
}

TEST_F(WidgetElementTest, TextIsRenderedOnlyWhenItChanges)
{
	UIElement *label = LoadElement(panel, "<Label font='Sans:12' text='One'/>");
	ASSERT_NE(label, nullptr);
	// Loading has already rendered the text, so later counts are compared with this number and not
	// with 0.
	size_t renders = ui->textCalls.size();
	// A copy at another address: SetText must compare the characters, not the pointers.
	std::string same = "One";
	label->SetText(same.c_str());
	// The element's own pointer is passed back in, which must neither render again nor spoil the
	// text.
	label->SetText(label->GetText());
	EXPECT_EQ(ui->textCalls.size(), renders);

	// Drawing never renders text.
	DrawOnly(panel);
	DrawOnly(panel);
	EXPECT_EQ(ui->textCalls.size(), renders);

	label->SetText("Two");
	EXPECT_EQ(ui->textCalls.size(), renders + 1);
	EXPECT_EQ(ui->textCalls.back().text, "Two");

	// No text: nothing rendered, and the automatic width goes to 0.
	label->SetText(nullptr);
	// The absence of text is kept as null and not turned into an empty string.
	EXPECT_EQ(label->GetText(), nullptr);
	EXPECT_EQ(label->GetDrawEngine()->GetTextTexture(), nullptr);
	EXPECT_EQ(label->Width(), 0);
	EXPECT_EQ(ui->textCalls.size(), renders + 1);
}

TEST_F(WidgetElementTest, FontSpecificationsSetNameSizeAndStyle)
{
	// Each case starts from Serif, 12, italic. A valid specification replaces only the parts it
	// names, and an invalid one must leave all three as they were, even if its name part is fine.
	// Style words are accepted in either case, and a size may be hexadecimal: 0x10 is 16.
	const struct {
		const char *fontSpec;
		bool valid;
		const char *name;
		int size;
		UIFontStyle style;
	} cases[] = {
		{ "Sans:24:BOLD", true, "Sans", 24, UIFONT_BOLD },
		{ "Serif:10:italic", true, "Serif", 10, UIFONT_ITALIC },
		{ "Sans:0x10:Underline", true, "Sans", 16, UIFONT_UNDERLINE },
		{ "Sans:30", true, "Sans", 30, UIFONT_ITALIC },   // style kept
		{ "Mono", true, "Mono", 12, UIFONT_ITALIC },      // only the name changes
		{ "Sans:0", false, "Serif", 12, UIFONT_ITALIC },
		{ "Sans:big", false, "Serif", 12, UIFONT_ITALIC },
		{ "Sans:-4", false, "Serif", 12, UIFONT_ITALIC },
		{ "Sans:12:HEAVY", false, "Serif", 12, UIFONT_ITALIC },
		{ "Sans:12:", false, "Serif", 12, UIFONT_ITALIC },
	};
	for (const auto &c : cases) {
		// A new element for each case, so that nothing a former case set can carry over.
		UIElement element(panel, "", new UIDrawEngine);
		element.SetFont("Serif", 12, UIFONT_ITALIC);
		EXPECT_EQ(element.SetFont(c.fontSpec), c.valid) << c.fontSpec;
		EXPECT_STREQ(element.GetFontName(), c.name) << c.fontSpec;
		EXPECT_EQ(element.GetFontSize(), c.size) << c.fontSpec;
		EXPECT_EQ(element.GetFontStyle(), c.style) << c.fontSpec;
	}

	// A bare name needs a size already set.
	UIElement fresh(panel, "", new UIDrawEngine);
	// The same form of specification succeeded for "Mono" above because a size of 12 was set
	// there; here it fails and must not store the name either.
	EXPECT_FALSE(fresh.SetFont("Sans"));
	EXPECT_EQ(fresh.GetFontName(), nullptr);
}

TEST_F(WidgetElementTest, BrokenAttributesFailTheElementWithTheirWarning)
{
	const struct {
		const char *xml;
		const char *warning;
	} cases[] = {
		{ "<Label font='Sans:0' text='x'/>", "Warning: Couldn't parse font 'Sans:0'" },
		{ "<Label font='Sans:12:HEAVY'/>", "Warning: Couldn't parse font 'Sans:12:HEAVY'" },
		{ "<Label font='Sans'/>", "Warning: Couldn't parse font 'Sans'" },
		{ "<Area image='nothing'/>", "Warning: Couldn't load image 'nothing'" },
		{ "<Area background='nothing'/>", "Warning: Couldn't load background 'nothing'" },
		{ "<Label><TextArea><anchor anchor='nobody'/></TextArea></Label>", "Warning: Couldn't load TextArea" },
		{ "<Area><ImageArea><anchor anchor='nobody'/></ImageArea></Area>", "Warning: Couldn't load ImageArea" },
		{ "<Container layout='diagonal'/>", "Warning: Unknown layout type 'diagonal'" },
		{ "<Button normal_image='nothing'/>", "Warning: Couldn't load image 'nothing'" },
	};
	for (const auto &c : cases) {
		// Emptied for each case, so that a warning found below was logged by this element.
		log.clear();
		EXPECT_EQ(LoadElement(panel, c.xml), nullptr) << c.xml;
		EXPECT_TRUE(Logged(c.warning)) << c.xml << " logged " << (log.empty() ? "nothing" : log.back());
		// lastError holds the message without its prefix, so adding the prefix must give the
		// logged line.
		EXPECT_EQ("Warning: " + lastError, c.warning) << c.xml;
	}
	// An element that fails to load must not stay behind in the panel: after all the cases it has
	// no children.
	EXPECT_EQ(panel->GetChildren().length(), 0u);
}

TEST_F(WidgetElementTest, ReadsColoursShadowAndActions)
{
	UIElement *element = LoadElement(panel,
		"<Label name='title' border='true' fill='1' action='go' actionPressed='down' actionReleased='up'>"
		"<fillColor r='16' g='32' b='48'/><color r='255' g='0'/><disabledColor g='0' b='0'/>"
		"<TextShadow offset='2,1'><color r='0' g='0' b='64'/></TextShadow></Label>");
	ASSERT_NE(element, nullptr);
	EXPECT_STREQ(element->GetName(), "title");
	EXPECT_TRUE(element->HasBorder());
	EXPECT_TRUE(element->IsFilled());
	// Colours are packed as alpha, red, green, blue with full alpha: 16, 32, 48 become 10, 20, 30
	// in hexadecimal.
	EXPECT_EQ(element->GetFillColor(), 0xFF102030u);
	// A component left out counts as 255: blue is missing here, and red is missing in the disabled
	// colour below.
	EXPECT_EQ(element->GetColor(), 0xFFFF00FFu);
	EXPECT_EQ(element->GetDisabledColor(), 0xFFFF0000u);
	EXPECT_EQ(element->GetTextShadowColor(), 0xFF000040u);
	int dx, dy;
	EXPECT_TRUE(element->GetTextShadowOffset(&dx, &dy));
	EXPECT_EQ(dx, 2);
	EXPECT_EQ(dy, 1);
	EXPECT_STREQ(element->GetAction(), "go");
	EXPECT_STREQ(element->GetActionPressed(), "down");
	EXPECT_STREQ(element->GetActionReleased(), "up");

	// An offset without a comma does not fail the element; it only leaves it without a shadow
	// offset.
	UIElement *noComma = LoadElement(panel, "<Label><TextShadow offset='2'/></Label>");
	ASSERT_NE(noComma, nullptr);
	EXPECT_FALSE(noComma->GetTextShadowOffset(&dx, &dy));
	// dx and dy still held 2 and 1 from the first element, so the zeros prove that a failed call
	// writes them too.
	EXPECT_EQ(dx, 0);
	EXPECT_EQ(dy, 0);
}

TEST_F(WidgetElementTest, NodeOverridesItsTemplateFieldByField)
{
	// The templates have to be loaded before an element that names one.
	ASSERT_TRUE(ui->LoadTemplates("WidgetTemplates.xml"));
	UIElement *label = LoadElement(panel, "<Label template='Caption' text='Mine'><color r='0' g='255' b='0'/></Label>");
	ASSERT_NE(label, nullptr);
	// The font comes from the template, whereas text and colour come from the node and win over
	// it.
	EXPECT_STREQ(label->GetFontName(), "Sans");
	EXPECT_EQ(label->GetFontSize(), 14);
	EXPECT_EQ(label->GetFontStyle(), UIFONT_BOLD);
	EXPECT_STREQ(label->GetText(), "Mine");
	EXPECT_EQ(label->GetColor(), 0xFF00FF00u);
	// The last render must already use the merged values, not the template's text or colour.
	EXPECT_EQ(ui->textCalls.back().text, "Mine");
	EXPECT_EQ(ui->textCalls.back().color, 0xFF00FF00u);
	EXPECT_EQ(ui->textCalls.back().style, UIFONT_BOLD);
}

TEST_F(WidgetElementTest, ClickReportsItsThreeActionsAndCallsBack)
{
	struct Counter {
		void Clicked(void *param) { ++*static_cast<int *>(param); }
	} counter;
	int clicks = 0;

	UIElement *element = LoadElement(panel,
		"<Area action='go' actionPressed='down' actionReleased='up'><size w='50' h='20'/>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='10' y='10'/></Area>");
	ASSERT_NE(element, nullptr);
	ui->ShowPanel(panel);

	// Not clickable yet: nothing happens.
	Click(20, 20);
	EXPECT_TRUE(ui->actions.empty());

	// Setting a callback is also what makes the element clickable; the same click did nothing
	// before.
	element->SetClickCallback(new UIObjectClickCallback<Counter>(&counter, &Counter::Clicked, &clicks));
	EXPECT_TRUE(element->IsClickable());
	Click(20, 20);
	// The press reports "down"; the release inside reports "up" first and then the click's own
	// action.
	EXPECT_EQ(ui->actions, (std::vector<std::string>{ "labels:down", "labels:up", "labels:go" }));
	EXPECT_EQ(clicks, 1);

	// Pressed inside, dragged out, released outside: released but not clicked; the release is
	// consumed all the same.
	ui->actions.clear();
	// The element covers x 10 to 59 and y 10 to 29, so (59, 29) is its last pixel and x 60 is
	// already outside.
	EXPECT_TRUE(ui->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 59, 29)));
	EXPECT_TRUE(element->IsMousePressed());
	// Leaving the element does not consume the motion, although the press is still pending.
	EXPECT_FALSE(ui->HandleEvent(Mouse(SDL_MOUSEMOTION, 60, 29)));
	EXPECT_FALSE(element->IsMouseInside());
	// Far outside the element, yet it takes this event because the press began on it.
	EXPECT_TRUE(ui->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 100)));
	EXPECT_EQ(ui->actions, (std::vector<std::string>{ "labels:down", "labels:up" }));
	EXPECT_EQ(clicks, 1);

	// A release with no press before it, and the right button, are not ours.
	EXPECT_FALSE(ui->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 20, 20)));
	EXPECT_FALSE(ui->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_BUTTON_RIGHT)));
	EXPECT_TRUE(ui->HandleEvent(Mouse(SDL_MOUSEMOTION, 20, 20)));
}

TEST_F(WidgetElementTest, DisabledTextIsRenderedInTheDisabledColour)
{
	UIElement *label = LoadElement(panel,
		"<Label font='Sans:12' text='Grey'><color r='10' g='20' b='30'/></Label>");
	ASSERT_NE(label, nullptr);
	// 10, 20 and 30 are 0A, 14 and 1E in hexadecimal.
	EXPECT_EQ(ui->textCalls.back().color, 0xFF0A141Eu);

	// Set on the panel, not the label: the state reaches the child and renders its text again at
	// once.
	panel->SetDisabled(true);
	EXPECT_TRUE(label->IsDisabled());
	EXPECT_EQ(ui->textCalls.back().color, 0xFF808080u);
	// The colour of the other state changes nothing visible.
	size_t renders = ui->textCalls.size();
	label->SetColor(0xFF00FF00);
	EXPECT_EQ(ui->textCalls.size(), renders);
	// This is the colour in use while disabled, so it takes effect immediately.
	label->SetDisabledColor(0xFF404040);
	EXPECT_EQ(ui->textCalls.back().color, 0xFF404040u);

	panel->SetDisabled(false);
	// The green set while the label was disabled was kept and shows now.
	EXPECT_EQ(ui->textCalls.back().color, 0xFF00FF00u);

	// A new colour re-renders the text as it was, though the width became explicit since: the
	// text area keeps the size of the text it shows.
	UIElement *wide = LoadElement(panel, "<Label font='Sans:12' text='Some words here'/>");
	ASSERT_NE(wide, nullptr);
	UIArea *area = wide->GetTextArea();
	const int textWidth = area->Width();
	// Narrower than the text, so wrapping at the new width would change the texture; the disabling
	// below must not cause that.
	wide->SetWidth(30);
	wide->SetDisabled(true);
	// A change of colour repeats the render with the wrap width of the original one, 0, and not
	// with the present width of 30.
	EXPECT_EQ(ui->textCalls.back().wrapWidth, 0);
	EXPECT_EQ(wide->GetDrawEngine()->GetTextTexture()->LogicalWidth(), textWidth);
	EXPECT_EQ(area->Width(), textWidth);
	wide->SetText("Other words");
	EXPECT_EQ(ui->textCalls.back().wrapWidth, 30) << "a new text wraps at the width it has now";
}

TEST_F(WidgetElementTest, BoundTextIsReadAndWrittenWithThePanel)
{
	// Stored before the panel is shown, since showing is when bound elements read their value.
	prefs->SetString("Player0", "Ada", false);
	UIElement *name = LoadElement(panel, "<Label font='Sans:12' text='nobody' bindText='Player0'/>");
	UIElement *other = LoadElement(panel, "<Label font='Sans:12' text='keep' bindText='Missing'/>");
	ASSERT_NE(name, nullptr);
	ASSERT_NE(other, nullptr);
	ui->ShowPanel(panel);
	EXPECT_STREQ(name->GetText(), "Ada");
	// There is no stored value under this name, so the text from the XML stays.
	EXPECT_STREQ(other->GetText(), "keep");

	name->SetText("Grace");
	ui->HidePanel(panel);
	EXPECT_STREQ(prefs->GetString("Player0"), "Grace");
	// Hiding writes each bound text, so a preference that did not exist is created from the loaded
	// text.
	EXPECT_STREQ(prefs->GetString("Missing"), "keep");
	EXPECT_FALSE(prefs->IsChanged()) << "the panel saves the prefs when hidden";
	EXPECT_NE(fileSystem.ReadFile("widget_prefs.txt").find("Player0=Grace\r\n"), std::string::npos);
}

TEST_F(WidgetElementTest, ImageSizesTheElementOrFillsAnExplicitSize)
{
	// The test's image names give the size: '40x30' loads as a picture 40 wide and 30 high, and
	// the element takes that size.
	UIElement *image = LoadElement(panel, "<Area image='40x30'/>");
	ASSERT_NE(image, nullptr);
	EXPECT_EQ(image->Width(), 40);
	EXPECT_EQ(image->Height(), 30);
	EXPECT_EQ(image->GetImageArea()->Width(), 40);
	EXPECT_EQ(image->GetImageArea()->X(), image->X());

	UIElement *sized = LoadElement(panel, "<Area image='40x30'><size w='100' h='50'/></Area>");
	ASSERT_NE(sized, nullptr);
	// With an explicit size the image area covers the whole element and follows it when it is
	// resized below.
	EXPECT_EQ(sized->GetImageArea()->Width(), 100);
	EXPECT_EQ(sized->GetImageArea()->Height(), 50);
	sized->SetSize(120, 60);
	EXPECT_EQ(sized->GetImageArea()->Width(), 120);
	EXPECT_EQ(sized->GetImageArea()->Height(), 60);
	EXPECT_EQ(sized->GetImageArea()->Y(), sized->Y());

	// Replacing the image gives the old one back; a missing name changes nothing.
	UITexture *first = image->GetImage();
	EXPECT_TRUE(image->SetImage("20x10"));
	EXPECT_EQ(ui->live.count(first), 0u);
	UITexture *second = image->GetImage();
	// A name that fails to load must leave the present image in place, so it may not be given up
	// before the new one is there.
	EXPECT_FALSE(image->SetImage("missing"));
	EXPECT_EQ(image->GetImage(), second);
}

TEST_F(WidgetElementTest, DrawsFillBackgroundBorderAndImageInOrder)
{
	UIElement *element = LoadElement(panel,
		"<Area fill='true' border='true' image='4x4'><size w='20' h='20'/>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='10' y='10'/>"
		"<fillColor r='0' g='0' b='255'/><color r='255' g='0' b='0'/>"
		"<ImageArea><size w='4' h='4'/></ImageArea></Area>");
	ASSERT_NE(element, nullptr);
	DrawOnly(panel);
	// The element covers 10 to 29 in both directions, so (10, 10) and (29, 29) are opposite
	// corners of the frame and (30, 30) is just outside.
	EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);   // frame
	EXPECT_EQ(Pixel(29, 29), 0xFFFF0000u);
	EXPECT_EQ(Pixel(12, 12), 0xFF0000FFu);   // fill
	// A 4-pixel image centred in 20 pixels starts at 10 + (20 - 4) / 2 = 18, so (19, 19) lies in
	// it and (12, 12) shows only the fill.
	EXPECT_EQ(Pixel(19, 19), 0xFF808080u);   // image, centred
	EXPECT_EQ(Pixel(30, 30), 0xFF000000u);

	element->SetDisabled(true);
	DrawOnly(panel);
	EXPECT_EQ(Pixel(10, 10), 0xFF808080u) << "a disabled frame uses the disabled colour";

	// Elements of another draw level are not drawn at this one.
	element->SetDrawLevel(DRAWLEVEL_POPUP);
	// Without clearing, pixels of the frame before would remain and hide whether this Draw call
	// left the element out.
	screen->Clear();
	panel->Draw(DRAWLEVEL_NORMAL);
	EXPECT_EQ(Pixel(12, 12), 0xFF000000u);
}

TEST_F(WidgetElementTest, LineAndRectangleEnginesDrawInTheElementColour)
{
	UIElement *line = LoadElement(panel,
		"<Line><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/>"
		"<color r='0' g='255' b='0'/><fillColor r='255' g='0' b='0'/></Line>");
	UIElement *outline = LoadElement(panel,
		"<Rectangle><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='20'/></Rectangle>");
	UIElement *filled = LoadElement(panel,
		"<Rectangle fill='1'><size w='10' h='10'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='40'/>"
		"<fillColor r='255' g='0' b='0'/></Rectangle>");
	ASSERT_TRUE(line && outline && filled);
	DrawOnly(panel);
	// The line runs from the top left to the bottom right corner: (0, 0) and (9, 9) are on it, (9,
	// 0) is not. It is green, so fillColor is not used.
	EXPECT_EQ(Pixel(0, 0), 0xFF00FF00u);
	EXPECT_EQ(Pixel(9, 9), 0xFF00FF00u);
	EXPECT_EQ(Pixel(9, 0), 0xFF000000u);
	EXPECT_EQ(Pixel(20, 0), 0xFFFFFFFFu);
	// Inside the unfilled rectangle the black background shows; only its edge is drawn, in the
	// default white.
	EXPECT_EQ(Pixel(25, 5), 0xFF000000u);
	EXPECT_EQ(Pixel(45, 5), 0xFFFFFFFFu) << "a filled rectangle uses color, not fillColor";
}

// A shadowed text is drawn twice: the shadow in the shadow colour, then the text in its own
// colour, unchanged by the shadow's colour modulation, frame after frame.
TEST_F(WidgetElementTest, ShadowedTextKeepsItsOwnColour)
{
	// The offset moves the shadow 60 pixels down, clear of the text, so that the two can be
	// sampled separately.
	UIElement *label = LoadElement(panel,
		"<Label font='Sans:40' text='W'><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/>"
		"<color r='128' g='128' b='128'/><TextShadow offset='0,60'><color r='0' g='0' b='255'/></TextShadow></Label>");
	ASSERT_NE(label, nullptr);
	// The second frame matters: colour modulation left over from the shadow would tint the text
	// only once it is drawn again.
	for (int frame = 0; frame < 2; ++frame) {
		DrawOnly(panel);
		Uint32 brightestText = 0, brightestShadow = 0;
		for (int y = 0; y < label->Height(); ++y) {
			for (int x = 0; x < label->Width(); ++x) {
				// Smoothed edges are darker than the colour itself, so the brightest pixel stands
				// for the full colour. The mask drops the alpha byte.
				brightestText = SDL_max(brightestText, Pixel(x, y) & 0xFFFFFF);
				brightestShadow = SDL_max(brightestShadow, Pixel(x, y + 60) & 0xFFFFFF);
			}
		}
		EXPECT_EQ(brightestText, 0x808080u) << "frame " << frame;
		// The shadow colour multiplies the text already rendered in grey: blue is 255 * 128 / 255
		// = 128, or 80 in hexadecimal, and red and green become 0.
		EXPECT_EQ(brightestShadow, 0x000080u) << "frame " << frame;
	}
}
