#pragma once

#include "game/services/GameStatistics.h"
#include "screenlib/UIDialogDelegate.h"
#include "utils/array.h"

class UIElement;

// The panel "statistics": the figures of GameStatistics, gathered afresh each time it is shown.
// A table (rows of the template "StatisticsRow" under "table_heading") gives per kind of game the
// games played and won and the best and average results, for every tile set together
// ("tileset_all") or one ("tileset_<name>", the shown one underlined by "tileset_marker"); below
// it the best and the longest play, each opened in the history by its "View" button, the points
// per turn and the all-tiles plays; "plot" draws the last solo scores as bars, oldest first.
class StatisticsDialogDelegate : public UIDialogDelegate
{
public:
	// The tile-set choice for all of them together.
	enum { ALL_TILESETS = -1 };

	explicit StatisticsDialogDelegate(UIPanel *panel);

	// Needs "table_heading" (reported, and the panel fails, when it is missing); the other
	// elements are optional.
	bool OnLoad() override;
	// Gathers the figures and shows every tile set together.
	void OnShow() override;
	// The bars of the plot.
	void OnDraw(int drawLevel) override;
	// "tileset_<all|junior|original|advanced>", "view_best", "view_longest" and "done".
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// Fills the table for a tile set (0 to 2) or ALL_TILESETS.
	void ShowTileset(int tileset);
	// The figures of a kind for the tile set shown.
	KindStatistics GetShownFigures(GameKind kind) const;
	// Makes the finished game of the play current, in the history at that play, and closes the
	// screens above the game; false when its file can't be read.
	bool OpenPlay(const PlayStatistics &play);

	const GameStatistics &GetStatistics() const { return m_statistics; }

	struct KindRow
	{
		UIElement *row = nullptr;
		UIElement *kind = nullptr;
		UIElement *played = nullptr;
		UIElement *won = nullptr;
		UIElement *best = nullptr;
		UIElement *average = nullptr;
	};
	const array<KindRow> &GetRows() const { return m_rows; }

private:
	void ShowPlays();

	GameStatistics m_statistics;
	int m_tileset = ALL_TILESETS;
	UIElement *m_heading = nullptr;
	UIElement *m_marker = nullptr;
	UIElement *m_plot = nullptr;
	UIElement *m_plotBest = nullptr;
	UIElement *m_plotEmpty = nullptr;
	array<KindRow> m_rows;
};

// "Solo", "Play & Pass", "Multiplayer" and so on: the name a kind of game goes by on screen.
const char *GetKindDisplayName(GameKind kind);
