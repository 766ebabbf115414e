// The window's software path, frame by frame, without a display: the play screen at
// 1920 x 1080 ticked and drawn by the code the window uses when its renderer is SDL's
// software renderer (SoftwareFrame.h), onto a target of the usual window format (X11's
// B, G, R, x), then presented. What it leaves out is the display server's own copy.
#include "BenchSupport.h"

#include "engine/sdl/SoftwareFrame.h"

#include <benchmark/benchmark.h>

namespace
{
void WindowSoftwareFrame(benchmark::State& State, bool bPlaying)
{
	const int32 W = int32(State.range(0));
	const int32 H = int32(State.range(1));
	SDL_Surface* WindowSurface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888);
	SDL_Renderer* Renderer = WindowSurface ? SDL_CreateSoftwareRenderer(WindowSurface) : nullptr;
	if (!Renderer)
	{
		State.SkipWithError("no software renderer");
		return;
	}
	{
		FBenchGame Game(W, H, bPlaying);
		FSoftwareFrame Frame(Renderer, SDL_PIXELFORMAT_RGB888);
		for (auto _ : State)
		{
			Game.Session.Tick(BenchFrameTime);
			Frame.Draw(Game.Session.GetSession(), W, H);
			SDL_RenderPresent(Renderer);
		}
	}
	SDL_DestroyRenderer(Renderer);
	SDL_FreeSurface(WindowSurface);
}
}

BENCHMARK_CAPTURE(WindowSoftwareFrame, Play, true)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowSoftwareFrame, Title, false)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);
