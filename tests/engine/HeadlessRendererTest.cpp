// The headless image backend, pixel by pixel: mirrored, cropped and rotated quads,
// nearest against bilinear, translucent blending, exact texture bytes under a white
// tint, float rectangles and the sizes that draw nothing, and PNG out.
#include "RenderTestSupport.h"

#include "engine/FileHelper.h"
#include "engine/ImageWrapper.h"
#include "engine/sdl/HeadlessRenderer.h"
#include "engine/testkit/TestFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
std::vector<FPixelRgba> Row(const FHeadlessRenderer& Image, int32 Y)
{
	std::vector<FPixelRgba> Out;
	for (int32 X = 0; X < Image.GetWidth(); ++X)
	{
		Out.push_back(Image.GetPixel(X, Y));
	}
	return Out;
}

std::vector<int> RedOfRow(const FHeadlessRenderer& Image, int32 Y)
{
	std::vector<int> Out;
	for (const FPixelRgba& P : Row(Image, Y))
	{
		Out.push_back(P.R);
	}
	return Out;
}

constexpr FPixelRgba Gray(uint8 V)
{
	return FPixelRgba{V, V, V, 255};
}
}

TEST(HeadlessRendererTest, StartsOpaqueBlackAndRejectsEmptySizes)
{
	FHeadlessRenderer Image(3, 2);
	ASSERT_TRUE(Image.IsValid());
	EXPECT_EQ(Image.GetPixel(2, 1), Black);
	EXPECT_EQ(Image.GetPixel(3, 0), FPixelRgba{}); // outside
	EXPECT_FALSE(FHeadlessRenderer(0, 10).IsValid());
	FHeadlessRenderer Broken(-1, 5);
	Broken.GetSink().DrawRect(RectCall(FLinearColor::White, 0, 0, 5, 5)); // draws nowhere, harmlessly
	EXPECT_TRUE(Image.Resize(5, 4));
	EXPECT_EQ(Image.GetWidth(), 5);
	EXPECT_EQ(Image.GetPixel(4, 3), Black);
}

TEST(HeadlessRendererTest, MirroredAndCroppedQuads)
{
	const TObjectPtr<UTexture2D> Strip = MakeTexture(4, 1, {Gray(10), Gray(20), Gray(30), Gray(40)});
	struct FCase
	{
		const char* Name;
		float U, UW;
		std::vector<int> Expected; // red bytes of the 8-pixel row
	} Cases[] = {
		{"whole", 0.f, 1.f, {10, 10, 20, 20, 30, 30, 40, 40}},
		{"negative UV width mirrors", 1.f, -1.f, {40, 40, 30, 30, 20, 20, 10, 10}},
		{"crop of the middle texels", 0.25f, 0.5f, {20, 20, 20, 20, 30, 30, 30, 30}},
		{"mirrored crop (a flipped atlas frame)", 0.75f, -0.5f, {30, 30, 30, 30, 20, 20, 20, 20}},
		{"crop of half texels", 0.125f, 0.5f, {10, 10, 20, 20, 20, 20, 30, 30}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FHeadlessRenderer Image(8, 1);
		Image.GetSink().DrawTexture(TextureCall(Strip.get(), 0, 0, 8, 1, Case.U, 0, Case.UW, 1));
		EXPECT_EQ(RedOfRow(Image, 0), Case.Expected);
	}
}

TEST(HeadlessRendererTest, RotationTurnsClockwiseAboutThePivot)
{
	// Corners: top-left red, top-right green, bottom-right blue, bottom-left white.
	const TObjectPtr<UTexture2D> Quad = MakeTexture(2, 2, {Red, Green, White, Blue});
	FHeadlessRenderer Image(40, 40);
	Image.GetSink().DrawTexture(
		TextureCall(Quad.get(), 10, 10, 20, 20, 0, 0, 1, 1, FLinearColor::White, 90.f, FVector2D(0.5, 0.5)));
	// A quarter turn clockwise: top-left goes to top-right, and so on around.
	EXPECT_EQ(Image.GetPixel(25, 14), Red);
	EXPECT_EQ(Image.GetPixel(25, 25), Green);
	EXPECT_EQ(Image.GetPixel(14, 25), Blue);
	EXPECT_EQ(Image.GetPixel(14, 14), White);
	EXPECT_EQ(Image.GetPixel(9, 20), Black);
	EXPECT_EQ(Image.GetPixel(30, 20), Black);

	// About the top-left corner (pivot 0, 0): a 20 x 10 quad turned 90 degrees hangs
	// down-left of the corner.
	FHeadlessRenderer Corner(40, 40);
	Corner.GetSink().DrawTexture(
		TextureCall(Quad.get(), 20, 10, 20, 10, 0, 0, 1, 1, FLinearColor::White, 90.f, FVector2D(0, 0)));
	EXPECT_EQ(Corner.GetPixel(15, 12), Red);   // texture top-left stays at the pivot
	EXPECT_EQ(Corner.GetPixel(12, 28), Blue);  // texture bottom-right: farthest down and left
	EXPECT_EQ(Corner.GetPixel(25, 15), Black); // where the unturned quad was

	// 45 degrees: the corners of the bounding box stay empty, the tips reach out.
	FHeadlessRenderer Diamond(40, 40);
	Diamond.GetSink().DrawTexture(
		TextureCall(Quad.get(), 10, 10, 20, 20, 0, 0, 1, 1, FLinearColor::White, 45.f, FVector2D(0.5, 0.5)));
	EXPECT_EQ(Diamond.GetPixel(11, 11), Black);
	EXPECT_EQ(Diamond.GetPixel(28, 28), Black);
	EXPECT_EQ(Diamond.GetPixel(20, 20).A, 255);
	EXPECT_EQ(Diamond.GetPixel(33, 19), Green); // right tip: the old top-right corner
	EXPECT_EQ(Diamond.GetPixel(35, 19), Black);
}

TEST(HeadlessRendererTest, NearestAgainstBilinearAndTheFilterOfTheLastUpdateResource)
{
	const TObjectPtr<UTexture2D> Ramp = MakeTexture(2, 1, {Black, White}, TF_Nearest);
	FHeadlessRenderer Image(8, 1);
	Image.GetSink().DrawTexture(TextureCall(Ramp.get(), 0, 0, 8, 1));
	EXPECT_EQ(RedOfRow(Image, 0), (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));

	// The filter changes only when the resource is built again.
	Ramp->Filter = TF_Bilinear;
	Image.Clear();
	Image.GetSink().DrawTexture(TextureCall(Ramp.get(), 0, 0, 8, 1));
	EXPECT_EQ(RedOfRow(Image, 0), (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));
	Ramp->UpdateResource();
	Image.Clear();
	Image.GetSink().DrawTexture(TextureCall(Ramp.get(), 0, 0, 8, 1));
	// Texel centres at 0.25 and 0.75 of the width; clamped to the edge texels beyond.
	EXPECT_EQ(RedOfRow(Image, 0), (std::vector<int>{0, 0, 32, 96, 159, 223, 255, 255}));

	// Six pixels put the middle two a third and two thirds of the way: the weights round
	// to the nearest 256th (85 and 171), 255 x 171 / 256 = 170.3.
	FHeadlessRenderer Thirds(6, 1);
	Thirds.GetSink().DrawTexture(TextureCall(Ramp.get(), 0, 0, 6, 1));
	EXPECT_EQ(RedOfRow(Thirds, 0), (std::vector<int>{0, 0, 85, 170, 255, 255}));
}

TEST(HeadlessRendererTest, WhiteTintLeavesTextureBytesUnchanged)
{
	for (const EPixelFormat Format : {PF_R8G8B8A8, PF_B8G8R8A8})
	{
		for (const TextureFilter Filter : {TF_Nearest, TF_Bilinear})
		{
			SCOPED_TRACE(int(Format) * 10 + int(Filter));
			const FPixelRgba A{245, 194, 66, 255};
			const FPixelRgba B{1, 2, 254, 255};
			const FPixelRgba C{58, 38, 34, 255};
			const FPixelRgba D{128, 127, 129, 255};
			const TObjectPtr<UTexture2D> Tile = MakeTexture(2, 2, {A, B, C, D}, Filter, Format);
			FHeadlessRenderer Image(4, 3);
			Image.GetSink().DrawTexture(TextureCall(Tile.get(), 1, 1, 2, 2));
			EXPECT_EQ(Image.GetPixel(1, 1), A);
			EXPECT_EQ(Image.GetPixel(2, 1), B);
			EXPECT_EQ(Image.GetPixel(1, 2), C);
			EXPECT_EQ(Image.GetPixel(2, 2), D);
			EXPECT_EQ(Image.GetPixel(0, 1), Black);
		}
	}
}

TEST(HeadlessRendererTest, TranslucentRectsAndTintsBlendStraightAlphaInDisplayBytes)
{
	// UiPanelFill is bytes (58, 38, 34) at alpha 235 (0.92 x 255).
	const FLinearColor PanelFill(0.042f, 0.019f, 0.016f, 0.92f);
	FHeadlessRenderer Image(3, 1);
	ICanvasSink& Sink = Image.GetSink();
	Sink.DrawRect(RectCall(FLinearColor::White, 0, 0, 3, 1));
	Sink.DrawRect(RectCall(PanelFill, 1, 0, 2, 1));
	Sink.DrawRect(RectCall(PanelFill, 2, 0, 1, 1));
	EXPECT_EQ(Image.GetPixel(0, 0), White);
	// 58 x 235/255 + 255 x 20/255 = 73.45, and so on.
	EXPECT_EQ(Image.GetPixel(1, 0), (FPixelRgba{73, 55, 51, 255}));
	// Blended twice: 58 x 235/255 + 73 x 20/255 = 59.18.
	EXPECT_EQ(Image.GetPixel(2, 0), (FPixelRgba{59, 39, 35, 255}));

	// A tint multiplies the texel bytes by its encoded bytes; its alpha scales the texel's.
	const TObjectPtr<UTexture2D> Glyph = MakeTexture(2, 1, {FPixelRgba{200, 200, 200, 255}, FPixelRgba{200, 200, 200, 128}});
	FHeadlessRenderer Tinted(2, 1);
	// Linear 0.5 encodes to 188; 200 x 188/255 = 147.45.
	Tinted.GetSink().DrawTexture(TextureCall(Glyph.get(), 0, 0, 2, 1, 0, 0, 1, 1, FLinearColor(0.5f, 1.f, 0.f, 0.5f)));
	// Alpha 128 x 255/255 = 128 over black: 147 x 128/255 = 73.8, 200 x 128/255 = 100.4.
	EXPECT_EQ(Tinted.GetPixel(0, 0), (FPixelRgba{74, 100, 0, 255}));
	// Texel alpha 128 x tint alpha 128/255 = 64.25: 147.45 x 64.25/255 = 37.15.
	EXPECT_EQ(Tinted.GetPixel(1, 0), (FPixelRgba{37, 50, 0, 255}));
}

TEST(HeadlessRendererTest, FloatRectanglesCoverPixelCentresOnce)
{
	struct FCase
	{
		const char* Name;
		float X, W;
		std::vector<int> Expected;
	} Cases[] = {
		{"whole pixels", 1.f, 2.f, {0, 255, 255, 0, 0}},
		{"left edge on a pixel centre is in", 0.5f, 2.f, {255, 255, 0, 0, 0}},
		{"right edge on a pixel centre is out", 0.4f, 2.1f, {255, 255, 0, 0, 0}},
		{"less than a pixel, no centre inside", 1.6f, 0.8f, {0, 0, 0, 0, 0}},
		{"negative origin", -3.f, 5.f, {255, 255, 0, 0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FHeadlessRenderer Image(5, 1);
		Image.GetSink().DrawRect(RectCall(FLinearColor::White, Case.X, 0, Case.W, 1));
		EXPECT_EQ(RedOfRow(Image, 0), Case.Expected);
	}

	// Half-transparent quads that share an edge, straight or turned, blend each pixel once.
	const FLinearColor Half(1.f, 1.f, 1.f, 0.5f);
	FHeadlessRenderer Image(12, 12);
	Image.GetSink().DrawRect(RectCall(Half, 0, 0, 4.5f, 12));
	Image.GetSink().DrawRect(RectCall(Half, 4.5f, 0, 7.5f, 12));
	const TObjectPtr<UTexture2D> Solid = MakeTexture(1, 1, {White});
	FHeadlessRenderer Turned(12, 12);
	Turned.GetSink().DrawTexture(TextureCall(
		Solid.get(), 2, 2, 8, 8, 0, 0, 1, 1, FLinearColor(1, 1, 1, 0.5f), 33.f, FVector2D(0.5, 0.5)));
	for (int32 Y = 0; Y < 12; ++Y)
	{
		for (int32 X = 0; X < 12; ++X)
		{
			EXPECT_EQ(Image.GetPixel(X, Y).R, 128) << X << "," << Y;
			const uint8 R = Turned.GetPixel(X, Y).R;
			EXPECT_TRUE(R == 0 || R == 128) << X << "," << Y << ": " << int(R);
		}
	}
}

TEST(HeadlessRendererTest, ZeroNegativeOrBrokenSizesDrawNothing)
{
	const TObjectPtr<UTexture2D> Solid = MakeTexture(1, 1, {White});
	const float Nan = std::numeric_limits<float>::quiet_NaN();
	FHeadlessRenderer Image(4, 4);
	ICanvasSink& Sink = Image.GetSink();
	Sink.DrawRect(RectCall(FLinearColor::White, 0, 0, 0, 4));
	Sink.DrawRect(RectCall(FLinearColor::White, 0, 0, 4, -1));
	Sink.DrawRect(RectCall(FLinearColor::White, 4, 4, -4, -4));
	Sink.DrawRect(RectCall(FLinearColor::White, 0, 0, Nan, 4));
	Sink.DrawRect(RectCall(FLinearColor::White, Nan, 0, 4, 4));
	Sink.DrawRect(RectCall(FLinearColor(1, 1, 1, 0), 0, 0, 4, 4)); // fully transparent
	Sink.DrawTexture(TextureCall(Solid.get(), 0, 0, 0, 4));
	Sink.DrawTexture(TextureCall(Solid.get(), 0, 0, 4, -2));
	Sink.DrawTexture(TextureCall(nullptr, 0, 0, 4, 4));
	FCanvasTextureCall Shrunk = TextureCall(Solid.get(), 0, 0, 4, 4);
	Shrunk.Scale = 0.f;
	Sink.DrawTexture(Shrunk);
	for (int32 Y = 0; Y < 4; ++Y)
	{
		for (int32 X = 0; X < 4; ++X)
		{
			EXPECT_EQ(Image.GetPixel(X, Y), Black) << X << "," << Y;
		}
	}
}

TEST(HeadlessRendererTest, PngHoldsTheImage)
{
	FHeadlessRenderer Image(3, 2);
	Image.GetSink().DrawRect(RectCall(FLinearColor(1, 0, 0, 1), 0, 0, 1, 1));
	Image.GetSink().DrawRect(RectCall(FLinearColor(0, 0, 1, 0.5f), 2, 1, 1, 1));
	const FScopedTemporaryFolder Folder("fuzzle-png-");
	ASSERT_FALSE(Folder.GetPath().IsEmpty());
	const FString Path = Folder.GetPath() + u"shots/frame.png";
	ASSERT_TRUE(Image.SavePng(Path));

	TArray<uint8> File;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(File, Path));
	IImageWrapperModule* Module = FModuleManager::LoadImageWrapperModule("ImageWrapper");
	ASSERT_NE(Module, nullptr);
	ASSERT_EQ(Module->DetectImageFormat(File.GetData(), File.Num()), EImageFormat::PNG);
	TArray<uint8> Raw;
	int32 Width = 0;
	int32 Height = 0;
	ASSERT_TRUE(DecodeImageFile(Path, ERGBFormat::RGBA, Raw, Width, Height));
	EXPECT_EQ(Width, 3);
	EXPECT_EQ(Height, 2);
	for (int32 Y = 0; Y < 2; ++Y)
	{
		for (int32 X = 0; X < 3; ++X)
		{
			const uint8* P = Raw.GetData() + (Y * 3 + X) * 4;
			EXPECT_EQ((FPixelRgba{P[0], P[1], P[2], P[3]}), Image.GetPixel(X, Y)) << X << "," << Y;
		}
	}
	EXPECT_EQ(Image.GetPixel(0, 0), Red);
	EXPECT_EQ(Image.GetPixel(2, 1), (FPixelRgba{0, 0, 128, 255}));
}

TEST(HeadlessRendererTest, ReplayDrawsARecordedListAfterClearing)
{
	TArray<FCanvasDrawCall> Calls;
	FCanvasDrawCall Rect;
	Rect.Rect = RectCall(FLinearColor::White, 0, 0, 1, 1);
	Calls.Add(Rect);
	const TObjectPtr<UTexture2D> Solid = MakeTexture(1, 1, {Green});
	FCanvasDrawCall Tex;
	Tex.Kind = FCanvasDrawCall::EKind::Texture;
	Tex.Texture = TextureCall(Solid.get(), 1, 0, 1, 1);
	Calls.Add(Tex);
	FHeadlessRenderer Image(3, 1);
	Image.GetSink().DrawRect(RectCall(FLinearColor::White, 0, 0, 3, 1));
	Image.Replay(Calls);
	EXPECT_EQ(Row(Image, 0), (std::vector<FPixelRgba>{White, Green, Black}));
}
