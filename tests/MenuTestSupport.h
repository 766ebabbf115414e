// Test support for the menu screens: the pixel texts a frame drew (read back from the
// font glyphs of the recorded calls), a HUD fixture with the textures the menus draw,
// and a private content folder for the title frames.
#pragma once

#include "HudTestSupport.h"

#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// One line of pixel text as it was drawn: the characters read back from the glyphs.
struct FDrawnText
{
	std::string Text;
	float Left = 0.f; // left edge of the first glyph
	float Top = 0.f;
	float Scale = 0.f;
	FLinearColor Color;
	bool bShadow = false;
	float Width() const { return (6.f * float(Text.size()) - 1.f) * Scale; }
	float Centre() const { return Left + Width() / 2.f; }
};

// Reads the texts of a frame back from its font glyph calls. A text is a run of glyphs
// of one scale, top and colour whose pens lie 6 x scale apart (gaps are spaces); any
// other call ends the run. Shadow glyphs (black) mark the run as shadowed.
inline std::vector<FDrawnText> ReadDrawnTexts(const FTestRecordingCanvas& Sink, const UTexture2D* Font)
{
	std::vector<FDrawnText> Texts;
	bool bOpen = false;
	bool bPendingShadow = false;
	for (const FTestRecordingCanvas::FCall& Call : Sink.Calls)
	{
		if (!Call.bTexture || Call.Texture.Texture != Font)
		{
			bOpen = false;
			bPendingShadow = false;
			continue;
		}
		const FCanvasTextureCall& G = Call.Texture;
		const bool bShadowGlyph = G.Tint.R == 0.f && G.Tint.G == 0.f && G.Tint.B == 0.f;
		if (bShadowGlyph)
		{
			bPendingShadow = true;
			continue;
		}
		const float Scale = G.H / 7.f;
		const int Column = int(std::lround(G.U * 96.f / 6.f));
		const int Row = int(std::lround(G.V * 32.f / 8.f));
		const char C = char(32 + Column + 16 * Row);
		bool bContinues = false;
		if (bOpen)
		{
			FDrawnText& Last = Texts.back();
			const float Steps = (G.X - Last.Left) / (6.f * Scale);
			const long Step = std::lround(Steps);
			bContinues = Last.Scale == Scale && Last.Top == G.Y && Last.Color.Equals(G.Tint) &&
						 std::fabs(Steps - float(Step)) < 1e-3f && Step >= long(Last.Text.size());
			if (bContinues)
			{
				Last.Text.append(size_t(Step) - Last.Text.size(), ' ');
				Last.Text.push_back(C);
				Last.bShadow = Last.bShadow || bPendingShadow;
			}
		}
		if (!bContinues)
		{
			Texts.push_back(FDrawnText{std::string(1, C), G.X, G.Y, Scale, G.Tint, bPendingShadow});
			bOpen = true;
		}
		bPendingShadow = false;
	}
	return Texts;
}

// The first drawn text equal to Text, or null.
inline const FDrawnText* FindDrawnText(const std::vector<FDrawnText>& Texts, const std::string& Text)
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

// Text is drawn, in Color; a text that is not drawn fails here and is not looked into.
inline void ExpectDrawnTextColor(const std::vector<FDrawnText>& Texts, const std::string& Text, const FLinearColor& Color)
{
	const FDrawnText* Found = FindDrawnText(Texts, Text);
	ASSERT_NE(Found, nullptr) << "\"" << Text << "\" is not drawn";
	ExpectColor(Found->Color, Color);
}

// A HUD on a private saved folder and a pinned clock, with the font, the built sprites
// and the soft shadow the menus draw (no files are read).
class MenuTest : public testing::Test
{
protected:
	MenuTest()
	{
		HUD.FontAtlas = BuildPixelFont();
		HUD.BuildArtSprites();
		HUD.TexShadow = BuildSoftShadow();
	}

	// A frame at the given canvas size, recorded; its texts read back.
	std::vector<FDrawnText> DrawFrame(int32 W, int32 H)
	{
		Harness.SetCanvasSize(W, H);
		Sink.Clear();
		Harness.Draw(Sink);
		return ReadDrawnTexts(Sink, HUD.FontAtlas.get());
	}

	// A filled slot of the given kind id, name and level.
	void FillSlot(int32 Slot, const TCHAR* Id, const TCHAR* Name, int32 Level = 1)
	{
		HUD.Slots[Slot].Empty();
		HUD.Slots[Slot].Add(u"pet", Id);
		HUD.Slots[Slot].Add(u"level", FString::FromInt(Level));
		HUD.Slots[Slot].Add(u"name", Name);
		HUD.bHasGame = true;
	}

	FScopedSavedDir SavedDir;
	FScopedTestClock Clock;
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	FTestRecordingCanvas Sink;
};
