// URLs on any bytes: parsed as every request and every browser launch parses them. What
// is accepted is an http or https URL with a host of the allowed shapes, and its origin
// reads back as the same origin; what the launch opens, the parser accepts.
#include "FuzzCheck.h"
#include "engine/PlatformProcess.h"
#include "engine/Url.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string_view>

namespace
{
bool IsAllowedHostCharacter(TCHAR C)
{
	return (C >= u'a' && C <= u'z') || (C >= u'0' && C <= u'9') || C == u'-' || C == u'.' || C == u'_';
}

void CheckAccepted(const FString& Text, const FUrl& Url)
{
	const std::string Shown = Text.ToUtf8();
	FuzzRequire(Url.Scheme.Equals(u"http") || Url.Scheme.Equals(u"https"), "another scheme accepted", Shown);
	FuzzRequire(!Url.Host.IsEmpty(), "an empty host accepted", Shown);
	FuzzRequire(Url.Port == -1 || (Url.Port >= 1 && Url.Port <= 65535), "a port out of range accepted", Shown);
	if (Url.Host.Contains(u":"))
	{
		in6_addr Address{};
		FuzzRequire(inet_pton(AF_INET6, Url.Host.ToUtf8().c_str(), &Address) == 1, "a host that is no IPv6 address",
			Shown);
	}
	else
	{
		for (int32 I = 0; I < Url.Host.Len(); ++I)
		{
			FuzzRequire(IsAllowedHostCharacter(Url.Host[I]), "a host character outside the allowed ones", Shown);
		}
	}
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		FuzzRequire(Text[I] > u' ' && Text[I] != 0x7F && Text[I] != u'\\', "a blank, control or backslash accepted",
			Shown);
	}
	FuzzRequire(!Url.bHasUserInfo || Text.Contains(u"@"), "user-info without an @", Shown);
	FuzzRequire(Url.bHasQuery == Text.Contains(u"?"), "a query mark not counted", Shown);

	// The origin is a URL of its own that names the same service.
	FUrl Origin;
	const FString OriginText = Url.GetOrigin();
	FuzzRequire(FUrl::Parse(OriginText, Origin), "the origin does not parse", Shown + " -> " + OriginText.ToUtf8());
	FuzzRequire(Origin.GetOrigin().Equals(OriginText), "the origin reads back as another", Shown);
	FuzzRequire(Origin.IsLoopbackHost() == Url.IsLoopbackHost(), "the origin is loopback and the URL not, or back",
		Shown);
	FuzzRequire(!Origin.bHasUserInfo && !Origin.bHasQuery && !Origin.bHasFragment, "the origin carries more",
		OriginText.ToUtf8());
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text = FString::FromUtf8(std::string_view(reinterpret_cast<const char*>(Data), Size));
	FUrl Url;
	const bool bAccepted = FUrl::Parse(Text, Url);
	if (bAccepted)
	{
		CheckAccepted(Text, Url);
	}
	if (FPlatformProcess::IsLaunchableUrl(Text))
	{
		FuzzRequire(bAccepted && Url.IsSecureOrLoopback() && !Url.bHasUserInfo, "a launchable URL the rules refuse",
			Text.ToUtf8());
	}
	return 0;
}
