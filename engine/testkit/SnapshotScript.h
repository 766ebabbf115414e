// The snapshot script: input events, time steps and clock settings for a headless game,
// and the frames to write as PNG images. One command a line (see
// tools/snapshot/README.md); coordinates are canvas pixels. A frame is a Tick followed by
// a DrawHUD, as in the window; input acts on what the last frame drew.
#pragma once

#include "engine/Containers.h"
#include "engine/InputCore.h"

#include <vector>

class FTestSession;

struct FSnapshotCommand
{
	enum class EType : uint8
	{
		Size,         // Width, Height
		Tick,         // Seconds per frame, Count frames
		Mouse,        // X, Y
		MouseLeave,   //
		Press,        //
		Release,      //
		Click,        // X, Y
		Key,          // Key: press and release
		KeyDown,      // Key
		KeyUp,        // Key
		Repeat,       // Key
		Type,         // Text
		TouchBegin,   // X, Y
		TouchMove,    // X, Y
		TouchEnd,     //
		Clock,        // Seconds (Unix time)
		AdvanceClock, // Seconds
		Random,       // Values
		RandomOff,    //
		Shot,         // Text (the image's name)
	};

	EType Type = EType::Tick;
	int32 Line = 0;
	double X = 0.0;
	double Y = 0.0;
	double Seconds = 0.0;
	int32 Count = 1;
	int32 Width = 0;
	int32 Height = 0;
	FKey Key;
	FString Text;
	std::vector<int32> Values;
};

struct FSnapshotScript
{
	TArray<FSnapshotCommand> Commands;

	// Reads a whole script. False on the first line that is not a command, with
	// OutError = "line N: what is wrong"; nothing of the script is kept then.
	static bool Parse(const FString& Text, FSnapshotScript& Out, FString& OutError);
};

// Runs a script against a started session. Every frame draws; a frame with a shot
// pending is drawn into an image and written to OutputDir/<name>.png, other frames go
// to a sink that keeps nothing. Shots still pending at the end get one frame drawn
// without a tick.
class FSnapshotRunner
{
public:
	// False when an image could not be written (OutError says which); the images written
	// are listed in Written either way.
	bool Run(const FSnapshotScript& Script, FTestSession& Session, const FString& OutputDir, FString& OutError);

	TArray<FString> Written;
};
