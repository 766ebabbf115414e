/*
 * Keeps the command line as one string shared by the whole process and reads options back out of
 * it. SetFromArgs joins argv into that string, placing quotes where FParse::Value expects them, so
 * it has to run before lookups that pass Get() as their stream. The search for unknown arguments
 * works on argv directly and leaves the stored line alone.
 */
#include "engine/CommandLine.h"

#include "engine/Containers.h"

namespace
{
FString& Line()
{
	static FString Value;
	return Value;
}

FString WithoutDashes(const FString& Text)
{
	int32 I = 0;
	while (I < Text.Len() && Text[I] == u'-')
	{
		++I;
	}
	return Text.Mid(I);
}

// Where the argument starting at From ends: at white space outside quotes.
int32 ArgumentEnd(const FString& Stream, int32 From)
{
	// Quotes toggle, so -SavedDir="/a b" -x ends its first argument at index 16, past the space
	// inside the value. An unclosed quote runs to the end of the stream.
	bool bQuoted = false;
	int32 I = From;
	for (; I < Stream.Len(); ++I)
	{
		if (Stream[I] == u'"')
		{
			bQuoted = !bQuoted;
		}
		else if (!bQuoted && FString::IsWhitespace(Stream[I]))
		{
			break;
		}
	}
	return I;
}

// The value starting at I: quoted up to its closing quote, else up to white space, ","
// or ")".
FString ReadValue(const FString& Stream, int32 I)
{
	FString Out;
	if (I < Stream.Len() && Stream[I] == u'"')
	{
		++I;
		while (I < Stream.Len() && Stream[I] != u'"')
		{
			Out.AppendChar(Stream[I++]);
		}
		return Out;
	}
	while (I < Stream.Len() && !FString::IsWhitespace(Stream[I]) && Stream[I] != u',' && Stream[I] != u')')
	{
		Out.AppendChar(Stream[I++]);
	}
	return Out;
}
}

void FCommandLine::Set(const FString& InLine)
{
	Line() = InLine;
}

const FString& FCommandLine::Get()
{
	return Line();
}

void FCommandLine::SetFromArgs(int Argc, const char* const* Argv)
{
	FString Out;
	for (int I = 1; I < Argc; ++I)
	{
		FString Arg = FString::FromUtf8(Argv[I]);
		bool bSpace = false;
		for (int32 C = 0; C < Arg.Len(); ++C)
		{
			bSpace = bSpace || FString::IsWhitespace(Arg[C]);
		}
		if (!Out.IsEmpty())
		{
			Out += u" ";
		}
		if (bSpace)
		{
			// Quote the value after "=" so the lookup reads it whole.
			FString Key, Value;
			if (Arg.Split(u"=", &Key, &Value))
			{
				// -SavedDir=/a b becomes -SavedDir="/a b". With the quote in front of the whole
				// argument, FParse::Value, which skips only dashes, would not find the key.
				Arg = Key + u"=\"" + Value + u"\"";
			}
			else
			{
				Arg = u"\"" + Arg + u"\"";
			}
		}
		Out += Arg;
	}
	Set(Out);
}

const TArray<FCommandLineOption>& FCommandLine::EngineOptions()
{
	static const TArray<FCommandLineOption> Options = {
		{u"SavedDir=", u"DIR", u"the folder the game saves into"},
		{u"ConfigDir=", u"DIR", u"the user's config folder, which keeps the key sealing a stored sign-in"},
		{u"ContentDir=", u"DIR", u"the folder holding the game's content (its art)"},
	};
	return Options;
}

bool FCommandLine::Matches(const FString& Argument, const FCommandLineOption& Option)
{
	const FString Name = WithoutDashes(Argument);
	const FString Wanted(Option.Name);
	if (Wanted.EndsWith(u"="))
	{
		return Name.StartsWith(Wanted, ESearchCase::IgnoreCase);
	}
	return Name.Equals(Wanted, ESearchCase::IgnoreCase);
}

FString FCommandLine::FindUnknownArgument(int Argc, const char* const* Argv, const TArray<FCommandLineOption>& Known)
{
	for (int I = 1; I < Argc; ++I)
	{
		const FString Argument = FString::FromUtf8(Argv[I]);
		bool bKnown = false;
		for (const FCommandLineOption& Option : Known)
		{
			bKnown = bKnown || Matches(Argument, Option);
		}
		if (!bKnown)
		{
			// An empty argument is returned as a pair of quotes, because an empty result means
			// that every argument is known.
			return Argument.IsEmpty() ? FString(u"\"\"") : Argument;
		}
	}
	return FString();
}

bool FParse::Value(const FString& Stream, const FString& Match, FString& OutValue)
{
	const FString Key = WithoutDashes(Match);
	// An empty key would match the first argument whatever it is.
	if (Key.IsEmpty())
	{
		return false;
	}
	int32 I = 0;
	while (I < Stream.Len())
	{
		while (I < Stream.Len() && FString::IsWhitespace(Stream[I]))
		{
			++I;
		}
		const int32 End = ArgumentEnd(Stream, I);
		int32 At = I;
		while (At < End && Stream[At] == u'-')
		{
			++At;
		}
		// The length test keeps the match inside this argument. For -SavedDir=/tmp/x, At is 1 and
		// the key has 9 characters, so the value is read from index 10.
		if (End - At >= Key.Len() && Stream.Mid(At, Key.Len()).Equals(Key, ESearchCase::IgnoreCase))
		{
			OutValue = ReadValue(Stream, At + Key.Len());
			return true;
		}
		I = End;
	}
	return false;
}

bool FParse::Param(const FString& Stream, const FString& Match)
{
	TArray<FString> Tokens;
	Stream.ParseIntoArray(Tokens, u" ", true);
	for (const FString& Token : Tokens)
	{
		// Only the token's dashes are dropped, so Match has to be the bare name. The whole token
		// must equal it: -helpme is not help.
		FString Name = Token;
		while (!Name.IsEmpty() && Name[0] == u'-')
		{
			Name = Name.Mid(1);
		}
		if (Name.Equals(Match, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}
