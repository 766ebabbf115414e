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
// The cast keeps each character's bit pattern, so "\xfb" becomes the byte 0xFB even where char is
// signed.
TArray<uint8> Bytes(const std::string& Text)
{
	TArray<uint8> Out;
	for (const char C : Text)
	{
		Out.Add(uint8(C));
	}
	return Out;
}

// The length is passed explicitly, so zero bytes in a key or a sealed text don't end the string
// early. That lets the tests search and compare binary data as strings.
std::string Text(const TArray<uint8>& Data)
{
	return std::string(reinterpret_cast<const char*>(Data.GetData()), size_t(Data.Num()));
}

const TArray<uint8> Context = Bytes("CloudAuth.txt/sealedtoken/v1");
const TArray<uint8> Secret = Bytes("https://cloud.example.com\n0123456789abcdef0123456789abcdef");

class DataProtectionTest : public testing::Test
{
protected:
	FScopedConfigFolder Config;

	std::string KeyPath() const { return Config.File(u"DataProtection.key").ToUtf8(); }

	// Uses EXPECT_TRUE because the fatal ASSERT forms can't be used in a function that returns a
	// value. After a failed Protect the test goes on with whatever Sealed holds.
	TArray<uint8> Seal(const TArray<uint8>& Plain = Secret) const
	{
		TArray<uint8> Sealed;
		EXPECT_TRUE(FPlatformDataProtection::Protect(Plain, Context, Sealed));
		return Sealed;
	}
	static bool Opens(const TArray<uint8>& Sealed, const TArray<uint8>& WithContext = Context)
	{
		TArray<uint8> Plain;
		const bool bOpened = FPlatformDataProtection::Unprotect(Sealed, WithContext, Plain);
		// On success the text must be Secret, so this helper suits only seals made with Seal's
		// default argument. On failure the output must be empty, so no part of the plain text gets
		// out.
		EXPECT_TRUE(bOpened ? Text(Plain) == Text(Secret) : Plain.IsEmpty());
		return bOpened;
	}
	TArray<uint8> KeyBytes() const
	{
		TArray<uint8> Key;
		EXPECT_TRUE(FFileHelper::LoadFileToArray(Key, FString::FromUtf8(KeyPath())));
		return Key;
	}
	mode_t ModeOf(const std::string& Path) const
	{
		struct stat St{};
		// lstat looks at the entry itself. With stat, a symlink at the key path would report its
		// target's type and mode, and the S_ISREG checks would prove nothing about the link.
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
	// Starts with one byte in it, so that being empty afterwards shows Unprotect cleared the old
	// contents.
	TArray<uint8> Plain = Bytes("x");
	ASSERT_TRUE(FPlatformDataProtection::Protect(TArray<uint8>(), Context, SealedEmpty));
	EXPECT_TRUE(FPlatformDataProtection::Unprotect(SealedEmpty, Context, Plain));
	EXPECT_TRUE(Plain.IsEmpty());
}

TEST_F(DataProtectionTest, AnyChangedByteOrAnotherContextFailsToOpen)
{
	const TArray<uint8> Sealed = Seal();
	for (int32 At = 0; At < Sealed.Num(); ++At)
	{
		SCOPED_TRACE(At);
		// Copied afresh on each pass, so exactly one bit differs from the good seal and every
		// position in it is covered in turn.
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
	// The untouched seal still opens, so the refusals above came from the changes and not from a
	// key lost or replaced along the way.
	EXPECT_TRUE(Opens(Sealed));
}

TEST_F(DataProtectionTest, KeyFileAndFolderArePrivate)
{
	umask(0); // the modes must not depend on the umask
	Seal();
	umask(022);
	// The mask 07777 drops the file type and keeps the permission, set-id and sticky bits, so a
	// stray special bit would fail the comparison too.
	EXPECT_EQ(ModeOf(KeyPath()) & 07777, 0600u);
	EXPECT_TRUE(S_ISREG(ModeOf(KeyPath())));
	EXPECT_EQ(KeyBytes().Num(), 32);
	std::string Folder = Config.GetPath().ToUtf8();
	// The path ends in a slash, which is cut off so that lstat is given the folder's plain name.
	Folder.pop_back();
	EXPECT_EQ(ModeOf(Folder) & 07777, 0700u);

	// A folder made by someone else with wider modes is narrowed before a key goes in.
	ASSERT_EQ(unlink(KeyPath().c_str()), 0);
	// With the key gone, the next Seal has to create one and so must deal with the folder's 0755
	// mode first.
	ASSERT_EQ(chmod(Folder.c_str(), 0755), 0);
	Seal();
	EXPECT_EQ(ModeOf(Folder) & 07777, 0700u);

	// A config folder that does not exist yet is made private.
	FScopedConfigFolder Outer;
	// Neither "deeper" nor "Fuzzle" exists yet, so more than one level has to be made. KeyPath()
	// still points into Config, which is why the checks below build their paths from Nested.
	const FString Nested = Outer.GetPath() + u"deeper/Fuzzle/";
	FScopedCommandLine Line(u"-ConfigDir=\"" + Nested + u"\"");
	Seal();
	EXPECT_EQ(ModeOf(Nested.ToUtf8() + "DataProtection.key") & 07777, 0600u);
	EXPECT_EQ(ModeOf(Nested.LeftChop(1).ToUtf8()) & 07777, 0700u);
}

TEST_F(DataProtectionTest, AnotherKeyDoesNotOpenIt)
{
	const TArray<uint8> Sealed = Seal();
	// Another user's (or machine's) key file, copied in whole and well-formed.
	TArray<uint8> Foreign = KeyBytes();
	// Adding one changes every byte and keeps the length at 32; 0xFF wraps round to 0x00.
	for (uint8& Byte : Foreign)
	{
		Byte = uint8(Byte + 1);
	}
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Foreign, FString::FromUtf8(KeyPath())));
	// Sets the private mode explicitly, so the file counts as well-formed and the seal can fail
	// only because the key differs. With a wider mode this would test replacement instead.
	ASSERT_EQ(chmod(KeyPath().c_str(), 0600), 0);
	EXPECT_FALSE(Opens(Sealed));
	EXPECT_EQ(Text(KeyBytes()), Text(Foreign)); // a well-formed key is kept
}

TEST_F(DataProtectionTest, AnUntrustedKeyFileIsReplaced)
{
	struct FCase
	{
		const char* Name;
		void (*Spoil)(const std::string& Path, const std::string& Elsewhere);
	};
	// The lengths sit one byte either side of 32. Cutting to 31 loses the last byte; growing to 33
	// appends a zero byte, so the first 32 bytes are still the right key and only the length is
	// wrong.
	const FCase Cases[] = {
		{"readable by others", [](const std::string& Path, const std::string&) { chmod(Path.c_str(), 0644); }},
		{"group writable", [](const std::string& Path, const std::string&) { chmod(Path.c_str(), 0620); }},
		{"too short", [](const std::string& Path, const std::string&) { truncate(Path.c_str(), 31); }},
		{"too long", [](const std::string& Path, const std::string&) { truncate(Path.c_str(), 33); }},
		{"empty", [](const std::string& Path, const std::string&) { truncate(Path.c_str(), 0); }},
		{"a FIFO",
			[](const std::string& Path, const std::string&) {
				// The name must be free first, as mkfifo fails on an existing one. The FIFO gets
				// mode 0600, so its type is the only thing wrong with it.
				unlink(Path.c_str());
				mkfifo(Path.c_str(), 0600);
			}},
		// Even a link to the very same key is not followed (last: its target is checked below).
		{"a symlink",
			[](const std::string& Path, const std::string& Elsewhere) {
				// The real key moves away with its mode and size intact, so a reader that followed
				// the link would open the old seal and fail the test.
				rename(Path.c_str(), Elsewhere.c_str());
				symlink(Elsewhere.c_str(), Path.c_str());
			}},
	};
	const std::string Elsewhere = Config.File(u"elsewhere.key").ToUtf8();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		unlink(Elsewhere.c_str());
		// Makes the key on the first pass and uses the previous pass's replacement later, so each
		// case starts from a good key. The seal and the key's bytes must be taken before Spoil
		// runs.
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
		// A different key shows that the file was replaced, not repaired by narrowing its mode or
		// fixing its length.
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
	// A second seal must reuse the key; a new one here would make everything sealed earlier
	// unreadable.
	Seal();
	EXPECT_EQ(Text(KeyBytes()), Key);
	// Losing the key loses what it sealed.
	ASSERT_EQ(unlink(KeyPath().c_str()), 0);
	EXPECT_FALSE(Opens(Sealed));
	// No temporary files are left behind.
	Seal();
	std::vector<std::string> Names;
	for (const auto& Entry : std::filesystem::directory_iterator(Config.GetPath().ToUtf8()))
	{
		Names.push_back(Entry.path().filename().string());
	}
	// Comparing the whole listing makes any extra entry fail, whatever its name.
	EXPECT_EQ(Names, std::vector<std::string>{"DataProtection.key"});
}

TEST(Base64Test, StandardPaddedForm)
{
	// Lengths 0 to 6 cover each remainder modulo 3, and so each padding. The last row reaches the
	// two symbols outside letters and digits: FB FF BF splits into the six-bit values 62, 63, 62,
	// 63, which is "+/+/".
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
	// Every byte value once. As 256 is 85 * 3 + 1, the encoded form also ends in "==".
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
	// Some entries have the right length and padding but stray bits. In "Zg==" the g is 100000 and
	// its four unused bits are zero; in "Zh==" the h is 100001, so one is set. "Zm9=" fails
	// likewise where "Zm8=" is valid.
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
