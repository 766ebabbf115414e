/* The measuring probe that fuzzle-window-measure preloads into the programs it runs: it
 * notes the moment each SDL_RenderPresent returns (CLOCK_MONOTONIC, in nanoseconds, one
 * line each) in the file named by FUZZLE_PROBE_OUT, and with FUZZLE_PROBE_EXIT_AFTER=n
 * ends the process right after the n-th present. The program itself is not changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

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
