#pragma once

// The format of the game's sounds: soundgen writes them in it (16-bit mono PCM), and the game opens
// its audio device in it, so that the sounds are kept as they are read. Converted to the mixer's
// default of 44.1 kHz stereo they took four times the memory, for no more sound.
constexpr int kSoundRate = 22050;
constexpr int kSoundChannels = 1;
