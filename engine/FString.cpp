/*
 * Implements a UTF-16 string whose conversions, formatting and number parsing do not depend on the
 * process locale. Lengths and indexes count 16-bit units, so a cut can separate a surrogate pair,
 * and ToUtf8 then writes U+FFFD for the lone half. Equals, StartsWith, EndsWith and Find compare
 * through CharsEqual, while ParseIntoArray and Replace search Data directly and so match exact
 * case. FormatPacked builds its numbers with FromInt and SanitizeFloat, and Atof is Strtod without
 * the end pointer.
 */
#include "engine/FString.h"

#include "engine/Containers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

// Decodes one sequence per round. A bad lead byte or a missing continuation leaves Cp at U+FFFD
// and Used at 1, so decoding resumes at the very next byte: a text cut off after E2 82 gives two
// U+FFFD, one for each byte.
FString FString::FromUtf8(std::string_view Utf8)
{
	std::u16string Out;
	Out.reserve(Utf8.size());
	const auto* P = reinterpret_cast<const unsigned char*>(Utf8.data());
	const size_t N = Utf8.size();
	size_t I = 0;
	auto Cont = [&](size_t At) { return At < N && (P[At] & 0xC0) == 0x80; };
	while (I < N)
	{
		const unsigned char C = P[I];
		uint32 Cp = 0xFFFD;
		size_t Used = 1;
		if (C < 0x80)
		{
			Cp = C;
		}
		else if ((C & 0xE0) == 0xC0 && C >= 0xC2 && Cont(I + 1))
		{
			Cp = (uint32(C & 0x1F) << 6) | (P[I + 1] & 0x3F);
			Used = 2;
		}
		else if ((C & 0xF0) == 0xE0 && Cont(I + 1) && Cont(I + 2))
		{
			const uint32 V = (uint32(C & 0x0F) << 12) | (uint32(P[I + 1] & 0x3F) << 6) | (P[I + 2] & 0x3F);
			// Refuses overlong forms and encoded surrogates. E0 80 80 would otherwise decode to 0,
			// a second spelling of the single byte 00.
			if (V >= 0x800 && (V < 0xD800 || V > 0xDFFF))
			{
				Cp = V;
				Used = 3;
			}
		}
		else if ((C & 0xF8) == 0xF0 && Cont(I + 1) && Cont(I + 2) && Cont(I + 3))
		{
			const uint32 V = (uint32(C & 0x07) << 18) | (uint32(P[I + 1] & 0x3F) << 12) | (uint32(P[I + 2] & 0x3F) << 6) |
							 (P[I + 3] & 0x3F);
			if (V >= 0x10000 && V <= 0x10FFFF)
			{
				Cp = V;
				Used = 4;
			}
		}
		if (Cp >= 0x10000)
		{
			Cp -= 0x10000;
			Out.push_back(char16_t(0xD800 + (Cp >> 10)));
			Out.push_back(char16_t(0xDC00 + (Cp & 0x3FF)));
		}
		else
		{
			Out.push_back(char16_t(Cp));
		}
		I += Used;
	}
	return FString(std::move(Out));
}

std::string FString::ToUtf8() const
{
	std::string Out;
	Out.reserve(Data.size());
	const size_t N = Data.size();
	for (size_t I = 0; I < N; ++I)
	{
		uint32 Cp = Data[I];
		if (Cp >= 0xD800 && Cp <= 0xDBFF && I + 1 < N && Data[I + 1] >= 0xDC00 && Data[I + 1] <= 0xDFFF)
		{
			Cp = 0x10000 + ((Cp - 0xD800) << 10) + (Data[I + 1] - 0xDC00);
			++I;
		}
		else if (Cp >= 0xD800 && Cp <= 0xDFFF)
		{
			Cp = 0xFFFD; // a lone surrogate cannot be encoded
		}
		if (Cp < 0x80)
		{
			Out.push_back(char(Cp));
		}
		else if (Cp < 0x800)
		{
			Out.push_back(char(0xC0 | (Cp >> 6)));
			Out.push_back(char(0x80 | (Cp & 0x3F)));
		}
		else if (Cp < 0x10000)
		{
			Out.push_back(char(0xE0 | (Cp >> 12)));
			Out.push_back(char(0x80 | ((Cp >> 6) & 0x3F)));
			Out.push_back(char(0x80 | (Cp & 0x3F)));
		}
		else
		{
			Out.push_back(char(0xF0 | (Cp >> 18)));
			Out.push_back(char(0x80 | ((Cp >> 12) & 0x3F)));
			Out.push_back(char(0x80 | ((Cp >> 6) & 0x3F)));
			Out.push_back(char(0x80 | (Cp & 0x3F)));
		}
	}
	return Out;
}

FString FString::FromAscii(std::string_view Ascii)
{
	std::u16string Out;
	Out.reserve(Ascii.size());
	for (const char C : Ascii)
	{
		// Where char is signed, widening the byte 0xE9 directly would give 0xFFE9 instead of
		// U+00E9.
		Out.push_back(char16_t(static_cast<unsigned char>(C)));
	}
	return FString(std::move(Out));
}

namespace
{
bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
	if (SearchCase == ESearchCase::IgnoreCase)
	{
		return FString::ToLowerChar(A) == FString::ToLowerChar(B);
	}
	return A == B;
}
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (Data.size() != Other.Data.size())
	{
		return false;
	}
	for (size_t I = 0; I < Data.size(); ++I)
	{
		if (!CharsEqual(Data[I], Other.Data[I], SearchCase))
		{
			return false;
		}
	}
	return true;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	if (Prefix.Data.size() > Data.size())
	{
		return false;
	}
	for (size_t I = 0; I < Prefix.Data.size(); ++I)
	{
		if (!CharsEqual(Data[I], Prefix.Data[I], SearchCase))
		{
			return false;
		}
	}
	return true;
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	if (Suffix.Data.size() > Data.size())
	{
		return false;
	}
	const size_t Offset = Data.size() - Suffix.Data.size();
	for (size_t I = 0; I < Suffix.Data.size(); ++I)
	{
		if (!CharsEqual(Data[Offset + I], Suffix.Data[I], SearchCase))
		{
			return false;
		}
	}
	return true;
}

int32 FString::Find(const FString& Sub, ESearchCase::Type SearchCase, int32 From) const
{
	const size_t N = Data.size();
	const size_t M = Sub.Data.size();
	if (From < 0)
	{
		From = 0;
	}
	if (M == 0)
	{
		return size_t(From) <= N ? From : -1;
	}
	// Written as I + M <= N because the unsigned N - M would wrap when Sub is longer than the
	// text.
	for (size_t I = size_t(From); I + M <= N; ++I)
	{
		size_t J = 0;
		while (J < M && CharsEqual(Data[I + J], Sub.Data[J], SearchCase))
		{
			++J;
		}
		if (J == M)
		{
			return int32(I);
		}
	}
	return -1;
}

FString FString::ToUpper() const
{
	std::u16string Out = Data;
	for (char16_t& C : Out)
	{
		C = ToUpperChar(C);
	}
	return FString(std::move(Out));
}

FString FString::ToLower() const
{
	std::u16string Out = Data;
	for (char16_t& C : Out)
	{
		C = ToLowerChar(C);
	}
	return FString(std::move(Out));
}

FString FString::Left(int32 Count) const
{
	if (Count <= 0)
	{
		return FString();
	}
	return FString(Data.substr(0, size_t(Count)));
}

FString FString::Right(int32 Count) const
{
	if (Count <= 0)
	{
		return FString();
	}
	if (size_t(Count) >= Data.size())
	{
		return *this;
	}
	return FString(Data.substr(Data.size() - size_t(Count)));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Start < 0)
	{
		// A negative Start uses up part of Count, as if the text had empty room before it: Mid(-2,
		// 5) returns the first 3 characters.
		Count += Start;
		Start = 0;
	}
	if (Count <= 0 || size_t(Start) >= Data.size())
	{
		return FString();
	}
	return FString(Data.substr(size_t(Start), size_t(Count)));
}

void FString::RemoveFromEnd(int32 Count)
{
	if (Count <= 0)
	{
		return;
	}
	if (size_t(Count) >= Data.size())
	{
		Data.clear();
	}
	else
	{
		Data.erase(Data.size() - size_t(Count));
	}
}

bool FString::Split(const FString& Delim, FString* OutLeft, FString* OutRight) const
{
	// An empty Delim is found at 0, which makes the left part empty and the right part the whole
	// text. Either output may be null when the caller does not need it.
	const int32 At = Find(Delim);
	if (At < 0)
	{
		return false;
	}
	if (OutLeft)
	{
		*OutLeft = Left(At);
	}
	if (OutRight)
	{
		*OutRight = Mid(At + Delim.Len());
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& Out, const TCHAR* Delim, bool bCullEmpty) const
{
	Out.Empty();
	const std::u16string_view D(Delim);
	if (D.empty())
	{
		if (!(bCullEmpty && Data.empty()))
		{
			Out.Add(*this);
		}
		return Out.Num();
	}
	size_t Start = 0;
	while (true)
	{
		const size_t At = Data.find(D, Start);
		const size_t End = At == std::u16string::npos ? Data.size() : At;
		// With a comma as Delim, a,,b gives a and b when culling, and a, an empty piece and b
		// otherwise. The piece after the last delimiter takes this same path before the loop ends.
		if (!(bCullEmpty && End == Start))
		{
			Out.Add(FString(Data.substr(Start, End - Start)));
		}
		if (At == std::u16string::npos)
		{
			break;
		}
		Start = At + D.size();
	}
	return Out.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& Out, bool bCullEmpty) const
{
	Out.Empty();
	size_t Start = 0;
	const size_t N = Data.size();
	size_t I = 0;
	// Runs one step past the last character so that the end of the text closes the last line.
	// Without culling, a text that ends in a line break yields a final empty line.
	while (I <= N)
	{
		if (I == N || Data[I] == u'\r' || Data[I] == u'\n')
		{
			if (!(bCullEmpty && I == Start))
			{
				Out.Add(FString(Data.substr(Start, I - Start)));
			}
			if (I == N)
			{
				break;
			}
			// CR LF counts as one break; otherwise the LF would close an extra empty line.
			if (Data[I] == u'\r' && I + 1 < N && Data[I + 1] == u'\n')
			{
				++I;
			}
			Start = I + 1;
		}
		++I;
	}
	return Out.Num();
}

FString FString::TrimStartAndEnd() const
{
	size_t B = 0;
	size_t E = Data.size();
	while (B < E && IsWhitespace(Data[B]))
	{
		++B;
	}
	while (E > B && IsWhitespace(Data[E - 1]))
	{
		--E;
	}
	return FString(Data.substr(B, E - B));
}

FString FString::Replace(const TCHAR* From, const TCHAR* To) const
{
	const std::u16string_view F(From);
	// An empty From would match at Start without moving it, and the loop below would never end.
	if (F.empty())
	{
		return *this;
	}
	std::u16string Out;
	size_t Start = 0;
	while (true)
	{
		const size_t At = Data.find(F, Start);
		if (At == std::u16string::npos)
		{
			Out.append(Data, Start, std::u16string::npos);
			break;
		}
		Out.append(Data, Start, At - Start);
		Out.append(To);
		// The search resumes in the source after the match, so inserted text is not searched
		// again: replacing aa with b turns aaa into ba.
		Start = At + F.size();
	}
	return FString(std::move(Out));
}

bool FString::IsPureAnsi() const
{
	// FFileHelper::EncodeAutomatic relies on this answer to store one byte per character, so the
	// limit must stay at 127.
	for (const char16_t C : Data)
	{
		if (C > 127)
		{
			return false;
		}
	}
	return true;
}

FString FString::FromInt(int64 Value)
{
	char Buffer[32];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	return FromAscii(std::string_view(Buffer, size_t(Result.ptr - Buffer)));
}

FString FString::SanitizeFloat(double Value, int32 Decimals)
{
	if (std::isnan(Value))
	{
		return FString(u"nan");
	}
	if (std::isinf(Value))
	{
		return FString(Value < 0 ? u"-inf" : u"inf");
	}
	char Buffer[400];
	const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, std::chars_format::fixed, Decimals);
	// Reached when the decimals do not fit the buffer. The largest finite double has 309 digits
	// before the point, so %.Nf with its at most 9 decimals fits.
	if (Result.ec != std::errc())
	{
		return FString(u"0");
	}
	return FromAscii(std::string_view(Buffer, size_t(Result.ptr - Buffer)));
}

// Relies on the compile-time check in TFormat and does not validate the format again, so the last
// branch takes any other conversion to be %.Nf. Each branch leaves P on the last character of its
// conversion and the loop's ++P steps past it: %.2f moves by 3 and then 1.
FString FString::FormatPacked(const char16_t* Fmt, const FStringDetail::FArg* Arguments, int32 Count)
{
	std::u16string Out;
	int32 Next = 0;
	for (const char16_t* P = Fmt; *P; ++P)
	{
		if (*P != u'%')
		{
			Out.push_back(*P);
			continue;
		}
		const char16_t C = P[1];
		if (C == u'%')
		{
			Out.push_back(u'%');
			++P;
			continue;
		}
		// The conversions were checked at compile time; Next < Count holds here.
		const FStringDetail::FArg& Arg = Arguments[Next < Count ? Next : 0];
		++Next;
		if (C == u's')
		{
			if (Arg.Text)
			{
				Out += *Arg.Text;
			}
			else if (Arg.Literal)
			{
				Out += Arg.Literal;
			}
			P += 1;
		}
		else if (C == u'd')
		{
			Out += FromInt(Arg.Int).Data;
			P += 1;
		}
		else if (C == u'0')
		{
			// The width of two includes the sign: 5 becomes 05, while -5 already fills both
			// places.
			const bool bNegative = Arg.Int < 0;
			std::u16string Digits = FromInt(bNegative ? -Arg.Int : Arg.Int).Data;
			if (bNegative)
			{
				Out.push_back(u'-');
				if (Digits.size() < 1)
				{
					Out.push_back(u'0');
				}
			}
			else if (Digits.size() < 2)
			{
				Out.push_back(u'0');
			}
			Out += Digits;
			P += 3;
		}
		else
		{
			Out += SanitizeFloat(Arg.Float, int32(P[2] - u'0')).Data;
			P += 3;
		}
	}
	return FString(std::move(Out));
}

namespace
{
// The ASCII prefix of a 16-bit text that a number can be read from.
std::string NarrowPrefix(const TCHAR* Text, size_t Max = 400)
{
	std::string Out;
	if (!Text)
	{
		return Out;
	}
	// A text longer than Max is read from its first Max characters only, which also limits how far
	// Strtod can move OutEnd.
	for (size_t I = 0; Text[I] && I < Max; ++I)
	{
		const char16_t C = Text[I];
		if (C > 127)
		{
			break;
		}
		Out.push_back(char(C));
	}
	return Out;
}

locale_t CLocale()
{
	static const locale_t Locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
	return Locale;
}
}

namespace FCString
{
int32 Atoi(const TCHAR* Text)
{
	if (!Text)
	{
		return 0;
	}
	size_t I = 0;
	while (Text[I] && FString::IsWhitespace(Text[I]))
	{
		++I;
	}
	bool bNegative = false;
	if (Text[I] == u'+' || Text[I] == u'-')
	{
		bNegative = Text[I] == u'-';
		++I;
	}
	int64 Value = 0;
	while (Text[I] >= u'0' && Text[I] <= u'9')
	{
		// Stop growing once past the int32 range; the result saturates below.
		if (Value < (int64(1) << 33))
		{
			// A value below 2^33, times ten plus a digit, fits easily in int64. Past that bound
			// the remaining digits are still consumed but no longer counted, and the value is
			// already beyond int32 in either direction.
			Value = Value * 10 + (Text[I] - u'0');
		}
		++I;
	}
	if (bNegative)
	{
		Value = -Value;
	}
	if (Value > std::numeric_limits<int32>::max())
	{
		return std::numeric_limits<int32>::max();
	}
	if (Value < std::numeric_limits<int32>::min())
	{
		return std::numeric_limits<int32>::min();
	}
	return int32(Value);
}

double Strtod(const TCHAR* Text, const TCHAR** OutEnd)
{
	const std::string Narrow = NarrowPrefix(Text);
	char* End = nullptr;
	const double Value = strtod_l(Narrow.c_str(), &End, CLocale());
	// NarrowPrefix makes one byte of each character, so the byte offset of End is also the index
	// in Text. When no number is read OutEnd gets Text itself, which is null for a null Text.
	if (OutEnd)
	{
		*OutEnd = Text ? Text + (End - Narrow.c_str()) : Text;
	}
	return Value;
}

double Atof(const TCHAR* Text)
{
	return Strtod(Text, nullptr);
}
}
