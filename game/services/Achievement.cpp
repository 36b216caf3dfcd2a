/*
 * Implements one goal: the test whether an event counts towards it, and the share a counted event
 * is worth. The tile set name is a heap copy owned by the object, so construction, copying and
 * destruction all go through SDL_strdup and SDL_free.
 */
#include "game/services/Achievement.h"

#include <SDL.h>

Achievement::Achievement(const char *tileset)
	: tileset(tileset ? SDL_strdup(tileset) : nullptr)
{
}

Achievement::Achievement(const Achievement &other)
{
	// The member initializers have already set tileset to null, so the release inside CopyFrom
	// frees nothing here.
	CopyFrom(other);
}

Achievement &Achievement::operator=(const Achievement &other)
{
	if (this != &other) {
		CopyFrom(other);
	}
	return *this;
}

Achievement::~Achievement()
{
	ReleaseTileset();
}

float Achievement::GetPercent()
{
	if (winsNeeded == 0) {
		winsNeeded = 1;
	}
	return 100.0f / (float)winsNeeded;
}

float Achievement::GetShare() const
{
	return 100.0f / (float)(winsNeeded > 0 ? winsNeeded : 1);
}

bool Achievement::Matches(AchievementType eventType, int32_t amount, const char *eventTileset) const
{
	if (complete || type != eventType || !IsReached(amount)) {
		return false;
	}
	if (!eventTileset) {
		return true;
	}
	return tileset && SDL_strcmp(tileset, eventTileset) == 0;
}

void Achievement::ReleaseTileset()
{
	SDL_free(tileset);
	tileset = nullptr;
}

void Achievement::CopyFrom(const Achievement &other)
{
	// Without this test, copying onto itself would free the name before duplicating it.
	if (this == &other) {
		return;
	}
	ReleaseTileset();
	complete = other.complete;
	tileset = other.tileset ? SDL_strdup(other.tileset) : nullptr;
	value = other.value;
	winsNeeded = other.winsNeeded;
	type = other.type;
	title = other.title;
	description = other.description;
}

bool Achievement::IsReached(int32_t amount) const
{
	return amount >= value;
}
