// URL parsing, origins and the loopback rule; which URLs the browser launch opens, and
// one real launch through a stand-in xdg-open found on PATH.
#include "engine/PlatformProcess.h"
#include "engine/Url.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Counts the /proc entries whose parent is this process. Zombies still have an entry there until
// they are reaped, so they are counted too.
int32 ChildrenOfThisProcess()
{
	int32 Count = 0;
	const std::string Self = std::to_string(getpid());
	for (const auto& Entry : std::filesystem::directory_iterator("/proc"))
	{
		std::ifstream Stat(Entry.path() / "stat");
		std::string Line;
		// Many /proc entries are not processes and have no such file, and a process may end during
		// the scan; both are passed over.
		if (!std::getline(Stat, Line))
		{
			continue;
		}
		// "pid (name) state ppid ...": the name may hold spaces, so read after its ")".
		const size_t Close = Line.rfind(')');
		std::istringstream Rest(Close == std::string::npos ? std::string() : Line.substr(Close + 1));
		std::string State, Parent;
		// From "12 (a b) S 7 ..." this reads "S" and then "7", the parent's id. A line without ")"
		// leaves Parent empty, which never matches.
		Rest >> State >> Parent;
		Count += Parent == Self ? 1 : 0;
	}
	return Count;
}
}

TEST(UrlTest, ParsesTheParts)
{
	FUrl Url;
	ASSERT_TRUE(FUrl::Parse(u"HTTPS://User:Pw@Cloud.Example.COM:8443/api/save?x=1&y=2#frag", Url));
	EXPECT_TRUE(Url.Scheme.Equals(u"https"));
	EXPECT_TRUE(Url.bHasUserInfo);
	EXPECT_TRUE(Url.UserInfo.Equals(u"User:Pw"));
	EXPECT_TRUE(Url.Host.Equals(u"cloud.example.com"));
	EXPECT_EQ(Url.Port, 8443);
	EXPECT_TRUE(Url.Path.Equals(u"/api/save"));
	EXPECT_TRUE(Url.bHasQuery);
	EXPECT_TRUE(Url.Query.Equals(u"x=1&y=2"));
	EXPECT_TRUE(Url.bHasFragment);
	EXPECT_TRUE(Url.Fragment.Equals(u"frag"));

	ASSERT_TRUE(FUrl::Parse(u"http://[::1]:8080", Url));
	EXPECT_TRUE(Url.Host.Equals(u"::1"));
	EXPECT_EQ(Url.Port, 8080);
	EXPECT_TRUE(Url.Path.Equals(u"/"));
	EXPECT_FALSE(Url.bHasQuery || Url.bHasFragment || Url.bHasUserInfo);

	// An empty query or fragment is still one.
	ASSERT_TRUE(FUrl::Parse(u"https://cloud.example.com/?", Url));
	EXPECT_TRUE(Url.bHasQuery);
	ASSERT_TRUE(FUrl::Parse(u"https://cloud.example.com#", Url));
	EXPECT_TRUE(Url.bHasFragment);
	ASSERT_TRUE(FUrl::Parse(u"https://:@cloud.example.com/", Url));
	EXPECT_TRUE(Url.bHasUserInfo);
}

TEST(UrlTest, RefusesWhatIsNotAnAbsoluteHttpUrl)
{
	const TCHAR* Refused[] = {u"", u"example.com", u"/api/save", u"//example.com/", u"ftp://example.com/",
		u"file:///etc/passwd", u"javascript:alert(1)", u"-oProxyCommand=x", u"https://a b", u"https://a\tb",
		u"https://host/\npath", u"https://host/\x7f", u"https://host/\x85", u"https://", u"https:///path",
		u"https://:443/", u"https://host:/", u"https://host:0/", u"https://host:65536/", u"https://host:8x/",
		u"https://[::1/", u"https://[zz::1]/", u"https://[::1]x/", u"https://ho%73t/", u"https://evil\\@good/",
		u"https://h\u00e9st/", u" https://host/", u"https://host/ ", u"https://a@b@evil.example/", u"https:/host/",
		u"https:host", u"http://[::1%25lo]/", u"https://%31.example/", u"HTTPS:x://host/"};
	for (const TCHAR* Text : Refused)
	{
		SCOPED_TRACE(FString(Text).ToUtf8());
		FUrl Url;
		EXPECT_FALSE(FUrl::Parse(Text, Url));
	}
}

TEST(UrlTest, OriginAndLoopback)
{
	const struct
	{
		const TCHAR* Text;
		const char* Origin;
		bool bLoopback;
		bool bSecureOrLoopback;
	} Cases[] = {
		{u"https://Cloud.Example.com/api", "https://cloud.example.com", false, true},
		{u"https://cloud.example.com:443/", "https://cloud.example.com", false, true},
		{u"https://cloud.example.com:8443", "https://cloud.example.com:8443", false, true},
		{u"http://cloud.example.com/", "http://cloud.example.com", false, false},
		{u"http://127.0.0.1:5000/", "http://127.0.0.1:5000", true, true},
		{u"http://127.255.0.9:80/", "http://127.255.0.9", true, true},
		{u"http://LOCALHOST:5000", "http://localhost:5000", true, true},
		{u"http://[::1]:5000/", "http://[::1]:5000", true, true},
		{u"http://[0:0:0:0:0:0:0:1]/", "http://[::1]", true, true},
		{u"http://128.0.0.1/", "http://128.0.0.1", false, false},
		// Numeric forms of an address are read as curl reads them: where a request goes.
		{u"http://127.1/", "http://127.0.0.1", true, true},
		{u"http://0x7f.1/", "http://127.0.0.1", true, true},
		{u"http://2130706433/", "http://127.0.0.1", true, true},
		{u"http://2147483648/", "http://128.0.0.0", false, false},
		{u"http://127.0.0.1.example/", "http://127.0.0.1.example", false, false},
		{u"http://localhost.example/", "http://localhost.example", false, false},
		{u"http://[::ffff:127.0.0.1]/", "http://[::ffff:127.0.0.1]", false, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text).ToUtf8());
		FUrl Url;
		ASSERT_TRUE(FUrl::Parse(Case.Text, Url));
		EXPECT_EQ(Url.GetOrigin().ToUtf8(), Case.Origin);
		EXPECT_EQ(Url.IsLoopbackHost(), Case.bLoopback);
		EXPECT_EQ(Url.IsSecureOrLoopback(), Case.bSecureOrLoopback);
	}
}

TEST(LaunchUrlTest, OpensOnlyHttpsOrLoopbackHttpWithoutUserInfo)
{
	const FString Long = u"https://cloud.example.com/verify?code=" + FString(3000, u'A');
	const FString AtLimit = u"https://cloud.example.com/" + FString(2048 - 26, u'a');
	ASSERT_EQ(AtLimit.Len(), 2048);
	const struct
	{
		FString Url;
		bool bOpened;
	} Cases[] = {
		{u"http://127.0.0.1:5123/verify?code=ABCD-EFGH", true},
		{u"https://cloud.example.com/verify?code=ABCD-EFGH", true},
		{u"http://localhost:8000/verify", true},
		{AtLimit, true},
		{AtLimit + u"a", false},
		{Long, false},
		{u"", false},
		{u"file:///etc/passwd", false},
		{u"file://localhost/etc/passwd", false},
		{u"javascript:alert(1)", false},
		{u"-oProxyCommand=x", false},
		{u"https://a b", false},
		{u"https://u@h/", false},
		{u"https://u:p@cloud.example.com/", false},
		{u"http://cloud.example.com/verify", false},
		{u"http://192.168.1.10/verify", false},
		{u"https://cloud.example.com/\r\nX: y", false},
		{FString(u"https://cloud.example.com/a\0b", 29), false},
		{FString(u"https://cloud.example.com/\0", 27), false},
	};
	FScopedUrlLauncher Browser;
	int32 Expected = 0;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Url.Left(80).ToUtf8());
		EXPECT_EQ(FPlatformProcess::IsLaunchableUrl(Case.Url), Case.bOpened);
		FPlatformProcess::LaunchURL(Case.Url);
		Expected += Case.bOpened ? 1 : 0;
		ASSERT_EQ(int32(Browser.GetLaunched().size()), Expected);
		if (Case.bOpened)
		{
			EXPECT_TRUE(Browser.GetLaunched().back().Equals(Case.Url));
		}
	}
}

namespace
{
// A stand-in xdg-open in a private folder put first on PATH while it lives. When started,
// its script writes what Body prints into a record file, at once, so a reader never
// sees half of it.
class FStandInOpener
{
public:
	explicit FStandInOpener(const std::string& Body)
		: Dir(Folder.GetPath().ToUtf8()), Record(Dir + "launched.txt")
	{
		{
			std::ofstream Script(Dir + "xdg-open");
			Script << "#!/bin/sh\n{ " << Body << "; } > '" << Record << ".tmp'\nmv '" << Record << ".tmp' '" << Record
				   << "'\n";
		}
		EXPECT_EQ(chmod((Dir + "xdg-open").c_str(), 0700), 0);
		const char* OldPath = std::getenv("PATH");
		SavedPath = OldPath ? OldPath : "";
		setenv("PATH", (Dir + ":" + SavedPath).c_str(), 1);
	}
	~FStandInOpener() { setenv("PATH", SavedPath.c_str(), 1); }

	// What the script wrote; "" when it did not run within 10 s. (Not waited on by the
	// launch: the script finishes on its own.)
	std::string WaitForRecord() const
	{
		std::string Text;
		for (int I = 0; I < 500 && Text.empty(); ++I)
		{
			std::ifstream In(Record);
			Text.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
			if (Text.empty())
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(20));
			}
		}
		return Text;
	}

private:
	FScopedConfigFolder Folder; // any private temporary folder will do
	std::string Dir;
	std::string Record;
	std::string SavedPath;
};

std::string DescriptorTarget(int Fd)
{
	std::error_code Error;
	return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(Fd), Error).string();
}
}

TEST(LaunchUrlTest, StartsXdgOpenFromPathWithTheUrlAsItsOnlyArgument)
{
	FStandInOpener Opener("printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done");
	const FString Url = u"http://127.0.0.1:5123/verify?code=AB$(id)CD&x=`id`;y";
	FPlatformProcess::LaunchURL(Url);
	EXPECT_EQ(Opener.WaitForRecord(), "argc=1\n" + Url.ToUtf8() + "\n");
	// Nothing of the launch is left as a child of ours, zombie or not: the helper that
	// started the browser was reaped and the browser belongs to no one here.
	EXPECT_EQ(ChildrenOfThisProcess(), 0);
}

TEST(LaunchUrlTest, TheBrowserInheritsNoDescriptorOfTheGame)
{
	// A file and a socket pair opened the careless way (inheritable), as a library of the
	// game might hold them.
	FScopedConfigFolder Folder;
	const std::string Planted = Folder.GetPath().ToUtf8() + "planted.txt";
	std::ofstream(Planted) << "x";
	const int File = open(Planted.c_str(), O_RDONLY);
	int Pair[2] = {-1, -1};
	ASSERT_GE(File, 0);
	ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, Pair), 0);
	const std::vector<std::string> Ours = {
		DescriptorTarget(File), DescriptorTarget(Pair[0]), DescriptorTarget(Pair[1])};

	FStandInOpener Opener("for f in /proc/$$/fd/*; do readlink \"$f\"; done");
	FPlatformProcess::LaunchURL(FString(u"http://127.0.0.1:5123/verify"));
	const std::string Record = Opener.WaitForRecord();
	close(File);
	close(Pair[0]);
	close(Pair[1]);

	ASSERT_FALSE(Record.empty()) << "the stand-in did not run";
	for (const std::string& Target : Ours)
	{
		SCOPED_TRACE(Target);
		ASSERT_FALSE(Target.empty());
		EXPECT_EQ(Record.find(Target + "\n"), std::string::npos) << Record;
	}
}
