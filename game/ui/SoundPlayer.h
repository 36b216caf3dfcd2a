#pragma once

#include <SDL_mixer.h>

#include <vector>

class Prefs;

// The game's sound output. Nothing is started until the first sound: then the audio subsystem
// and the mixer open, Sounds/sounds.xml is read and every sound it names is loaded, once. A sound
// plays on a free mixer channel and Play returns at once; the mixing runs on SDL's audio thread,
// never in a frame. Without an audio device the game stays silent and logs one line about it.
// Volume and muting are preferences ("SoundVolume", 0 to 100; "SoundMuted") and apply at once.
class SoundPlayer
{
public:
	// prefs is not owned and must outlive the player.
	explicit SoundPlayer(Prefs *prefs);
	SoundPlayer(const SoundPlayer &) = delete;
	SoundPlayer &operator=(const SoundPlayer &) = delete;
	// Frees every sound and closes the mixer and the audio subsystem, if they were opened.
	~SoundPlayer();

	// Plays sound number `sound`; nothing when muted, silent, or the number has no sound.
	void Play(int sound);
	// Whether sound number `sound` is loaded; starts the player as a first sound would.
	bool HasSound(int sound);

	int GetVolume() const;
	// Clamped to 0..100; stored and applied to the sounds playing now.
	void SetVolume(int volume);
	bool IsMuted() const;
	// Muting also stops whatever still plays.
	void SetMuted(bool muted);

	// Whether the mixer is open (after the first sound, with a device).
	bool IsOpen() const { return m_state == Open; }

private:
	enum State { NotStarted, Open, Silent };

	// Opens the mixer and loads the sounds; false (and Silent) without a device.
	bool Start();
	void LoadSounds();
	void ApplyVolume();

	Prefs *m_prefs;
	State m_state = NotStarted;
	std::vector<Mix_Chunk *> m_sounds;	// by number; null where none is named or it won't load
};
