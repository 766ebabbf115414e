// The mouse hunt: a countdown, then thirty seconds of mice rising from five holes in the
// garden. This area owns the hunt fields of the HUD (bHuntActive ... HuntMouseRects) and
// writes the pet's needs, coins, jump and state at a catch and at the end. It asks the
// care area for the garden (RequestRoom) and reads the layout of the top bar and stat
// panel and the items atlas.
// DrawHuntMice and DrawHuntBanner draw; the only state they write is HuntMouseRects.
//
// [SECTION] Start and end
// [SECTION] Per-frame update
// [SECTION] Catching
// [SECTION] Drawing
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRandom.h"

namespace
{
constexpr float HoleXs[] = {0.26f, 0.47f, 0.60f, 0.73f, 0.93f}; // fractions of the canvas width

constexpr float MinEnergyToHunt = 15.f;
constexpr float CountdownSeconds = 1.8f;
constexpr float HuntSeconds = 30.f;
constexpr float FirstSpawnDelay = 0.2f;  // seconds after the countdown to the first attempt
constexpr float CaughtRestSeconds = 0.35f; // a hole stays empty this long after a catch
constexpr float GoldenChance = 0.12f;

constexpr int32 MousePoints = 1;
constexpr int32 GoldenPoints = 3;
constexpr int32 SilverPerPoint = 2;

constexpr float PounceGap = 0.035f;    // width fraction the pet stops short of the hole
constexpr float PounceMinX = 0.08f;
constexpr float PounceMaxX = 0.92f;
constexpr float PounceDuration = 0.45f; // seconds
constexpr float PounceHeight = 11.f;    // pixel-scale rows
constexpr float GoldenPounceHeight = 16.f;

constexpr int32 FunPerPoint = 4;
constexpr int32 MaxFunGain = 60;
constexpr float EnergyPerPoint = 0.6f;
constexpr float EnergyBaseCost = 3.f;
constexpr float MaxEnergyCost = 15.f;
constexpr float HuntHungerCost = 4.f;
constexpr int32 GoldBestMinimum = 5; // a new best this high pays one gold
constexpr int32 XpPerPoint = 2;

constexpr float RiseRate = 8.333334f; // per second: a mouse rises (and sinks) within 0.12 s
constexpr float MouseWidthRows = 9.f; // drawn mouse width in pixel-scale units
constexpr float MinHitSize = 48.f;    // canvas units, so small scales still catch a finger

constexpr FLinearColor HoleInnerColor(0.003f, 0.003f, 0.005f, 1.f);
constexpr FLinearColor GoldenMouseTint(1.f, 0.78f, 0.25f, 1.f);
constexpr float BannerBorder = 2.f; // canvas units
constexpr float BannerPadding = 14.f;

float Clamp01(float X)
{
	return FMath::Clamp(X, 0.f, 1.f);
}

bool IsShowing(const FFuzzleHuntMouse& Mouse)
{
	return Mouse.Life > 0.f && Mouse.Age < Mouse.Life;
}

bool IsBusy(const FFuzzleHuntMouse& Mouse)
{
	return IsShowing(Mouse) || Mouse.CaughtTimer > 0.f;
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Start and end
// ---------------------------------------------------------------------------------

// Starts a hunt in the garden, or refuses when the pet is too tired. Does nothing while
// a hunt runs.
void AFuzzleHUD::StartHunt()
{
	if (bHuntActive)
	{
		return;
	}
	if (Energy < MinEnergyToHunt)
	{
		SetStatus(FString::Printf(u"%s IS TOO TIRED TO HUNT! TRY SLEEP.", FuzzleName), FuzzleColors::Orange);
		return;
	}

	// Any press, hold or throw ends; a held pet is let go (its state is set below).
	DropHeldPet();

	RequestRoom(EFuzzleRoom::Garden);
	bLightsDimmed = false;
	bToyActive = false;

	bHuntActive = true;
	HuntCountdown = CountdownSeconds;
	HuntTimeLeft = HuntSeconds;
	HuntSpawnTimer = FirstSpawnDelay;
	HuntScore = 0;
	HuntMice.Reset();
	for (const float HoleX : HoleXs)
	{
		FFuzzleHuntMouse Hole;
		Hole.X = HoleX;
		HuntMice.Add(Hole);
	}
	// The hit rectangles come with the next draw; until then nothing can be caught.
	HuntMouseRects.Reset();

	TargetX = FuzzleX; // the pet stands still until its first pounce
	State = EFuzzleState::MiniGame;
	AnimFrame = 0;
	AnimTime = 0.f;
	StatusTimer = 0.f;
}

// Ends a running hunt and pays it out: fun, energy and hunger, a new best (with a gold
// coin from 5 on), the result message, hearts and experience, then the save. The silver
// was paid at each catch. Does nothing when no hunt runs.
void AFuzzleHUD::EndHunt()
{
	if (!bHuntActive)
	{
		return;
	}
	bHuntActive = false;
	HuntMice.Reset();
	HuntMouseRects.Reset();

	const int32 Caught = HuntScore;
	const int32 FunGain = FMath::Min(FunPerPoint * Caught, MaxFunGain);
	const int32 SilverGain = SilverPerPoint * Caught;
	Fun = ClampNeed(Fun + float(FunGain));
	Energy = ClampNeed(Energy - FMath::Min(EnergyPerPoint * float(Caught) + EnergyBaseCost, MaxEnergyCost));
	Hunger = ClampNeed(Hunger - HuntHungerCost);

	const bool bNewBest = Caught > HuntBest;
	if (bNewBest)
	{
		HuntBest = Caught;
	}

	State = EFuzzleState::HappyJump;
	ActionTimer = 0.6f;
	AnimFrame = 0;
	AnimTime = 0.f;
	bJumping = true;
	JumpTime = 0.f;
	JumpHeight = 14.f;
	JumpDuration = 0.55f;
	JumpOffset = 0.f;

	if (bNewBest && Caught >= GoldBestMinimum)
	{
		Gold = AddSaturating(Gold, 1);
		SpawnParticles(ParticleGoldCoin, FuzzleX, 24.f, 1, FuzzleColors::White);
		SetStatus(FString::Printf(u"NEW BEST: %d! +%d FUN +%d SILVER +1 GOLD", Caught, FunGain, SilverGain),
			FuzzleColors::Gold);
		SpawnParticles(ParticleSparkle, FuzzleX, 20.f, 10, FuzzleColors::Gold);
	}
	else if (bNewBest)
	{
		SetStatus(FString::Printf(u"NEW BEST: %d! +%d FUN +%d SILVER", Caught, FunGain, SilverGain), FuzzleColors::Gold);
		SpawnParticles(ParticleSparkle, FuzzleX, 20.f, 10, FuzzleColors::Gold);
	}
	else
	{
		SetStatus(FString::Printf(u"CAUGHT %d! +%d FUN +%d SILVER (BEST %d)", Caught, FunGain, SilverGain, HuntBest),
			FuzzleColors::Green);
	}

	if (Caught > 0)
	{
		SpawnParticles(ParticleHeart, FuzzleX, 22.f, 6, FuzzleColors::White);
		// A level-up in here sets its own message and jump, which replace the hunt's.
		AddXp(XpPerPoint * Caught);
	}
	WriteSave();
}

// ---------------------------------------------------------------------------------
// [SECTION] Per-frame update
// ---------------------------------------------------------------------------------

// One step of the hunt: the countdown, then the hunting clock, the mice and the spawns.
// The caller skips it while an overlay is open, so the hunt stands still there.
void AFuzzleHUD::UpdateHunt(float Dt)
{
	if (!bHuntActive)
	{
		return;
	}
	for (FFuzzleHuntMouse& Hole : HuntMice)
	{
		Hole.CaughtTimer = FMath::Max(Hole.CaughtTimer - Dt, 0.f);
	}

	// The update that uses the countdown up still returns; the clock starts on the next.
	if (HuntCountdown > 0.f)
	{
		HuntCountdown -= Dt;
		return;
	}

	// The hunt ends in the update that reaches 0, before the mice age.
	HuntTimeLeft -= Dt;
	if (!(HuntTimeLeft > 0.f))
	{
		EndHunt();
		return;
	}

	for (FFuzzleHuntMouse& Hole : HuntMice)
	{
		if (Hole.Life > 0.f)
		{
			Hole.Age += Dt;
			if (Hole.Age >= Hole.Life)
			{
				Hole.Age = 0.f;
				Hole.Life = 0.f;
			}
		}
	}

	HuntSpawnTimer -= Dt;
	if (HuntSpawnTimer > 0.f)
	{
		return;
	}

	// Spawn attempt. The draws come in this order and only as far as reached: the delay
	// always, the hole when one is free, the golden draw when a mouse comes out.
	const float T = HuntTimeLeft;
	const float DelayDraw = RandomFraction();
	HuntSpawnTimer = 0.4f + 0.012f * T + DelayDraw * (0.2f + 0.006f * T); // assigned, not added to the overshoot

	TArray<int32> FreeHoles;
	for (int32 I = 0; I < HuntMice.Num(); ++I)
	{
		if (!IsBusy(HuntMice[I]))
		{
			FreeHoles.Add(I);
		}
	}
	if (FreeHoles.Num() == 0)
	{
		return;
	}
	const int32 Pick = RandomIntInRange(0, FreeHoles.Num() - 1);
	FFuzzleHuntMouse& Hole = HuntMice[FreeHoles[Pick]];
	Hole.Age = 0.f;
	// 1.45 s when the hunting starts, 0.8 s at its end.
	Hole.Life = 1.45f - (0.65f - 0.021666668f * T);
	const float GoldenDraw = RandomFraction();
	Hole.bGolden = GoldenDraw < GoldenChance;
}

// ---------------------------------------------------------------------------------
// [SECTION] Catching
// ---------------------------------------------------------------------------------

// A press on the play screen while a hunt runs: catches at most one showing mouse under
// the point. Returns false when no hunt runs; otherwise true, so the press goes no
// further, whether or not it caught anything.
bool AFuzzleHUD::OnHuntClick(float X, float Y)
{
	if (!bHuntActive)
	{
		return false;
	}
	if (HuntCountdown > 0.f)
	{
		return true;
	}

	const int32 Count = FMath::Min(HuntMice.Num(), HuntMouseRects.Num());
	for (int32 I = 0; I < Count; ++I)
	{
		FFuzzleHuntMouse& Hole = HuntMice[I];
		if (!IsShowing(Hole) || !HuntMouseRects[I].Contains(X, Y))
		{
			continue;
		}

		const bool bGolden = Hole.bGolden;
		const int32 Points = bGolden ? GoldenPoints : MousePoints;
		HuntScore += Points;
		Silver = AddSaturating(Silver, SilverPerPoint * Points);
		SpawnParticles(ParticleSilverCoin, FuzzleX, 20.f, 1, FuzzleColors::White);

		Hole.Age = 0.f;
		Hole.Life = 0.f;
		Hole.CaughtTimer = CaughtRestSeconds;
		SpawnParticles(ParticleSparkle, Hole.X, 6.f, bGolden ? 10 : 6, bGolden ? FuzzleColors::Gold : FuzzleColors::White);

		// Pounce: run to just short of the hole on the pet's own side, with a jump.
		bFacingRight = FuzzleX < Hole.X;
		TargetX = FMath::Clamp(bFacingRight ? Hole.X - PounceGap : Hole.X + PounceGap, PounceMinX, PounceMaxX);
		bJumping = true;
		JumpTime = 0.f;
		JumpDuration = PounceDuration;
		JumpHeight = bGolden ? GoldenPounceHeight : PounceHeight;
		JumpOffset = 0.f;
		break;
	}
	return true;
}

// ---------------------------------------------------------------------------------
// [SECTION] Drawing
// ---------------------------------------------------------------------------------

// The holes along the floor and the mice in them. Rebuilds HuntMouseRects, one entry per
// hole (zero for a hole without a catchable mouse); writes nothing else.
void AFuzzleHUD::DrawHuntMice(float W, float H, int32 S, float F)
{
	HuntMouseRects.Reset();
	if (!bHuntActive)
	{
		return;
	}

	const float D = Darkness;
	const FLinearColor HoleColor(0.10224f - 0.07492f * D, 0.06480f - 0.04630f * D, 0.05127f - 0.03527f * D, 1.f);
	const float Sf = float(S);

	// The mouse sprite, when the atlas and its entry are there.
	const bool bHaveMouse = TexItems && ItemMouse >= 0 && ItemMouse < ItemSpriteCount &&
							TexItems->Blueprint_GetSizeX() > 0 && TexItems->Blueprint_GetSizeY() > 0;
	float SX = 0.f, SY = 0.f, SW = 1.f, SH = 1.f, TW = 1.f, TH = 1.f;
	if (bHaveMouse)
	{
		const FFuzzleItemSprite& Sprite = ItemSprites[ItemMouse];
		SX = float(Sprite.X);
		SY = float(Sprite.Y);
		SW = float(Sprite.W);
		SH = float(Sprite.H);
		TW = float(TexItems->Blueprint_GetSizeX());
		TH = float(TexItems->Blueprint_GetSizeY());
	}
	const float DW = FMath::Floor(MouseWidthRows * Sf + 0.5f);
	const float DH = FMath::Floor(SH * MouseWidthRows * Sf / SW + 0.5f);

	for (const FFuzzleHuntMouse& Hole : HuntMice)
	{
		const float CX = FMath::Floor(W * Hole.X);
		DrawRect(HoleColor, CX - 4.f * Sf, F - 8.f * Sf, 8.f * Sf, Sf);
		DrawRect(HoleColor, CX - 5.f * Sf, F - 7.f * Sf, 10.f * Sf, Sf);
		DrawRect(HoleColor, CX - 6.f * Sf, F - 6.f * Sf, 12.f * Sf, 7.f * Sf);
		DrawRect(HoleInnerColor, CX - 3.f * Sf, F - 7.f * Sf, 6.f * Sf, Sf);
		DrawRect(HoleInnerColor, CX - 4.f * Sf, F - 6.f * Sf, 8.f * Sf, Sf);
		DrawRect(HoleInnerColor, CX - 5.f * Sf, F - 5.f * Sf, 10.f * Sf, 6.f * Sf);

		FFuzzleRect Hit;
		if (bHaveMouse && IsShowing(Hole))
		{
			// Rises within its first 0.12 s, sinks within its last; the top of the sprite
			// shows, standing on the bottom line of the mound.
			const float Rise = Clamp01(Hole.Age * RiseRate);
			const float Sink = Clamp01((Hole.Life - Hole.Age) * RiseRate);
			const float VH = FMath::Floor(Rise * Sink * DH);
			if (VH > 0.f)
			{
				DrawTexture(TexItems.get(), FMath::Floor(CX - DW / 2.f), F + Sf - VH, DW, VH, SX / TW, SY / TH, SW / TW,
					(VH / DH) * SH / TH, Hole.bGolden ? GoldenMouseTint : FuzzleColors::White, BLEND_Translucent, 1.f,
					false, 0.f);
			}
			// Catchable also before it has risen a full row.
			const float RW = FMath::Max(DW + 6.f * Sf, MinHitSize);
			const float RH = FMath::Max(DH + 5.f * Sf, MinHitSize);
			Hit = FFuzzleRect{CX - RW / 2.f, F + 2.f * Sf - RH, RW, RH};
		}
		HuntMouseRects.Add(Hit);
	}
}

// The hunt's banner under the top bar, in place of the status line: the title (or the
// time, score and best), a time bar and the hint. Draws only; changes nothing.
void AFuzzleHUD::DrawHuntBanner(float W, float H, int32 S)
{
	if (!bHuntActive)
	{
		return;
	}
	const float Sf = float(S);
	const float TextScale = FMath::Clamp(FMath::Floor(0.34f * Sf), 1.f, 3.f);
	const float HintScale = FMath::Max(TextScale - 1.f, 1.f);
	const float BarHeight = FMath::Max(FMath::Floor(0.8f * Sf), 4.f);

	const bool bCountdown = HuntCountdown > 0.f;
	const FString Title = GetHuntBannerTitle();
	const FString Hint(u"ESC TO STOP EARLY");

	const float ContentW = FMath::Max(GetPixelTextWidth(Title, TextScale), GetPixelTextWidth(Hint, HintScale));
	const float PanelW = ContentW + 2.f * BannerPadding;
	const float PanelH = 7.f * TextScale + 7.f * HintScale + BarHeight + 2.f * BannerPadding;
	const float PanelX = FMath::Floor((W - PanelW) / 2.f);
	const float PanelY = FMath::Floor(FMath::Max(TopBarBottom, StatPanelBottom) + FMath::Max(1.2f * Sf, 6.f));
	DrawPanel(PanelX, PanelY, PanelW, PanelH, UiPanelFill, UiPink, BannerBorder);

	DrawPixelText(Title, W / 2.f, PanelY + 8.f, TextScale, bCountdown ? UiGold : UiCream, true, true);

	const float BarX = PanelX + BannerPadding;
	const float BarY = PanelY + BannerPadding + 7.f * TextScale;
	const float Fraction = bCountdown ? 1.f : Clamp01(HuntTimeLeft / HuntSeconds);
	const float Percent = 100.f * Fraction;
	const FLinearColor& FillColor = Percent >= 60.f ? UiGreen : (Percent >= 30.f ? UiOrange : UiRed);
	DrawRect(UiTrackFill, BarX, BarY, ContentW, BarHeight);
	const float FillW = FMath::Floor(ContentW * Fraction);
	if (FillW > 0.f)
	{
		DrawRect(FillColor, BarX, BarY, FillW, BarHeight);
	}

	DrawPixelText(Hint, W / 2.f, BarY + BarHeight + 6.f, HintScale, UiMuted, false, true);
}

FString AFuzzleHUD::GetHuntBannerTitle() const
{
	if (HuntCountdown > 0.f)
	{
		return FString(u"MOUSE HUNT! CLICK THE MICE BEFORE THEY HIDE");
	}
	// Taken up to the next whole second: while the hunt runs the time left is above 0,
	// so the banner never reads 0.
	return FString::Printf(u"TIME %d   CAUGHT %d   BEST %d", FMath::CeilToInt(HuntTimeLeft), HuntScore, HuntBest);
}
