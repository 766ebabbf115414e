// The engine's parameter-value lookup and the command line built from argv.
#include "engine/CommandLine.h"
#include "engine/Paths.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

// Looks up parameters in hand-written command lines, then builds a command line from an argument
// array and reads it back through the path functions. The two sides have to agree: joining puts
// quotes around text with spaces, and the lookup takes them off again.
TEST(FParseTest, ValueRules)
{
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
		{"found anywhere, even inside a word", u"-MyCloudUrl=abc", u"CloudUrl=", true, "abc"},
		{"the first occurrence wins", u"-A=1 -A=2", u"-A=", true, "1"},
		{"quoted value keeps spaces", u"-SavedDir=\"/tmp/my saves/\" -x", u"-SavedDir=", true, "/tmp/my saves/"},
		{"value ends at a comma", u"-A=1,2", u"-A=", true, "1"},
		{"value ends at a closing parenthesis", u"(-A=1)", u"-A=", true, "1"},
		{"value ends at a tab", u"-A=1\t-B=2", u"-A=", true, "1"},
		{"empty value is found", u"-A= -B=2", u"-A=", true, ""},
		{"missing", u"-B=2", u"-A=", false, ""},
		{"unterminated quote runs to the end", u"-A=\"x y", u"-A=", true, "x y"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The starting text shows that a missing key leaves the output alone, while an empty value
		// that was found overwrites it.
		FString Value(u"untouched");
		EXPECT_EQ(FParse::Value(Case.Line, Case.Match, Value), Case.bFound);
		EXPECT_EQ(Value.ToUtf8(), Case.bFound ? Case.Value : "untouched");
	}
	EXPECT_TRUE(FParse::Param(u"-game -Windowed", u"windowed"));
	// Param wants the whole word, unlike Value, which finds its key even inside one.
	EXPECT_FALSE(FParse::Param(u"-game -Windowed", u"Window"));
}

TEST(FCommandLineTest, ArgumentsWithSpacesAreQuotedSoTheLookupReadsThemWhole)
{
	FScopedCommandLine Restore(u"");
	const char* Argv[] = {"fuzzle", "-SavedDir=/tmp/a b/", "-ContentDir=/c", "plain word"};
	FCommandLine::SetFromArgs(4, Argv);
	// The program name is dropped. Only the part after "=" is quoted, but a word without "=" is
	// quoted whole.
	EXPECT_EQ(FCommandLine::Get().ToUtf8(), "-SavedDir=\"/tmp/a b/\" -ContentDir=/c \"plain word\"");
	EXPECT_EQ(FPaths::ProjectSavedDir().ToUtf8(), "/tmp/a b/");
	EXPECT_EQ(FPaths::ProjectContentDir().ToUtf8(), "/c/");
}
