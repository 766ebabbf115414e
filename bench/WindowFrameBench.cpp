// The window's software path, frame by frame, without a display: the play screen ticked
// and drawn by the code the window uses when its renderer is SDL's software renderer
// (SoftwareFrame.h), into a window of SDL's dummy video driver (a surface of the usual
// window format, X11's B, G, R, x), then presented. What it leaves out is the display
// server's own copy.
#include "BenchSupport.h"

#include "engine/sdl/SoftwareFrame.h"

#include <benchmark/benchmark.h>

namespace
{
void WindowSoftwareFrame(benchmark::State& State, bool bPlaying)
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
		FBenchGame Game(W, H, bPlaying);
		FSoftwareFrame Frame(Window);
		for (auto _ : State)
		{
			Game.Session.Tick(BenchFrameTime);
			Frame.Draw(Game.Session.GetSession());
		}
	}
	SDL_DestroyWindow(Window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
}

BENCHMARK_CAPTURE(WindowSoftwareFrame, Play, true)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowSoftwareFrame, Title, false)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMillisecond);
