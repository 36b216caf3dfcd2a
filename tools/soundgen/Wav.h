#pragma once

#include "tools/soundgen/Synth.h"

// Writes the sound as a 16-bit mono PCM WAV file at kSoundRate. False, with a message on
// stderr, when the file cannot be written.
bool SaveWav(const Sound &sound, const char *path);
