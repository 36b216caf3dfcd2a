#pragma once

#include "screenlib/UIPanelDelegate.h"

#include <SDL.h>

#include <deque>
#include <string>

class AnimatingPanel;
class UIElement;

// The "achievement_notice" overlay: each achievement that gAchievements completes is announced
// by its title in a box (template "AchievementNotice") that slides in at the top right of the
// screen, stays HOLD_TIME and slides out again; those completed while a box is on its way share
// the next box ("Good Move and 2 more"). The overlay also has the service save its progress,
// once a frame at most.
class AchievementNoticeDelegate : public UIPanelDelegate
{
public:
	enum { SLIDE_TIME = 400, HOLD_TIME = 3000 };
	// Where the box rests: this far from the right edge, within the game screen's top bar.
	enum { MARGIN_X = 8, OFFSET_Y = 0 };

	enum State {
		STATE_IDLE = 0,
		STATE_SLIDING_IN = 1,
		STATE_SHOWN = 2,
		STATE_SLIDING_OUT = 3
	};

	explicit AchievementNoticeDelegate(UIPanel *panel);
	~AchievementNoticeDelegate() override;

	// Takes what the service completed, moves the box and starts the next announcement.
	void OnTick() override;
	// While the box slides in or out.
	bool IsAnimating() const override;

	int GetState() const { return m_state; }
	// The titles waiting to be announced in the next box.
	const std::deque<std::string> &GetWaiting() const { return m_waiting; }
	// The box, made with the first announcement; null before.
	UIElement *GetBox() const { return m_box; }

private:
	void Present(Uint32 now);
	void OnMoved();

	UIElement *m_box = nullptr;
	AnimatingPanel *m_mover = nullptr;
	int m_state = STATE_IDLE;
	Uint32 m_shownAt = 0;
	std::deque<std::string> m_waiting;
};
