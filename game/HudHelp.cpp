// The help overlay ("HELP & CONTROLS") and the one-line tooltips above the action bar on
// the play screen. The tooltips read the hovered action button and the hit rectangles
// the other drawing areas stored this frame; the help overlay reads the pointer.
// Drawing only: the one thing written is the help overlay's three hit rectangles.
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"

namespace
{
constexpr float SectionGap = 6.f;       // extra space before the second section, canvas units
constexpr float LabelGap = 10.f;        // between a help line's label and its text
constexpr float TooltipMargin = 8.f;    // the box stays this far inside both canvas edges
constexpr float TooltipPadding = 10.f;  // between the box's sides and its text
constexpr float TooltipLineGap = 3.f;   // text-scale units between two lines of a long tip
constexpr float TooltipLift = 6.f;      // gap between the box and the action bar
constexpr float NoActionBarTop = 72.f;  // anchor above the bottom edge without action buttons

struct FHelpLine
{
	const char16_t* Label;
	const char16_t* Text;
	const FLinearColor* LabelColor;
};

constexpr FHelpLine ControlLines[] = {
	{u"[1-6 / F S T P W H]", u"FEED SLEEP TOILET PLAY WASH HEAL", &UiGold},
	{u"[7 / G]", u"MOUSE HUNT IN THE GARDEN: CLICK THE MICE", &UiGold},
	{u"[< > / A D]", u"CHANGE ROOM (YOUR PET COMES ALONG)", &UiGold},
	{u"[CLICK / HOLD PET]", u"TAP TO PET - DRAG/HOLD TO PICK UP", &UiGold},
	{u"[CLICK PROPS / MESS]", u"USE BOWL BED LITTER OR SCOOP", &UiGold},
	{u"[CLICK ROOM IN PLAY]", u"TOSS THE TOY", &UiGold},
	{u"[CLICK NAME]", u"RENAME YOUR PET", &UiGold},
	{u"[ESC / F1 / ?]", u"SETTINGS & MAIN MENU / HELP", &UiGold},
};

constexpr FHelpLine GrowthLines[] = {
	{u"GROWTH:", u"BABY > JUNIOR(3) > ADULT(5) > ROYAL(8)", &UiGrowth},
	{u"SILVER (FREE):", u"CARE, PETS, PLAY & 2 PER HUNTED MOUSE", &UiSilver},
	{u"GOLD (PREMIUM):", u"LEVEL-UP, GROWTH & NEW HUNT BEST (5+)", &UiGold},
};

// Body lines of the panel: two headings and eleven lines, counted in its height.
constexpr int32 HelpBodyLines = 13;

// A button lights up while the pointer is on it, the mouse's or a held finger's.
constexpr AFuzzleHUD::FHoverRule OverlayHover{false, false};
}

// Draws the help overlay while it is open and stores its three hit rectangles; while it
// is closed they are zeroed and nothing is drawn.
void AFuzzleHUD::DrawHelp(float W, float H, int32 S)
{
	if (!bHelpOpen)
	{
		HelpPanelRect = FFuzzleRect();
		HelpCloseXRect = FFuzzleRect();
		HelpGotItRect = FFuzzleRect();
		return;
	}

	const float Sf = float(S);
	const float HS = FMath::Clamp(FMath::Floor(0.34f * Sf), 1.f, 3.f);
	const float LS = (W >= 740.f && S >= 6) ? 2.f : 1.f;
	const float BW = GetOverlayBorderWidth(S);

	DrawRect(UiDim, 0.f, 0.f, W, H);

	const float Pad = FMath::Max(2.8f * Sf, 16.f);
	const float LH = LS == 2.f ? 7.f * LS + 10.f : 7.f * LS + 7.f;
	const float HH = FMath::Max(7.f * HS + 20.f, 38.f);
	const float FH = FMath::Max(7.f * HS + 30.f, 50.f);
	const float PW = FMath::Min(W - 24.f, LS == 2.f ? 700.f : 440.f);
	// Capped to the canvas: on a very low canvas the lines and GOT IT! overlap.
	const float PH = FMath::Min(Pad + FH + HH + float(HelpBodyLines) * LH + 24.f, H - 24.f);
	const float PX = FMath::Floor((W - PW) / 2.f);
	const float PY = FMath::Floor((H - PH) / 2.f);
	HelpPanelRect = FFuzzleRect{PX, PY, PW, PH};
	DrawPanel(PX, PY, PW, PH, UiPanelDark, UiPink, BW);

	// Header: icon, title, X and the rule under them.
	const float IconSize = FMath::Clamp(11.f * HS, 18.f, 28.f);
	if (TexHelpIcon)
	{
		DrawTexture(TexHelpIcon.get(), PX + Pad, FMath::Floor(PY + (HH - IconSize) / 2.f), IconSize, IconSize, 0.f, 0.f,
			1.f, 1.f, FuzzleColors::White);
	}
	DrawPixelText(FString(u"HELP & CONTROLS"), PX + Pad + IconSize + 10.f, FMath::Floor(PY + (HH - 7.f * HS) / 2.f), HS,
		UiGold, true, false);

	const float XSize = FMath::Clamp(HH - 12.f, 24.f, 34.f);
	HelpCloseXRect =
		FFuzzleRect{FMath::Floor(PX + PW - Pad - XSize), FMath::Floor(PY + (HH - XSize) / 2.f), XSize, XSize};
	const bool bCloseXHovered = IsHovered(HelpCloseXRect, OverlayHover);
	DrawPanel(HelpCloseXRect.X, HelpCloseXRect.Y, XSize, XSize, bCloseXHovered ? UiCloseHover : UiButtonFill,
		bCloseXHovered ? UiRed : UiBorder, BW);
	DrawPixelText(FString(u"X"), HelpCloseXRect.X + XSize / 2.f, HelpCloseXRect.Y + (XSize - 7.f * HS) / 2.f, HS,
		bCloseXHovered ? UiCream : UiMuted, false, true);
	DrawRect(UiBorder, PX + BW, PY + HH, PW - 2.f * BW, BW);

	// One help line at LY: the label, then its text in cream; returns the next line's LY.
	const float TextX = PX + Pad;
	auto DrawHelpLine = [&](float LY, const FHelpLine& Line) {
		const FString Label(Line.Label);
		DrawPixelText(Label, TextX, LY, LS, *Line.LabelColor, true, false);
		DrawPixelText(FString(Line.Text), TextX + GetPixelTextWidth(Label, LS) + LabelGap, LY, LS, UiCream, true, false);
		return LY + LH;
	};

	float LY = PY + HH + 14.f;
	DrawPixelText(FString(u"CONTROLS & INTERACTIONS"), TextX, LY, LS, UiPink, true, false);
	LY += LH;
	for (const FHelpLine& Line : ControlLines)
	{
		LY = DrawHelpLine(LY, Line);
	}
	LY += SectionGap;
	DrawPixelText(FString(u"GROWTH STAGES & COINS"), TextX, LY, LS, UiPink, true, false);
	LY += LH;
	for (const FHelpLine& Line : GrowthLines)
	{
		LY = DrawHelpLine(LY, Line);
	}

	// GOT IT!, at the panel's bottom.
	const float GW = FMath::Clamp(0.3f * PW, 128.f, 190.f);
	const float GH = FMath::Clamp(15.f * HS, 32.f, 42.f);
	const float GX = FMath::Floor(PX + (PW - GW) / 2.f);
	const float GY = FMath::Floor(PY + PH - 0.7f * Pad - GH);
	HelpGotItRect = FFuzzleRect{GX, GY, GW, GH};
	const bool bGotItHovered = IsHovered(HelpGotItRect, OverlayHover);
	DrawPanel(GX, GY, GW, GH, bGotItHovered ? UiButtonHover : UiButtonFill, bGotItHovered ? UiGold : UiPink, BW);
	DrawPixelText(FString(u"GOT IT!"), GX + GW / 2.f, GY + (GH - 7.f * HS) / 2.f, HS, bGotItHovered ? UiGold : UiCream,
		true, true);
}

// The hint for what the mouse pointer is on: an action button first, then the chrome's
// buttons and the scene's objects in a fixed order. Hidden under an overlay, while
// renaming and after a touch. Draws only; changes nothing.
void AFuzzleHUD::DrawTooltips(float W, float H, int32 S)
{
	if (bSettingsOpen || bHelpOpen || bRenaming || bTouchInput)
	{
		return;
	}

	FString Text;
	if (HoveredButton >= 0 && HoveredButton < int32(EFuzzleAction::Count))
	{
		switch (EFuzzleAction(HoveredButton))
		{
		case EFuzzleAction::Feed:
			Text = FString(u"FEED [1/F]: +36 FOOD, +6 FUN, +8 SILVER");
			break;
		case EFuzzleAction::Sleep:
			Text = (State == EFuzzleState::Sleeping || State == EFuzzleState::WalkToBed)
					   ? FString(u"WAKE [2/S]: WAKE UP & BRIGHTEN ROOM")
					   : FString(u"SLEEP [2/S]: NAP IN BED (+100 REST, +12 SILVER)");
			break;
		case EFuzzleAction::Toilet:
			Text = FString(u"TOILET [3/T]: USE LITTER & SCOOP (+46 TOILET, +10 SILVER)");
			break;
		case EFuzzleAction::Play:
			Text = FString(u"PLAY [4/P]: TOSS A TOY! +12 FUN & +5 SILVER PER POUNCE");
			break;
		case EFuzzleAction::Wash:
			Text = FString(u"WASH [5/W]: BUBBLE BATH (+32 TOILET, +14 FUN, +8 SILVER)");
			break;
		case EFuzzleAction::Heal:
			Text = FString(u"HEAL [6/H]: VITAMINS & CARE (+48 HP, +8 SILVER)");
			break;
		default:
			Text = FString::Printf(u"HUNT [7/G]: MOUSE HUNT! +2 SILVER PER MOUSE (BEST %d)", HuntBest);
			break;
		}
	}
	else
	{
		const FVector2D& P = Pointer;
		bool bOnMess = false;
		for (const FFuzzleRect& Mess : MessRects)
		{
			bOnMess = bOnMess || Mess.Contains(P);
		}
		if (SettingsButtonRect.Contains(P))
		{
			Text = FString(u"SETTINGS [ESC/O]: SFX & MUSIC SLIDERS + MUTE");
		}
		else if (HelpButtonRect.Contains(P))
		{
			Text = FString(u"HELP [F1/?]: VIEW CONTROLS, GROWTH & COIN GUIDE");
		}
		else if (MenuButtonRect.Contains(P))
		{
			Text = FString(u"MAIN MENU: SAVE & RETURN TO TITLE SCREEN");
		}
		else if (StageBadgeRect.Contains(P))
		{
			// Dashes between the parts: the pixel font has no bar.
			Text = FString::Printf(u"STAGE: %s - SILVER: FREE CARE COINS - GOLD: PREMIUM MILESTONE COINS", GetStageLabel());
		}
		else if (NameTagRect.Contains(P))
		{
			Text = FString(u"CLICK NAME TO RENAME YOUR PET");
		}
		else if (FuzzleHitRect.Contains(P))
		{
			Text = FString::Printf(u"CLICK %s [SPACE] TO PET (+10 FUN, +2 SILVER)", FuzzleName);
		}
		else if (BowlRect.Contains(P))
		{
			Text = FString(u"FOOD BOWL: CLICK TO FILL IT");
		}
		else if (BedRect.Contains(P))
		{
			Text = FString::Printf(u"%s'S BED: CLICK TO SLEEP OR WAKE UP", FuzzleName);
		}
		else if (LitterRect.Contains(P))
		{
			Text = FString(u"LITTER TRAY: CLICK TO USE & SCOOP");
		}
		else if (RoomLeftRect.Contains(P) || RoomRightRect.Contains(P))
		{
			Text = FString(u"CHANGE ROOM [LEFT/RIGHT OR A/D]");
		}
		else if (bOnMess)
		{
			Text = FString(u"MESS! CLICK TO SCOOP (+16 TOILET, +6 SILVER)");
		}
	}
	if (Text.IsEmpty())
	{
		return;
	}

	// The box stays inside the canvas: a text too wide for it first drops its scale, and
	// one still too wide at scale 1 breaks into lines; the box grows upwards from its place
	// above the action bar.
	const float MaxBoxW = W - 2.f * TooltipMargin;
	const float TextRoom = MaxBoxW - 2.f * TooltipPadding;
	const float TS = FitTextScale(Text, (W >= 780.f && S >= 6) ? 2.f : 1.f, TextRoom);
	TArray<FString> Lines;
	if (GetPixelTextWidth(Text, TS) <= TextRoom)
	{
		Lines.Add(Text);
	}
	else
	{
		Lines = WrapPixelText(Text, TS, TextRoom);
	}
	float Widest = 0.f;
	for (const FString& Line : Lines)
	{
		Widest = FMath::Max(Widest, GetPixelTextWidth(Line, TS));
	}
	const float LineStep = (7.f + TooltipLineGap) * TS;
	const float BoxW = FMath::Min(Widest + 2.f * TooltipPadding, MaxBoxW);
	const float BoxH = 7.f * TS + 10.f + float(Lines.Num() - 1) * LineStep;
	const float BoxX = FMath::Floor((W - BoxW) / 2.f);
	const float Anchor = ActionButtons.Num() > 0 ? ActionButtons[0].Rect.Y : H - NoActionBarTop;
	const float BoxY = FMath::Floor(Anchor - BoxH - TooltipLift);
	DrawPanel(BoxX, BoxY, BoxW, BoxH, UiPanelDark, UiBorder, 2.f);
	for (int32 I = 0; I < Lines.Num(); ++I)
	{
		DrawPixelText(Lines[I], W / 2.f, FMath::Floor(BoxY + 5.f) + float(I) * LineStep, TS, UiCream, true, true);
	}
}
