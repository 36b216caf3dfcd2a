#pragma once

#include "utils/SoundFormat.h"

#include <vector>

// A mono sound being made: samples from -1 to 1 at kSoundRate. Every voice is added in at a time
// offset, so a recipe reads as a score: which note, when, how long, how loud.

// How a voice sounds over its length: a short linear attack, then an exponential decay with the
// given time constant (seconds); the last 5 ms fade to zero so no sound ends in a click.
struct Envelope
{
	float attack = 0.004f;
	float decay = 0.08f;
};

class Sound
{
public:
	// A sine tone gliding from `from` to `to` Hz; `overtone` adds that share of the octave above,
	// which makes it ring like a small bell rather than a whistle.
	void Tone(float start, float length, float from, float to, float loudness, Envelope envelope,
		float overtone = 0.0f);
	// Noise through a one-pole low-pass at about `cutoff` Hz: taps, rustles and shuffles.
	void Noise(float start, float length, float cutoff, float loudness, Envelope envelope, unsigned seed);
	// Scales the whole sound so its loudest sample is `peak` (below 1, so players' volume stays
	// the only thing that makes sounds loud).
	void Normalise(float peak);

	const std::vector<float> &Samples() const { return m_samples; }

private:
	// The samples from `start` for `length` seconds, grown as needed.
	float *Span(float start, float length, int &count);
	static float Amplitude(const Envelope &envelope, float t, float length);

	std::vector<float> m_samples;
};
