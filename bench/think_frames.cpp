// The game screen's frames while the computer thinks: a game against Expert on the original set,
// in which the player at this machine passes and the computer moves, turn after turn, while the
// screen is drawn at the main loop's pace as a player's drag would have it drawn (every frame
// asked for). Run headless over the build's data archive:
//
//	build/bench/bench_think_frames
//	taskset -c 0,1 build/bench/bench_think_frames    (a 2-core machine: one finder thread)
//
// One iteration is one computer move. Counters: frame_ms_mean and frame_ms_max, the time of a
// frame's tick and draw while a think runs; frames, how many were drawn then; think_ms_mean, how
// long the thinks took.

#include "bench/LoadedScreens.h"
#include "game/model/ComputerThinker.h"
#include "game/model/Game.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The main loop's frame period.
const Uint32 kFramePeriod = 33;
// A move that does not come within this many frames ends the run.
const int kMostFrames = 1000;

void NewComputerGame()
{
	delete gGame;
	gGame = new Game(GameKind::Computer);
	gGame->SetComputerLevel(ComputerLevel::Expert);
	gGame->GetPlayer(0).SetName("You");
	gGame->GetPlayer(1).SetName("Computer (Expert)");
	gGame->StartGame("original");
	gGame->SendGameEvent(GameEvent::Opened);
}

void BM_FramesWhileTheComputerThinks(benchmark::State &state)
{
	if (!Screens().IsReady()) {
		state.SkipWithError("the data archive or the dummy video driver is missing");
		return;
	}
	srand(7);
	gUI->HidePanel(gUI->GetPanel("main", true));
	NewComputerGame();
	double frameMs = 0.0, slowestMs = 0.0, thinkMs = 0.0;
	long frames = 0, thinks = 0;
	for (auto _ : state) {
		if (!gGame->IsInProgress()) {
			NewComputerGame();
		}
		if (gGame->GetCurrentPlayer() == 0) {
			gGame->EndTurn(0, true, nullptr);
		}
		const Uint64 frequency = SDL_GetPerformanceFrequency();
		Uint64 thinkStart = 0;
		for (int frame = 0; frame < kMostFrames && gGame->IsInProgress(); ++frame) {
			ComputerThinker &thinker = gGame->GetThinker();
			const bool thinking = thinker.IsThinking() && !thinker.IsDone();
			if (thinking && thinkStart == 0) {
				thinkStart = SDL_GetPerformanceCounter();
			}
			if (thinkStart != 0 && !thinker.IsThinking()) {
				// Taken and made: the player's turn again once the play has landed.
				if (gGame->GetCurrentPlayer() == 0) {
					break;
				}
			}
			const Uint32 begun = SDL_GetTicks();
			const Uint64 before = SDL_GetPerformanceCounter();
			gUI->RequestRedraw();
			gUI->Draw(true);
			const double ms = 1000.0 * (double)(SDL_GetPerformanceCounter() - before) / (double)frequency;
			if (thinking) {
				frameMs += ms;
				slowestMs = std::max(slowestMs, ms);
				++frames;
			}
			const Uint32 spent = SDL_GetTicks() - begun;
			SDL_Delay(spent < kFramePeriod ? kFramePeriod - spent : 0);
		}
		if (thinkStart != 0) {
			thinkMs += 1000.0 * (double)(SDL_GetPerformanceCounter() - thinkStart) / (double)frequency;
			++thinks;
		}
	}
	gGame->GetThinker().Cancel();
	state.counters["frame_ms_mean"] = frames ? frameMs / (double)frames : 0.0;
	state.counters["frame_ms_max"] = slowestMs;
	state.counters["frames"] = (double)frames;
	state.counters["think_ms_mean"] = thinks ? thinkMs / (double)thinks : 0.0;
}
BENCHMARK(BM_FramesWhileTheComputerThinks)->Unit(benchmark::kMillisecond)->Iterations(30);

}
