// The whole command line as one string, the engine's parameter-value lookup, and the
// options a program reads, for its --help and for refusing the ones it does not know.
#pragma once

#include "engine/Containers.h"
#include "engine/FString.h"

// One option a program reads. Name is matched as a whole argument, case ignored, with
// or without leading dashes: "SavedDir=" takes a value ("-SavedDir=/tmp/x"), "help" is a
// switch ("--help").
struct FCommandLineOption
{
	const TCHAR* Name;
	const TCHAR* ValueName; // what the value is, for the help ("DIR"); null for a switch
	const TCHAR* Help;      // one line
};

struct FCommandLine
{
	static void Set(const FString& Line);
	static const FString& Get();
	// Builds the line from argv, quoting arguments that hold white space.
	static void SetFromArgs(int Argc, const char* const* Argv);

	// The options the engine itself reads: -SavedDir=, -ConfigDir=, -ContentDir=.
	static const TArray<FCommandLineOption>& EngineOptions();
	// Whether the argument is this option (see FCommandLineOption).
	static bool Matches(const FString& Argument, const FCommandLineOption& Option);
	// The first of argv[1..] that is none of Known; empty when every argument is known.
	static FString FindUnknownArgument(int Argc, const char* const* Argv, const TArray<FCommandLineOption>& Known);
};

struct FParse
{
	// Finds Match (ignoring case, and ignoring the leading dashes of both) at the start of
	// an argument of Stream and reads the value after it: a quoted value up to its closing
	// quote, otherwise up to white space, "," or ")". An argument is a run of the line
	// between white space outside quotes, so "-MySavedDir=" is not "-SavedDir=", nor is
	// text inside another argument's quoted value.
	static bool Value(const FString& Stream, const FString& Match, FString& OutValue);
	// True when Stream holds Match as a whole switch ("-Name" or "Name"), ignoring case.
	static bool Param(const FString& Stream, const FString& Match);
};
