// The tests' one look inside the cloud client: what it holds, read-only, and the sign-in
// and link states the settings overlay draws, set directly.
#pragma once

#include "cloud/FuzzleCloudClient.h"

struct FCloudClientProbe
{
	static const FString& SessionToken(const FFuzzleCloudClient& C) { return C.SessionToken; }
	static const FString& DeviceToken(const FFuzzleCloudClient& C) { return C.DeviceToken; }
	static const FString& BaseUrl(const FFuzzleCloudClient& C) { return C.BaseUrl; }
	static const FString& LastSynced(const FFuzzleCloudClient& C) { return C.LastSynced; }
	static bool IsBusy(const FFuzzleCloudClient& C) { return C.IsBusy(); }
	static bool IsPollInFlight(const FFuzzleCloudClient& C) { return C.bPollInFlight; }
	static bool IsUploadPending(const FFuzzleCloudClient& C) { return C.bUploadPending; }
	static bool IsMergeDue(const FFuzzleCloudClient& C) { return C.bMergeDue; }
	static float LinkExpiry(const FFuzzleCloudClient& C) { return C.LinkExpiry; }

	// The overlay's states without a service: signed in as Token (empty: signed out),
	// and a link with Code shown or not.
	static void SetShownState(FFuzzleCloudClient& C, const FString& Token, const FString& Name, bool bLinking,
		const FString& Code)
	{
		C.SessionToken = Token;
		C.DisplayName = Name;
		C.bLinking = bLinking;
		C.UserCode = Code;
	}
	static void SetLinking(FFuzzleCloudClient& C) { C.bLinking = true; }
};
