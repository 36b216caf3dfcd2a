#pragma once

#include <stdint.h>

#include <string>

#include "game/model/Serializable.h"
#include "game/model/Tile.h"
#include "utils/array.h"

// A hand is filled up to this many tiles, and a stored hand holds at most this many slots.
enum { HAND_SIZE = 10 };

// One participant: name, score, resigned flag and the rack. The rack is a row of slots in the
// order the player arranged them; a slot holds a tile or is empty (symbol -1). Tiles leave a slot
// empty when they are laid or swapped and come back into empty slots, so the arrangement survives.
class Player : public Serializable
{
public:
	Player() = default;

	// Queries. Slot indexes outside the rack are answered with -1, "" or an empty tile.
	int GetTileCount() const;			// occupied slots
	int CountOperatorTiles() const;		// occupied slots holding + - x /
	bool HasEqualsTile() const;
	bool HasSymbol(int symbol) const;
	int GetTileSymbol(int slot) const;
	const char *GetTileFace(int slot) const;
	const Tile &GetTile(int slot) const;
	int GetSlotCount() const { return (int)hand.length(); }
	const array<Tile> &GetHand() const { return hand; }
	// The sum of the scores of the tiles in the rack in the active table; blanks count 0.
	int GetHandValue() const;

	const char *GetName() const { return name.c_str(); }
	void SetName(const char *value) { name = value ? value : ""; }
	int GetScore() const { return score; }
	bool IsResigned() const { return resigned; }

	// Score 0 and every slot removed; name and resigned flag stay.
	void Reset();
	// Adds points (may be negative); the score stops at the limits of 32 bits.
	void AddScore(int points);
	void Resign() { resigned = true; }
	void ClearHand() { hand.clear(); }
	// Returns the slot's tile and leaves the slot empty; an empty tile for a slot outside the rack.
	Tile TakeTile(int slot);
	// Puts the tile (a wildcard reverted to its wildcard symbol) into the first empty slot, or a new
	// slot at the end; returns the slot.
	int AddTile(const Tile &tile);
	void AddTiles(const array<Tile> &tiles);
	// Puts the tile (reverted) at slot, pushing the tiles between it and the nearest empty slot in
	// the direction of step (+1 or -1) one place toward that gap, or toward a gap on the other side
	// when there is none that way; with no empty slot at all the last pushed tile gets a new slot at
	// the end. A slot outside the rack does AddTile. Returns the slot the tile went to.
	int PlaceTile(const Tile &tile, int slot, int step);

	// Serializable: score, name, slot count, one tile byte per slot, resigned. Reading refuses more
	// than HAND_SIZE slots or a byte that names no symbol (Corrupt); when the stored hand holds the
	// same tiles as the current one in any order, the current arrangement is kept.
	const SerializableInfo *GetInfo() const override;
	bool WriteData() override;
	int ReadData(uint8_t version) override;

private:
	std::string name;
	array<Tile> hand;
	int32_t score = 0;
	bool resigned = false;
};
