// Per-user data protection: an XChaCha20-Poly1305 seal under a key file of our own.
//
// Sealed bytes: 1 format byte, the 24-byte random nonce, then the ciphertext with its
// 16-byte tag. The associated data is the format byte followed by the caller's context,
// so neither can be swapped without the seal failing.
//
// The key file is the real barrier against other local users, so it is trusted only as
// a regular file of this user, without group or other permission bits, of exactly the
// key's size, in a folder of this user (followed when the config folder is a link). A
// new key goes through the file writer's private 0600 temporary file and is then moved
// under the key's name, so no process ever reads half a key: a missing key is created
// only if still missing (when another process got there first, its key is then used),
// an untrusted one is replaced.
#include "engine/DataProtection.h"

#include "engine/FileHelper.h"
#include "engine/Paths.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr uint8 SealFormat = 1; // the layout above
constexpr size_t KeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t TagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr const TCHAR* KeyFileName = u"DataProtection.key";
constexpr int32 KeyAttempts = 3; // reads of the key file, around writing a new one
// A temporary key file this old was left by a write that was killed.
constexpr double StaleTemporarySeconds = 60.0;
static_assert(KeyBytes == 32);

bool InitSodium()
{
	static const bool bReady = sodium_init() >= 0;
	return bReady;
}

// The key, wiped when it goes out of scope.
struct FKey
{
	uint8 Bytes[KeyBytes] = {};
	~FKey() { sodium_memzero(Bytes, sizeof(Bytes)); }
};

enum class EKeyFile : uint8
{
	Good,
	Missing,
	Untrusted,
};

// The config folder, resolved through any link (a config folder kept elsewhere and
// linked in is common), into OutFolder without a trailing "/". A missing folder is made,
// private (0700) as the file manager makes folders; an existing one is used as it is,
// whatever its mode (it may be $HOME, or a shared folder with setgid or sticky bits):
// the key file's own mode keeps the key private. False when the resolved path is not a
// folder of this user: then no key is kept at all.
bool PrepareKeyFolder(const std::string& Folder, std::string& OutFolder)
{
	struct stat St{};
	if (stat(Folder.c_str(), &St) != 0)
	{
		if (errno != ENOENT)
		{
			return false;
		}
		IFileManager::Get().MakeDirectory(FString::FromUtf8(Folder), true);
	}
	char* Resolved = realpath(Folder.c_str(), nullptr);
	if (!Resolved)
	{
		return false;
	}
	OutFolder = Resolved;
	std::free(Resolved);
	const int Fd = open(OutFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (Fd < 0)
	{
		return false;
	}
	const bool bOurs = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode) && St.st_uid == geteuid();
	close(Fd);
	return bOurs;
}

void DeleteStaleKeyTemporaries(const FString& Folder)
{
	IFileManager::Get().DeleteStaleTemporaryFiles(Folder, {KeyFileName}, StaleTemporarySeconds);
}

EKeyFile ReadKeyFile(const std::string& Path, FKey& Key)
{
	// Non-blocking so a FIFO put in its place cannot stall the game.
	const int Fd = open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (Fd < 0)
	{
		return errno == ENOENT ? EKeyFile::Missing : EKeyFile::Untrusted;
	}
	struct stat St{};
	bool bGood = fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && St.st_uid == geteuid() && (St.st_mode & 077) == 0 &&
				 St.st_size == off_t(KeyBytes);
	size_t Done = 0;
	while (bGood && Done < KeyBytes)
	{
		const ssize_t N = read(Fd, Key.Bytes + Done, KeyBytes - Done);
		if (N < 0 && errno == EINTR)
		{
			continue;
		}
		bGood = N > 0;
		Done += bGood ? size_t(N) : 0;
	}
	close(Fd);
	return bGood ? EKeyFile::Good : EKeyFile::Untrusted;
}

// Writes a fresh random key; the file writer publishes it whole and the user's alone.
void WriteNewKey(const std::string& Path, bool bReplace)
{
	TArray<uint8> Fresh;
	Fresh.SetNum(int32(KeyBytes));
	randombytes_buf(Fresh.GetData(), KeyBytes);
	FFileHelper::SaveArrayToFile(Fresh, FString::FromUtf8(Path), bReplace);
	sodium_memzero(Fresh.GetData(), KeyBytes);
}

// The user's key: read, or made when missing, or made anew when the file is not to be
// trusted. False when none can be had.
bool LoadOrCreateKey(FKey& Key)
{
	if (!InitSodium())
	{
		return false;
	}
	std::string Folder = FPaths::UserConfigDir().ToUtf8();
	while (Folder.size() > 1 && Folder.back() == '/')
	{
		Folder.pop_back();
	}
	std::string Resolved;
	if (!PrepareKeyFolder(Folder, Resolved))
	{
		return false;
	}
	// What killed key writes left behind goes first.
	const FString ResolvedDir = FString::FromUtf8(Resolved + "/");
	DeleteStaleKeyTemporaries(ResolvedDir);
	const std::string Path = (ResolvedDir + KeyFileName).ToUtf8();
	for (int32 Attempt = 0; Attempt < KeyAttempts; ++Attempt)
	{
		const EKeyFile State = ReadKeyFile(Path, Key);
		if (State == EKeyFile::Good)
		{
			return true;
		}
		// Read back what was published, which may be another process's key.
		WriteNewKey(Path, State == EKeyFile::Untrusted);
	}
	return false;
}

std::vector<uint8> AssociatedData(const TArray<uint8>& Context)
{
	std::vector<uint8> Out(size_t(Context.Num()) + 1);
	Out[0] = SealFormat;
	std::copy(Context.begin(), Context.end(), Out.begin() + 1);
	return Out;
}
}

void FPlatformDataProtection::DeleteStaleTemporaryFiles()
{
	DeleteStaleKeyTemporaries(FPaths::UserConfigDir());
}

bool FPlatformDataProtection::CanKeepKey()
{
	FKey Key;
	return LoadOrCreateKey(Key);
}

bool FPlatformDataProtection::Protect(const TArray<uint8>& Plain, const TArray<uint8>& Context, TArray<uint8>& OutSealed)
{
	if (&Plain == &OutSealed || &Context == &OutSealed)
	{
		const TArray<uint8> PlainCopy = Plain, ContextCopy = Context;
		return Protect(PlainCopy, ContextCopy, OutSealed);
	}
	OutSealed.Empty();
	FKey Key;
	if (!LoadOrCreateKey(Key))
	{
		return false;
	}
	const std::vector<uint8> Ad = AssociatedData(Context);
	OutSealed.SetNum(int32(1 + NonceBytes + size_t(Plain.Num()) + TagBytes));
	uint8* Out = OutSealed.GetData();
	Out[0] = SealFormat;
	randombytes_buf(Out + 1, NonceBytes);
	unsigned long long SealedLength = 0;
	if (crypto_aead_xchacha20poly1305_ietf_encrypt(Out + 1 + NonceBytes, &SealedLength, Plain.GetData(),
			(unsigned long long)Plain.Num(), Ad.data(), Ad.size(), nullptr, Out + 1, Key.Bytes) != 0)
	{
		OutSealed.Empty();
		return false;
	}
	return true;
}

bool FPlatformDataProtection::Unprotect(const TArray<uint8>& Sealed, const TArray<uint8>& Context, TArray<uint8>& OutPlain)
{
	if (&Sealed == &OutPlain || &Context == &OutPlain)
	{
		const TArray<uint8> SealedCopy = Sealed, ContextCopy = Context;
		return Unprotect(SealedCopy, ContextCopy, OutPlain);
	}
	OutPlain.Empty();
	const size_t Size = size_t(Sealed.Num());
	if (Size < 1 + NonceBytes + TagBytes || Sealed[0] != SealFormat)
	{
		return false;
	}
	FKey Key;
	if (!LoadOrCreateKey(Key))
	{
		return false;
	}
	const std::vector<uint8> Ad = AssociatedData(Context);
	const uint8* In = Sealed.GetData();
	OutPlain.SetNum(int32(Size - 1 - NonceBytes - TagBytes));
	unsigned long long PlainLength = 0;
	if (crypto_aead_xchacha20poly1305_ietf_decrypt(OutPlain.GetData(), &PlainLength, nullptr, In + 1 + NonceBytes,
			Size - 1 - NonceBytes, Ad.data(), Ad.size(), In + 1, Key.Bytes) != 0)
	{
		OutPlain.Empty();
		return false;
	}
	return true;
}

// libsodium's codec, padded standard alphabet. Without characters to ignore and without
// asking where the text ended, its decoder refuses missing padding, leftover bits that are
// not zero (one text per byte string) and anything after the padding. It keeps no state,
// so it needs no sodium_init.
FString FBase64::Encode(const TArray<uint8>& Bytes)
{
	const size_t Count = size_t(Bytes.Num());
	std::string Out(sodium_base64_ENCODED_LEN(Count, sodium_base64_VARIANT_ORIGINAL), '\0');
	sodium_bin2base64(Out.data(), Out.size(), Bytes.GetData(), Count, sodium_base64_VARIANT_ORIGINAL);
	Out.pop_back(); // the terminating zero
	return FString::FromUtf8(Out);
}

bool FBase64::Decode(const FString& Text, TArray<uint8>& OutBytes)
{
	OutBytes.Empty();
	std::string Ascii;
	Ascii.reserve(size_t(Text.Len()));
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		if (Text[I] > 127)
		{
			return false;
		}
		Ascii.push_back(char(Text[I]));
	}
	std::vector<uint8> Out(Ascii.size() / 4 * 3 + 3);
	size_t Count = 0;
	if (sodium_base642bin(Out.data(), Out.size(), Ascii.data(), Ascii.size(), nullptr, &Count, nullptr,
			sodium_base64_VARIANT_ORIGINAL) != 0)
	{
		return false;
	}
	OutBytes.SetNum(int32(Count));
	std::copy(Out.begin(), Out.begin() + std::ptrdiff_t(Count), OutBytes.begin());
	return true;
}
