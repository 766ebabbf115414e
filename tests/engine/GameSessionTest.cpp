// FGameSession: the game mode of the project setting, spawn and lifecycle order, the
// canvas during DrawHUD only, and QuitGame.
#include "EngineTestGame.h"

#include "engine/App.h"
#include "engine/FileHelper.h"
#include "engine/GameSession.h"
#include "engine/Paths.h"
#include "engine/testkit/RecordingCanvas.h"
#include "engine/testkit/TestFixtures.h"
#include "engine/testkit/TestSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace
{
// An environment variable set (or removed) while it lives.
class FScopedEnv
{
public:
	FScopedEnv(const char* InName, const char* Value)
		: Name(InName)
	{
		// The old value is copied into a string before the change, because setenv or unsetenv may
		// invalidate the pointer getenv returned.
		if (const char* Old = std::getenv(Name))
		{
			Previous = Old;
			bHadValue = true;
		}
		// A null Value removes the variable; an empty string would set it to empty.
		Value ? setenv(Name, Value, 1) : unsetenv(Name);
	}
	~FScopedEnv() { bHadValue ? setenv(Name, Previous.c_str(), 1) : unsetenv(Name); }

private:
	// Not copied, and used again in the destructor, so the name must outlive the object; the
	// callers pass literals.
	const char* Name;
	std::string Previous;
	// Tells a variable that was set but empty from one that was absent, so the destructor restores
	// the right one of the two.
	bool bHadValue = false;
};
}

// The project's name, its saved folder and the game mode to start all come from the
// project setting copied beside the executable, not from the engine's code.
TEST(GameSessionTest, TheProjectSettingNamesTheProjectItsFoldersAndItsGameMode)
{
	FString Copied;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Copied, FPaths::ExecutableDir() + u"Config/DefaultGame.ini"));
	TArray<FString> Lines;
	Copied.ParseIntoArrayLines(Lines);
	FString Name, GameMode;
	for (const FString& Line : Lines)
	{
		FString Key, Value;
		ASSERT_TRUE(Line.Split(u"=", &Key, &Value)) << Line.ToUtf8();
		if (Key.Equals(u"ProjectName"))
		{
			Name = Value;
		}
		else if (Key.Equals(u"GlobalDefaultGameMode"))
		{
			GameMode = Value;
		}
	}
	ASSERT_FALSE(Name.IsEmpty());
	EXPECT_TRUE(FApp::GetProjectName().Equals(Name));
	EXPECT_TRUE(FApp::GetProjectSetting(u"projectname").Equals(Name)) << "keys ignore case";
	EXPECT_TRUE(FApp::GetProjectSetting(u"NoSuchKey").IsEmpty());
	EXPECT_TRUE(FGameSession::ReadGameModeSetting(u"/Script/Other.Fallback").Equals(GameMode));
	EXPECT_TRUE(GameMode.StartsWith(u"/Script/"));

	FScopedCommandLine NoSavedDir(u"");
	{
		FScopedEnv Xdg("XDG_DATA_HOME", "/data");
		EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(u"/data/" + Name + u"/Saved/"));
	}
	FScopedEnv NoXdg("XDG_DATA_HOME", nullptr);
	FScopedEnv Home("HOME", "/home/player");
	EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(u"/home/player/.local/share/" + Name + u"/Saved/"));
}

// Without $HOME the folders are under the user's home as the password database names
// it: never under a folder any user may write into first (a planted sign-in file there
// would send this player's saves to another account).
TEST(GameSessionTest, WithoutHomeTheFoldersAreUnderThePasswordDatabasesHome)
{
	const passwd* Entry = getpwuid(getuid());
	ASSERT_NE(Entry, nullptr);
	ASSERT_NE(Entry->pw_dir, nullptr);
	const FString Home = FString::FromUtf8(Entry->pw_dir);
	const FString Name = FApp::GetProjectName();
	FScopedCommandLine NoOptions(u"");
	FScopedEnv NoData("XDG_DATA_HOME", nullptr);
	FScopedEnv NoConfig("XDG_CONFIG_HOME", nullptr);
	for (const char* Value : {static_cast<const char*>(nullptr), ""})
	{
		SCOPED_TRACE(Value ? "HOME empty" : "HOME unset");
		FScopedEnv NoHome("HOME", Value);
		EXPECT_EQ(FPaths::ProjectSavedDir().ToUtf8(), (Home + u"/.local/share/" + Name + u"/Saved/").ToUtf8());
		EXPECT_EQ(FPaths::UserConfigDir().ToUtf8(), (Home + u"/.config/" + Name + u"/").ToUtf8());
	}
}

TEST(GameSessionTest, StartsTheModeThenItsControllerAndHudAndStopsInOrder)
{
	// The log is shared with other tests, so entries left by an earlier one would break the exact
	// comparison at the end.
	EngineTestLifecycle().clear();
	{
		FGameSession Session;
		// A failed start must leave the session stopped yet usable: the same object starts
		// properly two lines on, and the failure may add nothing to the log.
		EXPECT_FALSE(Session.Start(u"/Script/EngineTests.NoSuchMode"));
		EXPECT_FALSE(Session.IsRunning());
		ASSERT_TRUE(Session.Start(EngineTestGameModePath));
		ASSERT_NE(Cast<AEngineTestController>(Session.GetController()), nullptr);
		ASSERT_NE(Cast<AEngineTestHUD>(Session.GetHUD()), nullptr);
		EXPECT_EQ(Session.GetHUD()->GetOwningPlayerController(), Session.GetController());
		EXPECT_EQ(Session.GetController()->GetHUD(), Session.GetHUD());
		EXPECT_EQ(Session.GetHUD()->GetWorld(), &Session.GetWorld());
		EXPECT_EQ(Session.GetWorld().GetGameViewport(), &Session.GetViewport());
		Session.Stop(EEndPlayReason::Quit);
		EXPECT_FALSE(Session.IsRunning());
	}
	// Compared after the session is gone, so the log is complete. Play begins with the controller
	// and ends with the HUD, and both EndPlay calls come before either actor is destroyed.
	const std::vector<std::string> Expected = {"GameMode.Constructed", "Controller.BeginPlay", "HUD.BeginPlay",
		"HUD.EndPlay", "Controller.EndPlay", "HUD.Destroyed", "Controller.Destroyed"};
	EXPECT_EQ(EngineTestLifecycle(), Expected);
}

TEST(GameSessionTest, CanvasExistsOnlyDuringDrawAndQuitGameEndsAfterTheFrame)
{
	FGameSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	AEngineTestHUD* HUD = Cast<AEngineTestHUD>(Session.GetHUD());
	ASSERT_NE(HUD, nullptr);
	// The first Tick must leave the quit request unset and the second must raise it.
	HUD->QuitAfterTicks = 2;
	HUD->DrawHUD(); // outside drawing: nothing
	EXPECT_EQ(HUD->Draws, 0);

	FRecordingCanvas Recording;
	Session.Tick(0.25f);
	Session.Draw(Recording, 320, 200);
	EXPECT_EQ(HUD->Canvas, nullptr);
	ASSERT_EQ(Recording.Num(), 1);
	// The one recorded rectangle is as wide as the size passed to Draw, so the HUD saw this
	// canvas.
	EXPECT_FLOAT_EQ(Recording.RectCalls()[0].W, 320.f);
	EXPECT_FALSE(Session.IsQuitRequested());
	Session.Tick(0.25f);
	EXPECT_TRUE(Session.IsQuitRequested());
	// 0.25 + 0.25 is exact in binary, so the sum carries no rounding.
	EXPECT_DOUBLE_EQ(HUD->TickedSeconds, 0.5);
}

TEST(GameSessionTest, HighDpiCanvasIsDrawablePixelsAndTheViewportWindowPoints)
{
	// A 1280 x 720 point window whose drawable is 2560 x 1440 pixels.
	FTestSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	// The two sizes differ by a factor of two, so swapping canvas and viewport anywhere on the way
	// to the HUD would fail the checks below.
	Session.SetCanvasSize(2560, 1440);
	Session.SetViewportSize(1280, 720);
	Session.Draw();
	const AEngineTestHUD* HUD = Session.GetHUDAs<AEngineTestHUD>();
	ASSERT_NE(HUD, nullptr);
	EXPECT_DOUBLE_EQ(HUD->SeenRenderTarget.X, 2560.0);
	EXPECT_DOUBLE_EQ(HUD->SeenRenderTarget.Y, 1440.0);
	EXPECT_DOUBLE_EQ(HUD->SeenViewport.X, 1280.0);
	EXPECT_DOUBLE_EQ(HUD->SeenViewport.Y, 720.0);
	// The scale stays 1 although 2560 / 1280 = 2: the ratio shows in the two sizes alone.
	EXPECT_FLOAT_EQ(HUD->SeenDpiScale, 1.f);
	EXPECT_EQ(HUD->SeenTransforms, 1);
	// So the game's mapping p x RenderTarget / Viewport takes the mouse at (100, 50) to (200, 100).
	EXPECT_DOUBLE_EQ(100.0 * HUD->SeenRenderTarget.X / HUD->SeenViewport.X, 200.0);
	EXPECT_DOUBLE_EQ(50.0 * HUD->SeenRenderTarget.Y / HUD->SeenViewport.Y, 100.0);
}
