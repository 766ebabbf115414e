#include "engine/Paths.h"

#include "engine/App.h"
#include "engine/CommandLine.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The installed data folder (Content/, Config/) as seen from the installed executable's
// folder: relative, so an installed tree can move as a whole.
#ifndef PROJECT_DATA_DIR_FROM_BINARY
#define PROJECT_DATA_DIR_FROM_BINARY "../share/game"
#endif

namespace
{
FString WithSlash(FString Dir)
{
	// An empty folder stays empty, since adding a slash would turn it into the root.
	if (!Dir.IsEmpty() && !Dir.EndsWith(u"/"))
	{
		Dir += u"/";
	}
	return Dir;
}

// $HOME, else the user's home folder in the password database. Never a shared folder
// such as /tmp, where another user could plant files first; with no home at all, the
// folder no one has (writes into it fail and say so).
std::string HomeDir()
{
	if (const char* Home = std::getenv("HOME"); Home && Home[0])
	{
		return Home;
	}
	long Size = sysconf(_SC_GETPW_R_SIZE_MAX);
	std::vector<char> Buffer(Size > 0 ? size_t(Size) : size_t(16384));
	passwd Entry{};
	passwd* Found = nullptr;
	if (getpwuid_r(getuid(), &Entry, Buffer.data(), Buffer.size(), &Found) == 0 && Found && Found->pw_dir &&
		Found->pw_dir[0] == '/')
	{
		return Found->pw_dir;
	}
	return "/nonexistent";
}

// An absolute $NAME, else the home folder joined with Fallback (both ending in "/").
FString XdgBaseDir(const char* Name, const TCHAR* Fallback)
{
	if (const char* Xdg = std::getenv(Name); Xdg && Xdg[0] == '/')
	{
		return WithSlash(FString::FromUtf8(Xdg));
	}
	return WithSlash(FString::FromUtf8(HomeDir())) + Fallback;
}

// The folder a command-line option names (ending in "/"); false when the option is
// missing or empty.
bool FolderOption(const TCHAR* Option, FString& OutDir)
{
	FString Value;
	if (!FParse::Value(FCommandLine::Get(), Option, Value) || Value.IsEmpty())
	{
		return false;
	}
	OutDir = WithSlash(Value);
	return true;
}

bool IsDirectory(const FString& Path)
{
	struct stat St{};
	return stat(Path.ToUtf8().c_str(), &St) == 0 && S_ISDIR(St.st_mode);
}
}

FString FPaths::ExecutableDir()
{
	static const FString Dir = [] {
		char Buffer[4096];
		// readlink writes no terminating zero, so one byte is held back for it.
		const ssize_t N = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		if (N <= 0)
		{
			return FString(u"./");
		}
		Buffer[N] = 0;
		std::string Path(Buffer);
		const size_t Slash = Path.rfind('/');
		return FString::FromUtf8(Slash == std::string::npos ? "./" : Path.substr(0, Slash + 1));
	}();
	return Dir;
}

FString FPaths::ProjectDir()
{
	static const FString Dir = [] {
		const bool bBuildTree = IsDirectory(ExecutableDir() + u"Config/") || IsDirectory(ExecutableDir() + u"Content/");
		const std::string Installed = (ExecutableDir() + FString::FromUtf8(PROJECT_DATA_DIR_FROM_BINARY)).ToUtf8();
		char Resolved[PATH_MAX];
		if (bBuildTree || !realpath(Installed.c_str(), Resolved) || !IsDirectory(FString::FromUtf8(Resolved)))
		{
			return ExecutableDir();
		}
		return WithSlash(FString::FromUtf8(Resolved));
	}();
	return Dir;
}

FString FPaths::ProjectContentDir()
{
	if (FString Dir; FolderOption(u"-ContentDir=", Dir))
	{
		return Dir;
	}
	return ProjectDir() + u"Content/";
}

FString FPaths::ProjectSavedDir()
{
	if (FString Dir; FolderOption(u"-SavedDir=", Dir))
	{
		return Dir;
	}
	return XdgBaseDir("XDG_DATA_HOME", u".local/share/") + FApp::GetProjectName() + u"/Saved/";
}

FString FPaths::UserConfigDir()
{
	if (FString Dir; FolderOption(u"-ConfigDir=", Dir))
	{
		return Dir;
	}
	return XdgBaseDir("XDG_CONFIG_HOME", u".config/") + FApp::GetProjectName() + u"/";
}

FString FPaths::Combine(const FString& A, const FString& B)
{
	// Without this early return, joining "" and "b" would give the absolute path "/b".
	if (A.IsEmpty())
	{
		return B;
	}
	if (B.IsEmpty())
	{
		return A;
	}
	FString Left = A;
	// All slashes at the seam are stripped: "a//" and "/b" give "a/b". An A of "/" shrinks to
	// nothing and the joining slash restores the root.
	while (Left.EndsWith(u"/"))
	{
		Left.RemoveFromEnd(1);
	}
	FString Right = B;
	while (Right.StartsWith(u"/"))
	{
		Right = Right.Mid(1);
	}
	return Left + u"/" + Right;
}

FString FPaths::GetBaseFilename(const FString& Path)
{
	FString Name = Path;
	for (int32 I = Name.Len() - 1; I >= 0; --I)
	{
		if (Name[I] == u'/' || Name[I] == u'\\')
		{
			Name = Name.Mid(I + 1);
			break;
		}
	}
	// Stops before index 0, so ".profile" keeps its whole name; only the last extension goes, as
	// in "a.tar.gz" to "a.tar".
	for (int32 I = Name.Len() - 1; I > 0; --I)
	{
		if (Name[I] == u'.')
		{
			return Name.Left(I);
		}
	}
	return Name;
}

FString FPaths::GetPath(const FString& Path)
{
	for (int32 I = Path.Len() - 1; I >= 0; --I)
	{
		if (Path[I] == u'/')
		{
			return Path.Left(I);
		}
	}
	return FString();
}
