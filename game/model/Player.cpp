#include "game/model/Player.h"

#include <stdint.h>

static const SerializableInfo kPlayerInfo = { "Player", 1, 1 };

// Longest stored name read back, terminator included.
enum { MAX_PLAYER_NAME = 1024 };

const SerializableInfo *Player::GetInfo() const
{
	return &kPlayerInfo;
}

int Player::GetTileCount() const
{
	int count = 0;
	for (const Tile &tile : hand) {
		count += tile.IsEmpty() ? 0 : 1;
	}
	return count;
}

int Player::CountOperatorTiles() const
{
	int count = 0;
	for (const Tile &tile : hand) {
		count += IsOperatorSymbol(tile.GetSymbol()) ? 1 : 0;
	}
	return count;
}

bool Player::HasEqualsTile() const
{
	return HasSymbol(SYMBOL_EQUALS);
}

bool Player::HasSymbol(int symbol) const
{
	for (const Tile &tile : hand) {
		if (tile.GetSymbol() == symbol) {
			return true;
		}
	}
	return false;
}

const Tile &Player::GetTile(int slot) const
{
	static const Tile kNoTile;
	return slot >= 0 && slot < GetSlotCount() ? hand[slot] : kNoTile;
}

int Player::GetTileSymbol(int slot) const
{
	return GetTile(slot).GetSymbol();
}

const char *Player::GetTileFace(int slot) const
{
	return GetTile(slot).GetFace();
}

int Player::GetHandValue() const
{
	int value = 0;
	for (const Tile &tile : hand) {
		value += tile.GetScore();
	}
	return value;
}

void Player::Reset()
{
	score = 0;
	hand.clear();
}

void Player::AddScore(int points)
{
	// A saved game may hold any score, and stepping its history adds to it: keep that defined.
	int64_t sum = (int64_t)score + points;
	score = (int32_t)(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : sum);
}

Tile Player::TakeTile(int slot)
{
	if (slot < 0 || slot >= GetSlotCount()) {
		return Tile();
	}
	Tile tile = hand[slot];
	hand[slot].Clear();
	return tile;
}

int Player::AddTile(const Tile &tile)
{
	Tile copy = tile;
	copy.RevertWildcard();
	for (unsigned slot = 0; slot < hand.length(); ++slot) {
		if (hand[slot].IsEmpty()) {
			hand[slot] = copy;
			return (int)slot;
		}
	}
	hand.add(copy);
	return (int)hand.length() - 1;
}

void Player::AddTiles(const array<Tile> &tiles)
{
	for (const Tile &tile : tiles) {
		AddTile(tile);
	}
}

// The nearest empty slot from start on in the direction of step, or -1.
static int FindGap(const array<Tile> &hand, int start, int step)
{
	for (int slot = start; slot >= 0 && slot < (int)hand.length(); slot += step) {
		if (hand[slot].IsEmpty()) {
			return slot;
		}
	}
	return -1;
}

int Player::PlaceTile(const Tile &tile, int slot, int step)
{
	if (slot < 0 || slot >= GetSlotCount()) {
		return AddTile(tile);
	}
	Tile copy = tile;
	copy.RevertWildcard();
	if (hand[slot].IsEmpty()) {
		hand[slot] = copy;
		return slot;
	}
	step = step < 0 ? -1 : 1;
	int gap = FindGap(hand, slot + step, step);
	if (gap < 0) {
		step = -step;
		gap = FindGap(hand, slot + step, step);
	}
	if (gap < 0) {
		// A full rack: the displaced tile gets a new slot at the end.
		hand.add(hand[slot]);
	} else {
		// Shift the run between slot and the gap one place toward the gap.
		for (int i = gap; i != slot; i -= step) {
			hand[i] = hand[i - step];
		}
	}
	hand[slot] = copy;
	return slot;
}

bool Player::WriteData()
{
	bool ok = WriteSInt32(score) && WriteText(name.c_str()) && WriteUInt8((uint8_t)hand.length());
	for (const Tile &tile : hand) {
		ok = ok && tile.Write(*this);
	}
	return ok && WriteBool(resigned);
}

int Player::ReadData(uint8_t)
{
	int32_t storedScore;
	char storedName[MAX_PLAYER_NAME];
	uint8_t count;
	if (!ReadSInt32(storedScore) || !ReadText(storedName, sizeof(storedName)) || !ReadUInt8(count) ||
		count > HAND_SIZE) {
		return Corrupt;
	}
	array<Tile> stored;
	for (unsigned i = 0; i < count; ++i) {
		Tile tile;
		if (!tile.Read(*this)) {
			return Corrupt;
		}
		stored.add(tile);
	}
	bool storedResigned;
	if (!ReadBool(storedResigned)) {
		return Corrupt;
	}
	score = storedScore;
	name = storedName;
	resigned = storedResigned;
	// An unchanged hand keeps the arrangement the player made on screen.
	if (!SameTiles(stored, hand)) {
		hand.clear();
		for (unsigned i = 0; i < count; ++i) {
			hand.add(Tile());
		}
		for (unsigned i = 0; i < count; ++i) {
			PlaceTile(stored[i], (int)i, 1);
		}
	}
	return Ok;
}
