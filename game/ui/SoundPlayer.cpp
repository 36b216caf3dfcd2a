#include "game/ui/SoundPlayer.h"

#include "screenlib/UIXML.h"
#include "utils/LoadXML.h"
#include "utils/PhysFSStream.h"
#include "utils/SoundFormat.h"
#include "utils/Prefs.h"

#include <SDL.h>

static const char kSoundsFile[] = "Sounds/sounds.xml";
static const char kVolumeKey[] = "SoundVolume";
static const char kMutedKey[] = "SoundMuted";
static const int kDefaultVolume = 70;
// Sound numbers beyond this are refused: a panel file cannot make the table grow without end.
static const int kHighestSound = 255;
// Enough channels that a quick run of clicks and landings never cuts one short.
static const int kChannels = 16;

SoundPlayer::SoundPlayer(Prefs *prefs) : m_prefs(prefs)
{
}

SoundPlayer::~SoundPlayer()
{
	if (m_state != Open) {
		return;
	}
	Mix_HaltChannel(-1);
	for (Mix_Chunk *sound : m_sounds) {
		if (sound) {
			Mix_FreeChunk(sound);
		}
	}
	Mix_CloseAudio();
	SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::Start()
{
	if (m_state != NotStarted) {
		return m_state == Open;
	}
	m_state = Silent;
	// One line at most, and in the log only: a machine without sound is no error to the player.
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
		SDL_Log("No sound: %s", SDL_GetError());
		return false;
	}
	// In the sounds' own format (a chunk of 512 samples, 23 ms, as 1024 at 44.1 kHz).
	if (Mix_OpenAudio(kSoundRate, MIX_DEFAULT_FORMAT, kSoundChannels, 512) < 0) {
		SDL_Log("No sound: %s", Mix_GetError());
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		return false;
	}
	Mix_AllocateChannels(kChannels);
	m_state = Open;
	LoadSounds();
	ApplyVolume();
	return true;
}

void SoundPlayer::LoadSounds()
{
	char *text = nullptr;
	rapidxml::xml_document<> document;
	if (!LoadXML(kSoundsFile, text, document)) {
		SDL_Log("No sounds: %s can't be read", kSoundsFile);
		return;
	}
	rapidxml::xml_node<> *root = document.first_node("Sounds");
	for (rapidxml::xml_node<> *node = root ? root->first_node("Sound") : nullptr; node;
		node = node->next_sibling("Sound")) {
		int number = 0;
		const char *name = GetAttributeValue(node, "name");
		if (!LoadNumber(node, "number", number) || number <= 0 || number > kHighestSound || !name) {
			continue;
		}
		char path[256];
		SDL_snprintf(path, sizeof(path), "Sounds/%s.wav", name);
		SDL_RWops *stream = OpenRead(path);
		Mix_Chunk *sound = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
		if (!sound) {
			continue;
		}
		// The converter leaves room for its widest step; the sound needs only its own samples.
		if (sound->allocated && sound->alen > 0) {
			if (Uint8 *exact = (Uint8 *)SDL_realloc(sound->abuf, sound->alen)) {
				sound->abuf = exact;
			}
		}
		if (m_sounds.size() <= (size_t)number) {
			m_sounds.resize((size_t)number + 1, nullptr);
		}
		if (m_sounds[(size_t)number]) {
			Mix_FreeChunk(m_sounds[(size_t)number]);
		}
		m_sounds[(size_t)number] = sound;
	}
	SDL_free(text);
}

void SoundPlayer::Play(int sound)
{
	if (IsMuted() || GetVolume() == 0 || !HasSound(sound)) {
		return;
	}
	// When every channel is busy the sound is dropped rather than waited for.
	Mix_PlayChannel(-1, m_sounds[(size_t)sound], 0);
}

bool SoundPlayer::HasSound(int sound)
{
	return Start() && sound > 0 && (size_t)sound < m_sounds.size() && m_sounds[(size_t)sound];
}

int SoundPlayer::GetVolume() const
{
	return SDL_clamp(m_prefs->GetNumber(kVolumeKey, kDefaultVolume), 0, 100);
}

void SoundPlayer::SetVolume(int volume)
{
	m_prefs->SetNumber(kVolumeKey, SDL_clamp(volume, 0, 100));
	ApplyVolume();
}

bool SoundPlayer::IsMuted() const
{
	return m_prefs->GetBoolean(kMutedKey, false);
}

void SoundPlayer::SetMuted(bool muted)
{
	m_prefs->SetBoolean(kMutedKey, muted);
	if (muted && m_state == Open) {
		Mix_HaltChannel(-1);
	}
}

void SoundPlayer::ApplyVolume()
{
	if (m_state == Open) {
		Mix_Volume(-1, GetVolume() * MIX_MAX_VOLUME / 100);
	}
}
