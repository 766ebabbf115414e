// The game's animated screens drawn frame after frame the way the window draws them, only
// what changed drawn again, are byte for byte what drawing every frame whole gives: the
// title (menu cross-fade, logo shine, pointer over the buttons), play (walking, actions,
// particles, messages, room changes with their fades), the hunt (mice popping, clicks),
// and the canvas resized on the way. What a frame says it changed holds every pixel that
// differs from the frame before, so presenting those rectangles alone shows the frame.
#include "HudTestSupport.h"

#include "engine/sdl/FrameBands.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/sdl/SoftwareFrame.h"
#include "engine/testkit/TestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int32 W = 320;
constexpr int32 H = 180;
constexpr float Step = 1.f / 60.f;

// The input of one frame of a scripted sequence (viewport points at W x H).
using FScript = std::function<void(FTestSession&, int32 Frame)>;

struct FScenario
{
	std::string Name;
	bool bPlaying;
	int32 Frames;
	FScript Input;
};

// Canvas points are the canvas units of a 1280 x 720 layout, scaled to W x H.
double X(double Canvas1280) { return Canvas1280 * W / 1280.0; }
double Y(double Canvas720) { return Canvas720 * H / 720.0; }

std::vector<FScenario> Scenarios()
{
	return {
		{"title, the pointer over the menu, the canvas resized and back", false, 420,
			[](FTestSession& S, int32 F) {
				S.MoveMouse(X(400 + (F * 7) % 500), Y(380 + (F * 3) % 200));
				if (F == 200)
				{
					S.SetCanvasSize(400, 225);
				}
				if (F == 260)
				{
					S.SetCanvasSize(W, H);
				}
			}},
		{"play: petting, feeding, a thrown pet, room changes", true, 900,
			[](FTestSession& S, int32 F) {
				const std::pair<int32, FKey> Keys[] = {{30, EKeys::SpaceBar}, {120, EKeys::D}, {200, EKeys::F},
					{520, EKeys::A}, {600, EKeys::Two}, {700, EKeys::Right}, {760, EKeys::Left}, {820, EKeys::Three}};
				for (const auto& [At, Key] : Keys)
				{
					if (F == At)
					{
						S.Key(Key);
					}
				}
				if (F == 400)
				{
					S.MoveMouse(X(640), Y(595));
					S.PressLeft();
				}
				if (F > 400 && F < 420)
				{
					S.MoveMouse(X(640 + (F - 400) * 14), Y(595 - (F - 400) * 11));
				}
				if (F == 420)
				{
					S.ReleaseLeft();
				}
			}},
		{"the hunt: mice popping, clicks at the holes", true, 900,
			[](FTestSession& S, int32 F) {
				if (F == 10)
				{
					S.Key(EKeys::Seven);
				}
				const double Holes[] = {332, 601, 768, 934, 1190};
				if (F > 160 && F % 9 == 0)
				{
					S.Click(X(Holes[(F / 9) % 5]), Y(600));
				}
				if (F == 850)
				{
					S.Key(EKeys::Escape);
				}
			}},
	};
}

// A game started on the title screen (or adopted into play) at W x H.
struct FGame
{
	FScopedSavedDir Saved;
	FScopedTestClock Clock{1704067200.0};
	FScopedCommandLine Content{FCommandLine::Get() + u" -ContentDir=" FUZZLE_TEST_CONTENT_DIR};
	FTestSession Session;

	explicit FGame(bool bPlaying, int32 Width = W, int32 Height = H)
	{
		Session.SetCanvasSize(Width, Height);
		bStarted = Session.Start(u"/Script/Fuzzle.FuzzleGameMode");
		AFuzzleHUD* HUD = Session.GetHUDAs<AFuzzleHUD>();
		if (bPlaying && HUD)
		{
			HUD->Adopt(DefaultFuzzleKind);
		}
	}
	~FGame() { Session.Stop(); }
	bool bStarted = false;
};

// Every call drawn on opaque black, nothing kept.
void DrawWhole(FHeadlessRenderer& Image, const TArray<FCanvasDrawCall>& Calls)
{
	Image.Clear();
	ReplayCanvasCalls(Calls, Image.GetSink());
}

// The first row where the two images differ, or -1.
int32 FirstDifferentRow(const FHeadlessRenderer& A, const FHeadlessRenderer& B)
{
	for (int32 Row = 0; Row < A.GetHeight(); ++Row)
	{
		if (std::memcmp(A.GetPixels() + size_t(Row) * size_t(A.GetPitch()),
				B.GetPixels() + size_t(Row) * size_t(B.GetPitch()), size_t(A.GetWidth()) * 4) != 0)
		{
			return Row;
		}
	}
	return -1;
}

using FRect = FFrameLayerCache::FPixelRect;

// The first pixel that differs between the two frames outside every rectangle; false
// when there is none.
template <typename FBefore, typename FAfter>
bool ChangeOutside(const FBefore& Before, const FAfter& After, int32 Width, int32 Height, const std::vector<FRect>& Rects,
	int32& OutX, int32& OutY)
{
	for (int32 Py = 0; Py < Height; ++Py)
	{
		for (int32 Px = 0; Px < Width; ++Px)
		{
			const FRect Pixel{Px, Py, Px + 1, Py + 1};
			if (!(Before(Px, Py) == After(Px, Py)) &&
				std::none_of(Rects.begin(), Rects.end(), [&](const FRect& R) { return R.Contains(Pixel); }))
			{
				OutX = Px;
				OutY = Py;
				return true;
			}
		}
	}
	return false;
}
}

TEST(ChangedFramesTest, EveryFrameIsTheWholeRedrawAndItsChangesAreInItsRects)
{
	for (const FScenario& Scenario : Scenarios())
	{
		SCOPED_TRACE(Scenario.Name);
		FGame Game(Scenario.bPlaying);
		ASSERT_TRUE(Game.bStarted);
		FHeadlessRenderer Changed(W, H);
		FHeadlessRenderer Whole(W, H);
		FHeadlessRenderer Before(W, H);
		int64 Quads = 0;
		int64 Drawn = 0;
		for (int32 F = 0; F < Scenario.Frames; ++F)
		{
			Scenario.Input(Game.Session, F);
			Game.Session.Tick(Step);
			const int32 CW = Game.Session.GetCanvasWidth();
			const int32 CH = Game.Session.GetCanvasHeight();
			if (Changed.GetWidth() != CW || Changed.GetHeight() != CH)
			{
				ASSERT_TRUE(Changed.Resize(CW, CH));
				ASSERT_TRUE(Whole.Resize(CW, CH));
				ASSERT_TRUE(Before.Resize(CW, CH));
			}
			const TArray<FCanvasDrawCall> Calls = Game.Session.Draw().GetCalls();
			Changed.Replay(Calls);
			DrawWhole(Whole, Calls);
			ASSERT_EQ(FirstDifferentRow(Changed, Whole), -1) << "frame " << F;

			int32 Px = 0, Py = 0;
			const auto Old = [&](int32 X, int32 Y) { return Before.GetPixel(X, Y); };
			const auto New = [&](int32 X, int32 Y) { return Whole.GetPixel(X, Y); };
			if (F > 0)
			{
				ASSERT_FALSE(ChangeOutside(Old, New, CW, CH, Changed.GetChangedRects(), Px, Py))
					<< "frame " << F << ": pixel " << Px << "," << Py << " changed outside what the frame says it changed";
			}
			DrawWhole(Before, Calls);
			Quads += Calls.Num();
			Drawn += Calls.Num() - Changed.NumKeptQuads();
		}
		// Play and the hunt draw again a small part of what they show.
		if (Scenario.bPlaying)
		{
			EXPECT_LT(double(Drawn), 0.5 * double(Quads)) << Drawn << " of " << Quads << " quads drawn";
		}
	}
}

// A frame drawn in bands of rows at the same time is the frame drawn in one, byte for
// byte, whatever the bands cut: odd heights, bands of one row, more bands than rows, and
// changes that are whole canvases (fades, room changes, the title's cross-fade) or a few
// sprites.
TEST(ChangedFramesTest, AFrameDrawnInBandsIsTheFrameDrawnInOne)
{
	struct FCut
	{
		int32 Width;
		int32 Height;
		int32 Bands;
	};
	const FCut Cuts[] = {{331, 187, 6}, {200, 113, 113}, {97, 5, 8}};
	for (const FCut& Cut : Cuts)
	{
		for (const FScenario& Scenario : Scenarios())
		{
			SCOPED_TRACE(Scenario.Name + " at " + std::to_string(Cut.Width) + " x " + std::to_string(Cut.Height) + " in " +
						 std::to_string(Cut.Bands) + " bands");
			FGame Game(Scenario.bPlaying, Cut.Width, Cut.Height);
			ASSERT_TRUE(Game.bStarted);
			FHeadlessRenderer Banded(Cut.Width, Cut.Height);
			FHeadlessRenderer OneBand(Cut.Width, Cut.Height);
			for (int32 F = 0; F < Scenario.Frames; ++F)
			{
				Scenario.Input(Game.Session, F);
				Game.Session.Tick(Step);
				const int32 CW = Game.Session.GetCanvasWidth();
				const int32 CH = Game.Session.GetCanvasHeight();
				if (Banded.GetWidth() != CW || Banded.GetHeight() != CH)
				{
					ASSERT_TRUE(Banded.Resize(CW, CH));
					ASSERT_TRUE(OneBand.Resize(CW, CH));
				}
				const TArray<FCanvasDrawCall> Calls = Game.Session.Draw().GetCalls();
				{
					FScopedFrameBands Bands(Cut.Bands);
					Banded.Replay(Calls);
				}
				{
					FScopedFrameBands Bands(1);
					OneBand.Replay(Calls);
				}
				ASSERT_EQ(FirstDifferentRow(Banded, OneBand), -1) << "frame " << F;
				ASSERT_EQ(Banded.NumKeptQuads(), OneBand.NumKeptQuads()) << "frame " << F;
			}
		}
	}
}

// The window's software frame on SDL's dummy video driver: what the window's surface holds
// after each frame is the whole redraw (in the window's byte order), every pixel that
// differs from the frame before lies in a presented rectangle, the whole window is
// presented after an expose, and a resized window is drawn whole at its new size.
TEST(ChangedFramesTest, TheWindowSurfaceHoldsEachFrameAndPresentsWhatChanged)
{
	SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
	ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
	SDL_Window* Window = SDL_CreateWindow("test", 0, 0, W, H, SDL_WINDOW_HIDDEN);
	ASSERT_NE(Window, nullptr) << SDL_GetError();
	{
		const FScenario Play = Scenarios()[1];
		FGame Game(Play.bPlaying);
		ASSERT_TRUE(Game.bStarted);
		FSoftwareFrame Frame(Window);
		FHeadlessRenderer Whole(W, H);
		std::vector<uint8> Before;
		int32 PresentedWhole = 0;
		for (int32 F = 0; F < 600; ++F)
		{
			SCOPED_TRACE("frame " + std::to_string(F));
			const bool bExposed = F == 300;
			const bool bResized = F == 400 || F == 450;
			if (bExposed)
			{
				SDL_Event Event{};
				Event.type = SDL_WINDOWEVENT;
				Event.window.event = SDL_WINDOWEVENT_EXPOSED;
				Event.window.windowID = SDL_GetWindowID(Window);
				SDL_PushEvent(&Event);
				SDL_PumpEvents();
			}
			if (bResized)
			{
				const int32 NewW = F == 400 ? 400 : W;
				const int32 NewH = F == 400 ? 225 : H;
				SDL_SetWindowSize(Window, NewW, NewH);
				Game.Session.SetCanvasSize(NewW, NewH);
				ASSERT_TRUE(Whole.Resize(NewW, NewH));
			}
			Play.Input(Game.Session, F);
			Game.Session.Tick(Step);
			Frame.Draw(Game.Session.GetSession());
			DrawWhole(Whole, Game.Session.Draw().GetCalls());

			const SDL_Surface* Surface = SDL_GetWindowSurface(Window);
			ASSERT_NE(Surface, nullptr);
			ASSERT_EQ(Surface->w, Whole.GetWidth());
			ASSERT_EQ(Surface->h, Whole.GetHeight());
			ASSERT_EQ(Surface->format->format, Uint32(SDL_PIXELFORMAT_RGB888));
			const std::vector<SDL_Rect>& Presented = Frame.GetPresentedRects();
			const bool bWholePresented =
				Presented.size() == 1 && Presented[0].w == Surface->w && Presented[0].h == Surface->h;
			PresentedWhole += bWholePresented ? 1 : 0;
			if (F == 0 || bExposed || bResized)
			{
				EXPECT_TRUE(bWholePresented);
			}
			std::vector<uint8> Now;
			for (int32 Y = 0; Y < Surface->h; ++Y)
			{
				const uint8* Row = static_cast<const uint8*>(Surface->pixels) + size_t(Y) * size_t(Surface->pitch);
				for (int32 X = 0; X < Surface->w; ++X)
				{
					const FPixelRgba Expected = Whole.GetPixel(X, Y);
					const uint8* P = Row + size_t(X) * 4;
					ASSERT_TRUE(P[0] == Expected.B && P[1] == Expected.G && P[2] == Expected.R) << X << "," << Y;
					Now.insert(Now.end(), P, P + 3);
					const bool bPresented = std::any_of(Presented.begin(), Presented.end(), [&](const SDL_Rect& R) {
						return X >= R.x && X < R.x + R.w && Y >= R.y && Y < R.y + R.h;
					});
					const size_t At = (size_t(Y) * size_t(Surface->w) + size_t(X)) * 3;
					ASSERT_TRUE(bPresented || bResized ||
								(At + 3 <= Before.size() && std::equal(P, P + 3, Before.begin() + std::ptrdiff_t(At))))
						<< X << "," << Y << " changed but was not presented";
				}
			}
			Before = std::move(Now);
		}
		// Most frames present a part of the window.
		EXPECT_LT(PresentedWhole, 200);
	}
	SDL_DestroyWindow(Window);
	SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
