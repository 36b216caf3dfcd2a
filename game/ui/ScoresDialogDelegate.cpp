/*
 * Lists the recorded results for one kind of game, tile set and time range, and reopens the game
 * behind a row. The choices live in gScoreList: an action stores the new choice there, its button
 * is redrawn from the list, and a request goes out whose answer fills the rows through OnScores. A
 * change of sort field instead redraws the entries already held. Rows are made on demand between
 * the two bars that OnLoad finds, then kept and hidden until the next answer.
 */
#include "game/ui/ScoresDialogDelegate.h"

#include "game/model/Game.h"
#include "game/model/TileSet.h"
#include "game/services/ScoreList.h"
#include "game/services/ScoreListCallback.h"
#include "game/services/ScoreTimeBucket.h"
#include "game/ui/TemplateRows.h"
#include "screenlib/UIElement.h"
#include "screenlib/UIManager.h"
#include "utils/ReportError.h"

// The file a finished game was saved to: "save_%8.8X.sumlet" with its id.
static void GetRecordedGameName(uint32_t id, char *buffer, size_t size)
{
	// Id 0x1A2B gives "save_00001A2B.sumlet": 20 characters and the terminator, which fit the
	// callers' 32 bytes.
	SDL_snprintf(buffer, size, "save_%8.8X.sumlet", (unsigned)id);
}

// Whether the finished game of that id can be read. Only a look: the active symbol table, which a
// read replaces with that game's, is put back.
static bool CanLoadRecordedGame(uint32_t id)
{
	char path[32];
	GetRecordedGameName(id, path, sizeof(path));
	const SymbolTable table = SaveSymbolTable();
	Game *game = new Game(kPlaceholderGameKind);
	const bool loaded = game->LoadFromFile(path, true) == Ok;
	delete game;
	RestoreSymbolTable(table);
	return loaded;
}

// action without prefix (compared without regard to case), or null when it doesn't begin so.
static const char *AfterPrefix(const char *action, const char *prefix)
{
	// The result points into action: "sort_score" gives "score", and an action that is just the
	// prefix gives an empty string, not null.
	const size_t length = SDL_strlen(prefix);
	return SDL_strncasecmp(action, prefix, length) == 0 ? action + length : nullptr;
}

// The index of word in words (compared without regard to case), or -1.
template <size_t N>
static int FindWord(const char *word, const char *const (&words)[N])
{
	for (size_t i = 0; i < N; ++i) {
		if (SDL_strcasecmp(word, words[i]) == 0) {
			return (int)i;
		}
	}
	return -1;
}

ScoresDialogDelegate::ScoresDialogDelegate(UIPanel *panel)
	: UIPanelDelegate(panel)
{
}

ScoresDialogDelegate::~ScoresDialogDelegate()
{
	// A request under way holds a callback bound to this object, so the list is cleared while the
	// delegate still exists.
	if (gScoreList && gScoreList->IsWaiting()) {
		gScoreList->Clear();
	}
}

bool ScoresDialogDelegate::OnLoad()
{
	m_topBar = m_panel->GetElement<UIElement>("top_bar");
	// Both bars are required: RowsThatFit dereferences them, and the first row is anchored to this
	// one.
	if (!m_topBar) {
		ReportError("Couldn't find the top_bar element in %s\n", "scores");
		return false;
	}
	m_bottomBar = m_panel->GetElement<UIElement>("bottom_bar");
	if (!m_bottomBar) {
		ReportError("Couldn't find the bottom_bar element in %s\n", "scores");
		return false;
	}
	m_gameTypeButton = m_panel->GetElement<UIElement>("gametype_button");
	m_tilesetButton = m_panel->GetElement<UIElement>("tileset_button");
	m_timeRangeButton = m_panel->GetElement<UIElement>("timerange_button");
	m_loading = m_panel->GetElement<UIElement>("loading");
	m_noScores = m_panel->GetElement<UIElement>("noscores");
	return true;
}

// The colours of a drop-down's items: the current choice in the headings' teal, the others as
// their template has them.
static const Uint32 kChoiceFill = 0xFF138A8C;
static const Uint32 kChoiceText = 0xFFFFFFFF;
static const Uint32 kItemFill = 0xFFD6ECEC;
static const Uint32 kItemText = 0xFF0A5E5F;
// Between a heading and its sort arrow.
static const int kSortArrowGap = 4;

void ScoresDialogDelegate::MarkChoice(UIElement *dropdown)
{
	if (!dropdown) {
		return;
	}
	// The choice is recognised by its text, so the drop-down's own text must be set before this is
	// called.
	const char *current = dropdown->GetText() ? dropdown->GetText() : "";
	for (UIBaseElement *child : dropdown->GetChildren()) {
		if (!child->IsA(UIElement::GetType())) {
			continue;
		}
		UIElement *item = static_cast<UIElement *>(child);
		const bool chosen = item->GetText() && SDL_strcmp(item->GetText(), current) == 0;
		item->SetFillColor(chosen ? kChoiceFill : kItemFill);
		item->SetColor(chosen ? kChoiceText : kItemText);
	}
}

void ScoresDialogDelegate::ShowSortField()
{
	static const char *const headings[] = { "sort_name_button", "sort_score_button", "sort_skill_button", "sort_time_button" };
	UIElement *arrow = m_panel->GetElement<UIElement>("sort_arrow");
	// The field is an index into headings, which has the same order as the sort words in OnAction;
	// a field outside the table has no heading, and the arrow is hidden.
	const int field = gScoreList->GetSortField();
	UIElement *heading = field >= 0 && field < (int)SDL_arraysize(headings)
		? m_panel->GetElement<UIElement>(headings[field]) : nullptr;
	if (!arrow) {
		return;
	}
	SetElementShown(arrow, heading != nullptr);
	if (heading) {
		// Names run from A to Z, the rest from the highest or newest.
		arrow->SetImage(field == SORT_BY_NAME ? "sort_up" : "sort_down");
		arrow->SetAnchor(LEFT, RIGHT, heading, kSortArrowGap, 0);
	}
}

void ScoresDialogDelegate::ShowGameType()
{
	// By kind; tutorials keep no scores.
	static const char *const names[] = { "Solo", "Play & Pass", "Multiplayer", "UNKNOWN", "Computer" };
	const int kind = gScoreList->GetGameType();
	SetElementText(m_gameTypeButton, kind >= 0 && kind < (int)SDL_arraysize(names) ? names[kind] : "UNKNOWN");
	MarkChoice(m_gameTypeButton);
}

void ScoresDialogDelegate::ShowTileset()
{
	TileSet tileSet;
	SetElementText(m_tilesetButton, tileSet.LoadTexts(gScoreList->GetTileset()) ? tileSet.GetText() : "UNKNOWN");
	MarkChoice(m_tilesetButton);
}

void ScoresDialogDelegate::ShowTimeRange()
{
	static const char *const names[] = { "Today", "Recent", "All Time" };
	const int scope = gScoreList->GetTimeScope();
	// A scope outside the table leaves the button's text as it was.
	if (scope >= 0 && scope < (int)SDL_arraysize(names)) {
		SetElementText(m_timeRangeButton, names[scope]);
	}
	MarkChoice(m_timeRangeButton);
}

void ScoresDialogDelegate::OnShow()
{
	if (!gScoreList) {
		return;
	}
	ShowGameType();
	ShowTileset();
	ShowTimeRange();
	ShowSortField();
	RefreshScores();
}

void ScoresDialogDelegate::OnHide()
{
	if (!gGame) {
		m_panel->GetUI()->ShowPanel("main");
	}
}

void ScoresDialogDelegate::RefreshScores()
{
	for (ScoreRow &row : m_rows) {
		row.row->Hide();
	}
	// Set before the request, so that OnScores has the last word on the loading sign even if the
	// answer comes at once.
	SetElementShown(m_loading, true);
	SetElementShown(m_noScores, false);
	gScoreList->RequestScores(new ObjectScoreListCallback<ScoresDialogDelegate>(this, &ScoresDialogDelegate::OnScores));
}

void ScoresDialogDelegate::AddScoreRow()
{
	ScoreRow row;
	// Each row hangs from the one before it, the first from the top bar. When the template gives
	// no row, m_rows keeps its length, which is how OnScores notices.
	UIArea *above = m_rows.length() > 0 ? m_rows[m_rows.length() - 1].row : m_topBar;
	row.row = AddTemplateRow(m_panel, "ScoreEntry", above, 0);
	if (!row.row) {
		return;
	}
	row.glow = row.row->GetElement<UIElement>("glow");
	row.name = row.row->GetElement<UIElement>("name");
	row.score = row.row->GetElement<UIElement>("score");
	row.skill = row.row->GetElement<UIElement>("skill");
	row.when = row.row->GetElement<UIElement>("when");
	row.play = row.row->GetElement<UIElement>("play");
	m_rows.add(row);
}

int ScoresDialogDelegate::RowsThatFit()
{
	// One row has to exist to measure the height by; it stays as the first of the list.
	if (m_rows.length() == 0) {
		AddScoreRow();
	}
	// Without a row (its template is missing) or with a flat one nothing can be listed.
	return RowsBetween(*m_topBar, *m_bottomBar, m_rows.length() > 0 ? m_rows[0].row->Height() : 0, 0);
}

void ScoresDialogDelegate::OnScores(const array<ScoreRecord> &entries)
{
	SetElementShown(m_loading, false);
	if (entries.length() == 0) {
		SetElementShown(m_noScores, true);
		return;
	}

	const int n = RowsThatFit();
	// Rows from earlier answers are reused and only the shortfall is made. The check for an
	// unchanged length ends a loop that would otherwise never finish.
	while ((int)m_rows.length() < n) {
		const unsigned before = m_rows.length();
		AddScoreRow();
		if (m_rows.length() == before) {
			break;
		}
	}
	// The last game's records of this list not yet found among the rows: a record of another list
	// (another kind or tile set) keeps no row.
	int m = 0;
	for (int k = 0; k < gScoreList->GetLastGameCount(); ++k) {
		for (unsigned i = 0; i < entries.length(); ++i) {
			if (entries[i].SameResult(gScoreList->GetLastGame(k))) {
				++m;
				break;
			}
		}
	}
	if (m == n) {
		return;
	}

	const uint32_t now = gScoreList->Now();
	for (unsigned i = 0; i < entries.length() && i < m_rows.length(); ++i) {
		const ScoreRecord &entry = entries[i];
		ScoreRow &row = m_rows[i];
		bool lastGame = false;
		// Once m is down to 0, the counted records have been found and no further row is compared
		// or lit.
		for (int k = 0; m > 0 && k < gScoreList->GetLastGameCount() && !lastGame; ++k) {
			lastGame = entry.SameResult(gScoreList->GetLastGame(k));
		}
		if (lastGame) {
			--m;
		}
		row.row->Show();
		SetElementShown(row.glow, lastGame);

		char number[16];
		SetElementText(row.name, entry.name.empty() ? "You" : entry.name.c_str());
		SDL_snprintf(number, sizeof(number), "%d", (int)entry.score);
		SetElementText(row.score, number);
		SDL_snprintf(number, sizeof(number), "%u", (unsigned)entry.skill);
		SetElementText(row.skill, number);
		SetElementText(row.when, GetTimeBucketName(GetTimeBucket(entry.time, now)));

		row.gameId = entry.gameId;
		if (row.play) {
			// The check reads the saved game, so filling the list costs one load per row shown.
			row.play->SetDisabled(!CanLoadRecordedGame(entry.gameId));
		}
		// The limit rises as last-game records turn up: with n 10, m 2 and enough entries, the
		// loop stops after 8 rows when neither has come up, after 9 when one has, and after 10
		// when both have.
		if ((int)i + 1 >= n - m) {
			break;
		}
	}
}

bool ScoresDialogDelegate::OnAction(UIBaseElement *sender, const char *action)
{
	if (!gScoreList) {
		return false;
	}
	const char *word;
	if ((word = AfterPrefix(action, "gametype_")) != nullptr) {
		static const char *const kinds[] = { "solo", "hotseat", "network", "", "computer" };
		// The index found is the kind handed to the list, so the order of the words matters. The
		// empty word holds the place of kind 3, and the test of word[0] keeps a bare "gametype_"
		// from matching it.
		const int kind = word[0] ? FindWord(word, kinds) : -1;
		if (kind >= 0) {
			gScoreList->SetGameType(kind);
		}
		ShowGameType();
		RefreshScores();
	} else if ((word = AfterPrefix(action, "tileset_")) != nullptr) {
		gScoreList->SetTileset(word);
		ShowTileset();
		RefreshScores();
	} else if ((word = AfterPrefix(action, "timerange_")) != nullptr) {
		static const char *const scopes[] = { "today", "week", "alltime" };
		const int scope = FindWord(word, scopes);
		if (scope >= 0) {
			gScoreList->SetTimeScope(scope);
		}
		ShowTimeRange();
		RefreshScores();
	} else if ((word = AfterPrefix(action, "sort_")) != nullptr) {
		static const char *const fields[] = { "name", "score", "skill", "time" };
		const int field = FindWord(word, fields);
		if (field >= 0) {
			gScoreList->SetSortField(field);
		}
		ShowSortField();
		// Sorting needs no new request; while one is under way nothing is drawn here, as its
		// answer comes through OnScores anyway.
		if (!gScoreList->IsWaiting()) {
			OnScores(gScoreList->GetEntries());
		}
	} else if (SDL_strcasecmp(action, "play") == 0) {
		for (const ScoreRow &row : m_rows) {
			if (row.play && row.play == sender) {
				OpenRecordedGame(row.gameId);
				break;
			}
		}
	} else if (SDL_strcasecmp(action, "done") == 0) {
		m_panel->GetUI()->HidePanel(m_panel);
	} else {
		return false;
	}
	return true;
}

void ScoresDialogDelegate::OpenRecordedGame(uint32_t id)
{
	char path[32];
	GetRecordedGameName(id, path, sizeof(path));
	Game *game = new Game(kPlaceholderGameKind);
	// Loads as CanLoadRecordedGame does, but the symbol table isn't put back afterwards, since
	// this game stays.
	if (game->LoadFromFile(path, true) != Ok) {
		delete game;
		return;
	}
	// Comes before the panel is hidden, because OnHide brings up the main menu when there is no
	// current game.
	MakeCurrentGame(game);
	game->SendGameEvent(GameEvent::Opened);
	m_panel->GetUI()->HidePanel(m_panel);
}
