// The cost of one whole frame (Tick + DrawHUD) on the title screen and on the play
// screen at 1280 x 720, 1920 x 1080 and 3840 x 2160: into the recording canvas (the game
// logic alone), into the headless image (the image backend), the recorded calls replayed
// into the image (the floor for drawing: a frame that repeats is its kept layers) and
// through pixman (the peer), and a plain full-frame blend (the floor for any pixel work).
//
// The machine is shared and noisy, so the comparisons the backend is held to run side by
// side, turn about, in one benchmark, and report the medians and their ratio:
// - ImageAgainstPixman: the image backend's whole frame against pixman's replay of the
//   same draw list (image_ratio at most 1.0 is the goal);
// - ReplayAgainstBlend: the replay floor (from the kept layers, and with every call drawn)
//   against the blend pass (within 3 x).
#include "BenchSupport.h"
#include "PixmanReplay.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SoftwareRasterizer.h"

#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using FClock = std::chrono::steady_clock;

double Milliseconds(FClock::duration Span)
{
	return std::chrono::duration<double, std::milli>(Span).count();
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

// Runs each named piece of work in turn every iteration and reports each one's median
// (ms) and the ratio of each to the last one.
struct FTimed
{
	const char* Name;
	std::function<void()> Work;
};

void SideBySide(benchmark::State& State, const std::vector<FTimed>& Works)
{
	std::vector<std::vector<double>> Times(Works.size());
	for (auto _ : State)
	{
		for (size_t I = 0; I < Works.size(); ++I)
		{
			const FClock::time_point Start = FClock::now();
			Works[I].Work();
			Times[I].push_back(Milliseconds(FClock::now() - Start));
		}
	}
	const double Reference = Median(Times.back());
	for (size_t I = 0; I < Works.size(); ++I)
	{
		const double M = Median(Times[I]);
		State.counters[std::string(Works[I].Name) + "_ms"] = M;
		if (I + 1 < Works.size())
		{
			State.counters[std::string(Works[I].Name) + "_ratio"] = Reference > 0.0 ? M / Reference : 0.0;
		}
	}
}

// A frame of translucent pixels, as a full-canvas layer would blend them.
std::vector<uint8> TranslucentFrame(int32 W, int32 H)
{
	std::vector<uint8> Out(size_t(W) * size_t(H) * 4);
	for (size_t I = 0; I < Out.size(); I += 4)
	{
		Out[I] = uint8(I * 7);
		Out[I + 1] = uint8(I >> 5);
		Out[I + 2] = uint8(I >> 11);
		Out[I + 3] = 128;
	}
	return Out;
}

// The bench's own floor: one straight-alpha blend of a whole frame over the image, each
// channel rounded to the nearest level, four pixels at a time: the least any pass that
// reads and blends every pixel costs.
void BlendPass(uint8* Image, int32 Pitch, const uint8* Source, int32 W, int32 H)
{
	const __m128i Zero = _mm_setzero_si128();
	const __m128i Max = _mm_set1_epi16(255);
	const __m128i Half = _mm_set1_epi16(128);
	const __m128i Alpha = _mm_set1_epi32(int32(0xff000000u));
	const auto Spread = [](__m128i Wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(Wide, 0xff), 0xff); };
	const auto Div255 = [&](__m128i X) { return _mm_mulhi_epu16(_mm_add_epi16(X, Half), _mm_set1_epi16(257)); };
	for (int32 Y = 0; Y < H; ++Y)
	{
		uint8* D = Image + size_t(Y) * size_t(Pitch);
		const uint8* S = Source + size_t(Y) * size_t(W) * 4;
		for (int32 X = 0; X + 4 <= W; X += 4)
		{
			const __m128i Sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(S + X * 4));
			const __m128i Dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(D + X * 4));
			const __m128i Opaque = _mm_or_si128(Sv, Alpha);
			const __m128i ALo = Spread(_mm_unpacklo_epi8(Sv, Zero));
			const __m128i AHi = Spread(_mm_unpackhi_epi8(Sv, Zero));
			const __m128i Lo = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(Opaque, Zero), ALo),
				_mm_mullo_epi16(_mm_unpacklo_epi8(Dv, Zero), _mm_sub_epi16(Max, ALo))));
			const __m128i Hi = Div255(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(Opaque, Zero), AHi),
				_mm_mullo_epi16(_mm_unpackhi_epi8(Dv, Zero), _mm_sub_epi16(Max, AHi))));
			_mm_storeu_si128(reinterpret_cast<__m128i*>(D + X * 4), _mm_packus_epi16(Lo, Hi));
		}
	}
}

// A game at the benchmark's size and the draw list of its first frame.
struct FDrawnGame
{
	FDrawnGame(const benchmark::State& State, bool bPlaying)
		: W(int32(State.range(0)))
		, H(int32(State.range(1)))
		, Game(W, H, bPlaying)
		, Calls(Game.Session.Draw().GetCalls())
	{
	}
	const int32 W;
	const int32 H;
	FBenchGame Game;
	const TArray<FCanvasDrawCall> Calls;
};

void FrameIntoRecording(benchmark::State& State, bool bPlaying)
{
	FBenchGame Game(int32(State.range(0)), int32(State.range(1)), bPlaying);
	for (auto _ : State)
	{
		Game.Session.Tick(BenchFrameTime);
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
		Game.Session.Tick(BenchFrameTime);
		Game.Session.Render(Image);
		benchmark::DoNotOptimize(Image.GetPixels());
	}
}

// The same frames drawn by the rasterizer's general path alone, and by the fast path's
// scalar code: what the fast path and its SIMD bring.
void FrameIntoImageOnPath(benchmark::State& State, bool bPlaying, ERasterizerPath Path)
{
	const FScopedRasterizerPath Scoped(Path);
	FrameIntoImage(State, bPlaying);
}

void ReplayIntoImage(benchmark::State& State, bool bPlaying)
{
	FDrawnGame Frame(State, bPlaying);
	FHeadlessRenderer Image(Frame.W, Frame.H);
	for (auto _ : State)
	{
		Image.Replay(Frame.Calls);
		benchmark::DoNotOptimize(Image.GetPixels());
	}
	State.counters["calls"] = Frame.Calls.Num();
	State.counters["kept"] = Image.NumKeptQuads();
}

void PixmanReplayOf(benchmark::State& State, bool bPlaying)
{
	FDrawnGame Frame(State, bPlaying);
	FPixmanReplay Replay(Frame.W, Frame.H, Frame.Calls);
	for (auto _ : State)
	{
		Replay.Run();
	}
	State.counters["calls"] = Frame.Calls.Num();
	State.counters["turned"] = Replay.NumTurnedQuads();
}

void ImageAgainstPixman(benchmark::State& State, bool bPlaying)
{
	FDrawnGame Frame(State, bPlaying);
	FPixmanReplay Replay(Frame.W, Frame.H, Frame.Calls);
	FHeadlessRenderer Image(Frame.W, Frame.H);
	SideBySide(State, {{"image",
							  [&] {
								  Frame.Game.Session.Tick(BenchFrameTime);
								  Frame.Game.Session.Render(Image);
							  }},
						  {"pixman", [&] { Replay.Run(); }}});

	// The peer drew the same picture: the mean difference per channel, in levels.
	Image.Replay(Frame.Calls);
	double Difference = 0.0;
	for (int32 Y = 0; Y < Frame.H; ++Y)
	{
		for (int32 X = 0; X < Frame.W; ++X)
		{
			uint8 Peer[4];
			Replay.GetPixel(X, Y, Peer);
			const FPixelRgba Ours = Image.GetPixel(X, Y);
			Difference += std::abs(Peer[0] - Ours.R) + std::abs(Peer[1] - Ours.G) + std::abs(Peer[2] - Ours.B);
		}
	}
	State.counters["mean_level_difference"] = Difference / (3.0 * Frame.W * Frame.H);
}

void BlendPassOf(benchmark::State& State)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FHeadlessRenderer Image(W, H);
	const std::vector<uint8> Layer = TranslucentFrame(W, H);
	for (auto _ : State)
	{
		BlendPass(const_cast<uint8*>(Image.GetPixels()), Image.GetPitch(), Layer.data(), W, H);
		benchmark::DoNotOptimize(Image.GetPixels());
	}
}

void ReplayAgainstBlend(benchmark::State& State, bool bPlaying)
{
	FDrawnGame Frame(State, bPlaying);
	FHeadlessRenderer Image(Frame.W, Frame.H);
	FHeadlessRenderer Floor(Frame.W, Frame.H);
	const std::vector<uint8> Layer = TranslucentFrame(Frame.W, Frame.H);
	FHeadlessRenderer Drawn(Frame.W, Frame.H);
	SideBySide(State, {{"replay", [&] { Image.Replay(Frame.Calls); }},
						  {"every_call_drawn",
							  [&] {
								  // Outside a frame: nothing is kept, every call is drawn.
								  Drawn.Clear();
								  ReplayCanvasCalls(Frame.Calls, Drawn.GetSink());
							  }},
						  {"blend", [&] {
							   BlendPass(const_cast<uint8*>(Floor.GetPixels()), Floor.GetPitch(), Layer.data(), Frame.W,
								   Frame.H);
						   }}});
	State.counters["kept"] = Image.NumKeptQuads();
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
BENCHMARK_CAPTURE(FrameIntoImageOnPath, TitleGeneral, false, ERasterizerPath::General)->Apply(Sizes);
BENCHMARK_CAPTURE(FrameIntoImageOnPath, PlayGeneral, true, ERasterizerPath::General)->Apply(Sizes);
BENCHMARK_CAPTURE(FrameIntoImageOnPath, TitleScalar, false, ERasterizerPath::FastScalar)->Apply(Sizes);
BENCHMARK_CAPTURE(FrameIntoImageOnPath, PlayScalar, true, ERasterizerPath::FastScalar)->Apply(Sizes);
BENCHMARK_CAPTURE(ReplayIntoImage, Title, false)->Apply(Sizes);
BENCHMARK_CAPTURE(ReplayIntoImage, Play, true)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanReplayOf, Title, false)->Apply(Sizes);
BENCHMARK_CAPTURE(PixmanReplayOf, Play, true)->Apply(Sizes);
BENCHMARK(BlendPassOf)->Apply(Sizes);
BENCHMARK_CAPTURE(ImageAgainstPixman, Title, false)->Apply(Sizes)->Iterations(60);
BENCHMARK_CAPTURE(ImageAgainstPixman, Play, true)->Apply(Sizes)->Iterations(60);
BENCHMARK_CAPTURE(ReplayAgainstBlend, Title, false)->Apply(Sizes)->Iterations(60);
BENCHMARK_CAPTURE(ReplayAgainstBlend, Play, true)->Apply(Sizes)->Iterations(60);

BENCHMARK_MAIN();
