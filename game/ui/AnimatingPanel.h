#pragma once

#include "screenlib/UIArea.h"

#include <SDL.h>

class Callback;

// Slides one element from where its anchor puts it now to another anchor offset, in a straight
// line over a fixed time, keeping the anchor itself. Advanced by Update from the frame loop.
class AnimatingPanel
{
public:
	// The element is not owned and must outlive the animator.
	explicit AnimatingPanel(UIArea *element);
	// Deletes the callback.
	virtual ~AnimatingPanel();
	AnimatingPanel(const AnimatingPanel &) = delete;
	AnimatingPanel &operator=(const AnimatingPanel &) = delete;

	// Starts moving towards anchor offset (x, y), reaching it after duration ms. Ignored while a
	// movement is under way; a duration of 0 arrives at once.
	void MoveTo(int x, int y, Uint32 duration);
	// Ends a movement where the element stands, without the callback, so that the next MoveTo
	// is not ignored.
	void Stop() { m_moving = false; }
	// Places the element for the time now; at the end of a movement, calls the callback.
	virtual void Update(Uint32 now);
	// Takes ownership of callback (null removes it), deleting the one it replaces.
	void SetCallback(Callback *callback);

	bool IsMoving() const { return m_moving; }
	UIArea *GetElement() const { return m_element; }

private:
	UIArea *m_element;
	Uint32 m_startTime = 0;
	Uint32 m_duration = 0;
	bool m_moving = false;
	// The anchor as it was when the movement began.
	AnchorLocation m_anchorFrom = CENTER;
	UIArea *m_anchor = nullptr;
	AnchorLocation m_anchorTo = CENTER;
	int m_startX = 0;
	int m_startY = 0;
	int m_targetX = 0;
	int m_targetY = 0;
	Callback *m_callback = nullptr;
	// The callback being called, and whether it was replaced meanwhile: a callback may lead to
	// SetCallback (the tutorial box's exit does), so its deletion waits until it returns.
	Callback *m_running = nullptr;
	bool m_runningReplaced = false;
};
