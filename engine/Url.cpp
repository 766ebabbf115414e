/*
 * Splits an absolute URL into its parts and answers questions about the result. Parse goes left to
 * right: it refuses bad characters anywhere, takes the scheme, cuts out the authority, splits that
 * into user-info, host and port, and divides the remainder into path, query and fragment. It
 * resets its output first and fills it as it goes, so after a false return the output may be half
 * filled. The loopback test works on the host text alone, without a name lookup.
 */
#include "engine/Url.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>

namespace
{
// Space, the C0 controls, DEL and the C1 controls: never part of a URL we accept.
bool IsSpaceOrControl(TCHAR C)
{
	return C <= u' ' || (C >= 0x7F && C <= 0x9F) || C == 0x2028 || C == 0x2029 || C == 0xFEFF;
}

bool IsAsciiAlnum(TCHAR C)
{
	return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9');
}

// A registered name: letters, digits, "-", "." and "_" only. No percent escapes, no
// backslash, nothing a browser and curl might read differently.
bool IsHostName(const FString& Host)
{
	if (Host.IsEmpty())
	{
		return false;
	}
	for (int32 I = 0; I < Host.Len(); ++I)
	{
		const TCHAR C = Host[I];
		if (!IsAsciiAlnum(C) && C != u'-' && C != u'.' && C != u'_')
		{
			return false;
		}
	}
	return true;
}

bool ParseIpv4(const FString& Host, in_addr& Out)
{
	// inet_pton takes only the full four-part decimal form, so a short form such as "127.1" is not
	// an address here.
	return Host.IsPureAnsi() && inet_pton(AF_INET, Host.ToUtf8().c_str(), &Out) == 1;
}

bool ParseIpv6(const FString& Host, in6_addr& Out)
{
	return Host.IsPureAnsi() && inet_pton(AF_INET6, Host.ToUtf8().c_str(), &Out) == 1;
}

int32 DefaultPort(const FString& Scheme)
{
	return Scheme.Equals(u"https") ? 443 : 80;
}
}

bool FUrl::Parse(const FString& Text, FUrl& Out)
{
	Out = FUrl();
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		// A backslash ends the host for a browser but not for curl: never accepted.
		if (IsSpaceOrControl(Text[I]) || Text[I] == u'\\')
		{
			return false;
		}
	}
	const int32 SchemeEnd = Text.Find(u"://");
	// 0 means nothing stands before "://", a negative value that it is missing.
	if (SchemeEnd <= 0)
	{
		return false;
	}
	const FString Scheme = Text.Left(SchemeEnd).ToLower();
	if (!Scheme.Equals(u"http") && !Scheme.Equals(u"https"))
	{
		return false;
	}
	Out.Scheme = Scheme;

	const int32 AuthorityStart = SchemeEnd + 3;
	int32 AuthorityEnd = Text.Len();
	for (int32 I = AuthorityStart; I < Text.Len(); ++I)
	{
		if (Text[I] == u'/' || Text[I] == u'?' || Text[I] == u'#')
		{
			AuthorityEnd = I;
			break;
		}
	}
	FString Authority = Text.Mid(AuthorityStart, AuthorityEnd - AuthorityStart);
	FString Rest = Text.Mid(AuthorityEnd);

	// The user-info ends at the last "@", as curl and the browsers read it.
	for (int32 I = Authority.Len() - 1; I >= 0; --I)
	{
		if (Authority[I] == u'@')
		{
			Out.UserInfo = Authority.Left(I);
			Out.bHasUserInfo = true;
			Authority = Authority.Mid(I + 1);
			break;
		}
	}

	FString PortText;
	bool bHasPort = false;
	if (Authority.StartsWith(u"["))
	{
		const int32 Close = Authority.Find(u"]");
		if (Close < 0)
		{
			return false;
		}
		// For "[::1]", Close is 4 and the three characters between the brackets are taken.
		Out.Host = Authority.Mid(1, Close - 1).ToLower();
		in6_addr Ignored{};
		if (!ParseIpv6(Out.Host, Ignored))
		{
			return false;
		}
		const FString After = Authority.Mid(Close + 1);
		if (!After.IsEmpty())
		{
			if (!After.StartsWith(u":"))
			{
				return false;
			}
			PortText = After.Mid(1);
			bHasPort = true;
		}
	}
	else
	{
		FString Host = Authority;
		// Host starts as the whole authority for the case without a colon. With two colons, one is
		// left in the host or the port text and fails the check there.
		if (Authority.Split(u":", &Host, &PortText))
		{
			bHasPort = true;
		}
		Out.Host = Host.ToLower();
		if (!IsHostName(Out.Host))
		{
			return false;
		}
	}
	if (bHasPort)
	{
		// Five digits at most keep the sum below 100000, so it cannot overflow. A bare "host:" is
		// refused.
		if (PortText.IsEmpty() || PortText.Len() > 5)
		{
			return false;
		}
		int32 Port = 0;
		for (int32 I = 0; I < PortText.Len(); ++I)
		{
			if (PortText[I] < u'0' || PortText[I] > u'9')
			{
				return false;
			}
			Port = Port * 10 + (PortText[I] - u'0');
		}
		if (Port < 1 || Port > 65535)
		{
			return false;
		}
		Out.Port = Port;
	}

	// The fragment is cut off first, so a "?" inside it starts no query: "/p#a?b" has the path
	// "/p" and the fragment "a?b".
	FString BeforeFragment = Rest;
	if (Rest.Split(u"#", &BeforeFragment, &Out.Fragment))
	{
		Out.bHasFragment = true;
	}
	Out.Path = BeforeFragment;
	if (BeforeFragment.Split(u"?", &Out.Path, &Out.Query))
	{
		Out.bHasQuery = true;
	}
	return true;
}

FString FUrl::GetOrigin() const
{
	FString Origin = Scheme + u"://";
	// A parsed host holds a colon only when it is an IPv6 literal, which needs its brackets back.
	Origin += Host.Contains(u":") ? u"[" + Host + u"]" : Host;
	if (Port >= 0 && Port != DefaultPort(Scheme))
	{
		Origin += u":" + FString::FromInt(Port);
	}
	return Origin;
}

bool FUrl::IsLoopbackHost() const
{
	if (Host.Equals(u"localhost"))
	{
		return true;
	}
	in_addr V4{};
	if (ParseIpv4(Host, V4))
	{
		return (ntohl(V4.s_addr) >> 24) == 127;
	}
	in6_addr V6{};
	// Comparing the parsed bytes also matches longer spellings, such as "0:0:0:0:0:0:0:1".
	return ParseIpv6(Host, V6) && std::memcmp(&V6, &in6addr_loopback, sizeof(V6)) == 0;
}

bool FUrl::IsSecureOrLoopback() const
{
	return Scheme.Equals(u"https") || (Scheme.Equals(u"http") && IsLoopbackHost());
}
