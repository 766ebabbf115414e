// The title screen and the widgets every menu screen shares: the animated background,
// the menu button and the confirmation dialog (new game here, release on the slots
// screen), plus the menu screens' unit scale and text fitting.
//
// Drawing only: the state written here is what the menus hand to the input, namely the
// title buttons (MainMenuButtons), the dialog buttons, LastMenuPointer, the title
// highlight taken by a moving pointer (MenuIndex), the dialog choice under a resting
// pointer (DialogChoice), and the title frames loaded on first use (MenuFrames). It reads
// the pet, the slots and the textures of the assets area.
//
// [SECTION] Menu scales and shared helpers
// [SECTION] Background and logo
// [SECTION] Button and dialog
// [SECTION] Title screen
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

#include <cmath>

namespace
{
// Menu scales: the single-precision values nearest 1/220 and 1/260, multiplied.
constexpr float MenuScalePerWidth = 0.0045454544f;
constexpr float MenuScalePerHeight = 0.0038461538f;
constexpr float MinMenuScale = 2.f;
constexpr float MaxMenuScale = 6.f;

constexpr float MinAnimSecondsPerFrame = 0.05f;

// Background: seven steps of 0.14 s, 0.98 s per cycle.
constexpr float BackgroundStepsPerSecond = 7.142857f;
constexpr float BackgroundSteps = 7.f;
constexpr int32 FirstAloneStep = 4;   // steps 4..6 show their frame alone
constexpr int32 UnderFrameOffset = 7; // steps 0..3 fade in over frames 7..10
constexpr float FadeSteps = 4.f;
constexpr float MinFadeAlpha = 0.001f;

// Logo.
constexpr float LogoTopPerHeight = 0.05f;
constexpr float LogoHeightPerWidth = 0.6330972f;
constexpr float LogoHeightPerHeight = 0.5f;
constexpr float LogoAspect = 1.4215827f; // width over height
constexpr float LogoBobRate = 1.6f;       // radians per second
constexpr float LogoBobPerHeight = 0.006f;
constexpr float ShineOffset = 1.5f;      // seconds; the first sweep starts at 3.0 s
constexpr float ShinePeriod = 4.5f;      // seconds
constexpr float ShineDuration = 1.1f;    // seconds
constexpr int32 ShineStrips = 24;
constexpr float ShineBandPerWidth = 0.07f;
constexpr float ShineSlantPerWidth = 0.22f;
constexpr float ShineTopStripLean = 0.9791667f; // 1 - 1/48: the strips' centres lean to the right going up
constexpr float SparkleUnitPerLogoHeight = 0.009090909f; // 1/110
constexpr int32 SparkleCount = 8;
constexpr float SparklePhaseStep = 1.31f; // radians between sparkles
constexpr float SparkleRate = 1.7f;       // radians per second
constexpr float SparkleMinShow = 0.05f;
constexpr float SparklePoints[SparkleCount][2] = {{0.06f, 0.20f}, {0.93f, 0.12f}, {0.30f, 0.05f}, {0.64f, 0.03f},
	{0.98f, 0.52f}, {0.03f, 0.60f}, {0.82f, 0.94f}, {0.17f, 0.96f}};

// Buttons.
constexpr float HeartPulseRate = 6.f; // radians per second
constexpr float HeartPulseDepth = 0.08f;

// Title pet.
constexpr float TitlePetFootPerHeight = 0.95f;
constexpr float TitlePetSizePerHeight = 0.0062962966f;
constexpr float ShadowWidthUnits = 17.f; // soft shadow width in pet size units
constexpr float ShadowHeightPerWidth = 0.24f;
constexpr float ShadowLiftPerWidth = 0.13f;

constexpr float PointerMoveSlack = 0.5f; // canvas units a pointer must move to count as moved

constexpr FLinearColor MenuBackgroundFill(0.006f, 0.005f, 0.016f, 1.f);
constexpr FLinearColor ButtonShadow(0.f, 0.f, 0.f, 0.35f);
constexpr FLinearColor LitButtonFill(0.254f, 0.093f, 0.042f, 1.f);
constexpr FLinearColor LitButtonStrip(0.456f, 0.188f, 0.084f, 0.9f);
constexpr FLinearColor PlainButtonFill(0.147f, 0.056f, 0.027f, 1.f);
constexpr float DisabledButtonAlpha = 0.8f;
constexpr FLinearColor PlainButtonBorder(0.024f, 0.009f, 0.005f, 1.f);
constexpr FLinearColor PlainButtonStrip(0.254f, 0.102f, 0.048f, 0.9f);
constexpr FLinearColor TitlePetTint(0.8f, 0.82f, 0.95f, 1.f);
constexpr FLinearColor TitlePetShadowTint(1.f, 1.f, 1.f, 0.6f);
constexpr FLinearColor CardPetShadowTint(1.f, 1.f, 1.f, 0.55f);
constexpr float CardAnimOffset = 0.37f; // seconds between neighbouring cards' animations
constexpr double MenuAnimWrapSeconds = 86400.0;
constexpr FLinearColor SparkleTint(1.f, 0.96f, 0.82f, 1.f);

const TCHAR* const TitleLabels[4] = {u"PLAY", u"NEW GAME", u"OPTIONS", u"EXIT"};

FString MenuFramePath(int32 Frame)
{
	return FString::Printf(u"Menu/Menu_%02d.png", Frame);
}

// A pet on a menu card: a thirtieth of its room's height at most, never below this.
constexpr float CardPetSizePerRoom = 0.03333333f;
constexpr float MinCardPetSize = 0.5f;

// Edge width of a menu button at a scale: its border, top strip and shadow offset.
float GetMenuButtonEdge(float Scale)
{
	return FMath::Max(FMath::Floor(0.75f * Scale), 2.f);
}

// The title's logo and button column. On a canvas too low for both, the column (with its
// shadows) is lifted to end ColumnMarginPerHeight above the bottom edge, and the logo
// shrinks to end as far above the column; everywhere else the logo keeps its height and
// the column sits in the spare height under it.
constexpr float ColumnMarginPerHeight = 0.025f; // between logo and column, and column and bottom edge
constexpr float ButtonShadowDrop = 1.5f;        // edge widths a button's shadow hangs below it

struct FTitleLayout
{
	float LogoTop = 0.f;
	float LogoH = 0.f;
	float ButtonW = 0.f;
	float ButtonH = 0.f;
	float Gap = 0.f; // between two buttons
	float ColumnH = 0.f;
	float Top = 0.f; // of the first button
	float BX = 0.f;  // left edge of the buttons
};

FTitleLayout ComputeTitleLayout(float W, float H)
{
	FTitleLayout L;
	const float S = AFuzzleHUD::GetMenuUnitScale(W, H);
	const float T = AFuzzleHUD::GetMenuTextScale(S);
	const bool bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	L.LogoTop = FMath::Floor(LogoTopPerHeight * H);
	L.LogoH = FMath::Floor(FMath::Min(LogoHeightPerWidth * W, LogoHeightPerHeight * H));
	L.ButtonH = FMath::Floor(2.f * FMath::Max(3.f * S, 10.f) + 7.f * S);
	L.ButtonW = bPortrait ? FMath::Floor(FMath::Min(0.72f * W, 520.f))
						  : FMath::Floor(FMath::Max(FMath::Min(0.26f * W, 460.f), 240.f));
	L.Gap = FMath::Floor(0.3f * L.ButtonH);
	L.ColumnH = 4.f * L.ButtonH + 3.f * L.Gap;
	const float Above = ColumnMarginPerHeight * H + L.LogoTop + L.LogoH;
	const float Share = bPortrait ? 0.3f : 0.45f; // of the spare height that goes above the buttons
	L.Top = FMath::Floor(FMath::Max(H - 0.06f * H - 14.f * T - Above - L.ColumnH, 0.f) * Share + Above);
	L.BX = FMath::Floor((W - L.ButtonW) / 2.f);

	const float Margin = ColumnMarginPerHeight * H;
	const float LowestTop = FMath::Floor(H - Margin - ButtonShadowDrop * GetMenuButtonEdge(S) - L.ColumnH);
	if (L.Top > LowestTop)
	{
		L.Top = FMath::Max(LowestTop, 0.f);
		L.LogoH = FMath::Max(FMath::Floor(L.Top - Margin - L.LogoTop), 0.f);
	}
	return L;
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Menu scales and shared helpers
// ---------------------------------------------------------------------------------

float AFuzzleHUD::GetMenuUnitScale(float W, float H)
{
	const float S = FMath::Floor(FMath::Min(MenuScalePerWidth * W, MenuScalePerHeight * H));
	return FMath::Clamp(S, MinMenuScale, MaxMenuScale);
}

float AFuzzleHUD::FitTextScale(const FString& Text, float Start, float Room)
{
	float Scale = Start;
	while (Scale > 1.f && GetPixelTextWidth(Text, Scale) > Room)
	{
		Scale -= 1.f;
	}
	return Scale;
}

int32 AFuzzleHUD::GetMenuAnimFrame(const FFuzzleAnim& Anim, float Time)
{
	const float Step = FMath::Max(Anim.SecondsPerFrame, MinAnimSecondsPerFrame);
	const int64 Count = FMath::Max<int64>(Anim.FrameCount, 1);
	// 64 bits, so a menu clock of years still gives a frame inside the row.
	const int64 Elapsed = int64(std::floor(FMath::Max(Time, 0.f) / Step));
	return int32(Anim.FirstFrame) + int32(Elapsed % Count);
}

float AFuzzleHUD::GetMenuAnimTime() const
{
	return float(FMath::Fmod(MenuTime, MenuAnimWrapSeconds));
}

bool AFuzzleHUD::TakeMenuPointerMove()
{
	const bool bMoved = FMath::Abs(Pointer.X - LastMenuPointer.X) > PointerMoveSlack ||
						FMath::Abs(Pointer.Y - LastMenuPointer.Y) > PointerMoveSlack;
	LastMenuPointer = Pointer;
	return bMoved;
}

float AFuzzleHUD::GetMenuCardPetSize(float CardW, float PetRoom, float PerCardWidth)
{
	return FMath::Max(FMath::Min(PerCardWidth * CardW, CardPetSizePerRoom * PetRoom), MinCardPetSize);
}

void AFuzzleHUD::DrawMenuCardPet(int32 KindIndex, int32 CardIndex, bool bSelected, float CentreX, float FootY,
	float Size)
{
	const FFuzzleAnim& Anim = GetFuzzleKind(KindIndex).Anims[bSelected ? AnimHeld : AnimIdle];
	const int32 Frame = GetMenuAnimFrame(Anim, GetMenuAnimTime() + CardAnimOffset * float(CardIndex));
	if (TexShadow)
	{
		const float SW = ShadowWidthUnits * Size;
		DrawTexture(TexShadow.get(), CentreX - SW / 2.f, FootY - ShadowLiftPerWidth * SW, SW, ShadowHeightPerWidth * SW,
			0.f, 0.f, 1.f, 1.f, CardPetShadowTint);
	}
	DrawFuzzleFrame(KindIndex, Frame, CentreX, FootY, Size, false, FLinearColor::White);
}

UTexture2D* AFuzzleHUD::GetMenuTexture(int32 Frame)
{
	// A frame that failed to load stays empty and is read again on the next request.
	return GetLazySlotTexture(MenuFrames, Frame, &MenuFramePath, true);
}

// ---------------------------------------------------------------------------------
// [SECTION] Background and logo
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawMenuBackground(float W, float H)
{
	DrawRect(MenuBackgroundFill, 0.f, 0.f, W, H);
	const float Time = GetMenuAnimTime();
	const float P = FMath::Fmod(FMath::Max(Time, 0.f) * BackgroundStepsPerSecond, BackgroundSteps);
	const int32 Step = FMath::Clamp(FMath::FloorToInt(P), 0, 6);
	if (Step >= FirstAloneStep)
	{
		DrawCoverImage(GetMenuTexture(Step), W, H, FLinearColor::White);
		return;
	}
	const float F = FMath::Clamp(P / FadeSteps, 0.f, 1.f);
	const float Alpha = 3.f * F * F - 2.f * F * F * F;
	DrawCoverImage(GetMenuTexture(Step + UnderFrameOffset), W, H, FLinearColor::White);
	if (Alpha > MinFadeAlpha)
	{
		DrawCoverImage(GetMenuTexture(Step), W, H, FLinearColor::White.WithAlpha(Alpha));
	}
}

void AFuzzleHUD::DrawTitleLogo(float W, float H, float& OutLogoBottom)
{
	const FTitleLayout Layout = ComputeTitleLayout(W, H);
	const float Top = Layout.LogoTop;
	const float LH = Layout.LogoH;
	OutLogoBottom = Top + LH;
	if (!TexLogo)
	{
		return;
	}
	const float Time = GetMenuAnimTime();
	// At most 0.9 W: the height is capped at 0.633 W.
	const float LW = FMath::Floor(LogoAspect * LH);
	const float X = FMath::Floor((W - LW) / 2.f);
	const float Y = FMath::Floor(FMath::Sin(LogoBobRate * Time) * LogoBobPerHeight * H + Top + 0.5f);
	DrawTexture(TexLogo.get(), X, Y, LW, LH, 0.f, 0.f, 1.f, 1.f, FLinearColor::White);

	const float ShineTime = FMath::Fmod(Time + ShineOffset, ShinePeriod);
	if (TexLogoShine && ShineTime < ShineDuration)
	{
		// The shine texture is the logo's white silhouette, so only the logo lights up.
		const float Alpha = 0.5f * FMath::Sin(FMath::Pi * ShineTime / ShineDuration);
		const float Band = ShineBandPerWidth * LW;
		const float Slant = ShineSlantPerWidth * LW;
		const float Head = (ShineTime / ShineDuration) * (LW + Band + Slant) - (Band + Slant);
		const float StripH = LH / float(ShineStrips);
		for (int32 I = 0; I < ShineStrips; ++I)
		{
			const float Fraction = float(I) / float(ShineStrips);
			float Left = Head + Slant * (ShineTopStripLean - Fraction);
			const float Right = FMath::Min(Left + Band, LW);
			Left = FMath::Max(Left, 0.f);
			if (Right > Left)
			{
				DrawTexture(TexLogoShine.get(), X + Left, Y + float(I) * LH / float(ShineStrips), Right - Left, StripH,
					Left / LW, Fraction, (Right - Left) / LW, 1.f / float(ShineStrips),
					FLinearColor::White.WithAlpha(Alpha));
			}
		}
	}

	if (TexSparkle)
	{
		const float Unit = FMath::Max(FMath::Floor(LH * SparkleUnitPerLogoHeight), 1.f);
		const float TexW = float(TexSparkle->Blueprint_GetSizeX());
		for (int32 I = 0; I < SparkleCount; ++I)
		{
			const float M = FMath::Sin(SparklePhaseStep * float(I) + SparkleRate * Time);
			if (M > SparkleMinShow)
			{
				const float Size = TexW * Unit * (0.4f * M + 0.6f);
				DrawTexture(TexSparkle.get(), FMath::Floor(X + LW * SparklePoints[I][0] - Size / 2.f),
					FMath::Floor(Y + LH * SparklePoints[I][1] - Size / 2.f), Size, Size, 0.f, 0.f, 1.f, 1.f,
					SparkleTint.WithAlpha(M));
			}
		}
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Button and dialog
// ---------------------------------------------------------------------------------

bool AFuzzleHUD::DrawMenuButton(const FFuzzleRect& Rect, const FString& Label, bool bSelected, bool bEnabled, float Scale)
{
	const bool bHovered = bEnabled && IsMenuHovered(Rect);
	const bool bLit = bEnabled && (bSelected || bHovered);
	const float M = GetMenuButtonEdge(Scale);

	DrawRect(ButtonShadow, Rect.X + M, Rect.Y + ButtonShadowDrop * M, Rect.W, Rect.H);
	if (bLit)
	{
		DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H, LitButtonFill, UiPink, M);
	}
	else
	{
		DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H,
			bEnabled ? PlainButtonFill : PlainButtonFill.WithAlpha(DisabledButtonAlpha), PlainButtonBorder, M);
	}
	DrawRect(bLit ? LitButtonStrip : PlainButtonStrip, Rect.X + M, Rect.Y + M, Rect.W - 2.f * M, M);

	const FLinearColor& LabelColor = !bEnabled ? UiMuted : (bLit ? UiGold : UiCream);
	const float CentreX = Rect.X + Rect.W / 2.f;
	DrawPixelText(Label, CentreX, FMath::Floor((Rect.H - 7.f * Scale + M) / 2.f + Rect.Y), Scale, LabelColor, true,
		true);

	if (bLit && TexHeart)
	{
		const float K = FMath::Max(FMath::Floor(0.75f * Scale), 1.f);
		const float Pulse = 1.f + HeartPulseDepth * FMath::Sin(HeartPulseRate * GetMenuAnimTime());
		const float TexW = float(TexHeart->Blueprint_GetSizeX());
		const float TexH = float(TexHeart->Blueprint_GetSizeY());
		const float HW = TexW * K * Pulse;
		const float HH = TexH * K * Pulse;
		// Centred on the unpulsed height, so the hearts grow downward a little.
		const float HY = FMath::Floor((Rect.H - TexH * K + M) / 2.f + Rect.Y);
		const float Half = GetPixelTextWidth(Label, Scale) / 2.f;
		DrawTexture(TexHeart.get(), FMath::Floor(CentreX - Half - 4.f * Scale - HW), HY, HW, HH, 0.f, 0.f, 1.f, 1.f,
			FLinearColor::White);
		DrawTexture(TexHeart.get(), FMath::Floor(CentreX + Half + 4.f * Scale), HY, HW, HH, 0.f, 0.f, 1.f, 1.f,
			FLinearColor::White);
	}
	return bHovered;
}

void AFuzzleHUD::DrawConfirmDialog(float W, float H, const FString& Title, const FString& Text, const FString& ConfirmLabel,
	const FString& CancelLabel)
{
	DrawRect(UiDim, 0.f, 0.f, W, H);
	const float S = GetMenuUnitScale(W, H);
	// One line, never wrapped: a long text shrinks instead, down to scale 1.
	const float TextScale = FitTextScale(Text, GetMenuTextScale(S), W - 80.f);

	const float Pad = FMath::Max(6.f * S, 16.f);
	const float BH = FMath::Floor(2.f * FMath::Max(2.5f * S, 8.f) + 7.f * S);
	const float LabelW = FMath::Max(GetPixelTextWidth(ConfirmLabel, S), GetPixelTextWidth(CancelLabel, S));
	const float BW = FMath::Floor(FMath::Max(LabelW + 24.f * S, 160.f));

	const float DW = FMath::Min(FMath::Max(GetPixelTextWidth(Text, TextScale), 2.f * BW + 16.f) + 2.f * Pad, W - 24.f);
	const float DH = 3.f * Pad + 12.f + BH + 7.f * TextScale + 7.f * S;
	const float X0 = FMath::Floor((W - DW) / 2.f);
	const float Y0 = FMath::Floor((H - DH) / 2.f);
	DrawPanel(X0, Y0, DW, DH, UiPanelDark, UiPink, FMath::Max(0.75f * S, 2.f));

	DrawPixelText(Title, W / 2.f, Y0 + Pad, S, UiGold, true, true);
	DrawPixelText(Text, W / 2.f, Y0 + Pad + 7.f * S + 12.f, TextScale, UiCream, true, true);

	const float BY = FMath::Floor(Y0 + DH - Pad - BH);
	DialogConfirmRect = FFuzzleRect{FMath::Floor(W / 2.f - 8.f - BW), BY, BW, BH};
	DialogCancelRect = FFuzzleRect{FMath::Floor(W / 2.f + 8.f), BY, BW, BH};

	// Every frame: a pointer resting on a button keeps it chosen, even after a key moved
	// the choice away.
	if (!bTouchInput)
	{
		if (DialogConfirmRect.Contains(Pointer))
		{
			DialogChoice = 0;
		}
		else if (DialogCancelRect.Contains(Pointer))
		{
			DialogChoice = 1;
		}
	}
	DrawMenuButton(DialogConfirmRect, ConfirmLabel, DialogChoice == 0, true, S);
	DrawMenuButton(DialogCancelRect, CancelLabel, DialogChoice == 1, true, S);
}

// ---------------------------------------------------------------------------------
// [SECTION] Title screen
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawTitleScreen(float W, float H)
{
	DrawMenuBackground(W, H);
	float LogoBottom = 0.f; // the layout places the column under it by the same rule
	DrawTitleLogo(W, H, LogoBottom);

	const float S = GetMenuUnitScale(W, H);
	const float T = GetMenuTextScale(S);
	const bool bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	const FTitleLayout Layout = ComputeTitleLayout(W, H);
	const float BH = Layout.ButtonH;
	const float BW = Layout.ButtonW;
	const float Gap = Layout.Gap;
	const float ColumnH = Layout.ColumnH;
	const float Top = Layout.Top;
	const float BX = Layout.BX;

	const bool bModal = bSettingsOpen || bConfirmNewGame;
	// Only a moving pointer takes the highlight, so a resting one leaves the keys' choice.
	const bool bMoved = TakeMenuPointerMove();

	MainMenuButtons.SetNum(4);
	for (int32 I = 0; I < 4; ++I)
	{
		MainMenuButtons[I] = FFuzzleRect{BX, FMath::Floor(Top + float(I) * (Gap + BH)), BW, BH};
		if (!bModal && bMoved && IsMenuHovered(MainMenuButtons[I]))
		{
			MenuIndex = I;
		}
	}
	for (int32 I = 0; I < 4; ++I)
	{
		DrawMenuButton(MainMenuButtons[I], TitleLabels[I], !bModal && MenuIndex == I, !bModal, S);
	}

	const int32 PetKind = bHasGame ? FMath::Clamp(Kind, 0, FuzzleKindCount - 1) : 0;
	const FFuzzleKind& KindRow = GetFuzzleKind(PetKind);
	const float Time = GetMenuAnimTime();
	const int32 Frame = GetMenuAnimFrame(KindRow.Anims[AnimIdle], Time);
	const float FootY = TitlePetFootPerHeight * H;
	const float Size = FMath::Max(TitlePetSizePerHeight * H, 1.f);
	bool bShowPet = true;
	float PetX = 0.f;
	if (bPortrait)
	{
		PetX = 0.5f * W;
		// The pet's head must stay below the buttons.
		bShowPet = FootY - Size * KindRow.SizeRef > Top + ColumnH + Gap;
	}
	else
	{
		PetX = FMath::Min(0.2f * W, BX / 2.f);
	}
	if (bShowPet)
	{
		if (TexShadow)
		{
			const float SW = ShadowWidthUnits * Size;
			DrawTexture(TexShadow.get(), PetX - SW / 2.f, FootY - ShadowLiftPerWidth * SW, SW,
				ShadowHeightPerWidth * SW, 0.f, 0.f, 1.f, 1.f, TitlePetShadowTint);
		}
		DrawFuzzleFrame(PetKind, Frame, PetX, FootY, Size, false, TitlePetTint);
		if (bHasGame)
		{
			DrawPixelText(FString::Printf(u"%s THE %s  LV.%d", FuzzleName, KindRow.DisplayName, Level), PetX,
				FootY + 3.f * T, T, UiGold, true, true);
		}
	}

	if (bConfirmNewGame)
	{
		const int32 Filled = CountFilledSlots();
		const FString Text =
			Filled <= 1
				? FString::Printf(u"%s THE %s, YOUR COINS AND ALL THEIR PROGRESS WILL BE REPLACED.", FuzzleName,
					  GetFuzzleKind(Kind).DisplayName)
				: FString::Printf(u"ALL %d OF YOUR PETS, YOUR COINS AND ALL THEIR PROGRESS WILL BE REPLACED.", Filled);
		DrawConfirmDialog(W, H, u"START A NEW GAME?", Text, u"START OVER", u"CANCEL");
	}
}
