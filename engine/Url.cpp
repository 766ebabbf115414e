// URLs are read by libcurl's URL parser, the one its transfers use, so what is checked
// here is what a request is sent to. On top of it a thin layer of stricter rules on the
// text itself: nothing a browser and curl might read differently gets through.
#include "engine/Url.h"

#include "engine/CurlUrl.h"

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

// A registered name: letters, digits, "-", "." and "_" only.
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

// One parsed URL of curl's, freed however the parse ends.
class FCurlUrl
{
public:
	FCurlUrl()
		: Handle(curl_url())
	{
	}
	~FCurlUrl() { curl_url_cleanup(Handle); }
	FCurlUrl(const FCurlUrl&) = delete;
	FCurlUrl& operator=(const FCurlUrl&) = delete;

	bool Set(const std::string& Text)
	{
		return SetCurlUrl(Handle, Text);
	}
	// False when the URL has no such part.
	bool Get(CURLUPart Part, FString& Out) const
	{
		char* Value = nullptr;
		if (curl_url_get(Handle, Part, &Value, 0) != CURLUE_OK || !Value)
		{
			return false;
		}
		Out = FString::FromUtf8(Value);
		curl_free(Value);
		return true;
	}

private:
	CURLU* Handle;
};

// The raw authority: what stands between "://" and the first "/", "?" or "#".
FString RawAuthority(const FString& Text, int32 AuthorityStart)
{
	int32 End = Text.Len();
	for (int32 I = AuthorityStart; I < Text.Len(); ++I)
	{
		if (Text[I] == u'/' || Text[I] == u'?' || Text[I] == u'#')
		{
			End = I;
			break;
		}
	}
	return Text.Mid(AuthorityStart, End - AuthorityStart);
}
}

bool FUrl::Parse(const FString& Text, FUrl& Out)
{
	Out = FUrl();
	// The text as it stands: no white space or controls (a NUL among them), no backslash
	// (it ends the host for a browser but not for curl), and "scheme://" spelt out.
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		if (IsSpaceOrControl(Text[I]) || Text[I] == u'\\')
		{
			return false;
		}
	}
	const int32 SchemeEnd = Text.Find(u"://");
	if (SchemeEnd <= 0)
	{
		return false;
	}
	// A host right after "//" (curl would skip a third "/"), no percent escapes in the
	// authority (a browser and curl decode them differently), and a ":" always followed
	// by a port.
	const FString Authority = RawAuthority(Text, SchemeEnd + 3);
	if (Authority.IsEmpty() || Authority.Contains(u"%") || Authority.EndsWith(u":"))
	{
		return false;
	}

	FCurlUrl Parsed;
	if (!Parsed.Set(Text.ToUtf8()) || !Parsed.Get(CURLUPART_SCHEME, Out.Scheme))
	{
		return false;
	}
	Out.Scheme = Out.Scheme.ToLower();
	if ((!Out.Scheme.Equals(u"http") && !Out.Scheme.Equals(u"https")) ||
		!Text.Left(SchemeEnd).ToLower().Equals(Out.Scheme))
	{
		return false;
	}

	// curl gives an IPv6 literal in brackets, and numeric IPv4 forms ("127.1") as a dotted
	// quad: the host a request would reach.
	FString Host;
	if (!Parsed.Get(CURLUPART_HOST, Host))
	{
		return false;
	}
	Host = Host.ToLower();
	if (Host.StartsWith(u"[") && Host.EndsWith(u"]"))
	{
		Out.Host = Host.Mid(1, Host.Len() - 2);
		in6_addr Ignored{};
		if (!ParseIpv6(Out.Host, Ignored))
		{
			return false;
		}
	}
	else
	{
		Out.Host = Host;
		if (!IsHostName(Out.Host))
		{
			return false;
		}
	}

	FString PortText;
	if (Parsed.Get(CURLUPART_PORT, PortText))
	{
		const int32 Port = FCString::Atoi(*PortText);
		if (Port < 1 || Port > 65535)
		{
			return false;
		}
		Out.Port = Port;
	}

	FString User;
	FString Password;
	FString Options;
	const bool bUser = Parsed.Get(CURLUPART_USER, User);
	const bool bPassword = Parsed.Get(CURLUPART_PASSWORD, Password);
	const bool bOptions = Parsed.Get(CURLUPART_OPTIONS, Options);
	Out.bHasUserInfo = bUser || bPassword || bOptions || Authority.Contains(u"@");
	if (Out.bHasUserInfo)
	{
		Out.UserInfo = User + (bPassword ? u":" + Password : FString()) + (bOptions ? u";" + Options : FString());
	}

	Parsed.Get(CURLUPART_PATH, Out.Path);
	// An empty "?" or "#" counts too: curl drops some of them, the rules here do not.
	Out.bHasQuery = Parsed.Get(CURLUPART_QUERY, Out.Query) || Text.Contains(u"?");
	Out.bHasFragment = Parsed.Get(CURLUPART_FRAGMENT, Out.Fragment) || Text.Contains(u"#");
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
