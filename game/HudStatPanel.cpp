// The upper chrome of the play screen: the stat panel (name tag, gear, mood, experience,
// the five stat cells), the top bar (stage and coins, room label, HELP, MENU), the status
// line under it, and the speech bubble and need icon over the pet.
// Reads the needs, coins, level, state, messes, rooms and overlay flags of other areas.
// Drawing only: besides the pixels it writes nothing but the layout numbers and hit
// rectangles it drew (StatPanelX/Width/Bottom, SettingsButtonRect, NameTagRect,
// TopBarBottom, StageBadgeRect, MenuButtonRect, HelpButtonRect).
//
// [SECTION] Shared chrome rules (text scale, hover)
// [SECTION] Stat panel and name tag
// [SECTION] Mood and growth stage
// [SECTION] Top bar
// [SECTION] Status line, speech bubble, need icon
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

namespace
{
// Stat cells.
constexpr float StatGoodLevel = 60.f;  // a bar at or above this is green
// Both limits are inclusive: 60 is green, 59.9 and 30 are orange, 29.9 pulses red.
constexpr float StatLowLevel = 30.f;   // at or above this orange, below it pulsing red
// At 7 radians per second one pulse takes about 0.9 s.
constexpr float LowPulseRate = 7.f;    // radians per second of the red pulse
constexpr float RenameCursorOn = 0.55f; // seconds of each second the rename cursor shows
// Sets the least width of the tag while renaming: 6 * 13 - 1 = 77 text units, or 154 at text scale
// 2.
constexpr int32 RenameTagLetters = 13;  // 12 letters and the cursor

// The panel's width cap, canvas units per text scale from 2 up: 1100 at 2 and below. At
// scale 3 a fixed 1100 leaves the five cells too narrow for a label and its value.
constexpr float PanelWidthPerTextScale = 550.f;
constexpr float MinCappedTextScale = 2.f;
// From text scale 3 up the cells' texts step down (not below 2) until every label and
// the widest value fit the narrowest bar with a clear gap between them.
constexpr float MinFittedCellTextScale = 2.f;
constexpr float CellTextGap = 4.f; // font pixels between a label and its value, at least

// Mood words.
constexpr float SickMoodHealth = 50.f; // health below this reads SICK!
constexpr float LowMoodNeed = 30.f;    // a need below this names the mood

// Need icon.
constexpr float NeedIconHealLevel = 55.f; // health below this asks for HEAL before anything
// Higher than LowMoodNeed, so the icon comes before the word: a need at 32 can show its icon while
// the mood does not name it yet.
constexpr float NeedIconLevel = 35.f;     // a need below this can show its icon
// A ceiling and not a fixed value: a Toilet need already below 18 keeps its own number.
constexpr float MessToiletUrgency = 18.f; // a mess anywhere makes the toilet this urgent

// Fades: the factor turns the seconds left into an alpha that reaches 1 at the fade length.
constexpr float StatusFadePerSecond = 1.6666666f; // over the last 0.6 s
// With 0.175 s left the alpha is 0.5.
constexpr float BubbleFadePerSecond = 2.857143f;  // over the last 0.35 s
constexpr float BubbleBobRate = 6.f;              // radians per second
constexpr float NeedIconBobRate = 4.f;            // radians per second

constexpr FLinearColor NameTagHoverWash(1.f, 1.f, 1.f, 0.08f);
constexpr FLinearColor BarGloss(1.f, 1.f, 1.f, 0.25f);
constexpr FLinearColor BalloonOutline(0.068f, 0.027f, 0.019f, 1.f);
constexpr FLinearColor BalloonFill(1.f, 0.939f, 0.855f, 1.f);
constexpr FLinearColor BubbleQuestionInk(0.694f, 0.078f, 0.202f, 1.f);
constexpr FLinearColor BubbleInk(0.042f, 0.016f, 0.012f, 1.f);

// Who lights up under the pointer. The gear, HELP, the left group and the name tag
// answer a held touch as they answer the mouse; MENU does not.
constexpr AFuzzleHUD::FHoverRule GearHover{false, false};
// The second flag turns the hover off while the settings or the help overlay is open. The gear and
// HELP leave it unset and still light up then.
constexpr AFuzzleHUD::FHoverRule NameTagHover{false, true};
constexpr AFuzzleHUD::FHoverRule StageGroupHover{false, true};
constexpr AFuzzleHUD::FHoverRule MenuHover{true, true};
constexpr AFuzzleHUD::FHoverRule HelpHover{false, false};

// Ties a label to the need it shows and to its icon. Value is a pointer to member, so the table
// holds no HUD and can be constant; DrawStatBar reads it through this.
struct FStatCell
{
	const TCHAR* Label;
	float AFuzzleHUD::*Value;
	// Its integer value is the index into ActionIconItems.
	EFuzzleAction Icon;
};

// The order is the order on screen. DrawStatBars counts on five entries, and in portrait on the
// first three filling the upper row and the last two the lower one, so a new cell needs its loops
// and widths changed as well.
constexpr FStatCell StatCells[5] = {
	{u"FOOD", &AFuzzleHUD::Hunger, EFuzzleAction::Feed},
	{u"REST", &AFuzzleHUD::Energy, EFuzzleAction::Sleep},
	{u"TOILET", &AFuzzleHUD::Toilet, EFuzzleAction::Toilet},
	{u"FUN", &AFuzzleHUD::Fun, EFuzzleAction::Play},
	{u"HP", &AFuzzleHUD::Health, EFuzzleAction::Heal},
};

FLinearColor GetStageColor(EFuzzleGrowthStage Stage)
{
	switch (Stage)
	{
	case EFuzzleGrowthStage::Kitten:
		return UiBabyPink;
	case EFuzzleGrowthStage::Junior:
		return UiGrowth;
	case EFuzzleGrowthStage::Adult:
		return UiPink;
	case EFuzzleGrowthStage::Royal:
		return UiGold;
	}
	// Reached only by a value outside the four stages, which gets the adult colour.
	return UiPink;
}

// The room the chrome names: during a fade already the one being entered.
EFuzzleRoom GetShownRoom(const AFuzzleHUD& HUD)
{
	// The label changes as soon as the fade starts, before the room itself has to.
	return HUD.RoomFadeTimer > 0.f ? HUD.TargetRoom : HUD.Room;
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Shared chrome rules (text scale, hover)
// ---------------------------------------------------------------------------------

int32 AFuzzleHUD::GetLandscapeTextScale(int32 S)
{
	// Scale 5 gives 1.7 and so 1, scale 6 gives 2, and from 9 up it is 3. Whole steps keep the
	// letters on the pixel grid.
	return FMath::Clamp(FMath::FloorToInt(0.34f * float(S)), 1, 3);
}

int32 AFuzzleHUD::GetChromeTextScale(float W, float H, int32 S)
{
	// Portrait goes by the canvas width instead of S: 540 gives 2, 810 and more give 3, and
	// anything narrower than 540 gives 1.
	if (FuzzleRules::IsPortraitCanvas(W, H))
	{
		return FMath::Clamp(FMath::FloorToInt(W / 270.f), 1, 3);
	}
	return GetLandscapeTextScale(S);
}

bool AFuzzleHUD::IsHoverBlocked(const FHoverRule& Rule) const
{
	// Either condition is enough to block. A rule with both flags unset is never blocked here.
	return (Rule.bIgnoresTouch && bTouchInput) || (Rule.bOffUnderOverlay && (bSettingsOpen || bHelpOpen));
}

// ---------------------------------------------------------------------------------
// [SECTION] Stat panel and name tag
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawStatBars(float W, float H, int32 S)
{
	const float Sf = float(S);
	const bool bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	const bool bWide = !bPortrait && W >= 820.f;
	const float T = float(GetChromeTextScale(W, H, S));
	const float B = GetChromeBorderWidth(S);
	const float Line = 7.f * T; // height of a line of text

	const float PW = FMath::Min(W - 16.f, PanelWidthPerTextScale * FMath::Max(T, MinCappedTextScale));
	const float PX = FMath::Floor((W - PW) / 2.f);
	const float PY = bPortrait ? FMath::Floor(FMath::Max(0.042f * H, 24.f)) : FMath::Max(FMath::Floor(1.1f * Sf), 6.f);
	const float BarThickness = FMath::Clamp(1.8f * Sf, 8.f, 14.f);
	const float RowStep = Line + BarThickness + 14.f;
	const float HeaderHeight = FMath::Max(Line + 12.f, 26.f);
	float PH = 0.f;
	if (bPortrait)
	{
		PH = HeaderHeight + 22.f + 2.f * RowStep;
	}
	else if (bWide)
	{
		PH = FMath::Max(18.f * T + 20.f, 54.f);
	}
	else
	{
		PH = HeaderHeight + 20.f + RowStep;
	}

	StatPanelX = PX;
	StatPanelWidth = PW;
	StatPanelBottom = PY + PH;
	DrawPanel(PX, PY, PW, PH, UiPanelFill, UiBorder, B);

	FString Mood;
	FLinearColor MoodColor;
	GetMoodLabel(Mood, MoodColor);
	const float Gap = FMath::Max(1.5f * Sf, 8.f);
	float ContentX = PX + Gap;
	float ContentW = PW - 2.f * Gap;
	const float IconSize = FMath::Clamp(11.f * FMath::Max(1.15f * T, 1.f), 14.f, 28.f);

	// Draws the tag at (X, Y), stores NameTagRect, returns the width of name and level.
	auto DrawNameTag = [&](float X, float Y) -> float {
		FString Text;
		if (bRenaming)
		{
			Text = RenameBuffer;
			Text.AppendChar(FMath::Fmod(Clock, 1.0) < double(RenameCursorOn) ? u'_' : u' ');
		}
		else
		{
			Text = FuzzleName;
		}
		const float TextW = GetPixelTextWidth(Text, T);
		const float TagW = bRenaming ? FMath::Max(TextW, float(6 * RenameTagLetters - 1) * T) : TextW;
		NameTagRect = FFuzzleRect{X - 4.f, Y - 4.f, TagW + 8.f, Line + 8.f};

		const bool bHovered = !bRenaming && IsHovered(NameTagRect, NameTagHover);
		if (bHovered)
		{
			DrawRect(NameTagHoverWash, NameTagRect.X, NameTagRect.Y, NameTagRect.W, NameTagRect.H);
		}
		if (bRenaming)
		{
			DrawPanel(NameTagRect.X, NameTagRect.Y, NameTagRect.W, NameTagRect.H, UiTrackEdge, UiPink,
				FMath::Max(FMath::Floor(B / 2.f), 1.f));
		}
		DrawPixelText(Text, X, Y, T, bRenaming ? UiCream : UiGold, true, false);
		if (bHovered)
		{
			DrawRect(UiGold, X, Y + Line + 2.f, TextW, FMath::Max(T, 1.f));
		}
		const FString LevelText = FString::Printf(u" LV.%d", Level);
		DrawPixelText(LevelText, X + TagW + T, Y, T, UiGold, true, false);
		return TagW + T + GetPixelTextWidth(LevelText, T);
	};

	// The bar of a cell Width wide.
	auto GetBarWidth = [&](float Width) { return FMath::Max(Width - IconSize - 6.f, 24.f); };
	float CellT = T; // text scale of the cells' labels and values, set before they are drawn

	// One stat cell at (X, Y), Width wide.
	auto DrawStatBar = [&](int32 Row, float X, float Y, float Width) {
		const FStatCell& Cell = StatCells[Row];
		const float Value = this->*Cell.Value;
		const int32 IconAt = int32(Cell.Icon);
		if (ActionIconItems.IsValidIndex(IconAt))
		{
			DrawItemIcon(ActionIconItems[IconAt], X, Y + 2.f, IconSize, FLinearColor::White);
		}
		const float BarX = X + IconSize + 6.f;
		const float BarW = GetBarWidth(Width);
		const FString Label(Cell.Label);
		// A smaller cell text stands on the same line as a full-size one would.
		const float TextY = Y + Line - 7.f * CellT;
		DrawPixelText(Label, BarX, TextY, CellT, UiCream, true, false);
		const FString ValueText = FString::Printf(u"%d", FMath::RoundToInt(Value));
		const float ValueW = GetPixelTextWidth(ValueText, CellT);
		if (BarW > ValueW + GetPixelTextWidth(Label, CellT) + 4.f)
		{
			DrawPixelText(ValueText, BarX + BarW - ValueW, TextY, CellT, UiMuted, true, false);
		}

		const float BarY = Y + Line + 5.f;
		DrawRect(UiTrackEdge, BarX, BarY, BarW, BarThickness);
		DrawRect(UiTrackFill, BarX + 1.f, BarY + 1.f, BarW - 2.f, BarThickness - 2.f);
		FLinearColor Fill = UiRed;
		if (Value >= StatGoodLevel)
		{
			Fill = UiGreen;
		}
		else if (Value >= StatLowLevel)
		{
			Fill = UiOrange;
		}
		else
		{
			Fill = UiRed.ScaledRGB(0.72f + 0.28f * float(FMath::Sin(double(LowPulseRate) * Clock)));
		}
		const float FillW = FMath::Floor(FMath::Clamp(Value / 100.f, 0.f, 1.f) * (BarW - 2.f));
		if (FillW > 0.f)
		{
			DrawRect(Fill, BarX + 1.f, BarY + 1.f, FillW, BarThickness - 2.f);
			DrawRect(BarGloss, BarX + 1.f, BarY + 1.f, FillW, FMath::Max(BarThickness / 4.f, 1.f));
		}
	};

	const float MoodW = GetPixelTextWidth(Mood, T) + 12.f;
	const float BadgeH = Line + 6.f;
	float BarsTop = 0.f;
	if (!bWide)
	{
		DrawNameTag(ContentX, PY + 8.f);
		const float A = FMath::Max(Line + 10.f, 24.f);
		SettingsButtonRect = FFuzzleRect{PX + PW - Gap - A, PY + 5.f, A, A};
		const float BadgeX = SettingsButtonRect.X - 8.f - MoodW;
		DrawRect(MoodColor, BadgeX, PY + 6.f, MoodW, BadgeH);
		DrawPixelText(Mood, BadgeX + 6.f, PY + 9.f, T, UiInk, false, false);
		BarsTop = PY + A + 12.f;
	}
	else
	{
		const float TagW = DrawNameTag(ContentX, PY + 10.f);
		const float ColumnW = FMath::Max(TagW + 22.f, 175.f);
		const float MY = PY + 14.f + Line;
		DrawRect(MoodColor, ContentX, MY, MoodW, BadgeH);
		DrawPixelText(Mood, ContentX + 6.f, MY + 3.f, T, UiInk, false, false);

		const float XpX = ContentX + MoodW + 8.f;
		const float XpY = MY + BadgeH / 2.f - 3.f;
		const float XpW = FMath::Max(ColumnW - MoodW - 20.f, 24.f);
		const float Need = float(FMath::Max(GetXpNeed(Level), 1));
		DrawRect(UiTrackFill, XpX, XpY, XpW, 6.f);
		DrawRect(UiGold, XpX, XpY, XpW * FMath::Clamp(float(Xp) / Need, 0.f, 1.f), 6.f);

		DrawRect(UiBorder, PX + ColumnW, PY + 6.f, B, PH - 12.f);
		const float A = FMath::Clamp(PH - 14.f, 34.f, 48.f);
		const float D2 = PX + PW - (1.6f * Gap + A);
		DrawRect(UiBorder, D2, PY + 6.f, B, PH - 12.f);
		SettingsButtonRect = FFuzzleRect{FMath::Floor(D2 + 0.8f * Gap), FMath::Floor(PY + (PH - A) / 2.f), A, A};

		ContentX = PX + ColumnW + Gap;
		ContentW = D2 - ContentX - Gap;
		BarsTop = PY + 10.f;
	}

	// The gear.
	const FFuzzleRect& Gear = SettingsButtonRect;
	const bool bGearHovered = IsHovered(Gear, GearHover);
	if (bSettingsOpen)
	{
		DrawPanel(Gear.X, Gear.Y, Gear.W, Gear.H, UiButtonActive, UiPink, B);
	}
	else if (bGearHovered)
	{
		DrawPanel(Gear.X, Gear.Y, Gear.W, Gear.H, UiButtonHover, UiPink, B);
	}
	else
	{
		DrawPanel(Gear.X, Gear.Y, Gear.W, Gear.H, UiButtonFill, UiBorder, B);
	}
	if (TexGear)
	{
		const float K = FMath::Floor(0.62f * Gear.W);
		const FLinearColor Tint = (bSettingsOpen || bGearHovered) ? UiGold : FLinearColor::White;
		DrawTexture(TexGear.get(), FMath::Floor(Gear.X + (Gear.W - K) / 2.f), FMath::Floor(Gear.Y + (Gear.H - K) / 2.f),
			K, K, 0.f, 0.f, 1.f, 1.f, Tint, BLEND_Translucent);
	}

	// The narrowest cell decides the cells' text scale (see MinFittedCellTextScale).
	const float NarrowestCell = bPortrait ? (ContentW - 2.f * Gap) / 3.f : (ContentW - 4.f * Gap) / 5.f;
	const FString WidestValue(u"100");
	auto CellsFit = [&](float Scale) {
		for (const FStatCell& Cell : StatCells)
		{
			const float Needed = GetPixelTextWidth(FString(Cell.Label), Scale) + CellTextGap * Scale +
								 GetPixelTextWidth(WidestValue, Scale);
			if (GetBarWidth(NarrowestCell) < Needed)
			{
				return false;
			}
		}
		return true;
	};
	while (CellT > MinFittedCellTextScale && !CellsFit(CellT))
	{
		CellT -= 1.f;
	}

	if (bPortrait)
	{
		const float FirstW = (ContentW - 2.f * Gap) / 3.f;
		for (int32 I = 0; I < 3; ++I)
		{
			DrawStatBar(I, FMath::Floor(ContentX + float(I) * (FirstW + Gap)), FMath::Floor(BarsTop), FirstW);
		}
		const float SecondW = (ContentW - Gap) / 2.f;
		for (int32 J = 0; J < 2; ++J)
		{
			DrawStatBar(3 + J, FMath::Floor(ContentX + float(J) * (SecondW + Gap)), FMath::Floor(BarsTop + RowStep),
				SecondW);
		}
	}
	else
	{
		const float CellW = (ContentW - 4.f * Gap) / 5.f;
		for (int32 I = 0; I < 5; ++I)
		{
			DrawStatBar(I, FMath::Floor(ContentX + float(I) * (CellW + Gap)), FMath::Floor(BarsTop), CellW);
		}
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Mood and growth stage
// ---------------------------------------------------------------------------------

void AFuzzleHUD::GetMoodLabel(FString& OutText, FLinearColor& OutColor) const
{
	// A state that names its activity comes before every need.
	switch (State)
	{
	case EFuzzleState::Eating:
		OutText = u"EATING";
		OutColor = UiPink;
		return;
	case EFuzzleState::Sleeping:
		OutText = u"SLEEPING";
		OutColor = FLinearColor(0.105f, 0.209f, 0.584f, 1.f);
		return;
	case EFuzzleState::UsingToilet:
		OutText = u"TOILET";
		OutColor = FLinearColor(0.084f, 0.474f, 0.144f, 1.f);
		return;
	case EFuzzleState::Playing:
		OutText = u"ZOOMIES!";
		OutColor = FLinearColor(0.745f, 0.093f, 0.147f, 1.f);
		return;
	case EFuzzleState::Washing:
		OutText = u"BATH TIME";
		OutColor = FLinearColor(0.060f, 0.392f, 0.672f, 1.f);
		return;
	case EFuzzleState::Held:
		OutText = u"HELD!";
		OutColor = UiPink;
		return;
	case EFuzzleState::MiniGame:
		OutText = u"HUNTING!";
		OutColor = FLinearColor(0.745f, 0.093f, 0.147f, 1.f);
		return;
	// Other states fall through to the needs below. Those are ranked by the order of the tests and
	// not by how low they are: health 40 with hunger 5 reads SICK!.
	default:
		break;
	}

	if (Health < SickMoodHealth)
	{
		OutText = u"SICK!";
		OutColor = UiRed;
	}
	else if (Hunger < LowMoodNeed)
	{
		OutText = u"HUNGRY";
		OutColor = UiRed;
	}
	else if (Toilet < LowMoodNeed || Messes.Num() > 0)
	{
		// One mess is enough for this word even when Toilet is full, and it hides a low Energy or
		// Fun.
		OutText = u"MESSY";
		OutColor = UiOrange;
	}
	else if (Energy < LowMoodNeed)
	{
		OutText = u"SLEEPY";
		OutColor = UiOrange;
	}
	else if (Fun < LowMoodNeed)
	{
		OutText = u"BORED";
		OutColor = UiOrange;
	}
	else
	{
		OutText = u"HAPPY";
		OutColor = UiGreen;
	}
}

// The youngest stage is shown as BABY, which is also the answer for a value outside the four.
FString AFuzzleHUD::GetStageLabel() const
{
	switch (GetGrowthStage(Level))
	{
	case EFuzzleGrowthStage::Kitten:
		return FString(u"BABY");
	case EFuzzleGrowthStage::Junior:
		return FString(u"JUNIOR");
	case EFuzzleGrowthStage::Adult:
		return FString(u"ADULT");
	case EFuzzleGrowthStage::Royal:
		return FString(u"ROYAL");
	}
	return FString(u"BABY");
}

// ---------------------------------------------------------------------------------
// [SECTION] Top bar
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawTopBar(float W, float H, int32 S)
{
	const float Sf = float(S);
	const float T = float(GetChromeTextScale(W, H, S));
	const float B = GetChromeBorderWidth(S);
	const float Line = 7.f * T;

	const float Y = FMath::Floor(StatPanelBottom + FMath::Max(Sf, 5.f));
	const float BarH = FMath::Clamp(Line + 14.f, 26.f, 38.f);
	const float K = FMath::Clamp(0.62f * BarH, 14.f, 24.f); // icon side
	// Kept for DrawStatusLine, which places its box under this edge.
	TopBarBottom = Y + BarH;
	const float TextY = FMath::Floor(Y + (BarH - Line) / 2.f);
	const float IconY = FMath::Floor(Y + (BarH - K) / 2.f);

	// Left group: stage badge, silver, gold.
	const FString Stage = GetStageLabel();
	const FString SilverText = FString::Printf(u"%d", Silver);
	const FString GoldText = FString::Printf(u"%d", Gold);
	const float SilverW = GetPixelTextWidth(SilverText, T);
	const float BadgeW = GetPixelTextWidth(Stage, T) + 12.f;
	const float X0 = StatPanelX;
	// The 60 is six spaces of 10: before the badge, on both sides of each divider and after the
	// gold amount. Each coin takes its side K and 5 units before its number. The drawing below
	// repeats these steps, so a changed offset there needs a change here.
	const float GroupW = BadgeW + 2.f * B + 2.f * (K + 5.f) + SilverW + GetPixelTextWidth(GoldText, T) + 60.f;
	// Covers the whole group with both coin amounts, not just the badge.
	StageBadgeRect = FFuzzleRect{X0, Y, GroupW, BarH};
	const bool bGroupHovered = IsHovered(StageBadgeRect, StageGroupHover);
	DrawPanel(X0, Y, GroupW, BarH, UiPanelFill, bGroupHovered ? UiGold : UiBorder, B);

	const float BadgeY = FMath::Floor(Y + (BarH - (Line + 6.f)) / 2.f);
	DrawRect(GetStageColor(GetGrowthStage(Level)), X0 + 10.f, BadgeY, BadgeW, Line + 6.f);
	DrawPixelText(Stage, X0 + 16.f, BadgeY + 3.f, T, UiInk, false, false);

	const float D1 = X0 + BadgeW + 20.f;
	DrawRect(UiBorder, D1, Y + 5.f, B, BarH - 10.f);
	const float SilverCoinX = D1 + B + 10.f;
	if (TexSilverCoin)
	{
		DrawTexture(TexSilverCoin.get(), SilverCoinX, IconY, K, K, 0.f, 0.f, 1.f, 1.f, FLinearColor::White,
			BLEND_Translucent);
	}
	const float SilverTextX = SilverCoinX + K + 5.f;
	DrawPixelText(SilverText, SilverTextX, TextY, T, UiSilver, true, false);

	const float D2 = SilverTextX + SilverW + 10.f;
	DrawRect(UiBorder, D2, Y + 5.f, B, BarH - 10.f);
	const float GoldCoinX = D2 + B + 10.f;
	if (TexGoldCoin)
	{
		DrawTexture(TexGoldCoin.get(), GoldCoinX, IconY, K, K, 0.f, 0.f, 1.f, 1.f, FLinearColor::White,
			BLEND_Translucent);
	}
	DrawPixelText(GoldText, GoldCoinX + K + 5.f, TextY, T, UiGold, true, false);

	// MENU, flush with the panel's right edge.
	const FString MenuLabel(u"MENU");
	const float LineLen = FMath::Max(FMath::Floor(0.72f * K), 10.f);
	// 10 at the left, the lines, 6 to the word, the word and 10 at the right: 26 besides the lines
	// and the text.
	const float MenuW = LineLen + 26.f + GetPixelTextWidth(MenuLabel, T);
	MenuButtonRect = FFuzzleRect{FMath::Floor(StatPanelX + StatPanelWidth - MenuW), Y, MenuW, BarH};
	const FFuzzleRect& Menu = MenuButtonRect;
	const bool bMenuHovered = IsHovered(Menu, MenuHover);
	const FLinearColor MenuInk = bMenuHovered ? UiGold : UiCream;
	DrawPanel(Menu.X, Menu.Y, Menu.W, Menu.H, bMenuHovered ? UiButtonHover : UiButtonFill,
		bMenuHovered ? UiPink : UiBorder, B);
	const float LineThick = FMath::Max(FMath::Floor(T), 2.f);
	const float LineGap = FMath::Max(FMath::Floor(0.4f * (K - 3.f * LineThick)), 2.f);
	const float LinesX = FMath::Floor(Menu.X + 10.f);
	const float LinesY = FMath::Floor(Y + (BarH - (2.f * LineGap + 3.f * LineThick)) / 2.f);
	for (int32 I = 0; I < 3; ++I)
	{
		DrawRect(MenuInk, LinesX, LinesY + float(I) * (LineGap + LineThick), LineLen, LineThick);
	}
	DrawPixelText(MenuLabel, Menu.X + LineLen + 16.f, TextY, T, MenuInk, true, false);

	// HELP, left of MENU.
	const FString HelpLabel(u"HELP");
	const float HelpW = K + 26.f + GetPixelTextWidth(HelpLabel, T);
	// Measured from MENU's left edge, so MenuButtonRect has to be set before this.
	HelpButtonRect = FFuzzleRect{FMath::Floor(Menu.X - 8.f - HelpW), Y, HelpW, BarH};
	const FFuzzleRect& Help = HelpButtonRect;
	const bool bHelpHovered = IsHovered(Help, HelpHover);
	if (bHelpOpen)
	{
		DrawPanel(Help.X, Help.Y, Help.W, Help.H, UiButtonActive, UiPink, B);
	}
	else
	{
		DrawPanel(Help.X, Help.Y, Help.W, Help.H, bHelpHovered ? UiButtonHover : UiButtonFill,
			bHelpHovered ? UiPink : UiBorder, B);
	}
	if (TexHelpIcon)
	{
		DrawTexture(TexHelpIcon.get(), Help.X + 10.f, IconY, K, K, 0.f, 0.f, 1.f, 1.f, FLinearColor::White,
			BLEND_Translucent);
	}
	DrawPixelText(HelpLabel, Help.X + 16.f + K, TextY, T, (bHelpOpen || bHelpHovered) ? UiGold : UiCream, true, false);

	// Room label, only where it fits between the left group and HELP.
	const FString RoomName = GetRoomName(GetShownRoom(*this));
	const float RoomW = GetPixelTextWidth(RoomName, T) + 24.f;
	const float Lo = StatPanelX + GroupW + 8.f;
	const float Hi = Help.X - 8.f;
	// Too little room drops the label altogether instead of letting it cover a neighbour.
	if (Hi - Lo >= RoomW)
	{
		// Centred on the canvas, then pushed clear of HELP or the left group. With W 1000, a label
		// 100 wide, Lo 480 and Hi 700 the centred 450 becomes 480. The test above ensures that
		// both limits can hold at once.
		const float RX = FMath::Floor(FMath::Max(FMath::Min(W / 2.f - RoomW / 2.f, Hi - RoomW), Lo));
		DrawPanel(RX, Y, RoomW, BarH, UiPanelFill, UiBorder, B);
		DrawPixelText(RoomName, RX + RoomW / 2.f, TextY, T, UiCream, true, true);
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Status line, speech bubble, need icon
// ---------------------------------------------------------------------------------

void AFuzzleHUD::DrawStatusLine(float W, float H, int32 S)
{
	if (!(StatusTimer > 0.f) || StatusText.IsEmpty())
	{
		return;
	}
	const float Sf = float(S);
	// Full until the last 0.6 s; with 0.3 s left it is 0.5.
	const float A = FMath::Clamp(StatusTimer * StatusFadePerSecond, 0.f, 1.f);
	int32 K = GetLandscapeTextScale(S);
	// Takes the largest scale whose box stays within W - 16. The loop ends at scale 1 even if the
	// text is still wider.
	while (K > 1 && GetPixelTextWidth(StatusText, float(K)) + 28.f > W - 16.f)
	{
		--K;
	}
	const float Kf = float(K);
	const float BoxW = GetPixelTextWidth(StatusText, Kf) + 24.f;
	const float Left = FMath::Floor((W - BoxW) / 2.f);
	const float Top = FMath::Floor(TopBarBottom + FMath::Max(1.2f * Sf, 6.f));
	DrawRect(UiPink.WithAlpha(A), Left, Top, BoxW, 7.f * Kf + 12.f);
	// Laid over the pink box 2 units in from each side, so the pink remains as a frame.
	DrawRect(UiPanelFill.WithAlpha(0.92f * A), Left + 2.f, Top + 2.f, BoxW - 4.f, 7.f * Kf + 8.f);
	// The fade multiplies the colour's own alpha, so a text that starts translucent stays in
	// proportion.
	DrawPixelText(StatusText, W / 2.f, Top + 6.f, Kf, StatusColor.WithAlpha(StatusColor.A * A), true, true);
}

// X is the middle the tail points at and TopY the height the bubble floats above. The box is
// placed first, then the tail is drawn, the body over it and last a patch that joins them.
void AFuzzleHUD::DrawSpeechBubble(float X, float TopY, int32 S)
{
	if (!(BubbleTimer > 0.f) || BubbleText.IsEmpty())
	{
		return;
	}
	const float Sf = float(S);
	const float A = FMath::Clamp(BubbleTimer * BubbleFadePerSecond, 0.f, 1.f);
	const float K = float(GetLandscapeTextScale(S));
	const float Pad = FMath::Max(Sf, 5.f);
	const float BoxW = FMath::Max(2.f * FMath::Max(1.6f * Sf, 8.f) + GetPixelTextWidth(BubbleText, K), 28.f);
	const float BoxH = 2.f * Pad + 7.f * K;
	// Centred on the pet and kept 8 units inside the canvas; the left margin wins when
	// the bubble is wider than the canvas.
	const float RightLimit = FMath::Max(float(ScreenW) - BoxW - 8.f, 8.f);
	// With a canvas 800 wide and a box of 200 the right limit is 592, so a bubble centred on 780
	// moves from 680 to 592.
	const float BX = FMath::Max(FMath::Min(RightLimit, FMath::Floor(X - BoxW / 2.f)), 8.f);
	// The bottom edge floats 4.5 * S above TopY, room for the tail of 2.6 * S, and bobs by 0.6 * S
	// either way. At S 4 that is 18 and 2.4.
	const float BY =
		FMath::Floor(TopY - BoxH - 4.5f * Sf + 0.6f * Sf * float(FMath::Sin(double(BubbleBobRate) * Clock)));

	const FLinearColor Outline = BalloonOutline.WithAlpha(A);
	const FLinearColor Fill = BalloonFill.WithAlpha(0.96f * A);
	const bool bQuestion = BubbleText.Equals(FString(u"?"), ESearchCase::IgnoreCase);
	const FLinearColor Ink = (bQuestion ? BubbleQuestionInk : BubbleInk).WithAlpha(A);
	const float Border = GetChromeBorderWidth(S);

	// Taken from X and not from BX, so the tail keeps its place over the pet when the box is
	// pushed in from a canvas edge.
	const float TailX = FMath::Floor(X - 0.8f * Sf);
	// Starts one border width inside the body, so no gap shows between the two.
	const float TailY = BY + BoxH - Border;
	const float TailW = 2.2f * Sf;
	const float TailH = 2.6f * Sf;
	const float TailInset = FMath::Max(FMath::Floor(0.75f * Border), 1.f);
	DrawRect(Outline, TailX, TailY, TailW, TailH);
	DrawRect(Fill, TailX + TailInset, TailY + TailInset, FMath::Max(TailW - 2.f * TailInset, 0.f),
		FMath::Max(TailH - 2.f * TailInset, 0.f));

	DrawRect(Outline, BX, BY, BoxW, BoxH);
	DrawRect(Fill, BX + Border, BY + Border, FMath::Max(BoxW - 2.f * Border, 0.f), FMath::Max(BoxH - 2.f * Border, 0.f));
	// Erases the body's bottom border above the tail, so the two read as one shape.
	DrawRect(Fill, TailX + 0.6f * Border, TailY, FMath::Max(TailW - 1.2f * Border, 2.f), Border + 1.f);

	DrawPixelText(BubbleText, BX + BoxW / 2.f, BY + Pad, K, Ink, false, true);
}

bool AFuzzleHUD::GetNeedIconAction(EFuzzleAction& OutAction) const
{
	// Tested alone and first, so health below 55 wins over any hunger. Between 50 and 55 the icon
	// asks for healing although the mood does not read SICK! yet.
	if (Health < NeedIconHealLevel)
	{
		OutAction = EFuzzleAction::Heal;
		return true;
	}
	// Strict comparisons: on a tie the earlier need keeps the icon.
	bool bFound = false;
	// Starts at the limit, so a need has to be below 35 to count, and then drops with each lower
	// need found. Hunger 30, Energy 20 and Fun 25 pick Feed, then Sleep, and Fun no longer beats
	// 20.
	float Lowest = NeedIconLevel;
	if (Hunger < Lowest)
	{
		OutAction = EFuzzleAction::Feed;
		Lowest = Hunger;
		bFound = true;
	}
	if (Energy < Lowest)
	{
		OutAction = EFuzzleAction::Sleep;
		Lowest = Energy;
		bFound = true;
	}
	// With a mess about, a Toilet need of 90 counts as 18, which beats an Energy of 25 but not a
	// Hunger of 10.
	const float ToiletUrgency = Messes.Num() > 0 ? FMath::Min(Toilet, MessToiletUrgency) : Toilet;
	if (ToiletUrgency < Lowest)
	{
		OutAction = EFuzzleAction::Toilet;
		Lowest = ToiletUrgency;
		bFound = true;
	}
	if (Fun < Lowest)
	{
		OutAction = EFuzzleAction::Play;
		bFound = true;
	}
	// On false OutAction is left as the caller set it.
	return bFound;
}

void AFuzzleHUD::DrawNeedIcon(float X, float TopY, int32 S)
{
	switch (State)
	{
	// In these states the icon is hidden however low the needs are. Washing and Held are not in
	// the list and still show it.
	case EFuzzleState::Sleeping:
	case EFuzzleState::Eating:
	case EFuzzleState::UsingToilet:
	case EFuzzleState::Playing:
	case EFuzzleState::MiniGame:
		return;
	default:
		break;
	}
	EFuzzleAction Need = EFuzzleAction::Feed;
	if (!GetNeedIconAction(Need))
	{
		return;
	}
	const float Sf = float(S);
	const float NX = FMath::Floor(X - 7.5f * Sf);
	const float NY = FMath::Floor(TopY - 18.f * Sf + 0.8f * Sf * float(FMath::Sin(double(NeedIconBobRate) * Clock)));
	const float BoxW = 15.f * Sf;
	const float BoxH = 14.f * Sf;
	const float TailX = X - Sf;
	// The tail is a square of its own under the box. It ends at NY + 17 * S, one S above TopY, and
	// the bob of 0.8 * S is smaller than that, so it stays above TopY.
	const float TailY = NY + 14.5f * Sf;
	const float Tail = 2.5f * Sf;
	const FLinearColor Fill = BalloonFill.WithAlpha(0.95f);

	// At least 1 unit, so the outline stays visible at small scales.
	const float TailInset = FMath::Max(FMath::Floor(FMath::Max(0.3f * Sf, 1.f)), 1.f);
	DrawRect(BalloonOutline, TailX, TailY, Tail, Tail);
	DrawRect(Fill, TailX + TailInset, TailY + TailInset, FMath::Max(Tail - 2.f * TailInset, 0.f),
		FMath::Max(Tail - 2.f * TailInset, 0.f));
	const float BoxInset = FMath::Max(FMath::Floor(FMath::Max(0.35f * Sf, 1.f)), 1.f);
	DrawRect(BalloonOutline, NX, NY, BoxW, BoxH);
	DrawRect(Fill, NX + BoxInset, NY + BoxInset, FMath::Max(BoxW - 2.f * BoxInset, 0.f),
		FMath::Max(BoxH - 2.f * BoxInset, 0.f));

	const int32 IconAt = int32(Need);
	if (ActionIconItems.IsValidIndex(IconAt))
	{
		// An icon of 11 * S in a box of 15 by 14 leaves 2 * S at the sides and 1.5 * S above and
		// below, which centres it.
		DrawItemIcon(ActionIconItems[IconAt], NX + 2.f * Sf, NY + 1.5f * Sf, 11.f * Sf, FLinearColor::White);
	}
}
