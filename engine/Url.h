// The URLs of the services the game talks to and the pages it opens: an absolute http
// or https URL read by libcurl's URL parser (the one every transfer uses), so the host a
// check sees is the host a request reaches, then held to stricter rules of our own.
#pragma once

#include "engine/FString.h"

struct FUrl
{
	FString Scheme;   // lower case: "http" or "https"
	FString UserInfo; // what stood before "@" in the authority, if anything
	FString Host;     // lower case, as curl reads it (so "127.1" is "127.0.0.1"); an IPv6 literal without its brackets
	int32 Port = -1;  // -1 when the URL names none
	FString Path;     // from the first "/" after the authority, "/" when none
	FString Query;    // after "?", without it
	FString Fragment; // after "#", without it
	bool bHasUserInfo = false;
	bool bHasQuery = false;
	bool bHasFragment = false;

	// Parses an absolute http or https URL; false for anything else (other schemes,
	// relative URLs, "scheme:" without "//", an empty or malformed host or port, port 0,
	// a percent escape in the host, a backslash, white space or control characters, a
	// NUL among them, anywhere). An empty "?" or "#" still counts as a query or fragment.
	static bool Parse(const FString& Text, FUrl& Out);

	// "scheme://host[:port]" with the default port left out, for comparing services.
	FString GetOrigin() const;
	// 127.0.0.0/8, ::1 or "localhost".
	bool IsLoopbackHost() const;
	// https, or http on a loopback host.
	bool IsSecureOrLoopback() const;
};
