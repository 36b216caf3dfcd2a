#include "tests/ui/GamePanelFixture.h"

#include <string>
#include <vector>

// The game screen in a resizable window whose scale follows it, as the shell makes it: any size
// and shape, re-laid out live.
class GamePanelLayoutTest : public GamePanelFixture
{
protected:
	void SetUp() override
	{
		GamePanelFixture::SetUp();
		delete gScreen;
		gScreen = new FrameBuf();
		ASSERT_EQ(0, gScreen->Initialize(1024, 768, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, 0, nullptr))
			<< gScreen->GetError();
	}

	void StartResizableScreen()
	{
		StartScreen();
		gScreen->SetAutoScale(1024, 768);
		gUI->Relayout();
		Present(NewGame(GameKind::Solo));
	}

	// The window is resized as a player drags its edge; the events reach the frame buffer and
	// the UI as the main loop hands them on.
	static void Resize(int width, int height)
	{
		SDL_SetWindowSize(gScreen->GetWindow(), width, height);
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_WINDOWEVENT;
		event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
		event.window.data1 = width;
		event.window.data2 = height;
		gScreen->ProcessEvent(event);
		gUI->HandleEvent(event);
	}

	static SDL_Rect RectOf(const UIArea *area)
	{
		return SDL_Rect{ area->X(), area->Y(), area->Width(), area->Height() };
	}

	// The shown elements of these names, with their rectangles.
	std::vector<std::pair<std::string, SDL_Rect>> Shown(std::initializer_list<const char *> names)
	{
		std::vector<std::pair<std::string, SDL_Rect>> shown;
		for (const char *name : names) {
			UIBaseElement *element = panel->GetElement<UIBaseElement>(name);
			if (element && element->IsShown() && element->Width() > 0) {
				shown.emplace_back(name, RectOf(element));
			}
		}
		return shown;
	}
};

TEST_F(GamePanelLayoutTest, EveryWindowSizeKeepsTheScreenInsideAndTheWholeBoardInItsArea)
{
	StartResizableScreen();
	const struct
	{
		int width, height;
	} sizes[] = {
		{ 800, 600 }, { 1024, 768 }, { 1280, 720 }, { 1366, 768 }, { 1440, 900 }, { 1920, 1080 },
		{ 2560, 1440 }, { 3840, 2160 }, { 768, 1024 }, { 1024, 600 }, { 1280, 800 },
	};
	for (const auto &size : sizes) {
		SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
		Resize(size.width, size.height);
		if (screen->IsZoomed()) {
			screen->ToggleZoom();
		}
		Frame();
		const int width = gScreen->GetOutputWidth(), height = gScreen->GetOutputHeight();
		// Never less than the layouts are made for: a smaller window shows them scaled down.
		EXPECT_GE(width, 1024);
		EXPECT_GE(height, 768);
		EXPECT_EQ(width, gUI->Width());
		EXPECT_EQ(width, panel->Width());
		EXPECT_EQ(height, panel->Height());

		const SDL_Rect window = { 0, 0, width, height };
		const auto elements = Shown({ "top_bar", "bottom_bar", "done_button", "action_button",
			"this_player", "this_score", "other_player", "other_score", "tiles_left", "tiles_left_label",
			"previous_move", "rack", "tile1", "tile10", "shuffle_button", "swap_button", "resign_button",
			"pass_button", "play_button", "recall_button", "bug_button", "hint_button" });
		EXPECT_GE(elements.size(), 18u);
		for (const auto &element : elements) {
			SDL_Rect inside;
			EXPECT_TRUE(SDL_IntersectRect(&element.second, &window, &inside) && SDL_RectEquals(&inside, &element.second))
				<< element.first << " leaves the window";
		}
		// The bars span the window; the controls on them keep apart.
		EXPECT_EQ(width, panel->GetElement<UIBaseElement>("top_bar")->Width());
		EXPECT_EQ(width, panel->GetElement<UIBaseElement>("bottom_bar")->Width());
		const auto controls = Shown({ "done_button", "action_button", "this_player", "this_score",
			"other_player", "other_score", "tiles_left_label", "tiles_left", "rack", "shuffle_button",
			"swap_button", "resign_button", "pass_button", "play_button", "recall_button", "hint_button" });
		for (size_t i = 0; i < controls.size(); ++i) {
			for (size_t j = i + 1; j < controls.size(); ++j) {
				EXPECT_FALSE(SDL_HasIntersection(&controls[i].second, &controls[j].second))
					<< controls[i].first << " overlaps " << controls[j].first;
			}
		}

		// The board is the largest square between the bars, all of it in view.
		int areaTop, areaHeight;
		const UIBaseElement *topBar = panel->GetElement<UIBaseElement>("top_bar");
		const UIBaseElement *bottomBar = panel->GetElement<UIBaseElement>("bottom_bar");
		areaTop = topBar->Y() + topBar->Height();
		areaHeight = bottomBar->Y() - areaTop;
		const SDL_Rect area = { 0, areaTop, width, areaHeight };
		SDL_Rect source, destination;
		screen->GetBoardView(&source, &destination, false);
		EXPECT_FALSE(screen->IsZoomed());
		EXPECT_EQ(destination.w, destination.h);
		EXPECT_NEAR(std::min(width, areaHeight), destination.w, 1);
		SDL_Rect inside;
		EXPECT_TRUE(SDL_IntersectRect(&destination, &area, &inside) && SDL_RectEquals(&inside, &destination));

		// The zoom buttons lie beside the board, in the window, at the fit and zoomed all the way in.
		const auto zoomButtons = Shown({ "zoom_in_button", "zoom_out_button", "zoom_fit_button" });
		EXPECT_EQ(3u, zoomButtons.size());
		for (int zoomed = 0; zoomed < 2; ++zoomed) {
			SDL_Rect view;
			screen->GetBoardView(&source, &view, true);
			for (const auto &button : zoomButtons) {
				EXPECT_FALSE(SDL_HasIntersection(&button.second, &view)) << button.first << " lies over the board";
				EXPECT_TRUE(SDL_IntersectRect(&button.second, &window, &inside) && SDL_RectEquals(&inside, &button.second))
					<< button.first << " leaves the window";
			}
			screen->ZoomStep(zoomed ? -20 : 20);
		}
		EXPECT_FALSE(screen->IsZoomed());

		// A tap on a square finds that square, at the fitted view and zoomed to hand tiles.
		for (int zoomed = 0; zoomed < 2; ++zoomed) {
			SDL_Rect view;
			screen->GetBoardView(&source, &view, true);
			const int found = ExpectSquaresFoundAgain(view);
			if (!zoomed) {
				EXPECT_EQ(BOARD_SIZE * BOARD_SIZE, found);
			} else {
				EXPECT_GT(found, 0);
			}
			screen->ToggleZoom();
		}
	}
}

TEST_F(GamePanelLayoutTest, ResizingLaysTheLoadedPanelsOutAgain)
{
	StartResizableScreen();
	const unsigned panels = gUI->GetPanels().length();
	UIBaseElement *bottomBar = panel->GetElement<UIBaseElement>("bottom_bar");
	UIBaseElement *play = panel->GetElement<UIBaseElement>("play_button");
	SDL_Rect before, after;
	screen->GetBoardView(&before, &before, false);

	Resize(1920, 1080);
	EXPECT_EQ(panels, gUI->GetPanels().length());
	EXPECT_EQ(panel, gUI->GetPanel("game", false));
	EXPECT_EQ(bottomBar, panel->GetElement<UIBaseElement>("bottom_bar"));
	EXPECT_EQ(1920, bottomBar->Width());
	EXPECT_EQ(1080, bottomBar->Y() + bottomBar->Height());
	// The turn buttons keep their size and their place at the right edge.
	EXPECT_EQ(178, play->Width());
	EXPECT_EQ(1920 - 12, play->X() + play->Width());
	screen->GetBoardView(&after, &after, false);
	EXPECT_EQ(1080 - 56 - 132, after.w);
	EXPECT_EQ((1920 - after.w) / 2, after.x);

	// Nothing changed: nothing to do.
	EXPECT_FALSE(gUI->Relayout());

	// The fit (892 pixels) is still smaller than the board at hand-tile size: a double tap zooms.
	const SDL_Point middle = SquareCentre(9, 9);
	for (int tap = 0; tap < 2; ++tap) {
		Press(middle.x, middle.y);
		Release(middle.x, middle.y);
	}
	EXPECT_TRUE(screen->IsZoomed());
	EXPECT_FLOAT_EQ(1.4f, screen->GetZoom());
}

// A tile flying to its square when the window is resized lands at once instead of crossing the new
// layout from where its square was.
TEST_F(GamePanelLayoutTest, AResizeLandsTheTilesOnTheirWay)
{
	StartResizableScreen();
	SetHand(gGame->GetPlayer(0), { 1, SYMBOL_ADD, 2 });
	DragToSquare(0, 9, 9);
	screen->LandAllFlights();
	Frame();
	// Called back from the middle of the board, the tile flies for more than half a second: a
	// drop's own flight is too short to outlast a frame under the sanitizers.
	screen->RecallTiles();
	ASSERT_TRUE(screen->HasFlights());
	Resize(1920, 1080);
	Frame();
	EXPECT_FALSE(screen->HasFlights());
	EXPECT_EQ(1, gGame->GetPlayer(0).GetTileSymbol(0));
	EXPECT_TRUE(gGame->GetBoard().GetTile(9, 9).IsEmpty());
}

TEST_F(GamePanelLayoutTest, DialogsStayCentredAndWhole)
{
	StartResizableScreen();
	for (const char *name : { "swap", "scores", "main" }) {
		SCOPED_TRACE(name);
		UIPanel *dialog = gUI->GetPanel(name, true);
		ASSERT_NE(nullptr, dialog);
		gUI->ShowPanel(dialog);
		for (const auto &size : { SDL_Point{ 800, 600 }, SDL_Point{ 1920, 1080 }, SDL_Point{ 768, 1024 } }) {
			Resize(size.x, size.y);
			const int width = gScreen->GetOutputWidth(), height = gScreen->GetOutputHeight();
			EXPECT_GE(dialog->X(), 0);
			EXPECT_GE(dialog->Y(), 0);
			EXPECT_LE(dialog->X() + dialog->Width(), width);
			EXPECT_LE(dialog->Y() + dialog->Height(), height);
			EXPECT_NEAR(width / 2, dialog->X() + dialog->Width() / 2, 1);
			EXPECT_NEAR(height / 2, dialog->Y() + dialog->Height() / 2, 1);
		}
		gUI->HidePanel(dialog);
	}
}

TEST_F(GamePanelLayoutTest, TheTopBarTextsKeepApartForEveryKindOfGame)
{
	StartResizableScreen();
	const struct
	{
		GameKind kind;
		const char *tileSet, *thisName, *otherName;
		int otherScore;
	} games[] = {
		{ GameKind::Solo, "advanced", "", "", 0 },
		{ GameKind::Computer, "advanced", "You", "Computer (Expert)", 1234 },
		{ GameKind::Hotseat, "original", "Alexandra", "Maximilian", 987 },
	};
	const struct
	{
		int width, height;
		bool wide;
	} sizes[] = { { 800, 600, false }, { 1024, 768, false }, { 1920, 1080, true } };
	for (const auto &kind : games) {
		Game *game = NewGame(kind.kind, kind.tileSet);
		game->GetPlayer(0).SetName(kind.thisName);
		game->GetPlayer(0).AddScore(1499);
		if (game->GetPlayerCount() > 1) {
			game->GetPlayer(1).SetName(kind.otherName);
			game->GetPlayer(1).AddScore(kind.otherScore);
		}
		// The game before it is closed and deleted.
		MakeCurrentGame(game);
		Present(game);
		if (screen->IsHandOverShown()) {
			ASSERT_TRUE(AnswerMessage("Okay"));
		}
		for (const auto &size : sizes) {
			SCOPED_TRACE(std::string(kind.tileSet) + " " + kind.otherName + " at " + std::to_string(size.width) + "x" +
				std::to_string(size.height));
			Resize(size.width, size.height);
			Frame();
			const auto texts = Shown({ "done_button", "action_button", "this_player", "this_score", "other_player",
				"other_score", "tiles_left_label", "tiles_left", "volume_down_button" });
			for (size_t i = 0; i < texts.size(); ++i) {
				for (size_t j = i + 1; j < texts.size(); ++j) {
					EXPECT_FALSE(SDL_HasIntersection(&texts[i].second, &texts[j].second))
						<< texts[i].first << " overlaps " << texts[j].first;
				}
			}
			const UIElement *label = panel->GetElement<UIElement>("tiles_left_label");
			const UIElement *number = panel->GetElement<UIElement>("tiles_left");
			EXPECT_TRUE(number->IsShown());
			if (size.wide) {
				// Shortened only where it must be.
				EXPECT_TRUE(label->IsShown());
				EXPECT_EQ(std::string(game->GetTileSet().GetText()) + " Tiles Left:", label->GetText());
			}
		}
	}
}
