// Test support for the cloud client and the merge: the in-process test service on
// 127.0.0.1 with a free port, a private saved folder and config folder, -CloudUrl= at
// the service, the browser replaced by a recorder, an unreachable loopback default so
// that nothing ever leaves this machine, and the HTTP module pumped by the test.
#pragma once

#include "CloudClientProbe.h"
#include "FileBytesSupport.h"
#include "HudTestSupport.h"

#include "cloud/FuzzleCloudClient.h"
#include "engine/CommandLine.h"
#include "engine/FileHelper.h"
#include "engine/Http.h"
#include "engine/PlatformProcess.h"
#include "engine/testkit/TestFixtures.h"
#include "tools/cloudserver/CloudTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// The host the could-not-reach message names with the tests' default.
inline const std::string DefaultHostInMessages = "127.0.0.1";

// The client's step, as the HUD passes it at 10 frames per second.
inline constexpr float ClientStep = 0.1f;

// Runs every completion and waits (on the sockets) for the transfers still out; a
// loopback answer takes about a millisecond. True when nothing is left.
inline bool SettleHttp(double MaxSeconds = 10.0)
{
	return FHttpModule::Get().Flush(MaxSeconds);
}

struct FRecordedStatus
{
	std::string Text;
	bool bError = false;
};

// The service, the folders, the command line and the browser of one test. The cloud
// tests and the merge tests both build on it.
class FCloudServiceTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Server.Start("127.0.0.1", 0)) << "the test service could not bind 127.0.0.1";
		LineWithoutCloudUrl = FCommandLine::Get();
		UseCloudUrl(Server.GetBaseUrl());
	}

	void TearDown() override
	{
		// Whatever is still out completes against a dead client or nobody.
		SettleHttp(5.0);
	}

	// -CloudUrl=<Value> on the command line from now on (for clients made after).
	void UseCloudUrl(const std::string& Value)
	{
		CloudUrlLine.reset();
		CloudUrlLine = std::make_unique<FScopedCommandLine>(
			LineWithoutCloudUrl + FString(u" -CloudUrl=") + FString::FromUtf8(Value));
	}

	std::string SavedFile(const char* Name) const { return Saved.File(FString::FromUtf8(Name)).ToUtf8(); }
	std::string AuthPath() const { return SavedFile("CloudAuth.txt"); }
	std::string SavePath() const { return SavedFile("FuzzleSave.txt"); }
	bool AuthFileExists() const { return std::filesystem::exists(AuthPath()); }

	size_t Count(ECloudEndpoint Endpoint) const { return Server.GetLog(Endpoint).size(); }

	// The newest code the service handed out ("" when none).
	std::string LastCode() const
	{
		const std::vector<std::string> Codes = Server.GetIssuedCodes();
		return Codes.empty() ? std::string() : Codes.back();
	}

	// Links Client to Account through the real flow: LINK, the code approved at the
	// service, ticks until the poll brings the approval; the fetch that follows is
	// answered too. False when the client did not end up signed in.
	bool Link(FFuzzleCloudClient& Client, const std::string& Account, const std::string& Name,
		const FApprovalOptions& Options = {})
	{
		Client.StartLink();
		SettleHttp();
		if (!Client.IsLinking() || !Server.Approve(LastCode(), Account, Name, Options))
		{
			return false;
		}
		for (int32 Tick = 0; Tick < 40 && !Client.IsSignedIn(); ++Tick)
		{
			Client.Tick(ClientStep);
			SettleHttp();
		}
		SettleHttp();
		return Client.IsSignedIn();
	}

	// A stored sign-in for Account in the saved folder, made by a client that is gone
	// again; the next client's Init starts signed in.
	bool StoreSignIn(const std::string& Account, const std::string& Name)
	{
		std::filesystem::remove(AuthPath());
		FFuzzleCloudClient Linker;
		Linker.Init();
		return Link(Linker, Account, Name) && AuthFileExists();
	}

	// The URLs the game opened in the browser, oldest first.
	std::vector<std::string> Launched() const
	{
		std::vector<std::string> Urls;
		for (const FString& Url : Browser->GetLaunched())
		{
			Urls.push_back(Url.ToUtf8());
		}
		return Urls;
	}
	void ForgetLaunches()
	{
		Browser.reset();
		Browser = std::make_unique<FScopedUrlLauncher>();
	}

	FScopedCloudDefault Default;
	FScopedSavedFolder Saved; // with a config folder of its own, where the key lives
	FCloudTestServer Server;
	std::unique_ptr<FScopedUrlLauncher> Browser = std::make_unique<FScopedUrlLauncher>();
	FString LineWithoutCloudUrl;
	std::unique_ptr<FScopedCommandLine> CloudUrlLine;
};

// A client of its own with its callbacks recorded.
class FCloudClientTest : public FCloudServiceTest
{
protected:
	void TearDown() override
	{
		Client.reset();
		FCloudServiceTest::TearDown();
	}

	// A new client (the old one is destroyed first), bound and started with Init.
	FFuzzleCloudClient& MakeClient()
	{
		Client.reset();
		ForgetCalls();
		Client = std::make_unique<FFuzzleCloudClient>();
		Client->OnSaveData = [this](const FString& Text, bool bUserInitiated) {
			SaveDataCalls.push_back({Text.ToUtf8(), bUserInitiated});
		};
		Client->OnNoSave = [this]() { ++NoSaveCalls; };
		Client->OnStatus = [this](const FString& Text, bool bError) { Statuses.push_back({Text.ToUtf8(), bError}); };
		Client->Init();
		return *Client;
	}

	// Count ticks of 0.1 s, each followed by every answer that is due.
	void Step(int32 Count = 1)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			Client->Tick(ClientStep);
			SettleHttp();
		}
	}

	// Ticks that do not wait for answers: for requests held back by the service.
	void StepWithoutWaiting(int32 Count = 1)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			Client->Tick(ClientStep);
			FHttpModule::Get().Tick();
		}
	}

	// Ticks that do not wait for answers while Done does not hold (checked before each
	// tick), at most Limit of them: for waiting until a held-back request is out. Without
	// a Limit, Done must include an end of the client's own (bLinking, bUploadPending).
	// True when Done held.
	bool StepWithoutWaitingUntil(const std::function<bool()>& Done, int32 Limit = std::numeric_limits<int32>::max())
	{
		for (int32 I = 0; I < Limit; ++I)
		{
			if (Done())
			{
				return true;
			}
			StepWithoutWaiting();
		}
		return Done();
	}

	// Ticks until Done holds, at most Limit; the number of ticks taken (Limit + 1 when
	// it never held).
	int32 StepUntil(const std::function<bool()>& Done, int32 Limit)
	{
		for (int32 I = 1; I <= Limit; ++I)
		{
			Step();
			if (Done())
			{
				return I;
			}
		}
		return Limit + 1;
	}

	// Links the test's client; the recorded calls start empty afterwards.
	bool LinkClient(const std::string& Account = "acct", const std::string& Name = "Alice",
		const FApprovalOptions& Options = {})
	{
		const bool bLinked = Link(*Client, Account, Name, Options);
		ForgetCalls();
		return bLinked;
	}

	void ForgetCalls()
	{
		Statuses.clear();
		SaveDataCalls.clear();
		NoSaveCalls = 0;
	}

	std::string LastStatus() const { return Statuses.empty() ? std::string() : Statuses.back().Text; }
	bool HasStatus(const std::string& Text) const
	{
		for (const FRecordedStatus& S : Statuses)
		{
			if (S.Text == Text)
			{
				return true;
			}
		}
		return false;
	}

	std::unique_ptr<FFuzzleCloudClient> Client;
	std::vector<FRecordedStatus> Statuses;
	std::vector<std::pair<std::string, bool>> SaveDataCalls;
	int32 NoSaveCalls = 0;
};
