#include "engine/sdl/Launcher.h"

#include "engine/App.h"
#include "engine/CommandLine.h"
#include "engine/GameSession.h"
#include "engine/ImageWrapper.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/sdl/SdlCanvasSink.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/sdl/WindowRenderer.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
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

// When no display answers (no DISPLAY, or a display server that drops the connection)
// SDL falls back to drivers that show nothing, and the game would run unseen. Those
// count only when the user asks for them (SDL_VIDEODRIVER).
bool ShowsWindows()
{
	if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr)
	{
		return true;
	}
	const char* Driver = SDL_GetCurrentVideoDriver();
	return Driver && std::strcmp(Driver, "offscreen") != 0 && std::strcmp(Driver, "dummy") != 0;
}

// Whether the folder holds at least one file, at any depth.
bool HoldsAnyFile(const FString& Folder)
{
	std::error_code Error;
	std::filesystem::recursive_directory_iterator It(Folder.ToUtf8(), Error);
	for (; !Error && It != std::filesystem::recursive_directory_iterator(); It.increment(Error))
	{
		if (It->is_regular_file(Error))
		{
			return true;
		}
	}
	return false;
}

// The project setting's window icon, a PNG file relative to the content folder; null
// when the setting names none or the file does not decode. The surface owns its pixels.
SDL_Surface* LoadWindowIcon()
{
	const FString Relative = FApp::GetProjectSetting(u"WindowIcon");
	TArray<uint8> Pixels;
	int32 W = 0;
	int32 H = 0;
	if (Relative.IsEmpty() ||
		!DecodeImageFile(FPaths::Combine(FPaths::ProjectContentDir(), Relative), ERGBFormat::RGBA, Pixels, W, H))
	{
		return nullptr;
	}
	SDL_Surface* Icon = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
	if (!Icon)
	{
		return nullptr;
	}
	for (int32 Y = 0; Y < H; ++Y)
	{
		std::memcpy(static_cast<uint8*>(Icon->pixels) + size_t(Y) * size_t(Icon->pitch),
			Pixels.GetData() + size_t(Y) * size_t(W) * 4, size_t(W) * 4);
	}
	return Icon;
}

// The window, its renderer and what draws into it. With an accelerated renderer a sink
// draws through it. Otherwise (no graphics device, a GPU emulated on the CPU, or SDL's
// software renderer asked for) the software rasterizer draws each frame (SoftwareFrame.h).
class FGameWindow
{
public:
	bool Open(const FWindowedGameOptions& Options, FWindowSize Size)
	{
		const std::string Title = Options.Title.ToUtf8();
		Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Size.Width,
			Size.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
		if (!Window)
		{
			std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
			return false;
		}
		if (SDL_Surface* Icon = LoadWindowIcon())
		{
			SDL_SetWindowIcon(Window, Icon);
			SDL_FreeSurface(Icon);
		}
		Renderer = CreateWindowRenderer(Window);
		if (!Renderer)
		{
			std::fprintf(stderr, "Cannot create a renderer: %s\n", SDL_GetError());
			return false;
		}
		SDL_RendererInfo Info{};
		SDL_GetRendererInfo(Renderer, &Info);
		bSoftware = (Info.flags & SDL_RENDERER_SOFTWARE) != 0;
		// SDL's software renderer reports vsync, but its present does not wait for the
		// display: the software frame times its presents to the display period itself,
		// which then paces the loop as a vsync would.
		bVsync = bSoftware || (Info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
		if (!bSoftware)
		{
			Sink = std::make_unique<FSdlCanvasSink>(Renderer, true);
		}
		else
		{
			SoftwareFrame = std::make_unique<FSoftwareFrame>(Window, MinFramePeriodWithoutVsync);
			// Made now, while the session may still be starting, not in the first frame.
			SoftwareFrame->Prepare();
		}
		// Typing is built from key names; no text-input events or input method windows.
		SDL_StopTextInput();
		return true;
	}

	~FGameWindow()
	{
		Sink.reset();
		SoftwareFrame.reset();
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
		if (bSoftware)
		{
			// Into the window's surface; what changed is presented.
			SoftwareFrame->Draw(Session);
			return;
		}
		int W = 0;
		int H = 0;
		if (SDL_GetRendererOutputSize(Renderer, &W, &H) != 0 || W <= 0 || H <= 0)
		{
			return;
		}
		SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
		SDL_RenderClear(Renderer);
		Session.Draw(*Sink, W, H);
		SDL_RenderPresent(Renderer);
	}

private:
	SDL_Window* Window = nullptr;
	SDL_Renderer* Renderer = nullptr;
	bool bVsync = false;
	bool bSoftware = false;
	std::unique_ptr<FSdlCanvasSink> Sink;
	std::unique_ptr<FSoftwareFrame> SoftwareFrame;
};

int RunSession(FGameWindow& Window, FGameSession& Session)
{
	FSdlInputRouter Input;
	FClock::time_point Last = FClock::now();
	bool bFirstFrame = true;
	bool bGamepadsStarted = false;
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
		if (!bGamepadsStarted)
		{
			// Gamepads come after the first frame: finding them takes a while, and SDL
			// announces every one already plugged in as soon as they are started.
			bGamepadsStarted = true;
			SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // optional: the game runs without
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
	return 0;
}
}

FWindowSize FitWindowSize(FWindowSize Wanted, FWindowSize Usable)
{
	if (Usable.Width <= 0 || Usable.Height <= 0)
	{
		return Wanted;
	}
	if (Wanted.Width <= Usable.Width && Wanted.Height <= Usable.Height)
	{
		return Wanted;
	}
	return Usable;
}

namespace
{
const FCommandLineOption HelpOption{u"help", nullptr, u"print this help and exit"};
const FCommandLineOption VersionOption{u"version", nullptr, u"print the version and exit"};

// The engine's folder options show where they point without the option.
FString EngineDefault(const FCommandLineOption& Option)
{
	const FString Name(Option.Name);
	if (Name.Equals(u"SavedDir=", ESearchCase::IgnoreCase))
	{
		return FPaths::ProjectSavedDir();
	}
	if (Name.Equals(u"ConfigDir=", ESearchCase::IgnoreCase))
	{
		return FPaths::UserConfigDir();
	}
	if (Name.Equals(u"ContentDir=", ESearchCase::IgnoreCase))
	{
		return FPaths::ProjectContentDir();
	}
	return FString();
}

void PrintOption(const FCommandLineOption& Option, const FString& Default)
{
	const FString Dashes = Option.ValueName ? FString(u"-") : FString(u"--");
	const FString Left = Dashes + Option.Name + (Option.ValueName ? FString(Option.ValueName) : FString());
	FString Line = FString(Option.Help) + (Default.IsEmpty() ? FString() : u" (default: " + Default + u")");
	std::printf("  %-22s %s\n", Left.ToUtf8().c_str(), Line.ToUtf8().c_str());
}

// Read before the command line is set, so the defaults shown are the defaults.
void PrintHelp(const char* Program, const FWindowedGameOptions& Options)
{
	std::printf("Usage: %s [OPTION]...\n", Program);
	std::printf("Starts %s in a window. Options:\n", Options.Title.ToUtf8().c_str());
	for (const FCommandLineOption& Option : FCommandLine::EngineOptions())
	{
		PrintOption(Option, EngineDefault(Option));
	}
	for (const FCommandLineOption& Option : Options.GameOptions)
	{
		PrintOption(Option, FString());
	}
	PrintOption(HelpOption, FString());
	PrintOption(VersionOption, FString());
	std::printf("Exit status: 0 when the game ends normally, 1 when it cannot start (no display), 2 for an "
				"unknown option.\n");
}

const char* ProgramName(int Argc, char** Argv)
{
	if (Argc < 1 || !Argv[0])
	{
		return "game";
	}
	const char* Slash = std::strrchr(Argv[0], '/');
	return Slash ? Slash + 1 : Argv[0];
}

// The command line's own answers: status 2 for an unknown option, 0 after a help or the
// version, -1 when the game is to run.
int AnswerCommandLine(int Argc, char** Argv, const FWindowedGameOptions& Options)
{
	TArray<FCommandLineOption> Known = FCommandLine::EngineOptions();
	for (const FCommandLineOption& Option : Options.GameOptions)
	{
		Known.Add(Option);
	}
	Known.Add(HelpOption);
	Known.Add(VersionOption);
	const char* Program = ProgramName(Argc, Argv);
	const FString Unknown = FCommandLine::FindUnknownArgument(Argc, Argv, Known);
	if (!Unknown.IsEmpty())
	{
		std::fprintf(stderr, "%s: unknown option %s (%s --help lists the options)\n", Program,
			Unknown.ToUtf8().c_str(), Program);
		return 2;
	}
	for (int I = 1; I < Argc; ++I)
	{
		if (FCommandLine::Matches(FString::FromUtf8(Argv[I]), HelpOption))
		{
			PrintHelp(Program, Options);
			return 0;
		}
	}
	for (int I = 1; I < Argc; ++I)
	{
		if (FCommandLine::Matches(FString::FromUtf8(Argv[I]), VersionOption))
		{
			std::printf("%s %s\n", Options.Title.ToUtf8().c_str(), Options.Version.ToUtf8().c_str());
			return 0;
		}
	}
	return -1;
}

// The usable area of the display the window opens on (the first); zero when unknown.
FWindowSize UsableDisplayArea()
{
	SDL_Rect Area{};
	if (SDL_GetDisplayUsableBounds(0, &Area) != 0)
	{
		return FWindowSize{};
	}
	return FWindowSize{Area.w, Area.h};
}
}

int RunWindowedGame(int Argc, char** Argv, const FWindowedGameOptions& Options)
{
	if (const int Answered = AnswerCommandLine(Argc, Argv, Options); Answered >= 0)
	{
		return Answered;
	}
	FCommandLine::SetFromArgs(Argc, Argv);
	if (const FString Content = FPaths::ProjectContentDir(); !HoldsAnyFile(Content))
	{
		std::fprintf(stderr, "No content in %s (the folder is missing or empty): the game runs without its art\n",
			Content.ToUtf8().c_str());
	}
	FRandomSource::SeedOnce(TimeSeed());
	const FString GameMode = Options.GameMode.IsEmpty() ? FGameSession::ReadGameModeSetting(FString()) : Options.GameMode;
	if (GameMode.IsEmpty())
	{
		std::fprintf(stderr, "The project setting (%sConfig/DefaultGame.ini) names no game mode\n",
			FPaths::ProjectDir().ToUtf8().c_str());
		return 1;
	}

	// A tap is a touch only, and a click a click only.
	SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
	SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	SetWindowRendererHints();
	// The display answers before the game starts: a start nobody can see reads and writes
	// nothing of the player's.
	if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
	{
		std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
		SDL_Quit();
		return 1;
	}
	if (!ShowsWindows())
	{
		std::fprintf(stderr, "Cannot open the window: no display answered (is DISPLAY or WAYLAND_DISPLAY set?)\n");
		SDL_Quit();
		return 1;
	}
	const FWindowSize Size = FitWindowSize(FWindowSize{Options.Width, Options.Height}, UsableDisplayArea());

	// The session begins play (art, save, cloud client: files and decoding, no window)
	// while SDL opens the window, which is mostly waiting on the display server. It then
	// draws the HUD once at the window's size into a sink that keeps nothing, so that the
	// art the first frame shows is decoded by then too. The two share nothing, and the
	// session's thread ends before the first frame: from then on the game runs on this
	// thread alone, as it would have all along.
	FGameSession Session;
	std::future<bool> Started = std::async(std::launch::async, [&Session, &GameMode, Size] {
		if (!Session.Start(GameMode))
		{
			return false;
		}
		FDiscardingSink Discard;
		Session.GetViewport().ViewportSize = FVector2D(Size.Width, Size.Height);
		Session.Draw(Discard, Size.Width, Size.Height);
		return true;
	});

	int Status = 1;
	{
		FGameWindow Window;
		const bool bOpen = Window.Open(Options, Size);
		if (!Started.get())
		{
			std::fprintf(stderr, "Cannot start the game mode %s\n", GameMode.ToUtf8().c_str());
		}
		else if (bOpen)
		{
			Status = RunSession(Window, Session);
		}
		else
		{
			// Nobody saw this game: it ends without EndPlay, so it saves nothing.
			Session.Abandon();
		}
	}
	if (Session.IsRunning())
	{
		Session.Stop(EEndPlayReason::Quit);
	}
	SDL_Quit();
	return Status;
}

int RunProjectWindowed(int Argc, char** Argv, const FString& Version, const TArray<FCommandLineOption>& GameOptions)
{
	FWindowedGameOptions Options;
	Options.Title = FApp::GetProjectName();
	Options.Width = 1280;
	Options.Height = 720;
	Options.Version = Version;
	Options.GameOptions = GameOptions;
	return RunWindowedGame(Argc, Argv, Options);
}
