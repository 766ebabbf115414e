// The window's software path, frame by frame, without a display, on animated sequences
// as a player gets them (the game ticked 1/60 s with input between frames, each frame its
// own recorded list): the title (menu cross-fade, logo bob and shine, the pointer over the
// menu), play (walking, petting, feeding, a thrown pet), the hunt (mice popping, clicks
// at the holes) and room changes (their fades).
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

enum class EScenario : uint8
{
	Title,
	Play,
	Hunt,
	RoomChanges,
};

// The input of frame F of a scenario, in points of a W-wide canvas (the layout's canvas
// units at 1280 x 720, scaled).
void Input(EScenario Scenario, FTestSession& Session, int32 F, double Scale)
{
	switch (Scenario)
	{
	case EScenario::Title:
		Session.MoveMouse(Scale * (400 + (F * 7) % 500), Scale * (380 + (F * 3) % 200));
		break;
	case EScenario::Play:
		if (F % 150 == 20)
		{
			Session.Key(EKeys::SpaceBar);
		}
		if (F % 150 == 60)
		{
			Session.MoveMouse(Scale * 640, Scale * 595);
			Session.PressLeft();
		}
		if (F % 150 > 60 && F % 150 < 80)
		{
			Session.MoveMouse(Scale * (640 + (F % 150 - 60) * 12), Scale * (595 - (F % 150 - 60) * 10));
		}
		if (F % 150 == 80)
		{
			Session.ReleaseLeft();
		}
		if (F % 300 == 120)
		{
			Session.Key(EKeys::F);
		}
		break;
	case EScenario::Hunt:
		if (F == 0)
		{
			Session.Key(EKeys::Seven);
			// The garden's fade and the countdown go by before the measured frames.
			Session.Frame(BenchFrameTime, 150);
		}
		if (F % 9 == 0)
		{
			const double Holes[] = {332, 601, 768, 934, 1190};
			Session.Click(Scale * Holes[(F / 9) % 5], Scale * 600);
		}
		break;
	case EScenario::RoomChanges:
		if (F % 60 == 0)
		{
			Session.Key((F / 60) % 2 ? EKeys::A : EKeys::D);
		}
		break;
	}
}

double Median(std::vector<double> Values)
{
	if (Values.empty())
	{
		return 0.0;
	}
	std::sort(Values.begin(), Values.end());
	return Values[Values.size() / 2];
}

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
		FBenchGame Game(W, H, Scenario != EScenario::Title);
		FSoftwareFrame Frame(Window);
		std::vector<double> Ms;
		int32 F = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Input(Scenario, Game.Session, F++, double(W) / 1280.0);
			State.ResumeTiming();
			Ms.push_back(MillisecondsOf([&] {
				Game.Session.Tick(BenchFrameTime);
				Frame.Draw(Game.Session.GetSession());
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
	FBenchGame Game(W, H, Scenario != EScenario::Title);
	FHeadlessRenderer Changed(W, H);
	FHeadlessRenderer Whole(W, H);
	std::vector<double> ChangedMs, WholeMs, PixmanMs;
	int64 Quads = 0;
	int64 Drawn = 0;
	int32 F = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		Input(Scenario, Game.Session, F++, double(W) / 1280.0);
		Game.Session.Tick(BenchFrameTime);
		const TArray<FCanvasDrawCall> Calls = Game.Session.Draw().GetCalls();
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
	const double Peer = Median(PixmanMs);
	State.counters["changed_ms"] = Median(ChangedMs);
	State.counters["whole_ms"] = Median(WholeMs);
	State.counters["pixman_ms"] = Peer;
	State.counters["changed_ratio"] = Peer > 0.0 ? Median(ChangedMs) / Peer : 0.0;
	// The whole sequence's time, which the frames drawn whole (fades, room swaps) weigh in.
	const auto Sum = [](const std::vector<double>& V) { return std::accumulate(V.begin(), V.end(), 0.0); };
	State.counters["changed_total_ratio"] = Sum(PixmanMs) > 0.0 ? Sum(ChangedMs) / Sum(PixmanMs) : 0.0;
	State.counters["whole_ratio"] = Peer > 0.0 ? Median(WholeMs) / Peer : 0.0;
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
