// The game frame: registration, the controller's forwarding, the layout of a frame, the
// per-frame order of Tick, and status messages and particles.
#include "HudTestSupport.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleGameMode.h"

#include <gtest/gtest.h>

TEST(FrameTest, LayoutTable)
{
	struct FCase
	{
		float W, H;
		int32 Scale;
		float Floor;
	} Cases[] = {
		{1280, 720, 6, 624},  {1920, 1080, 9, 936},  {2560, 1440, 12, 1248},
		{720, 1280, 5, 1062}, {1080, 1920, 8, 1593}, {390, 844, 3, 690},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		int32 S = 0;
		float F = 0;
		AFuzzleHUD::ComputeLayout(C.W, C.H, 0.22f, 16, S, F);
		EXPECT_EQ(S, C.Scale);
		EXPECT_FLOAT_EQ(F, C.Floor);
	}
}
