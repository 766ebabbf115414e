// The play scene through the recording canvas: the garden's frame of the hour, the room
// background and its tint, props and their hit rectangles, messes, the toy, where the pet
// stands and how it is coloured, the crown, and particles.
#include "ContentDirSupport.h"
#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Compares within a thousandth of a canvas unit on each field. Passing four zeros is how the tests
// below say that a hit rectangle has been reset to empty.
void ExpectRect(const FFuzzleRect& R, float X, float Y, float W, float H)
{
	EXPECT_NEAR(R.X, X, 1e-3f);
	EXPECT_NEAR(R.Y, Y, 1e-3f);
	EXPECT_NEAR(R.W, W, 1e-3f);
	EXPECT_NEAR(R.H, H, 1e-3f);
}

// Checks position and size only. Texture coordinates, tint and rotation are left to the caller, so
// a wrong atlas cell passes here unless U and V are checked as well.
void ExpectQuad(const FCanvasTextureCall& C, float X, float Y, float W, float H)
{
	ExpectRect(FFuzzleRect{C.X, C.Y, C.W, C.H}, X, Y, W, H);
}

// Alpha is compared along with the colour channels, which matters for the fades and shadows. The
// streamed text shows the actual colour when the check fails.
void ExpectColour(const FLinearColor& Actual, const FLinearColor& Expected)
{
	EXPECT_TRUE(Actual.Equals(Expected, 1e-4f))
		<< "(" << Actual.R << ", " << Actual.G << ", " << Actual.B << ", " << Actual.A << ")";
}

// A HUD with the start-up textures of an empty art folder, an item atlas of the real size
// and a canvas, at 1280 x 720 with S = 6 and F = 620 unless a test changes them.
class SceneTest : public testing::Test
{
protected:
	// LoadAssets runs before TexItems and the pet atlas are set, so that loading from the empty
	// folder cannot replace them afterwards. SetKind needs the HUD's atlas slots as they stand
	// after that load.
	void SetUp() override
	{
		HUD.LoadAssets();
		HUD.TexItems = MakeTestTexture(u"Items", 956, 263);
		SetKind(1);
		HUD.ScreenW = 1280.0;
		HUD.ScreenH = 720.0;
		Canvas.SizeX = 1280;
		Canvas.SizeY = 720;
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
	}
	// Members are destroyed in reverse order, so Canvas goes before HUD. Clearing the pointer here
	// keeps the HUD from holding a dead canvas during its own destruction.
	void TearDown() override { HUD.Canvas = nullptr; }

	// Switches the pet together with the bed and toy that belong to it; setting HUD.Kind alone
	// would leave the previous kind's items in place. K indexes FuzzleAtlases directly, so it must
	// be a real slot.
	void SetKind(int32 K)
	{
		HUD.Kind = K;
		HUD.ItemBed = AFuzzleHUD::FindItemIndex(GetFuzzleKind(K).BedItem);
		HUD.ItemToy = AFuzzleHUD::FindItemIndex(GetFuzzleKind(K).ToyItem);
		// An atlas is made once per kind and then kept. Its texture carries the kind's Id as its
		// name, which is what PetQuad searches for.
		if (!HUD.FuzzleAtlases[K])
		{
			HUD.FuzzleAtlases[K] = MakeTestTexture(FString(GetFuzzleKind(K).Id), GetFuzzleKind(K).AtlasWidth, GetFuzzleKind(K).AtlasHeight);
		}
	}

	std::vector<const FCanvasTextureCall*> Named(const TCHAR* Name) const { return Sink.TextureCalls(Name); }
	// Gives null both when the pet was not drawn and when it was drawn more than once, so a
	// non-null check in a test also proves there was exactly one pet quad.
	const FCanvasTextureCall* PetQuad() const
	{
		const auto Calls = Named(GetFuzzleKind(HUD.Kind).Id);
		return Calls.size() == 1 ? Calls[0] : nullptr;
	}

	// Declared first so that the content folder is in place before the HUD is constructed and
	// outlives it.
	FScopedContentDir ContentDir;
	AFuzzleHUD HUD;
	UCanvas Canvas;
	FTestRecordingCanvas Sink;
};
}

// The rows fit a frame position p that moves at different speeds: 0.6 frames an hour from 7 to 17,
// 3 an hour to 19, 1 an hour to 5, then 4 an hour back to 7. For example 17.5 gives 6 + 0.5 x 3 =
// 7.5, so frames 7 and 8 at one half.
TEST(GardenFrameTest, FrameOfTheHourTable)
{
	const struct
	{
		double Hour;
		int32 A, B;
		// Expected blends follow the smoothstep curve 3t² - 2t³ over the part of a frame after its
		// hold. At 23:57 the fraction 0.95 lies (0.95 - 0.92) / 0.08 = 0.375 of the way, giving
		// 0.3164. The daytime value 0.648 is the curve at 0.6, which fits a hold until 0.85.
		float Blend;
	} Cases[] = {
		{8.0, 0, 1, 0.f},
		{7.0, 0, 1, 0.f},
		{12.0, 3, 4, 0.f},
		{16.9, 5, 6, 0.648f},          // 16:54, p = 5.94
		{17.0, 6, 7, 0.f},
		{17.5, 7, 8, 0.5f},            // dusk fades all the time
		{19.0, 12, 13, 0.f},
		{23.95, 16, 17, 0.31640625f},  // 23:57, p = 16.95, held until 0.92
		{0.0, 17, 18, 0.f},
		{4.5, 21, 22, 0.f},            // 0.5 < 0.92
		{5.0, 22, 23, 0.f},
		{6.99, 29, 0, 0.99532801f},    // 06:59:24, p = 29.96, dawn wraps to frame 0
		{-1.0, 16, 17, 0.f},           // hours wrap into 0..24
		{31.0, 0, 1, 0.f},
		{48.0 + 17.5, 7, 8, 0.5f},
	};
	AFuzzleHUD HUD;
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "hour " << C.Hour);
		HUD.Hour = C.Hour;
		// Starting values lie outside the valid results, so an output that GetGardenFrame fails to
		// write is caught by the comparisons.
		int32 A = -1, B = -1;
		float Blend = -1.f;
		HUD.GetGardenFrame(A, B, Blend);
		EXPECT_EQ(A, C.A);
		EXPECT_EQ(B, C.B);
		EXPECT_NEAR(Blend, C.Blend, 1e-4f);
	}
}

// Steps through all 1440 minutes of a day to catch gaps at the joins between the day's phases,
// which a table of chosen hours could miss. The assertions stop at the first bad minute and print
// it.
TEST(GardenFrameTest, EveryHourGivesNeighbouringFramesAndABlendInRange)
{
	AFuzzleHUD HUD;
	for (int32 Minute = 0; Minute < 24 * 60; ++Minute)
	{
		HUD.Hour = Minute / 60.0;
		int32 A = -1, B = -1;
		float Blend = -1.f;
		HUD.GetGardenFrame(A, B, Blend);
		ASSERT_TRUE(A >= 0 && A < 30) << Minute;
		// The 30 frames form a ring: after frame 29 the neighbour is 0, so dawn runs into the next
		// day without a jump.
		ASSERT_EQ(B, (A + 1) % 30) << Minute;
		ASSERT_TRUE(Blend >= 0.f && Blend <= 1.f) << Minute;
	}
}

TEST_F(SceneTest, GardenDrawsFrameAThenFrameBBlendedAndIsNeverTinted)
{
	for (int32 I = 0; I < 30; ++I)
	{
		HUD.GardenFrames[I] = MakeTestTexture(FString::Printf(u"Garden_%02d", I), 320, 180);
	}
	HUD.Room = EFuzzleRoom::Garden;
	// Full darkness would tint an indoor room, so a white garden image here proves that the garden
	// ignores the value.
	HUD.Darkness = 1.f;
	HUD.Hour = 17.5;
	HUD.DrawRoomBackground(1280.f, 720.f, 6, 620.f);
	// The order is a solid fill, then frame A opaque, then frame B on top with the blend as its
	// alpha. Drawing A half transparent as well would let the fill show through during a fade.
	ASSERT_EQ(Sink.Calls.size(), 3u);
	EXPECT_FALSE(Sink.Calls[0].bTexture);
	ExpectColour(Sink.Calls[0].Rect.Color, FLinearColor(0.01033f, 0.006049f, 0.005182f, 1.f));
	EXPECT_EQ(Sink.Calls[1].TextureName.ToUtf8(), "Garden_07");
	ExpectColour(Sink.Calls[1].Texture.Tint, FLinearColor::White);
	ExpectQuad(Sink.Calls[1].Texture, 0.f, 0.f, 1280.f, 720.f);
	EXPECT_EQ(Sink.Calls[2].TextureName.ToUtf8(), "Garden_08");
	ExpectColour(Sink.Calls[2].Texture.Tint, FLinearColor(1.f, 1.f, 1.f, 0.5f));

	Sink.Clear();
	HUD.Hour = 8.0;
	HUD.DrawRoomBackground(1280.f, 720.f, 6, 620.f);
	ASSERT_EQ(Sink.Calls.size(), 2u) << "no second frame at blend 0";
	EXPECT_EQ(Sink.Calls[1].TextureName.ToUtf8(), "Garden_00");
}

TEST_F(SceneTest, RoomImageIsTintedByTheLightsAndAMissingOneLeavesTheFill)
{
	HUD.RoomTextures[1] = MakeTestTexture(u"Kitchen", 1920, 1080);
	HUD.Room = EFuzzleRoom::Kitchen;
	HUD.Darkness = 0.5f;
	HUD.DrawRoomBackground(1280.f, 720.f, 6, 620.f);
	const auto Kitchen = Named(u"Kitchen");
	ASSERT_EQ(Kitchen.size(), 1u);
	// Half darkness lies midway between white and the full-dark tint (0.36, 0.4, 0.62) expected of
	// the dirty tray's marks: (1 + 0.36) / 2 = 0.68 for red.
	ExpectColour(Kitchen[0]->Tint, FLinearColor(0.68f, 0.7f, 0.81f, 1.f));
	ExpectQuad(*Kitchen[0], 0.f, 0.f, 1280.f, 720.f);

	Sink.Clear();
	HUD.Room = EFuzzleRoom::Bathroom; // no file in the art folder
	HUD.DrawRoomBackground(1280.f, 720.f, 6, 620.f);
	ASSERT_EQ(Sink.Calls.size(), 1u);
	EXPECT_FALSE(Sink.Calls[0].bTexture);
	ExpectRect(FFuzzleRect{Sink.Calls[0].Rect.X, Sink.Calls[0].Rect.Y, Sink.Calls[0].Rect.W, Sink.Calls[0].Rect.H},
		0.f, 0.f, 1280.f, 720.f);
}

// Feet are measured from a base line at F + S, here 620 + 6 = 626. Positions land on whole units
// while sizes keep their fractions: the bowl's left edge, 537.6 - 39 = 498.6, becomes 499 and its
// width stays 78.
TEST_F(SceneTest, KitchenPropsStandOnTheFloorAndTheBowlRectIsGrown)
{
	HUD.Room = EFuzzleRoom::Kitchen;
	HUD.bBowlFull = false;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	const auto Items = Named(u"Items");
	ASSERT_EQ(Items.size(), 2u);
	// The food bag (77 x 96, 90 tall) at 0.29 W, foot on base + 3.
	ExpectQuad(*Items[0], 335.f, 539.f, 72.1875f, 90.f);
	// The empty bowl (100 x 73, 78 wide) centred on 537.6, foot on 635.
	ExpectQuad(*Items[1], 499.f, 578.f, 78.f, 56.94f);
	// Both bowls are told apart by U, the cell's left edge divided by the atlas width: 608 for the
	// empty one and 506 for the full one.
	EXPECT_FLOAT_EQ(Items[1]->V, 102.f / 263.f);
	EXPECT_FLOAT_EQ(Items[1]->U, 608.f / 956.f);
	// Two S, here 12 units, are added on every side to make the bowl easier to hit: 499 - 12 = 487
	// and 78 + 24 = 102. The bed's rectangle below gets no such margin.
	ExpectRect(HUD.BowlRect, 487.f, 566.f, 102.f, 80.94f);
	ExpectRect(HUD.BedRect, 0, 0, 0, 0);
	ExpectRect(HUD.LitterRect, 0, 0, 0, 0);

	Sink.Clear();
	HUD.bBowlFull = true;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	ASSERT_EQ(Named(u"Items").size(), 2u);
	EXPECT_FLOAT_EQ(Named(u"Items")[1]->U, 506.f / 956.f);

	// No atlas: nothing drawn and nothing to hit.
	Sink.Clear();
	// The bowl rectangle still holds the values of the previous draw at this point, so the empty
	// result shows that drawing resets it rather than leaving a target with no picture.
	HUD.TexItems = nullptr;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	ExpectRect(HUD.BowlRect, 0, 0, 0, 0);
	EXPECT_TRUE(Sink.Calls.empty());
}

TEST_F(SceneTest, PropsOfEachRoomInLandscapeAndPortrait)
{
	const struct
	{
		const char* Name;
		EFuzzleRoom Room;
		float W, H;
		int32 S;
		float F;
		// Centres are fractions of the width that differ by orientation: the bowl is at 0.42 W in
		// landscape and 0.4 W in portrait. Feet follow S: the bowl stands 1.5 S below the base
		// line, the bed and tray 2 S, so the portrait bed ends at 1062 + 5 + 10 = 1077.
		float CentreX, Foot;
	} Cases[] = {
		{"bowl landscape", EFuzzleRoom::Kitchen, 1280, 720, 6, 620, 537.6f, 635.f},
		{"bed landscape", EFuzzleRoom::Bedroom, 1280, 720, 6, 620, 768.f, 638.f},
		{"tray landscape", EFuzzleRoom::Bathroom, 1280, 720, 6, 620, 947.2f, 638.f},
		{"bowl portrait", EFuzzleRoom::Kitchen, 720, 1280, 5, 1062, 288.f, 1074.5f},
		{"bed portrait", EFuzzleRoom::Bedroom, 720, 1280, 5, 1062, 446.4f, 1077.f},
		{"tray portrait", EFuzzleRoom::Bathroom, 720, 1280, 5, 1062, 561.6f, 1077.f},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Sink.Clear();
		HUD.ScreenW = C.W;
		HUD.ScreenH = C.H;
		HUD.Room = C.Room;
		HUD.DrawRoomProps(C.W, C.H, C.S, C.F);
		const auto Items = Named(u"Items");
		ASSERT_FALSE(Items.empty());
		// The last item quad is the prop under test, because the kitchen draws its food bag before
		// the bowl. The half-unit tolerance below allows for rounding to whole positions.
		const FCanvasTextureCall& Prop = *Items.back();
		EXPECT_NEAR(Prop.X + Prop.W / 2.f, C.CentreX, 0.5f);
		EXPECT_NEAR(Prop.Y + Prop.H, C.Foot, 0.5f);
	}

	HUD.ScreenW = 1280.0;
	HUD.ScreenH = 720.0;
	HUD.Room = EFuzzleRoom::Bedroom;
	Sink.Clear();
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	// Cat's pink bed (122 x 89), 162 wide at size factor up to 1.
	ExpectRect(HUD.BedRect, 687.f, 520.f, 162.f, 118.1803f);
	// A pet scale below 1 does not shrink the bed, so the default pet still gets 162. Above 1 the
	// width grows in proportion: 1.35 x 162 = 218.7.
	HUD.FuzzleScale = 1.35f;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	EXPECT_NEAR(HUD.BedRect.W, 1.35f * 162.f, 1e-3f) << "a grown pet gets a bigger bed";

	// The bedroom draw above left a filled BedRect, so these rooms also prove that a rectangle
	// does not survive a change of room.
	for (EFuzzleRoom Room : {EFuzzleRoom::FrontRoom, EFuzzleRoom::Garden})
	{
		Sink.Clear();
		HUD.Room = Room;
		HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
		EXPECT_TRUE(Sink.Calls.empty());
		ExpectRect(HUD.BedRect, 0, 0, 0, 0);
	}
}

// The hit rectangle is the drawn tray grown by 12 on each side: 120 + 24 = 144 wide, and 120 x 65
// / 102 + 24 = 100.47 high. The marks take the room's tint like the tray they lie on.
TEST_F(SceneTest, DirtyTrayShowsTwoMarksOnItsLitter)
{
	HUD.Room = EFuzzleRoom::Bathroom;
	HUD.bLitterDirty = true;
	HUD.Darkness = 1.f;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	// Tray (102 x 65) 120 wide at 947.2 with its foot on 638.
	ExpectRect(HUD.LitterRect, 875.f, 550.f, 144.f, 100.4706f);
	const auto Marks = Named(u"PropPoop");
	ASSERT_EQ(Marks.size(), 2u);
	ExpectQuad(*Marks[0], 907.f, 571.f, 36.3f, 33.f);
	ExpectQuad(*Marks[1], 945.f, 577.f, 36.3f, 33.f);
	ExpectColour(Marks[0]->Tint, FLinearColor(0.36f, 0.4f, 0.62f, 1.f));

	Sink.Clear();
	HUD.bLitterDirty = false;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	EXPECT_TRUE(Named(u"PropPoop").empty());
}

TEST_F(SceneTest, OnlyMessesOfTheCurrentRoomAreDrawnAndHitWithTheirListIndices)
{
	// The middle mess is in another room on purpose. MessRects is packed, so its slot 1 belongs to
	// Messes[2], and MessRectIndices is what leads from a hit back to the right entry.
	HUD.Messes.SetNum(3);
	HUD.Messes[0] = {0.2f, 0.f, EFuzzleRoom::Kitchen};
	HUD.Messes[1] = {0.5f, 0.f, EFuzzleRoom::Bathroom};
	HUD.Messes[2] = {0.7f, 0.f, EFuzzleRoom::Kitchen};
	HUD.Room = EFuzzleRoom::Kitchen;
	// Without the item atlas the bowl and bag disappear, yet the messes must still be drawn and
	// hit, since they have a texture of their own.
	HUD.TexItems = nullptr;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);

	ASSERT_EQ(HUD.MessRects.Num(), 2);
	ASSERT_EQ(HUD.MessRectIndices.Num(), 2);
	EXPECT_EQ(HUD.MessRectIndices[0], 0);
	EXPECT_EQ(HUD.MessRectIndices[1], 2);
	// 66 x 60 at floor(256 - 33) = 223, top 626 + 6 - 60 = 572, grown by 12.
	ExpectRect(HUD.MessRects[0], 211.f, 560.f, 90.f, 84.f);
	ExpectRect(HUD.MessRects[1], 851.f, 560.f, 90.f, 84.f);
	const auto Drawn = Named(u"PropPoop");
	ASSERT_EQ(Drawn.size(), 2u);
	ExpectQuad(*Drawn[0], 223.f, 572.f, 66.f, 60.f);

	// The previous draw left two entries in both lists. They must be emptied together, or a
	// rectangle and its index would no longer match.
	HUD.TexPoop = nullptr;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	EXPECT_EQ(HUD.MessRects.Num(), 0);
	EXPECT_EQ(HUD.MessRectIndices.Num(), 0);
}

// At height 9 the shadow is at 0.8 of full size: 9 x 6 x 0.8 = 43.2 wide, with alpha 0.5 x 0.8 =
// 0.4. It stays centred on 626 while the toy rises 9 x 6 = 54 above its resting place.
TEST_F(SceneTest, ToyFliesAboveItsShrinkingShadow)
{
	HUD.Room = EFuzzleRoom::FrontRoom;
	HUD.bToyActive = true;
	HUD.ToyX = 0.65f;
	HUD.ToyHeight = 9.f;
	HUD.ToySpin = 120.f;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	ASSERT_EQ(Sink.Calls.size(), 2u);
	EXPECT_EQ(Sink.Calls[0].TextureName.ToUtf8(), "FuzzleShadow");
	ExpectQuad(Sink.Calls[0].Texture, 810.4f, 619.52f, 43.2f, 12.96f);
	ExpectColour(Sink.Calls[0].Texture.Tint, FLinearColor(1.f, 1.f, 1.f, 0.4f));
	// Cat's red yarn (116 x 89), 54 wide, its bottom on base + 3 - 54.
	const FCanvasTextureCall& Toy = Sink.Calls[1].Texture;
	EXPECT_EQ(Sink.Calls[1].TextureName.ToUtf8(), "Items");
	EXPECT_NEAR(Toy.X + Toy.W / 2.f, 832.f, 0.5f);
	EXPECT_NEAR(Toy.Y + Toy.H, 575.f, 0.5f);
	EXPECT_FLOAT_EQ(Toy.W, 54.f);
	EXPECT_FLOAT_EQ(Toy.Rotation, 120.f);

	Sink.Clear();
	HUD.ToyHeight = 100.f;
	HUD.DrawRoomProps(1280.f, 720.f, 6, 620.f);
	EXPECT_NEAR(Sink.Calls[0].Texture.W, 9.f * 6.f * 0.35f, 1e-4f) << "the shadow never shrinks below 0.35";
}

// The rectangles are set by hand because DrawFuzzleScene reads what DrawRoomProps leaves behind.
// How deep the pet lies depends on the bed: with a top of 500 and a height of 100, 570 is 0.7 of
// the way down, the igloo and cave use 0.94 and the hammock 0.58. An empty rectangle falls back to
// the floor at 626.
TEST_F(SceneTest, PetStandsOnTheFloorInItsBedOrOnTheTray)
{
	const struct
	{
		const char* Name;
		int32 Kind;
		EFuzzleState State;
		FFuzzleRect Bed, Tray;
		float Ground;
	} Cases[] = {
		{"awake", 1, EFuzzleState::Idle, {700, 500, 150, 100}, {800, 550, 144, 100}, 626.f},
		{"cat in pink bed", 1, EFuzzleState::Sleeping, {700, 500, 150, 100}, {}, 570.f},
		{"dog in basket", 2, EFuzzleState::Sleeping, {700, 500, 150, 100}, {}, 570.f},
		{"snowman in igloo", 5, EFuzzleState::Sleeping, {700, 500, 150, 100}, {}, 594.f},
		{"dragon in cave", 3, EFuzzleState::Sleeping, {700, 500, 150, 100}, {}, 594.f},
		{"spider in hammock", 6, EFuzzleState::Sleeping, {700, 500, 150, 100}, {}, 558.f},
		{"asleep without a bed", 1, EFuzzleState::Sleeping, {}, {}, 626.f},
		{"on the toilet", 1, EFuzzleState::UsingToilet, {}, {800, 550, 144, 100}, 600.f},
		{"toilet without a tray", 1, EFuzzleState::UsingToilet, {}, {}, 626.f},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Sink.Clear();
		SetKind(C.Kind);
		HUD.State = C.State;
		HUD.BedRect = C.Bed;
		HUD.LitterRect = C.Tray;
		HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
		ASSERT_FALSE(HUD.FuzzleHitRect.IsEmpty());
		// The bottom edge of the hit rectangle serves as the pet's foot, which spares the test
		// from knowing the frame's height for each kind.
		EXPECT_NEAR(HUD.FuzzleHitRect.Y + HUD.FuzzleHitRect.H, C.Ground, 0.5f);
		const auto Shadows = Named(u"FuzzleShadow");
		EXPECT_EQ(Shadows.size(), C.State == EFuzzleState::Sleeping ? 0u : 1u) << "no shadow while asleep";
	}
}

TEST_F(SceneTest, ShadowStaysOnTheGroundAsThePetRises)
{
	HUD.FuzzleX = 0.5f;
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	// Size 0.7 x 6: the shadow is 17 x 4.2 wide, centred under x 640.
	ASSERT_EQ(Named(u"FuzzleShadow").size(), 1u);
	ExpectQuad(*Named(u"FuzzleShadow")[0], 604.3f, 616.5752f, 71.4f, 17.136f);
	ExpectColour(Named(u"FuzzleShadow")[0]->Tint, FLinearColor(1.f, 1.f, 1.f, 0.5f));
	// The shadow comes before the pet.
	ASSERT_EQ(Sink.Calls.size(), 2u);
	EXPECT_EQ(Sink.Calls[1].TextureName.ToUtf8(), "Cat");

	Sink.Clear();
	// A jump of 35 lifts the pet by 35 x 6 = 210 units and halves both the shadow's width and its
	// alpha. The shadow's anchor, 0.55 of its height down, stays on 626.
	HUD.JumpOffset = 35.f;
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	ASSERT_EQ(Named(u"FuzzleShadow").size(), 1u);
	const FCanvasTextureCall& Shadow = *Named(u"FuzzleShadow")[0];
	EXPECT_NEAR(Shadow.W, 35.7f, 1e-3f);
	EXPECT_NEAR(Shadow.Y + 0.55f * Shadow.H, 626.f, 1e-3f);
	EXPECT_NEAR(Shadow.Tint.A, 0.25f, 1e-5f);
	EXPECT_NEAR(HUD.FuzzleHitRect.Y + HUD.FuzzleHitRect.H, 626.f - 210.f, 0.5f);

	// Held: lifted and wobbling; a pet pulled below the floor stands on it.
	HUD.JumpOffset = 0.f;
	HUD.State = EFuzzleState::Held;
	HUD.LiftHeight = 3.f;
	// The sine is at its peak here, so the wobble adds its full 0.7 to the lift of 3: the pet
	// hangs 3.7 x 6 = 22.2 units above the floor.
	HUD.Clock = 3.14159265358979 / 18.0; // sin(9 t) = 1
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	EXPECT_NEAR(HUD.FuzzleHitRect.Y + HUD.FuzzleHitRect.H, 626.f - 3.7f * 6.f, 0.5f);
	HUD.LiftHeight = -10.f;
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	EXPECT_NEAR(HUD.FuzzleHitRect.Y + HUD.FuzzleHitRect.H, 626.f, 0.5f);
}

TEST_F(SceneTest, PetFrameComesFromItsAnimationRowClampedToTheTable)
{
	const FFuzzleKind& Cat = GetFuzzleKind(1);
	const struct
	{
		uint8 Anim;
		int32 Frame;
		// Index into the kind's whole frame list. Walk frame 3 is entry 15, so that row starts at
		// 12. Frame 99 is held to the last frame of its row and -4 to the first, and animation 200
		// is held to a row that exists.
		int32 Expected;
	} Cases[] = {
		{AnimIdle, 0, 0}, {AnimWalk, 3, 15}, {AnimWash, 99, 48}, {AnimSleep, -4, 30}, {200, 1, 46},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << int(C.Anim) << " / " << C.Frame);
		Sink.Clear();
		HUD.AnimIndex = C.Anim;
		HUD.AnimFrame = C.Frame;
		HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
		ASSERT_NE(PetQuad(), nullptr);
		EXPECT_FLOAT_EQ(PetQuad()->V, float(Cat.Frames[C.Expected].Y) / float(Cat.AtlasHeight));
		EXPECT_FLOAT_EQ(PetQuad()->U, float(Cat.Frames[C.Expected].X) / float(Cat.AtlasWidth));
	}

	// Facing left mirrors; an out-of-range kind reads the last row of the table, but has
	// no atlas slot and so is not drawn.
	Sink.Clear();
	HUD.AnimIndex = 0;
	HUD.AnimFrame = 0;
	HUD.bFacingRight = false;
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	ASSERT_NE(PetQuad(), nullptr);
	// A negative texture width samples the cell from right to left, which mirrors the pet without
	// moving its quad.
	EXPECT_LT(PetQuad()->UW, 0.f);
	// Set directly, because SetKind would index the atlas array with 9. The empty hit rectangle
	// proves that the one from the previous draw was cleared.
	HUD.Kind = 9;
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	ExpectRect(HUD.FuzzleHitRect, 0, 0, 0, 0);
}

TEST_F(SceneTest, PetColourFollowsTheLightTheNightAndSickness)
{
	const struct
	{
		const char* Name;
		EFuzzleRoom Room;
		EFuzzleState State;
		float Health, Darkness, Night;
		// Sickness replaces the light's colour instead of multiplying it, starts strictly below 45
		// health and does not show during sleep. The daylight row has Night at 1 in an indoor
		// room, where it must have no effect.
		FLinearColor Colour;
	} Cases[] = {
		{"daylight", EFuzzleRoom::FrontRoom, EFuzzleState::Idle, 100.f, 0.f, 1.f, FLinearColor(1, 1, 1, 1)},
		{"dim room", EFuzzleRoom::Bedroom, EFuzzleState::Idle, 100.f, 0.5f, 0.f, FLinearColor(0.83f, 0.85f, 0.95f)},
		{"garden night", EFuzzleRoom::Garden, EFuzzleState::Idle, 100.f, 1.f, 1.f,
			FLinearColor(0.706f, 0.734f, 0.902f)},
		{"sick", EFuzzleRoom::Bedroom, EFuzzleState::Idle, 44.9f, 0.5f, 0.f, FLinearColor(0.84f, 0.96f, 0.8f)},
		{"sick asleep", EFuzzleRoom::Bedroom, EFuzzleState::Sleeping, 44.9f, 0.5f, 0.f,
			FLinearColor(0.83f, 0.85f, 0.95f)},
		{"health 45", EFuzzleRoom::FrontRoom, EFuzzleState::Idle, 45.f, 0.f, 0.f, FLinearColor(1, 1, 1, 1)},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		Sink.Clear();
		HUD.Room = C.Room;
		HUD.State = C.State;
		HUD.Health = C.Health;
		HUD.Darkness = C.Darkness;
		HUD.Night = C.Night;
		HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
		ASSERT_NE(PetQuad(), nullptr);
		ExpectColour(PetQuad()->Tint, C.Colour);
	}
}

TEST_F(SceneTest, WashingPetSitsInATubDrawnOverIt)
{
	HUD.State = EFuzzleState::Washing;
	HUD.Darkness = 0.5f;
	HUD.FuzzleX = 0.46f;
	HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
	ASSERT_GE(Sink.Calls.size(), 3u);
	EXPECT_EQ(Sink.Calls[1].TextureName.ToUtf8(), "Cat");
	EXPECT_EQ(Sink.Calls[2].TextureName.ToUtf8(), "Items");
	const FCanvasTextureCall& Tub = Sink.Calls[2].Texture;
	// FuzzleTub (127 x 69), 25 x 4.2 wide, centred on floor(588.8), its foot on base + 12.
	EXPECT_NEAR(Tub.W, 105.f, 1e-3f);
	EXPECT_NEAR(Tub.X + Tub.W / 2.f, 588.f, 0.5f);
	EXPECT_NEAR(Tub.Y + Tub.H, 638.f, 0.5f);
	EXPECT_FLOAT_EQ(Tub.U, 2.f / 956.f);
	// The tub takes the room's tint, as props do. The pet at the same darkness is lighter, (0.83,
	// 0.85, 0.95), so the two colours must not be swapped.
	ExpectColour(Tub.Tint, FLinearColor(0.68f, 0.7f, 0.81f, 1.f));
}

// Expected positions are built from the hit rectangle of the same draw. The crown moves sideways
// by 8 % of the pet's width, and 0.6 of its height sits above the pet's top, so the rest overlaps
// the head.
TEST_F(SceneTest, RoyalPetWearsACrownShiftedTowardsWhereItFaces)
{
	HUD.Level = 8;
	HUD.FuzzleScale = 1.35f;
	HUD.FuzzleX = 0.5f;
	HUD.Health = 30.f; // the crown takes the pet's colour
	for (bool bRight : {true, false})
	{
		SCOPED_TRACE(bRight ? "facing right" : "facing left");
		Sink.Clear();
		HUD.bFacingRight = bRight;
		HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
		const FFuzzleRect Hit = HUD.FuzzleHitRect;
		ASSERT_GT(Hit.W, 0.f);
		const auto Crowns = Named(u"Crown");
		ASSERT_EQ(Crowns.size(), 1u);
		// 11 x 7 crown pixels at 8.1 x 0.72 canvas units each.
		const float CrownW = 11.f * 8.1f * 0.72f;
		const float CrownH = 7.f * 8.1f * 0.72f;
		const float Shift = (bRight ? 0.08f : -0.08f) * Hit.W;
		ExpectQuad(*Crowns[0], std::floor(640.f + Shift - CrownW / 2.f), std::floor(Hit.Y - 0.6f * CrownH), CrownW,
			CrownH);
		ExpectColour(Crowns[0]->Tint, FLinearColor(0.84f, 0.96f, 0.8f, 1.f));
	}

	const struct
	{
		const char* Name;
		int32 Level;
		EFuzzleState State;
		bool bAtlas;
	} NoCrown[] = {
		{"level 7", 7, EFuzzleState::Idle, true},
		{"asleep", 8, EFuzzleState::Sleeping, true},
		{"not drawn", 8, EFuzzleState::Idle, false},
	};
	for (const auto& C : NoCrown)
	{
		SCOPED_TRACE(C.Name);
		Sink.Clear();
		HUD.Level = C.Level;
		HUD.State = C.State;
		// This case must stay last: the atlas is not restored, and the empty hit rectangle checked
		// after the loop depends on it.
		if (!C.bAtlas)
		{
			HUD.FuzzleAtlases[1] = nullptr; // and no file in the art folder
		}
		HUD.DrawFuzzleScene(1280.f, 720.f, 6, 620.f);
		EXPECT_TRUE(Named(u"Crown").empty());
	}
	ExpectRect(HUD.FuzzleHitRect, 0, 0, 0, 0);
}

// X is a fraction of the width and Y counts S units upwards from F, so (0.5, 10) lies at 640, 620
// - 60 = 560. Alpha is the colour's alpha times the life left: the sparkle at a quarter of its
// life has 0.8 x 0.75 = 0.6.
TEST_F(SceneTest, ParticlesAreMeasuredFromTheFloorTopAndFadeWithAge)
{
	auto Add = [this](uint8 Type, float X, float Y, float Age, float Life, float Size, FLinearColor Colour) {
		FFuzzleParticle P;
		P.Type = Type;
		P.X = X;
		P.Y = Y;
		P.Age = Age;
		P.Life = Life;
		P.Size = Size;
		P.Color = Colour;
		HUD.Particles.Add(P);
	};
	const FLinearColor Pink(1.f, 0.3f, 0.5f, 0.8f);
	Add(ParticleHeart, 0.5f, 10.f, 0.f, 1.f, 1.f, Pink);
	Add(ParticleSparkle, 0.5f, 10.f, 0.25f, 1.f, 2.f, Pink);
	Add(ParticleBubble, 0.5f, 10.f, 2.f, 1.f, 1.f, Pink);        // past its life: transparent
	Add(ParticleSilverCoin, 0.5f, 10.f, 0.005f, 0.f, 1.f, Pink); // no life: fades against 0.01 s
	Add(ParticleGoldCoin, 0.5f, 0.f, 0.f, 1.f, 1.f, Pink);
	Add(8, 0.5f, 10.f, 0.f, 1.f, 1.f, Pink);                      // unknown type: skipped
	Add(ParticleCrumb, 0.25f, 2.f, 0.f, 1.f, 5.f, Pink);
	Add(ParticleLitter, 0.25f, 2.f, 0.f, 1.f, 1.f, Pink);
	Add(ParticleZ, 0.5f, 10.f, 0.f, 1.f, 1.f, Pink);
	HUD.DrawParticles(1280.f, 720.f, 6, 620.f);

	// Nine particles give nine calls: the unknown type draws nothing, while the "Z" takes two, one
	// for its shadow and one for the letter.
	ASSERT_EQ(Sink.Calls.size(), 9u);
	// Heart: 9 x 8 pixels at 6 x 0.65, centred on (640, 620 - 60).
	EXPECT_EQ(Sink.Calls[0].TextureName.ToUtf8(), "PartHeart");
	ExpectQuad(Sink.Calls[0].Texture, 622.45f, 544.4f, 35.1f, 31.2f);
	ExpectColour(Sink.Calls[0].Texture.Tint, Pink);
	EXPECT_EQ(Sink.Calls[1].TextureName.ToUtf8(), "PartSparkle");
	ExpectQuad(Sink.Calls[1].Texture, 610.6f, 530.6f, 58.8f, 58.8f);
	EXPECT_NEAR(Sink.Calls[1].Texture.Tint.A, 0.6f, 1e-5f);
	EXPECT_EQ(Sink.Calls[2].TextureName.ToUtf8(), "PartBubble");
	// An age of 2 against a life of 1 would give a negative fade, so it is held at 0. The quad is
	// still sent to the canvas.
	EXPECT_FLOAT_EQ(Sink.Calls[2].Texture.Tint.A, 0.f);
	EXPECT_EQ(Sink.Calls[3].TextureName.ToUtf8(), "IconSilverCoin");
	EXPECT_NEAR(Sink.Calls[3].Texture.Tint.A, 0.4f, 1e-5f);
	EXPECT_NEAR(Sink.Calls[3].Texture.W, 11.f * 6.f * 0.45f, 1e-4f);
	EXPECT_EQ(Sink.Calls[4].TextureName.ToUtf8(), "IconGoldCoin");
	EXPECT_NEAR(Sink.Calls[4].Texture.Y + Sink.Calls[4].Texture.H / 2.f, 620.f, 1e-4f) << "Y 0 is the floor top";
	// Crumb and litter: squares of 0.65 S whatever their size.
	for (size_t I : {5u, 6u})
	{
		EXPECT_FALSE(Sink.Calls[I].bTexture);
		const FCanvasRectCall& R = Sink.Calls[I].Rect;
		ExpectRect(FFuzzleRect{R.X, R.Y, R.W, R.H}, 320.f - 1.95f, 608.f - 1.95f, 3.9f, 3.9f);
	}
	// "Z": pixel text at scale 3, centred, top at py, shadow first.
	EXPECT_EQ(Sink.Calls[7].TextureName.ToUtf8(), "FuzzlePixelFontAtlas");
	// A 5 x 7 glyph at scale 3 is 15 x 21. The shadow is offset by one font pixel, 3 units, to the
	// right and down.
	ExpectQuad(Sink.Calls[7].Texture, 635.f, 563.f, 15.f, 21.f);
	ExpectQuad(Sink.Calls[8].Texture, 632.f, 560.f, 15.f, 21.f);
	ExpectColour(Sink.Calls[8].Texture.Tint, Pink);

	// A missing texture hides only its own particles.
	Sink.Clear();
	HUD.TexHeart = nullptr;
	HUD.DrawParticles(1280.f, 720.f, 6, 620.f);
	EXPECT_EQ(Sink.Calls.size(), 8u);
	EXPECT_TRUE(Named(u"PartHeart").empty());
}

// Runs the whole draw instead of single methods, since the order between them is the point: props
// must come before the pet. Otherwise BedRect would still be empty and the sleeping pet would end
// up on the floor.
TEST(SceneFrameTest, SleepingPetLiesInTheBedDrawnThisFrame)
{
	FScopedContentDir ContentDir;
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	HUD.LoadAssets();
	HUD.TexItems = MakeTestTexture(u"Items", 956, 263);
	HUD.FuzzleAtlases[1] = MakeTestTexture(u"Cat", 1006, 492);
	HUD.ItemBed = AFuzzleHUD::FindItemIndex(u"PinkBed");
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.Room = EFuzzleRoom::Bedroom;
	HUD.State = EFuzzleState::Sleeping;
	HUD.AnimIndex = AnimSleep;
	HUD.FuzzleX = 0.6f;

	FTestRecordingCanvas Sink;
	Harness.Draw(Sink);
	// 1280 x 720: S 6 and F 624, so the bed's foot is on 642.
	ASSERT_FALSE(HUD.BedRect.IsEmpty());
	EXPECT_NEAR(HUD.BedRect.Y + HUD.BedRect.H, 642.f, 0.5f);
	EXPECT_NEAR(HUD.FuzzleHitRect.Y + HUD.FuzzleHitRect.H, HUD.BedRect.Y + 0.7f * HUD.BedRect.H, 0.5f);
	int32 BedAt = -1, PetAt = -1;
	for (int32 I = 0; I < int32(Sink.Calls.size()); ++I)
	{
		// Keeps the first item quad, taken as the bed, and below it the last pet quad. If the pet
		// was never drawn, PetAt stays -1 and the final comparison fails.
		if (Sink.Calls[size_t(I)].TextureName.Equals(u"Items") && BedAt < 0)
		{
			BedAt = I;
		}
		if (Sink.Calls[size_t(I)].TextureName.Equals(u"Cat"))
		{
			PetAt = I;
		}
	}
	EXPECT_GE(BedAt, 0);
	EXPECT_GT(PetAt, BedAt);
}
