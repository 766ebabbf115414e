// The windowed launcher end to end on SDL's dummy video driver (no display needed): the
// frame loop runs the game until QuitGame or SDL's quit event (a window close, SIGINT or
// SIGTERM), then EndPlay, destruction and exit status 0. The dummy driver has no
// graphics device, so the frames go through the software renderer.
#include "EngineTestGame.h"

#include "engine/FileHelper.h"
#include "engine/sdl/Launcher.h"
#include "engine/testkit/TestFixtures.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// The dummy driver's one display is 1024 x 768.
int RunTestGame(void (*OnTick)(AEngineTestHUD&), std::vector<std::string> Args = {},
	FWindowSize Wanted = FWindowSize{320, 200})
{
	FScopedCommandLine Restore(u"");
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
	AEngineTestHUD::OnTick = OnTick;
	FWindowedGameOptions Options;
	Options.Title = u"Engine test";
	Options.GameMode = EngineTestGameModePath;
	Options.Width = Wanted.Width;
	Options.Height = Wanted.Height;
	Options.Version = u"9.8.7";
	Options.GameOptions = {{u"GameOption=", u"X", u"read by the game"}};
	Args.insert(Args.begin(), "engine-test");
	std::vector<char*> Argv;
	for (std::string& Arg : Args)
	{
		Argv.push_back(Arg.data());
	}
	Argv.push_back(nullptr);
	EngineTestLifecycle().clear();
	const int Status = RunWindowedGame(int(Args.size()), Argv.data(), Options);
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

void QuitAtOnce(AEngineTestHUD& HUD)
{
	Remember(HUD);
	UGameplayStatics::QuitGame(&HUD, HUD.GetOwningPlayerController(), EQuitPreference::Quit, false);
}

bool Started()
{
	const std::vector<std::string>& Log = EngineTestLifecycle();
	return std::find(Log.begin(), Log.end(), "HUD.BeginPlay") != Log.end();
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

TEST(SdlLauncherTest, TheWindowIsTheWantedSizeWhenItFitsElseTheUsableArea)
{
	struct FCase
	{
		const char* Name;
		FWindowSize Wanted, Usable, Expected;
	} Cases[] = {
		{"fits", {1280, 720}, {1920, 1050}, {1280, 720}},
		{"fits exactly", {1280, 720}, {1280, 720}, {1280, 720}},
		{"a portrait phone", {1280, 720}, {390, 844}, {390, 844}},
		{"too narrow only", {1280, 720}, {1024, 768}, {1024, 768}},
		{"too low only", {1280, 720}, {1366, 700}, {1366, 700}},
		{"unknown area", {1280, 720}, {0, 0}, {1280, 720}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FWindowSize Got = FitWindowSize(Case.Wanted, Case.Usable);
		EXPECT_EQ(Got.Width, Case.Expected.Width);
		EXPECT_EQ(Got.Height, Case.Expected.Height);
	}

	EXPECT_EQ(RunTestGame(QuitAtOnce, {}, FWindowSize{1280, 720}), 0);
	EXPECT_DOUBLE_EQ(LastRun().Viewport.X, 1024.0);
	EXPECT_DOUBLE_EQ(LastRun().Viewport.Y, 768.0);
}

// An unknown option, --help and --version all answer before the game is started (and so
// before anything of it is read or written).
TEST(SdlLauncherTest, TheCommandLineIsAnsweredBeforeTheGameStarts)
{
	struct FCase
	{
		const char* Name;
		std::vector<std::string> Args;
		int Status;
		const char* Out;
		const char* Err;
	} Cases[] = {
		{"a mistyped option", {"-SavedDir=/s", "-SaveDir=/x"}, 2, "", "unknown option -SaveDir=/x"},
		{"inside a word", {"-MySavedDir=/x"}, 2, "", "unknown option -MySavedDir=/x"},
		{"help", {"--help"}, 0, "-SavedDir=DIR", ""},
		{"help lists the game's options", {"-help"}, 0, "-GameOption=X", ""},
		{"help names the default saved folder", {"--help"}, 0, "/Saved/", ""},
		{"version", {"--version"}, 0, "Engine test 9.8.7", ""},
		{"an unknown option wins over help", {"--help", "-x"}, 2, "", "unknown option -x"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		const int Status = RunTestGame(QuitAtOnce, Case.Args);
		const std::string Out = testing::internal::GetCapturedStdout();
		const std::string Err = testing::internal::GetCapturedStderr();
		EXPECT_EQ(Status, Case.Status);
		EXPECT_FALSE(Started());
		EXPECT_NE(Out.find(Case.Out), std::string::npos) << Out;
		EXPECT_NE(Err.find(Case.Err), std::string::npos) << Err;
		if (Case.Status == 0)
		{
			EXPECT_EQ(Err, "");
		}
	}
}

// A content folder that is missing or holds no file is named once on standard error;
// the game still runs.
TEST(SdlLauncherTest, AContentFolderWithoutFilesIsNamedOnceAtStart)
{
	FScopedTemporaryFolder Content("fuzzle-content-");
	const std::string Dir = Content.GetPath().ToUtf8();
	ASSERT_TRUE(IFileManager::Get().MakeDirectory(Content.GetPath() + u"Art/Empty"));
	struct FCase
	{
		const char* Name;
		std::string Folder;
		bool bNamed;
	} Cases[] = {
		{"missing", Dir + "missing/", true},
		{"only empty folders", Dir, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		testing::internal::CaptureStderr();
		EXPECT_EQ(RunTestGame(QuitAtOnce, {"-ContentDir=" + Case.Folder}), 0);
		const std::string Err = testing::internal::GetCapturedStderr();
		EXPECT_TRUE(Started());
		EXPECT_EQ(Err, "No content in " + Case.Folder + " (the folder is missing or empty): the game runs without its art\n");
	}
	ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", Content.GetPath() + u"Art/Empty/Picture.png"));
	testing::internal::CaptureStderr();
	EXPECT_EQ(RunTestGame(QuitAtOnce, {"-ContentDir=" + Dir}), 0);
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
