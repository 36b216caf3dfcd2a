/*
 * Turns single keys into a hand slot by matching the text typed so far against the faces in the
 * hand. Add extends that text and lays a tile once its face is complete and no other face begins
 * with it, while Finish settles a face that a longer one could still extend. The hand is read
 * afresh on each call, so just the typed text carries over.
 */
#include "game/ui/TypedTiles.h"

#include "game/model/Player.h"
#include "game/model/Tile.h"

#include <SDL.h>

#include <set>

const char *TypedTiles::GetTypedFace(int symbol)
{
	if (!IsValidSymbol(symbol) || IsWildcardSymbol(symbol)) {
		return "";
	}
	return GetSymbolTrimmedName(symbol);
}

char TypedTiles::NormaliseKey(char key)
{
	return key == '*' || key == 'X' ? 'x' : key;
}

int TypedTiles::FindWhole(const Player &hand, const std::string &text)
{
	for (int slot = 0; slot < hand.GetSlotCount(); ++slot) {
		// An empty text would otherwise equal the empty face of a wildcard.
		if (text == GetTypedFace(hand.GetTileSymbol(slot)) && !text.empty()) {
			return slot;
		}
	}
	return -1;
}

int TypedTiles::CountExtending(const Player &hand, const std::string &text)
{
	// A set, so that two tiles with the same face don't keep each other from being laid.
	std::set<std::string> faces;
	for (int slot = 0; slot < hand.GetSlotCount(); ++slot) {
		const std::string face = GetTypedFace(hand.GetTileSymbol(slot));
		if (!face.empty() && face.compare(0, text.size(), text) == 0) {
			faces.insert(face);
		}
	}
	return (int)faces.size();
}

std::vector<std::string> TypedTiles::GetCandidates(const Player &hand) const
{
	std::vector<std::string> faces;
	if (typed.empty()) {
		return faces;
	}
	for (int slot = 0; slot < hand.GetSlotCount(); ++slot) {
		const std::string face = GetTypedFace(hand.GetTileSymbol(slot));
		if (!face.empty() && face.compare(0, typed.size(), typed) == 0) {
			bool seen = false;
			for (const std::string &other : faces) {
				seen = seen || other == face;
			}
			if (!seen) {
				faces.push_back(face);
			}
		}
	}
	return faces;
}

TypedTiles::Result TypedTiles::Add(const Player &hand, const char *key)
{
	Result result;
	if (!key || key[0] == '\0' || key[1] != '\0') {
		result.refused = true;
		return result;
	}
	const std::string extended = typed + NormaliseKey(key[0]);
	const int extending = CountExtending(hand, extended);
	// With "1", "1/2" and "+" in hand, "1" waits; "+" then fits nothing, so the slot of "1" is
	// returned with retry set.
	if (extending == 0) {
		const int whole = FindWhole(hand, typed);
		const bool fresh = typed.empty();
		// Cleared before the recursion below, which then finds fresh typing and can't recurse
		// again.
		typed.clear();
		if (whole >= 0) {
			// The key ends the face typed before it; it starts anew once that tile is laid.
			result.slot = whole;
			result.retry = true;
			return result;
		}
		if (fresh) {
			result.refused = true;
			return result;
		}
		// What was typed named no face: the key alone may.
		return Add(hand, key);
	}
	typed = extended;
	const int whole = FindWhole(hand, typed);
	if (whole >= 0 && extending == 1) {
		typed.clear();
		result.slot = whole;
	}
	return result;
}

int TypedTiles::Finish(const Player &hand)
{
	const int whole = FindWhole(hand, typed);
	typed.clear();
	return whole;
}
