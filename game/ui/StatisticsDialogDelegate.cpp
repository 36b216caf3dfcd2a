/*
 * Fills the statistics screen from a single gathered GameStatistics and opens the plays it names.
 * OnLoad builds a table row per kind of game; OnShow then gathers the figures, so the texts of
 * ShowTileset and ShowPlays and the bars of OnDraw come from the same snapshot. OnAction refills
 * the table when another tile set is picked, or hands a play to OpenPlay, which replaces the
 * current game and hides the screen. Rows and kinds are matched by index alone, so
 * GameStatistics::GetKinds has to give the same order in OnLoad and in ShowTileset.
 */
#include "game/ui/StatisticsDialogDelegate.h"

#include "game/model/GameHistory.h"
#include "game/services/NetworkManager.h"
#include "game/ui/TemplateRows.h"
#include "screenlib/FrameBuf.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "utils/ReportError.h"

#include <SDL.h>

// Indexed by tile set number: OnAction turns a word into its index and ShowTileset turns the index
// back into a button name, so 1 gives "tileset_original". Both rely on an entry for each number
// below NUM_STATISTICS_TILESETS.
static const char *const kTilesetWords[] = { "junior", "original", "advanced" };

// The bars of the plot, in the ink of the dialogs.
static const Uint32 kBarColor = 0xFF138A8C;
static const Uint32 kLastBarColor = 0xFFF28C28;

const char *GetKindDisplayName(GameKind kind)
{
	const char *name = GetGameKindName(kind);
	if (SDL_strcmp(name, "solo") == 0) {
		return "Solo";
	}
	if (SDL_strcmp(name, "hotseat") == 0) {
		return "Play & Pass";
	}
	if (SDL_strcmp(name, "network") == 0) {
		return "Multiplayer";
	}
	if (SDL_strcmp(name, "computer") == 0) {
		return "Computer";
	}
	// A kind without a display name above appears under its internal name.
	return name;
}

StatisticsDialogDelegate::StatisticsDialogDelegate(UIPanel *panel)
	: UIDialogDelegate(panel)
{
}

bool StatisticsDialogDelegate::OnLoad()
{
	m_heading = m_panel->GetElement<UIElement>("table_heading");
	if (!m_heading) {
		ReportError("Couldn't find the table_heading element in %s\n", "statistics");
		return false;
	}
	m_marker = m_panel->GetElement<UIElement>("tileset_marker");
	m_plot = m_panel->GetElement<UIElement>("plot");
	m_plotBest = m_panel->GetElement<UIElement>("plot_best");
	m_plotEmpty = m_panel->GetElement<UIElement>("plot_empty");
	for (size_t i = 0; i < GameStatistics::GetKinds().size(); ++i) {
		KindRow row;
		// Each row hangs below the one before it, the first below the heading.
		UIArea *above = m_rows.length() > 0 ? m_rows[m_rows.length() - 1].row : m_heading;
		row.row = AddTemplateRow(m_panel, "StatisticsRow", above, 0);
		if (!row.row) {
			// A row that can't be made ends the table but not the panel: ShowTileset walks m_rows,
			// so fewer rows than kinds is allowed.
			break;
		}
		row.kind = row.row->GetElement<UIElement>("kind");
		row.played = row.row->GetElement<UIElement>("played");
		row.won = row.row->GetElement<UIElement>("won");
		row.best = row.row->GetElement<UIElement>("best");
		row.average = row.row->GetElement<UIElement>("average");
		m_rows.add(row);
	}
	return true;
}

void StatisticsDialogDelegate::OnShow()
{
	// Has to come first: both calls below only read what was gathered.
	m_statistics.Gather();
	ShowTileset(ALL_TILESETS);
	ShowPlays();
}

KindStatistics StatisticsDialogDelegate::GetShownFigures(GameKind kind) const
{
	if (m_tileset != ALL_TILESETS) {
		return m_statistics.Get(kind, m_tileset);
	}
	KindStatistics all;
	for (int tileset = 0; tileset < NUM_STATISTICS_TILESETS; ++tileset) {
		const KindStatistics &one = m_statistics.Get(kind, tileset);
		all.played += one.played;
		all.won += one.won;
		// A tile set without results has no best score to compare. The first one with results sets
		// the best outright, so bests of -5 and -2 give -2 and not a leftover 0. This needs
		// all.results from before the addition below.
		if (one.results > 0) {
			all.bestScore = all.results == 0 ? one.bestScore : SDL_max(all.bestScore, one.bestScore);
		}
		all.results += one.results;
		// Counts and sums can be added across tile sets, where averages could not.
		all.scoreSum += one.scoreSum;
	}
	return all;
}

void StatisticsDialogDelegate::ShowTileset(int tileset)
{
	// Any number out of range becomes ALL_TILESETS, which keeps the index into kTilesetWords
	// within bounds.
	m_tileset = tileset >= 0 && tileset < NUM_STATISTICS_TILESETS ? tileset : ALL_TILESETS;
	char name[32];
	SDL_snprintf(name, sizeof(name), "tileset_%s", m_tileset == ALL_TILESETS ? "all" : kTilesetWords[m_tileset]);
	UIElement *button = m_panel->GetElement<UIElement>(name);
	if (m_marker && button) {
		m_marker->SetAnchor(TOP, BOTTOM, button, 0, 4);
	}

	const std::vector<GameKind> kinds = GameStatistics::GetKinds();
	for (unsigned i = 0; i < m_rows.length(); ++i) {
		KindRow &row = m_rows[i];
		const GameKind kind = kinds[i];
		const KindStatistics figures = GetShownFigures(kind);
		char text[32];
		SetElementText(row.kind, GetKindDisplayName(kind));
		SDL_snprintf(text, sizeof(text), "%d", figures.played);
		SetElementText(row.played, text);
		// Both players of Play & Pass sit here: nobody's wins are the player's own.
		SDL_snprintf(text, sizeof(text), "%d", figures.won);
		SetElementText(row.won, kind == GameKind::Hotseat ? "\u2013" : text);
		SDL_snprintf(text, sizeof(text), "%d", figures.bestScore);
		// The test is on results, not on games played: without a result the dash keeps a 0 from
		// reading as a real score.
		SetElementText(row.best, figures.results > 0 ? text : "\u2013");
		SDL_snprintf(text, sizeof(text), "%.1f", figures.GetAverageScore());
		SetElementText(row.average, figures.results > 0 ? text : "\u2013");
		// Network games only where network play is, or was.
		const bool offered = kind != GameKind::Network || (gNetwork && gNetwork->IsAvailable()) ||
			figures.played > 0 || figures.results > 0;
		SetElementShown(row.row, offered);
	}
}

void StatisticsDialogDelegate::ShowPlays()
{
	char text[256];
	const PlayStatistics &best = m_statistics.GetBestPlay();
	const PlayStatistics &longest = m_statistics.GetLongestPlay();
	// A negative moveIndex marks that no such play was found; the "View" buttons below are hidden
	// by the same test.
	if (best.moveIndex >= 0) {
		SDL_snprintf(text, sizeof(text), "Best play: %d points, %s", best.score, best.equation.c_str());
	} else {
		SDL_strlcpy(text, "Best play: none yet", sizeof(text));
	}
	SetElementText(m_panel->GetElement<UIElement>("best_play"), text);
	if (longest.moveIndex >= 0) {
		SDL_snprintf(text, sizeof(text), "Longest equation: %d squares, %s", longest.length, longest.equation.c_str());
	} else {
		SDL_strlcpy(text, "Longest equation: none yet", sizeof(text));
	}
	SetElementText(m_panel->GetElement<UIElement>("longest_play"), text);
	SetElementShown(m_panel->GetElement<UIElement>("view_best"), best.moveIndex >= 0);
	SetElementShown(m_panel->GetElement<UIElement>("view_longest"), longest.moveIndex >= 0);

	SDL_snprintf(text, sizeof(text), "Points per turn: %.1f", m_statistics.GetAveragePerTurn());
	SetElementText(m_panel->GetElement<UIElement>("per_turn"), text);
	SDL_snprintf(text, sizeof(text), "All-tiles plays: %d", m_statistics.GetAllTilesPlays());
	SetElementText(m_panel->GetElement<UIElement>("all_tiles"), text);

	const std::vector<ScorePoint> &scores = m_statistics.GetRecentSoloScores();
	int top = 0;
	for (const ScorePoint &point : scores) {
		top = SDL_max(top, point.score);
	}
	SDL_snprintf(text, sizeof(text), "BEST %d", top);
	SetElementText(m_plotBest, text);
	SetElementShown(m_plotBest, !scores.empty());
	SetElementShown(m_plotEmpty, scores.empty());
}

void StatisticsDialogDelegate::OnDraw(int drawLevel)
{
	const std::vector<ScorePoint> &scores = m_statistics.GetRecentSoloScores();
	if (drawLevel != DRAWLEVEL_NORMAL || !m_plot || !m_plot->IsShown() || scores.empty()) {
		return;
	}
	// Starts at 1, not 0 as in ShowPlays, because the bar heights are divided by it and the scores
	// may all be 0 or less.
	int top = 1;
	for (const ScorePoint &point : scores) {
		top = SDL_max(top, point.score);
	}
	FrameBuf *screen = m_panel->GetScreen();
	const int margin = 8;
	// The slot width comes from the full number of recent scores, so bars keep their width while
	// the list is still filling.
	const int slot = (m_plot->Width() - 2 * margin) / GameStatistics::RECENT_SCORES;
	const int height = m_plot->Height() - 2 * margin;
	const int bottom = m_plot->Y() + m_plot->Height() - margin;
	// The newest bar stands at the right end, however few there are.
	int x = m_plot->X() + m_plot->Width() - margin - (int)scores.size() * slot;
	for (size_t i = 0; i < scores.size(); ++i, x += slot) {
		const int score = SDL_max(scores[i].score, 0);
		// Multiplies before dividing to keep the precision: 250 points with a top of 400 and a
		// height of 100 give 62 pixels. A score of 0 or less still gets a bar one pixel high.
		const int barHeight = SDL_max(score * height / top, 1);
		// One pixel is left free on each side of the slot, so neighbouring bars stand two pixels
		// apart.
		screen->FillRect(x + 1, bottom - barHeight, slot - 2, barHeight,
			i + 1 == scores.size() ? kLastBarColor : kBarColor);
	}
}

bool StatisticsDialogDelegate::OpenPlay(const PlayStatistics &play)
{
	char path[32];
	// The id is padded to eight hex digits: 0x1A2B gives "save_00001A2B.sumlet".
	SDL_snprintf(path, sizeof(path), "save_%8.8X.sumlet", (unsigned)play.gameId);
	Game *game = new Game(kPlaceholderGameKind);
	// The game is loaded into a separate object, so on failure it is simply deleted and the
	// current game stays as it was. The index is tested first, so without a play no file is
	// touched.
	if (play.moveIndex < 0 || game->LoadFromFile(path, true) != Ok) {
		delete game;
		return false;
	}
	GameHistory *history = game->GetBoard().GetHistory();
	history->StepToEnd();
	// Walks back from the end until the position is no longer past the play; a play at or beyond
	// the end needs no step.
	while (history->GetPosition() > play.moveIndex) {
		history->StepBack(false);
	}
	history->ShowCurrentMove();
	// Only a fully loaded game, already standing at the right move, is handed over; from here on
	// this method no longer deletes it.
	MakeCurrentGame(game);
	game->SendGameEvent(GameEvent::Opened);
	UIManager *ui = m_panel->GetUI();
	ui->HidePanel(m_panel);
	if (UIPanel *scores = ui->GetPanel("scores", false)) {
		ui->HidePanel(scores);
	}
	return true;
}

bool StatisticsDialogDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	(void)sender;
	// The word after the eight characters of the prefix picks the tile set. "all" is not in the
	// table, so it leaves ALL_TILESETS, as does an unknown word.
	if (SDL_strncasecmp(action, "tileset_", 8) == 0) {
		int tileset = ALL_TILESETS;
		for (int i = 0; i < NUM_STATISTICS_TILESETS; ++i) {
			if (SDL_strcasecmp(action + 8, kTilesetWords[i]) == 0) {
				tileset = i;
			}
		}
		ShowTileset(tileset);
	} else if (SDL_strcasecmp(action, "view_best") == 0) {
		// The result is not used: when the game can't be loaded, the dialog just stays open.
		OpenPlay(m_statistics.GetBestPlay());
	} else if (SDL_strcasecmp(action, "view_longest") == 0) {
		OpenPlay(m_statistics.GetLongestPlay());
	} else if (SDL_strcasecmp(action, "done") == 0) {
		m_panel->GetUI()->HidePanel(m_panel);
	} else {
		return false;
	}
	return true;
}
