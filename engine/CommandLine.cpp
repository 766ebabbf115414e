/*
 * Joins the program's arguments into one shared line and reads values and switches back out of
 * such text. Quotes put in while joining let a value with spaces be read whole later.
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
	// Argv[0], by convention the program's own name, is left out.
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
			// -Name=My Game becomes -Name="My Game"; an argument without "=" is quoted whole.
			if (Arg.Split(u"=", &Key, &Value))
			{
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

bool FParse::Value(const FString& Stream, const FString& Match, FString& OutValue)
{
	const int32 At = Stream.Find(Match, ESearchCase::IgnoreCase);
	if (At < 0)
	{
		return false;
	}
	// Reading starts right after the match, so Match has to bring its own "=": with "Name=", the
	// text -Name=Abc gives Abc.
	int32 I = At + Match.Len();
	FString Out;
	if (I < Stream.Len() && Stream[I] == u'"')
	{
		++I;
		while (I < Stream.Len() && Stream[I] != u'"')
		{
			Out.AppendChar(Stream[I++]);
		}
	}
	else
	{
		while (I < Stream.Len() && !FString::IsWhitespace(Stream[I]) && Stream[I] != u',' && Stream[I] != u')')
		{
			Out.AppendChar(Stream[I++]);
		}
	}
	OutValue = Out;
	return true;
}

bool FParse::Param(const FString& Stream, const FString& Match)
{
	TArray<FString> Tokens;
	Stream.ParseIntoArray(Tokens, u" ", true);
	for (const FString& Token : Tokens)
	{
		FString Name = Token;
		while (!Name.IsEmpty() && Name[0] == u'-')
		{
			Name = Name.Mid(1);
		}
		// The whole token must match, so -Name=1 does not count as the switch Name.
		if (Name.Equals(Match, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}
