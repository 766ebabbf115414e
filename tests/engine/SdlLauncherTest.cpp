// The windowed launcher end to end on SDL's dummy video driver (no display needed): the
// frame loop runs the game until QuitGame or SDL's quit event (a window close, SIGINT or
// SIGTERM), then EndPlay, destruction and exit status 0. The dummy driver has no
// graphics device, so the frames go through the software renderer.
#include "EngineTestGame.h"

#include "engine/sdl/Launcher.h"
#include "engine/testkit/TestFixtures.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct FRun
{
	int32 Ticks = 0;
	int32 Draws = 0;
	FVector2D Viewport;
	FVector2D RenderTarget;
	int32 Status = -1;
};

FRun& LastRun()
{
	static FRun Run;
	return Run;
}

int RunTestGame(void (*OnTick)(AEngineTestHUD&))
{
	FScopedCommandLine Restore(u"");
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
	AEngineTestHUD::OnTick = OnTick;
	FWindowedGameOptions Options;
	Options.Title = u"Engine test";
	Options.GameMode = EngineTestGameModePath;
	Options.Width = 320;
	Options.Height = 200;
	char Program[] = "engine-test";
	char* Argv[] = {Program, nullptr};
	EngineTestLifecycle().clear();
	const int Status = RunWindowedGame(1, Argv, Options);
	AEngineTestHUD::OnTick = nullptr;
	SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
	return Status;
}

void Remember(AEngineTestHUD& HUD)
{
	LastRun().Ticks = HUD.Ticks;
	LastRun().Draws = HUD.Draws;
	LastRun().Viewport = HUD.SeenViewport;
	LastRun().RenderTarget = HUD.SeenRenderTarget;
}
}

TEST(SdlLauncherTest, QuitGameEndsTheLoopAfterTheFrameThenEndPlayAndExitZero)
{
	const int Status = RunTestGame([](AEngineTestHUD& HUD) {
		Remember(HUD);
		if (HUD.Ticks == 5)
		{
			UGameplayStatics::QuitGame(&HUD, HUD.GetOwningPlayerController(), EQuitPreference::Quit, false);
		}
	});
	EXPECT_EQ(Status, 0);
	EXPECT_EQ(LastRun().Ticks, 5);
	// One draw a frame after the warm-up draw that comes with the start (before any tick).
	EXPECT_EQ(LastRun().Draws, 5);             // at the fifth tick
	EXPECT_EQ(AEngineTestHUD::DrawsAtEndPlay, 6); // the frame of the quit still drew
	EXPECT_DOUBLE_EQ(LastRun().Viewport.X, 320.0);
	EXPECT_DOUBLE_EQ(LastRun().RenderTarget.Y, 200.0);
	const std::vector<std::string>& Log = EngineTestLifecycle();
	const auto EndPlay = std::find(Log.begin(), Log.end(), "HUD.EndPlay");
	const auto Destroyed = std::find(Log.begin(), Log.end(), "HUD.Destroyed");
	ASSERT_NE(EndPlay, Log.end());
	EXPECT_LT(EndPlay, Destroyed);
}

TEST(SdlLauncherTest, SdlQuitEventTakesTheSamePath)
{
	const int Status = RunTestGame([](AEngineTestHUD& HUD) {
		Remember(HUD);
		if (HUD.Ticks == 3)
		{
			SDL_Event Quit{};
			Quit.type = SDL_QUIT; // what a window close, SIGINT and SIGTERM become
			SDL_PushEvent(&Quit);
		}
	});
	EXPECT_EQ(Status, 0);
	EXPECT_EQ(LastRun().Ticks, 4); // the event is read at the start of the next frame, which still runs
	const std::vector<std::string>& Log = EngineTestLifecycle();
	EXPECT_NE(std::find(Log.begin(), Log.end(), "HUD.EndPlay"), Log.end());
	EXPECT_NE(std::find(Log.begin(), Log.end(), "Controller.Destroyed"), Log.end());
}

TEST(SdlLauncherTest, UnknownGameModeFailsWithStatusOne)
{
	FScopedCommandLine Restore(u"");
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
	FWindowedGameOptions Options;
	Options.GameMode = u"/Script/EngineTests.NoSuchMode";
	char Program[] = "engine-test";
	char* Argv[] = {Program, nullptr};
	EXPECT_EQ(RunWindowedGame(1, Argv, Options), 1);
	SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}
