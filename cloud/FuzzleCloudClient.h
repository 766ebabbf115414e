// The client of the cloud-save web service: sign-in, device-code link, download and
// debounced upload of the save text. Held by value by the HUD; it reports back only
// through its three callbacks. Everything runs on the game thread, and every answer that
// arrives after the client is gone finds its alive flag false and does nothing.
#pragma once

#include "engine/CoreTypes.h"
#include "engine/FString.h"

#include <functional>
#include <memory>

class FJsonObject;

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
	// Refused silently when signed out or while a fetch or link start is in flight.
	void FetchSave(bool bUserInitiated);
	// Uploads at once (signed in, non-empty text, uploads not paused); drops a waiting
	// debounced upload.
	void UploadSave(const FString& SaveText);
	// The same, and OnFinished learns whether the service stored the text (true for a
	// 2xx answer, false for no answer or another status). It is not called when the
	// session expires on this upload (the client reports that itself) or when the
	// player signed out or in anew since it was sent.
	void UploadSave(const FString& SaveText, std::function<void(bool bStored)> OnFinished);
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

	// The cloud holds a save this game cannot read (a newer game's): no upload leaves
	// until it is replaced by one we can read, or the player signs out, so the newer
	// save is not overwritten by an older game.
	void PauseUploads() { bUploadsPaused = true; }
	void ResumeUploads() { bUploadsPaused = false; }
	bool AreUploadsPaused() const { return bUploadsPaused; }

	// The built-in base URL of the service (set when building the game), without a
	// trailing "/". Its host is the one the could-not-reach message names.
	static FString GetDefaultBaseUrl();
	// Tests put an unreachable loopback address here, so that no test can ever talk to
	// the real service; an empty text puts the built-in one back. Read by the
	// constructor and by the could-not-reach message.
	static void SetDefaultBaseUrlForTesting(const FString& Url);

	// The message of a sync the player asked for that got nothing usable back; the
	// merge shows it too when its own upload fails.
	static constexpr const TCHAR* SyncOfflineText = u"CLOUD SYNC OFFLINE - USING LOCAL SAVE";

	// Where the stored sign-in lives: CloudAuth.txt in the saved folder.
	static FString GetAuthFilePath();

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

private:
	// Counts sign-ins and sign-outs: an answer to a request sent under an older one
	// belongs to a session that is gone and is dropped.
	uint32 SessionGeneration = 0;
	// PUTs sent and not yet answered. A debounced upload waits while one is out, so two
	// uploads never race each other to the service.
	int32 UploadsInFlight = 0;
	// The text of the last PUT sent: while it is out, it is what the cloud is about to
	// hold, so a queued text equal to it needs no upload of its own.
	FString LastSentUpload;
	// Serial of the last PUT sent, and of the one whose success LastSynced holds: an
	// older PUT answered late does not take LastSynced back.
	uint32 UploadSerial = 0;
	uint32 SyncedUploadSerial = 0;
	bool bUploadsPaused = false;

	// A link is shown or its code is being asked for (signed out, so bBusy is the start).
	bool IsMakingALink() const { return bLinking || (bBusy && !IsSignedIn()); }
	void BeginSession(const FString& Token);
	void OnApproved(const FJsonObject& Answer, const FString& PolledDeviceToken);
	// The host of the default base URL, upper-cased, for the could-not-reach message.
	static FString GetDefaultHostForMessages();
	// The origin (scheme, host, port) of BaseUrl, which a stored token is bound to.
	FString GetServiceOrigin() const;
};
