/*
 * Each scoped fixture swaps one piece of process-wide state in its constructor (the clock, the
 * random source, the command line, the URL launcher, HTTP time-outs) and undoes it in its
 * destructor. Since that state is shared, fixtures of one kind must end in the reverse order of
 * their start, as locals do. The folder fixtures build on the temporary-folder helpers at the end
 * and publish their path through the command line. The HTTP pump instead drives a module on the
 * calling thread until a condition or a deadline is met.
 */
#include "engine/testkit/TestFixtures.h"

#include "engine/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/Http.h"
#include "engine/PlatformProcess.h"
#include "engine/Random.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// At 10,000,000 ticks a second, 1.5 s gives the epoch plus 15,000,000. The epoch is added as an
// integer, so only the product is rounded; near 1.7e9 s it is about 1.7e16, where doubles step by
// 2 ticks.
int64 UnixToTicks(double UnixSeconds)
{
	return FDateTime::UnixEpochTicks + int64(std::llround(UnixSeconds * double(FDateTime::TicksPerSecond)));
}
}

FScopedClockAndRandom::FScopedClockAndRandom(double UnixSeconds)
{
	SetUnixTime(UnixSeconds);
	FRandomSource::ResetCount();
}

FScopedClockAndRandom::~FScopedClockAndRandom()
{
	FDateTime::SetUtcNowOverride(std::nullopt);
	FRandomSource::Unscript();
}

void FScopedClockAndRandom::SetUnixTime(double UnixSeconds)
{
	FDateTime::SetUtcNowOverride(UnixToTicks(UnixSeconds));
}

void FScopedClockAndRandom::Advance(double Seconds)
{
	// Only the step is converted, so a small one stays exact however late the clock stands: 0.25 s
	// adds 2,500,000 ticks.
	FDateTime::AdvanceUtcNowOverride(int64(std::llround(Seconds * double(FDateTime::TicksPerSecond))));
}

double FScopedClockAndRandom::GetUnixTime() const
{
	// Subtracting as integers first keeps the large epoch offset out of the floating-point
	// rounding.
	return double(FDateTime::UtcNow().GetTicks() - FDateTime::UnixEpochTicks) * 1e-7;
}

void FScopedClockAndRandom::ScriptRandom(std::vector<int32> Values)
{
	FRandomSource::Script(std::move(Values));
	FRandomSource::ResetCount();
}

void FScopedClockAndRandom::UnscriptRandom()
{
	FRandomSource::Unscript();
}

int64 FScopedClockAndRandom::RandomDraws() const
{
	return FRandomSource::DrawCount();
}

FScopedCommandLine::FScopedCommandLine(const FString& Line)
	: Previous(FCommandLine::Get())
{
	FCommandLine::Set(Line);
}

FScopedCommandLine::~FScopedCommandLine()
{
	FCommandLine::Set(Previous);
}

FScopedOptionFolder::FScopedOptionFolder(const TCHAR* Option, const char* Prefix)
	: Folder(Prefix), PreviousLine(FCommandLine::Get())
{
	if (GetPath().IsEmpty())
	{
		// Without it a test would write into the player's real folders.
		std::fprintf(stderr, "Cannot create a temporary folder for %s\n", FString(Option).ToUtf8().c_str());
		std::abort();
	}
	// The line becomes, say, -SavedDir="/tmp/fuzzle-saved-Ab12Cd/" and then the old line; the
	// space after the closing quote keeps the two apart.
	FCommandLine::Set(Option + (u"\"" + GetPath() + u"\" ") + PreviousLine);
}

FScopedOptionFolder::~FScopedOptionFolder()
{
	FCommandLine::Set(PreviousLine);
}

FScopedConfigFolder::FScopedConfigFolder()
	: FScopedOptionFolder(u"-ConfigDir=", "fuzzle-config-")
{
}

// The base puts -SavedDir= on the line before the Config member adds -ConfigDir= in front.
// Destruction runs backwards, so each restores exactly the line it found.
FScopedSavedFolder::FScopedSavedFolder()
	: FScopedOptionFolder(u"-SavedDir=", "fuzzle-saved-")
{
}

FScopedUrlLauncher::FScopedUrlLauncher()
{
	// The callback holds this, so the fixture must stay at its address until the destructor
	// removes it. OnLaunch is looked up at each launch and may be set after construction.
	FPlatformProcess::SetUrlLauncherForTesting([this](const FString& Url) {
		Launched.push_back(Url);
		if (OnLaunch)
		{
			OnLaunch(Url);
		}
	});
}

FScopedUrlLauncher::~FScopedUrlLauncher()
{
	FPlatformProcess::SetUrlLauncherForTesting(nullptr);
}

FScopedHttpTimeouts::FScopedHttpTimeouts(double ConnectSeconds, double TotalSeconds)
	: FScopedHttpTimeouts(FHttpModule::Get(), ConnectSeconds, TotalSeconds)
{
}

FScopedHttpTimeouts::FScopedHttpTimeouts(FHttpModule& InModule, double ConnectSeconds, double TotalSeconds)
	: Module(InModule)
{
	Module.GetTimeouts(PreviousConnect, PreviousTotal);
	Module.SetTimeouts(ConnectSeconds, TotalSeconds);
}

FScopedHttpTimeouts::~FScopedHttpTimeouts()
{
	Module.SetTimeouts(PreviousConnect, PreviousTotal);
}

bool PumpHttpUntil(const std::function<bool()>& Done, double MaxWallSeconds)
{
	return PumpHttpUntil(FHttpModule::Get(), Done, MaxWallSeconds);
}

bool PumpHttpUntil(FHttpModule& Module, const std::function<bool()>& Done, double MaxWallSeconds)
{
	constexpr double WaitSlice = 0.02; // seconds spent waiting on the sockets per pump
	// The cast is needed because a duration in fractional seconds does not convert implicitly to
	// the clock's integer ticks.
	const auto End = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
		std::chrono::duration<double>(MaxWallSeconds));
	while (true)
	{
		// Flush pumps once, then waits on the sockets for at most the slice.
		const bool bIdle = Module.Flush(WaitSlice);
		// Done is tested before the deadline, so even a limit of 0 gets one pump, and success on
		// the last pump still counts.
		if (Done())
		{
			return true;
		}
		if (std::chrono::steady_clock::now() >= End)
		{
			return false;
		}
		if (bIdle)
		{
			// Nothing in flight: whatever Done waits for comes from elsewhere (a server thread).
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}
}

FScopedTemporaryFolder::FScopedTemporaryFolder(const char* Prefix)
	: Path(MakeTemporaryFolder(Prefix))
{
}

FScopedTemporaryFolder::FScopedTemporaryFolder(const char* Prefix, const FString& Base)
{
	std::string Pattern = Base.ToUtf8() + "/" + Prefix + "XXXXXX";
	// mkdtemp rewrites the six X's in place, so Pattern then holds the real name. On failure Path
	// stays empty, which the destructor's delete ignores.
	if (!Base.IsEmpty() && mkdtemp(Pattern.data()))
	{
		Path = FString::FromUtf8(Pattern + "/");
	}
}

FScopedTemporaryFolder::~FScopedTemporaryFolder()
{
	DeleteFolderTree(Path);
}

FString MakeTemporaryFolder(const char* Prefix)
{
	std::error_code Error;
	const std::filesystem::path Base = std::filesystem::temp_directory_path(Error);
	std::string Pattern = ((Error ? std::filesystem::path("/tmp") : Base) / (std::string(Prefix) + "XXXXXX")).string();
	if (!mkdtemp(Pattern.data()))
	{
		return FString();
	}
	return FString::FromUtf8(Pattern + "/");
}

FString OtherDeviceFolder(const FString& Near)
{
	struct stat Here{};
	if (stat(Near.ToUtf8().c_str(), &Here) != 0)
	{
		return FString();
	}
	// Memory-backed folders are a file system of their own wherever the tests run.
	for (const char* Candidate : {"/dev/shm", "/run/user", "/tmp", "/var/tmp"})
	{
		struct stat There{};
		// Differing st_dev values mean different file systems; the first writable candidate wins.
		// Near itself must exist, or no comparison is possible.
		if (stat(Candidate, &There) == 0 && S_ISDIR(There.st_mode) && There.st_dev != Here.st_dev &&
			access(Candidate, W_OK) == 0)
		{
			return FString::FromUtf8(Candidate);
		}
	}
	return FString();
}

void DeleteFolderTree(const FString& Path)
{
	if (Path.IsEmpty())
	{
		return;
	}
	// The error_code overload reports failures without throwing, which matters because destructors
	// call this. Symbolic links inside are removed themselves, not followed.
	std::error_code Ignored;
	std::filesystem::remove_all(std::filesystem::path(Path.ToUtf8()), Ignored);
}
