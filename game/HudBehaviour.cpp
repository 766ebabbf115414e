// How the pet moves and reacts: the state machine, walking, the jump arc, the flight of
// a thrown pet, room darkness, the ends of the care actions, animation and the toy.
// Reads the needs and levels (HudNeeds), the kind table's calls and animation rows, the
// day's Night and the size of the last drawn frame; care actions start in HudCare.
//
// [SECTION] Walking and prop positions
// [SECTION] The per-frame state machine
// [SECTION] Idle decision and play
// [SECTION] Ends of the timed care actions
// [SECTION] Animation
// [SECTION] Toy flight
// [SECTION] New-pet state and question phrase
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRandom.h"

namespace
{
constexpr float ArriveDistance = 0.008f; // width fraction within which a walk snaps to its target
constexpr float WalkMinX = 0.08f;        // walking keeps the pet inside these width fractions
constexpr float WalkMaxX = 0.92f;

// Where the props stand, fractions of the canvas width; the scene draws them there.
constexpr float BowlXLandscape = 0.42f;
constexpr float BowlXPortrait = 0.4f;
constexpr float BedXLandscape = 0.6f;
constexpr float BedXPortrait = 0.62f;
constexpr float LitterXLandscape = 0.74f;
constexpr float LitterXPortrait = 0.78f;

// Walking speeds, in width fractions per second.
constexpr float WanderSpeed = 0.14f;
constexpr float BowlSpeed = 0.22f;
constexpr float BedSpeed = 0.18f;
constexpr float LitterSpeed = 0.2f;
constexpr float HuntSpeed = 0.45f;
constexpr float ChaseSpeedInAir = 0.28f;
constexpr float ChaseSpeedOnFloor = 0.34f;

constexpr float DarknessEaseRate = 4.f; // fraction of the gap closed per second
constexpr float NightDarkness = 0.4f;   // room darkness at full night with the lights on

// A thrown pet.
constexpr float ThrowGravity = 145.f;         // pixel-scale units per second squared
constexpr float ThrowWallRestitution = 0.45f;
constexpr float HardLandingSpeed = -26.f;     // pixel-scale units per second; faster falls hop

// Timed states, in seconds.
constexpr float EatSeconds = 2.4f;
constexpr float ToiletSeconds = 2.1f;
constexpr float FirstZDelay = 0.4f;
constexpr float AfterActionJumpSeconds = 0.55f; // HappyJump after eating and washing

// Emission intervals, in seconds.
constexpr float CrumbInterval = 0.28f;
constexpr float ZInterval = 1.15f;
constexpr float LitterInterval = 0.24f;
constexpr float BubbleInterval = 0.16f;
constexpr float HealSparkleInterval = 0.18f;

// Play.
constexpr float PounceReach = 0.055f;     // width fraction
constexpr float PounceCooldownSeconds = 0.95f;
constexpr float PlayEndsBelowEnergy = 8.f;
constexpr float StepAwayFromTrayX = 0.66f;

// The toy.
constexpr float ToyGravity = 85.f;        // pixel-scale units per second squared
constexpr float ToyBounce = -0.58f;       // vertical speed kept (and reversed) by a bounce
constexpr float ToyMinBounceSpeed = 6.f;  // slower landings stop
constexpr float ToyFloorFriction = 0.28f; // horizontal speed kept after one second on the floor
constexpr float ToyMinX = 0.1f;           // width fractions
constexpr float ToyMaxX = 0.9f;
constexpr float ToyWallRestitution = 0.78f;
constexpr float ToySpinRate = 900.f;      // spin per width fraction travelled

constexpr float MiniGameStillDistance = 0.004f; // width fraction: the hunting pet shows idle this close

// One step of an emission timer: true when a particle is due. The timer is set back to
// the interval, not added to, so a long frame never bunches particles.
bool TickEmission(float& Timer, float Dt, float Interval)
{
	Timer -= Dt;
	if (Timer > 0.f)
	{
		return false;
	}
	Timer = Interval;
	return true;
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Walking and prop positions
// ---------------------------------------------------------------------------------

bool AFuzzleHUD::MoveToward(float Target, float Speed, float Dt)
{
	const float D = Target - FuzzleX;
	if (FMath::Abs(D) <= ArriveDistance)
	{
		FuzzleX = Target;
		return true;
	}
	bFacingRight = D > 0.f;
	const float Step = FMath::Min(Speed * Dt, FMath::Abs(D));
	FuzzleX = FMath::Clamp(FuzzleX + (D > 0.f ? Step : -Step), WalkMinX, WalkMaxX);
	return false;
}

float AFuzzleHUD::GetBedX() const
{
	return IsPortraitLayout() ? BedXPortrait : BedXLandscape;
}

float AFuzzleHUD::GetBowlX() const
{
	return IsPortraitLayout() ? BowlXPortrait : BowlXLandscape;
}

float AFuzzleHUD::GetLitterX() const
{
	return IsPortraitLayout() ? LitterXPortrait : LitterXLandscape;
}

// ---------------------------------------------------------------------------------
// [SECTION] The per-frame state machine
// ---------------------------------------------------------------------------------

void AFuzzleHUD::EnterState(EFuzzleState NewState)
{
	State = NewState;
	AnimFrame = 0;
	AnimTime = 0.f;
}

void AFuzzleHUD::UpdateFuzzleState(float Dt)
{
	// Room darkness eases toward the lights' target.
	const float DarknessTarget = bLightsDimmed ? 1.f : Night * NightDarkness;
	const float DarknessGap = DarknessTarget - Darkness;
	if (DarknessGap * DarknessGap >= 1.e-8f)
	{
		Darkness += FMath::Clamp(DarknessEaseRate * Dt, 0.f, 1.f) * DarknessGap;
	}
	else
	{
		Darkness = DarknessTarget;
	}

	// The jump arc never changes the state.
	if (bJumping)
	{
		JumpTime += Dt;
		const float P = FMath::Clamp(JumpTime / JumpDuration, 0.f, 1.f);
		JumpOffset = (1.f - P) * P * 4.f * JumpHeight;
		if (P >= 1.f)
		{
			bJumping = false;
			JumpOffset = 0.f;
		}
	}

	if (bFlying)
	{
		StepThrownFlight(Dt);
	}

	switch (State)
	{
	case EFuzzleState::Idle:
		if (!bFlying)
		{
			IdleTimer -= Dt;
			if (IdleTimer <= 0.f)
			{
				DecideIdle();
			}
		}
		break;
	case EFuzzleState::Wander:
		if (MoveToward(TargetX, WanderSpeed, Dt))
		{
			EnterState(EFuzzleState::Idle);
			IdleTimer = 3.f + 3.f * RandomFraction();
		}
		break;
	case EFuzzleState::WalkToBowl:
		if (MoveToward(TargetX, BowlSpeed, Dt))
		{
			EnterState(EFuzzleState::Eating);
			bFacingRight = false;
			ActionTimer = EatSeconds;
			EmitTimer = 0.f; // the first crumb comes on the first eating frame
		}
		break;
	case EFuzzleState::Eating:
		ActionTimer -= Dt;
		if (TickEmission(EmitTimer, Dt, CrumbInterval))
		{
			const float VY = 10.f + 8.f * RandomFraction();
			const float VX = -0.04f + 0.08f * RandomFraction();
			const float X = GetBowlX() - 0.015f + 0.03f * RandomFraction();
			AddParticle(ParticleCrumb, X, 8.f, VX, VY, 0.55f, FuzzleColors::Gold, 1.f);
		}
		if (ActionTimer <= 0.f)
		{
			FinishFeed();
		}
		break;
	case EFuzzleState::WalkToBed:
		if (MoveToward(TargetX, BedSpeed, Dt))
		{
			EnterState(EFuzzleState::Sleeping);
			EmitTimer = FirstZDelay;
			SleepStartEnergy = Energy;
		}
		break;
	case EFuzzleState::Sleeping:
		if (TickEmission(EmitTimer, Dt, ZInterval))
		{
			AddParticle(ParticleZ, GetBedX() + 0.025f, 13.f, 0.012f, 10.f, 2.f, FuzzleColors::Sky, 1.f);
		}
		break;
	case EFuzzleState::WalkToLitter:
		if (MoveToward(TargetX, LitterSpeed, Dt))
		{
			EnterState(EFuzzleState::UsingToilet);
			bFacingRight = true;
			ActionTimer = ToiletSeconds;
			EmitTimer = 0.f;
		}
		break;
	case EFuzzleState::UsingToilet:
		ActionTimer -= Dt;
		if (TickEmission(EmitTimer, Dt, LitterInterval))
		{
			const float VY = 10.f + 8.f * RandomFraction();
			const float VX = -0.05f + 0.1f * RandomFraction();
			const float X = GetLitterX() - 0.02f + 0.04f * RandomFraction();
			AddParticle(ParticleLitter, X, 8.f, VX, VY, 0.55f, FuzzleColors::Sand, 1.f);
		}
		if (ActionTimer <= 0.f)
		{
			FinishToilet();
		}
		break;
	case EFuzzleState::Playing:
		StepPlay(Dt);
		break;
	case EFuzzleState::Washing:
		ActionTimer -= Dt;
		if (TickEmission(EmitTimer, Dt, BubbleInterval))
		{
			const float VY = 10.f + 10.f * RandomFraction();
			const float VX = -0.03f + 0.06f * RandomFraction();
			const float Y = 6.f + 14.f * RandomFraction();
			const float X = FuzzleX - 0.04f + 0.08f * RandomFraction();
			AddParticle(ParticleBubble, X, Y, VX, VY, 1.f, FuzzleColors::White, 1.f);
		}
		if (ActionTimer <= 0.f)
		{
			FinishWash();
		}
		break;
	case EFuzzleState::Healing:
		ActionTimer -= Dt;
		if (TickEmission(EmitTimer, Dt, HealSparkleInterval))
		{
			const float VY = 12.f + 10.f * RandomFraction();
			const float VX = -0.02f + 0.04f * RandomFraction();
			const float Y = 6.f + 16.f * RandomFraction();
			const float X = FuzzleX - 0.04f + 0.08f * RandomFraction();
			AddParticle(ParticleSparkle, X, Y, VX, VY, 0.9f, FuzzleColors::LeafGreen, 1.f);
		}
		if (ActionTimer <= 0.f)
		{
			FinishHeal();
		}
		break;
	case EFuzzleState::HappyJump:
		// Stays until both the timer has run out and the pet has landed.
		ActionTimer -= Dt;
		if (ActionTimer <= 0.f && !bJumping)
		{
			EnterState(EFuzzleState::Idle);
		}
		break;
	case EFuzzleState::Held:
		break; // the drag moves the pet
	case EFuzzleState::MiniGame:
		// The hunt moves TargetX; arriving means nothing here.
		MoveToward(TargetX, HuntSpeed, Dt);
		break;
	}
}

void AFuzzleHUD::StepThrownFlight(float Dt)
{
	FallVelocity -= ThrowGravity * Dt;
	FuzzleX += ThrowVelocityX * Dt;
	LiftHeight += FallVelocity * Dt;

	if (FuzzleX < WalkMinX)
	{
		FuzzleX = WalkMinX;
		ThrowVelocityX = FMath::Abs(ThrowVelocityX) * ThrowWallRestitution;
	}
	else if (FuzzleX > WalkMaxX)
	{
		FuzzleX = WalkMaxX;
		ThrowVelocityX = -FMath::Abs(ThrowVelocityX) * ThrowWallRestitution;
	}

	if (LiftHeight <= 0.f)
	{
		const float LandingSpeed = FallVelocity;
		TargetX = FuzzleX;
		LiftHeight = 0.f;
		FallVelocity = 0.f;
		ThrowVelocityX = 0.f;
		bFlying = false;
		IdleTimer = 2.5f + 2.5f * RandomFraction();
		if (LandingSpeed < HardLandingSpeed)
		{
			StartJump(3.5f, 0.25f);
			SpawnParticles(ParticleSparkle, FuzzleX, 4.f, 4, FuzzleColors::Gold);
		}
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Idle decision and play
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DecideIdle()
{
	// The next decision's time is drawn before the target.
	IdleTimer = 3.2f + 3.3f * RandomFraction();
	const bool bPortrait = IsPortraitLayout();
	float Target;
	if (Hunger < 35.f && Room == EFuzzleRoom::Kitchen)
	{
		Target = bPortrait ? 0.48f : 0.5f;
	}
	else if (Toilet < 35.f && Room == EFuzzleRoom::Bathroom)
	{
		Target = GetLitterX() - 0.1f;
	}
	else if (Energy < 25.f && Room == EFuzzleRoom::Bedroom)
	{
		Target = GetBedX() - 0.1f;
	}
	else
	{
		Target = bPortrait ? 0.3f + 0.42f * RandomFraction() : 0.25f + 0.5f * RandomFraction();
	}
	TargetX = Target;
	if (FMath::Abs(Target - FuzzleX) > 0.05f)
	{
		EnterState(EFuzzleState::Wander);
	}
}

void AFuzzleHUD::StepPlay(float Dt)
{
	PlayTimer -= Dt;
	// The reach is measured before this frame's chase.
	const float Gap = FMath::Abs(ToyX - FuzzleX);
	PounceCooldown = FMath::Max(PounceCooldown - Dt, 0.f);
	MoveToward(ToyX, bJumping ? ChaseSpeedInAir : ChaseSpeedOnFloor, Dt);
	if (Gap < PounceReach && PounceCooldown <= 0.f)
	{
		Pounce();
	}
	if (PlayTimer <= 0.f || Energy < PlayEndsBelowEnergy)
	{
		bToyActive = false;
		EnterState(EFuzzleState::Idle);
		SetStatus(FString::Printf(u"GREAT PLAY SESSION! %s HAD A BLAST!", FuzzleName), FuzzleColors::Gold);
	}
}

void AFuzzleHUD::Pounce()
{
	// A level-up in AddXp keeps its status and jump; only its bubble gives way.
	PounceCooldown = PounceCooldownSeconds;
	StartJump(15.f, 0.52f);
	// The toy is knocked toward the middle of the room.
	const float Knock = 0.28f + 0.17f * RandomFraction();
	ToyVelocityX = FuzzleX < 0.5f ? Knock : -Knock;
	Silver = AddSaturating(Silver, 5);
	Fun = ClampNeed(Fun + 12.f);
	ToyVelocityZ = 24.f + 12.f * RandomFraction();
	Hunger = ClampNeed(Hunger - 1.5f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 1, FuzzleColors::White);
	AddXp(8);
	const bool bFirstCall = 2.f * RandomFraction() >= 1.f;
	ShowBubble(GetKindCall(bFirstCall ? 0 : 2), 1.3f);
	SpawnParticles(ParticleHeart, ToyX, ToyHeight + 10.f, 4, FuzzleColors::White);
}

// ---------------------------------------------------------------------------------
// [SECTION] Ends of the timed care actions
//
// Each end calls AddXp before its bubble and status, so a level-up's bubble and status
// are replaced while its coins and particles stay; whether its jump stays is per end.
// ---------------------------------------------------------------------------------

void AFuzzleHUD::FinishFeed()
{
	Silver = AddSaturating(Silver, 8);
	bBowlFull = false;
	Hunger = ClampNeed(Hunger + 36.f);
	Fun = ClampNeed(Fun + 6.f);
	Toilet = ClampNeed(Toilet - 6.f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 2, FuzzleColors::White);
	AddXp(15);
	ShowBubble(u"NOM!", 1.8f);
	SpawnParticles(ParticleHeart, FuzzleX, 22.f, 5, FuzzleColors::White);
	SetStatus(u"YUM! +36 HUNGER, +6 FUN, +8 SILVER", FuzzleColors::Green);
	// The animation frame runs on into the happy jump.
	State = EFuzzleState::HappyJump;
	ActionTimer = AfterActionJumpSeconds;
	StartJump(10.f, 0.48f); // replaces a level-up jump
}

void AFuzzleHUD::FinishToilet()
{
	Silver = AddSaturating(Silver, 10);
	bLitterDirty = false;
	Toilet = ClampNeed(Toilet + 46.f);
	Fun = ClampNeed(Fun + 5.f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 2, FuzzleColors::White);
	AddXp(15);
	ShowBubble(GetKindCall(1), 1.7f);
	SpawnParticles(ParticleSparkle, GetLitterX(), 12.f, 8, FuzzleColors::LeafGreen);
	SetStatus(u"FRESH & SCOOPED! +46 TOILET, +10 SILVER", FuzzleColors::LeafGreen);
	// The pet steps away from the tray; a level-up jump stays.
	TargetX = StepAwayFromTrayX;
	EnterState(EFuzzleState::Wander);
}

void AFuzzleHUD::FinishWash()
{
	Silver = AddSaturating(Silver, 8);
	Toilet = ClampNeed(Toilet + 32.f);
	Fun = ClampNeed(Fun + 14.f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 2, FuzzleColors::White);
	AddXp(12);
	ShowBubble(GetKindCall(1), 1.8f);
	SpawnParticles(ParticleSparkle, FuzzleX, 18.f, 8, FuzzleColors::Blue);
	SetStatus(u"SPARKLING CLEAN! +32 TOILET, +8 SILVER", FuzzleColors::Blue);
	// The animation frame runs on into the happy jump.
	State = EFuzzleState::HappyJump;
	ActionTimer = AfterActionJumpSeconds;
	StartJump(11.f, 0.5f); // replaces a level-up jump
}

void AFuzzleHUD::FinishHeal()
{
	Silver = AddSaturating(Silver, 8);
	Health = ClampNeed(Health + 48.f);
	Energy = ClampNeed(Energy + 10.f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 2, FuzzleColors::White);
	AddXp(15);
	ShowBubble(GetKindCall(0), 1.8f);
	SpawnParticles(ParticleHeart, FuzzleX, 22.f, 6, FuzzleColors::White);
	SetStatus(u"ALL BETTER! +48 HEALTH, +8 SILVER", FuzzleColors::Green);
	EnterState(EFuzzleState::Idle); // a level-up jump stays
}

// ---------------------------------------------------------------------------------
// [SECTION] Animation
// ---------------------------------------------------------------------------------

void AFuzzleHUD::UpdateAnimation(float Dt)
{
	uint8 Row = AnimIdle;
	if (State == EFuzzleState::Held)
	{
		Row = AnimHeld;
	}
	else if (bJumping || bFlying)
	{
		Row = AnimJump;
	}
	else
	{
		switch (State)
		{
		case EFuzzleState::Wander:
		case EFuzzleState::WalkToBowl:
		case EFuzzleState::WalkToBed:
		case EFuzzleState::WalkToLitter:
			Row = AnimWalk;
			break;
		case EFuzzleState::Eating:
			Row = AnimEat;
			break;
		case EFuzzleState::Sleeping:
			Row = AnimSleep;
			break;
		case EFuzzleState::Playing:
			Row = AnimRun;
			break;
		case EFuzzleState::Washing:
			Row = AnimWash;
			break;
		case EFuzzleState::Healing:
		case EFuzzleState::HappyJump:
			Row = AnimHeld;
			break;
		case EFuzzleState::MiniGame:
			Row = FMath::Abs(TargetX - FuzzleX) > MiniGameStillDistance ? AnimRun : AnimIdle;
			break;
		default:
			Row = AnimIdle;
			break;
		}
	}

	if (Row != AnimIndex)
	{
		AnimIndex = Row;
		AnimFrame = 0;
		AnimTime = 0.f;
	}

	const FFuzzleAnim& Anim = GetFuzzleKind(Kind).Anims[Row];
	const int32 Count = FMath::Max(int32(Anim.FrameCount), 1);
	int32 Frame;
	if (Row == AnimJump)
	{
		// Jump frames follow the jump's phase, not time.
		if (bFlying && !bJumping)
		{
			Frame = FMath::Min(Count / 2, Count - 1);
		}
		else
		{
			const float P = FMath::Clamp(JumpTime / FMath::Max(JumpDuration, 0.01f), 0.f, 0.999f);
			Frame = FMath::Min(FMath::FloorToInt(P * float(Count)), Count - 1);
		}
	}
	else
	{
		AnimTime += Dt;
		const float SecondsPerFrame = FMath::Max(Anim.SecondsPerFrame, 0.02f);
		while (AnimTime >= SecondsPerFrame)
		{
			AnimTime -= SecondsPerFrame;
			AnimFrame = (AnimFrame + 1) % Count;
		}
		Frame = FMath::Min(AnimFrame, Count - 1);
	}
	AnimFrame = FMath::Max(Frame, 0);
}

// ---------------------------------------------------------------------------------
// [SECTION] Toy flight
// ---------------------------------------------------------------------------------

void AFuzzleHUD::UpdateToy(float Dt)
{
	ToyVelocityZ -= ToyGravity * Dt;
	ToyX += ToyVelocityX * Dt;
	ToyHeight += ToyVelocityZ * Dt;
	ToySpin += ToyVelocityX * ToySpinRate * Dt;

	if (ToyHeight <= 0.f)
	{
		ToyHeight = 0.f;
		ToyVelocityZ = FMath::Abs(ToyVelocityZ) > ToyMinBounceSpeed ? ToyVelocityZ * ToyBounce : 0.f;
		ToyVelocityX *= FMath::Pow(ToyFloorFriction, Dt);
	}

	if (ToyX < ToyMinX)
	{
		ToyX = ToyMinX;
		ToyVelocityX = FMath::Abs(ToyVelocityX) * ToyWallRestitution;
	}
	else if (ToyX > ToyMaxX)
	{
		ToyX = ToyMaxX;
		ToyVelocityX = -FMath::Abs(ToyVelocityX) * ToyWallRestitution;
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] New-pet state and question phrase
// ---------------------------------------------------------------------------------

void AFuzzleHUD::ResetFuzzleState()
{
	// Only these; coins, kind and name, the idle, action, emission and petting timers,
	// the jump's shape, the toy's motion and timers and the animation row all stay.
	Hunger = FuzzleRules::NewPetHunger;
	Energy = FuzzleRules::NewPetEnergy;
	Toilet = FuzzleRules::NewPetToilet;
	Fun = FuzzleRules::NewPetFun;
	Health = FuzzleRules::NewPetHealth;
	Level = 1;
	Xp = 0;

	Messes.Empty();
	Particles.Empty();
	bBowlFull = false;
	bLitterDirty = false;
	bLightsDimmed = false;
	bToyActive = false;
	Darkness = 0.f;

	bHuntActive = false;
	HuntMice.Empty();
	HuntMouseRects.Empty();

	bJumping = false;
	JumpOffset = 0.f;
	DropHeldPet();

	State = EFuzzleState::Idle;
	FuzzleX = 0.5f;
	TargetX = 0.5f;
	bFacingRight = true;
	AnimFrame = 0;
	AnimTime = 0.f;
	FuzzleScale = 0.f; // snaps to the level's scale on the next frame

	BubbleTimer = 0.f;
	StatusTimer = 0.f;
	AccidentTimer = 0.f;

	Room = EFuzzleRoom::FrontRoom;
	TargetRoom = EFuzzleRoom::FrontRoom;
	RoomFadeTimer = 0.f;
}

FString AFuzzleHUD::MakeQuestionPhrase() const
{
	return GetKindCall(0).Replace(u"!", u"") + u"?";
}
