// The client of the cloud-save web service: sign-in, device-code link, download and
// debounced upload of the save text. Held by value by the HUD; it reports back only
// through its three callbacks.
#pragma once

#include "engine/FString.h"

#include <functional>
#include <memory>

class FFuzzleCloudClient
{
public:
	FFuzzleCloudClient();
	// Marks the client dead first, so answers that arrive later are dropped.
	~FFuzzleCloudClient();
	FFuzzleCloudClient(const FFuzzleCloudClient&) = delete;
	FFuzzleCloudClient& operator=(const FFuzzleCloudClient&) = delete;

	// Reads the base-URL option and the stored sign-in; when signed in, the first fetch.
	void Init();
	// Downloads the account's save; bUserInitiated marks a sync the player asked for.
	void FetchSave(bool bUserInitiated);
	// Uploads at once (signed in, non-empty text).
	void UploadSave(const FString& SaveText);
	// Debounced upload: 1.5 s after the last changed text.
	void QueueUpload(const FString& SaveText);
	// Link and upload timers, on the HUD's capped time step.
	void Tick(float DeltaSeconds);
	void ReportStatus(const FString& Message, bool bIsError);

	void StartLink();
	void Poll();
	void OpenVerifyUrl();
	void ResetLink();
	void SignOut();
	void LoadAuth();
	void SaveAuth();
	void ClearAuth();

	bool IsSignedIn() const { return !SessionToken.IsEmpty(); }

	std::function<void(const FString& SaveText, bool bUserInitiated)> OnSaveData;
	std::function<void()> OnNoSave;
	std::function<void(const FString& Message, bool bIsError)> OnStatus;

	std::shared_ptr<bool> AliveFlag;
	FString BaseUrl;
	FString SessionToken;
	FString DisplayName;
	bool bLinking = false;
	bool bBusy = false;
	bool bPollInFlight = false;
	FString UserCode;
	FString DeviceToken;
	FString VerifyUrl;
	float PollCountdown = 0.f;   // seconds
	float LinkExpiry = 0.f;      // seconds
	bool bUploadPending = false;
	float UploadDelay = 0.f;     // seconds
	FString PendingUpload;
	FString LastSynced;
};
