#pragma once

#include "game/services/AchievementGroups.h"
#include "screenlib/UIDialogDelegate.h"
#include "utils/array.h"

#include <string>
#include <vector>

class UIElement;

// The panel "achievements": every achievement of gAchievements with its title, what earns it and
// the player's progress (a bar with the count, or the day it was earned), one group at a time
// ("group_<name>" buttons, the shown one underlined by "group_marker") and a page at a time
// between "top_bar" and "bottom_bar". The network group is offered only while network play is
// available, since nothing else can earn it. "Reset..." asks before it clears every achievement.
class AchievementsDialogDelegate : public UIDialogDelegate
{
public:
	explicit AchievementsDialogDelegate(UIPanel *panel);

	// Needs "top_bar" and "bottom_bar" (reported, and the panel fails, when one is missing); the
	// other elements are optional.
	bool OnLoad() override;
	// Shows the first group's first page.
	void OnShow() override;
	// "group_<plays|junior|original|advanced|network>", "next_page", "previous_page",
	// "ask_reset", "reset_achievements" and "done"; false for anything else.
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// Shows a group from its first page; a group that is not offered is ignored.
	void ShowGroup(AchievementGroup group);
	// Shows a page of the group shown, clamped to the pages there are.
	void ShowPage(int page);
	// Whether the screen offers the group.
	static bool IsGroupOffered(AchievementGroup group);

	struct AchievementRow
	{
		UIElement *row = nullptr;
		// Descendants of row; each may be null.
		UIElement *glow = nullptr;
		UIElement *title = nullptr;
		UIElement *description = nullptr;
		UIElement *bar = nullptr;
		UIElement *barFill = nullptr;
		UIElement *status = nullptr;
	};
	const array<AchievementRow> &GetRows() const { return m_rows; }
	AchievementGroup GetGroup() const { return m_group; }
	int GetPage() const { return m_page; }
	int GetPageCount() const;
	// The ids of the group shown, in order.
	const std::vector<std::string> &GetListed() const { return m_listed; }

private:
	void AddRow();
	int RowsThatFit();
	void FillRow(AchievementRow &row, const std::string &id);
	void ShowSummary();

	UIElement *m_topBar = nullptr;
	UIElement *m_bottomBar = nullptr;
	UIElement *m_summary = nullptr;
	UIElement *m_marker = nullptr;
	UIElement *m_pageLabel = nullptr;
	UIElement *m_previous = nullptr;
	UIElement *m_next = nullptr;
	UIElement *m_groupButtons[NUM_ACHIEVEMENT_GROUPS] = {};
	array<AchievementRow> m_rows;
	AchievementGroup m_group = GROUP_PLAYS;
	int m_page = 0;
	int m_rowsPerPage = 0;
	std::vector<std::string> m_listed;
};
