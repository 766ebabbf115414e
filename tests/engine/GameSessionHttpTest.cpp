// The session's HTTP module: it is the one the game reaches, the frame pumps it, and
// Stop lets the last requests leave after the HUD is gone, for a bounded time.
#include "EngineTestGame.h"

#include "engine/GameSession.h"
#include "engine/Http.h"
#include "tools/cloudserver/CloudTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
// What the test HUD's hooks send, and what came back (the hooks are plain functions).
struct FHookState
{
	std::string Url;
	int32 StartOnTick = -1;
	int32 Completions = 0;
	int32 Code = 0;
};
FHookState Hook;

void SendFromHook()
{
	const FHttpRequestPtr Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FString::FromUtf8(Hook.Url));
	Request->OnProcessRequestComplete() = [](FHttpRequestPtr, FHttpResponsePtr Response, bool) {
		++Hook.Completions;
		Hook.Code = Response ? Response->GetResponseCode() : 0;
		EngineTestLifecycle().push_back("Completion");
	};
	Request->ProcessRequest();
}

class GameSessionHttpTest : public testing::Test
{
protected:
	FCloudTestServer Server;

	void SetUp() override
	{
		ASSERT_TRUE(Server.Start());
		Hook = FHookState();
		Hook.Url = Server.GetBaseUrl() + "/api/save";
		EngineTestLifecycle().clear();
	}
	void TearDown() override
	{
		AEngineTestHUD::OnTick = nullptr;
		AEngineTestHUD::OnEndPlay = nullptr;
	}

};
}

TEST_F(GameSessionHttpTest, TheRunningSessionsModuleIsTheOneTheGameReaches)
{
	FHttpModule& ProcessWide = FHttpModule::Get();
	{
		FGameSession Session;
		EXPECT_EQ(&FHttpModule::Get(), &Session.GetHttp());
		EXPECT_NE(&Session.GetHttp(), &ProcessWide);
	}
	EXPECT_EQ(&FHttpModule::Get(), &ProcessWide);
}

TEST_F(GameSessionHttpTest, EachFramePumpsTheModule)
{
	FGameSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	Hook.StartOnTick = 1;
	AEngineTestHUD::OnTick = [](AEngineTestHUD& HUD) {
		if (HUD.Ticks == Hook.StartOnTick)
		{
			SendFromHook();
		}
	};
	// Frames alone, no other pumping, bring the answer in.
	for (int32 Frame = 0; Frame < 5000 && Hook.Completions == 0; ++Frame)
	{
		Session.Tick(1.f / 60.f);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_EQ(Hook.Completions, 1);
	EXPECT_EQ(Hook.Code, 401);
	Session.Stop();
}

TEST_F(GameSessionHttpTest, StopLetsTheFinalRequestLeaveAfterTheHudIsGone)
{
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Delay, 300));
	{
		FGameSession Session;
		ASSERT_TRUE(Session.Start(EngineTestGameModePath));
		AEngineTestHUD::OnEndPlay = [](AEngineTestHUD&) { SendFromHook(); };
		Session.Stop();
		EXPECT_EQ(Hook.Completions, 1);
		EXPECT_EQ(Hook.Code, 401);
	}
	const std::vector<std::string>& Log = EngineTestLifecycle();
	const auto Destroyed = std::find(Log.begin(), Log.end(), "HUD.Destroyed");
	const auto Completion = std::find(Log.begin(), Log.end(), "Completion");
	ASSERT_NE(Completion, Log.end());
	EXPECT_LT(Destroyed, Completion);
	ASSERT_EQ(Server.GetLog().size(), 1u);
	EXPECT_EQ(Server.GetLog()[0].Outcome, "answered");
}

TEST_F(GameSessionHttpTest, AHangingServerDoesNotHoldTheExit)
{
	Server.AddFault(ECloudEndpoint::GetSave, FCloudFault::Act(FCloudFault::EAction::Hang, 30000));
	{
		FGameSession Session;
		ASSERT_TRUE(Session.Start(EngineTestGameModePath));
		AEngineTestHUD::OnEndPlay = [](AEngineTestHUD&) { SendFromHook(); };
		Session.Stop();
		// Stop gave up while the server still held the request.
		ASSERT_EQ(Server.GetLog().size(), 1u);
		EXPECT_EQ(Server.GetLog()[0].Outcome, "pending");
		EXPECT_EQ(Session.GetHttp().GetNumInFlight(), 1);
	} // the session's module drops it without its completion
	EXPECT_EQ(Hook.Completions, 0);
}
