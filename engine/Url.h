// Just enough URL parsing for the services the game talks to: scheme, user-info, host,
// port, path, query and fragment of an absolute http or https URL.
#pragma once

#include "engine/FString.h"

struct FUrl
{
	FString Scheme;   // lower case: "http" or "https"
	FString UserInfo; // what stood before "@" in the authority, if anything
	FString Host;     // lower case; an IPv6 literal without its brackets
	int32 Port = -1;  // -1 when the URL names none
	FString Path;     // from the first "/" after the authority, "" when none
	FString Query;    // after "?", without it
	FString Fragment; // after "#", without it
	bool bHasUserInfo = false;
	bool bHasQuery = false;
	bool bHasFragment = false;

	// Parses an absolute http or https URL; false for anything else (other schemes,
	// relative URLs, an empty or malformed host or port, a backslash, white space or
	// control characters anywhere).
	static bool Parse(const FString& Text, FUrl& Out);

	// "scheme://host[:port]" with the default port left out, for comparing services.
	FString GetOrigin() const;
	// 127.0.0.0/8, ::1 or "localhost".
	bool IsLoopbackHost() const;
	// https, or http on a loopback host.
	bool IsSecureOrLoopback() const;
};
