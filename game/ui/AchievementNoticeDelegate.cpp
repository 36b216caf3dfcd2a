#include "game/ui/AchievementNoticeDelegate.h"

#include "game/services/AchievementManager.h"
#include "game/ui/AnimatingPanel.h"
#include "game/ui/AnimationCallback.h"
#include "game/ui/TemplateElement.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "screenlib/UIPanel.h"

AchievementNoticeDelegate::AchievementNoticeDelegate(UIPanel *panel)
	: UIPanelDelegate(panel)
{
}

// Deleting the mover also deletes its callback, which points back at this object.
AchievementNoticeDelegate::~AchievementNoticeDelegate()
{
	// The box belongs to the overlay's element tree.
	delete m_mover;
}

void AchievementNoticeDelegate::OnTick()
{
	if (!gAchievements) {
		return;
	}
	gAchievements->Update();
	std::string id;
	while (gAchievements->TakeUnlocked(id)) {
		const Achievement *achievement = gAchievements->GetAchievement(id.c_str());
		// An unknown or untitled achievement is announced by its id, so the notice has some text.
		m_waiting.push_back(achievement && !achievement->title.empty() ? achievement->title : id);
	}

	const Uint32 now = SDL_GetTicks();
	if (m_mover && m_mover->IsMoving()) {
		m_mover->Update(now);
	}
	if (m_state == STATE_SHOWN && now - m_shownAt >= HOLD_TIME) {
		m_state = STATE_SLIDING_OUT;
		m_mover->MoveTo(m_box->Width(), OFFSET_Y, SLIDE_TIME);
	}
	// Titles wait here until the box is idle, since MoveTo ignores a call made during a movement.
	if (m_state == STATE_IDLE && !m_waiting.empty()) {
		Present(now);
	}
}

bool AchievementNoticeDelegate::IsAnimating() const
{
	return m_state == STATE_SLIDING_IN || m_state == STATE_SLIDING_OUT;
}

void AchievementNoticeDelegate::Present(Uint32 now)
{
	if (!m_box) {
		UIBaseElement *created = CreateTemplateElement(m_panel, "Area", "AchievementNotice");
		if (!created || !created->IsA(UIElement::GetType())) {
			delete created;
			// Nothing to announce with: the titles are dropped, the achievements stay earned.
			m_waiting.clear();
			return;
		}
		m_box = static_cast<UIElement *>(created);
		m_panel->AddChild(m_box);
		m_mover = new AnimatingPanel(m_box);
		m_mover->SetCallback(new AnimationCallback<AchievementNoticeDelegate>(this, &AchievementNoticeDelegate::OnMoved));
	}
	// Several earned at once (a big play completes a whole series) share one box, so that the
	// announcements never queue up for minutes; the game-over dialog names them all.
	const size_t count = m_waiting.size();
	UIElement *heading = m_box->GetElement<UIElement>("heading");
	UIElement *title = m_box->GetElement<UIElement>("title");
	char text[160];
	if (heading) {
		if (count > 1) {
			SDL_snprintf(text, sizeof(text), "%u ACHIEVEMENTS EARNED", (unsigned)count);
		} else {
			SDL_strlcpy(text, "ACHIEVEMENT EARNED", sizeof(text));
		}
		heading->SetText(text);
	}
	if (title) {
		if (count > 1) {
			SDL_snprintf(text, sizeof(text), "%s and %u more", m_waiting.front().c_str(), (unsigned)(count - 1));
		} else {
			SDL_strlcpy(text, m_waiting.front().c_str(), sizeof(text));
		}
		title->SetText(text);
	}
	m_waiting.clear();
	// From just beyond the right edge to its place.
	m_box->SetAnchor(TOPRIGHT, TOPRIGHT, m_box->GetAnchorElement(nullptr), m_box->Width(), OFFSET_Y);
	m_state = STATE_SLIDING_IN;
	m_mover->MoveTo(-MARGIN_X, OFFSET_Y, SLIDE_TIME);
	m_mover->Update(now);
}

void AchievementNoticeDelegate::OnMoved()
{
	if (m_state == STATE_SLIDING_IN) {
		m_state = STATE_SHOWN;
		m_shownAt = SDL_GetTicks();
		// Nothing moves while the box rests: a frame when it is time to go.
		m_panel->GetUI()->RequestRedrawAt(m_shownAt + HOLD_TIME);
	} else if (m_state == STATE_SLIDING_OUT) {
		m_state = STATE_IDLE;
	}
}
