#include "engine/FileSafety.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Closes the descriptor however the read ends.
struct FOpenFile
{
	int Fd = -1;
	~FOpenFile()
	{
		if (Fd >= 0)
		{
			close(Fd);
		}
	}
};
}

bool FFileSafety::LoadOwnFile(const FString& Path, int64 MaxBytes, TArray<uint8>& OutBytes)
{
	OutBytes.Empty();
	if (Path.IsEmpty() || Path.Contains(FString(u"\0", 1)))
	{
		return false;
	}
	// O_NOFOLLOW refuses a link; O_NONBLOCK keeps a FIFO planted under the name from
	// blocking the open (it is then refused as not regular).
	FOpenFile File;
	File.Fd = open(Path.ToUtf8().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (File.Fd < 0)
	{
		return false;
	}
	struct stat Info{};
	if (fstat(File.Fd, &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_uid != geteuid() ||
		(Info.st_mode & (S_IWGRP | S_IWOTH)) != 0 || Info.st_size < 0 || Info.st_size > MaxBytes)
	{
		return false;
	}
	TArray<uint8> Bytes;
	Bytes.SetNum(int32(Info.st_size));
	int64 Done = 0;
	while (Done < Info.st_size)
	{
		const ssize_t Got = read(File.Fd, Bytes.GetData() + Done, size_t(Info.st_size - Done));
		if (Got < 0 && errno == EINTR)
		{
			continue;
		}
		if (Got <= 0)
		{
			// Shorter than it said, or unreadable: not what was checked.
			return false;
		}
		Done += Got;
	}
	OutBytes = std::move(Bytes);
	return true;
}
