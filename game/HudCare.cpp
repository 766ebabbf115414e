// What the player does to the pet: the care actions as they start, petting, moving
// between rooms and renaming. The actions' per-frame behaviour and rewards are in
// HudBehaviour; this file reads the needs, the prop positions, the kind's calls and
// the input's KeyToChar, and hands HUNT to the mouse hunt.
//
// [SECTION] Room requests and room changes
// [SECTION] Care actions
// [SECTION] Petting
// [SECTION] Renaming
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"
#include "game/FuzzleRandom.h"

namespace
{
using FuzzleRules::RoomCount;
using FuzzleRules::RoomFadeMidpoint;
using FuzzleRules::RoomFadeSeconds;

constexpr float ButtonFlashSeconds = 0.18f;

// Refusal thresholds.
constexpr float FullHunger = 94.f;    // FEED refused at or above
constexpr float PlayMinEnergy = 12.f; // PLAY refused below
constexpr float GreatHealth = 96.f;   // HEAL refused at or above

constexpr float BowlApproachOffset = 0.075f; // width fraction to the right of the bowl

// PLAY: the toy is tossed into the other half of the room.
constexpr float PlaySeconds = 11.f;
constexpr float FirstPounceDelay = 0.35f;
constexpr float ToyStartHeight = 18.f;     // pixel-scale units
constexpr float ToyStartRollSpeed = 0.14f; // width fractions per second
constexpr float ToyStartRiseSpeed = 26.f;  // pixel-scale units per second

constexpr float WashSecondsInBathroom = 2.4f;
constexpr float WashSecondsElsewhere = 2.76f;
constexpr float HealSeconds = 2.f;
constexpr float GoodMorningJumpSeconds = 0.6f;

// Per mess scooped by TOILET.
constexpr float ScoopToiletPerMess = 12.f;
constexpr int32 ScoopSilverPerMess = 6;
constexpr int32 ScoopXpPerMess = 10;

constexpr float CuddleCooldownSeconds = 0.6f;
constexpr float PetHappyJumpSeconds = 1.2f;
constexpr float RenameHappyJumpSeconds = 0.55f;

using FuzzleRules::MaxNameLength;

bool IsNameChar(TCHAR C)
{
	return (C >= u'A' && C <= u'Z') || (C >= u'0' && C <= u'9') || C == u' ' || C == u'!' || C == u'\'' ||
		   C == u'-' || C == u'.' || C == u'?';
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Room requests and room changes
// ---------------------------------------------------------------------------------

void AFuzzleHUD::RequestRoom(EFuzzleRoom NewRoom)
{
	const EFuzzleRoom Current = RoomFadeTimer > 0.f ? TargetRoom : Room;
	if (NewRoom == Current)
	{
		return;
	}
	TargetRoom = NewRoom;
	// Its picture is decoded now, as the fade starts, not in the frame that first shows it
	// (which draws the whole new room already).
	GetRoomTexture(int32(NewRoom));
	// A fade still darkening simply heads for the new room; one already past its middle,
	// or none, starts again.
	if (!(RoomFadeTimer > RoomFadeMidpoint))
	{
		RoomFadeTimer = RoomFadeSeconds;
	}
}

void AFuzzleHUD::ChangeRoom(int32 Direction)
{
	switch (State)
	{
	case EFuzzleState::WalkToBed:
	case EFuzzleState::Sleeping:
		SetStatus(FString::Printf(u"SHH... %s IS SLEEPING. WAKE THEM FIRST", FuzzleName), FuzzleColors::Lavender);
		return;
	case EFuzzleState::WalkToBowl:
	case EFuzzleState::Eating:
	case EFuzzleState::WalkToLitter:
	case EFuzzleState::UsingToilet:
	case EFuzzleState::Washing:
	case EFuzzleState::Healing:
		SetStatus(FString::Printf(u"%s IS BUSY! TRY AGAIN IN A MOMENT", FuzzleName), FuzzleColors::Cream);
		return;
	case EFuzzleState::MiniGame:
		SetStatus(u"FINISH THE HUNT FIRST (ESC STOPS IT)", FuzzleColors::Cream);
		return;
	case EFuzzleState::Playing:
		PutToyAway();
		break;
	default:
		break;
	}

	const EFuzzleRoom Current = RoomFadeTimer > 0.f ? TargetRoom : Room;
	// Wide arithmetic, so no direction can overflow; the result is always 0..4.
	const int64 Next = ((int64(Current) + int64(Direction)) % RoomCount + RoomCount) % RoomCount;
	DropHeldPet();
	RequestRoom(EFuzzleRoom(Next));
}

// ---------------------------------------------------------------------------------
// [SECTION] Care actions
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DropHeldPet()
{
	bPressing = false;
	PressTime = 0.f;
	DragVelocityX = 0.f;
	DragVelocityY = 0.f;
	LiftHeight = 0.f;
	FallVelocity = 0.f;
	ThrowVelocityX = 0.f;
	bFlying = false; // a pet in the air is back on the floor
	if (State == EFuzzleState::Held)
	{
		TargetX = FuzzleX;
		State = EFuzzleState::Idle;
	}
}

void AFuzzleHUD::PutToyAway()
{
	bToyActive = false;
	// Without this a refused FEED or HEAL left the pet pouncing on a toy that is not out.
	if (State == EFuzzleState::Playing)
	{
		State = EFuzzleState::Idle;
	}
}

void AFuzzleHUD::DoAction(EFuzzleAction Action)
{
	// The common steps run for every action, even one that is then refused.
	DropHeldPet();
	FlashAction = int32(Action);
	FlashTimer = ButtonFlashSeconds;
	if (Action != EFuzzleAction::Sleep && (State == EFuzzleState::WalkToBed || State == EFuzzleState::Sleeping))
	{
		bLightsDimmed = false;
		State = EFuzzleState::Idle;
	}

	switch (Action)
	{
	case EFuzzleAction::Feed:
		StartFeed();
		break;
	case EFuzzleAction::Sleep:
		StartSleepOrWake();
		break;
	case EFuzzleAction::Toilet:
		StartToilet();
		break;
	case EFuzzleAction::Play:
		StartPlay();
		break;
	case EFuzzleAction::Wash:
		StartWash();
		break;
	case EFuzzleAction::Heal:
		StartHeal();
		break;
	case EFuzzleAction::Game:
		StartHunt(); // the hunt has its own precondition and messages
		break;
	default:
		break;
	}
}

void AFuzzleHUD::StartFeed()
{
	PutToyAway();
	if (Hunger >= FullHunger)
	{
		SetStatus(FString::Printf(u"%s IS ALREADY FULL!", FuzzleName), FuzzleColors::Cream);
		ShowBubble(u"?", 1.6f);
		SpawnParticles(ParticleHeart, FuzzleX, 22.f, 3, FuzzleColors::White);
		return;
	}
	RequestRoom(EFuzzleRoom::Kitchen);
	bBowlFull = true;
	TargetX = GetBowlX() + BowlApproachOffset;
	EnterState(EFuzzleState::WalkToBowl);
	ShowBubble(GetKindCall(0), 1.6f);
	SetStatus(u"DINNER TIME! FILLING THE BOWL...", FuzzleColors::Pink);
}

void AFuzzleHUD::StartSleepOrWake()
{
	PutToyAway();
	if (State == EFuzzleState::WalkToBed || State == EFuzzleState::Sleeping)
	{
		State = EFuzzleState::HappyJump;
		bLightsDimmed = false;
		ActionTimer = GoodMorningJumpSeconds;
		StartJump(11.f, 0.5f);
		ShowBubble(GetKindCall(0), 1.8f);
		SetStatus(FString::Printf(u"GOOD MORNING, %s!", FuzzleName), FuzzleColors::Gold);
		SpawnParticles(ParticleSparkle, FuzzleX, 20.f, 5, FuzzleColors::Gold);
		return;
	}
	RequestRoom(EFuzzleRoom::Bedroom);
	bLightsDimmed = true;
	TargetX = GetBedX();
	EnterState(EFuzzleState::WalkToBed);
	ShowBubble(u"YAWN...", 1.6f);
	SetStatus(u"LIGHTS DIMMED... TIME FOR A COZY NAP!", FuzzleColors::Lavender);
}

void AFuzzleHUD::StartToilet()
{
	const int32 MessCount = Messes.Num();
	PutToyAway();
	if (MessCount > 0)
	{
		// Sparkles only where the player can see them: over the messes of this room.
		for (const FFuzzleMess& Mess : Messes)
		{
			if (Mess.Room == Room)
			{
				SpawnParticles(ParticleSparkle, Mess.X, 6.f, 6, FuzzleColors::LeafGreen);
			}
		}
		Messes.Empty();
		Toilet = ClampNeed(Toilet + ScoopToiletPerMess * float(MessCount));
		Silver = AddSaturating(Silver, ScoopSilverPerMess * MessCount);
		SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, FMath::Max(FMath::Min(6 * MessCount / 4, 4), 1),
			FuzzleColors::White);
		// A level-up keeps its bubble and jump here; only its status is replaced below.
		AddXp(ScoopXpPerMess * MessCount);
	}
	DropHeldPet();
	RequestRoom(EFuzzleRoom::Bathroom);
	TargetX = GetLitterX();
	EnterState(EFuzzleState::WalkToLitter);
	SetStatus(MessCount > 0 ? FString(u"SCOOPED MESSES! HEADING TO THE LITTER TRAY...")
							: FString(u"HEADING TO THE LITTER TRAY..."),
		FuzzleColors::LeafGreen);
}

void AFuzzleHUD::StartPlay()
{
	if (Energy < PlayMinEnergy)
	{
		// A toy already out stays out.
		SetStatus(FString::Printf(u"%s IS TOO TIRED TO PLAY! TRY SLEEP.", FuzzleName), FuzzleColors::Orange);
		ShowBubble(u"?", 1.8f);
		return;
	}
	bToyActive = true;
	PlayTimer = PlaySeconds;
	PounceCooldown = FirstPounceDelay;
	ToyX = FuzzleX < 0.5f ? 0.62f + 0.18f * RandomFraction() : 0.22f + 0.2f * RandomFraction();
	ToyHeight = ToyStartHeight;
	// Rolling away from the pet.
	ToyVelocityX = ToyX > FuzzleX ? ToyStartRollSpeed : -ToyStartRollSpeed;
	ToyVelocityZ = ToyStartRiseSpeed;
	EnterState(EFuzzleState::Playing);
	ShowBubble(GetKindCall(2), 1.6f);
	SetStatus(u"PLAY TIME! CLICK THE ROOM TO TOSS THE TOY!", FuzzleColors::Coral);
}

void AFuzzleHUD::StartWash()
{
	PutToyAway();
	DropHeldPet();
	// The duration is chosen by the room the wash starts in, before any fade switches it.
	const bool bInBathroom = Room == EFuzzleRoom::Bathroom;
	RequestRoom(EFuzzleRoom::Bathroom);
	EnterState(EFuzzleState::Washing);
	ActionTimer = bInBathroom ? WashSecondsInBathroom : WashSecondsElsewhere;
	EmitTimer = 0.f;
	ShowBubble(GetKindCall(1), 1.6f);
	SpawnParticles(ParticleBubble, FuzzleX, 14.f, 8, FuzzleColors::White);
	SetStatus(u"SPLISH SPLASH! BUBBLE GROOMING TIME!", FuzzleColors::Blue);
}

void AFuzzleHUD::StartHeal()
{
	PutToyAway();
	if (Health >= GreatHealth)
	{
		SetStatus(FString::Printf(u"%s IS ALREADY FEELING GREAT!", FuzzleName), FuzzleColors::Green);
		ShowBubble(u"?", 1.6f);
		SpawnParticles(ParticleHeart, FuzzleX, 20.f, 4, FuzzleColors::White);
		return;
	}
	State = EFuzzleState::Healing;
	ActionTimer = HealSeconds;
	EmitTimer = 0.f;
	StartJump(10.f, 0.5f);
	ShowBubble(GetKindCall(1), 1.8f);
	SpawnParticles(ParticleSparkle, FuzzleX, 16.f, 8, FuzzleColors::LeafGreen);
	SetStatus(u"VITAMINS & CARE! FEELING BETTER ALREADY!", FuzzleColors::LeafGreen);
}

// ---------------------------------------------------------------------------------
// [SECTION] Petting
// ---------------------------------------------------------------------------------

void AFuzzleHUD::CuddleFuzzle()
{
	if (State == EFuzzleState::Sleeping)
	{
		// A sleeping pet sleeps on: a heart and a whisper, no reward and no cooldown.
		AddParticle(ParticleHeart, FuzzleX, 14.f, 0.f, 12.f, 1.1f, FuzzleColors::White, 1.f);
		SetStatus(FString::Printf(u"SHH... %s SMILES IN THEIR SLEEP", FuzzleName), FuzzleColors::Lavender);
		return;
	}
	if (CuddleCooldown > 0.f)
	{
		return;
	}
	Silver = AddSaturating(Silver, 2);
	CuddleCooldown = CuddleCooldownSeconds;
	Fun = ClampNeed(Fun + 10.f);
	SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 1, FuzzleColors::White);
	AddXp(6);
	ShowBubble(GetKindCall(FMath::Min(FMath::TruncToInt(3.f * RandomFraction()), 2)), 1.9f);
	SpawnParticles(ParticleHeart, FuzzleX, 22.f, 5, FuzzleColors::White);
	if (State == EFuzzleState::Idle || State == EFuzzleState::Wander)
	{
		State = EFuzzleState::HappyJump;
		ActionTimer = PetHappyJumpSeconds;
		StartJump(11.f, 0.5f);
	}
	SetStatus(FString::Printf(u"%s %s LOVES PETS! +10 FUN, +2 SILVER", GetKindCall(1), FuzzleName), FuzzleColors::Rose);
}

// ---------------------------------------------------------------------------------
// [SECTION] Renaming
// ---------------------------------------------------------------------------------

void AFuzzleHUD::BeginRename()
{
	bRenaming = true;
	RenameBuffer = FuzzleName;
	SetStatus(u"TYPE A NEW NAME - ENTER TO SAVE, ESC TO CANCEL", FuzzleColors::Cream);
}

bool AFuzzleHUD::HandleRenameKey(const FKey& Key)
{
	if (!bRenaming)
	{
		return false;
	}
	if (Key == EKeys::Enter)
	{
		bRenaming = false;
		CommitRename(RenameBuffer);
	}
	else if (Key == EKeys::Escape)
	{
		bRenaming = false;
		RenameBuffer = FString();
		StatusTimer = 0.f; // the prompt disappears
	}
	else if (Key == EKeys::BackSpace)
	{
		if (!RenameBuffer.IsEmpty())
		{
			RenameBuffer.RemoveFromEnd(1);
		}
	}
	else
	{
		const TCHAR C = KeyToChar(Key);
		if (C != 0 && RenameBuffer.Len() < MaxNameLength)
		{
			RenameBuffer.AppendChar(C);
		}
	}
	// While renaming every key belongs to the name.
	return true;
}

void AFuzzleHUD::CommitRename(const FString& Text)
{
	const FString NewName = SanitizeName(Text);
	if (NewName.IsEmpty())
	{
		SetStatus(FString::Printf(u"A NAME NEEDS A LETTER OR NUMBER. STILL %s!", FuzzleName), FuzzleColors::Orange);
		return;
	}
	if (NewName.Equals(FuzzleName, ESearchCase::IgnoreCase))
	{
		StatusTimer = 0.f; // nothing changed: just hide the prompt
		return;
	}
	FuzzleName = NewName;
	WriteSave();
	SetStatus(FString::Printf(u"SAY HELLO TO %s!", FuzzleName), FuzzleColors::Gold);
	SpawnParticles(ParticleHeart, FuzzleX, 22.f, 6, FuzzleColors::White);
	if (State == EFuzzleState::Idle || State == EFuzzleState::Wander)
	{
		State = EFuzzleState::HappyJump;
		ActionTimer = RenameHappyJumpSeconds;
		StartJump(11.f, 0.5f);
	}
}

FString SanitizeName(const FString& Text)
{
	const FString Upper = Text.ToUpper();
	FString Kept;
	for (int32 I = 0; I < Upper.Len() && Kept.Len() < MaxNameLength; ++I)
	{
		if (IsNameChar(Upper[I]))
		{
			Kept.AppendChar(Upper[I]);
		}
	}
	// Spaces count toward the twelve before they are trimmed.
	return Kept.TrimStartAndEnd();
}
