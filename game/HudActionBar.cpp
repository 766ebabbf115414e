// The play screen's controls at the bottom and the sides: the seven care-action buttons
// and the two room arrows that name the neighbouring rooms.
// Reads the needs, messes, state, flash and hover of other areas and TopBarBottom, which
// the top bar wrote earlier in the same frame.
// Drawing only: besides the pixels it writes nothing but ActionButtons, RoomLeftRect and
// RoomRightRect.
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

namespace
{
constexpr int32 ActionCount = int32(EFuzzleAction::Count);
using FuzzleRules::RoomCount;

constexpr float CareNeedLevel = 35.f;  // FEED, SLEEP, TOILET and PLAY ask below this
constexpr float WashNeedLevel = 40.f;  // WASH asks while the toilet need is below this
constexpr float HealNeedLevel = 65.f;  // HEAL asks while health is below this
constexpr float FlashPressDepth = 2.f; // canvas units a flashing button sinks
constexpr float KeyDigitMinWidth = 68.f; // canvas units; narrower buttons show no digit
constexpr float NeedDotPulseRate = 6.5f; // radians per second
constexpr float NavBorderWidth = 2.f;    // canvas units
constexpr float NavNameScale = 2.f;      // text scale of the room names, whatever T is

constexpr FLinearColor NeedDotColor(1.f, 0.38f, 0.32f, 1.f);

// The action buttons take their hover from HoveredButton alone: input keeps it at -1
// while an overlay is open, and a held touch lights the button under the finger. The
// room arrows never light up under a touch.
constexpr AFuzzleHUD::FHoverRule RoomArrowHover{true, true};

const TCHAR* const ActionLabels[ActionCount] = {u"FEED", u"SLEEP", u"TOILET", u"PLAY", u"WASH", u"HEAL", u"HUNT"};
}

FString GetRoomName(EFuzzleRoom Room)
{
	switch (Room)
	{
	case EFuzzleRoom::FrontRoom:
		return FString(u"FRONT ROOM");
	case EFuzzleRoom::Kitchen:
		return FString(u"KITCHEN");
	case EFuzzleRoom::Bedroom:
		return FString(u"BEDROOM");
	case EFuzzleRoom::Bathroom:
		return FString(u"BATHROOM");
	case EFuzzleRoom::Garden:
		return FString(u"GARDEN");
	default:
		return FString();
	}
}

AFuzzleHUD::FActionBarLayout AFuzzleHUD::GetActionBarLayout(float W, float H, int32 S)
{
	const float Sf = float(S);
	FActionBarLayout Bar;
	Bar.bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	if (Bar.bPortrait)
	{
		Bar.BarW = W - 20.f;
		const float Margin = FMath::Max(0.028f * H, 18.f);
		Bar.ButtonH = FMath::Max(FMath::Min(0.056f * H, 120.f), 52.f);
		Bar.Gap = FMath::Max(1.2f * Sf, 8.f);
		Bar.Top = FMath::Floor(H - Margin - (2.f * Bar.ButtonH + Bar.Gap));
		Bar.ButtonW = FMath::Floor((Bar.BarW - 3.f * Bar.Gap) / 4.f);
	}
	else
	{
		Bar.BarW = FMath::Min(FMath::Max(134.f * Sf, 540.f), W - 16.f);
		const float Margin = FMath::Max(1.1f * Sf, 6.f);
		Bar.ButtonH = FMath::Max(FMath::Min(9.2f * Sf, 82.f), 44.f);
		Bar.Gap = FMath::Max(1.2f * Sf, 6.f);
		Bar.Top = FMath::Floor(H - Bar.ButtonH - Margin);
		Bar.ButtonW = FMath::Floor((Bar.BarW - 6.f * Bar.Gap) / 7.f);
	}
	return Bar;
}

void AFuzzleHUD::DrawActionBar(float W, float H, int32 S)
{
	const float Sf = float(S);
	const float T = float(GetChromeTextScale(W, H, S));
	const float B = GetChromeBorderWidth(S);

	const FActionBarLayout Bar = GetActionBarLayout(W, H, S);
	const bool bPortrait = Bar.bPortrait;
	const float BarW = Bar.BarW;
	const float ButtonH = Bar.ButtonH;
	const float Gap = Bar.Gap;
	const float Top = Bar.Top;
	const float ButtonW = Bar.ButtonW;
	const float X0 = FMath::Floor((W - BarW) / 2.f);
	// Portrait: the second row of three is centred under the first row of four.
	const float SecondRowX = FMath::Floor((W - (2.f * Gap + 3.f * ButtonW)) / 2.f);

	const bool bHasMess = Messes.Num() > 0;
	const bool bAsleep = State == EFuzzleState::Sleeping || State == EFuzzleState::WalkToBed;

	ActionButtons.Empty();
	for (int32 I = 0; I < ActionCount; ++I)
	{
		const EFuzzleAction Action = EFuzzleAction(I);
		float X = X0 + float(I) * (ButtonW + Gap);
		float Y = Top;
		if (bPortrait && I >= 4)
		{
			X = SecondRowX + float(I - 4) * (ButtonW + Gap);
			Y = Top + ButtonH + Gap;
		}
		FFuzzleActionButton Button;
		Button.Action = Action;
		Button.Rect = FFuzzleRect{X, Y, ButtonW, ButtonH};
		ActionButtons.Add(Button);

		bool bRunning = false;
		bool bNeeded = false;
		switch (Action)
		{
		case EFuzzleAction::Feed:
			bRunning = State == EFuzzleState::WalkToBowl || State == EFuzzleState::Eating;
			bNeeded = Hunger < CareNeedLevel;
			break;
		case EFuzzleAction::Sleep:
			bRunning = bAsleep;
			bNeeded = Energy < CareNeedLevel;
			break;
		case EFuzzleAction::Toilet:
			bRunning = State == EFuzzleState::WalkToLitter || State == EFuzzleState::UsingToilet;
			bNeeded = Toilet < CareNeedLevel || bHasMess;
			break;
		case EFuzzleAction::Play:
			bRunning = State == EFuzzleState::Playing;
			bNeeded = Fun < CareNeedLevel;
			break;
		case EFuzzleAction::Wash:
			bRunning = State == EFuzzleState::Washing;
			bNeeded = Toilet < WashNeedLevel;
			break;
		case EFuzzleAction::Heal:
			bRunning = State == EFuzzleState::Healing;
			bNeeded = Health < HealNeedLevel;
			break;
		case EFuzzleAction::Game:
		default:
			bRunning = bHuntActive;
			bNeeded = false;
			break;
		}
		const bool bHovered = I == HoveredButton;
		const bool bFlashing = I == FlashAction && FlashTimer > 0.f;

		// Flashing beats running beats hovered.
		FLinearColor Fill = UiButtonFill;
		FLinearColor Border = UiBorder;
		float Press = 0.f;
		if (bFlashing)
		{
			Fill = UiPink.ScaledRGB(0.45f).WithAlpha(0.98f);
			Border = UiGold;
			Press = FlashPressDepth;
		}
		else if (bRunning)
		{
			Fill = UiButtonActive;
			Border = UiPink;
		}
		else if (bHovered)
		{
			Fill = UiButtonHover;
			Border = UiPink;
		}

		// The body sinks while flashing; the stored rectangle stays where it is.
		const float BodyY = Y + Press;
		const float BodyH = ButtonH - Press;
		DrawRect(Border, X, BodyY, ButtonW, BodyH);
		DrawRect(Fill, X + B, BodyY + B, FMath::Max(ButtonW - 2.f * B, 0.f), FMath::Max(BodyH - 2.f * B, 0.f));

		if (ButtonW >= KeyDigitMinWidth)
		{
			DrawPixelText(FString::Printf(u"%d", I + 1), X + B + 4.f, BodyY + B + 3.f, 1.f, UiMuted, false, false);
		}
		if (bNeeded && !bRunning)
		{
			const float Dot = FMath::Max(1.1f * Sf, 5.f);
			const float Alpha = 0.55f + 0.45f * float(FMath::Sin(double(NeedDotPulseRate) * Clock));
			DrawRect(NeedDotColor.WithAlpha(Alpha), X + ButtonW - B - Dot - 3.f, BodyY + B + 3.f, Dot, Dot);
		}

		const float IconSide = FMath::Clamp(0.44f * ButtonH, 16.f, 42.f);
		const float ContentH = 7.f * T + IconSide + 4.f;
		const float ContentTop = BodyY + (BodyH - ContentH) / 2.f;
		if (ActionIconItems.IsValidIndex(I))
		{
			DrawItemIcon(ActionIconItems[I], FMath::Floor(X + (ButtonW - IconSide) / 2.f), FMath::Floor(ContentTop),
				IconSide, FLinearColor::White);
		}
		const FString Label((Action == EFuzzleAction::Sleep && bAsleep) ? u"WAKE" : ActionLabels[I]);
		DrawPixelText(Label, X + ButtonW / 2.f, ContentTop + IconSide + 4.f, T,
			(bHovered || bRunning || bFlashing) ? UiGold : UiCream, true, true);
	}
}

void AFuzzleHUD::DrawRoomNav(float W, float H, int32 S)
{
	RoomLeftRect = FFuzzleRect();
	RoomRightRect = FFuzzleRect();
	if (bHuntActive)
	{
		return;
	}
	const float Sf = float(S);
	const float T = float(GetChromeTextScale(W, H, S));
	const float ArrowScale = 2.f * T;

	// The same ring ChangeRoom walks: left is one room back, right one room on.
	const int32 Shown = int32(RoomFadeTimer > 0.f ? TargetRoom : Room);
	const FString LeftName = GetRoomName(EFuzzleRoom((Shown + RoomCount - 1) % RoomCount));
	const FString RightName = GetRoomName(EFuzzleRoom((Shown + 1) % RoomCount));

	const float NavW = FMath::Max(
		FMath::Max(GetPixelTextWidth(LeftName, NavNameScale), GetPixelTextWidth(RightName, NavNameScale)) + 16.f, 48.f);
	const float NavH = 14.f * T + 36.f;
	// Centred between the top bar and a line 24 rows above the floor, never above the bar.
	const float TopLimit = TopBarBottom + 10.f;
	const float Y = FMath::Floor(FMath::Max((TopLimit + FloorTop - 24.f * Sf) / 2.f - NavH / 2.f, TopLimit));
	const float Margin = FMath::Max(FMath::Floor(0.012f * W), 6.f);
	RoomLeftRect = FFuzzleRect{Margin, Y, NavW, NavH};
	RoomRightRect = FFuzzleRect{FMath::Floor(W - Margin - NavW), Y, NavW, NavH};

	auto DrawNavButton = [&](const FFuzzleRect& Rect, const TCHAR* Arrow, const FString& Name) {
		const bool bHovered = IsHovered(Rect, RoomArrowHover);
		DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H, bHovered ? UiButtonHover : UiNavFill, bHovered ? UiPink : UiBorder,
			NavBorderWidth);
		const float MidX = Rect.X + Rect.W / 2.f;
		DrawPixelText(FString(Arrow), MidX, Rect.Y + 7.f, ArrowScale, bHovered ? UiGold : UiCream, true, true);
		DrawPixelText(Name, MidX, Rect.Y + 14.f * T + 13.f, NavNameScale, bHovered ? UiGold : UiMuted, true, true);
	};
	DrawNavButton(RoomLeftRect, u"<", LeftName);
	DrawNavButton(RoomRightRect, u">", RightName);
}
