// FSoftwareFrame: a window's frame drawn by the software rasterizer, for a window whose
// renderer is SDL's software renderer. Each frame is drawn straight into the window's own
// surface (the memory the display server copies from; B, G, R on the usual X11 and Wayland
// visuals), and only what it changed is drawn again and presented (FrameLayerCache.h):
// a frame that moves a few sprites costs about those sprites, here and in the display
// server. A window surface of an unusual format is drawn into an image of our own and
// converted into it, the changed rectangles only.
//
// SDL's software renderer has no vsync. Given the display's frame period, each frame's
// present is timed to end one period after the last one's (at once when it is late): the
// drawing happens in the time before, so a frame that draws the whole window and one that
// draws a sprite reach the display at the same rate.
#pragma once

#include "engine/sdl/SdlCanvasSink.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

class FGameSession;

// When each present should start so that presents end one display period apart, from what
// the display server took for the last ones (seconds, on one clock). Its guess of a
// present's time leans high (it rises fast and falls slowly), and a present that ends
// early sets the next one's due time from its own end: so an interval runs over the
// period only by what a present took beyond the guess, never by what the one before it
// was early.
class FPresentPacer
{
public:
	explicit FPresentPacer(double InPeriod)
		: Period(InPeriod)
	{
	}
	// How long a present of Pixels pixels is expected to take.
	double Expected(double Pixels) const { return FixedSeconds + SecondsPerPixel * Pixels; }
	// When a present of Pixels pixels ready at Now should start; Now when it is late.
	double StartAt(double Now, double Pixels) const { return std::max(Now, DueEnd - Expected(Pixels)); }
	// A present of Pixels of the window's WindowPixels ran from Start to End; bOnTime: it
	// started when StartAt said, not late.
	void Presented(double Pixels, double WindowPixels, double Start, double End, bool bOnTime);

private:
	double Period;                      // seconds
	double FixedSeconds = 0.0;          // what any present takes, learned from small ones
	double SecondsPerPixel = 0.0;       // beyond that, learned from large ones
	double DueEnd = -1e300;             // when the next present should end (long ago at first)
};

class FSoftwareFrame
{
public:
	// Draws into Window's surface; the window must outlive this. PresentPeriod: the
	// display's frame period in seconds, 0 to present each frame as soon as it is drawn.
	explicit FSoftwareFrame(SDL_Window* InWindow, double InPresentPeriod = 0.0);
	~FSoftwareFrame();
	FSoftwareFrame(const FSoftwareFrame&) = delete;
	FSoftwareFrame& operator=(const FSoftwareFrame&) = delete;

	// Takes the window's surface at its current size (again only when it changes); false
	// when the window has none.
	bool Prepare();
	// DrawHUD of the session at the surface's size into the window's surface, then the
	// changed rectangles presented (waiting for the period to end).
	void Draw(FGameSession& Session);

	// The rectangles the last Draw presented (the whole window after an expose or a resize).
	const std::vector<SDL_Rect>& GetPresentedRects() const { return Presented; }

private:
	static int SDLCALL OnEvent(void* Self, SDL_Event* Event);
	void Free();

	SDL_Window* Window = nullptr;
	SDL_Surface* WindowSurface = nullptr; // the window's (not ours)
	void* WindowPixels = nullptr;         // its pixels when taken
	SDL_Surface* Target = nullptr;        // what the sink draws into: over the window's pixels, or our own
	bool bOwnPixels = false;              // Target has its own pixels, converted into the window's
	bool bPresentWhole = true;            // the display lost the window's content (exposed, resized)
	std::vector<SDL_Rect> Presented;
	double PresentPeriod = 0.0; // seconds
	FPresentPacer Pacer;
	std::unique_ptr<FSdlCanvasSink> Sink;
};
