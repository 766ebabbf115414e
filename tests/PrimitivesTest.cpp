// Drawing primitives through the recording canvas: pixel text and its width, panels,
// items on a point and in a square, cover images and pet frames.
#include "ContentDirSupport.h"
#include "HudTestSupport.h"

#include "engine/FileHelper.h"
#include "game/FuzzleColors.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <vector>

namespace
{
// Each test gets its own HUD, canvas and sink. A draw call on HUD goes through Canvas into Sink,
// which stores it in order, so a test draws first and then compares the stored rectangles, atlas
// coordinates and tints with numbers worked out by hand.
class PrimitivesTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Canvas.SizeX = 1280;
		Canvas.SizeY = 720;
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
	}
	// Members are destroyed in reverse order, so Sink and Canvas go before HUD. Clearing the
	// pointer here keeps HUD from holding a dead canvas while it is torn down.
	void TearDown() override { HUD.Canvas = nullptr; }

	// Keeps the texture calls in draw order and leaves out plain rectangles. The pointers lead
	// into Sink.Calls, so a further draw or Sink.Clear() can make them stale; call this again
	// after either.
	std::vector<const FCanvasTextureCall*> Textures() const
	{
		std::vector<const FCanvasTextureCall*> Out;
		for (const auto& C : Sink.Calls)
		{
			if (C.bTexture)
			{
				Out.push_back(&C.Texture);
			}
		}
		return Out;
	}

	AFuzzleHUD HUD;
	UCanvas Canvas;
	FTestRecordingCanvas Sink;
};

// U and V give the starting corner and UW and VH the extent, all as fractions of the atlas size. A
// mirrored quad has a negative UW and starts at its right edge.
void ExpectUv(const FCanvasTextureCall& C, float U, float V, float UW, float VH)
{
	EXPECT_FLOAT_EQ(C.U, U);
	EXPECT_FLOAT_EQ(C.V, V);
	EXPECT_FLOAT_EQ(C.UW, UW);
	EXPECT_FLOAT_EQ(C.VH, VH);
}

}

// A glyph is 5 pixels wide with a 1 pixel gap and no gap after the last one, so the width is (6 *
// n - 1) * Scale. "HELLO" at scale 2 gives 29 * 2 = 58. Characters without a glyph count too:
// "ab{" is 17 wide, like three letters.
TEST(PixelTextWidthTest, WidthTable)
{
	const struct
	{
		FString Text;
		float Scale;
		float Width;
	} Cases[] = {
		{u"HELLO", 2, 58}, {u"", 3, 0}, {u"A", 4, 20}, {u"ab{", 1, 17}, {u"  ", 1, 11}, {u"A B", 1.5f, 25.5f},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Text.ToUtf8());
		EXPECT_FLOAT_EQ(AFuzzleHUD::GetPixelTextWidth(C.Text, C.Scale), C.Width);
	}
}

// "HELLO" is 58 wide at scale 2, so centring on 100 starts it at 100 - 29 = 71, and each letter
// moves on by 6 * 2 = 12. The y of 40.7 is cut down to 40, which keeps glyphs on whole pixels.
TEST_F(PrimitivesTest, CentredTextStartsHalfItsWidthLeftAndAdvancesSixPixels)
{
	HUD.FontAtlas = BuildPixelFont();
	HUD.DrawPixelText(u"HELLO", 100.f, 40.7f, 2.f, UiCream, false, true);
	const auto Quads = Textures();
	ASSERT_EQ(Quads.size(), 5u);
	const TCHAR* Letters = u"HELLO";
	for (int32 I = 0; I < 5; ++I)
	{
		SCOPED_TRACE(I);
		ExpectRect(*Quads[size_t(I)], 71.f + 12.f * float(I), 40.f, 10.f, 14.f);
		// The atlas starts at character 32 and has 16 cells a row, each 6 x 8 pixels in a 96 x 32
		// image. 'H' is 72, so G is 40: column 8, row 2, which puts its corner at 48/96 and 16/32.
		const int32 G = int32(Letters[I]) - 32;
		ExpectUv(*Quads[size_t(I)], 6.f * float(G % 16) / 96.f, 8.f * float(G / 16) / 32.f, 5.f / 96.f, 7.f / 32.f);
		EXPECT_TRUE(Quads[size_t(I)]->Tint.Equals(UiCream));
		EXPECT_EQ(Quads[size_t(I)]->BlendMode, BLEND_Translucent);
		EXPECT_EQ(Quads[size_t(I)]->Texture, HUD.FontAtlas.get());
	}

	Sink.Clear();
	// Without centring x is the left edge, and it is floored as well: 10.9 becomes 10, not 11.
	HUD.DrawPixelText(u"A", 10.9f, 5.f, 3.f, UiCream, false, false);
	ASSERT_EQ(Textures().size(), 1u);
	ExpectRect(*Textures()[0], 10.f, 5.f, 15.f, 21.f);
	ExpectUv(*Textures()[0], 6.f / 96.f, 16.f / 32.f, 5.f / 96.f, 7.f / 32.f);
}

TEST_F(PrimitivesTest, ShadowedTextDrawsEachShadowFirstOneScaleDownRight)
{
	HUD.FontAtlas = BuildPixelFont();
	const FLinearColor Colour(1.f, 0.5f, 0.25f, 0.4f);
	HUD.DrawPixelText(u"HELLO", 100.f, 40.f, 2.f, Colour, true, true);
	const auto Quads = Textures();
	ASSERT_EQ(Quads.size(), 10u);
	for (int32 I = 0; I < 5; ++I)
	{
		SCOPED_TRACE(I);
		const FCanvasTextureCall& Shadow = *Quads[size_t(2 * I)];
		const FCanvasTextureCall& Glyph = *Quads[size_t(2 * I + 1)];
		ExpectRect(Shadow, 73.f + 12.f * float(I), 42.f, 10.f, 14.f);
		ExpectRect(Glyph, 71.f + 12.f * float(I), 40.f, 10.f, 14.f);
		EXPECT_TRUE(Shadow.Tint.Equals(FLinearColor(0.f, 0.f, 0.f, 0.3f)));
		EXPECT_TRUE(Glyph.Tint.Equals(Colour));
		EXPECT_FLOAT_EQ(Shadow.U, Glyph.U);
	}
}

TEST_F(PrimitivesTest, CharactersWithoutGlyphsAdvanceButDrawNothing)
{
	HUD.FontAtlas = BuildPixelFont();
	// Lower case is drawn with the capital glyphs. The five characters between 'b' and '_' have no
	// quad but still take 6 pixels each, so '_' at index 7 lands on x = 42. It is also the last
	// atlas cell: 95 - 32 = 63, column 15, row 3.
	const TCHAR Text[] = {u'a', u'b', u'{', u' ', u'~', u'\t', u'\u00e9', u'_', 0};
	HUD.DrawPixelText(Text, 0.f, 0.f, 1.f, FLinearColor::White, false, false);
	const auto Quads = Textures();
	ASSERT_EQ(Quads.size(), 3u);
	EXPECT_FLOAT_EQ(Quads[0]->X, 0.f);
	EXPECT_FLOAT_EQ(Quads[0]->U, 6.f / 96.f); // A
	EXPECT_FLOAT_EQ(Quads[1]->X, 6.f);
	EXPECT_FLOAT_EQ(Quads[1]->U, 12.f / 96.f); // B
	EXPECT_FLOAT_EQ(Quads[2]->X, 42.f);
	ExpectUv(*Quads[2], 90.f / 96.f, 24.f / 32.f, 5.f / 96.f, 7.f / 32.f); // _

	Sink.Clear();
	HUD.DrawPixelText(u"", 0.f, 0.f, 1.f, FLinearColor::White, true, true);
	HUD.FontAtlas = nullptr;
	HUD.DrawPixelText(u"HELLO", 0.f, 0.f, 1.f, FLinearColor::White, true, true);
	EXPECT_TRUE(Sink.Calls.empty());
}

// The border width is cut to whole pixels and is at least 1: 0.5 and 0 both act as 1, and 2.7 acts
// as 2. The inset is taken off both sides, so 100 x 40 with border 2 leaves a fill of 96 x 36. A
// side too short for it stops at 0 (3 - 4) instead of turning negative, and the fill call is still
// made.
TEST_F(PrimitivesTest, PanelIsABorderRectangleWithTheFillInsetByAWholeBorder)
{
	const FLinearColor Fill(0.1f, 0.2f, 0.3f, 0.5f);
	const FLinearColor Border(0.9f, 0.8f, 0.7f, 1.f);
	const struct
	{
		float W, H, BorderWidth;
		FCanvasRectCall Inner;
	} Cases[] = {
		{100, 40, 0.5f, {Fill, 11, 21, 98, 38}},
		{100, 40, 2.7f, {Fill, 12, 22, 96, 36}},
		{100, 40, 0.f, {Fill, 11, 21, 98, 38}},
		{3, 40, 2.f, {Fill, 12, 22, 0, 36}},
		{100, 1, 1.f, {Fill, 11, 21, 98, 0}},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << " border " << C.BorderWidth);
		Sink.Clear();
		HUD.DrawPanel(10.f, 20.f, C.W, C.H, Fill, Border, C.BorderWidth);
		const auto Rects = Sink.RectCalls();
		ASSERT_EQ(Rects.size(), 2u);
		EXPECT_TRUE(Rects[0]->Color.Equals(Border));
		EXPECT_FLOAT_EQ(Rects[0]->X, 10.f);
		EXPECT_FLOAT_EQ(Rects[0]->Y, 20.f);
		EXPECT_FLOAT_EQ(Rects[0]->W, C.W);
		EXPECT_FLOAT_EQ(Rects[0]->H, C.H);
		EXPECT_TRUE(Rects[1]->Color.Equals(Fill));
		EXPECT_FLOAT_EQ(Rects[1]->X, C.Inner.X);
		EXPECT_FLOAT_EQ(Rects[1]->Y, C.Inner.Y);
		EXPECT_FLOAT_EQ(Rects[1]->W, C.Inner.W);
		EXPECT_FLOAT_EQ(Rects[1]->H, C.Inner.H);
	}
}

// Item 0 is 100 x 74 in the atlas. Size 60 gives scale 0.6, hence 60 x 44.4. The point is the
// middle of the bottom edge: x = 200 - 30 = 170, and y = 300 - 44.4 = 255.6, rounded to 256. Only
// the position is rounded, not the size. The returned rectangle has to match the drawn quad.
TEST_F(PrimitivesTest, ItemStandsCentredOnItsPointWithTheLongerSideScaled)
{
	HUD.TexItems = MakeTestTexture("Items", 956, 263);
	const FLinearColor Tint(0.5f, 0.6f, 0.7f, 1.f);
	const FFuzzleRect Quad = HUD.DrawItem(0, 200.f, 300.f, 60.f, Tint, 33.f);
	ExpectRect(Quad, 170.f, 256.f, 60.f, 44.4f);
	const auto Quads = Textures();
	ASSERT_EQ(Quads.size(), 1u);
	ExpectRect(*Quads[0], 170.f, 256.f, 60.f, 44.4f);
	ExpectUv(*Quads[0], 506.f / 956.f, 102.f / 263.f, 100.f / 956.f, 74.f / 263.f);
	EXPECT_TRUE(Quads[0]->Tint.Equals(Tint));
	EXPECT_FLOAT_EQ(Quads[0]->Rotation, 33.f);
	EXPECT_TRUE(Quads[0]->RotPivot.Equals(FVector2D(0.5, 0.5)));

	// A tall item: its height becomes the size (Shampoo is 47 x 97).
	ExpectRect(HUD.DrawItem(21, 100.f, 200.f, 97.f, Tint, 0.f), 77.f, 103.f, 47.f, 97.f);
}

// A refused index or a missing atlas gives back a rectangle of zeros and records no call. The
// atlas is present in the loop, so there the index check alone has to stop the drawing.
TEST_F(PrimitivesTest, ItemOutsideTheTableOrWithoutAtlasDrawsNothing)
{
	HUD.TexItems = MakeTestTexture("Items", 956, 263);
	for (int32 Index : {-1, 30, 1000})
	{
		SCOPED_TRACE(Index);
		ExpectRect(HUD.DrawItem(Index, 200.f, 300.f, 60.f, FLinearColor::White, 0.f), 0, 0, 0, 0);
		HUD.DrawItemIcon(Index, 0.f, 0.f, 24.f, FLinearColor::White);
	}
	HUD.TexItems = nullptr;
	ExpectRect(HUD.DrawItem(0, 200.f, 300.f, 60.f, FLinearColor::White, 0.f), 0, 0, 0, 0);
	HUD.DrawItemIcon(0, 0.f, 0.f, 24.f, FLinearColor::White);
	EXPECT_TRUE(Sink.Calls.empty());
}

// The longer side fills the square and the other is rounded to a whole pixel. Item 27 at 24 scales
// by 0.5 to 11.5 x 24, drawn as 12 x 24, and the spare 12 pixels are halved: 100 + 6 = 106.
TEST_F(PrimitivesTest, ItemIconIsFittedAndCentredInItsSquare)
{
	HUD.TexItems = MakeTestTexture("Items", 956, 263);
	const struct
	{
		int32 Item;
		float Size;
		float X, Y, W, H;
	} Cases[] = {
		{27, 24.f, 106.f, 50.f, 12.f, 24.f},  // IconShampoo 23 x 48: 11.5 rounds up
		{23, 24.f, 100.f, 53.f, 24.f, 18.f},  // IconBowlFull 48 x 36
		{25, 15.f, 100.f, 52.f, 15.f, 10.f},  // IconLitterTray 48 x 31: 9.69 -> 10, offset 2.5 floored
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Item);
		Sink.Clear();
		HUD.DrawItemIcon(C.Item, 100.f, 50.f, C.Size, FLinearColor::White);
		ASSERT_EQ(Textures().size(), 1u);
		ExpectRect(*Textures()[0], C.X, C.Y, C.W, C.H);
		EXPECT_FLOAT_EQ(Textures()[0]->Rotation, 0.f);
	}
}

// The scale is the larger of the two ratios, so no part of the area stays bare. For 720 x 1280
// that is max(0.72, 2.56) = 2.56, giving 2560 x 1280 at x = (720 - 2560) / 2 = -920. For 1500 x
// 600 it is 1.5, and y = 600 - 750 = -150.
TEST_F(PrimitivesTest, CoverImageFillsTheAreaStandingOnItsBottomEdge)
{
	TObjectPtr<UTexture2D> Image = MakeTestTexture("Cover", 1000, 500);
	const struct
	{
		float AreaW, AreaH;
		float X, Y, W, H;
	} Cases[] = {
		{720, 1280, -920, 0, 2560, 1280}, // tall: both sides cut equally
		{1000, 500, 0, 0, 1000, 500},
		{1000, 1000, -500, 0, 2000, 1000},
		{2000, 500, 0, -500, 2000, 1000}, // wide: the top is cut
		{1500, 600, 0, -150, 1500, 750},
	};
	const FLinearColor Tint(0.64f, 0.7f, 0.8f, 1.f);
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.AreaW << " x " << C.AreaH);
		Sink.Clear();
		HUD.DrawCoverImage(Image.get(), C.AreaW, C.AreaH, Tint);
		ASSERT_EQ(Textures().size(), 1u);
		ExpectRect(*Textures()[0], C.X, C.Y, C.W, C.H);
		// The cropping comes from the quad reaching past the area; the atlas coordinates still
		// cover the whole image.
		ExpectUv(*Textures()[0], 0.f, 0.f, 1.f, 1.f);
		EXPECT_TRUE(Textures()[0]->Tint.Equals(Tint));
	}
	Sink.Clear();
	HUD.DrawCoverImage(nullptr, 1280.f, 720.f, Tint);
	EXPECT_TRUE(Sink.Calls.empty());
}

TEST_F(PrimitivesTest, PetFrameStandsOnItsFootPointAndMirrorsByNegativeUvWidth)
{
	HUD.FuzzleAtlases.SetNum(7);
	HUD.FuzzleAtlases[1] = MakeTestTexture("Cat", 1006, 492);
	// Cat frame 0 is (897, 2, 106, 104), foot row 103, FootX 62; size 24 draws it 1:1
	// scaled by 24 x 24 / 104.
	const FFuzzleFrame& Frame = GetFuzzleKind(1).Frames[0];
	// The expected numbers below are worked out from this frame's table entry. If the entry is
	// edited, these assertions stop the test before the rectangles mislead.
	ASSERT_EQ(Frame.W, 106);
	ASSERT_FLOAT_EQ(Frame.FootX, 62.f);
	const float Size = 104.f / 24.f; // one atlas pixel per canvas unit
	const FLinearColor Tint(0.8f, 0.9f, 1.f, 1.f);

	// The foot column lands on the given x: 500 - 62 = 438, and the frame's bottom edge on y: 600
	// - 104 = 496. Mirrored, the foot is 106 - 62 = 44 from the left, so the quad starts at 456.
	const FFuzzleRect Right = HUD.DrawFuzzleFrame(1, 0, 500.f, 600.f, Size, false, Tint);
	ExpectRect(Right, 438.f, 496.f, 106.f, 104.f);
	const FFuzzleRect Left = HUD.DrawFuzzleFrame(1, 0, 500.f, 600.f, Size, true, Tint);
	ExpectRect(Left, 456.f, 496.f, 106.f, 104.f); // anchored 44 pixels from its left edge

	const auto Quads = Textures();
	ASSERT_EQ(Quads.size(), 2u);
	ExpectUv(*Quads[0], 897.f / 1006.f, 2.f / 492.f, 106.f / 1006.f, 104.f / 492.f);
	ExpectUv(*Quads[1], 1003.f / 1006.f, 2.f / 492.f, -106.f / 1006.f, 104.f / 492.f);
	EXPECT_TRUE(Quads[1]->Tint.Equals(Tint));
	// The mirrored quad samples the same atlas columns, right to left.
	FQuadVertex Corners[4];
	ComputeTextureQuad(*Quads[1], Corners);
	EXPECT_FLOAT_EQ(Corners[0].U, 1003.f / 1006.f);
	EXPECT_FLOAT_EQ(Corners[1].U, 897.f / 1006.f);

	// Twice the size: the frame doubles about the same foot point.
	ExpectRect(HUD.DrawFuzzleFrame(1, 0, 500.f, 600.f, 2.f * Size, false, Tint), 376.f, 392.f, 212.f, 208.f);
}

// With all seven atlas slots filled, only the range checks on kind and frame can prevent a draw.
// The later loop draws frame NumFrames - 1 of each kind, so a bound that is one too strict fails
// as well.
TEST_F(PrimitivesTest, PetFrameOfAnUnknownKindOrFrameDrawsNothing)
{
	HUD.FuzzleAtlases.SetNum(7);
	for (int32 K = 0; K < 7; ++K)
	{
		HUD.FuzzleAtlases[K] = MakeTestTexture("Atlas", 1024, 1024);
	}
	const struct
	{
		int32 Kind, Frame;
	} Cases[] = {{7, 0}, {-1, 0}, {1, -1}, {1, 49}, {6, 63}, {0, 51}, {5, 1000}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "kind " << C.Kind << " frame " << C.Frame);
		ExpectRect(HUD.DrawFuzzleFrame(C.Kind, C.Frame, 500.f, 600.f, 6.f, false, FLinearColor::White), 0, 0, 0, 0);
	}
	EXPECT_TRUE(Sink.Calls.empty());
	// The last frame of each kind is still drawn.
	for (int32 K = 0; K < 7; ++K)
	{
		HUD.DrawFuzzleFrame(K, GetFuzzleKind(K).NumFrames - 1, 500.f, 600.f, 6.f, false, FLinearColor::White);
	}
	EXPECT_EQ(Textures().size(), 7u);

	AFuzzleHUD Fresh; // before LoadAssets there are no atlas slots
	ExpectRect(Fresh.DrawFuzzleFrame(1, 0, 500.f, 600.f, 6.f, false, FLinearColor::White), 0, 0, 0, 0);
}

// A failed load leaves the slot null and is tried again at a later draw, so an atlas that turns up
// while the game runs is picked up without a restart.
TEST_F(PrimitivesTest, MissingAtlasDrawsNothingAndIsLoadedOnceItAppears)
{
	FScopedContentDir Content;
	HUD.FuzzleAtlases.SetNum(7);
	ExpectRect(HUD.DrawFuzzleFrame(2, 0, 500.f, 600.f, 6.f, false, FLinearColor::White), 0, 0, 0, 0);
	EXPECT_EQ(HUD.FuzzleAtlases[2], nullptr);
	EXPECT_TRUE(Sink.Calls.empty());

	ASSERT_TRUE(Content.WritePng("Fuzzles/Dog.png", 1, 1, {255, 255, 255, 255}));
	HUD.DrawFuzzleFrame(2, 0, 500.f, 600.f, 6.f, false, FLinearColor::White);
	ASSERT_NE(HUD.FuzzleAtlases[2], nullptr);
	// The texture is named after the file without folder or extension.
	EXPECT_EQ(HUD.FuzzleAtlases[2]->GetName().ToUtf8(), "Dog");
	EXPECT_EQ(HUD.FuzzleAtlases[2]->GetResourceFilter(), TF_Bilinear);
	EXPECT_EQ(Textures().size(), 1u);
}
