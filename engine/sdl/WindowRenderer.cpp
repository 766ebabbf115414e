#include "engine/sdl/WindowRenderer.h"

#include <SDL.h>

#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace
{
// Whether the machine has a graphics device at all. Without one an accelerated renderer
// can only be OpenGL emulated on the CPU (Mesa's llvmpipe: tens of megabytes of compiler
// and a slower start), which draws this game no better than its own rasterizer.
bool HasGraphicsDevice()
{
#if defined(__linux__)
	if (access("/dev/nvidia0", F_OK) == 0)
	{
		return true;
	}
	DIR* Devices = opendir("/dev/dri");
	bool bFound = false;
	for (const dirent* Entry = Devices ? readdir(Devices) : nullptr; Entry && !bFound;
		 Entry = readdir(Devices))
	{
		bFound = std::strncmp(Entry->d_name, "card", 4) == 0 || std::strncmp(Entry->d_name, "renderD", 7) == 0;
	}
	if (Devices)
	{
		closedir(Devices);
	}
	return bFound;
#else
	return true;
#endif
}

// Whether an accelerated renderer is in fact OpenGL drawn on the CPU (a device that is
// there but not usable, for example).
bool DrawsOnTheCpu(SDL_Renderer* Renderer)
{
	SDL_RendererInfo Info{};
	if (SDL_GetRendererInfo(Renderer, &Info) != 0 || !Info.name || std::strncmp(Info.name, "opengl", 6) != 0)
	{
		return false;
	}
	using FGetString = const unsigned char*(SDLCALL*)(unsigned int);
	constexpr unsigned int GlRendererName = 0x1F01; // GL_RENDERER
	const auto GetString = reinterpret_cast<FGetString>(SDL_GL_GetProcAddress("glGetString"));
	const char* Name = GetString ? reinterpret_cast<const char*>(GetString(GlRendererName)) : nullptr;
	return Name && (std::strstr(Name, "llvmpipe") || std::strstr(Name, "softpipe") || std::strstr(Name, "swrast") ||
					   std::strstr(Name, "Software Rasterizer"));
}
}

void SetWindowRendererHints()
{
	// The software renderer presents straight to the window; SDL would otherwise open a
	// trial OpenGL context to present through (the user's own setting still wins).
	SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* Window)
{
	// A renderer the user names (SDL_RENDER_DRIVER) is taken as it is.
	const bool bUserChoice = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
	SDL_Renderer* Renderer = nullptr;
	if (bUserChoice || HasGraphicsDevice())
	{
		Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
		if (Renderer && !bUserChoice && DrawsOnTheCpu(Renderer))
		{
			SDL_DestroyRenderer(Renderer);
			Renderer = nullptr;
		}
	}
	return Renderer ? Renderer : SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
}

