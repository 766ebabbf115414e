// The loopback cloud test server, driven through the engine's HTTP module as the game
// drives it: each endpoint's rules, each fault kind, the log, the controls over HTTP,
// and the program's start, time limit and SIGTERM.
#include "../engine/HttpTestSupport.h"

#include "engine/Json.h"
#include "tools/cloudserver/CloudTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Requests go in over a loopback socket through SendCall, and their effects are read back either
// from the answers or from the in-process FCloudTestServer, whose saves, put counts, tokens and
// log the tests query directly. Most tests build on one path: a start answer gives a code and a
// device token, the code is approved at the server, and a poll with the device token brings the
// session token that the save calls carry. Server settings such as start options, clock offset and
// faults persist across requests, so statement order within a test matters. The last tests run the
// server as a child process instead and see just its first output line, its HTTP answers and its
// exit status.
extern char** environ;

namespace
{
// GoogleTest builds a new fixture for each test, so accounts, faults, the log and the clock offset
// start fresh. Http is declared after Server and is therefore destroyed first, while the server
// still exists.
class CloudTestServerTest : public testing::Test
{
protected:
	FCloudTestServer Server;
	FHttpModule Http;

	// A fatal failure here keeps the test body from running, so the tests can use the base URL
	// without checking that the server started.
	void SetUp() override { ASSERT_TRUE(Server.Start()); }

	FString Url(const std::string& Path) const { return FString::FromUtf8(Server.GetBaseUrl() + Path); }

	FHttpOutcome Post(const std::string& Path, const FString& Body, const FString& Bearer = FString())
	{
		FHttpCall Call{u"POST", Url(Path), {{u"Content-Type", u"application/json"}}, true, Body};
		if (!Bearer.IsEmpty())
		{
			Call.Headers.emplace_back(u"Authorization", u"Bearer " + Bearer);
		}
		return SendCall(Http, Call);
	}
	FHttpOutcome GetSave(const FString& Token)
	{
		return SendCall(Http, {u"GET", Url("/api/save"), {{u"Authorization", u"Bearer " + Token}}, false, u""});
	}
	// An empty ContentType leaves the header out altogether, which is how the 415 case for a
	// missing type is made.
	FHttpOutcome PutSave(const FString& Token, const FString& Body, const FString& ContentType = u"application/json")
	{
		FHttpCall Call{u"PUT", Url("/api/save"), {}, true, Body};
		if (!ContentType.IsEmpty())
		{
			Call.Headers.emplace_back(u"Content-Type", ContentType);
		}
		Call.Headers.emplace_back(u"Authorization", u"Bearer " + Token);
		return SendCall(Http, Call);
	}
	FHttpOutcome Logout(const FString& Token)
	{
		return SendCall(Http, {u"POST", Url("/api/auth/logout"), {{u"Authorization", u"Bearer " + Token}}, false, u""});
	}

	// A body that does not parse is recorded as a failure, but the caller still gets an empty
	// object, so chained calls such as Json(...)->GetStringField(...) do not dereference null.
	static FJsonObjectPtr Json(const FHttpOutcome& Outcome)
	{
		FJsonObjectPtr Object = FJsonSerializer::Deserialize(Outcome.Body);
		EXPECT_NE(Object, nullptr) << Outcome.Body.ToUtf8();
		return Object ? Object : std::make_shared<FJsonObject>();
	}

	// Starts a link; the answer's code and device token.
	FJsonObjectPtr StartLink()
	{
		const FHttpOutcome Outcome = Post("/api/auth/device/start", u"{\"platform\": \"Linux\"}");
		EXPECT_EQ(Outcome.Code, 200);
		return Json(Outcome);
	}
	FHttpOutcome PollWith(const FString& DeviceToken)
	{
		FJsonObject Body;
		Body.SetStringField(u"deviceToken", DeviceToken);
		return Post("/api/auth/device/poll", FJsonSerializer::Serialize(Body));
	}
	// A session token for a new link of the account, through the real endpoints.
	FString SignIn(const std::string& Account = "alice", const FApprovalOptions& Options = {})
	{
		// The order is fixed: approval needs the code from the start answer, and the session token
		// first reaches the caller in the poll after approval. Each call makes a further session,
		// and the display name is "Alice" whatever the account.
		const FJsonObjectPtr Start = StartLink();
		EXPECT_TRUE(Server.Approve(Start->GetStringField(u"code").ToUtf8(), Account, "Alice", Options));
		return Json(PollWith(Start->GetStringField(u"deviceToken")))->GetStringField(u"sessionToken");
	}
};

// Empty text passes too, so callers check the length separately.
bool IsAllOf(const std::string& Text, const std::string& Alphabet)
{
	return Text.find_first_not_of(Alphabet) == std::string::npos;
}
}

TEST_F(CloudTestServerTest, LinksASessionAndKeepsItsSave)
{
	const FJsonObjectPtr Start = StartLink();
	const std::string Code = Start->GetStringField(u"code").ToUtf8();
	const std::string DeviceToken = Start->GetStringField(u"deviceToken").ToUtf8();
	// Fatal, because the lines below index the code at 4 and cut it at 5. Nine characters are two
	// groups of four around the hyphen.
	ASSERT_EQ(Code.size(), 9u);
	EXPECT_EQ(Code[4], '-');
	// The 32 symbols leave out I, O, 0 and 1.
	EXPECT_TRUE(IsAllOf(Code.substr(0, 4) + Code.substr(5), "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"));
	EXPECT_EQ(DeviceToken.size(), 43u);
	EXPECT_TRUE(IsAllOf(DeviceToken, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"));
	EXPECT_EQ(Start->GetStringField(u"verifyUrl").ToUtf8(), Server.GetBaseUrl() + "/verify?code=" + Code);
	double ExpiresIn = 0;
	EXPECT_TRUE(Start->TryGetNumberField(u"expiresIn", ExpiresIn));
	EXPECT_EQ(ExpiresIn, 600);
	EXPECT_EQ(Server.GetIssuedCodes(), std::vector<std::string>{Code});

	// A pending answer does not use the code up: the same device token is polled again after the
	// approval and succeeds.
	EXPECT_EQ(Json(PollWith(FString::FromUtf8(DeviceToken)))->GetStringField(u"status").ToUtf8(), "pending");
	// This code fits the alphabet and the shape checked above, so the refusal is for a code that
	// was not issued, not for a malformed one.
	EXPECT_FALSE(Server.Approve("ZZZZ-ZZZZ", "alice", "Alice"));
	ASSERT_TRUE(Server.Approve(Code, "alice", "Alice"));
	EXPECT_FALSE(Server.Approve(Code, "alice", "Alice")); // no longer pending

	const FJsonObjectPtr Approved = Json(PollWith(FString::FromUtf8(DeviceToken)));
	EXPECT_EQ(Approved->GetStringField(u"status").ToUtf8(), "approved");
	const FString Token = Approved->GetStringField(u"sessionToken");
	EXPECT_EQ(Token.Len(), 64);
	EXPECT_TRUE(IsAllOf(Token.ToUtf8(), "0123456789abcdef"));
	FJsonObjectPtr User;
	ASSERT_TRUE(Approved->TryGetObjectField(u"user", User));
	EXPECT_EQ(User->GetStringField(u"displayName").ToUtf8(), "Alice");
	EXPECT_EQ(Server.GetSessionTokens("alice"), std::vector<std::string>{Token.ToUtf8()});
	// Answered once: the code is used up.
	EXPECT_EQ(Json(PollWith(FString::FromUtf8(DeviceToken)))->GetStringField(u"status").ToUtf8(), "expired");

	const FJsonObjectPtr Empty = Json(GetSave(Token));
	EXPECT_TRUE(Empty->GetBoolField(u"authenticated"));
	// The field has to be present and hold JSON null; a missing field would give a null pointer
	// here, and the next line would dereference it.
	ASSERT_NE(Empty->TryGetField(u"saveData"), nullptr);
	EXPECT_EQ(Empty->TryGetField(u"saveData")->Type, EJson::Null);

	// A save with a character above 127 is kept as UTF-8, byte for byte.
	EXPECT_EQ(PutSave(Token, u"{\"saveData\": \"v=3;s0.name=Zo\u00e9\"}").Code, 200);
	EXPECT_EQ(Server.GetSave("alice"), std::optional<std::string>("v=3;s0.name=Zo\xc3\xa9"));
	EXPECT_EQ(Server.GetPutCount("alice"), 1);
	EXPECT_TRUE(Json(GetSave(Token))->GetStringField(u"saveData").Equals(u"v=3;s0.name=Zo\u00e9"));

	// A second link of the same account shares the save.
	const FString Second = SignIn("alice");
	EXPECT_TRUE(Json(GetSave(Second))->GetStringField(u"saveData").Equals(u"v=3;s0.name=Zo\u00e9"));

	// Logging out ends this token alone. Afterwards fetch, put and even a second logout with it
	// get 401, while the account's save and its other session remain.
	EXPECT_EQ(Logout(Token).Code, 200);
	EXPECT_EQ(GetSave(Token).Code, 401);
	EXPECT_EQ(PutSave(Token, u"{\"saveData\": \"x\"}").Code, 401);
	EXPECT_EQ(Logout(Token).Code, 401);
	EXPECT_EQ(GetSave(Second).Code, 200); // the other session lives on
}

TEST_F(CloudTestServerTest, CodesExpireOnTheServerClockOrByControl)
{
	const FJsonObjectPtr ByClock = StartLink();
	const FJsonObjectPtr ByControl = StartLink();
	// The offsets sit one second either side of the 600 s lifetime: at 599 the code is still
	// pending, at 601 it is expired and can no longer be approved.
	Server.SetClockOffset(599);
	EXPECT_EQ(Json(PollWith(ByClock->GetStringField(u"deviceToken")))->GetStringField(u"status").ToUtf8(), "pending");
	Server.SetClockOffset(601);
	EXPECT_EQ(Json(PollWith(ByClock->GetStringField(u"deviceToken")))->GetStringField(u"status").ToUtf8(), "expired");
	EXPECT_FALSE(Server.Approve(ByClock->GetStringField(u"code").ToUtf8(), "a", "A"));
	// Without going back to 0, ByControl, started alongside ByClock with the same lifetime, would
	// be expired by the clock as well, and the next check would not show that ExpireCode works.
	Server.SetClockOffset(0);
	ASSERT_TRUE(Server.ExpireCode(ByControl->GetStringField(u"code").ToUtf8()));
	EXPECT_EQ(Json(PollWith(ByControl->GetStringField(u"deviceToken")))->GetStringField(u"status").ToUtf8(), "expired");

	// A token that was never issued gets a 404 with an error field, unlike an expired one, which
	// is reported through the status field.
	const FHttpOutcome Unknown = PollWith(u"no-such-token");
	EXPECT_EQ(Unknown.Code, 404);
	EXPECT_EQ(Json(Unknown)->GetStringField(u"error").ToUtf8(), "unknown");
	EXPECT_EQ(Post("/api/auth/device/poll", u"not json").Code, 400);
	// This body is valid JSON but not an object, so parsing alone is not enough for the server to
	// accept it.
	EXPECT_EQ(Post("/api/auth/device/start", u"[]").Code, 400);
}

TEST_F(CloudTestServerTest, StartAnswerOptions)
{
	using EField = FStartOptions::EField;
	// Each Options row gives the form and value of expiresIn, then the form and text of verifyUrl;
	// nullopt as text leaves the server's own URL in place. A null VerifyText means that the text
	// is not compared.
	const struct
	{
		const char* Name;
		FStartOptions Options;
		EJson ExpiresIn; // None: the field is left out
		EJson VerifyUrl;
		const char* VerifyText;
	} Cases[] = {
		{"expiresIn 0", {EField::Value, 0, EField::Value, std::nullopt}, EJson::Number, EJson::String, nullptr},
		{"expiresIn null", {EField::Null, 600, EField::Value, std::nullopt}, EJson::Null, EJson::String, nullptr},
		{"expiresIn left out", {EField::Omitted, 600, EField::Value, std::nullopt}, EJson::None, EJson::String, nullptr},
		{"verifyUrl empty", {EField::Value, 600, EField::Value, std::string()}, EJson::Number, EJson::String, ""},
		{"verifyUrl given", {EField::Value, 600, EField::Value, std::string("javascript:alert(1)")}, EJson::Number,
			EJson::String, "javascript:alert(1)"},
		{"verifyUrl null", {EField::Value, 600, EField::Null, std::nullopt}, EJson::Number, EJson::Null, nullptr},
		{"verifyUrl left out", {EField::Value, 600, EField::Omitted, std::nullopt}, EJson::Number, EJson::None, nullptr},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Server.SetStartOptions(Case.Options);
		const FJsonObjectPtr Start = StartLink();
		const FJsonValuePtr ExpiresIn = Start->TryGetField(u"expiresIn");
		const FJsonValuePtr VerifyUrl = Start->TryGetField(u"verifyUrl");
		// TryGetField gives a null pointer for a field that is absent and a value of type Null for
		// an explicit null. Mapping the pointer to EJson::None keeps the two cases apart.
		EXPECT_EQ(ExpiresIn ? ExpiresIn->Type : EJson::None, Case.ExpiresIn);
		EXPECT_EQ(VerifyUrl ? VerifyUrl->Type : EJson::None, Case.VerifyUrl);
		if (Case.VerifyText)
		{
			EXPECT_EQ(Start->GetStringField(u"verifyUrl").ToUtf8(), Case.VerifyText);
		}
	}
	// The lifetime follows the answer's expiresIn (0: expired at once).
	Server.SetStartOptions({EField::Value, 0, EField::Value, std::nullopt});
	EXPECT_EQ(Json(PollWith(StartLink()->GetStringField(u"deviceToken")))->GetStringField(u"status").ToUtf8(), "expired");
}

TEST_F(CloudTestServerTest, ApprovalOptionsShapeThePollAnswer)
{
	// The options are filled in by position: fixed token, then the flags for no token, no user, no
	// display name, upper-case status and other-case names. Reordering the fields of
	// FApprovalOptions would change what these rows ask for.
	const struct
	{
		const char* Name;
		FApprovalOptions Options;
		const char* Expected; // the answer with the token written as T
	} Cases[] = {
		{"plain", {}, R"({"status":"approved","sessionToken":"T","user":{"displayName":"Alice"}})"},
		{"fixed token", {std::string(31, 'k')}, R"({"status":"approved","sessionToken":"T","user":{"displayName":"Alice"}})"},
		{"no token", {std::nullopt, true}, R"({"status":"approved","user":{"displayName":"Alice"}})"},
		{"no user", {std::nullopt, false, true}, R"({"status":"approved","sessionToken":"T"})"},
		{"no display name", {std::nullopt, false, false, true}, R"({"status":"approved","sessionToken":"T","user":{}})"},
		{"upper-case status", {std::nullopt, false, false, false, true},
			R"({"status":"APPROVED","sessionToken":"T","user":{"displayName":"Alice"}})"},
		{"other-case names", {std::nullopt, false, false, false, false, true},
			R"({"status":"approved","SessionToken":"T","User":{"DisplayName":"Alice"}})"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Every row needs a link of its own, because the approved answer is given once and uses up
		// the code.
		const FJsonObjectPtr Start = StartLink();
		ASSERT_TRUE(Server.Approve(Start->GetStringField(u"code").ToUtf8(), "alice", "Alice", Case.Options));
		const FHttpOutcome Outcome = PollWith(Start->GetStringField(u"deviceToken"));
		const FJsonObjectPtr Answer = Json(Outcome);
		const FString Token = Answer->GetStringField(u"sessionToken");
		// Compare compactly: the test server writes the engine's pretty form.
		std::string Compact;
		// Generated tokens differ between links, so the token is replaced by T before comparing
		// with fixed text. In the row with other-case names this works only if the lookup of
		// sessionToken also finds SessionToken. Whitespace is dropped inside strings too, so an
		// expected text must not contain any.
		for (const char C : Outcome.Body.Replace(*Token, u"T").ToUtf8())
		{
			Compact += (C == ' ' || C == '\t' || C == '\r' || C == '\n') ? "" : std::string(1, C);
		}
		EXPECT_EQ(Compact, Case.Expected);
		// The replacement above would hide a wrong token, since whatever came back is written as
		// T; the fixed token is therefore compared separately.
		if (Case.Options.FixedToken)
		{
			EXPECT_EQ(Token.ToUtf8(), *Case.Options.FixedToken);
		}
	}
}

TEST_F(CloudTestServerTest, SaveEndpointsNeedALiveBearerSession)
{
	const FString Token = SignIn();
	// The option travels with the approval and so belongs to bob's session; carol's expired
	// session still answers 401. The two sessions are also ended in different ways, one by account
	// name and one by token.
	FApprovalOptions As200;
	As200.bUnauthenticatedAs200 = true;
	const FString Lenient = SignIn("bob", As200);
	Server.ExpireSession("bob");
	const FString Expired = SignIn("carol");
	Server.ExpireSession(Expired.ToUtf8());

	// The unknown token keeps the right length, 64, but ends in x. Tokens consist of hex digits,
	// so it cannot match one that was issued.
	const struct
	{
		const char* Name;
		std::vector<std::pair<FString, FString>> Headers;
		int32 Status;
	} Cases[] = {
		{"no header", {}, 401},
		{"lower-case scheme", {{u"Authorization", u"bearer " + Token}}, 401},
		{"no space", {{u"Authorization", u"Bearer" + Token}}, 401},
		{"unknown token", {{u"Authorization", u"Bearer " + Token.Left(63) + u"x"}}, 401},
		{"expired session", {{u"Authorization", u"Bearer " + Expired}}, 401},
		{"expired, answering 200", {{u"Authorization", u"Bearer " + Lenient}}, 200},
		{"live", {{u"Authorization", u"Bearer " + Token}}, 200},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FHttpOutcome Outcome = SendCall(Http, {u"GET", Url("/api/save"), Case.Headers, false, u""});
		EXPECT_EQ(Outcome.Code, Case.Status);
		// Status 200 alone does not mean signed in: bob's row answers 200 with authenticated
		// false. The refusals must carry a JSON body as well, or Json records a failure.
		EXPECT_EQ(Json(Outcome)->GetBoolField(u"authenticated"), std::string(Case.Name) == "live");
	}
	EXPECT_EQ(PutSave(Expired, u"{\"saveData\": \"x\"}").Code, 401);
	EXPECT_EQ(Server.GetPutCount("carol"), 0);
}

TEST_F(CloudTestServerTest, PutChecksTypeSizeAndBody)
{
	const FString Token = SignIn();
	// The value is 1,048,576 characters and the JSON around it adds 16, so the body is 16 bytes
	// over 1 MiB.
	const FString Big = u"{\"saveData\": \"" + FString(1024 * 1024, u'x') + u"\"}";
	const struct
	{
		const char* Name;
		FString Body;
		FString ContentType;
		int32 Status;
	} Cases[] = {
		{"no content type", u"{\"saveData\": \"a\"}", u"", 415},
		{"text/plain", u"{\"saveData\": \"a\"}", u"text/plain", 415},
		{"json with a charset", u"{\"saveData\": \"b\"}", u"Application/JSON; charset=utf-8", 200},
		{"over 1 MiB", Big, u"application/json", 413},
		{"not json", u"saveData=a", u"application/json", 400},
		{"an array", u"[\"a\"]", u"application/json", 400},
		{"no saveData", u"{\"save\": \"a\"}", u"application/json", 400},
		{"saveData a number", u"{\"saveData\": 5}", u"application/json", 400},
		{"saveData null", u"{\"saveData\": null}", u"application/json", 400},
		{"escaped", u"{\"saveData\": \"v=3;\\u00e9\"}", u"application/json", 200},
	};
	// Counts the rows that expect 200, so a refused put that still raised the server's count would
	// show at its own row. It ends at 2.
	int32 Stored = 0;
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(PutSave(Token, Case.Body, Case.ContentType).Code, Case.Status);
		Stored += Case.Status == 200 ? 1 : 0;
		EXPECT_EQ(Server.GetPutCount("alice"), Stored);
	}
	// The escaped row is the last accepted one, so its decoded text is what remains. A new row
	// that expects 200 after it would change this value.
	EXPECT_EQ(Server.GetSave("alice"), std::optional<std::string>("v=3;\xc3\xa9"));
}

TEST_F(CloudTestServerTest, AnAccountWithoutASaveAnswersInTheChosenForm)
{
	const FString Token = SignIn();
	const struct
	{
		FCloudTestServer::ENoSaveForm Form;
		EJson Type;
	} Cases[] = {{FCloudTestServer::ENoSaveForm::Null, EJson::Null}, {FCloudTestServer::ENoSaveForm::Omitted, EJson::None},
		{FCloudTestServer::ENoSaveForm::Empty, EJson::String}};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(int(Case.Type));
		// The form takes effect for the session that already exists; no new sign-in is needed
		// between rows.
		Server.SetNoSaveForm(Case.Form);
		const FJsonValuePtr SaveData = Json(GetSave(Token))->TryGetField(u"saveData");
		EXPECT_EQ(SaveData ? SaveData->Type : EJson::None, Case.Type);
		if (SaveData && SaveData->Type == EJson::String)
		{
			EXPECT_TRUE(SaveData->String.IsEmpty());
		}
	}
	Server.SetSave("alice", "v=3");
	EXPECT_EQ(Json(GetSave(Token))->GetStringField(u"saveData").ToUtf8(), "v=3");
	// nullopt removes the save, which is different from storing an empty one.
	Server.SetSave("alice", std::nullopt);
	EXPECT_FALSE(Server.GetSave("alice").has_value());
}

TEST_F(CloudTestServerTest, EachFaultKindDoesWhatItSays)
{
	using EAction = FCloudFault::EAction;
	const FString Token = SignIn();

	// A status and a raw body, for as many requests as asked, on that endpoint only.
	FCloudFault Oops = FCloudFault::Answer(500, "oops");
	Oops.Times = 2;
	Server.AddFault(ECloudEndpoint::GetSave, Oops);
	// Same path, other method: faults are kept per endpoint, so this put succeeds and does not use
	// up either of the two answers.
	EXPECT_EQ(PutSave(Token, u"{\"saveData\": \"a\"}").Code, 200);
	for (int I = 0; I < 2; ++I)
	{
		const FHttpOutcome Faulted = GetSave(Token);
		EXPECT_EQ(Faulted.Code, 500);
		EXPECT_EQ(Faulted.Body.ToUtf8(), "oops");
	}
	EXPECT_EQ(GetSave(Token).Code, 200);

	FCloudFault NoContent = FCloudFault::Answer(204, "");
	NoContent.ContentType = "";
	Server.AddFault(ECloudEndpoint::Start, NoContent);
	// Sent with Post rather than StartLink, which would record a failure for any code but 200.
	const FHttpOutcome Empty = Post("/api/auth/device/start", u"{}");
	EXPECT_EQ(Empty.Code, 204);
	EXPECT_TRUE(Empty.Body.IsEmpty());
	EXPECT_EQ(Server.GetIssuedCodes().size(), 1u); // the real start never ran

	// A chunked body arrives whole, with no length announced.
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::ChunkedAnswer(200, std::string(200000, 'c')));
	const FHttpOutcome Chunked = GetSave(Token);
	EXPECT_EQ(Chunked.Body.Len(), 200000);
	ASSERT_NE(Chunked.Response, nullptr);
	EXPECT_TRUE(Chunked.Response->GetHeader(u"Content-Length").IsEmpty());
	EXPECT_TRUE(Chunked.Response->GetHeader(u"Transfer-Encoding").Equals(u"chunked", ESearchCase::IgnoreCase));

	// Dropped and hung connections end without any answer.
	Server.AddFault(ECloudEndpoint::Poll, FCloudFault::Act(EAction::Drop));
	// An unknown device token normally gets a 404, so having no response at all shows that the
	// drop came first.
	EXPECT_FALSE(PollWith(u"x").bHasResponse);
	Server.AddFault(ECloudEndpoint::Logout, FCloudFault::Act(EAction::Hang, 300));
	EXPECT_FALSE(Logout(Token).bHasResponse);
	EXPECT_EQ(GetSave(Token).Code, 200); // the hung logout never happened

	// A delay answers normally, late.
	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Act(EAction::Delay, 300));
	EXPECT_EQ(PutSave(Token, u"{\"saveData\": \"late\"}").Code, 200);
	EXPECT_EQ(Server.GetSave("alice"), std::optional<std::string>("late"));

	// For ever, until cleared.
	FCloudFault Always = FCloudFault::Answer(503, "{}");
	// -1 means no limit on the number of requests, so the fault ends only through ClearFaults.
	Always.Times = -1;
	Server.AddFault(ECloudEndpoint::GetSave, Always);
	for (int I = 0; I < 3; ++I)
	{
		EXPECT_EQ(GetSave(Token).Code, 503);
	}
	Server.ClearFaults();
	EXPECT_EQ(GetSave(Token).Code, 200);

	// Requests that got no answer are logged as well, with an Outcome that tells a drop from a
	// hang.
	const std::vector<FLoggedRequest> Log = Server.GetLog();
	std::vector<std::string> Outcomes;
	for (const FLoggedRequest& Entry : Log)
	{
		Outcomes.push_back(Entry.Outcome);
	}
	EXPECT_NE(std::find(Outcomes.begin(), Outcomes.end(), "dropped"), Outcomes.end());
	EXPECT_NE(std::find(Outcomes.begin(), Outcomes.end(), "hung"), Outcomes.end());
	const std::vector<FLoggedRequest> Puts = Server.GetLog(ECloudEndpoint::PutSave);
	ASSERT_EQ(Puts.size(), 2u);
	// The delay is given in milliseconds and the log is in seconds: 300 ms is checked against 0.25
	// s, leaving 50 ms of slack. Puts[0] is the undelayed put from the start of the test.
	EXPECT_GE(Puts[1].AnsweredSeconds - Puts[1].ArrivalSeconds, 0.25);
}

TEST_F(CloudTestServerTest, TheLogKeepsHeadersInArrivalOrderAndTheControlsStayOut)
{
	// The token is not a live session, so this put is refused with 401, yet its headers and body
	// fields must still be logged.
	SendCall(Http, {u"PUT", Url("/api/save?x=1"), {{u"Content-Type", u"application/json"}, {u"Authorization", u"Bearer t"},
		{u"X-Last", u"z"}}, true, u"{\"saveData\": \"s\", \"other\": 5}"});
	SendCall(Http, {u"GET", Url("/no/such/path"), {}, false, u""});
	Server.EnableControlEndpoints(true);
	EXPECT_EQ(SendCall(Http, {u"POST", Url("/__test/codes"), {}, true, u"{}"}).Code, 200);

	const std::vector<FLoggedRequest> Log = Server.GetLog();
	ASSERT_EQ(Log.size(), 2u);
	EXPECT_EQ(Log[0].Sequence, 1);
	EXPECT_EQ(Log[0].Method, "PUT");
	EXPECT_EQ(Log[0].Path, "/api/save?x=1");
	EXPECT_EQ(Log[0].Endpoint, ECloudEndpoint::PutSave);
	std::vector<std::string> Names;
	for (const auto& Header : Log[0].Headers)
	{
		Names.push_back(Header.first);
	}
	// The test set the three in the middle; Host and Content-Length are added on sending and are
	// logged in their places.
	EXPECT_EQ(Names, (std::vector<std::string>{"Host", "Content-Type", "Authorization", "X-Last", "Content-Length"}));
	// Header finds a name whatever its case, although the log keeps the spelling that was sent.
	EXPECT_EQ(Log[0].Header("authorization"), std::optional<std::string>("Bearer t"));
	EXPECT_TRUE(Log[0].bBodyIsJsonObject);
	// Only fields with string values are kept here, so the number in "other" is missing.
	EXPECT_EQ(Log[0].StringFields, (std::map<std::string, std::string>{{"saveData", "s"}}));
	EXPECT_EQ(Log[0].Status, 401);
	EXPECT_EQ(Log[1].Status, 404);
	EXPECT_FALSE(Log[1].Endpoint.has_value());
	// SendCall returns once the first request is finished, so the second cannot arrive before the
	// first was answered.
	EXPECT_LE(Log[0].AnsweredSeconds, Log[1].ArrivalSeconds);

	Server.Reset();
	EXPECT_EQ(Server.GetRequestCount(), 0);
}

TEST_F(CloudTestServerTest, ControlsOverHttp)
{
	auto Control = [this](const std::string& Operation, const FString& Body) {
		return SendCall(Http, {u"POST", Url("/__test/" + Operation), {{u"Content-Type", u"application/json"}}, true, Body});
	};
	EXPECT_EQ(Control("reset", u"{}").Code, 404); // only when enabled
	Server.EnableControlEndpoints(true);

	const FJsonObjectPtr Start = StartLink();
	// No code named: the newest pending one.
	const FHttpOutcome Approved = Control("approve", u"{\"account\": \"web\", \"displayName\": \"Web\"}");
	EXPECT_EQ(Approved.Code, 200);
	// The answer names the code that was picked, which lets a caller that sent none learn which
	// link it approved.
	EXPECT_TRUE(Json(Approved)->GetStringField(u"code").Equals(Start->GetStringField(u"code")));
	const FString Token = Json(PollWith(Start->GetStringField(u"deviceToken")))->GetStringField(u"sessionToken");
	EXPECT_EQ(Token.Len(), 64);

	EXPECT_EQ(Control("set-save", u"{\"account\": \"web\", \"saveData\": \"v=3;x\"}").Code, 200);
	EXPECT_EQ(Control("fault", u"{\"endpoint\": \"get-save\", \"action\": \"status\", \"status\": 418, \"body\": \"{}\"}").Code,
		200);
	// A fault without a count serves one request. The next fetch therefore gets the chunked fault,
	// and the one after that the stored save.
	EXPECT_EQ(GetSave(Token).Code, 418);
	EXPECT_EQ(Control("fault", u"{\"endpoint\": \"get-save\", \"action\": \"status\", \"status\": 200, \"body\": \"{}\", "
							   u"\"chunked\": true}")
				  .Code,
		200);
	const FHttpOutcome Chunked = GetSave(Token);
	ASSERT_NE(Chunked.Response, nullptr);
	EXPECT_TRUE(Chunked.Response->GetHeader(u"Transfer-Encoding").Equals(u"chunked", ESearchCase::IgnoreCase));
	EXPECT_EQ(Json(GetSave(Token))->GetStringField(u"saveData").ToUtf8(), "v=3;x");
	EXPECT_EQ(Control("fault", u"{\"endpoint\": \"nowhere\", \"action\": \"drop\"}").Code, 400);
	EXPECT_EQ(Control("fault", u"{\"endpoint\": \"poll\", \"action\": \"redirect\", \"status\": 303}").Code, 400);

	const FJsonObjectPtr Save = Json(SendCall(Http, {u"GET", Url("/__test/get-save?account=web"), {}, false, u""}));
	EXPECT_EQ(Save->GetStringField(u"saveData").ToUtf8(), "v=3;x");
	// Starts at -1 so that a missing field cannot pass for a count of 0.
	double Puts = -1;
	EXPECT_TRUE(Save->TryGetNumberField(u"puts", Puts));
	// The save was placed by the set-save control, and only puts through the save endpoint count.
	EXPECT_EQ(Puts, 0);

	const FJsonObjectPtr Log = Json(SendCall(Http, {u"GET", Url("/__test/log"), {}, false, u""}));
	const FJsonValuePtr Requests = Log->TryGetField(u"requests");
	ASSERT_NE(Requests, nullptr);
	ASSERT_EQ(Requests->Type, EJson::Array);
	EXPECT_EQ(Requests->Array.Num(), 5); // start, poll, and three fetches; no controls
	EXPECT_EQ(Requests->Array[0]->Object->GetStringField(u"endpoint").ToUtf8(), "start");

	EXPECT_EQ(Control("expire-session", u"{\"account\": \"web\"}").Code, 200);
	EXPECT_EQ(GetSave(Token).Code, 401);
	EXPECT_EQ(Control("set-clock", u"{\"offset\": \"soon\"}").Code, 400);
	EXPECT_EQ(Control("no-such-thing", u"{}").Code, 404);
	EXPECT_EQ(Control("reset", u"{}").Code, 200);
	EXPECT_EQ(Server.GetRequestCount(), 0);
}

TEST(CloudTestServerBindTest, ServesLoopbackAddressesOnly)
{
	for (const char* Address : {"0.0.0.0", "192.0.2.1", "::", "example.com", ""})
	{
		SCOPED_TRACE(Address);
		// A new server for each address, so one attempt cannot affect the next.
		FCloudTestServer Server;
		EXPECT_FALSE(Server.Start(Address));
	}
	FCloudTestServer Local;
	ASSERT_TRUE(Local.Start("localhost"));
	// The name localhost is turned into the numeric address, so the URL can be compared exactly.
	EXPECT_EQ(Local.GetBaseUrl(), "http://127.0.0.1:" + std::to_string(Local.GetPort()));
	FCloudTestServer Second;
	ASSERT_TRUE(Second.Start("127.0.0.2"));
	EXPECT_EQ(Second.GetBaseUrl().rfind("http://127.0.0.2:", 0), 0u);
}

#ifdef FUZZLE_CLOUDSERVER_PROGRAM
namespace
{
// The program started with Args; its standard output's first line comes back.
struct FProgram
{
	// Above 0 only while there is a child to wait for. It is -1 before the start, after a failed
	// start and once Wait has collected the exit status; the destructor relies on this.
	pid_t Pid = -1;
	std::string FirstLine;

	// Blocks until the child has printed a full line or closed its output. A failure to start is
	// not reported here but leaves Pid at -1, so tests check Pid first.
	explicit FProgram(std::vector<std::string> Args)
	{
		int Pipe[2];
		if (pipe(Pipe) != 0)
		{
			return;
		}
		posix_spawn_file_actions_t Actions;
		posix_spawn_file_actions_init(&Actions);
		posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
		posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
		// Must come before Argv is filled: Argv holds pointers into the strings of Args, and a
		// later insertion could move them.
		Args.insert(Args.begin(), FUZZLE_CLOUDSERVER_PROGRAM);
		std::vector<char*> Argv;
		for (std::string& Arg : Args)
		{
			Argv.push_back(Arg.data());
		}
		Argv.push_back(nullptr);
		// posix_spawn returns an error number, and the value it leaves in Pid on failure is not
		// specified, so Pid is set back to -1.
		if (posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ) != 0)
		{
			Pid = -1;
		}
		posix_spawn_file_actions_destroy(&Actions);
		// The parent's copy of the write end has to be closed before reading. While it is open,
		// the read below would never see the end of output from a child that exits without
		// printing, and would block.
		close(Pipe[1]);
		char C = 0;
		while (read(Pipe[0], &C, 1) == 1 && C != '\n')
		{
			FirstLine.push_back(C);
		}
		close(Pipe[0]);
	}
	// The exit status, waiting at most MaxSeconds; -1 when it did not end (it is then killed).
	int Wait(double MaxSeconds)
	{
		// Polls every 10 ms, so MaxSeconds of 20 allows 2000 tries.
		for (int I = 0; I < int(MaxSeconds * 100); ++I)
		{
			int Status = 0;
			if (waitpid(Pid, &Status, WNOHANG) == Pid)
			{
				// The child has been collected and the system may reuse its number, so the
				// destructor must not signal it.
				Pid = -1;
				// Death by a signal is reported as 128 plus its number. A program killed by an
				// unhandled SIGTERM (15) would give 143, not the 0 the tests expect.
				return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		// Pid is kept, which leaves the kill to the destructor.
		return -1;
	}
	// Also covers a test that returns early from a failed ASSERT. SIGKILL cannot be caught, and
	// the blocking wait then collects the child so that no zombie stays behind.
	~FProgram()
	{
		if (Pid > 0)
		{
			kill(Pid, SIGKILL);
			waitpid(Pid, nullptr, 0);
		}
	}
};
}

TEST(CloudTestServerProgramTest, PrintsItsUrlServesControlsAndStopsOnSigterm)
{
	// The limit ends the program even if the signal has no effect. It is well above the 20 s wait
	// below, so a pass there comes from SIGTERM and not from the limit.
	FProgram Program({"--time-limit", "60"});
	ASSERT_GT(Program.Pid, 0);
	ASSERT_EQ(Program.FirstLine.rfind("http://127.0.0.1:", 0), 0u) << Program.FirstLine;
	FHttpModule Http;
	// The program answers control requests without a call to enable them, unlike a server object
	// in the tests above.
	const FHttpOutcome Codes =
		SendCall(Http, {u"GET", FString::FromUtf8(Program.FirstLine + "/__test/codes"), {}, false, u""});
	EXPECT_EQ(Codes.Code, 200);
	ASSERT_EQ(kill(Program.Pid, SIGTERM), 0);
	EXPECT_EQ(Program.Wait(20), 0);
}

TEST(CloudTestServerProgramTest, StopsByItselfAtItsTimeLimit)
{
	FProgram Program({"--time-limit", "0.5"});
	ASSERT_GT(Program.Pid, 0);
	// A printed line shows that the server came up first, so the exit status 0 is that of a normal
	// stop and not of a failed start.
	EXPECT_FALSE(Program.FirstLine.empty());
	EXPECT_EQ(Program.Wait(20), 0);
}

TEST(CloudTestServerProgramTest, RefusesAnAddressOffThisMachine)
{
	FProgram Program({"--address", "0.0.0.0"});
	// The spawn itself succeeds; the refusal comes from the program, which exits with 1 before
	// printing a URL.
	ASSERT_GT(Program.Pid, 0);
	EXPECT_TRUE(Program.FirstLine.empty());
	EXPECT_EQ(Program.Wait(20), 1);
}
#endif
