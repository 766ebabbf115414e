// The whole command line as one string, and the engine's parameter-value lookup.
#pragma once

#include "engine/FString.h"

struct FCommandLine
{
	static void Set(const FString& Line);
	static const FString& Get();
	// Builds the line from argv, quoting arguments that hold white space.
	static void SetFromArgs(int Argc, const char* const* Argv);
};

struct FParse
{
	// Finds Match (ignoring case) anywhere in Stream and reads the value after it: a
	// quoted value up to its closing quote, otherwise up to white space, "," or ")".
	static bool Value(const FString& Stream, const FString& Match, FString& OutValue);
	// True when Stream holds Match as a whole switch ("-Name" or "Name"), ignoring case.
	static bool Param(const FString& Stream, const FString& Match);
};
