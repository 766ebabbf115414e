// Textures built in code: the eleven sprites, the soft shadow and the pixel font, checked
// pixel by pixel.
#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace
{
using FRgba = std::array<uint8, 4>;

// Pixels are stored row by row, four bytes each: (5, 2) in a texture 11 wide starts at byte (2 x
// 11 + 5) x 4 = 108. There is no range check here, so callers have to stay inside the texture.
FRgba PixelAt(const UTexture2D& Texture, int32 X, int32 Y)
{
	const int32 I = (Y * Texture.Blueprint_GetSizeX() + X) * 4;
	const TArray<uint8>& P = Texture.GetPixels();
	return {P[I], P[I + 1], P[I + 2], P[I + 3]};
}

// Clear means zero in all four channels, not just alpha, so a transparent pixel with leftover
// colour does not equal it.
constexpr FRgba Clear = {0, 0, 0, 0};
constexpr FRgba Lit = {255, 255, 255, 255};

// Glyph rows of the font atlas as bit bytes (16 = leftmost column), read back from pixels.
std::array<uint8, 7> GlyphRows(const UTexture2D& Font, TCHAR Character)
{
	// Glyphs start at the space, code 32, with 16 cells of 6 x 8 to a row. "A" is 65 - 32 = 33, so
	// column 1 of row 2, with its corner at (6, 16).
	const int32 G = int32(Character) - 32;
	std::array<uint8, 7> Rows{};
	for (int32 Row = 0; Row < 7; ++Row)
	{
		for (int32 Column = 0; Column < 5; ++Column)
		{
			if (PixelAt(Font, 6 * (G % 16) + Column, 8 * (G / 16) + Row)[3] != 0)
			{
				// Each column to the right halves the bit, so a row lit in columns 1 to 3 gives 8
				// + 4 + 2 = 14.
				Rows[size_t(Row)] |= uint8(16 >> Column);
			}
		}
	}
	return Rows;
}
}

TEST(SpritesTest, TheElevenSpritesHaveTheirSizesAndColours)
{
	AFuzzleHUD HUD;
	HUD.BuildArtSprites();
	const struct
	{
		// Points at the HUD's texture member. Several rows may name one sprite, each with a
		// different spot pixel.
		const TObjectPtr<UTexture2D>* Texture;
		const char* Name;
		int32 W, H;
		int32 X, Y; // a spot pixel
		FRgba Pixel;
	} Cases[] = {
		{&HUD.TexPoop, "PropPoop", 11, 10, 5, 0, {7, 4, 10, 255}},
		{&HUD.TexPoop, "PropPoop", 11, 10, 0, 0, Clear},
		{&HUD.TexPoop, "PropPoop", 11, 10, 5, 2, {145, 101, 67, 255}},
		{&HUD.TexHeart, "PartHeart", 9, 8, 1, 1, {255, 122, 133, 255}},
		{&HUD.TexHeart, "PartHeart", 9, 8, 2, 2, {255, 255, 255, 255}},
		{&HUD.TexHeart, "PartHeart", 9, 8, 6, 4, {150, 45, 58, 255}},
		{&HUD.TexSparkle, "PartSparkle", 7, 7, 3, 3, {255, 255, 255, 255}},
		{&HUD.TexSparkle, "PartSparkle", 7, 7, 0, 3, {255, 236, 153, 255}},
		{&HUD.TexBubble, "PartBubble", 7, 7, 3, 3, Clear},
		{&HUD.TexBubble, "PartBubble", 7, 7, 1, 2, {212, 245, 255, 255}},
		{&HUD.TexCrown, "Crown", 11, 7, 5, 5, {205, 82, 16, 255}},
		{&HUD.TexCrown, "Crown", 11, 7, 2, 4, {255, 122, 133, 255}},
		{&HUD.TexGear, "IconGear", 11, 11, 5, 5, Clear},
		{&HUD.TexGear, "IconGear", 11, 11, 4, 1, {184, 196, 212, 255}},
		{&HUD.TexSpeakerOn, "IconSpeakerOn", 11, 11, 8, 1, {118, 215, 245, 255}},
		{&HUD.TexSpeakerOff, "IconSpeakerOff", 11, 11, 6, 3, {255, 122, 133, 255}},
		{&HUD.TexSilverCoin, "IconSilverCoin", 11, 11, 8, 5, {107, 120, 140, 255}},
		{&HUD.TexGoldCoin, "IconGoldCoin", 11, 11, 7, 5, {205, 82, 16, 255}},
		{&HUD.TexGoldCoin, "IconGoldCoin", 11, 11, 2, 4, {245, 194, 66, 255}},
		{&HUD.TexHelpIcon, "IconHelp", 11, 11, 5, 8, {255, 236, 153, 255}},
		{&HUD.TexHelpIcon, "IconHelp", 11, 11, 5, 10, Clear},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Name << " (" << C.X << ", " << C.Y << ")");
		const UTexture2D* Texture = C.Texture->get();
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->GetName().ToUtf8(), C.Name);
		EXPECT_EQ(Texture->Blueprint_GetSizeX(), C.W);
		EXPECT_EQ(Texture->Blueprint_GetSizeY(), C.H);
		EXPECT_EQ(Texture->GetPixelFormat(), PF_R8G8B8A8);
		// Nearest filtering keeps the pixel edges hard when a sprite is drawn larger than it is.
		EXPECT_EQ(Texture->GetResourceFilter(), TF_Nearest);
		EXPECT_EQ(PixelAt(*Texture, C.X, C.Y), C.Pixel);
	}
}

TEST(SpritesTest, RowsArePaddedCutAndUnknownCharactersAreClear)
{
	// The rows are 11, 5, 15, 7 and 0 characters long, so one sprite covers an exact fit, padding,
	// cutting, mixed characters and an empty row.
	const TArray<const char*> Rows = {"WWWWWWWWWWW", "WWWWW", "kkkkkkkkkkkkkkk", "W?.kz #", ""};
	TObjectPtr<UTexture2D> Sprite = BuildArtSprite(u"RowTest", Rows);
	ASSERT_NE(Sprite, nullptr);
	EXPECT_EQ(Sprite->Blueprint_GetSizeX(), 11) << "the first row sets the width";
	EXPECT_EQ(Sprite->Blueprint_GetSizeY(), 5);
	for (int32 X = 0; X < 11; ++X)
	{
		SCOPED_TRACE(X);
		EXPECT_EQ(PixelAt(*Sprite, X, 1), X < 5 ? Lit : Clear);
		// The row has 15 characters, of which 11 are used. The surplus must not run on into the
		// next row, which the line below would show.
		EXPECT_EQ(PixelAt(*Sprite, X, 2), (FRgba{7, 4, 10, 255}));
		EXPECT_EQ(PixelAt(*Sprite, X, 3), X == 0 ? Lit : (X == 3 ? FRgba{7, 4, 10, 255} : Clear));
		EXPECT_EQ(PixelAt(*Sprite, X, 4), Clear);
	}
	// With no rows there is no first row to take a width from, and an empty first row gives a
	// width of 0; both yield null instead of a texture.
	EXPECT_EQ(BuildArtSprite(u"NoRows", {}), nullptr);
	EXPECT_EQ(BuildArtSprite(u"NoWidth", {""}), nullptr);

	// The switch is static and would outlast this test, so it must be turned off again. The check
	// in between is an EXPECT, which does not return early, so the reset is reached even when it
	// fails.
	UTexture2D::SetCreationFailsForTesting(true);
	EXPECT_EQ(BuildArtSprite(u"Failed", {"W"}), nullptr);
	UTexture2D::SetCreationFailsForTesting(false);
}

TEST(SpritesTest, SoftShadowIsASymmetricOvalPeakingAt254)
{
	TObjectPtr<UTexture2D> Shadow = BuildSoftShadow();
	ASSERT_NE(Shadow, nullptr);
	EXPECT_EQ(Shadow->GetName().ToUtf8(), "FuzzleShadow");
	ASSERT_EQ(Shadow->Blueprint_GetSizeX(), 64);
	ASSERT_EQ(Shadow->Blueprint_GetSizeY(), 32);
	EXPECT_EQ(Shadow->GetPixelFormat(), PF_R8G8B8A8);
	EXPECT_EQ(Shadow->Filter, TF_Bilinear);
	EXPECT_EQ(Shadow->GetResourceFilter(), TF_Bilinear);

	int32 MaxAlpha = 0;
	std::set<std::pair<int32, int32>> AtMax;
	for (int32 Y = 0; Y < 32; ++Y)
	{
		for (int32 X = 0; X < 64; ++X)
		{
			const FRgba P = PixelAt(*Shadow, X, Y);
			// The colour must be the same even where alpha is 0. Bilinear filtering blends
			// neighbouring pixels, and another colour there would tint the faded edge.
			ASSERT_EQ(P[0], 36);
			ASSERT_EQ(P[1], 22);
			ASSERT_EQ(P[2], 18);
			if (X == 0 || Y == 0 || X == 63 || Y == 31)
			{
				EXPECT_EQ(P[3], 0) << "border (" << X << ", " << Y << ")";
			}
			EXPECT_EQ(P[3], PixelAt(*Shadow, 63 - X, Y)[3]) << "left-right mirror at " << X << ", " << Y;
			EXPECT_EQ(P[3], PixelAt(*Shadow, X, 31 - Y)[3]) << "top-bottom mirror at " << X << ", " << Y;
			if (P[3] > MaxAlpha)
			{
				MaxAlpha = P[3];
				// A new highest value makes the pixels gathered so far obsolete; those equal to it
				// are added just below, including this one.
				AtMax.clear();
			}
			if (P[3] == MaxAlpha)
			{
				AtMax.insert({X, Y});
			}
		}
	}
	EXPECT_EQ(MaxAlpha, 254);
	// With even sizes the centre falls between pixels, so the peak is the block of four around it,
	// which also fits the mirror checks.
	EXPECT_EQ(AtMax, (std::set<std::pair<int32, int32>>{{31, 15}, {32, 15}, {31, 16}, {32, 16}}));
	// The fall-off along the middle row: never rising towards the edge.
	for (int32 X = 32; X < 63; ++X)
	{
		EXPECT_GE(PixelAt(*Shadow, X, 16)[3], PixelAt(*Shadow, X + 1, 16)[3]);
	}
}

TEST(SpritesTest, FontCellsHoldTheirGlyphsAndSpacing)
{
	TObjectPtr<UTexture2D> Font = BuildPixelFont();
	ASSERT_NE(Font, nullptr);
	EXPECT_EQ(Font->GetName().ToUtf8(), "FuzzlePixelFontAtlas");
	// 16 cells of 6 across, and 4 rows of 8 down: room for the 64 characters from 32 to 95.
	ASSERT_EQ(Font->Blueprint_GetSizeX(), 96);
	ASSERT_EQ(Font->Blueprint_GetSizeY(), 32);
	EXPECT_EQ(Font->GetPixelFormat(), PF_R8G8B8A8);
	EXPECT_EQ(Font->GetResourceFilter(), TF_Nearest);

	// Every pixel is lit white or clear; the sixth column and eighth row of each cell clear.
	for (int32 Y = 0; Y < 32; ++Y)
	{
		for (int32 X = 0; X < 96; ++X)
		{
			const FRgba P = PixelAt(*Font, X, Y);
			ASSERT_TRUE(P == Lit || P == Clear) << X << ", " << Y;
			// These blank lines separate neighbouring glyphs, both in the atlas and when cells are
			// drawn side by side.
			if (X % 6 == 5 || Y % 8 == 7)
			{
				EXPECT_EQ(P, Clear) << "spacing at " << X << ", " << Y;
			}
		}
	}

	const struct
	{
		TCHAR Character;
		std::array<uint8, 7> Rows;
	} Given[] = {
		{u' ', {0, 0, 0, 0, 0, 0, 0}},
		{u'!', {4, 4, 4, 4, 4, 0, 4}},
		{u'0', {14, 17, 19, 21, 25, 17, 14}},
		{u'?', {14, 17, 1, 6, 4, 0, 4}},
		{u'A', {14, 17, 17, 31, 17, 17, 17}},
		{u'Z', {31, 1, 2, 4, 8, 16, 31}},
		{u'_', {0, 0, 0, 0, 0, 0, 31}},
	};
	for (const auto& C : Given)
	{
		SCOPED_TRACE(char(C.Character));
		EXPECT_EQ(GlyphRows(*Font, C.Character), C.Rows);
	}
	// "_" is the last cell: lit only at x 90..94 on y 30.
	for (int32 X = 90; X < 96; ++X)
	{
		// "_" is character 95, so index 63: column 15 and row 3, with its corner at (90, 24). Its
		// lit row is the seventh, 24 + 6 = 30.
		EXPECT_EQ(PixelAt(*Font, X, 30), X <= 94 ? Lit : Clear);
	}

	// Every glyph but space draws something, and no two glyphs look the same.
	std::set<std::array<uint8, 7>> Seen;
	for (TCHAR C = 33; C <= 95; ++C)
	{
		SCOPED_TRACE(char(C));
		const std::array<uint8, 7> Rows = GlyphRows(*Font, C);
		EXPECT_NE(Rows, (std::array<uint8, 7>{}));
		// The insertion reports false when the same seven rows are already in the set, which
		// exposes a glyph entered twice.
		EXPECT_TRUE(Seen.insert(Rows).second) << "looks like another glyph";
	}
}
