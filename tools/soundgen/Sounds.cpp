/*
 * Builds the game's sound effects by layering short tones and bursts of noise into a Sound. Each
 * recipe function adds its voices at offsets in seconds and calls Normalise last, so the loudness
 * numbers set the balance between voices and the final peak sets the level. Bell is the voice the
 * chimes share. Recipes() ties names to these functions, and nothing is synthesised until a caller
 * runs an entry's make.
 */
#include "tools/soundgen/Sounds.h"

#include <cmath>

// Notes of the scale the chimes are built on (Hz).
static const float C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, G5 = 783.99f, A5 = 880.0f;
static const float C6 = 1046.50f, E6 = 1318.51f, G6 = 1567.98f, C7 = 2093.0f;

// A soft bell note: quick attack, a ring that dies away, a little octave in it.
static void Bell(Sound &sound, float start, float frequency, float loudness, float decay = 0.25f)
{
	// The note lasts four decay constants, by which time it has died away to about 2% (e^-4). The
	// default decay of 0.25 gives a note of one second.
	sound.Tone(start, decay * 4.0f, frequency, frequency, loudness, Envelope{0.003f, decay}, 0.3f);
}

static Sound Click()
{
	Sound sound;
	sound.Tone(0, 0.03f, 1900, 1700, 0.5f, Envelope{0.001f, 0.006f});
	sound.Noise(0, 0.02f, 4000, 0.3f, Envelope{0.001f, 0.004f}, 1);
	sound.Normalise(0.35f);
	return sound;
}

static Sound Dialog()
{
	Sound sound;
	sound.Tone(0, 0.16f, 420, 700, 0.5f, Envelope{0.02f, 0.05f});
	sound.Noise(0, 0.12f, 1500, 0.2f, Envelope{0.03f, 0.03f}, 2);
	sound.Normalise(0.3f);
	return sound;
}

static Sound PickUp()
{
	Sound sound;
	sound.Tone(0, 0.08f, 480, 820, 0.6f, Envelope{0.004f, 0.03f});
	sound.Noise(0, 0.03f, 3000, 0.2f, Envelope{0.001f, 0.008f}, 3);
	sound.Normalise(0.35f);
	return sound;
}

// A tile set down: a low wooden knock, a touch of rattle.
static Sound Knock(float pitch, float peak, unsigned seed)
{
	Sound sound;
	// The pitch drops as the knock sounds: 170 gives a slide from 204 to 170 Hz, under a shorter
	// partial from 459 to 425 Hz.
	sound.Tone(0, 0.12f, pitch * 1.2f, pitch, 0.8f, Envelope{0.002f, 0.03f});
	sound.Tone(0, 0.06f, pitch * 2.7f, pitch * 2.5f, 0.3f, Envelope{0.001f, 0.012f});
	sound.Noise(0, 0.04f, 2500, 0.35f, Envelope{0.001f, 0.006f}, seed);
	sound.Normalise(peak);
	return sound;
}

static Sound Recall()
{
	Sound sound;
	sound.Tone(0, 0.28f, 900, 380, 0.5f, Envelope{0.01f, 0.12f});
	for (int i = 0; i < 4; ++i) {
		// Ticks of 40 ms start 50 ms apart, and each has its own seed so that they don't repeat
		// the same noise.
		sound.Noise(0.05f * i, 0.04f, 2200, 0.25f, Envelope{0.001f, 0.008f}, 10 + unsigned(i));
	}
	sound.Normalise(0.35f);
	return sound;
}

static Sound Shuffle()
{
	Sound sound;
	for (int i = 0; i < 7; ++i) {
		// Bursts of 50 ms start 45 ms apart, so neighbours overlap a little. The cutoff cycles
		// through 1800, 2100 and 2400 Hz.
		sound.Noise(0.045f * i, 0.05f, 1800 + 300 * (i % 3), 0.5f, Envelope{0.002f, 0.012f}, 20 + unsigned(i));
	}
	sound.Normalise(0.35f);
	return sound;
}

// A play scored: a chime of two to four notes, each level a step higher and one note longer.
static Sound Score(int level)
{
	static const float kNotes[] = {C5, E5, G5, C6, E6, G6, C7};
	Sound sound;
	// Integer division: levels 0 to 4 give 2, 2, 3, 3 and 4 notes.
	const int notes = 2 + level / 2;
	for (int i = 0; i < notes; ++i) {
		// Level 4 asks for indexes 4, 5, 6 and 7. The clamp keeps the last one inside the table,
		// so C7 sounds twice.
		Bell(sound, 0.07f * i, kNotes[level + i > 6 ? 6 : level + i], 0.6f, 0.12f + 0.02f * level);
	}
	sound.Normalise(0.4f);
	return sound;
}

static Sound Invalid()
{
	Sound sound;
	sound.Tone(0, 0.14f, 233, 220, 0.6f, Envelope{0.005f, 0.08f}, 0.6f);
	sound.Tone(0.13f, 0.2f, 196, 185, 0.6f, Envelope{0.005f, 0.09f}, 0.6f);
	sound.Normalise(0.35f);
	return sound;
}

static Sound Bonus()
{
	Sound sound;
	const float notes[] = {C6, E6, G6, C7, G6, C7};
	for (int i = 0; i < 6; ++i) {
		Bell(sound, 0.06f * i, notes[i], 0.5f, 0.15f);
	}
	sound.Normalise(0.45f);
	return sound;
}

static Sound Turn()
{
	Sound sound;
	Bell(sound, 0, A5, 0.6f, 0.15f);
	Bell(sound, 0.14f, E5, 0.6f, 0.2f);
	sound.Normalise(0.35f);
	return sound;
}

static Sound Won()
{
	Sound sound;
	const float notes[] = {C5, E5, G5, C6};
	for (int i = 0; i < 4; ++i) {
		Bell(sound, 0.12f * i, notes[i], 0.6f, 0.18f);
	}
	// The run's last note starts at 0.36 s and still rings when these two close it as a chord.
	Bell(sound, 0.5f, E6, 0.4f, 0.3f);
	Bell(sound, 0.5f, C6, 0.5f, 0.3f);
	sound.Normalise(0.45f);
	return sound;
}

static Sound Lost()
{
	Sound sound;
	// Halving a frequency lowers it by an octave, so A5 / 2 is 440 Hz.
	const float notes[] = {G5, D5, A5 / 2, G5 / 2};
	for (int i = 0; i < 4; ++i) {
		sound.Tone(0.16f * i, 0.5f, notes[i], notes[i] * 0.98f, 0.5f, Envelope{0.01f, 0.15f}, 0.2f);
	}
	sound.Normalise(0.35f);
	return sound;
}

static Sound Achievement()
{
	Sound sound;
	const float notes[] = {G6, C7, E6, G6, C7};
	for (int i = 0; i < 5; ++i) {
		Bell(sound, 0.05f * i, notes[i], 0.45f, 0.1f);
	}
	Bell(sound, 0.3f, C7, 0.4f, 0.25f);
	sound.Noise(0, 0.4f, 6000, 0.08f, Envelope{0.05f, 0.1f}, 40);
	sound.Normalise(0.4f);
	return sound;
}

const std::vector<Recipe> &Recipes()
{
	// Built once, on the first call, so the returned reference stays good for later callers. The
	// lambdas fix the arguments of Knock and Score; score1 is level 0.
	static const std::vector<Recipe> recipes = {
		{"click", Click},
		{"dialog", Dialog},
		{"pickup", PickUp},
		{"drop_board", [] { return Knock(170, 0.4f, 4); }},
		{"drop_hand", [] { return Knock(260, 0.3f, 5); }},
		{"land", [] { return Knock(210, 0.3f, 6); }},
		{"recall", Recall},
		{"shuffle", Shuffle},
		{"invalid", Invalid},
		{"bonus", Bonus},
		{"turn", Turn},
		{"won", Won},
		{"lost", Lost},
		{"achievement", Achievement},
		{"score1", [] { return Score(0); }},
		{"score2", [] { return Score(1); }},
		{"score3", [] { return Score(2); }},
		{"score4", [] { return Score(3); }},
		{"score5", [] { return Score(4); }},
	};
	return recipes;
}
