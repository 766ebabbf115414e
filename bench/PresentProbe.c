/* The measuring probe that fuzzle-window-measure preloads into the programs it runs: it
 * notes the moment each present returns (SDL_RenderPresent, or SDL_UpdateWindowSurface
 * and SDL_UpdateWindowSurfaceRects for a program that draws into the window's surface
 * itself; CLOCK_MONOTONIC, in nanoseconds, one line each) in the file named by
 * FUZZLE_PROBE_OUT, and with FUZZLE_PROBE_EXIT_AFTER=n ends the process right after the
 * n-th present. With FUZZLE_PROBE_SPANS, the file it names gets each present's start and
 * end (two numbers a line), to tell the display server's share of a frame from the
 * program's, and each SDL_Delay's as a negative pair (its time asleep is no work). With
 * FUZZLE_PROBE_PHASES it also notes the steps of a start in that file, one
 * "<step> <nanoseconds>" line each: "linked" (the program and its libraries loaded, before
 * their own initialisers and main), and the returns of SDL_Init, SDL_CreateWindow and
 * SDL_CreateRenderer. The program itself is not changed; SDL's calls to itself are not
 * seen. */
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

static long long NowNs(void)
{
	struct timespec Now;
	clock_gettime(CLOCK_MONOTONIC, &Now);
	return (long long)Now.tv_sec * 1000000000LL + Now.tv_nsec;
}

static int OpenOut(const char* Variable)
{
	const char* Path = getenv(Variable);
	return Path ? open(Path, O_WRONLY | O_CREAT | O_APPEND, 0600) : -1;
}

// Appends a line; the file is dropped when it cannot be written.
static void WriteLine(int* Out, const char* Line, int Length)
{
	if (*Out >= 0 && write(*Out, Line, (size_t)Length) != Length)
	{
		*Out = -1;
	}
}

static void NotePhase(const char* Step)
{
	static int Phases = -2;
	if (Phases == -2)
	{
		Phases = OpenOut("FUZZLE_PROBE_PHASES");
	}
	char Line[64];
	WriteLine(&Phases, Line, snprintf(Line, sizeof Line, "%s %lld\n", Step, NowNs()));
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

static int Out = -2;
static int Spans = -2;

static void OpenFiles(void)
{
	if (Out == -2)
	{
		Out = OpenOut("FUZZLE_PROBE_OUT");
		Spans = OpenOut("FUZZLE_PROBE_SPANS");
	}
}

static void NotePresent(long long Start)
{
	static long Presents;
	OpenFiles();
	const long long End = NowNs();
	char Line[64];
	WriteLine(&Out, Line, snprintf(Line, sizeof Line, "%lld\n", End));
	WriteLine(&Spans, Line, snprintf(Line, sizeof Line, "%lld %lld\n", Start, End));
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
	const long long Start = NowNs();
	Real(Renderer);
	NotePresent(Start);
}

int SDL_UpdateWindowSurface(SDL_Window* Window)
{
	static int (*Real)(SDL_Window*);
	if (!Real)
	{
		Real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
	}
	const long long Start = NowNs();
	const int Result = Real(Window);
	NotePresent(Start);
	return Result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* Window, const SDL_Rect* Rects, int NumRects)
{
	static int (*Real)(SDL_Window*, const SDL_Rect*, int);
	if (!Real)
	{
		Real = (int (*)(SDL_Window*, const SDL_Rect*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
	}
	const long long Start = NowNs();
	const int Result = Real(Window, Rects, NumRects);
	NotePresent(Start);
	return Result;
}

void SDL_Delay(unsigned int Ms)
{
	static void (*Real)(unsigned int);
	if (!Real)
	{
		Real = (void (*)(unsigned int))dlsym(RTLD_NEXT, "SDL_Delay");
	}
	const long long Start = NowNs();
	Real(Ms);
	OpenFiles();
	char Line[64];
	WriteLine(&Spans, Line, snprintf(Line, sizeof Line, "-%lld -%lld\n", Start, NowNs()));
}
