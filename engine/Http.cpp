// The HTTP module on libcurl's multi interface. Everything happens on the thread that
// calls Tick or Flush: curl is only ever pumped there, and completions run there, after
// the module has finished its own bookkeeping for the frame (so a completion may start
// new requests freely).
//
// The module holds every started request until its completion has run, so a transfer
// outlives whoever created it; it never looks at anything but the request itself.
#include "engine/Http.h"

#include "engine/CurlUrl.h"
#include "engine/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
constexpr double DefaultConnectSeconds = 10.0;
constexpr double DefaultTotalSeconds = 30.0;
constexpr size_t MaxAnswerBytes = 1024 * 1024; // larger answers count as no response
constexpr int32 FlushWaitSliceMs = 50;        // longest wait on the sockets between pumps

void InitCurlOnce()
{
	static std::once_flag Once;
	std::call_once(Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long ToMilliseconds(double Seconds)
{
	return long(std::clamp(std::ceil(Seconds * 1000.0), 1.0, 3600.0 * 1000.0));
}

// An HTTP token (a method or a header name): visible ASCII without separators.
bool IsToken(const FString& Text)
{
	if (Text.IsEmpty())
	{
		return false;
	}
	static constexpr std::u16string_view Separators = u"()<>@,;:\\\"/[]?={}";
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		const TCHAR C = Text[I];
		if (C <= u' ' || C >= 0x7F || Separators.find(C) != std::u16string_view::npos)
		{
			return false;
		}
	}
	return true;
}

// A header value that cannot break out of its line.
bool IsSafeHeaderValue(const FString& Text)
{
	for (int32 I = 0; I < Text.Len(); ++I)
	{
		if (Text[I] == u'\r' || Text[I] == u'\n' || Text[I] == 0)
		{
			return false;
		}
	}
	return true;
}

using FHeaderLines = std::vector<std::pair<std::string, std::string>>;

class FCurlHttpResponse : public IHttpResponse
{
public:
	FCurlHttpResponse(int32 InCode, std::string InBody, FHeaderLines InHeaders)
		: Code(InCode), Body(std::move(InBody)), Headers(std::move(InHeaders))
	{
	}
	int32 GetResponseCode() const override { return Code; }
	FString GetContentAsString() const override { return FString::FromUtf8(Body); }
	FString GetHeader(const FString& Name) const override
	{
		const std::string Wanted = Name.ToLower().ToUtf8();
		for (const auto& [Key, Value] : Headers)
		{
			if (FString::FromUtf8(Key).ToLower().ToUtf8() == Wanted)
			{
				return FString::FromUtf8(Value);
			}
		}
		return FString();
	}

private:
	int32 Code;
	std::string Body;
	FHeaderLines Headers;
};
}

class FCurlHttpRequest;

// What the requests share with their module: they hold it weakly, so a request that
// outlives its module simply cannot start.
struct FHttpCore
{
	CURLM* Multi = nullptr;
	double ConnectSeconds = DefaultConnectSeconds;
	double TotalSeconds = DefaultTotalSeconds;
	// In flight on curl, and refused ones that complete with no response at the next pump.
	std::vector<std::shared_ptr<FCurlHttpRequest>> Running;
	std::vector<std::shared_ptr<FCurlHttpRequest>> Refused;
	bool bPumping = false;

	FHttpCore();
	~FHttpCore();
	void Pump();
};

class FCurlHttpRequest : public IHttpRequest, public std::enable_shared_from_this<FCurlHttpRequest>
{
public:
	explicit FCurlHttpRequest(std::weak_ptr<FHttpCore> InCore)
		: Core(std::move(InCore))
	{
	}
	~FCurlHttpRequest() override { ReleaseTransfer(); }

	void SetURL(const FString& InUrl) override { Url = InUrl; }
	void SetVerb(const FString& InVerb) override { Verb = InVerb; }
	void SetHeader(const FString& Name, const FString& Value) override
	{
		for (auto& Header : Headers)
		{
			if (Header.first.Equals(Name, ESearchCase::IgnoreCase))
			{
				Header.second = Value;
				return;
			}
		}
		Headers.emplace_back(Name, Value);
	}
	void SetContentAsString(const FString& Content) override
	{
		Body = Content.ToUtf8();
		bHasBody = true;
	}
	FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return Delegate; }
	const FString& GetURL() const override { return Url; }
	const FString& GetVerb() const override { return Verb; }

	bool ProcessRequest() override
	{
		const std::shared_ptr<FHttpCore> Module = Core.lock();
		if (!Module || bInFlight)
		{
			return false;
		}
		bInFlight = true;
		if (!StartTransfer(*Module))
		{
			ReleaseTransfer();
			Module->Refused.push_back(shared_from_this());
			return false;
		}
		Module->Running.push_back(shared_from_this());
		return true;
	}

	// The module's side.
	CURL* GetEasy() const { return Easy; }
	// Ends the transfer and builds what the completion receives.
	void Finish(CURLcode Result, FHttpResponsePtr& OutResponse)
	{
		long Code = 0;
		if (Easy && Result == CURLE_OK && !bTooLarge)
		{
			curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &Code);
		}
		if (Code > 0)
		{
			OutResponse = std::make_shared<FCurlHttpResponse>(int32(Code), std::move(Answer), std::move(AnswerHeaders));
		}
		Answer.clear();
		AnswerHeaders.clear();
		ReleaseTransfer();
	}
	void RunCompletion(FHttpResponsePtr Response)
	{
		bInFlight = false;
		// A copy, so the completion may rebind or drop the request's delegate.
		const FHttpRequestCompleteDelegate Complete = Delegate;
		if (Complete)
		{
			const bool bConnected = Response != nullptr;
			Complete(shared_from_this(), std::move(Response), bConnected);
		}
	}
	void ReleaseTransfer()
	{
		if (Easy)
		{
			if (const std::shared_ptr<FHttpCore> Module = Core.lock(); Module && Module->Multi)
			{
				curl_multi_remove_handle(Module->Multi, Easy);
			}
			curl_easy_cleanup(Easy);
			Easy = nullptr;
		}
		if (HeaderList)
		{
			curl_slist_free_all(HeaderList);
			HeaderList = nullptr;
		}
		if (ParsedUrl)
		{
			curl_url_cleanup(ParsedUrl);
			ParsedUrl = nullptr;
		}
	}

private:
	std::weak_ptr<FHttpCore> Core;
	FString Url;
	FString Verb = u"GET";
	std::vector<std::pair<FString, FString>> Headers;
	std::string Body;
	bool bHasBody = false;
	FHttpRequestCompleteDelegate Delegate;

	bool bInFlight = false;
	CURL* Easy = nullptr;
	curl_slist* HeaderList = nullptr;
	CURLU* ParsedUrl = nullptr; // the URL as checked, handed to the transfer as it is
	std::string UrlUtf8;
	std::string VerbUtf8;
	std::string Answer;
	FHeaderLines AnswerHeaders;
	bool bTooLarge = false;

	static size_t OnAnswerBytes(char* Data, size_t Size, size_t Count, void* User)
	{
		auto* Self = static_cast<FCurlHttpRequest*>(User);
		const size_t Bytes = Size * Count;
		if (Self->Answer.size() + Bytes > MaxAnswerBytes)
		{
			Self->bTooLarge = true;
			return 0; // curl ends the transfer with a write error
		}
		Self->Answer.append(Data, Bytes);
		return Bytes;
	}

	static size_t OnAnswerHeader(char* Data, size_t Size, size_t Count, void* User)
	{
		auto* Self = static_cast<FCurlHttpRequest*>(User);
		const size_t Bytes = Size * Count;
		std::string Line(Data, Bytes);
		while (!Line.empty() && (Line.back() == '\n' || Line.back() == '\r'))
		{
			Line.pop_back();
		}
		if (Line.rfind("HTTP/", 0) == 0)
		{
			Self->AnswerHeaders.clear(); // a new status line: the headers of that answer follow
		}
		else if (const size_t Colon = Line.find(':'); Colon != std::string::npos)
		{
			const size_t First = Line.find_first_not_of(" \t", Colon + 1);
			const size_t Last = Line.find_last_not_of(" \t");
			Self->AnswerHeaders.emplace_back(
				Line.substr(0, Colon), First == std::string::npos ? "" : Line.substr(First, Last - First + 1));
		}
		return Bytes;
	}

	bool HasHeader(const TCHAR* Name) const
	{
		return std::any_of(Headers.begin(), Headers.end(),
			[Name](const auto& Header) { return Header.first.Equals(Name, ESearchCase::IgnoreCase); });
	}

	bool AddHeaderLine(const std::string& Line)
	{
		curl_slist* Grown = curl_slist_append(HeaderList, Line.c_str());
		if (!Grown)
		{
			return false;
		}
		HeaderList = Grown;
		return true;
	}

	bool StartTransfer(FHttpCore& Module)
	{
		FUrl Parsed;
		if (!FUrl::Parse(Url, Parsed) || !Parsed.IsSecureOrLoopback() || !IsToken(Verb))
		{
			return false;
		}
		for (const auto& Header : Headers)
		{
			if (!IsToken(Header.first) || !IsSafeHeaderValue(Header.second))
			{
				return false;
			}
		}
		Easy = curl_easy_init();
		if (!Easy)
		{
			return false;
		}
		UrlUtf8 = Url.ToUtf8();
		VerbUtf8 = Verb.ToUtf8();
		Answer.clear();
		AnswerHeaders.clear();
		bTooLarge = false;

		// Exactly the caller's headers, in its order. curl's own defaults that the
		// services must never see are switched off by naming them without a value.
		for (const auto& Header : Headers)
		{
			// "Name;" is curl's way of sending a header with an empty value.
			const std::string Line = Header.first.ToUtf8() + (Header.second.IsEmpty() ? ";" : ": " + Header.second.ToUtf8());
			if (!AddHeaderLine(Line))
			{
				return false;
			}
		}
		const bool bSendsBody = bHasBody || Verb.Equals(u"POST", ESearchCase::IgnoreCase) ||
								Verb.Equals(u"PUT", ESearchCase::IgnoreCase) || Verb.Equals(u"PATCH", ESearchCase::IgnoreCase);
		if ((!HasHeader(u"Accept") && !AddHeaderLine("Accept:")) || (!HasHeader(u"Expect") && !AddHeaderLine("Expect:")) ||
			(bSendsBody && !HasHeader(u"Content-Type") && !AddHeaderLine("Content-Type:")))
		{
			return false;
		}

		// The transfer goes where the parse that FUrl::Parse checked says.
		ParsedUrl = curl_url();
		if (!SetCurlUrl(ParsedUrl, UrlUtf8))
		{
			return false;
		}
		curl_easy_setopt(Easy, CURLOPT_CURLU, ParsedUrl);
		curl_easy_setopt(Easy, CURLOPT_PRIVATE, static_cast<void*>(this));
		curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
		curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
		curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
		curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
		curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
		curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(Module.ConnectSeconds));
		curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(Module.TotalSeconds));
		curl_easy_setopt(Easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxAnswerBytes));
		curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &FCurlHttpRequest::OnAnswerBytes);
		curl_easy_setopt(Easy, CURLOPT_WRITEDATA, static_cast<void*>(this));
		curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &FCurlHttpRequest::OnAnswerHeader);
		curl_easy_setopt(Easy, CURLOPT_HEADERDATA, static_cast<void*>(this));
		curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, HeaderList);
		if (Parsed.IsLoopbackHost())
		{
			// A proxy from the environment must never carry plain http off this machine.
			curl_easy_setopt(Easy, CURLOPT_PROXY, "");
		}

		const std::string Upper = Verb.ToUpper().ToUtf8();
		if (bSendsBody)
		{
			// POSTFIELDS sends the body with a Content-Length (0 when empty) and no Expect.
			curl_easy_setopt(Easy, CURLOPT_POST, 1L);
			curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Body.size()));
			curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Body.data());
			if (Upper != "POST")
			{
				curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, VerbUtf8.c_str());
			}
		}
		else if (Upper == "HEAD")
		{
			curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
		}
		else
		{
			curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
			if (Upper != "GET")
			{
				curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, VerbUtf8.c_str());
			}
		}
		return curl_multi_add_handle(Module.Multi, Easy) == CURLM_OK;
	}
};

FHttpCore::FHttpCore()
{
	InitCurlOnce();
	Multi = curl_multi_init();
}

FHttpCore::~FHttpCore()
{
	// Whatever is still in flight is dropped without its completion.
	for (const auto& Request : Running)
	{
		if (CURL* Easy = Request->GetEasy())
		{
			curl_multi_remove_handle(Multi, Easy);
		}
	}
	CURLM* Handle = Multi;
	Multi = nullptr;
	Running.clear();
	Refused.clear();
	if (Handle)
	{
		curl_multi_cleanup(Handle);
	}
}

void FHttpCore::Pump()
{
	if (bPumping)
	{
		return; // a completion that pumps again would run completions inside completions
	}
	bPumping = true;
	std::vector<std::pair<std::shared_ptr<FCurlHttpRequest>, FHttpResponsePtr>> Ended;
	for (auto& Request : Refused)
	{
		Ended.emplace_back(std::move(Request), nullptr);
	}
	Refused.clear();

	if (Multi && !Running.empty())
	{
		int StillRunning = 0;
		curl_multi_perform(Multi, &StillRunning);
		int Queued = 0;
		while (CURLMsg* Message = curl_multi_info_read(Multi, &Queued))
		{
			if (Message->msg != CURLMSG_DONE)
			{
				continue;
			}
			const auto At = std::find_if(Running.begin(), Running.end(),
				[Easy = Message->easy_handle](const auto& Request) { return Request->GetEasy() == Easy; });
			if (At == Running.end())
			{
				continue;
			}
			std::shared_ptr<FCurlHttpRequest> Request = std::move(*At);
			Running.erase(At);
			FHttpResponsePtr Response;
			Request->Finish(Message->data.result, Response);
			Ended.emplace_back(std::move(Request), std::move(Response));
		}
	}

	for (auto& [Request, Response] : Ended)
	{
		Request->RunCompletion(std::move(Response));
	}
	bPumping = false;
}

struct FHttpModule::FImpl
{
	std::shared_ptr<FHttpCore> Core = std::make_shared<FHttpCore>();
};

namespace
{
FHttpModule*& CurrentModule()
{
	static FHttpModule* Current = nullptr;
	return Current;
}
}

FHttpModule::FHttpModule()
	: Impl(std::make_unique<FImpl>())
{
}

FHttpModule::~FHttpModule()
{
	if (CurrentModule() == this)
	{
		CurrentModule() = nullptr;
	}
}

FHttpModule& FHttpModule::Get()
{
	if (FHttpModule* Current = CurrentModule())
	{
		return *Current;
	}
	static FHttpModule ProcessWide;
	return ProcessWide;
}

void FHttpModule::SetCurrent(FHttpModule* Module)
{
	CurrentModule() = Module;
}

FHttpRequestPtr FHttpModule::CreateRequest()
{
	return std::make_shared<FCurlHttpRequest>(Impl->Core);
}

void FHttpModule::Tick()
{
	Impl->Core->Pump();
}

int32 FHttpModule::GetNumInFlight() const
{
	return int32(Impl->Core->Running.size() + Impl->Core->Refused.size());
}

bool FHttpModule::Flush(double MaxSeconds)
{
	using FClock = std::chrono::steady_clock;
	const FClock::time_point End = FClock::now() + std::chrono::duration_cast<FClock::duration>(
		std::chrono::duration<double>(std::max(MaxSeconds, 0.0)));
	while (true)
	{
		Tick();
		if (GetNumInFlight() == 0)
		{
			return true;
		}
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - FClock::now()).count();
		if (Left <= 0)
		{
			return false;
		}
		if (Impl->Core->Refused.empty() && Impl->Core->Multi)
		{
			curl_multi_poll(Impl->Core->Multi, nullptr, 0, int(std::min<long long>(Left, FlushWaitSliceMs)), nullptr);
		}
	}
}

void FHttpModule::SetTimeouts(double ConnectSeconds, double TotalSeconds)
{
	Impl->Core->ConnectSeconds = ConnectSeconds;
	Impl->Core->TotalSeconds = TotalSeconds;
}

void FHttpModule::GetTimeouts(double& OutConnectSeconds, double& OutTotalSeconds) const
{
	OutConnectSeconds = Impl->Core->ConnectSeconds;
	OutTotalSeconds = Impl->Core->TotalSeconds;
}
