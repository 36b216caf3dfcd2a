/*
 * Builds the whole WAV in memory, low byte first on any host, then writes it in one call.
 */
#include "tools/soundgen/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

static void Put16(std::string &out, uint32_t value)
{
	out += char(value & 0xFF);
	out += char((value >> 8) & 0xFF);
}

static void Put32(std::string &out, uint32_t value)
{
	Put16(out, value & 0xFFFF);
	Put16(out, value >> 16);
}

bool SaveWav(const Sound &sound, const char *path)
{
	const std::vector<float> &samples = sound.Samples();
	const uint32_t dataSize = uint32_t(samples.size() * 2);
	std::string wav = "RIFF";
	// Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
	// the samples.
	Put32(wav, 36 + dataSize);
	wav += "WAVEfmt ";
	Put32(wav, 16);
	Put16(wav, 1); // PCM
	Put16(wav, kSoundChannels);
	Put32(wav, kSoundRate);
	Put32(wav, kSoundRate * 2);
	Put16(wav, 2);  // bytes per frame
	Put16(wav, 16); // bits per sample
	wav += "data";
	Put32(wav, dataSize);
	for (float s : samples) {
		// The clamp keeps the cast in range; -1 becomes -32767.
		Put16(wav, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
	}

	FILE *file = std::fopen(path, "wb");
	bool ok = file && std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
	// Closing flushes buffered bytes, so a full disk may show only here.
	if (file && std::fclose(file) != 0) {
		ok = false;
	}
	if (!ok) {
		std::fprintf(stderr, "soundgen: couldn't write %s\n", path);
	}
	return ok;
}
