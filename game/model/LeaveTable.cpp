/*
 * Loads a tile set's leave values from XML and prices the tiles a player keeps. Load reads the
 * whole file into memory and hands it to Parse, which fills a local table and copies it over this
 * one only once every entry has passed, so a failure changes nothing. RackSymbols and KeptAfter
 * build the list of kept symbols that Value then adds up.
 */
#include "game/model/LeaveTable.h"

#include "game/model/PlayFinder.h"

#include <SDL.h>
#include <physfs.h>

#include <math.h>
#include <stdlib.h>

#include <rapidxml/rapidxml.hpp>

const char kLeaveFile[] = "Game/leaves.xml";

namespace {

// The largest worth a leave file may give one entry, and the largest weight of a set's values.
const double kMostValue = 1000.0;
const double kMostWeight = 10.0;

// The text must be one whole number: an empty value leaves end at the start and "5x" leaves it on
// the x, and both are refused. The value is overwritten even on failure, so callers must go by the
// result.
bool ReadNumber(rapidxml::xml_attribute<> *attribute, double most, double &value)
{
	char *end = nullptr;
	value = SDL_strtod(attribute->value(), &end);
	return end != attribute->value() && *end == '\0' && isfinite(value) && fabs(value) <= most;
}

bool ReadValue(rapidxml::xml_node<> *node, const char *name, double &value)
{
	rapidxml::xml_attribute<> *attribute = node->first_attribute(name, 0, false);
	return attribute && ReadNumber(attribute, kMostValue, value);
}

// The range check uses the long and not the narrowed index, so a number that would wrap into a
// small int is still refused. The index is fit for use only when this returns true.
bool ReadIndex(rapidxml::xml_node<> *node, const char *name, int limit, int &index)
{
	rapidxml::xml_attribute<> *attribute = node->first_attribute(name, 0, false);
	if (!attribute) {
		return false;
	}
	char *end = nullptr;
	long value = SDL_strtol(attribute->value(), &end, 10);
	index = (int)value;
	return end != attribute->value() && *end == '\0' && value >= 0 && value < limit;
}

} // namespace

LeaveTable::LeaveTable()
{
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		first[symbol] = more[symbol] = 0.0;
	}
	// The count arrays hold HAND_SIZE + 1 entries, from none kept to a full hand, hence the
	// inclusive bound.
	for (int count = 0; count <= HAND_SIZE; ++count) {
		operators[count] = numbers[count] = 0.0;
	}
}

bool LeaveTable::Load(const char *tileSetName)
{
	PHYSFS_File *file = PHYSFS_openRead(kLeaveFile);
	if (!file) {
		return false;
	}
	PHYSFS_sint64 length = PHYSFS_fileLength(file);
	// A length of -1 (unknown) and files of 16 MiB or more get no buffer, which makes the load
	// fail. The extra byte is for the terminator the parser needs.
	char *text = length >= 0 && length < (1 << 24) ? (char *)SDL_malloc((size_t)length + 1) : nullptr;
	bool ok = text && PHYSFS_readBytes(file, text, (PHYSFS_uint64)length) == length;
	PHYSFS_close(file);
	if (ok) {
		text[length] = '\0';
		ok = Parse(text, tileSetName);
	}
	// The parsed document points into this text, so it may be freed only after Parse has returned.
	SDL_free(text);
	return ok;
}

bool LeaveTable::Parse(char *text, const char *tileSetName)
{
	rapidxml::xml_document<> document;
	// The parser reports malformed input only by throwing; nothing else in the program throws.
	try {
		document.parse<rapidxml::parse_default>(text);
	} catch (const rapidxml::parse_error &) {
		return false;
	}
	rapidxml::xml_node<> *root = document.first_node("Leaves");
	rapidxml::xml_node<> *set = root ? root->first_node("Set") : nullptr;
	// Set names are compared without regard to case, and the first match wins; a later set of the
	// same name is not looked at.
	for (; set; set = set->next_sibling("Set")) {
		rapidxml::xml_attribute<> *name = set->first_attribute("name", 0, false);
		if (name && SDL_strcasecmp(name->value(), tileSetName) == 0) {
			break;
		}
	}
	if (!set) {
		return false;
	}
	// A weight scales every value of the set; files without one weigh them as they are.
	double weight = 1.0;
	rapidxml::xml_attribute<> *weightAttribute = set->first_attribute("weight", 0, false);
	// ReadNumber bounds only the magnitude, so a negative weight has to be refused separately.
	if (weightAttribute && (!ReadNumber(weightAttribute, kMostWeight, weight) || weight < 0.0)) {
		return false;
	}
	// Starts with every value at 0, so a symbol or count the set does not list is worth nothing.
	LeaveTable read;
	for (rapidxml::xml_node<> *node = set->first_node(); node; node = node->next_sibling()) {
		if (node->type() != rapidxml::node_element) {
			continue;
		}
		int index = 0;
		bool ok = false;
		if (SDL_strcmp(node->name(), "Tile") == 0) {
			// The order of the tests matters: index is used as a subscript only after ReadIndex
			// has accepted it. A tile needs both its values, while a repeated entry overwrites the
			// earlier one.
			ok = ReadIndex(node, "symbol", SYMBOL_COUNT, index) && ReadValue(node, "first", read.first[index]) &&
				ReadValue(node, "more", read.more[index]);
		} else if (SDL_strcmp(node->name(), "Operators") == 0) {
			ok = ReadIndex(node, "count", HAND_SIZE + 1, index) && ReadValue(node, "value", read.operators[index]);
		} else if (SDL_strcmp(node->name(), "Numbers") == 0) {
			ok = ReadIndex(node, "count", HAND_SIZE + 1, index) && ReadValue(node, "value", read.numbers[index]);
		}
		// An element of another name leaves ok false, so one unknown entry refuses the whole set.
		if (!ok) {
			return false;
		}
	}
	// The weight is applied after reading, so the limit of 1000 holds for the values as written: 4
	// with a weight of 0.5 becomes 2.
	for (int symbol = 0; symbol < SYMBOL_COUNT; ++symbol) {
		read.first[symbol] *= weight;
		read.more[symbol] *= weight;
	}
	for (int count = 0; count <= HAND_SIZE; ++count) {
		read.operators[count] *= weight;
		read.numbers[count] *= weight;
	}
	read.loaded = true;
	*this = read;
	return true;
}

double LeaveTable::Value(const array<int> &kept) const
{
	int seen[SYMBOL_COUNT] = {};
	int operatorCount = 0, numberCount = 0;
	double value = 0.0;
	for (int symbol : kept) {
		if (!IsValidSymbol(symbol) || symbol == SYMBOL_EQUALS) {
			continue;
		}
		// The first copy of a symbol counts first and each later one more: three tiles of one
		// symbol give first + 2 * more.
		value += seen[symbol]++ == 0 ? first[symbol] : more[symbol];
		operatorCount += IsOperatorSymbol(symbol) ? 1 : 0;
		numberCount += IsNumberSymbol(symbol) ? 1 : 0;
	}
	// The entry for a count of 0 is added too, when no operator is kept. Longer lists share the
	// HAND_SIZE entry, which keeps the subscript inside the array.
	value += operators[operatorCount > HAND_SIZE ? HAND_SIZE : operatorCount];
	value += numbers[numberCount > HAND_SIZE ? HAND_SIZE : numberCount];
	return value;
}

array<int> RackSymbols(const Player &player)
{
	array<int> symbols;
	for (int slot = 0; slot < player.GetSlotCount(); ++slot) {
		if (player.GetTileSymbol(slot) != SYMBOL_NONE) {
			symbols.add(player.GetTileSymbol(slot));
		}
	}
	return symbols;
}

// Each laid tile blanks one matching slot only: laying one 3 from 3, 7, 3 leaves blank, 7, 3. The
// match is on handSymbol, the symbol as the rack held it, and the length of the list does not
// change.
array<int> KeptAfter(const array<int> &rack, const FoundPlay &play)
{
	array<int> kept = rack;
	for (unsigned i = 0; i < play.count; ++i) {
		for (unsigned k = 0; k < kept.length(); ++k) {
			if (kept[k] == play.tiles[i].handSymbol) {
				kept[k] = SYMBOL_NONE;
				break;
			}
		}
	}
	return kept;
}
