/*
 * Moves an element by rewriting its anchor offset as time passes. MoveTo records the anchor, start
 * and target; Update interpolates between them and, on arrival, runs the callback. Positions are
 * computed from the start, so rounding does not build up from frame to frame.
 */
#include "game/ui/AnimatingPanel.h"

#include "game/ui/AnimationCallback.h"

AnimatingPanel::AnimatingPanel(UIArea *element) : m_element(element)
{
}

AnimatingPanel::~AnimatingPanel()
{
	delete m_callback;
}

void AnimatingPanel::MoveTo(int x, int y, Uint32 duration)
{
	if (m_moving) {
		return;
	}
	m_startTime = SDL_GetTicks();
	m_duration = duration;
	m_anchorFrom = m_element->GetAnchorFrom();
	m_anchor = m_element->GetAnchor();
	m_anchorTo = m_element->GetAnchorTo();
	m_startX = m_element->GetAnchorOffsetX();
	m_startY = m_element->GetAnchorOffsetY();
	m_targetX = x;
	m_targetY = y;
	m_moving = true;
	if (duration == 0) {
		Update(m_startTime);
	}
}

void AnimatingPanel::Update(Uint32 now)
{
	if (!m_moving) {
		return;
	}
	float progress = 1.0f;
	if (m_duration > 0) {
		// A clock read before the movement began counts as its start.
		Uint32 elapsed = (now >= m_startTime) ? now - m_startTime : 0;
		progress = (float)elapsed / m_duration;
		if (progress > 1.0f) {
			progress = 1.0f;
		}
	}
	int x = (int)(m_startX + progress * (m_targetX - m_startX));
	int y = (int)(m_startY + progress * (m_targetY - m_startY));
	m_element->SetAnchor(m_anchorFrom, m_anchorTo, m_anchor, x, y);
	if (progress >= 1.0f) {
		// Cleared before the call, so that the callback can start another movement with MoveTo.
		m_moving = false;
		if (m_callback && !m_running) {
			m_running = m_callback;
			m_running->Call();
			if (m_runningReplaced) {
				delete m_running;
				m_runningReplaced = false;
			}
			m_running = nullptr;
		}
	}
}

void AnimatingPanel::SetCallback(Callback *callback)
{
	if (callback == m_callback) {
		return;
	}
	// Deleting the callback now would destroy the object whose Call is still on the stack; Update
	// deletes it afterwards.
	if (m_running && m_callback == m_running) {
		m_runningReplaced = true;
	} else {
		delete m_callback;
	}
	m_callback = callback;
}
