/*
 * Keeps one account's network games in memory and on disk, as an index with a line per game and a
 * record file for each. Load rebuilds the list from the names under "Games" and leaves out what
 * doesn't hold together. Store writes the record first and the index second, so the index doesn't
 * come to name a game whose record failed to be written. Find and Newest return pointers into the
 * list, which Store and Load can invalidate.
 */
#include "game/services/NetworkGameList.h"

#include "game/services/NetworkManagerXMPPMessage.h"
#include "utils/AtomicWrite.h"
#include "utils/PhysFSStream.h"
#include "utils/ReportError.h"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>

static const char kGamesKey[] = "Games";

// The account's folder is named by a hash of its address: an address is no safe file name.
static std::string AccountDirectory(const std::string &account)
{
	// The sum wraps at 32 bits and gives eight hex digits. Changing the calculation would give an
	// account another folder, and its stored games would no longer be found.
	uint32_t hash = 2166136261u;
	for (unsigned char c : account) {
		hash = (hash ^ c) * 16777619u;
	}
	char name[32];
	SDL_snprintf(name, sizeof(name), "network/%08x", (unsigned)hash);
	return name;
}

NetworkGameList::NetworkGameList(const std::string &account)
	: directory(AccountDirectory(account)), index((directory + "/games.txt").c_str())
{
}

void NetworkGameList::Load()
{
	entries.clear();
	index.Load();
	std::string names = index.GetString(kGamesKey, "");
	size_t start = 0;
	while (start < names.size()) {
		size_t end = names.find(',', start);
		if (end == std::string::npos) {
			end = names.size();
		}
		NetworkGameEntry entry;
		entry.name = names.substr(start, end - start);
		// Moved on before the checks, so that a skipped entry can't stall the loop. For "a,b"
		// start goes from 0 to 2 and then to 4, past the end.
		start = end + 1;
		char peer[256] = "";
		int local = 0;
		int state = 0;
		unsigned turn = 0;
		long long updated = 0;
		const char *fields = index.GetString(entry.name.c_str(), "");
		// The name is checked before it becomes part of a path. All five fields must be read, in
		// the order Store writes them, and local must be 0 or 1 because it is used as a player
		// index.
		if (!IsValidGameName(entry.name.c_str()) ||
			SDL_sscanf(fields, "%255s %d %d %u %lld", peer, &local, &state, &turn, &updated) != 5 ||
			BareAddress(peer).empty() || (local != 0 && local != 1) || state < 0 ||
			state > (int)NetworkGameState::Over) {
			SDL_Log("Network: left out the damaged entry of game %s", entry.name.c_str());
			continue;
		}
		size_t size = 0;
		char *record = LoadFile((directory + "/" + entry.name + ".sumlet").c_str(), &size);
		if (!record) {
			SDL_Log("Network: left out game %s, whose record is missing", entry.name.c_str());
			continue;
		}
		entry.record.assign(record, size);
		SDL_free(record);
		entry.peer = BareAddress(peer);
		entry.localPlayer = local;
		entry.state = (NetworkGameState)state;
		entry.turn = turn;
		entry.updated = updated;
		entries.push_back(entry);
	}
}

bool NetworkGameList::Store(const NetworkGameEntry &entry)
{
	PHYSFS_mkdir(directory.c_str());
	std::string path = directory + "/" + entry.name + ".sumlet";
	SDL_RWops *stream = OpenWriteTemp(path.c_str());
	// The record is written as one block, so a result of 1 means all of it. An empty record skips
	// the write. Once open, the stream goes to FinishWrite even after a failed write, with ok
	// telling which it was.
	bool ok = stream && (entry.record.empty() || SDL_RWwrite(stream, entry.record.data(), entry.record.size(), 1) == 1);
	if (!stream || !FinishWrite(stream, path.c_str(), ok)) {
		ReportError("Couldn't write to %s: %s\n", path.c_str(), SDL_GetError());
		return false;
	}

	bool added = !Find(entry.name);
	if (added) {
		entries.push_back(entry);
	} else {
		// Replacing in place keeps the game's position in the list and so in "Games".
		for (NetworkGameEntry &held : entries) {
			if (held.name == entry.name) {
				held = entry;
			}
		}
	}
	// The list of names is built anew from memory each time, while only this entry's own fields
	// are rewritten.
	std::string names;
	for (const NetworkGameEntry &held : entries) {
		names += (names.empty() ? "" : ",") + held.name;
	}
	char fields[400];
	SDL_snprintf(fields, sizeof(fields), "%s %d %d %u %lld", entry.peer.c_str(), entry.localPlayer,
		(int)entry.state, (unsigned)entry.turn, (long long)entry.updated);
	index.SetString(kGamesKey, names.c_str());
	index.SetString(entry.name.c_str(), fields);
	if (!index.Save()) {
		ReportError("Couldn't write to %s\n", index.GetFileName());
		return false;
	}
	return true;
}

const NetworkGameEntry *NetworkGameList::Find(const std::string &name) const
{
	for (const NetworkGameEntry &entry : entries) {
		if (entry.name == name) {
			return &entry;
		}
	}
	return nullptr;
}

std::vector<const NetworkGameEntry *> NetworkGameList::Newest() const
{
	std::vector<const NetworkGameEntry *> list;
	// Of two changed in the same millisecond, the one stored later comes first.
	for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
		list.push_back(&*entry);
	}
	// The sort has to be stable, or the reversed order of entries with equal times would be lost.
	std::stable_sort(list.begin(), list.end(), [](const NetworkGameEntry *a, const NetworkGameEntry *b) {
		return a->updated > b->updated;
	});
	return list;
}
