/*
 * Drives UIElementButton through a real UI manager and checks what a user would notice: which keys
 * click it, what it looks like in each state and what a click sets off. Key events go in through
 * ui->HandleEvent or the Press helper, and the results are read back from lists on the test UI:
 * the actions noted by the panel's ActionRecorder, the sounds played and the images loaded. Test
 * images are told apart by width alone, so a LogicalWidth of 6, 7, 8 or 9 tells which one the
 * button is showing.
 */
#include "WidgetTestUI.h"

class WidgetButtonTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		panel = MakePanel("buttons", "<Panel/>");
		// The recorder writes into the UI's own list, so a click on a button in this panel shows
		// up there as "buttons:clicked".
		panel->SetDelegate(new ActionRecorder(panel, &ui->actions), true);
		ui->ShowPanel(panel);
	}

	// The hotkey is pasted into a single-quoted XML attribute, so it must not contain a quote or
	// markup. Returns null when the button can't be loaded, as with a hotkey that doesn't parse.
	UIElementButton *MakeButton(const char *hotkey)
	{
		std::string xml = std::string("<Button action='clicked' hotkey='") + hotkey + "'><size w='10' h='10'/></Button>";
		return LoadElement<UIElementButton>(panel, Keep(xml));
	}
	// Copies the text into the fixture, so the returned pointer stays valid after the caller's
	// string is gone, until the test ends.
	const char *Keep(const std::string &text)
	{
		m_kept.push_back(text);
		return m_kept.back().c_str();
	}
	// Counts the actions of every button on the panel since the test began, so tests with several
	// presses compare against an earlier count.
	size_t Clicks() const { return ui->actions.size(); }

	UIPanel *panel = nullptr;

private:
	// A list, because a growing vector would move its strings, and a short string keeps its
	// characters inside itself.
	std::list<std::string> m_kept;
};

TEST_F(WidgetButtonTest, ParsesHotkeysWithModifierPrefixes)
{
	// Prefixes match in either case, but "any" only in lower case. A dash alone is the minus key
	// and "Keypad -" ends in one, so not every dash marks a prefix; a prefix with no key after it
	// is refused.
	const struct {
		const char *value;
		bool valid;
		SDL_Keycode key;
		Uint16 modifiers;
	} cases[] = {
		{ "F1", true, SDLK_F1, 0 },
		{ "CTRL-S", true, SDLK_s, KMOD_CTRL },
		{ "control-s", true, SDLK_s, KMOD_CTRL },
		{ "Alt-F4", true, SDLK_F4, KMOD_ALT },
		{ "SHIFT-Tab", true, SDLK_TAB, KMOD_SHIFT },
		{ "any", true, UIElementButton::HOTKEY_ANY, 0 },
		{ "CTRL-any", true, UIElementButton::HOTKEY_ANY, KMOD_CTRL },
		{ "Return", true, SDLK_RETURN, 0 },
		{ "-", true, SDLK_MINUS, 0 },
		{ "Keypad -", true, SDLK_KP_MINUS, 0 },
		{ "ANY", false, 0, 0 },
		{ "META-S", false, 0, 0 },
		{ "CTRL-", false, 0, 0 },
		{ "NoSuchKey", false, 0, 0 },
		{ "", false, 0, 0 },
	};
	for (const auto &c : cases) {
		// Start values that no row expects: they show that a successful parse writes both outputs
		// and a failed one leaves both untouched.
		SDL_Keycode key = 12345;
		Uint16 modifiers = 77;
		EXPECT_EQ(UIElementButton::ParseHotkey(c.value, &key, &modifiers), c.valid) << c.value;
		if (c.valid) {
			EXPECT_EQ(key, c.key) << c.value;
			EXPECT_EQ(modifiers, c.modifiers) << c.value;
		} else {
			EXPECT_EQ(key, 12345) << c.value;
			EXPECT_EQ(modifiers, 77) << c.value;
		}
	}

	EXPECT_EQ(MakeButton("META-S"), nullptr);
	EXPECT_EQ(lastError, "Couldn't interpret hotkey value 'META-S'");
}

TEST_F(WidgetButtonTest, ModifiedHotkeyClicksOnlyWithItsModifierOnRelease)
{
	UIElementButton *button = MakeButton("CTRL-S");
	ASSERT_NE(button, nullptr);

	// S alone presses the button but the release doesn't click; the press is released.
	EXPECT_TRUE(ui->HandleEvent(Key(SDL_KEYDOWN, SDLK_s)));
	EXPECT_EQ(button->GetImageState(), UIElementButton::STATE_PRESSED);
	EXPECT_EQ(button->GetTextOffsetX(), 1);
	EXPECT_TRUE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_s)));
	EXPECT_EQ(Clicks(), 0u);
	EXPECT_FALSE(button->IsMousePressed());
	EXPECT_EQ(button->GetImageState(), UIElementButton::STATE_NORMAL);
	EXPECT_EQ(button->GetTextOffsetX(), 0);
	// A stray release of S alone, with no press, isn't taken.
	EXPECT_FALSE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_s)));

	// Either Control key counts, and only the release is checked.
	Press(SDLK_s, KMOD_LCTRL);
	EXPECT_EQ(Clicks(), 1u);
	ui->HandleEvent(Key(SDL_KEYDOWN, SDLK_s));
	// KMOD_CTRL is the mask of both Control bits, so the right key alone matches, and Num Lock
	// being on doesn't get in the way.
	ui->HandleEvent(Key(SDL_KEYUP, SDLK_s, KMOD_RCTRL | KMOD_NUM));
	EXPECT_EQ(Clicks(), 2u);
	// Another key with Control is not the hotkey.
	Press(SDLK_d, KMOD_LCTRL);
	EXPECT_EQ(Clicks(), 2u);
}

TEST_F(WidgetButtonTest, AnyHotkeyClicksOnEveryKeyButTheModifiers)
{
	UIElementButton *button = MakeButton("any");
	ASSERT_NE(button, nullptr);
	const SDL_Keycode clicking[] = { SDLK_a, SDLK_SPACE, SDLK_F5, SDLK_ESCAPE, SDLK_KP_ENTER };
	const SDL_Keycode ignored[] = { SDLK_LCTRL, SDLK_LSHIFT, SDLK_LALT, SDLK_LGUI, SDLK_RCTRL, SDLK_RSHIFT,
		SDLK_RALT, SDLK_RGUI };
	for (SDL_Keycode key : clicking) {
		size_t before = Clicks();
		// Shift is held here, yet each key still clicks: a hotkey of "any" without a prefix
		// doesn't ask for the modifiers to be up.
		Press(key, KMOD_SHIFT);
		EXPECT_EQ(Clicks(), before + 1) << SDL_GetKeyName(key);
	}
	for (SDL_Keycode key : ignored) {
		size_t before = Clicks();
		Press(key);
		EXPECT_EQ(Clicks(), before) << SDL_GetKeyName(key);
	}
}

TEST_F(WidgetButtonTest, DisabledOrHotkeylessButtonsIgnoreKeys)
{
	UIElementButton *button = LoadElement<UIElementButton>(panel, "<Button action='clicked'/>");
	ASSERT_NE(button, nullptr);
	// Key code 0 is SDLK_UNKNOWN; a button without a hotkey must not take it for a match.
	EXPECT_FALSE(button->IsHotkey(0));
	EXPECT_FALSE(button->IsHotkey(SDLK_a));
	Press(SDLK_a);
	EXPECT_EQ(Clicks(), 0u);

	button->SetHotkey(SDLK_a);
	button->SetDisabled(true);
	Press(SDLK_a);
	EXPECT_EQ(Clicks(), 0u);
	button->SetDisabled(false);
	Press(SDLK_a);
	EXPECT_EQ(Clicks(), 1u);

	// The key went down for something else, which enabled the button: its release isn't a click.
	button->SetDisabled(true);
	ui->HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
	button->SetDisabled(false);
	EXPECT_FALSE(ui->HandleEvent(Key(SDL_KEYUP, SDLK_a)));
	EXPECT_EQ(Clicks(), 1u);
}

TEST_F(WidgetButtonTest, StateImagesFollowPressAndDisabledState)
{
	ASSERT_TRUE(ui->LoadTemplates("WidgetTemplates.xml"));
	UIElementButton *button = LoadElement<UIElementButton>(panel,
		"<Button template='StateButton' pressed_image='6x6' hotkey='Space'/>");
	ASSERT_NE(button, nullptr);
	EXPECT_EQ(button->GetImageState(), UIElementButton::STATE_NORMAL);
	EXPECT_EQ(button->Width(), 8);
	EXPECT_TRUE(button->GetImage()->IsShared());
	EXPECT_EQ(button->GetClickSound(), 3);

	// The normal state comes last, so the key press further down starts from the 8 wide image.
	const struct {
		int state;
		int size;
	} states[] = {
		{ UIElementButton::STATE_PRESSED, 6 },   // the node overrides the template
		{ UIElementButton::STATE_DISABLED, 7 },
		{ UIElementButton::STATE_NORMAL, 8 },
	};
	for (const auto &s : states) {
		button->SetImageState(s.state);
		EXPECT_EQ(button->GetImage()->LogicalWidth(), s.size) << s.state;
	}

	ui->HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
	EXPECT_EQ(button->GetImage()->LogicalWidth(), 6);
	ui->HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
	EXPECT_EQ(button->GetImage()->LogicalWidth(), 8);
	// One press and release plays the click sound once; the state changes made directly above
	// played nothing.
	EXPECT_EQ(ui->sounds, std::vector<int>{ 3 });

	panel->SetDisabled(true);
	// Disabling the panel reaches the button inside it, and enabling the panel brings back the
	// normal image.
	EXPECT_EQ(button->GetImageState(), UIElementButton::STATE_DISABLED);
	EXPECT_EQ(button->GetImage()->LogicalWidth(), 7);
	panel->SetDisabled(false);
	EXPECT_EQ(button->GetImage()->LogicalWidth(), 8);

	// Every state image, the replaced template one too, comes back exactly once (checked when
	// the UI is deleted).
	EXPECT_EQ(ui->imageLoads["9x9"], 1);
}

TEST_F(WidgetButtonTest, ButtonWithoutStateImagesKeepsItsImage)
{
	UIElementButton *button = LoadElement<UIElementButton>(panel, "<Button image='5x5'/>");
	ASSERT_NE(button, nullptr);
	UITexture *image = button->GetImage();
	ASSERT_NE(image, nullptr);
	EXPECT_FALSE(image->IsShared());
	button->SetImageState(UIElementButton::STATE_PRESSED);
	button->SetImageState(UIElementButton::STATE_DISABLED);
	// Compares the pointer, not the size: with no image for the new state, the very same texture
	// stays in place.
	EXPECT_EQ(button->GetImage(), image);
}

// Whatever its template already set, a loaded button shows the image of the state it is in.
TEST_F(WidgetButtonTest, LoadedButtonShowsTheImageOfItsState)
{
	ASSERT_TRUE(ui->LoadTemplates("WidgetTemplates.xml"));
	// The rows cover state images given by the node over a template, by the template alone and by
	// the node alone; "true" and "1" both disable.
	const struct {
		const char *xml;
		int state;
		int size;
	} cases[] = {
		{ "<Button template='Clicky' normal_image='8x8' pressed_image='9x9'/>", UIElementButton::STATE_NORMAL, 8 },
		{ "<Button template='StateButton' disabled='true'/>", UIElementButton::STATE_DISABLED, 7 },
		{ "<Button disabled='1' normal_image='8x8' disabled_image='7x7'/>", UIElementButton::STATE_DISABLED, 7 },
	};
	for (const auto &c : cases) {
		UIElementButton *button = LoadElement<UIElementButton>(panel, c.xml);
		ASSERT_NE(button, nullptr) << c.xml;
		EXPECT_EQ(button->GetImageState(), c.state) << c.xml;
		ASSERT_NE(button->GetImage(), nullptr) << c.xml;
		EXPECT_EQ(button->GetImage()->LogicalWidth(), c.size) << c.xml;
		// Changes nothing for the first row, which is enabled already; the other two must swap
		// their 7 wide image for the 8 wide one.
		button->SetDisabled(false);
		EXPECT_EQ(button->GetImage()->LogicalWidth(), 8) << c.xml;
	}

	// Inside a disabled panel as well.
	panel->SetDisabled(true);
	// The panel is disabled before the button exists, so the button has to take up that state
	// while loading, with no later change to prompt it.
	UIElementButton *inside = LoadElement<UIElementButton>(panel, "<Button template='StateButton'/>");
	ASSERT_NE(inside, nullptr);
	EXPECT_EQ(inside->GetImage()->LogicalWidth(), 7);
}

TEST_F(WidgetButtonTest, ClickPlaysItsSoundAndShowsItsPanelBeforeTheAction)
{
	UIElementButton *button = LoadElement<UIElementButton>(panel,
		"<Button action='clicked' clickSound='7' clickPanel='popup'><size w='20' h='20'/>"
		"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/></Button>");
	ASSERT_NE(button, nullptr);
	// The button is 20 x 20 and anchored to the panel's top left corner, so this point lies inside
	// it.
	Click(5, 5);
	EXPECT_EQ(ui->sounds, std::vector<int>{ 7 });
	UIPanel *popup = ui->GetPanel("popup", false);
	ASSERT_NE(popup, nullptr);
	EXPECT_TRUE(ui->IsPanelShown(popup));
	// The action still goes to the button's own panel.
	EXPECT_EQ(ui->actions, (std::vector<std::string>{ "buttons:clicked" }));
}
