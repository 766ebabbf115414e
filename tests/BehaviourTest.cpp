// How the pet moves and reacts: walking, prop positions, the jump arc, thrown flight,
// darkness, the idle decision, play and pounces, the ends of the timed actions against
// a level-up, emission timing, animation rows and frames, the toy and the pet reset.
#include "HudTestSupport.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The highest value of a scripted random draw. It gives the top of the range a draw is mapped to,
// and 0 gives the bottom, so expected values are the ends of ranges.
constexpr int32 RandMax15 = 32767;

// Adds nothing to FPetTest; it only gives these tests a group name of their own.
class BehaviourTest : public FPetTest
{
protected:
};
}

TEST_F(BehaviourTest, MoveToward)
{
	// The usual step is 0.14 x 0.1 = 0.014, so 0.5 becomes 0.514. A step of 0.1 towards a target
	// 0.02 away stops on the target but does not yet report arrival; that comes from the snap in a
	// later call. Positions are held between 0.08 and 0.92, so 0.085 - 0.014 = 0.071 becomes 0.08.
	struct FCase
	{
		const char* Name;
		float Start;
		bool bFacingRight;
		float Target, Speed, Dt;
		float ExpectedX;
		bool bArrived;
		bool bExpectedFacingRight;
	} Cases[] = {
		{"within 0.008 snaps without turning", 0.5f, false, 0.505f, 0.14f, 0.1f, 0.505f, true, false},
		{"a step is speed times time", 0.5f, false, 0.7f, 0.14f, 0.1f, 0.514f, false, true},
		{"walking left turns left", 0.5f, true, 0.3f, 0.14f, 0.1f, 0.486f, false, false},
		{"never past the target", 0.5f, false, 0.52f, 1.f, 0.1f, 0.52f, false, true},
		{"clamped at the left edge", 0.085f, true, 0.f, 0.14f, 0.1f, 0.08f, false, false},
		{"clamped at the right edge", 0.915f, false, 1.f, 0.14f, 0.1f, 0.92f, false, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.FuzzleX = C.Start;
		HUD.bFacingRight = C.bFacingRight;
		EXPECT_EQ(HUD.MoveToward(C.Target, C.Speed, C.Dt), C.bArrived);
		EXPECT_NEAR(HUD.FuzzleX, C.ExpectedX, 1e-6);
		EXPECT_EQ(HUD.bFacingRight, C.bExpectedFacingRight);
	}
}

TEST_F(BehaviourTest, PropPositionsFollowTheLastFrame)
{
	// The exact ratios fit a test of height against width x 1.05 in single precision, where 1.05
	// is stored slightly too small. Times 1000 it rounds to 1050, so a height of 1050 is not above
	// it; times 800 it rounds to just under 840, so 840 counts as portrait. Changing the precision
	// or the form of the test would move these rows.
	struct FCase
	{
		double W, H;
		float Bed, Bowl, Litter;
	} Cases[] = {
		{1280, 720, 0.6f, 0.42f, 0.74f},
		{720, 1280, 0.62f, 0.4f, 0.78f},
		// The layout's single-precision test: an exact 1.05 ratio is not portrait, a hair
		// more is.
		{1000, 1050, 0.6f, 0.42f, 0.74f},
		{1000, 1051, 0.62f, 0.4f, 0.78f},
		{800, 840, 0.62f, 0.4f, 0.78f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		HUD.ScreenW = C.W;
		HUD.ScreenH = C.H;
		EXPECT_EQ(HUD.GetBedX(), C.Bed);
		EXPECT_EQ(HUD.GetBowlX(), C.Bowl);
		EXPECT_EQ(HUD.GetLitterX(), C.Litter);
	}
}

// Where the pet walks and where the scene draws the prop come from the same test of the
// same frame, also on the canvases where the two precisions of 1.05 disagree.
TEST_F(BehaviourTest, PetWalksToTheCentreOfThePropsDrawnThisFrame)
{
	// Prop points at the rectangle in the HUD, so it shows whatever the latest draw stored there.
	struct FCase
	{
		int32 W, H;
		EFuzzleAction Action;
		EFuzzleState Arrived;
		const FFuzzleRect* Prop;
	} Cases[] = {
		{1000, 1050, EFuzzleAction::Sleep, EFuzzleState::Sleeping, &HUD.BedRect},
		{1000, 1049, EFuzzleAction::Sleep, EFuzzleState::Sleeping, &HUD.BedRect},
		{800, 840, EFuzzleAction::Sleep, EFuzzleState::Sleeping, &HUD.BedRect},
		{1000, 1050, EFuzzleAction::Toilet, EFuzzleState::UsingToilet, &HUD.LitterRect},
		{800, 840, EFuzzleAction::Toilet, EFuzzleState::UsingToilet, &HUD.LitterRect},
	};
	// The prop rectangles are filled only when the props are drawn, which takes the item sheet and
	// the item indices. LoadAssets is not called here, so the test sets them.
	HUD.TexItems = MakeTestTexture(u"Items", 956, 263);
	HUD.ItemBed = AFuzzleHUD::FindItemIndex(GetFuzzleKind(HUD.Kind).BedItem);
	HUD.ItemLitterTray = AFuzzleHUD::FindItemIndex(u"LitterTray");
	HUD.Screen = EFuzzleScreen::Playing;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << ", action " << int32(C.Action));
		// The HUD is shared by the rows: the pet goes back to Idle and its needs are set again
		// before the next action.
		HUD.State = EFuzzleState::Idle;
		HUD.Energy = 50.f;
		HUD.Toilet = 60.f;
		Harness.SetCanvasSize(C.W, C.H);
		// Drawing first gives the HUD this row's canvas size. The action takes its target from it
		// and would otherwise use the size of the row before.
		Harness.Draw();
		HUD.DoAction(C.Action);
		// At most 600 frames, ten seconds of game time, so a pet that never arrives fails the
		// check below instead of looping for ever.
		for (int32 Frame = 0; Frame < 600 && HUD.State != C.Arrived; ++Frame)
		{
			Harness.Tick(1.f / 60.f);
		}
		ASSERT_EQ(HUD.State, C.Arrived);
		Harness.Draw();
		ASSERT_FALSE(C.Prop->IsEmpty());
		// FuzzleX is a fraction of the canvas width. One pixel of 1000 is 0.001, far less than the
		// 0.008 at which a walk arrives, so the pet must have been set exactly on its target.
		EXPECT_NEAR(float(C.W) * HUD.FuzzleX, C.Prop->X + C.Prop->W / 2.f, 1.f);
	}
}

TEST_F(BehaviourTest, JumpArcAndHappyJumpWaitsForLanding)
{
	// Height 14 over 0.5 seconds.
	HUD.StartJump(14.f, 0.5f);
	HUD.UpdateFuzzleState(0.25f);
	EXPECT_NEAR(HUD.JumpOffset, 14.f, 1e-4); // the peak at half time

	HUD.State = EFuzzleState::HappyJump;
	// The state's timer of 0.1 runs out in the next step, but the jump is then only at 0.45 of 0.5
	// seconds. The state must wait; otherwise the pet would turn idle in mid-air. The step after
	// that passes 0.5, and landing and the change to Idle happen in the same update.
	HUD.ActionTimer = 0.1f;
	HUD.UpdateFuzzleState(0.2f);
	EXPECT_EQ(HUD.State, EFuzzleState::HappyJump); // timer over, still in the air
	EXPECT_TRUE(HUD.bJumping);
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_FALSE(HUD.bJumping);
	EXPECT_EQ(HUD.JumpOffset, 0.f);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
}

TEST_F(BehaviourTest, DarknessEasesTowardTheLights)
{
	// A step of 0.1 seconds closes 0.4 of the gap. Dimmed lights aim at 1, so 0 becomes 0.4; night
	// with the lights on aims at 0.4, so 1 becomes 1 - 0.4 x 0.6 = 0.76. In the last row easing
	// alone would leave 0.40003, which the tolerance would reject.
	struct FCase
	{
		const char* Name;
		bool bDimmed;
		float Night, Start, Expected;
	} Cases[] = {
		{"dimmed lights darken", true, 0.f, 0.f, 0.4f},
		{"night with the lights on", false, 1.f, 1.f, 0.76f},
		{"a tiny gap snaps", false, 1.f, 0.40005f, 0.4f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.bLightsDimmed = C.bDimmed;
		HUD.Night = C.Night;
		HUD.Darkness = C.Start;
		HUD.UpdateFuzzleState(0.1f);
		EXPECT_NEAR(HUD.Darkness, C.Expected, 1e-6);
	}
}

TEST_F(BehaviourTest, ThrownPetBouncesOffTheWalls)
{
	// The first throw would reach 0.1 - 0.04 = 0.06. It is held at the wall, 0.08, and turned
	// round at 0.45 of its speed: 0.4 becomes 0.18.
	struct FCase
	{
		float X, VX, ExpectedX, ExpectedVX;
	} Cases[] = {
		{0.1f, -0.4f, 0.08f, 0.18f},
		{0.9f, 0.4f, 0.92f, -0.18f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.VX);
		HUD.bFlying = true;
		HUD.FuzzleX = C.X;
		HUD.ThrowVelocityX = C.VX;
		// High enough that the pet is still in the air after the step, so only the walls act on
		// it.
		HUD.LiftHeight = 10.f;
		HUD.FallVelocity = 0.f;
		HUD.UpdateFuzzleState(0.1f);
		EXPECT_TRUE(HUD.bFlying);
		EXPECT_NEAR(HUD.FuzzleX, C.ExpectedX, 1e-6);
		EXPECT_NEAR(HUD.ThrowVelocityX, C.ExpectedVX, 1e-6);
		EXPECT_NEAR(HUD.FallVelocity, -14.5f, 1e-4);
		// The fall speed changes before the height does: -14.5 x 0.1 already counts in this step,
		// giving 10 - 1.45 = 8.55.
		EXPECT_NEAR(HUD.LiftHeight, 8.55f, 1e-4);
	}
}

TEST_F(BehaviourTest, ThrownPetLandsWithAHopOnlyWhenFallingFast)
{
	// Released from a three-row lift with no drag, at 60 frames per second: the twelfth
	// frame lands at a fall speed of about -29.
	HUD.bFlying = true;
	HUD.FuzzleX = 0.4f;
	HUD.LiftHeight = 3.f;
	int32 Frames = 0;
	// The speed grows by 145 / 60 = 2.417 per frame. The pet has fallen 2.66 after eleven frames
	// and 3.14 after twelve, so it passes 3 in the twelfth at a speed of 29. The limit of 100 ends
	// the loop if it never lands.
	while (HUD.bFlying && Frames < 100)
	{
		HUD.UpdateFuzzleState(1.f / 60.f);
		++Frames;
	}
	EXPECT_EQ(Frames, 12);
	EXPECT_EQ(HUD.LiftHeight, 0.f);
	EXPECT_EQ(HUD.FallVelocity, 0.f);
	// The target moves to the landing place, so the pet does not set off for an older one.
	EXPECT_EQ(HUD.TargetX, 0.4f);
	EXPECT_TRUE(HUD.bJumping);
	EXPECT_EQ(HUD.JumpHeight, 3.5f);
	EXPECT_EQ(HUD.JumpDuration, 0.25f);
	EXPECT_EQ(CountParticles(HUD, ParticleSparkle), 4);
	for (const FFuzzleParticle& P : HUD.Particles)
	{
		EXPECT_TRUE(P.Color.Equals(FuzzleColors::Gold));
	}

	// A gentle landing (-24.5) has no hop.
	HUD.Particles.Empty();
	// The hop of the first landing is still running and would hide whether the second one starts
	// its own.
	HUD.bJumping = false;
	HUD.bFlying = true;
	HUD.LiftHeight = 0.5f;
	// One step adds -14.5, so the pet lands at -24.5. The speed that gives a hop thus lies between
	// 24.5 and 29.
	HUD.FallVelocity = -10.f;
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_FALSE(HUD.bFlying);
	EXPECT_FALSE(HUD.bJumping);
	EXPECT_TRUE(HUD.Particles.IsEmpty());
}

TEST_F(BehaviourTest, IdlePetDoesNotDecideInTheAir)
{
	HUD.bFlying = true;
	HUD.LiftHeight = 100.f;
	// Shorter than the step, so on the floor the pet would decide now. The unchanged value shows
	// that the timer stands still during flight.
	HUD.IdleTimer = 0.05f;
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_EQ(HUD.IdleTimer, 0.05f);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
}

TEST_F(BehaviourTest, IdleDecisionTable)
{
	// A need sends the pet beside its prop, not onto it: 0.08 right of the bowl (0.42 gives 0.5,
	// in portrait 0.4 gives 0.48), 0.1 left of the litter tray (0.74 gives 0.64) and 0.1 left of
	// the bed (0.6 gives 0.5). Each need counts only in its own room. In the last row the target
	// is stored, but a gap of 0.04 is too short to start walking.
	struct FCase
	{
		const char* Name;
		EFuzzleRoom Room;
		bool bPortrait;
		float Hunger, Toilet, Energy;
		float FuzzleX;
		int32 R2;
		float ExpectedTarget;
		EFuzzleState ExpectedState;
	} Cases[] = {
		{"hungry in the kitchen", EFuzzleRoom::Kitchen, false, 30.f, 80.f, 80.f, 0.3f, 0, 0.5f, EFuzzleState::Wander},
		{"hungry in the kitchen, portrait", EFuzzleRoom::Kitchen, true, 30.f, 80.f, 80.f, 0.3f, 0, 0.48f,
			EFuzzleState::Wander},
		{"toilet in the bathroom", EFuzzleRoom::Bathroom, false, 80.f, 30.f, 80.f, 0.3f, 0, 0.64f,
			EFuzzleState::Wander},
		{"tired in the bedroom", EFuzzleRoom::Bedroom, false, 80.f, 80.f, 20.f, 0.3f, 0, 0.5f, EFuzzleState::Wander},
		{"hunger wins over the others", EFuzzleRoom::Kitchen, false, 30.f, 30.f, 20.f, 0.3f, 0, 0.5f,
			EFuzzleState::Wander},
		{"hungry elsewhere wanders at random", EFuzzleRoom::FrontRoom, false, 30.f, 80.f, 80.f, 0.5f, RandMax15, 0.75f,
			EFuzzleState::Wander},
		{"random spot, portrait", EFuzzleRoom::Garden, true, 80.f, 80.f, 80.f, 0.5f, 0, 0.3f, EFuzzleState::Wander},
		{"a target within 0.05 stays idle", EFuzzleRoom::Bedroom, false, 80.f, 80.f, 20.f, 0.46f, 0, 0.5f,
			EFuzzleState::Idle},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// The props stand elsewhere in portrait, and the canvas size is what the pet's targets go
		// by.
		HUD.ScreenW = C.bPortrait ? 720.0 : 1280.0;
		HUD.ScreenH = C.bPortrait ? 1280.0 : 720.0;
		HUD.State = EFuzzleState::Idle;
		HUD.Room = C.Room;
		HUD.Hunger = C.Hunger;
		HUD.Toilet = C.Toilet;
		HUD.Energy = C.Energy;
		HUD.FuzzleX = C.FuzzleX;
		// Less than the step of 0.1, so the decision falls in this update.
		HUD.IdleTimer = 0.05f;
		// The first number sets the time to the next decision, the second the random spot. Drawing
		// in another order would swap them; the rows with a second number of 0 would then show it.
		FScopedRandomScript Random({RandMax15, C.R2});
		HUD.UpdateFuzzleState(0.1f);
		EXPECT_NEAR(HUD.TargetX, C.ExpectedTarget, 1e-6);
		EXPECT_EQ(HUD.State, C.ExpectedState);
		// The next decision's time is the first draw.
		EXPECT_NEAR(HUD.IdleTimer, 6.5f, 1e-6);
	}
}

TEST_F(BehaviourTest, WanderArrivesAndRests)
{
	FScopedRandomScript Random({0});
	HUD.State = EFuzzleState::Wander;
	HUD.FuzzleX = 0.5f;
	// Within the snap distance of 0.008, so this step arrives.
	HUD.TargetX = 0.505f;
	HUD.AnimFrame = 3;
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	// A draw of 0 gives the shortest rest, 3 seconds; the decision table above shows the longest,
	// 6.5.
	EXPECT_EQ(HUD.IdleTimer, 3.f);
	EXPECT_EQ(HUD.AnimFrame, 0);
}

TEST_F(BehaviourTest, ArrivalsStartTheirActions)
{
	// The timers start at 7, a value no row sets, so a 7 afterwards means untouched: going to
	// sleep does not set ActionTimer. Only eating turns the pet to the left.
	struct FCase
	{
		EFuzzleState Walk;
		EFuzzleState Then;
		float ActionTimer, EmitTimer;
		bool bFacingRight;
	} Cases[] = {
		{EFuzzleState::WalkToBowl, EFuzzleState::Eating, 2.4f, 0.f, false},
		{EFuzzleState::WalkToBed, EFuzzleState::Sleeping, 7.f, 0.4f, true},
		{EFuzzleState::WalkToLitter, EFuzzleState::UsingToilet, 2.1f, 0.f, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(int32(C.Walk));
		HUD.State = C.Walk;
		HUD.FuzzleX = 0.5f;
		// Already on the target, so the walk ends in this step.
		HUD.TargetX = 0.5f;
		HUD.bFacingRight = true;
		HUD.ActionTimer = 7.f;
		HUD.EmitTimer = 7.f;
		HUD.UpdateFuzzleState(0.1f);
		EXPECT_EQ(HUD.State, C.Then);
		EXPECT_FLOAT_EQ(HUD.ActionTimer, C.ActionTimer);
		EXPECT_FLOAT_EQ(HUD.EmitTimer, C.EmitTimer);
		EXPECT_EQ(HUD.bFacingRight, C.bFacingRight);
	}
}

TEST_F(BehaviourTest, EmissionTiming)
{
	// The first crumb comes on the first eating frame; the interval is then reset to
	// its value, not carried over.
	HUD.State = EFuzzleState::WalkToBowl;
	HUD.FuzzleX = HUD.TargetX = 0.5f;
	HUD.UpdateFuzzleState(0.1f);
	ASSERT_EQ(HUD.State, EFuzzleState::Eating);
	// The arriving step only changes the state; the first crumb belongs to the next one.
	EXPECT_EQ(CountParticles(HUD, ParticleCrumb), 0);
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_EQ(CountParticles(HUD, ParticleCrumb), 1);
	// Three more steps of 0.1 take 0.28 to 0.18, 0.08 and below zero, so the second crumb comes in
	// the third.
	EXPECT_FLOAT_EQ(HUD.EmitTimer, 0.28f);
	HUD.UpdateFuzzleState(0.1f);
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_EQ(CountParticles(HUD, ParticleCrumb), 1);
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_EQ(CountParticles(HUD, ParticleCrumb), 2);
	const FFuzzleParticle& Crumb = HUD.Particles.Last();
	// Crumbs fall around the bowl at 0.42, not around the pet at 0.5.
	EXPECT_GE(Crumb.X, 0.42f - 0.015f);
	EXPECT_LE(Crumb.X, 0.42f + 0.015f);
	EXPECT_EQ(Crumb.Y, 8.f);
	EXPECT_EQ(Crumb.Life, 0.55f);

	// The first "Z" 0.4 s after reaching the bed, then one every 1.15 s.
	HUD.Particles.Empty();
	HUD.State = EFuzzleState::WalkToBed;
	HUD.UpdateFuzzleState(0.2f);
	ASSERT_EQ(HUD.State, EFuzzleState::Sleeping);
	int32 ZFrames[3] = {};
	int32 Found = 0;
	// The timer starts at 0.4 and is exactly 0 after two steps of 0.2, so 0 must already emit.
	// From 1.15 it takes six steps to pass zero. Stopping at three finds keeps the index inside
	// ZFrames.
	for (int32 Frame = 1; Frame <= 14 && Found < 3; ++Frame)
	{
		const int32 Before = CountParticles(HUD, ParticleZ);
		HUD.UpdateFuzzleState(0.2f);
		if (CountParticles(HUD, ParticleZ) > Before)
		{
			ZFrames[Found++] = Frame;
		}
	}
	EXPECT_EQ(ZFrames[0], 2);  // 0.4 s
	EXPECT_EQ(ZFrames[1], 8);  // 1.2 s later: the first frame past 1.15 s
	EXPECT_EQ(ZFrames[2], 14);
	const FFuzzleParticle& Z = HUD.Particles.Last();
	EXPECT_NEAR(Z.X, 0.625f, 1e-6);
	EXPECT_EQ(Z.Y, 13.f);
	EXPECT_TRUE(Z.Color.Equals(FuzzleColors::Sky));
}

TEST_F(BehaviourTest, EmissionDrawOrder)
{
	// Washing: vy, vx, y, x, one draw each in that order.
	FScopedRandomScript Random({0, RandMax15, 0, RandMax15});
	HUD.State = EFuzzleState::Washing;
	// Long enough that washing does not end in this step; its end would bring effects of its own.
	HUD.ActionTimer = 1.f;
	HUD.EmitTimer = 0.f;
	HUD.FuzzleX = 0.5f;
	HUD.UpdateFuzzleState(0.1f);
	ASSERT_EQ(HUD.Particles.Num(), 1);
	// Low and high draws alternate, so two neighbouring draws that change places give wrong
	// values: 10 and 6 are the bottom of their ranges, 0.03 and 0.04 to the right of the pet the
	// top. C++ leaves the order in which function arguments are evaluated open, so the game has to
	// draw in separate steps to keep this order.
	const FFuzzleParticle& P = HUD.Particles[0];
	EXPECT_EQ(P.Type, ParticleBubble);
	EXPECT_NEAR(P.VY, 10.f, 1e-5);
	EXPECT_NEAR(P.VX, 0.03f, 1e-6);
	EXPECT_NEAR(P.Y, 6.f, 1e-5);
	EXPECT_NEAR(P.X, 0.54f, 1e-6);
	// Further draws would shift the random numbers for whatever draws next.
	EXPECT_EQ(Random.Draws(), 4);
}

TEST_F(BehaviourTest, ActionEndsAndWhatSurvivesALevelUp)
{
	// The D columns are changes from the starting values set below. A level-up starts a jump of 15
	// over 0.55 seconds. Feeding and washing then start their own jump, which replaces it; the
	// toilet and healing have none, so the level-up's goes on. The action writes its status and
	// bubble after the reward, which is why the level-up's texts are gone.
	struct FCase
	{
		const char* Name;
		EFuzzleState State;
		bool bLevelUp;
		float DHunger, DFun, DToilet, DHealth, DEnergy;
		int32 DSilver, DXp;
		EFuzzleState ExpectedState;
		const char* Status;
		const char* Bubble;
		float BubbleTime;
		float JumpHeight, JumpDuration; // 0 height: no jump
	} Cases[] = {
		{"feed", EFuzzleState::Eating, false, 36.f, 6.f, -6.f, 0.f, 0.f, 8, 15, EFuzzleState::HappyJump,
			"YUM! +36 HUNGER, +6 FUN, +8 SILVER", "NOM!", 1.8f, 10.f, 0.48f},
		{"feed, level-up", EFuzzleState::Eating, true, 36.f, 6.f, -6.f, 0.f, 0.f, 8, 15, EFuzzleState::HappyJump,
			"YUM! +36 HUNGER, +6 FUN, +8 SILVER", "NOM!", 1.8f, 10.f, 0.48f},
		{"toilet", EFuzzleState::UsingToilet, false, 0.f, 5.f, 46.f, 0.f, 0.f, 10, 15, EFuzzleState::Wander,
			"FRESH & SCOOPED! +46 TOILET, +10 SILVER", "PURR!", 1.7f, 0.f, 0.f},
		{"toilet, level-up keeps its jump", EFuzzleState::UsingToilet, true, 0.f, 5.f, 46.f, 0.f, 0.f, 10, 15,
			EFuzzleState::Wander, "FRESH & SCOOPED! +46 TOILET, +10 SILVER", "PURR!", 1.7f, 15.f, 0.55f},
		{"wash", EFuzzleState::Washing, false, 0.f, 14.f, 32.f, 0.f, 0.f, 8, 12, EFuzzleState::HappyJump,
			"SPARKLING CLEAN! +32 TOILET, +8 SILVER", "PURR!", 1.8f, 11.f, 0.5f},
		{"wash, level-up", EFuzzleState::Washing, true, 0.f, 14.f, 32.f, 0.f, 0.f, 8, 12, EFuzzleState::HappyJump,
			"SPARKLING CLEAN! +32 TOILET, +8 SILVER", "PURR!", 1.8f, 11.f, 0.5f},
		{"heal", EFuzzleState::Healing, false, 0.f, 0.f, 0.f, 48.f, 10.f, 8, 15, EFuzzleState::Idle,
			"ALL BETTER! +48 HEALTH, +8 SILVER", "MEOW!", 1.8f, 0.f, 0.f},
		{"heal, level-up keeps its jump", EFuzzleState::Healing, true, 0.f, 0.f, 0.f, 48.f, 10.f, 8, 15,
			EFuzzleState::Idle, "ALL BETTER! +48 HEALTH, +8 SILVER", "MEOW!", 1.8f, 15.f, 0.55f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Puts level and experience back but keeps the coins, so those are set by hand below.
		HUD.ResetFuzzleState();
		// Low enough that no gain reaches 100 (the largest result is 50 + 46 = 96), so the cap
		// cannot hide a wrong amount.
		HUD.Hunger = HUD.Fun = HUD.Toilet = HUD.Energy = 50.f;
		HUD.Health = 40.f;
		HUD.Silver = 100;
		HUD.Gold = 5;
		// Level 1 ends at 60, so from 59 any of these rewards brings the next level.
		HUD.Xp = C.bLevelUp ? 59 : 0;
		HUD.bBowlFull = true;
		HUD.bLitterDirty = true;
		HUD.State = C.State;
		// Less than the step, so the action ends in this update, while the longer EmitTimer keeps
		// it from emitting.
		HUD.ActionTimer = 0.05f;
		HUD.EmitTimer = 1.f;

		HUD.UpdateFuzzleState(0.1f);

		EXPECT_NEAR(HUD.Hunger, 50.f + C.DHunger, 1e-4);
		EXPECT_NEAR(HUD.Fun, 50.f + C.DFun, 1e-4);
		EXPECT_NEAR(HUD.Toilet, 50.f + C.DToilet, 1e-4);
		EXPECT_NEAR(HUD.Health, 40.f + C.DHealth, 1e-4);
		EXPECT_NEAR(HUD.Energy, 50.f + C.DEnergy, 1e-4);
		// A level-up's coins always stay; its status and bubble never do.
		EXPECT_EQ(HUD.Silver, 100 + C.DSilver + (C.bLevelUp ? 25 : 0));
		EXPECT_EQ(HUD.Gold, C.bLevelUp ? 7 : 5);
		EXPECT_EQ(HUD.Level, C.bLevelUp ? 2 : 1);
		// The surplus carries over: 59 + 15 = 74, less the 60 spent on the level, leaves 14.
		EXPECT_EQ(HUD.Xp, (C.bLevelUp ? 59 - 60 : 0) + C.DXp);
		EXPECT_EQ(HUD.State, C.ExpectedState);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), C.Status);
		EXPECT_EQ(HUD.BubbleText.ToUtf8(), C.Bubble);
		EXPECT_FLOAT_EQ(HUD.BubbleTimer, C.BubbleTime);
		EXPECT_EQ(HUD.bJumping, C.JumpHeight > 0.f);
		if (C.JumpHeight > 0.f)
		{
			EXPECT_EQ(HUD.JumpHeight, C.JumpHeight);
			EXPECT_FLOAT_EQ(HUD.JumpDuration, C.JumpDuration);
		}
		if (C.ExpectedState == EFuzzleState::HappyJump)
		{
			EXPECT_FLOAT_EQ(HUD.ActionTimer, 0.55f);
		}
	}
}

TEST_F(BehaviourTest, ActionEndsSideEffects)
{
	HUD.bBowlFull = true;
	HUD.State = EFuzzleState::Eating;
	HUD.ActionTimer = 0.05f;
	HUD.UpdateFuzzleState(0.1f);
	// The bowl is emptied when the meal ends.
	EXPECT_FALSE(HUD.bBowlFull);

	HUD.bLitterDirty = true;
	HUD.State = EFuzzleState::UsingToilet;
	HUD.ActionTimer = 0.05f;
	// Clears what the end of the meal may have left, so that only the litter tray's effects are
	// counted.
	HUD.Particles.Empty();
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_FALSE(HUD.bLitterDirty);
	// The pet steps off the tray, 0.08 to the left of 0.74.
	EXPECT_EQ(HUD.TargetX, 0.66f);
	int32 TraySparkles = 0;
	for (const FFuzzleParticle& P : HUD.Particles)
	{
		// Picks the sparkles within 0.025 of the tray from any others; the extra 1e-6 allows for
		// rounding at the edge.
		if (P.Type == ParticleSparkle && std::fabs(P.X - 0.74f) <= 0.025f + 1e-6f)
		{
			EXPECT_TRUE(P.Color.Equals(FuzzleColors::LeafGreen));
			++TraySparkles;
		}
	}
	EXPECT_EQ(TraySparkles, 8);
}

TEST_F(BehaviourTest, PounceTable)
{
	// The toy is knocked away from the pet's side of the room, to the right from the left half.
	// The lowest draw gives speeds of 0.28 and 24 and the highest 0.45 and 36, and the bubble
	// depends on a draw as well.
	struct FCase
	{
		const char* Name;
		float FuzzleX, ToyX;
		int32 Draw;
		float ToyVX, ToyVZ;
		const char* Bubble;
		// Rows that stop before these two fields use the defaults: a pounce adds 12 fun, 50 to 62.
		// The last row gives its own: 95 + 12 is held at 100.
		float Fun = 50.f, FunAfter = 62.f;
	} Cases[] = {
		{"left half knocks the toy right, low draws", 0.4f, 0.43f, 0, 0.28f, 24.f, "MROW!"},
		{"left half, high draws", 0.4f, 0.43f, RandMax15, 0.45f, 36.f, "MEOW!"},
		{"right half knocks the toy left", 0.6f, 0.62f, RandMax15, -0.45f, 36.f, "MEOW!"},
		{"fun near the top is held at 100", 0.4f, 0.43f, 0, 0.28f, 24.f, "MROW!", 95.f, 100.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Brings experience back to 0, so each row can expect exactly the 8 points of one pounce.
		HUD.ResetFuzzleState();
		HUD.Particles.Empty();
		HUD.State = EFuzzleState::Playing;
		HUD.bToyActive = true;
		// Long enough that the play time does not run out in this step, which would end the
		// session.
		HUD.PlayTimer = 5.f;
		HUD.PounceCooldown = 0.f;
		HUD.FuzzleX = C.FuzzleX;
		HUD.ToyX = C.ToyX;
		HUD.ToyHeight = 0.f;
		HUD.Hunger = 50.f;
		HUD.Fun = C.Fun;
		HUD.Silver = 50;
		// One number serves the toy's two speeds and the bubble, so they all come out at the same
		// end of their ranges.
		FScopedRandomScript Random({C.Draw});

		HUD.UpdateFuzzleState(0.1f);

		EXPECT_EQ(HUD.State, EFuzzleState::Playing);
		EXPECT_NEAR(HUD.FuzzleX, C.ToyX, 1e-6); // chased onto the toy
		EXPECT_FLOAT_EQ(HUD.PounceCooldown, 0.95f);
		EXPECT_TRUE(HUD.bJumping);
		EXPECT_EQ(HUD.JumpHeight, 15.f);
		EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.52f);
		EXPECT_NEAR(HUD.ToyVelocityX, C.ToyVX, 1e-6);
		EXPECT_NEAR(HUD.ToyVelocityZ, C.ToyVZ, 1e-5);
		EXPECT_EQ(HUD.Silver, 55);
		EXPECT_NEAR(HUD.Fun, C.FunAfter, 1e-5);
		EXPECT_NEAR(HUD.Hunger, 48.5f, 1e-5);
		EXPECT_EQ(HUD.Xp, 8);
		EXPECT_EQ(HUD.BubbleText.ToUtf8(), C.Bubble);
		EXPECT_FLOAT_EQ(HUD.BubbleTimer, 1.3f);
		EXPECT_EQ(CountParticles(HUD, ParticleSilverCoin), 1);
		EXPECT_EQ(CountParticles(HUD, ParticleHeart), 4);
	}
}

TEST_F(BehaviourTest, NoPounceOutOfReachOrDuringCooldown)
{
	// The pounce table shows that a gap of 0.03 is within reach, so in the second row only the
	// cooldown holds the pet back: 0.2 less the step leaves 0.1. In the first the cooldown is over
	// and only the distance counts.
	struct FCase
	{
		const char* Name;
		float Gap, Cooldown;
	} Cases[] = {
		{"out of reach", 0.06f, 0.f},
		{"cooldown not over", 0.03f, 0.2f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.State = EFuzzleState::Playing;
		HUD.bToyActive = true;
		HUD.PlayTimer = 5.f;
		HUD.PounceCooldown = C.Cooldown;
		HUD.FuzzleX = 0.4f;
		HUD.ToyX = 0.4f + C.Gap;
		HUD.Silver = 50;
		HUD.UpdateFuzzleState(0.1f);
		// A pounce pays 5 silver and 8 experience, so unchanged values mean there was none.
		EXPECT_EQ(HUD.Silver, 50);
		EXPECT_EQ(HUD.Xp, 0);
	}
}

TEST_F(BehaviourTest, PlayEnds)
{
	// In the last row the toy is in reach and the time runs out in the same step. The pounce comes
	// first and still pays its 5 silver, then the session ends. In the other rows the gap of 0.3
	// rules a pounce out.
	struct FCase
	{
		const char* Name;
		float PlayTimer, Energy, Gap;
		int32 Silver;
	} Cases[] = {
		{"time over", 0.05f, 50.f, 0.3f, 50},
		{"too tired", 5.f, 7.9f, 0.3f, 50},
		{"right after a pounce", 0.05f, 50.f, 0.02f, 55},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.State = EFuzzleState::Playing;
		HUD.bToyActive = true;
		HUD.PlayTimer = C.PlayTimer;
		HUD.PounceCooldown = 0.f;
		HUD.Energy = C.Energy;
		HUD.FuzzleX = 0.4f;
		HUD.ToyX = 0.4f + C.Gap;
		HUD.Silver = 50;
		HUD.UpdateFuzzleState(0.1f);
		EXPECT_EQ(HUD.State, EFuzzleState::Idle);
		// The toy must go together with the state; otherwise it would stay in the room after the
		// session.
		EXPECT_FALSE(HUD.bToyActive);
		EXPECT_EQ(HUD.Silver, C.Silver);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "GREAT PLAY SESSION! SNOWBALL HAD A BLAST!");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
	}
}

TEST_F(BehaviourTest, PounceLevelUpKeepsItsStatusAndJump)
{
	HUD.State = EFuzzleState::Playing;
	HUD.bToyActive = true;
	HUD.PlayTimer = 5.f;
	HUD.FuzzleX = 0.4f;
	HUD.ToyX = 0.42f;
	// 55 + 8 = 63 passes the 60 that level 1 needs.
	HUD.Xp = 55;
	FScopedRandomScript Random({RandMax15});
	HUD.UpdateFuzzleState(0.1f);
	EXPECT_EQ(HUD.Level, 2);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "LEVEL UP! SNOWBALL IS LV.2! +25 SILVER +2 GOLD");
	EXPECT_EQ(HUD.JumpHeight, 15.f);
	// Both jumps are 15 high, so only the duration tells them apart: 0.55 belongs to the level-up,
	// 0.52 to the pounce. The reward therefore comes after the pounce has started its jump, and
	// the pounce's bubble after the reward.
	EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.55f);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!"); // the pounce's bubble replaces the level-up's
}

TEST_F(BehaviourTest, AnimationRowTable)
{
	// Held is looked at first, then jumping and flying, then the state. TargetGap matters only for
	// the hunt, where the pet runs or stands by its distance to the target: 0.003 counts as there,
	// 0.01 does not. Healing and a happy jump on the floor borrow the held row.
	struct FCase
	{
		const char* Name;
		EFuzzleState State;
		bool bJumping, bFlying;
		float TargetGap;
		uint8 Row;
	} Cases[] = {
		{"held outranks jumping", EFuzzleState::Held, true, true, 0.f, AnimHeld},
		{"jumping outranks walking", EFuzzleState::Wander, true, false, 0.f, AnimJump},
		{"flying outranks idle", EFuzzleState::Idle, false, true, 0.f, AnimJump},
		{"wander", EFuzzleState::Wander, false, false, 0.f, AnimWalk},
		{"walk to bowl", EFuzzleState::WalkToBowl, false, false, 0.f, AnimWalk},
		{"walk to bed", EFuzzleState::WalkToBed, false, false, 0.f, AnimWalk},
		{"walk to litter", EFuzzleState::WalkToLitter, false, false, 0.f, AnimWalk},
		{"eating", EFuzzleState::Eating, false, false, 0.f, AnimEat},
		{"sleeping", EFuzzleState::Sleeping, false, false, 0.f, AnimSleep},
		{"playing", EFuzzleState::Playing, false, false, 0.f, AnimRun},
		{"washing", EFuzzleState::Washing, false, false, 0.f, AnimWash},
		{"healing", EFuzzleState::Healing, false, false, 0.f, AnimHeld},
		{"happy jump on the floor", EFuzzleState::HappyJump, false, false, 0.f, AnimHeld},
		{"hunting, running", EFuzzleState::MiniGame, false, false, 0.01f, AnimRun},
		{"hunting, at the target", EFuzzleState::MiniGame, false, false, 0.003f, AnimIdle},
		{"using the toilet", EFuzzleState::UsingToilet, false, false, 0.f, AnimIdle},
		{"idle", EFuzzleState::Idle, false, false, 0.f, AnimIdle},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.State = C.State;
		HUD.bJumping = C.bJumping;
		HUD.bFlying = C.bFlying;
		HUD.FuzzleX = 0.5f;
		HUD.TargetX = 0.5f + C.TargetGap;
		HUD.UpdateAnimation(0.01f);
		EXPECT_EQ(HUD.AnimIndex, C.Row);
	}
}

TEST_F(BehaviourTest, JumpFramesFollowThePhase)
{
	// The frame is the elapsed share of the jump times the frame count, rounded down and held at
	// the last frame. Half way, 4 frames give 2 and 5 frames give 2.5, so also 2; at the end 4 x 1
	// would be one past the cat's last frame, 3. A flight without a jump has no phase to follow
	// and shows frame 2 for both kinds.
	struct FCase
	{
		const char* Name;
		int32 Kind;
		bool bJumping, bFlying;
		float JumpTime;
		int32 Frame;
	} Cases[] = {
		{"cat, half way (4 frames)", 1, true, false, 0.25f, 2},
		{"spider, half way (5 frames)", 6, true, false, 0.25f, 2},
		{"cat, at the start", 1, true, false, 0.f, 0},
		{"cat, at the end stays on the last frame", 1, true, false, 0.5f, 3},
		{"cat, flying during a jump follows the jump", 1, true, true, 0.125f, 1},
		{"cat, flying without a jump", 1, false, true, 0.f, 2},
		{"spider, flying without a jump", 6, false, true, 0.f, 2},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Kind = C.Kind;
		HUD.State = EFuzzleState::Idle;
		HUD.bJumping = C.bJumping;
		HUD.bFlying = C.bFlying;
		HUD.JumpTime = C.JumpTime;
		HUD.JumpDuration = 0.5f;
		// Set to 0 so that the last check can tell whether the step of 0.1 was added.
		HUD.AnimTime = 0.f;
		HUD.UpdateAnimation(0.1f);
		EXPECT_EQ(HUD.AnimIndex, AnimJump);
		EXPECT_EQ(HUD.AnimFrame, C.Frame);
		EXPECT_EQ(HUD.AnimTime, 0.f); // jump frames do not run on time
	}
}

TEST_F(BehaviourTest, FramesRunOnTimeAndRestartOnARowChange)
{
	// The cat's idle row: 12 frames of 0.15 s.
	HUD.State = EFuzzleState::Idle;
	HUD.UpdateAnimation(0.1f);
	EXPECT_EQ(HUD.AnimFrame, 0);
	HUD.UpdateAnimation(0.1f);
	EXPECT_EQ(HUD.AnimFrame, 1);
	// 0.2 seconds less one frame of 0.15: the rest is kept, so the animation does not lose time at
	// uneven frame rates.
	EXPECT_NEAR(HUD.AnimTime, 0.05f, 1e-6);

	HUD.AnimFrame = 11;
	HUD.AnimTime = 0.14f;
	// 0.14 + 0.02 passes 0.15 on the last frame, 11.
	HUD.UpdateAnimation(0.02f);
	EXPECT_EQ(HUD.AnimFrame, 0); // wraps

	HUD.AnimFrame = 5;
	HUD.AnimTime = 0.1f;
	HUD.State = EFuzzleState::Eating;
	// The change to the eating row clears frame and time before the step is added, which leaves
	// 0.01 and not 0.11. A kept frame number could lie outside a shorter row.
	HUD.UpdateAnimation(0.01f);
	EXPECT_EQ(HUD.AnimIndex, AnimEat);
	EXPECT_EQ(HUD.AnimFrame, 0);
	EXPECT_NEAR(HUD.AnimTime, 0.01f, 1e-6);
}

TEST_F(BehaviourTest, ToyFlightTable)
{
	// On the floor the toy keeps 0.28 of its speed per second; the power turns that into the share
	// for a step of 0.1 seconds.
	const float Friction = std::pow(0.28f, 0.1f);
	// Gravity takes 85 per second off VZ, and walls return 0.78 of the speed: 0.5 becomes 0.39. In
	// the second row -20 - 8.5 = -28.5 bounces back as 16.53. In the third the bounce would be
	// only 4.25 x 0.58 = 2.47 and is cut to 0, while the last row's 4.93 is kept; without such a
	// limit the toy would go on making ever smaller hops.
	struct FCase
	{
		const char* Name;
		float Height, VX, VZ, X, Dt;
		float ExpectedHeight, ExpectedVX, ExpectedVZ, ExpectedX;
	} Cases[] = {
		{"in the air: gravity, no friction", 10.f, 0.2f, 0.f, 0.5f, 0.1f, 9.15f, 0.2f, -8.5f, 0.52f},
		{"a landing bounces back at 0.58", 0.1f, 0.2f, -20.f, 0.5f, 0.1f, 0.f, 0.2f * Friction, 16.53f, 0.52f},
		{"a slow landing stops", 0.01f, 0.f, 0.f, 0.5f, 0.05f, 0.f, 0.f, 0.f, 0.5f},
		{"left wall", 10.f, -0.5f, 0.f, 0.12f, 0.1f, 9.15f, 0.39f, -8.5f, 0.1f},
		{"right wall", 10.f, 0.5f, 0.f, 0.88f, 0.1f, 9.15f, -0.39f, -8.5f, 0.9f},
		{"the wall uses the speed after floor friction", 0.f, -0.5f, 0.f, 0.12f, 0.1f, 0.f, 0.5f * Friction * 0.78f,
			4.93f, 0.1f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.ToyHeight = C.Height;
		HUD.ToyVelocityX = C.VX;
		HUD.ToyVelocityZ = C.VZ;
		HUD.ToyX = C.X;
		HUD.ToySpin = 0.f;
		HUD.UpdateToy(C.Dt);
		EXPECT_NEAR(HUD.ToyHeight, C.ExpectedHeight, 1e-4);
		EXPECT_NEAR(HUD.ToyVelocityX, C.ExpectedVX, 1e-5);
		EXPECT_NEAR(HUD.ToyVelocityZ, C.ExpectedVZ, 1e-4);
		EXPECT_NEAR(HUD.ToyX, C.ExpectedX, 1e-6);
		// The spin uses the speed from before friction and walls, 0.2 x 900 x 0.1 = 18 in the
		// first row; its sign follows the direction of travel.
		EXPECT_NEAR(HUD.ToySpin, C.VX * 900.f * C.Dt, 1e-3);
	}
}

TEST_F(BehaviourTest, ResetOnAHeldPlayingHuntingPet)
{
	// Nearly everything is moved away from its starting value first, since a field that already
	// held that value would pass without being reset.
	HUD.State = EFuzzleState::Held;
	HUD.FuzzleX = 0.8f;
	HUD.TargetX = 0.2f;
	HUD.bFacingRight = false;
	HUD.bPressing = true;
	HUD.PressTime = 1.f;
	HUD.LiftHeight = 4.f;
	HUD.DragVelocityX = 0.3f;
	HUD.bFlying = true;
	HUD.bToyActive = true;
	HUD.bHuntActive = true;
	// The list of mice and their rectangles must go together with the hunt flag, so that nothing
	// of the hunt is left to draw or to click.
	HUD.HuntMice.AddDefaulted(5);
	HUD.HuntMouseRects.AddDefaulted(5);
	HUD.Messes.AddDefaulted(2);
	HUD.SpawnParticles(ParticleHeart, 0.5f, 10.f, 5, FuzzleColors::White);
	HUD.Hunger = HUD.Energy = HUD.Toilet = HUD.Fun = HUD.Health = 3.f;
	HUD.Level = 9;
	HUD.Xp = 120;
	HUD.bLightsDimmed = HUD.bBowlFull = HUD.bLitterDirty = HUD.bJumping = true;
	HUD.Darkness = 0.7f;
	HUD.Room = HUD.TargetRoom = EFuzzleRoom::Garden;
	HUD.RoomFadeTimer = 0.3f;
	HUD.BubbleTimer = HUD.StatusTimer = HUD.AccidentTimer = 2.f;
	HUD.FuzzleScale = 1.35f;
	HUD.AnimIndex = AnimHeld;
	HUD.AnimFrame = 4;
	// Kept:
	HUD.Silver = 1234;
	HUD.Gold = 77;
	HUD.Kind = 3;
	HUD.FuzzleName = u"EMBER";
	HUD.IdleTimer = 1.5f;
	// These timers keep their values, so code that starts an action or a session must set its own
	// timer and not count on the reset. ArrivalsStartTheirActions shows this for eating and the
	// toilet.
	HUD.ActionTimer = 0.7f;
	HUD.CuddleCooldown = 0.3f;
	HUD.ToyX = 0.33f;
	HUD.PlayTimer = 4.f;
	HUD.JumpHeight = 9.f;

	HUD.ResetFuzzleState();

	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	EXPECT_EQ(HUD.FuzzleX, 0.5f);
	EXPECT_EQ(HUD.TargetX, 0.5f);
	EXPECT_TRUE(HUD.bFacingRight);
	EXPECT_FALSE(HUD.bPressing);
	EXPECT_EQ(HUD.PressTime, 0.f);
	EXPECT_EQ(HUD.LiftHeight, 0.f);
	EXPECT_EQ(HUD.DragVelocityX, 0.f);
	EXPECT_FALSE(HUD.bFlying);
	EXPECT_FALSE(HUD.bToyActive);
	EXPECT_FALSE(HUD.bHuntActive);
	EXPECT_TRUE(HUD.HuntMice.IsEmpty());
	EXPECT_TRUE(HUD.HuntMouseRects.IsEmpty());
	EXPECT_TRUE(HUD.Messes.IsEmpty());
	EXPECT_TRUE(HUD.Particles.IsEmpty());
	// A fresh pet does not start with full needs; only health is at 100.
	EXPECT_EQ(HUD.Hunger, 78.f);
	EXPECT_EQ(HUD.Energy, 85.f);
	EXPECT_EQ(HUD.Toilet, 82.f);
	EXPECT_EQ(HUD.Fun, 75.f);
	EXPECT_EQ(HUD.Health, 100.f);
	EXPECT_EQ(HUD.Level, 1);
	EXPECT_EQ(HUD.Xp, 0);
	EXPECT_FALSE(HUD.bLightsDimmed || HUD.bBowlFull || HUD.bLitterDirty || HUD.bJumping);
	EXPECT_EQ(HUD.Darkness, 0.f);
	// Both rooms are set back along with the fade timer. If only Room were, the next fade could
	// still carry the garden as its target.
	EXPECT_EQ(HUD.Room, EFuzzleRoom::FrontRoom);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::FrontRoom);
	EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
	EXPECT_EQ(HUD.BubbleTimer, 0.f);
	EXPECT_EQ(HUD.StatusTimer, 0.f);
	EXPECT_EQ(HUD.AccidentTimer, 0.f);
	EXPECT_EQ(HUD.FuzzleScale, 0.f);
	EXPECT_EQ(HUD.AnimFrame, 0);

	EXPECT_EQ(HUD.Silver, 1234);
	EXPECT_EQ(HUD.Gold, 77);
	EXPECT_EQ(HUD.Kind, 3);
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "EMBER");
	EXPECT_EQ(HUD.IdleTimer, 1.5f);
	EXPECT_EQ(HUD.ActionTimer, 0.7f);
	EXPECT_EQ(HUD.CuddleCooldown, 0.3f);
	EXPECT_EQ(HUD.ToyX, 0.33f);
	EXPECT_EQ(HUD.PlayTimer, 4.f);
	EXPECT_EQ(HUD.JumpHeight, 9.f);
	// The row stays as it was while the frame goes back to 0. UpdateAnimation picks the row from
	// the state at its next call.
	EXPECT_EQ(HUD.AnimIndex, AnimHeld);
}

TEST_F(BehaviourTest, QuestionPhrase)
{
	// A kind outside the table is held at the nearest valid one: 99 gives the phrase of the last
	// kind, 6, and -3 that of the first, 0.
	struct FCase
	{
		int32 Kind;
		const char* Phrase;
	} Cases[] = {
		{1, "MEOW?"}, {2, "WOOF?"}, {5, "BRRR?"}, {6, "TIK TIK?"}, {99, "TIK TIK?"}, {-3, "VIMBO?"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Kind);
		HUD.Kind = C.Kind;
		EXPECT_EQ(HUD.MakeQuestionPhrase().ToUtf8(), C.Phrase);
	}
}
