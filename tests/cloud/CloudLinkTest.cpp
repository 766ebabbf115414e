// The device-code link against the test service: the start answers, the code's
// lifetime, the poll timing, the poll answers (approval, expiry and the approvals that
// are no sign-in), and which verification pages reach the browser.
#include "CloudTestSupport.h"

#include <optional>

namespace
{
const char* const RequestingText = "REQUESTING CLOUD LINK CODE...";
const char* const ExpiredText = "LINK CODE EXPIRED - TRY AGAIN";
// Shared by two stages: a 200 start answer whose code or device token is missing or unusable, and
// an approval whose session token is refused.
const char* const CodeErrorText = "LINK CODE ERROR - TRY AGAIN";

// Runs the real client against the test service. Time moves only when a test ticks the client, and
// the numbers below work out at a tenth of a second per Step, so 25 steps make one poll interval
// of 2.5 s.
class CloudLinkTest : public FCloudClientTest
{
protected:
	// A client whose code has arrived.
	void StartLinking()
	{
		// The order matters: the start request must be answered before the link exists, and the
		// request and approve statuses are forgotten last, so a test that calls this finds its own
		// first status at Statuses[0].
		MakeClient();
		Client->StartLink();
		SettleHttp();
		ASSERT_TRUE(Client->IsLinking());
		ForgetCalls();
		ForgetLaunches();
	}
};

TEST_F(CloudLinkTest, StartAnswers)
{
	const std::string Verify = Server.GetBaseUrl() + "/verify?code=ABCD-EFGH";
	const std::string Valid =
		R"({"code": "ABCD-EFGH", "deviceToken": "dt-1", "verifyUrl": ")" + Verify + R"(", "expiresIn": 600})";
	// Leaves out expiresIn as well as the page. Neither is needed for a link: the code still
	// shows, and a missing lifetime becomes 600 s, as CodeLifetime checks.
	const std::string ValidWithoutPage = R"({"code": "ABCD-EFGH", "deviceToken": "dt-1", "verifyUrl": ""})";
	const std::string CouldNotReach = "COULD NOT REACH " + DefaultHostInMessages;
	const std::string Approve = "APPROVE CODE ABCD-EFGH IN YOUR BROWSER";
	struct FCase
	{
		const char* Name;
		FCloudFault Fault;
		std::string Message;
		bool bError;
		bool bLinking;
		// The pages expected to reach the browser, in order. Every refused answer lists none, so a
		// failed start must not open anything either.
		std::vector<std::string> Launches;
	} Cases[] = {
		{"no response", FCloudFault::Act(FCloudFault::EAction::Drop), CouldNotReach, true, false, {}},
		{"500", FCloudFault::Answer(500, "oops"), CouldNotReach, true, false, {}},
		{"307", FCloudFault::RedirectTo(307, Server.GetBaseUrl() + "/elsewhere"), CouldNotReach, true, false, {}},
		{"200 not json", FCloudFault::Answer(200, "not json"), "INVALID RESPONSE FROM SERVER", true, false, {}},
		{"200 []", FCloudFault::Answer(200, "[]"), "INVALID RESPONSE FROM SERVER", true, false, {}},
		{"204", FCloudFault::Answer(204, ""), "INVALID RESPONSE FROM SERVER", true, false, {}},
		{"200 {}", FCloudFault::Answer(200, "{}"), CodeErrorText, true, false, {}},
		{"empty code", FCloudFault::Answer(200, R"({"code": "", "deviceToken": "x"})"), CodeErrorText, true, false, {}},
		{"no device token", FCloudFault::Answer(200, R"({"code": "ABCD-EFGH"})"), CodeErrorText, true, false, {}},
		{"code of the wrong type", FCloudFault::Answer(200, R"({"code": 1234, "deviceToken": "x"})"), CodeErrorText, true,
			false, {}},
		{"a code no one could type", FCloudFault::Answer(200, R"({"code": ")" + std::string(65, 'A') + R"(", "deviceToken": "x"})"),
			CodeErrorText, true, false, {}},
		{"valid", FCloudFault::Answer(200, Valid), Approve, false, true, {Verify}},
		{"valid, no page to open", FCloudFault::Answer(200, ValidWithoutPage), Approve, false, true, {}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Faults outlive a client, so the last case's fault goes before this one's is added.
		// Launches are forgotten for the same reason, or a page opened by one case would count in
		// the next.
		Server.ClearFaults();
		Server.AddFault(ECloudEndpoint::Start, C.Fault);
		MakeClient();
		ForgetLaunches();

		Client->StartLink();
		// Checked before any HTTP is pumped: StartLink itself must turn busy and report the
		// request, without waiting for the service.
		EXPECT_TRUE(FCloudClientProbe::IsBusy(*Client));
		ASSERT_EQ(Statuses.size(), 1u);
		EXPECT_EQ(Statuses[0].Text, RequestingText);
		EXPECT_FALSE(Statuses[0].bError);

		SettleHttp();
		EXPECT_FALSE(FCloudClientProbe::IsBusy(*Client));
		// One status for the request and one for its outcome. The exact count also catches an
		// error that is reported twice.
		ASSERT_EQ(Statuses.size(), 2u);
		EXPECT_EQ(Statuses[1].Text, C.Message);
		EXPECT_EQ(Statuses[1].bError, C.bError);
		EXPECT_EQ(Client->IsLinking(), C.bLinking);
		EXPECT_EQ(Launched(), C.Launches);
		if (C.bLinking)
		{
			EXPECT_EQ(Client->GetUserCode().ToUtf8(), "ABCD-EFGH");
		}
	}
}

TEST_F(CloudLinkTest, ASecondPressWhileRequestingSendsNothing)
{
	Server.AddFault(ECloudEndpoint::Start, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	MakeClient();
	Client->StartLink();
	// Comes while the first request is still out. It must neither send nor report: the two
	// statuses counted below are the one request text and the approve text, where a second
	// accepted press would add another.
	Client->StartLink();
	SettleHttp();
	EXPECT_EQ(Count(ECloudEndpoint::Start), 1u);
	ASSERT_EQ(Statuses.size(), 2u);
	EXPECT_EQ(Statuses[0].Text, RequestingText);
	EXPECT_TRUE(Client->IsLinking());
}

TEST_F(CloudLinkTest, CodeLifetime)
{
	using EField = FStartOptions::EField;
	struct FCase
	{
		const char* Name;
		// Says whether expiresIn is sent as a value, sent as null or left out. The 0.0 beside the
		// last two is only a filler: if it were taken as the lifetime, the code would die at the
		// first tick and the 600 s cases would fail.
		EField Field;
		double ExpiresIn;
		float LiveFor;    // seconds of client time the code still lives (0: expires at the first tick)
	} Cases[] = {
		{"0 expires at the first tick", EField::Value, 0.0, 0.f},
		{"negative expires at the first tick", EField::Value, -5.0, 0.f},
		{"missing: 600 s", EField::Omitted, 0.0, 600.f},
		{"null: 600 s", EField::Null, 0.0, 600.f},
		{"an hour at most", EField::Value, 1e9, 3600.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FStartOptions Options;
		Options.ExpiresInField = C.Field;
		Options.ExpiresIn = C.ExpiresIn;
		Server.SetStartOptions(Options);
		StartLinking();
		// The service's log runs on from case to case here, so polls are compared with this count
		// and not with zero.
		const size_t PollsBefore = Count(ECloudEndpoint::Poll);

		if (C.LiveFor == 0.f)
		{
			Step();
			EXPECT_FALSE(Client->IsLinking());
			EXPECT_EQ(LastStatus(), ExpiredText);
			// Expiry is decided before polling: the tick that ends the code sends no last poll.
			EXPECT_EQ(Count(ECloudEndpoint::Poll), PollsBefore);
			continue;
		}
		// Long lifetimes in one large step each side of the end; 600 s also tick by tick.
		if (C.LiveFor == 600.f)
		{
			// 5999 ticks are 599.9 s, just inside the lifetime, and two more reach 600.1 s. The
			// spare tick leaves room for the rounding that builds up when small steps are summed.
			Step(5999);
			EXPECT_TRUE(Client->IsLinking()) << "expired before tick 5999";
			Step(2);
		}
		else
		{
			// For the one-hour cap this steps to 3599.5 s, then to 3600.5 s. SettleHttp lets a
			// poll started by the long step finish first, and its pending answer must leave the
			// link alive.
			Client->Tick(C.LiveFor - 0.5f);
			SettleHttp();
			EXPECT_TRUE(Client->IsLinking());
			Client->Tick(1.f);
		}
		EXPECT_FALSE(Client->IsLinking());
		EXPECT_EQ(LastStatus(), ExpiredText);
		EXPECT_TRUE(Statuses.back().bError);
	}
}

TEST_F(CloudLinkTest, PollsEveryTwoAndAHalfSecondsUntilTheCodeExpires)
{
	FStartOptions Options;
	// Six seconds hold two polls, at 2.5 s and 5 s. The third would fall at 7.5 s, or tick 75, so
	// the loop runs to 80 to show that it never goes out.
	Options.ExpiresIn = 6.0;
	Server.SetStartOptions(Options);
	StartLinking();

	std::vector<int32> PollTicks;
	int32 ExpiredAt = 0;
	for (int32 Tick = 1; Tick <= 80; ++Tick)
	{
		const size_t Before = Count(ECloudEndpoint::Poll);
		Step();
		if (Count(ECloudEndpoint::Poll) > Before)
		{
			PollTicks.push_back(Tick);
		}
		// Only the first tick is kept, since the expired text stays the last status on every later
		// tick.
		if (ExpiredAt == 0 && LastStatus() == ExpiredText)
		{
			ExpiredAt = Tick;
		}
	}
	ASSERT_EQ(PollTicks.size(), 2u);
	EXPECT_GE(PollTicks[0], 25);
	EXPECT_LE(PollTicks[0], 26);
	// The upper bounds grow with each poll because every interval may end one tick late: 26 for
	// the first, 52 for the second.
	EXPECT_GE(PollTicks[1], 50);
	EXPECT_LE(PollTicks[1], 52);
	EXPECT_GE(ExpiredAt, 60);
	EXPECT_LE(ExpiredAt, 61);
	EXPECT_FALSE(Client->IsLinking());
}

TEST_F(CloudLinkTest, ASlowPollIsFollowedAtTheFirstTickAfterItsAnswer)
{
	StartLinking();
	Server.AddFault(ECloudEndpoint::Poll, FCloudFault::Act(FCloudFault::EAction::Delay, 2000));
	StepWithoutWaitingUntil([this] {
		// The second condition ends the loop if no poll ever starts. Written as a negated
		// comparison, it also stops on a NaN.
		return FCloudClientProbe::IsPollInFlight(*Client) || !(FCloudClientProbe::LinkExpiry(*Client) > 500.f);
	});
	ASSERT_TRUE(FCloudClientProbe::IsPollInFlight(*Client));
	// On a busy machine the poll may take a while to reach the service.
	ASSERT_TRUE(PumpHttpUntil([this] { return Count(ECloudEndpoint::Poll) == 1; }));
	// Far more than the interval of game time while the answer is held back, and time
	// for a second poll, if one went, to arrive.
	StepWithoutWaiting(60);
	// Expected to time out. The 60 ticks above are 6 s of client time, more than two intervals, so
	// a client that watched only its timer would have sent again.
	EXPECT_FALSE(PumpHttpUntil([this] { return Count(ECloudEndpoint::Poll) > 1; }, 0.3))
		<< "a second poll while the first is out";
	EXPECT_TRUE(FCloudClientProbe::IsPollInFlight(*Client));

	ASSERT_TRUE(SettleHttp());
	EXPECT_FALSE(FCloudClientProbe::IsPollInFlight(*Client));
	// One tick is enough because the interval ran out while the answer was held back. The next
	// poll is already due and does not wait another 25 ticks.
	Step();
	EXPECT_EQ(Count(ECloudEndpoint::Poll), 2u);

	const std::vector<FLoggedRequest> Polls = Server.GetLog(ECloudEndpoint::Poll);
	ASSERT_EQ(Polls.size(), 2u);
	// Uses the service's own times, so an overlap shows even if the client's in-flight flag is
	// wrong.
	EXPECT_GE(Polls[1].ArrivalSeconds, Polls[0].AnsweredSeconds) << "two polls overlapped";
}

TEST_F(CloudLinkTest, AnswersThatKeepThePollingGoing)
{
	struct FCase
	{
		const char* Name;
		// Empty means no fault, so the service gives its own pending answer. The approvals below
		// carry a 64 character token, which is an acceptable length: what rules them out is the
		// 202, or the blank after the status word, which is not trimmed.
		std::optional<FCloudFault> Fault;
	} Cases[] = {
		{"pending", std::nullopt},
		{"202", FCloudFault::Answer(202, R"({"status": "approved", "sessionToken": ")" + std::string(64, 'a') + R"("})")},
		{"500", FCloudFault::Answer(500, "oops")},
		{"not json", FCloudFault::Answer(200, "not json")},
		{"an unknown word", FCloudFault::Answer(200, R"({"status": "slow_down"})")},
		{"approved with a blank", FCloudFault::Answer(200, R"({"status": "approved ", "sessionToken": ")" +
												   std::string(64, 'a') + R"("})")},
		{"dropped", FCloudFault::Act(FCloudFault::EAction::Drop)},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.ClearFaults();
		StartLinking();
		if (C.Fault)
		{
			Server.AddFault(ECloudEndpoint::Poll, *C.Fault);
		}
		const size_t Before = Count(ECloudEndpoint::Poll);
		// 26 ticks cover the first poll whether it falls on tick 25 or 26, and the second 26 reach
		// the latest tick for the next one.
		Step(26);
		EXPECT_EQ(Count(ECloudEndpoint::Poll), Before + 1);
		EXPECT_TRUE(Client->IsLinking());
		EXPECT_FALSE(FCloudClientProbe::IsPollInFlight(*Client));
		EXPECT_FALSE(Client->IsSignedIn());
		// A failed poll is silent: the player keeps seeing the code while the client tries again.
		EXPECT_TRUE(Statuses.empty()) << LastStatus();
		Step(26);
		EXPECT_EQ(Count(ECloudEndpoint::Poll), Before + 2);
	}
}

TEST_F(CloudLinkTest, ApprovalSignsInAndFetchesAtOnce)
{
	StartLinking();
	FApprovalOptions Options;
	// The status word and the field names must be matched without regard to case, unlike the
	// trailing blank refused in the test above.
	Options.bUpperCaseStatus = true;
	Options.bOtherCaseFieldNames = true;
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice", Options));
	Step(26);

	ASSERT_TRUE(Client->IsSignedIn());
	const std::vector<std::string> Tokens = Server.GetSessionTokens("acct");
	ASSERT_EQ(Tokens.size(), 1u);
	EXPECT_EQ(FCloudClientProbe::SessionToken(*Client).ToUtf8(), Tokens[0]);
	EXPECT_EQ(Client->GetDisplayName().ToUtf8(), "Alice");
	EXPECT_FALSE(Client->IsLinking());
	ASSERT_FALSE(Statuses.empty());
	// Only the message is in capitals; the stored display name keeps its own case.
	EXPECT_EQ(Statuses[0].Text, "CLOUD LINKED: ALICE");
	EXPECT_FALSE(Statuses[0].bError);
	EXPECT_TRUE(AuthFileExists());

	// The fetch went out with the new token on the same tick, and was taken as the
	// player's own request.
	const std::vector<FLoggedRequest> Fetches = Server.GetLog(ECloudEndpoint::GetSave);
	ASSERT_EQ(Fetches.size(), 1u);
	EXPECT_EQ(Fetches[0].Header("Authorization").value_or(""), "Bearer " + Tokens[0]);
	EXPECT_EQ(NoSaveCalls, 1);
}

TEST_F(CloudLinkTest, ApprovalAnswers)
{
	struct FCase
	{
		const char* Name;
		FApprovalOptions Options;
		std::string DisplayName;
		bool bSignedIn;
		std::string Message;
		std::string Stored; // the display name kept, after the fetch that follows a link
	};
	// Makes the service hand out exactly this token. Lengths from 32 to 4096 are accepted, so 31
	// and 4097 test just outside each end.
	const auto Token = [](std::string Text) {
		FApprovalOptions Options;
		Options.FixedToken = std::move(Text);
		return Options;
	};
	FApprovalOptions NoUser;
	NoUser.bOmitUser = true;
	FApprovalOptions NoName;
	NoName.bOmitDisplayName = true;
	FApprovalOptions NoToken;
	NoToken.bOmitSessionToken = true;
	// The tokens with a bad character are all over 40 characters long, so length cannot be why
	// they are refused. The token is sent in the Authorization header, where a CR LF would start a
	// header of its own.
	const FCase Cases[] = {
		// The account's name comes with the fetch that follows.
		{"no user, no name before", NoUser, "Alice", true, "CLOUD LINKED: PLAYER", "Alice"},
		{"a user without a name", NoName, "Alice", true, "CLOUD LINKED: PLAYER", "Alice"},
		{"an empty name", {}, "", true, "CLOUD LINKED: PLAYER", "PLAYER"},
		{"a name", {}, "Alice", true, "CLOUD LINKED: ALICE", "Alice"},
		{"a long name is kept to 64", {}, std::string(80, 'z'), true, "CLOUD LINKED: " + std::string(64, 'Z'),
			std::string(64, 'z')},
		{"32 characters", Token(std::string(32, 't')), "Alice", true, "CLOUD LINKED: ALICE", "Alice"},
		{"no token", NoToken, "Alice", false, CodeErrorText, ""},
		{"31 characters", Token(std::string(31, 't')), "Alice", false, CodeErrorText, ""},
		{"over 4096 characters", Token(std::string(4097, 't')), "Alice", false, CodeErrorText, ""},
		{"CR LF inside", Token(std::string(20, 't') + "\r\nX-Evil: 1" + std::string(20, 't')), "Alice", false,
			CodeErrorText, ""},
		{"a space inside", Token(std::string(20, 't') + " " + std::string(20, 't')), "Alice", false, CodeErrorText,
			""},
		{"DEL inside", Token(std::string(20, 't') + "\x7f" + std::string(20, 't')), "Alice", false, CodeErrorText, ""},
		{"a character above 127", Token(std::string(20, 't') + "\xc3\xa9" + std::string(20, 't')), "Alice", false,
			CodeErrorText, ""},
		// U+1F600 is two UTF-16 units, the 64th and 65th: never half of it.
		{"a long name cut inside a surrogate pair", {}, std::string(63, 'z') + "\xf0\x9f\x98\x80zz", true,
			"CLOUD LINKED: " + std::string(63, 'Z'), std::string(63, 'z')},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		StartLinking();
		ASSERT_TRUE(Server.Approve(LastCode(), "acct", C.DisplayName, C.Options));
		Step(26);

		EXPECT_EQ(Client->IsSignedIn(), C.bSignedIn);
		EXPECT_FALSE(Client->IsLinking());
		ASSERT_FALSE(Statuses.empty());
		// The first status is the link's own; the fetch that follows a sign-in may add more after
		// it.
		EXPECT_EQ(Statuses[0].Text, C.Message);
		EXPECT_EQ(Statuses[0].bError, !C.bSignedIn);
		EXPECT_EQ(Client->GetDisplayName().ToUtf8(), C.Stored);
		EXPECT_EQ(AuthFileExists(), C.bSignedIn);
		if (!C.bSignedIn)
		{
			EXPECT_EQ(Count(ECloudEndpoint::GetSave), 0u) << "a fetch without a usable token";
		}
		// The cases share one account and one auth file, so each must end signed out, or a refused
		// token would find the previous case's file. Requests settle before Reset, which also
		// clears the log that the zero fetch count relies on.
		Client->SignOut();
		SettleHttp();
		Server.Reset();
	}
}

TEST_F(CloudLinkTest, AnExpiredAnswerEndsTheLink)
{
	StartLinking();
	// The service ends the code here while the client's own countdown is still running, so the
	// expiry can only come from the poll's answer.
	ASSERT_TRUE(Server.ExpireCode(LastCode()));
	Step(26);
	EXPECT_FALSE(Client->IsLinking());
	EXPECT_FALSE(Client->IsSignedIn());
	ASSERT_EQ(Statuses.size(), 1u);
	EXPECT_EQ(Statuses[0].Text, ExpiredText);
	EXPECT_TRUE(Statuses[0].bError);
	const size_t Polls = Count(ECloudEndpoint::Poll);
	// Longer than one interval, so a poll timer left running would show up in the count.
	Step(30);
	EXPECT_EQ(Count(ECloudEndpoint::Poll), Polls);
}

TEST_F(CloudLinkTest, OnlySafePagesReachTheBrowser)
{
	// Plain http is accepted only for this machine, which lets the test service's own page open;
	// the same scheme on another host is refused below.
	const std::string Loopback = Server.GetBaseUrl() + "/verify?code=ABCD";
	struct FCase
	{
		const char* Name;
		// Holds its full length, NUL included. That case passes 29 to the constructor because a
		// string built from the bare literal would stop at the NUL and become an ordinary https
		// address.
		std::string Url;
		bool bOpened;
	} Cases[] = {
		{"http on this machine", Loopback, true},
		{"https", "https://cloud.example.org/verify", true},
		{"a file", "file:///etc/passwd", false},
		{"script", "javascript:alert(1)", false},
		{"an option for the opener", "-oProxyCommand=x", false},
		{"a blank", "https://a b", false},
		{"a login", "https://u@h/", false},
		{"plain http elsewhere", "http://example.org/verify", false},
		{"3000 characters", "https://cloud.example.org/" + std::string(2980, 'a'), false},
		// Written \u0000 in the answer: the part before it must not open on its own.
		{"a NUL inside", std::string("https://cloud.example.org/a\0b", 29), false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FStartOptions Options;
		Options.VerifyUrl = C.Url;
		Server.SetStartOptions(Options);
		MakeClient();
		ForgetLaunches();
		Client->StartLink();
		SettleHttp();

		// The code shows either way.
		ASSERT_TRUE(Client->IsLinking());
		// A refused page is no error: the link goes on, and the player can still type the code by
		// hand.
		EXPECT_EQ(LastStatus(), "APPROVE CODE " + Client->GetUserCode().ToUtf8() + " IN YOUR BROWSER");
		const std::vector<std::string> Expected = C.bOpened ? std::vector<std::string>{C.Url} : std::vector<std::string>{};
		EXPECT_EQ(Launched(), Expected);
		// OPEN WEB asks for the same page again.
		ForgetLaunches();
		// The second way to the browser must apply the same rule, so a page refused at the start
		// stays refused when asked for again.
		Client->OpenVerifyUrl();
		EXPECT_EQ(Launched(), Expected);
	}
}
}
