// The slots screen ("YOUR PETS"): the coins, the three slots side by side (a filled one
// with its pet, name, level, PLAY and RELEASE; an empty one with the price of a new pet
// and NEW PET), BACK, and the release dialog. It reads the slots only through
// GetSlotSummary and CountFilledSlots.
//
// Drawing only: the state written is the hit rectangles (SlotCards, ReleaseButtons,
// BackButtonRect, the dialog's), LastMenuPointer, the slot a moving pointer selects
// (SelectedSlot), and PendingReleaseSlot dropped to -1 when its slot is empty.
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

namespace
{
using FuzzleRules::NewPetPrice;
using FuzzleRules::SlotCount;
// Caps a card on wide canvases. At 1600 by 1000 the share of a card would be 485, so it stays 340
// and the spare width goes to the side margins.
constexpr float MaxCardWidth = 340.f;      // canvas units
constexpr float LandscapeCardAspect = 1.35f; // card height over width
constexpr float PortraitCardAspect = 1.9f;
constexpr float SpareAboveCards = 0.35f;     // of the spare height
constexpr float CoinIconPerTextHeight = 1.3f;
constexpr float PetSizePerCardWidth = 0.020588236f; // 0.35 / 17: the shadow is at most 0.35 of the card
// Keeps the pet and the plus sign at a positive size when the card is too low for its fixed lines.
constexpr float MinPetRoom = 20.f;

constexpr FLinearColor SlotsScreenShade(0.005f, 0.002f, 0.006f, 0.45f);
constexpr FLinearColor SelectedFilledFill(0.102f, 0.034f, 0.051f, 0.92f);
constexpr FLinearColor PlainFilledFill(0.042f, 0.019f, 0.016f, 0.86f);
constexpr FLinearColor EmptyFill(0.016f, 0.007f, 0.006f, 1.f);
constexpr float SelectedEmptyAlpha = 0.82f;
constexpr float PlainEmptyAlpha = 0.62f;
constexpr FLinearColor ReleaseHoverShade(1.f, 1.f, 1.f, 0.08f);
constexpr float SelectedPlusAlpha = 0.75f;
constexpr float PlainPlusAlpha = 0.45f;
}

// All positions are worked out before anything is drawn: the coin row and Y0 from the top down,
// BACK from the bottom up, and the cards in what is left between. The drawing then runs from back
// to front, ending with the dialog.
void AFuzzleHUD::DrawFuzzleSlots(float W, float H)
{
	const float S = GetMenuUnitScale(W, H);
	const float T = GetMenuTextScale(S);
	const bool bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	// Read once: a dialog closed below still leaves this frame drawn as it started.
	const bool bReleasePending = PendingReleaseSlot != -1;

	const float IconSize = FMath::Floor(CoinIconPerTextHeight * 7.f * S);
	// The title starts at 0.05 of H and is drawn at scale S + 1, so it is 7 * S + 7 high. With H
	// 1000 and S 3 the row starts at 20 + 50 + 28 = 98.
	const float RowTop = FMath::Floor(FMath::Max(0.02f * H, 10.f) + FMath::Floor(0.05f * H) + 7.f * S + 7.f);
	const float Hb = FMath::Floor(FMath::Max(0.04f * H, 12.f));
	const float Bh = FMath::Floor(2.f * FMath::Max(3.f * S, 10.f) + 7.f * S);
	const float Gap = FMath::Floor(FMath::Max(0.02f * W, 10.f));

	const float Y0 = FMath::Floor(RowTop + IconSize + 0.04f * H);
	const float CardW = FMath::Floor(FMath::Min((W - 2.f * Hb - 2.f * Gap) * 0.33333334f, MaxCardWidth));
	// The height between Y0 and the top of BACK, less a clearance of 0.03 of H.
	const float FreeH = (H - Hb - Bh) - 0.03f * H - Y0;
	// The aspect gives the wanted height and FreeH cuts it. A landscape card 340 wide wants 459, a
	// portrait one 646.
	const float CardH = FMath::Floor(FMath::Min((bPortrait ? PortraitCardAspect : LandscapeCardAspect) * CardW, FreeH));
	const float CardY = FMath::Floor(FMath::Max(FreeH - CardH, 0.f) * SpareAboveCards + Y0);
	const float X0 = FMath::Floor((W - (3.f * CardW + 2.f * Gap)) / 2.f);

	const float P = FMath::Floor(FMath::Max(3.f * S, 6.f));
	const float ButtonH = FMath::Floor(2.f * FMath::Max(2.5f * T, 8.f) + 7.f * T);
	// What the card has left after its paddings, the button, the RELEASE line, the name at scale T
	// + 1 and the level line. The 24 is the 8 above FootY, the 12 from there to the name and 4
	// above the button, so a change to any of those offsets must be made here too.
	const float PetRoom = FMath::Max(
		CardH - 2.f * P - ButtonH - (7.f * T + 10.f) - (7.f * T + 7.f + 8.f + 7.f * T) - 24.f, MinPetRoom);
	const float PetSize = GetMenuCardPetSize(CardW, PetRoom, PetSizePerCardWidth);
	const float FootY = FMath::Floor(CardY + P + PetRoom + 8.f);
	const float NameY = FootY + 12.f;
	// Counted up from the card's bottom edge, so the buttons of all cards line up whatever scale
	// their names get.
	const float ButtonY = FMath::Floor(CardY + CardH - P - (7.f * T + 10.f) - ButtonH);
	const float UnderButtonY = ButtonY + ButtonH + 5.f;
	const float InnerW = CardW - 2.f * P;

	DrawMenuBackground(W, H);
	DrawRect(SlotsScreenShade, 0.f, 0.f, W, H);
	DrawPixelText(u"YOUR PETS", W / 2.f, FMath::Floor(0.05f * H), S + 1.f, UiGold, true, true);

	// Coin row: icon, amount, icon, amount, centred as one line.
	const FString SilverText = FString::FromInt(Silver);
	const FString GoldText = FString::FromInt(Gold);
	const float IconGap = 3.f * S;
	const float TextGap = 10.f * S;
	// One TextGap only, the one between the two amounts. The gap that the second label adds after
	// itself is not part of the centred width.
	const float RowW = GetPixelTextWidth(SilverText, S) + GetPixelTextWidth(GoldText, S) +
					   2.f * (IconGap + IconSize) + TextGap;
	float RowX = FMath::Floor((W - RowW) / 2.f);
	const float RowTextTop = FMath::Floor((IconSize - 7.f * S) / 2.f) + RowTop;
	// Draws at RowX and moves it on, so the order of the calls is the order on screen.
	auto DrawIconLabel = [&](UTexture2D* Icon, const FString& Text) -> float {
		if (Icon)
		{
			DrawTexture(Icon, RowX, RowTop, IconSize, IconSize, 0.f, 0.f, 1.f, 1.f, FLinearColor::White);
		}
		// A missing icon keeps its place.
		RowX += IconSize + IconGap;
		DrawPixelText(Text, RowX, RowTextTop, S, UiCream, true, false);
		RowX += GetPixelTextWidth(Text, S) + TextGap;
		return RowX;
	};
	DrawIconLabel(TexSilverCoin.get(), SilverText);
	DrawIconLabel(TexGoldCoin.get(), GoldText);

	const int32 Filled = CountFilledSlots();
	// The first pet is free: with no filled slot the cost is 0, which an empty purse can pay.
	const int32 Cost = Filled > 0 ? NewPetPrice : 0;
	const bool bAffordable = Silver >= Cost;

	// Only a moving pointer takes the selection, so a resting one leaves the keys' choice.
	const bool bMoved = TakeMenuPointerMove();
	// Both arrays get their full length before the loop writes into them by index.
	SlotCards.SetNum(SlotCount);
	ReleaseButtons.SetNum(SlotCount);

	for (int32 I = 0; I < SlotCount; ++I)
	{
		const float X = X0 + float(I) * (CardW + Gap);
		const float CentreX = X + CardW / 2.f;
		SlotCards[I] = FFuzzleRect{X, CardY, CardW, CardH};
		// Cleared first, so an empty slot keeps no RELEASE rectangle from the pet it held before.
		ReleaseButtons[I] = FFuzzleRect();

		// While the dialog is up no card reacts to the pointer or shows as selected; SelectedSlot
		// itself keeps its value.
		const bool bHovered = !bReleasePending && IsMenuHovered(SlotCards[I]);
		if (bHovered && bMoved)
		{
			// Set before bSelected is read, so the card lights up in the same frame.
			SelectedSlot = I;
		}
		const bool bSelected = !bReleasePending && SelectedSlot == I;

		int32 KindIndex = -1;
		FString Name;
		int32 LevelValue = 1;
		const bool bFilled = GetSlotSummary(I, KindIndex, Name, LevelValue);

		const float BorderW = bSelected ? FMath::Max(S, 3.f) : 2.f;
		const FLinearColor& Border = bSelected ? UiPink : (bHovered ? UiGold : UiBorder);
		const FLinearColor Fill = bFilled ? (bSelected ? SelectedFilledFill : PlainFilledFill)
										  : EmptyFill.WithAlpha(bSelected ? SelectedEmptyAlpha : PlainEmptyAlpha);
		DrawPanel(X, CardY, CardW, CardH, Fill, Border, BorderW);

		// PLAY and NEW PET share this place; a card shows one or the other.
		const FFuzzleRect Button{X + P, ButtonY, CardW - 2.f * P, ButtonH};
		if (bFilled)
		{
			const FFuzzleKind& KindRow = GetFuzzleKind(KindIndex);
			DrawMenuCardPet(KindIndex, I, bSelected, CentreX, FootY, PetSize);

			const float NameScale = FitTextScale(Name, T + 1.f, InnerW);
			DrawPixelText(Name, CentreX, NameY, NameScale, UiGold, true, true);
			const FString LevelLine = FString::Printf(u"LV.%d %s", LevelValue, KindRow.DisplayName);
			const float LevelScale = FitTextScale(LevelLine, T, InnerW);
			// Placed by the scale the name really got, so the line moves up under a shrunk name.
			// At NameScale 3 it starts 21 + 8 = 29 below NameY.
			DrawPixelText(LevelLine, CentreX, NameY + 7.f * NameScale + 8.f, LevelScale, UiCream, true, true);

			DrawMenuButton(Button, u"PLAY", bSelected, !bReleasePending, T);

			const float ReleaseW = GetPixelTextWidth(u"RELEASE", T) + 8.f * T;
			// Starts 2 below the button while the text starts 5 below it, which leaves 3 units of
			// press area above and below the letters and 4 * T on each side.
			ReleaseButtons[I] = FFuzzleRect{FMath::Floor(CentreX - ReleaseW / 2.f), ButtonY + ButtonH + 2.f, ReleaseW,
				7.f * T + 6.f};
			const bool bReleaseHovered = !bReleasePending && IsMenuHovered(ReleaseButtons[I]);
			if (bReleaseHovered)
			{
				const FFuzzleRect& R = ReleaseButtons[I];
				DrawRect(ReleaseHoverShade, R.X, R.Y, R.W, R.H);
			}
			DrawPixelText(u"RELEASE", CentreX, UnderButtonY, T, bReleaseHovered ? UiRed : UiMutedRed, true, true);
		}
		else
		{
			// The arm is limited by both directions of the free area: with InnerW 300 and PetRoom
			// 200 it is min(120, 100) = 100, and 20 thick.
			const float Arm = FMath::Floor(FMath::Min(0.4f * InnerW, 0.5f * PetRoom));
			const float Thick = FMath::Floor(FMath::Max(0.2f * Arm, 4.f));
			const float PlusY = FMath::Floor(FootY - 0.45f * PetRoom);
			const FLinearColor PlusColor = UiMuted.WithAlpha(bSelected ? SelectedPlusAlpha : PlainPlusAlpha);
			DrawRect(PlusColor, FMath::Floor(CentreX - Arm / 2.f), PlusY - FMath::Floor(Thick / 2.f), Arm, Thick);
			DrawRect(PlusColor, FMath::Floor(CentreX - Thick / 2.f), PlusY - FMath::Floor(Arm / 2.f), Thick, Arm);

			DrawPixelText(u"EMPTY SLOT", CentreX, NameY, FitTextScale(u"EMPTY SLOT", T + 1.f, InnerW), UiMuted, true,
				true);
			const FString PriceLine = Filled > 0 ? FString::Printf(u"%d SILVER", Cost) : FString(u"FREE");
			// 7 * T + 15 is the height of a heading at scale T + 1 plus 8, so the price sits level
			// with the LV. line of a filled card whose name was not shrunk.
			DrawPixelText(PriceLine, CentreX, NameY + 7.f * T + 15.f, FitTextScale(PriceLine, T, InnerW),
				bAffordable ? UiGold : UiRed, true, true);
			// Without enough silver the button is neither highlighted nor enabled, even on the
			// selected card.
			DrawMenuButton(Button, u"NEW PET", bSelected && bAffordable, !bReleasePending && bAffordable, T);
			if (!bAffordable)
			{
				// Positive here, because Silver is below Cost: a cost of 100 with 60 silver reads
				// NEED 40 MORE.
				const FString NeedLine = FString::Printf(u"NEED %d MORE", Cost - Silver);
				DrawPixelText(NeedLine, CentreX, UnderButtonY, FitTextScale(NeedLine, T, InnerW), UiMuted, true, true);
			}
		}
	}

	const float BackW = FMath::Floor(FMath::Max(GetPixelTextWidth(u"BACK", S) + 24.f * S, 120.f));
	// Uses the same Hb and Bh that FreeH subtracted, so the two must change together to keep the
	// cards clear of BACK.
	BackButtonRect = FFuzzleRect{FMath::Floor(W - Hb - BackW), FMath::Floor(H - Hb - Bh), BackW, Bh};
	DrawMenuButton(BackButtonRect, u"BACK", false, !bReleasePending, S);

	// Comes after the cards and BACK so that the dialog lies on top of them.
	if (bReleasePending)
	{
		int32 KindIndex = -1;
		FString Name;
		int32 LevelValue = 1;
		if (GetSlotSummary(PendingReleaseSlot, KindIndex, Name, LevelValue))
		{
			DrawConfirmDialog(W, H, FString::Printf(u"RELEASE %s?", Name),
				FString::Printf(u"%s THE %s AND ALL THEIR PROGRESS WILL BE GONE FOR GOOD.", Name,
					GetFuzzleKind(KindIndex).DisplayName),
				u"RELEASE", u"KEEP");
		}
		else
		{
			// The slot emptied meanwhile: nothing left to release.
			PendingReleaseSlot = -1;
		}
	}
}
