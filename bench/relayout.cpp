// A resize of the window: the re-layout of every panel the game has loaded, as the main loop does
// it for a window event. Run headless over the build's data archive:
//
//	build/bench/bench_relayout
//
// BM_Relayout resizes between two sizes above the layout's minimum (the scale stays 1: anchors and
// sizes only); BM_RelayoutWithNewScale between two sizes below and at it (the scale changes, so
// every shown text is rendered again at its new pixel size).

#include "bench/LoadedScreens.h"

#include <benchmark/benchmark.h>

namespace {

// Resizes the window (not timed: that is the window system's work) and lays the UI out.
void Resize(benchmark::State &state, int width, int height)
{
	state.PauseTiming();
	SDL_SetWindowSize(gScreen->GetWindow(), width, height);
	state.ResumeTiming();
	gScreen->UpdateWindowMetrics();
	gUI->Relayout();
}

void RunResizes(benchmark::State &state, SDL_Point one, SDL_Point other)
{
	if (!Screens().IsReady()) {
		state.SkipWithError("the data archive or the dummy video driver is missing");
		return;
	}
	state.counters["panels"] = gUI->GetPanels().length();
	bool flip = false;
	for (auto _ : state) {
		const SDL_Point size = flip ? one : other;
		Resize(state, size.x, size.y);
		flip = !flip;
	}
}

void BM_Relayout(benchmark::State &state)
{
	RunResizes(state, SDL_Point{ 1280, 800 }, SDL_Point{ 1920, 1080 });
}
BENCHMARK(BM_Relayout)->Unit(benchmark::kMicrosecond);

void BM_RelayoutWithNewScale(benchmark::State &state)
{
	RunResizes(state, SDL_Point{ 800, 600 }, SDL_Point{ 1024, 768 });
}
BENCHMARK(BM_RelayoutWithNewScale)->Unit(benchmark::kMicrosecond);

}
