#include "engine/testkit/TestFixtures.h"

#include "engine/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/Random.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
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
	FDateTime::AdvanceUtcNowOverride(int64(std::llround(Seconds * double(FDateTime::TicksPerSecond))));
}

double FScopedClockAndRandom::GetUnixTime() const
{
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

FScopedSavedFolder::FScopedSavedFolder()
	: Path(MakeTemporaryFolder("saved-")), PreviousLine(FCommandLine::Get())
{
	if (Path.IsEmpty())
	{
		// Without it the game would write into the player's real saved folder.
		std::fprintf(stderr, "Cannot create a temporary saved folder\n");
		std::abort();
	}
	// First on the line, so it wins over any -SavedDir= already there.
	FCommandLine::Set(u"-SavedDir=\"" + Path + u"\" " + PreviousLine);
}

FScopedSavedFolder::~FScopedSavedFolder()
{
	FCommandLine::Set(PreviousLine);
	DeleteFolderTree(Path);
}

FScopedTemporaryFolder::FScopedTemporaryFolder(const char* Prefix)
	: Path(MakeTemporaryFolder(Prefix))
{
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

void DeleteFolderTree(const FString& Path)
{
	if (Path.IsEmpty())
	{
		return;
	}
	std::error_code Ignored;
	std::filesystem::remove_all(std::filesystem::path(Path.ToUtf8()), Ignored);
}
