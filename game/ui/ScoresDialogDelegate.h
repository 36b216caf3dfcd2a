#pragma once

#include "game/services/ScoreRecord.h"
#include "screenlib/UIPanelDelegate.h"
#include "utils/array.h"

#include <stdint.h>

class UIElement;

// The panel "scores": the score list's records of one game kind and tile set within a time range,
// sorted by a chosen field, one row per record between "top_bar" and "bottom_bar". The rows of
// the game recorded last glow, and a row's "play" button reopens its finished game
// ("save_%8.8X.sumlet") on the game screen. The choices belong to the score list (gScoreList).
class ScoresDialogDelegate : public UIPanelDelegate
{
public:
	explicit ScoresDialogDelegate(UIPanel *panel);
	// A request still waiting for the network is cancelled: its callback points here.
	~ScoresDialogDelegate() override;

	// Needs "top_bar" and "bottom_bar" (reported, and the panel fails, when one is missing); the
	// buttons "gametype_button", "tileset_button", "timerange_button" and the labels "loading" and
	// "noscores" may be missing.
	bool OnLoad() override;
	// Shows the current choices on the buttons and asks for the records.
	void OnShow() override;
	// With no current game, shows "main": after leaving a finished game the list is shown without
	// the menu beneath, and the empty game screen offers no way back.
	void OnHide() override;
	// "gametype_<kind>", "tileset_<name>", "timerange_<today|week|alltime>", "sort_<name|score|
	// skill|time>" (any case), "play" and "done"; false for anything else.
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// Hides every row, shows "loading" and requests the records; they may arrive within the call.
	void RefreshScores();
	// Fills the rows that fit with the records, in order.
	void OnScores(const array<ScoreRecord> &entries);
	// Adds one hidden row, from the template "ScoreEntry", under the last one.
	void AddScoreRow();
	// How many rows fit between the bars (a first row is made to measure them).
	int RowsThatFit();
	// Makes the finished game of that id current (the game screen presents it) and hides the
	// panel; nothing when its file can't be loaded.
	void OpenRecordedGame(uint32_t id);

	struct ScoreRow
	{
		UIElement *row = nullptr;
		// Descendants of row; each may be null.
		UIElement *glow = nullptr;
		UIElement *name = nullptr;
		UIElement *score = nullptr;
		UIElement *skill = nullptr;
		UIElement *when = nullptr;
		UIElement *play = nullptr;
		uint32_t gameId = 0;
	};
	// The rows made so far (they belong to the panel).
	const array<ScoreRow> &GetRows() const { return m_rows; }

private:
	void ShowGameType();
	void ShowTileset();
	void ShowTimeRange();
	// The arrow "sort_arrow" beside the heading of the column the list is sorted by.
	void ShowSortField();
	// The drop-down's item that reads as its current text is filled as the current choice.
	void MarkChoice(UIElement *dropdown);

	UIElement *m_topBar = nullptr;
	UIElement *m_bottomBar = nullptr;
	UIElement *m_gameTypeButton = nullptr;
	UIElement *m_tilesetButton = nullptr;
	UIElement *m_timeRangeButton = nullptr;
	UIElement *m_loading = nullptr;
	UIElement *m_noScores = nullptr;
	array<ScoreRow> m_rows;
};
