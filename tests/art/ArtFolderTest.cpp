// The generated art folder: every file the game loads exists, decodes and has the size
// and content its tables promise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ImageWrapper.h"
#include "game/FuzzleKinds.h"

namespace
{
	// The art folder under test: this build's, or $FUZZLE_ART_DIR (another build's, such
	// as the game-only build the run script makes).
	std::string ArtDir()
	{
		const char* Given = std::getenv("FUZZLE_ART_DIR");
		return Given && Given[0] ? Given : FUZZLE_TEST_ART_DIR;
	}

	struct FDecoded
	{
		int W = 0, H = 0;
		const unsigned char* Pixels = nullptr; // RGBA, null when missing or undecodable
		explicit FDecoded(const std::string& Relative)
		{
			const FString Path = FString::FromUtf8(ArtDir() + "/" + Relative);
			if (DecodeImageFile(Path, ERGBFormat::RGBA, Raw, W, H))
				Pixels = Raw.GetData();
		}
		FDecoded(const FDecoded&) = delete;
		FDecoded& operator=(const FDecoded&) = delete;
		TArray<uint8> Raw;

		// Whether the rectangle holds a pixel of at least the given alpha.
		bool HasPixel(int X, int Y, int RW, int RH, int MinAlpha) const
		{
			for (int j = Y; j < Y + RH; ++j)
				for (int i = X; i < X + RW; ++i)
					if (Pixels[(static_cast<size_t>(j) * W + i) * 4 + 3] >= MinAlpha)
						return true;
			return false;
		}
		bool HasOpaquePixel(int X, int Y, int RW, int RH) const { return HasPixel(X, Y, RW, RH, 255); }
	};

	std::string Narrow(const TCHAR* Text)
	{
		std::string Out;
		for (; *Text; ++Text)
			Out += static_cast<char>(*Text);
		return Out;
	}

	std::string Numbered(const char* Pattern, int N)
	{
		char Buffer[64];
		std::snprintf(Buffer, sizeof(Buffer), Pattern, N);
		return Buffer;
	}

	void ExpectSixteenByNine(const std::string& Relative)
	{
		SCOPED_TRACE(Relative);
		const FDecoded Image(Relative);
		ASSERT_NE(Image.Pixels, nullptr) << "missing or undecodable";
		EXPECT_EQ(Image.W * 9, Image.H * 16);
	}

	TEST(ArtFolder, KindAtlasesHaveTheirSizesAndEveryFrameIsDrawn)
	{
		for (const FFuzzleKind& Kind : FuzzleKinds)
		{
			SCOPED_TRACE(Narrow(Kind.Id));
			const FDecoded Atlas("Fuzzles/" + Narrow(Kind.Id) + ".png");
			ASSERT_NE(Atlas.Pixels, nullptr) << "missing or undecodable";
			EXPECT_EQ(Atlas.W, Kind.AtlasWidth);
			EXPECT_EQ(Atlas.H, Kind.AtlasHeight);
			for (int i = 0; i < Kind.NumFrames; ++i)
			{
				const FFuzzleFrame& F = Kind.Frames[i];
				ASSERT_LE(F.X + F.W, Atlas.W);
				ASSERT_LE(F.Y + F.H, Atlas.H);
				EXPECT_TRUE(Atlas.HasOpaquePixel(F.X, F.Y, F.W, F.H)) << "frame " << i << " is empty";
				// The feet stand on the bottom row (its edge may be anti-aliased).
				EXPECT_TRUE(Atlas.HasPixel(F.X, F.Y + F.H - 1, F.W, 1, 96)) << "frame " << i << " floats";
			}
		}
	}

	TEST(ArtFolder, ItemAtlasHoldsEveryItem)
	{
		const FDecoded Atlas("Items.png");
		ASSERT_NE(Atlas.Pixels, nullptr) << "missing or undecodable";
		for (const FFuzzleItemSprite& Item : ItemSprites)
		{
			SCOPED_TRACE(Narrow(Item.Name));
			ASSERT_LE(Item.X + Item.W, Atlas.W);
			ASSERT_LE(Item.Y + Item.H, Atlas.H);
			EXPECT_TRUE(Atlas.HasOpaquePixel(Item.X, Item.Y, Item.W, Item.H));
		}
	}

	TEST(ArtFolder, LogoHasTheDrawnAspectAndAClearBackground)
	{
		const FDecoded Logo("Menu/Logo.png");
		ASSERT_NE(Logo.Pixels, nullptr) << "missing or undecodable";
		EXPECT_NEAR(double(Logo.W) / Logo.H, 1.4215827, 1.4215827 * 0.005);
		EXPECT_EQ(Logo.Pixels[3], 0) << "the corner is transparent";
		EXPECT_TRUE(Logo.HasOpaquePixel(0, 0, Logo.W, Logo.H));
	}

	// The title sweeps a white glint over the logo's silhouette at up to half strength: the
	// silhouette is crisp (partial alpha only on the anti-aliased edge) and nothing in it is
	// dark, since white over a dark rim or shadow reads as a grey band.
	TEST(ArtFolder, LogoTakesTheShineAsAGlint)
	{
		const FDecoded Logo("Menu/Logo.png");
		ASSERT_NE(Logo.Pixels, nullptr) << "missing or undecodable";
		long Opaque = 0, Partial = 0, Dark = 0;
		for (size_t I = 0; I < size_t(Logo.W) * size_t(Logo.H); ++I)
		{
			const unsigned char* P = Logo.Pixels + 4 * I;
			if (P[3] == 0)
				continue;
			(P[3] == 255 ? Opaque : Partial) += 1;
			const double Luma = 0.2126 * P[0] + 0.7152 * P[1] + 0.0722 * P[2];
			if (P[3] >= 128 && Luma < 100.0)
				++Dark;
		}
		ASSERT_GT(Opaque, 0);
		EXPECT_LE(double(Partial), 0.02 * double(Opaque)) << "soft edges";
		EXPECT_EQ(Dark, 0) << "dark pixels in the silhouette";
	}

	// The icons of the desktop entry and the window: square, of their size, with a clear
	// corner (the tile is rounded) and a drawn middle.
	TEST(ArtFolder, IconsAreSquareAndDrawn)
	{
		for (const int Size : {FUZZLE_ICON_SIZES})
		{
			SCOPED_TRACE(Size);
			const FDecoded Icon(Numbered("Icons/Icon_%d.png", Size));
			ASSERT_NE(Icon.Pixels, nullptr) << "missing or undecodable";
			EXPECT_EQ(Icon.W, Size);
			EXPECT_EQ(Icon.H, Size);
			EXPECT_EQ(Icon.Pixels[3], 0) << "the corner is transparent";
			EXPECT_TRUE(Icon.HasOpaquePixel(Size / 4, Size / 4, Size / 2, Size / 2));
		}
	}

	TEST(ArtFolder, BackgroundsAreSixteenByNine)
	{
		for (const char* Room : {"FrontRoom", "Kitchen", "Bedroom", "Bathroom"})
			ExpectSixteenByNine(std::string("Rooms/") + Room + ".jpg");
		for (int i = 0; i < 30; ++i)
			ExpectSixteenByNine(Numbered("Garden/Garden_%02d.png", i));
		for (int i = 0; i < 17; ++i)
			ExpectSixteenByNine(Numbered("Menu/Menu_%02d.png", i));
	}
} // namespace
