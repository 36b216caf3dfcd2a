/*
 * Lists achievements by group and page, reusing a pool of template rows. OnShow decides which
 * groups are offered, then ShowGroup collects the group's ids in m_listed and ShowPage lays a
 * slice of them over the rows. m_page and m_rowsPerPage together select that slice, so ShowPage
 * settles the row count before it clamps the page. Actions from the buttons come in through
 * OnAction and lead back to the same methods.
 */
#include "game/ui/AchievementsDialogDelegate.h"

#include "game/services/AchievementManager.h"
#include "game/services/NetworkManager.h"
#include "game/ui/MessageBox.h"
#include "game/ui/TemplateRows.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "utils/ReportError.h"


// Between the heading rule and the first row.
static const int kFirstRowGap = 4;

// Indexed by AchievementGroup, so the order must match that enumeration; the words also form the
// button names and the actions.
static const char *const kGroupWords[NUM_ACHIEVEMENT_GROUPS] = { "plays", "junior", "original", "advanced", "network" };

AchievementsDialogDelegate::AchievementsDialogDelegate(UIPanel *panel)
	: UIDialogDelegate(panel)
{
}

bool AchievementsDialogDelegate::OnLoad()
{
	m_topBar = m_panel->GetElement<UIElement>("top_bar");
	m_bottomBar = m_panel->GetElement<UIElement>("bottom_bar");
	if (!m_topBar || !m_bottomBar) {
		// When both bars are missing, only top_bar is named.
		ReportError("Couldn't find the %s element in %s\n", m_topBar ? "bottom_bar" : "top_bar", "achievements");
		return false;
	}
	m_summary = m_panel->GetElement<UIElement>("summary");
	m_marker = m_panel->GetElement<UIElement>("group_marker");
	m_pageLabel = m_panel->GetElement<UIElement>("page");
	m_previous = m_panel->GetElement<UIElement>("previous_page");
	m_next = m_panel->GetElement<UIElement>("next_page");
	for (int group = 0; group < NUM_ACHIEVEMENT_GROUPS; ++group) {
		char name[32];
		SDL_snprintf(name, sizeof(name), "group_%s", kGroupWords[group]);
		m_groupButtons[group] = m_panel->GetElement<UIElement>(name);
	}
	return true;
}

bool AchievementsDialogDelegate::IsGroupOffered(AchievementGroup group)
{
	if (group == GROUP_NETWORK) {
		return gNetwork && gNetwork->IsAvailable();
	}
	return group >= 0 && group < NUM_ACHIEVEMENT_GROUPS;
}

void AchievementsDialogDelegate::OnShow()
{
	for (int group = 0; group < NUM_ACHIEVEMENT_GROUPS; ++group) {
		SetElementShown(m_groupButtons[group], IsGroupOffered((AchievementGroup)group));
	}
	ShowSummary();
	// Without gAchievements, ShowGroup returns before it sets a group, and this value remains.
	m_group = GROUP_NONE;
	ShowGroup(GROUP_PLAYS);
}

void AchievementsDialogDelegate::ShowSummary()
{
	if (!gAchievements) {
		return;
	}
	int listed = 0;
	int complete = 0;
	for (const auto &entry : gAchievements->GetAchievements()) {
		const AchievementGroup group = GetAchievementGroup(*entry.second);
		// Groups that are not offered stay out of both numbers, so the total matches what the
		// player can browse.
		if (group == GROUP_NONE || !IsGroupOffered(group)) {
			continue;
		}
		++listed;
		complete += entry.second->complete ? 1 : 0;
	}
	char text[64];
	SDL_snprintf(text, sizeof(text), "%d of %d earned", complete, listed);
	SetElementText(m_summary, text);
}

void AchievementsDialogDelegate::ShowGroup(AchievementGroup group)
{
	if (!gAchievements || !IsGroupOffered(group)) {
		return;
	}
	m_group = group;
	m_listed = ListAchievementGroup(*gAchievements, group);
	UIElement *button = m_groupButtons[group];
	if (m_marker && button) {
		m_marker->SetAnchor(TOP, BOTTOM, button, 0, 4);
	}
	ShowPage(0);
}

int AchievementsDialogDelegate::GetPageCount() const
{
	// No row count is known before the first ShowPage, and none may fit; one page avoids a
	// division by zero.
	if (m_rowsPerPage <= 0) {
		return 1;
	}
	const int count = (int)m_listed.size();
	// Rounds up: 11 entries at 4 a page give (11 + 3) / 4 = 3 pages. An empty list still has one
	// page, which keeps the clamp range in ShowPage valid.
	return count == 0 ? 1 : (count + m_rowsPerPage - 1) / m_rowsPerPage;
}

// Hangs the new row under the last one, or under the top bar for the first. On failure m_rows is
// left as it was, which is how ShowPage notices.
void AchievementsDialogDelegate::AddRow()
{
	AchievementRow row;
	UIArea *above = m_rows.length() > 0 ? m_rows[m_rows.length() - 1].row : m_topBar;
	row.row = AddTemplateRow(m_panel, "AchievementEntry", above, m_rows.length() > 0 ? 0 : kFirstRowGap);
	if (!row.row) {
		return;
	}
	row.glow = row.row->GetElement<UIElement>("glow");
	row.title = row.row->GetElement<UIElement>("title");
	row.description = row.row->GetElement<UIElement>("description");
	row.bar = row.row->GetElement<UIElement>("bar");
	row.barFill = row.row->GetElement<UIElement>("bar_fill");
	row.status = row.row->GetElement<UIElement>("status");
	m_rows.add(row);
}

int AchievementsDialogDelegate::RowsThatFit()
{
	// One row has to exist before its height can be measured.
	if (m_rows.length() == 0) {
		AddRow();
	}
	return RowsBetween(*m_topBar, *m_bottomBar, m_rows.length() > 0 ? m_rows[0].row->Height() : 0, kFirstRowGap);
}

void AchievementsDialogDelegate::ShowPage(int page)
{
	// Worked out again for each page shown; rows are added when more fit, and surplus ones are
	// hidden below, not deleted.
	m_rowsPerPage = RowsThatFit();
	while ((int)m_rows.length() < m_rowsPerPage) {
		const unsigned before = m_rows.length();
		AddRow();
		if (m_rows.length() == before) {
			// The template could not be made, so the page shrinks to the rows there are instead of
			// looping forever.
			m_rowsPerPage = (int)before;
			break;
		}
	}
	const int pages = GetPageCount();
	m_page = SDL_clamp(page, 0, pages - 1);
	for (unsigned i = 0; i < m_rows.length(); ++i) {
		// With 4 rows a page, row 1 of page 2 (the third) shows entry 2 * 4 + 1 = 9.
		const size_t index = (size_t)m_page * (size_t)m_rowsPerPage + i;
		// The first test hides rows beyond what fits now, the second those past the end of a
		// partly filled last page.
		if ((int)i < m_rowsPerPage && index < m_listed.size()) {
			FillRow(m_rows[i], m_listed[index]);
			m_rows[i].row->Show();
		} else {
			m_rows[i].row->Hide();
		}
	}
	char text[32];
	SDL_snprintf(text, sizeof(text), "%d / %d", m_page + 1, pages);
	SetElementText(m_pageLabel, text);
	SetElementShown(m_pageLabel, pages > 1);
	SetElementShown(m_previous, pages > 1);
	SetElementShown(m_next, pages > 1);
	if (m_previous) {
		m_previous->SetDisabled(m_page == 0);
	}
	if (m_next) {
		m_next->SetDisabled(m_page + 1 >= pages);
	}
}

// gAchievements is not tested here: the ids come from m_listed, which ShowGroup fills only when
// the service exists.
void AchievementsDialogDelegate::FillRow(AchievementRow &row, const std::string &id)
{
	const Achievement *achievement = gAchievements->GetAchievement(id.c_str());
	if (!achievement) {
		return;
	}
	SetElementText(row.title, achievement->title.empty() ? id.c_str() : achievement->title.c_str());
	SetElementText(row.description, achievement->description.c_str());
	SetElementShown(row.glow, achievement->complete);

	char status[64];
	const AchievementState *state = gAchievements->GetState(id.c_str());
	// Only an unfinished achievement that takes several wins has a bar and a count; one that needs
	// a single win reads "Not yet".
	const bool counted = achievement->winsNeeded > 1 && !achievement->complete;
	if (achievement->complete) {
		char day[32] = "";
		if (state && state->completedTime) {
			FormatAchievementDay(state->completedTime, day, sizeof(day));
		}
		// Without a recorded time day is empty and the format has no %s; printf-style formatting
		// ignores the spare argument.
		SDL_snprintf(status, sizeof(status), day[0] ? "Earned %s" : "Earned", day);
	} else if (counted) {
		SDL_snprintf(status, sizeof(status), "%u / %d", state ? (unsigned)state->events : 0u, (int)achievement->winsNeeded);
	} else {
		SDL_strlcpy(status, "Not yet", sizeof(status));
	}
	SetElementText(row.status, status);
	SetElementShown(row.bar, counted);
	SetElementShown(row.barFill, counted);
	if (counted && row.bar && row.barFill) {
		const float percent = gAchievements->GetPercentDone(id.c_str());
		// Adding 0.5 rounds to the nearest pixel: a bar 200 wide at 33.4 percent gives 66.8, so
		// 67.
		row.barFill->SetWidth((int)((float)row.bar->Width() * percent / 100.0f + 0.5f));
	}
}

bool AchievementsDialogDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	(void)sender;
	// An unknown group word changes nothing but still counts as handled.
	if (SDL_strncasecmp(action, "group_", 6) == 0) {
		for (int group = 0; group < NUM_ACHIEVEMENT_GROUPS; ++group) {
			if (SDL_strcasecmp(action + 6, kGroupWords[group]) == 0) {
				ShowGroup((AchievementGroup)group);
			}
		}
	} else if (SDL_strcasecmp(action, "next_page") == 0) {
		ShowPage(m_page + 1);
	} else if (SDL_strcasecmp(action, "previous_page") == 0) {
		ShowPage(m_page - 1);
	} else if (SDL_strcasecmp(action, "ask_reset") == 0) {
		// Nothing is cleared yet; the Reset button is given the action handled in the next branch.
		ShowMessage("Start every achievement again? What you have earned so far will be lost.",
			"Keep", nullptr, "Reset", "reset_achievements");
	} else if (SDL_strcasecmp(action, "reset_achievements") == 0) {
		if (gAchievements) {
			gAchievements->Reset();
		}
		ShowSummary();
		// The ids in m_listed are kept, and the same page is filled again to show the cleared
		// progress.
		ShowPage(m_page);
	} else if (SDL_strcasecmp(action, "done") == 0) {
		m_panel->GetUI()->HidePanel(m_panel);
	} else {
		return false;
	}
	return true;
}
