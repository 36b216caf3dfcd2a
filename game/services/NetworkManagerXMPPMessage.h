#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

typedef struct _xmpp_stanza_t xmpp_stanza_t;

// The game's messages between two accounts. Each is a normal message with a body for ordinary
// chat clients and one element of the game's namespace:
//
//	<game xmlns="urn:x-sumlet:game:1" kind="turn" name="0123456789abcdef" turn="7"
//		first="alice@example.org" second="bob@example.org">base64 of the saved-game record</game>
//
// kind is "invite" (with the record at turn 0), "accept", "decline", "turn" (with the record
// after the turn) or "resign"; first and second are the players' bare addresses, the first
// being the one who invited and moves first.

extern const char kGameNamespace[];

// The largest saved-game record accepted (a whole game's record is a few kilobytes).
inline constexpr size_t kMaxGameRecordBytes = 64 * 1024;

enum class GameMessageKind : int
{
	Invite,
	Accept,
	Decline,
	Turn,
	Resign
};

struct GameMessage
{
	GameMessageKind kind = GameMessageKind::Turn;
	std::string name;       // the game's network id (IsValidGameName)
	uint32_t turn = 0;
	std::string players[2]; // bare addresses, lower case
	std::string record;     // the saved-game record's bytes
};

// ParseGameStanza results.
enum GameStanzaResult : int
{
	GAME_STANZA_OK = 0,
	GAME_STANZA_NOT_OURS = 1, // no element of the game's namespace
	GAME_STANZA_MALFORMED = 2, // a missing or impossible attribute, or a record that is no base64
	GAME_STANZA_TOO_LARGE = 3  // the record is over kMaxGameRecordBytes
};

// "invite", "accept", "decline", "turn", "resign".
const char *GetGameMessageKindName(GameMessageKind kind);

// A game's network id: 16 lower-case hexadecimal digits (also a safe file name).
bool IsValidGameName(const char *name);
// A fresh random network id.
std::string NewGameName();

// The bare address of a full one ("Bob@Example.org/home" gives "bob@example.org"), or "" when
// address is no plausible account address (empty parts, spaces, controls, quotes or angle
// brackets, over 255 characters).
std::string BareAddress(const char *address);
// The part before the "@" of a bare address, for showing as a player's name.
std::string AddressName(const std::string &bareAddress);

// The message stanza as XML text, addressed to to (a bare address), with a fresh id.
std::string BuildGameStanza(const GameMessage &message, const std::string &to);

// Reads the game element of a message stanza into message. Safe on any input.
int ParseGameStanza(xmpp_stanza_t *stanza, GameMessage &message);
