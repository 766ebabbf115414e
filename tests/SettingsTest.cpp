// The settings overlay: its rectangles on both screens and at the canvas edges, the
// volume rows (value, fill, knob, mute), the orientation choice, the three cloud states
// and the hover rules.
#include "HudTestSupport.h"
#include "CloudClientProbe.h"
#include "PixelTextReadback.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The tolerance allows for float layout sums such as a track height of 14.4. The four checks are
// independent EXPECTs, so one wrong rectangle reports all its bad sides and the calling test goes
// on.
void ExpectRect(const FFuzzleRect& R, float X, float Y, float W, float H)
{
	EXPECT_NEAR(R.X, X, 1e-3f);
	EXPECT_NEAR(R.Y, Y, 1e-3f);
	EXPECT_NEAR(R.W, W, 1e-3f);
	EXPECT_NEAR(R.H, H, 1e-3f);
}

// The last DrawRect call with this rectangle (within a thousandth), or null.
const FCanvasRectCall* FindRect(const FTestRecordingCanvas& Sink, float X, float Y, float W, float H)
{
	// The loop runs to the end instead of stopping at the first match, so when the same rectangle
	// is drawn twice the one on top is returned. The pointer refers to a call recorded in Sink and
	// should not be kept across the next Sink.Clear().
	const FCanvasRectCall* Found = nullptr;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		if (std::fabs(R->X - X) < 1e-3f && std::fabs(R->Y - Y) < 1e-3f && std::fabs(R->W - W) < 1e-3f &&
			std::fabs(R->H - H) < 1e-3f)
		{
			Found = R;
		}
	}
	return Found;
}

// Border and fill colours of a panel drawn over Rect with border width 2: the border
// rectangle and, right after it, the inset fill.
void ExpectPanel(const FTestRecordingCanvas& Sink, const FFuzzleRect& Rect, const FLinearColor& Fill,
	const FLinearColor& Border)
{
	// FindRect gives the border call but not its position, so the list is walked until the same
	// pointer turns up. This relies on both RectCalls() results pointing at the same recorded
	// calls. Example: the panel (388, 189, 504, 342) must be followed directly by its fill (390,
	// 191, 500, 338).
	const auto Rects = Sink.RectCalls();
	const FCanvasRectCall* Outer = FindRect(Sink, Rect.X, Rect.Y, Rect.W, Rect.H);
	// A failed ASSERT leaves this helper and not the calling test, which carries on with its next
	// check. It also guards the loop below, which ends because a non-null Outer is in the list.
	ASSERT_NE(Outer, nullptr);
	size_t Next = 0;
	while (Rects[Next] != Outer)
	{
		++Next;
	}
	// A border that is the last rectangle drawn has no fill after it, and reading Next + 1 would
	// run past the end.
	ASSERT_LT(Next + 1, Rects.size());
	const FCanvasRectCall* Inner = Rects[Next + 1];
	ExpectRect(FFuzzleRect{Inner->X, Inner->Y, Inner->W, Inner->H}, Rect.X + 2, Rect.Y + 2, Rect.W - 4, Rect.H - 4);
	EXPECT_TRUE(Outer->Color.Equals(Border));
	EXPECT_TRUE(Inner->Color.Equals(Fill));
}

// googletest builds a new fixture for each TEST_F, so HUD state never leaks between tests. Cases
// looped inside one test do share the HUD, so each loop must set again whatever its cases vary.
class SettingsTest : public testing::Test
{
protected:
	// Draw() reads the text back with this same atlas, and the gear and speaker checks look
	// textures up by the names of the built sprites. Playing is the starting screen because it has
	// both bottom buttons; tests of the title screen switch it themselves.
	void SetUp() override
	{
		HUD.FontAtlas = BuildPixelFont();
		HUD.BuildArtSprites();
		HUD.Screen = EFuzzleScreen::Playing;
		HUD.bSettingsOpen = true;
	}

	// One overlay draw at 1280 x 720, pixel scale 6 unless given.
	void Draw(float W = 1280.f, float H = 720.f, int32 S = 6)
	{
		// Calls from an earlier draw would otherwise still be found by FindRect and ExpectPanel,
		// and a stale rectangle could satisfy a check.
		Sink.Clear();
		UCanvas Canvas;
		Canvas.SizeX = int32(W);
		Canvas.SizeY = int32(H);
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
		HUD.DrawSettings(W, H, S);
		// Canvas is a local of this method, so the HUD must not keep its address after the return.
		HUD.Canvas = nullptr;
		Texts = ReadPixelTexts(Sink, HUD.FontAtlas.get());
	}

	// Returns null when the text was not drawn. The pointer goes into Texts, which the next Draw()
	// replaces, so look texts up again after each draw.
	const FReadText* Text(const char16_t* T) const { return FindReadText(Texts, FString(T)); }

	FHudHarness Harness;
	// A reference into Harness, which must stay declared above it because members are initialised
	// in declaration order.
	AFuzzleHUD& HUD = Harness.HUD;
	FTestRecordingCanvas Sink;
	std::vector<FReadText> Texts;
};

// ---------------------------------------------------------------------------------
// Rectangles
// ---------------------------------------------------------------------------------

TEST_F(SettingsTest, ClosedOverlayZeroesEveryRectangle)
{
	FFuzzleRect* Rects[] = {&HUD.SettingsPanelRect, &HUD.SettingsCloseXRect, &HUD.SettingsCloseRect,
		&HUD.SettingsMainMenuRect, &HUD.SfxSliderRect, &HUD.SfxMuteRect, &HUD.MusicSliderRect, &HUD.MusicMuteRect,
		&HUD.PortraitRect, &HUD.LandscapeRect, &HUD.CloudButtonRect, &HUD.CloudSecondButtonRect};
	FCloudClientProbe::SetLinking(HUD.CloudClient); // so the second cloud button is there too
	// The open draw comes first to prove that all twelve rectangles get a size. Without it the
	// zero checks after closing would also pass on rectangles that had never been laid out.
	Draw();
	for (FFuzzleRect* R : Rects)
	{
		EXPECT_FALSE(R->IsEmpty());
	}
	// A marker value that no layout here produces. It must survive the closed draw, which shows
	// that closing leaves this rectangle alone.
	HUD.SettingsButtonRect = FFuzzleRect{5, 5, 5, 5};
	HUD.bSettingsOpen = false;
	Draw();
	EXPECT_TRUE(Sink.Calls.empty());
	for (FFuzzleRect* R : Rects)
	{
		ExpectRect(*R, 0, 0, 0, 0);
	}
	ExpectRect(HUD.SettingsButtonRect, 5, 5, 5, 5); // the gear belongs to the stat panel
}

// The numbers follow from centring: (1280 - 504) / 2 = 388 and (720 - 342) / 2 = 189. With the
// margin, content runs from 403 to 877. The 126-wide toggle ends at 877, so it starts at 751, 14
// past the track's end at 737. The two choices share 474 as 232 + 10 + 232. The bottom pair takes
// 180 + 12 + 180 = 372, centred from 454.
TEST_F(SettingsTest, RectanglesOnThePlayScreenAt1280x720)
{
	// Text scale 2, border 2; panel 504 x 342 with a 15-unit margin, rows 60 apart.
	Draw();
	ExpectRect(HUD.SettingsPanelRect, 388, 189, 504, 342);
	ExpectRect(HUD.SettingsCloseXRect, 853, 195, 24, 24);
	ExpectRect(HUD.SfxMuteRect, 751, 266, 126, 30);
	ExpectRect(HUD.SfxSliderRect, 403, 273, 334, 14.4f);
	ExpectRect(HUD.MusicMuteRect, 751, 326, 126, 30);
	ExpectRect(HUD.MusicSliderRect, 403, 333, 334, 14.4f);
	ExpectRect(HUD.PortraitRect, 403, 382, 232, 30);
	ExpectRect(HUD.LandscapeRect, 645, 382, 232, 30);
	ExpectRect(HUD.CloudButtonRect, 403, 442, 474, 30);
	ExpectRect(HUD.CloudSecondButtonRect, 0, 0, 0, 0);
	ExpectRect(HUD.SettingsMainMenuRect, 454, 487, 180, 32);
	ExpectRect(HUD.SettingsCloseRect, 646, 487, 180, 32);

	// The canvas is dimmed under the panel.
	const auto Rects = Sink.RectCalls();
	// The dimming rectangle, the panel border and the panel fill are the least an open overlay
	// draws, and Rects[0] is read next.
	ASSERT_GE(Rects.size(), 3u);
	ExpectRect(FFuzzleRect{Rects[0]->X, Rects[0]->Y, Rects[0]->W, Rects[0]->H}, 0, 0, 1280, 720);
	EXPECT_TRUE(Rects[0]->Color.Equals(UiDim));
	ExpectPanel(Sink, HUD.SettingsPanelRect, UiPanelDark, UiPink);

	// Header: the gold gear, then the title after it.
	const auto Gears = Sink.TextureCalls(HUD.TexGear->GetName());
	ASSERT_EQ(Gears.size(), 1u);
	EXPECT_FLOAT_EQ(Gears[0]->X, 403.f);
	EXPECT_FLOAT_EQ(Gears[0]->Y, 196.f);
	EXPECT_FLOAT_EQ(Gears[0]->W, 22.f);
	EXPECT_TRUE(Gears[0]->Tint.Equals(UiGold));
	const FReadText* Title = Text(u"SETTINGS");
	ASSERT_NE(Title, nullptr);
	// Gear at 403, 22 wide, then a gap of 10 gives 435.
	EXPECT_FLOAT_EQ(Title->X, 435.f);
	EXPECT_FLOAT_EQ(Title->Y, 200.f);
	EXPECT_TRUE(Title->Color.Equals(UiGold));
	ASSERT_NE(Text(u"MAIN MENU"), nullptr);
	ASSERT_NE(Text(u"CLOSE"), nullptr);
}

TEST_F(SettingsTest, TitleScreenHasOnlyACentredClose)
{
	// With no second button beside it, CLOSE is centred alone: (1280 - 180) / 2 = 550.
	HUD.Screen = EFuzzleScreen::MainMenu;
	Draw();
	ExpectRect(HUD.SettingsMainMenuRect, 0, 0, 0, 0);
	ExpectRect(HUD.SettingsCloseRect, 550, 487, 180, 32);
	EXPECT_EQ(Text(u"MAIN MENU"), nullptr);
	const FReadText* Close = Text(u"CLOSE");
	ASSERT_NE(Close, nullptr);
	// At text scale 2 a character advances 12 and the last one drops its gap of 2, so five letters
	// are 5 x 12 - 2 = 58 wide, half of which is 29.
	EXPECT_FLOAT_EQ(Close->X, std::floor(640.f - 29.f));
}

TEST_F(SettingsTest, TextScaleFollowsWidthInPortraitAndPixelScaleInLandscape)
{
	// The choice buttons are clamp(15 x text scale, 28, 40) high.
	struct FCase
	{
		// The portrait cases sit on both sides of the steps at 540 and 810 with S fixed at 5, so
		// the change can come only from the width. The landscape cases at 1280 x 720 change S
		// alone. Heights 28, 30 and 40 stand for text scales 1, 2 and 3: 15 is raised to 28, 30
		// fits, and 45 is cut to 40.
		float W, H;
		int32 S;
		float ChoiceH;
	} Cases[] = {
		{539, 1280, 5, 28}, {540, 1280, 5, 30}, {809, 1280, 5, 30}, {810, 1280, 5, 40},
		{1280, 720, 2, 28}, {1280, 720, 6, 30}, {1920, 1080, 9, 40},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << " at " << C.S);
		Draw(C.W, C.H, C.S);
		EXPECT_FLOAT_EQ(HUD.PortraitRect.H, C.ChoiceH);
	}

	// Portrait 720 x 1280: 620 wide (0.9 W capped), margin 14.
	Draw(720, 1280, 5);
	// 0.9 x 720 = 648 is cut to 620, leaving 50 at either side. The top is (1280 - 340.8) / 2 =
	// 469.6, rounded down to 469.
	ExpectRect(HUD.SettingsPanelRect, 50, 469, 620, 340.8f);
	// Y is passed back as its own expected value, so this checks X, width and height: 50 + 14 = 64
	// and 620 - 28 = 592.
	ExpectRect(HUD.CloudButtonRect, 64, HUD.CloudButtonRect.Y, 592, 30);
}

TEST_F(SettingsTest, EveryRowEndsAboveTheNextAtEveryTextScale)
{
	// Up to text scale 2 a row is 7 ts + 46 (at least 58) high; from 3 up it holds its
	// label line and MUTE toggle, 8 + 7 ts + 12 + 38.
	struct FCase
	{
		// Scale 1 gives 7 + 46 = 53, raised to 58; scale 2 gives 14 + 46 = 60; scale 3 gives 8 +
		// 21 + 12 + 38 = 79. The 2560 x 1440 case expects 79 as well, so the text scale stays at 3
		// there.
		float W, H;
		int32 S;
		float RowStep;
	} Cases[] = {
		{1280, 720, 2, 58}, {1280, 720, 6, 60}, {1920, 1080, 9, 79}, {2560, 1440, 12, 79}, {810, 1300, 6, 79},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << " at " << C.S);
		Draw(C.W, C.H, C.S);
		// Both toggles sit at the same place within their rows, so the distance between them is
		// the height of one row.
		EXPECT_FLOAT_EQ(HUD.MusicMuteRect.Y - HUD.SfxMuteRect.Y, C.RowStep);
		const FReadText* Music = Text(u"MUSIC");
		const FReadText* Orientation = Text(u"ORIENTATION");
		const FReadText* Cloud = Text(u"CLOUD SYNC");
		ASSERT_TRUE(Music && Orientation && Cloud);
		// From here down, each label or button must start at or below the bottom of the control
		// above it; touching edges are allowed.
		EXPECT_GE(Music->Y, HUD.SfxMuteRect.Y + HUD.SfxMuteRect.H);
		EXPECT_GE(Orientation->Y, HUD.MusicMuteRect.Y + HUD.MusicMuteRect.H);
		EXPECT_GE(Cloud->Y, HUD.LandscapeRect.Y + HUD.LandscapeRect.H);
		EXPECT_GE(HUD.SettingsCloseRect.Y, HUD.CloudButtonRect.Y + HUD.CloudButtonRect.H);
		const FFuzzleRect& P = HUD.SettingsPanelRect;
		EXPECT_GE(P.Y, 0.f);
		EXPECT_LE(P.Y + P.H, C.H);
		EXPECT_LE(HUD.SettingsCloseRect.Y + HUD.SettingsCloseRect.H, P.Y + P.H);
	}
}

TEST_F(SettingsTest, PanelCappedOnALowCanvas)
{
	// 342 high does not fit in 300 - 24: the rows keep their place from the top and the
	// bottom buttons theirs from the bottom.
	Draw(1280, 300, 6);
	// The height is 300 - 24 = 276, centred at 12. The offsets are those of the full panel: the
	// toggle is 266 - 189 = 77 below the top, giving 89, and the cloud button 253 below, giving
	// 265. CLOSE starts 44 above the bottom, giving 288 - 44 = 244.
	ExpectRect(HUD.SettingsPanelRect, 388, 12, 504, 276);
	ExpectRect(HUD.SfxMuteRect, 751, 89, 126, 30);
	ExpectRect(HUD.CloudButtonRect, 403, 265, 474, 30);
	ExpectRect(HUD.SettingsCloseRect, 646, 244, 180, 32);
}

// ---------------------------------------------------------------------------------
// Volume rows
// ---------------------------------------------------------------------------------

TEST_F(SettingsTest, VolumeRowShowsValueFillKnobAndMute)
{
	// Effects row: track (403, 273, 334, 14.4), inner fill room 330, knob 13.2 wide.
	struct FCase
	{
		// The fill is volume x 330, while the knob is centred on the whole 334 track and rounded
		// down. At 0.8 the fill is 264 and the knob starts at 403 + 267.2 - 6.6 = 663.6, so 663.
		// At zero the knob hangs over the left end, at 396. Muting replaces the percentage with a
		// word but leaves fill and knob at the stored volume.
		const char* Name;
		float Volume;
		bool bMuted;
		const char16_t* Value;
		float ValueX;
		float FillW, KnobX;
	} Cases[] = {
		{"silent", 0.f, false, u"0%", 855, 0, 396},
		{"default", 0.8f, false, u"80%", 843, 264, 663},
		{"full", 1.f, false, u"100%", 831, 330, 730},
		{"muted at half", 0.5f, true, u"MUTED", 819, 165, 563},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.SfxVolume = C.Volume;
		HUD.bSfxMuted = C.bMuted;
		Draw();

		const FReadText* Value = Text(C.Value);
		ASSERT_NE(Value, nullptr);
		// The start is 877 - (12 x characters - 2), so "80%" is 34 wide and starts at 843.
		EXPECT_FLOAT_EQ(Value->X, C.ValueX); // ends at the content's right edge, 877
		EXPECT_FLOAT_EQ(Value->Y, 240.f);
		EXPECT_TRUE(Value->Color.Equals(C.bMuted ? UiRed : UiGold));
		const FReadText* Label = Text(u"SOUND EFFECTS");
		ASSERT_NE(Label, nullptr);
		EXPECT_FLOAT_EQ(Label->X, 403.f);

		ExpectPanel(Sink, HUD.SfxSliderRect, UiTrackFill, UiBorder);
		// The fill lies inside the track's 2-unit border, so its height is 14.4 - 4 = 10.4. The
		// sheen covers the top 28 percent of that, 2.912.
		const FCanvasRectCall* Fill = FindRect(Sink, 405, 275, C.FillW, 10.4f);
		const FCanvasRectCall* Shine = FindRect(Sink, 405, 275, C.FillW, 2.912f);
		// At volume zero neither rectangle may be drawn, not even with zero width.
		if (C.FillW == 0.f)
		{
			EXPECT_EQ(Fill, nullptr);
			EXPECT_EQ(Shine, nullptr);
		}
		else
		{
			ASSERT_TRUE(Fill && Shine);
			EXPECT_TRUE(Fill->Color.Equals(C.bMuted ? UiMutedTrackFill : UiPink));
			EXPECT_TRUE(Shine->Color.Equals(UiSliderSheen));
		}
		ExpectPanel(Sink, FFuzzleRect{C.KnobX, 268, 13.2f, 24.4f}, C.bMuted ? UiMutedKnobFill : UiKnobFill, UiKnobBorder);

		// The toggle: speaker icon and label centred together.
		ExpectPanel(Sink, HUD.SfxMuteRect, C.bMuted ? UiMutedButtonFill : UiButtonFill, C.bMuted ? UiRed : UiBorder);
		// The music row can use the same speaker texture, so more than one call is allowed and the
		// first is taken as the effects row's.
		const auto Icons = Sink.TextureCalls((C.bMuted ? HUD.TexSpeakerOff : HUD.TexSpeakerOn)->GetName());
		ASSERT_GE(Icons.size(), 1u);
		// "MUTED" is one letter, or 12 units, wider than "MUTE". Icon and label are centred as a
		// group, so both start 6 further left.
		EXPECT_FLOAT_EQ(Icons[0]->X, C.bMuted ? 772.f : 778.f);
		EXPECT_FLOAT_EQ(Icons[0]->Y, 271.f);
		EXPECT_FLOAT_EQ(Icons[0]->W, 18.6f);
		bool bFoundLabel = false;
		for (const FReadText& T : Texts)
		{
			// When muted, the word "MUTED" appears twice in this row: as the value at Y 240 and as
			// the toggle's label at Y 274. The height picks out the label, and also leaves out the
			// music toggle's, a row lower.
			if (T.Y == 274.f && T.Text.Equals(FString(C.bMuted ? u"MUTED" : u"MUTE")))
			{
				bFoundLabel = true;
				EXPECT_FLOAT_EQ(T.X, C.bMuted ? 796.f : 802.f);
				EXPECT_TRUE(T.Color.Equals(C.bMuted ? UiMutedLabel : UiCream));
			}
		}
		EXPECT_TRUE(bFoundLabel);
		EXPECT_FLOAT_EQ(HUD.SfxVolume, C.Volume) << "drawing changes no preference";
	}
}

TEST_F(SettingsTest, SliderLightsUpWhenNearThePointerOrDragged)
{
	// Pointer, touch flag and drag are set for each case because the HUD is shared by the loop.
	// The point (396, 264) is 7 left of the track and 9 above it. A drag lights its slider
	// wherever the pointer is and turns the knob gold instead of cream; 1 is the effects slider,
	// and 2 must leave it unlit.
	struct FCase
	{
		const char* Name;
		FVector2D Pointer;
		bool bTouch;
		uint8 Drag;
		FLinearColor TrackBorder, Knob, KnobEdge;
	} Cases[] = {
		{"pointer elsewhere", FVector2D(-1000, -1000), false, 0, UiBorder, UiKnobFill, UiKnobBorder},
		// Outside the track but inside the widened area a press also uses.
		{"pointer just beside the track", FVector2D(396, 264), false, 0, UiPink, UiCream, UiPink},
		{"touch just beside the track", FVector2D(396, 264), true, 0, UiPink, UiCream, UiPink},
		{"dragged", FVector2D(-1000, -1000), false, 1, UiPink, UiGold, UiPink},
		{"the other slider dragged", FVector2D(-1000, -1000), false, 2, UiBorder, UiKnobFill, UiKnobBorder},
	};
	HUD.SfxVolume = 0.5f;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Pointer = C.Pointer;
		HUD.bTouchInput = C.bTouch;
		HUD.SliderDrag = C.Drag;
		Draw();
		ExpectPanel(Sink, HUD.SfxSliderRect, UiTrackFill, C.TrackBorder);
		// Lighting up changes colours only. At volume 0.5 the knob stays at 563 in all five cases.
		ExpectPanel(Sink, FFuzzleRect{563, 268, 13.2f, 24.4f}, C.Knob, C.KnobEdge);
	}
}

// ---------------------------------------------------------------------------------
// Orientation, cloud and bottom buttons
// ---------------------------------------------------------------------------------

TEST_F(SettingsTest, OrientationChoice)
{
	// The point (700, 390) lies in the landscape button, which spans 645 to 877 by 382 to 412.
	// Hovering it changes that button's face but neither the selected one nor the text naming the
	// current choice.
	struct FCase
	{
		const char* Name;
		bool bLandscape;
		FVector2D Pointer;
		const char16_t* Current;
		float CurrentX;
		FLinearColor PortraitFill, PortraitBorder, LandscapeFill, LandscapeBorder;
	} Cases[] = {
		{"portrait", false, FVector2D(-1000, -1000), u"PORTRAIT", 783, UiButtonActive, UiPink, UiButtonFill, UiBorder},
		{"landscape", true, FVector2D(-1000, -1000), u"LANDSCAPE", 771, UiButtonFill, UiBorder, UiButtonActive, UiPink},
		{"portrait, landscape hovered", false, FVector2D(700, 390), u"PORTRAIT", 783, UiButtonActive, UiPink,
			UiButtonHover, UiGold},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.bLandscape = C.bLandscape;
		HUD.Pointer = C.Pointer;
		Draw();
		const FReadText* Current = nullptr;
		for (const FReadText& T : Texts)
		{
			// The height keeps the search to the line above the buttons, which start at 382, so
			// the same word drawn lower down is not taken for the current value.
			if (T.Y == 358.f && T.Text.Equals(FString(C.Current)))
			{
				Current = &T;
			}
		}
		ASSERT_NE(Current, nullptr);
		EXPECT_FLOAT_EQ(Current->X, C.CurrentX);
		EXPECT_TRUE(Current->Color.Equals(UiGold));
		ExpectPanel(Sink, HUD.PortraitRect, C.PortraitFill, C.PortraitBorder);
		ExpectPanel(Sink, HUD.LandscapeRect, C.LandscapeFill, C.LandscapeBorder);
	}
}

TEST_F(SettingsTest, CloudLineFollowsTheClientState)
{
	// A token outranks linking: the "signed in" case also has bLinking and a code set, yet shows
	// the name and the signed-in buttons. The name is cut to 14 characters, 14 x 12 - 2 = 166
	// wide, so it starts at 711. A missing name gives no status text at all.
	struct FCase
	{
		const char* Name;
		const char16_t* Token;
		bool bLinking;
		const char16_t* Code;
		const char16_t* Name2;
		const char16_t* Status; // null: no status text
		float StatusX;
		FLinearColor StatusColor;
		const char16_t* First;
		const char16_t* Second; // null: one full-width button
	} Cases[] = {
		{"local only", u"", false, u"", u"", u"LOCAL ONLY", 759, UiMuted, u"LINK CLOUD ACCOUNT", nullptr},
		{"linking", u"", true, u"AB12-CD34", u"", u"CODE AB12-CD34", 711, UiGold, u"OPEN WEB", u"CANCEL"},
		// "CODE " with its blank still ends at the right edge.
		{"linking without a code", u"", true, u"", u"", u"CODE", 819, UiGold, u"OPEN WEB", u"CANCEL"},
		{"signed in", u"tok", true, u"XYZ", u"player.one-with-a-long-name", u"PLAYER.ONE-WIT", 711, UiGreen,
			u"SYNC NOW", u"SIGN OUT"},
		{"signed in without a name", u"tok", false, u"", u"", nullptr, 0, UiGreen, u"SYNC NOW", u"SIGN OUT"},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// All four values are set in each case, so no token or code carries over from the case
		// before.
		FCloudClientProbe::SetShownState(
			HUD.CloudClient, FString(C.Token), FString(C.Name2), C.bLinking, FString(C.Code));
		Draw();

		const FReadText* Status = nullptr;
		for (const FReadText& T : Texts)
		{
			// The heading shares this line with the status, so whatever else is found at this
			// height is the status.
			if (T.Y == 418.f && !T.Text.Equals(FString(u"CLOUD SYNC")))
			{
				Status = &T;
			}
		}
		if (!C.Status)
		{
			EXPECT_EQ(Status, nullptr);
		}
		else
		{
			ASSERT_NE(Status, nullptr);
			EXPECT_TRUE(Status->Text.Equals(FString(C.Status))) << Status->Text.ToUtf8();
			EXPECT_FLOAT_EQ(Status->X, C.StatusX);
			EXPECT_TRUE(Status->Color.Equals(C.StatusColor));
		}

		const FReadText* First = Text(C.First);
		ASSERT_NE(First, nullptr);
		EXPECT_TRUE(First->Color.Equals(UiGold)) << "the primary button reads gold";
		if (C.Second)
		{
			ExpectRect(HUD.CloudButtonRect, 403, 442, 232, 30);
			ExpectRect(HUD.CloudSecondButtonRect, 645, 442, 232, 30);
			ExpectPanel(Sink, HUD.CloudButtonRect, UiButtonActive, UiPink);
			ExpectPanel(Sink, HUD.CloudSecondButtonRect, UiWarningFill, UiWarningBorder);
			const FReadText* Second = Text(C.Second);
			ASSERT_NE(Second, nullptr);
			EXPECT_TRUE(Second->Color.Equals(UiCream));
		}
		else
		{
			ExpectRect(HUD.CloudButtonRect, 403, 442, 474, 30);
			ExpectRect(HUD.CloudSecondButtonRect, 0, 0, 0, 0);
			ExpectPanel(Sink, HUD.CloudButtonRect, UiButtonActive, UiPink);
		}
	}
}

TEST_F(SettingsTest, ButtonsLightUpUnderTheMouseAndAHeldTouch)
{
	FCloudClientProbe::SetLinking(HUD.CloudClient);
	// (700, 450) falls in the second cloud button, which exists because linking was set above, and
	// (700, 500) falls in CLOSE. MAIN MENU ends at 634, so it must stay unlit throughout.
	struct FCase
	{
		const char* Name;
		FVector2D Pointer;
		bool bTouch;
		bool bCancelLit, bCloseLit;
	} Cases[] = {
		{"on CANCEL", FVector2D(700, 450), false, true, false},
		{"on CLOSE", FVector2D(700, 500), false, false, true},
		{"touching CLOSE", FVector2D(700, 500), true, false, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Pointer = C.Pointer;
		HUD.bTouchInput = C.bTouch;
		Draw();
		ExpectPanel(Sink, HUD.CloudSecondButtonRect, C.bCancelLit ? UiWarningHover : UiWarningFill,
			C.bCancelLit ? UiRed : UiWarningBorder);
		ExpectPanel(Sink, HUD.SettingsCloseRect, C.bCloseLit ? UiButtonHover : UiButtonFill,
			C.bCloseLit ? UiGold : UiPink);
		ExpectPanel(Sink, HUD.SettingsMainMenuRect, UiButtonFill, UiPink);
		const auto* FoundCancel = Text(u"CANCEL");
		ASSERT_NE(FoundCancel, nullptr);
		EXPECT_TRUE(FoundCancel->Color.Equals(C.bCancelLit ? UiGold : UiCream));
		const auto* FoundClose = Text(u"CLOSE");
		ASSERT_NE(FoundClose, nullptr);
		EXPECT_TRUE(FoundClose->Color.Equals(C.bCloseLit ? UiGold : UiCream));
	}
}

// A finger held on a toggle keeps the pointer there: the toggle it just muted shows its
// hovered face until the finger lifts.
TEST_F(SettingsTest, AHeldFingerShowsTheHoveredFaceOfTheToggleItPressed)
{
	FScopedSavedDir SavedDir;
	// The first frame lays out the toggle; until then its rectangle is empty and there is nothing
	// to press.
	Harness.Draw();
	ASSERT_FALSE(HUD.SfxMuteRect.IsEmpty());
	// A copy, so the finger lifts exactly where it landed even though the frame drawn in between
	// writes the rectangle again.
	const FFuzzleRect Mute = HUD.SfxMuteRect;
	Harness.Touch(ETouchType::Began, Mute.X + Mute.W / 2.f, Mute.Y + Mute.H / 2.f);
	// The toggle acts when the touch begins, not when it ends, which is why the muted state can be
	// seen while the finger is still down.
	ASSERT_TRUE(HUD.bSfxMuted);

	Sink.Clear();
	Harness.Draw(Sink);
	ExpectPanel(Sink, HUD.SfxMuteRect, UiWarningHover, UiRed);

	Harness.Touch(ETouchType::Ended, Mute.X + Mute.W / 2.f, Mute.Y + Mute.H / 2.f);
	Sink.Clear();
	Harness.Draw(Sink);
	// Lifting the finger does not toggle again: the border stays red for muted and only the fill
	// drops back from its hovered colour.
	ExpectPanel(Sink, HUD.SfxMuteRect, UiMutedButtonFill, UiRed);
}

TEST_F(SettingsTest, TheFrameDrawsSettingsOnTheTitleAndPlayScreens)
{
	for (const EFuzzleScreen Screen : {EFuzzleScreen::MainMenu, EFuzzleScreen::Playing})
	{
		SCOPED_TRACE(int32(Screen));
		HUD.Screen = Screen;
		// Emptied so that the size checked below must come from this frame and not from the
		// previous screen's pass.
		HUD.SettingsPanelRect = FFuzzleRect();
		Harness.Draw();
		// The same rectangle as the direct DrawSettings tests at 1280 x 720, now reached through
		// the harness's whole frame.
		ExpectRect(HUD.SettingsPanelRect, 388, 189, 504, 342);
		EXPECT_EQ(HUD.SettingsMainMenuRect.IsEmpty(), Screen == EFuzzleScreen::MainMenu);
	}
}
}
