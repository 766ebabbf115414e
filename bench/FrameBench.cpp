// The cost of one whole frame (Tick + DrawHUD) on the title screen and on the play
// screen, drawn into the recording canvas and into the headless image, and as the floor
// for drawing, a replay of the same recorded calls straight into the image.
#include "PixmanReplay.h"

#include "engine/CommandLine.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/testkit/TestSession.h"
#include "game/FuzzleHUD.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr float FrameTime = 1.f / 60.f;

// A game on the given screen, with its own empty saved folder and the build's art.
struct FBenchGame
{
	std::string SavedDir;
	FTestSession Session;

	FBenchGame(int32 W, int32 H, bool bPlaying)
	{
		char Pattern[] = "/tmp/fuzzle-bench-XXXXXX";
		SavedDir = mkdtemp(Pattern);
		FCommandLine::Set(FString::FromUtf8("-SavedDir=" + SavedDir + "/ -ContentDir=" FUZZLE_BENCH_CONTENT_DIR));
		Session.SetCanvasSize(W, H);
		Session.Start(u"/Script/Fuzzle.FuzzleGameMode");
		AFuzzleHUD* HUD = Session.GetHUDAs<AFuzzleHUD>();
		if (bPlaying && HUD)
		{
			HUD->Adopt(DefaultFuzzleKind);
		}
		// Warm up: lazy textures load on first draw.
		Session.Frame(FrameTime, 3);
	}
	~FBenchGame()
	{
		Session.Stop();
		std::error_code Ignored;
		std::filesystem::remove_all(SavedDir, Ignored);
	}
};

void FrameIntoRecording(benchmark::State& State, bool bPlaying)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FBenchGame Game(W, H, bPlaying);
	for (auto _ : State)
	{
		Game.Session.Tick(FrameTime);
		FRecordingCanvas& Calls = Game.Session.Draw();
		benchmark::DoNotOptimize(Calls.Num());
	}
}

void FrameIntoImage(benchmark::State& State, bool bPlaying)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FBenchGame Game(W, H, bPlaying);
	FHeadlessRenderer Image(W, H);
	for (auto _ : State)
	{
		Game.Session.Tick(FrameTime);
		Game.Session.Render(Image);
		benchmark::DoNotOptimize(Image.GetPixels());
	}
}

void ReplayIntoImage(benchmark::State& State, bool bPlaying)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FBenchGame Game(W, H, bPlaying);
	const TArray<FCanvasDrawCall> Calls = Game.Session.Draw().GetCalls();
	FHeadlessRenderer Image(W, H);
	for (auto _ : State)
	{
		Image.Replay(Calls);
		benchmark::DoNotOptimize(Image.GetPixels());
	}
	State.counters["calls"] = Calls.Num();
}

void PixmanReplayOf(benchmark::State& State, bool bPlaying)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FBenchGame Game(W, H, bPlaying);
	const TArray<FCanvasDrawCall> Calls = Game.Session.Draw().GetCalls();
	FPixmanReplay Replay(W, H, Calls);
	for (auto _ : State)
	{
		Replay.Run();
	}
	State.counters["calls"] = Calls.Num();
	State.counters["turned"] = Replay.NumTurnedQuads();
}

void Sizes(benchmark::internal::Benchmark* B)
{
	B->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}
}

BENCHMARK_CAPTURE(FrameIntoRecording, Title, false)->Apply(Sizes);
BENCHMARK_CAPTURE(FrameIntoRecording, Play, true)->Apply(Sizes);
BENCHMARK_CAPTURE(FrameIntoImage, Title, false)->Apply(Sizes);
BENCHMARK_CAPTURE(FrameIntoImage, Play, true)->Apply(Sizes);
BENCHMARK_CAPTURE(ReplayIntoImage, Title, false)->Apply(Sizes);
BENCHMARK_CAPTURE(ReplayIntoImage, Play, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanReplayOf, Title, false)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanReplayOf, Play, true)->Apply(Sizes);

BENCHMARK_MAIN();
