// Platform services of the engine layer: the platform's name and opening a URL in the
// system browser.
#pragma once

#include "engine/FString.h"

#include <functional>

struct FPlatformProperties
{
	// The platform the game runs on, as sent to services ("Linux" here).
	static const TCHAR* PlatformName();
};

struct FPlatformProcess
{
	// Opens Url in the system browser: `xdg-open` looked up on PATH, started without a
	// shell and not waited on; a failed start is ignored. Only an absolute https URL, or
	// http on a loopback host, with no user-info, no white space or control characters
	// and at most 2,048 characters is opened; anything else opens nothing (as an empty
	// URL would). The whole text is checked and opened: a NUL inside it is a control
	// character like any other, never the end of the URL. Parms and Error are unused (the
	// engine's signature).
	static void LaunchURL(const FString& Url, const TCHAR* Parms = nullptr, FString* Error = nullptr);
	// True when LaunchURL would open this URL.
	static bool IsLaunchableUrl(const FString& Url);

	// Tests replace the browser: the function receives every URL LaunchURL would open.
	// An empty function puts xdg-open back.
	static void SetUrlLauncherForTesting(std::function<void(const FString& Url)> Launcher);
};
