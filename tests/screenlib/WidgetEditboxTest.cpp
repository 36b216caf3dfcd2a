/*
 * Drives edit boxes with synthetic text, key and mouse events and checks their buffer, selection
 * and focus. The fixture puts three boxes and a label into one panel; showing the panel focuses
 * the first box and selects its text, which is the starting state of most typing tests. Focus is
 * exclusive among the boxes, so tests compare the state of all three at once. Text bound to a
 * preference is stored when the panel is hidden.
 */
#include "WidgetTestUI.h"

class WidgetEditboxTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		panel = MakePanel("form", "<Panel/>");
		ASSERT_NE(panel, nullptr);
		const char *const boxes[] = {
			"<Editbox font='Sans:12' text='first' bindText='Player0'><size w='100' h='20'/>"
			"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/></Editbox>",
			"<Label font='Sans:12' text='between'/>",
			"<Editbox font='Sans:12' numeric='true' maxLen='2'><size w='100' h='20'/>"
			"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' y='30'/></Editbox>",
			"<Editbox font='Sans:12'><size w='100' h='20'/>"
			"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' y='60'/></Editbox>",
		};
		for (const char *xml : boxes) {
			ASSERT_NE(LoadElement(panel, xml), nullptr) << xml;
		}
		const array<UIBaseElement *> &children = panel->GetChildren();
		// The indices follow the order of the XML above. Index 1 is the label, which also stands
		// between two boxes in the Tab order and must be skipped.
		name = static_cast<UIElementEditbox *>(children[0]);
		number = static_cast<UIElementEditbox *>(children[2]);
		last = static_cast<UIElementEditbox *>(children[3]);
	}

	void Type(const char *text)
	{
		// Sends one event per character, as a keyboard would. Each event must be consumed by the
		// focused box, even when the character is rejected.
		for (const char *p = text; *p; ++p) {
			char one[2] = { *p, '\0' };
			EXPECT_TRUE(ui->HandleEvent(Text(one)));
		}
	}

	// In the fixed order name, number, last, which the expected vectors in the tests follow.
	std::vector<bool> Focus() const { return { name->HasFocus(), number->HasFocus(), last->HasFocus() }; }

	UIPanel *panel = nullptr;
	UIElementEditbox *name = nullptr;
	UIElementEditbox *number = nullptr;
	UIElementEditbox *last = nullptr;
};

TEST_F(WidgetEditboxTest, ShowingThePanelFocusesTheFirstBoxWithItsTextSelected)
{
	ui->ShowPanel(panel);
	EXPECT_EQ(Focus(), (std::vector<bool>{ true, false, false }));
	EXPECT_TRUE(name->IsHighlighted());
	EXPECT_TRUE(SDL_IsTextInputActive());

	// The first typed character replaces the whole selected text; the next ones are appended.
	Type("Bo");
	EXPECT_STREQ(name->GetText(), "Bo");
	// The qualified call reads the base class's text, which is what gets displayed, instead of the
	// box's own edit buffer.
	EXPECT_STREQ(name->UIElement::GetText(), "Bo") << "the displayed text follows the buffer";
	EXPECT_FALSE(name->IsHighlighted());

	ui->HidePanel(panel);
	EXPECT_EQ(Focus(), (std::vector<bool>{ false, false, false }));
	EXPECT_FALSE(SDL_IsTextInputActive());
	EXPECT_STREQ(prefs->GetString("Player0"), "Bo");
}

TEST_F(WidgetEditboxTest, BackspaceClearsASelectionOrRemovesTheLastCharacter)
{
	ui->ShowPanel(panel);
	// The loaded text "first" is still selected after showing, so a single Backspace removes all
	// of it.
	ui->HandleEvent(Key(SDL_KEYUP, SDLK_BACKSPACE));
	EXPECT_STREQ(name->GetText(), "");
	Type("abc");
	EXPECT_TRUE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_BACKSPACE)));
	EXPECT_STREQ(name->GetText(), "ab");
	// Delete acts like Backspace here: it takes the last character, "ab" to "a".
	EXPECT_TRUE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_DELETE)));
	EXPECT_STREQ(name->GetText(), "a");
	// This one empties the box, so that the next press meets no text at all.
	ui->HandleEvent(Key(SDL_KEYUP, SDLK_BACKSPACE));
	EXPECT_TRUE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_BACKSPACE))) << "consumed on an empty box too";
	EXPECT_STREQ(name->GetText(), "");

	name->SetText("again");
	// Selected explicitly, since setting the text is not what this case relies on for a selection.
	name->SetHighlight(true);
	ui->HandleEvent(Key(SDL_KEYUP, SDLK_DELETE));
	EXPECT_STREQ(name->GetText(), "");
}

TEST_F(WidgetEditboxTest, NumericBoxTakesDigitsUpToItsMaximumLength)
{
	ui->ShowPanel(panel);
	// Focusing this box takes the focus from the first one, which got it when the panel was shown.
	number->SetFocus(true);
	EXPECT_EQ(Focus(), (std::vector<bool>{ false, true, false }));
	const struct {
		const char *typed;
		const char *text;
	} steps[] = {
		{ "a", "" },       // rejected, and the selection stays
		{ "4", "4" },
		{ "x 2", "42" },
		{ "7", "42" },     // beyond maxLen
	};
	// The steps build on one another: in "x 2" the x and the space are dropped and the 2 joins the
	// earlier 4 to make "42".
	for (const auto &s : steps) {
		Type(s.typed);
		EXPECT_STREQ(number->GetText(), s.text) << s.typed;
	}

	last->SetFocus(true);
	Type("Hi there!~");
	// Sent directly and not through Type(), which would split the two-byte character into separate
	// events and also demand that each event is consumed.
	ui->HandleEvent(Text("\t"));
	ui->HandleEvent(Text("\xC3\xA9"));
	ui->HandleEvent(Text("\x7F"));
	EXPECT_STREQ(last->GetText(), "Hi there!~") << "printable ASCII only";
}

TEST_F(WidgetEditboxTest, MaximumLengthCutsTextSetLater)
{
	ui->ShowPanel(panel);
	EXPECT_EQ(number->GetMaxLen(), 2);
	number->SetText("12345");
	EXPECT_STREQ(number->GetText(), "12");

	last->SetText("abcdef");
	// Raising the limit leaves the text alone; only a limit shorter than the text cuts it.
	last->SetMaxLen(10);
	EXPECT_STREQ(last->GetText(), "abcdef");
	last->SetMaxLen(3);
	EXPECT_STREQ(last->GetText(), "abc");
	EXPECT_STREQ(last->UIElement::GetText(), "abc");
	// A negative limit becomes 0, and 0 is a real limit: the typed "z" below adds nothing.
	last->SetMaxLen(-5);
	EXPECT_EQ(last->GetMaxLen(), 0);
	EXPECT_STREQ(last->GetText(), "");
	last->SetFocus(true);
	Type("z");
	EXPECT_STREQ(last->GetText(), "");

	last->SetText(nullptr);
	EXPECT_STREQ(last->GetText(), "");
	// The argument points into the box's own buffer, so SetText must not destroy its source before
	// it has copied it.
	name->SetText(name->GetText());
	EXPECT_STREQ(name->GetText(), "first");
}

TEST_F(WidgetEditboxTest, TabMovesTheFocusForwardAndWrapsAround)
{
	ui->ShowPanel(panel);
	// Starting from the first box: number, then last, then back round to name.
	const std::vector<bool> order[] = {
		{ false, true, false },
		{ false, false, true },
		{ true, false, false },
	};
	for (const auto &expected : order) {
		EXPECT_TRUE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_TAB)));
		EXPECT_EQ(Focus(), expected);
	}
	EXPECT_TRUE(name->IsHighlighted()) << "a box that gains the focus selects its text";
	EXPECT_TRUE(SDL_IsTextInputActive());
}

TEST_F(WidgetEditboxTest, ClickTogglesTheFocusAndTakesItFromTheOtherBoxes)
{
	ui->ShowPanel(panel);
	// The numeric box covers y 30 to 49, so this click lands in it; the same click again gives the
	// focus up without passing it on.
	Click(10, 35);
	EXPECT_EQ(Focus(), (std::vector<bool>{ false, true, false }));
	Click(10, 35);
	EXPECT_EQ(Focus(), (std::vector<bool>{ false, false, false }));
	EXPECT_FALSE(SDL_IsTextInputActive());
	// Unfocused, typing reaches nobody.
	EXPECT_FALSE(ui->HandleEvent(Text("q")));
}

TEST_F(WidgetEditboxTest, OnlyBoxAmongItsSiblingsKeepsTheFocusOnTab)
{
	// The box sits alone in an Area, so the search for the next box among its siblings comes back
	// to itself.
	UIElement *group = LoadElement(panel, "<Area><elements><Editbox><size w='10' h='10'/></Editbox></elements></Area>");
	ASSERT_NE(group, nullptr);
	UIElementEditbox *alone = static_cast<UIElementEditbox *>(group->GetChildren()[0]);
	alone->SetFocus(true);
	// Cleared first, so that a selection made by FocusNext() would show in the last check.
	alone->SetHighlight(false);
	alone->FocusNext();
	EXPECT_TRUE(alone->HasFocus());
	// Nothing is selected again: the next key goes on writing the text, it does not replace it.
	EXPECT_FALSE(alone->IsHighlighted());
}

TEST_F(WidgetEditboxTest, EditboxIsNotAButton)
{
	EXPECT_TRUE(name->IsA(UIElementEditbox::GetType()));
	EXPECT_TRUE(name->IsA(UIElement::GetType()));
	EXPECT_TRUE(name->IsA(UIBaseElement::GetType()));
	// IsA follows the chain of base classes, and the button class is not in it.
	EXPECT_FALSE(name->IsA(UIElementButton::GetType()));
	EXPECT_EQ(panel->GetElement<UIElementButton>(""), nullptr);
}
