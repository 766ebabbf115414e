// The cloud client: the service's base URL, the requests of its web API and what their
// answers do, the upload debounce, the device-code link, sign-out and the stored sign-in
// (CloudAuth.txt). Reads the command line and the saved folder; talks to the HUD only
// through its three callbacks.
//
// Every completion is bound through BindCompletion: it first tests the alive flag (the
// client may be gone), frees what its request held, then tests whether the answer still
// belongs to the session it was sent under (the player may have signed out or in anew
// since); a poll's handler compares the device token it polled with. A request that
// holds the client busy is known by its serial, so a late answer never frees a newer
// request's hold. A sign-in owes the merge a fetch: no upload leaves before its answer.
//
// [SECTION] Constants and small rules
// [SECTION] Construction, base URL, Init
// [SECTION] Completions: the shared prologue, busy, the expired session
// [SECTION] Fetch
// [SECTION] Upload and debounce
// [SECTION] Tick
// [SECTION] Device-code link
// [SECTION] Sign-out
// [SECTION] Stored sign-in
#include "cloud/FuzzleCloudClient.h"

#include "engine/CommandLine.h"
#include "engine/DataProtection.h"
#include "engine/FileHelper.h"
#include "engine/FileSafety.h"
#include "engine/Http.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/PlatformProcess.h"
#include "engine/Url.h"

#include <algorithm>
#include <cmath>
#include <string.h>
#include <string>

#ifndef FUZZLE_CLOUD_DEFAULT_URL
#error "FUZZLE_CLOUD_DEFAULT_URL comes from the build (the CMake cache setting of the same name)"
#endif

// ---------------------------------------------------------------------------------
// [SECTION] Constants and small rules
// ---------------------------------------------------------------------------------

namespace
{
constexpr float UploadDebounce = 1.5f;        // seconds after the last changed save text
constexpr float PollInterval = 2.5f;          // seconds between polls, counted from the send
constexpr double DefaultCodeLifetime = 600.0; // seconds, when the start answer gives none
// Seconds. A device code that claims to live longer still stops being polled after an
// hour, and a negative lifetime is an expired code.
constexpr double MaxCodeLifetime = 3600.0;
constexpr int32 MinSessionTokenLength = 32;
constexpr int32 MaxSessionTokenLength = 4096;
// Longer codes and device tokens are no codes a person can type: refused before they
// reach the screen, where every character would be drawn every frame.
constexpr int32 MaxUserCodeLength = 64;
constexpr int32 MaxDeviceTokenLength = 4096;
constexpr int32 MaxDisplayNameLength = 64;
// Bytes. A real sign-in file is two short lines; anything far larger is not ours and is
// not read into memory.
constexpr int64 MaxAuthFileBytes = int64(64) << 10;

const TCHAR* const FallbackDisplayName = u"PLAYER";
const TCHAR* const AuthFileName = u"CloudAuth.txt";
const TCHAR* const SealedTokenKey = u"sealedtoken";
const TCHAR* const PlainTokenKey = u"token"; // the older, unprotected form
const TCHAR* const NameKey = u"name";
// Bound into every sealed token: a sealed value opens only as what it was written for.
constexpr const char* SealContext = "CloudAuth.txt/sealedtoken/v1";

const TCHAR* const RequestingCodeText = u"REQUESTING CLOUD LINK CODE...";
const TCHAR* const InvalidResponseText = u"INVALID RESPONSE FROM SERVER";
const TCHAR* const LinkCodeErrorText = u"LINK CODE ERROR - TRY AGAIN";
const TCHAR* const LinkCodeExpiredText = u"LINK CODE EXPIRED - TRY AGAIN";
const TCHAR* const SignedOutText = u"SIGNED OUT OF CLOUD SYNC";
const TCHAR* const SessionExpiredText = u"CLOUD SESSION EXPIRED - RE-LINK IN SETTINGS";

const TCHAR* const StartPath = u"/api/auth/device/start";
const TCHAR* const PollPath = u"/api/auth/device/poll";
const TCHAR* const SavePath = u"/api/save";
const TCHAR* const LogoutPath = u"/api/auth/logout";
const TCHAR* const JsonContentType = u"application/json";

FString& DefaultBaseUrlOverride()
{
	static FString Url;
	return Url;
}

FString WithoutTrailingSlashes(FString Url)
{
	while (Url.EndsWith(u"/"))
	{
		Url.RemoveFromEnd(1);
	}
	return Url;
}

// A service address the player may point the game at: https, or http to this machine,
// with nothing in it that could smuggle a login, a query or a fragment into every
// request.
bool IsAcceptableServiceUrl(const FString& Url)
{
	FUrl Parsed;
	return FUrl::Parse(Url, Parsed) && Parsed.IsSecureOrLoopback() && !Parsed.bHasUserInfo && !Parsed.bHasQuery &&
		   !Parsed.bHasFragment;
}

// A session token we are willing to keep, store and put into a header: long enough to
// be a real one, short enough to be sane, and printable ASCII without spaces.
bool IsUsableSessionToken(const FString& Token)
{
	if (Token.Len() < MinSessionTokenLength || Token.Len() > MaxSessionTokenLength)
	{
		return false;
	}
	for (int32 I = 0; I < Token.Len(); ++I)
	{
		if (Token[I] <= u' ' || Token[I] > u'~')
		{
			return false;
		}
	}
	return true;
}

// A display name as it is kept, stored and shown: no control characters (a line break
// would add a line to CloudAuth.txt), no white space at the ends (it would not survive
// the file's trimming), at most 64 characters, never half a surrogate pair.
FString CleanDisplayName(const FString& Name)
{
	FString Kept;
	for (int32 I = 0; I < Name.Len(); ++I)
	{
		const TCHAR C = Name[I];
		if (C >= u' ' && !(C >= 0x7F && C <= 0x9F))
		{
			Kept.AppendChar(C);
		}
	}
	Kept = Kept.TrimStartAndEnd();
	if (Kept.Len() > MaxDisplayNameLength)
	{
		Kept = Kept.Left(MaxDisplayNameLength);
		if (Kept[Kept.Len() - 1] >= 0xD800 && Kept[Kept.Len() - 1] <= 0xDBFF)
		{
			Kept.RemoveFromEnd(1);
		}
		Kept = Kept.TrimStartAndEnd();
	}
	return Kept;
}

// The body of every request: a JSON object of string fields, in the writer's pretty form.
FString JsonToString(const FJsonObject& Object)
{
	return FJsonSerializer::Serialize(Object);
}

// Null when the text does not parse or its root is not an object.
FJsonObjectPtr ParseJson(const FString& Text)
{
	return FJsonSerializer::Deserialize(Text);
}

FString MakeStringBody(const TCHAR* Field, const FString& Value)
{
	FJsonObject Object;
	Object.SetStringField(Field, Value);
	return JsonToString(Object);
}

FString Bearer(const FString& Token)
{
	return FString(u"Bearer ") + Token;
}

FHttpRequestPtr MakeServiceRequest(const FString& BaseUrl, const TCHAR* Verb, const TCHAR* Path)
{
	FHttpRequestPtr Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(BaseUrl + Path);
	Request->SetVerb(Verb);
	return Request;
}

TArray<uint8> BytesOf(const std::string& Text)
{
	TArray<uint8> Bytes;
	Bytes.SetNum(int32(Text.size()));
	std::copy(Text.begin(), Text.end(), Bytes.GetData());
	return Bytes;
}

// Plain token bytes do not linger in freed memory longer than needed.
void Wipe(TArray<uint8>& Bytes)
{
	if (Bytes.Num() > 0)
	{
		explicit_bzero(Bytes.GetData(), size_t(Bytes.Num()));
	}
}

void Wipe(std::string& Text)
{
	if (!Text.empty())
	{
		explicit_bzero(Text.data(), Text.size());
	}
}

// The sealed form of a token: "<origin>\n<token>" sealed for this user, then Base64.
bool SealToken(const FString& Origin, const FString& Token, FString& OutBase64)
{
	std::string Plain = (Origin + u"\n" + Token).ToUtf8();
	TArray<uint8> PlainBytes = BytesOf(Plain);
	TArray<uint8> Sealed;
	const bool bSealed = FPlatformDataProtection::Protect(PlainBytes, BytesOf(SealContext), Sealed);
	Wipe(Plain);
	Wipe(PlainBytes);
	if (bSealed)
	{
		OutBase64 = FBase64::Encode(Sealed);
	}
	return bSealed;
}

// False for anything that does not decode, does not open for this user, or is not in
// the sealed form.
bool UnsealToken(const FString& Base64, FString& OutOrigin, FString& OutToken)
{
	TArray<uint8> Sealed;
	TArray<uint8> Plain;
	if (!FBase64::Decode(Base64, Sealed) || !FPlatformDataProtection::Unprotect(Sealed, BytesOf(SealContext), Plain))
	{
		return false;
	}
	std::string Text(reinterpret_cast<const char*>(Plain.GetData()), size_t(Plain.Num()));
	Wipe(Plain);
	const size_t Break = Text.find('\n');
	const bool bWellFormed = Break != std::string::npos;
	if (bWellFormed)
	{
		OutOrigin = FString::FromUtf8(std::string_view(Text).substr(0, Break));
		OutToken = FString::FromUtf8(std::string_view(Text).substr(Break + 1));
	}
	Wipe(Text);
	return bWellFormed;
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Construction, base URL, Init
// ---------------------------------------------------------------------------------

FFuzzleCloudClient::FFuzzleCloudClient()
	: AliveFlag(std::make_shared<bool>(true)), BaseUrl(GetDefaultBaseUrl())
{
}

FFuzzleCloudClient::~FFuzzleCloudClient()
{
	*AliveFlag = false;
}

FString FFuzzleCloudClient::GetDefaultBaseUrl()
{
	const FString& Override = DefaultBaseUrlOverride();
	return WithoutTrailingSlashes(Override.IsEmpty() ? FString::FromUtf8(FUZZLE_CLOUD_DEFAULT_URL) : Override);
}

void FFuzzleCloudClient::SetDefaultBaseUrlForTesting(const FString& Url)
{
	DefaultBaseUrlOverride() = Url;
}

FString FFuzzleCloudClient::GetDefaultHostForMessages()
{
	FUrl Parsed;
	return FUrl::Parse(GetDefaultBaseUrl(), Parsed) ? Parsed.Host.ToUpper() : FString();
}

FString FFuzzleCloudClient::GetServiceOrigin() const
{
	FUrl Parsed;
	return FUrl::Parse(BaseUrl, Parsed) ? Parsed.GetOrigin() : FString();
}

FString FFuzzleCloudClient::GetAuthFilePath()
{
	return FPaths::ProjectSavedDir() + AuthFileName;
}

void FFuzzleCloudClient::Init()
{
	// "CloudUrl=" with a value replaces the default; an all-slash value leaves an empty
	// base URL (every request then fails as no response). An address we would not send
	// a token to keeps the default.
	FString Value;
	if (FParse::Value(FCommandLine::Get(), u"CloudUrl=", Value) && !Value.IsEmpty())
	{
		Value = WithoutTrailingSlashes(Value);
		if (Value.IsEmpty() || IsAcceptableServiceUrl(Value))
		{
			BaseUrl = Value;
		}
	}
	LoadAuth();
	// A stored sign-in: the first fetch, at start-up (so not the player's own request).
	FetchForMergeIfDue();
}

void FFuzzleCloudClient::ReportStatus(const FString& Message, bool bIsError)
{
	if (OnStatus)
	{
		OnStatus(Message, bIsError);
	}
}

void FFuzzleCloudClient::BeginSession(const FString& Token, bool bAsAsked)
{
	SessionToken = Token;
	++SessionGeneration;
	bUploadsPaused = false;
	UploadsNewEnough = nullptr;
	// Nothing of this sign-in goes up before the cloud's save has been merged.
	bMergeDue = true;
	bMergeAsAsked = bAsAsked;
}

// ---------------------------------------------------------------------------------
// [SECTION] Completions: the shared prologue, busy, the expired session
// ---------------------------------------------------------------------------------

// What a completion needs of an answer.
struct FFuzzleCloudClient::FAnswer
{
	bool bReceived = false; // false: no response at all (refused, reset, time-out, ...)
	int32 Status = 0;
	FString Body;

	bool IsSuccess() const { return bReceived && Status >= 200 && Status <= 299; }
};

void FFuzzleCloudClient::BindCompletion(const FHttpRequestPtr& Request, std::function<void()> Release,
	std::function<bool()> Belongs, std::function<void(const FAnswer&)> Handle)
{
	Request->OnProcessRequestComplete() = [Alive = AliveFlag, Release = std::move(Release), Belongs = std::move(Belongs),
											  Handle = std::move(Handle)](
											  FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected) {
		// The client is gone: nothing of it may be touched.
		if (!*Alive)
		{
			return;
		}
		if (Release)
		{
			Release();
		}
		if (Belongs && !Belongs())
		{
			return;
		}
		FAnswer Answer;
		if (bConnected && Response)
		{
			Answer.bReceived = true;
			Answer.Status = Response->GetResponseCode();
			Answer.Body = Response->GetContentAsString();
		}
		Handle(Answer);
	};
}

bool FFuzzleCloudClient::BelongsToSession(uint32 Generation) const
{
	return Generation == SessionGeneration;
}

uint32 FFuzzleCloudClient::TakeBusy(EBusy Kind)
{
	BusyKind = Kind;
	BusySerial = ++RequestSerial;
	return BusySerial;
}

bool FFuzzleCloudClient::ReleaseBusy(uint32 Serial)
{
	// A request freed by a sign-out (or by an approval that ended its link start) finds
	// the client free, or a newer request's serial, and leaves it alone.
	if (BusyKind == EBusy::None || BusySerial != Serial)
	{
		return false;
	}
	BusyKind = EBusy::None;
	return true;
}

void FFuzzleCloudClient::FetchForMergeIfDue()
{
	if (bMergeDue && IsSignedIn() && !IsBusy())
	{
		FetchSave(bMergeAsAsked);
	}
}

void FFuzzleCloudClient::EndExpiredSession()
{
	ClearAuth();
	ReportStatus(SessionExpiredText, true);
}

// ---------------------------------------------------------------------------------
// [SECTION] Fetch
// ---------------------------------------------------------------------------------

void FFuzzleCloudClient::FetchSave(bool bUserInitiated)
{
	if (!IsSignedIn() || IsBusy())
	{
		return;
	}
	const uint32 Serial = TakeBusy(EBusy::Fetch);

	FHttpRequestPtr Request = MakeServiceRequest(BaseUrl, u"GET", SavePath);
	Request->SetHeader(u"Authorization", Bearer(SessionToken));
	// The hold ends with the answer, unless a sign-out ended it first (and a newer request
	// may hold the client now). A sign-in that came while this fetch of an older session
	// held the client gets its own fetch now.
	BindCompletion(
		Request,
		[this, Serial, Generation = SessionGeneration] {
			if (ReleaseBusy(Serial) && !BelongsToSession(Generation))
			{
				FetchForMergeIfDue();
			}
		},
		[this, Generation = SessionGeneration] { return BelongsToSession(Generation); },
		[this, bUserInitiated](const FAnswer& Answer) { OnFetchComplete(Answer, bUserInitiated); });
	Request->ProcessRequest();
}

void FFuzzleCloudClient::OnFetchComplete(const FAnswer& Answer, bool bUserInitiated)
{
	// A sync the player asked for always says when it got nothing usable.
	const auto ReportOfflineIfAsked = [this, bUserInitiated]() {
		if (bUserInitiated)
		{
			ReportStatus(SyncOfflineText, true);
		}
	};
	if (Answer.bReceived && Answer.Status == 401)
	{
		EndExpiredSession();
		return;
	}
	const FJsonObjectPtr Json = Answer.IsSuccess() ? ParseJson(Answer.Body) : nullptr;
	if (!Json)
	{
		ReportOfflineIfAsked();
		return;
	}
	if (!Json->GetBoolField(u"authenticated"))
	{
		EndExpiredSession();
		return;
	}
	FJsonObjectPtr User;
	if (Json->TryGetObjectField(u"user", User))
	{
		const FString Name = CleanDisplayName(User->GetStringField(u"displayName"));
		if (!Name.IsEmpty() && !Name.Equals(DisplayName, ESearchCase::IgnoreCase))
		{
			DisplayName = Name;
			// When it cannot be stored the player hears of it after the merge, below.
			SaveAuth();
		}
	}
	// The merge runs now: from here on its own decisions say what goes up.
	bMergeDue = false;
	FString SaveData;
	if (Json->TryGetStringField(u"saveData", SaveData) && !SaveData.IsEmpty())
	{
		if (OnSaveData)
		{
			OnSaveData(SaveData, bUserInitiated);
		}
	}
	else if (OnNoSave)
	{
		OnNoSave();
	}
	// Said once more after the merge's own message, so it is the last word the player reads.
	if (bSignInNotStored)
	{
		bSignInNotStored = false;
		ReportStatus(SignInNotStoredText, true);
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Upload and debounce
// ---------------------------------------------------------------------------------

bool FFuzzleCloudClient::MayUpload(const FString& SaveText) const
{
	return IsSignedIn() && !SaveText.IsEmpty() && !bMergeDue && !bUploadsPaused &&
		   (!UploadsNewEnough || UploadsNewEnough(SaveText));
}

void FFuzzleCloudClient::UploadSave(const FString& SaveText)
{
	UploadSave(SaveText, nullptr);
}

void FFuzzleCloudClient::UploadSave(const FString& SaveText, std::function<void(bool bStored)> OnFinished)
{
	if (!MayUpload(SaveText))
	{
		return;
	}
	bUploadPending = false;
	PendingUpload = SaveText;
	LastSentUpload = SaveText;
	++UploadsInFlight;
	const uint32 Serial = ++UploadSerial;

	FHttpRequestPtr Request = MakeServiceRequest(BaseUrl, u"PUT", SavePath);
	Request->SetHeader(u"Content-Type", JsonContentType);
	Request->SetHeader(u"Authorization", Bearer(SessionToken));
	Request->SetContentAsString(MakeStringBody(u"saveData", SaveText));
	BindCompletion(
		Request, [this] { --UploadsInFlight; },
		[this, Generation = SessionGeneration] { return BelongsToSession(Generation); },
		[this, Serial, SaveText, OnFinished = std::move(OnFinished)](
			const FAnswer& Answer) { OnUploadComplete(Answer, Serial, SaveText, OnFinished); });
	Request->ProcessRequest();
}

void FFuzzleCloudClient::OnUploadComplete(
	const FAnswer& Answer, uint32 Serial, const FString& SaveText, const std::function<void(bool bStored)>& OnFinished)
{
	if (Answer.bReceived && Answer.Status == 401)
	{
		EndExpiredSession();
		return;
	}
	// Not retried: the next changed save text is queued again, since LastSynced stays.
	const bool bStored = Answer.IsSuccess();
	if (bStored && Serial > SyncedUploadSerial)
	{
		LastSynced = SaveText;
		SyncedUploadSerial = Serial;
	}
	if (OnFinished)
	{
		OnFinished(bStored);
	}
}

void FFuzzleCloudClient::QueueUpload(const FString& SaveText)
{
	if (!IsSignedIn() || SaveText.IsEmpty())
	{
		return;
	}
	// What the cloud holds, or is about to hold once the PUT on its way lands. A text
	// equal to it also drops an older waiting one: after A, B, A nothing is left to send.
	const FString& CloudText = UploadsInFlight > 0 ? LastSentUpload : LastSynced;
	if (SaveText.Equals(CloudText, ESearchCase::IgnoreCase))
	{
		bUploadPending = false;
		return;
	}
	PendingUpload = SaveText;
	bUploadPending = true;
	UploadDelay = UploadDebounce;
}

void FFuzzleCloudClient::MarkSynced(const FString& Text)
{
	LastSynced = Text;
	bUploadPending = false;
}

void FFuzzleCloudClient::PauseUploads()
{
	bUploadsPaused = true;
}

void FFuzzleCloudClient::HoldOlderUploads(std::function<bool(const FString& SaveText)> IsNewEnough)
{
	UploadsNewEnough = std::move(IsNewEnough);
}

void FFuzzleCloudClient::ResumeUploads()
{
	bUploadsPaused = false;
	UploadsNewEnough = nullptr;
}

// ---------------------------------------------------------------------------------
// [SECTION] Tick
// ---------------------------------------------------------------------------------

void FFuzzleCloudClient::Tick(float DeltaSeconds)
{
	if (bLinking)
	{
		LinkExpiry -= DeltaSeconds;
		if (!(LinkExpiry > 0.f))
		{
			ResetLink();
			ReportStatus(LinkCodeExpiredText, true);
			return;
		}
		// Keeps running below 0 while a poll is out, so the next one goes on the first
		// tick after its answer.
		PollCountdown -= DeltaSeconds;
		if (!(PollCountdown > 0.f) && !bPollInFlight && !DeviceToken.IsEmpty())
		{
			PollCountdown = PollInterval;
			Poll();
		}
	}

	// The debounce stands still while a fetch or a link start is out; once it has run
	// down, the text waits for a PUT still on its way, so uploads land in order.
	if (bUploadPending && IsSignedIn() && !IsBusy())
	{
		UploadDelay -= DeltaSeconds;
		if (!(UploadDelay > 0.f) && UploadsInFlight == 0)
		{
			if (bMergeDue)
			{
				// The sign-in's fetch got no usable answer yet: it is tried again, and the
				// text waits for the merge, which decides what goes up.
				UploadDelay = UploadDebounce;
				FetchForMergeIfDue();
				return;
			}
			bUploadPending = false;
			UploadSave(PendingUpload);
		}
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Device-code link
// ---------------------------------------------------------------------------------

void FFuzzleCloudClient::StartLink()
{
	if (IsBusy())
	{
		return;
	}
	ResetLink();
	const uint32 Serial = TakeBusy(EBusy::LinkStart);
	ReportStatus(RequestingCodeText, false);

	FHttpRequestPtr Request = MakeServiceRequest(BaseUrl, u"POST", StartPath);
	Request->SetHeader(u"Content-Type", JsonContentType);
	Request->SetContentAsString(MakeStringBody(u"platform", FPlatformProperties::PlatformName()));
	// A late approval of an earlier code ends this start (the player is signed in): its
	// answer then finds the hold gone and its code is not needed any more.
	auto bHeld = std::make_shared<bool>(false);
	BindCompletion(
		Request, [this, Serial, bHeld] { *bHeld = ReleaseBusy(Serial); }, [bHeld] { return *bHeld; },
		[this](const FAnswer& Answer) { OnLinkStartComplete(Answer); });
	Request->ProcessRequest();
}

void FFuzzleCloudClient::OnLinkStartComplete(const FAnswer& Answer)
{
	if (!Answer.IsSuccess())
	{
		ReportStatus(FString::Printf(u"COULD NOT REACH %s", GetDefaultHostForMessages()), true);
		return;
	}
	const FJsonObjectPtr Json = ParseJson(Answer.Body);
	if (!Json)
	{
		ReportStatus(InvalidResponseText, true);
		return;
	}
	UserCode = Json->GetStringField(u"code");
	DeviceToken = Json->GetStringField(u"deviceToken");
	VerifyUrl = Json->GetStringField(u"verifyUrl");
	if (UserCode.IsEmpty() || DeviceToken.IsEmpty() || UserCode.Len() > MaxUserCodeLength ||
		DeviceToken.Len() > MaxDeviceTokenLength)
	{
		ReportStatus(LinkCodeErrorText, true);
		return;
	}
	double Lifetime = DefaultCodeLifetime;
	Json->TryGetNumberField(u"expiresIn", Lifetime);
	LinkExpiry = float(std::isnan(Lifetime) ? 0.0 : std::clamp(Lifetime, 0.0, MaxCodeLifetime));
	PollCountdown = PollInterval;
	bLinking = true;
	OpenVerifyUrl();
	ReportStatus(FString::Printf(u"APPROVE CODE %s IN YOUR BROWSER", UserCode), false);
}

void FFuzzleCloudClient::Poll()
{
	if (!bLinking || DeviceToken.IsEmpty() || bPollInFlight)
	{
		return;
	}
	bPollInFlight = true;

	FHttpRequestPtr Request = MakeServiceRequest(BaseUrl, u"POST", PollPath);
	Request->SetHeader(u"Content-Type", JsonContentType);
	Request->SetContentAsString(MakeStringBody(u"deviceToken", DeviceToken));
	// A poll belongs to no session: its answer counts even after CANCEL. Only the
	// in-flight flag is the polled link's own.
	BindCompletion(
		Request,
		[this, PolledToken = DeviceToken] {
			if (PolledToken.Equals(DeviceToken))
			{
				bPollInFlight = false;
			}
		},
		nullptr, [this, PolledToken = DeviceToken](const FAnswer& Answer) { OnPollComplete(Answer, PolledToken); });
	Request->ProcessRequest();
}

void FFuzzleCloudClient::OnPollComplete(const FAnswer& Answer, const FString& PolledToken)
{
	// After a cancel and a new link the device token is the new link's.
	const bool bCurrentLink = PolledToken.Equals(DeviceToken);
	const FJsonObjectPtr Json = Answer.bReceived && Answer.Status == 200 ? ParseJson(Answer.Body) : nullptr;
	if (!Json)
	{
		return;
	}
	const FString Status = Json->GetStringField(u"status");
	if (Status.Equals(u"approved", ESearchCase::IgnoreCase))
	{
		// Taken even after CANCEL: the player approved it in the browser.
		OnApproved(*Json, PolledToken);
	}
	else if (Status.Equals(u"expired", ESearchCase::IgnoreCase) && (bCurrentLink || !IsMakingALink()))
	{
		// The code that was polled expired. A newer link (its code shown, or still being
		// asked for) keeps running; with none, the player still learns the code is gone.
		ResetLink();
		ReportStatus(LinkCodeExpiredText, true);
	}
}

void FFuzzleCloudClient::OnApproved(const FJsonObject& Answer, const FString& PolledDeviceToken)
{
	FString Token;
	Answer.TryGetStringField(u"sessionToken", Token);
	if (!IsUsableSessionToken(Token))
	{
		// The service used the code up, so the link is over; the player tries again.
		if (PolledDeviceToken.Equals(DeviceToken))
		{
			ResetLink();
		}
		ReportStatus(LinkCodeErrorText, true);
		return;
	}

	FJsonObjectPtr User;
	if (Answer.TryGetObjectField(u"user", User))
	{
		DisplayName = CleanDisplayName(User->GetStringField(u"displayName"));
	}
	if (DisplayName.IsEmpty())
	{
		DisplayName = FallbackDisplayName;
	}
	// Asked for by the player, so the merge takes a cloud save whatever its age.
	BeginSession(Token, true);
	ResetLink();
	// The approval ends a link start still out: its code is not needed any more, and the
	// fetch the merge is owed goes now.
	if (BusyKind == EBusy::LinkStart)
	{
		BusyKind = EBusy::None;
	}
	const bool bStored = SaveAuth();
	ReportStatus(FString::Printf(u"CLOUD LINKED: %s", DisplayName.ToUpper()), false);
	if (!bStored)
	{
		ReportStatus(SignInNotStoredText, true);
	}
	FetchForMergeIfDue();
}

void FFuzzleCloudClient::OpenVerifyUrl()
{
	if (!VerifyUrl.IsEmpty())
	{
		FPlatformProcess::LaunchURL(VerifyUrl);
	}
}

void FFuzzleCloudClient::ResetLink()
{
	bLinking = false;
	bPollInFlight = false;
	UserCode = FString();
	DeviceToken = FString();
	VerifyUrl = FString();
	PollCountdown = 0.f;
	LinkExpiry = 0.f;
}

// ---------------------------------------------------------------------------------
// [SECTION] Sign-out
// ---------------------------------------------------------------------------------

void FFuzzleCloudClient::SignOut()
{
	const FString OldToken = SessionToken;
	ResetLink();
	ClearAuth();
	ReportStatus(SignedOutText, false);
	// The local sign-out never waits for the service: no completion is bound.
	if (!OldToken.IsEmpty())
	{
		FHttpRequestPtr Request = MakeServiceRequest(BaseUrl, u"POST", LogoutPath);
		Request->SetHeader(u"Authorization", Bearer(OldToken));
		Request->ProcessRequest();
	}
}

void FFuzzleCloudClient::ClearAuth()
{
	SessionToken = FString();
	DisplayName = FString();
	LastSynced = FString();
	PendingUpload = FString();
	LastSentUpload = FString();
	bUploadPending = false;
	bUploadsPaused = false;
	UploadsNewEnough = nullptr;
	bMergeDue = false;
	bSignInNotStored = false;
	++SessionGeneration;
	// A fetch still out belongs to the session that ended: LINK works at once, and that
	// fetch's late answer frees nothing of a newer request's.
	if (BusyKind == EBusy::Fetch)
	{
		BusyKind = EBusy::None;
	}
	IFileManager::Get().Delete(GetAuthFilePath(), false, true, true);
}

// ---------------------------------------------------------------------------------
// [SECTION] Stored sign-in
// ---------------------------------------------------------------------------------
// CloudAuth.txt, next to the save: "sealedtoken=<Base64>" (the token sealed for this
// user together with the origin of the service it belongs to) and "name=<display
// name>", each line ended by LF. Older games wrote "token=<plain token>"; that form is
// read once and sealed at once. The file is read only when it is this user's own (a
// regular file, no link, writable by nobody else): a sign-in someone else could plant
// would send this player's saves to their account.

void FFuzzleCloudClient::LoadAuth()
{
	SessionToken = FString();
	DisplayName = FString();
	TArray<uint8> Bytes;
	if (!FFileSafety::LoadOwnFile(GetAuthFilePath(), MaxAuthFileBytes, Bytes))
	{
		return;
	}
	const FString Text = FFileHelper::DecodeText(Bytes.GetData(), size_t(Bytes.Num()));
	Wipe(Bytes);

	// key=value lines, keys ignoring case, trimmed, the later line winning.
	FString Sealed;
	FString Plain;
	FString Name;
	bool bHasSealed = false;
	bool bHasPlain = false;
	TArray<FString> Lines;
	Text.ParseIntoArrayLines(Lines, true);
	for (const FString& Line : Lines)
	{
		FString Key;
		FString Value;
		if (!Line.Split(u"=", &Key, &Value))
		{
			continue;
		}
		Key = Key.TrimStartAndEnd();
		Value = Value.TrimStartAndEnd();
		if (Key.Equals(SealedTokenKey, ESearchCase::IgnoreCase))
		{
			Sealed = Value;
			bHasSealed = true;
		}
		else if (Key.Equals(PlainTokenKey, ESearchCase::IgnoreCase))
		{
			Plain = Value;
			bHasPlain = true;
		}
		else if (Key.Equals(NameKey, ESearchCase::IgnoreCase))
		{
			Name = Value;
		}
	}

	// A sealed token that opens wins; the plain line counts only without one.
	FString Token;
	FString BoundOrigin;
	bool bReseal = false;
	if (bHasSealed && UnsealToken(Sealed, BoundOrigin, Token))
	{
		// Written for another service: never sent here. The file stays for that one.
		if (!BoundOrigin.Equals(GetServiceOrigin()))
		{
			Token = FString();
		}
	}
	else if (bHasPlain)
	{
		Token = Plain;
		bReseal = true;
	}

	// Nothing usable signs the player out quietly, the name with it.
	if (!IsUsableSessionToken(Token))
	{
		return;
	}
	DisplayName = CleanDisplayName(Name);
	BeginSession(Token, false);
	// When no key can be kept the plain file stays as it is: it still signs in next time.
	if (bReseal && !SaveAuth())
	{
		ReportStatus(SignInNotStoredText, true);
	}
}

bool FFuzzleCloudClient::SaveAuth()
{
	FString SealedToken;
	if (!SessionToken.IsEmpty() && !SealToken(GetServiceOrigin(), SessionToken, SealedToken))
	{
		// No key could be kept: whatever the file holds stays (an older plain sign-in
		// keeps working), and the player is told (by the caller at once, and after the
		// merge that follows).
		bSignInNotStored = true;
		return false;
	}
	const FString Text = FString::Printf(u"%s=%s\n%s=%s\n", SealedTokenKey, SealedToken, NameKey, DisplayName);
	// A failed write is ignored: the session goes on, and the next start is signed out.
	FFileHelper::SaveStringToFile(Text, GetAuthFilePath());
	return true;
}
