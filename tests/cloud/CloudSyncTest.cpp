// Download and upload against the test service: the fetch answers, the debounce and the
// upload answers, sign-out, time-outs, redirects, and answers that arrive after the
// client, the session or the link they belong to is gone.
#include "CloudTestSupport.h"

#include <optional>

namespace
{
// Shown for a fetch that got no usable answer, and then only when the player asked for it; the
// same failure at start stays silent, as the FetchAnswers table checks.
const char* const OfflineText = "CLOUD SYNC OFFLINE - USING LOCAL SAVE";
const char* const SessionExpiredText = "CLOUD SESSION EXPIRED - RE-LINK IN SETTINGS";

// Every case here works on the one account "acct". Its helpers leave the client past its first
// merge, so a test can upload straight after SignIn.
class CloudSyncTest : public FCloudClientTest
{
protected:
	// A client signed in to "acct" (whose cloud holds no save), its calls forgotten.
	void SignIn(const std::string& Name = "Alice")
	{
		// A fresh link, not the sign-in an earlier case left stored.
		std::filesystem::remove(AuthPath());
		MakeClient();
		// Linking makes a fetch of its own, so the service's log already holds a GetSave when a
		// test begins. That is why tests that count fetches compare with a count taken first.
		ASSERT_TRUE(LinkClient("acct", Name));
	}

	int32 Puts() const { return Server.GetPutCount("acct"); }

	// A direct upload of Text that the service holds back Milliseconds before it answers;
	// true once it has reached the service.
	bool SendHeldUpload(const char16_t* Text, int Milliseconds)
	{
		// Taken before the upload so that the wait below ends on this request and not on an
		// earlier one. On return the answer is still held back, which leaves the caller time to
		// act while the upload is out.
		const size_t Before = Count(ECloudEndpoint::PutSave);
		Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Act(FCloudFault::EAction::Delay, Milliseconds));
		Client->UploadSave(FString(Text));
		return PumpHttpUntil([this, Before] { return Count(ECloudEndpoint::PutSave) == Before + 1; });
	}

	// The cloud holds Text, and the client knows it.
	void ExpectSynced(const char16_t* Text) const
	{
		// Both sides are checked, since either can be right alone: the service may hold a text
		// whose answer the client has not counted. With no save at all, value_or gives an empty
		// text, which fails against any real one.
		EXPECT_EQ(Server.GetSave("acct").value_or(""), FString(Text).ToUtf8());
		const FString& Synced = FCloudClientProbe::LastSynced(*Client);
		EXPECT_TRUE(Synced.Equals(FString(Text))) << Synced.ToUtf8();
	}
};

// ---------------------------------------------------------------------------------
// Fetch
// ---------------------------------------------------------------------------------

TEST_F(CloudSyncTest, FetchAnswers)
{
	enum class ECall
	{
		// Neither callback ran: the client learned nothing about what the cloud holds, either
		// because the answer was unusable or because the session ended.
		None,
		SaveData,
		NoSave,
	};
	// The rows follow three rules. A 401, or a JSON 200 in which "authenticated" is not the
	// boolean true, ends the session even if nobody asked. Other failures (dropped, 403, 404, 500,
	// a redirect, no JSON) keep it. With a valid session, a "saveData" that is absent, null, empty
	// or not a string counts as no save: the row with the number 5 ends in NoSave, not in an
	// error.
	struct FCase
	{
		const char* Name;
		FCloudFault Fault;
		// Decides whether a failure is reported, and is handed on with the save to the callback.
		bool bUserInitiated;
		// Expected after the answer, for the client and for the stored file alike, as the two must
		// go together.
		bool bSignedIn;
		const char* Message; // null: none
		ECall Call;
	} Cases[] = {
		{"no response, asked for", FCloudFault::Act(FCloudFault::EAction::Drop), true, true, OfflineText, ECall::None},
		{"no response, at start", FCloudFault::Act(FCloudFault::EAction::Drop), false, true, nullptr, ECall::None},
		{"401", FCloudFault::Answer(401, R"({"authenticated": false})"), false, false, SessionExpiredText, ECall::None},
		{"200 {}", FCloudFault::Answer(200, "{}"), false, false, SessionExpiredText, ECall::None},
		{"not authenticated", FCloudFault::Answer(200, R"({"authenticated": false})"), false, false, SessionExpiredText,
			ECall::None},
		{"authenticated as a string", FCloudFault::Answer(200, R"({"authenticated": "true"})"), false, false,
			SessionExpiredText, ECall::None},
		{"no save field", FCloudFault::Answer(200, R"({"authenticated": true})"), false, true, nullptr, ECall::NoSave},
		{"empty save", FCloudFault::Answer(200, R"({"authenticated": true, "saveData": ""})"), false, true, nullptr,
			ECall::NoSave},
		{"null save", FCloudFault::Answer(200, R"({"authenticated": true, "saveData": null})"), false, true, nullptr,
			ECall::NoSave},
		{"a number for a save", FCloudFault::Answer(200, R"({"authenticated": true, "saveData": 5})"), false, true, nullptr,
			ECall::NoSave},
		{"names in upper case", FCloudFault::Answer(200, R"({"AUTHENTICATED": true, "SAVEDATA": "v=3;x=1"})"), true, true,
			nullptr, ECall::SaveData},
		{"not json, at start", FCloudFault::Answer(200, "not json"), false, true, nullptr, ECall::None},
		{"not json, asked for", FCloudFault::Answer(200, "not json"), true, true, OfflineText, ECall::None},
		{"403 at start", FCloudFault::Answer(403, "{}"), false, true, nullptr, ECall::None},
		{"404 at start", FCloudFault::Answer(404, "{}"), false, true, nullptr, ECall::None},
		{"500 at start", FCloudFault::Answer(500, "oops"), false, true, nullptr, ECall::None},
		{"302 at start", FCloudFault::RedirectTo(302, "/api/save"), false, true, nullptr, ECall::None},
		{"500, asked for", FCloudFault::Answer(500, "oops"), true, true, OfflineText, ECall::None},
		{"302, asked for", FCloudFault::RedirectTo(302, "/api/save"), true, true, OfflineText, ECall::None},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		SignIn();
		// Set after SignIn, because a fault serves a single request and the link's own fetch would
		// use it up.
		Server.AddFault(ECloudEndpoint::GetSave, C.Fault);

		Client->FetchSave(C.bUserInitiated);
		// The client is busy as soon as FetchSave returns, before any answer. This is what turns a
		// second fetch away.
		EXPECT_TRUE(FCloudClientProbe::IsBusy(*Client));
		SettleHttp();
		EXPECT_FALSE(FCloudClientProbe::IsBusy(*Client));

		EXPECT_EQ(Client->IsSignedIn(), C.bSignedIn);
		EXPECT_EQ(AuthFileExists(), C.bSignedIn);
		if (C.Message)
		{
			// An assertion that stops the test, because the next lines index the first entry. The
			// exact count also catches a failure that is reported twice.
			ASSERT_EQ(Statuses.size(), 1u);
			EXPECT_EQ(Statuses[0].Text, C.Message);
			EXPECT_TRUE(Statuses[0].bError);
		}
		else
		{
			EXPECT_TRUE(Statuses.empty()) << LastStatus();
		}
		EXPECT_EQ(NoSaveCalls, C.Call == ECall::NoSave ? 1 : 0);
		ASSERT_EQ(SaveDataCalls.size(), C.Call == ECall::SaveData ? 1u : 0u);
		if (C.Call == ECall::SaveData)
		{
			EXPECT_EQ(SaveDataCalls[0].first, "v=3;x=1");
			EXPECT_EQ(SaveDataCalls[0].second, C.bUserInitiated);
		}
	}
}

// The second call is dropped, not kept for later, even though it is the player's own and the first
// is not. One answer then gives one callback.
TEST_F(CloudSyncTest, ASecondFetchWhileOneIsOutIsNotSent)
{
	SignIn();
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 200));
	const size_t Before = Count(ECloudEndpoint::GetSave);
	Client->FetchSave(false);
	Client->FetchSave(true);
	SettleHttp();
	EXPECT_EQ(Count(ECloudEndpoint::GetSave), Before + 1);
	EXPECT_EQ(NoSaveCalls, 1);
}

TEST_F(CloudSyncTest, ANewDisplayNameIsStoredAndTheSameOneIsNot)
{
	// The file serves as the detector for a write. "BOB" against "bob" is equal when case is
	// ignored, so neither the file nor the shown name may change.
	SignIn("BOB");
	const std::string Stored = ReadFileBytes(AuthPath());
	// Sealing draws a fresh nonce, so any rewrite changes the bytes.
	Server.AddFault(ECloudEndpoint::GetSave,
		FCloudFault::Answer(200, R"({"authenticated": true, "user": {"displayName": "bob"}})"));
	Client->FetchSave(false);
	SettleHttp();
	EXPECT_EQ(ReadFileBytes(AuthPath()), Stored) << "rewritten for a name that differs only in case";
	EXPECT_EQ(Client->GetDisplayName().ToUtf8(), "BOB");

	Server.AddFault(ECloudEndpoint::GetSave,
		FCloudFault::Answer(200, R"({"authenticated": true, "user": {"displayName": "Alice"}})"));
	Client->FetchSave(false);
	SettleHttp();
	EXPECT_EQ(Client->GetDisplayName().ToUtf8(), "Alice");
	EXPECT_NE(ReadFileBytes(AuthPath()), Stored);
	// Changed bytes alone would only prove a rewrite. The name stands in plain text beside the
	// sealed token, so the new one can be looked up directly.
	EXPECT_NE(ReadFileBytes(AuthPath()).find("name=Alice\n"), std::string::npos);
}

// ---------------------------------------------------------------------------------
// Upload and debounce
// ---------------------------------------------------------------------------------

TEST_F(CloudSyncTest, ABurstOfSavesSendsTheLastOne1500msAfterIt)
{
	SignIn();
	Client->QueueUpload(FString(u"v=3;n=1"));
	Step(3);
	Client->QueueUpload(FString(u"v=3;n=2"));
	Step(3);
	Client->QueueUpload(FString(u"v=3;n=3"));
	// Each new text restarts the delay. The third is queued at tick 6 and due 15 ticks later, so
	// Ticks is about 15. Counted from the first text, the upload would go near tick 15 of the
	// whole, with Ticks near 9, and fail the lower bound.
	const int32 Ticks = StepUntil([this] { return Puts() > 0; }, 40);
	// 0.6 s into the burst, then 1.5 s: tick 21 of the whole, within a tick's rounding.
	EXPECT_GE(6 + Ticks, 20);
	EXPECT_LE(6 + Ticks, 22);
	// Another 3.0 s, twice the delay, so that a leftover timer from one of the earlier texts would
	// show up as a second upload.
	Step(30);
	EXPECT_EQ(Puts(), 1);
	ExpectSynced(u"v=3;n=3");
}

// Texts are compared with the last synced one without regard to case, so a save that differs only
// in letter case is not uploaded.
TEST_F(CloudSyncTest, TextsTheCloudAlreadyHoldsAreNotSent)
{
	SignIn();
	Client->QueueUpload(FString(u"v=3;name=Bo"));
	Step(20);
	ASSERT_EQ(Puts(), 1);

	// Equal but for letter case.
	Client->QueueUpload(FString(u"V=3;NAME=BO"));
	Step(20);
	EXPECT_EQ(Puts(), 1);

	// A, B, A: the waiting B is dropped with the return to A.
	Client->QueueUpload(FString(u"v=3;name=Cy"));
	Step(5);
	Client->QueueUpload(FString(u"v=3;name=Bo"));
	// Checked with no tick in between: QueueUpload itself drops the waiting text when the new one
	// equals what the cloud holds. Otherwise "Cy" would go out a second later and replace the
	// current save.
	EXPECT_FALSE(FCloudClientProbe::IsUploadPending(*Client));
	Step(30);
	EXPECT_EQ(Puts(), 1);
	ExpectSynced(u"v=3;name=Bo");
}

TEST_F(CloudSyncTest, TheDebounceStandsStillWhileAFetchIsOut)
{
	SignIn();
	Client->QueueUpload(FString(u"v=3;n=1"));
	Step(5);
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 500));
	Client->FetchSave(false);
	// 4.0 s pass for the client while the fetch is out. Five of the 15 ticks of delay were used
	// before it, so a running countdown would come due at about the tenth of these.
	StepWithoutWaiting(40);
	EXPECT_EQ(Count(ECloudEndpoint::PutSave), 0u) << "uploaded during the fetch";
	ASSERT_TRUE(SettleHttp());
	// The other 1.0 s of the delay.
	const int32 Ticks = StepUntil([this] { return Puts() > 0; }, 30);
	// 15 ticks less the 5 already used leaves 10, give or take one for rounding. A delay that
	// began again after the fetch would take about 15.
	EXPECT_GE(Ticks, 9);
	EXPECT_LE(Ticks, 11);
}

TEST_F(CloudSyncTest, AFailedUploadLeavesTheTextUnsynced)
{
	struct FCase
	{
		const char* Name;
		FCloudFault Fault;
	} Cases[] = {
		{"500", FCloudFault::Answer(500, "oops")},
		{"403", FCloudFault::Answer(403, "{}")},
		{"dropped", FCloudFault::Act(FCloudFault::EAction::Drop)},
		{"redirected", FCloudFault::RedirectTo(307, "/api/save")},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Server.Reset();
		SignIn();
		Server.AddFault(ECloudEndpoint::PutSave, C.Fault);
		Client->QueueUpload(FString(u"v=3;n=1"));
		Step(20);
		EXPECT_EQ(Count(ECloudEndpoint::PutSave), 1u);
		// Only a successful answer may record the text as synced. If a failed one did, the same
		// text queued below would be taken for one the cloud holds and never be sent.
		EXPECT_TRUE(FCloudClientProbe::LastSynced(*Client).IsEmpty());
		// A 403 does not end the session for an upload, just as for a fetch; a 401 does, as the
		// next test shows.
		EXPECT_TRUE(Client->IsSignedIn());
		EXPECT_TRUE(Statuses.empty()) << LastStatus();

		// Not retried by itself, but the same text queued again goes.
		Client->QueueUpload(FString(u"v=3;n=1"));
		Step(20);
		EXPECT_EQ(Count(ECloudEndpoint::PutSave), 2u);
		EXPECT_EQ(Server.GetSave("acct").value_or(""), "v=3;n=1");
	}
}

TEST_F(CloudSyncTest, AnUploadAnswered401SignsOut)
{
	SignIn();
	// Ended at the service only. The client still believes in its session, so the upload goes out
	// and meets the 401.
	Server.ExpireSession("acct");
	Client->QueueUpload(FString(u"v=3;n=1"));
	Step(20);
	EXPECT_FALSE(Client->IsSignedIn());
	EXPECT_FALSE(AuthFileExists());
	EXPECT_EQ(LastStatus(), SessionExpiredText);
	EXPECT_TRUE(Statuses.back().bError);
}

// Without a session the calls return before any request is made. Even the fetch marked as the
// player's own reports nothing, since the offline message belongs to a request that failed.
TEST_F(CloudSyncTest, SignedOutNothingIsSent)
{
	MakeClient();
	Client->QueueUpload(FString(u"v=3;n=1"));
	Client->UploadSave(FString(u"v=3;n=2"));
	Client->FetchSave(true);
	Step(30);
	EXPECT_EQ(Server.GetRequestCount(), 0);
	EXPECT_TRUE(Statuses.empty());
}

TEST_F(CloudSyncTest, OneUploadAtATimeInOrder)
{
	SignIn();
	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Act(FCloudFault::EAction::Delay, 400));
	Client->QueueUpload(FString(u"v=3;n=1"));
	// Stops at the tick when the text leaves the client, which can be before the service has
	// logged it; the pump that follows waits for its arrival.
	StepWithoutWaitingUntil(
		[this] { return Count(ECloudEndpoint::PutSave) != 0 || !FCloudClientProbe::IsUploadPending(*Client); });
	PumpHttpUntil([this] { return Count(ECloudEndpoint::PutSave) == 1; });
	Client->QueueUpload(FString(u"v=3;n=2"));
	// 3.0 s, twice the delay: the second text is overdue by now, and only the upload still out
	// holds it back.
	StepWithoutWaiting(30);
	EXPECT_EQ(Count(ECloudEndpoint::PutSave), 1u) << "a second upload while the first was out";
	EXPECT_TRUE(FCloudClientProbe::IsUploadPending(*Client));

	ASSERT_TRUE(SettleHttp());
	// One tick is enough because the delay ran on during the upload. This differs from a fetch,
	// during which the countdown stands still.
	Step();
	EXPECT_EQ(Count(ECloudEndpoint::PutSave), 2u) << "the waiting text goes at the first tick after";
	ExpectSynced(u"v=3;n=2");
}

// While the upload is out, the last synced text is not yet this one, so the client has to compare
// with the text in flight as well, again without regard to case.
TEST_F(CloudSyncTest, AQueuedTextEqualToThePutStillOutIsNotSentAgain)
{
	SignIn();
	ASSERT_TRUE(SendHeldUpload(u"v=3;n=1", 300));
	Client->QueueUpload(FString(u"V=3;N=1"));
	EXPECT_FALSE(FCloudClientProbe::IsUploadPending(*Client));
	ASSERT_TRUE(SettleHttp());
	Step(30);
	EXPECT_EQ(Puts(), 1);
	ExpectSynced(u"v=3;n=1");
}

TEST_F(CloudSyncTest, AnOlderPutAnsweredLateDoesNotTakeLastSyncedBack)
{
	SignIn();
	ASSERT_TRUE(SendHeldUpload(u"v=3;n=1", 400));
	// A direct upload does not wait for the one that is out, so the two can be answered in the
	// opposite order: n=2 at once, n=1 after its 400 ms.
	Client->UploadSave(FString(u"v=3;n=2"));
	ASSERT_TRUE(PumpHttpUntil([this] { return FCloudClientProbe::LastSynced(*Client).Equals(FString(u"v=3;n=2")); }));
	ASSERT_TRUE(SettleHttp());
	// Had the late answer set this back to n=1, a later save equal to n=1 would be skipped as
	// already held.
	EXPECT_EQ(FCloudClientProbe::LastSynced(*Client).ToUtf8(), "v=3;n=2");
}

TEST_F(CloudSyncTest, ADirectUploadGoesAtOnceAndDropsTheWaitingOne)
{
	SignIn();
	Client->QueueUpload(FString(u"v=3;n=1"));
	Step(3);
	Client->UploadSave(FString(u"v=3;n=2"));
	// Dropped in the call itself, before any answer. If the older n=1 kept waiting, it would go up
	// after its delay and replace the newer n=2.
	EXPECT_FALSE(FCloudClientProbe::IsUploadPending(*Client));
	SettleHttp();
	EXPECT_EQ(Puts(), 1);
	Step(30);
	EXPECT_EQ(Puts(), 1);
	ExpectSynced(u"v=3;n=2");
}

// An upload before the first successful fetch could overwrite a cloud save that the client has not
// read yet, so both ways of uploading are held until the merge.
TEST_F(CloudSyncTest, NothingGoesUpBeforeTheSignInIsMerged)
{
	ASSERT_TRUE(StoreSignIn("acct", "Alice"));
	// The start-up fetch gets no answer: the cloud's save is still unknown.
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Drop));
	// A client made with a stored sign-in fetches at once, so the fault has to be in place before
	// this line.
	MakeClient();
	SettleHttp();
	ASSERT_TRUE(Client->IsSignedIn());
	const size_t FetchesBefore = Count(ECloudEndpoint::GetSave);

	Client->UploadSave(FString(u"v=3;n=1"));
	// This text is the one left waiting. The direct n=1 above does not reach the service at any
	// point, as the single upload at the end shows.
	Client->QueueUpload(FString(u"v=3;n=2"));
	SettleHttp();
	EXPECT_EQ(Count(ECloudEndpoint::PutSave), 0u) << "an upload before the merge";
	// When the waiting text is due, the fetch is tried again instead, and the merge runs.
	Step(20);
	EXPECT_EQ(Count(ECloudEndpoint::PutSave), 0u) << "an upload before the merge";
	EXPECT_EQ(Count(ECloudEndpoint::GetSave), FetchesBefore + 1);
	EXPECT_EQ(NoSaveCalls, 1);
	// After it, the waiting text goes as usual.
	Step(20);
	EXPECT_EQ(Puts(), 1);
	ExpectSynced(u"v=3;n=2");
}

TEST_F(CloudSyncTest, ALateApprovalDuringANewLinkStartStillFetches)
{
	MakeClient();
	Client->StartLink();
	SettleHttp();
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
	Server.SetSave("acct", std::string("v=3;x=1"));
	Server.AddFault(ECloudEndpoint::Poll, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	// Also ends when the link does, so that a lost link leads to the assertion below and not to
	// endless stepping.
	StepWithoutWaitingUntil([this] { return Count(ECloudEndpoint::Poll) != 0 || !Client->IsLinking(); });
	ASSERT_TRUE(PumpHttpUntil([this] { return Count(ECloudEndpoint::Poll) == 1; }));

	// CANCEL and LINK again; the new start is answered after the old poll's approval.
	Client->ResetLink();
	// The old poll is answered after 300 ms and this start after 900 ms, so the approval arrives
	// while the start keeps the client busy. Since a fetch is normally turned away then, the
	// sign-in could be left without its merge.
	Server.AddFault(ECloudEndpoint::Start, FCloudFault::Act(FCloudFault::EAction::Delay, 900));
	Client->StartLink();
	ForgetCalls();
	ASSERT_TRUE(SettleHttp());

	EXPECT_TRUE(Client->IsSignedIn());
	EXPECT_FALSE(Client->IsLinking()) << "the start's late answer showed a code to a signed-in player";
	// The client was never signed in before, so the count needs no earlier value: this one fetch
	// is the merge.
	EXPECT_EQ(Count(ECloudEndpoint::GetSave), 1u);
	ASSERT_EQ(SaveDataCalls.size(), 1u) << "signed in without the merge";
	EXPECT_EQ(SaveDataCalls[0].first, "v=3;x=1");
	EXPECT_TRUE(SaveDataCalls[0].second) << "the link's fetch is the player's own";
	EXPECT_FALSE(FCloudClientProbe::IsBusy(*Client));
}

TEST_F(CloudSyncTest, ASecondApprovalDuringTheFirstOnesFetchFetchesWhenItIsDone)
{
	// An old link's poll, held back, then a new link approved and signed in first.
	MakeClient();
	Client->StartLink();
	SettleHttp();
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
	// Meant for the old link's poll alone. The new link's poll is answered without delay, which
	// lets the second link sign in first.
	Server.AddFault(ECloudEndpoint::Poll, FCloudFault::Act(FCloudFault::EAction::Delay, 1000));
	StepWithoutWaitingUntil([this] { return Count(ECloudEndpoint::Poll) != 0 || !Client->IsLinking(); });
	ASSERT_TRUE(PumpHttpUntil([this] { return Count(ECloudEndpoint::Poll) == 1; }));
	Client->ResetLink();
	Client->StartLink();
	ASSERT_TRUE(PumpHttpUntil([this] { return Client->IsLinking(); }));
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
	Server.SetSave("acct", std::string("v=3;x=1"));
	// The new link's fetch is held back past the old poll's approval.
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 2000));
	// The order from here on: the new link signs in and its fetch is held for 2000 ms; within that
	// time the old poll's approval arrives and starts another session; then the held fetch is
	// answered, and a second one follows.
	StepWithoutWaitingUntil([this] { return Client->IsSignedIn() || !Client->IsLinking(); });
	ASSERT_TRUE(PumpHttpUntil([this] { return Client->IsSignedIn(); }));
	ASSERT_TRUE(PumpHttpUntil([this] { return Count(ECloudEndpoint::GetSave) == 1; }));
	ForgetCalls();

	ASSERT_TRUE(SettleHttp());
	// The old poll's approval began a session of its own: the first fetch's answer is
	// not its merge, a fetch of its own is.
	EXPECT_TRUE(Client->IsSignedIn());
	EXPECT_EQ(Count(ECloudEndpoint::GetSave), 2u);
	// Two fetches but one callback: the answer to the first belongs to the session that was
	// replaced and is discarded.
	ASSERT_EQ(SaveDataCalls.size(), 1u);
	EXPECT_EQ(SaveDataCalls[0].first, "v=3;x=1");
	// The second fetch has settled the merge. If it were still due, uploads would stay held back.
	EXPECT_FALSE(FCloudClientProbe::IsMergeDue(*Client));
}

// ---------------------------------------------------------------------------------
// Sign-out
// ---------------------------------------------------------------------------------

TEST_F(CloudSyncTest, SignOut)
{
	for (const bool bServiceDown : {false, true})
	{
		SCOPED_TRACE(bServiceDown ? "service down" : "service up");
		SignIn();
		// Read before the sign-out, which clears it in the client, so that it can be compared with
		// the one the logout request carries.
		const std::string Token = FCloudClientProbe::SessionToken(*Client).ToUtf8();
		const size_t LogoutsBefore = Count(ECloudEndpoint::Logout);
		if (bServiceDown)
		{
			Server.Stop();
		}

		Client->SignOut();
		// At once, without waiting for the service.
		ASSERT_EQ(Statuses.size(), 1u);
		EXPECT_EQ(Statuses[0].Text, "SIGNED OUT OF CLOUD SYNC");
		EXPECT_FALSE(Statuses[0].bError);
		EXPECT_FALSE(Client->IsSignedIn());
		EXPECT_TRUE(Client->GetDisplayName().IsEmpty());
		EXPECT_FALSE(AuthFileExists());
		// The checks above come before this on purpose: the message, the state and the file must
		// not depend on the logout's answer, which never comes when the service is down.
		SettleHttp();

		if (!bServiceDown)
		{
			const std::vector<FLoggedRequest> Logouts = Server.GetLog(ECloudEndpoint::Logout);
			ASSERT_EQ(Logouts.size(), LogoutsBefore + 1);
			EXPECT_EQ(Logouts.back().Header("Authorization").value_or(""), "Bearer " + Token);
			// The token is dead at the service too.
			EXPECT_TRUE(Server.GetSessionTokens("acct").empty());
		}
		// Afterwards nothing goes up.
		Client->QueueUpload(FString(u"v=3;n=9"));
		Step(20);
		EXPECT_EQ(Count(ECloudEndpoint::PutSave), 0u);

		if (bServiceDown)
		{
			// Port 0 lets the system choose a free port, so the base URL can change and has to be
			// given to the client again below.
			ASSERT_TRUE(Server.Start("127.0.0.1", 0));
		}
		Server.Reset();
		UseCloudUrl(Server.GetBaseUrl());
	}
}

TEST_F(CloudSyncTest, SignOutDuringAFetchFreesLinkAtOnce)
{
	SignIn();
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	Server.AddFault(ECloudEndpoint::Start, FCloudFault::Act(FCloudFault::EAction::Delay, 1500));
	const size_t StartsBefore = Count(ECloudEndpoint::Start);
	Client->FetchSave(true);
	Client->SignOut();
	// The fetch had made the client busy. SignOut must release that at once, or this call would be
	// ignored until the old fetch is answered.
	Client->StartLink();
	ASSERT_TRUE(PumpHttpUntil([&] { return Count(ECloudEndpoint::Start) == StartsBefore + 1; }, 2.0))
		<< "LINK did nothing while the old session's fetch was out";

	// The old fetch's answer arrives while the new start is out: the start keeps its hold,
	// so a second LINK press sends nothing.
	ASSERT_TRUE(PumpHttpUntil([] { return FHttpModule::Get().GetNumInFlight() == 1; }, 2.0));
	// Busy now stands for the start. The old fetch's answer must not clear it, or the LINK press
	// below would send a second start.
	EXPECT_TRUE(FCloudClientProbe::IsBusy(*Client));
	Client->StartLink();
	ASSERT_TRUE(SettleHttp());
	EXPECT_EQ(Count(ECloudEndpoint::Start), StartsBefore + 1);
	EXPECT_TRUE(Client->IsLinking());
	EXPECT_FALSE(Client->IsSignedIn());
}

// ---------------------------------------------------------------------------------
// Time-outs and redirects
// ---------------------------------------------------------------------------------

TEST_F(CloudSyncTest, AHangingFetchEndsAsNoResponse)
{
	SignIn();
	// Held by pointer so that the short limits can be lifted before the upload at the end, which
	// runs under the usual ones.
	auto Short = std::make_unique<FScopedHttpTimeouts>(1.0, 1.0);
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Hang, 20000));
	Client->QueueUpload(FString(u"v=3;n=1"));
	Client->FetchSave(true);
	// 2.0 s is more than the upload's delay, so the queued text would go out here if the hanging
	// fetch did not stop the countdown.
	StepWithoutWaiting(20);
	EXPECT_EQ(Count(ECloudEndpoint::PutSave), 0u);

	// Well before the service would let go of it.
	ASSERT_TRUE(SettleHttp(10.0)) << "the fetch did not time out";
	EXPECT_FALSE(FCloudClientProbe::IsBusy(*Client));
	EXPECT_EQ(LastStatus(), OfflineText);
	EXPECT_TRUE(Client->IsSignedIn());
	Short.reset();
	// The whole 1.5 s is still to run, as no tick passed between queueing and the fetch. That is
	// about 15 of the 20 ticks allowed.
	StepUntil([this] { return Puts() > 0; }, 20);
	EXPECT_EQ(Puts(), 1) << "the waiting upload did not go after the fetch";
}

TEST_F(CloudSyncTest, RedirectsAreNeverFollowed)
{
	FCloudTestServer Elsewhere;
	ASSERT_TRUE(Elsewhere.Start("127.0.0.2", 0)) << "no second loopback address to listen on";
	const std::string Target = Elsewhere.GetBaseUrl() + "/api/save";
	SignIn();

	// A 307 tells a client to repeat the same method and body at the new place. Followed, it would
	// carry the request to another service, which counts what it receives.
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::RedirectTo(307, Target));
	Client->FetchSave(true);
	SettleHttp();
	EXPECT_EQ(LastStatus(), OfflineText);
	EXPECT_TRUE(Client->IsSignedIn());

	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::RedirectTo(307, Target));
	Client->UploadSave(FString(u"v=3;n=1"));
	SettleHttp();
	// A redirect is not a success, so the text must not be recorded as synced.
	EXPECT_TRUE(FCloudClientProbe::LastSynced(*Client).IsEmpty());

	EXPECT_EQ(Elsewhere.GetRequestCount(), 0) << "a request followed the redirect";
}

// ---------------------------------------------------------------------------------
// Late answers
// ---------------------------------------------------------------------------------

TEST_F(CloudSyncTest, AnswersAfterTheClientIsGoneDoNothing)
{
	SignIn();
	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	bool bFinished = false;
	Client->UploadSave(FString(u"v=3;n=1"), [&bFinished](bool) { bFinished = true; });
	Client->FetchSave(true);
	// Destroyed with an upload and a fetch still out. Their answers run below and have to notice
	// that the client they belong to is gone.
	Client.reset();
	ASSERT_TRUE(SettleHttp());
	// The completion is not called at all, not even with false, so code that passes one cannot
	// rely on it once the client is destroyed.
	EXPECT_FALSE(bFinished);
	EXPECT_TRUE(Statuses.empty());
	EXPECT_EQ(NoSaveCalls, 0);
}

TEST_F(CloudSyncTest, AFetchAnsweredAfterSignOutChangesNothing)
{
	SignIn();
	// An answer that would bring a name and a save (or, checked after the sign-out, a
	// 401): either way it belongs to a session that is gone.
	Server.SetSave("acct", std::string("v=3;x=1"));
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	Client->FetchSave(true);
	Client->SignOut();
	// Clears the sign-out's own message, so that anything recorded from here on comes from the
	// late answer.
	ForgetCalls();
	ASSERT_TRUE(SettleHttp());
	EXPECT_FALSE(AuthFileExists()) << "the stored sign-in came back";
	EXPECT_FALSE(Client->IsSignedIn());
	EXPECT_TRUE(Client->GetDisplayName().IsEmpty());
	EXPECT_TRUE(Statuses.empty()) << LastStatus();
	EXPECT_TRUE(SaveDataCalls.empty());
	EXPECT_EQ(NoSaveCalls, 0);
}

TEST_F(CloudSyncTest, AnOldSessionsAnswerLeavesTheNewSessionAlone)
{
	SignIn();
	const std::string OldToken = FCloudClientProbe::SessionToken(*Client).ToUtf8();
	Server.AddFault(ECloudEndpoint::PutSave, FCloudFault::Act(FCloudFault::EAction::Delay, 1500));
	Client->UploadSave(FString(u"v=3;n=1"));
	// Ended by token and not by account, after the upload was sent, so that its held answer
	// becomes a 401 for the old session only.
	Server.ExpireSession(OldToken);
	Client->SignOut();

	// Linked anew while that upload is still out.
	Client->StartLink();
	// The limits of 1.0 s here and below keep the new link within the 1500 ms for which the old
	// upload is held.
	ASSERT_TRUE(PumpHttpUntil([this] { return Client->IsLinking(); }, 1.0));
	ASSERT_TRUE(Server.Approve(LastCode(), "acct", "Alice"));
	StepWithoutWaitingUntil([this] { return FCloudClientProbe::IsPollInFlight(*Client); }, 30);
	ASSERT_TRUE(PumpHttpUntil([this] { return Client->IsSignedIn(); }, 1.0));
	ForgetCalls();

	// Its 401 arrives now.
	ASSERT_TRUE(SettleHttp());
	EXPECT_TRUE(Client->IsSignedIn());
	// Proves that a new session is in place; the old 401 must neither end it nor delete its stored
	// sign-in.
	EXPECT_NE(FCloudClientProbe::SessionToken(*Client).ToUtf8(), OldToken);
	EXPECT_TRUE(AuthFileExists());
	for (const FRecordedStatus& S : Statuses)
	{
		EXPECT_NE(S.Text, SessionExpiredText);
	}
}

TEST_F(CloudSyncTest, AnOldPollNeitherEndsNorCrossesANewLink)
{
	MakeClient();
	Client->StartLink();
	SettleHttp();
	const std::string OldCode = LastCode();
	ASSERT_TRUE(Server.ExpireCode(OldCode));
	Server.AddFault(ECloudEndpoint::Poll, FCloudFault::Act(FCloudFault::EAction::Delay, 1500));
	StepWithoutWaitingUntil([this] { return Count(ECloudEndpoint::Poll) != 0 || !Client->IsLinking(); });
	PumpHttpUntil([this] { return Count(ECloudEndpoint::Poll) == 1; });

	// CANCEL, and a new link whose code arrives while the old poll is still out.
	Client->ResetLink();
	Client->StartLink();
	ASSERT_TRUE(PumpHttpUntil([this] { return Client->IsLinking(); }, 1.0));
	// Kept to show that the old poll's answer leaves the new link's token as it was, and not
	// merely that some link is running.
	const FString NewDeviceToken = FCloudClientProbe::DeviceToken(*Client);
	ForgetCalls();

	// The old poll answers "expired": the new link runs on.
	ASSERT_TRUE(SettleHttp());
	EXPECT_TRUE(Client->IsLinking());
	EXPECT_TRUE(FCloudClientProbe::DeviceToken(*Client).Equals(NewDeviceToken));
	EXPECT_TRUE(Statuses.empty()) << LastStatus();
	// And it polls on its own schedule, one poll at a time.
	Step(26);
	// One is the old poll and one the new link's, sent within these 2.6 s. An answer that stopped
	// the new link's polling, or started a second round of it, would change the count.
	EXPECT_EQ(Count(ECloudEndpoint::Poll), 2u);
}

// Unlike the test above, no new link has taken the old one's place, so the late answer has its
// full effect: an approval signs the player in even after CANCEL.
TEST_F(CloudSyncTest, ALinkAnswerAfterCancelStillCounts)
{
	// CANCEL with no new link: the late answer is still news for the player.
	struct FCase
	{
		const char* Name;
		bool bApproved; // else the code expired
		bool bSignedIn;
		const char* Status;
	} Cases[] = {
		{"expired", false, false, "LINK CODE EXPIRED - TRY AGAIN"},
		{"approved", true, true, "CLOUD LINKED: ALICE"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// A fresh service and client, without the sign-in an earlier case left stored.
		Server.Reset();
		std::filesystem::remove(AuthPath());
		MakeClient();
		Client->StartLink();
		SettleHttp();
		ASSERT_TRUE(C.bApproved ? Server.Approve(LastCode(), "acct", "Alice") : Server.ExpireCode(LastCode()));
		Server.AddFault(ECloudEndpoint::Poll, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
		StepWithoutWaitingUntil([this] { return Count(ECloudEndpoint::Poll) != 0 || !Client->IsLinking(); });
		Client->ResetLink();
		ForgetCalls();
		ASSERT_TRUE(SettleHttp());
		EXPECT_FALSE(Client->IsLinking());
		EXPECT_EQ(Client->IsSignedIn(), C.bSignedIn);
		// Looks for the text among all messages and not for an exact count, because an approval
		// goes on to a fetch.
		EXPECT_TRUE(HasStatus(C.Status));
	}
}
}
