// The pet's body: need and health rates, waking fully rested, accidents, time away,
// experience and levels, the day clock and the Unix clock.
#include "HudTestSupport.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Both ends of the int32 range, for the cases where an XP need, a coin count or a level would
// overflow.
constexpr int32 Int32Max = std::numeric_limits<int32>::max();
constexpr int32 Int32Min = std::numeric_limits<int32>::min();

class NeedsTest : public FPetTest
{
protected:
	// Sets the four needs only. Health is separate, so a test that checks health has to set its
	// starting value itself.
	void SetNeeds(float InHunger, float InEnergy, float InToilet, float InFun)
	{
		HUD.Hunger = InHunger;
		HUD.Energy = InEnergy;
		HUD.Toilet = InToilet;
		HUD.Fun = InFun;
	}
	// One second of needs in ten frames, as the main loop would run them.
	void RunStats(int32 Frames, float Dt = 0.1f)
	{
		for (int32 I = 0; I < Frames; ++I)
		{
			HUD.UpdateStats(Dt);
		}
	}
};
}

// Ten frames of 0.1 s make each difference a rate per second. Asleep, hunger, toilet and fun fall
// at a quarter of the awake rate (0.58 becomes 0.145) while energy rises by 6.8. Playing costs
// 0.75 more energy, and fun does not fall while playing or held.
TEST_F(NeedsTest, RatesOverOneSecond)
{
	struct FCase
	{
		const char* Name;
		EFuzzleState State;
		int32 Messes;
		// Expected change after one second. Each mess takes another 0.55 from toilet, and sleep
		// does not slow that part: three messes awake give 0.48 + 1.65 = 2.13, two messes asleep
		// give 0.12 + 1.1 = 1.22.
		float DHunger, DEnergy, DToilet, DFun;
	} Cases[] = {
		{"awake", EFuzzleState::Idle, 0, -0.58f, -0.42f, -0.48f, -0.52f},
		{"asleep", EFuzzleState::Sleeping, 0, -0.145f, 6.8f, -0.12f, -0.13f},
		{"playing", EFuzzleState::Playing, 0, -0.58f, -1.17f, -0.48f, 0.f},
		{"held", EFuzzleState::Held, 0, -0.58f, -0.42f, -0.48f, 0.f},
		{"three messes", EFuzzleState::Idle, 3, -0.58f, -0.42f, -2.13f, -0.52f},
		{"asleep, two messes", EFuzzleState::Sleeping, 2, -0.145f, 6.8f, -1.22f, -0.13f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// All cases run on one HUD, so the messes of the previous case must go before this case
		// adds its own.
		HUD.Messes.Empty();
		for (int32 I = 0; I < C.Messes; ++I)
		{
			AddMess(HUD, EFuzzleRoom::Bedroom);
		}
		HUD.State = C.State;
		SetNeeds(60.f, 60.f, 60.f, 60.f);
		RunStats(10);
		EXPECT_NEAR(HUD.Hunger, 60.f + C.DHunger, 1e-4);
		EXPECT_NEAR(HUD.Energy, 60.f + C.DEnergy, 1e-4);
		EXPECT_NEAR(HUD.Toilet, 60.f + C.DToilet, 1e-4);
		EXPECT_NEAR(HUD.Fun, 60.f + C.DFun, 1e-4);
		for (const FFuzzleMess& Mess : HUD.Messes)
		{
			EXPECT_NEAR(Mess.Age, 1.f, 1e-4);
		}
	}
}

TEST_F(NeedsTest, NeedsStayInRange)
{
	// One second of decay is far more than 0.01, so each need would turn negative without the
	// floor at 0.
	SetNeeds(0.01f, 0.01f, 0.01f, 0.01f);
	RunStats(10);
	EXPECT_EQ(HUD.Hunger, 0.f);
	EXPECT_EQ(HUD.Energy, 0.f);
	EXPECT_EQ(HUD.Toilet, 0.f);
	EXPECT_EQ(HUD.Fun, 0.f);

	HUD.State = EFuzzleState::Sleeping;
	// Energy 95 gains only 0.68 in this frame, so the pet stays asleep. Health gains 0.14 and
	// would reach 100.04 without the limit.
	SetNeeds(50.f, 95.f, 50.f, 50.f);
	HUD.Health = 99.9f;
	HUD.UpdateStats(0.1f);
	EXPECT_EQ(HUD.Health, 100.f);
}

// Pins when health falls, holds or rises. Awake it gains 0.5 per second if the needs are high
// enough, asleep 1.4 if none is bad. A need can be too low for the awake gain yet not bad enough
// to cost health, as the rows at 20 show. Losses stop at 5, gains at 100.
TEST_F(NeedsTest, HealthTable)
{
	struct FCase
	{
		const char* Name;
		bool bAsleep;
		// Needs before the first frame. Decay runs before the thresholds are read: hunger 45.1
		// falls to 45.042 and still allows the gain, while exactly 45 falls to 44.942 and blocks
		// it.
		float Hunger, Energy, Toilet, Fun;
		int32 Messes;
		// The loss has a floor rather than a plain subtraction: 5.3 - 0.75 would be 4.55 but ends
		// at 5, and a start at 3 with a bad need is lifted to 5.
		float StartHealth;
		int32 Frames;
		float Dt;
		float ExpectedHealth;
	} Cases[] = {
		{"hunger 10 loses 0.75 per second", false, 10.f, 60.f, 60.f, 60.f, 0, 50.f, 10, 0.1f, 49.25f},
		{"the loss stops at 5", false, 10.f, 60.f, 60.f, 60.f, 0, 5.3f, 10, 0.1f, 5.f},
		{"two messes with fine needs lose 0.7 per second", false, 60.f, 60.f, 60.f, 60.f, 2, 50.f, 10, 0.1f, 49.3f},
		{"asleep with every need bad still loses", true, 5.f, 5.f, 5.f, 5.f, 0, 50.f, 10, 0.1f, 47.f},
		{"asleep with nothing bad gains 1.4 even with low needs", true, 20.f, 20.f, 20.f, 20.f, 0, 50.f, 10, 0.1f,
			51.4f},
		{"awake with low but not bad needs stays", false, 20.f, 20.f, 20.f, 20.f, 0, 50.f, 10, 0.1f, 50.f},
		{"thresholds apply after this frame's decay: just above", false, 45.1f, 35.1f, 45.1f, 40.1f, 0, 50.f, 1, 0.1f,
			50.05f},
		{"exactly 45 hunger decays below the threshold first", false, 45.f, 60.f, 60.f, 60.f, 0, 50.f, 1, 0.1f, 50.f},
		{"a health under 5 with a bad need is raised to 5", false, 60.f, 60.f, 60.f, 5.f, 0, 3.f, 1, 0.1f, 5.f},
		{"gain stops at 100", false, 60.f, 60.f, 60.f, 60.f, 0, 99.99f, 1, 0.1f, 100.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Messes.Empty();
		for (int32 I = 0; I < C.Messes; ++I)
		{
			AddMess(HUD, EFuzzleRoom::Kitchen);
		}
		HUD.State = C.bAsleep ? EFuzzleState::Sleeping : EFuzzleState::Idle;
		SetNeeds(C.Hunger, C.Energy, C.Toilet, C.Fun);
		HUD.Health = C.StartHealth;
		RunStats(C.Frames, C.Dt);
		EXPECT_NEAR(HUD.Health, C.ExpectedHealth, 1e-4);
	}
}

TEST_F(NeedsTest, LitterTurnsDirtyBelow48)
{
	// Awake decay is 0.048 per frame: the first frame ends at 48.032, still clean, and the second
	// at 47.984, just under the limit.
	HUD.Toilet = 48.08f;
	HUD.UpdateStats(0.1f);
	EXPECT_FALSE(HUD.bLitterDirty);
	HUD.UpdateStats(0.1f);
	EXPECT_TRUE(HUD.bLitterDirty);
	// Only a completed litter visit or a reset cleans it again.
	HUD.Toilet = 90.f;
	HUD.UpdateStats(0.1f);
	EXPECT_TRUE(HUD.bLitterDirty);
}

// Energy 99.9 + 0.68 passes 100, so waking happens inside this UpdateStats call. The test then
// checks both the wake's rewards and that the remaining steps of the call still treat the pet as
// asleep.
TEST_F(NeedsTest, WakesFullyRestedInTheSameFrame)
{
	HUD.State = EFuzzleState::Sleeping;
	HUD.bLightsDimmed = true;
	// Toilet 15 is low enough to build up an accident in an awake pet, which makes the falling
	// accident timer below proof that the asleep rules still held.
	SetNeeds(50.f, 99.9f, 15.f, 50.f);
	HUD.AccidentTimer = 1.f;

	HUD.UpdateStats(0.1f);

	EXPECT_EQ(HUD.Energy, 100.f);
	EXPECT_EQ(HUD.State, EFuzzleState::HappyJump);
	EXPECT_FLOAT_EQ(HUD.ActionTimer, 0.65f);
	EXPECT_TRUE(HUD.bJumping);
	EXPECT_EQ(HUD.JumpHeight, 13.f);
	EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.55f);
	EXPECT_FALSE(HUD.bLightsDimmed);
	EXPECT_EQ(HUD.Silver, 62);
	EXPECT_EQ(HUD.Xp, 15);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!");
	EXPECT_FLOAT_EQ(HUD.BubbleTimer, 2.f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SNOWBALL WOKE UP FULLY RESTED! +12 SILVER");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
	EXPECT_EQ(CountParticles(HUD, ParticleSilverCoin), 3);
	EXPECT_EQ(CountParticles(HUD, ParticleSparkle), 8);
	// The rest of the frame still runs at the asleep rates: no accident build-up, slow fun.
	EXPECT_NEAR(HUD.Fun, 50.f - 0.013f, 1e-4);
	EXPECT_NEAR(HUD.Toilet, 15.f - 0.012f, 1e-4);
	EXPECT_NEAR(HUD.AccidentTimer, 0.95f, 1e-5);
}

// The wake pays only for a sleep that rested the pet: SLEEP pressed again and again on a
// rested pet is no source of coins.
TEST_F(NeedsTest, WakePaysOnlyForASleepThatRested)
{
	struct FCase
	{
		const char* Name;
		float EnergyAtPress;
		// With 21 presses, a reward on each wake would show as 252 extra silver, so the unchanged
		// 50 proves that none of them paid.
		int32 Presses;
		int32 Silver, Xp;
		const char* Status;
	} Cases[] = {
		{"sent to bed at 95", 95.f, 1, 62, 15, "SNOWBALL WOKE UP FULLY RESTED! +12 SILVER"},
		{"sent to bed at 100", 100.f, 1, 50, 0, "SNOWBALL WOKE UP FULLY RESTED!"},
		{"sent to bed at 100 over and over", 100.f, 21, 50, 0, "SNOWBALL WOKE UP FULLY RESTED!"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Screen = EFuzzleScreen::Playing;
		HUD.Room = EFuzzleRoom::Bedroom;
		HUD.State = EFuzzleState::Idle;
		// Coins, level and XP carry over between cases, so they start afresh here. The presses
		// within one case deliberately share them.
		HUD.Silver = 50;
		HUD.Level = 1;
		HUD.Xp = 0;
		Harness.Draw();
		HUD.FuzzleX = HUD.GetBedX();
		HUD.Energy = C.EnergyAtPress;
		for (int32 Press = 0; Press < C.Presses; ++Press)
		{
			Harness.PressKey(EKeys::S);
			ASSERT_EQ(HUD.State, EFuzzleState::WalkToBed);
			// At most ten seconds of frames, so a pet that never wakes fails the assertion below
			// instead of hanging the test.
			for (int32 Frame = 0; Frame < 600 && HUD.State != EFuzzleState::HappyJump; ++Frame)
			{
				Harness.Tick(1.f / 60.f);
			}
			ASSERT_EQ(HUD.State, EFuzzleState::HappyJump);
			// Waking still wakes the same way, paid or not.
			EXPECT_EQ(HUD.Energy, 100.f);
			EXPECT_FALSE(HUD.bLightsDimmed);
			EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!");
			// Another second passes before the next press, so each round starts after the wake
			// jump of 0.65 s has run out.
			Harness.Tick(1.f / 60.f, 60);
		}
		EXPECT_EQ(HUD.Silver, C.Silver);
		EXPECT_EQ(HUD.Level, 1);
		EXPECT_EQ(HUD.Xp, C.Xp);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), C.Status);
	}
}

TEST_F(NeedsTest, WakeWithLevelUpKeepsTheLevelUpJumpButNotItsMessages)
{
	HUD.State = EFuzzleState::Sleeping;
	HUD.Energy = 99.9f;
	// The wake's 15 XP make 65. Level 1 needs 60, so the pet reaches level 2 with 5 left, and the
	// level-up's 25 silver and 2 gold come on top of the wake's 12 silver.
	HUD.Xp = 50;

	HUD.UpdateStats(0.1f);

	EXPECT_EQ(HUD.Level, 2);
	EXPECT_EQ(HUD.Xp, 5);
	EXPECT_EQ(HUD.Silver, 50 + 12 + 25);
	EXPECT_EQ(HUD.Gold, 5 + 2);
	// The pet was no longer asleep when the level-up ran, so its jump replaced the wake jump.
	EXPECT_EQ(HUD.JumpHeight, 15.f);
	EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.55f);
	// The wake writes its bubble and status after the level-up has written its own, so the wake's
	// texts are the ones that remain.
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!");
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SNOWBALL WOKE UP FULLY RESTED! +12 SILVER");
	EXPECT_EQ(HUD.AutosaveTimer, 0.f);
}

// The mess lands 0.04 behind the pet, opposite to the way it faces, and is then held within
// 0.14..0.74. At 0.9 facing left, 0.94 becomes 0.74; at 0.1 facing right, 0.06 becomes 0.14.
TEST_F(NeedsTest, AccidentAfterTwelveSecondsBehindThePet)
{
	struct FCase
	{
		const char* Name;
		float FuzzleX;
		bool bFacingRight;
		EFuzzleRoom Room;
		float ExpectedX;
	} Cases[] = {
		{"facing right leaves it on the left", 0.5f, true, EFuzzleRoom::FrontRoom, 0.46f},
		{"facing left leaves it on the right", 0.5f, false, EFuzzleRoom::Kitchen, 0.54f},
		{"clamped at the right", 0.9f, false, EFuzzleRoom::Bedroom, 0.74f},
		{"clamped at the left", 0.1f, true, EFuzzleRoom::Bathroom, 0.14f},
		{"a garden accident stays in the garden", 0.5f, true, EFuzzleRoom::Garden, 0.46f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Messes.Empty();
		HUD.AccidentTimer = 0.f;
		// Cleared so that the message of the previous case cannot satisfy the check at the end of
		// this one.
		HUD.StatusText = FString();
		HUD.State = EFuzzleState::Idle;
		HUD.FuzzleX = C.FuzzleX;
		HUD.bFacingRight = C.bFacingRight;
		HUD.Room = C.Room;
		SetNeeds(60.f, 60.f, 19.f, 60.f);

		int32 Frames = 0;
		// The frame limit ends the loop if no accident comes; the range check on Frames then
		// fails.
		while (HUD.Messes.IsEmpty() && Frames < 200)
		{
			HUD.UpdateStats(0.1f);
			++Frames;
		}
		// Twelve seconds of 0.1 s frames; float sums may need the 121st.
		EXPECT_GE(Frames, 120);
		EXPECT_LE(Frames, 121);
		ASSERT_EQ(HUD.Messes.Num(), 1);
		EXPECT_NEAR(HUD.Messes[0].X, C.ExpectedX, 1e-6);
		EXPECT_EQ(HUD.Messes[0].Room, C.Room);
		EXPECT_EQ(HUD.Messes[0].Age, 0.1f); // aged by the frame it appeared in
		EXPECT_EQ(HUD.AccidentTimer, 0.f);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "UH OH! SNOWBALL HAD AN ACCIDENT! CLICK IT OR USE TOILET");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Red));
	}
}

TEST_F(NeedsTest, AnAccidentsMessCountsForHealthInItsOwnFrame)
{
	SetNeeds(60.f, 60.f, 19.f, 60.f);
	HUD.Health = 50.f;
	// One frame brings the timer to 12.05, past the twelve seconds. The new mess then costs 0.35
	// per second at once, which is 0.035 for this frame.
	HUD.AccidentTimer = 11.95f;
	HUD.UpdateStats(0.1f);
	ASSERT_EQ(HUD.Messes.Num(), 1);
	EXPECT_NEAR(HUD.Health, 50.f - 0.035f, 1e-5);
}

TEST_F(NeedsTest, NoAccidentBuildUp)
{
	struct FCase
	{
		const char* Name;
		EFuzzleState State;
		int32 Messes;
		float Toilet;
		// One second at half speed takes 0.5 off the timer. The last row starts at 0.2 and would
		// reach -0.3 without the floor at 0.
		float TimerBefore = 4.f, TimerAfter = 3.5f;
	} Cases[] = {
		{"three messes in other rooms", EFuzzleState::Idle, 3, 19.f},
		{"held", EFuzzleState::Held, 0, 19.f},
		{"asleep", EFuzzleState::Sleeping, 0, 19.f},
		{"toilet at 20", EFuzzleState::Idle, 0, 20.5f},
		{"the build-up stops at 0", EFuzzleState::Idle, 0, 20.5f, 0.2f, 0.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Messes.Empty();
		for (int32 I = 0; I < C.Messes; ++I)
		{
			AddMess(HUD, I == 0 ? EFuzzleRoom::Garden : EFuzzleRoom::Bathroom);
		}
		HUD.State = C.State;
		// Energy 30 rises only to 36.8 in the sleeping case, so the pet does not wake partway. A
		// toilet of 20.5 ends at 20.02 and never drops below 20.
		SetNeeds(60.f, 30.f, C.Toilet, 60.f);
		HUD.AccidentTimer = C.TimerBefore;
		RunStats(10);
		// The build-up runs down at half speed instead.
		EXPECT_NEAR(HUD.AccidentTimer, C.TimerAfter, 1e-4);
		EXPECT_EQ(HUD.Messes.Num(), C.Messes);
	}
}

// The text shows minutes, hours with minutes, or days with hours, and drops the rest: 3725 s is 1
// h 2 min 5 s and reads 1H 2M. It names the real absence, even where the effects on the pet stop
// at twelve hours.
TEST_F(NeedsTest, AwayTimeTexts)
{
	struct FCase
	{
		double Seconds;
		const char* Away;
	} Cases[] = {
		{60.0, "1M"},
		{3599.0, "59M"},
		{3725.0, "1H 2M"},
		{72000.0, "20H 0M"},
		{86400.0, "1D 0H"},
		{30.0 * 86400.0, "30D 0H"},
		{4.0e8, "3650D 0H"}, // counted up to ten years
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Away);
		HUD.ApplyAwayTime(C.Seconds);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), std::string("WELCOME BACK! AWAY ") + C.Away + " - SNOWBALL MISSED YOU");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
	}
}

// Per hour away, hunger loses 9, toilet 8 and fun 7, none falling below 10. Health loses 2 per
// hour if a need ends low. Eight hours: toilet 82 - 64 = 18, fun 75 - 56 = 19, hunger stops at 10,
// health 100 - 16 = 84.
TEST_F(NeedsTest, AwayTimeEffects)
{
	struct FCase
	{
		const char* Name;
		double Seconds;
		float Hunger, Energy, Toilet, Fun, Health;
		// Follows from the toilet value at the end of the absence: 74 leaves no mess, 18 leaves
		// one and 10 leaves two.
		int32 Messes;
	} Cases[] = {
		{"59 s changes nothing", 59.0, 78.f, 85.f, 82.f, 75.f, 100.f, 0},
		{"20 h simulates 12 h", 72000.0, 10.f, 100.f, 10.f, 10.f, 76.f, 2},
		{"30 days simulates 12 h", 30.0 * 86400.0, 10.f, 100.f, 10.f, 10.f, 76.f, 2},
		{"one hour", 3600.0, 69.f, 100.f, 74.f, 68.f, 100.f, 0},
		{"eight hours: toilet 18 gives one mess", 8.0 * 3600.0, 10.f, 100.f, 18.f, 19.f, 84.f, 1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Puts back the starting needs, health and messes; otherwise each absence would add to the
		// one before.
		HUD.ResetFuzzleState();
		HUD.StatusText = FString();
		HUD.ApplyAwayTime(C.Seconds);
		EXPECT_NEAR(HUD.Hunger, C.Hunger, 1e-3);
		EXPECT_NEAR(HUD.Energy, C.Energy, 1e-3);
		EXPECT_NEAR(HUD.Toilet, C.Toilet, 1e-3);
		EXPECT_NEAR(HUD.Fun, C.Fun, 1e-3);
		EXPECT_NEAR(HUD.Health, C.Health, 1e-3);
		EXPECT_EQ(HUD.Messes.Num(), C.Messes);
		EXPECT_EQ(HUD.bLitterDirty, C.Toilet < 48.f);
		EXPECT_EQ(HUD.StatusText.IsEmpty(), C.Seconds < 60.0);
	}
}

TEST_F(NeedsTest, AwayTimeLeavesLowNeedsAndStopsHealthAt25)
{
	SetNeeds(8.f, 85.f, 82.f, 75.f);
	HUD.Health = 30.f;
	// Twelve hours cost 24 health, so 30 would fall to 6 without the floor at 25.
	HUD.ApplyAwayTime(43200.0);
	EXPECT_EQ(HUD.Hunger, 8.f); // already at or below 10: stays
	EXPECT_EQ(HUD.Health, 25.f);

	HUD.Health = 20.f;
	HUD.ApplyAwayTime(43200.0);
	EXPECT_EQ(HUD.Health, 20.f); // already below 25: stays

	// Any one low need costs health, fun included.
	SetNeeds(100.f, 85.f, 100.f, 10.f);
	HUD.Health = 100.f;
	HUD.ApplyAwayTime(3600.0);
	EXPECT_NEAR(HUD.Health, 98.f, 1e-4);
}

TEST_F(NeedsTest, AwayMessesNeverPassThreeAndLeaveTheGarden)
{
	// The two scripted draws are the extremes of the random range, so they reveal the span in
	// which an away mess can lie: 0 gives 0.3 and 32767 gives 0.7.
	FScopedRandomScript Random({0, 32767});
	AddMess(HUD, EFuzzleRoom::Kitchen);
	AddMess(HUD, EFuzzleRoom::Bedroom);
	HUD.Room = EFuzzleRoom::Garden;
	// Twelve hours bring toilet down to 10, which calls for two messes, but two already lie there
	// and three is the limit. The one that fits goes to the front room because the pet was in the
	// garden.
	HUD.ApplyAwayTime(43200.0);
	ASSERT_EQ(HUD.Messes.Num(), 3);
	EXPECT_EQ(HUD.Messes[2].Room, EFuzzleRoom::FrontRoom);
	EXPECT_NEAR(HUD.Messes[2].X, 0.3f, 1e-6);
	EXPECT_EQ(Random.Draws(), 1); // one draw per mess added, none for the one not added

	HUD.Messes.Empty();
	HUD.Room = EFuzzleRoom::Bathroom;
	HUD.Toilet = 82.f;
	FScopedRandomScript Second({0, 32767});
	HUD.ApplyAwayTime(43200.0);
	ASSERT_EQ(HUD.Messes.Num(), 2);
	EXPECT_NEAR(HUD.Messes[0].X, 0.3f, 1e-6);
	EXPECT_NEAR(HUD.Messes[1].X, 0.7f, 1e-6);
	EXPECT_EQ(HUD.Messes[1].Room, EFuzzleRoom::Bathroom);
}

// The need is 20 L + 40 up to level 8, where it reaches 200 and stays. The rows also sit on both
// sides of each stage change: 2 and 3, 4 and 5, 7 and 8.
TEST_F(NeedsTest, XpNeedAndGrowthStages)
{
	struct FCase
	{
		int32 Level;
		int32 Need;
		EFuzzleGrowthStage Stage;
	} Cases[] = {
		{1, 60, EFuzzleGrowthStage::Kitten},
		{2, 80, EFuzzleGrowthStage::Kitten},
		{3, 100, EFuzzleGrowthStage::Junior},
		{4, 120, EFuzzleGrowthStage::Junior},
		{5, 140, EFuzzleGrowthStage::Adult},
		{7, 180, EFuzzleGrowthStage::Adult},
		{8, 200, EFuzzleGrowthStage::Royal},
		{1000, 200, EFuzzleGrowthStage::Royal},
		{Int32Max, 200, EFuzzleGrowthStage::Royal}, // 20 L + 40 would overflow here
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Level);
		EXPECT_EQ(AFuzzleHUD::GetXpNeed(C.Level), C.Need);
		EXPECT_EQ(AFuzzleHUD::GetGrowthStage(C.Level), C.Stage);
	}
}

// One call can pass several levels, each paying 25 silver and 2 gold, plus 5 gold for a growth.
// From level 1, 1000 XP pay the seven needs 60 to 180, 840 in total, leaving 160 at level 8; gold
// is 7 x 2 + 3 x 5 = 29.
TEST_F(NeedsTest, AddXpTable)
{
	struct FCase
	{
		int32 Level, Xp, Amount;
		int32 ExpectedLevel, ExpectedXp, SilverGain, GoldGain;
	} Cases[] = {
		{1, 0, 59, 1, 59, 0, 0},
		{1, 0, 100, 2, 40, 25, 2},
		{2, 0, 80, 3, 0, 25, 7},         // growth into a junior
		{1, 0, 1000, 8, 160, 175, 29},   // seven level-ups, three of them growth
		{8, 0, 200, 9, 0, 25, 2},        // every level from 8 on costs 200
		{8, 150, 450, 11, 0, 75, 6},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "level " << C.Level << " xp " << C.Xp << " + " << C.Amount);
		HUD.Level = C.Level;
		HUD.Xp = C.Xp;
		HUD.Silver = 50;
		HUD.Gold = 5;
		HUD.AutosaveTimer = 3.f;
		HUD.AddXp(C.Amount);
		EXPECT_EQ(HUD.Level, C.ExpectedLevel);
		EXPECT_EQ(HUD.Xp, C.ExpectedXp);
		EXPECT_EQ(HUD.Silver, 50 + C.SilverGain);
		EXPECT_EQ(HUD.Gold, 5 + C.GoldGain);
		// A level-up sets the autosave timer to 0, while XP without a level leaves it alone. The
		// silver gain serves as the sign that a level was passed.
		EXPECT_EQ(HUD.AutosaveTimer, C.SilverGain > 0 ? 0.f : 3.f);
	}
}

TEST_F(NeedsTest, PlainLevelUpMessagesAndParticles)
{
	HUD.AddXp(60);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "LEVEL UP! SNOWBALL IS LV.2! +25 SILVER +2 GOLD");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MROW!");
	EXPECT_FLOAT_EQ(HUD.BubbleTimer, 2.2f);
	EXPECT_EQ(CountParticles(HUD, ParticleSilverCoin), 4);
	EXPECT_EQ(CountParticles(HUD, ParticleGoldCoin), 2);
	EXPECT_EQ(CountParticles(HUD, ParticleSparkle), 10);
	EXPECT_EQ(CountParticles(HUD, ParticleHeart), 6);
	EXPECT_TRUE(HUD.bJumping);
	EXPECT_EQ(HUD.JumpHeight, 15.f);
	EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.55f);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle); // the state itself is not changed
}

TEST_F(NeedsTest, GrowthMessagesAndParticles)
{
	// Level 2 to 3 enters the next growth stage, so the growth message, bubble and larger bursts
	// take the place of the plain level-up ones.
	HUD.Level = 2;
	HUD.AddXp(80);
	EXPECT_EQ(HUD.Level, 3);
	// The stage label comes from the HUD itself, so this checks the sentence around it and not the
	// label's wording.
	const FString Expected =
		FString::Printf(u"GROWTH! %s GREW INTO A %s %s! +25 SILVER +7 GOLD", HUD.FuzzleName, HUD.GetStageLabel(), FString(u"CAT"));
	EXPECT_EQ(HUD.StatusText.ToUtf8(), Expected.ToUtf8());
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MROW!!");
	EXPECT_FLOAT_EQ(HUD.BubbleTimer, 2.8f);
	EXPECT_EQ(CountParticles(HUD, ParticleSilverCoin), 4);
	EXPECT_EQ(CountParticles(HUD, ParticleGoldCoin), 5);
	EXPECT_EQ(CountParticles(HUD, ParticleSparkle), 14);
	EXPECT_EQ(CountParticles(HUD, ParticleHeart), 8);
	for (const FFuzzleParticle& P : HUD.Particles)
	{
		if (P.Type == ParticleHeart)
		{
			// A burst at height 24 spreads over 22..30.
			EXPECT_GE(P.Y, 22.f);
			EXPECT_LE(P.Y, 30.f);
		}
	}
}

TEST_F(NeedsTest, NoLevelUpJumpWhileAsleep)
{
	HUD.State = EFuzzleState::Sleeping;
	HUD.AddXp(60);
	EXPECT_EQ(HUD.Level, 2);
	EXPECT_FALSE(HUD.bJumping);
	EXPECT_EQ(HUD.State, EFuzzleState::Sleeping);
}

// The level-up adds 25 silver and 2 gold where only 10 and 1 still fit, so both counts stop at the
// maximum.
TEST_F(NeedsTest, CoinsAndLevelsSaturateInsteadOfWrapping)
{
	HUD.Silver = Int32Max - 10;
	HUD.Gold = Int32Max - 1;
	HUD.AddXp(60);
	EXPECT_EQ(HUD.Silver, Int32Max);
	EXPECT_EQ(HUD.Gold, Int32Max);

	HUD.Level = Int32Max;
	// One XP completes the 200 needed at the highest level. The XP is spent as usual, but the
	// level has nowhere to go and stays.
	HUD.Xp = 199;
	HUD.AddXp(1);
	EXPECT_EQ(HUD.Level, Int32Max);
	EXPECT_EQ(HUD.Xp, 0);

	EXPECT_EQ(AFuzzleHUD::AddSaturating(5, 7), 12);
	EXPECT_EQ(AFuzzleHUD::AddSaturating(Int32Max, 1), Int32Max);
	EXPECT_EQ(AFuzzleHUD::AddSaturating(Int32Min, -1), Int32Min);
}

// A game day lasts 1800 s, 75 s per hour, and clock 0 is 8:00. Night rises from 0 to 1 between
// 17:00 and 19:00 and falls back between 5:00 and 7:00; twilight peaks halfway through each
// change. Clock 712.5 is 9.5 hours on, 17:30, so night is 0.25 and twilight 0.5.
TEST_F(NeedsTest, DayClockTable)
{
	struct FCase
	{
		double Clock;
		double Hour;
		float Night, Twilight;
	} Cases[] = {
		{0.0, 8.0, 0.f, 0.f},     {675.0, 17.0, 0.f, 0.f},  {750.0, 18.0, 0.5f, 1.f}, {825.0, 19.0, 1.f, 0.f},
		{1275.0, 1.0, 1.f, 0.f},  {1575.0, 5.0, 1.f, 0.f},  {1650.0, 6.0, 0.5f, 1.f}, {1725.0, 7.0, 0.f, 0.f},
		{1800.0, 8.0, 0.f, 0.f},  {712.5, 17.5, 0.25f, 0.5f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "clock " << C.Clock);
		HUD.Clock = C.Clock;
		HUD.UpdateDayClock();
		EXPECT_NEAR(HUD.Hour, C.Hour, 1e-9);
		EXPECT_NEAR(HUD.Night, C.Night, 1e-6);
		EXPECT_NEAR(HUD.Twilight, C.Twilight, 1e-6);
	}
}

TEST_F(NeedsTest, UnixNowFollowsTheEngineClock)
{
	// The half second checks that the fraction survives. A value this large needs a double, since
	// neighbouring floats here lie 128 s apart.
	TestClock.Set(1700000000.5);
	EXPECT_NEAR(GetUnixNow(), 1700000000.5, 1e-6);
	TestClock.Advance(90.0);
	EXPECT_NEAR(GetUnixNow(), 1700000090.5, 1e-6);
}
