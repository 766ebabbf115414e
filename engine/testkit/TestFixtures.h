// Scoped test set-ups that put the process back as they found it:
// - FScopedClockAndRandom: a pinned UTC clock that tests set and move, and a scripted
//   random source whose draws they count;
// - FScopedCommandLine: another command line (the engine reads its options from it);
// - FScopedConfigFolder: a fresh temporary folder as the user's config folder
//   (-ConfigDir=), where the data-protection key lives;
// - FScopedSavedFolder: a fresh temporary folder as the saved directory (-SavedDir=),
//   with a config folder of its own beside it;
// - FScopedUrlLauncher: the system browser replaced by a recorder;
// - FScopedHttpTimeouts and PumpHttpUntil for tests of requests (FHttpModule::Flush
//   pumps until nothing is in flight);
// - FScopedTemporaryFolder: a fresh temporary folder, deleted with all in it however the
//   test ends.
// Every test binary linking fuzzle_test_main also runs with $XDG_CONFIG_HOME and
// $XDG_DATA_HOME in a temporary folder, so no test reaches the real user folders even
// with a command line of its own.
#pragma once

#include "engine/FString.h"

#include <functional>
#include <vector>

class FHttpModule;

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

class FScopedTemporaryFolder
{
public:
	explicit FScopedTemporaryFolder(const char* Prefix);
	// Under Base (a folder) instead of the system's temporary folder; nothing is made
	// when Base is empty.
	FScopedTemporaryFolder(const char* Prefix, const FString& Base);
	~FScopedTemporaryFolder();
	FScopedTemporaryFolder(const FScopedTemporaryFolder&) = delete;
	FScopedTemporaryFolder& operator=(const FScopedTemporaryFolder&) = delete;

	// The folder, ending in "/"; empty when it could not be made.
	const FString& GetPath() const { return Path; }

private:
	FString Path;
};

// A fresh temporary folder named on the command line by an engine option
// ("-SavedDir=", ...) for as long as it lives: put first on the line, so it wins over
// the same option already there; then the line is restored and the folder deleted with
// everything in it.
class FScopedOptionFolder
{
public:
	FScopedOptionFolder(const TCHAR* Option, const char* Prefix);
	~FScopedOptionFolder();
	FScopedOptionFolder(const FScopedOptionFolder&) = delete;
	FScopedOptionFolder& operator=(const FScopedOptionFolder&) = delete;

	// The folder, ending in "/".
	const FString& GetPath() const { return Folder.GetPath(); }
	// A file in it.
	FString File(const FString& Name) const { return Folder.GetPath() + Name; }

private:
	FScopedTemporaryFolder Folder; // deleted after the line is restored
	FString PreviousLine;
};

// The user's config folder (-ConfigDir=), where the data-protection key lives.
class FScopedConfigFolder : public FScopedOptionFolder
{
public:
	FScopedConfigFolder();
};

// The saved directory (-SavedDir=), with a config folder of its own beside it.
class FScopedSavedFolder : public FScopedOptionFolder
{
public:
	FScopedSavedFolder();

	// The config folder that came with it.
	const FScopedConfigFolder& GetConfig() const { return Config; }

private:
	FScopedConfigFolder Config;
};

// Replaces the system browser: every URL FPlatformProcess::LaunchURL would open is
// recorded (and handed to OnLaunch when set) instead. Puts xdg-open back at the end.
class FScopedUrlLauncher
{
public:
	FScopedUrlLauncher();
	~FScopedUrlLauncher();
	FScopedUrlLauncher(const FScopedUrlLauncher&) = delete;
	FScopedUrlLauncher& operator=(const FScopedUrlLauncher&) = delete;

	// The URLs opened so far, oldest first.
	const std::vector<FString>& GetLaunched() const { return Launched; }
	// Runs for every URL after it is recorded (e.g. to approve a code on a test server).
	std::function<void(const FString& Url)> OnLaunch;

private:
	std::vector<FString> Launched;
};

// Sets the time-outs of an HTTP module (default: the current one) for new requests and
// puts the previous ones back at the end.
class FScopedHttpTimeouts
{
public:
	FScopedHttpTimeouts(double ConnectSeconds, double TotalSeconds);
	FScopedHttpTimeouts(FHttpModule& Module, double ConnectSeconds, double TotalSeconds);
	~FScopedHttpTimeouts();
	FScopedHttpTimeouts(const FScopedHttpTimeouts&) = delete;
	FScopedHttpTimeouts& operator=(const FScopedHttpTimeouts&) = delete;

private:
	FHttpModule& Module;
	double PreviousConnect = 0;
	double PreviousTotal = 0;
};

// Pumps the HTTP module (default: FHttpModule::Get) until Done holds, checked after each
// pump, or MaxWallSeconds of wall time have passed. Completions run on this thread, inside
// the pumps. True when Done held.
bool PumpHttpUntil(const std::function<bool()>& Done, double MaxWallSeconds = 10.0);
bool PumpHttpUntil(FHttpModule& Module, const std::function<bool()>& Done, double MaxWallSeconds = 10.0);

// A fresh folder under the system's temporary folder, ending in "/"; empty on failure.
FString MakeTemporaryFolder(const char* Prefix);
// A folder the tests may write in that lies on another device than Near (so no hard
// link can join the two); empty when there is none.
FString OtherDeviceFolder(const FString& Near);
// Deletes a folder and everything in it; quiet when it is missing.
void DeleteFolderTree(const FString& Path);
