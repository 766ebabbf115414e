// The test kit itself: the recording canvas, the headless session driver, the fixtures
// the snapshot script, and the config-folder, browser and HTTP helpers.
#include "EngineTestGame.h"

#include "engine/CommandLine.h"
#include "engine/DateTime.h"
#include "engine/FileHelper.h"
#include "engine/Http.h"
#include "engine/ImageWrapper.h"
#include "engine/MathTypes.h"
#include "engine/Paths.h"
#include "engine/PlatformProcess.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/testkit/RecordingCanvas.h"
#include "engine/testkit/SnapshotScript.h"
#include "engine/testkit/TestFixtures.h"
#include "engine/testkit/TestSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Makes a rectangle, a texture and a rectangle call, in that order. Nearly all the numbers differ,
// so an argument recorded in the wrong place shows up in the checks.
class FDrawingHud : public AHUD
{
public:
	TObjectPtr<UTexture2D> Texture;
	void DrawHUD() override
	{
		DrawRect(FLinearColor(1, 0, 0, 0.5f), 1, 2, 3, 4);
		// The negative texture width asks for a mirrored image, and the recording has to keep its
		// sign.
		DrawTexture(Texture.get(), 5, 6, 7, 8, 0.25f, 0.5f, -0.25f, 0.5f, FLinearColor(0, 1, 0, 1), BLEND_Translucent,
			1.f, false, 45.f, FVector2D(0.5, 0.5));
		DrawRect(FLinearColor(0, 0, 1, 1), 9, 10, 11, 12);
	}
};

// Decodes the whole file on each call. A file that cannot be decoded gives a default pixel, and
// OutWidth is then left untouched, so callers should check the pixel along with the width.
FPixelRgba PngPixel(const FString& Path, int32 X, int32 Y, int32* OutWidth = nullptr)
{
	TArray<uint8> Raw;
	int32 Width = 0;
	int32 Height = 0;
	if (!DecodeImageFile(Path, ERGBFormat::RGBA, Raw, Width, Height))
	{
		return FPixelRgba{};
	}
	// A pixel outside the decoded image reads as nothing.
	if (X < 0 || Y < 0 || X >= Width || Y >= Height)
	{
		return FPixelRgba{};
	}
	if (OutWidth)
	{
		*OutWidth = Width;
	}
	// Rows are packed with four bytes per pixel. In a 40-pixel-wide image, pixel (5, 6) starts at
	// (6 * 40 + 5) * 4 = 980. Widening to size_t first keeps the product from overflowing int32.
	const uint8* P = Raw.GetData() + (size_t(Y) * size_t(Width) + size_t(X)) * 4;
	return FPixelRgba{P[0], P[1], P[2], P[3]};
}
}

TEST(FRecordingCanvasTest, KeepsEveryCallWithItsArgumentsInOrder)
{
	const uint8 Pixels[4] = {1, 2, 3, 4};
	FDrawingHud HUD;
	HUD.Texture = UTexture2D::CreateTransient(1, 1, PF_R8G8B8A8, u"Glyphs", Pixels);
	FRecordingCanvas Recording;
	UCanvas Canvas;
	// The canvas passes its draw calls to the sink, so HUD code runs unchanged and nothing is
	// rendered.
	Canvas.Sink = &Recording;
	HUD.Canvas = &Canvas;
	HUD.DrawHUD();

	ASSERT_EQ(Recording.Num(), 3);
	EXPECT_EQ(Recording.GetCalls()[1].Kind, FCanvasDrawCall::EKind::Texture);
	const TArray<FCanvasTextureCall> Glyphs = Recording.TextureCallsOf(u"Glyphs");
	// An ASSERT, because the next line takes element 0.
	ASSERT_EQ(Glyphs.Num(), 1);
	const FCanvasTextureCall& T = Glyphs[0];
	EXPECT_EQ(T.Texture, HUD.Texture.get());
	EXPECT_FLOAT_EQ(T.X, 5.f);
	EXPECT_FLOAT_EQ(T.H, 8.f);
	EXPECT_FLOAT_EQ(T.U, 0.25f);
	EXPECT_FLOAT_EQ(T.UW, -0.25f);
	EXPECT_FLOAT_EQ(T.VH, 0.5f);
	EXPECT_TRUE(T.Tint.Equals(FLinearColor(0, 1, 0, 1)));
	EXPECT_FLOAT_EQ(T.Rotation, 45.f);
	EXPECT_DOUBLE_EQ(T.RotPivot.X, 0.5);
	EXPECT_TRUE(Recording.TextureCallsOf(u"glyphs").IsEmpty()); // names match exactly
	EXPECT_EQ(Recording.FindTextureCall(u"Glyphs"), 1);
	// The search starts at the given index. The only matching call is at index 1, so starting from
	// 2 finds nothing.
	EXPECT_EQ(Recording.FindTextureCall(u"Glyphs", 2), -1);

	// Only the third call is opaque blue; its Y of 10 confirms that the right rectangle was
	// picked.
	const TArray<FCanvasRectCall> Blue = Recording.RectsOfColor(FLinearColor(0, 0, 1, 1));
	ASSERT_EQ(Blue.Num(), 1);
	EXPECT_FLOAT_EQ(Blue[0].Y, 10.f);
	EXPECT_EQ(Recording.RectCalls().Num(), 2);
	EXPECT_TRUE(Recording.Describe().Contains(u"DrawTexture Glyphs"));

	// The name stays with the call after the texture is gone.
	HUD.Texture.reset();
	EXPECT_EQ(Recording.TextureCallsOf(u"Glyphs").Num(), 1);
	Recording.Clear();
	EXPECT_EQ(Recording.Num(), 0);
}

TEST(FTestSessionTest, DrivesTheControllerHooksAndTheWorldsInputState)
{
	FTestSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	AEngineTestController* Controller = Cast<AEngineTestController>(Session.GetController());
	ASSERT_NE(Controller, nullptr);
	Session.SetCanvasSize(200, 100);
	// Click sends a press and a release, which become the first two entries in Keys.
	Session.Click(40, 30);
	Session.KeyRepeat(EKeys::BackSpace);
	// Letters are typed by key, so "A" and "b" arrive as the keys A and B and their case is not
	// kept.
	ASSERT_TRUE(Session.TypeText(u"Ab 1"));
	EXPECT_FALSE(Session.TypeText(u"a!")); // "!" has no key: nothing typed
	// The last argument identifies the finger, and reaches the controller as Handle 2.
	Session.TouchBegin(5, 6, 2);
	Session.TouchMove(7, 8, 2);
	Session.TouchEnd(2);
	Session.MouseLeave();
	Session.KeyDown(EKeys::LeftShift);

	const auto& Keys = Controller->Keys;
	// Two entries come from the click, one from the repeat, eight from four typed characters and
	// one from LeftShift. Touches go to their own list. Had the refused "a!" pressed its "a"
	// before failing, there would be more than 12.
	ASSERT_EQ(Keys.size(), 12u);
	EXPECT_EQ(Keys[0].Key, "LeftMouseButton");
	EXPECT_EQ(Keys[0].Type, IE_Pressed);
	EXPECT_TRUE(Keys[0].bLeftDown);
	EXPECT_FLOAT_EQ(Keys[0].X, 40.f);
	EXPECT_EQ(Keys[1].Type, IE_Released);
	EXPECT_FALSE(Keys[1].bLeftDown);
	EXPECT_EQ(Keys[2].Type, IE_Repeat);
	const char* Typed[] = {"A", "B", "SpaceBar", "One"};
	for (int I = 0; I < 4; ++I)
	{
		// Typed keys start at index 3 and take two entries each: for I = 2, the space bar, the
		// press is at 7 and the release at 8.
		EXPECT_EQ(Keys[3 + 2 * I].Key, Typed[I]);
		EXPECT_EQ(Keys[3 + 2 * I].Type, IE_Pressed);
		EXPECT_EQ(Keys[4 + 2 * I].Type, IE_Released);
	}
	// The mouse left before this key went down, so there is no position to report with it.
	EXPECT_FALSE(Keys[11].bHasPosition);
	// LeftShift was never released, so the input state must still hold it.
	EXPECT_TRUE(Session.GetController()->IsInputKeyDown(EKeys::LeftShift));
	ASSERT_EQ(Controller->Touches.size(), 3u);
	EXPECT_EQ(Controller->Touches[2].Type, ETouchType::Ended);
	// TouchEnd is given no coordinates; the position is the one from the last TouchMove.
	EXPECT_DOUBLE_EQ(Controller->Touches[2].Location.X, 7.0); // where the finger was lifted
	EXPECT_EQ(Controller->Touches[2].Handle, 2u);

	FVector2D Viewport;
	Session.GetSession().GetViewport().GetViewportSize(Viewport);
	// Setting the canvas size sets the size the viewport reports as well.
	EXPECT_DOUBLE_EQ(Viewport.X, 200.0);
	Session.SetViewportSize(100, 50);
	Session.GetSession().GetViewport().GetViewportSize(Viewport);
	EXPECT_DOUBLE_EQ(Viewport.Y, 50.0);
}

TEST(FTestSessionTest, FramesTickAndDrawIntoTheRecordingOrAnImage)
{
	FTestSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	AEngineTestHUD* HUD = Session.GetHUDAs<AEngineTestHUD>();
	ASSERT_NE(HUD, nullptr);
	Session.SetCanvasSize(64, 32);
	Session.MoveMouse(10, 12);
	// Runs three rounds of one tick and one draw, each with a step of 0.5 seconds.
	Session.Frame(0.5f, 3);
	EXPECT_EQ(HUD->Ticks, 3);
	EXPECT_EQ(HUD->Draws, 3);
	ASSERT_EQ(Session.GetRecording().Num(), 2); // the last frame only
	// The HUD draws its marker at the mouse, so its X shows that MoveMouse reached the game before
	// the frame was drawn.
	EXPECT_FLOAT_EQ(Session.GetRecording().RectsOfColor(AEngineTestHUD::Marker)[0].X, 10.f);
	// Tick advances the game without drawing, so Ticks moves on here while Draws stays at 3.
	Session.Tick(1.f, 2);
	EXPECT_EQ(HUD->Draws, 3);

	// Starts at a different size on purpose: Render has to resize the image to the 64 x 32 canvas.
	FHeadlessRenderer Image(8, 8);
	Session.Render(Image);
	EXPECT_EQ(Image.GetWidth(), 64);
	// One pixel in from the mouse at (10, 12), so inside the marker and away from its edge.
	EXPECT_EQ(Image.GetPixel(11, 13), (FPixelRgba{255, 0, 0, 255}));
	// This pixel lies outside the marker. The expected byte comes from the renderer's own sRGB
	// encoder, since a linear 0.2 is not stored as 0.2 * 255.
	EXPECT_EQ(Image.GetPixel(30, 20).R, FLinearColor::EncodeSrgbChannel(0.2f));
}

TEST(FScopedClockAndRandomTest, PinsTheClockAndScriptsDrawsThenRestores)
{
	{
		FScopedClockAndRandom Fixed(1700000000.5);
		// A tick is 100 nanoseconds, so 1700000000.5 seconds is 17000000005000000 ticks after the
		// Unix epoch.
		EXPECT_EQ(FDateTime::UtcNow().GetTicks(), FDateTime::UnixEpochTicks + 17000000005000000);
		Fixed.Advance(59.5);
		EXPECT_DOUBLE_EQ(Fixed.GetUnixTime(), 1700000060.0);
		Fixed.ScriptRandom({5, 32767});
		EXPECT_EQ(FMath::Rand(), 5);
		EXPECT_EQ(FMath::Rand(), 32767);
		EXPECT_EQ(FMath::Rand(), 32767); // the last value again
		// Draws that repeat the last value are counted too: two scripted values, three draws.
		EXPECT_EQ(Fixed.RandomDraws(), 3);
	}
	// Real time again (well after 2024), and the C generator.
	EXPECT_GT(FDateTime::UtcNow().GetTicks(), FDateTime(2024, 1, 1).GetTicks());
	std::srand(7);
	const int32 Expected = std::rand();
	// Seeding again with 7 makes the C generator repeat its sequence, so Rand must return the
	// number just taken from std::rand. Any other draw in between would break the match.
	std::srand(7);
	EXPECT_EQ(FMath::Rand(), Expected);
}

TEST(FScopedSavedFolderTest, PointsTheSavedDirAtAFreshFolderAndCleansUp)
{
	// Starts with a SavedDir of its own, so that the test can see it replaced inside the scope and
	// put back after it.
	FScopedCommandLine Line(u"-SavedDir=/nonexistent/ -Other=1");
	FString Folder;
	{
		FScopedSavedFolder Saved;
		// Copied, because the path is needed after the fixture has gone.
		Folder = Saved.GetPath();
		EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(Folder));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", Saved.File(u"FuzzleSave.txt")));
		FString Value;
		// Only the folder option may change; the other options stay readable.
		EXPECT_TRUE(FParse::Value(FCommandLine::Get(), u"-Other=", Value));
	}
	EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(u"/nonexistent/"));
	EXPECT_FALSE(IFileManager::Get().FileExists(Folder + u"FuzzleSave.txt"));
}

TEST(FSnapshotScriptTest, ParsesEveryCommand)
{
	// Besides the commands, the text holds a comment, a blank line, a CR LF ending and an indented
	// line, all of which the parser has to accept.
	const FString Text = u"# a comment\n"
						 u"size 640x360\n"
						 u"\n"
						 u"tick 0.5 3\r\n"
						 u"wait 1\n"
						 u"mouse 10 20.5\n"
						 u"press\n"
						 u"release\n"
						 u"click 1 2\n"
						 u"key F1\n"
						 u"keydown Escape\n"
						 u"keyup Escape\n"
						 u"repeat BackSpace\n"
						 u"type Mochi 2\n"
						 u"touch-begin 3 4\n"
						 u"touch-move 5 6\n"
						 u"touch-end\n"
						 u"clock 1700000000\n"
						 u"advance-clock 3600\n"
						 u"random 0 16383 32767\n"
						 u"random off\n"
						 u"mouse-leave\n"
						 u"  shot title-1280\n";
	FSnapshotScript Script;
	FString Error;
	ASSERT_TRUE(FSnapshotScript::Parse(Text, Script, Error)) << Error.ToUtf8();
	using EType = FSnapshotCommand::EType;
	// The 23 lines give 21 commands, as the comment and the blank line give none. "wait" has no
	// type of its own: it becomes a Tick, which is why Tick stands here twice.
	const EType Types[] = {EType::Size, EType::Tick, EType::Tick, EType::Mouse, EType::Press, EType::Release,
		EType::Click, EType::Key, EType::KeyDown, EType::KeyUp, EType::Repeat, EType::Type, EType::TouchBegin,
		EType::TouchMove, EType::TouchEnd, EType::Clock, EType::AdvanceClock, EType::Random, EType::RandomOff,
		EType::MouseLeave, EType::Shot};
	ASSERT_EQ(Script.Commands.Num(), int32(std::size(Types)));
	for (int32 I = 0; I < Script.Commands.Num(); ++I)
	{
		SCOPED_TRACE(I);
		EXPECT_EQ(Script.Commands[I].Type, Types[I]);
	}
	const auto& C = Script.Commands;
	EXPECT_EQ(C[0].Width, 640);
	EXPECT_EQ(C[0].Height, 360);
	// Line numbers count from 1 and include comments and blank lines, so errors point at the line
	// as seen in an editor.
	EXPECT_EQ(C[1].Line, 4);
	EXPECT_DOUBLE_EQ(C[1].Seconds, 0.5);
	EXPECT_EQ(C[1].Count, 3);
	// A wait is turned into frames of 1/60 second, so "wait 1" becomes 60 of them.
	EXPECT_NEAR(C[2].Seconds, 1.0 / 60.0, 1e-12);
	EXPECT_EQ(C[2].Count, 60);
	EXPECT_DOUBLE_EQ(C[3].Y, 20.5);
	EXPECT_EQ(C[7].Key, EKeys::F1);
	// The rest of the line is one argument, with the space inside it kept.
	EXPECT_EQ(C[11].Text.ToUtf8(), "Mochi 2");
	EXPECT_EQ(C[17].Values, (std::vector<int32>{0, 16383, 32767}));
	EXPECT_EQ(C[20].Text.ToUtf8(), "title-1280");
}

TEST(FSnapshotScriptTest, RejectsBadLinesWithTheirNumber)
{
	// Numbers must use up their whole word, so "2px" is refused, and a frame count must be whole,
	// so "2.5" is too. A zero width fails like a missing one. Image names may hold no slash, which
	// keeps shots inside the output folder.
	struct FCase
	{
		const char16_t* Text;
		const char* Error;
	} Cases[] = {
		{u"tick 1\nfly 3", "line 2: unknown command \"fly\""},
		{u"size 1280", "line 1: size needs WIDTHxHEIGHT, e.g. 1280x720"},
		{u"size 0x720", "line 1: size needs WIDTHxHEIGHT, e.g. 1280x720"},
		{u"mouse 1", "line 1: mouse needs two numbers: x y"},
		{u"click 1 2px", "line 1: click needs two numbers: x y"},
		{u"tick -1", "line 1: tick needs a time step in seconds and an optional frame count"},
		{u"tick 0.1 2.5", "line 1: tick needs a time step in seconds and an optional frame count"},
		{u"wait", "line 1: wait needs a time in seconds"},
		{u"press now", "line 1: press takes no arguments"},
		{u"key", "line 1: key needs one key name, e.g. SpaceBar"},
		{u"type Hi!", "line 1: type takes letters, digits, spaces and - . ' only"},
		{u"random", "line 1: random needs at least one value (or \"off\")"},
		{u"random 1 -2", "line 1: random needs whole numbers from 0 (or \"off\")"},
		{u"\n\nshot ../escape", "line 3: shot needs one image name of letters, digits, - _ and ."},
		{u"shot a/b", "line 1: shot needs one image name of letters, digits, - _ and ."},
		{u"clock soon", "line 1: clock needs a number of seconds"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Error);
		FSnapshotScript Script;
		// Puts a command in first, so the count of 0 below proves that Parse empties the script on
		// failure. The first row also has a good line before the bad one, and that must not remain
		// either.
		Script.Commands.AddDefaulted();
		FString Error;
		EXPECT_FALSE(FSnapshotScript::Parse(Case.Text, Script, Error));
		EXPECT_EQ(Error.ToUtf8(), Case.Error);
		EXPECT_EQ(Script.Commands.Num(), 0);
	}
}

TEST(FSnapshotRunnerTest, RunsTheScriptAndWritesTheFramesItAsksFor)
{
	// The script's clock and random commands act on the whole process. This fixture puts both
	// back, so they do not leak into later tests.
	FScopedClockAndRandom Fixed;
	const FScopedTemporaryFolder Shots("fuzzle-shots-");
	const FString Out = Shots.GetPath();
	ASSERT_FALSE(Out.IsEmpty());
	FTestSession Session;
	ASSERT_TRUE(Session.Start(EngineTestGameModePath));
	AEngineTestHUD* HUD = Session.GetHUDAs<AEngineTestHUD>();
	ASSERT_NE(HUD, nullptr);
	FSnapshotScript Script;
	FString Error;
	ASSERT_TRUE(FSnapshotScript::Parse(u"size 40x30\n"
									   u"mouse 5 6\n"
									   u"shot first\n"
									   u"wait 0.5\n"
									   u"clock 1000\n"
									   u"advance-clock 2.5\n"
									   u"random 77\n"
									   u"size 20x10\n"
									   u"mouse 12 3\n"
									   u"shot last\n"
									   u"shot again\n",
					Script, Error));
	FSnapshotRunner Runner;
	ASSERT_TRUE(Runner.Run(Script, Session, Out, Error)) << Error.ToUtf8();
	// "wait 0.5" is 30 frames of 1/60 second, and nothing else in the script ticks.
	EXPECT_EQ(HUD->Ticks, 30);
	// "last" and "again" follow the final tick and share that one extra frame, which makes 30 + 1
	// draws and not 32.
	EXPECT_EQ(HUD->Draws, 31); // the last shot gets a frame without a tick
	// The clock was set to 1000 and moved on by 2.5 seconds: 1002.5 seconds is 10025000000 ticks.
	// Clock and random values stay in force after Run returns.
	EXPECT_EQ(FDateTime::UtcNow().GetTicks(), FDateTime::UnixEpochTicks + 10025000000);
	EXPECT_EQ(FMath::Rand(), 77);
	ASSERT_EQ(Runner.Written.Num(), 3);
	EXPECT_TRUE(Runner.Written[0].Equals(Out + u"first.png"));

	// "first" is the frame after it was asked for: 40 x 30, the marker at (5, 6).
	int32 Width = 0;
	// "size 20x10" comes later in the script, so a shot saved only at the end would have the wrong
	// width and marker.
	EXPECT_EQ(PngPixel(Out + u"first.png", 5, 6, &Width), (FPixelRgba{255, 0, 0, 255}));
	EXPECT_EQ(Width, 40);
	EXPECT_EQ(PngPixel(Out + u"last.png", 12, 3, &Width), (FPixelRgba{255, 0, 0, 255}));
	EXPECT_EQ(Width, 20);
	EXPECT_EQ(PngPixel(Out + u"again.png", 12, 3), (FPixelRgba{255, 0, 0, 255}));

	// A folder that cannot be made: the run says so.
	FSnapshotScript Shot;
	ASSERT_TRUE(FSnapshotScript::Parse(u"shot x", Shot, Error));
	// Directories cannot be created under /proc, even by root, so this fails whoever runs the
	// tests.
	EXPECT_FALSE(Runner.Run(Shot, Session, u"/proc/no-such-folder", Error));
	EXPECT_TRUE(Error.Contains(u"x.png"));
}

TEST(FScopedConfigFolderTest, TheConfigFolderIsTemporaryAndComesWithTheSavedFolder)
{
	FScopedCommandLine Line(u"-ConfigDir=/nonexistent/ -Other=1");
	FString Config, Saved;
	{
		FScopedSavedFolder SavedFolder;
		Saved = SavedFolder.GetPath();
		// The saved-folder fixture brings a config folder with it, so a test that isolates its
		// saves isolates its settings as well.
		Config = SavedFolder.GetConfig().GetPath();
		EXPECT_TRUE(FPaths::UserConfigDir().Equals(Config));
		EXPECT_FALSE(Config.Equals(Saved));
		{
			// Scopes nest: the inner one redirects only the config folder, and its end brings back
			// the outer folder, not the original option.
			FScopedConfigFolder Inner;
			EXPECT_TRUE(FPaths::UserConfigDir().Equals(Inner.GetPath()));
			EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(Saved));
		}
		EXPECT_TRUE(FPaths::UserConfigDir().Equals(Config));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(u"x", Config + u"DataProtection.key"));
	}
	EXPECT_TRUE(FPaths::UserConfigDir().Equals(u"/nonexistent/"));
	EXPECT_FALSE(IFileManager::Get().FileExists(Config + u"DataProtection.key"));
}

TEST(FPathsTest, UserConfigDirFollowsTheOptionThenXdgThenHome)
{
	// The test main points the XDG folders at a temporary folder for the whole run.
	const char* Xdg = std::getenv("XDG_CONFIG_HOME");
	ASSERT_NE(Xdg, nullptr);
	// Copied into a string because setenv below may invalidate the pointer that getenv returned.
	const std::string TestHome = Xdg;
	EXPECT_NE(TestHome.find("fuzzle-test-home-"), std::string::npos);
	// Has no ConfigDir option, which would otherwise win over the environment variables tested
	// here.
	FScopedCommandLine Line(u"-Other=1");
	EXPECT_EQ(FPaths::UserConfigDir().ToUtf8(), TestHome + "/Fuzzle/");
	EXPECT_EQ(FPaths::ProjectSavedDir().ToUtf8(), std::string(std::getenv("XDG_DATA_HOME")) + "/Fuzzle/Saved/");

	const std::string Home = std::getenv("HOME") ? std::getenv("HOME") : "";
	// The XDG rules allow absolute paths only, so a relative one is passed over and .config under
	// HOME is used.
	setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
	setenv("HOME", "/home/someone", 1);
	EXPECT_EQ(FPaths::UserConfigDir().ToUtf8(), "/home/someone/.config/Fuzzle/");
	{
		// The option wins over both variables. The quotes keep the space in the path, and the
		// missing final slash is added.
		FScopedCommandLine Given(u"-ConfigDir=\"/tmp/my config\"");
		EXPECT_EQ(FPaths::UserConfigDir().ToUtf8(), "/tmp/my config/");
	}
	// The environment belongs to the whole process, so it has to be put back. The checks since the
	// first setenv are EXPECTs, which do not return early and skip this.
	setenv("HOME", Home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", TestHome.c_str(), 1);
}

TEST(FScopedUrlLauncherTest, RecordsWhatWouldOpenAndPutsTheBrowserBack)
{
	// Declared outside the scope because the hook holds a reference to it and it is read after the
	// launcher has gone.
	std::vector<FString> SeenByHook;
	{
		FScopedUrlLauncher Browser;
		Browser.OnLaunch = [&SeenByHook](const FString& Url) { SeenByHook.push_back(Url); };
		FPlatformProcess::LaunchURL(u"https://cloud.example.com/verify?code=A");
		FPlatformProcess::LaunchURL(u"file:///etc/passwd"); // not opened, so not recorded
		ASSERT_EQ(Browser.GetLaunched().size(), 1u);
		EXPECT_TRUE(Browser.GetLaunched()[0].Equals(u"https://cloud.example.com/verify?code=A"));
	}
	// The hook ran once for two launches, so a refused URL does not reach it either.
	EXPECT_EQ(SeenByHook.size(), 1u);
}

TEST(PumpHttpTest, PumpsUntilDoneOrItsTimeIsUp)
{
	FHttpModule Http;
	const FHttpRequestPtr Request = Http.CreateRequest();
	Request->SetURL(u"http://192.0.2.1/"); // refused: completes at the first pump
	bool bDone = false;
	// Set before ProcessRequest, so the completion cannot be missed. It captures bDone by
	// reference, so the flag has to outlive the request.
	Request->OnProcessRequestComplete() = [&bDone](FHttpRequestPtr, FHttpResponsePtr, bool) { bDone = true; };
	Request->ProcessRequest();
	EXPECT_TRUE(PumpHttpUntil(Http, [&bDone] { return bDone; }, 5.0));
	EXPECT_TRUE(Http.Flush(1.0));
	// The condition never holds, so this returns false once its 0.05 seconds are over instead of
	// hanging.
	EXPECT_FALSE(PumpHttpUntil(Http, [] { return false; }, 0.05));
	{
		FScopedHttpTimeouts Short(Http, 0.5, 1.0);
		double Connect = 0, Total = 0;
		Http.GetTimeouts(Connect, Total);
		EXPECT_EQ(Connect, 0.5);
		EXPECT_EQ(Total, 1.0);
	}
	double Connect = 0, Total = 0;
	Http.GetTimeouts(Connect, Total);
	// The module is new and only the scope touched its timeouts, so these are its starting values.
	EXPECT_EQ(Connect, 10.0);
	EXPECT_EQ(Total, 30.0);
}
