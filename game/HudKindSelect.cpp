// The kind selection screen ("CHOOSE YOUR PET"): the seven kinds as cards with their
// pets, the Snowman's glow and badge, the price line, the name box with its cursor,
// ADOPT! and BACK. It reads the adoption prepared by the screen flow (AdoptCost,
// SelectKind, TypedName) and the kind table.
//
// Drawing only: the state written is the hit rectangles the menu input tests on the next
// press (KindCards, NameFieldRect, AdoptButtonRect, BackButtonRect). The pointer over a
// card only highlights it; the selection changes through the menu input alone.
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

#include <cmath>

namespace
{
constexpr int32 KindCardCount = FuzzleKindCount;
constexpr float WideGridMinWidth = 1100.f;
constexpr int32 PortraitColumns = 3;
constexpr int32 WideColumns = 7;
constexpr int32 NarrowColumns = 4;

constexpr float MaxCardAspect = 1.25f;          // card height over width
constexpr float PetSizePerCardWidth = 0.022941176f; // 0.39 / 17: the shadow is at most 0.39 of the card
constexpr int32 GlowLayers = 6;
constexpr float GlowRate = 3.f;       // radians per second
constexpr float CursorOnSeconds = 0.55f; // of every second
using FuzzleRules::MaxNameLength;

constexpr FLinearColor SelectScreenShade(0.005f, 0.002f, 0.006f, 0.45f);
constexpr FLinearColor SelectedCardFill(0.102f, 0.034f, 0.051f, 0.92f);
constexpr FLinearColor PlainCardFill(0.042f, 0.019f, 0.016f, 1.f);
constexpr float HoveredCardAlpha = 0.92f;
constexpr float PlainCardAlpha = 0.82f;
constexpr FLinearColor GlowColor(0.078f, 0.479f, 1.f, 1.f);
constexpr FLinearColor NameBoxFill(0.016f, 0.007f, 0.006f, 1.f);
constexpr FLinearColor NameBoxHoverFill(0.027f, 0.012f, 0.009f, 1.f);
constexpr FLinearColor NameBoxShadow(0.f, 0.f, 0.f, 0.35f);
constexpr FLinearColor BadgeFill(0.006f, 0.025f, 0.084f, 0.92f);
constexpr FLinearColor BadgeText(0.807f, 0.939f, 1.f, 1.f);

bool IsSnowman(const FFuzzleKind& KindRow)
{
	return FString(KindRow.Id).Equals(u"Snowman", ESearchCase::IgnoreCase);
}

// The badge's three ways of breaking its text, tried in this order.
struct FBadgeBreaking
{
	int32 Lines;
	const TCHAR* Text[3];
};
constexpr FBadgeBreaking BadgeBreakings[3] = {
	{1, {u"LIMITED CHRISTMAS PET", nullptr, nullptr}},
	{2, {u"LIMITED", u"CHRISTMAS PET", nullptr}},
	{3, {u"LIMITED", u"CHRISTMAS", u"PET"}},
};

float WidestLine(const FBadgeBreaking& Breaking, float Scale)
{
	float Widest = 0.f;
	for (int32 I = 0; I < Breaking.Lines; ++I)
	{
		Widest = FMath::Max(Widest, AFuzzleHUD::GetPixelTextWidth(Breaking.Text[I], Scale));
	}
	return Widest;
}

float BadgeHeight(int32 Lines, float Scale)
{
	return (7.f * float(Lines) + 4.f) * Scale + 2.f * Scale * float(Lines - 1);
}
}

int32 AFuzzleHUD::GetSelectColumns(float W, float H)
{
	if (FuzzleRules::IsPortraitCanvas(W, H))
	{
		return PortraitColumns;
	}
	return W >= WideGridMinWidth ? WideColumns : NarrowColumns;
}

void AFuzzleHUD::DrawFuzzleSelect(float W, float H)
{
	const float S = GetMenuUnitScale(W, H);
	const float T = GetMenuTextScale(S);
	const bool bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	const float Time = GetMenuAnimTime();

	const float Hb = FMath::Floor(FMath::Max(0.04f * H, 12.f));
	const float G = FMath::Floor(FMath::Max(3.f * S, 8.f));
	const float Bh = FMath::Floor(2.f * FMath::Max(3.f * S, 10.f) + 7.f * S);
	const float Nh = FMath::Floor(7.f * (S + 1.f) + 2.f * FMath::Max(3.f * S, 10.f));
	const int32 Columns = GetSelectColumns(W, H);
	const int32 Rows = (KindCardCount + Columns - 1) / Columns;
	const float M = FMath::Floor(FMath::Max(0.012f * W, 8.f));
	const float Usable = bPortrait ? W : 0.94f * W;
	const float CardW = FMath::Floor((FMath::Min(W - 2.f * M, Usable) - float(Columns - 1) * M) / float(Columns));

	DrawMenuBackground(W, H);
	DrawRect(SelectScreenShade, 0.f, 0.f, W, H);
	const float TitleY = FMath::Floor(0.05f * H);
	DrawPixelText(u"CHOOSE YOUR PET", W / 2.f, TitleY, S + 1.f, UiGold, true, true);

	float CostBlock = 0.f;
	if (AdoptCost >= 1)
	{
		const FString CostLine = FString::Printf(u"A NEW PET COSTS %d SILVER - YOU HAVE %d", AdoptCost, Silver);
		const float CostScale = FitTextScale(CostLine, T, W - 24.f);
		DrawPixelText(CostLine, W / 2.f, TitleY + 7.f * S + 17.f, CostScale, UiCream, true, true);
		CostBlock = 7.f * CostScale + 10.f;
	}

	// Grid top, kept fractional; the grid ends where the label, box and buttons begin.
	const float GridTop = TitleY + 7.f * S + 7.f + CostBlock + 0.04f * H;
	const float GridBottom = H - Hb - (G + Bh + Nh + 7.f * T + 8.f);
	const float CardH = FMath::Floor(FMath::Min(
		(GridBottom - 0.03f * H - GridTop - float(Rows - 1) * M) / float(Rows), MaxCardAspect * CardW));
	const float PetRoom = CardH - (7.f * T + 14.f) - 12.f;
	const float PetSize = GetMenuCardPetSize(CardW, PetRoom, PetSizePerCardWidth);

	KindCards.SetNum(KindCardCount);
	for (int32 I = 0; I < KindCardCount; ++I)
	{
		const int32 Row = I / Columns;
		const int32 Column = I % Columns;
		const int32 InRow = FMath::Min(Columns, KindCardCount - Row * Columns);
		// Each row is centred by itself, so a short last row sits in the middle.
		const float X = float(Column) * (CardW + M) +
						FMath::Floor((W - (float(InRow - 1) * M + float(InRow) * CardW)) / 2.f);
		const float Y = FMath::Floor(float(Row) * (M + CardH) + GridTop);
		KindCards[I] = FFuzzleRect{X, Y, CardW, CardH};
	}

	// The Snowman's halo goes under every card.
	const float Pulse = FMath::Sin(GlowRate * Time);
	for (int32 I = 0; I < KindCardCount; ++I)
	{
		if (!IsSnowman(GetFuzzleKind(I)))
		{
			continue;
		}
		const FFuzzleRect& Card = KindCards[I];
		for (int32 K = GlowLayers; K >= 1; --K)
		{
			const float Alpha = 0.12f + 0.04f * Pulse - float(K - 1) * (0.02f + 0.006666667f * Pulse);
			const float Grow = float(K) * S;
			DrawRect(GlowColor.WithAlpha(Alpha), Card.X - Grow, Card.Y - Grow, Card.W + 2.f * Grow,
				Card.H + 2.f * Grow);
		}
	}

	for (int32 I = 0; I < KindCardCount; ++I)
	{
		const FFuzzleRect& Card = KindCards[I];
		const FFuzzleKind& KindRow = GetFuzzleKind(I);
		const bool bSelected = I == SelectKind;
		const bool bHovered = IsMenuHovered(Card);
		if (bSelected)
		{
			DrawPanel(Card.X, Card.Y, Card.W, Card.H, SelectedCardFill, UiPink, FMath::Max(S, 3.f));
		}
		else
		{
			const FLinearColor& Border = bHovered ? UiGold : (IsSnowman(KindRow) ? UiSky : UiBorder);
			const FLinearColor Fill = PlainCardFill.WithAlpha(bHovered ? HoveredCardAlpha : PlainCardAlpha);
			DrawPanel(Card.X, Card.Y, Card.W, Card.H, Fill, Border, 2.f);
		}

		const float FootY = Card.Y + 8.f + PetRoom;
		const float CentreX = Card.X + Card.W / 2.f;
		DrawMenuCardPet(I, I, bSelected, CentreX, FootY, PetSize);

		DrawPixelText(KindRow.DisplayName, CentreX, Card.Y + Card.H - (7.f * T + 14.f) + 4.f, T,
			bSelected ? UiGold : UiCream, true, true);
		if (IsSnowman(KindRow))
		{
			DrawLimitedBadge(Card, FootY - PetSize * KindRow.SizeRef);
		}
	}

	// An out-of-range selection names the nearest kind.
	const FFuzzleKind& Chosen = GetFuzzleKind(FMath::Clamp(SelectKind, 0, KindCardCount - 1));
	const float LabelY = FMath::Floor(
		FMath::Min(float(Rows) * CardH + GridTop + float(Rows - 1) * M + 0.03f * H, GridBottom));
	DrawPixelText(FString::Printf(u"NAME YOUR %s", Chosen.DisplayName), W / 2.f, LabelY, T, UiCream, true, true);

	float BoxW = bPortrait ? 0.86f * W : FMath::Clamp(0.36f * W, 320.f, 560.f);
	BoxW = FMath::Floor(FMath::Min(W - 2.f * Hb, BoxW));
	const float BoxX = FMath::Floor((W - BoxW) / 2.f);
	const float BoxY = FMath::Floor(LabelY + 7.f * T + 8.f);
	NameFieldRect = FFuzzleRect{BoxX, BoxY, BoxW, Nh};
	const float B = FMath::Max(FMath::Floor(0.75f * S), 2.f);
	DrawRect(NameBoxShadow, BoxX + B, BoxY + 1.5f * B, BoxW, Nh);
	DrawPanel(BoxX, BoxY, BoxW, Nh, IsMenuHovered(NameFieldRect) ? NameBoxHoverFill : NameBoxFill, UiPink, B);

	// The longest name of the widest letter always fits.
	const FString WidestName(MaxNameLength, u'W');
	float U = S + 1.f;
	while (U > 1.f && GetPixelTextWidth(WidestName, U) + 4.f * U > BoxW - 4.f * B)
	{
		U -= 1.f;
	}
	const bool bTyped = !TypedName.IsEmpty();
	const FString Shown = bTyped ? TypedName : FString(Chosen.DefaultName);
	const float TW = GetPixelTextWidth(Shown, U);
	const float TX = FMath::Floor((BoxW - TW) / 2.f + BoxX);
	const float TY = FMath::Floor((Nh - 7.f * U) / 2.f + BoxY);
	if (bTyped)
	{
		DrawPixelText(Shown, TX, TY, U, UiCream, true, false);
	}
	else
	{
		DrawPixelText(Shown, TX, TY, U, UiPlaceholder, false, false);
	}
	if (FMath::Fmod(Time, 1.f) < CursorOnSeconds)
	{
		const float CursorX = bTyped ? FMath::Floor(TX + TW + U) : FMath::Floor(TX - 2.f * U);
		DrawRect(UiGold, CursorX, TY - U, FMath::Max(0.75f * U, 2.f), 9.f * U);
	}

	const float BackW = FMath::Floor(FMath::Max(GetPixelTextWidth(u"BACK", S) + 24.f * S, 120.f));
	BackButtonRect = FFuzzleRect{FMath::Floor(W - Hb - BackW), FMath::Floor(H - Hb - Bh), BackW, Bh};
	float AdoptW = bPortrait ? FMath::Floor(FMath::Min(0.4f * W, 300.f))
							 : FMath::Floor(FMath::Clamp(0.18f * W, 180.f, 320.f));
	const float AdoptY = FMath::Floor(BoxY + Nh + G);
	float AdoptX = FMath::Floor((W - AdoptW) / 2.f);
	if (AdoptY + Bh > BackButtonRect.Y - G)
	{
		// Beside BACK instead of under the box, never past the outer margin.
		AdoptW = FMath::Min(BackButtonRect.X - G - Hb, AdoptW);
		AdoptX = FMath::Max(FMath::Min(BackButtonRect.X - G - AdoptW, AdoptX), Hb);
	}
	AdoptButtonRect = FFuzzleRect{AdoptX, AdoptY, AdoptW, Bh};
	DrawMenuButton(AdoptButtonRect, u"ADOPT!", true, true, S);
	DrawMenuButton(BackButtonRect, u"BACK", false, true, S);
}

void AFuzzleHUD::DrawLimitedBadge(const FFuzzleRect& Card, float TopLimit)
{
	// The scales of the frame being drawn.
	const float S = GetMenuUnitScale(float(ScreenW), float(ScreenH));
	const float T = GetMenuTextScale(S);
	const float Pad = FMath::Max(S, 3.f);
	const float RoomW = Card.W - 2.f * Pad;
	const float RoomH = TopLimit - (Card.Y + Pad) - 2.f;

	// The largest scale wins, and at one scale the fewest lines.
	const FBadgeBreaking* Chosen = nullptr;
	float Scale = 1.f;
	for (float Try = T; Try >= 1.f && !Chosen; Try -= 1.f)
	{
		for (const FBadgeBreaking& Breaking : BadgeBreakings)
		{
			if (6.f * Try + WidestLine(Breaking, Try) <= RoomW && BadgeHeight(Breaking.Lines, Try) <= RoomH)
			{
				Chosen = &Breaking;
				Scale = Try;
				break;
			}
		}
	}
	if (!Chosen)
	{
		// No room at all: the smallest scale, on one line when it is narrow enough.
		Scale = 1.f;
		Chosen = WidestLine(BadgeBreakings[0], 1.f) + 6.f <= RoomW ? &BadgeBreakings[0] : &BadgeBreakings[1];
	}

	const float BoxW = 6.f * Scale + WidestLine(*Chosen, Scale);
	const float BoxH = BadgeHeight(Chosen->Lines, Scale);
	const float BoxX = FMath::Floor((Card.W - BoxW) / 2.f + Card.X);
	const float BoxY = FMath::Floor(Card.Y + Pad);
	DrawPanel(BoxX, BoxY, BoxW, BoxH, BadgeFill, UiSky, FMath::Max(FMath::Floor(Scale / 2.f), 1.f));
	const float CentreX = Card.X + Card.W / 2.f;
	for (int32 I = 0; I < Chosen->Lines; ++I)
	{
		DrawPixelText(Chosen->Text[I], CentreX, BoxY + 2.f * Scale + 9.f * Scale * float(I), Scale, BadgeText, true,
			true);
	}
}
