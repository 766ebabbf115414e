// The windowed launcher: one resizable, high-DPI-aware window running the game mode
// named by the project setting (Config/DefaultGame.ini beside the executable) until the
// game quits, the window is closed, or the process gets SIGINT or SIGTERM. All of these
// end the same way: the frame finishes, EndPlay runs, everything is destroyed and the
// process exits with status 0.
//
// Start-up: the session begins play (and draws one warm-up frame that is not shown, so
// the first frame's art is decoded) on a second thread while the window opens; that
// thread ends before the first frame, and the game runs on the main thread from then on.
// Gamepads are looked for after the first frame.
//
// Per frame: SDL events to the controller hooks; the HUD's Tick with the time since the
// last frame (monotonic clock); unless minimised, clear to black, DrawHUD, present. The
// canvas and the render target are the drawable size in pixels; the viewport is the
// window size in points.
//
// The command line: every argument must be one of the engine's options
// (FCommandLine::EngineOptions), the game's (GameOptions), --help or --version. An
// unknown one is named on standard error and ends the run with status 2 before anything
// is read or written; --help and --version print and end with status 0, without a window.
// No display (or a window that does not open) ends with status 1 before the game has
// written anything. A content folder that is missing or empty is named on standard error
// once at start; the game runs on without its art.
#pragma once

#include "engine/CommandLine.h"
#include "engine/FString.h"

struct FWindowedGameOptions
{
	FString Title;
	// When set, this game mode is started whatever the project setting says (tests).
	FString GameMode;
	// The window's wanted size, in points; smaller when the display's usable area is
	// (FitWindowSize).
	int32 Width = 1280;
	int32 Height = 720;
	// What --version prints after the title.
	FString Version;
	// The options the game reads beyond the engine's own, for --help and the check.
	TArray<FCommandLineOption> GameOptions;
};

// Runs the game; returns the process exit status (0 after a normal quit or a help, 1 when
// the window or the game mode cannot be started, 2 for an unknown option).
int RunWindowedGame(int Argc, char** Argv, const FWindowedGameOptions& Options);

// The project's launch: a 1280 x 720 window (or the display's usable area, when smaller)
// titled with the project's name, running the game mode the project setting names
// (status 1 when it names none). The window's icon is the project setting's
// "WindowIcon=", a PNG file relative to the content folder.
int RunProjectWindowed(int Argc, char** Argv, const FString& Version = FString(),
	const TArray<FCommandLineOption>& GameOptions = {});

// A window size in points.
struct FWindowSize
{
	int32 Width = 0;
	int32 Height = 0;
};

// The window's size for a wanted size on a display whose usable area (the screen less
// its panels) is Usable: the wanted size when it fits, else the usable area's size. An
// unknown area (zero) keeps the wanted size.
FWindowSize FitWindowSize(FWindowSize Wanted, FWindowSize Usable);
