// The settings overlay on the title and play screens: the two volume rows with their
// mutes, the orientation choice, the cloud account line with its buttons, CLOSE and (on
// the play screen) MAIN MENU. It reads the preferences, the pointer, SliderDrag and the
// cloud client's sign-in and link state; presses on it are handled by the pointer area.
// Drawing only: the one thing written is the overlay's twelve hit rectangles.
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

namespace
{
constexpr int32 MaxDisplayNameChars = 14;
constexpr float SliderHoverSlackX = 8.f;  // canvas units around a slider track that still count
constexpr float SliderHoverSlackY = 10.f;
constexpr float ButtonGap = 10.f;         // between two buttons of a row, canvas units
constexpr float BottomButtonGap = 12.f;
// A volume row draws its label line 8 below the row's top and its MUTE toggle 12 below
// the label. From text scale 3 up that is more than the row step 7 ts + 46, so there the
// step grows to hold the whole row; up to scale 2 the step stands as it is.
constexpr float RowLabelDrop = 8.f;
constexpr float RowToggleDrop = 12.f;
constexpr float MinFittedRowTextScale = 3.f;

float GetMuteToggleHeight(float TS)
{
	return FMath::Clamp(15.f * TS, 28.f, 38.f);
}

float GetRowHeight(float TS)
{
	const float Step = FMath::Max(7.f * TS + 46.f, 58.f);
	if (TS < MinFittedRowTextScale)
	{
		return Step;
	}
	return FMath::Max(Step, RowLabelDrop + 7.f * TS + RowToggleDrop + GetMuteToggleHeight(TS));
}
// A control lights up while the pointer is on it, the mouse's or a held finger's, so a
// finger on a toggle sees the face it pressed.
constexpr AFuzzleHUD::FHoverRule OverlayHover{false, false};

// The overlay's geometry of one draw and its local drawing routines.
struct FSettingsPainter
{
	AFuzzleHUD& HUD;
	float PX = 0.f;  // panel left
	float PW = 0.f;  // panel width
	float Pad = 0.f; // inner margin
	float CW = 0.f;  // content width
	float TS = 1.f;  // text scale
	float S = 1.f;   // pixel scale
	float BW = 2.f;  // border width

	bool IsHovered(const FFuzzleRect& Rect) const { return HUD.IsHovered(Rect, OverlayHover); }

	// Text whose right edge lands on the content's right edge.
	void DrawRightText(const FString& Text, float Y, const FLinearColor& Color) const
	{
		HUD.DrawPixelText(Text, PX + Pad + CW - AFuzzleHUD::GetPixelTextWidth(Text, TS), Y, TS, Color, true, false);
	}

	void DrawCentredLabel(const FFuzzleRect& Rect, const FString& Text, const FLinearColor& Color) const
	{
		HUD.DrawPixelText(Text, Rect.X + Rect.W / 2.f, Rect.Y + (Rect.H - 7.f * TS) / 2.f, TS, Color, true, true);
	}

	void DrawVolumeRow(float Y, const FString& Label, float Volume, bool bMuted, const FLinearColor& Accent,
		uint8 SliderId, FFuzzleRect& SliderRect, FFuzzleRect& MuteRect) const
	{
		const float LY = FMath::Floor(Y + RowLabelDrop);
		HUD.DrawPixelText(Label, PX + Pad, LY, TS, UiCream, true, false);
		if (bMuted)
		{
			DrawRightText(FString(u"MUTED"), LY, UiRed);
		}
		else
		{
			DrawRightText(FString::Printf(u"%d%%", FMath::FloorToInt(100.f * Volume + 0.5f)), LY, UiGold);
		}

		const float MH = GetMuteToggleHeight(TS);
		const float MW = FMath::Clamp(0.25f * PW, 92.f, 126.f);
		const float MY = FMath::Floor(LY + 7.f * TS + RowToggleDrop);
		const float MX = FMath::Floor(PX + Pad + CW - MW);
		MuteRect = FFuzzleRect{MX, MY, MW, MH};

		const float SX = PX + Pad;
		const float SL = FMath::Max(MX - 14.f - SX, 80.f);
		const float TH = FMath::Clamp(2.4f * S, 12.f, 18.f);
		const float TY = FMath::Floor(MY + (MH - TH) / 2.f);
		SliderRect = FFuzzleRect{SX, TY, SL, TH};

		// The same widened area that a press on the slider uses.
		const FFuzzleRect HoverArea{SX - SliderHoverSlackX, TY - SliderHoverSlackY, SL + 2.f * SliderHoverSlackX,
			TH + 2.f * SliderHoverSlackY};
		const bool bHovered = IsHovered(HoverArea);
		const bool bDragged = HUD.SliderDrag == SliderId;
		HUD.DrawPanel(SX, TY, SL, TH, UiTrackFill, (bHovered || bDragged) ? UiPink : UiBorder, 2.f);

		const float V = FMath::Clamp(Volume, 0.f, 1.f);
		const float FillW = FMath::Floor(FMath::Max(SL - 4.f, 0.f) * V);
		if (FillW > 0.f)
		{
			HUD.DrawRect(bMuted ? UiMutedTrackFill : Accent, SX + 2.f, TY + 2.f, FillW, TH - 4.f);
			HUD.DrawRect(UiSliderSheen, SX + 2.f, TY + 2.f, FillW, FMath::Max(0.28f * (TH - 4.f), 1.f));
		}

		const float KW = FMath::Clamp(2.2f * S, 12.f, 18.f);
		const float KH = TH + 10.f;
		const float KX = FMath::Floor(SX + V * SL - KW / 2.f);
		const float KY = FMath::Floor(TY - 5.f);
		const FLinearColor& KnobFace = bDragged ? UiGold : (bHovered ? UiCream : (bMuted ? UiMutedKnobFill : UiKnobFill));
		const FLinearColor& KnobEdge = (bDragged || bHovered) ? UiPink : UiKnobBorder;
		HUD.DrawPanel(KX, KY, KW, KH, KnobFace, KnobEdge, 2.f);

		const bool bMuteHovered = IsHovered(MuteRect);
		if (bMuted)
		{
			HUD.DrawPanel(MX, MY, MW, MH, bMuteHovered ? UiWarningHover : UiMutedButtonFill, UiRed, BW);
		}
		else
		{
			HUD.DrawPanel(MX, MY, MW, MH, bMuteHovered ? UiButtonHover : UiButtonFill, bMuteHovered ? UiPink : UiBorder,
				BW);
		}
		const FString MuteText(bMuted ? u"MUTED" : u"MUTE");
		const float IconSize = FMath::Clamp(0.62f * MH, 14.f, 24.f);
		const float ContentW = IconSize + 6.f + AFuzzleHUD::GetPixelTextWidth(MuteText, TS);
		const float CX = FMath::Floor(MX + (MW - ContentW) / 2.f);
		const TObjectPtr<UTexture2D>& Icon = bMuted ? HUD.TexSpeakerOff : HUD.TexSpeakerOn;
		if (Icon)
		{
			HUD.DrawTexture(Icon.get(), CX, FMath::Floor(MY + (MH - IconSize) / 2.f), IconSize, IconSize, 0.f, 0.f, 1.f,
				1.f, FuzzleColors::White);
		}
		HUD.DrawPixelText(MuteText, CX + IconSize + 6.f, FMath::Floor(MY + (MH - 7.f * TS) / 2.f), TS,
			bMuted ? UiMutedLabel : UiCream, true, false);
	}

	void DrawChoiceButton(const FFuzzleRect& Rect, const FString& Text, bool bSelected) const
	{
		const bool bHovered = IsHovered(Rect);
		if (bSelected)
		{
			HUD.DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H, UiButtonActive, UiPink, BW);
		}
		else
		{
			HUD.DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H, bHovered ? UiButtonHover : UiButtonFill,
				bHovered ? UiGold : UiBorder, BW);
		}
		DrawCentredLabel(Rect, Text, (bSelected || bHovered) ? UiGold : UiCream);
	}

	void DrawCloudButton(const FFuzzleRect& Rect, const FString& Text, bool bPrimary, bool bWarning) const
	{
		const bool bHovered = IsHovered(Rect);
		FLinearColor Fill, Border;
		if (bWarning)
		{
			Fill = bHovered ? UiWarningHover : UiWarningFill;
			Border = bHovered ? UiRed : UiWarningBorder;
		}
		else if (bPrimary)
		{
			Fill = bHovered ? UiButtonHover : UiButtonActive;
			Border = bHovered ? UiGold : UiPink;
		}
		else
		{
			Fill = bHovered ? UiButtonHover : UiButtonFill;
			Border = bHovered ? UiGold : UiBorder;
		}
		HUD.DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H, Fill, Border, BW);
		DrawCentredLabel(Rect, Text, (bHovered || bPrimary) ? UiGold : UiCream);
	}

	void DrawPanelButton(const FFuzzleRect& Rect, const FString& Text) const
	{
		const bool bHovered = IsHovered(Rect);
		HUD.DrawPanel(Rect.X, Rect.Y, Rect.W, Rect.H, bHovered ? UiButtonHover : UiButtonFill, bHovered ? UiGold : UiPink,
			BW);
		DrawCentredLabel(Rect, Text, bHovered ? UiGold : UiCream);
	}
};
}

// Draws the overlay while it is open and stores its hit rectangles; while it is closed
// every one of them is zeroed and nothing is drawn.
void AFuzzleHUD::DrawSettings(float W, float H, int32 S)
{
	if (!bSettingsOpen)
	{
		SettingsPanelRect = FFuzzleRect();
		SettingsCloseXRect = FFuzzleRect();
		SettingsCloseRect = FFuzzleRect();
		SettingsMainMenuRect = FFuzzleRect();
		SfxSliderRect = FFuzzleRect();
		SfxMuteRect = FFuzzleRect();
		MusicSliderRect = FFuzzleRect();
		MusicMuteRect = FFuzzleRect();
		PortraitRect = FFuzzleRect();
		LandscapeRect = FFuzzleRect();
		CloudButtonRect = FFuzzleRect();
		CloudSecondButtonRect = FFuzzleRect();
		return;
	}

	const float Sf = float(S);
	const bool bPortrait = FuzzleRules::IsPortraitCanvas(W, H);
	const float TS = bPortrait ? FMath::Clamp(FMath::Floor(W * 0.0037037036f), 1.f, 3.f)
							   : FMath::Clamp(FMath::Floor(0.34f * Sf), 1.f, 3.f);
	const float BW = GetOverlayBorderWidth(S);

	DrawRect(UiDim, 0.f, 0.f, W, H);

	const float MaxW = bPortrait ? FMath::Clamp(0.9f * W, 340.f, 620.f) : FMath::Clamp(84.f * Sf, 360.f, 540.f);
	const float PW = FMath::Min(MaxW, W - 24.f);
	const float HH = FMath::Max(7.f * TS + 20.f, 36.f);
	const float RH = GetRowHeight(TS);
	const float Pad = FMath::Max(2.5f * Sf, 14.f);
	const float CW = PW - 2.f * Pad;
	// Capped to the canvas: on a very low canvas the rows and the bottom buttons overlap.
	const float PH = FMath::Min(FMath::Max(7.f * TS + 32.f, 48.f) + 1.2f * Pad + 4.f * RH + HH, H - 24.f);
	const float PX = FMath::Floor((W - PW) / 2.f);
	const float PY = FMath::Floor((H - PH) / 2.f);
	SettingsPanelRect = FFuzzleRect{PX, PY, PW, PH};
	DrawPanel(PX, PY, PW, PH, UiPanelDark, UiPink, BW);

	const FSettingsPainter Painter{*this, PX, PW, Pad, CW, TS, Sf, BW};

	// Header: gear, title, X and the rule under them.
	const float IconSize = FMath::Clamp(11.f * TS, 18.f, 28.f);
	if (TexGear)
	{
		DrawTexture(TexGear.get(), PX + Pad, FMath::Floor(PY + (HH - IconSize) / 2.f), IconSize, IconSize, 0.f, 0.f, 1.f,
			1.f, UiGold);
	}
	DrawPixelText(FString(u"SETTINGS"), PX + Pad + IconSize + 10.f, FMath::Floor(PY + (HH - 7.f * TS) / 2.f), TS, UiGold,
		true, false);

	const float XSize = FMath::Clamp(HH - 12.f, 24.f, 34.f);
	SettingsCloseXRect = FFuzzleRect{FMath::Floor(PX + PW - Pad - XSize), FMath::Floor(PY + (HH - XSize) / 2.f), XSize,
		XSize};
	const bool bCloseXHovered = Painter.IsHovered(SettingsCloseXRect);
	DrawPanel(SettingsCloseXRect.X, SettingsCloseXRect.Y, XSize, XSize, bCloseXHovered ? UiCloseHover : UiButtonFill,
		bCloseXHovered ? UiRed : UiBorder, BW);
	DrawPixelText(FString(u"X"), SettingsCloseXRect.X + XSize / 2.f, SettingsCloseXRect.Y + (XSize - 7.f * TS) / 2.f, TS,
		bCloseXHovered ? UiCream : UiMuted, false, true);
	DrawRect(UiBorder, PX + BW, PY + HH, PW - 2.f * BW, BW);

	// Volumes.
	const float Y0 = PY + HH + Pad / 2.f;
	Painter.DrawVolumeRow(Y0, FString(u"SOUND EFFECTS"), SfxVolume, bSfxMuted, UiPink, 1, SfxSliderRect, SfxMuteRect);
	Painter.DrawVolumeRow(Y0 + RH, FString(u"MUSIC"), MusicVolume, bMusicMuted, UiGreen, 2, MusicSliderRect,
		MusicMuteRect);

	// Orientation.
	const float OY = FMath::Floor(Y0 + 2.f * RH + 6.f);
	DrawPixelText(FString(u"ORIENTATION"), PX + Pad, OY, TS, UiCream, true, false);
	Painter.DrawRightText(FString(bLandscape ? u"LANDSCAPE" : u"PORTRAIT"), OY, UiGold);
	const float ChoiceW = FMath::Floor((CW - ButtonGap) / 2.f);
	const float ChoiceH = FMath::Clamp(15.f * TS, 28.f, 40.f);
	const float ChoiceY = FMath::Floor(OY + 7.f * TS + 10.f);
	PortraitRect = FFuzzleRect{PX + Pad, ChoiceY, ChoiceW, ChoiceH};
	LandscapeRect = FFuzzleRect{PX + Pad + ChoiceW + ButtonGap, ChoiceY, ChoiceW, ChoiceH};
	Painter.DrawChoiceButton(PortraitRect, FString(u"PORTRAIT"), !bLandscape);
	Painter.DrawChoiceButton(LandscapeRect, FString(u"LANDSCAPE"), bLandscape);

	// Cloud account: signed in, linking, or local only, tested in this order (the pointer
	// area gives the buttons their effects with the same tests).
	const float CY = FMath::Floor(Y0 + 3.f * RH + 6.f);
	DrawPixelText(FString(u"CLOUD SYNC"), PX + Pad, CY, TS, UiCream, true, false);
	const float CloudY = FMath::Floor(CY + 7.f * TS + 10.f);
	const float CloudH = FMath::Clamp(15.f * TS, 28.f, 40.f);
	const float HalfW = FMath::Floor((CW - ButtonGap) / 2.f);
	const bool bSignedIn = CloudClient.IsSignedIn();
	if (bSignedIn || CloudClient.IsLinking())
	{
		if (bSignedIn)
		{
			Painter.DrawRightText(CloudClient.GetDisplayName().ToUpper().Left(MaxDisplayNameChars), CY, UiGreen);
		}
		else
		{
			Painter.DrawRightText(FString::Printf(u"CODE %s", CloudClient.GetUserCode()), CY, UiGold);
		}
		CloudButtonRect = FFuzzleRect{PX + Pad, CloudY, HalfW, CloudH};
		CloudSecondButtonRect = FFuzzleRect{PX + Pad + HalfW + ButtonGap, CloudY, HalfW, CloudH};
		Painter.DrawCloudButton(CloudButtonRect, FString(bSignedIn ? u"SYNC NOW" : u"OPEN WEB"), true, false);
		Painter.DrawCloudButton(CloudSecondButtonRect, FString(bSignedIn ? u"SIGN OUT" : u"CANCEL"), false, true);
	}
	else
	{
		Painter.DrawRightText(FString(u"LOCAL ONLY"), CY, UiMuted);
		CloudButtonRect = FFuzzleRect{PX + Pad, CloudY, CW, CloudH};
		CloudSecondButtonRect = FFuzzleRect();
		Painter.DrawCloudButton(CloudButtonRect, FString(u"LINK CLOUD ACCOUNT"), true, false);
	}

	// Bottom buttons: MAIN MENU only on the play screen.
	const bool bPlaying = Screen == EFuzzleScreen::Playing;
	const float BottomW = FMath::Clamp(0.36f * PW, 120.f, 180.f);
	const float BottomH = FMath::Clamp(16.f * TS, 32.f, 44.f);
	const float TotalW = bPlaying ? 2.f * BottomW + BottomButtonGap : BottomW;
	const float BottomX = FMath::Floor(PX + (PW - TotalW) / 2.f);
	const float BottomY = FMath::Floor(PY + PH - 0.75f * Pad - BottomH);
	if (bPlaying)
	{
		SettingsMainMenuRect = FFuzzleRect{BottomX, BottomY, BottomW, BottomH};
		SettingsCloseRect = FFuzzleRect{BottomX + BottomW + BottomButtonGap, BottomY, BottomW, BottomH};
		Painter.DrawPanelButton(SettingsMainMenuRect, FString(u"MAIN MENU"));
		Painter.DrawPanelButton(SettingsCloseRect, FString(u"CLOSE"));
	}
	else
	{
		SettingsMainMenuRect = FFuzzleRect();
		SettingsCloseRect = FFuzzleRect{BottomX, BottomY, BottomW, BottomH};
		Painter.DrawPanelButton(SettingsCloseRect, FString(u"CLOSE"));
	}
}
