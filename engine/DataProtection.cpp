// Per-user data protection: an XChaCha20-Poly1305 seal under a key file of our own.
//
// Sealed bytes: 1 format byte, the 24-byte random nonce, then the ciphertext with its
// 16-byte tag. The associated data is the format byte followed by the caller's context,
// so neither can be swapped without the seal failing.
//
// The key file is the real barrier against other local users, so it is trusted only as
// a regular file of this user, without group or other permission bits, of exactly the
// key's size, in a folder of this user with mode 0700. A new key is written whole to a
// temporary name and then published under the key's name, so no process ever reads half
// a key: created with link() (which fails when another process got there first, whose
// key is then used), replacing with rename().
#include "engine/DataProtection.h"

#include "engine/FileHelper.h"
#include "engine/Paths.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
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

// The config folder, made when missing and narrowed to 0700 when it is ours. False when
// it is not a folder of this user: then no key is kept at all.
bool PreparePrivateFolder(const std::string& Folder)
{
	IFileManager::Get().MakeDirectory(FString::FromUtf8(Folder), true);
	const int Fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
	if (Fd < 0)
	{
		return false;
	}
	struct stat St{};
	bool bPrivate = fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode) && St.st_uid == geteuid();
	if (bPrivate && (St.st_mode & 077) != 0)
	{
		bPrivate = fchmod(Fd, St.st_mode & 0700) == 0;
	}
	close(Fd);
	return bPrivate;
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

// Writes a fresh random key under a temporary name and publishes it.
void WriteNewKey(const std::string& Path, bool bReplace)
{
	TArray<uint8> Fresh;
	Fresh.SetNum(int32(KeyBytes));
	randombytes_buf(Fresh.GetData(), KeyBytes);
	char Unique[17];
	sodium_bin2hex(Unique, sizeof(Unique), Fresh.GetData(), 8);
	const std::string Temp = Path + ".new-" + std::to_string(getpid()) + "-" + Unique;
	const bool bWritten = FFileHelper::SaveArrayToFile(Fresh, FString::FromUtf8(Temp));
	sodium_memzero(Fresh.GetData(), KeyBytes);
	if (!bWritten)
	{
		unlink(Temp.c_str());
		return;
	}
	// Owner read and write only, whatever the umask left.
	if (chmod(Temp.c_str(), 0600) == 0)
	{
		if (bReplace)
		{
			rename(Temp.c_str(), Path.c_str());
		}
		else
		{
			link(Temp.c_str(), Path.c_str());
		}
	}
	unlink(Temp.c_str());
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
	if (!PreparePrivateFolder(Folder))
	{
		return false;
	}
	const std::string Path = (FPaths::UserConfigDir() + KeyFileName).ToUtf8();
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

namespace
{
constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int32 Base64Value(TCHAR C)
{
	if (C >= u'A' && C <= u'Z')
	{
		return C - u'A';
	}
	if (C >= u'a' && C <= u'z')
	{
		return C - u'a' + 26;
	}
	if (C >= u'0' && C <= u'9')
	{
		return C - u'0' + 52;
	}
	return C == u'+' ? 62 : C == u'/' ? 63 : -1;
}
}

FString FBase64::Encode(const TArray<uint8>& Bytes)
{
	FString Out;
	const int32 N = Bytes.Num();
	for (int32 I = 0; I < N; I += 3)
	{
		const uint32 B0 = Bytes[I];
		const uint32 B1 = I + 1 < N ? Bytes[I + 1] : 0;
		const uint32 B2 = I + 2 < N ? Bytes[I + 2] : 0;
		const uint32 Triple = (B0 << 16) | (B1 << 8) | B2;
		Out.AppendChar(TCHAR(Base64Alphabet[(Triple >> 18) & 63]));
		Out.AppendChar(TCHAR(Base64Alphabet[(Triple >> 12) & 63]));
		Out.AppendChar(I + 1 < N ? TCHAR(Base64Alphabet[(Triple >> 6) & 63]) : u'=');
		Out.AppendChar(I + 2 < N ? TCHAR(Base64Alphabet[Triple & 63]) : u'=');
	}
	return Out;
}

bool FBase64::Decode(const FString& Text, TArray<uint8>& OutBytes)
{
	OutBytes.Empty();
	const int32 N = Text.Len();
	if (N % 4 != 0)
	{
		return false;
	}
	TArray<uint8> Out;
	for (int32 I = 0; I < N; I += 4)
	{
		const bool bLast = I + 4 == N;
		const int32 Pad = (bLast && Text[I + 3] == u'=') ? (Text[I + 2] == u'=' ? 2 : 1) : 0;
		int32 V[4] = {};
		for (int32 J = 0; J < 4 - Pad; ++J)
		{
			V[J] = Base64Value(Text[I + J]);
			if (V[J] < 0)
			{
				return false;
			}
		}
		const uint32 Triple = (uint32(V[0]) << 18) | (uint32(V[1]) << 12) | (uint32(V[2]) << 6) | uint32(V[3]);
		// The bits the padding leaves over must be zero: one text per byte string.
		if ((Pad == 1 && (Triple & 0xFF) != 0) || (Pad == 2 && (Triple & 0xFFFF) != 0))
		{
			return false;
		}
		Out.Add(uint8(Triple >> 16));
		if (Pad < 2)
		{
			Out.Add(uint8(Triple >> 8));
		}
		if (Pad < 1)
		{
			Out.Add(uint8(Triple));
		}
	}
	OutBytes = std::move(Out);
	return true;
}
