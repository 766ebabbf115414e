// The C-library-style number readers on any 16-bit text: no crash, the end a read
// reports lies within the text, Atof is Strtod, and on plain ASCII Atoi reads what the
// C library's strtoll reads, held to the int32 range.
#include "FuzzCheck.h"
#include "engine/FString.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
void Require(bool bHolds, const char* What, const std::u16string& Text)
{
	FuzzRequire(bHolds, What, FString(Text).ToUtf8());
}

void Check(const std::u16string& Text)
{
	const TCHAR* Start = Text.c_str();
	const size_t Length = std::char_traits<char16_t>::length(Start);
	const TCHAR* End = nullptr;
	const double Value = FCString::Strtod(Start, &End);
	Require(End >= Start && End <= Start + Length, "the end lies outside the text", Text);
	const double Again = FCString::Atof(Start);
	Require((std::isnan(Value) && std::isnan(Again)) || Value == Again, "Atof is not Strtod", Text);

	std::string Narrow;
	bool bAscii = true;
	for (size_t I = 0; I < Length; ++I)
	{
		bAscii = bAscii && Start[I] < 128;
		Narrow.push_back(char(Start[I]));
	}
	const int32 Read = FCString::Atoi(Start);
	if (bAscii)
	{
		const long long Reference = std::strtoll(Narrow.c_str(), nullptr, 10);
		const long long Held = std::min<long long>(std::max<long long>(Reference, std::numeric_limits<int32>::min()),
			std::numeric_limits<int32>::max());
		Require(Read == Held, "Atoi differs from strtoll", Text);
	}
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// The bytes as 8-bit characters, and as little-endian 16-bit units.
	std::u16string Bytes(Data, Data + Size);
	Check(Bytes);
	std::u16string Units;
	for (size_t I = 0; I + 1 < Size; I += 2)
	{
		Units.push_back(char16_t(Data[I] | (Data[I + 1] << 8)));
	}
	Check(Units);
	return 0;
}
