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
	// Scheme and host are lower-cased, while user-info, path, query and fragment keep their case.
	// The separators themselves are not stored.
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

	// The brackets are not part of the stored host. Url is reused, so the flags set by the first
	// parse must be cleared by this one.
	ASSERT_TRUE(FUrl::Parse(u"http://[::1]:8080", Url));
	EXPECT_TRUE(Url.Host.Equals(u"::1"));
	EXPECT_EQ(Url.Port, 8080);
	EXPECT_TRUE(Url.Path.IsEmpty());
	EXPECT_FALSE(Url.bHasQuery || Url.bHasFragment || Url.bHasUserInfo);

	// The user-info ends at the last "@", as curl and the browsers read it.
	ASSERT_TRUE(FUrl::Parse(u"https://a@b@evil.example/", Url));
	EXPECT_TRUE(Url.Host.Equals(u"evil.example"));
	EXPECT_TRUE(Url.UserInfo.Equals(u"a@b"));
}

TEST(UrlTest, RefusesWhatIsNotAnAbsoluteHttpUrl)
{
	// The rows go from missing or foreign schemes through blanks and control characters, empty
	// hosts, ports outside 1 to 65535 and broken brackets to hosts with "%", a backslash or
	// non-ASCII letters. The last two show that outer spaces are refused, not trimmed.
	const TCHAR* Refused[] = {u"", u"example.com", u"/api/save", u"//example.com/", u"ftp://example.com/",
		u"file:///etc/passwd", u"javascript:alert(1)", u"-oProxyCommand=x", u"https://a b", u"https://a\tb",
		u"https://host/\npath", u"https://host/\x7f", u"https://host/\x85", u"https://", u"https:///path",
		u"https://:443/", u"https://host:/", u"https://host:0/", u"https://host:65536/", u"https://host:8x/",
		u"https://[::1/", u"https://[zz::1]/", u"https://[::1]x/", u"https://ho%73t/", u"https://evil\\@good/",
		u"https://h\u00e9st/", u" https://host/", u"https://host/ "};
	for (const TCHAR* Text : Refused)
	{
		SCOPED_TRACE(FString(Text).ToUtf8());
		FUrl Url;
		EXPECT_FALSE(FUrl::Parse(Text, Url));
	}
}

TEST(UrlTest, OriginAndLoopback)
{
	// The origin drops a port that is the scheme's default: 443 for https and 80 for http. All of
	// 127.x.x.x counts as loopback, but only as a full dotted quad, and a name that merely starts
	// like a loopback host does not count. The long form of the IPv6 loopback is recognised, yet
	// the origin keeps it as written.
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
		{u"http://[0:0:0:0:0:0:0:1]/", "http://[0:0:0:0:0:0:0:1]", true, true},
		{u"http://128.0.0.1/", "http://128.0.0.1", false, false},
		{u"http://127.1/", "http://127.1", false, false},           // not a dotted quad: a name
		{u"http://127.0.0.1.example/", "http://127.0.0.1.example", false, false},
		{u"http://localhost.example/", "http://localhost.example", false, false},
		{u"http://[::ffff:127.0.0.1]/", "http://[::ffff:127.0.0.1]", false, false},
		{u"http://2130706433/", "http://2130706433", false, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text).ToUtf8());
		FUrl Url;
		// An ASSERT, since the origin of a URL that failed to parse would mean nothing.
		ASSERT_TRUE(FUrl::Parse(Case.Text, Url));
		EXPECT_EQ(Url.GetOrigin().ToUtf8(), Case.Origin);
		EXPECT_EQ(Url.IsLoopbackHost(), Case.bLoopback);
		EXPECT_EQ(Url.IsSecureOrLoopback(), Case.bSecureOrLoopback);
	}
}

TEST(LaunchUrlTest, OpensOnlyHttpsOrLoopbackHttpWithoutUserInfo)
{
	const FString Long = u"https://cloud.example.com/verify?code=" + FString(3000, u'A');
	// The prefix is 26 characters long, so 2022 more make exactly 2048. That is the longest URL
	// accepted, and the row with one "a" more is refused.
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
	};
	// Takes the place of the real browser, so none of these URLs is opened while the test runs.
	FScopedUrlLauncher Browser;
	int32 Expected = 0;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Url.Left(80).ToUtf8());
		// The check and the launch are tested side by side, so that the two cannot come to differ.
		EXPECT_EQ(FPlatformProcess::IsLaunchableUrl(Case.Url), Case.bOpened);
		FPlatformProcess::LaunchURL(*Case.Url);
		Expected += Case.bOpened ? 1 : 0;
		// The list must grow by one for an opened URL and stay as it is for a refused one. It is
		// an ASSERT because back() below needs a non-empty list.
		ASSERT_EQ(int32(Browser.GetLaunched().size()), Expected);
		if (Case.bOpened)
		{
			EXPECT_TRUE(Browser.GetLaunched().back().Equals(Case.Url));
		}
	}
}

TEST(LaunchUrlTest, StartsXdgOpenFromPathWithTheUrlAsItsOnlyArgument)
{
	FScopedConfigFolder Folder; // any private temporary folder will do
	const std::string Dir = Folder.GetPath().ToUtf8();
	const std::string Record = Dir + "launched.txt";
	{
		// The inner scope closes the file before the launch: Linux refuses to run a file that is
		// open for writing, and buffered text might not be on disk yet.
		std::ofstream Script(Dir + "xdg-open");
		// One line per argument, then a marker, written at once so a reader never sees half.
		Script << "#!/bin/sh\n{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
			   << Record << ".tmp'\nmv '" << Record << ".tmp' '" << Record << "'\n";
	}
	ASSERT_EQ(chmod((Dir + "xdg-open").c_str(), 0700), 0);

	const char* OldPath = std::getenv("PATH");
	const std::string Saved = OldPath ? OldPath : "";
	// Goes in front so that this script is found before an installed xdg-open. The old PATH stays
	// behind it because the script needs mv.
	setenv("PATH", (Dir + ":" + Saved).c_str(), 1);
	// A shell would run $(id) and the backquoted id, and would end the command at "&" and ";". The
	// URL arrives unchanged only if no shell reads it.
	const FString Url = u"http://127.0.0.1:5123/verify?code=AB$(id)CD&x=`id`;y";
	FPlatformProcess::LaunchURL(*Url);
	setenv("PATH", Saved.c_str(), 1);

	// Not waited on: the script finishes on its own.
	std::string Text;
	// Waits at most 500 times 20 ms, about 10 seconds. A file that is not there yet reads as
	// empty, and the mv makes it appear complete, so any text found is all of it.
	for (int I = 0; I < 500 && Text.empty(); ++I)
	{
		std::ifstream In(Record);
		Text.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
		if (Text.empty())
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
	}
	EXPECT_EQ(Text, "argc=1\n" + Url.ToUtf8() + "\n");
	// Nothing of the launch is left as a child of ours, zombie or not: the helper that
	// started the browser was reaped and the browser belongs to no one here.
	EXPECT_EQ(ChildrenOfThisProcess(), 0);
}
