// Drawing primitives on top of DrawRect and DrawTexture: pixel text and its width,
// bordered panels, items of the item atlas (on a point or in a square), cover images and
// pet frames placed by their foot point. They read the textures and tables of the assets
// area and draw; nothing here changes game state (the frame drawer only fills an empty
// atlas slot on first use).
#include "game/FuzzleHUD.h"

#include "game/FuzzleRules.h"

namespace
{
// Pixel font metrics, in font pixels (one font pixel is Scale canvas units).
constexpr float GlyphAdvance = float(FuzzleRules::FontCellWidth);
constexpr float GlyphWidth = float(FuzzleRules::FontGlyphWidth);
constexpr float GlyphHeight = float(FuzzleRules::FontGlyphHeight);
constexpr float GlyphCellHeight = float(FuzzleRules::FontCellHeight);
constexpr float TextShadowAlpha = 0.75f; // of the text colour's alpha

const FVector2D CentrePivot(0.5, 0.5);

// Text of Count characters, in font pixels: the last advance has no spacing column.
float TextWidthInFontPixels(int32 Count)
{
	return Count >= 1 ? GlyphAdvance * float(Count) - 1.f : 0.f;
}

bool IsItemIndex(int32 ItemIndex)
{
	return ItemIndex >= 0 && ItemIndex < ItemSpriteCount;
}
}

void AFuzzleHUD::DrawPixelText(const FString& Text, float X, float Y, float Scale, const FLinearColor& Color, bool bShadow,
	bool bCentre)
{
	if (!FontAtlas || Text.IsEmpty())
	{
		return;
	}
	const int32 Count = Text.Len();
	const float Left = bCentre ? FMath::Floor(X - TextWidthInFontPixels(Count) * Scale / 2.f) : FMath::Floor(X);
	const float Top = FMath::Floor(Y);
	const FLinearColor ShadowColor(0.f, 0.f, 0.f, TextShadowAlpha * Color.A);
	const float DrawW = GlyphWidth * Scale;
	const float DrawH = GlyphHeight * Scale;
	const float AtlasW = float(FuzzleRules::FontAtlasWidth);
	const float AtlasH = float(FuzzleRules::FontAtlasHeight);
	for (int32 I = 0; I < Count; ++I)
	{
		const int32 Code = int32(FString::ToUpperChar(Text[I]));
		// Space and anything without a glyph (braces, tilde, controls, non-ASCII) only advance.
		if (Code <= FuzzleRules::FirstGlyphCode || Code > FuzzleRules::LastGlyphCode)
		{
			continue;
		}
		const int32 Glyph = Code - FuzzleRules::FirstGlyphCode;
		const float U = GlyphAdvance * float(Glyph % FuzzleRules::FontCellsPerRow) / AtlasW;
		const float V = GlyphCellHeight * float(Glyph / FuzzleRules::FontCellsPerRow) / AtlasH;
		const float Pen = Left + GlyphAdvance * Scale * float(I);
		if (bShadow)
		{
			DrawTexture(FontAtlas.get(), Pen + Scale, Top + Scale, DrawW, DrawH, U, V, GlyphWidth / AtlasW,
				GlyphHeight / AtlasH, ShadowColor);
		}
		DrawTexture(FontAtlas.get(), Pen, Top, DrawW, DrawH, U, V, GlyphWidth / AtlasW, GlyphHeight / AtlasH, Color);
	}
}

float AFuzzleHUD::GetPixelTextWidth(const FString& Text, float Scale)
{
	return TextWidthInFontPixels(Text.Len()) * Scale;
}

TArray<FString> AFuzzleHUD::WrapPixelText(const FString& Text, float Scale, float Room)
{
	// n characters take (6 n - 1) font pixels.
	const int32 MaxChars =
		FMath::Max(FMath::FloorToInt((Room / FMath::Max(Scale, 1.f) + 1.f) / GlyphAdvance), 1);
	TArray<FString> Words;
	Text.ParseIntoArray(Words, u" ", true);
	TArray<FString> Lines;
	FString Line;
	for (FString Word : Words)
	{
		while (Word.Len() > MaxChars)
		{
			if (!Line.IsEmpty())
			{
				Lines.Add(Line);
				Line = FString();
			}
			Lines.Add(Word.Left(MaxChars));
			Word = Word.Mid(MaxChars);
		}
		if (Line.IsEmpty())
		{
			Line = Word;
		}
		else if (Line.Len() + 1 + Word.Len() <= MaxChars)
		{
			Line += u" ";
			Line += Word;
		}
		else
		{
			Lines.Add(Line);
			Line = Word;
		}
	}
	if (!Line.IsEmpty())
	{
		Lines.Add(Line);
	}
	return Lines;
}

void AFuzzleHUD::DrawPanel(float X, float Y, float W, float H, const FLinearColor& Fill, const FLinearColor& Border,
	float BorderWidth)
{
	DrawRect(Border, X, Y, W, H);
	const float B = FMath::Max(FMath::Floor(BorderWidth), 1.f);
	DrawRect(Fill, X + B, Y + B, FMath::Max(W - 2.f * B, 0.f), FMath::Max(H - 2.f * B, 0.f));
}

FFuzzleRect AFuzzleHUD::DrawItem(int32 ItemIndex, float X, float Y, float Size, const FLinearColor& Color, float Angle)
{
	if (!TexItems || !IsItemIndex(ItemIndex))
	{
		return FFuzzleRect();
	}
	const FFuzzleItemSprite& Item = ItemSprites[ItemIndex];
	const float S = Size / float(FMath::Max(Item.W, Item.H));
	const float DrawW = S * float(Item.W);
	const float DrawH = S * float(Item.H);
	// X is the centre, Y the bottom edge.
	const float Left = FMath::Floor(X - DrawW / 2.f + 0.5f);
	const float Top = FMath::Floor(Y - DrawH + 0.5f);
	const float TexW = float(TexItems->Blueprint_GetSizeX());
	const float TexH = float(TexItems->Blueprint_GetSizeY());
	DrawTexture(TexItems.get(), Left, Top, DrawW, DrawH, float(Item.X) / TexW, float(Item.Y) / TexH,
		float(Item.W) / TexW, float(Item.H) / TexH, Color, BLEND_Translucent, 1.f, false, Angle, CentrePivot);
	return FFuzzleRect{Left, Top, DrawW, DrawH};
}

void AFuzzleHUD::DrawItemIcon(int32 ItemIndex, float X, float Y, float Size, const FLinearColor& Color)
{
	if (!TexItems || !IsItemIndex(ItemIndex))
	{
		return;
	}
	const FFuzzleItemSprite& Item = ItemSprites[ItemIndex];
	const float S = Size / float(FMath::Max(Item.W, Item.H));
	const float DrawW = FMath::Floor(S * float(Item.W) + 0.5f);
	const float DrawH = FMath::Floor(S * float(Item.H) + 0.5f);
	const float TexW = float(TexItems->Blueprint_GetSizeX());
	const float TexH = float(TexItems->Blueprint_GetSizeY());
	DrawTexture(TexItems.get(), FMath::Floor(X + (Size - DrawW) / 2.f), FMath::Floor(Y + (Size - DrawH) / 2.f), DrawW,
		DrawH, float(Item.X) / TexW, float(Item.Y) / TexH, float(Item.W) / TexW, float(Item.H) / TexH, Color);
}

void AFuzzleHUD::DrawCoverImage(UTexture2D* Texture, float AreaW, float AreaH, const FLinearColor& Tint)
{
	if (!Texture || Texture->Blueprint_GetSizeX() <= 0 || Texture->Blueprint_GetSizeY() <= 0)
	{
		return;
	}
	const float TexW = float(Texture->Blueprint_GetSizeX());
	const float TexH = float(Texture->Blueprint_GetSizeY());
	const float S = FMath::Max(AreaW / TexW, AreaH / TexH);
	const float DrawW = FMath::Ceil(S * TexW);
	const float DrawH = FMath::Ceil(S * TexH);
	// Centred across, standing on the bottom edge: a wide area cuts the top, a tall one
	// both sides equally.
	DrawTexture(Texture, FMath::Floor((AreaW - DrawW) / 2.f), FMath::Floor(AreaH - DrawH), DrawW, DrawH, 0.f, 0.f, 1.f,
		1.f, Tint);
}

FFuzzleRect AFuzzleHUD::DrawFuzzleFrame(int32 KindIndex, int32 FrameIndex, float X, float Y, float Size, bool bFlip,
	const FLinearColor& Color)
{
	if (!FuzzleAtlases.IsValidIndex(KindIndex))
	{
		return FFuzzleRect();
	}
	const FFuzzleKind& KindRow = GetFuzzleKind(KindIndex);
	// The frame tables are hand-made: an index outside this kind's table draws nothing
	// rather than reading past it.
	if (FrameIndex < 0 || FrameIndex >= KindRow.NumFrames || !KindRow.Frames)
	{
		return FFuzzleRect();
	}
	const UTexture2D* Atlas = GetFuzzleAtlas(KindIndex);
	if (!Atlas)
	{
		return FFuzzleRect();
	}

	const FFuzzleFrame& Frame = KindRow.Frames[FrameIndex];
	const float Scale = Size * KindRow.SizeRef / float(FMath::Max<int32>(KindRow.HeightRef, 1));
	const float DrawW = Scale * float(Frame.W);
	const float DrawH = Scale * float(Frame.H);
	// The foot point (anchor, bottom of the foot row) lands on (X, Y); mirrored frames
	// measure the anchor from the other edge.
	const float Anchor = bFlip ? float(Frame.W) - Frame.FootX : Frame.FootX;
	const float Left = FMath::Floor(X - Anchor * Scale + 0.5f);
	const float Top = FMath::Floor(Y - float(Frame.FootY + 1) * Scale + 0.5f);

	const float TexW = float(Atlas->Blueprint_GetSizeX());
	const float TexH = float(Atlas->Blueprint_GetSizeY());
	const float V = float(Frame.Y) / TexH;
	const float VH = float(Frame.H) / TexH;
	// A negative UV width mirrors the frame.
	const float U = bFlip ? float(Frame.X + Frame.W) / TexW : float(Frame.X) / TexW;
	const float UW = bFlip ? -(float(Frame.W) / TexW) : float(Frame.W) / TexW;
	DrawTexture(Atlas, Left, Top, DrawW, DrawH, U, V, UW, VH, Color);
	return FFuzzleRect{Left, Top, DrawW, DrawH};
}
