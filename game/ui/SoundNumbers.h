#pragma once

// The numbers of the game's sounds, as panel files name them in clickSound, enterSound and
// leaveSound; Sounds/sounds.xml in the data archive gives each its file.
enum SoundNumber
{
	SOUND_NONE = 0,
	SOUND_CLICK = 1,	// a button pressed
	SOUND_DIALOG = 2,	// a dialog shown
	SOUND_PICKUP = 3,	// a tile lifted from the hand or the board
	SOUND_DROP_BOARD = 4,	// a tile set down on a square
	SOUND_DROP_HAND = 5,	// a tile set down in the hand
	SOUND_LAND = 6,		// a flying tile landing where it was sent
	SOUND_RECALL = 7,	// the tiles of this turn called back to the hand
	SOUND_SHUFFLE = 8,	// the hand shuffled
	SOUND_INVALID = 9,	// a play refused
	SOUND_BONUS = 10,	// the 40 points for laying the whole hand
	SOUND_TURN = 11,	// the turn handed over to the other player
	SOUND_WON = 12,		// a game won
	SOUND_LOST = 13,	// a game lost
	SOUND_ACHIEVEMENT = 14,	// an achievement unlocked
	SOUND_SCORE_FIRST = 15,	// a play scored: five chimes, each higher, from here
	SOUND_SCORE_LAST = 19,
};

// The chime for a play of that many points: higher the more it scored.
SoundNumber GetScoreSound(int score);
