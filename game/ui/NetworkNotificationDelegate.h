#pragma once

#include "screenlib/UIPanelDelegate.h"
#include "utils/array.h"

#include <stddef.h>

class AnimatingPanel;
class Game;
class UIElement;

// The "network_notification" overlay: each network game the service queued while another game
// was current is announced in a box (template "NetworkNotification": a text "message" and
// buttons) that slides in from the left below the game screen's "top_bar", the boxes stacking
// downwards. The box's "play" button makes its game the current game; any other of its buttons
// drops the game. Either way the box slides out, and the boxes left close up. Boxes are kept and
// reused.
class NetworkNotificationDelegate : public UIPanelDelegate
{
public:
	// How long a box takes to slide in or out, in ms.
	enum { SLIDE_TIME = 500 };

	// States of a notification.
	enum State {
		STATE_FREE = 0,
		STATE_SLIDING_IN = 1,
		STATE_SHOWN = 2,
		STATE_SLIDING_OUT = 3
	};

	struct Notification
	{
		Game *game;				// announced, owned; null once opened or dropped
		int state;
		AnimatingPanel *panel;	// owned; moves the box, which the overlay owns
	};

	explicit NetworkNotificationDelegate(UIPanel *panel);
	// Deletes the records with their animators and the games they still hold.
	~NetworkNotificationDelegate() override;

	// Moves the sliding boxes, then announces every queued network game.
	void OnTick() override;
	// While a box slides.
	bool IsAnimating() const override { return IsAnyMoving(); }
	// The buttons of a shown box; an action from a box that is still moving is swallowed.
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// Takes ownership of game and announces it, in a free box or a new one.
	void AddNotification(Game *game);
	// Writes the record's message and slides its box to the middle of the screen.
	void PresentNotification(Notification *record);
	// What the other player did in the game that arrived: resigned, passed, swapped tiles or
	// scored the last play's points.
	static void DescribeArrival(const Game &game, char *text, size_t size);
	// Slides the record's box out to the left.
	void DismissNotification(Notification *record);
	// A movement ended: boxes in are shown, boxes out are free.
	void OnNotificationMoved();
	// Moves the boxes in use to the front, in order, each one box-height below the last.
	void RestackNotifications();

	const array<Notification *> &GetNotifications() const { return m_notifications; }

private:
	array<Notification *> m_notifications;
	// A box slid out while another still moved: closing up waits until every box is still, so no
	// movement puts a box back where it started from.
	bool m_restackPending = false;

	UIElement *CreateBox();
	static UIElement *GetBox(const Notification *record);
	// The record whose box holds sender, or null.
	Notification *FindNotification(UIBaseElement *sender) const;
	bool IsAnyMoving() const;
};
