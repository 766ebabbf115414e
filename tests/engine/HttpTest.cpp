// The HTTP module against a real loopback server (the cloud test server): what goes on
// the wire, when completions run, and every way a request ends as "no response".
#include "HttpTestSupport.h"

#include "engine/Http.h"
#include "engine/testkit/TestFixtures.h"
#include "tools/cloudserver/CloudTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Sends real requests from a client module to a loopback server, then compares the server's log
// with what the client's completion reported. A test that needs a special answer queues a fault
// for the endpoint before it sends. Some tests wait for the outcome at once. Others keep the call
// in flight and pump the module themselves, because completions run only while it is pumped.
// Server is declared before Http, so the module is destroyed first and drops its transfers while
// the server object still exists.
class HttpTest : public testing::Test
{
protected:
	FCloudTestServer Server;
	FHttpModule Http; // its own module: nothing left in flight reaches another test

	// A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
	// that did not start.
	void SetUp() override { ASSERT_TRUE(Server.Start()); }

	// Path is appended as it stands, so it needs its leading slash. The base URL comes from the
	// running server, so call this after Start and before Stop.
	FString Url(const char* Path) const { return FString::FromUtf8(Server.GetBaseUrl() + Path); }

	// The one logged request, asserted to be there.
	FLoggedRequest OnlyLogged() const
	{
		const std::vector<FLoggedRequest> Log = Server.GetLog();
		// EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
		// a value. An empty log therefore still needs the default entry below.
		EXPECT_EQ(Log.size(), 1u);
		return Log.empty() ? FLoggedRequest() : Log.back();
	}

};

using FHeaders = std::vector<std::pair<std::string, std::string>>;
}

TEST_F(HttpTest, SendsExactlyTheCallersHeadersInOrder)
{
	const struct
	{
		const char* Name;
		FHttpCall Call;
		// Names and values in wire order: Host first, then the caller's headers, then
		// Content-Length. A value of "*" checks the name only, as Host depends on where the server
		// listens. The length 10 is the byte count of {"a": "b"}.
		FHeaders Expected;
	} Cases[] = {
		{"post with a body",
			{u"POST", Url("/api/auth/device/start"), {{u"Content-Type", u"application/json"}}, true, u"{\"a\": \"b\"}"},
			{{"Host", "*"}, {"Content-Type", "application/json"}, {"Content-Length", "10"}}},
		{"put: content type, then authorization",
			{u"PUT", Url("/api/save"), {{u"Content-Type", u"application/json"}, {u"Authorization", u"Bearer abc"}}, true,
				u"{}"},
			{{"Host", "*"}, {"Content-Type", "application/json"}, {"Authorization", "Bearer abc"}, {"Content-Length", "2"}}},
		{"get", {u"GET", Url("/api/save"), {{u"Authorization", u"Bearer abc"}}, false, u""},
			{{"Host", "*"}, {"Authorization", "Bearer abc"}}},
		// No default form Content-Type on a POST without a body.
		{"bodyless post", {u"POST", Url("/api/auth/logout"), {{u"Authorization", u"Bearer abc"}}, false, u""},
			{{"Host", "*"}, {"Authorization", "Bearer abc"}, {"Content-Length", "0"}}},
		// A second SetHeader of a name replaces the value where it stood.
		{"replaced header",
			{u"GET", Url("/x"), {{u"X-One", u"1"}, {u"X-Two", u"2"}, {u"x-one", u"3"}}, false, u""},
			{{"Host", "*"}, {"X-One", "3"}, {"X-Two", "2"}}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case needs an empty log, since OnlyLogged expects exactly one request.
		Server.Reset();
		const FHttpOutcome Outcome = SendCall(Http, Case.Call);
		EXPECT_TRUE(Outcome.bHasResponse);
		const FLoggedRequest Logged = OnlyLogged();
		EXPECT_EQ(Logged.Method, Case.Call.Verb.ToUtf8());
		// The exact count catches any header the client adds by itself, and being fatal it keeps
		// the indexing below in range.
		ASSERT_EQ(Logged.Headers.size(), Case.Expected.size());
		for (size_t I = 0; I < Case.Expected.size(); ++I)
		{
			// The comparison is case-sensitive, so the replaced header must keep its first
			// spelling, X-One, while taking the value 3 set through x-one.
			EXPECT_EQ(Logged.Headers[I].first, Case.Expected[I].first);
			if (Case.Expected[I].second != "*")
			{
				EXPECT_EQ(Logged.Headers[I].second, Case.Expected[I].second);
			}
		}
		EXPECT_EQ(Logged.Body, Case.Call.Body.ToUtf8());
	}
}

TEST_F(HttpTest, BodiesTravelAsUtf8BothWays)
{
	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Answer(200, "{\"echo\": \"caf\xc3\xa9 \xe2\x82\xac\"}"));
	const FHttpOutcome Outcome = SendCall(Http, {u"PUT", Url("/api/save"), {{u"Content-Type", u"application/json"}}, true,
		u"{\"saveData\": \"s0.name=Zo\u00e9\"}"});
	// The accented letter is one character in the FString but two bytes on the wire. A length
	// counted in characters would cut the body one byte short.
	EXPECT_EQ(OnlyLogged().Body, "{\"saveData\": \"s0.name=Zo\xc3\xa9\"}");
	ASSERT_TRUE(Outcome.bHasResponse);
	EXPECT_EQ(Outcome.Code, 200);
	EXPECT_TRUE(Outcome.Body.Equals(u"{\"echo\": \"caf\u00e9 \u20ac\"}"));
}

TEST_F(HttpTest, CompletionsRunOnlyInsideTickOnTheCallingThread)
{
	// The delay leaves a window in which the request has arrived but its answer has not been sent.
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	const std::shared_ptr<FHttpOutcome> Outcome = StartCall(Http, {u"GET", Url("/api/save"), {}, false, u""});
	EXPECT_EQ(Http.GetNumInFlight(), 1);
	// Pump until the request is on the server, then stop pumping while it answers.
	PumpHttpUntil(Http, [this] { return Server.GetRequestCount() != 0; });
	ASSERT_EQ(Server.GetRequestCount(), 1);
	// Waits at most 500 x 10 ms = 5 s and reads only the server's log. Touching Http here could
	// run the completion and spoil the check below.
	for (int I = 0; I < 500 && OnlyLogged().Outcome == "pending"; ++I)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	ASSERT_EQ(OnlyLogged().Outcome, "answered");
	std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the answer reaches our socket
	EXPECT_FALSE(Outcome->bCompleted);
	EXPECT_TRUE(Http.Flush(10));
	ASSERT_TRUE(Outcome->bCompleted);
	// The request carried no Authorization header, so once the delay is over the server's normal
	// answer is 401.
	EXPECT_EQ(Outcome->Code, 401);
	EXPECT_EQ(Http.GetNumInFlight(), 0);

	// A completion records the thread it ran on.
	std::thread::id CompletedOn;
	const FHttpRequestPtr Request = Http.CreateRequest();
	Request->SetURL(Url("/api/save"));
	// Capturing by reference works because Flush runs the completion while CompletedOn is still in
	// scope.
	Request->OnProcessRequestComplete() = [&CompletedOn](FHttpRequestPtr, FHttpResponsePtr, bool) {
		CompletedOn = std::this_thread::get_id();
	};
	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_FALSE(Request->ProcessRequest()); // already in flight: no second transfer
	ASSERT_TRUE(Http.Flush(10));
	EXPECT_EQ(CompletedOn, std::this_thread::get_id());
	// One request from the first half and one from here: the refused second ProcessRequest sent
	// nothing.
	EXPECT_EQ(Server.GetRequestCount(), 2);
}

TEST_F(HttpTest, RefusedConnectionIsNoResponse)
{
	// The address is taken while the server still runs, so it names a port that was really in use.
	const FString Closed = Url("/api/save");
	Server.Stop(); // nothing listens on that port any more
	const FHttpOutcome Outcome = SendCall(Http, {u"GET", Closed, {}, false, u""});
	EXPECT_FALSE(Outcome.bConnected);
	EXPECT_FALSE(Outcome.bHasResponse);
}

TEST_F(HttpTest, ARedirectIsAnAnswerAndItsLocationIsNeverVisited)
{
	FCloudTestServer Elsewhere;
	// A second server on another loopback address would log any visit if the client followed the
	// redirect.
	ASSERT_TRUE(Elsewhere.Start("127.0.0.2"));
	for (const int Status : {301, 302, 307, 308})
	{
		SCOPED_TRACE(Status);
		const std::string Location = Elsewhere.GetBaseUrl() + "/api/save";
		Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::RedirectTo(Status, Location));
		const FHttpOutcome Outcome = SendCall(Http, {u"PUT", Url("/api/save"), {{u"Content-Type", u"application/json"}},
			true, u"{\"saveData\": \"x\"}"});
		ASSERT_TRUE(Outcome.bHasResponse);
		EXPECT_EQ(Outcome.Code, Status);
		EXPECT_EQ(Outcome.Response->GetHeader(u"location").ToUtf8(), Location);
	}
	// One request for each status, so no redirect was retried at the first server either.
	EXPECT_EQ(Server.GetRequestCount(), 4);
	EXPECT_EQ(Elsewhere.GetRequestCount(), 0);
}

TEST_F(HttpTest, RefusedUrlsAndHeadersCompleteAtTheNextTickWithoutAnyTraffic)
{
	// The cases cover refused schemes and hosts, missing URLs, and control characters or spaces in
	// header names, header values, the URL and the verb. Strings with an embedded NUL pass their
	// length (10 and 3), because a plain literal would end at the NUL. A line break in a value
	// would otherwise begin another header line.
	const FHttpCall Cases[] = {
		{u"GET", u"http://192.0.2.1/api/save", {}, false, u""}, // plain http off this machine
		{u"GET", u"http://cloud.example.invalid/api/save", {}, false, u""},
		{u"GET", u"ftp://127.0.0.1/x", {}, false, u""},
		{u"GET", u"/api/save", {}, false, u""}, // an empty base URL
		{u"GET", u"", {}, false, u""},
		{u"GET", Url("/api/save"), {{u"Authorization", u"Bearer a\r\nX-Evil: 1"}}, false, u""},
		{u"GET", Url("/api/save"), {{u"Bad Name", u"x"}}, false, u""},
		{u"GET", Url("/api/save"), {{u"Authorization", FString(u"Bearer a\0b", 10)}}, false, u""},
		{u"GET", Url("/api/save"), {{u"X-Name\x7f", u"x"}}, false, u""},
		{u"GET", Url("/api/save") + FString(u"\0/x", 3), {}, false, u""},
		{u"GE T", Url("/api/save"), {}, false, u""},
	};
	for (const FHttpCall& Call : Cases)
	{
		SCOPED_TRACE(Call.Url.ToUtf8());
		const std::shared_ptr<FHttpOutcome> Outcome = StartCall(Http, Call);
		EXPECT_FALSE(Outcome->bCompleted); // never inside ProcessRequest
		// A refused request still counts as in flight until its completion runs, so callers handle
		// it like any other failure.
		EXPECT_EQ(Http.GetNumInFlight(), 1);
		Http.Tick();
		EXPECT_TRUE(Outcome->bCompleted);
		EXPECT_FALSE(Outcome->bHasResponse);
		EXPECT_FALSE(Outcome->bConnected);
	}
	// Six of the cases name the running server, so a count of zero shows that they were stopped in
	// the client.
	EXPECT_EQ(Server.GetRequestCount(), 0);
}

TEST_F(HttpTest, TheLoopbackCheckReadsTheHostAsTheTransferDoes)
{
	// Other spellings of 127.0.0.1: the check sees the address the request would reach.
	const std::string Port = std::to_string(Server.GetPort());
	// The short form leaves out the zero bytes in the middle, the decimal form is 127 x 2^24 + 1,
	// and 0x7f is 127. A check that compared the host's text would refuse all three.
	for (const char* Host : {"127.1", "2130706433", "0x7f.0.0.1"})
	{
		SCOPED_TRACE(Host);
		const FString Address = FString::FromUtf8(std::string("http://") + Host + ":" + Port + "/api/save");
		const FHttpOutcome Outcome = SendCall(Http, {u"GET", Address, {}, false, u""});
		EXPECT_TRUE(Outcome.bHasResponse);
		EXPECT_EQ(Outcome.Code, 401);
	}
	EXPECT_EQ(Server.GetRequestCount(), 3);
}

TEST_F(HttpTest, HttpsToAServerWithoutTlsIsNoResponse)
{
	FString Secure = Url("/api/save");
	// Mid(4) drops "http" and keeps the rest from "://" on, so host and port still lead to the
	// plain server, where the TLS handshake cannot succeed.
	Secure = u"https" + Secure.Mid(4);
	const FHttpOutcome Outcome = SendCall(Http, {u"GET", Secure, {}, false, u""}, 10.0);
	EXPECT_FALSE(Outcome.bHasResponse);
}

TEST_F(HttpTest, AnswersOverOneMebibyteAreNoResponse)
{
	constexpr size_t MiB = 1024 * 1024;
	const struct
	{
		size_t Size;
		bool bAnswered;
		// Both sides of the limit are tried each way: 1048576 bytes pass and 1048577 do not.
		bool bChunked; // no length announced: the cap holds while the body arrives
	} Cases[] = {{MiB, true, false}, {MiB + 1, false, false}, {2 * MiB, false, false}, {MiB, true, true},
		{MiB + 1, false, true}, {2 * MiB, false, true}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.Size << (Case.bChunked ? " chunked" : " with its length"));
		const std::string Body(Case.Size, 'x');
		Server.AddFault(
			ECloudEndpoint::GetSave, Case.bChunked ? FCloudFault::ChunkedAnswer(200, Body) : FCloudFault::Answer(200, Body));
		const FHttpOutcome Outcome = SendCall(Http, {u"GET", Url("/api/save"), {}, false, u""});
		EXPECT_EQ(Outcome.bHasResponse, Case.bAnswered);
		// A refused answer leaves an empty body, not a truncated one. The body is ASCII, so its
		// length in characters equals its size in bytes.
		EXPECT_EQ(Outcome.Body.Len(), Case.bAnswered ? int32(Case.Size) : 0);
	}
}

TEST_F(HttpTest, ALoweredTotalTimeOutEndsAHangingRequest)
{
	// Set before the request starts. The larger limit given to SendCall leaves time for the
	// client's own time-out to come first.
	Http.SetTimeouts(1, 1);
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Hang, 20000));
	const FHttpOutcome Outcome = SendCall(Http, {u"GET", Url("/api/save"), {}, false, u""}, 15.0);
	EXPECT_FALSE(Outcome.bHasResponse);
	// Ended by the client's time-out: the server still holds the connection.
	EXPECT_EQ(OnlyLogged().Outcome, "pending");
}

TEST_F(HttpTest, FlushIsBoundedByItsTime)
{
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Hang, 20000));
	const std::shared_ptr<FHttpOutcome> Outcome = StartCall(Http, {u"GET", Url("/api/save"), {}, false, u""});
	// False means something was still in flight when the time ran out. The request is neither
	// cancelled nor completed, as the next checks show.
	EXPECT_FALSE(Http.Flush(0.3));
	EXPECT_FALSE(Outcome->bCompleted);
	EXPECT_EQ(Http.GetNumInFlight(), 1);
	EXPECT_EQ(OnlyLogged().Outcome, "pending"); // Flush did not wait for the server
}

TEST_F(HttpTest, ATransferOutlivesItsCreator)
{
	struct FCreator
	{
		// The completion holds its own copy of this pointer, so the flag can still be read after
		// the creator is destroyed.
		std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
		int32 Answers = 0;
		~FCreator() { *Alive = false; }
	};
	auto Runs = std::make_shared<int32>(0);
	{
		FCreator Creator;
		const FHttpRequestPtr Request = Http.CreateRequest();
		Request->SetURL(Url("/api/save"));
		// Self is a raw pointer that dangles once the scope ends, so Alive must be tested before
		// it is used.
		Request->OnProcessRequestComplete() = [Self = &Creator, Alive = Creator.Alive, Runs](FHttpRequestPtr,
												  FHttpResponsePtr, bool) {
			++*Runs;
			if (*Alive)
			{
				++Self->Answers; // never reached: the creator is gone
			}
		};
		ASSERT_TRUE(Request->ProcessRequest());
	} // the creator and its only pointer to the request go
	// The module itself has to keep the request alive, since no pointer to it is left here.
	EXPECT_TRUE(Http.Flush(10));
	EXPECT_EQ(*Runs, 1);
}

TEST_F(HttpTest, ACompletionMayStartTheNextRequest)
{
	auto Codes = std::make_shared<std::vector<int32>>();
	const FHttpRequestPtr First = Http.CreateRequest();
	First->SetURL(Url("/api/save"));
	FHttpModule* Module = &Http;
	// Built here and copied into the completion, which captures only what it needs and not the
	// fixture.
	const FString Next = Url("/nothing");
	First->OnProcessRequestComplete() = [Codes, Module, Next](FHttpRequestPtr, FHttpResponsePtr Response, bool) {
		Codes->push_back(Response ? Response->GetResponseCode() : 0);
		const FHttpRequestPtr Second = Module->CreateRequest();
		Second->SetURL(Next);
		Second->OnProcessRequestComplete() = [Codes](FHttpRequestPtr, FHttpResponsePtr SecondResponse, bool) {
			Codes->push_back(SecondResponse ? SecondResponse->GetResponseCode() : 0);
		};
		Second->ProcessRequest();
	};
	ASSERT_TRUE(First->ProcessRequest());
	// Flush must also wait for requests started by completions it runs. If it stopped after the
	// first, Codes would hold only 401.
	EXPECT_TRUE(Http.Flush(10));
	EXPECT_EQ(*Codes, (std::vector<int32>{401, 404}));
}

TEST_F(HttpTest, AModuleGoingAwayDropsWhatIsInFlight)
{
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Hang, 20000));
	auto Runs = std::make_shared<int32>(0);
	FHttpRequestPtr Kept;
	{
		FHttpModule Short;
		Kept = Short.CreateRequest();
		Kept->SetURL(Url("/api/save"));
		Kept->OnProcessRequestComplete() = [Runs](FHttpRequestPtr, FHttpResponsePtr, bool) { ++*Runs; };
		ASSERT_TRUE(Kept->ProcessRequest());
		// One Tick lets the module work on the transfer before it is destroyed.
		Short.Tick();
	}
	// Destroying the module drops the transfer without running its completion, not even to report
	// a failure.
	EXPECT_EQ(*Runs, 0);
	EXPECT_FALSE(Kept->ProcessRequest()); // its module is gone: it cannot start again
	EXPECT_EQ(*Runs, 0);
}
