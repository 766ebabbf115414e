// The stored sign-in, CloudAuth.txt: the older plain form and its migration, the line
// rules, the sealed form and what happens when it is damaged, its file modes, the name's
// cleaning, and the token's binding to the service it came from.
#include "CloudTestSupport.h"

#include "engine/DataProtection.h"
#include "engine/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Tests here put a CloudAuth.txt in the private saved folder, by writing its bytes or by linking a
// real client, and then start a fresh client whose Init has to read it back. What that client
// reports, and the bytes and modes left on disk, decide the test; the failed write at the end
// instead stays with one client. The file, its key and the service are shared by all steps of a
// test, so a client is destroyed and HTTP settled before the file is damaged or the service
// address changes.
const std::string PlainToken = std::string(64, 'f');

class CloudSignInFileTest : public FCloudClientTest
{
protected:
	// The key lies in the config folder, apart from the sign-in in the saved folder, so a test can
	// spoil either one and leave the other intact.
	std::string KeyPath() const { return (FPaths::UserConfigDir() + u"DataProtection.key").ToUtf8(); }

	// A stored sign-in written by a real link to "acct".
	void StoreLinkedSignIn(const std::string& Name = "Alice")
	{
		MakeClient();
		// A failed ASSERT returns from this helper only; the calling test goes on.
		ASSERT_TRUE(LinkClient("acct", Name));
		Client.reset();
		SettleHttp();
		ASSERT_TRUE(AuthFileExists());
	}

	// The sealedtoken value of the file.
	std::string SealedValue() const
	{
		const std::string Bytes = ReadFileBytes(AuthPath());
		const size_t At = Bytes.find("sealedtoken=");
		if (At == std::string::npos)
		{
			return std::string();
		}
		// 12 is the length of "sealedtoken=".
		const size_t From = At + 12;
		// Without a closing newline, find gives npos and the length stays huge, so substr runs to
		// the end of the file.
		return Bytes.substr(From, Bytes.find('\n', From) - From);
	}

	// A start against a second service: not signed in there, and nothing reaches it.
	void ExpectNotSignedInElsewhere()
	{
		FCloudTestServer Other;
		ASSERT_TRUE(Other.Start("127.0.0.1", 0));
		UseCloudUrl(Other.GetBaseUrl());
		MakeClient();
		EXPECT_FALSE(Client->IsSignedIn());
		// The client and its requests must be finished before the count is read and before Other
		// is destroyed at the end of the scope.
		Client.reset();
		SettleHttp();
		EXPECT_EQ(Other.GetRequestCount(), 0);
		UseCloudUrl(Server.GetBaseUrl());
	}

	// The permission bits alone, without the file type. A missing file gives 0, which matches none
	// of the expected modes.
	static unsigned ModeOf(const std::string& Path)
	{
		struct stat Info;
		return stat(Path.c_str(), &Info) == 0 ? unsigned(Info.st_mode & 0777) : 0u;
	}
};

std::string Utf16Le(const std::u16string& Text)
{
	// The byte order mark, then the low byte of each unit first: U+00EB becomes EB 00.
	std::string Bytes = "\xFF\xFE";
	for (char16_t C : Text)
	{
		Bytes.push_back(char(C & 0xFF));
		Bytes.push_back(char(C >> 8));
	}
	return Bytes;
}

TEST_F(CloudSignInFileTest, ThePlainFormAndTheLineRules)
{
	const std::string T32(32, 'k');
	const std::u16string T16(PlainToken.begin(), PlainToken.end());
	struct FCase
	{
		const char* Name;
		std::string Bytes;
		bool bSignedIn;
		std::string DisplayName;
	} Cases[] = {
		{"31 characters", "token=" + std::string(31, 'k') + "\nname=Bob\n", false, ""},
		{"32 characters", "token=" + T32 + "\nname=Bob\n", true, "Bob"},
		{"the older form", "token=" + PlainToken + "\nname=Bob\n", true, "Bob"},
		{"CR LF", "token=" + PlainToken + "\r\nname=Bob\r\n", true, "Bob"},
		{"trimmed, any case", "NAME=Bob\n TOKEN = " + PlainToken + " \n", true, "Bob"},
		{"the later line wins", "token=" + PlainToken + "\nname=Ann\nname=Bob\n", true, "Bob"},
		{"lines without =", "junk\n\n=\ntoken=" + PlainToken + "\nname=Bob", true, "Bob"},
		{"UTF-16LE", Utf16Le(u"token=" + T16 + u"\nname=Zo\u00EB\n"), true, "Zo\xC3\xAB"},
		{"a blank inside the token", "token=" + std::string(20, 'k') + " " + std::string(20, 'k') + "\n", false, ""},
		{"empty", "", false, ""},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		WriteFileBytes(AuthPath(), C.Bytes);
		MakeClient();
		EXPECT_EQ(Client->IsSignedIn(), C.bSignedIn);
		EXPECT_EQ(Client->GetDisplayName().ToUtf8(), C.DisplayName);
		EXPECT_TRUE(Statuses.empty()) << LastStatus();
		if (C.bSignedIn)
		{
			// Sealed at once: the token is no longer on disk in plain text.
			FString After;
			ASSERT_TRUE(FFileHelper::LoadFileToString(After, FString::FromUtf8(AuthPath())));
			EXPECT_TRUE(After.StartsWith(u"sealedtoken=", ESearchCase::CaseSensitive)) << After.ToUtf8();
			EXPECT_FALSE(After.Contains(FCloudClientProbe::SessionToken(*Client)));
			EXPECT_TRUE(After.Contains(FString(u"\nname=") + Client->GetDisplayName() + u"\n"));
		}
		Client.reset();
		SettleHttp();
	}
}

TEST_F(CloudSignInFileTest, TheSealedFormRoundTrips)
{
	StoreLinkedSignIn("Alice");
	const std::string Token = Server.GetSessionTokens("acct").at(0);

	// Neither the token nor an easy encoding of it is in the file.
	const std::string Bytes = ReadFileBytes(AuthPath());
	std::string Hex;
	for (unsigned char C : Token)
	{
		static const char* Digits = "0123456789abcdef";
		Hex += Digits[C >> 4];
		Hex += Digits[C & 15];
	}
	TArray<uint8> TokenBytes;
	for (char C : Token)
	{
		TokenBytes.Add(uint8(C));
	}
	EXPECT_EQ(Bytes.find(Token), std::string::npos);
	EXPECT_EQ(Bytes.find(Hex), std::string::npos);
	EXPECT_EQ(Bytes.find(FBase64::Encode(TokenBytes).ToUtf8()), std::string::npos);
	EXPECT_EQ(std::count(Bytes.begin(), Bytes.end(), '\n'), 2);

	EXPECT_EQ(ModeOf(AuthPath()), 0600u);
	EXPECT_EQ(ModeOf(KeyPath()), 0600u);
	EXPECT_EQ(ModeOf(FPaths::UserConfigDir().ToUtf8()), 0700u);

	MakeClient();
	ASSERT_TRUE(Client->IsSignedIn());
	EXPECT_EQ(FCloudClientProbe::SessionToken(*Client).ToUtf8(), Token);
	EXPECT_EQ(Client->GetDisplayName().ToUtf8(), "Alice");
	// Signed in at start: the first fetch goes out with the stored token.
	SettleHttp();
	const std::vector<FLoggedRequest> Fetches = Server.GetLog(ECloudEndpoint::GetSave);
	ASSERT_FALSE(Fetches.empty());
	EXPECT_EQ(Fetches.back().Header("Authorization").value_or(""), "Bearer " + Token);
}

TEST_F(CloudSignInFileTest, ADamagedSealSignsOutQuietly)
{
	struct FCase
	{
		const char* Name;
		std::function<void()> Damage;
	} Cases[] = {
		{"one Base64 character changed",
			[this] {
				std::string Bytes = ReadFileBytes(AuthPath());
				const size_t At = Bytes.find("sealedtoken=") + 12 + SealedValue().size() / 2;
				Bytes[At] = Bytes[At] == 'A' ? 'B' : 'A';
				WriteFileBytes(AuthPath(), Bytes);
			}},
		{"a character that is no Base64",
			[this] {
				std::string Bytes = ReadFileBytes(AuthPath());
				Bytes[Bytes.find("sealedtoken=") + 14] = '*';
				WriteFileBytes(AuthPath(), Bytes);
			}},
		{"another key", [this] { WriteFileBytes(KeyPath(), std::string(32, '\x5a')); }},
		{"no key", [this] { std::filesystem::remove(KeyPath()); }},
		{"a key others may read",
			[this] { std::filesystem::permissions(KeyPath(), std::filesystem::perms(0644)); }},
		{"a key of the wrong size", [this] { WriteFileBytes(KeyPath(), std::string(31, '\x01')); }},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		StoreLinkedSignIn();
		C.Damage();
		MakeClient();
		EXPECT_FALSE(Client->IsSignedIn());
		EXPECT_TRUE(Client->GetDisplayName().IsEmpty()) << "the name stays only with its token";
		EXPECT_TRUE(Statuses.empty()) << LastStatus();
		SettleHttp();
		EXPECT_EQ(Count(ECloudEndpoint::GetSave), 1u) << "only the link's own fetch";
		Client.reset();
	}
}

TEST_F(CloudSignInFileTest, ATokenIsOnlySentToTheServiceItCameFrom)
{
	StoreLinkedSignIn();
	const std::string Stored = ReadFileBytes(AuthPath());
	ExpectNotSignedInElsewhere();
	EXPECT_EQ(ReadFileBytes(AuthPath()), Stored) << "the sign-in of the other service is kept";

	// Back at the first service, the same file signs in.
	MakeClient();
	EXPECT_TRUE(Client->IsSignedIn());
}

TEST_F(CloudSignInFileTest, AnOlderFileIsBoundToTheServiceInUseWhenSealed)
{
	WriteFileBytes(AuthPath(), "token=" + std::string(40, 'q') + "\nname=Bob\n");
	// This start seals the plain file, which names no service, and ties it to the address then in
	// use.
	MakeClient();
	ASSERT_TRUE(Client->IsSignedIn());
	Client.reset();
	SettleHttp();
	ExpectNotSignedInElsewhere();
}

TEST_F(CloudSignInFileTest, ANameCannotAddALine)
{
	const std::string Hostile = "A\ntoken=" + std::string(40, 'x') + "\r\x01";
	StoreLinkedSignIn(Hostile);
	const std::string Bytes = ReadFileBytes(AuthPath());
	EXPECT_EQ(std::count(Bytes.begin(), Bytes.end(), '\n'), 2) << Bytes;
	EXPECT_EQ(Bytes.find('\r'), std::string::npos);

	MakeClient();
	ASSERT_TRUE(Client->IsSignedIn());
	EXPECT_EQ(FCloudClientProbe::SessionToken(*Client).ToUtf8(), Server.GetSessionTokens("acct").at(0));
	EXPECT_EQ(Client->GetDisplayName().ToUtf8(), "Atoken=" + std::string(40, 'x'));
}

TEST_F(CloudSignInFileTest, AFailedWriteIsIgnored)
{
	// The saved folder's place is taken by the file itself: no CloudAuth.txt can be made.
	std::filesystem::create_directory(AuthPath());
	MakeClient();
	ASSERT_TRUE(LinkClient("acct", "Alice"));
	EXPECT_TRUE(Client->IsSignedIn()) << "the session goes on without its stored copy";
	Client->SignOut();
	EXPECT_FALSE(Client->IsSignedIn());
	std::filesystem::remove_all(AuthPath());
}

TEST_F(CloudSignInFileTest, OnlyThePlayersOwnFileIsRead)
{
	const std::string Plain = "token=" + PlainToken + "\nname=Bob\n";
	const std::string Elsewhere = Saved.GetConfig().File(u"elsewhere.txt").ToUtf8();
	const auto PlainWithMode = [&](unsigned Mode) {
		return [&, Mode] {
			WriteFileBytes(AuthPath(), Plain);
			std::filesystem::permissions(AuthPath(), std::filesystem::perms(Mode));
			return true;
		};
	};
	struct FCase
	{
		const char* Name;
		std::function<bool()> Plant; // false: this row cannot be set up here
		bool bSignedIn;
	} Cases[] = {
		{"this user's own, private", PlainWithMode(0600), true},
		{"a link to this user's own file",
			[&] {
				WriteFileBytes(Elsewhere, Plain);
				std::filesystem::create_symlink(Elsewhere, AuthPath());
				return true;
			},
			false},
		{"writable by others", PlainWithMode(0606), false},
		{"writable by the group", PlainWithMode(0620), false},
		{"another user's",
			[&] {
				WriteFileBytes(AuthPath(), Plain);
				// Only root can give a file away.
				return geteuid() == 0 && chown(AuthPath().c_str(), 65534, 65534) == 0;
			},
			false},
		{"a pipe", [&] { return mkfifo(AuthPath().c_str(), 0600) == 0; }, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		std::filesystem::remove(AuthPath());
		std::filesystem::remove(Elsewhere);
		Server.Reset();
		if (!C.Plant())
		{
			continue;
		}
		struct stat Before{};
		ASSERT_EQ(lstat(AuthPath().c_str(), &Before), 0);
		const std::string Bytes = S_ISREG(Before.st_mode) ? ReadFileBytes(AuthPath()) : std::string();

		// Looked at before the start-up fetch is answered (the service knows no such token).
		MakeClient();
		EXPECT_EQ(Client->IsSignedIn(), C.bSignedIn);
		EXPECT_TRUE(Statuses.empty()) << LastStatus();
		if (!C.bSignedIn)
		{
			// Left exactly as it was, and nothing was sent with its token.
			SettleHttp();
			struct stat After{};
			ASSERT_EQ(lstat(AuthPath().c_str(), &After), 0);
			EXPECT_EQ(After.st_ino, Before.st_ino);
			EXPECT_EQ(After.st_mode, Before.st_mode);
			EXPECT_EQ(After.st_uid, Before.st_uid);
			if (S_ISREG(Before.st_mode))
			{
				EXPECT_EQ(ReadFileBytes(AuthPath()), Bytes);
			}
			EXPECT_EQ(Server.GetRequestCount(), 0);
		}
		Client.reset();
		SettleHttp();
	}
	std::filesystem::remove(AuthPath());
}

TEST_F(CloudSignInFileTest, WhenNoKeyCanBeKeptTheFileStaysAndThePlayerIsTold)
{
	// The config folder would have to be made inside a plain file: no key can be kept.
	const FString Blocker = Saved.GetConfig().File(u"not-a-folder");
	WriteFileBytes(Blocker.ToUtf8(), "x");
	const std::string Plain = "token=" + PlainToken + "\nname=Bob\n";
	struct FCase
	{
		const char* Name;
		std::optional<std::string> Before; // the file before; none: no file
		bool bLink;                        // signed in by a new link, else by the file
	} Cases[] = {
		{"an older plain sign-in", Plain, false},
		{"a new link over a file that signs nobody in", std::string("token=short\nname=Bob\n"), true},
		{"a new link with no file", std::nullopt, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		std::filesystem::remove(AuthPath());
		if (C.Before)
		{
			WriteFileBytes(AuthPath(), *C.Before);
		}
		FScopedCommandLine NoKey(FString(u"-ConfigDir=") + Blocker + u"/config/ " + FCommandLine::Get());
		if (C.bLink)
		{
			MakeClient();
			ASSERT_FALSE(Client->IsSignedIn());
			Client->StartLink();
			SettleHttp();
			ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
			ForgetCalls();
			Step(30);
		}
		else
		{
			// Looked at before the start-up fetch is answered (the service knows no such
			// token, and its 401 would delete the file).
			MakeClient();
		}
		EXPECT_TRUE(Client->IsSignedIn()) << "the sign-in works for this run";
		EXPECT_TRUE(HasStatus(FString(FFuzzleCloudClient::SignInNotStoredText).ToUtf8()));
		for (const FRecordedStatus& S : Statuses)
		{
			if (S.Text == FString(FFuzzleCloudClient::SignInNotStoredText).ToUtf8())
			{
				EXPECT_TRUE(S.bError);
			}
		}
		if (C.Before)
		{
			EXPECT_EQ(ReadFileBytes(AuthPath()), *C.Before) << "the older sign-in was overwritten";
		}
		else
		{
			EXPECT_FALSE(AuthFileExists());
		}
		Client.reset();
		SettleHttp();
	}
}
}
