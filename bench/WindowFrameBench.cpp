// The window's software path, frame by frame, without a display, on the animated
// sequences the other frame rows draw (AnimatedGame.h: title, play, hunt, room changes;
// each frame its own recorded list).
// - WindowSoftwareFrame: each frame ticked and drawn by the code the window uses when its
//   renderer is SDL's software renderer (SoftwareFrame.h), into a window of SDL's dummy
//   video driver (a surface of the usual window format, X11's B, G, R, x), then
//   presented; the median, 99th percentile and longest frame. What it leaves out is the
//   display server's own copy.
// - ChangedAgainstPixman: each frame's list drawn by the image backend as the window draws
//   it (only what changed since the last frame, "changed"), drawn whole with nothing kept
//   ("whole"), and composited whole by pixman ("pixman", the peer), turn about; the
//   medians and their ratios to pixman are the counters. Goals: changed_ratio at most 0.5
//   in play, the hunt and room changes, at most 0.9 on the title.
#include "AnimatedGame.h"
#include "BenchSupport.h"
#include "PixmanReplay.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SoftwareFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <numeric>
#include <vector>

namespace
{
using FClock = std::chrono::steady_clock;

double MillisecondsOf(const std::function<void()>& Work)
{
	const FClock::time_point Start = FClock::now();
	Work();
	return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
}

// The value below which Fraction of the values lie (1.0: the largest).
double Percentile(std::vector<double> Values, double Fraction)
{
	if (Values.empty())
	{
		return 0.0;
	}
	std::sort(Values.begin(), Values.end());
	return Values[std::min(Values.size() - 1, size_t(Fraction * double(Values.size())))];
}

// A whole frame of the window (Tick, DrawHUD into the window's surface, present) on an
// animated sequence: the median, 99th percentile and longest.
void WindowSoftwareFrame(benchmark::State& State, EScenario Scenario)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
	SDL_Window* Window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
							 ? SDL_CreateWindow("bench", 0, 0, W, H, SDL_WINDOW_HIDDEN)
							 : nullptr;
	if (!Window)
	{
		State.SkipWithError("no dummy window");
		return;
	}
	{
		FAnimatedGame Game(Scenario, W, H);
		FTestSession& Session = Game.GetSession();
		FSoftwareFrame Frame(Window);
		std::vector<double> Ms;
		for (auto _ : State)
		{
			State.PauseTiming();
			Game.ApplyInput();
			State.ResumeTiming();
			Ms.push_back(MillisecondsOf([&] {
				Session.Tick(BenchFrameTime);
				Frame.Draw(Session.GetSession());
			}));
		}
		State.counters["p50_ms"] = Percentile(Ms, 0.5);
		State.counters["p99_ms"] = Percentile(Ms, 0.99);
		State.counters["max_ms"] = Percentile(Ms, 1.0);
	}
	SDL_DestroyWindow(Window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ChangedAgainstPixman(benchmark::State& State, EScenario Scenario)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FAnimatedGame Game(Scenario, W, H);
	FHeadlessRenderer Changed(W, H);
	FHeadlessRenderer Whole(W, H);
	std::vector<double> ChangedMs, WholeMs, PixmanMs;
	int64 Quads = 0;
	int64 Drawn = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		const TArray<FCanvasDrawCall>& Calls = Game.Advance();
		FPixmanReplay Pixman(W, H, Calls);
		Pixman.Run(); // its target's pages touched, as ours are
		State.ResumeTiming();
		ChangedMs.push_back(MillisecondsOf([&] { Changed.Replay(Calls); }));
		WholeMs.push_back(MillisecondsOf([&] {
			Whole.Clear();
			ReplayCanvasCalls(Calls, Whole.GetSink());
		}));
		PixmanMs.push_back(MillisecondsOf([&] { Pixman.Run(); }));
		Quads += Calls.Num();
		Drawn += Calls.Num() - Changed.NumKeptQuads();
	}
	const double Peer = BenchMedian(PixmanMs);
	State.counters["changed_ms"] = BenchMedian(ChangedMs);
	State.counters["whole_ms"] = BenchMedian(WholeMs);
	State.counters["pixman_ms"] = Peer;
	State.counters["changed_ratio"] = Peer > 0.0 ? BenchMedian(ChangedMs) / Peer : 0.0;
	// The whole sequence's time, which the frames drawn whole (fades, room swaps) weigh in.
	const auto Sum = [](const std::vector<double>& V) { return std::accumulate(V.begin(), V.end(), 0.0); };
	State.counters["changed_total_ratio"] = Sum(PixmanMs) > 0.0 ? Sum(ChangedMs) / Sum(PixmanMs) : 0.0;
	State.counters["whole_ratio"] = Peer > 0.0 ? BenchMedian(WholeMs) / Peer : 0.0;
	State.counters["drawn_quads"] = Quads > 0 ? double(Drawn) / double(Quads) : 0.0;
}

void Sizes(benchmark::internal::Benchmark* B)
{
	B->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->Iterations(240);
}
}

BENCHMARK_CAPTURE(WindowSoftwareFrame, Title, EScenario::Title)->Apply(Sizes);
BENCHMARK_CAPTURE(WindowSoftwareFrame, Play, EScenario::Play)->Apply(Sizes);
BENCHMARK_CAPTURE(WindowSoftwareFrame, Hunt, EScenario::Hunt)->Apply(Sizes);
BENCHMARK_CAPTURE(WindowSoftwareFrame, RoomChanges, EScenario::RoomChanges)->Apply(Sizes);
BENCHMARK_CAPTURE(ChangedAgainstPixman, Title, EScenario::Title)->Apply(Sizes);
BENCHMARK_CAPTURE(ChangedAgainstPixman, Play, EScenario::Play)->Apply(Sizes);
BENCHMARK_CAPTURE(ChangedAgainstPixman, Hunt, EScenario::Hunt)->Apply(Sizes);
BENCHMARK_CAPTURE(ChangedAgainstPixman, RoomChanges, EScenario::RoomChanges)->Apply(Sizes);
