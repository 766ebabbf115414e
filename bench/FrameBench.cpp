// What a frame costs, on the sequences a player sees (AnimatedGame.h: title, play, hunt,
// room changes), at 1280 x 720, 1920 x 1080 and 3840 x 2160.
//
// AnimatedFrame/<scenario> draws every frame's own list three ways, side by side and turn
// about in one process (the machine is shared and noisy), and reports the medians and
// their ratios to pixman: our backend with its layer cache (what the window does), our
// backend with every call drawn (the drawing itself), and pixman compositing the same
// list in full (the peer). The game runs outside the timed work; each timed frame is a
// new one. ratio_cached and ratio_uncached at most 1.0 mean ahead of pixman.
//
// The other rows:
// - GameLogic/<scenario>: the game's own Tick + DrawHUD into the recording canvas;
// - AnimatedOnPath/<scenario><path>: the uncached drawing on the rasterizer's general path
//   alone and on the fast path's scalar code, against the default path;
// - KeptFramePath/<scenario>: ONE list drawn again and again. From its third frame the
//   layer cache copies its kept image instead of drawing, so this measures the kept-frame
//   path (against a plain blend of a whole frame, the floor for any pass over every
//   pixel), never drawing speed.
#include "AnimatedGame.h"
#include "BenchSupport.h"
#include "PixmanReplay.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SoftwareRasterizer.h"

#include <benchmark/benchmark.h>
#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using FClock = std::chrono::steady_clock;

// Frames each animated row draws (and so the length of its sequence): 2.5 s of the game.
constexpr int32 AnimatedFrames = 150;

double Milliseconds(FClock::duration Span)
{
	return std::chrono::duration<double, std::milli>(Span).count();
}

// Pieces of work timed side by side: each runs in turn every iteration (after Between,
// which is not timed); each one's median (ms) and its ratio to the last one are reported.
struct FTimed
{
	const char* Name;
	std::function<void()> Work;
};

void SideBySide(benchmark::State& State, const std::vector<FTimed>& Works, const std::function<void()>& Between = {})
{
	std::vector<std::vector<double>> Times(Works.size());
	for (auto _ : State)
	{
		if (Between)
		{
			Between();
		}
		for (size_t I = 0; I < Works.size(); ++I)
		{
			const FClock::time_point Start = FClock::now();
			Works[I].Work();
			Times[I].push_back(Milliseconds(FClock::now() - Start));
		}
	}
	const double Reference = BenchMedian(Times.back());
	for (size_t I = 0; I < Works.size(); ++I)
	{
		const double M = BenchMedian(Times[I]);
		State.counters[std::string(Works[I].Name) + "_ms"] = M;
		if (I + 1 < Works.size())
		{
			State.counters[std::string("ratio_") + Works[I].Name] = Reference > 0.0 ? M / Reference : 0.0;
		}
	}
}

// Our backend drawing a list with every call drawn: no layers kept from any frame before.
void DrawUncached(FHeadlessRenderer& Image, const TArray<FCanvasDrawCall>& Calls)
{
	Image.Clear();
	ReplayCanvasCalls(Calls, Image.GetSink());
}

bool SameImage(const FHeadlessRenderer& A, const FHeadlessRenderer& B)
{
	return std::memcmp(A.GetPixels(), B.GetPixels(), size_t(A.GetPitch()) * size_t(A.GetHeight())) == 0;
}

// The peer drew the same picture: the mean difference per colour channel, in levels.
double MeanLevelDifference(const FHeadlessRenderer& Ours, const FPixmanReplay& Peer)
{
	double Sum = 0.0;
	for (int32 Y = 0; Y < Ours.GetHeight(); ++Y)
	{
		for (int32 X = 0; X < Ours.GetWidth(); ++X)
		{
			uint8 P[4];
			Peer.GetPixel(X, Y, P);
			const FPixelRgba O = Ours.GetPixel(X, Y);
			Sum += std::abs(P[0] - O.R) + std::abs(P[1] - O.G) + std::abs(P[2] - O.B);
		}
	}
	return Sum / (3.0 * double(Ours.GetWidth()) * double(Ours.GetHeight()));
}

void AnimatedFrame(benchmark::State& State, EScenario Scenario)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FAnimatedGame Game(Scenario, W, H);
	if (!Game.IsValid())
	{
		State.SkipWithError("the game did not start");
		return;
	}
	FHeadlessRenderer Cached(W, H);
	FHeadlessRenderer Uncached(W, H);
	FPixmanReplay Pixman(W, H);
	const TArray<FCanvasDrawCall>* Calls = nullptr;
	int32 Differing = 0;
	int32 Kept = 0;
	int64 CallCount = 0;
	SideBySide(State,
		{{"cached", [&] { Cached.Replay(*Calls); }}, {"uncached", [&] { DrawUncached(Uncached, *Calls); }},
			{"pixman", [&] { Pixman.Run(); }}},
		[&] {
			if (Calls && !SameImage(Cached, Uncached))
			{
				++Differing; // the last frame, checked outside the timed work
			}
			Calls = &Game.Advance();
			Pixman.Prepare(*Calls);
			Kept += Cached.NumKeptQuads();
			CallCount += Calls->Num();
		});
	Differing += SameImage(Cached, Uncached) ? 0 : 1;
	const double Frames = double(std::max<int64>(State.iterations(), 1));
	State.counters["calls"] = double(CallCount) / Frames;
	State.counters["kept_quads"] = double(Kept) / Frames;
	// Frames where the cached image was not the uncached one byte for byte: always 0.
	State.counters["cache_differs"] = Differing;
	State.counters["pixman_level_difference"] = MeanLevelDifference(Uncached, Pixman);
}

void GameLogic(benchmark::State& State, EScenario Scenario)
{
	FAnimatedGame Game(Scenario, int32(State.range(0)), int32(State.range(1)));
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Game.Advance().Num());
	}
}

void AnimatedOnPath(benchmark::State& State, EScenario Scenario, ERasterizerPath Path)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FAnimatedGame Game(Scenario, W, H);
	FHeadlessRenderer Image(W, H);
	const TArray<FCanvasDrawCall>* Calls = nullptr;
	SideBySide(State,
		{{"on_path",
			 [&] {
				 const FScopedRasterizerPath Scoped(Path);
				 DrawUncached(Image, *Calls);
			 }},
			{"default", [&] { DrawUncached(Image, *Calls); }}},
		[&] { Calls = &Game.Advance(); });
}

// ---------------------------------------------------------------------------------
// The kept-frame path: one list again and again
// ---------------------------------------------------------------------------------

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

void KeptFramePath(benchmark::State& State, EScenario Scenario)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	FAnimatedGame Game(Scenario, W, H);
	const TArray<FCanvasDrawCall> Calls = Game.Advance();
	FHeadlessRenderer Image(W, H);
	FHeadlessRenderer Floor(W, H);
	const std::vector<uint8> Layer = TranslucentFrame(W, H);
	SideBySide(State, {{"same_list_again", [&] { Image.Replay(Calls); }},
						  {"blend", [&] {
							   BlendPass(const_cast<uint8*>(Floor.GetPixels()), Floor.GetPitch(), Layer.data(), W, H);
						   }}});
	State.counters["kept_quads"] = Image.NumKeptQuads();
}

void Sizes(benchmark::internal::Benchmark* B)
{
	B->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

void AnimatedSizes(benchmark::internal::Benchmark* B)
{
	Sizes(B);
	B->Iterations(AnimatedFrames);
}
}

BENCHMARK_CAPTURE(AnimatedFrame, Title, EScenario::Title)->Apply(AnimatedSizes);
BENCHMARK_CAPTURE(AnimatedFrame, Play, EScenario::Play)->Apply(AnimatedSizes);
BENCHMARK_CAPTURE(AnimatedFrame, Hunt, EScenario::Hunt)->Apply(AnimatedSizes);
BENCHMARK_CAPTURE(AnimatedFrame, RoomChanges, EScenario::RoomChanges)->Apply(AnimatedSizes);
BENCHMARK_CAPTURE(GameLogic, Title, EScenario::Title)->Apply(Sizes);
BENCHMARK_CAPTURE(GameLogic, Play, EScenario::Play)->Apply(Sizes);
BENCHMARK_CAPTURE(GameLogic, Hunt, EScenario::Hunt)->Apply(Sizes);
BENCHMARK_CAPTURE(GameLogic, RoomChanges, EScenario::RoomChanges)->Apply(Sizes);
BENCHMARK_CAPTURE(AnimatedOnPath, PlayGeneral, EScenario::Play, ERasterizerPath::General)->Apply(AnimatedSizes);
BENCHMARK_CAPTURE(AnimatedOnPath, PlayScalar, EScenario::Play, ERasterizerPath::FastScalar)->Apply(AnimatedSizes);
BENCHMARK_CAPTURE(KeptFramePath, Title, EScenario::Title)->Apply(Sizes)->Iterations(60);
BENCHMARK_CAPTURE(KeptFramePath, Play, EScenario::Play)->Apply(Sizes)->Iterations(60);

BENCHMARK_MAIN();
