// The mouse hunt: starting and refusing, spawning with scripted draws, catching, the
// end's payout table, timing at the edges, and the holes, mice and banner as drawn.
#include "HudTestSupport.h"
#include "PixelTextReadback.h"

#include "engine/FileHelper.h"
#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
// Expected hole centres as fractions of the canvas width, left to right. The position in this
// array is the hole number used throughout the tests, and a drawn hole sits at the floored
// product: hole 0 at 1280 wide is floor(332.8) = 332.
constexpr float HoleXs[] = {0.26f, 0.47f, 0.60f, 0.73f, 0.93f};

// Looks a sprite up by name in the table and returns its index, or -1 when no entry matches.
// GiveMouseSprite asserts on the result, so a renamed or removed entry fails there and not later
// as a missing mouse.
int32 FindItem(const char16_t* Name)
{
	for (int32 I = 0; I < ItemSpriteCount; ++I)
	{
		if (FString(ItemSprites[I].Name).Equals(FString(Name)))
		{
			return I;
		}
	}
	return -1;
}

// Fixture that drives the HUD's hunt directly: StartHunting opens a hunt past its countdown,
// ShowMouse plants a mouse with a known target, and a test then calls UpdateHunt, OnHuntClick,
// EndHunt or a draw method and reads the HUD's public state. The ASSERT macros inside these
// helpers return from the helper only, so the calling test carries on after such a failure.
class HuntTest : public testing::Test
{
protected:
	// A running hunt in its hunting phase, on the play screen, with no mouse out.
	void StartHunting()
	{
		// StartHunt refuses low energy and ignores a hunt that is already running, so a test that
		// calls this in a loop clears bHuntActive first. The countdown is zeroed because
		// UpdateHunt leaves the clock alone and OnHuntClick catches nothing while it runs.
		HUD.Screen = EFuzzleScreen::Playing;
		HUD.StartHunt();
		ASSERT_TRUE(HUD.bHuntActive);
		ASSERT_EQ(HUD.HuntMice.Num(), 5);
		HUD.HuntCountdown = 0.f;
	}

	// Puts a mouse in hole I with a hit rectangle around the point (100 I, 100).
	void ShowMouse(int32 I, bool bGolden, float Age = 0.5f, float Life = 1.f)
	{
		ASSERT_TRUE(HUD.HuntMice.IsValidIndex(I)) << "no hole " << I;
		HUD.HuntMice[I].Age = Age;
		HUD.HuntMice[I].Life = Life;
		HUD.HuntMice[I].bGolden = bGolden;
		while (HUD.HuntMouseRects.Num() < HUD.HuntMice.Num())
		{
			HUD.HuntMouseRects.Add(FFuzzleRect());
		}
		// Hole 2 gets x 180 to 220 and y 80 to 120, centred on (200, 100). Targets are 40 wide and
		// 100 apart, so they do not overlap and a click at a centre can mean one hole only.
		HUD.HuntMouseRects[I] = FFuzzleRect{100.f * float(I) - 20.f, 80.f, 40.f, 40.f};
	}

	// Draws one call of the hunt's drawing into Sink, as DrawHUD would.
	template <typename FDraw>
	void DrawInto(FTestRecordingCanvas& Sink, FDraw&& Draw)
	{
		UCanvas Canvas;
		Canvas.SizeX = 1280;
		Canvas.SizeY = 720;
		Canvas.Sink = &Sink;
		// The HUD holds a plain pointer to this local canvas while Draw runs. It is cleared
		// afterwards, or the HUD would keep pointing at an object that is gone when this function
		// returns.
		HUD.Canvas = &Canvas;
		Draw();
		HUD.Canvas = nullptr;
	}

	// An items atlas of TexW x TexH with the table's mouse sprite in it.
	void GiveMouseSprite()
	{
		// Four bytes per pixel, so 512 x 256 needs 524288 bytes. The size_t cast comes first so
		// that the product is not computed in int32.
		std::vector<uint8> Pixels(size_t(TexW) * TexH * 4, 255);
		HUD.TexItems = UTexture2D::CreateTransient(TexW, TexH, PF_B8G8R8A8, FString(u"Items"), Pixels.data());
		HUD.ItemMouse = FindItem(u"Mouse");
		ASSERT_GE(HUD.ItemMouse, 0);
	}

	// The atlas size is also the divisor in the texture coordinate checks of the drawing tests,
	// for example 235 / 512 for the mouse's left edge.
	static constexpr int32 TexW = 512;
	static constexpr int32 TexH = 256;

	// Members are built in this order and destroyed in reverse. The saved folder and the pinned
	// clock are therefore in place before the harness creates the HUD, and outlive it.
	FScopedSavedDir SavedDir;
	FScopedTestClock TestClock;
	FHudHarness Harness;
	// Bound to the harness's HUD, so Harness has to be declared before it.
	AFuzzleHUD& HUD = Harness.HUD;
};

// ---------------------------------------------------------------------------------
// Start
// ---------------------------------------------------------------------------------

TEST_F(HuntTest, StartRefusedBelowFifteenEnergy)
{
	// Just under the limit of 15. The checks below show that a refusal changes the status line but
	// creates no mice and starts no room fade; exactly 15 is then accepted.
	HUD.Energy = 14.9f;
	HUD.StatusTimer = 0.f;
	HUD.StartHunt();
	EXPECT_FALSE(HUD.bHuntActive);
	EXPECT_EQ(HUD.HuntMice.Num(), 0);
	EXPECT_EQ(HUD.Room, EFuzzleRoom::FrontRoom);
	EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, 0.f);
	EXPECT_TRUE(HUD.StatusText.Equals(FString(u"SNOWBALL IS TOO TIRED TO HUNT! TRY SLEEP.")));
	ExpectColor(HUD.StatusColor, FuzzleColors::Orange);
	EXPECT_FLOAT_EQ(HUD.StatusTimer, 3.2f);

	HUD.Energy = 15.f;
	HUD.StartHunt();
	EXPECT_TRUE(HUD.bHuntActive);
}

TEST_F(HuntTest, StartSetsUpTheHuntAndLetsGoOfThePet)
{
	// Each field the start should reset gets a value different from the expected one first,
	// otherwise the checks after StartHunt could pass on defaults.
	HUD.State = EFuzzleState::Held;
	HUD.bPressing = true;
	HUD.PressTime = 0.4f;
	HUD.LiftHeight = 9.f;
	HUD.FallVelocity = -3.f;
	HUD.ThrowVelocityX = 0.2f;
	HUD.DragVelocityX = 0.1f;
	HUD.DragVelocityY = 2.f;
	HUD.bFlying = true;
	HUD.bLightsDimmed = true;
	HUD.bToyActive = true;
	HUD.FuzzleX = 0.4f;
	HUD.TargetX = 0.7f;
	HUD.AnimFrame = 3;
	HUD.AnimTime = 0.2f;
	HUD.StatusTimer = 2.f;
	HUD.HuntMouseRects.Add(FFuzzleRect{1, 2, 3, 4});

	HUD.StartHunt();

	EXPECT_TRUE(HUD.bHuntActive);
	EXPECT_FLOAT_EQ(HUD.HuntCountdown, 1.8f);
	EXPECT_FLOAT_EQ(HUD.HuntTimeLeft, 30.f);
	EXPECT_FLOAT_EQ(HUD.HuntSpawnTimer, 0.2f);
	EXPECT_EQ(HUD.HuntScore, 0);
	ASSERT_EQ(HUD.HuntMice.Num(), 5);
	for (int32 I = 0; I < 5; ++I)
	{
		SCOPED_TRACE(I);
		EXPECT_FLOAT_EQ(HUD.HuntMice[I].X, HoleXs[I]);
		EXPECT_FLOAT_EQ(HUD.HuntMice[I].Life, 0.f);
		EXPECT_FALSE(HUD.HuntMice[I].bGolden);
		EXPECT_FLOAT_EQ(HUD.HuntMice[I].CaughtTimer, 0.f);
	}
	// The rectangle planted above is gone. Targets from before the hunt must not be clickable
	// before the holes have been drawn once.
	EXPECT_EQ(HUD.HuntMouseRects.Num(), 0);

	EXPECT_FALSE(HUD.bPressing);
	EXPECT_FLOAT_EQ(HUD.PressTime, 0.f);
	EXPECT_FLOAT_EQ(HUD.LiftHeight, 0.f);
	EXPECT_FLOAT_EQ(HUD.FallVelocity, 0.f);
	EXPECT_FLOAT_EQ(HUD.ThrowVelocityX, 0.f);
	EXPECT_FLOAT_EQ(HUD.DragVelocityX, 0.f);
	EXPECT_FLOAT_EQ(HUD.DragVelocityY, 0.f);
	EXPECT_FALSE(HUD.bFlying);
	EXPECT_FALSE(HUD.bLightsDimmed);
	EXPECT_FALSE(HUD.bToyActive);
	EXPECT_EQ(HUD.State, EFuzzleState::MiniGame);
	// The walking target becomes the pet's own position, 0.4, and not the old 0.7, so the pet
	// stays where it is when the hunt begins.
	EXPECT_FLOAT_EQ(HUD.TargetX, 0.4f);
	EXPECT_EQ(HUD.AnimFrame, 0);
	EXPECT_FLOAT_EQ(HUD.AnimTime, 0.f);
	EXPECT_FLOAT_EQ(HUD.StatusTimer, 0.f);

	// A second start changes nothing.
	HUD.HuntScore = 3;
	HUD.HuntCountdown = 0.f;
	HUD.StartHunt();
	EXPECT_EQ(HUD.HuntScore, 3);
	EXPECT_FLOAT_EQ(HUD.HuntCountdown, 0.f);
}

TEST_F(HuntTest, StartGoesToTheGardenRetargetingAFadeInItsFirstHalf)
{
	using R = EFuzzleRoom;
	// The fade timer counts down from 0.36 and its middle is 0.18. Above the middle only the
	// target changes and the timer runs on (0.30 stays 0.30). At or below it a fresh 0.36 fade
	// begins, unless the fade already leads to the garden. With the timer at 0 the current room
	// decides and a leftover target does not count, as the last row shows.
	struct FCase
	{
		const char* Name;
		R Room, Target;
		float Fade;
		R ExpectedTarget;
		float ExpectedFade;
	} Cases[] = {
		{"no fade, front room", R::FrontRoom, R::FrontRoom, 0.f, R::Garden, 0.36f},
		{"no fade, already in the garden", R::Garden, R::Garden, 0.f, R::Garden, 0.f},
		{"first half toward the kitchen", R::FrontRoom, R::Kitchen, 0.30f, R::Garden, 0.30f},
		{"at the middle", R::FrontRoom, R::Kitchen, 0.18f, R::Garden, 0.36f},
		{"second half toward the kitchen", R::FrontRoom, R::Kitchen, 0.10f, R::Garden, 0.36f},
		{"already fading to the garden", R::FrontRoom, R::Garden, 0.10f, R::Garden, 0.10f},
		{"leaving the garden, first half", R::Garden, R::Kitchen, 0.25f, R::Garden, 0.25f},
		{"stale target, no fade", R::Kitchen, R::Garden, 0.f, R::Garden, 0.36f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// StartHunt does nothing while a hunt runs, so the one from the previous case has to be
		// dropped first.
		HUD.bHuntActive = false;
		HUD.Energy = 80.f;
		HUD.Room = C.Room;
		HUD.TargetRoom = C.Target;
		HUD.RoomFadeTimer = C.Fade;
		HUD.StartHunt();
		EXPECT_TRUE(HUD.bHuntActive);
		EXPECT_EQ(HUD.Room, C.Room);
		EXPECT_EQ(HUD.TargetRoom, C.ExpectedTarget);
		EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, C.ExpectedFade);
	}
}

// ---------------------------------------------------------------------------------
// Spawning
// ---------------------------------------------------------------------------------

TEST_F(HuntTest, SpawnDelayLifeHoleAndGoldenFromTheDraws)
{
	// The expected delay is 0.4 + 0.012 T + u (0.2 + 0.006 T) with u = draw / 32767: at T = 30 it
	// runs from 0.76 to 1.14. The life fits 0.8 + 0.65 T / 30, which gives 1.45 at T = 30 and
	// 0.8108333 at T = 0.5. The hole is the whole part of 5 u, at most 4: draw 6553 gives 0.9999
	// and hole 0, draw 6554 gives 1.0001 and hole 1.
	struct FCase
	{
		float TimeLeftAfter; // T
		int32 DelayDraw, HoleDraw, GoldenDraw;
		float Delay, Life;
		int32 Hole;
		bool bGolden;
	} Cases[] = {
		{30.f, 0, 0, 32767, 0.76f, 1.45f, 0, false},
		{30.f, 32767, 32767, 0, 1.14f, 1.45f, 4, true},
		{30.f, 16384, 13107, 3932, 0.76f + 0.38f * 16384.f / 32767.f, 1.45f, 2, true}, // 3932 / 32767 < 0.12
		{30.f, 0, 6553, 3933, 0.76f, 1.45f, 0, false},                                 // 3933 / 32767 > 0.12
		{0.5f, 0, 6554, 0, 0.406f, 0.8108333f, 1, true},
		{0.5f, 32767, 0, 0, 0.609f, 0.8108333f, 0, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "T " << C.TimeLeftAfter << " draws " << C.DelayDraw << ", " << C.HoleDraw
										<< ", " << C.GoldenDraw);
		HUD.bHuntActive = false;
		StartHunting();
		// The clock is reduced before the delay and life are worked out, so starting 0.5 higher
		// and stepping by 0.5 leaves exactly T for the formulas.
		HUD.HuntTimeLeft = C.TimeLeftAfter + 0.5f;
		HUD.HuntSpawnTimer = 0.2f;
		// The order of the script is the order of the draws in the code: delay, hole, golden.
		// Changing that order in UpdateHunt would break these cases even if the odds stayed the
		// same.
		FScopedRandomScript Script({C.DelayDraw, C.HoleDraw, C.GoldenDraw});
		HUD.UpdateHunt(0.5f);
		EXPECT_EQ(Script.Draws(), 3);
		// The new timer is the whole delay. The 0.3 s by which the step overshot the old 0.2 s
		// timer is not taken off, and a single step makes one spawn at most.
		EXPECT_NEAR(HUD.HuntSpawnTimer, C.Delay, 1e-5f);
		for (int32 I = 0; I < 5; ++I)
		{
			SCOPED_TRACE(I);
			const FFuzzleHuntMouse& Hole = HUD.HuntMice[I];
			if (I == C.Hole)
			{
				EXPECT_NEAR(Hole.Life, C.Life, 1e-5f);
				// A new mouse does not age in the update that brings it out.
				EXPECT_FLOAT_EQ(Hole.Age, 0.f);
				EXPECT_EQ(Hole.bGolden, C.bGolden);
				EXPECT_FLOAT_EQ(Hole.CaughtTimer, 0.f);
			}
			else
			{
				EXPECT_FLOAT_EQ(Hole.Life, 0.f);
			}
		}
	}
}

TEST_F(HuntTest, HolePickIsAmongFreeHolesOnly)
{
	StartHunting();
	// Holes 0, 2 and 4 busy (two showing, one resting after a catch): the free ones are
	// 1 and 3, and the highest draw picks the last of them.
	ShowMouse(0, false, 0.1f, 5.f);
	ShowMouse(2, false, 0.1f, 5.f);
	HUD.HuntMice[4].CaughtTimer = 0.3f;
	HUD.HuntSpawnTimer = 0.01f;
	FScopedRandomScript Script({0, 32767, 32767});
	// The step is short enough that hole 4 still rests, with 0.28 s left. A pick from all five
	// holes would have given hole 4 for the highest draw; the pick from the free ones gives hole
	// 3.
	HUD.UpdateHunt(0.02f);
	EXPECT_EQ(Script.Draws(), 3);
	EXPECT_FLOAT_EQ(HUD.HuntMice[1].Life, 0.f);
	EXPECT_GT(HUD.HuntMice[3].Life, 0.f);
	EXPECT_FLOAT_EQ(HUD.HuntMice[4].Life, 0.f);
}

TEST_F(HuntTest, AllHolesBusyMakesOnlyTheDelayDraw)
{
	StartHunting();
	for (int32 I = 0; I < 4; ++I)
	{
		ShowMouse(I, false, 0.1f, 5.f);
	}
	HUD.HuntMice[4].CaughtTimer = 0.3f;
	HUD.HuntTimeLeft = 20.5f;
	HUD.HuntSpawnTimer = 0.1f;
	// The two spare values would be used up by a hole draw and a golden draw. A count of 1 proves
	// that neither is made when no hole is free.
	FScopedRandomScript Script({32767, 0, 0});
	HUD.UpdateHunt(0.1f);
	EXPECT_EQ(Script.Draws(), 1);
	// The fresh delay stands: 0.4 + 0.012 T + 1 (0.2 + 0.006 T) at T = 20.4.
	EXPECT_NEAR(HUD.HuntSpawnTimer, 0.4f + 0.012f * 20.4f + 0.2f + 0.006f * 20.4f, 1e-5f);
	EXPECT_FLOAT_EQ(HUD.HuntMice[4].Life, 0.f);
	for (int32 I = 0; I < 4; ++I)
	{
		EXPECT_NEAR(HUD.HuntMice[I].Age, 0.2f, 1e-6f);
	}
}

TEST_F(HuntTest, MiceHideWhenTheirLifeIsUp)
{
	StartHunting();
	ShowMouse(1, false, 0.9f, 1.f);
	// Far enough away that no spawn falls into this test, so no scripted draws are needed and
	// nothing refills the hole.
	HUD.HuntSpawnTimer = 5.f;
	HUD.UpdateHunt(0.05f);
	EXPECT_NEAR(HUD.HuntMice[1].Age, 0.95f, 1e-6f);
	// The age reaches the life of 1.0 here. Age and life both return to zero, which is the state
	// that marks the hole as free again.
	HUD.UpdateHunt(0.05f);
	EXPECT_FLOAT_EQ(HUD.HuntMice[1].Age, 0.f);
	EXPECT_FLOAT_EQ(HUD.HuntMice[1].Life, 0.f);
}

TEST_F(HuntTest, ACaughtHoleStaysEmptyForAFewTenthsOfASecond)
{
	StartHunting();
	// The other holes are held by mice that live 100 s, so hole 0 is the only place a spawn could
	// go and its rest alone decides the result.
	for (int32 I = 1; I < 5; ++I)
	{
		ShowMouse(I, false, 0.f, 100.f);
	}
	ShowMouse(0, false);
	HUD.HuntSpawnTimer = 5.f;
	ASSERT_TRUE(HUD.OnHuntClick(0.f, 100.f));
	ASSERT_EQ(HUD.HuntScore, 1);
	EXPECT_FLOAT_EQ(HUD.HuntMice[0].CaughtTimer, 0.35f);

	{
		// 0.3 s later the only free-looking hole still rests: only the delay draw.
		HUD.HuntSpawnTimer = 0.3f;
		FScopedRandomScript Script({0, 0, 32767});
		HUD.UpdateHunt(0.3f);
		EXPECT_EQ(Script.Draws(), 1);
		EXPECT_FLOAT_EQ(HUD.HuntMice[0].Life, 0.f);
	}
	{
		// After 0.35 s in all it takes the next mouse.
		HUD.HuntSpawnTimer = 0.05f;
		FScopedRandomScript Script({0, 0, 32767});
		// The rest timer and the spawn timer both run out in this update, and the hole is filled
		// at once. That requires UpdateHunt to count the rests down before it gathers the free
		// holes.
		HUD.UpdateHunt(0.05f);
		EXPECT_EQ(Script.Draws(), 3);
		EXPECT_FLOAT_EQ(HUD.HuntMice[0].CaughtTimer, 0.f);
		EXPECT_GT(HUD.HuntMice[0].Life, 0.f);
	}
}

// ---------------------------------------------------------------------------------
// Catching
// ---------------------------------------------------------------------------------

TEST_F(HuntTest, CatchPaysPointsAndSilverAndPounces)
{
	// Silver is two per point, so a golden mouse pays 3 points and 6 silver. The pet aims for a
	// spot 0.035 beside the hole on the side it comes from: 0.26 + 0.035 = 0.295 from the right,
	// 0.93 - 0.035 = 0.895 from the left. In the last case 0.93 + 0.035 = 0.965 is beyond the
	// limit and becomes 0.92.
	struct FCase
	{
		const char* Name;
		int32 Hole;
		bool bGolden;
		float PetX;
		int32 Points, SilverGain, Sparkles;
		bool bFacingRight;
		float TargetX, JumpHeight;
	} Cases[] = {
		{"normal, hole to the left", 0, false, 0.5f, 1, 2, 6, false, 0.295f, 11.f},
		{"golden, hole to the right", 4, true, 0.5f, 3, 6, 10, true, 0.895f, 16.f},
		{"normal, pet right of the last hole", 4, false, 0.95f, 1, 2, 6, false, 0.92f, 11.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.bHuntActive = false;
		HUD.Particles.Reset();
		StartHunting();
		HUD.FuzzleX = C.PetX;
		// The pet starts facing the wrong way, so the check below proves that the catch turned it.
		HUD.bFacingRight = !C.bFacingRight;
		HUD.bJumping = false;
		HUD.HuntScore = 4;
		HUD.Silver = 10;
		ShowMouse(C.Hole, C.bGolden);

		EXPECT_TRUE(HUD.OnHuntClick(100.f * float(C.Hole), 100.f));

		EXPECT_EQ(HUD.HuntScore, 4 + C.Points);
		EXPECT_EQ(HUD.Silver, 10 + C.SilverGain);
		const FFuzzleHuntMouse& Hole = HUD.HuntMice[C.Hole];
		EXPECT_FLOAT_EQ(Hole.Life, 0.f);
		EXPECT_FLOAT_EQ(Hole.Age, 0.f);
		EXPECT_FLOAT_EQ(Hole.CaughtTimer, 0.35f);

		// One silver coin at the pet, then the sparkles at the hole.
		ASSERT_EQ(HUD.Particles.Num(), 1 + C.Sparkles);
		EXPECT_EQ(HUD.Particles[0].Type, ParticleSilverCoin);
		// The tolerance leaves room for the sideways scatter given to new particles.
		EXPECT_NEAR(HUD.Particles[0].X, C.PetX, 0.026f);
		for (int32 I = 1; I < HUD.Particles.Num(); ++I)
		{
			EXPECT_EQ(HUD.Particles[I].Type, ParticleSparkle);
			EXPECT_NEAR(HUD.Particles[I].X, HoleXs[C.Hole], 0.026f);
			ExpectColor(HUD.Particles[I].Color, C.bGolden ? FuzzleColors::Gold : FuzzleColors::White);
		}

		EXPECT_EQ(HUD.bFacingRight, C.bFacingRight);
		EXPECT_NEAR(HUD.TargetX, C.TargetX, 1e-6f);
		EXPECT_TRUE(HUD.bJumping);
		EXPECT_FLOAT_EQ(HUD.JumpTime, 0.f);
		EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.45f);
		EXPECT_FLOAT_EQ(HUD.JumpHeight, C.JumpHeight);
	}
}

TEST_F(HuntTest, OnePressCatchesAtMostOneMouse)
{
	StartHunting();
	for (int32 I = 0; I < 5; ++I)
	{
		ShowMouse(I, false);
		// The same rectangle for all five holes, so one click lies on every mouse. The lowest hole
		// wins and the search must stop there.
		HUD.HuntMouseRects[I] = FFuzzleRect{0.f, 0.f, 200.f, 200.f};
	}
	EXPECT_TRUE(HUD.OnHuntClick(50.f, 50.f));
	EXPECT_EQ(HUD.HuntScore, 1);
	EXPECT_FLOAT_EQ(HUD.HuntMice[0].Life, 0.f);
	for (int32 I = 1; I < 5; ++I)
	{
		EXPECT_GT(HUD.HuntMice[I].Life, 0.f);
	}
}

TEST_F(HuntTest, PressesThatCatchNothingAreStillTaken)
{
	// The return value says whether the hunt took the press. It is false only here, without a
	// hunt; in the cases below a running hunt takes the press although it catches nothing.
	EXPECT_FALSE(HUD.OnHuntClick(0.f, 100.f)) << "no hunt: the press goes on";

	HUD.Screen = EFuzzleScreen::Playing;
	HUD.StartHunt();
	ShowMouse(0, true);
	HUD.HuntMice[1].Life = 0.f; // a hidden mouse under a stale rectangle
	HUD.HuntMouseRects[1] = FFuzzleRect{80.f, 80.f, 40.f, 40.f};
	const int32 Silver = HUD.Silver;
	const float TargetX = HUD.TargetX;

	struct FCase
	{
		const char* Name;
		bool bCountdown;
		float X, Y;
	} Cases[] = {
		{"on a mouse during the countdown", true, 0.f, 100.f},
		{"beside every mouse", false, 400.f, 400.f},
		{"on a hidden mouse's old rectangle", false, 100.f, 100.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.HuntCountdown = C.bCountdown ? 1.f : 0.f;
		EXPECT_TRUE(HUD.OnHuntClick(C.X, C.Y));
		EXPECT_EQ(HUD.HuntScore, 0);
		EXPECT_EQ(HUD.Silver, Silver);
		EXPECT_EQ(HUD.Particles.Num(), 0);
		EXPECT_GT(HUD.HuntMice[0].Life, 0.f);
		EXPECT_FLOAT_EQ(HUD.TargetX, TargetX);
		EXPECT_FALSE(HUD.bJumping);
	}
}

TEST_F(HuntTest, NoCatchBeforeTheFirstDrawOfTheHoles)
{
	// There are five mice but no rectangles at this point, so OnHuntClick must not index the
	// rectangles by the number of mice.
	StartHunting();
	HUD.HuntMice[0].Life = 1.f;
	// No rectangles yet: the press is taken but nothing is caught.
	EXPECT_TRUE(HUD.OnHuntClick(float(std::floor(1280.f * 0.26f)), 600.f));
	EXPECT_EQ(HUD.HuntScore, 0);
}

// ---------------------------------------------------------------------------------
// End
// ---------------------------------------------------------------------------------

TEST_F(HuntTest, EndPaysOutByTheTable)
{
	// Fun gained is 4 per point up to 60, so 16 points give 60 and not 64. Energy lost is 3 + 0.6
	// per point up to 15: 6 points cost 6.6, and 25 points would cost 18 but cost 15. The message
	// shows the gain before Fun is clamped at 100, so 90 still reads +40. Gold needs both a
	// strictly better score and at least 5 points: a new best of 4 pays none, nor does equalling a
	// best of 6.
	struct FCase
	{
		const char* Name;
		int32 Caught, BestBefore;
		float FunBefore, EnergyBefore;
		const char16_t* Message;
		FLinearColor Color;
		int32 GoldGain, BestAfter;
		float FunAfter, EnergyAfter;
	} Cases[] = {
		{"nothing caught", 0, 7, 50.f, 50.f, u"CAUGHT 0! +0 FUN +0 SILVER (BEST 7)", FuzzleColors::Green, 0, 7, 50.f,
			47.f},
		{"equal to the best", 6, 6, 50.f, 50.f, u"CAUGHT 6! +24 FUN +12 SILVER (BEST 6)", FuzzleColors::Green, 0, 6, 74.f,
			43.4f},
		{"new best of 4", 4, 2, 50.f, 50.f, u"NEW BEST: 4! +16 FUN +8 SILVER", FuzzleColors::Gold, 0, 4, 66.f, 44.6f},
		{"new best of 5", 5, 4, 50.f, 50.f, u"NEW BEST: 5! +20 FUN +10 SILVER +1 GOLD", FuzzleColors::Gold, 1, 5, 70.f,
			44.f},
		{"fun gain capped at 60", 16, 20, 20.f, 50.f, u"CAUGHT 16! +60 FUN +32 SILVER (BEST 20)", FuzzleColors::Green, 0,
			20, 80.f, 37.4f},
		{"fun clamped at 100", 10, 20, 90.f, 50.f, u"CAUGHT 10! +40 FUN +20 SILVER (BEST 20)", FuzzleColors::Green, 0,
			20, 100.f, 41.f},
		{"energy cost capped at 15", 25, 30, 20.f, 50.f, u"CAUGHT 25! +60 FUN +50 SILVER (BEST 30)", FuzzleColors::Green,
			0, 30, 80.f, 35.f},
		{"energy clamped at 0", 0, 0, 50.f, 2.f, u"CAUGHT 0! +0 FUN +0 SILVER (BEST 0)", FuzzleColors::Green, 0, 0, 50.f,
			0.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.bHuntActive = false;
		HUD.Particles.Reset();
		StartHunting();
		HUD.Energy = C.EnergyBefore;
		HUD.Fun = C.FunBefore;
		HUD.Hunger = 60.f;
		HUD.Silver = 100;
		HUD.Gold = 5;
		HUD.Level = 8; // far from the next level, so no level-up message
		HUD.Xp = 0;
		HUD.HuntBest = C.BestBefore;
		HUD.HuntScore = C.Caught;
		HUD.State = EFuzzleState::MiniGame;
		HUD.bJumping = false;
		HUD.HuntMouseRects.Add(FFuzzleRect{1, 1, 1, 1});
		// Each case has to write its own save. A file left by the case before would make the
		// existence check below pass without one.
		std::filesystem::remove(SavedDir.File("FuzzleSave.txt"));

		HUD.EndHunt();

		EXPECT_FALSE(HUD.bHuntActive);
		EXPECT_EQ(HUD.HuntMice.Num(), 0);
		EXPECT_EQ(HUD.HuntMouseRects.Num(), 0);
		EXPECT_TRUE(HUD.StatusText.Equals(FString(C.Message))) << HUD.StatusText.ToUtf8();
		ExpectColor(HUD.StatusColor, C.Color);
		EXPECT_FLOAT_EQ(HUD.StatusTimer, 3.2f);
		EXPECT_EQ(HUD.Gold, 5 + C.GoldGain);
		EXPECT_EQ(HUD.Silver, 100) << "silver is paid at each catch, not at the end";
		EXPECT_EQ(HUD.HuntBest, C.BestAfter);
		EXPECT_NEAR(HUD.Fun, C.FunAfter, 1e-4f);
		EXPECT_NEAR(HUD.Energy, C.EnergyAfter, 1e-4f);
		EXPECT_FLOAT_EQ(HUD.Hunger, 56.f);
		EXPECT_EQ(HUD.Xp, 2 * C.Caught);

		EXPECT_EQ(CountParticles(HUD, ParticleGoldCoin), C.GoldGain);
		EXPECT_EQ(CountParticles(HUD, ParticleSparkle), C.Caught > C.BestBefore ? 10 : 0);
		// Hearts depend on catching anything at all, sparkles on beating the best.
		EXPECT_EQ(CountParticles(HUD, ParticleHeart), C.Caught > 0 ? 6 : 0);

		EXPECT_EQ(HUD.State, EFuzzleState::HappyJump);
		EXPECT_FLOAT_EQ(HUD.ActionTimer, 0.6f);
		EXPECT_TRUE(HUD.bJumping);
		EXPECT_FLOAT_EQ(HUD.JumpHeight, 14.f);
		EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.55f);
		EXPECT_TRUE(std::filesystem::exists(SavedDir.File("FuzzleSave.txt"))) << "the end always saves";
	}
}

TEST_F(HuntTest, EndWithoutAHuntDoesNothing)
{
	HUD.Energy = 50.f;
	HUD.EndHunt();
	EXPECT_FLOAT_EQ(HUD.Energy, 50.f);
	EXPECT_TRUE(HUD.StatusText.IsEmpty());
	// Saving is part of the payout, so a call without a hunt must not create the file either.
	EXPECT_FALSE(std::filesystem::exists(SavedDir.File("FuzzleSave.txt")));
}

TEST_F(HuntTest, ALevelUpReplacesTheHuntsMessage)
{
	StartHunting();
	HUD.Level = 1;
	HUD.Xp = 59; // two more points reach level 2
	// A best of 10 keeps the new-best message out of play. One point gives 2 experience, 59 + 2 =
	// 61. The level-up's message and its jump of 15 must be what remains, so the hunt's own
	// message and jump of 14 may not be set after it.
	HUD.HuntBest = 10;
	HUD.HuntScore = 1;
	HUD.EndHunt();
	EXPECT_EQ(HUD.Level, 2);
	EXPECT_TRUE(HUD.StatusText.StartsWith(FString(u"LEVEL UP!"), ESearchCase::CaseSensitive)) << HUD.StatusText.ToUtf8();
	EXPECT_FLOAT_EQ(HUD.JumpHeight, 15.f) << "the level-up's jump replaces the hunt's";
}

// ---------------------------------------------------------------------------------
// Timing
// ---------------------------------------------------------------------------------

TEST_F(HuntTest, TheCountdownThenTheClock)
{
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.StartHunt();
	// Creating the script also resets the draw count, so the zero at the end covers the three
	// updates and nothing earlier.
	FScopedRandomScript Script({0});
	HUD.UpdateHunt(0.9f);
	HUD.UpdateHunt(0.9f);
	// The update that uses the countdown up still returns.
	EXPECT_LE(HUD.HuntCountdown, 0.f);
	EXPECT_FLOAT_EQ(HUD.HuntTimeLeft, 30.f);
	EXPECT_FLOAT_EQ(HUD.HuntSpawnTimer, 0.2f);
	// Only now do the clock and the spawn timer move, each by the full step.
	HUD.UpdateHunt(0.1f);
	EXPECT_FLOAT_EQ(HUD.HuntTimeLeft, 29.9f);
	EXPECT_NEAR(HUD.HuntSpawnTimer, 0.1f, 1e-6f);
	EXPECT_EQ(Script.Draws(), 0);
}

TEST_F(HuntTest, TheHuntEndsInTheUpdateThatReachesZero)
{
	StartHunting();
	HUD.HuntTimeLeft = 0.1f;
	HUD.HuntSpawnTimer = 0.01f;
	ShowMouse(2, false, 0.f, 1.f);
	HUD.HuntSpawnTimer = 5.f;
	HUD.UpdateHunt(0.05f);
	ASSERT_TRUE(HUD.bHuntActive);
	EXPECT_TRUE(HUD.GetHuntBannerTitle().Equals(FString(u"TIME 1   CAUGHT 0   BEST 0")));

	// The last update ends the hunt before any mouse ages or spawns.
	HUD.HuntSpawnTimer = 0.01f;
	FScopedRandomScript Script({0});
	HUD.UpdateHunt(0.05f);
	EXPECT_FALSE(HUD.bHuntActive);
	EXPECT_EQ(Script.Draws(), 0);
	EXPECT_TRUE(HUD.StatusText.StartsWith(FString(u"CAUGHT 0!"), ESearchCase::CaseSensitive));
}

TEST_F(HuntTest, BannerTitleShowsTheTimeRoundedUp)
{
	StartHunting();
	HUD.HuntScore = 7;
	HUD.HuntBest = 12;
	// Rounding up means that 29.99 still reads 30 and the last instant reads 1, so the title does
	// not show 0 while time is left. During the countdown a fixed call to play replaces the
	// numbers, as checked after the loop.
	struct FCase
	{
		float TimeLeft;
		const char16_t* Title;
	} Cases[] = {
		{30.f, u"TIME 30   CAUGHT 7   BEST 12"},
		{29.99f, u"TIME 30   CAUGHT 7   BEST 12"},
		{29.f, u"TIME 29   CAUGHT 7   BEST 12"},
		{0.001f, u"TIME 1   CAUGHT 7   BEST 12"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.TimeLeft);
		HUD.HuntTimeLeft = C.TimeLeft;
		EXPECT_TRUE(HUD.GetHuntBannerTitle().Equals(FString(C.Title))) << HUD.GetHuntBannerTitle().ToUtf8();
	}
	HUD.HuntCountdown = 0.5f;
	EXPECT_TRUE(HUD.GetHuntBannerTitle().Equals(FString(u"MOUSE HUNT! CLICK THE MICE BEFORE THEY HIDE")));
}

TEST_F(HuntTest, AnOpenOverlayHoldsTheHuntButNotThePet)
{
	StartHunting();
	HUD.HuntTimeLeft = 20.f;
	HUD.HuntSpawnTimer = 0.05f;
	HUD.HuntMice[1].CaughtTimer = 0.3f;
	HUD.Hunger = 60.f;
	for (const bool bSettings : {true, false})
	{
		SCOPED_TRACE(bSettings ? "settings" : "help");
		HUD.bSettingsOpen = bSettings;
		HUD.bHelpOpen = !bSettings;
		const float Hunger = HUD.Hunger;
		FScopedRandomScript Script({0});
		// One second in all, twenty times what the spawn timer has left. If the overlay did not
		// stop the hunt, the clock, the spawn timer and the resting hole would all have moved.
		Harness.Tick(0.1f, 10);
		EXPECT_FLOAT_EQ(HUD.HuntTimeLeft, 20.f);
		EXPECT_FLOAT_EQ(HUD.HuntSpawnTimer, 0.05f);
		EXPECT_FLOAT_EQ(HUD.HuntMice[1].CaughtTimer, 0.3f);
		EXPECT_LT(HUD.Hunger, Hunger) << "the needs go on";
	}
	HUD.bSettingsOpen = false;
	HUD.bHelpOpen = false;
	Harness.Tick(0.1f);
	EXPECT_NEAR(HUD.HuntTimeLeft, 19.9f, 1e-5f);
}

TEST_F(HuntTest, PlayedThroughKeysFramesAndClicks)
{
	// The 7 key starts it, a click on a risen mouse catches it, Escape pays out and the
	// best score is saved.
	GiveMouseSprite();
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.Silver = 50;
	Harness.PressKey(EKeys::Seven);
	ASSERT_TRUE(HUD.bHuntActive);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Garden);

	// First spawn: the shortest delay, the first free hole, not golden.
	FScopedRandomScript Script({0, 0, 32767});
	// 1.8 s in ticks of 0.1 uses up the countdown, while the 0.2 s first spawn timer has yet to
	// run out, so hole 0 is still empty.
	Harness.Tick(0.1f, 18);
	EXPECT_EQ(HUD.Room, EFuzzleRoom::Garden);
	EXPECT_FLOAT_EQ(HUD.HuntMice[0].Life, 0.f);
	// A mouse is fully risen at an age of 0.12. The loop waits for that state and not for a fixed
	// number of ticks, because rounding in the summed steps can shift the spawn by one; the limit
	// of 10 keeps a missing spawn from hanging the test.
	for (int32 I = 0; I < 10 && !(HUD.HuntMice[0].Age >= 0.12f); ++I)
	{
		Harness.Tick(0.1f);
	}
	ASSERT_GT(HUD.HuntMice[0].Life, 0.f);
	EXPECT_FALSE(HUD.HuntMice[0].bGolden);

	// The frame has to come before the click, because drawing is what builds the targets that
	// OnHuntClick tests. The click then falls inside hole 0's rectangle, x 287 to 377 and y 559 to
	// 636.
	Harness.Draw();
	Harness.Click(332, 604); // hole 0 at 1280 x 720
	EXPECT_EQ(HUD.HuntScore, 1);
	EXPECT_EQ(HUD.Silver, 52);
	Harness.Click(20, 300); // a miss is taken by the hunt too
	EXPECT_EQ(HUD.HuntScore, 1);

	// Escape ends the hunt early with the normal payout: one point beats the best of 0, giving 4
	// fun. The 2 silver in the message were already paid at the catch.
	Harness.PressKey(EKeys::Escape);
	EXPECT_FALSE(HUD.bHuntActive);
	EXPECT_TRUE(HUD.StatusText.Equals(FString(u"NEW BEST: 1! +4 FUN +2 SILVER"))) << HUD.StatusText.ToUtf8();
	FString Saved;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Saved, AFuzzleHUD::GetSaveFilePath()));
	EXPECT_TRUE(Saved.Contains(FString(u";huntbest=1;"))) << Saved.ToUtf8();
}

// ---------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------

class HuntDrawTest : public HuntTest
{
protected:
	// The drawing tests start from a running hunt with the mouse sprite available. A fatal failure
	// in here makes the test framework skip the test body, unlike one in a helper called from the
	// body.
	void SetUp() override
	{
		GiveMouseSprite();
		StartHunting();
	}
};

TEST_F(HuntDrawTest, HolesAtScaleSix)
{
	FTestRecordingCanvas Sink;
	DrawInto(Sink, [&] { HUD.DrawHuntMice(1280.f, 720.f, 6, 624.f); });
	const auto Rects = Sink.RectCalls();
	ASSERT_EQ(Rects.size(), 30u);
	EXPECT_TRUE(Sink.TextureCalls(HUD.TexItems->GetName()).empty());

	// Hole 0 at x = floor(1280 x 0.26) = 332: the mound, then the dark opening.
	ExpectRect(*Rects[0], 308, 576, 48, 6);
	ExpectRect(*Rects[1], 302, 582, 60, 6);
	ExpectRect(*Rects[2], 296, 588, 72, 42);
	ExpectRect(*Rects[3], 314, 582, 36, 6);
	ExpectRect(*Rects[4], 308, 588, 48, 6);
	ExpectRect(*Rects[5], 302, 594, 60, 36);
	for (int32 I = 0; I < 3; ++I)
	{
		ExpectColor(Rects[I]->Color, FLinearColor(0.10224f, 0.06480f, 0.05127f, 1.f));
		ExpectColor(Rects[I + 3]->Color, FLinearColor(0.003f, 0.003f, 0.005f, 1.f));
	}
	// The last hole, x = floor(1280 x 0.93) = 1190.
	ExpectRect(*Rects[24], 1166, 576, 48, 6);

	// Without mice every rectangle is zero, one per hole.
	ASSERT_EQ(HUD.HuntMouseRects.Num(), 5);
	for (const FFuzzleRect& R : HUD.HuntMouseRects)
	{
		ExpectRect(R, 0, 0, 0, 0);
	}

	// In full darkness the mound darkens, the opening does not.
	Sink.Clear();
	HUD.Darkness = 1.f;
	DrawInto(Sink, [&] { HUD.DrawHuntMice(1280.f, 720.f, 6, 624.f); });
	ASSERT_EQ(Sink.RectCalls().size(), 30u);
	ExpectColor(Sink.RectCalls()[0]->Color, FLinearColor(0.02732f, 0.0185f, 0.016f, 1.f));
	ExpectColor(Sink.RectCalls()[3]->Color, FLinearColor(0.003f, 0.003f, 0.005f, 1.f));
}

TEST_F(HuntDrawTest, RisingMouseAndItsHitRectangle)
{
	// Mouse sprite 63 x 55 at (235, 192): drawn 54 wide and 47 high at scale 6.
	struct FCase
	{
		const char* Name;
		float Age;
		bool bGolden;
		float VisibleH;
	} Cases[] = {
		{"just out", 0.f, false, 0.f},
		{"halfway up", 0.06f, false, 23.f},
		{"all the way up", 0.5f, true, 47.f},
		{"sinking", 1.39f, false, 23.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		ShowMouse(0, C.bGolden, C.Age, 1.45f);
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawHuntMice(1280.f, 720.f, 6, 624.f); });
		const auto Mice = Sink.TextureCalls(HUD.TexItems->GetName());
		if (C.VisibleH == 0.f)
		{
			EXPECT_TRUE(Mice.empty());
		}
		else
		{
			ASSERT_EQ(Mice.size(), 1u);
			const FCanvasTextureCall& M = *Mice[0];
			// Centred on the hole, 332 - 54 / 2 = 305. The bottom edge stays at 630 while the top
			// moves, so the mouse comes up out of the ground.
			EXPECT_FLOAT_EQ(M.X, 305.f);
			EXPECT_FLOAT_EQ(M.Y, 630.f - C.VisibleH);
			EXPECT_FLOAT_EQ(M.W, 54.f);
			EXPECT_FLOAT_EQ(M.H, C.VisibleH);
			EXPECT_FLOAT_EQ(M.U, 235.f / TexW);
			EXPECT_FLOAT_EQ(M.V, 192.f / TexH);
			EXPECT_FLOAT_EQ(M.UW, 63.f / TexW);
			// The visible part takes the same share of the sprite's height, counted from its top.
			// With the full height here a half-risen mouse would look squashed and not half
			// hidden.
			EXPECT_FLOAT_EQ(M.VH, (C.VisibleH / 47.f) * 55.f / TexH);
			ExpectColor(M.Tint, C.bGolden ? FLinearColor(1.f, 0.78f, 0.25f, 1.f) : FuzzleColors::White);
			EXPECT_EQ(M.BlendMode, BLEND_Translucent);
			EXPECT_FLOAT_EQ(M.Rotation, 0.f);
		}
		// Catchable from the first frame on, the rectangle is never floored.
		ASSERT_EQ(HUD.HuntMouseRects.Num(), 5);
		// The target is the fully risen mouse, 54 x 47 from (305, 583), widened by 18 on both
		// sides, 24 above and 6 below. It is the same at every age, even when nothing of the mouse
		// shows yet.
		ExpectRect(HUD.HuntMouseRects[0], 287, 559, 90, 77);
		ExpectRect(HUD.HuntMouseRects[1], 0, 0, 0, 0);
	}
}

TEST_F(HuntDrawTest, HitRectanglesNeverShrinkBelowFortyEight)
{
	ShowMouse(1, false);
	FTestRecordingCanvas Sink;
	// The widened target would be only 15 x 13 here, so both sides grow to 48. It stays centred on
	// 188, giving 188 - 24 = 164, and keeps its bottom at 282, so the extra height goes upwards.
	DrawInto(Sink, [&] { HUD.DrawHuntMice(400.f, 300.f, 1, 280.f); });
	// Hole 1 at floor(400 x 0.47) = 188; the mouse is 9 x 8 at scale 1.
	ExpectRect(HUD.HuntMouseRects[1], 164, 282 - 48, 48, 48);
}

TEST_F(HuntDrawTest, WithoutTheMouseSpriteOnlyHolesAndNoTargets)
{
	ShowMouse(0, false);
	for (const bool bNoTexture : {true, false})
	{
		SCOPED_TRACE(bNoTexture ? "no items texture" : "no mouse entry");
		// Both values are kept and put back at the end of the pass, so each pass lacks only one of
		// the two things a mouse needs.
		TObjectPtr<UTexture2D> Items = HUD.TexItems;
		const int32 Mouse = HUD.ItemMouse;
		if (bNoTexture)
		{
			HUD.TexItems = nullptr;
		}
		else
		{
			HUD.ItemMouse = -1;
		}
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawHuntMice(1280.f, 720.f, 6, 624.f); });
		EXPECT_EQ(Sink.Calls.size(), 30u);
		for (const FTestRecordingCanvas::FCall& Call : Sink.Calls)
		{
			EXPECT_FALSE(Call.bTexture);
		}
		ASSERT_EQ(HUD.HuntMouseRects.Num(), 5);
		// With a sprite this point would hit the mouse in hole 0. An undrawn mouse gets a zero
		// rectangle, so the press is taken but scores nothing.
		EXPECT_TRUE(HUD.OnHuntClick(332.f, 600.f));
		EXPECT_EQ(HUD.HuntScore, 0);
		ExpectRect(HUD.HuntMouseRects[0], 0, 0, 0, 0);
		HUD.TexItems = Items;
		HUD.ItemMouse = Mouse;
	}
}

TEST_F(HuntDrawTest, NothingDrawnWithoutAHunt)
{
	HUD.HuntMouseRects.Add(FFuzzleRect{1, 1, 1, 1});
	// Only the flag is cleared and the five mice stay in the array, so both draw methods must go
	// by the flag. The mice's method still has to empty the old targets.
	HUD.bHuntActive = false;
	FTestRecordingCanvas Sink;
	DrawInto(Sink, [&] {
		HUD.DrawHuntMice(1280.f, 720.f, 6, 624.f);
		HUD.DrawHuntBanner(1280.f, 720.f, 6);
	});
	EXPECT_TRUE(Sink.Calls.empty());
	EXPECT_EQ(HUD.HuntMouseRects.Num(), 0);
}

TEST_F(HuntDrawTest, AFrameOfThePlayScreenBuildsTheTargetsAndACatchFollows)
{
	// Through the whole frame at 1280 x 720: pixel scale 6, floor at 624.
	ShowMouse(0, false, 0.06f, 1.45f);
	// Drops the target planted by ShowMouse, so the one checked below can only come from the
	// frame.
	HUD.HuntMouseRects.Reset();
	Harness.Draw();
	ASSERT_EQ(HUD.HuntMouseRects.Num(), 5);
	ExpectRect(HUD.HuntMouseRects[0], 287, 559, 90, 77);
	EXPECT_TRUE(HUD.OnHuntClick(287.f, 636.f)); // the bottom-left corner counts
	EXPECT_EQ(HUD.HuntScore, 1);
}

TEST_F(HuntDrawTest, BannerAtScaleSix)
{
	// Text scale 2, hint scale 1, bar height 4; under the top bar at 106 + 7.2.
	struct FCase
	{
		const char* Name;
		float Countdown, TimeLeft;
		float TitleW, FillW;
		FLinearColor Fill;
	} Cases[] = {
		// The countdown title has 43 characters: (6 x 43 - 1) x 2 = 514 wide.
		{"countdown", 1.f, 30.f, 514.f, 514.f, UiGreen},
		// "TIME 20   CAUGHT 3   BEST 9" has 27 characters: 322 wide (the hint is 101).
		{"two thirds left", 0.f, 20.f, 322.f, 214.f, UiGreen},
		{"a third left", 0.f, 10.f, 322.f, 107.f, UiOrange},
		{"nearly over", 0.f, 5.f, 310.f, 51.f, UiRed}, // "TIME 5 ..." is one character shorter
	};
	HUD.HuntScore = 3;
	HUD.HuntBest = 9;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.HuntCountdown = C.Countdown;
		HUD.HuntTimeLeft = C.TimeLeft;
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawHuntBanner(1280.f, 720.f, 6); });
		const auto Rects = Sink.RectCalls();
		ASSERT_GE(Rects.size(), 4u);
		// The panel adds 14 on both sides of the title. For 322 it is 350 wide and starts at (1280
		// - 350) / 2 = 465.
		const float PW = C.TitleW + 28.f;
		const float PX = std::floor((1280.f - PW) / 2.f);
		ExpectRect(*Rects[0], PX, 113, PW, 53);
		ExpectColor(Rects[0]->Color, UiPink);
		// The border is not drawn as lines: the whole panel is filled in pink first, then covered
		// by the inner fill set in by 2 on each side. Swapping the two would hide the fill. The
		// time bar is layered the same way, track first.
		ExpectRect(*Rects[1], PX + 2, 115, PW - 4, 49);
		ExpectColor(Rects[1]->Color, UiPanelFill);
		ExpectRect(*Rects[2], PX + 14, 141, C.TitleW, 4);
		ExpectColor(Rects[2]->Color, UiTrackFill);
		ExpectRect(*Rects[3], PX + 14, 141, C.FillW, 4);
		ExpectColor(Rects[3]->Color, C.Fill);
	}
}

TEST_F(HuntDrawTest, BannerTextsAndTheirColours)
{
	// The text is checked through the glyphs it leaves on the canvas, so the HUD needs a real font
	// atlas, and the reader gets the same one to turn the calls back into strings.
	HUD.FontAtlas = BuildPixelFont();
	struct FCase
	{
		const char* Name;
		float Countdown;
		const char16_t* Title;
		float TitleX;
		FLinearColor TitleColor;
	} Cases[] = {
		{"countdown", 1.f, u"MOUSE HUNT! CLICK THE MICE BEFORE THEY HIDE", 383, UiGold},
		{"hunting", 0.f, u"TIME 30   CAUGHT 0   BEST 0", 479, UiCream},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.HuntCountdown = C.Countdown;
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawHuntBanner(1280.f, 720.f, 6); });
		const std::vector<FReadText> Texts = ReadPixelTexts(Sink, HUD.FontAtlas.get());
		ASSERT_EQ(Texts.size(), 2u);
		EXPECT_TRUE(Texts[0].Text.Equals(FString(C.Title))) << Texts[0].Text.ToUtf8();
		// The title starts 14 inside the panel: 369 + 14 = 383 for the countdown and 465 + 14 =
		// 479 for the hunt.
		EXPECT_FLOAT_EQ(Texts[0].X, C.TitleX); // centred on 640
		EXPECT_FLOAT_EQ(Texts[0].Y, 121.f);
		EXPECT_FLOAT_EQ(Texts[0].Scale, 2.f);
		EXPECT_TRUE(Texts[0].Color.Equals(C.TitleColor));
		EXPECT_TRUE(Texts[0].bShadow);
		// The hint sits 6 under the time bar, small and without a shadow.
		EXPECT_TRUE(Texts[1].Text.Equals(FString(u"ESC TO STOP EARLY")));
		// Centred by itself and not aligned with the title: at 101 wide it starts at (1280 - 101)
		// / 2 = 589.5, floored to 589.
		EXPECT_FLOAT_EQ(Texts[1].X, 589.f);
		EXPECT_FLOAT_EQ(Texts[1].Y, 151.f);
		EXPECT_FLOAT_EQ(Texts[1].Scale, 1.f);
		EXPECT_TRUE(Texts[1].Color.Equals(UiMuted));
		EXPECT_FALSE(Texts[1].bShadow);
	}
}
}
