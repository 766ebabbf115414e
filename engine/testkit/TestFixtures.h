// Scoped test set-ups that put the process back as they found it:
// - FScopedClockAndRandom: a pinned UTC clock that tests set and move, and a scripted
//   random source whose draws they count;
// - FScopedCommandLine: another command line (the engine reads its options from it);
// - FScopedSavedFolder: a fresh temporary folder as the saved directory (-SavedDir=);
// - FScopedTemporaryFolder: a fresh temporary folder, deleted with all in it however the
//   test ends.
#pragma once

#include "engine/FString.h"

#include <vector>

class FScopedClockAndRandom
{
public:
	// Pins FDateTime::UtcNow to this Unix time (seconds, may have a fraction).
	explicit FScopedClockAndRandom(double UnixSeconds = 1.7e9);
	// Back to the real clock and the C generator.
	~FScopedClockAndRandom();
	FScopedClockAndRandom(const FScopedClockAndRandom&) = delete;
	FScopedClockAndRandom& operator=(const FScopedClockAndRandom&) = delete;

	void SetUnixTime(double UnixSeconds);
	void Advance(double Seconds);
	double GetUnixTime() const;

	// FMath::Rand returns these values in order, then the last one again; the draw count
	// restarts at 0.
	void ScriptRandom(std::vector<int32> Values);
	void UnscriptRandom();
	int64 RandomDraws() const;
};

class FScopedCommandLine
{
public:
	explicit FScopedCommandLine(const FString& Line);
	~FScopedCommandLine();
	FScopedCommandLine(const FScopedCommandLine&) = delete;
	FScopedCommandLine& operator=(const FScopedCommandLine&) = delete;

private:
	FString Previous;
};

class FScopedSavedFolder
{
public:
	// Creates the folder and adds -SavedDir=<folder>/ to the command line.
	FScopedSavedFolder();
	// Restores the command line and deletes the folder with everything in it.
	~FScopedSavedFolder();
	FScopedSavedFolder(const FScopedSavedFolder&) = delete;
	FScopedSavedFolder& operator=(const FScopedSavedFolder&) = delete;

	// The folder, ending in "/".
	const FString& GetPath() const { return Path; }
	// A file in it.
	FString File(const FString& Name) const { return Path + Name; }

private:
	FString Path;
	FString PreviousLine;
};

class FScopedTemporaryFolder
{
public:
	explicit FScopedTemporaryFolder(const char* Prefix);
	~FScopedTemporaryFolder();
	FScopedTemporaryFolder(const FScopedTemporaryFolder&) = delete;
	FScopedTemporaryFolder& operator=(const FScopedTemporaryFolder&) = delete;

	// The folder, ending in "/"; empty when it could not be made.
	const FString& GetPath() const { return Path; }

private:
	FString Path;
};

// A fresh folder under the system's temporary folder, ending in "/"; empty on failure.
FString MakeTemporaryFolder(const char* Prefix);
// Deletes a folder and everything in it; quiet when it is missing.
void DeleteFolderTree(const FString& Path);
