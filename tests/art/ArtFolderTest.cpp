// The generated art folder: every file the game loads exists, decodes and has the size
// and content its tables promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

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

	// A thing of a garden frame's sky: a blob of pixels that stand out from their row's sky.
	struct FSkyThing
	{
		std::vector<size_t> Pixels; // indices into the sky rows
		double Rgb[3] = {0, 0, 0};  // its mean colour
	};

	// The things of a garden frame's sky above the hills: the pixels that stand out from
	// their row's sky (its most common colour), in 4-connected blobs big enough to leave the
	// stars out.
	std::vector<FSkyThing> FindSkyThings(const FDecoded& Image, int Rows)
	{
		constexpr int StandOut = 48; // a channel this far from the row's sky (a faint glow is not a thing)
		constexpr size_t MinBlob = 12;
		const int W = Image.W;
		auto At = [&](size_t I) { return Image.Pixels + I * 4; };
		std::vector<bool> Differs(static_cast<size_t>(W) * Rows, false);
		for (int Y = 0; Y < Rows; ++Y)
		{
			std::map<uint32_t, int> Counts;
			for (int X = 0; X < W; ++X)
			{
				const unsigned char* P = At(static_cast<size_t>(Y) * W + X);
				++Counts[uint32_t(P[0]) << 16 | uint32_t(P[1]) << 8 | P[2]];
			}
			const uint32_t Sky =
				std::max_element(Counts.begin(), Counts.end(), [](auto& L, auto& R) { return L.second < R.second; })
					->first;
			const int SkyRgb[3] = {int(Sky >> 16), int(Sky >> 8 & 255), int(Sky & 255)};
			for (int X = 0; X < W; ++X)
				for (int C = 0; C < 3; ++C)
					if (std::abs(At(static_cast<size_t>(Y) * W + X)[C] - SkyRgb[C]) > StandOut)
						Differs[static_cast<size_t>(Y) * W + X] = true;
		}
		std::vector<FSkyThing> Things;
		std::vector<bool> Seen(Differs.size(), false);
		for (size_t Start = 0; Start < Differs.size(); ++Start)
		{
			if (!Differs[Start] || Seen[Start])
				continue;
			FSkyThing Thing;
			std::vector<size_t> Open{Start};
			Seen[Start] = true;
			while (!Open.empty())
			{
				const size_t I = Open.back();
				Open.pop_back();
				Thing.Pixels.push_back(I);
				const int X = int(I % W), Y = int(I / W);
				const int Next[4][2] = {{X - 1, Y}, {X + 1, Y}, {X, Y - 1}, {X, Y + 1}};
				for (const auto& N : Next)
				{
					if (N[0] < 0 || N[0] >= W || N[1] < 0 || N[1] >= Rows)
						continue;
					const size_t J = static_cast<size_t>(N[1]) * W + N[0];
					if (Differs[J] && !Seen[J])
					{
						Seen[J] = true;
						Open.push_back(J);
					}
				}
			}
			if (Thing.Pixels.size() < MinBlob)
				continue;
			for (size_t I : Thing.Pixels)
				for (int C = 0; C < 3; ++C)
					Thing.Rgb[C] += At(I)[C] / double(Thing.Pixels.size());
			Things.push_back(std::move(Thing));
		}
		return Things;
	}

	// Where the things lie, grown by Reach pixels every way (a square).
	std::vector<bool> NearThings(const std::vector<FSkyThing>& Things, int W, int Rows, int Reach)
	{
		std::vector<bool> Out(static_cast<size_t>(W) * Rows, false);
		for (const FSkyThing& Thing : Things)
			for (size_t I : Thing.Pixels)
				for (int Y = std::max(int(I / W) - Reach, 0); Y <= std::min(int(I / W) + Reach, Rows - 1); ++Y)
					for (int X = std::max(int(I % W) - Reach, 0); X <= std::min(int(I % W) + Reach, W - 1); ++X)
						Out[static_cast<size_t>(Y) * W + X] = true;
		return Out;
	}

	// The things of one frame with no thing of the other frame within reach: gone, or new.
	std::vector<const FSkyThing*> Unmatched(const std::vector<FSkyThing>& Things, const std::vector<bool>& Other)
	{
		std::vector<const FSkyThing*> Out;
		for (const FSkyThing& Thing : Things)
			if (std::none_of(Thing.Pixels.begin(), Thing.Pixels.end(), [&](size_t I) { return bool(Other[I]); }))
				Out.push_back(&Thing);
		return Out;
	}

	// The game cross-fades each garden frame into the next (29 into 0 too). A sky thing that
	// leaves its place while a thing of its size and colour turns up far away shows twice,
	// half transparent, as two suns would; things that stay, move a few pixels, or only
	// come or go (the moon, clouds at dusk) are fine.
	TEST(ArtFolder, GardenSkyMovesOnlyALittleFromFrameToFrame)
	{
		constexpr int Rows = 88;  // the sky above the highest hill
		constexpr int Reach = 8;  // pixels a thing may move between neighbouring frames
		constexpr double SameColour = 40; // per channel, for a thing seen again
		for (int i = 0; i < 30; ++i)
		{
			const int Next = (i + 1) % 30;
			SCOPED_TRACE(Numbered("frame %02d", i) + Numbered(" to %02d", Next));
			const FDecoded A(Numbered("Garden/Garden_%02d.png", i));
			const FDecoded B(Numbered("Garden/Garden_%02d.png", Next));
			ASSERT_NE(A.Pixels, nullptr);
			ASSERT_NE(B.Pixels, nullptr);
			ASSERT_EQ(A.W, B.W);
			ASSERT_GE(A.H, Rows);
			const std::vector<FSkyThing> ThingsA = FindSkyThings(A, Rows), ThingsB = FindSkyThings(B, Rows);
			const std::vector<const FSkyThing*> Gone = Unmatched(ThingsA, NearThings(ThingsB, A.W, Rows, Reach));
			const std::vector<const FSkyThing*> New = Unmatched(ThingsB, NearThings(ThingsA, A.W, Rows, Reach));
			for (const FSkyThing* G : Gone)
				for (const FSkyThing* N : New)
				{
					const double Size = double(N->Pixels.size()) / double(G->Pixels.size());
					const bool bSameColour = std::abs(G->Rgb[0] - N->Rgb[0]) <= SameColour &&
											 std::abs(G->Rgb[1] - N->Rgb[1]) <= SameColour &&
											 std::abs(G->Rgb[2] - N->Rgb[2]) <= SameColour;
					EXPECT_FALSE(Size > 0.7 && Size < 1.4 && bSameColour)
						<< "a thing of " << G->Pixels.size() << " pixels at " << G->Pixels[0] % A.W << ", "
						<< G->Pixels[0] / A.W << " shows again at " << N->Pixels[0] % A.W << ", "
						<< N->Pixels[0] / A.W;
				}
		}
	}
} // namespace
