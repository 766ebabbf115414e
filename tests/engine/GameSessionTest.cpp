// FGameSession: the game mode of the project setting, spawn and lifecycle order, the
// canvas during DrawHUD only, and QuitGame.
#include "EngineTestGame.h"

#include "engine/FileHelper.h"
#include "engine/GameSession.h"
#include "engine/Paths.h"
#include "engine/testkit/RecordingCanvas.h"
#include "engine/testkit/TestSession.h"

#include <gtest/gtest.h>

TEST(GameSessionTest, ProjectSettingIsCopiedBesideTheExecutable)
{
	FString Copied;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Copied, FPaths::ExecutableDir() + u"Config/DefaultGame.ini"));
	FString Setting, Path;
	ASSERT_TRUE(Copied.TrimStartAndEnd().Split(u"=", &Setting, &Path));
	EXPECT_TRUE(FGameSession::ReadGameModeSetting(u"/Script/Other.Fallback").Equals(Path));
	EXPECT_TRUE(Path.StartsWith(u"/Script/"));
}

TEST(GameSessionTest, StartsTheModeThenItsControllerAndHudAndStopsInOrder)
{
	EngineTestLifecycle().clear();
	{
		FGameSession Session;
		EXPECT_FALSE(Session.Start(u"/Script/EngineTests.NoSuchMode"));
		EXPECT_FALSE(Session.IsRunning());
		ASSERT_TRUE(Session.Start(EngineTestGameModePath));
		EXPECT_NE(Cast<AEngineTestController>(Session.GetController()), nullptr);
		EXPECT_NE(Cast<AEngineTestHUD>(Session.GetHUD()), nullptr);
		EXPECT_EQ(Session.GetHUD()->GetOwningPlayerController(), Session.GetController());
		EXPECT_EQ(Session.GetController()->GetHUD(), Session.GetHUD());
		EXPECT_EQ(Session.GetHUD()->GetWorld(), &Session.GetWorld());
		EXPECT_EQ(Session.GetWorld().GetGameViewport(), &Session.GetViewport());
		Session.Stop(EEndPlayReason::Quit);
		EXPECT_FALSE(Session.IsRunning());
	}
	const std::vector<std::string> Expected = {"GameMode.Constructed", "Controller.BeginPlay", "HUD.BeginPlay",
		"HUD.EndPlay", "Controller.EndPlay", "HUD.Destroyed", "Controller.Destroyed"};
	EXPECT_EQ(EngineTestLifecycle(), Expected);
}

TEST(GameSessionTest, CanvasExistsOnlyDuringDrawAndQuitGameEndsAfterTheFrame)
{
	FGameSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	AEngineTestHUD* HUD = Cast<AEngineTestHUD>(Session.GetHUD());
	HUD->QuitAfterTicks = 2;
	HUD->DrawHUD(); // outside drawing: nothing
	EXPECT_EQ(HUD->Draws, 0);

	FRecordingCanvas Recording;
	Session.Tick(0.25f);
	Session.Draw(Recording, 320, 200);
	EXPECT_EQ(HUD->Canvas, nullptr);
	ASSERT_EQ(Recording.Num(), 1);
	EXPECT_FLOAT_EQ(Recording.RectCalls()[0].W, 320.f);
	EXPECT_FALSE(Session.IsQuitRequested());
	Session.Tick(0.25f);
	EXPECT_TRUE(Session.IsQuitRequested());
	EXPECT_DOUBLE_EQ(HUD->TickedSeconds, 0.5);
}

TEST(GameSessionTest, HighDpiCanvasIsDrawablePixelsAndTheViewportWindowPoints)
{
	// A 1280 x 720 point window whose drawable is 2560 x 1440 pixels.
	FTestSession Test;
	ASSERT_TRUE(Test.Start(EngineTestGameModePath));
	Test.SetCanvasSize(2560, 1440);
	Test.SetViewportSize(1280, 720);
	Test.Draw();
	const AEngineTestHUD* HUD = Test.GetHUDAs<AEngineTestHUD>();
	EXPECT_DOUBLE_EQ(HUD->SeenRenderTarget.X, 2560.0);
	EXPECT_DOUBLE_EQ(HUD->SeenRenderTarget.Y, 1440.0);
	EXPECT_DOUBLE_EQ(HUD->SeenViewport.X, 1280.0);
	EXPECT_DOUBLE_EQ(HUD->SeenViewport.Y, 720.0);
	EXPECT_FLOAT_EQ(HUD->SeenDpiScale, 1.f);
	EXPECT_EQ(HUD->SeenTransforms, 1);
	// So the game's mapping p x RenderTarget / Viewport takes the mouse at (100, 50) to (200, 100).
	EXPECT_DOUBLE_EQ(100.0 * HUD->SeenRenderTarget.X / HUD->SeenViewport.X, 200.0);
	EXPECT_DOUBLE_EQ(50.0 * HUD->SeenRenderTarget.Y / HUD->SeenViewport.Y, 100.0);
}
