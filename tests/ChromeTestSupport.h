// Shared by the play-screen chrome tests: a HUD on the play screen with stand-in font and
// item textures, a canvas for calling one drawing routine at a time, and the texts and
// rectangles of what it drew.
#pragma once

#include "HudTestSupport.h"
#include "PixelTextReadback.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// One line of pixel text as drawn: X is the left edge of its first glyph.
struct FDrawnText
{
	std::string Text;
	float X = 0.f;
	float Y = 0.f;
	float Scale = 0.f;
	FLinearColor Color;
	bool bShadow = false;

	float Width() const { return (6.f * float(Text.size()) - 1.f) * Scale; }
};

// The texts of the frame as the player reads them (see PixelTextReadback.h).
inline std::vector<FDrawnText> ReadTexts(const FTestRecordingCanvas& Sink, const UTexture2D* Font)
{
	std::vector<FDrawnText> Out;
	for (const FReadText& T : ReadPixelTexts(Sink, Font))
	{
		Out.push_back(FDrawnText{T.Text.ToUtf8(), T.X, T.Y, T.Scale, T.Color, T.bShadow});
	}
	return Out;
}

inline const FDrawnText* FindText(const std::vector<FDrawnText>& Texts, const std::string& Text)
{
	for (const FDrawnText& T : Texts)
	{
		if (T.Text == Text)
		{
			return &T;
		}
	}
	return nullptr;
}

inline int32 CountText(const std::vector<FDrawnText>& Texts, const std::string& Text)
{
	int32 Count = 0;
	for (const FDrawnText& T : Texts)
	{
		Count += T.Text == Text ? 1 : 0;
	}
	return Count;
}

inline bool SameRect(const FCanvasRectCall& C, float X, float Y, float W, float H, float Tol = 1.e-3f)
{
	return std::fabs(C.X - X) <= Tol && std::fabs(C.Y - Y) <= Tol && std::fabs(C.W - W) <= Tol &&
		   std::fabs(C.H - H) <= Tol;
}

// The first DrawRect over exactly this rectangle, null when none.
inline const FCanvasRectCall* FindRect(const FTestRecordingCanvas& Sink, float X, float Y, float W, float H)
{
	for (const FCanvasRectCall* C : Sink.RectCalls())
	{
		if (SameRect(*C, X, Y, W, H))
		{
			return C;
		}
	}
	return nullptr;
}

inline const FCanvasRectCall* FindRect(const FTestRecordingCanvas& Sink, const FFuzzleRect& R)
{
	return FindRect(Sink, R.X, R.Y, R.W, R.H);
}

#define EXPECT_COLOR(Actual, Expected)                                                                         \
	EXPECT_TRUE((Actual).Equals((Expected), 1.e-4f))                                                           \
		<< "(" << (Actual).R << ", " << (Actual).G << ", " << (Actual).B << ", " << (Actual).A << ") vs ("     \
		<< (Expected).R << ", " << (Expected).G << ", " << (Expected).B << ", " << (Expected).A << ")"

#define EXPECT_RECT(Actual, EX, EY, EW, EH)                                                                    \
	do                                                                                                         \
	{                                                                                                          \
		const FFuzzleRect R_ = (Actual);                                                                       \
		EXPECT_NEAR(R_.X, (EX), 1.e-3f);                                                                       \
		EXPECT_NEAR(R_.Y, (EY), 1.e-3f);                                                                       \
		EXPECT_NEAR(R_.W, (EW), 1.e-3f);                                                                       \
		EXPECT_NEAR(R_.H, (EH), 1.e-3f);                                                                       \
	} while (0)

// A HUD on the play screen with a font and an item atlas, and a canvas that records the
// routine under test. Draw... calls one drawing routine with the canvas bound.
class FChromeTest : public testing::Test
{
protected:
	FChromeTest()
	{
		FontTexture = MakeTestTexture("TestFont", 96, 32);
		HUD.FontAtlas = FontTexture;
		HUD.TexItems = MakeTestTexture("TestItems", 1024, 1024);
		HUD.ActionIconItems = {10, 11, 12, 13, 14, 15, 16};
		HUD.Screen = EFuzzleScreen::Playing;
		SetCanvas(1280, 720);
	}

	// The canvas size and the layout DrawHUD would compute for it.
	void SetCanvas(int32 W, int32 H)
	{
		Canvas.SizeX = W;
		Canvas.SizeY = H;
		Harness.SetCanvasSize(W, H);
		HUD.ScreenW = W;
		HUD.ScreenH = H;
		AFuzzleHUD::ComputeLayout(float(W), float(H), HUD.CatHeightFraction, HUD.FloorRows, HUD.PixelScale,
			HUD.FloorTop);
	}

	template <typename Fn>
	void Record(Fn&& Draw)
	{
		Sink.Clear();
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
		Draw();
		HUD.Canvas = nullptr;
		Texts = ReadTexts(Sink, FontTexture.get());
	}

	float W() const { return float(Canvas.SizeX); }
	float H() const { return float(Canvas.SizeY); }
	int32 S() const { return HUD.PixelScale; }

	void DrawStatBars()
	{
		Record([&] { HUD.DrawStatBars(W(), H(), S()); });
	}
	// The panel first: the top bar reads the panel's layout.
	void DrawPanelAndTopBar()
	{
		Record([&] {
			HUD.DrawStatBars(W(), H(), S());
			HUD.DrawTopBar(W(), H(), S());
		});
	}
	// The whole play frame as the engine draws it.
	void DrawFrame()
	{
		Sink.Clear();
		Harness.Draw(Sink);
		Texts = ReadTexts(Sink, FontTexture.get());
	}

	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	UCanvas Canvas;
	FTestRecordingCanvas Sink;
	TObjectPtr<UTexture2D> FontTexture;
	std::vector<FDrawnText> Texts;
};
