// The engine's parameter-value lookup and the command line built from argv.
#include "engine/CommandLine.h"
#include "engine/Paths.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FParseTest, ValueRules)
{
	// A row with bFound false never uses its Value column: the loop then expects the text that was
	// in the output before the call. Name only labels a failure.
	struct FCase
	{
		const char* Name;
		const char16_t* Line;
		const char16_t* Match;
		bool bFound;
		const char* Value;
	} Cases[] = {
		{"plain", u"-CloudUrl=https://x.example/api -Other", u"CloudUrl=", true, "https://x.example/api"},
		{"key ignores case", u"-cloudurl=abc", u"CloudUrl=", true, "abc"},
		{"with or without the dashes", u"CloudUrl=abc", u"CloudUrl=", true, "abc"},
		{"dashes of the match are not needed in the line", u"SavedDir=/s", u"-SavedDir=", true, "/s"},
		{"two dashes", u"--SavedDir=/s", u"-SavedDir=", true, "/s"},
		{"not inside a word", u"-MyCloudUrl=abc", u"CloudUrl=", false, ""},
		{"not a longer name", u"-SavedDirX=/s", u"-SavedDir=", false, ""},
		{"the next argument after one inside a word", u"-MyCloudUrl=abc CloudUrl=def", u"CloudUrl=", true, "def"},
		{"not inside another argument's quoted value", u"-A=\"x -SavedDir=/evil\" -SavedDir=/s", u"-SavedDir=",
			true, "/s"},
		{"the first occurrence wins", u"-A=1 -A=2", u"-A=", true, "1"},
		{"quoted value keeps spaces", u"-SavedDir=\"/tmp/my saves/\" -x", u"-SavedDir=", true, "/tmp/my saves/"},
		{"value ends at a comma", u"-A=1,2", u"-A=", true, "1"},
		{"value ends at a closing parenthesis", u"-A=1)", u"-A=", true, "1"},
		{"value ends at a tab", u"-A=1\t-B=2", u"-A=", true, "1"},
		{"empty value is found", u"-A= -B=2", u"-A=", true, ""},
		{"missing", u"-B=2", u"-A=", false, ""},
		{"unterminated quote runs to the end", u"-A=\"x y", u"-A=", true, "x y"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The output starts with a known text, so a miss is shown to leave it alone. A found but
		// empty value, as in "-A= -B=2", has to replace it with an empty text.
		FString Value(u"untouched");
		EXPECT_EQ(FParse::Value(Case.Line, Case.Match, Value), Case.bFound);
		EXPECT_EQ(Value.ToUtf8(), Case.bFound ? Case.Value : "untouched");
	}
	// A switch is matched as a whole word with case ignored, so "windowed" finds -Windowed but its
	// beginning "Window" does not.
	EXPECT_TRUE(FParse::Param(u"-game -Windowed", u"windowed"));
	EXPECT_FALSE(FParse::Param(u"-game -Windowed", u"Window"));
}

TEST(FCommandLineTest, ArgumentsWithSpacesAreQuotedSoTheLookupReadsThemWhole)
{
	FScopedCommandLine Restore(u"");
	const char* Argv[] = {"fuzzle", "-SavedDir=/tmp/a b/", "-ContentDir=/c", "plain word"};
	// The program name in element 0 is left out of the result. An argument with a space gets its
	// quotes after the = sign, so the lookup still sees -SavedDir= in front of a quoted value;
	// "plain word" has no = and is quoted whole.
	FCommandLine::SetFromArgs(4, Argv);
	EXPECT_EQ(FCommandLine::Get().ToUtf8(), "-SavedDir=\"/tmp/a b/\" -ContentDir=/c \"plain word\"");
	EXPECT_EQ(FPaths::ProjectSavedDir().ToUtf8(), "/tmp/a b/");
	// The folder comes back with a closing slash: "/c" becomes "/c/", while "/tmp/a b/" above
	// already has one and gets no second.
	EXPECT_EQ(FPaths::ProjectContentDir().ToUtf8(), "/c/");
}

// Every argument must be an option the program reads, matched whole: a mistyped name
// (the save going to the default folder unnoticed) is the first unknown one.
TEST(FCommandLineTest, FindsTheFirstArgumentThatIsNoKnownOption)
{
	// A name ending in = needs a value part, even an empty one; a name without it is a switch and
	// must match to its end. That is why "-SavedDir" and "--help=yes" both count as unknown.
	const TArray<FCommandLineOption> Known = {
		{u"SavedDir=", u"DIR", u"saves"},
		{u"CloudUrl=", u"URL", u"cloud"},
		{u"help", nullptr, u"help"},
	};
	struct FCase
	{
		const char* Name;
		std::vector<const char*> Args;
		// An empty text means that every argument was known. An empty argument is therefore
		// reported as two quote characters, or it would look like success.
		const char* Unknown;
	} Cases[] = {
		{"none", {}, ""},
		{"all known, any case and dashes", {"-SavedDir=/s", "--cloudurl=http://127.0.0.1:1", "CloudUrl=x", "--help"}, ""},
		{"an empty value is still the option", {"-SavedDir="}, ""},
		{"a mistyped name", {"-SavedDir=/s", "-SaveDir=/x"}, "-SaveDir=/x"},
		{"a value option without its =", {"-SavedDir"}, "-SavedDir"},
		{"a switch with a value", {"--help=yes"}, "--help=yes"},
		{"a longer name", {"-SavedDirectory=/x"}, "-SavedDirectory=/x"},
		{"a prefix of a switch", {"-hel"}, "-hel"},
		{"a word", {"play"}, "play"},
		{"the first of two", {"-a", "-b"}, "-a"},
		{"an empty argument", {""}, "\"\""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Element 0 stands for the program and is not examined, so the row "none" passes a count
		// of 1.
		std::vector<const char*> Argv = {"fuzzle"};
		Argv.insert(Argv.end(), Case.Args.begin(), Case.Args.end());
		EXPECT_EQ(FCommandLine::FindUnknownArgument(int(Argv.size()), Argv.data(), Known).ToUtf8(), Case.Unknown);
	}
}

TEST(FCommandLineTest, TheEngineReadsItsOwnFolderOptions)
{
	const char* Argv[] = {"fuzzle", "-SavedDir=/s", "-ConfigDir=/c", "-ContentDir=/d"};
	EXPECT_TRUE(FCommandLine::FindUnknownArgument(4, Argv, FCommandLine::EngineOptions()).IsEmpty());
}
