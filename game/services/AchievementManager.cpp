/*
 * Turns game events into progress reports on the achievements read from the definitions file. A
 * committed play or a finished solo game is split into typed events; Progress matches each against
 * the definitions and hands the matches to ReportProgress, which the subclass implements.
 * Completion comes back through MarkComplete, which sets the flag and queues the id until a caller
 * takes it with TakeUnlocked. Load must run before events can match anything.
 */
#include "game/services/AchievementManager.h"

#include "game/services/DataFileXML.h"

#include "utils/LoadXML.h"
#include "utils/ReportError.h"

AchievementManager *gAchievements = nullptr;

static const char *const kAchievementsFile = "Game/achievements.xml";

AchievementManager::AchievementManager(bool enabled)
	: enabled(enabled)
{
	SetPlayObserver(this);
}

AchievementManager::~AchievementManager()
{
	// Another manager may have been installed since; its registration must survive this
	// destructor.
	if (GetPlayObserver() == this) {
		SetPlayObserver(nullptr);
	}
}

bool AchievementManager::Load()
{
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(kAchievementsFile, text, document)) {
		ReportError("Couldn't load '%s'\n", kAchievementsFile);
		return false;
	}

	// Cleared once the file has parsed, so a file that cannot be read costs nothing. Pointers
	// handed out by GetAchievement are invalid from here on.
	achievements.clear();
	bool ok = true;
	rapidxml::xml_node<> *root = document.first_node();
	for (rapidxml::xml_node<> *node = FindDataElement(root ? root->first_node() : nullptr, "Achievement");
		 node; node = FindDataElement(node->next_sibling(), "Achievement")) {
		const char *id = GetDataAttribute(node, "id");
		if (!id) {
			ReportError("Achievement node is missing 'id' attribute in achievements.xml\n");
			ok = false;
			break;
		}
		const char *typeName = GetDataAttribute(node, "type");
		if (!typeName) {
			ReportError("Achievement node is missing 'type' attribute in achievements.xml\n");
			ok = false;
			break;
		}

		std::unique_ptr<Achievement> achievement(new Achievement(GetDataAttribute(node, "tileset")));
		if (const char *value = GetDataAttribute(node, "value")) {
			achievement->value = (int32_t)SDL_strtol(value, nullptr, 0);
		}
		if (const char *winsNeeded = GetDataAttribute(node, "winsNeeded")) {
			achievement->winsNeeded = (int32_t)SDL_strtol(winsNeeded, nullptr, 0);
		}
		if (const char *title = GetDataAttribute(node, "title")) {
			achievement->title = title;
		}
		if (const char *description = GetDataAttribute(node, "description")) {
			achievement->description = description;
		}
		if (!FindAchievementType(typeName, achievement->type)) {
			// An unknown type does not fail the load: the goal is kept as USE_ALL_TILES and ok
			// stays true.
			ReportError("Achievement Type not found %s", typeName);
			achievement->type = USE_ALL_TILES;
		}
		// A repeated id replaces the earlier definition.
		achievements[id] = std::move(achievement);
	}
	SDL_free(text);
	return ok;
}

void AchievementManager::Progress(AchievementType type, int32_t amount, const char *eventTileset)
{
	if (!enabled) {
		return;
	}
	for (auto &entry : achievements) {
		Achievement &achievement = *entry.second;
		if (achievement.Matches(type, amount, eventTileset)) {
			// Runs inside the loop over the map, so an implementation of ReportProgress must not
			// reload the definitions.
			ReportProgress(entry.first.c_str(), achievement.GetPercent());
		}
	}
}

void AchievementManager::OnPlayCommitted()
{
	// Copied first: a report may reach code that validates another play.
	PlayCounters play = counters;
	counters.Clear();

	if (play.playUsedAllTiles) {
		Progress(USE_ALL_TILES, 1, nullptr);
	}
	if (play.playExtendedEquation) {
		Progress(EXTEND_EQUATION, 1, nullptr);
	}
	// Zero counters are skipped because a definition without a value has threshold 0, which an
	// amount of 0 would reach. Thresholds are minimums, so a play with 3 operators counts for
	// goals of 1, 2 and 3 alike.
	if (play.playOperators != 0) {
		Progress(MULTIPLE_OPERATORS, play.playOperators, nullptr);
	}
	if (play.playExtraDigits != 0) {
		Progress(MULTI_DIGIT_NUMBERS, play.playExtraDigits, nullptr);
	}
	if (play.playEquations != 0) {
		Progress(MULTIPLE_EQUATIONS, play.playEquations, nullptr);
	}
	if (play.playScore != 0) {
		Progress(SINGLE_PLAY_SCORE, play.playScore, nullptr);
	}
}

void AchievementManager::ReportSoloGame(int32_t score, int32_t skill, const char *tileset)
{
	Progress(TILESET_SCORE, score, tileset);
	Progress(TILESET_SKILL_LEVEL, skill, tileset);
}

void AchievementManager::Reset()
{
	// The service forgets its progress first; then the flags and the announcements still waiting
	// are dropped, so nothing earned before the reset is announced after it.
	ResetAchievements();
	for (auto &entry : achievements) {
		entry.second->complete = false;
	}
	unlocked.clear();
}

void AchievementManager::SetAchievementComplete(const char *id)
{
	Achievement *achievement = GetAchievement(id);
	if (!achievement) {
		ReportError("Call to SetAchievementComplete: '%s' not found", id ? id : "");
		return;
	}
	MarkComplete(id, *achievement);
}

void AchievementManager::MarkComplete(const std::string &id, Achievement &achievement)
{
	// Keeps an id from being queued twice when a goal is completed again.
	if (achievement.complete) {
		return;
	}
	achievement.complete = true;
	unlocked.push_back(id);
}

const AchievementState *AchievementManager::GetState(const char *) const
{
	// The base class keeps no progress, so GetPercentDone yields just 0 or 100 and
	// ListEarnedInGame stays empty unless a subclass overrides this.
	return nullptr;
}

float AchievementManager::GetPercentDone(const char *id) const
{
	const Achievement *achievement = GetAchievement(id);
	if (!achievement) {
		return 0.0f;
	}
	if (achievement->complete) {
		return 100.0f;
	}
	const AchievementState *state = GetState(id);
	if (!state) {
		return 0.0f;
	}
	// With winsNeeded 4 the share is 25, so 3 events give 75. The cap holds the result at 100 when
	// more events are counted than are needed.
	return SDL_min((float)state->events * achievement->GetShare(), 100.0f);
}

std::vector<std::string> AchievementManager::ListEarnedInGame(uint32_t gameId) const
{
	std::vector<std::string> ids;
	for (const auto &entry : achievements) {
		const AchievementState *state = GetState(entry.first.c_str());
		if (entry.second->complete && state && state->complete && state->completedGame == gameId) {
			ids.push_back(entry.first);
		}
	}
	return ids;
}

bool AchievementManager::TakeUnlocked(std::string &id)
{
	if (unlocked.empty()) {
		return false;
	}
	id = unlocked.front();
	unlocked.pop_front();
	return true;
}

bool AchievementManager::IsComplete(const char *id) const
{
	Achievement *achievement = GetAchievement(id);
	return achievement && achievement->complete;
}

Achievement *AchievementManager::GetAchievement(const char *id) const
{
	if (!id) {
		return nullptr;
	}
	auto found = achievements.find(id);
	return found == achievements.end() ? nullptr : found->second.get();
}
