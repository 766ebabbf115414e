#include "engine/FileHelper.h"

#include "engine/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Native(const FString& Path)
{
	return Path.ToUtf8();
}

// The whole file, when it holds at most MaxBytes. The size is checked before anything is
// read, and again while reading, for a file that grows meanwhile.
bool ReadAll(const std::string& Path, std::string& Out, int64 MaxBytes)
{
	const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
	if (Fd < 0)
	{
		return false;
	}
	struct stat St{};
	if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || int64(St.st_size) > MaxBytes)
	{
		close(Fd);
		return false;
	}
	Out.clear();
	Out.reserve(size_t(St.st_size));
	char Buffer[65536];
	while (true)
	{
		const ssize_t N = read(Fd, Buffer, sizeof(Buffer));
		if (N < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			close(Fd);
			return false;
		}
		if (N == 0)
		{
			break;
		}
		if (int64(Out.size()) + N > MaxBytes)
		{
			close(Fd);
			return false;
		}
		Out.append(Buffer, size_t(N));
	}
	close(Fd);
	return true;
}

bool WriteAllAtomically(const std::string& Path, const uint8* Bytes, size_t Count)
{
	const size_t Slash = Path.rfind('/');
	if (Slash != std::string::npos && Slash > 0)
	{
		IFileManager::Get().MakeDirectory(FString::FromUtf8(Path.substr(0, Slash)), true);
	}
	// The temporary file lives in the same folder so that the rename cannot cross devices.
	std::string Temp = Path + ".tmp" + std::to_string(getpid());
	const int Fd = open(Temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
	if (Fd < 0)
	{
		return false;
	}
	size_t Done = 0;
	while (Done < Count)
	{
		const ssize_t N = write(Fd, Bytes + Done, Count - Done);
		if (N < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			close(Fd);
			unlink(Temp.c_str());
			return false;
		}
		Done += size_t(N);
	}
	if (fsync(Fd) != 0)
	{
		close(Fd);
		unlink(Temp.c_str());
		return false;
	}
	if (close(Fd) != 0 || rename(Temp.c_str(), Path.c_str()) != 0)
	{
		unlink(Temp.c_str());
		return false;
	}
	// Make the rename itself durable.
	const std::string Dir = Slash == std::string::npos ? "." : (Slash == 0 ? "/" : Path.substr(0, Slash));
	const int DirFd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (DirFd >= 0)
	{
		fsync(DirFd);
		close(DirFd);
	}
	return true;
}
}

FString FFileHelper::DecodeText(const uint8* Bytes, size_t Count)
{
	if (Count >= 2 && Bytes[0] == 0xFF && Bytes[1] == 0xFE)
	{
		std::u16string Out;
		for (size_t I = 2; I + 1 < Count; I += 2)
		{
			Out.push_back(char16_t(Bytes[I] | (Bytes[I + 1] << 8)));
		}
		return FString(std::move(Out));
	}
	if (Count >= 2 && Bytes[0] == 0xFE && Bytes[1] == 0xFF)
	{
		std::u16string Out;
		for (size_t I = 2; I + 1 < Count; I += 2)
		{
			Out.push_back(char16_t((Bytes[I] << 8) | Bytes[I + 1]));
		}
		return FString(std::move(Out));
	}
	size_t Start = 0;
	if (Count >= 3 && Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF)
	{
		Start = 3;
	}
	return FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Bytes) + Start, Count - Start));
}

bool FFileHelper::LoadFileToString(FString& Result, const FString& Filename, int64 MaxBytes)
{
	std::string Bytes;
	if (!ReadAll(Native(Filename), Bytes, std::min(MaxBytes, MaxReadBytes)))
	{
		return false;
	}
	Result = DecodeText(reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size());
	return true;
}

TArray<uint8> FFileHelper::EncodeAutomatic(const FString& Text)
{
	TArray<uint8> Out;
	if (Text.IsPureAnsi())
	{
		Out.SetNum(Text.Len());
		for (int32 I = 0; I < Text.Len(); ++I)
		{
			Out[I] = uint8(Text[I]);
		}
		return Out;
	}
	Out.SetNum(2 + 2 * Text.Len());
	Out[0] = 0xFF;
	Out[1] = 0xFE;
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		Out[2 + 2 * I] = uint8(Text[I] & 0xFF);
		Out[3 + 2 * I] = uint8(Text[I] >> 8);
	}
	return Out;
}

bool FFileHelper::SaveStringToFile(const FString& Text, const FString& Filename)
{
	const TArray<uint8> Bytes = EncodeAutomatic(Text);
	return WriteAllAtomically(Native(Filename), Bytes.GetData(), size_t(Bytes.Num()));
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const FString& Filename, int64 MaxBytes)
{
	std::string Bytes;
	if (!ReadAll(Native(Filename), Bytes, std::min(MaxBytes, MaxReadBytes)))
	{
		return false;
	}
	Result.SetNum(int32(Bytes.size()));
	if (!Bytes.empty())
	{
		std::memcpy(Result.GetData(), Bytes.data(), Bytes.size());
	}
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Filename)
{
	return WriteAllAtomically(Native(Filename), Bytes.GetData(), size_t(Bytes.Num()));
}

IFileManager& IFileManager::Get()
{
	static IFileManager Instance;
	return Instance;
}

bool IFileManager::FileExists(const FString& Filename) const
{
	struct stat St{};
	return stat(Native(Filename).c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

FFileStatData IFileManager::GetStatData(const FString& Filename) const
{
	FFileStatData Out;
	struct stat St{};
	if (stat(Native(Filename).c_str(), &St) != 0)
	{
		return Out;
	}
	constexpr int64 NanosecondsPerTick = 100;
	Out.ModificationTime = FDateTime(FDateTime::UnixEpochTicks + int64(St.st_mtim.tv_sec) * FDateTime::TicksPerSecond +
									 int64(St.st_mtim.tv_nsec) / NanosecondsPerTick);
	Out.FileSize = int64(St.st_size);
	Out.bIsDirectory = S_ISDIR(St.st_mode);
	Out.bIsValid = true;
	return Out;
}

bool IFileManager::Delete(const FString& Filename, bool bRequireExists, bool bEvenReadOnly, bool bQuiet)
{
	const std::string Path = Native(Filename);
	struct stat St{};
	if (lstat(Path.c_str(), &St) != 0)
	{
		return !bRequireExists;
	}
	if (!bEvenReadOnly && (St.st_mode & S_IWUSR) == 0)
	{
		return false;
	}
	// unlink ignores the file's own mode: a read-only file goes as well.
	return unlink(Path.c_str()) == 0;
}

bool IFileManager::Copy(const FString& Dest, const FString& Src)
{
	std::string Bytes;
	if (!ReadAll(Native(Src), Bytes, FFileHelper::MaxReadBytes))
	{
		return false;
	}
	return WriteAllAtomically(Native(Dest), reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size());
}

bool IFileManager::MakeDirectory(const FString& Path, bool bTree)
{
	std::string P = Native(Path);
	while (P.size() > 1 && P.back() == '/')
	{
		P.pop_back();
	}
	if (P.empty())
	{
		return false;
	}
	struct stat St{};
	if (stat(P.c_str(), &St) == 0)
	{
		return S_ISDIR(St.st_mode);
	}
	if (bTree)
	{
		const size_t Slash = P.rfind('/');
		if (Slash != std::string::npos && Slash > 0)
		{
			MakeDirectory(FString::FromUtf8(P.substr(0, Slash)), true);
		}
	}
	// Private to the user: the saved folder holds the sign-in.
	return mkdir(P.c_str(), 0700) == 0 || errno == EEXIST;
}
