// The kind table walked for the invariants the drawing code and the atlases rely on.
#include <gtest/gtest.h>

#include <string>

#include "game/FuzzleKindPoses.h"
#include "game/FuzzleKinds.h"

namespace
{
	// Null becomes an empty string, since building a u16string from a null pointer is undefined.
	// The results are then compared by content, not by address.
	std::u16string Name(const TCHAR* Text)
	{
		return Text ? std::u16string(Text) : std::u16string();
	}

	bool IsItem(const TCHAR* Text)
	{
		for (const FFuzzleItemSprite& Item : ItemSprites)
			if (Name(Item.Name) == Name(Text))
				return true;
		return false;
	}

	TEST(KindTable, EveryKindKeepsItsFrameInvariants)
	{
		// If FuzzleKindCount grows without a new number here, the language fills the rest with 0
		// and the added kind is checked against 0 frames.
		const int32 ExpectedFrames[FuzzleKindCount] = {51, 49, 46, 50, 49, 43, 63};
		for (int32 k = 0; k < FuzzleKindCount; ++k)
		{
			const FFuzzleKind& Kind = FuzzleKinds[k];
			SCOPED_TRACE(testing::Message() << "kind " << k);
			ASSERT_NE(Kind.Frames, nullptr);
			ASSERT_EQ(Kind.NumFrames, ExpectedFrames[k]);
			EXPECT_EQ(Kind.Frames[0].H, Kind.HeightRef) << "frame 0 is the reference frame";

			// The rows cover the table in order, without gaps or overlap.
			int32 Next = 0;
			for (int32 Row = 0; Row < AnimRowCount; ++Row)
			{
				SCOPED_TRACE(testing::Message() << "row " << Row);
				// Next is the end of the row before: a row that starts at 4 and holds 6 frames
				// makes the following one start at 10.
				EXPECT_EQ(Kind.Anims[Row].FirstFrame, Next);
				EXPECT_GT(Kind.Anims[Row].FrameCount, 0);
				// Both sides are booleans, so this binds in both directions: AnimJump must have a
				// time of exactly 0, and each other row a time that is not 0.
				EXPECT_EQ(Kind.Anims[Row].SecondsPerFrame == 0.f, Row == AnimJump);
				Next = Kind.Anims[Row].FirstFrame + Kind.Anims[Row].FrameCount;
			}
			// Catches frames left over at the end of the table that belong to no row.
			EXPECT_EQ(Next, Kind.NumFrames);

			for (int32 i = 0; i < Kind.NumFrames; ++i)
			{
				const FFuzzleFrame& F = Kind.Frames[i];
				SCOPED_TRACE(testing::Message() << "frame " << i);
				EXPECT_GT(F.W, 0);
				EXPECT_GT(F.H, 0);
				EXPECT_GE(F.X, 0);
				EXPECT_GE(F.Y, 0);
				EXPECT_LE(F.X + F.W, Kind.AtlasWidth);
				EXPECT_LE(F.Y + F.H, Kind.AtlasHeight);
				// Rows count from 0 inside the frame, so a frame 89 high has its feet on row 88.
				EXPECT_EQ(F.FootY, F.H - 1);
				EXPECT_EQ(F.Reserved, 0);
				EXPECT_GE(F.FootX, 0.f);
				EXPECT_LE(F.FootX, F.W);
			}
			EXPECT_TRUE(IsItem(Kind.BedItem)) << "bed";
			EXPECT_TRUE(IsItem(Kind.ToyItem)) << "toy";
		}
	}

	TEST(KindTable, KeepsTheFourGivenFrames)
	{
		struct FCase
		{
			int32 Kind, Frame;
			int16 X, Y, W, H, FootY;
			float FootX;
		};
		const FCase Cases[] = {
			{0, 0, 563, 141, 110, 89, 88, 64.f},
			{0, 6, 327, 235, 99, 82, 81, 51.f},
			{1, 0, 897, 2, 106, 104, 103, 62.f},
			{1, 6, 497, 129, 116, 102, 101, 59.f},
		};
		for (const FCase& C : Cases)
		{
			SCOPED_TRACE(testing::Message() << "kind " << C.Kind << " frame " << C.Frame);
			const FFuzzleFrame& F = FuzzleKinds[C.Kind].Frames[C.Frame];
			EXPECT_EQ(F.X, C.X);
			EXPECT_EQ(F.Y, C.Y);
			EXPECT_EQ(F.W, C.W);
			EXPECT_EQ(F.H, C.H);
			EXPECT_EQ(F.FootY, C.FootY);
			EXPECT_EQ(F.FootX, C.FootX);
		}
	}

	TEST(KindTable, PosesMatchTheAtlasesAndNeverOverlap)
	{
		for (int32 k = 0; k < FuzzleKindCount; ++k)
		{
			SCOPED_TRACE(testing::Message() << "kind " << k);
			const FFuzzleKindPoses& Poses = FuzzleKindPoseTable[k];
			// Stops here on a mismatch, because the last loop asks PoseOfFrame for each index up
			// to NumFrames.
			ASSERT_EQ(static_cast<int32>(Poses.FrameMap.size()), FuzzleKinds[k].NumFrames);
			for (size_t i = 0; i < Poses.Poses.size(); ++i)
			{
				const FFuzzlePoseRect& A = Poses.Poses[i];
				EXPECT_LE(A.X + A.W, FuzzleKinds[k].AtlasWidth);
				EXPECT_LE(A.Y + A.H, FuzzleKinds[k].AtlasHeight);
				for (size_t j = i + 1; j < Poses.Poses.size(); ++j)
				{
					const FFuzzlePoseRect& B = Poses.Poses[j];
					EXPECT_NE(A.Pose, B.Pose) << "pose listed twice";
					// Rectangles that merely touch pass, as the comparisons are strict: with A at
					// X 0 and W 10 and B at X 10, B.X < A.X + A.W is 10 < 10, which is false.
					EXPECT_FALSE(A.X < B.X + B.W && B.X < A.X + A.W && A.Y < B.Y + B.H && B.Y < A.Y + A.H)
						<< "poses " << i << " and " << j << " overlap";
				}
			}
			// Every frame is the rectangle of the pose its map names.
			for (int32 i = 0; i < FuzzleKinds[k].NumFrames; ++i)
			{
				const FFuzzlePoseRect& Pose = Poses.PoseOfFrame(i);
				EXPECT_EQ(FuzzleKinds[k].Frames[i].X, Pose.X) << "frame " << i;
				EXPECT_EQ(FuzzleKinds[k].Frames[i].Y, Pose.Y) << "frame " << i;
			}
		}
	}
} // namespace
