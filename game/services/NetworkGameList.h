#pragma once

#include "utils/Prefs.h"

#include <stdint.h>

#include <string>
#include <vector>

// Where a network game stands between its two accounts.
enum class NetworkGameState : int
{
	Inviting = 0, // this account invited; the other has not answered
	Invited = 1,  // the other account invited this one; not answered yet
	Playing = 2,
	Over = 3,     // finished, resigned or declined
};

// One network game as this account knows it: the other player, which player is local, the
// newest record (a saved game) and its turn.
struct NetworkGameEntry
{
	std::string name;   // the network id, also the record's file name
	std::string peer;   // the other player's bare address
	int localPlayer = 0;
	NetworkGameState state = NetworkGameState::Playing;
	uint32_t turn = 0;  // the turn of record
	int64_t updated = 0; // milliseconds since 1970 of the last change
	std::string record;  // the saved-game bytes
};

// The network games of one account, kept in the per-user directory under "network/<key>/": an
// index ("games.txt", a preference file) and one saved game per game ("<name>.sumlet"), so that
// the lobby lists them and turns are checked against them after a restart. Main thread only.
class NetworkGameList
{
public:
	// account: the bare address whose games these are.
	explicit NetworkGameList(const std::string &account);
	NetworkGameList(const NetworkGameList &) = delete;
	NetworkGameList &operator=(const NetworkGameList &) = delete;

	// Reads the index and every record; an entry whose record is missing or faulty is left out.
	void Load();
	// Stores entry (added or replaced) with its record; false (reported) when it could not be
	// written.
	bool Store(const NetworkGameEntry &entry);

	// The entry, or null; valid until the next Store or Load.
	const NetworkGameEntry *Find(const std::string &name) const;
	// Every entry, the most recently changed first.
	std::vector<const NetworkGameEntry *> Newest() const;

	const std::string &GetDirectory() const { return directory; }

private:
	std::string directory;
	Prefs index;
	std::vector<NetworkGameEntry> entries;
};
