/*
 * Turns queued network games into boxes that slide in, wait for an answer and slide out. A tick
 * first advances the moving boxes, then gives each queued game to a free record or a new one.
 * Presenting and dismissing start a movement and set its sliding state; when the animator reports
 * the end, the record becomes shown or free. A record owns its game until one of its buttons is
 * clicked, and boxes close up only when none is moving.
 */
#include "game/ui/NetworkNotificationDelegate.h"

#include "game/model/Game.h"
#include "game/services/NetworkGameQueue.h"
#include "game/ui/AnimatingPanel.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/TemplateElement.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIElementButton.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

#include <SDL.h>

NetworkNotificationDelegate::NetworkNotificationDelegate(UIPanel *panel) : UIPanelDelegate(panel)
{
}

NetworkNotificationDelegate::~NetworkNotificationDelegate()
{
	// The boxes belong to the overlay's element tree, which outlives its delegate.
	for (Notification *record : m_notifications) {
		delete record->panel;
		delete record->game;
		delete record;
	}
}

UIElement *NetworkNotificationDelegate::GetBox(const Notification *record)
{
	return static_cast<UIElement *>(record->panel->GetElement());
}

void NetworkNotificationDelegate::OnTick()
{
	const Uint32 now = SDL_GetTicks();
	// A copy: the end of a movement may restack the list.
	const array<Notification *> records(m_notifications);
	for (Notification *record : records) {
		if (record->state == STATE_SLIDING_IN || record->state == STATE_SLIDING_OUT) {
			record->panel->Update(now);
		}
	}
	// Empties the queue within one tick; AddNotification owns each game from here, even when it
	// can't be shown.
	while (Game *game = TakeQueuedNetworkGame()) {
		AddNotification(game);
	}
}

UIElement *NetworkNotificationDelegate::CreateBox()
{
	UIBaseElement *created = CreateTemplateElement(m_panel, "Area", "NetworkNotification");
	if (!created) {
		return nullptr;
	}
	UIElement *box = static_cast<UIElement *>(created);
	UIPanel *gamePanel = m_panel->GetUI()->GetPanel("game", false);
	UIArea *topBar = gamePanel ? gamePanel->GetElement<UIBaseElement>("top_bar") : nullptr;
	// The new record isn't in the list yet, so the count is its place in the stack: with two
	// records and a box 60 high, the third box hangs at 120.
	const int offsetY = box->Height() * (int)m_notifications.length();
	if (topBar) {
		box->SetAnchor(TOPLEFT, BOTTOMLEFT, topBar, -box->Width(), offsetY);
	} else {
		// Without the game screen's bar the boxes hang from the top of the screen.
		box->SetAnchor(TOPLEFT, TOPLEFT, box->GetAnchorElement(nullptr), -box->Width(), offsetY);
	}
	m_panel->AddChild(box);
	return box;
}

void NetworkNotificationDelegate::AddNotification(Game *game)
{
	// A free record is reused where it stands, even between boxes in use: its box comes back at
	// its old height, and a pending restack then waits for this movement too.
	for (Notification *record : m_notifications) {
		if (record->state == STATE_FREE) {
			record->game = game;
			PresentNotification(record);
			return;
		}
	}
	UIElement *box = CreateBox();
	if (!box) {
		// Nowhere to announce it: the service still has the game and hands it over again when
		// the next move arrives.
		delete game;
		return;
	}
	Notification *record = new Notification { game, STATE_FREE, new AnimatingPanel(box) };
	record->panel->SetCallback(new AnimationCallback<NetworkNotificationDelegate>(
		this, &NetworkNotificationDelegate::OnNotificationMoved));
	m_notifications.add(record);
	PresentNotification(record);
}

void NetworkNotificationDelegate::DescribeArrival(const Game &game, char *text, size_t size)
{
	const int other = (game.GetLocalPlayer() + 1) % 2;
	const Player &opponent = game.GetPlayer(other);
	const MoveData &last = game.GetBoard().GetLastMove();
	// A resignation leaves the last play on the board, perhaps this player's own; a pass or a
	// swap leaves none.
	if (opponent.IsResigned()) {
		SDL_snprintf(text, size, "%s resigned!", opponent.GetName());
	} else if (last.GetSpans().length() == 0 && last.GetScore() == 0) {
		SDL_snprintf(text, size, game.HasPassed(other) ? "%s passed." : "%s swapped tiles.", opponent.GetName());
	} else {
		SDL_snprintf(text, size, "%s scored %d points!", opponent.GetName(), last.GetScore());
	}
}

void NetworkNotificationDelegate::PresentNotification(Notification *record)
{
	UIElement *box = GetBox(record);
	if (record->game) {
		UIElement *message = box->GetElement<UIElement>("message");
		if (message) {
			char text[128];
			DescribeArrival(*record->game, text, sizeof(text));
			message->SetText(text);
		}
	}
	// Goes with the movement: OnTick updates only records in a sliding state, so without it the
	// box would stay at its starting place.
	record->state = STATE_SLIDING_IN;
	const int middle = (m_panel->GetScreen()->GetOutputWidth() - box->Width()) / 2;
	record->panel->MoveTo(middle, box->GetAnchorOffsetY(), SLIDE_TIME);
}

void NetworkNotificationDelegate::DismissNotification(Notification *record)
{
	UIElement *box = GetBox(record);
	record->state = STATE_SLIDING_OUT;
	// Ends at the offset CreateBox started from, so the box is ready to slide in again for another
	// game.
	record->panel->MoveTo(-box->Width(), box->GetAnchorOffsetY(), SLIDE_TIME);
}

NetworkNotificationDelegate::Notification *NetworkNotificationDelegate::FindNotification(UIBaseElement *sender) const
{
	for (Notification *record : m_notifications) {
		// The boxes come from one template, so their buttons share names; comparing the element
		// found with sender tells which box was clicked.
		if (GetBox(record)->FindElement(sender->GetName(), UIElementButton::GetType()) == sender) {
			return record;
		}
	}
	return nullptr;
}

bool NetworkNotificationDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	Notification *record = sender ? FindNotification(sender) : nullptr;
	if (!record) {
		return false;
	}
	// A box on the move takes no answer; passed on, its "play" would play the tiles on the board.
	if (record->state != STATE_SHOWN) {
		return true;
	}
	Game *game = record->game;
	// The record lets go of the game first, so the destructor can't delete a game that was opened
	// or already dropped.
	record->game = nullptr;
	DismissNotification(record);
	if (SDL_strcmp(action, "play") == 0) {
		if (game) {
			MakeCurrentGame(game);
			game->SendGameEvent(GameEvent::Opened);
		}
	} else {
		delete game;
	}
	return true;
}

bool NetworkNotificationDelegate::IsAnyMoving() const
{
	for (const Notification *record : m_notifications) {
		if (record->panel->IsMoving()) {
			return true;
		}
	}
	return false;
}

void NetworkNotificationDelegate::OnNotificationMoved()
{
	// The callback doesn't say which box stopped, so the whole list is checked; shown and free
	// records stay as they are.
	for (Notification *record : m_notifications) {
		if (record->panel->IsMoving()) {
			continue;
		}
		if (record->state == STATE_SLIDING_IN) {
			record->state = STATE_SHOWN;
		} else if (record->state == STATE_SLIDING_OUT) {
			record->state = STATE_FREE;
			m_restackPending = true;
		}
	}
	if (m_restackPending && !IsAnyMoving()) {
		m_restackPending = false;
		RestackNotifications();
	}
}

// Keeps the order within both groups. With boxes 60 high and A shown, B free, C shown, the list
// becomes A, C, B at heights 0, 60 and 120. Horizontal offsets stay, so free boxes remain out to
// the left.
void NetworkNotificationDelegate::RestackNotifications()
{
	array<Notification *> inUse;
	array<Notification *> unused;
	for (Notification *record : m_notifications) {
		(record->state == STATE_FREE ? unused : inUse).add(record);
	}
	m_notifications = inUse;
	for (Notification *record : unused) {
		m_notifications.add(record);
	}
	for (unsigned i = 0; i < m_notifications.length(); ++i) {
		UIElement *box = GetBox(m_notifications[i]);
		box->SetAnchor(box->GetAnchorFrom(), box->GetAnchorTo(), box->GetAnchor(),
			box->GetAnchorOffsetX(), box->Height() * (int)i);
	}
}
