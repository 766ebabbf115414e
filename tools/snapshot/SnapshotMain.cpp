// fuzzle-snapshot: runs the game headless at a given canvas size from a script of input
// events and time steps, with a pinned UTC clock, and writes PNGs of chosen frames.
// The script language is in README.md beside this file.
#include "engine/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/FileHelper.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/testkit/SnapshotScript.h"
#include "engine/testkit/TestFixtures.h"
#include "engine/testkit/TestSession.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Arguments are parsed first, and the run then takes one of two routes: the contact-sheet request
// hands over to a separate program and returns its exit code, while a script is read, parsed and
// played through a test session. Before the session exists, the command line must name its saved
// and config folders, and the random seed and clock must be in place. Paths of the written images
// go to standard output and errors to standard error. The exit code is 2 for bad usage or a script
// that does not parse, and 1 for a failure while preparing or running.
extern char** environ;

namespace
{
constexpr double DefaultClock = 1704067200.0; // 2024-01-01 00:00:00 UTC
constexpr uint32 DefaultSeed = 1;             // the same frames on every run

// Returns the exit code as well as printing, so main can leave with a plain return of this call.
int Usage()
{
	std::fprintf(stderr,
		"usage: fuzzle-snapshot [options] SCRIPT     (SCRIPT may be - for standard input)\n"
		"  --out DIR            folder for the PNGs (default: the current folder)\n"
		"  --size WxH           canvas size at the start (default 1280x720)\n"
		"  --clock SECONDS      pinned UTC clock in Unix seconds (default 1704067200)\n"
		"  --random V1,V2,...   scripted random values from the start\n"
		"  -SavedDir=DIR        saved folder (default: a new empty temporary folder)\n"
		"  -ConfigDir=DIR       config folder (default: a new empty temporary folder)\n"
		"  -ContentDir=DIR      content folder (default: the build's Content)\n"
		"       fuzzle-snapshot --contact-sheet OUTDIR   overview sheets of the content's art\n");
	return 2;
}

// W and H may already be overwritten when this returns false, so use them only after a true
// result.
bool ParseSize(const std::string& Text, int32& W, int32& H)
{
	// Tail catches trailing text: "1280x720" converts two items and passes, "1280x720p" converts
	// three and "1280" only one, so both fail.
	char Tail = 0;
	return std::sscanf(Text.c_str(), "%dx%d%c", &W, &H, &Tail) == 2 && W > 0 && H > 0 && W <= 16384 && H <= 16384;
}

// The art generator draws the contact sheets; it sits beside this executable.
int WriteContactSheets(const std::string& OutDir)
{
	const std::string Tool = (FPaths::ExecutableDir() + u"fuzzle-artgen").ToUtf8();
	const std::string ArtDir = (FPaths::ProjectContentDir() + u"Art").ToUtf8();
	// The argument list must end in a null pointer, and it only borrows the strings' buffers, so
	// Tool, ArtDir and OutDir have to outlive the spawn call.
	std::vector<char*> Args = {const_cast<char*>(Tool.c_str()), const_cast<char*>("--contact-sheet"),
		const_cast<char*>(ArtDir.c_str()), const_cast<char*>(OutDir.c_str()), nullptr};
	pid_t Child = 0;
	if (posix_spawn(&Child, Tool.c_str(), nullptr, nullptr, Args.data(), environ) != 0)
	{
		std::fprintf(stderr, "fuzzle-snapshot: cannot run %s (is the art generator built?)\n", Tool.c_str());
		return 1;
	}
	int Status = 0;
	// A child ended by a signal has no exit code to pass on, so it counts as a plain failure.
	if (waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status))
	{
		return 1;
	}
	return WEXITSTATUS(Status);
}

// Puts a new temporary folder on the command line under Option unless the line already
// names one. OutMade is the folder made ("" when none was needed); false when it could
// not be made.
bool UseTemporaryFolderUnlessGiven(const TCHAR* Option, const char* Prefix, FString& OutMade)
{
	OutMade = FString();
	FString Given;
	// An option given with an empty value counts as not given and gets a temporary folder too.
	if (FParse::Value(FCommandLine::Get(), Option, Given) && !Given.IsEmpty())
	{
		return true;
	}
	OutMade = MakeTemporaryFolder(Prefix);
	if (OutMade.IsEmpty())
	{
		return false;
	}
	// The new option goes in front of the existing line, quoted so that a path with spaces stays
	// one value, with a space before the rest: -SavedDir="/tmp/x" followed by the old arguments.
	FCommandLine::Set(Option + (u"\"" + OutMade + u"\" ") + FCommandLine::Get());
	return true;
}

// Standard input is read to its end as raw bytes and then decoded; that route returns true even
// for empty input, so only a file can fail here.
bool ReadScript(const std::string& Source, FString& Out)
{
	if (Source == "-")
	{
		const std::string Text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
		Out = FFileHelper::DecodeText(reinterpret_cast<const uint8*>(Text.data()), Text.size());
		return true;
	}
	return FFileHelper::LoadFileToString(Out, FString::FromUtf8(Source));
}
}

int main(int Argc, char** Argv)
{
	FCommandLine::SetFromArgs(Argc, Argv);
	std::string OutDir = ".";
	std::string ScriptSource;
	std::string ContactSheetDir;
	int32 Width = 1280;
	int32 Height = 720;
	double Clock = DefaultClock;
	std::vector<int32> RandomValues;
	for (int I = 1; I < Argc; ++I)
	{
		const std::string Arg = Argv[I];
		// An option that needs a value but comes last matches none of the value branches and ends
		// in the usage message.
		const bool bHasValue = I + 1 < Argc;
		if (Arg == "--out" && bHasValue)
		{
			OutDir = Argv[++I];
		}
		else if (Arg == "--size" && bHasValue)
		{
			if (!ParseSize(Argv[++I], Width, Height))
			{
				return Usage();
			}
		}
		else if (Arg == "--clock" && bHasValue)
		{
			const FString Value = FString::FromUtf8(Argv[++I]);
			const TCHAR* End = nullptr;
			Clock = FCString::Strtod(*Value, &End);
			// The whole text must be consumed: "12x" stops at the x, leaving End short of the end,
			// and is refused.
			if (Value.IsEmpty() || End != *Value + Value.Len())
			{
				return Usage();
			}
		}
		else if (Arg == "--random" && bHasValue)
		{
			TArray<FString> Parts;
			FString::FromUtf8(Argv[++I]).ParseIntoArray(Parts, u",");
			for (const FString& Part : Parts)
			{
				RandomValues.push_back(FCString::Atoi(*Part));
			}
		}
		else if (Arg == "--contact-sheet" && bHasValue)
		{
			ContactSheetDir = Argv[++I];
		}
		else if (Arg.size() > 1 && Arg[0] == '-' && Arg[1] != '-' && Arg.find('=') != std::string::npos)
		{
			// An engine option (-SavedDir=, -ContentDir=, ...): read from the command line.
		}
		else if (ScriptSource.empty() && (Arg == "-" || Arg[0] != '-'))
		{
			ScriptSource = Arg;
		}
		else
		{
			return Usage();
		}
	}
	// Checked only after the whole line has parsed, so a bad argument still gives the usage
	// message; a script named alongside is ignored.
	if (!ContactSheetDir.empty())
	{
		return WriteContactSheets(ContactSheetDir);
	}
	if (ScriptSource.empty())
	{
		return Usage();
	}

	FString ScriptText;
	if (!ReadScript(ScriptSource, ScriptText))
	{
		std::fprintf(stderr, "fuzzle-snapshot: cannot read %s\n", ScriptSource.c_str());
		return 1;
	}
	FSnapshotScript Script;
	FString Error;
	if (!FSnapshotScript::Parse(ScriptText, Script, Error))
	{
		std::fprintf(stderr, "fuzzle-snapshot: %s: %s\n", ScriptSource.c_str(), Error.ToUtf8().c_str());
		return 2;
	}

	// Never the player's own saves or key: without -SavedDir= or -ConfigDir= the game
	// gets an empty temporary folder for each.
	FString TemporarySaved, TemporaryConfig;
	if (!UseTemporaryFolderUnlessGiven(u"-SavedDir=", "fuzzle-snapshot-", TemporarySaved) ||
		!UseTemporaryFolderUnlessGiven(u"-ConfigDir=", "fuzzle-snapshot-config-", TemporaryConfig))
	{
		std::fprintf(stderr, "fuzzle-snapshot: cannot create a temporary folder\n");
		// The saved folder may already have been made when making the config folder failed, so it
		// is removed before leaving.
		DeleteFolderTree(TemporarySaved);
		return 1;
	}

	FRandomSource::SeedOnce(DefaultSeed);
	// Declared outside the session's block so that the pinned clock and scripted values outlast
	// the session, including its shutdown.
	FScopedClockAndRandom Determinism(Clock);
	if (!RandomValues.empty())
	{
		Determinism.ScriptRandom(RandomValues);
	}

	int Status = 0;
	{
		FTestSession Session;
		Session.SetCanvasSize(Width, Height);
		if (!Session.StartFromProjectSetting(u"/Script/Fuzzle.FuzzleGameMode"))
		{
			std::fprintf(stderr, "fuzzle-snapshot: cannot start the game mode\n");
			Status = 1;
		}
		else
		{
			FSnapshotRunner Runner;
			if (!Runner.Run(Script, Session, FString::FromUtf8(OutDir), Error))
			{
				std::fprintf(stderr, "fuzzle-snapshot: %s\n", Error.ToUtf8().c_str());
				Status = 1;
			}
			// Runs after a failed script too, so the frames written before the error are still
			// listed.
			for (const FString& Path : Runner.Written)
			{
				std::printf("%s\n", Path.ToUtf8().c_str());
			}
			Session.Stop(EEndPlayReason::Quit);
		}
	}
	DeleteFolderTree(TemporarySaved);
	DeleteFolderTree(TemporaryConfig);
	return Status;
}
