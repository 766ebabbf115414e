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
#pragma once

#include "engine/FString.h"

struct FWindowedGameOptions
{
	FString Title;
	// When set, this game mode is started whatever the project setting says (tests).
	FString GameMode;
	// The window's first size, in points.
	int32 Width = 1280;
	int32 Height = 720;
};

// Runs the game; returns the process exit status (0 after a normal quit, 1 when the
// window or the game mode cannot be started).
int RunWindowedGame(int Argc, char** Argv, const FWindowedGameOptions& Options);

// The project's launch: a 1280 x 720 window titled with the project's name, running the
// game mode the project setting names (status 1 when it names none).
int RunProjectWindowed(int Argc, char** Argv);
