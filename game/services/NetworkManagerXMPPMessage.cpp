/*
 * Turns game messages into XMPP message stanzas and back. On the way out, BuildGameStanza writes
 * XML text with escaped attributes and the record in base64; on the way in, ParseGameStanza takes
 * a stanza the library has already parsed and checks each attribute before accepting it. Both
 * directions share the kind names and the game's namespace, and nothing is remembered between
 * calls. A failed parse can leave the message partly filled, so its fields count only with
 * GAME_STANZA_OK.
 */
#include "game/services/NetworkManagerXMPPMessage.h"

#include "game/services/StropheLibrary.h"
#include "utils/XmlEscape.h"

#include <SDL.h>

#include <random>

const char kGameNamespace[] = "urn:x-sumlet:game:1";

// The order must follow GameMessageKind: the enum value indexes this table, and ParseGameStanza
// casts the index back. "turn" sits at 3, the value of GameMessageKind::Turn.
static const char *const kKindNames[] = { "invite", "accept", "decline", "turn", "resign" };
static const size_t kMaxAddressLength = 255;

const char *GetGameMessageKindName(GameMessageKind kind)
{
	return kKindNames[(int)kind];
}

bool IsValidGameName(const char *name)
{
	if (!name || SDL_strlen(name) != 16) {
		return false;
	}
	for (const char *c = name; *c; ++c) {
		if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'f'))) {
			return false;
		}
	}
	return true;
}

std::string NewGameName()
{
	std::random_device device;
	char name[17];
	// Each half is padded to eight digits, so a small value still gives a name that
	// IsValidGameName accepts: 0x2a becomes "0000002a".
	SDL_snprintf(name, sizeof(name), "%08x%08x", (unsigned)device(), (unsigned)device());
	return name;
}

std::string BareAddress(const char *address)
{
	if (!address) {
		return "";
	}
	std::string bare;
	size_t at = std::string::npos;
	for (const char *c = address; *c && *c != '/'; ++c) {
		// Without the unsigned cast, bytes of UTF-8 text could be negative where char is signed
		// and would be refused as controls.
		unsigned char ch = (unsigned char)*c;
		if (ch <= ' ' || ch == 0x7f || ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '&') {
			return "";
		}
		if (ch == '@') {
			if (at != std::string::npos) {
				return "";
			}
			at = bare.size();
		}
		bare += (char)((ch >= 'A' && ch <= 'Z') ? ch - 'A' + 'a' : ch);
	}
	if (at == std::string::npos || at == 0 || at + 1 == bare.size() || bare.size() > kMaxAddressLength) {
		return "";
	}
	return bare;
}

std::string AddressName(const std::string &bareAddress)
{
	return bareAddress.substr(0, bareAddress.find('@'));
}

static void AppendAttribute(std::string &out, const char *name, const std::string &value)
{
	out += ' ';
	out += name;
	// Every value is an id, a number or a checked address; the escape is a second line of defence.
	out += "=\"" + EscapeXml(value) + '"';
}

static std::string EncodeBase64(const std::string &bytes)
{
	static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string text;
	text.reserve((bytes.size() + 2) / 3 * 4);
	for (size_t i = 0; i < bytes.size(); i += 3) {
		// Going through uint8_t keeps bytes above 0x7f from being sign-extended over the rest of
		// the group. The single byte 0x4d makes the group 0x4d0000, whose digits 19 and 16 give
		// "TQ==".
		uint32_t group = (uint32_t)(uint8_t)bytes[i] << 16;
		size_t n = bytes.size() - i;
		if (n > 1) {
			group |= (uint32_t)(uint8_t)bytes[i + 1] << 8;
		}
		if (n > 2) {
			group |= (uint8_t)bytes[i + 2];
		}
		text += kDigits[(group >> 18) & 63];
		text += kDigits[(group >> 12) & 63];
		text += n > 1 ? kDigits[(group >> 6) & 63] : '=';
		text += n > 2 ? kDigits[group & 63] : '=';
	}
	return text;
}

static int DigitValue(char c)
{
	if (c >= 'A' && c <= 'Z') return c - 'A';
	if (c >= 'a' && c <= 'z') return c - 'a' + 26;
	if (c >= '0' && c <= '9') return c - '0' + 52;
	if (c == '+') return 62;
	if (c == '/') return 63;
	return -1;
}

// False for anything but padded base64 (white space between groups is allowed).
static bool DecodeBase64(const char *text, std::string &bytes)
{
	bytes.clear();
	uint32_t group = 0;
	int digits = 0;
	int padding = 0;
	for (const char *c = text; *c; ++c) {
		if (*c == ' ' || *c == '\n' || *c == '\r' || *c == '\t') {
			continue;
		}
		if (*c == '=') {
			// Padding may only follow two or three digits of a group, and may only fill it up to
			// four characters.
			if (digits < 2 || ++padding + digits > 4) {
				return false;
			}
			continue;
		}
		int value = DigitValue(*c);
		// A digit after padding is refused, so a padded group can only be the last one.
		if (value < 0 || padding > 0) {
			return false;
		}
		group = (group << 6) | (uint32_t)value;
		if (++digits == 4) {
			bytes += (char)(group >> 16);
			bytes += (char)(group >> 8);
			bytes += (char)group;
			group = 0;
			digits = 0;
		}
	}
	if (padding > 0) {
		if (digits + padding != 4) {
			return false;
		}
		// Moves the digits to where a full group would hold them: "TQ==" leaves 0x4d0 after two
		// digits, and the shift by 12 gives 0x4d0000, whose top byte is the result.
		group <<= 6 * padding;
		bytes += (char)(group >> 16);
		if (digits == 3) {
			bytes += (char)(group >> 8);
		}
		return true;
	}
	// Leftover digits without padding are refused; empty text succeeds with no bytes.
	return digits == 0;
}

std::string BuildGameStanza(const GameMessage &message, const std::string &to)
{
	std::string xml = "<message type=\"normal\"";
	AppendAttribute(xml, "to", to);
	// This id belongs to the stanza and is new for each call; the game's own id is message.name.
	AppendAttribute(xml, "id", NewGameName());
	xml += "><body>A move in a game of Sumlet: open Sumlet to see it.</body>";
	xml += "<game";
	AppendAttribute(xml, "xmlns", kGameNamespace);
	AppendAttribute(xml, "kind", GetGameMessageKindName(message.kind));
	AppendAttribute(xml, "name", message.name);
	AppendAttribute(xml, "turn", std::to_string(message.turn));
	AppendAttribute(xml, "first", message.players[0]);
	AppendAttribute(xml, "second", message.players[1]);
	xml += '>';
	// Base64 text holds no character that XML treats specially, so it goes in without escaping.
	xml += EncodeBase64(message.record);
	// Kept by the server for an account that is offline.
	xml += "</game><store xmlns=\"urn:xmpp:hints\"/></message>";
	return xml;
}

static bool ReadTurn(const char *text, uint32_t &turn)
{
	// Nine digits at most keep the value within uint32_t (999999999), so the conversion below
	// cannot overflow.
	if (!text || !*text || SDL_strlen(text) > 9) {
		return false;
	}
	for (const char *c = text; *c; ++c) {
		if (*c < '0' || *c > '9') {
			return false;
		}
	}
	turn = (uint32_t)SDL_strtoul(text, nullptr, 10);
	return true;
}

int ParseGameStanza(xmpp_stanza_t *stanza, GameMessage &message)
{
	xmpp_stanza_t *game = stanza ? Strophe()->stanza_get_child_by_name_and_ns(stanza, "game", kGameNamespace) : nullptr;
	if (!game) {
		return GAME_STANZA_NOT_OURS;
	}
	const char *kind = Strophe()->stanza_get_attribute(game, "kind");
	int kindIndex = -1;
	for (int i = 0; kind && i < (int)SDL_arraysize(kKindNames); ++i) {
		if (SDL_strcmp(kind, kKindNames[i]) == 0) {
			kindIndex = i;
		}
	}
	const char *name = Strophe()->stanza_get_attribute(game, "name");
	// This must come before the assignments below: IsValidGameName refuses a missing attribute,
	// and a std::string must not be built from null.
	if (kindIndex < 0 || !IsValidGameName(name) || !ReadTurn(Strophe()->stanza_get_attribute(game, "turn"), message.turn)) {
		return GAME_STANZA_MALFORMED;
	}
	message.kind = (GameMessageKind)kindIndex;
	message.name = name;
	// A missing or implausible address comes back as "", which the next check turns into
	// GAME_STANZA_MALFORMED.
	message.players[0] = BareAddress(Strophe()->stanza_get_attribute(game, "first"));
	message.players[1] = BareAddress(Strophe()->stanza_get_attribute(game, "second"));
	if (message.players[0].empty() || message.players[1].empty()) {
		return GAME_STANZA_MALFORMED;
	}

	// The library joins the element's text pieces into one copy of its own.
	char *text = Strophe()->stanza_get_children(game) ? Strophe()->stanza_get_text(game) : nullptr;
	int result = GAME_STANZA_OK;
	message.record.clear();
	// Bounds the work before decoding: 65536 bytes need 87384 characters, and 64 more leave room
	// for white space. An element without text passes with an empty record.
	if (text && SDL_strlen(text) > (kMaxGameRecordBytes + 2) / 3 * 4 + 64) {
		result = GAME_STANZA_TOO_LARGE;
	} else if (text && !DecodeBase64(text, message.record)) {
		result = GAME_STANZA_MALFORMED;
	}
	if (text) {
		// The copy came from the library's allocator and must go back through the same context.
		// The result is held until here so that the failures above release it too.
		Strophe()->free(Strophe()->stanza_get_context(game), text);
	}
	if (result != GAME_STANZA_OK) {
		return result;
	}
	// The text limit alone is not exact: 87384 digits without padding decode to 65538 bytes, two
	// over the limit.
	return message.record.size() > kMaxGameRecordBytes ? GAME_STANZA_TOO_LARGE : GAME_STANZA_OK;
}
