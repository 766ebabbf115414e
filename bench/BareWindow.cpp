// fuzzle-bare-window: the least a program can do to show a window, made the way the game
// makes its own (the same SDL subsystems, window flags and size, and renderer): it clears
// to black and presents one frame, then waits to be ended. With the software renderer it
// presents as the game then does, by drawing into the window's surface and updating it.
// fuzzle-window-measure times the game's start against it.
#include "engine/sdl/WindowRenderer.h"

#include <SDL.h>

#include <cstdio>

int main()
{
	SetWindowRendererHints();
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
	{
		std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
		return 1;
	}
	SDL_Window* Window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
		SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
	SDL_Renderer* Renderer = Window ? CreateWindowRenderer(Window) : nullptr;
	if (!Renderer)
	{
		std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
		SDL_Quit();
		return 1;
	}
	SDL_RendererInfo Info{};
	SDL_GetRendererInfo(Renderer, &Info);
	SDL_Surface* Surface = (Info.flags & SDL_RENDERER_SOFTWARE) != 0 ? SDL_GetWindowSurface(Window) : nullptr;
	if (Surface)
	{
		SDL_FillRect(Surface, nullptr, SDL_MapRGB(Surface->format, 0, 0, 0));
		SDL_UpdateWindowSurface(Window);
	}
	else
	{
		SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
		SDL_RenderClear(Renderer);
		SDL_RenderPresent(Renderer);
	}
	for (bool bQuit = false; !bQuit;)
	{
		SDL_Event Event;
		while (SDL_WaitEventTimeout(&Event, 100))
		{
			bQuit = bQuit || Event.type == SDL_QUIT;
		}
	}
	SDL_DestroyRenderer(Renderer);
	SDL_DestroyWindow(Window);
	SDL_Quit();
	return 0;
}
