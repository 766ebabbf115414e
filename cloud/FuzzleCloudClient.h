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
class IHttpRequest;
using FHttpRequestPtr = std::shared_ptr<IHttpRequest>;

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
	// Uploads at once (signed in and merged with the cloud's save since, non-empty text,
	// uploads not paused or held for it); drops a waiting debounced upload.
	void UploadSave(const FString& SaveText);
	// The same, and OnFinished learns whether the service stored the text (true for a
	// 2xx answer, false for no answer or another status). It is not called when the
	// session expires on this upload (the client reports that itself), when the
	// player signed out or in anew since it was sent, or when the upload is refused.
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
	// False when no key could be kept to seal the token: the file is then left as it was.
	bool SaveAuth();
	void ClearAuth();

	// The merge took Text into the game, or found the game holding it already: the cloud
	// and the game agree on it, and a waiting debounced upload is dropped.
	void MarkSynced(const FString& Text);

	// The cloud holds a save this game cannot read (a newer game's): no upload leaves
	// until it is replaced by one we can read, or the player signs out, so the newer
	// save is not overwritten by an older game.
	void PauseUploads();
	// The cloud holds a newer save that could not be taken (the saved folder refused it):
	// until a cloud save is taken, or the player signs out, an upload leaves only when
	// IsNewEnough says its text may replace the cloud's.
	void HoldOlderUploads(std::function<bool(const FString& SaveText)> IsNewEnough);
	// A cloud save was taken or answered with the local one: uploads go as usual.
	void ResumeUploads();

	// What the settings overlay shows.
	bool IsSignedIn() const { return !SessionToken.IsEmpty(); }
	bool IsLinking() const { return bLinking; }
	const FString& GetDisplayName() const { return DisplayName; }
	const FString& GetUserCode() const { return UserCode; }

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
	// The sign-in works for this run but no key could be kept to store it with.
	static constexpr const TCHAR* SignInNotStoredText = u"CLOUD SIGN-IN CANNOT BE STORED";

	// Where the stored sign-in lives: CloudAuth.txt in the saved folder.
	static FString GetAuthFilePath();

	// Bound once by the HUD before Init.
	std::function<void(const FString& SaveText, bool bUserInitiated)> OnSaveData;
	std::function<void()> OnNoSave;
	std::function<void(const FString& Message, bool bIsError)> OnStatus;

private:
	// Tests look inside through this one door.
	friend struct FCloudClientProbe;

	// Who holds the client busy: a fetch or a link start, each known by its own serial,
	// so only that request's completion (or the end of its session, for a fetch) frees it.
	enum class EBusy : uint8
	{
		None,
		Fetch,
		LinkStart,
	};
	struct FAnswer;
	// Every completion in one shape: an answer for a client that is gone does nothing at
	// all; otherwise Release (when bound) frees what the request held, whatever became
	// of the session since, and Handle runs when Belongs (when bound) says the answer
	// still belongs to what the client is doing now.
	void BindCompletion(const FHttpRequestPtr& Request, std::function<void()> Release, std::function<bool()> Belongs,
		std::function<void(const FAnswer&)> Handle);
	// The session a request was sent under is still the current one.
	bool BelongsToSession(uint32 Generation) const;
	// The 401 (or not authenticated) answer: signed out, stored sign-in deleted, said so.
	void EndExpiredSession();
	uint32 TakeBusy(EBusy Kind);
	// Frees the client when the request of this serial still holds it; false otherwise.
	bool ReleaseBusy(uint32 Serial);
	bool IsBusy() const { return BusyKind != EBusy::None; }
	// Runs the fetch a sign-in owes the merge, when nothing holds the client busy.
	void FetchForMergeIfDue();
	bool MayUpload(const FString& SaveText) const;

	void OnFetchComplete(const FAnswer& Answer, bool bUserInitiated);
	void OnUploadComplete(
		const FAnswer& Answer, uint32 Serial, const FString& SaveText, const std::function<void(bool bStored)>& OnFinished);
	void OnLinkStartComplete(const FAnswer& Answer);
	void OnPollComplete(const FAnswer& Answer, const FString& PolledDeviceToken);

	void BeginSession(const FString& Token, bool bMergeAsAsked);
	void OnApproved(const FJsonObject& Answer, const FString& PolledDeviceToken);
	// The host of the default base URL, upper-cased, for the could-not-reach message.
	static FString GetDefaultHostForMessages();
	// The origin (scheme, host, port) of BaseUrl, which a stored token is bound to.
	FString GetServiceOrigin() const;
	// A link is shown or its code is being asked for.
	bool IsMakingALink() const { return bLinking || BusyKind == EBusy::LinkStart; }

	std::shared_ptr<bool> AliveFlag;
	FString BaseUrl;
	FString SessionToken;
	FString DisplayName;
	bool bLinking = false;
	EBusy BusyKind = EBusy::None;
	uint32 BusySerial = 0;      // of the request that holds the client busy
	uint32 RequestSerial = 0;   // the last serial handed out
	bool bPollInFlight = false;
	FString UserCode;
	FString DeviceToken;
	FString VerifyUrl;
	float PollCountdown = 0.f;  // seconds
	float LinkExpiry = 0.f;     // seconds
	bool bUploadPending = false;
	float UploadDelay = 0.f;    // seconds
	FString PendingUpload;
	FString LastSynced;

	// Counts sign-ins and sign-outs: an answer to a request sent under an older one
	// belongs to a session that is gone and is dropped.
	uint32 SessionGeneration = 0;
	// This sign-in has not been merged with the cloud's save yet: nothing goes up until
	// a fetch has brought the cloud's answer to the merge. bMergeAsAsked: the fetch is
	// the player's own (after a link), so the merge takes a cloud save whatever its age.
	bool bMergeDue = false;
	bool bMergeAsAsked = false;
	// The sign-in could not be stored for want of a key, and the merge's message has not
	// been followed by that news yet.
	bool bSignInNotStored = false;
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
	// No upload at all (a newer game's save), or only those IsNewEnough lets through.
	bool bUploadsPaused = false;
	std::function<bool(const FString& SaveText)> UploadsNewEnough;
};
