#include "engine/sdl/Launcher.h"

#include "engine/App.h"
#include "engine/CommandLine.h"
#include "engine/GameSession.h"
#include "engine/Random.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SdlCanvasSink.h"
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace
{
using FClock = std::chrono::steady_clock;

constexpr double MinFramePeriodWithVsync = 1.0 / 250.0; // seconds; guards a vsync that does not wait
constexpr double MinFramePeriodWithoutVsync = 1.0 / 60.0;

uint32 TimeSeed()
{
	const auto Ticks = uint64(FClock::now().time_since_epoch().count());
	return uint32(std::time(nullptr)) ^ uint32(Ticks) ^ uint32(Ticks >> 32) ^ (uint32(getpid()) << 16);
}

// The window, its renderer and the sink that draws into it. With an accelerated renderer
// the sink draws through it; with SDL's software renderer the frame is drawn by the
// software rasterizer into an image of the drawable size, which is then copied 1:1.
class FGameWindow
{
public:
	bool Open(const FWindowedGameOptions& Options)
	{
		const std::string Title = Options.Title.ToUtf8();
		Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Options.Width,
			Options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
		if (!Window)
		{
			std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
			return false;
		}
		Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
		if (!Renderer)
		{
			Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
		}
		if (!Renderer)
		{
			std::fprintf(stderr, "Cannot create a renderer: %s\n", SDL_GetError());
			return false;
		}
		SDL_RendererInfo Info{};
		SDL_GetRendererInfo(Renderer, &Info);
		bVsync = (Info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
		bSoftware = (Info.flags & SDL_RENDERER_SOFTWARE) != 0;
		if (!bSoftware)
		{
			Sink = std::make_unique<FSdlCanvasSink>(Renderer);
		}
		// Typing is built from key names; no text-input events or input method windows.
		SDL_StopTextInput();
		return true;
	}

	~FGameWindow()
	{
		Sink.reset();
		Image.reset();
		if (ImageTexture)
		{
			SDL_DestroyTexture(ImageTexture);
		}
		if (Renderer)
		{
			SDL_DestroyRenderer(Renderer);
		}
		if (Window)
		{
			SDL_DestroyWindow(Window);
		}
	}

	SDL_Window* GetWindow() const { return Window; }
	bool HasVsync() const { return bVsync; }

	FVector2D SizeInPoints() const
	{
		int W = 0;
		int H = 0;
		SDL_GetWindowSize(Window, &W, &H);
		return FVector2D(W, H);
	}

	bool IsMinimised() const { return (SDL_GetWindowFlags(Window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

	// Clear to black, DrawHUD at the drawable size, present.
	void DrawFrame(FGameSession& Session)
	{
		int W = 0;
		int H = 0;
		if (SDL_GetRendererOutputSize(Renderer, &W, &H) != 0 || W <= 0 || H <= 0)
		{
			return;
		}
		SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
		SDL_RenderClear(Renderer);
		if (bSoftware)
		{
			DrawThroughImage(Session, W, H);
		}
		else
		{
			Session.Draw(*Sink, W, H);
		}
		SDL_RenderPresent(Renderer);
	}

private:
	void DrawThroughImage(FGameSession& Session, int W, int H)
	{
		if (!Image || Image->GetWidth() != W || Image->GetHeight() != H)
		{
			if (ImageTexture)
			{
				SDL_DestroyTexture(ImageTexture);
			}
			Image = std::make_unique<FHeadlessRenderer>(W, H);
			ImageTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, W, H);
		}
		if (!Image->IsValid() || !ImageTexture)
		{
			return;
		}
		Image->Clear();
		Session.Draw(Image->GetSink(), W, H);
		SDL_UpdateTexture(ImageTexture, nullptr, Image->GetPixels(), Image->GetPitch());
		SDL_RenderCopy(Renderer, ImageTexture, nullptr, nullptr);
	}

	SDL_Window* Window = nullptr;
	SDL_Renderer* Renderer = nullptr;
	bool bVsync = false;
	bool bSoftware = false;
	std::unique_ptr<FSdlCanvasSink> Sink;
	std::unique_ptr<FHeadlessRenderer> Image;
	SDL_Texture* ImageTexture = nullptr;
};

int RunSession(FGameWindow& Window, const FWindowedGameOptions& Options)
{
	FGameSession Session;
	const FString GameMode = Options.GameMode.IsEmpty() ? FGameSession::ReadGameModeSetting(FString()) : Options.GameMode;
	if (GameMode.IsEmpty())
	{
		std::fprintf(stderr, "The project setting (Config/DefaultGame.ini beside the executable) names no game mode\n");
		return 1;
	}
	if (!Session.Start(GameMode))
	{
		std::fprintf(stderr, "Cannot start the game mode %s\n", GameMode.ToUtf8().c_str());
		return 1;
	}
	FSdlInputRouter Input;
	FClock::time_point Last = FClock::now();
	bool bFirstFrame = true;
	while (true)
	{
		const FClock::time_point FrameStart = FClock::now();
		const FVector2D Points = Window.SizeInPoints();
		Session.GetViewport().ViewportSize = Points;
		Input.SetWindowSize(Points);

		SDL_Event Event;
		while (SDL_PollEvent(&Event))
		{
			Input.HandleEvent(Event, Session);
		}
		Input.SyncPointer(Window.GetWindow(), Session);
		Session.GetViewport().ViewportSize = Window.SizeInPoints();

		const float DeltaSeconds = bFirstFrame ? 0.f : std::chrono::duration<float>(FrameStart - Last).count();
		bFirstFrame = false;
		Last = FrameStart;
		Session.Tick(DeltaSeconds);

		const bool bMinimised = Window.IsMinimised();
		if (!bMinimised)
		{
			Window.DrawFrame(Session);
		}
		if (Input.IsQuitRequested() || Session.IsQuitRequested())
		{
			break;
		}

		// Without a vsync that waits (or while nothing is presented) the loop would spin.
		const double MinPeriod =
			(Window.HasVsync() && !bMinimised) ? MinFramePeriodWithVsync : MinFramePeriodWithoutVsync;
		const double Spent = std::chrono::duration<double>(FClock::now() - FrameStart).count();
		if (Spent < MinPeriod)
		{
			SDL_Delay(Uint32((MinPeriod - Spent) * 1000.0));
		}
	}
	Session.Stop(EEndPlayReason::Quit);
	return 0;
}
}

int RunWindowedGame(int Argc, char** Argv, const FWindowedGameOptions& Options)
{
	FCommandLine::SetFromArgs(Argc, Argv);
	FRandomSource::SeedOnce(TimeSeed());

	// A tap is a touch only, and a click a click only.
	SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
	SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0 &&
		SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) // gamepads are optional
	{
		std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
		SDL_Quit();
		return 1;
	}
	int Status = 1;
	{
		FGameWindow Window;
		if (Window.Open(Options))
		{
			Status = RunSession(Window, Options);
		}
	}
	SDL_Quit();
	return Status;
}

int RunProjectWindowed(int Argc, char** Argv)
{
	FWindowedGameOptions Options;
	Options.Title = FApp::GetProjectName();
	Options.Width = 1280;
	Options.Height = 720;
	return RunWindowedGame(Argc, Argv, Options);
}
