// Per-user data protection: the seal opens only with the same key and context, the key
// file is trusted only in its private form and replaced otherwise, and Base64 is strict.
#include "engine/DataProtection.h"
#include "engine/FileHelper.h"
#include "engine/Paths.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// The length comes from the std::string, so no terminating zero is added to the bytes.
TArray<uint8> Bytes(const std::string& Text)
{
	TArray<uint8> Out;
	for (const char C : Text)
	{
		Out.Add(uint8(C));
	}
	return Out;
}

// Pointer and length are both passed, so zero bytes inside a key or a seal survive and two binary
// arrays can be compared as strings.
std::string Text(const TArray<uint8>& Data)
{
	return std::string(reinterpret_cast<const char*>(Data.GetData()), size_t(Data.Num()));
}

// These bytes are not secret but belong to the seal: opening needs exactly the same ones. A later
// test changes just the final 1 to 2 and expects a refusal.
const TArray<uint8> Context = Bytes("CloudAuth.txt/sealedtoken/v1");
const TArray<uint8> Secret = Bytes("https://cloud.example.com\n0123456789abcdef0123456789abcdef");

class DataProtectionTest : public testing::Test
{
protected:
	// The test framework builds a new fixture for each test, so each one begins with a config
	// folder of its own and no key file in it.
	FScopedConfigFolder Config;

	std::string KeyPath() const { return Config.File(u"DataProtection.key").ToUtf8(); }

	// Sealing also creates the key file when there is none, and several tests call this only for
	// that effect. The check is an EXPECT because an ASSERT cannot be used in a function that
	// returns a value.
	TArray<uint8> Seal(const TArray<uint8>& Plain = Secret) const
	{
		TArray<uint8> Sealed;
		EXPECT_TRUE(FPlatformDataProtection::Protect(Plain, Context, Sealed));
		return Sealed;
	}
	// This checks the output as well as the verdict: an opened seal must give Secret, a refused
	// one must leave the output empty. It therefore suits only seals made from Secret.
	static bool Opens(const TArray<uint8>& Sealed, const TArray<uint8>& WithContext = Context)
	{
		TArray<uint8> Plain;
		const bool bOpened = FPlatformDataProtection::Unprotect(Sealed, WithContext, Plain);
		EXPECT_TRUE(bOpened ? Text(Plain) == Text(Secret) : Plain.IsEmpty());
		return bOpened;
	}
	TArray<uint8> KeyBytes() const
	{
		TArray<uint8> Key;
		EXPECT_TRUE(FFileHelper::LoadFileToArray(Key, FString::FromUtf8(KeyPath())));
		return Key;
	}
	// lstat describes a link itself and not what it points to, which lets the callers tell a real
	// key file from a link. If the call fails, the zeroed struct gives mode 0.
	mode_t ModeOf(const std::string& Path) const
	{
		struct stat St{};
		EXPECT_EQ(lstat(Path.c_str(), &St), 0) << Path;
		return St.st_mode;
	}
};
}

TEST_F(DataProtectionTest, SealsAndOpensWithoutThePlainTextShowing)
{
	const TArray<uint8> Sealed = Seal();
	EXPECT_TRUE(Opens(Sealed));
	EXPECT_EQ(Text(Sealed).find("0123456789abcdef"), std::string::npos);
	EXPECT_EQ(Text(Sealed).find("cloud.example"), std::string::npos);
	// A fresh nonce each time: the same text never seals the same twice.
	EXPECT_NE(Text(Seal()), Text(Sealed));
	// An empty text seals too.
	TArray<uint8> SealedEmpty;
	// The output is not empty beforehand, so the check below shows that opening an empty text
	// really clears it.
	TArray<uint8> Plain = Bytes("x");
	ASSERT_TRUE(FPlatformDataProtection::Protect(TArray<uint8>(), Context, SealedEmpty));
	EXPECT_TRUE(FPlatformDataProtection::Unprotect(SealedEmpty, Context, Plain));
	EXPECT_TRUE(Plain.IsEmpty());
}

TEST_F(DataProtectionTest, AnyChangedByteOrAnotherContextFailsToOpen)
{
	const TArray<uint8> Sealed = Seal();
	// One bit is flipped at each position in turn, so no part of the sealed bytes may be ignored
	// when opening, whatever its role in the layout.
	for (int32 At = 0; At < Sealed.Num(); ++At)
	{
		SCOPED_TRACE(At);
		TArray<uint8> Flipped = Sealed;
		Flipped[At] ^= 0x01;
		EXPECT_FALSE(Opens(Flipped));
	}
	TArray<uint8> Short = Sealed;
	Short.RemoveAt(Short.Num() - 1);
	EXPECT_FALSE(Opens(Short));
	EXPECT_FALSE(Opens(TArray<uint8>()));
	EXPECT_FALSE(Opens(Sealed, Bytes("CloudAuth.txt/sealedtoken/v2")));
	EXPECT_FALSE(Opens(Sealed, TArray<uint8>()));
	// The untouched seal still opens after all the refusals, so a failed attempt neither replaces
	// nor damages the key.
	EXPECT_TRUE(Opens(Sealed));
}

TEST_F(DataProtectionTest, KeyFileAndFolderArePrivate)
{
	umask(0); // the modes must not depend on the umask
	Seal();
	umask(022);
	// The mask 07777 keeps the setuid, setgid and sticky bits along with the nine permission bits,
	// so a stray special bit would fail the comparison too.
	EXPECT_EQ(ModeOf(KeyPath()) & 07777, 0600u);
	EXPECT_TRUE(S_ISREG(ModeOf(KeyPath())));
	EXPECT_EQ(KeyBytes().Num(), 32);
	std::string Folder = Config.GetPath().ToUtf8();
	// The path ends in a slash. It is cut off because lstat on a name with a trailing slash would
	// follow a link instead of describing it.
	Folder.pop_back();
	EXPECT_EQ(ModeOf(Folder) & 07777, 0700u);

	// A config folder that does not exist yet is made private.
	FScopedConfigFolder Outer;
	// Both "deeper" and "Fuzzle" are missing, so sealing has to create a chain of folders before
	// it can write the key.
	const FString Nested = Outer.GetPath() + u"deeper/Fuzzle/";
	FScopedCommandLine Line(u"-ConfigDir=\"" + Nested + u"\"");
	Seal();
	EXPECT_EQ(ModeOf(Nested.ToUtf8() + "DataProtection.key") & 07777, 0600u);
	EXPECT_EQ(ModeOf(Nested.LeftChop(1).ToUtf8()) & 07777, 0700u);
}

TEST_F(DataProtectionTest, AnExistingFolderOfThisUserIsUsedWithTheModeItHas)
{
	// -ConfigDir= may name $HOME, or a shared folder with setgid or sticky bits: it keeps
	// them, and the key file alone is private.
	std::string Folder = Config.GetPath().ToUtf8();
	Folder.pop_back();
	for (const mode_t Mode : {mode_t(0700), mode_t(0755), mode_t(02775), mode_t(01777), mode_t(0777)})
	{
		SCOPED_TRACE(Mode);
		// Removing the key makes each round create a new one under the folder mode being tested.
		// In the first round there is nothing to remove, and the failed call does no harm.
		unlink(KeyPath().c_str());
		ASSERT_EQ(chmod(Folder.c_str(), Mode), 0);
		EXPECT_TRUE(FPlatformDataProtection::CanKeepKey());
		EXPECT_TRUE(Opens(Seal()));
		EXPECT_EQ(ModeOf(Folder) & 07777, Mode);
		EXPECT_EQ(ModeOf(KeyPath()) & 07777, 0600u);
	}
}

TEST_F(DataProtectionTest, ALinkedConfigFolderIsFollowedToAFolderOfThisUser)
{
	// A dotfile manager's link: the key goes into the folder it leads to.
	FScopedConfigFolder Target;
	FScopedTemporaryFolder Links("fuzzle-links-");
	const std::string Link = Links.GetPath().ToUtf8() + "Fuzzle";
	ASSERT_EQ(symlink(Target.GetPath().ToUtf8().c_str(), Link.c_str()), 0);
	// Declared after Target, so the config folder in force is the one reached through the link.
	FScopedCommandLine Line(FString::FromUtf8("-ConfigDir=\"" + Link + "/\""));
	EXPECT_TRUE(FPlatformDataProtection::CanKeepKey());
	const TArray<uint8> Sealed = Seal();
	EXPECT_TRUE(Opens(Sealed));
	// The link must still be a link: making the key may not put a real folder in its place.
	EXPECT_TRUE(S_ISLNK(ModeOf(Link)));
	EXPECT_TRUE(S_ISREG(ModeOf(Target.File(u"DataProtection.key").ToUtf8())));
	EXPECT_EQ(ModeOf(Target.File(u"DataProtection.key").ToUtf8()) & 07777, 0600u);
	// The same key opens it again through the folder itself.
	{
		FScopedCommandLine Direct(u"-ConfigDir=\"" + Target.GetPath() + u"\"");
		// The seal depends on the key and the context, not on the path by which the key was
		// reached.
		EXPECT_TRUE(Opens(Sealed));
	}
}

TEST_F(DataProtectionTest, NoKeyWhereNoFolderOfThisUserCanBeHad)
{
	FScopedTemporaryFolder Scratch("fuzzle-nokey-");
	const std::string Base = Scratch.GetPath().ToUtf8();
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", FString::FromUtf8(Base + "plain")));
	ASSERT_EQ(symlink("/nonexistent/fuzzle-config", (Base + "dangling").c_str()), 0);
	ASSERT_EQ(symlink((Base + "plain").c_str(), (Base + "to-a-file").c_str()), 0);
	// These are a folder below a plain file, a link to nothing and a link to a file. None of them
	// can become a folder by creating what is missing.
	std::vector<std::string> Folders = {Base + "plain/Fuzzle", Base + "dangling", Base + "to-a-file"};
	// Another user's folder, reached directly or through a link (only root can make one).
	ASSERT_EQ(mkdir((Base + "others").c_str(), 0777), 0);
	// Root could write into the foreign folder anyway, so the refusal expected below has to come
	// from the check of its owner and not from a failed write.
	if (geteuid() == 0 && chown((Base + "others").c_str(), 65534, 65534) == 0)
	{
		ASSERT_EQ(symlink((Base + "others").c_str(), (Base + "to-others").c_str()), 0);
		Folders.push_back(Base + "others");
		Folders.push_back(Base + "to-others");
	}
	for (const std::string& Folder : Folders)
	{
		SCOPED_TRACE(Folder);
		FScopedCommandLine Line(FString::FromUtf8("-ConfigDir=\"" + Folder + "/\""));
		EXPECT_FALSE(FPlatformDataProtection::CanKeepKey());
		// Old content in the output must be gone after a failure, so a caller cannot mistake it
		// for a seal.
		TArray<uint8> Sealed = Bytes("junk");
		EXPECT_FALSE(FPlatformDataProtection::Protect(Secret, Context, Sealed));
		EXPECT_TRUE(Sealed.IsEmpty());
	}
	// A refusal must also leave no traces: no key in the other folder, and nothing created where
	// the dangling link points.
	EXPECT_FALSE(std::filesystem::exists(Base + "others/DataProtection.key"));
	EXPECT_FALSE(std::filesystem::exists("/nonexistent/fuzzle-config"));
}

TEST_F(DataProtectionTest, TemporaryKeyFilesOfKilledWritesAreSwept)
{
	const std::string Dir = Config.GetPath().ToUtf8();
	// The suffixes "Q3kZ90aBcDeF" and "BeingWritten" both have twelve letters or digits, so only
	// the age separates the first two rows. The other rows are old enough but have a wrong suffix
	// length or belong to another file name.
	struct FCase
	{
		const char* Name;
		time_t AgeSeconds;
		bool bSwept;
	} Cases[] = {
		{"DataProtection.key.tmpQ3kZ90aBcDeF", 3600, true},
		{"DataProtection.key.tmpBeingWritten", 0, false}, // a second game writing right now
		{"DataProtection.key.tmp1", 3600, false},
		{"notes.tmpQ3kZ90aBcDeF", 3600, false},
		{"DataProtection.keys.tmpQ3kZ90aBcDeF", 3600, false},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(u"half a key", FString::FromUtf8(Dir + Case.Name)));
		// The two entries are the access time and the modification time, in that order. Both are
		// set back by the row's age.
		const timespec Times[2] = {{time(nullptr) - Case.AgeSeconds, 0}, {time(nullptr) - Case.AgeSeconds, 0}};
		ASSERT_EQ(utimensat(AT_FDCWD, (Dir + Case.Name).c_str(), Times, 0), 0);
	}
	// The folder has no key yet, so this call has to write one next to the planted files; the
	// sweep must have happened by the time it returns.
	EXPECT_TRUE(Opens(Seal()));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(std::filesystem::exists(Dir + Case.Name), !Case.bSwept);
	}
}

TEST_F(DataProtectionTest, AnotherKeyDoesNotOpenIt)
{
	const TArray<uint8> Sealed = Seal();
	// Another user's (or machine's) key file, copied in whole and well-formed.
	TArray<uint8> Foreign = KeyBytes();
	// Adding one changes every byte, with 255 wrapping to 0, and keeps the length at 32. The
	// result is a valid key file that differs from the first.
	for (uint8& Byte : Foreign)
	{
		Byte = uint8(Byte + 1);
	}
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Foreign, FString::FromUtf8(KeyPath())));
	ASSERT_EQ(chmod(KeyPath().c_str(), 0600), 0);
	EXPECT_FALSE(Opens(Sealed));
	EXPECT_EQ(Text(KeyBytes()), Text(Foreign)); // a well-formed key is kept
}

TEST_F(DataProtectionTest, AnUntrustedKeyFileIsReplaced)
{
	struct FCase
	{
		const char* Name;
		// Lambdas without captures convert to this plain function pointer, so both paths come in
		// as arguments. Elsewhere is used only by the symlink row.
		void (*Spoil)(const std::string& Path, const std::string& Elsewhere);
	};
	const FCase Cases[] = {
		{"readable by others", [](const std::string& Path, const std::string&) { chmod(Path.c_str(), 0644); }},
		{"group writable", [](const std::string& Path, const std::string&) { chmod(Path.c_str(), 0620); }},
		{"too short", [](const std::string& Path, const std::string&) { truncate(Path.c_str(), 31); }},
		{"too long", [](const std::string& Path, const std::string&) { truncate(Path.c_str(), 33); }},
		{"empty", [](const std::string& Path, const std::string&) { truncate(Path.c_str(), 0); }},
		{"a FIFO",
			[](const std::string& Path, const std::string&) {
				unlink(Path.c_str());
				// An ordinary open of a FIFO for reading waits until someone opens it for writing,
				// so this row also shows that the key reader does not hang.
				mkfifo(Path.c_str(), 0600);
			}},
		// Even a link to the very same key is not followed (last: its target is checked below).
		{"a symlink",
			[](const std::string& Path, const std::string& Elsewhere) {
				rename(Path.c_str(), Elsewhere.c_str());
				symlink(Elsewhere.c_str(), Path.c_str());
			}},
	};
	const std::string Elsewhere = Config.File(u"elsewhere.key").ToUtf8();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Every round removes the second file first, so only the file moved there by the last row
		// is left to examine after the loop.
		unlink(Elsewhere.c_str());
		// Each round starts from a good key, the one the previous round put in place of the
		// spoiled file. Its bytes are noted before the spoiling so that they can be compared
		// afterwards.
		const TArray<uint8> Sealed = Seal();
		const std::string Before = Text(KeyBytes());
		Case.Spoil(KeyPath(), Elsewhere);

		EXPECT_FALSE(Opens(Sealed)); // that key is not used, so the old seal no longer opens
		const TArray<uint8> Again = Seal();
		EXPECT_TRUE(Opens(Again));
		const mode_t Mode = ModeOf(KeyPath());
		EXPECT_TRUE(S_ISREG(Mode));
		EXPECT_EQ(Mode & 07777, 0600u);
		EXPECT_EQ(KeyBytes().Num(), 32);
		// The replacement holds new bytes. Merely setting the mode back to 0600 would keep a key
		// that others may have read, and would fail here.
		EXPECT_NE(Text(KeyBytes()), Before);
	}
	// The symlink's target was left alone.
	TArray<uint8> Target;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Target, FString::FromUtf8(Elsewhere)));
	EXPECT_EQ(Target.Num(), 32);
}

TEST_F(DataProtectionTest, AMissingKeyIsMadeAndThenKept)
{
	EXPECT_FALSE(IFileManager::Get().FileExists(FString::FromUtf8(KeyPath())));
	const TArray<uint8> Sealed = Seal();
	const std::string Key = Text(KeyBytes());
	EXPECT_TRUE(Opens(Sealed));
	Seal();
	EXPECT_EQ(Text(KeyBytes()), Key);
	// Losing the key loses what it sealed.
	ASSERT_EQ(unlink(KeyPath().c_str()), 0);
	// A new key cannot open what the lost one sealed, so deleting the file is final for old seals.
	EXPECT_FALSE(Opens(Sealed));
	// No temporary files are left behind.
	Seal();
	std::vector<std::string> Names;
	for (const auto& Entry : std::filesystem::directory_iterator(Config.GetPath().ToUtf8()))
	{
		Names.push_back(Entry.path().filename().string());
	}
	EXPECT_EQ(Names, std::vector<std::string>{"DataProtection.key"});
}

TEST(Base64Test, StandardPaddedForm)
{
	// The plain texts cover each remainder of a length divided by 3, which decides the padding.
	// For "fo" the bits 01100110 01101111 split into 011001, 100110 and 1111 filled up with 00,
	// giving 25, 38 and 60: "Zm8" and one "=". The last row gives 62, 63, 62, 63 and so uses both
	// + and /.
	const struct
	{
		const char* Plain;
		const char* Encoded;
	} Vectors[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
		{"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"}};
	for (const auto& Vector : Vectors)
	{
		SCOPED_TRACE(Vector.Encoded);
		EXPECT_EQ(FBase64::Encode(Bytes(Vector.Plain)).ToUtf8(), Vector.Encoded);
		TArray<uint8> Decoded = Bytes("junk");
		ASSERT_TRUE(FBase64::Decode(FString::FromUtf8(Vector.Encoded), Decoded));
		EXPECT_EQ(Text(Decoded), Vector.Plain);
	}
	// All byte values go through once, including zero. 256 is 85 groups of three and one byte
	// over, so the encoded text has 344 characters and ends in two padding signs.
	TArray<uint8> All;
	for (int32 I = 0; I < 256; ++I)
	{
		All.Add(uint8(I));
	}
	TArray<uint8> Back;
	ASSERT_TRUE(FBase64::Decode(FBase64::Encode(All), Back));
	EXPECT_EQ(Text(Back), Text(All));
}

TEST(Base64Test, DecodingIsStrict)
{
	// Besides wrong lengths, padding and characters, unused bits must be zero. In "Zh==" the h is
	// 33, binary 100001, and its low four bits belong to no byte; a loose decoder would read it as
	// "f", the same as "Zg==". In "Zm9=" the 9 is 61 and leaves its low two bits as 01.
	const TCHAR* Refused[] = {u"Zg", u"Zg=", u"Zg===", u"Z===", u"Z", u"====", u"Zm9v\n", u" Zm9v", u"Zm9v ", u"Zm9v=",
		u"Zh==", u"Zm9=", u"Zm=v", u"Zg==Zg==", u"Zm9-", u"Zm9_", u"Zm9\u00e9", u"Zm\r\n9v"};
	for (const TCHAR* Text : Refused)
	{
		SCOPED_TRACE(FString(Text).ToUtf8());
		TArray<uint8> Out = Bytes("junk");
		EXPECT_FALSE(FBase64::Decode(Text, Out));
		EXPECT_TRUE(Out.IsEmpty());
	}
}
