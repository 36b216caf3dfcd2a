/*
 * Drives a CoreTestUI through the life of its panels: stacking, event and action routing, loading,
 * deferred deletion, resizing, drawing and redraw requests. Panels come from MakePanel or from XML
 * in the search paths, and recording delegates and elements write what reaches them into the
 * fixture's journal. Most tests clear the journal after their set-up, so that the comparison
 * covers just the step being tested, order included. Tests that need another manager or screen
 * delete the fixture's own and assign the new one to the same member, which TearDown then deletes.
 */
#include "CoreTestUI.h"

#include "screenlib/UITemplates.h"
#include "utils/Prefs.h"

#include <functional>

class CoreManagerTest : public CoreUITest
{
protected:
	SDL_Event MouseDown()
	{
		// SDL_Event is a union, so it is zeroed first: the position and the other fields not set
		// here are 0 instead of stack garbage.
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_MOUSEBUTTONDOWN;
		event.button.button = SDL_BUTTON_LEFT;
		return event;
	}
	// A panel with one element per draw level, named "<panel>-<level>".
	UIPanel *MakeLayeredPanel(const char *name, bool fullscreen)
	{
		UIPanel *panel = MakePanel(name, fullscreen);
		// The literal journals in the tests below name levels 0 to 2, so they have to be extended
		// if NUM_DRAWLEVELS changes.
		for (int level = 0; level < NUM_DRAWLEVELS; ++level) {
			std::string elementName = std::string(name) + "-" + std::to_string(level);
			CoreTestElement *element = new CoreTestElement(panel, elementName.c_str(), &journal);
			element->SetDrawLevel(level);
			panel->AddChild(element);
		}
		return panel;
	}
};

TEST_F(CoreManagerTest, FullscreenPanelReplacesTheOtherAndGoesBelowOverlays)
{
	UIPanel *game = MakePanel("game", true);
	UIPanel *dialog = MakePanel("dialog", false);
	UIPanel *menu = MakePanel("menu", true);
	ui->ShowPanel(game);
	ui->ShowPanel(dialog);
	// Drops the two "show:" entries, so that index 0 below is the first effect of showing the
	// menu.
	journal.clear();

	ui->ShowPanel(menu);
	EXPECT_EQ(VisibleNames(), std::vector<std::string>({ "menu", "dialog" }));
	EXPECT_FALSE(ui->IsPanelShown(game));
	// An assertion and not an expectation, because the next two lines index the journal. Just the
	// first two entries are fixed: the old panel is hidden before the new one is shown.
	ASSERT_GE(journal.size(), 2u);
	EXPECT_EQ(journal[0], "hide:game");
	EXPECT_EQ(journal[1], "show:menu");
	// The current panel is the top of the stack, here still the dialog although the menu was shown
	// last. GetPrevPanel steps one down from there and gives null both for the bottom panel and
	// for one that isn't visible.
	EXPECT_EQ(ui->GetCurrentPanel(), dialog);
	EXPECT_EQ(ui->GetPrevPanel(dialog), menu);
	EXPECT_EQ(ui->GetPrevPanel(menu), nullptr);
	EXPECT_EQ(ui->GetPrevPanel(game), nullptr);
}

TEST_F(CoreManagerTest, OverlaysStackByPriority)
{
	// The third argument sets always-on-top, so notice and toast form a layer of their own above
	// the ordinary overlays.
	UIPanel *notice = MakePanel("notice", false, true);
	UIPanel *overlay = MakePanel("overlay", false);
	UIPanel *game = MakePanel("game", true);
	UIPanel *second = MakePanel("second", false);
	UIPanel *toast = MakePanel("toast", false, true);
	ui->ShowPanel(notice);
	ui->ShowPanel(overlay);
	// The overlay was shown later and still lands below the notice: the layer counts before the
	// order of showing.
	EXPECT_EQ(VisibleNames(), std::vector<std::string>({ "overlay", "notice" }));
	ui->ShowPanel(game);
	ui->ShowPanel(second);
	ui->ShowPanel(toast);
	// The full-screen game was shown third but goes to the bottom. Within a layer the order of
	// showing decides: second goes above overlay but below notice, and toast above notice.
	EXPECT_EQ(VisibleNames(), std::vector<std::string>({ "game", "overlay", "second", "notice", "toast" }));

	// Always-on-top panels count as overlays here, so the full-screen panel alone remains.
	ui->HideOverlayPanels();
	EXPECT_EQ(VisibleNames(), std::vector<std::string>({ "game" }));
}

TEST_F(CoreManagerTest, ShowingAVisiblePanelAgainChangesNothing)
{
	UIPanel *game = MakePanel("game", true);
	UIPanel *overlay = MakePanel("overlay", false);
	ui->ShowPanel(game);
	ui->ShowPanel(overlay);
	journal.clear();
	// The panel is neither raised nor told again through OnShow, so the overlay stays on top of
	// it.
	ui->ShowPanel(game);
	EXPECT_TRUE(journal.empty());
	EXPECT_EQ(VisibleNames(), std::vector<std::string>({ "game", "overlay" }));

	ui->HidePanel(overlay);
	// Hiding a hidden panel and showing null are both accepted and do nothing, so the journal
	// below holds a single entry.
	ui->HidePanel(overlay);
	ui->ShowPanel((UIPanel *)nullptr);
	EXPECT_EQ(journal, Journal({ "hide:overlay" }));
}

TEST_F(CoreManagerTest, EventsGoThroughEveryLevelOfTheTopPanelFirstAndStopAtAFullscreenPanel)
{
	UIPanel *below = MakeLayeredPanel("below", false);
	UIPanel *game = MakeLayeredPanel("game", false);
	UIPanel *top = MakeLayeredPanel("top", false);
	ui->ShowPanel(below);
	ui->ShowPanel(game);
	ui->ShowPanel(top);
	// Nothing normally stays visible below a full-screen panel: make one by turning it full-screen.
	game->SetFullscreen(true);
	journal.clear();

	// Nobody consumes the event, hence false. It still doesn't reach "below", because the
	// full-screen game ends the walk even when it declines.
	EXPECT_FALSE(ui->HandleEvent(MouseDown()));
	// Levels run from high to low, and a panel's delegate gets its turn between level 1 and level
	// 0. All of one panel comes before the next panel down.
	EXPECT_EQ(journal, Journal({
		"event:top-2:2", "event:top-1:1", "delegate-event:top", "event:top-0:0",
		"event:game-2:2", "event:game-1:1", "delegate-event:game", "event:game-0:0",
	}));

	journal.clear();
	// Consuming at level 1 cuts off what would follow: the delegate, level 0 and the panels below.
	// Level 2 has already seen the event by then.
	top->GetElement<CoreTestElement>("top-1")->m_consume = true;
	EXPECT_TRUE(ui->HandleEvent(MouseDown()));
	EXPECT_EQ(journal, Journal({ "event:top-2:2", "event:top-1:1" }));
}

TEST_F(CoreManagerTest, PopupElementsSeeEventsBeforeEveryPanel)
{
	UIPanel *game = MakeLayeredPanel("game", true);
	UIPanel *menu = MakeLayeredPanel("menu", false);
	ui->ShowPanel(game);
	ui->ShowPanel(menu);
	// The popup is a child of the bottom panel, so without its registration it would see an event
	// after everything in the menu.
	CoreTestElement *popup = game->GetElement<CoreTestElement>("game-2");
	ui->AddPopupElement(popup);
	// Registered twice on purpose: the single removal further down must be enough to take it out
	// of the popup list.
	ui->AddPopupElement(popup);
	popup->m_consume = true;
	journal.clear();

	EXPECT_TRUE(ui->HandleEvent(MouseDown()));
	EXPECT_EQ(journal, Journal({ "event:game-2:2" }));

	ui->RemovePopupElement(popup);
	journal.clear();
	// Still true, because the element keeps consuming. It is now reached as a normal child of the
	// game, after the menu has declined, so the first entry is the menu's.
	EXPECT_TRUE(ui->HandleEvent(MouseDown()));
	EXPECT_EQ(journal.front(), "event:menu-2:2");
}

TEST_F(CoreManagerTest, ActionsBubbleDownTheStackAndShowPanelsByName)
{
	// Comes after CorePanels, which the fixture has already added, and is therefore searched
	// second.
	ui->AddSearchPath("CorePanels2");
	// With true a panel that isn't there yet gets loaded; with false, as further down, it is just
	// looked up.
	UIPanel *main = ui->GetPanel("main", true);
	ASSERT_NE(main, nullptr);
	UIPanel *overlay = MakePanel("overlay", false);
	ui->ShowPanel(main);
	ui->ShowPanel(overlay);
	journal.clear();

	// An action of the overlay that its delegate declines goes to the panel below.
	CoreTestElement *button = new CoreTestElement(overlay, "button", &journal);
	// Must come from SDL's allocator, because the element's destructor releases it with SDL_free.
	button->m_action = SDL_strdup("handled_main");
	overlay->AddChild(button);
	EXPECT_TRUE(button->Fire());
	EXPECT_EQ(journal, Journal({ "action:handled_main:overlay", "action:handled_main:main" }));

	// A panel that is not visible passes what it declines to the top of the stack; an action
	// nobody handles is dropped at the bottom.
	ui->HidePanel(main);
	journal.clear();
	EXPECT_FALSE(main->GetElement<CoreTestElement>("unhandled")->Fire());
	EXPECT_EQ(journal, Journal({ "action:nobody_knows:main", "action:nobody_knows:overlay" }));
	// Both panels are shown afresh to put main back at the bottom with the overlay above it, the
	// order that the next step relies on.
	ui->HidePanel(overlay);
	ui->ShowPanel(main);
	ui->ShowPanel(overlay);

	// show_options: the bottom panel loads options from the first search path that has it.
	EXPECT_EQ(ui->GetPanel("options", false), nullptr);
	// In the journal below main's delegate declines first, since it accepts nothing but
	// "handled_main". Then the new panel's delegate hears OnLoad before OnShow.
	journal.clear();
	EXPECT_TRUE(main->GetElement<CoreTestElement>("showOptions")->Fire());
	UIPanel *options = ui->GetPanel("options", false);
	ASSERT_NE(options, nullptr);
	EXPECT_TRUE(ui->IsPanelShown(options));
	EXPECT_EQ(journal, Journal({ "action:show_options:main", "load:options", "show:options" }));

	// A panel in both search paths comes from the first.
	UIPanel *both = ui->GetPanel("both", true);
	ASSERT_NE(both, nullptr);
	EXPECT_NE(both->GetElement<CoreTestElement>("first"), nullptr);
	EXPECT_EQ(both->GetElement<CoreTestElement>("second"), nullptr);
}

TEST_F(CoreManagerTest, TheDefaultSearchPathIsTheRootOfTheFileSystem)
{
	ASSERT_TRUE(fileSystem.WriteFile("rootPanel.xml", "<Panel><elements><Area name='here'/></elements></Panel>"));
	ASSERT_TRUE(fileSystem.WriteFile("rootTemplates.xml", "<UITemplates><Area templateName='T'/></UITemplates>"));
	// The fixture's manager had its search paths cleared and replaced in SetUp, so a fresh one is
	// needed to see the default.
	delete ui;
	ui = new CoreTestUI(screen, nullptr, &journal);

	UIPanel *panel = ui->GetPanel("rootPanel", true);
	ASSERT_NE(panel, nullptr);
	EXPECT_NE(panel->GetElement<CoreTestElement>("here"), nullptr);
	EXPECT_TRUE(ui->LoadTemplates("rootTemplates.xml"));
	// The template was written as 'T': template names are found whatever their case.
	EXPECT_NE(ui->GetTemplates()->GetTemplate("t"), nullptr);
}

TEST_F(CoreManagerTest, LoadPanelRejectsBrokenFilesWithTheirWarnings)
{
	// Logged compares whole lines, so each text must be complete, including the trailing colon and
	// space of the last one.
	const struct {
		const char *name;
		const char *warning;
	} cases[] = {
		{ "missing", "Couldn't load panel missing" },
		{ "broken", "Couldn't load panel broken" },
		{ "unknownType", "Warning: Couldn't create panel Widget in CorePanels/unknownType.xml" },
		{ "badDelegate", "Warning: Couldn't find delegate 'Nobody'" },
		{ "rejected", "Warning: Couldn't load CorePanels/rejected.xml: " },
	};
	for (const auto &c : cases) {
		// Otherwise a warning left by an earlier case could satisfy this one.
		log.clear();
		EXPECT_EQ(ui->GetPanel(c.name, true), nullptr) << c.name;
		EXPECT_TRUE(Logged(c.warning)) << c.name << ": " << (log.empty() ? "no log" : log.back());
	}
	// A panel that failed to load must not stay registered, or a later look-up would find it half
	// built.
	EXPECT_EQ(ui->GetPanels().length(), 0u);
	EXPECT_EQ(ui->GetVisiblePanels().length(), 0u);
}

TEST_F(CoreManagerTest, ReadsThePanelAttributes)
{
	UIPanel *flags = ui->GetPanel("flags", true);
	ASSERT_NE(flags, nullptr);
	EXPECT_STREQ(flags->GetName(), "flags");
	EXPECT_FALSE(flags->IsFullscreen());
	EXPECT_TRUE(flags->IsAlwaysOnTop());
	EXPECT_FALSE(flags->HasCursor());
	EXPECT_EQ(flags->GetEnterSound(), 16);
	EXPECT_EQ(flags->GetLeaveSound(), 3);
	// Asking again returns the same object and doesn't load a second copy.
	EXPECT_EQ(ui->GetPanel("flags", true), flags);

	ui->ShowPanel(flags);
	// SDL_QUERY reads the cursor state without changing it. A panel without a cursor hides it
	// while shown and gives it back when hidden.
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
	ui->HidePanel(flags);
	EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
	// The journal wasn't cleared in this test, so it also shows that loading the panel plays no
	// sound.
	EXPECT_EQ(journal, Journal({ "sound:16", "sound:3" }));

	UIPanel *dialog = ui->GetPanel("dialog", true);
	ASSERT_NE(dialog, nullptr);
	EXPECT_TRUE(dialog->IsA(UIDialog::GetType()));
	EXPECT_TRUE(dialog->IsA(UIPanel::GetType()));
	EXPECT_FALSE(dialog->IsFullscreen());
	EXPECT_FALSE(flags->IsA(UIDialog::GetType()));
}

TEST_F(CoreManagerTest, DeletedPanelsGoAtTheNextPoll)
{
	UIPanel *game = MakePanel("game", true);
	UIPanel *overlay = MakePanel("overlay", false);
	ui->ShowPanel(game);
	ui->ShowPanel(overlay);
	journal.clear();

	// Deletion has two steps. The panel is hidden and dropped from look-ups at once, but the
	// object lives on until Poll, so code running inside the panel can still finish. After the
	// poll the overlay pointer must not be used.
	ui->DeletePanel(overlay);
	EXPECT_EQ(journal, Journal({ "hide:overlay" }));
	EXPECT_EQ(ui->GetPanel("overlay", false), nullptr);
	EXPECT_EQ(VisibleNames(), std::vector<std::string>({ "game" }));
	// Still alive until the poll: its delegate can be asked.
	EXPECT_STREQ(overlay->GetDelegate()->GetPanel()->GetName(), "overlay");
	ui->Poll();
	EXPECT_EQ(ui->GetPanels().length(), 1u);

	// Unlike DeletePanel, this leaves both lists empty without a Poll in between.
	ui->DeleteAllPanels();
	EXPECT_EQ(ui->GetPanels().length(), 0u);
	EXPECT_EQ(ui->GetVisiblePanels().length(), 0u);
}

TEST_F(CoreManagerTest, ResizingTheWindowResizesThePanelsThatFollow)
{
	// The fixture's window isn't resizable, so it is replaced. The manager goes first because it
	// was built on that screen.
	delete ui;
	delete screen;
	screen = new FrameBuf;
	ASSERT_EQ(screen->Initialize(640, 480, SDL_WINDOW_RESIZABLE, SDL_RENDERER_SOFTWARE, nullptr), 0);
	screen->SetScale(1.0f);
	ui = new CoreTestUI(screen, nullptr, &journal);
	UIPanel *game = MakePanel("game", true);
	UIPanel *fixed = MakePanel("fixed", false);
	// An explicit size stops the panel from following the window; game never gets one and does
	// follow.
	fixed->SetSize(100, 100);

	SDL_SetWindowSize(screen->GetWindow(), 1300, 700);
	SDL_Event event;
	SDL_zero(event);
	event.type = SDL_WINDOWEVENT;
	event.window.event = SDL_WINDOWEVENT_RESIZED;
	// For a resize event SDL carries the new width in data1 and the new height in data2.
	event.window.data1 = 1300;
	event.window.data2 = 700;
	screen->ProcessEvent(event);
	ui->HandleEvent(event);
	EXPECT_EQ(ui->Width(), 1300);
	EXPECT_EQ(ui->Height(), 700);
	EXPECT_EQ(game->Width(), 1300);
	EXPECT_EQ(game->Height(), 700);
	EXPECT_EQ(fixed->Width(), 100);
	// The fixed panel keeps its size and is centred again: (1300 - 100) / 2 = 600.
	EXPECT_EQ(fixed->X(), 600);
}

TEST_F(CoreManagerTest, ShowReadsBoundValuesAndHideSavesThem)
{
	Prefs prefs("core-prefs.txt");
	delete ui;
	ui = new CoreTestUI(screen, &prefs, &journal);
	UIPanel *panel = MakeLayeredPanel("bound", false);
	ui->ShowPanel(panel);
	// Values are loaded before OnShow and, below, saved before OnHide, so the delegate's OnShow
	// can already rely on the loaded values.
	EXPECT_EQ(journal, Journal({ "loaddata:bound-0", "loaddata:bound-1", "loaddata:bound-2", "show:bound" }));
	journal.clear();
	ui->HidePanel(panel);
	EXPECT_EQ(journal, Journal({ "savedata:bound-0", "savedata:bound-1", "savedata:bound-2", "hide:bound" }));
	// prefs is a local that ends with this function, before TearDown runs, so the manager using it
	// has to go now. The null makes TearDown's delete do nothing.
	delete ui;
	ui = nullptr;
}

TEST_F(CoreManagerTest, DrawDrawsEachPanelCompletelyBeforeTheOneAbove)
{
	UIPanel *game = MakePanel("game", true);
	UIPanel *overlay = MakePanel("overlay", false);
	ui->ShowPanel(game);
	ui->ShowPanel(overlay);
	journal.clear();
	ui->Draw(false);
	// Draw levels order things within one panel only: the game's level 2 still comes before the
	// overlay's level 0.
	EXPECT_EQ(journal, Journal({
		"draw0:game", "draw1:game", "draw2:game", "draw0:overlay", "draw1:overlay", "draw2:overlay",
	}));
}

// Draws frames until the manager asks for no more (at most a few): how many were drawn.
static int DrawUntilSettled(UIManager *ui)
{
	// The limit of 5 lies above the highest count expected below, 3, so a manager that never
	// settles gives a wrong number instead of a hang.
	int frames = 0;
	while (ui->IsRedrawDue(SDL_GetTicks()) && frames < 5) {
		ui->Draw(false);
		++frames;
	}
	return frames;
}

// A panel's delegate that animates for a given number of frames.
class FramesDelegate : public UIPanelDelegate
{
public:
	using UIPanelDelegate::UIPanelDelegate;
	void OnTick() override { framesLeft = framesLeft > 0 ? framesLeft - 1 : 0; }
	bool IsAnimating() const override { return framesLeft > 0; }
	int framesLeft = 0;
};

TEST_F(CoreManagerTest, FramesAreAskedForOnlyByChangesEventsTimersAndAnimations)
{
	UIPanel *panel = MakePanel("game", true);
	CoreTestElement *element = new CoreTestElement(panel, "thing", &journal);
	panel->AddChild(element);
	ui->ShowPanel(panel);
	// Showing the panel asks for one frame, and drawing it settles the request.
	EXPECT_TRUE(ui->IsRedrawDue(SDL_GetTicks()));
	EXPECT_EQ(1, DrawUntilSettled(ui));
	// An idle panel asks for nothing, however often it is ticked.
	ui->Poll();
	EXPECT_FALSE(ui->IsRedrawDue(SDL_GetTicks()));
	// -1 means that no timer is pending, as opposed to 0 for one that is already due.
	EXPECT_EQ(-1, ui->GetTimeToTimer(SDL_GetTicks()));

	SDL_Event motion;
	SDL_zero(motion);
	motion.type = SDL_MOUSEMOTION;
	SDL_Event user;
	SDL_zero(user);
	user.type = SDL_USEREVENT;
	UIPanel *dialog = MakePanel("dialog", false);
	// The entries run in order and build on each other: "shown" undoes "hidden", and the dialog
	// must be shown before it can be hidden.
	const struct
	{
		const char *change;
		std::function<void()> make;
	} changes[] = {
		{ "hidden", [&] { element->Hide(); } },
		{ "shown", [&] { element->Show(); } },
		{ "disabled", [&] { element->SetDisabled(true); } },
		{ "moved", [&] { element->SetPosition(element->X() + 5, element->Y()); } },
		{ "resized", [&] { element->SetSize(element->Width() / 2, element->Height(), false, false); } },
		{ "input", [&] { ui->HandleEvent(motion); } },
		{ "a service's event", [&] { ui->HandleEvent(user); } },
		{ "dialog shown", [&] { ui->ShowPanel(dialog); } },
		{ "dialog hidden", [&] { ui->HidePanel(dialog); } },
	};
	for (const auto &change : changes) {
		change.make();
		EXPECT_TRUE(ui->IsRedrawDue(SDL_GetTicks())) << change.change;
		// Exactly one frame for each change; drawing it also brings the manager back to idle for
		// the next entry.
		EXPECT_EQ(1, DrawUntilSettled(ui)) << change.change;
	}
	// Setting what already is changes nothing.
	element->SetDisabled(true);
	// Both calls repeat the state the loop left behind: the element is still disabled, and it is
	// moved to where it already is.
	element->SetPosition(element->X(), element->Y());
	EXPECT_FALSE(ui->IsRedrawDue(SDL_GetTicks()));

	// An animation asks for each next frame until it ends.
	FramesDelegate *animation = new FramesDelegate(panel);
	panel->SetDelegate(animation, true);
	// With one tick a frame the count runs 3, 2, 1, 0, so the third frame is the last. Setting the
	// field tells the manager nothing, which is why the first frame is requested by hand.
	animation->framesLeft = 3;
	ui->RequestRedraw();
	EXPECT_EQ(3, DrawUntilSettled(ui));

	// A timer: nothing before it comes, a frame once it has, the earliest of two counting.
	const Uint32 now = SDL_GetTicks();
	// The later timer is set first, so the earlier one has to take its place. The times are passed
	// in, so nothing here has to wait.
	ui->RequestRedrawAt(now + 100000);
	ui->RequestRedrawAt(now + 50000);
	EXPECT_FALSE(ui->IsRedrawDue(now));
	EXPECT_EQ(50000, ui->GetTimeToTimer(now));
	EXPECT_TRUE(ui->IsRedrawDue(now + 50000));
	// An overdue timer gives 0, not -10000, which keeps it apart from the -1 for no timer.
	EXPECT_EQ(0, ui->GetTimeToTimer(now + 60000));
}
