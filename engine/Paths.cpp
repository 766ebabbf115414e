/*
 * Works out where content, saved data and configuration live, and splits and joins path text. Each
 * project folder tries its command-line option first and only then a default built from the
 * executable's place or the user's environment. Folder results get their closing slash here, so
 * callers can append a name directly. Nothing in this code creates a folder.
 */
#include "engine/Paths.h"

#include "engine/App.h"
#include "engine/CommandLine.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef PROJECT_SOURCE_TREE
#define PROJECT_SOURCE_TREE "."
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

// An absolute $NAME, else $HOME joined with Fallback (both ending in "/").
FString XdgBaseDir(const char* Name, const TCHAR* Fallback)
{
	// A relative value is ignored, so the result doesn't depend on the current folder.
	if (const char* Xdg = std::getenv(Name); Xdg && Xdg[0] == '/')
	{
		return WithSlash(FString::FromUtf8(Xdg));
	}
	const char* Home = std::getenv("HOME");
	return WithSlash(FString::FromUtf8(Home && Home[0] ? Home : "/tmp")) + Fallback;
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

FString FPaths::ProjectContentDir()
{
	if (FString Dir; FolderOption(u"-ContentDir=", Dir))
	{
		return Dir;
	}
	// The option above is taken without checking the disk, while this candidate must exist as a
	// directory to win over the source tree.
	const FString BesideExe = ExecutableDir() + u"Content/";
	if (IsDirectory(BesideExe))
	{
		return BesideExe;
	}
	return WithSlash(FString::FromUtf8(PROJECT_SOURCE_TREE)) + u"Content/";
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
