/*
 * Keeps achievement states in a map by id and turns them into a record and back. WriteData and
 * ReadData must handle the same fields in the same order, since the record has no field names.
 * ReadData fills a map of its own and swaps it in at the very end, so a Corrupt result leaves the
 * held states as they were.
 */
#include "game/services/AchievementProgress.h"

static const SerializableInfo kAchievementProgressInfo = { "AchievementProgress", 1, 1 };

// Ids in achievements.xml are short dotted names; anything longer is not one of ours.
static const uint32_t kMaxIdLength = 255;
// The smallest entry: an empty-text block (length and NUL), events, complete, time, game.
static const uint32_t kSmallestEntry = 4 + 1 + 4 + 1 + 4 + 4;

const AchievementState *AchievementProgress::Find(const std::string &id) const
{
	auto found = states.find(id);
	return found == states.end() ? nullptr : &found->second;
}

const SerializableInfo *AchievementProgress::GetInfo() const
{
	return &kAchievementProgressInfo;
}

bool AchievementProgress::WriteData()
{
	if (!WriteUInt32((uint32_t)states.size())) {
		return false;
	}
	for (const auto &entry : states) {
		const AchievementState &state = entry.second;
		if (!WriteText(entry.first.c_str()) || !WriteUInt32(state.events) ||
			!WriteBool(state.complete) || !WriteUInt32(state.completedTime) ||
			!WriteUInt32(state.completedGame)) {
			return false;
		}
	}
	return true;
}

int AchievementProgress::ReadData(uint8_t)
{
	uint32_t count;
	// Bounds the count before the loop starts: with 36 bytes left, at most 36 / 18 = 2 entries
	// pass.
	if (!ReadUInt32(count) || count > GetRemaining() / kSmallestEntry) {
		return Corrupt;
	}
	std::map<std::string, AchievementState> read;
	char id[kMaxIdLength + 1];
	for (uint32_t i = 0; i < count; ++i) {
		AchievementState state;
		if (!ReadText(id, sizeof(id)) || id[0] == '\0' || !ReadUInt32(state.events) ||
			!ReadBool(state.complete) || !ReadUInt32(state.completedTime) ||
			!ReadUInt32(state.completedGame)) {
			return Corrupt;
		}
		if (!read.emplace(id, state).second) {
			return Corrupt;
		}
	}
	// Bytes left after the last entry mean that the count and the data disagree.
	if (GetRemaining() != 0) {
		return Corrupt;
	}
	states.swap(read);
	return Ok;
}
