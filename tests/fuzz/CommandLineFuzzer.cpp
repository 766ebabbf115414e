// The command-line lookup on any line: a value found is always a part of the line; and
// an argument built into the line by SetFromArgs is found again whole when the lookup
// can tell where it ends (quoted when it holds white space; otherwise free of the
// characters that end a value).
#include "FuzzCheck.h"
#include "engine/CommandLine.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
	const FString Line = FString::FromUtf8(Bytes);
	for (const TCHAR* Option : {u"-SavedDir=", u"-ContentDir=", u"CloudUrl="})
	{
		FString Value;
		if (FParse::Value(Line, Option, Value))
		{
			FuzzRequire(Line.Contains(Value), "a value that is not in the line");
		}
	}
	FParse::Param(Line, u"nosound");

	// One argument "-SavedDir=<the input>", as the launcher passes argv.
	const std::string Raw(Bytes.substr(0, Bytes.find('\0')));
	const std::string Arg = "-SavedDir=" + Raw;
	const char* Argv[] = {"fuzzle", Arg.c_str()};
	const FString Previous = FCommandLine::Get();
	FCommandLine::SetFromArgs(2, Argv);
	FString Found;
	FuzzRequire(FParse::Value(FCommandLine::Get(), u"-SavedDir=", Found), "the option is not found");
	const FString Expected = FString::FromUtf8(Raw);
	bool bSpace = false;
	bool bEnds = false;
	for (int32 I = 0; I < Expected.Len(); ++I)
	{
		bSpace = bSpace || FString::IsWhitespace(Expected[I]);
		bEnds = bEnds || Expected[I] == u',' || Expected[I] == u')';
	}
	if (!Expected.Contains(u"\"") && (bSpace || !bEnds))
	{
		FuzzRequire(Found.Equals(Expected), "the value read is not the argument given");
	}
	FCommandLine::Set(Previous);
	return 0;
}
