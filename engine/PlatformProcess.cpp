// Platform name and the system browser. The browser is started as xdg-open's grandchild
// (a double fork): the intermediate child exits at once and is reaped here, so nothing
// is waited on for long, no zombie is left, and no SIGCHLD handling of anyone else's is
// touched. Between fork and exec only async-signal-safe calls are made; everything the
// child needs (the program's path, the arguments) is prepared before forking.
#include "engine/PlatformProcess.h"

#include "engine/Url.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr int32 MaxLaunchUrlLength = 2048; // characters
constexpr const char* BrowserOpener = "xdg-open";
constexpr const char* DefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

std::mutex& LauncherMutex()
{
	static std::mutex Mutex;
	return Mutex;
}

std::function<void(const FString&)>& TestLauncher()
{
	static std::function<void(const FString&)> Launcher;
	return Launcher;
}

// The first executable regular file of that name in a PATH folder ("" when none).
// Empty and relative PATH entries are skipped: the current folder is never searched.
std::string FindOnPath(const char* Name)
{
	const char* Path = std::getenv("PATH");
	const std::string Folders = Path && Path[0] ? Path : DefaultSearchPath;
	size_t Start = 0;
	while (Start <= Folders.size())
	{
		size_t End = Folders.find(':', Start);
		if (End == std::string::npos)
		{
			End = Folders.size();
		}
		const std::string Folder = Folders.substr(Start, End - Start);
		if (!Folder.empty() && Folder[0] == '/')
		{
			const std::string Candidate = Folder + "/" + Name;
			struct stat St{};
			if (stat(Candidate.c_str(), &St) == 0 && S_ISREG(St.st_mode) && access(Candidate.c_str(), X_OK) == 0)
			{
				return Candidate;
			}
		}
		Start = End + 1;
	}
	return std::string();
}

// Every descriptor but standard input, output and error is closed in the child, so the
// browser holds none of the game's files or sockets (libcurl's wake-up pairs among them).
// Async-signal-safe: close_range, or close over the table's size read before the fork.
void CloseInheritedDescriptors(int TableSize)
{
	if (close_range(3, ~0U, 0) == 0)
	{
		return;
	}
	for (int Fd = 3; Fd < TableSize; ++Fd)
	{
		close(Fd);
	}
}

void StartDetached(const std::string& Program, const std::string& Argument)
{
	const long OpenMax = sysconf(_SC_OPEN_MAX);
	const int TableSize = OpenMax > 0 && OpenMax < (1L << 20) ? int(OpenMax) : (1 << 20);
	char* Argv[] = {const_cast<char*>(BrowserOpener), const_cast<char*>(Argument.c_str()), nullptr};
	// No signal handler of this process may run in the children before exec.
	sigset_t All, Previous;
	sigfillset(&All);
	pthread_sigmask(SIG_SETMASK, &All, &Previous);
	const pid_t Child = fork();
	if (Child == 0)
	{
		if (fork() == 0)
		{
			setsid(); // the browser is not part of the game's session or terminal
			CloseInheritedDescriptors(TableSize);
			signal(SIGPIPE, SIG_DFL);
			sigprocmask(SIG_SETMASK, &Previous, nullptr);
			execve(Program.c_str(), Argv, environ);
			_exit(127);
		}
		_exit(0);
	}
	pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
	if (Child > 0)
	{
		// The intermediate child exits at once; reaping it is the only wait.
		int Status = 0;
		while (waitpid(Child, &Status, 0) < 0 && errno == EINTR)
		{
		}
	}
}
}

const TCHAR* FPlatformProperties::PlatformName()
{
	return u"Linux";
}

bool FPlatformProcess::IsLaunchableUrl(const FString& Url)
{
	FUrl Parsed;
	return Url.Len() <= MaxLaunchUrlLength && FUrl::Parse(Url, Parsed) && !Parsed.bHasUserInfo &&
		   Parsed.IsSecureOrLoopback();
}

void FPlatformProcess::LaunchURL(const FString& Text, const TCHAR* Parms, FString* Error)
{
	if (!IsLaunchableUrl(Text))
	{
		return;
	}
	std::function<void(const FString&)> Launcher;
	{
		std::lock_guard<std::mutex> Lock(LauncherMutex());
		Launcher = TestLauncher();
	}
	if (Launcher)
	{
		Launcher(Text);
		return;
	}
	const std::string Program = FindOnPath(BrowserOpener);
	if (!Program.empty())
	{
		StartDetached(Program, Text.ToUtf8());
	}
}

void FPlatformProcess::SetUrlLauncherForTesting(std::function<void(const FString& Url)> Launcher)
{
	std::lock_guard<std::mutex> Lock(LauncherMutex());
	TestLauncher() = std::move(Launcher);
}
