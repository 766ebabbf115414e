/* The measuring probe that fuzzle-window-measure preloads into the programs it runs: it
 * notes the moment each present returns (SDL_RenderPresent, or SDL_UpdateWindowSurface
 * and SDL_UpdateWindowSurfaceRects for a program that draws into the window's surface
 * itself; CLOCK_MONOTONIC, in nanoseconds, one line each) in the file named by
 * FUZZLE_PROBE_OUT, and with FUZZLE_PROBE_EXIT_AFTER=n ends the process right after the
 * n-th present. The program itself is not changed; SDL's calls to itself are not seen. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static void NotePresent(void)
{
	static int Out = -2;
	static long Presents;
	if (Out == -2)
	{
		const char* Path = getenv("FUZZLE_PROBE_OUT");
		Out = Path ? open(Path, O_WRONLY | O_CREAT | O_APPEND, 0600) : -1;
	}
	struct timespec Now;
	clock_gettime(CLOCK_MONOTONIC, &Now);
	if (Out >= 0)
	{
		char Line[32];
		const int Length = snprintf(Line, sizeof Line, "%lld\n", (long long)Now.tv_sec * 1000000000LL + Now.tv_nsec);
		if (write(Out, Line, (size_t)Length) != Length)
		{
			Out = -1;
		}
	}
	const char* ExitAfter = getenv("FUZZLE_PROBE_EXIT_AFTER");
	if (ExitAfter && ++Presents >= atol(ExitAfter))
	{
		_exit(0);
	}
}

void SDL_RenderPresent(SDL_Renderer* Renderer)
{
	static void (*Real)(SDL_Renderer*);
	if (!Real)
	{
		Real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
	}
	Real(Renderer);
	NotePresent();
}

int SDL_UpdateWindowSurface(SDL_Window* Window)
{
	static int (*Real)(SDL_Window*);
	if (!Real)
	{
		Real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
	}
	const int Result = Real(Window);
	NotePresent();
	return Result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* Window, const SDL_Rect* Rects, int NumRects)
{
	static int (*Real)(SDL_Window*, const SDL_Rect*, int);
	if (!Real)
	{
		Real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
	}
	const int Result = Real(Window, Rects, NumRects);
	NotePresent();
	return Result;
}
