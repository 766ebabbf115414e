// What the player does to the pet: the care actions with their common steps and
// refusals, room requests and room changes, petting and its cooldown, and renaming.
#include "HudTestSupport.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

namespace
{
// The highest draw a scripted random source is given here. A case with 0 and a case with this
// value reach both ends of a random range, as with the toy's 0.22 and 0.42.
constexpr int32 RandMax15 = 32767;

// Each test gets a fresh fixture, so nothing carries over from one test to the next. Inside a
// test, the cases of a table share one HUD, which is why the loops reset or set by hand whatever
// an earlier case may have changed.
class CareTest : public FPetTest
{
protected:
	// Builds a play session by hand, without DoAction, so it costs no random draw and skips the
	// common steps. The pet and the toy are 0.02 apart and the pounce cooldown is zero, so neither
	// distance nor cooldown is what holds a pounce back.
	void StartPlaying()
	{
		HUD.State = EFuzzleState::Playing;
		HUD.bToyActive = true;
		HUD.PlayTimer = 8.f;
		HUD.PounceCooldown = 0.f;
		HUD.FuzzleX = 0.4f;
		HUD.ToyX = 0.42f;
	}
	// Looks at the disk, since no HUD field tells whether a call has saved.
	bool SaveFileExists() const { return std::filesystem::exists(SavedDir.File("FuzzleSave.txt")); }
};
}

TEST_F(CareTest, RefusalThresholds)
{
	// The pairs sit on both sides of each limit. Feeding and healing refuse at the limit and above
	// it (94 and 96), while play refuses only below its limit, so exactly 12 energy is enough.
	struct FCase
	{
		const char* Name;
		EFuzzleAction Action;
		float Value;
		bool bRefused;
		EFuzzleState Accepted;
		// The texts and the bubble time are compared only for refused cases, so accepted ones can
		// leave them null.
		const char* Status;
		const char* Bubble;
		float BubbleTime;
	} Cases[] = {
		{"feed at 94", EFuzzleAction::Feed, 94.f, true, EFuzzleState::Idle, "SNOWBALL IS ALREADY FULL!", "?", 1.6f},
		{"feed at 93.9", EFuzzleAction::Feed, 93.9f, false, EFuzzleState::WalkToBowl, nullptr, nullptr, 0.f},
		{"play at 11.99", EFuzzleAction::Play, 11.99f, true, EFuzzleState::Idle,
			"SNOWBALL IS TOO TIRED TO PLAY! TRY SLEEP.", "?", 1.8f},
		{"play at 12", EFuzzleAction::Play, 12.f, false, EFuzzleState::Playing, nullptr, nullptr, 0.f},
		{"heal at 96", EFuzzleAction::Heal, 96.f, true, EFuzzleState::Idle, "SNOWBALL IS ALREADY FEELING GREAT!", "?",
			1.6f},
		{"heal at 95.99", EFuzzleAction::Heal, 95.99f, false, EFuzzleState::Healing, nullptr, nullptr, 0.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// An accepted case leaves a walk, a filled bowl, a toy or a room fade behind. Without the
		// reset, the play refusal after the accepted feed would still find the kitchen as target
		// room and the bowl full.
		HUD.ResetFuzzleState();
		HUD.Particles.Empty();
		HUD.StatusText = FString();
		// Only the need that the action looks at gets the case's value. The others stay at 50,
		// which is inside every limit, so a refusal can have one cause only.
		HUD.Hunger = C.Action == EFuzzleAction::Feed ? C.Value : 50.f;
		HUD.Energy = C.Action == EFuzzleAction::Play ? C.Value : 50.f;
		HUD.Health = C.Action == EFuzzleAction::Heal ? C.Value : 50.f;

		HUD.DoAction(C.Action);

		EXPECT_EQ(HUD.State, C.Accepted);
		// The button flash belongs to the common steps, so it is checked for refused and accepted
		// actions alike.
		EXPECT_EQ(HUD.FlashAction, int32(C.Action));
		EXPECT_FLOAT_EQ(HUD.FlashTimer, 0.18f);
		if (C.bRefused)
		{
			EXPECT_EQ(HUD.StatusText.ToUtf8(), C.Status);
			EXPECT_EQ(HUD.BubbleText.ToUtf8(), C.Bubble);
			EXPECT_FLOAT_EQ(HUD.BubbleTimer, C.BubbleTime);
			// A refusal leaves the needs and the room as they were.
			EXPECT_EQ(HUD.Hunger, C.Action == EFuzzleAction::Feed ? C.Value : 50.f);
			EXPECT_EQ(HUD.Health, C.Action == EFuzzleAction::Heal ? C.Value : 50.f);
			EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
			EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::FrontRoom);
			EXPECT_FALSE(HUD.bBowlFull);
			EXPECT_FALSE(HUD.bToyActive);
		}
	}
}

TEST_F(CareTest, RefusalColoursAndHearts)
{
	HUD.Hunger = 100.f;
	HUD.DoAction(EFuzzleAction::Feed);
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Cream));
	EXPECT_EQ(CountParticles(HUD, ParticleHeart), 3);

	// Emptied so that the next count holds only the healing refusal's hearts: 4, not 3 + 4.
	HUD.Particles.Empty();
	HUD.Health = 100.f;
	HUD.DoAction(EFuzzleAction::Heal);
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Green));
	EXPECT_EQ(CountParticles(HUD, ParticleHeart), 4);

	HUD.Particles.Empty();
	HUD.Energy = 0.f;
	HUD.DoAction(EFuzzleAction::Play);
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Orange));
	// The tired refusal differs from the other two in giving no hearts, nor particles of another
	// type.
	EXPECT_TRUE(HUD.Particles.IsEmpty());
}

TEST_F(CareTest, EveryActionWakesASleepingPetEvenWhenRefused)
{
	// Sleep is left out because it wakes the pet along its own path, which SleepAndWake covers.
	// Count is in the list to show that waking and the flash do not depend on which action is
	// passed.
	const EFuzzleAction Actions[] = {EFuzzleAction::Feed, EFuzzleAction::Toilet, EFuzzleAction::Play,
		EFuzzleAction::Wash, EFuzzleAction::Heal, EFuzzleAction::Game, EFuzzleAction::Count};
	for (const EFuzzleAction Action : Actions)
	{
		// A pet still walking to bed counts as asleep, so both states have to be left.
		for (const EFuzzleState Asleep : {EFuzzleState::Sleeping, EFuzzleState::WalkToBed})
		{
			SCOPED_TRACE(testing::Message() << "action " << int32(Action) << " state " << int32(Asleep));
			HUD.State = Asleep;
			HUD.bLightsDimmed = true;
			// Full, rested enough to refuse nothing but feeding and healing.
			HUD.Hunger = 95.f;
			HUD.Health = 100.f;
			HUD.Energy = 50.f;
			HUD.DoAction(Action);
			EXPECT_FALSE(HUD.bLightsDimmed);
			EXPECT_NE(HUD.State, EFuzzleState::Sleeping);
			EXPECT_NE(HUD.State, EFuzzleState::WalkToBed);
			EXPECT_EQ(HUD.FlashAction, int32(Action));
		}
	}
}

TEST_F(CareTest, AnActionEndsAPressAndPutsAHeldPetDown)
{
	HUD.State = EFuzzleState::Held;
	HUD.FuzzleX = 0.3f;
	// Differs from FuzzleX on purpose: the check for 0.3 below then proves that the target was
	// pulled back to where the pet is, so that it does not set off for an old goal once put down.
	HUD.TargetX = 0.8f;
	HUD.bPressing = true;
	HUD.PressTime = 0.5f;
	HUD.DragVelocityX = 0.4f;
	HUD.DragVelocityY = 20.f;
	HUD.LiftHeight = 5.f;
	HUD.FallVelocity = -3.f;
	HUD.ThrowVelocityX = 0.2f;
	HUD.bFlying = true;
	HUD.Hunger = 99.f; // a refused feed still runs the common steps

	// The feed has to be refused here. An accepted one would set WalkToBowl and the bowl's
	// position, which would hide the Idle state and the target left by putting the pet down.
	HUD.DoAction(EFuzzleAction::Feed);

	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	EXPECT_EQ(HUD.TargetX, 0.3f);
	EXPECT_FALSE(HUD.bPressing);
	EXPECT_EQ(HUD.PressTime, 0.f);
	EXPECT_EQ(HUD.DragVelocityX, 0.f);
	EXPECT_EQ(HUD.DragVelocityY, 0.f);
	EXPECT_EQ(HUD.LiftHeight, 0.f);
	EXPECT_EQ(HUD.FallVelocity, 0.f);
	EXPECT_EQ(HUD.ThrowVelocityX, 0.f);
	EXPECT_FALSE(HUD.bFlying);
}

TEST_F(CareTest, RefusedFeedOrHealDuringPlayEndsThePlay)
{
	for (const EFuzzleAction Action : {EFuzzleAction::Feed, EFuzzleAction::Heal})
	{
		SCOPED_TRACE(int32(Action));
		StartPlaying();
		// 99 is above both the feeding limit of 94 and the healing limit of 96, so the same values
		// refuse either action.
		HUD.Hunger = 99.f;
		HUD.Health = 99.f;
		HUD.Silver = 50;
		HUD.DoAction(Action);
		EXPECT_FALSE(HUD.bToyActive);
		EXPECT_EQ(HUD.State, EFuzzleState::Idle);

		// No pounce on a toy that is not out.
		HUD.UpdateFuzzleState(0.1f);
		EXPECT_EQ(HUD.Silver, 50);
	}
}

TEST_F(CareTest, RefusedPlayLeavesAToyThatIsOut)
{
	StartPlaying();
	// Below the 12 that play needs. Unlike a refused feed or heal, a refused play must not end the
	// session that is already running.
	HUD.Energy = 10.f;
	HUD.DoAction(EFuzzleAction::Play);
	EXPECT_TRUE(HUD.bToyActive);
	EXPECT_EQ(HUD.State, EFuzzleState::Playing);
	EXPECT_EQ(HUD.ToyX, 0.42f);
}

TEST_F(CareTest, FeedSendsThePetToTheBowl)
{
	HUD.Hunger = 40.f;
	HUD.Particles.Empty();
	HUD.DoAction(EFuzzleAction::Feed);
	EXPECT_EQ(HUD.State, EFuzzleState::WalkToBowl);
	EXPECT_TRUE(HUD.bBowlFull);
	// The target is a standing place beside the bowl, not the bowl's own position. In portrait
	// below it is 0.475 for a bowl at 0.4, so 0.075 to the right.
	EXPECT_NEAR(HUD.TargetX, 0.495f, 1e-6);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Kitchen);
	EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, 0.36f);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!");
	EXPECT_FLOAT_EQ(HUD.BubbleTimer, 1.6f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "DINNER TIME! FILLING THE BOWL...");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Pink));

	// Portrait puts the bowl at 0.4.
	HUD.ScreenW = 720.0;
	HUD.ScreenH = 1280.0;
	// A second feed is accepted while the pet is still on its way: Hunger is still 40, because the
	// food counts only once it has been eaten.
	HUD.DoAction(EFuzzleAction::Feed);
	EXPECT_NEAR(HUD.TargetX, 0.475f, 1e-6);
}

TEST_F(CareTest, FeedFromStartToFinish)
{
	// The real frame: the fade takes the pet to the kitchen, it walks, eats and is rewarded.
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.Hunger = 40.f;
	HUD.DoAction(EFuzzleAction::Feed);
	int32 Ticks = 0;
	// The reward's status line marks the end of the meal. The limit of 100 ticks, 10 s of game
	// time, turns a pet that gets stuck into a failure instead of an endless loop.
	while (HUD.StatusText.ToUtf8() != "YUM! +36 HUNGER, +6 FUN, +8 SILVER" && Ticks < 100)
	{
		Harness.Tick(0.1f);
		++Ticks;
	}
	EXPECT_LT(Ticks, 100);
	EXPECT_EQ(HUD.Room, EFuzzleRoom::Kitchen);
	EXPECT_EQ(HUD.State, EFuzzleState::HappyJump);
	EXPECT_FALSE(HUD.bBowlFull);
	// The 50 silver at the start plus 8 for the meal.
	EXPECT_EQ(HUD.Silver, 58);
	// Hunger falls by at most 0.58 a second while the test runs. After 50 ticks, for example, that
	// is 2.9, so the value must be above 73.1 less a small rounding margin. It must also be below
	// 76, since some hunger is lost on the way.
	EXPECT_GT(HUD.Hunger, 40.f + 36.f - 0.58f * 0.1f * float(Ticks) - 1e-3f);
	EXPECT_LT(HUD.Hunger, 76.f);
}

TEST_F(CareTest, SleepAndWake)
{
	HUD.DoAction(EFuzzleAction::Sleep);
	EXPECT_EQ(HUD.State, EFuzzleState::WalkToBed);
	EXPECT_TRUE(HUD.bLightsDimmed);
	EXPECT_EQ(HUD.TargetX, 0.6f);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Bedroom);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "YAWN...");
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "LIGHTS DIMMED... TIME FOR A COZY NAP!");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Lavender));

	// The same action works as a switch: on a pet that sleeps, or is only walking to bed, it wakes
	// it instead of starting another nap.
	for (const EFuzzleState Asleep : {EFuzzleState::WalkToBed, EFuzzleState::Sleeping})
	{
		SCOPED_TRACE(int32(Asleep));
		HUD.State = Asleep;
		HUD.bLightsDimmed = true;
		// Without this, the second round would count the sparkles of both wake-ups.
		HUD.Particles.Empty();
		HUD.DoAction(EFuzzleAction::Sleep);
		EXPECT_EQ(HUD.State, EFuzzleState::HappyJump);
		EXPECT_FALSE(HUD.bLightsDimmed);
		EXPECT_FLOAT_EQ(HUD.ActionTimer, 0.6f);
		EXPECT_TRUE(HUD.bJumping);
		EXPECT_EQ(HUD.JumpHeight, 11.f);
		EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.5f);
		EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!");
		EXPECT_FLOAT_EQ(HUD.BubbleTimer, 1.8f);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "GOOD MORNING, SNOWBALL!");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
		EXPECT_EQ(CountParticles(HUD, ParticleSparkle), 5);
	}
}

TEST_F(CareTest, ToiletScoopsEveryRoomButSparklesOnlyHere)
{
	// The pet's room decides which mess sparkles; the one at 0.5 is the only one here. Cleaning
	// and rewards do not depend on the room.
	HUD.Room = EFuzzleRoom::Kitchen;
	AddMess(HUD, EFuzzleRoom::FrontRoom, 0.2f);
	AddMess(HUD, EFuzzleRoom::Kitchen, 0.5f);
	AddMess(HUD, EFuzzleRoom::Bathroom, 0.7f);
	HUD.Toilet = 40.f;

	HUD.DoAction(EFuzzleAction::Toilet);

	EXPECT_TRUE(HUD.Messes.IsEmpty());
	EXPECT_NEAR(HUD.Toilet, 76.f, 1e-5);
	// 50 to start with plus 6 for each of the three messes.
	EXPECT_EQ(HUD.Silver, 68);
	EXPECT_EQ(HUD.Xp, 30);
	EXPECT_EQ(CountParticles(HUD, ParticleSilverCoin), 4);
	// Must stop the test on failure, since the loop below would check nothing if there were no
	// sparkles.
	ASSERT_EQ(CountParticles(HUD, ParticleSparkle), 6);
	for (const FFuzzleParticle& P : HUD.Particles)
	{
		if (P.Type == ParticleSparkle)
		{
			// The allowed spread of 0.025 round 0.5 leaves out the messes at 0.2 and 0.7, so a
			// sparkle for another room's mess would fail here.
			EXPECT_NEAR(P.X, 0.5f, 0.025f + 1e-6f);
			EXPECT_TRUE(P.Color.Equals(FuzzleColors::LeafGreen));
		}
	}
	EXPECT_EQ(HUD.State, EFuzzleState::WalkToLitter);
	EXPECT_EQ(HUD.TargetX, 0.74f);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Bathroom);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SCOOPED MESSES! HEADING TO THE LITTER TRAY...");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::LeafGreen));
}

TEST_F(CareTest, ToiletCoinsPerMessCount)
{
	// The coins shown are not one per mess. They match 3 * messes / 2 rounded down: 1 gives 1, 2
	// gives 3 and 3 gives 4. The silver paid is exact all the same, 6 per mess.
	struct FCase
	{
		int32 Messes, Coins;
	} Cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Messes);
		// This also has to clear the particles, as the coin counts would otherwise add up from
		// case to case.
		HUD.ResetFuzzleState();
		// No mess lies in the pet's own room, so coins and silver are shown to come from messes
		// elsewhere too.
		HUD.Room = EFuzzleRoom::Garden;
		for (int32 I = 0; I < C.Messes; ++I)
		{
			AddMess(HUD, EFuzzleRoom::Bedroom, 0.3f);
		}
		HUD.Silver = 0;
		HUD.DoAction(EFuzzleAction::Toilet);
		EXPECT_EQ(CountParticles(HUD, ParticleSilverCoin), C.Coins);
		EXPECT_EQ(HUD.Silver, 6 * C.Messes);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), C.Messes > 0 ? "SCOOPED MESSES! HEADING TO THE LITTER TRAY..."
														 : "HEADING TO THE LITTER TRAY...");
	}
}

TEST_F(CareTest, ToiletLevelUpKeepsItsBubbleAndJump)
{
	AddMess(HUD, EFuzzleRoom::FrontRoom, 0.4f);
	// Close enough to the next level for the reward of a single mess to reach it. The toilet
	// action sets its status after that reward, but leaves the level-up's bubble and jump alone.
	HUD.Xp = 55;
	HUD.DoAction(EFuzzleAction::Toilet);
	EXPECT_EQ(HUD.Level, 2);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MROW!");
	EXPECT_TRUE(HUD.bJumping);
	EXPECT_EQ(HUD.JumpHeight, 15.f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SCOOPED MESSES! HEADING TO THE LITTER TRAY...");
}

TEST_F(CareTest, WashLastsLongerWhenItMustChangeRooms)
{
	// A wash takes 2.4 s. When the pet is not in the bathroom yet, the full fade of 0.36 s is
	// added, giving 2.76 s, so that the change of rooms does not eat into the wash. A fade already
	// running with 0.3 s left still adds 0.36, not 0.3.
	struct FCase
	{
		EFuzzleRoom Room;
		float RunningFade; // a fade toward the bathroom already under way
		float Seconds;
		bool bFade;
	} Cases[] = {
		{EFuzzleRoom::Bathroom, 0.f, 2.4f, false},
		{EFuzzleRoom::FrontRoom, 0.f, 2.76f, true},
		{EFuzzleRoom::Garden, 0.f, 2.76f, true},
		{EFuzzleRoom::Kitchen, 0.3f, 2.76f, true}, // not there yet
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(int32(C.Room));
		HUD.ResetFuzzleState();
		HUD.Room = C.Room;
		HUD.TargetRoom = C.RunningFade > 0.f ? EFuzzleRoom::Bathroom : C.Room;
		HUD.RoomFadeTimer = C.RunningFade;
		// Not zero beforehand, so that the check below shows the action clearing it.
		HUD.EmitTimer = 1.f;
		HUD.DoAction(EFuzzleAction::Wash);
		EXPECT_EQ(HUD.State, EFuzzleState::Washing);
		EXPECT_FLOAT_EQ(HUD.ActionTimer, C.Seconds);
		EXPECT_EQ(HUD.EmitTimer, 0.f);
		EXPECT_EQ(HUD.RoomFadeTimer > 0.f, C.bFade);
		EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Bathroom);
		EXPECT_EQ(CountParticles(HUD, ParticleBubble), 8);
		EXPECT_EQ(HUD.BubbleText.ToUtf8(), "PURR!");
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "SPLISH SPLASH! BUBBLE GROOMING TIME!");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Blue));
	}
}

TEST_F(CareTest, PlayTossesTheToyIntoTheOtherHalf)
{
	// A pet at 0.5 or beyond counts as being on the right and gets the toy on the left, between
	// 0.22 and 0.42; one at 0.3 gets it between 0.62 and 0.8. The sign of the velocity follows the
	// side, so the toy goes on moving away from the middle.
	struct FCase
	{
		float FuzzleX;
		int32 Draw;
		float ToyX, ToyVX;
	} Cases[] = {
		{0.5f, 0, 0.22f, -0.14f},
		{0.5f, RandMax15, 0.42f, -0.14f},
		{0.3f, 0, 0.62f, 0.14f},
		{0.3f, RandMax15, 0.8f, 0.14f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.FuzzleX << " draw " << C.Draw);
		HUD.ResetFuzzleState();
		HUD.FuzzleX = C.FuzzleX;
		// Both rooms are set together so that no change of rooms is pending, and a fade seen
		// afterwards could only come from the action.
		HUD.Room = HUD.TargetRoom = EFuzzleRoom::Bedroom;
		FScopedRandomScript Random({C.Draw});
		HUD.DoAction(EFuzzleAction::Play);
		// The position takes the only draw. Another one would shift the results of any scripted
		// sequence that includes a toss.
		EXPECT_EQ(Random.Draws(), 1);
		EXPECT_NEAR(HUD.ToyX, C.ToyX, 1e-6);
		EXPECT_EQ(HUD.ToyVelocityX, C.ToyVX);
		EXPECT_EQ(HUD.ToyHeight, 18.f);
		EXPECT_EQ(HUD.ToyVelocityZ, 26.f);
		EXPECT_TRUE(HUD.bToyActive);
		EXPECT_EQ(HUD.PlayTimer, 11.f);
		EXPECT_FLOAT_EQ(HUD.PounceCooldown, 0.35f);
		EXPECT_EQ(HUD.State, EFuzzleState::Playing);
		EXPECT_EQ(HUD.RoomFadeTimer, 0.f); // play stays in the room
		EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MROW!");
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "PLAY TIME! CLICK THE ROOM TO TOSS THE TOY!");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Coral));
	}
}

TEST_F(CareTest, HealStaysInTheRoom)
{
	HUD.Health = 50.f;
	// Not the bathroom or the kitchen, so a heal that asked for another room would show up as a
	// running fade.
	HUD.Room = HUD.TargetRoom = EFuzzleRoom::Garden;
	HUD.DoAction(EFuzzleAction::Heal);
	EXPECT_EQ(HUD.State, EFuzzleState::Healing);
	EXPECT_FLOAT_EQ(HUD.ActionTimer, 2.f);
	EXPECT_EQ(HUD.EmitTimer, 0.f);
	EXPECT_EQ(HUD.JumpHeight, 10.f);
	EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.5f);
	EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
	EXPECT_EQ(CountParticles(HUD, ParticleSparkle), 8);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "PURR!");
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "VITAMINS & CARE! FEELING BETTER ALREADY!");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::LeafGreen));
}

TEST_F(CareTest, RoomRequestRetargetsAFadeInItsFirstHalf)
{
	// A fade counts down from 0.36 and the room changes at 0.18. Before that the old room is still
	// on show, so the fade can take a new target and keep its time. From the middle on, a
	// different room needs a new fade. This is why 0.3 is kept but 0.18 goes back to 0.36.
	struct FCase
	{
		const char* Name;
		float Timer;
		EFuzzleRoom Request;
		EFuzzleRoom ExpectedTarget;
		float ExpectedTimer;
	} Cases[] = {
		{"no fade starts one", 0.f, EFuzzleRoom::Bedroom, EFuzzleRoom::Bedroom, 0.36f},
		{"first half keeps its timer", 0.3f, EFuzzleRoom::Bedroom, EFuzzleRoom::Bedroom, 0.3f},
		{"at the middle starts again", 0.18f, EFuzzleRoom::Bedroom, EFuzzleRoom::Bedroom, 0.36f},
		{"second half starts again", 0.1f, EFuzzleRoom::Bedroom, EFuzzleRoom::Bedroom, 0.36f},
		{"the room the fade heads for changes nothing", 0.1f, EFuzzleRoom::Kitchen, EFuzzleRoom::Kitchen, 0.1f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Room = EFuzzleRoom::FrontRoom;
		// A running fade needs a target other than the current room; with no fade the two must
		// agree.
		HUD.TargetRoom = C.Timer > 0.f ? EFuzzleRoom::Kitchen : EFuzzleRoom::FrontRoom;
		HUD.RoomFadeTimer = C.Timer;
		HUD.RequestRoom(C.Request);
		EXPECT_EQ(HUD.TargetRoom, C.ExpectedTarget);
		EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, C.ExpectedTimer);
	}
	// No fade and the current room: nothing.
	HUD.RoomFadeTimer = 0.f;
	HUD.TargetRoom = HUD.Room;
	HUD.RequestRoom(HUD.Room);
	EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
}

TEST_F(CareTest, TwoQuickRoomChangesMakeOneFade)
{
	// The first change sets the timer to 0.36. After one tick 0.26 is left, still above the
	// middle, so the second change only moves the target. After two ticks 0.16 is left, the
	// kitchen has been shown and a second fade starts.
	struct FCase
	{
		const char* Name;
		int32 TicksBetween;
		bool bSawKitchen;
		int32 Fades;
	} Cases[] = {
		{"0.1 s apart", 1, false, 1},
		{"0.2 s apart", 2, true, 2},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.ResetFuzzleState();
		HUD.Screen = EFuzzleScreen::Playing;
		int32 Fades = 0;
		bool bSawKitchen = false;
		float LastTimer = 0.f;
		auto Step = [&]() {
			Harness.Tick(0.1f);
			bSawKitchen = bSawKitchen || HUD.Room == EFuzzleRoom::Kitchen;
		};
		// A timer that has gone up means a new fade, as ticks only lower it and a new target
		// leaves it as it is. It must run after every step and every request, or LastTimer would
		// be too high to notice a restart such as 0.16 to 0.36.
		auto Count = [&]() {
			Fades += HUD.RoomFadeTimer > LastTimer ? 1 : 0;
			LastTimer = HUD.RoomFadeTimer;
		};
		HUD.ChangeRoom(+1);
		Count();
		for (int32 I = 0; I < C.TicksBetween; ++I)
		{
			Step();
			Count();
		}
		// Steps on from the target room, not from the one on show. After one tick the pet is still
		// in the front room, yet the result is the bedroom, two rooms along.
		HUD.ChangeRoom(+1);
		Count();
		// One second, well over a full fade, so the last change is finished before the checks.
		for (int32 I = 0; I < 10; ++I)
		{
			Step();
			Count();
		}
		EXPECT_EQ(HUD.Room, EFuzzleRoom::Bedroom);
		EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
		EXPECT_EQ(bSawKitchen, C.bSawKitchen);
		EXPECT_EQ(Fades, C.Fades);
	}
}

TEST_F(CareTest, RoomChangesWrapAround)
{
	// The extreme steps must wrap without overflowing. With five rooms, the largest int32 leaves a
	// remainder of 2, so Garden (4) goes to 6, which wraps to Kitchen (1). The smallest leaves -3,
	// the same as +2, so FrontRoom goes to Bedroom.
	struct FCase
	{
		EFuzzleRoom From;
		int32 Direction;
		EFuzzleRoom To;
	} Cases[] = {
		{EFuzzleRoom::FrontRoom, -1, EFuzzleRoom::Garden},
		{EFuzzleRoom::Garden, +1, EFuzzleRoom::FrontRoom},
		{EFuzzleRoom::Kitchen, +1, EFuzzleRoom::Bedroom},
		{EFuzzleRoom::Bedroom, -1, EFuzzleRoom::Kitchen},
		{EFuzzleRoom::FrontRoom, std::numeric_limits<int32>::min(), EFuzzleRoom::Bedroom},
		{EFuzzleRoom::Garden, std::numeric_limits<int32>::max(), EFuzzleRoom::Kitchen},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << int32(C.From) << " by " << C.Direction);
		HUD.Room = HUD.TargetRoom = C.From;
		HUD.RoomFadeTimer = 0.f;
		HUD.ChangeRoom(C.Direction);
		EXPECT_EQ(HUD.TargetRoom, C.To);
		EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, 0.36f);
		EXPECT_TRUE(HUD.StatusText.IsEmpty()); // an accepted change says nothing
	}
}

TEST_F(CareTest, RoomChangeRefusals)
{
	// A pet walking to bed is refused with the sleeping text, while other walks and care states
	// get the busy one. The hunt has its own text, because the player can stop it.
	struct FCase
	{
		EFuzzleState State;
		const char* Status;
		FLinearColor Color;
	} Cases[] = {
		{EFuzzleState::Sleeping, "SHH... SNOWBALL IS SLEEPING. WAKE THEM FIRST", FuzzleColors::Lavender},
		{EFuzzleState::WalkToBed, "SHH... SNOWBALL IS SLEEPING. WAKE THEM FIRST", FuzzleColors::Lavender},
		{EFuzzleState::WalkToBowl, "SNOWBALL IS BUSY! TRY AGAIN IN A MOMENT", FuzzleColors::Cream},
		{EFuzzleState::Eating, "SNOWBALL IS BUSY! TRY AGAIN IN A MOMENT", FuzzleColors::Cream},
		{EFuzzleState::WalkToLitter, "SNOWBALL IS BUSY! TRY AGAIN IN A MOMENT", FuzzleColors::Cream},
		{EFuzzleState::UsingToilet, "SNOWBALL IS BUSY! TRY AGAIN IN A MOMENT", FuzzleColors::Cream},
		{EFuzzleState::Washing, "SNOWBALL IS BUSY! TRY AGAIN IN A MOMENT", FuzzleColors::Cream},
		{EFuzzleState::Healing, "SNOWBALL IS BUSY! TRY AGAIN IN A MOMENT", FuzzleColors::Cream},
		{EFuzzleState::MiniGame, "FINISH THE HUNT FIRST (ESC STOPS IT)", FuzzleColors::Cream},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(int32(C.State));
		HUD.State = C.State;
		HUD.Room = HUD.TargetRoom = EFuzzleRoom::Kitchen;
		HUD.RoomFadeTimer = 0.f;
		// Set so that the check below shows the refusal coming before the step that ends a press.
		HUD.bPressing = true;
		HUD.ChangeRoom(+1);
		EXPECT_EQ(HUD.State, C.State);
		EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Kitchen);
		EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
		EXPECT_TRUE(HUD.bPressing); // nothing else happens
		EXPECT_EQ(HUD.StatusText.ToUtf8(), C.Status);
		EXPECT_TRUE(HUD.StatusColor.Equals(C.Color));
	}
}

TEST_F(CareTest, RoomChangeEndsPlayAndPutsAHeldPetDown)
{
	StartPlaying();
	HUD.ChangeRoom(+1);
	EXPECT_FALSE(HUD.bToyActive);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Kitchen);

	// Finishes the fade by hand. The second change then starts from a settled kitchen instead of
	// retargeting a fade that is still running.
	HUD.RoomFadeTimer = 0.f;
	HUD.Room = HUD.TargetRoom;
	HUD.State = EFuzzleState::Held;
	HUD.FuzzleX = 0.7f;
	HUD.bPressing = true;
	HUD.LiftHeight = 3.f;
	HUD.ChangeRoom(-1);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	EXPECT_EQ(HUD.TargetX, 0.7f);
	EXPECT_FALSE(HUD.bPressing);
	EXPECT_EQ(HUD.LiftHeight, 0.f);
	EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::FrontRoom);
}

TEST_F(CareTest, PettingCooldown)
{
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.Fun = 50.f;
	HUD.CuddleFuzzle();
	EXPECT_EQ(HUD.Silver, 52);
	EXPECT_NEAR(HUD.Fun, 60.f, 1e-5);
	EXPECT_EQ(HUD.Xp, 6);
	EXPECT_FLOAT_EQ(HUD.CuddleCooldown, 0.6f);

	Harness.Tick(0.1f, 5);
	// 0.1 of the 0.6 s is left, so the call gives neither silver nor experience.
	HUD.CuddleFuzzle(); // 0.5 s later: still cooling down
	EXPECT_EQ(HUD.Silver, 52);
	EXPECT_EQ(HUD.Xp, 6);

	// Two ticks rather than one: 0.7 s in all is clearly past the cooldown, whereas six steps of
	// 0.1 could leave a tiny rest through rounding.
	Harness.Tick(0.1f, 2);
	HUD.CuddleFuzzle();
	EXPECT_EQ(HUD.Silver, 54);
	EXPECT_EQ(HUD.Xp, 12);
}

TEST_F(CareTest, PettingASleepingPetOnlyGivesAHeartAndAWhisper)
{
	HUD.State = EFuzzleState::Sleeping;
	// Three calls with no time between them each give a heart, which shows that petting a sleeping
	// pet neither starts nor waits for the cooldown.
	for (int32 I = 0; I < 3; ++I)
	{
		HUD.CuddleFuzzle();
	}
	EXPECT_EQ(HUD.State, EFuzzleState::Sleeping);
	EXPECT_EQ(HUD.Silver, 50);
	EXPECT_EQ(HUD.Xp, 0);
	EXPECT_EQ(HUD.CuddleCooldown, 0.f);
	// Stops the test here if there are no particles, before the first one is read.
	ASSERT_EQ(HUD.Particles.Num(), 3);
	EXPECT_EQ(HUD.Particles[0].Type, ParticleHeart);
	EXPECT_EQ(HUD.Particles[0].Y, 14.f);
	EXPECT_EQ(HUD.Particles[0].VY, 12.f);
	EXPECT_FLOAT_EQ(HUD.Particles[0].Life, 1.1f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SHH... SNOWBALL SMILES IN THEIR SLEEP");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Lavender));
}

TEST_F(CareTest, PettingBubbleAndJump)
{
	// The draw picks one of three bubbles: 0 the first, 16384, about halfway, the second, and the
	// highest draw the third. Only an idle or wandering pet hops; an eating one gets the same
	// bubble and status but is not interrupted.
	struct FCase
	{
		const char* Name;
		EFuzzleState State;
		int32 Draw;
		const char* Bubble;
		EFuzzleState ExpectedState;
		bool bJump;
	} Cases[] = {
		{"idle, low draw", EFuzzleState::Idle, 0, "MEOW!", EFuzzleState::HappyJump, true},
		{"wander, middle draw", EFuzzleState::Wander, 16384, "PURR!", EFuzzleState::HappyJump, true},
		{"idle, top draw", EFuzzleState::Idle, RandMax15, "MROW!", EFuzzleState::HappyJump, true},
		{"eating keeps eating", EFuzzleState::Eating, 0, "MEOW!", EFuzzleState::Eating, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.State = C.State;
		// No time passes between the cases, so the cooldown of the previous one would block this
		// call.
		HUD.CuddleCooldown = 0.f;
		// Cleared because an earlier hop would still be marked, and the eating case expects none.
		HUD.bJumping = false;
		// Six draws for the coin, then the bubble's draw.
		FScopedRandomScript Random({0, 0, 0, 0, 0, 0, C.Draw, 0});
		HUD.CuddleFuzzle();
		EXPECT_EQ(HUD.BubbleText.ToUtf8(), C.Bubble);
		EXPECT_FLOAT_EQ(HUD.BubbleTimer, 1.9f);
		EXPECT_EQ(HUD.State, C.ExpectedState);
		EXPECT_EQ(HUD.bJumping, C.bJump);
		if (C.bJump)
		{
			EXPECT_FLOAT_EQ(HUD.ActionTimer, 1.2f);
			EXPECT_EQ(HUD.JumpHeight, 11.f);
		}
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "PURR! SNOWBALL LOVES PETS! +10 FUN, +2 SILVER");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Rose));
	}
}

TEST_F(CareTest, PettingLevelUpJumpStaysOnlyWhenThePetDoesNotHop)
{
	// 55 plus the 6 for a petting is 61, enough for level 2. The level-up's jump of 15 is set
	// first, and the hop of an idle pet then replaces it with 11.
	HUD.Xp = 55;
	HUD.State = EFuzzleState::Idle;
	HUD.CuddleFuzzle();
	EXPECT_EQ(HUD.Level, 2);
	EXPECT_EQ(HUD.JumpHeight, 11.f); // replaced by the happy jump

	HUD.Xp = 75;
	HUD.CuddleCooldown = 0.f;
	// An eating pet does not hop, so nothing overwrites the jump of the second level-up.
	HUD.State = EFuzzleState::Eating;
	HUD.CuddleFuzzle();
	EXPECT_EQ(HUD.Level, 3);
	EXPECT_EQ(HUD.JumpHeight, 15.f); // the level-up's stays
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "PURR! SNOWBALL LOVES PETS! +10 FUN, +2 SILVER");
}

TEST_F(CareTest, SanitizeNameTable)
{
	// The name is cut to twelve characters before the outer spaces are trimmed. Three leading
	// spaces therefore use up three places, and "   abcdefghijklmn" keeps nine letters. Characters
	// that are not allowed are dropped, not replaced, so the accented letter leaves just LAN.
	struct FCase
	{
		const char* Input;
		const char* Result;
	} Cases[] = {
		{"  snow ball!  ", "SNOW BALL!"},
		{"abcdefghijklmnop", "ABCDEFGHIJKL"},
		{"@#$%", ""},
		{"   abcdefghijklmn", "ABCDEFGHI"},
		{"\xC3\xA9lan", "LAN"},
		{"it's a-ok. why?", "IT'S A-OK. W"},
		{"r2-d2", "R2-D2"},
		{"", ""},
		{"   ", ""},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Input);
		EXPECT_EQ(SanitizeName(FString::FromUtf8(C.Input)).ToUtf8(), C.Result);
	}
}

TEST_F(CareTest, CommitRename)
{
	HUD.bRenaming = true;
	HUD.CommitRename(FString(u"@@"));
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "SNOWBALL");
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "A NAME NEEDS A LETTER OR NUMBER. STILL SNOWBALL!");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Orange));
	EXPECT_TRUE(HUD.bRenaming); // callers clear it

	// The same name in another letter case only hides the prompt, and does not save.
	HUD.StatusText = u"TYPE A NEW NAME - ENTER TO SAVE, ESC TO CANCEL";
	HUD.StatusTimer = 2.f;
	// The name is cleaned before it is compared, so the spaces and the small letters make no
	// difference.
	HUD.CommitRename(FString(u" snowBall "));
	EXPECT_EQ(HUD.StatusTimer, 0.f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "TYPE A NEW NAME - ENTER TO SAVE, ESC TO CANCEL");
	// Covers the rejected name above as well, since neither call may have written the file.
	EXPECT_FALSE(SaveFileExists());
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);

	// The cleaned name fills all twelve places; the space at the end is lost.
	HUD.CommitRename(FString(u"mr. whiskers "));
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "MR. WHISKERS");
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SAY HELLO TO MR. WHISKERS!");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
	EXPECT_EQ(CountParticles(HUD, ParticleHeart), 6);
	EXPECT_EQ(HUD.State, EFuzzleState::HappyJump);
	EXPECT_FLOAT_EQ(HUD.ActionTimer, 0.55f);
	EXPECT_EQ(HUD.JumpHeight, 11.f);
	EXPECT_FLOAT_EQ(HUD.JumpDuration, 0.5f);

	// A busy pet keeps its state.
	HUD.State = EFuzzleState::Eating;
	// The name changes even when the pet is busy; only the happy jump is left out.
	HUD.CommitRename(FString(u"tom"));
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "TOM");
	EXPECT_EQ(HUD.State, EFuzzleState::Eating);
}

TEST_F(CareTest, RenameKeys)
{
	// The result tells the caller whether the key was used up. While renaming, each key tried here
	// returns true, so that it does not also act on the game.
	EXPECT_FALSE(HUD.HandleRenameKey(EKeys::BackSpace)); // not renaming: the key goes on

	HUD.BeginRename();
	EXPECT_TRUE(HUD.bRenaming);
	EXPECT_EQ(HUD.RenameBuffer.ToUtf8(), "SNOWBALL");
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "TYPE A NEW NAME - ENTER TO SAVE, ESC TO CANCEL");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Cream));

	// Five of the eight letters go, which leaves SNO.
	for (int32 I = 0; I < 5; ++I)
	{
		EXPECT_TRUE(HUD.HandleRenameKey(EKeys::BackSpace));
	}
	EXPECT_EQ(HUD.RenameBuffer.ToUtf8(), "SNO");
	EXPECT_TRUE(HUD.HandleRenameKey(EKeys::F1)); // used, though it types nothing
	EXPECT_EQ(HUD.RenameBuffer.ToUtf8(), "SNO");

	EXPECT_TRUE(HUD.HandleRenameKey(EKeys::Enter));
	EXPECT_FALSE(HUD.bRenaming);
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "SNO");

	// Escape keeps the old name and hides the prompt.
	HUD.BeginRename();
	// Shortens the buffer to SN first, so that a name still reading SNO proves that Escape threw
	// the edit away.
	HUD.HandleRenameKey(EKeys::BackSpace);
	EXPECT_TRUE(HUD.HandleRenameKey(EKeys::Escape));
	EXPECT_FALSE(HUD.bRenaming);
	EXPECT_TRUE(HUD.RenameBuffer.IsEmpty());
	EXPECT_EQ(HUD.StatusTimer, 0.f);
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "SNO");

	// BackSpace on an empty buffer does nothing.
	HUD.BeginRename();
	// Emptied directly, because BeginRename fills the buffer with the current name.
	HUD.RenameBuffer = FString();
	EXPECT_TRUE(HUD.HandleRenameKey(EKeys::BackSpace));
	EXPECT_TRUE(HUD.RenameBuffer.IsEmpty());
}

TEST_F(CareTest, RenameTypingStopsAtTwelve)
{
	// A key that types nothing would make this test pass on nothing: it must type.
	ASSERT_EQ(KeyToChar(EKeys::A), u'A');
	ASSERT_EQ(KeyToChar(EKeys::B), u'B');
	HUD.BeginRename();
	// Eleven characters, so the next letter is the last that fits.
	HUD.RenameBuffer = FString(u"ABCDEFGHIJK");
	EXPECT_TRUE(HUD.HandleRenameKey(EKeys::A));
	EXPECT_EQ(HUD.RenameBuffer.ToUtf8(), "ABCDEFGHIJKA");
	// The key still counts as used, although the buffer does not change.
	EXPECT_TRUE(HUD.HandleRenameKey(EKeys::B)); // the 13th is ignored
	EXPECT_EQ(HUD.RenameBuffer.ToUtf8(), "ABCDEFGHIJKA");
}
