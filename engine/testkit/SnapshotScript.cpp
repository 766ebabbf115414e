/*
 * Turns a text script into a list of commands, then plays the list against a test session. Parse
 * hands each line that is neither blank nor a '#' comment to ParseCommand, which checks the
 * arguments up front, so a malformed line is reported before anything runs. Run then takes the
 * commands in order: only ticks draw frames, and a shot just queues a name for the next frame
 * drawn. The clock and random commands change state shared by the whole process, and Run leaves it
 * changed, so the caller has to restore it.
 */
#include "engine/testkit/SnapshotScript.h"

#include "engine/DateTime.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/testkit/TestSession.h"

#include <cmath>
#include <memory>

namespace
{
constexpr double FrameSeconds = 1.0 / 60.0; // the step of "wait"
constexpr int32 MaxCanvasSide = 16384;      // pixels
constexpr int32 MaxFrames = 10000000;       // per command

TArray<FString> Tokens(const FString& Line)
{
	TArray<FString> Out;
	FString Current;
	// Goes one step past the last character so that the end of the line closes the last word as
	// whitespace does. The length test comes first, so no character is read there. A run of spaces
	// adds no empty words, because Current is still empty.
	for (int32 I = 0; I <= Line.Len(); ++I)
	{
		if (I == Line.Len() || FString::IsWhitespace(Line[I]))
		{
			if (!Current.IsEmpty())
			{
				Out.Add(Current);
				Current = FString();
			}
		}
		else
		{
			Current.AppendChar(Line[I]);
		}
	}
	return Out;
}

bool ReadNumber(const FString& Token, double& Out)
{
	const TCHAR* End = nullptr;
	Out = FCString::Strtod(*Token, &End);
	// The number must reach to the end of the token, so "12px" fails, as do infinities and NaN.
	// Out is written even when the result is false.
	return !Token.IsEmpty() && End == *Token + Token.Len() && std::isfinite(Out);
}

bool ReadInteger(const FString& Token, int32 Min, int32 Max, int32& Out)
{
	double Value = 0.0;
	// The range is tested on the double, before the cast, so a value too big for int32 is never
	// converted. "3.0" passes as 3 and "3.5" fails; Out changes only on success.
	if (!ReadNumber(Token, Value) || Value != std::floor(Value) || Value < Min || Value > Max)
	{
		return false;
	}
	Out = int32(Value);
	return true;
}

bool IsSafeImageName(const FString& Name)
{
	// The name becomes part of a path. Without slashes or a leading dot it stays one plain file
	// name inside the output folder.
	if (Name.IsEmpty() || Name[0] == u'.')
	{
		return false;
	}
	for (int32 I = 0; I < Name.Len(); ++I)
	{
		const TCHAR C = Name[I];
		const bool bOk = (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') ||
						 C == u'-' || C == u'_' || C == u'.';
		if (!bOk)
		{
			return false;
		}
	}
	return true;
}

// The text after the command word, as written (inner spaces kept).
FString RestOfLine(const FString& Line, const FString& Word)
{
	// Word is the first word of a trimmed line, so it is found at the start even when it comes
	// again later: "type type a" leaves "type a".
	const int32 At = Line.Find(Word);
	return Line.Mid(At + Word.Len()).TrimStartAndEnd();
}

// Parses one command line into Command; an empty result means success.
FString ParseCommand(const FString& Line, FSnapshotCommand& Command)
{
	using EType = FSnapshotCommand::EType;
	const TArray<FString> Words = Tokens(Line);
	// Needs a line with at least one word; Parse skips blank lines before it calls this.
	const FString& Name = Words[0];
	const int32 Arguments = Words.Num() - 1;
	auto Is = [&Name](const TCHAR* Word) { return Name.Equals(Word, ESearchCase::IgnoreCase); };
	// This helper and the next two set the type before they check the arguments. A half-filled
	// command does not matter, because Parse drops it when the returned text is not empty.
	auto Point = [&](EType Type) -> FString {
		Command.Type = Type;
		if (Arguments != 2 || !ReadNumber(Words[1], Command.X) || !ReadNumber(Words[2], Command.Y))
		{
			return Name + u" needs two numbers: x y";
		}
		return FString();
	};
	auto NoArguments = [&](EType Type) -> FString {
		Command.Type = Type;
		return Arguments == 0 ? FString() : Name + u" takes no arguments";
	};
	auto KeyName = [&](EType Type) -> FString {
		Command.Type = Type;
		if (Arguments != 1)
		{
			return Name + u" needs one key name, e.g. SpaceBar";
		}
		Command.Key = FKey::Named(Words[1].ToUtf8());
		return FString();
	};

	if (Is(u"size"))
	{
		Command.Type = EType::Size;
		FString W, H;
		// "1280x720" splits into 1280 and 720, each held to 1 to MaxCanvasSide. With a second x,
		// one half is no longer a number and the line fails.
		if (Arguments != 1 || !(Words[1].Split(u"x", &W, &H) || Words[1].Split(u"X", &W, &H)) ||
			!ReadInteger(W, 1, MaxCanvasSide, Command.Width) || !ReadInteger(H, 1, MaxCanvasSide, Command.Height))
		{
			return FString(u"size needs WIDTHxHEIGHT, e.g. 1280x720");
		}
		return FString();
	}
	if (Is(u"tick"))
	{
		Command.Type = EType::Tick;
		// Without a frame count, Count keeps its default of 1. A count of 0 is accepted and draws
		// nothing.
		if (Arguments < 1 || Arguments > 2 || !ReadNumber(Words[1], Command.Seconds) || Command.Seconds < 0.0 ||
			(Arguments == 2 && !ReadInteger(Words[2], 0, MaxFrames, Command.Count)))
		{
			return FString(u"tick needs a time step in seconds and an optional frame count");
		}
		return FString();
	}
	if (Is(u"wait"))
	{
		// A wait is stored as a Tick of fixed steps, so Run needs no case for it.
		Command.Type = EType::Tick;
		double Seconds = 0.0;
		// Bounds the frames before the conversion below, so Count fits in an int32.
		if (Arguments != 1 || !ReadNumber(Words[1], Seconds) || Seconds < 0.0 || Seconds * 60.0 > MaxFrames)
		{
			return FString(u"wait needs a time in seconds");
		}
		Command.Seconds = FrameSeconds;
		Command.Count = int32(std::llround(Seconds / FrameSeconds));
		// A wait above zero takes at least one frame: 0.005 seconds is 0.3 frames, which rounds to
		// 0 and is raised to 1, while 0.5 seconds gives 30. "wait 0" stays at no frames.
		if (Seconds > 0.0 && Command.Count == 0)
		{
			Command.Count = 1;
		}
		return FString();
	}
	if (Is(u"mouse"))
	{
		return Point(EType::Mouse);
	}
	if (Is(u"mouse-leave"))
	{
		return NoArguments(EType::MouseLeave);
	}
	if (Is(u"press"))
	{
		return NoArguments(EType::Press);
	}
	if (Is(u"release"))
	{
		return NoArguments(EType::Release);
	}
	if (Is(u"click"))
	{
		return Point(EType::Click);
	}
	if (Is(u"key"))
	{
		return KeyName(EType::Key);
	}
	if (Is(u"keydown"))
	{
		return KeyName(EType::KeyDown);
	}
	if (Is(u"keyup"))
	{
		return KeyName(EType::KeyUp);
	}
	if (Is(u"repeat"))
	{
		return KeyName(EType::Repeat);
	}
	if (Is(u"type"))
	{
		Command.Type = EType::Type;
		Command.Text = RestOfLine(Line, Name);
		// Checks every character now, so a bad one is reported with its line number instead of
		// turning up in the middle of a run.
		for (int32 I = 0; I < Command.Text.Len(); ++I)
		{
			FKey Ignored;
			if (!KeyForCharacter(Command.Text[I], Ignored))
			{
				return FString(u"type takes letters, digits, spaces and - . ' only");
			}
		}
		return Command.Text.IsEmpty() ? FString(u"type needs a text") : FString();
	}
	if (Is(u"touch-begin"))
	{
		return Point(EType::TouchBegin);
	}
	if (Is(u"touch-move"))
	{
		return Point(EType::TouchMove);
	}
	if (Is(u"touch-end"))
	{
		return NoArguments(EType::TouchEnd);
	}
	if (Is(u"clock") || Is(u"advance-clock"))
	{
		Command.Type = Is(u"clock") ? EType::Clock : EType::AdvanceClock;
		// Negative numbers pass: "advance-clock -5" sets the clock back five seconds.
		if (Arguments != 1 || !ReadNumber(Words[1], Command.Seconds))
		{
			return Name + u" needs a number of seconds";
		}
		return FString();
	}
	if (Is(u"random"))
	{
		// "off" counts only as the sole argument; among numbers it fails as a value below.
		if (Arguments == 1 && Words[1].Equals(u"off", ESearchCase::IgnoreCase))
		{
			Command.Type = EType::RandomOff;
			return FString();
		}
		Command.Type = EType::Random;
		for (int32 I = 1; I < Words.Num(); ++I)
		{
			int32 Value = 0;
			if (!ReadInteger(Words[I], 0, 0x7fffffff, Value))
			{
				return FString(u"random needs whole numbers from 0 (or \"off\")");
			}
			Command.Values.push_back(Value);
		}
		return Command.Values.empty() ? FString(u"random needs at least one value (or \"off\")") : FString();
	}
	if (Is(u"shot"))
	{
		Command.Type = EType::Shot;
		if (Arguments != 1 || !IsSafeImageName(Words[1]))
		{
			return FString(u"shot needs one image name of letters, digits, - _ and .");
		}
		Command.Text = Words[1];
		return FString();
	}
	return u"unknown command \"" + Name + u"\"";
}

int64 SecondsToTicks(double Seconds)
{
	return int64(std::llround(Seconds * double(FDateTime::TicksPerSecond)));
}
}

bool FSnapshotScript::Parse(const FString& Text, FSnapshotScript& Out, FString& OutError)
{
	// Out is emptied first and filled only after the last line has parsed, so a failed parse
	// leaves it empty.
	Out.Commands.Empty();
	TArray<FString> Lines;
	// Empty lines are kept in the array, so that I + 1 is the line number in the text.
	Text.ParseIntoArrayLines(Lines, false);
	FSnapshotScript Parsed;
	for (int32 I = 0; I < Lines.Num(); ++I)
	{
		const FString Line = Lines[I].TrimStartAndEnd();
		if (Line.IsEmpty() || Line[0] == u'#')
		{
			continue;
		}
		FSnapshotCommand Command;
		Command.Line = I + 1;
		const FString Error = ParseCommand(Line, Command);
		if (!Error.IsEmpty())
		{
			OutError = FString::Printf(u"line %d: %s", I + 1, Error);
			return false;
		}
		Parsed.Commands.Add(Command);
	}
	Out = Parsed;
	return true;
}

bool FSnapshotRunner::Run(const FSnapshotScript& Script, FTestSession& Session, const FString& OutputDir,
	FString& OutError)
{
	using EType = FSnapshotCommand::EType;
	Written.Empty();
	bool bOk = true;
	FDiscardingSink Discard;
	std::unique_ptr<FHeadlessRenderer> Image;
	TArray<FString> Pending;

	auto DrawFrame = [&]() {
		if (Pending.IsEmpty())
		{
			Session.Draw(Discard);
			return;
		}
		// Made by the first frame that has a shot pending, so a script without shots creates no
		// image renderer.
		if (!Image)
		{
			Image = std::make_unique<FHeadlessRenderer>(Session.GetCanvasWidth(), Session.GetCanvasHeight());
		}
		Session.Render(*Image);
		// All pending names are written from this one frame. After a failed write the others are
		// still tried, and OutError keeps the first failure.
		for (const FString& Name : Pending)
		{
			const FString Path = FPaths::Combine(OutputDir, Name + u".png");
			if (Image->SavePng(Path))
			{
				Written.Add(Path);
			}
			else if (bOk)
			{
				bOk = false;
				OutError = u"cannot write " + Path;
			}
		}
		// Emptied after failures too, so a name is not tried again on the next frame.
		Pending.Empty();
	};

	for (const FSnapshotCommand& Command : Script.Commands)
	{
		switch (Command.Type)
		{
		case EType::Size:
			Session.SetCanvasSize(Command.Width, Command.Height);
			break;
		case EType::Tick:
			// A shot queued before this command is written by its first frame: after "shot a",
			// "tick 0.1 3" saves frame one and draws the other two into the discarding sink.
			for (int32 I = 0; I < Command.Count; ++I)
			{
				Session.Tick(float(Command.Seconds));
				DrawFrame();
			}
			break;
		case EType::Mouse:
			Session.MoveMouse(Command.X, Command.Y);
			break;
		case EType::MouseLeave:
			Session.MouseLeave();
			break;
		case EType::Press:
			Session.PressLeft();
			break;
		case EType::Release:
			Session.ReleaseLeft();
			break;
		case EType::Click:
			Session.Click(Command.X, Command.Y);
			break;
		case EType::Key:
			Session.Key(Command.Key);
			break;
		case EType::KeyDown:
			Session.KeyDown(Command.Key);
			break;
		case EType::KeyUp:
			Session.KeyUp(Command.Key);
			break;
		case EType::Repeat:
			Session.KeyRepeat(Command.Key);
			break;
		case EType::Type:
			Session.TypeText(Command.Text);
			break;
		case EType::TouchBegin:
			Session.TouchBegin(Command.X, Command.Y);
			break;
		case EType::TouchMove:
			Session.TouchMove(Command.X, Command.Y);
			break;
		case EType::TouchEnd:
			Session.TouchEnd();
			break;
		case EType::Clock:
			FDateTime::SetUtcNowOverride(FDateTime::UnixEpochTicks + SecondsToTicks(Command.Seconds));
			break;
		case EType::AdvanceClock:
			// Pins the clock too when it was running free.
			FDateTime::SetUtcNowOverride(FDateTime::UtcNow().GetTicks() + SecondsToTicks(Command.Seconds));
			break;
		case EType::Random:
			FRandomSource::Script(Command.Values);
			break;
		case EType::RandomOff:
			FRandomSource::Unscript();
			break;
		case EType::Shot:
			Pending.Add(Command.Text);
			break;
		}
	}
	if (!Pending.IsEmpty())
	{
		DrawFrame();
	}
	return bOk;
}
