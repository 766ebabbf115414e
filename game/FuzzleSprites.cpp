// Textures built in code at start-up: the eleven pixel-art sprites (written as rows of
// palette characters), the soft oval shadow under pets and the toy, and the atlas of the
// 5 x 7 pixel font. All are R8G8B8A8 with the shared texture settings of HudAssets.cpp;
// sprites and font are filtered nearest, the shadow bilinear.
//
// [SECTION] Palette and sprite rows
// [SECTION] Sprite builder
// [SECTION] Soft shadow
// [SECTION] Pixel font
#include "game/FuzzleHUD.h"

#include "game/FuzzleRules.h"

#include <cstring>

namespace
{
using FuzzleRules::BytesPerPixel;

// ---------------------------------------------------------------------------------
// [SECTION] Palette and sprite rows
// ---------------------------------------------------------------------------------

struct FPaletteEntry
{
	char Key;
	uint8 R, G, B;
};

// Every other character ("." included) is a transparent pixel.
constexpr FPaletteEntry Palette[] = {
	{'A', 212, 245, 255}, {'C', 91, 168, 204},  {'G', 138, 224, 149}, {'L', 107, 120, 140},
	{'M', 168, 142, 188}, {'N', 158, 125, 84},  {'R', 255, 122, 133}, {'U', 145, 101, 67},
	{'W', 255, 255, 255}, {'Y', 255, 236, 153}, {'a', 118, 215, 245}, {'b', 91, 32, 23},
	{'c', 59, 122, 158},  {'d', 205, 82, 16},   {'e', 47, 122, 69},   {'g', 82, 183, 106},
	{'k', 7, 4, 10},      {'l', 184, 196, 212}, {'m', 123, 98, 140},  {'n', 201, 169, 126},
	{'o', 254, 139, 35},  {'p', 254, 177, 143}, {'q', 150, 45, 58},   {'r', 217, 78, 90},
	{'s', 160, 60, 18},   {'t', 37, 78, 104},   {'u', 110, 74, 46},   {'w', 254, 227, 199},
	{'y', 245, 194, 66},
};

const FPaletteEntry* FindPaletteEntry(char Key)
{
	for (const FPaletteEntry& Entry : Palette)
	{
		if (Entry.Key == Key)
		{
			return &Entry;
		}
	}
	return nullptr;
}

const TArray<const char*> PropPoopRows = {".....k.....", "....kuk....", "...kuUuk...", "..kkuUukk..",
	".kuUUuuuuk.", ".kuuuuuubk.", "kuUUuuuuubk", "kuuuuuubbbk", ".kbbbbbbbk.", "..kkkkkkk.."};
const TArray<const char*> PartHeartRows = {".kk...kk.", "kRRk.krrk", "kRWRkrRrk", "kRRRrrrrk", ".krrrrqk.",
	"..krrqk..", "...kqk...", "....k...."};
const TArray<const char*> PartSparkleRows = {"...Y...", "...Y...", "..YWY..", "YYWWWYY", "..YWY..", "...Y...",
	"...Y..."};
const TArray<const char*> PartBubbleRows = {"..aaa..", ".aAAaa.", "aAW...a", "aA....a", "a.....a", ".a...a.",
	"..aaa.."};
const TArray<const char*> CrownRows = {".k...k...k.", "kYk.kYk.kYk", "kYykYYykYyk", "kYYyYYYyYYk", "kyRyyyyyRyk",
	"kdddddddddk", ".kkkkkkkkk."};
const TArray<const char*> IconGearRows = {"....kkk....", ".kkklWlkkk.", ".klWlllWlk.", ".kWllkllWk.", "klllk.klllk",
	"kWWlk.klWWk", "klllk.klllk", ".kLllkllLk.", ".klLlllLlk.", ".kkklLlkkk.", "....kkk...."};
const TArray<const char*> IconSpeakerOnRows = {"...........", "....kk..a..", "...klk...a.", "kkklWlk.a.a",
	"klWlWWk..aa", "klWlWWk.a.a", "klLlLLk..aa", "kkklLlk.a.a", "...klk...a.", "....kk..a..", "..........."};
const TArray<const char*> IconSpeakerOffRows = {"...........", "....kk.....", "...klk.....", "kkklWkR...R",
	"klWlWk.R.R.", "klWlWk..R..", "klLlLk.R.R.", "kkklLkR...R", "...klk.....", "....kk.....", "..........."};
const TArray<const char*> IconSilverCoinRows = {"...kkkkk...", "..kWWlllk..", ".kWllllLLk.", ".kWlWWllLk.",
	"kWlWllLlLLk", "kWllWWllLLk", "kWllLlWLLLk", ".kLlWWlLLk.", ".kLLLLLLLk.", "..kLLLLLk..", "...kkkkk..."};
const TArray<const char*> IconGoldCoinRows = {"...kkkkk...", "..kYYyyyk..", ".kYyyyyddk.", ".kYyYYyydk.",
	"kYyYyyYdddk", "kYyYyyYdddk", "kYyyYYydddk", ".kdyyYyddk.", ".kdddddddk.", "..kdddddk..", "...kkkkk..."};
const TArray<const char*> IconHelpRows = {"...kkkkk...", "..kYYYYYk..", ".kYYkkkYYk.", ".kYk...kYk.", "..k...kYYk.",
	".....kYYk..", "....kYYk...", "....kkk....", "....kYk....", "....kkk....", "..........."};

// Soft shadow and pixel font layout.
constexpr int32 ShadowWidth = 64;  // pixels
constexpr int32 ShadowHeight = 32; // pixels
constexpr uint8 ShadowRed = 36;
constexpr uint8 ShadowGreen = 22;
constexpr uint8 ShadowBlue = 18;

using FuzzleRules::FontAtlasHeight;
using FuzzleRules::FontAtlasWidth;
using FuzzleRules::FontCellHeight;
using FuzzleRules::FontCellsPerRow;
using FuzzleRules::FontCellWidth;
using FuzzleRules::FontGlyphCount;
constexpr int32 FontGlyphRows = FuzzleRules::FontGlyphHeight;
constexpr int32 FontGlyphColumns = FuzzleRules::FontGlyphWidth;

// Glyph rows top to bottom, one byte a row: bit 16 is the leftmost column, bit 1 the
// fifth. Plain upper-case letters; zero carries a slash so it never reads as O.
constexpr uint8 GlyphBits[FontGlyphCount * FontGlyphRows] = {
	0, 0, 0, 0, 0, 0, 0,            // space
	4, 4, 4, 4, 4, 0, 4,            // !
	10, 10, 10, 0, 0, 0, 0,         // "
	10, 10, 31, 10, 31, 10, 10,     // #
	4, 15, 20, 14, 5, 30, 4,        // $
	24, 25, 2, 4, 8, 19, 3,         // %
	12, 18, 20, 8, 21, 18, 13,      // &
	4, 4, 8, 0, 0, 0, 0,            // '
	2, 4, 8, 8, 8, 4, 2,            // (
	8, 4, 2, 2, 2, 4, 8,            // )
	0, 4, 21, 14, 21, 4, 0,         // *
	0, 4, 4, 31, 4, 4, 0,           // +
	0, 0, 0, 0, 12, 4, 8,           // ,
	0, 0, 0, 31, 0, 0, 0,           // -
	0, 0, 0, 0, 0, 12, 12,          // .
	0, 1, 2, 4, 8, 16, 0,           // /
	14, 17, 19, 21, 25, 17, 14,     // 0
	4, 12, 4, 4, 4, 4, 14,          // 1
	14, 17, 1, 2, 4, 8, 31,         // 2
	31, 2, 4, 2, 1, 17, 14,         // 3
	2, 6, 10, 18, 31, 2, 2,         // 4
	31, 16, 30, 1, 1, 17, 14,       // 5
	6, 8, 16, 30, 17, 17, 14,       // 6
	31, 1, 2, 4, 8, 8, 8,           // 7
	14, 17, 17, 14, 17, 17, 14,     // 8
	14, 17, 17, 15, 1, 2, 12,       // 9
	0, 12, 12, 0, 12, 12, 0,        // :
	0, 12, 12, 0, 12, 4, 8,         // ;
	2, 4, 8, 16, 8, 4, 2,           // <
	0, 0, 31, 0, 31, 0, 0,          // =
	8, 4, 2, 1, 2, 4, 8,            // >
	14, 17, 1, 6, 4, 0, 4,          // ?
	14, 17, 1, 13, 21, 21, 14,      // @
	14, 17, 17, 31, 17, 17, 17,     // A
	30, 17, 17, 30, 17, 17, 30,     // B
	14, 17, 16, 16, 16, 17, 14,     // C
	28, 18, 17, 17, 17, 18, 28,     // D
	31, 16, 16, 30, 16, 16, 31,     // E
	31, 16, 16, 30, 16, 16, 16,     // F
	14, 17, 16, 23, 17, 17, 15,     // G
	17, 17, 17, 31, 17, 17, 17,     // H
	14, 4, 4, 4, 4, 4, 14,          // I
	7, 2, 2, 2, 2, 18, 12,          // J
	17, 18, 20, 24, 20, 18, 17,     // K
	16, 16, 16, 16, 16, 16, 31,     // L
	17, 27, 21, 21, 17, 17, 17,     // M
	17, 17, 25, 21, 19, 17, 17,     // N
	14, 17, 17, 17, 17, 17, 14,     // O
	30, 17, 17, 30, 16, 16, 16,     // P
	14, 17, 17, 17, 21, 18, 13,     // Q
	30, 17, 17, 30, 20, 18, 17,     // R
	15, 16, 16, 14, 1, 1, 30,       // S
	31, 4, 4, 4, 4, 4, 4,           // T
	17, 17, 17, 17, 17, 17, 14,     // U
	17, 17, 17, 17, 17, 10, 4,      // V
	17, 17, 17, 21, 21, 21, 10,     // W
	17, 17, 10, 4, 10, 17, 17,      // X
	17, 17, 17, 10, 4, 4, 4,        // Y
	31, 1, 2, 4, 8, 16, 31,         // Z
	14, 8, 8, 8, 8, 8, 14,          // [
	0, 16, 8, 4, 2, 1, 0,           // backslash
	14, 2, 2, 2, 2, 2, 14,          // ]
	4, 10, 17, 0, 0, 0, 0,          // ^
	0, 0, 0, 0, 0, 0, 31,           // _
};
}

// ---------------------------------------------------------------------------------
// [SECTION] Sprite builder
// ---------------------------------------------------------------------------------

TObjectPtr<UTexture2D> BuildArtSprite(const FString& Name, const TArray<const char*>& Rows)
{
	if (Rows.IsEmpty() || !Rows[0])
	{
		return nullptr;
	}
	const int32 Width = int32(std::strlen(Rows[0]));
	const int32 Height = Rows.Num();
	TArray<uint8> Pixels;
	Pixels.SetNum(Width * Height * BytesPerPixel);
	for (int32 Row = 0; Row < Height; ++Row)
	{
		const char* Text = Rows[Row] ? Rows[Row] : "";
		// A short row reads as "." (transparent) past its end; a long one is cut.
		bool bEnded = false;
		for (int32 Column = 0; Column < Width; ++Column)
		{
			bEnded = bEnded || Text[Column] == 0;
			const FPaletteEntry* Entry = bEnded ? nullptr : FindPaletteEntry(Text[Column]);
			if (!Entry)
			{
				continue;
			}
			uint8* Pixel = &Pixels[(Row * Width + Column) * BytesPerPixel];
			Pixel[0] = Entry->R;
			Pixel[1] = Entry->G;
			Pixel[2] = Entry->B;
			Pixel[3] = 255;
		}
	}
	return AFuzzleHUD::CreateGameTexture(Width, Height, PF_R8G8B8A8, Name, Pixels.GetData(), true);
}

void AFuzzleHUD::BuildArtSprites()
{
	TexPoop = BuildArtSprite(u"PropPoop", PropPoopRows);
	TexHeart = BuildArtSprite(u"PartHeart", PartHeartRows);
	TexSparkle = BuildArtSprite(u"PartSparkle", PartSparkleRows);
	TexBubble = BuildArtSprite(u"PartBubble", PartBubbleRows);
	TexGear = BuildArtSprite(u"IconGear", IconGearRows);
	TexSpeakerOn = BuildArtSprite(u"IconSpeakerOn", IconSpeakerOnRows);
	TexSpeakerOff = BuildArtSprite(u"IconSpeakerOff", IconSpeakerOffRows);
	TexSilverCoin = BuildArtSprite(u"IconSilverCoin", IconSilverCoinRows);
	TexGoldCoin = BuildArtSprite(u"IconGoldCoin", IconGoldCoinRows);
	TexHelpIcon = BuildArtSprite(u"IconHelp", IconHelpRows);
	TexCrown = BuildArtSprite(u"Crown", CrownRows);
}

// ---------------------------------------------------------------------------------
// [SECTION] Soft shadow
// ---------------------------------------------------------------------------------

TObjectPtr<UTexture2D> BuildSoftShadow()
{
	TArray<uint8> Pixels;
	Pixels.SetNum(ShadowWidth * ShadowHeight * BytesPerPixel);
	for (int32 Y = 0; Y < ShadowHeight; ++Y)
	{
		for (int32 X = 0; X < ShadowWidth; ++X)
		{
			// Pixel centres mapped to -1..1 on both axes; alpha is a smoothstep of the
			// distance inside the inscribed ellipse.
			const float Dy = float(Y) * 0.0625f - 0.96875f;
			const float Dx = float(X) * 0.03125f - 0.984375f;
			const float T = FMath::Clamp(1.f - FMath::Sqrt(Dx * Dx + Dy * Dy), 0.f, 1.f);
			const uint8 Alpha = T >= 1.f ? uint8(255) : uint8((765.f - 510.f * T) * T * T);
			uint8* Pixel = &Pixels[(Y * ShadowWidth + X) * BytesPerPixel];
			Pixel[0] = ShadowRed;
			Pixel[1] = ShadowGreen;
			Pixel[2] = ShadowBlue;
			Pixel[3] = Alpha;
		}
	}
	TObjectPtr<UTexture2D> Texture =
		AFuzzleHUD::CreateGameTexture(ShadowWidth, ShadowHeight, PF_R8G8B8A8, u"FuzzleShadow", Pixels.GetData(), true);
	if (Texture)
	{
		// Built like the other sprites, then drawn smooth: it is scaled up a lot.
		Texture->Filter = TF_Bilinear;
		Texture->UpdateResource();
	}
	return Texture;
}

// ---------------------------------------------------------------------------------
// [SECTION] Pixel font
// ---------------------------------------------------------------------------------

TObjectPtr<UTexture2D> BuildPixelFont()
{
	TArray<uint8> Pixels;
	Pixels.SetNum(FontAtlasWidth * FontAtlasHeight * BytesPerPixel);
	for (int32 Glyph = 0; Glyph < FontGlyphCount; ++Glyph)
	{
		const int32 CellX = FontCellWidth * (Glyph % FontCellsPerRow);
		const int32 CellY = FontCellHeight * (Glyph / FontCellsPerRow);
		for (int32 Row = 0; Row < FontGlyphRows; ++Row)
		{
			const uint8 Bits = GlyphBits[Glyph * FontGlyphRows + Row];
			for (int32 Column = 0; Column < FontGlyphColumns; ++Column)
			{
				if (Bits & (16 >> Column))
				{
					uint8* Pixel = &Pixels[((CellY + Row) * FontAtlasWidth + CellX + Column) * BytesPerPixel];
					std::memset(Pixel, 255, BytesPerPixel);
				}
			}
		}
	}
	return AFuzzleHUD::CreateGameTexture(FontAtlasWidth, FontAtlasHeight, PF_R8G8B8A8, u"FuzzlePixelFontAtlas",
		Pixels.GetData(), true);
}
