// Shared by the play-screen chrome tests: a HUD on the play screen with stand-in font and
// item textures and a canvas for calling one drawing routine at a time, and a reader that
// turns the recorded glyph quads back into the texts a player would read.
#pragma once

#include "HudTestSupport.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

inline TObjectPtr<UTexture2D> MakeTestTexture(const char* Name, int32 W, int32 H)
{
	std::vector<uint8> Pixels(size_t(W) * size_t(H) * 4, 255);
	return UTexture2D::CreateTransient(W, H, PF_B8G8R8A8, FString::FromAscii(Name), Pixels.data());
}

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

// Reads the glyphs of the font atlas (16 x 4 cells of 6 x 8 pixels, cell g holding character 32 + g) back
// into texts. Consecutive glyphs of one colour, scale and line, on the pen grid of that
// scale, form one text; a skipped cell is a space. A black glyph one scale unit down and
// right of the next glyph is that glyph's shadow.
inline std::vector<FDrawnText> ReadTexts(const FTestRecordingCanvas& Sink, const UTexture2D* Font)
{
	std::vector<FDrawnText> Out;
	bool bOpen = false;
	bool bPendingShadow = false;
	float LastX = 0.f;
	const auto& Calls = Sink.Calls;
	for (size_t I = 0; I < Calls.size(); ++I)
	{
		const FTestRecordingCanvas::FCall& C = Calls[I];
		if (!C.bTexture || C.Texture.Texture != Font)
		{
			bOpen = false;
			continue;
		}
		const FCanvasTextureCall& G = C.Texture;
		const float Scale = G.W / 5.f;
		const bool bBlack = G.Tint.R == 0.f && G.Tint.G == 0.f && G.Tint.B == 0.f;
		if (bBlack && I + 1 < Calls.size() && Calls[I + 1].bTexture && Calls[I + 1].Texture.Texture == Font)
		{
			const FCanvasTextureCall& Next = Calls[I + 1].Texture;
			if (Next.X == G.X - Scale && Next.Y == G.Y - Scale && Next.U == G.U && Next.V == G.V)
			{
				bPendingShadow = true;
				continue;
			}
		}
		const int32 Glyph = int32(std::lround(G.U * 16.f)) + 16 * int32(std::lround(G.V * 4.f));
		const char Ch = char(Glyph + 32);
		const bool bShadow = bPendingShadow;
		bPendingShadow = false;
		if (bOpen)
		{
			FDrawnText& Run = Out.back();
			const float Cells = (G.X - LastX) / (6.f * Scale);
			const bool bOnGrid = Cells > 0.5f && std::fabs(Cells - std::round(Cells)) < 1.e-3f;
			if (Run.Y == G.Y && Run.Scale == Scale && Run.Color.Equals(G.Tint, 1.e-6f) && Run.bShadow == bShadow &&
				bOnGrid)
			{
				Run.Text.append(size_t(std::lround(Cells)) - 1, ' ');
				Run.Text.push_back(Ch);
				LastX = G.X;
				continue;
			}
		}
		Out.push_back(FDrawnText{std::string(1, Ch), G.X, G.Y, Scale, G.Tint, bShadow});
		bOpen = true;
		LastX = G.X;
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
