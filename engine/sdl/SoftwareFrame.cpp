#include "engine/sdl/SoftwareFrame.h"

#include "engine/GameSession.h"

#include <thread>

namespace
{
// A present of at least this share of the window tells how long the display server takes
// a pixel.
constexpr double MinLearnedShare = 0.125;
// How far the guess of a present's time moves toward one that took longer, and shorter.
constexpr double RiseShare = 0.5;
constexpr double FallShare = 0.05;

// The byte order the rasterizer draws in for a window surface of Format, when it can draw
// into it directly (4 bytes a pixel, the fourth unused or alpha); 0 when it cannot.
Uint32 DrawableFormatOver(Uint32 Format)
{
	switch (Format)
	{
	case SDL_PIXELFORMAT_RGB888:
	case SDL_PIXELFORMAT_ARGB8888:
		return SDL_PIXELFORMAT_BGRA32; // bytes B, G, R, x on a little-endian machine
	case SDL_PIXELFORMAT_BGR888:
	case SDL_PIXELFORMAT_ABGR8888:
		return SDL_PIXELFORMAT_RGBA32;
	default:
		return 0;
	}
}
}

FSoftwareFrame::FSoftwareFrame(SDL_Window* InWindow, double InPresentPeriod)
	: Window(InWindow)
	, PresentPeriod(InPresentPeriod)
	, Pacer(InPresentPeriod)
{
	SDL_AddEventWatch(&FSoftwareFrame::OnEvent, this);
}

FSoftwareFrame::~FSoftwareFrame()
{
	SDL_DelEventWatch(&FSoftwareFrame::OnEvent, this);
	Free();
}

int SDLCALL FSoftwareFrame::OnEvent(void* Self, SDL_Event* Event)
{
	// What the display shows of the window is gone: present all of it next time.
	if (Event->type == SDL_WINDOWEVENT)
	{
		auto* Frame = static_cast<FSoftwareFrame*>(Self);
		const Uint8 What = Event->window.event;
		if (SDL_GetWindowFromID(Event->window.windowID) == Frame->Window &&
			(What == SDL_WINDOWEVENT_EXPOSED || What == SDL_WINDOWEVENT_SHOWN || What == SDL_WINDOWEVENT_RESTORED ||
				What == SDL_WINDOWEVENT_SIZE_CHANGED || What == SDL_WINDOWEVENT_RESIZED))
		{
			Frame->bPresentWhole = true;
		}
	}
	return 0;
}

bool FSoftwareFrame::Prepare()
{
	// The same surface while the size stands; SDL makes a new one after a resize.
	SDL_Surface* Surface = SDL_GetWindowSurface(Window);
	if (!Surface)
	{
		Free();
		return false;
	}
	if (Target && Surface == WindowSurface && Surface->pixels == WindowPixels && Surface->w == Target->w &&
		Surface->h == Target->h)
	{
		return true;
	}
	Free();
	WindowSurface = Surface;
	WindowPixels = Surface->pixels;
	const Uint32 Over = SDL_MUSTLOCK(Surface) ? 0 : DrawableFormatOver(Surface->format->format);
	bOwnPixels = Over == 0;
	Target = bOwnPixels ? SDL_CreateRGBSurfaceWithFormat(0, Surface->w, Surface->h, 32, SDL_PIXELFORMAT_RGBA32)
						: SDL_CreateRGBSurfaceWithFormatFrom(Surface->pixels, Surface->w, Surface->h, 32, Surface->pitch, Over);
	if (!Target)
	{
		Free();
		return false;
	}
	// Copied into the window's surface as it is, not blended.
	SDL_SetSurfaceBlendMode(Target, SDL_BLENDMODE_NONE);
	Sink = std::make_unique<FSdlCanvasSink>(Target);
	bPresentWhole = true;
	return true;
}

void FSoftwareFrame::Draw(FGameSession& Session)
{
	if (!Prepare())
	{
		return;
	}
	Sink->BeginFrame();
	Session.Draw(*Sink, Target->w, Target->h);
	Sink->EndFrame();

	Presented.clear();
	if (bPresentWhole)
	{
		Presented.push_back(SDL_Rect{0, 0, Target->w, Target->h});
	}
	else
	{
		for (const FFrameLayerCache::FPixelRect& R : Sink->GetChangedRects())
		{
			Presented.push_back(SDL_Rect{R.X0, R.Y0, R.X1 - R.X0, R.Y1 - R.Y0});
		}
	}
	if (bOwnPixels)
	{
		for (SDL_Rect R : Presented)
		{
			SDL_BlitSurface(Target, &R, WindowSurface, &R);
		}
	}
	using FClock = std::chrono::steady_clock;
	const auto SecondsOf = [](FClock::time_point T) { return std::chrono::duration<double>(T.time_since_epoch()).count(); };
	double Pixels = 0.0;
	for (const SDL_Rect& R : Presented)
	{
		Pixels += double(R.w) * double(R.h);
	}
	bool bOnTime = false;
	if (PresentPeriod > 0.0)
	{
		// Started so that it ends when the period does: a present of the whole window takes
		// the display server longer than one of a sprite.
		const double Now = SecondsOf(FClock::now());
		const double StartAt = Pacer.StartAt(Now, Pixels);
		bOnTime = StartAt > Now;
		if (bOnTime)
		{
			std::this_thread::sleep_for(std::chrono::duration<double>(StartAt - Now));
		}
	}
	// With nothing changed this presents nothing, but still waits for the display server
	// as a present does.
	const FClock::time_point Start = FClock::now();
	bPresentWhole = SDL_UpdateWindowSurfaceRects(Window, Presented.data(), int(Presented.size())) != 0;
	const FClock::time_point End = FClock::now();
	if (PresentPeriod > 0.0)
	{
		Pacer.Presented(Pixels, double(Target->w) * double(Target->h), SecondsOf(Start), SecondsOf(End), bOnTime);
	}
}

void FPresentPacer::Presented(double Pixels, double WindowPixels, double Start, double End, bool bOnTime)
{
	// Toward what this one took: at once half the way up, a little of the way down.
	const auto Toward = [](double Old, double New) { return Old + (New - Old) * (New > Old ? RiseShare : FallShare); };
	const double Took = std::max(End - Start, 0.0);
	if (Pixels >= MinLearnedShare * WindowPixels && Pixels > 0.0)
	{
		SecondsPerPixel = Toward(SecondsPerPixel, std::max(Took - FixedSeconds, 0.0) / Pixels);
	}
	else
	{
		FixedSeconds = Toward(FixedSeconds, Took);
	}
	// On time, the next one is due a period after this one was due, or after it ended when
	// that was sooner; a late one starts the count again.
	DueEnd = (bOnTime ? std::min(DueEnd, End) : End) + Period;
}

void FSoftwareFrame::Free()
{
	Sink.reset();
	if (Target)
	{
		SDL_FreeSurface(Target);
		Target = nullptr;
	}
	WindowSurface = nullptr;
}
