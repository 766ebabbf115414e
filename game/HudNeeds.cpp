// The pet's body in real time: needs, health, sleep and waking, accidents and messes,
// time away, experience and levels, the day clock and the Unix clock. Reads the kind
// table (calls, display name) and the stage label of the stat panel; saves after time away.
//
// [SECTION] Small pet helpers (jump, bubble, calls, saturating adds)
// [SECTION] Needs and health per frame
// [SECTION] Time away
// [SECTION] Experience and levels
// [SECTION] Day clock and Unix clock
#include "game/FuzzleHUD.h"

#include "engine/DateTime.h"
#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"
#include "game/FuzzleRandom.h"

#include <limits>

namespace
{
// Needs, in points per second.
constexpr float HungerRateAwake = 0.58f;
constexpr float HungerRateAsleep = 0.145f;
constexpr float EnergyGainAsleep = 6.8f;
constexpr float EnergyRateAwake = 0.42f;
constexpr float EnergyRatePlaying = 1.17f;
constexpr float ToiletRatePerMess = 0.55f;
constexpr float ToiletRateAwake = 0.48f;
constexpr float ToiletRateAsleep = 0.12f;
constexpr float FunRateAwake = 0.52f;
constexpr float FunRateAsleep = 0.13f;

// Health, in points per second.
constexpr float HealthLossPerMess = 0.35f;
constexpr float HealthLossPerBadNeed = 0.75f;
constexpr float HealthGainAsleep = 1.4f;
constexpr float HealthGainAwake = 0.5f;
constexpr float HealthFloor = 5.f; // bad needs and messes never take health lower

// A need below these counts as bad for health.
constexpr float BadHungerBelow = 15.f;
constexpr float BadEnergyBelow = 12.f;
constexpr float BadToiletBelow = 15.f;
constexpr float BadFunBelow = 10.f;
// An awake pet heals only with every need at or above these.
constexpr float GoodHunger = 45.f;
constexpr float GoodEnergy = 35.f;
constexpr float GoodToilet = 45.f;
constexpr float GoodFun = 40.f;

using FuzzleRules::LitterDirtyBelow;
constexpr float AccidentToiletBelow = 20.f; // Toilet
constexpr float AccidentBuildUp = 12.f;     // seconds of build-up before an accident
constexpr float AccidentDecayRate = 0.5f;   // build-up seconds lost per second
constexpr float AccidentOffset = 0.04f;     // width fraction behind the pet
constexpr float MessMinX = 0.14f;           // width fractions
constexpr float MessMaxX = 0.74f;
constexpr int32 MaxMesses = 3;

constexpr int32 WakeSilver = 12;
constexpr int32 WakeXp = 15;
// Energy a sleep must have restored for the wake to pay (about half a second of sleep), so
// a pet sent to bed already rested wakes at once and unpaid: SLEEP is no coin tap.
constexpr float WakeRewardMinRest = 3.f;
constexpr float FullyRestedJumpSeconds = 0.65f; // HappyJump after waking

// Time away.
constexpr double AwayMinSeconds = 60.0;
constexpr double AwaySimulatedMaxSeconds = 43200.0; // at most 12 hours are simulated
constexpr double AwayShownMaxSeconds = 315360000.0; // the text counts up to ten years of 365 days
constexpr float AwayNeedStop = 10.f;                // time away takes a need no lower than this
constexpr float AwayHungerPerHour = 9.f;
constexpr float AwayToiletPerHour = 8.f;
constexpr float AwayFunPerHour = 7.f;
constexpr float AwayEnergyPerHour = 20.f;
constexpr float AwayLowNeed = 10.5f; // any need at or below this costs health
constexpr float AwayHealthPerHour = 2.f;
constexpr float AwayHealthMaxLoss = 25.f;
constexpr float AwayHealthStop = 25.f;
constexpr float AwayTwoMessesBelow = 15.f; // Toilet
constexpr float AwayOneMessBelow = 25.f;   // Toilet
constexpr float AwayMessMinX = 0.3f;       // width fractions
constexpr float AwayMessSpanX = 0.4f;

// Levels and rewards.
constexpr int32 MaxXpNeed = 200;
constexpr int32 MaxXpNeedFromLevel = 8;
constexpr int32 LevelUpSilver = 25;
constexpr int32 LevelUpGold = 2;
constexpr int32 GrowthGold = 7;
constexpr float LevelUpJumpHeight = 15.f;
constexpr float LevelUpJumpSeconds = 0.55f;

// The game day: one game hour is 75 s of play, every start begins at 08:00.
constexpr double SecondsPerGameHour = 75.0;
constexpr double StartHour = 8.0;
}

// ---------------------------------------------------------------------------------
// [SECTION] Small pet helpers (jump, bubble, calls, saturating adds)
// ---------------------------------------------------------------------------------

int32 AFuzzleHUD::AddSaturating(int32 A, int32 B)
{
	const int64 Sum = int64(A) + int64(B);
	return int32(FMath::Clamp(Sum, int64(std::numeric_limits<int32>::min()), int64(std::numeric_limits<int32>::max())));
}

void AFuzzleHUD::StartJump(float Height, float Duration)
{
	bJumping = true;
	JumpTime = 0.f;
	JumpHeight = Height;
	JumpDuration = Duration;
	JumpOffset = 0.f;
}

void AFuzzleHUD::ShowBubble(const FString& Text, float Seconds)
{
	BubbleText = Text;
	BubbleTimer = Seconds;
}

FString AFuzzleHUD::GetKindCall(int32 Index) const
{
	return FString(GetFuzzleKind(Kind).Calls[FMath::Clamp(Index, 0, 2)]);
}

// ---------------------------------------------------------------------------------
// [SECTION] Needs and health per frame
// ---------------------------------------------------------------------------------

void AFuzzleHUD::UpdateStats(float Dt)
{
	// The whole frame uses the rates of the state it started in, even when the pet wakes
	// up half-way through it.
	const EFuzzleState StateAtEntry = State;
	const bool bAsleep = StateAtEntry == EFuzzleState::Sleeping;
	const int32 MessCount = Messes.Num();

	Hunger = ClampNeed(Hunger - (bAsleep ? HungerRateAsleep : HungerRateAwake) * Dt);

	if (bAsleep)
	{
		Energy = ClampNeed(Energy + EnergyGainAsleep * Dt);
		if (Energy >= 100.f)
		{
			WakeFullyRested();
		}
	}
	else
	{
		Energy = ClampNeed(Energy - (StateAtEntry == EFuzzleState::Playing ? EnergyRatePlaying : EnergyRateAwake) * Dt);
	}

	Toilet = ClampNeed(Toilet - (ToiletRatePerMess * float(MessCount) + (bAsleep ? ToiletRateAsleep : ToiletRateAwake)) * Dt);
	if (Toilet < LitterDirtyBelow)
	{
		bLitterDirty = true;
	}

	if (!bAsleep && State != EFuzzleState::Held && Toilet < AccidentToiletBelow && MessCount < MaxMesses)
	{
		AccidentTimer += Dt;
		if (AccidentTimer >= AccidentBuildUp)
		{
			HaveAccident();
		}
	}
	else
	{
		AccidentTimer = FMath::Max(AccidentTimer - AccidentDecayRate * Dt, 0.f);
	}

	if (State != EFuzzleState::Playing && State != EFuzzleState::Held)
	{
		Fun = ClampNeed(Fun - (bAsleep ? FunRateAsleep : FunRateAwake) * Dt);
	}

	// Health follows the needs as they are after this frame's decay.
	const int32 MessesNow = Messes.Num();
	const int32 BadNeeds = int32(Hunger < BadHungerBelow) + int32(Energy < BadEnergyBelow) +
						   int32(Toilet < BadToiletBelow) + int32(Fun < BadFunBelow);
	if (BadNeeds > 0 || MessesNow > 0)
	{
		const float Loss = (HealthLossPerMess * float(MessesNow) + HealthLossPerBadNeed * float(BadNeeds)) * Dt;
		Health = FMath::Max(FMath::Min(Health - Loss, 100.f), HealthFloor);
	}
	else if (bAsleep)
	{
		Health = ClampNeed(Health + HealthGainAsleep * Dt);
	}
	else if (Hunger >= GoodHunger && Energy >= GoodEnergy && Toilet >= GoodToilet && Fun >= GoodFun)
	{
		Health = ClampNeed(Health + HealthGainAwake * Dt);
	}

	for (FFuzzleMess& Mess : Messes)
	{
		Mess.Age += Dt;
	}
}

void AFuzzleHUD::WakeFullyRested()
{
	// AddXp runs before the bubble and the status: a level-up here keeps its coins,
	// particles and jump, while its bubble and status give way to the greeting.
	const bool bPaid = Energy - SleepStartEnergy >= WakeRewardMinRest;
	if (bPaid)
	{
		Silver = AddSaturating(Silver, WakeSilver);
	}
	bLightsDimmed = false;
	State = EFuzzleState::HappyJump;
	ActionTimer = FullyRestedJumpSeconds;
	StartJump(13.f, 0.55f);
	if (bPaid)
	{
		SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 3, FuzzleColors::White);
		AddXp(WakeXp);
	}
	ShowBubble(GetKindCall(0), 2.f);
	SpawnParticles(ParticleSparkle, FuzzleX, 20.f, 8, FuzzleColors::Gold);
	SetStatus(bPaid ? FString::Printf(u"%s WOKE UP FULLY RESTED! +12 SILVER", FuzzleName)
					: FString::Printf(u"%s WOKE UP FULLY RESTED!", FuzzleName),
		FuzzleColors::Gold);
}

void AFuzzleHUD::HaveAccident()
{
	AccidentTimer = 0.f;
	FFuzzleMess Mess;
	// Behind the pet.
	Mess.X = FMath::Clamp(bFacingRight ? FuzzleX - AccidentOffset : FuzzleX + AccidentOffset, MessMinX, MessMaxX);
	Mess.Age = 0.f;
	Mess.Room = Room;
	Messes.Add(Mess);
	SetStatus(FString::Printf(u"UH OH! %s HAD AN ACCIDENT! CLICK IT OR USE TOILET", FuzzleName), FuzzleColors::Red);
}

// ---------------------------------------------------------------------------------
// [SECTION] Time away
// ---------------------------------------------------------------------------------

void AFuzzleHUD::ApplyAwayTime(double Seconds)
{
	// Written so that a gap that is not a number changes nothing.
	if (!(Seconds >= AwayMinSeconds))
	{
		return;
	}
	const float Hours = float(FMath::Min(Seconds, AwaySimulatedMaxSeconds) / 3600.0);

	// A need above the stop ends there; one already at or below it stays.
	Hunger = FMath::Max(Hunger - AwayHungerPerHour * Hours, FMath::Min(Hunger, AwayNeedStop));
	Toilet = FMath::Max(Toilet - AwayToiletPerHour * Hours, FMath::Min(Toilet, AwayNeedStop));
	Fun = FMath::Max(Fun - AwayFunPerHour * Hours, FMath::Min(Fun, AwayNeedStop));
	// The pet rests while alone, whatever it was doing.
	Energy = FMath::Min(Energy + AwayEnergyPerHour * Hours, 100.f);
	if (Hunger <= AwayLowNeed || Toilet <= AwayLowNeed || Fun <= AwayLowNeed)
	{
		Health = FMath::Max(Health - FMath::Min(AwayHealthPerHour * Hours, AwayHealthMaxLoss),
			FMath::Min(Health, AwayHealthStop));
	}

	const int32 NewMesses = Toilet < AwayTwoMessesBelow ? 2 : (Toilet < AwayOneMessBelow ? 1 : 0);
	for (int32 I = 0; I < NewMesses && Messes.Num() < MaxMesses; ++I)
	{
		FFuzzleMess Mess;
		Mess.X = AwayMessMinX + AwayMessSpanX * RandomFraction();
		Mess.Age = 0.f;
		// The garden has no floor to keep a mess on; it lands in the front room.
		Mess.Room = Room == EFuzzleRoom::Garden ? EFuzzleRoom::FrontRoom : Room;
		Messes.Add(Mess);
	}
	bLitterDirty = bLitterDirty || Toilet < LitterDirtyBelow;

	const int32 Minutes = int32(FMath::Min(Seconds, AwayShownMaxSeconds) / 60.0);
	FString AwayText;
	if (Minutes < 60)
	{
		AwayText = FString::Printf(u"%dM", Minutes);
	}
	else
	{
		const int32 WholeHours = Minutes / 60;
		AwayText = WholeHours < 24 ? FString::Printf(u"%dH %dM", WholeHours, Minutes - 60 * WholeHours)
								   : FString::Printf(u"%dD %dH", WholeHours / 24, WholeHours % 24);
	}
	SetStatus(FString::Printf(u"WELCOME BACK! AWAY %s - %s MISSED YOU", AwayText, FuzzleName), FuzzleColors::Gold);
	WriteSave();
}

// ---------------------------------------------------------------------------------
// [SECTION] Experience and levels
// ---------------------------------------------------------------------------------

EFuzzleGrowthStage AFuzzleHUD::GetGrowthStage(int32 ForLevel)
{
	if (ForLevel >= 8)
	{
		return EFuzzleGrowthStage::Royal;
	}
	if (ForLevel >= 5)
	{
		return EFuzzleGrowthStage::Adult;
	}
	if (ForLevel >= 3)
	{
		return EFuzzleGrowthStage::Junior;
	}
	return EFuzzleGrowthStage::Kitten;
}

int32 AFuzzleHUD::GetXpNeed(int32 ForLevel)
{
	// 20 L + 40 is only computed below the cap, so no level can overflow it; a level
	// below 1 (never stored) costs what level 1 does.
	if (ForLevel >= MaxXpNeedFromLevel)
	{
		return MaxXpNeed;
	}
	return 20 * FMath::Max(ForLevel, 1) + 40;
}

void AFuzzleHUD::AddXp(int32 Amount)
{
	Xp = AddSaturating(Xp, Amount);
	const FFuzzleKind& KindRow = GetFuzzleKind(Kind);
	// Each level-up sets its own messages; those of the last one stay.
	while (Xp >= GetXpNeed(Level))
	{
		Xp -= GetXpNeed(Level);
		const EFuzzleGrowthStage OldStage = GetGrowthStage(Level);
		Level = AddSaturating(Level, 1);
		AutosaveTimer = 0.f;
		Silver = AddSaturating(Silver, LevelUpSilver);
		SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 4, FuzzleColors::White);

		const bool bGrowth = GetGrowthStage(Level) != OldStage;
		if (!bGrowth)
		{
			Gold = AddSaturating(Gold, LevelUpGold);
			SpawnParticles(ParticleGoldCoin, FuzzleX, 24.f, 2, FuzzleColors::White);
			SetStatus(FString::Printf(u"LEVEL UP! %s IS LV.%d! +25 SILVER +2 GOLD", FuzzleName, Level),
				FuzzleColors::Gold);
			ShowBubble(GetKindCall(2), 2.2f);
		}
		else
		{
			Gold = AddSaturating(Gold, GrowthGold);
			SpawnParticles(ParticleGoldCoin, FuzzleX, 24.f, 5, FuzzleColors::White);
			SetStatus(FString::Printf(u"GROWTH! %s GREW INTO A %s %s! +25 SILVER +7 GOLD", FuzzleName, GetStageLabel(),
						  KindRow.DisplayName),
				FuzzleColors::Gold);
			ShowBubble(GetKindCall(2) + u"!", 2.8f);
		}
		SpawnParticles(ParticleSparkle, FuzzleX, 20.f, bGrowth ? 14 : 10, FuzzleColors::Gold);
		SpawnParticles(ParticleHeart, FuzzleX, bGrowth ? 24.f : 22.f, bGrowth ? 8 : 6, FuzzleColors::White);
		if (State != EFuzzleState::Sleeping)
		{
			StartJump(LevelUpJumpHeight, LevelUpJumpSeconds);
		}
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Day clock and Unix clock
// ---------------------------------------------------------------------------------

void AFuzzleHUD::UpdateDayClock()
{
	Hour = FMath::Fmod(Clock / SecondsPerGameHour + StartHour, 24.0);
	// Dusk ramps over 17:00-19:00, dawn over 05:00-07:00.
	double K;
	if (Hour >= 12.0)
	{
		K = FMath::Clamp((Hour - 17.0) * 0.5, 0.0, 1.0);
		Night = float(K);
	}
	else
	{
		K = FMath::Clamp((Hour - 5.0) * 0.5, 0.0, 1.0);
		Night = float(1.0 - K);
	}
	Twilight = float(1.0 - FMath::Abs(2.0 * K - 1.0));
}

double GetUnixNow()
{
	return double(FDateTime::UtcNow().GetTicks() - FDateTime(1970, 1, 1).GetTicks()) * 1.e-7;
}
