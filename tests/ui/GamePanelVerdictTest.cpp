#include "tests/ui/GamePanelFixture.h"

#include "game/model/GameHistory.h"
#include "screenlib/UIDialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// "3 + 4 = 7" across row 9, the 4 on the start square.
const std::vector<Placement> kOpening = {
	{ 3, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 4, 9, 9 }, { SYMBOL_EQUALS, 9, 10 }, { 7, 9, 11 },
};

struct VerdictCase
{
	const char *name;
	std::vector<Placement> earlier; // played through the model before the turn; empty: none
	std::vector<Placement> laid;	// dragged from the hand, slot i to laid[i]
	GamePanelDelegate::PlayVerdict verdict;
	const char *label;				// the Play button's; %d is the live score
};

class GamePanelVerdictTest : public GamePanelFixture, public ::testing::WithParamInterface<VerdictCase>
{
protected:
	// A solo game on the screen, the earlier tiles played, the laid ones in the hand.
	Game *StartTurn(const std::vector<Placement> &earlier, const std::vector<Placement> &laid)
	{
		StartScreen();
		Game *game = NewGame(GameKind::Solo);
		if (!earlier.empty()) {
			for (const Placement &tile : earlier) {
				EXPECT_TRUE(game->GetBoard().PlaceTile(Tile(tile.symbol), tile.row, tile.column, true, false));
			}
			int score = 0;
			EXPECT_EQ(ERROR_NONE, game->GetBoard().ValidatePlay(score, false, false));
			game->EndTurn(score, false, nullptr);
		}
		HoldTiles(game->GetPlayer(0), laid);
		Present(game);
		return game;
	}

	void Lay(const std::vector<Placement> &laid)
	{
		DragToSquares(laid);
		screen->LandAllFlights();
		Frame();
	}

	std::string PlayLabel()
	{
		UIElement *button = panel->GetElement<UIElement>("play_button");
		return button && button->GetText() ? button->GetText() : "";
	}
};

TEST_P(GamePanelVerdictTest, LiveScoreIsWhatPlayAwards)
{
	const VerdictCase &c = GetParam();
	Game *game = StartTurn(c.earlier, c.laid);
	const GameHistory *history = game->GetBoard().GetHistory();
	const int movesBefore = history->GetMoveCount();
	Lay(c.laid);

	ASSERT_EQ(c.verdict, screen->GetPlayVerdict());
	const int live = screen->GetLiveScore();
	char label[64];
	SDL_snprintf(label, sizeof(label), c.label, live);
	EXPECT_EQ(label, PlayLabel());
	// Judging took nothing from the game: the tiles are still laid, nothing was recorded.
	EXPECT_EQ(c.laid.size(), game->GetBoard().GetPlaced().length());
	EXPECT_EQ(movesBefore, history->GetMoveCount());
	EXPECT_EQ(c.earlier.empty(), game->GetBoard().IsFirstPlay());

	const int scoreBefore = game->GetPlayer(0).GetScore();
	ASSERT_TRUE(ClickButton("play_button"));
	if (c.verdict == GamePanelDelegate::VERDICT_ZERO) {
		ASSERT_TRUE(AnswerMessage("Continue"));
	}
	screen->FinishScorePopup();
	Frame();
	if (c.verdict == GamePanelDelegate::VERDICT_INVALID) {
		EXPECT_NE("", MessageShown());
		EXPECT_EQ(movesBefore, history->GetMoveCount());
		EXPECT_EQ(c.laid.size(), game->GetBoard().GetPlaced().length());
	} else {
		EXPECT_EQ(movesBefore + 1, history->GetMoveCount());
		EXPECT_EQ(live, game->GetPlayer(0).GetScore() - scoreBefore);
		// The next turn starts with nothing to judge, and the button has its own label again.
		EXPECT_EQ(GamePanelDelegate::VERDICT_NONE, screen->GetPlayVerdict());
		EXPECT_EQ("Play", PlayLabel());
	}
}

const VerdictCase kVerdictCases[] = {
	{ "OpeningAcross", {}, kOpening, GamePanelDelegate::VERDICT_VALID, "Play for %d" },
	{ "OpeningDown", {}, { { 1, 7, 9 }, { 2, 8, 9 }, { SYMBOL_EQUALS, 9, 9 }, { 1, 10, 9 }, { 2, 11, 9 } },
		GamePanelDelegate::VERDICT_VALID, "Play for %d" },
	// Through the 7 of the opening, with its cross line and the squares of the column.
	{ "DownThroughTheOpening", kOpening, { { SYMBOL_MULTIPLY, 10, 11 }, { 1, 11, 11 }, { SYMBOL_EQUALS, 12, 11 }, { 7, 13, 11 } },
		GamePanelDelegate::VERDICT_VALID, "Play for %d" },
	{ "TwoEquations", kOpening, { { SYMBOL_EQUALS, 10, 9 }, { 4, 11, 9 } }, GamePanelDelegate::VERDICT_VALID, "Play for %d" },
	{ "Expression", {}, { { 3, 9, 8 }, { SYMBOL_ADD, 9, 9 }, { 4, 9, 10 } }, GamePanelDelegate::VERDICT_ZERO, "Play for 0" },
	{ "NotEqual", {}, { { 3, 9, 8 }, { SYMBOL_ADD, 9, 9 }, { 4, 9, 10 }, { SYMBOL_EQUALS, 9, 11 }, { 8, 9, 12 } },
		GamePanelDelegate::VERDICT_INVALID, "Not a valid play" },
	{ "NotJoined", kOpening, { { 2, 14, 14 }, { SYMBOL_EQUALS, 14, 15 }, { 2, 14, 16 } },
		GamePanelDelegate::VERDICT_INVALID, "Not a valid play" },
};

INSTANTIATE_TEST_SUITE_P(Placements, GamePanelVerdictTest, ::testing::ValuesIn(kVerdictCases),
	[](const ::testing::TestParamInfo<VerdictCase> &info) { return info.param.name; });

class GamePanelRefusalTest : public GamePanelVerdictTest
{
protected:
	std::vector<std::pair<int, int>> Marked()
	{
		std::vector<std::pair<int, int>> squares;
		for (const BoardPos &square : screen->GetFault().squares) {
			squares.emplace_back(square.row, square.column);
		}
		std::sort(squares.begin(), squares.end());
		return squares;
	}
};

TEST_F(GamePanelRefusalTest, MarksExactlyTheOffendingLineClearOfTheMessage)
{
	// "7 = 8" down column 11 through the opening's 7; the row it crosses is fine.
	const std::vector<Placement> laid = { { SYMBOL_EQUALS, 10, 11 }, { 8, 11, 11 } };
	Game *game = StartTurn(kOpening, laid);
	Lay(laid);
	ASSERT_TRUE(ClickButton("play_button"));
	Frame();

	ASSERT_TRUE(screen->IsFaultMarked());
	EXPECT_EQ((std::vector<std::pair<int, int>>{ { 9, 11 }, { 10, 11 }, { 11, 11 } }), Marked());
	EXPECT_EQ(std::string(GetPlayErrorMessage(ERROR_NOT_EQUAL)) + "\nThe marked line down: 7 = 8", MessageShown());
	EXPECT_EQ(2u, game->GetBoard().GetPlaced().length());

	// The box leaves every marked square in view.
	UIDialog *box = gUI->GetPanel<UIDialog>("message", false);
	ASSERT_NE(nullptr, box);
	const SDL_Rect boxRect = { box->X(), box->Y(), box->Width(), box->Height() };
	const int size = (int)(gAtlas->GetTileSize() * screen->GetZoom());
	for (const BoardPos &square : screen->GetFault().squares) {
		SDL_Rect rect;
		screen->SquareToScreen(square.row, square.column, &rect.x, &rect.y);
		rect.w = rect.h = size;
		EXPECT_FALSE(SDL_HasIntersection(&boxRect, &rect)) << square.row << "," << square.column;
	}

	// The marks go with the tiles they were of.
	ASSERT_TRUE(AnswerMessage("Okay"));
	DragSquareTo(11, 11, SlotCentre(9));
	screen->LandAllFlights();
	Frame();
	EXPECT_FALSE(screen->IsFaultMarked());
}

TEST_F(GamePanelRefusalTest, APlacementFaultMarksTheTilesAndSaysWhatIsWrong)
{
	// Two tiles of row 12 with an empty square between them, under the opening.
	const std::vector<Placement> laid = { { 1, 10, 7 }, { 1, 12, 7 } };
	StartTurn(kOpening, laid);
	Lay(laid);
	ASSERT_TRUE(ClickButton("play_button"));
	Frame();
	EXPECT_EQ((std::vector<std::pair<int, int>>{ { 10, 7 }, { 11, 7 }, { 12, 7 } }), Marked());
	const std::string message = MessageShown();
	EXPECT_EQ(0u, message.find(GetPlayErrorMessage(ERROR_INVALID_PLACEMENT))) << message;
	EXPECT_NE(std::string::npos, message.find("gap")) << message;
}

}

TEST_F(GamePanelRefusalTest, TheLiveScoreShowsOnAChipAfterThePlaysLine)
{
	// The chip, in the Play button's green, sits in the square after the line's last tile.
	const auto chipColour = [this](int row, int column) {
		int x, y;
		screen->SquareToScreen(row, column, &x, &y);
		const int size = (int)(gAtlas->GetTileSize() * screen->GetZoom());
		return PixelAt(x + size / 4, y + size / 2 - size / 4);
	};
	const auto green = [](Uint32 pixel) { return ((pixel >> 8) & 0xFF) > ((pixel >> 16) & 0xFF) + 40; };
	StartTurn({}, kOpening);
	Lay(kOpening);
	ASSERT_EQ(GamePanelDelegate::VERDICT_VALID, screen->GetPlayVerdict());
	EXPECT_TRUE(green(chipColour(9, 12)));
	// A play that can't be played has none.
	DragSquareTo(9, 11, SlotCentre(4));
	screen->LandAllFlights();
	Frame();
	ASSERT_EQ(GamePanelDelegate::VERDICT_INVALID, screen->GetPlayVerdict());
	EXPECT_FALSE(green(chipColour(9, 11)));
}
