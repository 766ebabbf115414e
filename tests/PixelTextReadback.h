// Reads the pixel texts back out of a recorded frame: every run of font glyphs drawn by
// one DrawPixelText call becomes one line of text with its position, scale and colour,
// so overlay tests can check what the player reads rather than glyph quads.
#pragma once

#include "HudTestSupport.h"

#include <cmath>
#include <vector>

struct FReadText
{
	FString Text;      // blank advances read as spaces; leading and trailing ones are lost
	float X = 0.f;     // left edge of the first drawn glyph
	float Y = 0.f;     // top edge
	float Scale = 1.f;
	FLinearColor Color;
	bool bShadow = false;
	int32 Call = 0;    // index in the recording of its first drawn glyph
};

// The texts drawn with Font, in drawing order. A run continues while the glyphs follow
// one another directly, on one line, in one colour and scale, on the glyph grid.
inline std::vector<FReadText> ReadPixelTexts(const FTestRecordingCanvas& Sink, const UTexture2D* Font)
{
	std::vector<FReadText> Out;
	bool bOpen = false;     // the last call continued a text run
	bool bShadowNext = false;
	int32 LastCell = 0;
	for (size_t CallIndex = 0; CallIndex < Sink.Calls.size(); ++CallIndex)
	{
		const FTestRecordingCanvas::FCall& Call = Sink.Calls[CallIndex];
		if (!Call.bTexture || Call.Texture.Texture != Font)
		{
			bOpen = false;
			continue;
		}
		const FCanvasTextureCall& G = Call.Texture;
		if (G.Tint.R == 0.f && G.Tint.G == 0.f && G.Tint.B == 0.f)
		{
			bShadowNext = true; // the glyph itself follows its shadow
			continue;
		}
		const float Scale = G.H / 7.f;
		const int32 Col = int32(std::lround(G.U * 96.f / 6.f));
		const int32 Row = int32(std::lround(G.V * 32.f / 8.f));
		const TCHAR Char = TCHAR(32 + Row * 16 + Col);

		bool bContinues = false;
		int32 Cell = 0;
		if (bOpen && !Out.empty())
		{
			const FReadText& Run = Out.back();
			const float Advance = 6.f * Run.Scale;
			const float Cells = (G.X - Run.X) / Advance;
			Cell = int32(std::lround(Cells));
			bContinues = Run.Y == G.Y && Run.Scale == Scale && Run.Color.Equals(G.Tint) &&
						 std::fabs(Cells - float(Cell)) < 1e-3f && Cell > LastCell;
		}
		if (bContinues)
		{
			FReadText& Run = Out.back();
			for (int32 I = LastCell + 1; I < Cell; ++I)
			{
				Run.Text.AppendChar(u' ');
			}
			Run.Text.AppendChar(Char);
			LastCell = Cell;
		}
		else
		{
			FReadText Run;
			Run.Text.AppendChar(Char);
			Run.X = G.X;
			Run.Y = G.Y;
			Run.Scale = Scale;
			Run.Color = G.Tint;
			Run.bShadow = bShadowNext;
			Run.Call = int32(CallIndex);
			Out.push_back(Run);
			LastCell = 0;
		}
		bOpen = true;
		bShadowNext = false;
	}
	return Out;
}

// The first text read back that equals Text, or null.
inline const FReadText* FindReadText(const std::vector<FReadText>& Texts, const FString& Text)
{
	for (const FReadText& T : Texts)
	{
		if (T.Text.Equals(Text))
		{
			return &T;
		}
	}
	return nullptr;
}
