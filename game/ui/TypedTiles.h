#pragma once

#include <string>
#include <vector>

class Player;

// Tiles typed by their faces: the keys typed so far are matched against the trimmed names of the
// hand's tiles ("7", "-3", "2^3", "1/2", "+", "-", "x", "/", "="), so that a face of several keys
// is laid once it can no longer be another. "*" and "X" type "x"; a wildcard is never typed (it
// is laid through the blank dialog).
class TypedTiles
{
public:
	// What one more key made of the typing.
	struct Result
	{
		// The hand slot to lay, or -1 for none yet.
		int slot = -1;
		// The key did not fit anything the hand holds (and laid nothing): it is dropped.
		bool refused = false;
		// The slot is the face typed before the key, which the key ended: once it is laid, Add
		// the same key again.
		bool retry = false;
	};

	// Adds the key's text (one character; others are refused). When the keys so far name exactly
	// one face that no other face of the hand extends, its slot is to be laid; when the key fits no
	// face but the keys before it named a whole one, that one is (see Result::retry).
	Result Add(const Player &hand, const char *key);
	// Ends the typing: the slot of the whole face typed, or -1 (the typing is cleared either way).
	int Finish(const Player &hand);
	// Clears the typing.
	void Clear() { typed.clear(); }

	// The keys typed and not yet laid.
	const std::string &GetTyped() const { return typed; }
	// The faces of the hand that begin with the typed keys, each once, in hand order.
	std::vector<std::string> GetCandidates(const Player &hand) const;

	// The face a tile is typed by: its symbol's trimmed name; "" for a wildcard or no tile.
	static const char *GetTypedFace(int symbol);
	// The key as faces spell it: "*" and "X" stand for the multiplication tile's "x".
	static char NormaliseKey(char key);

private:
	// The first hand slot whose face is exactly text, or -1.
	static int FindWhole(const Player &hand, const std::string &text);
	// How many distinct faces of the hand begin with text (the whole face included).
	static int CountExtending(const Player &hand, const std::string &text);

	std::string typed;
};
