// FString: a UTF-16 string with spelled-out comparisons and a type-checked Printf.
//
// There is deliberately no operator==: every comparison names its case rule, because
// the game compares some texts ignoring ASCII case and others exactly.
#pragma once

#include "engine/CoreTypes.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class TArray;

namespace ESearchCase
{
enum Type : uint8
{
	CaseSensitive,
	IgnoreCase, // folds ASCII letters only
};
}

namespace FStringDetail
{
// What one % conversion accepts.
enum class EArgKind : uint8
{
	Text,
	Integer,
	Float,
};

// Counts and classifies the conversions of a format at compile time. Supported:
// %s %d %02d %.Nf (N = 0..9) and %%. Anything else fails to compile.
template <size_t N>
constexpr int CountConversions(const char16_t (&Fmt)[N], EArgKind* Out, int Max)
{
	int Count = 0;
	for (size_t I = 0; I + 1 < N; ++I)
	{
		if (Fmt[I] != u'%')
		{
			continue;
		}
		const char16_t C = Fmt[I + 1];
		if (C == u'%')
		{
			++I;
			continue;
		}
		EArgKind Kind = EArgKind::Text;
		if (C == u's')
		{
			Kind = EArgKind::Text;
			I += 1;
		}
		else if (C == u'd')
		{
			Kind = EArgKind::Integer;
			I += 1;
		}
		else if (C == u'0' && I + 3 < N && Fmt[I + 2] == u'2' && Fmt[I + 3] == u'd')
		{
			Kind = EArgKind::Integer;
			I += 3;
		}
		else if (C == u'.' && I + 3 < N && Fmt[I + 2] >= u'0' && Fmt[I + 2] <= u'9' && Fmt[I + 3] == u'f')
		{
			Kind = EArgKind::Float;
			I += 3;
		}
		else
		{
			throw "unsupported conversion in format";
		}
		if (Count < Max)
		{
			Out[Count] = Kind;
		}
		++Count;
	}
	return Count;
}

template <typename T>
consteval EArgKind KindOf()
{
	using U = std::remove_cvref_t<T>;
	if constexpr (std::is_same_v<U, bool>)
	{
		return EArgKind::Integer;
	}
	else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>)
	{
		return EArgKind::Integer;
	}
	else if constexpr (std::is_floating_point_v<U>)
	{
		return EArgKind::Float;
	}
	else
	{
		return EArgKind::Text;
	}
}

// One formatted argument, already classified.
struct FArg
{
	EArgKind Kind;
	int64 Int = 0;
	double Float = 0.0;
	const std::u16string* Text = nullptr;
	const char16_t* Literal = nullptr;
};
}

class FString
{
public:
	FString() = default;
	FString(const TCHAR* Text)
		: Data(Text ? Text : u"")
	{
	}
	FString(const TCHAR* Text, int32 Count)
		: Data(Text, size_t(Count))
	{
	}
	explicit FString(std::u16string Text)
		: Data(std::move(Text))
	{
	}
	explicit FString(int32 Count, TCHAR Fill)
		: Data(size_t(Count), Fill)
	{
	}

	// Conversions to and from UTF-8. Invalid bytes decode as U+FFFD.
	static FString FromUtf8(std::string_view Utf8);
	std::string ToUtf8() const;
	// Plain ASCII/Latin-1 literal, for engine-internal strings.
	static FString FromAscii(std::string_view Ascii);

	int32 Len() const { return int32(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	const TCHAR* operator*() const { return Data.c_str(); }
	TCHAR operator[](int32 Index) const { return Data[size_t(Index)]; }
	TCHAR& operator[](int32 Index) { return Data[size_t(Index)]; }
	const std::u16string& GetStd() const { return Data; }

	FString& operator+=(const FString& Other)
	{
		Data += Other.Data;
		return *this;
	}
	FString& operator+=(const TCHAR* Other)
	{
		Data += Other;
		return *this;
	}
	FString& AppendChar(TCHAR C)
	{
		Data.push_back(C);
		return *this;
	}
	friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
	friend FString operator+(const FString& A, const TCHAR* B) { return FString(A.Data + B); }
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A + B.Data); }

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	// Index of the first occurrence at or after From, or -1.
	int32 Find(const FString& Sub, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive, int32 From = 0) const;
	bool Contains(const FString& Sub, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const
	{
		return Find(Sub, SearchCase) >= 0;
	}

	// ASCII a-z raised / A-Z lowered; every other character unchanged.
	FString ToUpper() const;
	FString ToLower() const;
	static TCHAR ToUpperChar(TCHAR C) { return (C >= u'a' && C <= u'z') ? TCHAR(C - 32) : C; }
	static TCHAR ToLowerChar(TCHAR C) { return (C >= u'A' && C <= u'Z') ? TCHAR(C + 32) : C; }
	static bool IsWhitespace(TCHAR C) { return C == u' ' || (C >= u'\t' && C <= u'\r'); }

	FString Left(int32 Count) const;
	FString Right(int32 Count) const;
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	FString LeftChop(int32 Count) const { return Left(Len() - Count); }
	FString RightChop(int32 Count) const { return Mid(Count); }
	void RemoveFromEnd(int32 Count = 1);

	// Splits at the first occurrence of Delim; false (outputs untouched) when absent.
	bool Split(const FString& Delim, FString* OutLeft, FString* OutRight) const;
	// Splits at every Delim; with bCullEmpty empty pieces are dropped. Returns the count.
	int32 ParseIntoArray(TArray<FString>& Out, const TCHAR* Delim, bool bCullEmpty = true) const;
	// Splits into lines at CR LF, CR or LF.
	int32 ParseIntoArrayLines(TArray<FString>& Out, bool bCullEmpty = true) const;
	FString TrimStartAndEnd() const;
	FString Replace(const TCHAR* From, const TCHAR* To) const;

	// Every character at most 127.
	bool IsPureAnsi() const;

	// Printf with exactly %s %d %02d %.Nf and %%, checked against the argument types at
	// compile time. Independent of the process locale. A name or server text is always an
	// argument, never the format.
	template <typename... Args>
	struct TFormat
	{
		const char16_t* Text;
		template <size_t N>
		consteval TFormat(const char16_t (&Fmt)[N])
			: Text(Fmt)
		{
			constexpr int Expected = int(sizeof...(Args));
			FStringDetail::EArgKind Kinds[Expected > 0 ? Expected : 1] = {};
			const int Count = FStringDetail::CountConversions(Fmt, Kinds, Expected);
			if (Count != Expected)
			{
				throw "format conversions do not match the number of arguments";
			}
			constexpr FStringDetail::EArgKind Given[Expected > 0 ? Expected : 1] = {FStringDetail::KindOf<Args>()...};
			for (int I = 0; I < Expected; ++I)
			{
				if (Kinds[I] != Given[I])
				{
					throw "format conversion does not match its argument type";
				}
			}
		}
	};

	template <typename... Args>
	static FString Printf(TFormat<std::type_identity_t<Args>...> Fmt, const Args&... Arguments)
	{
		FStringDetail::FArg Packed[sizeof...(Args) > 0 ? sizeof...(Args) : 1] = {MakeArg(Arguments)...};
		return FormatPacked(Fmt.Text, Packed, int32(sizeof...(Args)));
	}

	static FString FromInt(int64 Value);
	// Fixed notation with the given number of decimals, point as separator.
	static FString SanitizeFloat(double Value, int32 Decimals);

private:
	std::u16string Data;

	static FStringDetail::FArg MakeArg(const FString& S) { return {FStringDetail::EArgKind::Text, 0, 0.0, &S.Data, nullptr}; }
	static FStringDetail::FArg MakeArg(const TCHAR* S) { return {FStringDetail::EArgKind::Text, 0, 0.0, nullptr, S}; }
	template <typename T>
	static FStringDetail::FArg MakeArg(const T& Value)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return {FStringDetail::EArgKind::Float, 0, double(Value), nullptr, nullptr};
		}
		else
		{
			return {FStringDetail::EArgKind::Integer, int64(Value), 0.0, nullptr, nullptr};
		}
	}
	static FString FormatPacked(const char16_t* Fmt, const FStringDetail::FArg* Arguments, int32 Count);
};

// Leading-number parsing of the C library, on 16-bit text, always in the C locale
// (point as decimal separator). Leading white space is skipped; no digits read as 0.
namespace FCString
{
// Like _wtoi; saturates at the int32 limits.
int32 Atoi(const TCHAR* Text);
// Like _wtof (a leading decimal number; exponents, inf and nan as strtod reads them).
double Atof(const TCHAR* Text);
// Like wcstod.
double Strtod(const TCHAR* Text, const TCHAR** OutEnd = nullptr);
}
