// HTTP requests in the engine's style: a request is created from the module, given a
// URL, a verb, headers and a body, bound to one completion and started. Transfers run
// on libcurl's multi interface and are pumped by FHttpModule::Tick on the game thread,
// so completions always run inside the frame loop, never on another thread.
//
// Rules every request follows (the callers rely on them):
// - exactly the headers the caller set, in the order set, plus Host first and
//   Content-Length last on a POST, PUT or PATCH (0 when it has no body), and nothing
//   else (no Expect:, no default Content-Type, no Accept, no User-Agent); the body is
//   sent as UTF-8; a method or header name that is not an HTTP token, or a header
//   value holding CR, LF or NUL, makes the request complete as "no response";
// - redirects are never followed (a 3xx is an answer like any other);
// - https is verified against the system's CA store; plain http only to loopback hosts
//   (127.0.0.0/8, ::1, "localhost"); any other URL completes as "no response";
// - connect time-out 10 s, whole transfer 30 s, so every request completes;
// - an answer body over 1 MiB is cut off and completes as "no response".
#pragma once

#include "engine/FString.h"

#include <functional>
#include <memory>

class IHttpRequest;
class IHttpResponse;
using FHttpRequestPtr = std::shared_ptr<IHttpRequest>;
using FHttpResponsePtr = std::shared_ptr<IHttpResponse>;

// Request, response (null when there is none), and whether a response was received.
using FHttpRequestCompleteDelegate =
	std::function<void(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully)>;

class IHttpResponse
{
public:
	virtual ~IHttpResponse() = default;
	virtual int32 GetResponseCode() const = 0;
	// The body decoded as UTF-8 (bad bytes become U+FFFD).
	virtual FString GetContentAsString() const = 0;
	// The value of the first answer header of that name (ignoring case), "" when none.
	// (Not pure, so stand-in responses of tests need not provide it.)
	virtual FString GetHeader(const FString& Name) const { return FString(); }
};

class IHttpRequest
{
public:
	virtual ~IHttpRequest() = default;
	virtual void SetURL(const FString& Url) = 0;
	virtual void SetVerb(const FString& Verb) = 0;
	// Adds a header; a second call with the same name replaces the value in place.
	virtual void SetHeader(const FString& Name, const FString& Value) = 0;
	virtual void SetContentAsString(const FString& Content) = 0;
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	// Starts the transfer. False when it could not start; the completion still runs
	// (with no response) at the next Tick.
	virtual bool ProcessRequest() = 0;
	virtual const FString& GetURL() const = 0;
	virtual const FString& GetVerb() const = 0;
};

class FHttpModule
{
public:
	FHttpModule();
	~FHttpModule();
	FHttpModule(const FHttpModule&) = delete;
	FHttpModule& operator=(const FHttpModule&) = delete;

	// The module of the running game session, else a process-wide one.
	static FHttpModule& Get();

	FHttpRequestPtr CreateRequest();

	// Advances every transfer without blocking and runs the completions of those that
	// ended, in the order they ended. Called once per frame.
	void Tick();
	// Transfers started and not yet completed.
	int32 GetNumInFlight() const;
	// Pumps (blocking, waiting on the sockets) until nothing is in flight or MaxSeconds
	// of wall time have passed; completions run as in Tick. True when all completed.
	bool Flush(double MaxSeconds);

	// Time-outs for new requests, in seconds (tests lower them).
	void SetTimeouts(double ConnectSeconds, double TotalSeconds);
	void GetTimeouts(double& OutConnectSeconds, double& OutTotalSeconds) const;

private:
	friend class FGameSession;
	struct FImpl;
	std::unique_ptr<FImpl> Impl;
	// The session's module becomes the one Get returns while the session lives.
	static void SetCurrent(FHttpModule* Module);
};
