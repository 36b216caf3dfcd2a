/*
 * Mixes synthesized tones and low-passed noise into one sample buffer. Both generators get their
 * stretch from Span, which grows the buffer with silence, and add to what is there, so overlapping
 * parts sum. Normalise then scales the whole mix, so it belongs after the last part.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

static const float kPi = 3.14159265358979f;

float *Sound::Span(float start, float length, int &count)
{
	const size_t first = size_t(std::lround(start * kSoundRate));
	count = int(std::lround(length * kSoundRate));
	if (m_samples.size() < first + size_t(count)) {
		m_samples.resize(first + size_t(count), 0.0f);
	}
	// Valid only until the next call, since a resize may move the samples.
	return &m_samples[first];
}

float Sound::Amplitude(const Envelope &envelope, float t, float length)
{
	// Linear rise to 1, then a fall to about 0.37 after each decay time; a zero attack skips the
	// division.
	float a = t < envelope.attack ? t / envelope.attack : std::exp(-(t - envelope.attack) / envelope.decay);
	const float fade = 0.005f;
	// Fades the last 5 ms to avoid a click: 2.5 ms before the end the factor is 0.5.
	if (t > length - fade) {
		a *= std::max(0.0f, (length - t) / fade);
	}
	return a;
}

void Sound::Tone(float start, float length, float from, float to, float loudness, Envelope envelope, float overtone)
{
	int count = 0;
	float *out = Span(start, length, count);
	float phase = 0.0f;
	for (int i = 0; i < count; ++i) {
		const float t = float(i) / kSoundRate;
		// The pitch glides exponentially, as the ear hears a steady slide.
		const float frequency = from * std::pow(to / from, t / length);
		// Summing the phase keeps the wave continuous while the frequency changes.
		phase += 2.0f * kPi * frequency / kSoundRate;
		const float wave = std::sin(phase) + overtone * std::sin(2.0f * phase);
		out[i] += loudness * Amplitude(envelope, t, length) * wave / (1.0f + overtone);
	}
}

void Sound::Noise(float start, float length, float cutoff, float loudness, Envelope envelope, unsigned seed)
{
	int count = 0;
	float *out = Span(start, length, count);
	const float k = 1.0f - std::exp(-2.0f * kPi * cutoff / kSoundRate);
	float low = 0.0f;
	unsigned state = seed * 2654435761u + 1u;
	for (int i = 0; i < count; ++i) {
		// A small linear congruential generator: the same noise on every build.
		state = state * 1664525u + 1013904223u;
		// The top 24 bits fit a float exactly, giving -1 up to just below 1.
		const float white = float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
		low += k * (white - low);
		out[i] += loudness * Amplitude(envelope, float(i) / kSoundRate, length) * low;
	}
}

void Sound::Normalise(float peak)
{
	float loudest = 0.0f;
	for (float s : m_samples) {
		loudest = std::max(loudest, std::fabs(s));
	}
	// Silence stays as it is, avoiding a division by zero.
	if (loudest > 0.0f) {
		for (float &s : m_samples) {
			s *= peak / loudest;
		}
	}
}
