// FString: Printf's conversions in any locale, splitting, trimming, ASCII-only case
// rules, and the C library's leading-number parsing on 16-bit text.
#include "engine/Containers.h"
#include "engine/FString.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{
// Comparing as UTF-8 std::string lets a failed EXPECT_EQ print both texts readably.
std::string U8(const FString& S)
{
	return S.ToUtf8();
}

// Keeps the order and the empty elements, so one comparison with an expected vector checks count,
// order and content together.
std::vector<std::string> Pieces(const TArray<FString>& Array)
{
	std::vector<std::string> Out;
	for (const FString& S : Array)
	{
		Out.push_back(S.ToUtf8());
	}
	return Out;
}

// Switches the process to a locale whose decimal separator is a comma while it lives.
// Tries the installed locales, then builds one with localedef into a temporary folder.
class FScopedCommaLocale
{
public:
	// setlocale with LC_ALL changes the whole process, so the C library's number formatting and
	// parsing change too. The first name that is accepted ends the search, and the folder is then
	// never made.
	FScopedCommaLocale()
	{
		for (const char* Name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
		{
			if (std::setlocale(LC_ALL, Name))
			{
				bActive = true;
				return;
			}
		}
		Folder = MakeTemporaryFolder("fuzzle-locale-");
		// Without a folder bActive stays false, and the test that uses this class skips itself.
		if (Folder.IsEmpty())
		{
			return;
		}
		const std::string Dir = Folder.ToUtf8();
		// The locale name is appended with no separator, so the folder path has to end in a slash.
		// A missing or failing localedef gives a non-zero status and leaves the object inactive.
		const std::string Command = "localedef -i de_DE -f UTF-8 '" + Dir + "de_DE.UTF-8' >/dev/null 2>&1";
		if (std::system(Command.c_str()) == 0)
		{
			// The C library looks for locales under LOCPATH, so it must be set before setlocale is
			// asked for the new one.
			setenv("LOCPATH", Dir.c_str(), 1);
			bActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
		}
	}
	~FScopedCommaLocale()
	{
		// The locale is switched back before its files are deleted, so the one in force never
		// depends on a folder that is gone.
		std::setlocale(LC_ALL, "C");
		unsetenv("LOCPATH");
		DeleteFolderTree(Folder);
	}
	// Asks the C library for the separator really in force, because a locale that was accepted by
	// name still has to prove that it uses a comma.
	bool IsActive() const { return bActive && std::localeconv()->decimal_point[0] == ','; }

private:
	bool bActive = false;
	FString Folder;
};
}

TEST(FStringTest, PrintfConversions)
{
	const FString Name(u"MOCHI");
	// Widths are minimums: %02d leaves 123 alone, and -5 already fills two places. Rounding
	// follows the stored binary value: -1.005f is really about -1.004999995, so it prints -1.00,
	// while the exact tie 2.5 goes to the even 2. An argument holding "100%" is copied as it is
	// and not scanned for conversions.
	struct FCase
	{
		FString Got;
		const char* Expected;
	} Cases[] = {
		{FString::Printf(u"%s IS LV.%d", Name, 7), "MOCHI IS LV.7"},
		{FString::Printf(u"%d", -42), "-42"},
		{FString::Printf(u"Menu_%02d.png", 3), "Menu_03.png"},
		{FString::Printf(u"Menu_%02d.png", 10), "Menu_10.png"},
		{FString::Printf(u"%02d", 123), "123"},
		{FString::Printf(u"%02d", -5), "-5"},
		{FString::Printf(u"%.2f", 0.5), "0.50"},
		{FString::Printf(u"%.2f", -1.005f), "-1.00"},
		{FString::Printf(u"%.2f", 99.999), "100.00"},
		{FString::Printf(u"%.3f@%d", 0.25f, 2), "0.250@2"},
		{FString::Printf(u"%.0f", 1700000000.75), "1700000001"},
		{FString::Printf(u"%.0f", 2.5), "2"},
		{FString::Printf(u"%d%%", 50), "50%"},
		{FString::Printf(u"%%s %s", Name), "%s MOCHI"},
		{FString::Printf(u"%s", FString(u"100%")), "100%"},
		{FString::Printf(u"%d", true), "1"},
		{FString::Printf(u"no conversions"), "no conversions"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Expected);
		EXPECT_EQ(U8(Case.Got), Case.Expected);
	}
}

TEST(FStringTest, NumbersIgnoreTheProcessLocale)
{
	FScopedCommaLocale Locale;
	if (!Locale.IsActive())
	{
		// Skipping is the only sound result here: with a decimal point in force the checks below
		// would pass without proving anything.
		GTEST_SKIP() << "no locale with a decimal comma can be made here";
	}
	EXPECT_EQ(U8(FString::Printf(u"%.2f", 1.5)), "1.50");
	EXPECT_EQ(U8(FString::Printf(u"%.3f@%d", 0.25, 1)), "0.250@1");
	EXPECT_DOUBLE_EQ(FCString::Atof(u"1.5"), 1.5);
	// A parser that followed the active locale would give 1.5 here. The result 1.0 shows that the
	// comma ends the number.
	EXPECT_DOUBLE_EQ(FCString::Atof(u"1,5"), 1.0);
	EXPECT_DOUBLE_EQ(FCString::Strtod(u"2.25e1"), 22.5);
}

TEST(FStringTest, SplitAtTheFirstDelimiter)
{
	FString Left, Right;
	ASSERT_TRUE(FString(u"s0.name=A=B").Split(u"=", &Left, &Right));
	EXPECT_EQ(U8(Left), "s0.name");
	EXPECT_EQ(U8(Right), "A=B");
	// A delimiter at index 0 still counts as found, and the left part is then empty.
	ASSERT_TRUE(FString(u"=x").Split(u"=", &Left, &Right));
	EXPECT_EQ(U8(Left), "");
	EXPECT_EQ(U8(Right), "x");

	// A marker value, to show that a failed split leaves the output strings as they were.
	Left = u"kept";
	EXPECT_FALSE(FString(u"no delimiter").Split(u"=", &Left, &Right));
	EXPECT_EQ(U8(Left), "kept");
}

TEST(FStringTest, ParseIntoArrayAndLines)
{
	TArray<FString> Out;
	// The text has five pieces, three of them empty. They are dropped by default and kept when the
	// last argument is false. Out is reused throughout, so each call must replace what the one
	// before left there.
	EXPECT_EQ(FString(u";a;;b;").ParseIntoArray(Out, u";"), 2);
	EXPECT_EQ(Pieces(Out), (std::vector<std::string>{"a", "b"}));
	EXPECT_EQ(FString(u";a;;b;").ParseIntoArray(Out, u";", false), 5);
	EXPECT_EQ(Pieces(Out), (std::vector<std::string>{"", "a", "", "b", ""}));
	EXPECT_EQ(FString(u"").ParseIntoArray(Out, u";"), 0);
	// The delimiter is matched as a whole; splitting at single commas would also leave two pieces
	// after dropping the empty one.
	EXPECT_EQ(FString(u"x,,y").ParseIntoArray(Out, u",,"), 2);

	// CR LF, a lone CR and a lone LF each end a line, and the empty lines between "d" and "e" are
	// dropped.
	EXPECT_EQ(FString(u"a\r\nb\rc\nd\n\n\r\ne").ParseIntoArrayLines(Out), 5);
	EXPECT_EQ(Pieces(Out), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
	// CR LF counts as one break, so two of them enclose one empty line. Counting CR and LF apart
	// would give three.
	FString(u"a\r\n\r\nb").ParseIntoArrayLines(Out, false);
	EXPECT_EQ(Pieces(Out), (std::vector<std::string>{"a", "", "b"}));
}

TEST(FStringTest, TrimAndCaseRulesAreAsciiOnly)
{
	EXPECT_EQ(U8(FString(u" \t\r\n\v\f name \t\n").TrimStartAndEnd()), "name");
	EXPECT_EQ(U8(FString(u" \t\n ").TrimStartAndEnd()), "");
	// The no-break space U+00A0 lies outside ASCII and is therefore not trimmed.
	EXPECT_EQ(U8(FString(u"\u00A0name\u00A0").TrimStartAndEnd()), "\u00A0name\u00A0");
	EXPECT_EQ(U8(FString(u"mochi \u00E9\u00DF\u00FF z!").ToUpper()), "MOCHI \u00E9\u00DF\u00FF Z!");
	EXPECT_EQ(U8(FString(u"MOCHI \u00C9").ToLower()), "mochi \u00C9");
	EXPECT_TRUE(FString(u"Snowman").Equals(u"SNOWMAN", ESearchCase::IgnoreCase));
	// Equals minds case unless told otherwise, whereas EndsWith below ignores it by default.
	EXPECT_FALSE(FString(u"Snowman").Equals(u"SNOWMAN"));
	EXPECT_FALSE(FString(u"\u00E9").Equals(u"\u00C9", ESearchCase::IgnoreCase));
	EXPECT_TRUE(FString(u"a.ts").EndsWith(u".TS"));
	EXPECT_EQ(U8(FString(u"HI!!").Replace(u"!", u"")), "HI");
	// Chopping more than the string holds gives an empty string.
	EXPECT_EQ(U8(FString(u"").LeftChop(1)), "");
	EXPECT_EQ(U8(FString(u"s0.pet").RightChop(3)), "pet");
	EXPECT_EQ(U8(FString(u"ABCDEFGHIJKLMNOP").Left(14)), "ABCDEFGHIJKLMN");
	EXPECT_TRUE(FString(u"plain ~").IsPureAnsi());
	EXPECT_FALSE(FString(u"caf\u00E9").IsPureAnsi());
}

TEST(FCStringTest, AtoiReadsTheLeadingNumberAndSaturates)
{
	// The rows at 2147483647 and 2147483648 sit on both sides of the int32 limit: the first is
	// read exactly, the second is held at the maximum. "0x1A" gives 0 because reading stops at the
	// "x"; Strtod, by contrast, does read hexadecimal.
	struct FCase
	{
		const char16_t* Text;
		int32 Expected;
	} Cases[] = {
		{u"42", 42},
		{u"  \t-17xyz", -17},
		{u"+8", 8},
		{u"abc", 0},
		{u"", 0},
		{u"-", 0},
		{u"3.9", 3},
		{u"2147483647", 2147483647},
		{u"2147483648", std::numeric_limits<int32>::max()},
		{u"99999999999999999999999", std::numeric_limits<int32>::max()},
		{u"-2147483648", std::numeric_limits<int32>::min()},
		{u"-99999999999999999999", std::numeric_limits<int32>::min()},
		{u"0x1A", 0},
		{u"\u0661", 0}, // only ASCII digits count
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text).ToUtf8());
		EXPECT_EQ(FCString::Atoi(Case.Text), Case.Expected);
	}
	EXPECT_EQ(FCString::Atoi(nullptr), 0);
}

TEST(FCStringTest, AtofAndStrtodReadLikeStrtodInTheCLocale)
{
	// Consumed includes leading spaces: "  12.5kg" is two spaces plus four characters, so 6. Where
	// no number starts the text it is 0, which tells "junk" apart from a real zero.
	struct FCase
	{
		const char16_t* Text;
		double Expected;
		int32 Consumed; // characters Strtod reads
	} Cases[] = {
		{u"0.75", 0.75, 4},
		{u"  12.5kg", 12.5, 6},
		{u"-3", -3.0, 2},
		{u"1e3", 1000.0, 3},
		{u"2.5E-1x", 0.25, 6},
		{u".5", 0.5, 2},
		{u"0x10", 16.0, 4},
		{u"junk", 0.0, 0},
		{u"", 0.0, 0},
		{u"1,5", 1.0, 1},
		{u"1.5\u00E9", 1.5, 3},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text).ToUtf8());
		EXPECT_DOUBLE_EQ(FCString::Atof(Case.Text), Case.Expected);
		const TCHAR* End = nullptr;
		EXPECT_DOUBLE_EQ(FCString::Strtod(Case.Text, &End), Case.Expected);
		// End points into the caller's own 16-bit text, so the difference counts char16_t units,
		// not bytes of any converted copy.
		EXPECT_EQ(End - Case.Text, Case.Consumed);
	}
	EXPECT_TRUE(std::isinf(FCString::Atof(u"inf")));
	EXPECT_TRUE(std::isinf(FCString::Atof(u"-Infinity")));
	EXPECT_TRUE(std::isnan(FCString::Atof(u"nan")));
	// The value is beyond the range of a double, and overflow gives infinity, not the largest
	// finite number.
	EXPECT_TRUE(std::isinf(FCString::Strtod(u"1e999")));
}

TEST(FStringTest, Utf8RoundTripAndBadBytes)
{
	// Covers UTF-8 sequences of two, three and four bytes.
	const FString Text(u"Caf\u00E9 \u20AC \U0001F431");
	EXPECT_TRUE(FString::FromUtf8(Text.ToUtf8()).Equals(Text));
	// Len counts UTF-16 units, so one character outside the basic plane has length 2.
	EXPECT_EQ(FString::FromUtf8("\xF0\x9F\x90\xB1").Len(), 2); // one surrogate pair
	// Each byte that starts no valid sequence becomes U+FFFD; the rest is kept.
	const FString Bad = FString::FromUtf8("a\xFF" "b\xC3" "c\xE2\x82" "d\xC0\xAF");
	// The cut-off sequence E2 82 gives two replacements, one per byte, and so does the overlong C0
	// AF. The literal above is split into pieces because a hex escape would otherwise swallow the
	// letters b, c and d that follow.
	EXPECT_TRUE(Bad.Equals(u"a\uFFFDb\uFFFDc\uFFFD\uFFFDd\uFFFD\uFFFD"));
	// A lone surrogate cannot be written as UTF-8.
	EXPECT_EQ(FString(u"\xD800x").ToUtf8(), "\xEF\xBF\xBDx");
}
