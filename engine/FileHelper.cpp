#include "engine/FileHelper.h"

#include "engine/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string Native(const FString& Path)
{
	return Path.ToUtf8();
}

// A file opened for reading, only when it is a regular file. The open never waits: a
// FIFO or a device at the name would block an ordinary open, and is refused here
// instead. A link is followed; the file behind it is only ever read.
int OpenRegularForReading(const std::string& Path, struct stat& OutStat)
{
	const int Fd = open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
	if (Fd < 0)
	{
		return -1;
	}
	if (fstat(Fd, &OutStat) != 0 || !S_ISREG(OutStat.st_mode))
	{
		close(Fd);
		return -1;
	}
	return Fd;
}

// One read, retried when a signal interrupts it.
ssize_t ReadSome(int Fd, char* Buffer, size_t Size)
{
	ssize_t N = 0;
	do
	{
		N = read(Fd, Buffer, Size);
	} while (N < 0 && errno == EINTR);
	return N;
}

bool WriteAll(int Fd, const uint8* Bytes, size_t Count)
{
	size_t Done = 0;
	while (Done < Count)
	{
		const ssize_t N = write(Fd, Bytes + Done, Count - Done);
		if (N < 0 && errno == EINTR)
		{
			continue;
		}
		if (N <= 0)
		{
			return false;
		}
		Done += size_t(N);
	}
	return true;
}

// The whole file, when it holds at most MaxBytes. The size is checked before anything is
// read, and again while reading, for a file that grows meanwhile.
bool ReadAll(const std::string& Path, std::string& Out, int64 MaxBytes)
{
	struct stat St{};
	const int Fd = OpenRegularForReading(Path, St);
	if (Fd < 0)
	{
		return false;
	}
	if (int64(St.st_size) > MaxBytes)
	{
		close(Fd);
		return false;
	}
	Out.clear();
	Out.reserve(size_t(St.st_size));
	char Buffer[65536];
	while (true)
	{
		const ssize_t N = ReadSome(Fd, Buffer, sizeof(Buffer));
		if (N < 0 || int64(Out.size()) + N > MaxBytes)
		{
			close(Fd);
			return false;
		}
		if (N == 0)
		{
			break;
		}
		Out.append(Buffer, size_t(N));
	}
	close(Fd);
	return true;
}

// Temporary files are named after their target, ".tmp" and random letters and digits:
// the name cannot be guessed, so no one can plant a link or a file there beforehand.
constexpr char TemporaryInfix[] = ".tmp";
constexpr int32 TemporaryRandomChars = 12;
constexpr int32 TemporaryNameAttempts = 64;
constexpr char NameAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsInNameAlphabet(char C)
{
	return C != '\0' && std::strchr(NameAlphabet, C) != nullptr;
}

// The native form of FFileHelper::IsTemporaryFileName.
bool IsTemporaryNameOf(const std::string& Name, const std::string& Target)
{
	const std::string Prefix = Target + TemporaryInfix;
	return !Target.empty() && Name.size() == Prefix.size() + size_t(TemporaryRandomChars) &&
		   Name.compare(0, Prefix.size(), Prefix) == 0 &&
		   std::all_of(Name.begin() + std::ptrdiff_t(Prefix.size()), Name.end(), IsInNameAlphabet);
}

// Random letters and digits from the system's generator; false when it has none to give.
bool RandomName(std::string& Out)
{
	unsigned char Random[TemporaryRandomChars];
	if (getrandom(Random, sizeof(Random), 0) != ssize_t(sizeof(Random)))
	{
		return false;
	}
	Out.clear();
	for (const unsigned char R : Random)
	{
		Out.push_back(NameAlphabet[R % (sizeof(NameAlphabet) - 1)]);
	}
	return true;
}

// A new, empty temporary file beside Path, created exclusively (never an existing file,
// never through a link) and readable by this user only; -1 on failure.
int CreateTemporaryBeside(const std::string& Path, std::string& OutTemp)
{
	for (int32 Attempt = 0; Attempt < TemporaryNameAttempts; ++Attempt)
	{
		std::string Suffix;
		if (!RandomName(Suffix))
		{
			return -1;
		}
		OutTemp = Path + TemporaryInfix + Suffix;
		const int Fd = open(OutTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
		if (Fd >= 0)
		{
			// The mode on the descriptor itself, whatever the umask left of it.
			if (fchmod(Fd, 0600) != 0)
			{
				close(Fd);
				unlink(OutTemp.c_str());
				return -1;
			}
			return Fd;
		}
		if (errno != EEXIST)
		{
			return -1;
		}
	}
	return -1;
}

// Moves the finished temporary file to Path. Without bReplace an existing Path is kept
// and the move fails.
bool MoveIntoPlace(const std::string& Temp, const std::string& Path, bool bReplace)
{
	if (bReplace)
	{
		return rename(Temp.c_str(), Path.c_str()) == 0;
	}
	if (renameat2(AT_FDCWD, Temp.c_str(), AT_FDCWD, Path.c_str(), RENAME_NOREPLACE) == 0)
	{
		return true;
	}
	// A file system without the exclusive rename: a hard link is exclusive too.
	if (errno != EINVAL && errno != ENOSYS)
	{
		return false;
	}
	if (link(Temp.c_str(), Path.c_str()) != 0)
	{
		return false;
	}
	unlink(Temp.c_str());
	return true;
}

// Writes a file whole so that a crash at any moment leaves the old file or the new one,
// never a part: Fill writes the content into a temporary file in the same folder (so the
// rename cannot cross devices), which is flushed to disk and then renamed over the
// target, and the folder is flushed so the rename itself is durable.
bool WriteThroughTemporary(const std::string& Path, bool bReplace, const std::function<bool(int Fd)>& Fill)
{
	const size_t Slash = Path.rfind('/');
	if (Slash != std::string::npos && Slash > 0)
	{
		IFileManager::Get().MakeDirectory(FString::FromUtf8(Path.substr(0, Slash)), true);
	}
	std::string Temp;
	const int Fd = CreateTemporaryBeside(Path, Temp);
	if (Fd < 0)
	{
		return false;
	}
	const bool bFilled = Fill(Fd) && fsync(Fd) == 0;
	if (close(Fd) != 0 || !bFilled || !MoveIntoPlace(Temp, Path, bReplace))
	{
		unlink(Temp.c_str());
		return false;
	}
	const std::string Dir = Slash == std::string::npos ? "." : (Slash == 0 ? "/" : Path.substr(0, Slash));
	const int DirFd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (DirFd >= 0)
	{
		fsync(DirFd);
		close(DirFd);
	}
	return true;
}

bool WriteAllAtomically(const std::string& Path, const uint8* Bytes, size_t Count, bool bReplace = true)
{
	return WriteThroughTemporary(Path, bReplace, [&](int Fd) { return WriteAll(Fd, Bytes, Count); });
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

bool FFileHelper::IsTemporaryFileName(const FString& Name, const FString& Target)
{
	return IsTemporaryNameOf(Native(Name), Native(Target));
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

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const FString& Filename, bool bReplace)
{
	return WriteAllAtomically(Native(Filename), Bytes.GetData(), size_t(Bytes.Num()), bReplace);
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

bool IFileManager::IsPlainFile(const FString& Filename) const
{
	struct stat St{};
	return lstat(Native(Filename).c_str(), &St) == 0 && S_ISREG(St.st_mode);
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

bool IFileManager::Copy(const FString& Dest, const FString& Src, bool bReplace)
{
	struct stat St{};
	const int In = OpenRegularForReading(Native(Src), St);
	if (In < 0)
	{
		return false;
	}
	// Streamed, so a copy of any size needs no more memory than its buffer.
	const bool bCopied = WriteThroughTemporary(Native(Dest), bReplace, [In](int Out) {
		char Buffer[65536];
		while (true)
		{
			const ssize_t N = ReadSome(In, Buffer, sizeof(Buffer));
			if (N <= 0)
			{
				return N == 0;
			}
			if (!WriteAll(Out, reinterpret_cast<const uint8*>(Buffer), size_t(N)))
			{
				return false;
			}
		}
	});
	close(In);
	return bCopied;
}

ELinkOrCopy IFileManager::LinkOrCopy(const FString& Dest, const FString& Src)
{
	const std::string From = Native(Src);
	const std::string To = Native(Dest);
	struct stat St{};
	if (stat(From.c_str(), &St) != 0 || !S_ISREG(St.st_mode))
	{
		return ELinkOrCopy::Failed;
	}
	// Exclusive as link always is; a link at Src is followed, so Dest is the file itself.
	if (linkat(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), AT_SYMLINK_FOLLOW) == 0)
	{
		return ELinkOrCopy::Linked;
	}
	if (errno == EEXIST)
	{
		return ELinkOrCopy::NameTaken;
	}
	// Only where linking cannot work at all here (a file system without hard links, a
	// file of another user under protected links, the file behind a link on another
	// device, a file with as many links as it may have) is a copy made. A full disk or a
	// read-only folder fails the copy as well, so it is not tried.
	if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK)
	{
		return ELinkOrCopy::Failed;
	}
	if (Copy(Dest, Src, false))
	{
		return ELinkOrCopy::Copied;
	}
	struct stat Taken{};
	return lstat(To.c_str(), &Taken) == 0 ? ELinkOrCopy::NameTaken : ELinkOrCopy::Failed;
}

bool IFileManager::IsSameFile(const FString& A, const FString& B) const
{
	struct stat StA{};
	struct stat StB{};
	return stat(Native(A).c_str(), &StA) == 0 && stat(Native(B).c_str(), &StB) == 0 && StA.st_dev == StB.st_dev &&
		   StA.st_ino == StB.st_ino;
}

bool IFileManager::HaveSameContents(const FString& A, const FString& B) const
{
	struct stat StA{};
	struct stat StB{};
	const int FdA = OpenRegularForReading(Native(A), StA);
	const int FdB = FdA >= 0 ? OpenRegularForReading(Native(B), StB) : -1;
	bool bSame = FdA >= 0 && FdB >= 0 && StA.st_size == StB.st_size;
	char BufferA[65536];
	char BufferB[65536];
	while (bSame)
	{
		const ssize_t N = ReadSome(FdA, BufferA, sizeof(BufferA));
		if (N <= 0)
		{
			bSame = N == 0 && ReadSome(FdB, BufferB, 1) == 0;
			break;
		}
		ssize_t Got = 0;
		while (Got < N)
		{
			const ssize_t M = ReadSome(FdB, BufferB + Got, size_t(N - Got));
			if (M <= 0)
			{
				break;
			}
			Got += M;
		}
		bSame = Got == N && std::memcmp(BufferA, BufferB, size_t(N)) == 0;
	}
	if (FdA >= 0)
	{
		close(FdA);
	}
	if (FdB >= 0)
	{
		close(FdB);
	}
	return bSame;
}

int32 IFileManager::DeleteStaleTemporaryFiles(const FString& Folder, const TArray<FString>& TargetNames,
	double MinAgeSeconds)
{
	std::vector<std::string> Targets;
	for (const FString& Target : TargetNames)
	{
		Targets.push_back(Native(Target));
	}
	DIR* Dir = opendir(Native(Folder).c_str());
	if (!Dir)
	{
		return 0;
	}
	timespec Now{};
	clock_gettime(CLOCK_REALTIME, &Now);
	const int DirFd = dirfd(Dir);
	int32 Deleted = 0;
	while (const dirent* Entry = readdir(Dir))
	{
		const std::string Name = Entry->d_name;
		if (std::none_of(Targets.begin(), Targets.end(),
				[&Name](const std::string& Target) { return IsTemporaryNameOf(Name, Target); }))
		{
			continue;
		}
		// Only our own plain files: never a link, a folder, or a file of another user.
		struct stat St{};
		if (fstatat(DirFd, Name.c_str(), &St, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(St.st_mode) ||
			St.st_uid != geteuid())
		{
			continue;
		}
		// A file written this very moment (by a second copy of the game) is left alone.
		const double Age = double(Now.tv_sec - St.st_mtim.tv_sec) + double(Now.tv_nsec - St.st_mtim.tv_nsec) * 1e-9;
		if (std::fabs(Age) >= MinAgeSeconds && unlinkat(DirFd, Name.c_str(), 0) == 0)
		{
			++Deleted;
		}
	}
	closedir(Dir);
	return Deleted;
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
