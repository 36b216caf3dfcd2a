// The game's sounds as a player hears them: SDL's "disk" audio driver writes everything the mixer
// mixes into a file, and the test reads the sounds back as spans of sound between silences.

#include "tests/ui/GamePanelFixture.h"

#include "tests/common/CapturedReports.h"

#include "game/ui/SoundNumbers.h"
#include "game/ui/SoundPlayer.h"
#include "utils/SoundFormat.h"

#include <SDL_mixer.h>

#include <stdint.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// "1 + 1 = 2" across the centre.
const std::vector<Placement> kFirstPlay = {
	{ 1, 9, 7 }, { SYMBOL_ADD, 9, 8 }, { 1, 9, 9 }, { SYMBOL_EQUALS, 9, 10 }, { 2, 9, 11 }
};

// The mixer's output format: 16-bit samples in the sounds' own rate and channels.
const int kRate = kSoundRate;
const int kChannels = kSoundChannels;
// Quieter than this counts as silence; the mixer writes true zeros when nothing plays.
const int kThreshold = 32;
// The silence the test leaves between steps, and the shortest that splits two spans.
const Uint32 kGapMs = 200;
const int kSplitMs = 80;

struct Span
{
	double start;	// seconds from the start of the recording
	double length;
	int peak;	// the loudest sample
};

class SoundTest : public GamePanelFixture
{
protected:
	void SetUp() override
	{
		GamePanelFixture::SetUp();
		recording = fileSystem.RealPath("mixed.raw");
		// The driver is read when the first sound starts the audio subsystem.
		SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
		SDL_setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
	}

	void TearDown() override
	{
		GamePanelFixture::TearDown();
		SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
	}

	// Waits until the mixer has played everything, landing the flights, then until the driver
	// has written a silence of kGapMs after it: counted in the file, not by the clock, so a busy
	// machine cannot shorten it. Only the order of what was mixed is checked, never its timing.
	void Quiet()
	{
		for (int i = 0; i < 2000 && (Mix_Playing(-1) > 0 || screen->HasFlights()); ++i) {
			Frame();
			SDL_Delay(5);
		}
		ASSERT_EQ(0, Mix_Playing(-1));
		const long start = RecordedBytes();
		const long gap = (long)kRate * kGapMs / 1000 * kChannels * 2;
		for (int i = 0; i < 2000 && RecordedBytes() < start + gap; ++i) {
			SDL_Delay(5);
		}
		ASSERT_GE(RecordedBytes(), start + gap);
	}

	long RecordedBytes()
	{
		std::ifstream in(recording, std::ios::binary | std::ios::ate);
		return in ? (long)in.tellg() : 0;
	}

	// The spans of sound recorded so far. The driver's last block may still be buffered, but after
	// Quiet that is silence.
	std::vector<Span> Spans()
	{
		std::ifstream in(recording, std::ios::binary);
		std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		const size_t frames = bytes.size() / (2 * kChannels);
		const int16_t *samples = reinterpret_cast<const int16_t *>(bytes.data());
		std::vector<Span> spans;
		size_t lastLoud = 0;
		bool inSpan = false;
		for (size_t frame = 0; frame < frames; ++frame) {
			int loudest = 0;
			for (int c = 0; c < kChannels; ++c) {
				loudest = std::max(loudest, abs((int)samples[frame * kChannels + c]));
			}
			if (loudest <= kThreshold) {
				continue;
			}
			if (!inSpan || frame - lastLoud > (size_t)(kRate * kSplitMs / 1000)) {
				spans.push_back(Span{ (double)frame / kRate, 0.0, 0 });
				inSpan = true;
			}
			spans.back().length = (double)(frame + 1) / kRate - spans.back().start;
			spans.back().peak = std::max(spans.back().peak, loudest);
			lastLoud = frame;
		}
		return spans;
	}

	// Runs one step of a script and waits for the silence after it. Its mark, the recording's
	// length before it, lies in the silence the step before left.
	template <typename Action>
	void Step(Action action)
	{
		marks.push_back(RecordedBytes());
		action();
		Quiet();
	}

	// How long each step sounded, in seconds: the spans that start between its mark and the next.
	std::vector<double> SoundPerStep()
	{
		marks.push_back(RecordedBytes());
		std::vector<double> sound(marks.size() - 1, 0.0);
		for (const Span &span : Spans()) {
			const long at = (long)(span.start * kRate) * kChannels * 2;
			for (size_t i = 0; i + 1 < marks.size(); ++i) {
				if (at >= marks[i] && at < marks[i + 1]) {
					sound[i] += span.length;
				}
			}
		}
		return sound;
	}

	std::string TextOf(const char *name)
	{
		UIElement *element = panel->GetElement<UIElement>(name);
		return element && element->GetText() ? element->GetText() : "";
	}

	std::string recording;
	std::vector<long> marks;
};

// A scripted turn: five tiles laid (each picked up and set down), the play scored, then the key M
// mutes and nothing of a shuffle, a drag and a recall is heard, until M again lets a shuffle
// through. Each step sounds in its own time, in order; the scored play, a chime, outlasts any
// tile's sounds.
TEST_F(SoundTest, AScriptedTurnIsHeardInOrderAndMutingSilencesIt)
{
	StartScreen();
	Game *game = NewGame(GameKind::Solo);
	HoldTiles(game->GetPlayer(0), kFirstPlay);
	Present(game);
	for (size_t i = 0; i < kFirstPlay.size(); ++i) {
		Step([&] { DragToSquare((int)i, kFirstPlay[i].row, kFirstPlay[i].column); });
	}
	ASSERT_TRUE(gUI->GetSoundPlayer().IsOpen());
	Step([&] { ASSERT_TRUE(ClickButton("play_button")); });
	screen->FinishScorePopup();

	PressKey(SDLK_m);
	EXPECT_TRUE(gUI->GetSoundPlayer().IsMuted());
	EXPECT_TRUE(gPrefs->GetBoolean("SoundMuted"));
	EXPECT_EQ("Muted", TextOf("sound_button"));
	Step([&] { ASSERT_TRUE(ClickButton("shuffle_button")); });
	Step([&] { DragToSquare(0, 10, 9); });
	Step([&] { ASSERT_TRUE(ClickButton("recall_button")); });

	PressKey(SDLK_m);
	EXPECT_FALSE(gUI->GetSoundPlayer().IsMuted());
	EXPECT_EQ("Sound 70%", TextOf("sound_button"));
	Step([&] { ASSERT_TRUE(ClickButton("shuffle_button")); });

	const std::vector<double> sound = SoundPerStep();
	ASSERT_EQ(10u, sound.size());
	const double played = sound[5];
	EXPECT_GT(played, 0.4);
	for (size_t i = 0; i < kFirstPlay.size(); ++i) {
		EXPECT_GT(sound[i], 0.05) << "tile " << i;
		EXPECT_LT(sound[i], played) << "tile " << i;
	}
	for (size_t i = 6; i < 9; ++i) {
		EXPECT_EQ(0.0, sound[i]) << "muted step " << i;
	}
	EXPECT_GT(sound[9], 0.1);
}

// The volume scales what is mixed at once, and is kept in the preferences.
TEST_F(SoundTest, VolumeScalesTheMixAndIsKept)
{
	StartScreen();
	SoundPlayer &sounds = gUI->GetSoundPlayer();
	sounds.SetVolume(100);
	sounds.Play(SOUND_CLICK);
	Quiet();
	sounds.SetVolume(50);
	sounds.Play(SOUND_CLICK);
	Quiet();
	sounds.SetVolume(250);
	EXPECT_EQ(100, sounds.GetVolume());
	EXPECT_EQ(100, gPrefs->GetNumber("SoundVolume"));

	std::vector<Span> spans = Spans();
	ASSERT_EQ(2u, spans.size());
	EXPECT_NEAR(0.5, (double)spans[1].peak / spans[0].peak, 0.02);
}

// Every number the game plays has a sound in the archive, and louder plays ring higher.
TEST_F(SoundTest, EverySoundNumberHasASound)
{
	StartScreen();
	SoundPlayer &sounds = gUI->GetSoundPlayer();
	for (int number = SOUND_CLICK; number <= SOUND_SCORE_LAST; ++number) {
		SCOPED_TRACE(number);
		ASSERT_TRUE(sounds.HasSound(number));
	}
	EXPECT_FALSE(sounds.HasSound(SOUND_SCORE_LAST + 1));
	const int scores[] = { 0, 9, 10, 19, 20, 34, 35, 59, 60, 500 };
	const int expected[] = { 15, 15, 16, 16, 17, 17, 18, 18, 19, 19 };
	for (size_t i = 0; i < sizeof(scores) / sizeof(scores[0]); ++i) {
		EXPECT_EQ(expected[i], GetScoreSound(scores[i])) << scores[i];
	}
}

// Without an audio device the game stays silent and says so once, in the log only.
TEST_F(SoundTest, NoDeviceIsSilentWithOneLogLine)
{
	SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
	static std::vector<std::string> lines;
	lines.clear();
	SDL_LogOutputFunction previous;
	void *previousData;
	SDL_LogGetOutputFunction(&previous, &previousData);
	SDL_LogSetOutputFunction([](void *, int, SDL_LogPriority, const char *message) { lines.push_back(message); }, nullptr);
	{
		CapturedReports reports;
		StartScreen();
		for (int i = 0; i < 3; ++i) {
			gUI->GetSoundPlayer().Play(SOUND_CLICK);
		}
		EXPECT_FALSE(gUI->GetSoundPlayer().IsOpen());
		EXPECT_TRUE(reports.All().empty());
	}
	SDL_LogSetOutputFunction(previous, previousData);
	ASSERT_EQ(1u, lines.size());
	EXPECT_EQ(0u, lines[0].rfind("No sound: ", 0)) << lines[0];
}

}
