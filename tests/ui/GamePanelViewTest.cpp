#include "tests/ui/GamePanelFixture.h"

#include "tests/common/CapturedReports.h"

#include <vector>

namespace {

// A screen whose bars leave the whole 768-pixel height to the board.
const char kTallBoardPanel[] =
	"<Panel delegate='GamePanel'><elements>"
	"<Area name='top_bar'><size w='1024' h='0'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT'/></Area>"
	"<Area name='bottom_bar'><size w='1024' h='0'/><anchor anchorFrom='BOTTOMLEFT' anchorTo='BOTTOMLEFT'/></Area>"
	"<Area name='tutorial_area'><size w='1024' h='200'/><anchor anchorFrom='TOP' anchorTo='BOTTOM'/></Area>"
	"<Area name='tile1'><size w='30' h='30'/></Area>"
	"</elements></Panel>";

}

class GamePanelViewTest : public GamePanelFixture
{
protected:
	void ExpectSquaresRoundTrip()
	{
		SDL_Rect source, destination;
		screen->GetBoardView(&source, &destination, true);
		EXPECT_GT(ExpectSquaresFoundAgain(destination), 100);
	}

	static void Finger(Uint32 type, SDL_FingerID id, float x, float y)
	{
		SDL_Event event;
		SDL_zero(event);
		event.type = type;
		event.tfinger.fingerId = id;
		event.tfinger.x = x;
		event.tfinger.y = y;
		gUI->HandleEvent(event);
	}

	void DoubleTapAt(SDL_Point point)
	{
		for (int tap = 0; tap < 2; ++tap) {
			Press(point.x, point.y);
			Release(point.x, point.y);
		}
	}
};

TEST_F(GamePanelViewTest, StartsWithTheWholeBoardAndDoubleTapZoomsToHandTiles)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));

	// Between the bars (56 and 132 pixels high) the whole board fits 580 pixels, centred across.
	EXPECT_FALSE(screen->IsZoomed());
	SDL_Rect source, destination;
	screen->GetBoardView(&source, &destination, true);
	EXPECT_EQ(222, destination.x);
	EXPECT_EQ(56, destination.y);
	EXPECT_EQ(580, destination.w);
	EXPECT_EQ(580, destination.h);
	ExpectSquaresRoundTrip();

	// Hand tiles are 56 wide, board tiles 40 at full size: zoomed, they look alike.
	SDL_Point middle = SquareCentre(9, 9);
	DoubleTapAt(middle);
	Frame();
	EXPECT_TRUE(screen->IsZoomed());
	EXPECT_FLOAT_EQ(1.4f, screen->GetZoom());
	// In the middle of the view, which leaves the zoom buttons a column at the right.
	screen->GetBoardView(&source, &destination, true);
	EXPECT_NEAR(destination.x + destination.w / 2, SquareCentre(9, 9).x, 28);
	EXPECT_LE(destination.x + destination.w, panel->GetElement<UIBaseElement>("zoom_buttons")->X());
	ExpectSquaresRoundTrip();

	DoubleTapAt(SquareCentre(9, 9));
	EXPECT_FALSE(screen->IsZoomed());
	DoubleTapAt(SquareCentre(2, 2));
	EXPECT_TRUE(screen->IsZoomed());
	// Zoomed in around the top-left corner: the view is clamped to the board's edge.
	screen->GetBoardView(&source, &destination, false);
	EXPECT_EQ(56, destination.y);
}

TEST_F(GamePanelViewTest, PanningMovesTheBoardWithThePointerUpToItsEdges)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));
	DoubleTapAt(SquareCentre(9, 9));
	Frame();
	SDL_Point before = SquareCentre(9, 9);

	Press(500, 300);
	Move(500, 260);
	Release(500, 260);
	SDL_Point after = SquareCentre(9, 9);
	EXPECT_EQ(before.x, after.x);
	EXPECT_EQ(before.y - 40, after.y);
	EXPECT_TRUE(screen->GetCursor().IsEmpty());

	Press(500, 300);
	Move(500, -3000);
	Release(500, -3000);
	SDL_Rect source, destination;
	screen->GetBoardView(&source, &destination, false);
	EXPECT_EQ(636, destination.y + destination.h); // the bottom edge rests on the bottom bar
	ExpectSquaresRoundTrip();
}

TEST_F(GamePanelViewTest, WheelZoomsAboutThePointer)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));
	const auto wheel = [](float notches) {
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_MOUSEWHEEL;
		event.wheel.y = (Sint32)notches;
		event.wheel.preciseY = notches;
		return gUI->HandleEvent(event);
	};
	const auto pointAt = [](SDL_Point point) {
		SDL_WarpMouseInWindow(gScreen->GetWindow(), point.x, point.y);
		SDL_PumpEvents();
	};
	const float fit = screen->GetZoom();

	// Above the middle, so that a zoom about the middle of the view would move the square. (Across,
	// a board narrower than its area keeps its place in the middle or beside the zoom buttons, so
	// there the square stays under the pointer but may shift by part of itself.)
	const SDL_Point pointer = SquareCentre(4, 9);
	pointAt(pointer);
	float last = fit;
	for (int notch = 0; notch < 3; ++notch) {
		ASSERT_TRUE(wheel(1.0f));
		Frame();
		EXPECT_GT(screen->GetZoom(), last);
		last = screen->GetZoom();
		int row = -1, column = -1;
		EXPECT_TRUE(screen->ScreenToSquare(pointer.x, pointer.y, &row, &column));
		EXPECT_EQ(4, row);
		EXPECT_EQ(9, column);
		EXPECT_NEAR(pointer.y, SquareCentre(4, 9).y, 2);
	}
	// No further than board tiles the size of hand tiles.
	wheel(10.0f);
	EXPECT_FLOAT_EQ(1.4f, screen->GetZoom());
	EXPECT_TRUE(screen->IsZoomed());
	ExpectSquaresRoundTrip();

	// Back out to the whole board, which a double tap still zooms.
	wheel(-20.0f);
	Frame();
	EXPECT_FALSE(screen->IsZoomed());
	EXPECT_FLOAT_EQ(fit, screen->GetZoom());
	DoubleTapAt(SquareCentre(9, 9));
	EXPECT_TRUE(screen->IsZoomed());

	// Off the board the wheel is not the board's.
	pointAt(SDL_Point{ 20, 700 });
	EXPECT_FALSE(wheel(1.0f));
}

TEST_F(GamePanelViewTest, ZoomButtonsStepAndFitTheBoard)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));
	const float fit = screen->GetZoom();
	EXPECT_FALSE(ClickButton("zoom_out_button"));
	EXPECT_FALSE(ClickButton("zoom_fit_button"));
	SDL_Rect source, view;
	screen->GetBoardView(&source, &view, true);
	int row = -1, column = -1;
	ASSERT_TRUE(ClickButton("zoom_in_button"));
	Frame();
	EXPECT_GT(screen->GetZoom(), fit);
	// About the middle of the view.
	EXPECT_TRUE(screen->ScreenToSquare(view.x + view.w / 2, view.y + view.h / 2, &row, &column));
	EXPECT_EQ(9, row);
	EXPECT_EQ(9, column);
	while (ClickButton("zoom_in_button")) {
		Frame();
	}
	EXPECT_FLOAT_EQ(1.4f, screen->GetZoom());
	ASSERT_TRUE(ClickButton("zoom_out_button"));
	Frame();
	EXPECT_LT(screen->GetZoom(), 1.4f);
	ASSERT_TRUE(ClickButton("zoom_fit_button"));
	Frame();
	EXPECT_FALSE(screen->IsZoomed());
	EXPECT_FLOAT_EQ(fit, screen->GetZoom());
}

TEST_F(GamePanelViewTest, TrackpadPinchZoomsAboutItsMiddleOnce)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));
	const auto pinch = [](int fingers, float spread, float x, float y) {
		SDL_Event event;
		SDL_zero(event);
		event.type = SDL_MULTIGESTURE;
		event.mgesture.numFingers = (Uint16)fingers;
		event.mgesture.dDist = spread;
		event.mgesture.x = x;
		event.mgesture.y = y;
		return gUI->HandleEvent(event);
	};
	const float fit = screen->GetZoom();
	// Over square (4, 9), above the middle of the view: it stays where it is.
	const SDL_Point over = SquareCentre(4, 9);
	ASSERT_TRUE(pinch(2, 0.1f, over.x / 1024.0f, over.y / 768.0f));
	Frame();
	EXPECT_NEAR(fit * 1.3f, screen->GetZoom(), 0.01f);
	EXPECT_NEAR(over.y, SquareCentre(4, 9).y, 2);
	EXPECT_FALSE(pinch(3, 0.1f, 0.5f, 0.5f));

	// A touch screen's pinch comes as fingers as well as a gesture: the fingers alone zoom.
	Finger(SDL_FINGERDOWN, 11, 0.50f, 0.5f);
	Finger(SDL_FINGERDOWN, 12, 0.60f, 0.5f);
	const float before = screen->GetZoom();
	EXPECT_FALSE(pinch(2, 0.1f, 0.55f, 0.5f));
	EXPECT_FLOAT_EQ(before, screen->GetZoom());
}

TEST_F(GamePanelViewTest, PinchZoomsBetweenTheFitAndHandTileSize)
{
	StartScreen();
	Present(NewGame(GameKind::Solo));
	const float fit = screen->GetZoom();
	ASSERT_LT(fit, 1.0f);

	// Fingers spreading from 0.1 to 0.12 apart zoom by a fifth.
	Finger(SDL_FINGERDOWN, 11, 0.50f, 0.5f);
	Finger(SDL_FINGERDOWN, 12, 0.60f, 0.5f);
	Finger(SDL_FINGERMOTION, 12, 0.62f, 0.5f);
	EXPECT_TRUE(screen->IsZoomed());
	EXPECT_NEAR(fit * 1.2f, screen->GetZoom(), 0.001f);
	// A third finger finds no slot; lifting one ends the pinch.
	Finger(SDL_FINGERDOWN, 13, 0.2f, 0.2f);
	Finger(SDL_FINGERUP, 12, 0.62f, 0.5f);
	Finger(SDL_FINGERMOTION, 11, 0.9f, 0.5f);
	EXPECT_NEAR(fit * 1.2f, screen->GetZoom(), 0.001f);
	Finger(SDL_FINGERUP, 11, 0.9f, 0.5f);

	// Far apart: no more than hand-tile size. Pinched together: no less than the fit.
	Finger(SDL_FINGERDOWN, 21, 0.50f, 0.5f);
	Finger(SDL_FINGERDOWN, 22, 0.51f, 0.5f);
	Finger(SDL_FINGERMOTION, 22, 0.90f, 0.5f);
	Frame();
	EXPECT_FLOAT_EQ(1.4f, screen->GetZoom());
	Finger(SDL_FINGERMOTION, 22, 0.501f, 0.5f);
	Frame();
	EXPECT_FLOAT_EQ(fit, screen->GetZoom());
	EXPECT_FALSE(screen->IsZoomed());
	ExpectSquaresRoundTrip();
}

TEST_F(GamePanelViewTest, FullSizeBoardIgnoresDoubleTaps)
{
	WriteText("UI_t/game.xml", kTallBoardPanel);
	StartScreen(nullptr, { "_t", "" });
	Present(NewGame(GameKind::Solo));
	// Hand tiles smaller than board tiles: the view starts at the fit, which is full size.
	EXPECT_FALSE(screen->IsZoomed());
	EXPECT_FLOAT_EQ(1.0f, screen->GetZoom());
	SDL_Rect source, destination;
	screen->GetBoardView(&source, &destination, true);
	EXPECT_EQ(128, destination.x);
	EXPECT_EQ(0, destination.y);

	DoubleTapAt(SquareCentre(3, 3));
	EXPECT_FALSE(screen->IsZoomed());
	screen->GetBoardView(&source, &destination, true);
	EXPECT_EQ(128, destination.x);
}

TEST_F(GamePanelViewTest, MissingRequiredElementsRejectThePanel)
{
	struct Case
	{
		const char *missing;
		const char *message;
	};
	const Case cases[] = {
		{ "top_bar", "Couldn't find the top_bar element in game" },
		{ "bottom_bar", "Couldn't find the bottom_bar element in game" },
		{ "tutorial_area", "Couldn't find create 'tutorial_area' element in game" },
	};
	StartServices(nullptr, { "_t", "" });
	// After the UI, which installs its own handler.
	CapturedReports reports;
	for (const Case &c : cases) {
		std::string xml = kTallBoardPanel;
		std::string renamed = std::string("name='") + c.missing + "'";
		xml.replace(xml.find(renamed), renamed.size(), "name='other'");
		WriteText("UI_t/game.xml", xml);
		reports.Clear();
		EXPECT_EQ(nullptr, gUI->GetPanel("game", true)) << c.missing;
		ASSERT_FALSE(reports.All().empty()) << c.missing;
		EXPECT_EQ(c.message, reports.Last());
	}
}
