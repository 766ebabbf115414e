// The play scene, back to front: the room image or the garden of the hour, the props and
// messes and the toy, the pet (shadow, frame, tub, crown, then its bubble or need icon
// from the stat-panel area), and the particles.
//
// Drawing only: besides the lazy room, garden and atlas slots it writes nothing but the
// hit rectangles of what it drew (BowlRect, BedRect, LitterRect, MessRects with
// MessRectIndices, FuzzleHitRect), which the pointer actions and tooltips test next frame.
// Props are drawn before the pet because the pet lies in the bed and sits on the tray
// rectangles written moments before.
//
// [SECTION] Tints and sizes
// [SECTION] Background and the garden's frame of the hour
// [SECTION] Props, messes and the toy
// [SECTION] The pet
// [SECTION] Particles
#include "game/FuzzleHUD.h"

namespace
{
constexpr FLinearColor BackgroundFill(0.01033f, 0.006049f, 0.005182f, 1.f);
constexpr FLinearColor SickGreen(0.84f, 0.96f, 0.8f, 1.f);
constexpr float SickHealth = 45.f; // below this an awake pet is drawn sick green

constexpr int32 GardenFrameCount = 30;

constexpr float FoodBagOffsetX = 0.13f; // width fraction left of the bowl

// Prop sizes (longer side) in pixel-scale units.
constexpr float FoodBagSize = 15.f;
constexpr float BowlSize = 13.f;
constexpr float BedSize = 27.f; // times the pet's size factor, at least 1
constexpr float TraySize = 20.f;
constexpr float ToySize = 9.f;
constexpr float TubSize = 25.f; // times the pet's drawn size
constexpr float PropHitMargin = 2.f; // pixel-scale units added around bowl, tray and messes

constexpr float TrayMarkScale = 0.55f;  // dirty-litter marks, of a floor mess's size
constexpr float TrayLitterLine = 0.55f; // litter surface, fraction of the tray height

// How deep a sleeping pet lies in its bed, fraction of the bed's height above its bottom.
constexpr float SinkInDen = 0.06f;     // igloo and cave: the pet lies at the entrance
constexpr float SinkInHammock = 0.42f;
constexpr float SinkInBed = 0.3f;

constexpr float HeldWobble = 0.7f;    // pixel-scale units
constexpr float HeldWobbleRate = 9.f; // radians per second
constexpr float CrownScale = 0.72f;   // of the pet's drawn size per crown pixel
constexpr float CrownShift = 0.08f;   // of the pet's width, towards where it faces

constexpr float MinParticleLife = 0.01f; // seconds; a lifeless particle fades against this

FLinearColor LerpToward(const FLinearColor& Target, float T)
{
	return FLinearColor(1.f - (1.f - Target.R) * T, 1.f - (1.f - Target.G) * T, 1.f - (1.f - Target.B) * T, 1.f);
}

FFuzzleRect Grow(const FFuzzleRect& R, float By)
{
	if (R.IsEmpty())
	{
		return FFuzzleRect();
	}
	return FFuzzleRect{R.X - By, R.Y - By, R.W + 2.f * By, R.H + 2.f * By};
}

float Smoothstep(float F)
{
	return F >= 1.f ? 1.f : F * F * (3.f - 2.f * F);
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Tints and sizes
// ---------------------------------------------------------------------------------

// White dimmed toward a cool blue as the lights go down.
static FLinearColor RoomTint(float Darkness)
{
	return LerpToward(FLinearColor(0.36f, 0.4f, 0.62f, 1.f), Darkness);
}

// The pet's own tint: by night in the garden, by the room light indoors.
static FLinearColor PetTint(EFuzzleRoom Room, float Darkness, float Night)
{
	if (Room == EFuzzleRoom::Garden)
	{
		return LerpToward(FLinearColor(0.58f, 0.62f, 0.86f, 1.f), 0.7f * Night);
	}
	return LerpToward(FLinearColor(0.66f, 0.7f, 0.9f, 1.f), Darkness);
}

// The eased size of the pet, or before any easing the target of its level.
static float SizeFactor(float FuzzleScale, int32 Level)
{
	if (FuzzleScale > 0.f)
	{
		return FuzzleScale;
	}
	return AFuzzleHUD::GetStageScale(Level);
}

// ---------------------------------------------------------------------------------
// [SECTION] Background and the garden's frame of the hour
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawRoomBackground(float W, float H, int32 S, float F)
{
	DrawRect(BackgroundFill, 0.f, 0.f, W, H);
	if (Room == EFuzzleRoom::Garden)
	{
		// The garden frames carry their own light: no tint.
		int32 A = 0;
		int32 B = 0;
		float Blend = 0.f;
		GetGardenFrame(A, B, Blend);
		DrawCoverImage(GetGardenTexture(A), W, H, FLinearColor::White);
		if (Blend > 0.001f && B != A)
		{
			DrawCoverImage(GetGardenTexture(B), W, H, FLinearColor(1.f, 1.f, 1.f, Blend));
		}
		return;
	}
	DrawCoverImage(GetRoomTexture(int32(Room)), W, H, RoomTint(Darkness));
}

void AFuzzleHUD::GetGardenFrame(int32& OutA, int32& OutB, float& OutBlend) const
{
	const double Hours = FMath::Fmod(FMath::Fmod(Hour, 24.0) + 24.0, 24.0);
	// The thirty frames spread unevenly over the day; the dusk and dawn runs cross-fade
	// all the time, the others hold and blend only at the end of their step.
	double P = 0.0;
	bool bFade = false;
	if (Hours >= 7.0 && Hours < 17.0)
	{
		P = (Hours - 7.0) * 0.6;
	}
	else if (Hours >= 17.0 && Hours < 19.0)
	{
		P = (Hours - 17.0) * 3.0 + 6.0;
		bFade = true;
	}
	else if (Hours >= 19.0)
	{
		P = Hours - 19.0 + 12.0;
	}
	else if (Hours < 5.0)
	{
		P = Hours + 17.0;
	}
	else
	{
		P = (Hours - 5.0) * 4.0 + 22.0;
		bFade = true;
	}

	const double Step = FMath::Floor(P);
	const int32 A = ((int32(Step) % GardenFrameCount) + GardenFrameCount) % GardenFrameCount;
	const float Fraction = FMath::Clamp(float(P - Step), 0.f, 1.f);
	OutA = A;
	OutB = (A + 1) % GardenFrameCount;
	if (bFade)
	{
		OutBlend = Smoothstep(Fraction);
		return;
	}
	// The night hours hold longer.
	const float Hold = (A >= 12 && A <= 21) ? 0.92f : 0.85f;
	if (Fraction < Hold)
	{
		OutBlend = 0.f;
	}
	else
	{
		OutBlend = Smoothstep((Fraction - Hold) / (1.f - Hold));
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Props, messes and the toy
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawRoomProps(float W, float H, int32 S, float F)
{
	const float Sf = float(S);
	const float Base = F + Sf;
	const FLinearColor C = Room == EFuzzleRoom::Garden ? FLinearColor::White : RoomTint(Darkness);
	BedRect = FFuzzleRect();
	BowlRect = FFuzzleRect();
	LitterRect = FFuzzleRect();

	if (Room == EFuzzleRoom::Kitchen)
	{
		const float BowlX = GetBowlX();
		DrawItem(ItemFoodBag, W * (BowlX - FoodBagOffsetX), Base + 0.5f * Sf, FoodBagSize * Sf, C, 0.f);
		const FFuzzleRect Bowl =
			DrawItem(bBowlFull ? ItemBowlFull : ItemBowlEmpty, W * BowlX, Base + 1.5f * Sf, BowlSize * Sf, C, 0.f);
		BowlRect = Grow(Bowl, PropHitMargin * Sf);
	}
	else if (Room == EFuzzleRoom::Bedroom)
	{
		const float BedX = GetBedX();
		const float Size = FMath::Max(SizeFactor(FuzzleScale, Level), 1.f) * BedSize * Sf;
		BedRect = DrawItem(ItemBed, W * BedX, Base + 2.f * Sf, Size, C, 0.f);
	}
	else if (Room == EFuzzleRoom::Bathroom)
	{
		const float TrayX = GetLitterX();
		const FFuzzleRect Tray = DrawItem(ItemLitterTray, W * TrayX, Base + 2.f * Sf, TraySize * Sf, C, 0.f);
		if (bLitterDirty && TexPoop && !Tray.IsEmpty())
		{
			const float MarkW = float(TexPoop->Blueprint_GetSizeX()) * Sf * TrayMarkScale;
			const float MarkH = float(TexPoop->Blueprint_GetSizeY()) * Sf * TrayMarkScale;
			const float Ground = Tray.Y + TrayLitterLine * Tray.H;
			DrawTexture(TexPoop.get(), FMath::Floor(Tray.X + 0.32f * Tray.W - MarkW / 2.f), FMath::Floor(Ground - MarkH),
				MarkW, MarkH, 0.f, 0.f, 1.f, 1.f, C);
			DrawTexture(TexPoop.get(), FMath::Floor(Tray.X + 0.64f * Tray.W - MarkW / 2.f),
				FMath::Floor(Ground - 0.8f * MarkH), MarkW, MarkH, 0.f, 0.f, 1.f, 1.f, C);
		}
		LitterRect = Grow(Tray, PropHitMargin * Sf);
	}

	MessRects.Empty();
	MessRectIndices.Empty();
	if (TexPoop)
	{
		const float MessW = float(TexPoop->Blueprint_GetSizeX()) * Sf;
		const float MessH = float(TexPoop->Blueprint_GetSizeY()) * Sf;
		for (int32 I = 0; I < Messes.Num(); ++I)
		{
			if (Messes[I].Room != Room)
			{
				continue;
			}
			const float Left = FMath::Floor(W * Messes[I].X - MessW / 2.f);
			const float Top = Base + Sf - MessH;
			DrawTexture(TexPoop.get(), Left, Top, MessW, MessH, 0.f, 0.f, 1.f, 1.f, C);
			MessRects.Add(FFuzzleRect{Left - PropHitMargin * Sf, Top - PropHitMargin * Sf,
				MessW + 2.f * PropHitMargin * Sf, MessH + 2.f * PropHitMargin * Sf});
			MessRectIndices.Add(I);
		}
	}

	if (bToyActive)
	{
		if (TexShadow)
		{
			// The shadow stays on the floor and shrinks and fades as the toy flies up.
			const float Q = FMath::Clamp(1.f - ToyHeight / 45.f, 0.35f, 1.f);
			const float ShadowW = ToySize * Sf * Q;
			DrawTexture(TexShadow.get(), W * ToyX - ShadowW / 2.f, Base - 0.15f * ShadowW, ShadowW, 0.3f * ShadowW, 0.f,
				0.f, 1.f, 1.f, FLinearColor(1.f, 1.f, 1.f, 0.5f * Q));
		}
		DrawItem(ItemToy, W * ToyX, Base + 0.5f * Sf - Sf * ToyHeight, ToySize * Sf, C, ToySpin);
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] The pet
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawFuzzleScene(float W, float H, int32 S, float F)
{
	const float Sf = float(S);
	const float Base = F + Sf;
	const FFuzzleKind& KindRow = GetFuzzleKind(Kind);
	const FFuzzleAnim& Anim = KindRow.Anims[FMath::Min<int32>(AnimIndex, AnimRowCount - 1)];
	const int32 FrameIndex =
		Anim.FirstFrame + FMath::Clamp(AnimFrame, 0, FMath::Max<int32>(Anim.FrameCount, 1) - 1);

	const float Size = SizeFactor(FuzzleScale, Level) * Sf;
	const float CentreX = FMath::Floor(W * FuzzleX);
	const bool bSleeping = State == EFuzzleState::Sleeping;

	float Ground = Base;
	if (bSleeping && BedRect.H > 0.f)
	{
		const FString Bed(KindRow.BedItem);
		float Sink = SinkInBed;
		if (Bed.Equals(u"Igloo") || Bed.Equals(u"Cave"))
		{
			Sink = SinkInDen;
		}
		else if (Bed.Equals(u"Hammock"))
		{
			Sink = SinkInHammock;
		}
		Ground = BedRect.Y + (1.f - Sink) * BedRect.H;
	}
	else if (State == EFuzzleState::UsingToilet && LitterRect.H > 0.f)
	{
		Ground = LitterRect.Y + 0.5f * LitterRect.H;
	}

	const float Wobble =
		State == EFuzzleState::Held ? HeldWobble * float(FMath::Sin(double(HeldWobbleRate) * Clock)) : 0.f;
	const float Lift = FMath::Max(LiftHeight + JumpOffset + Wobble, 0.f);
	const float Feet = Ground - Lift * Sf;

	if (TexShadow && !bSleeping)
	{
		// On the ground line, shrinking and fading as the pet rises.
		const float Q = FMath::Clamp(1.f - Lift / 70.f, 0.28f, 1.f);
		const float ShadowW = 17.f * Size * Q;
		const float ShadowH = 0.24f * ShadowW;
		DrawTexture(TexShadow.get(), CentreX - ShadowW / 2.f, Ground - 0.55f * ShadowH, ShadowW, ShadowH, 0.f, 0.f, 1.f,
			1.f, FLinearColor(1.f, 1.f, 1.f, 0.5f * Q));
	}

	const FLinearColor PetColour =
		(Health < SickHealth && !bSleeping) ? SickGreen : PetTint(Room, Darkness, Night);
	FuzzleHitRect = DrawFuzzleFrame(Kind, FrameIndex, CentreX, Feet, Size, !bFacingRight, PetColour);

	if (State == EFuzzleState::Washing)
	{
		// Over the pet, so it sits in the tub.
		DrawItem(ItemFuzzleTub, CentreX, Ground + 2.f * Sf, TubSize * Size, RoomTint(Darkness), 0.f);
	}

	float HeadLine = FuzzleHitRect.Y;
	if (GetGrowthStage(Level) == EFuzzleGrowthStage::Royal && TexCrown && !bSleeping && FuzzleHitRect.W > 0.f)
	{
		const float CrownW = float(TexCrown->Blueprint_GetSizeX()) * Size * CrownScale;
		const float CrownH = float(TexCrown->Blueprint_GetSizeY()) * Size * CrownScale;
		const float Shift = (bFacingRight ? CrownShift : -CrownShift) * FuzzleHitRect.W;
		const float Left = FMath::Floor(CentreX + Shift - CrownW / 2.f);
		const float Top = FMath::Floor(FuzzleHitRect.Y - 0.6f * CrownH);
		DrawTexture(TexCrown.get(), Left, Top, CrownW, CrownH, 0.f, 0.f, 1.f, 1.f, PetColour);
		HeadLine = Top;
	}

	if (BubbleTimer > 0.f && !BubbleText.IsEmpty())
	{
		DrawSpeechBubble(CentreX, HeadLine, S);
	}
	else
	{
		DrawNeedIcon(CentreX, HeadLine, S);
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Particles
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawParticles(float W, float H, int32 S, float F)
{
	const float Sf = float(S);
	for (const FFuzzleParticle& P : Particles)
	{
		if (P.Type > ParticleGoldCoin)
		{
			continue;
		}
		const float Alpha = FMath::Clamp(1.f - P.Age / FMath::Max(P.Life, MinParticleLife), 0.f, 1.f) * P.Color.A;
		const FLinearColor Colour(P.Color.R, P.Color.G, P.Color.B, Alpha);
		// Heights are measured from the floor top, one pixel-scale unit above where the pet stands.
		const float PX = W * P.X;
		const float PY = F - Sf * P.Y;

		if (P.Type == ParticleZ)
		{
			const float Scale = FMath::Max(FMath::Floor(Sf * 0.42f * P.Size + 0.5f), 1.f);
			DrawPixelText(u"Z", PX, PY, Scale, Colour, true, true);
			continue;
		}
		if (P.Type == ParticleCrumb || P.Type == ParticleLitter)
		{
			const float Side = FMath::Max(0.65f * Sf, 2.f);
			DrawRect(Colour, PX - Side / 2.f, PY - Side / 2.f, Side, Side);
			continue;
		}

		const UTexture2D* Texture = nullptr;
		float K = 0.f;
		switch (P.Type)
		{
		case ParticleHeart:
			Texture = TexHeart.get();
			K = 0.65f;
			break;
		case ParticleSparkle:
			Texture = TexSparkle.get();
			K = 0.7f;
			break;
		case ParticleBubble:
			Texture = TexBubble.get();
			K = 0.75f;
			break;
		case ParticleSilverCoin:
			Texture = TexSilverCoin.get();
			K = 0.45f;
			break;
		case ParticleGoldCoin:
			Texture = TexGoldCoin.get();
			K = 0.5f;
			break;
		default:
			break;
		}
		if (!Texture)
		{
			continue;
		}
		const float DrawW = float(Texture->Blueprint_GetSizeX()) * Sf * K * P.Size;
		const float DrawH = float(Texture->Blueprint_GetSizeY()) * Sf * K * P.Size;
		DrawTexture(Texture, PX - DrawW / 2.f, PY - DrawH / 2.f, DrawW, DrawH, 0.f, 0.f, 1.f, 1.f, Colour);
	}
}
