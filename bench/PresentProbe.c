/* The measuring probe that fuzzle-window-measure preloads into the programs it runs: it
 * notes the moment each SDL_RenderPresent returns (CLOCK_MONOTONIC, in nanoseconds, one
 * line each) in the file named by FUZZLE_PROBE_OUT, and with FUZZLE_PROBE_EXIT_AFTER=n
 * ends the process right after the n-th present. With FUZZLE_PROBE_PHASES it also notes
 * the steps of a start in that file, one "<step> <nanoseconds>" line each: "linked" (the
 * program and its libraries loaded, before their own initialisers and main), and the
 * returns of SDL_Init, SDL_CreateWindow and SDL_CreateRenderer. The program itself is not
 * changed. */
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

static long long NowNs(void)
{
	struct timespec Now;
	clock_gettime(CLOCK_MONOTONIC, &Now);
	return (long long)Now.tv_sec * 1000000000LL + Now.tv_nsec;
}

static void NotePhase(const char* Step)
{
	static int Out = -2;
	if (Out == -2)
	{
		const char* Path = getenv("FUZZLE_PROBE_PHASES");
		Out = Path ? open(Path, O_WRONLY | O_CREAT | O_APPEND, 0600) : -1;
	}
	if (Out >= 0)
	{
		char Line[64];
		const int Length = snprintf(Line, sizeof Line, "%s %lld\n", Step, NowNs());
		if (write(Out, Line, (size_t)Length) != Length)
		{
			Out = -1;
		}
	}
}

__attribute__((constructor)) static void NoteLinked(void)
{
	NotePhase("linked");
}

int SDL_Init(unsigned int Flags)
{
	static int (*Real)(unsigned int);
	if (!Real)
	{
		Real = (int (*)(unsigned int))dlsym(RTLD_NEXT, "SDL_Init");
	}
	const int Result = Real(Flags);
	NotePhase("sdl_init");
	return Result;
}

SDL_Window* SDL_CreateWindow(const char* Title, int X, int Y, int W, int H, unsigned int Flags)
{
	static SDL_Window* (*Real)(const char*, int, int, int, int, unsigned int);
	if (!Real)
	{
		Real = (SDL_Window * (*)(const char*, int, int, int, int, unsigned int)) dlsym(RTLD_NEXT, "SDL_CreateWindow");
	}
	SDL_Window* Result = Real(Title, X, Y, W, H, Flags);
	NotePhase("window");
	return Result;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* Window, int Index, unsigned int Flags)
{
	static SDL_Renderer* (*Real)(SDL_Window*, int, unsigned int);
	if (!Real)
	{
		Real = (SDL_Renderer * (*)(SDL_Window*, int, unsigned int)) dlsym(RTLD_NEXT, "SDL_CreateRenderer");
	}
	SDL_Renderer* Result = Real(Window, Index, Flags);
	NotePhase("renderer");
	return Result;
}

void SDL_RenderPresent(SDL_Renderer* Renderer)
{
	static void (*Real)(SDL_Renderer*);
	static int Out = -1;
	static long Presents;
	if (!Real)
	{
		Real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
		const char* Path = getenv("FUZZLE_PROBE_OUT");
		Out = Path ? open(Path, O_WRONLY | O_CREAT | O_APPEND, 0600) : -1;
	}
	Real(Renderer);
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
