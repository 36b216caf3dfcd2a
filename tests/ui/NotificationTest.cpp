/*
 * Follows games that arrive over the network through the boxes that announce them. A test queues a
 * game, and after one drawn frame the overlay has a record for it with a box sliding in; Arrive
 * then ends a movement without waiting, by updating the box's panel with a later time. A record
 * goes from sliding in to shown, after an answer to sliding out, and from there to free, when its
 * box can serve another game. Answers count only while a box is shown, so tests call Arrive before
 * they click.
 */
#include "tests/ui/DialogsFixture.h"

#include "game/ui/AnimatingPanel.h"
#include "game/ui/NetworkNotificationDelegate.h"
#include "screenlib/UIElementButton.h"

#include <string>
#include <vector>

namespace {

typedef NetworkNotificationDelegate::Notification Notification;

// A network game that tells when it is deleted.
class TrackedGame : public Game
{
public:
	// The flag is written by the destructor, so it must outlive the game.
	explicit TrackedGame(bool *deleted) : Game(GameKind::Network), deleted(deleted) { }
	~TrackedGame() override { *deleted = true; }

private:
	bool *deleted;
};

class NotificationTest : public DialogsFixture
{
protected:
	void SetUp() override
	{
		DialogsFixture::SetUp();
		// The game screen's bar, 60 high across the top of the screen.
		WriteText("UI_t/game.xml",
			"<Panel><elements><Image name='top_bar'><size w='1024' h='60'/>"
			"<anchor anchorFrom='TOP' anchorTo='TOP'/></Image></elements></Panel>");
		StartDialogs();
	}

	// Shows the overlay, by default over the game screen. There a recorder takes the place of the
	// game panel's delegate, so tests can see whether a button press got through to it; without
	// the game screen recorder is left as it was.
	void ShowOverlay(bool withGameScreen = true)
	{
		if (withGameScreen) {
			UIPanel *game = ShowPanel("game");
			recorder = new ActionRecorder(game);
			game->SetDelegate(recorder, true);
		}
		notifications = DelegateOf<NetworkNotificationDelegate>(ShowPanel("network_notification"));
		ASSERT_NE(nullptr, notifications);
	}

	// A game in which the other player (of localPlayer) just scored points.
	static Game *Arrived(const char *opponent, int points, int localPlayer = 0, Game *game = nullptr)
	{
		if (!game) {
			game = new Game(GameKind::Network);
		}
		game->SetLocalPlayer(localPlayer);
		game->GetPlayer(localPlayer).SetName("Me");
		// There are two players, 0 and 1, so 1 - localPlayer is the other one: with localPlayer 1
		// the opponent is player 0.
		game->GetPlayer(1 - localPlayer).SetName(opponent);
		// The points in the message come from the last move, so setting its score is enough and no
		// play has to be made.
		game->GetBoard().GetLastMove().SetScore(points);
		return game;
	}

	const array<Notification *> &Records() const { return notifications->GetNotifications(); }

	static UIElement *Box(const Notification *record)
	{
		return static_cast<UIElement *>(record->panel->GetElement());
	}

	static UIElementButton *Button(const Notification *record, const char *name)
	{
		UIElementButton *button = Box(record)->GetElement<UIElementButton>(name);
		EXPECT_NE(nullptr, button) << name;
		return button;
	}

	// Ends the movement of the record's box as if its time had passed.
	static void Arrive(const Notification *record)
	{
		// The movement began no later than now, so a time SLIDE_TIME + 1 ahead is past its end
		// whenever it started.
		record->panel->Update(SDL_GetTicks() + NetworkNotificationDelegate::SLIDE_TIME + 1);
	}

	void ArriveAll()
	{
		// Works on a copy, because an arrival can reorder the delegate's own array during the
		// loop.
		const array<Notification *> records(Records());
		for (const Notification *record : records) {
			Arrive(record);
		}
	}

	std::vector<int> States() const
	{
		std::vector<int> states;
		for (const Notification *record : Records()) {
			states.push_back(record->state);
		}
		return states;
	}

	std::vector<int> OffsetsY() const
	{
		std::vector<int> offsets;
		for (const Notification *record : Records()) {
			// Offsets are relative to the anchor, not the screen: the topmost box has offset 0
			// while its Y is 60 below the top bar.
			offsets.push_back(Box(record)->GetAnchorOffsetY());
		}
		return offsets;
	}

	NetworkNotificationDelegate *notifications = nullptr;
	ActionRecorder *recorder = nullptr;
};

TEST_F(NotificationTest, AQueuedGameSlidesInToTheMiddle)
{
	struct Case {
		const char *name;
		bool withGameScreen;
		int top;	// where the box hangs from
	};
	const Case cases[] = {
		{ "below the top bar", true, 60 },
		{ "without the game screen, from the top of the screen", false, 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		ShowOverlay(c.withGameScreen);
		QueueNetworkGame(Arrived("Bob", 12, 1));
		DrawFrame();
		// The overlay has taken the game out of the queue, so nothing is left to announce twice.
		EXPECT_EQ(nullptr, TakeQueuedNetworkGame());
		ASSERT_EQ(1u, Records().length());
		const Notification *record = Records()[0];
		UIElement *box = Box(record);
		EXPECT_EQ(NetworkNotificationDelegate::STATE_SLIDING_IN, record->state);
		EXPECT_EQ("Bob scored 12 points!", std::string(box->GetElement<UIElement>("message")->GetText()));
		// The slide starts with the box just beyond the left edge of the screen.
		EXPECT_EQ(-box->Width(), box->X());
		EXPECT_EQ(c.top, box->Y());

		Arrive(record);
		EXPECT_EQ(NetworkNotificationDelegate::STATE_SHOWN, record->state);
		// Centred on the 1024 wide screen: a box 400 wide would stand at 312.
		EXPECT_EQ((1024 - box->Width()) / 2, box->X());
		EXPECT_EQ(c.top, box->Y());

		// The next case must not find the game panel of this one, so the UI is made anew.
		delete gUI;
		gUI = nullptr;
		StartDialogs();
	}
}

// The box says what the other player did: a resignation (the play on show may be this player's),
// a pass or a swap (no play on show) are no points scored.
TEST_F(NotificationTest, TheBoxSaysWhatTheOtherPlayerDid)
{
	ShowOverlay();
	struct Case
	{
		const char *what;
		const char *text;
	} cases[] = {
		{ "play", "Bob scored 12 points!" },
		{ "resign", "Bob resigned!" },
		{ "pass", "Bob passed." },
		{ "swap", "Bob swapped tiles." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		Game *game = new Game(GameKind::Network);
		ASSERT_TRUE(game->StartGame("junior"));
		// Bob is player 0, the one to move.
		Arrived("Bob", 12, 1, game);
		const std::string what = c.what;
		if (what == "resign") {
			// The score of 12 is not reset here, so the resignation has to take precedence over
			// the points.
			game->Resign(0);
		} else if (what == "pass") {
			game->GetBoard().GetLastMove().SetScore(0);
			// True ends the turn as a pass. The swap below gives false and a list of tiles; the
			// list may be empty and it still counts as a swap.
			game->EndTurn(0, true, nullptr);
		} else if (what == "swap") {
			game->GetBoard().GetLastMove().SetScore(0);
			const array<int> none;
			game->EndTurn(0, false, &none);
		}
		char text[128];
		// Describes the game directly, without a queue or a box; the game therefore stays the
		// test's own and is deleted below.
		NetworkNotificationDelegate::DescribeArrival(*game, text, sizeof(text));
		EXPECT_EQ(c.text, std::string(text));
		delete game;
	}
}

TEST_F(NotificationTest, GamesArrivingTogetherStackDownwards)
{
	ShowOverlay();
	QueueNetworkGame(Arrived("Bob", 12));
	QueueNetworkGame(Arrived("Cy", 7));
	DrawFrame();
	ASSERT_EQ(2u, Records().length());
	const int height = Box(Records()[0])->Height();
	// The second box begins where the first ends: with boxes 80 high under the bar they stand at
	// 60 and 140.
	EXPECT_EQ(Box(Records()[0])->Y() + height, Box(Records()[1])->Y());
	EXPECT_EQ("Cy scored 7 points!", std::string(Box(Records()[1])->GetElement<UIElement>("message")->GetText()));
}

TEST_F(NotificationTest, PlayMakesTheAnnouncedGameCurrent)
{
	ShowOverlay();
	// Makes another game current, so that accepting the announced one has something to close.
	StartGame(GameKind::Hotseat);
	Game *arrived = Arrived("Bob", 12);
	QueueNetworkGame(arrived);
	DrawFrame();
	Notification *record = Records()[0];
	Arrive(record);
	// Forgets the events of starting that game.
	events.clear();

	ClickCentreOf(Button(record, "play"));
	EXPECT_EQ(arrived, gGame);
	const std::vector<GameEvent> expected = { GameEvent::Closed, GameEvent::Opened };
	EXPECT_EQ(expected, events);
	// The game has passed from the record to gGame; had the record kept it too, both would claim
	// the same game.
	EXPECT_EQ(nullptr, record->game);
	EXPECT_EQ(NetworkNotificationDelegate::STATE_SLIDING_OUT, record->state);
	// The overlay handles the press itself, and the game screen's delegate sees nothing of it.
	EXPECT_TRUE(recorder->actions.empty());

	// The second arrival ends the slide out: the box is back beyond the left edge and free for
	// reuse.
	Arrive(record);
	EXPECT_EQ(NetworkNotificationDelegate::STATE_FREE, record->state);
	EXPECT_EQ(-Box(record)->Width(), Box(record)->X());
}

TEST_F(NotificationTest, AnyOtherButtonDropsTheGame)
{
	ShowOverlay();
	Game *current = StartGame(GameKind::Hotseat);
	bool deleted = false;
	QueueNetworkGame(Arrived("Bob", 12, 0, new TrackedGame(&deleted)));
	DrawFrame();
	Notification *record = Records()[0];
	Arrive(record);
	events.clear();

	ClickCentreOf(Button(record, "later"));
	// The game is gone at the click already, while its box is still sliding out.
	EXPECT_TRUE(deleted);
	EXPECT_EQ(current, gGame);
	EXPECT_TRUE(events.empty());
	EXPECT_EQ(NetworkNotificationDelegate::STATE_SLIDING_OUT, record->state);
}

TEST_F(NotificationTest, AMovingBoxTakesNoAnswer)
{
	ShowOverlay();
	Game *current = StartGame(GameKind::Hotseat);
	QueueNetworkGame(Arrived("Bob", 12));
	DrawFrame();
	// Arrive is left out on purpose. The box is still beyond the left edge, where a mouse click
	// cannot land, so the button's OnClick is called directly.
	Notification *record = Records()[0];

	// Its "play" must not reach the game screen either, where it would play the board's tiles.
	Button(record, "play")->OnClick();
	EXPECT_EQ(current, gGame);
	EXPECT_NE(nullptr, record->game);
	EXPECT_EQ(NetworkNotificationDelegate::STATE_SLIDING_IN, record->state);
	EXPECT_TRUE(recorder->actions.empty());
}

TEST_F(NotificationTest, BoxesCloseUpAndAFreeBoxIsReused)
{
	ShowOverlay();
	for (const char *name : { "A", "B", "C" }) {
		QueueNetworkGame(Arrived(name, 1));
	}
	DrawFrame();
	ArriveAll();
	const int height = Box(Records()[0])->Height();
	// Records are held by pointer because their places in the array change when one becomes free.
	const Notification *first = Records()[0];
	const Notification *second = Records()[1];

	ClickCentreOf(Button(first, "later"));
	Arrive(first);
	// The two still in use move up a box each; the free one goes to the end.
	EXPECT_EQ(second, Records()[0]);
	EXPECT_EQ(first, Records()[2]);
	// The numbers are the states as integers: 2 for the two boxes still standing, 0 for the freed
	// one.
	EXPECT_EQ((std::vector<int>{ 2, 2, 0 }), States());
	// The freed box is parked in the third place, where it will appear when it is used again.
	EXPECT_EQ((std::vector<int>{ 0, height, 2 * height }), OffsetsY());
	EXPECT_EQ(60, Box(second)->Y());

	QueueNetworkGame(Arrived("D", 5));
	DrawFrame();
	ASSERT_EQ(3u, Records().length());
	// There are still three records, and the new game uses the freed one instead of a fourth.
	EXPECT_EQ(NetworkNotificationDelegate::STATE_SLIDING_IN, first->state);
	EXPECT_EQ("D scored 5 points!", std::string(Box(first)->GetElement<UIElement>("message")->GetText()));
	Arrive(first);
	EXPECT_EQ(2 * height, Box(first)->GetAnchorOffsetY());
	EXPECT_EQ((1024 - Box(first)->Width()) / 2, Box(first)->GetAnchorOffsetX());
}

TEST_F(NotificationTest, ClosingUpWaitsForABoxStillSlidingIn)
{
	ShowOverlay();
	QueueNetworkGame(Arrived("A", 1));
	DrawFrame();
	Notification *first = Records()[0];
	Arrive(first);
	QueueNetworkGame(Arrived("B", 2));
	DrawFrame();
	Notification *second = Records()[1];
	const int height = Box(first)->Height();

	ClickCentreOf(Button(first, "later"));
	// A is out and free while B is still on its way in.
	Arrive(first);
	EXPECT_EQ(NetworkNotificationDelegate::STATE_FREE, first->state);
	// B keeps its offset of one box height, although the place above it is empty.
	EXPECT_EQ(height, Box(second)->GetAnchorOffsetY());

	// Once it is in, it closes the gap and stays there.
	Arrive(second);
	EXPECT_EQ(NetworkNotificationDelegate::STATE_SHOWN, second->state);
	// A single arrival both ends the slide and closes the gap; the frame drawn next must not move
	// the box again.
	EXPECT_EQ(0, Box(second)->GetAnchorOffsetY());
	DrawFrame();
	EXPECT_EQ(0, Box(second)->GetAnchorOffsetY());
}

}
