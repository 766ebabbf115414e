// The help overlay (geometry, its lines, hover) and the tooltips above the action bar
// (when they show, which text wins, where the box goes).
#include "HudTestSupport.h"
#include "PixelTextReadback.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

namespace
{
// The DrawRect call with exactly this rectangle, or null.
const FCanvasRectCall* FindRect(const FTestRecordingCanvas& Sink, float X, float Y, float W, float H)
{
	// Compares floats exactly, so a caller has to name the rectangle precisely as it was drawn; an
	// unrounded position would give null. With duplicates, the earliest draw call wins.
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		if (R->X == X && R->Y == Y && R->W == W && R->H == H)
		{
			return R;
		}
	}
	return nullptr;
}

// Shared fixture: each test sets HUD fields directly, draws a single overlay into a recording
// canvas, then checks the recorded rectangles and the texts read back from them. googletest builds
// a new fixture per test, so fields changed in one test don't reach the next.
class HelpTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The same atlas serves twice: the HUD draws its letters from it, and ReadPixelTexts uses
		// it to turn the recorded calls back into strings.
		HUD.FontAtlas = BuildPixelFont();
		HUD.Screen = EFuzzleScreen::Playing;
	}

	// Runs one drawing call with a temporary canvas attached. The size set here is fixed at 1280 x
	// 720; tests that need another size pass it as arguments to the HUD method instead.
	template <typename FDraw>
	void DrawInto(FTestRecordingCanvas& Sink, FDraw&& Draw)
	{
		UCanvas Canvas;
		Canvas.SizeX = 1280;
		Canvas.SizeY = 720;
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
		Draw();
		// The canvas lives on this stack frame, so the HUD's pointer has to be cleared before
		// returning or it would dangle.
		HUD.Canvas = nullptr;
	}

	// Draws the tooltips once and returns the texts found. Callers that need the box itself, or
	// proof that nothing was drawn, look at LastSink afterwards.
	std::vector<FReadText> DrawTooltip(float W = 1280.f, float H = 720.f, int32 S = 6)
	{
		// A new sink for each call keeps the counts of texts and calls about this one draw, even
		// when a test calls this in a loop.
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawTooltips(W, H, S); });
		LastSink = Sink;
		return ReadPixelTexts(Sink, HUD.FontAtlas.get());
	}

	FHudHarness Harness;
	// A reference into Harness, so Harness has to stay declared before it: members are initialised
	// in declaration order.
	AFuzzleHUD& HUD = Harness.HUD;
	FTestRecordingCanvas LastSink;
};

// ---------------------------------------------------------------------------------
// Help overlay
// ---------------------------------------------------------------------------------

TEST_F(HelpTest, ClosedHelpZeroesItsRectanglesAndDrawsNothing)
{
	// Non-zero values to start with, so the zeros expected below can only come from DrawHelp
	// itself. bHelpOpen is left at its initial value, which this test needs to be false.
	HUD.HelpPanelRect = FFuzzleRect{1, 2, 3, 4};
	HUD.HelpCloseXRect = FFuzzleRect{1, 2, 3, 4};
	HUD.HelpGotItRect = FFuzzleRect{1, 2, 3, 4};
	FTestRecordingCanvas Sink;
	DrawInto(Sink, [&] { HUD.DrawHelp(1280.f, 720.f, 6); });
	EXPECT_TRUE(Sink.Calls.empty());
	ExpectRect(HUD.HelpPanelRect, 0, 0, 0, 0);
	ExpectRect(HUD.HelpCloseXRect, 0, 0, 0, 0);
	ExpectRect(HUD.HelpGotItRect, 0, 0, 0, 0);
}

TEST_F(HelpTest, PanelGeometryFollowsCanvasAndScale)
{
	// The panel is centred and its corner rounded down: at 1280 x 720 and scale 6, X = (1280 -
	// 700) / 2 = 290 and Y = (720 - 440.8) / 2 = 139.6, which becomes 139. The X button sits 6
	// below the panel's top and one margin in from its right edge: 290 + 700 - 16.8 - 26 = 947.2,
	// so 947. In the capped row the height is 300 - 24 = 276, which leaves 12 above and below.
	struct FCase
	{
		const char* Name;
		float W, H;
		int32 S;
		FFuzzleRect Panel, CloseX, GotIt;
	} Cases[] = {
		// Line scale 2: 700 wide, 24-unit lines.
		{"1280 x 720 at 6", 1280, 720, 6, {290, 139, 700, 440.8f}, {947, 145, 26, 26}, {545, 536, 190, 32}},
		// Line scale 1 below 740 wide or below scale 6: 440 wide, 14-unit lines.
		{"720 x 1280 at 5", 720, 1280, 5, {140, 485, 440, 310}, {538, 491, 26, 26}, {294, 751, 132, 32}},
		{"1280 x 720 at 5", 1280, 720, 5, {420, 205, 440, 310}, {818, 211, 26, 26}, {574, 471, 132, 32}},
		{"739 x 720 at 6", 739, 720, 6, {149, 204, 440, 310.8f}, {546, 210, 26, 26}, {303, 471, 132, 32}},
		// Capped at H - 24: GOT IT! keeps its place at the bottom.
		{"1280 x 300 at 6", 1280, 300, 6, {290, 12, 700, 276}, {947, 18, 26, 26}, {545, 244, 190, 32}},
	};
	HUD.bHelpOpen = true;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawHelp(C.W, C.H, C.S); });
		ExpectRect(HUD.HelpPanelRect, C.Panel.X, C.Panel.Y, C.Panel.W, C.Panel.H);
		ExpectRect(HUD.HelpCloseXRect, C.CloseX.X, C.CloseX.Y, C.CloseX.W, C.CloseX.H);
		ExpectRect(HUD.HelpGotItRect, C.GotIt.X, C.GotIt.Y, C.GotIt.W, C.GotIt.H);

		// The canvas is dimmed first, then the panel with its pink border.
		const auto Rects = Sink.RectCalls();
		// Stops the test here if too little was drawn, since the lines below index the first two
		// calls.
		ASSERT_GE(Rects.size(), 2u);
		EXPECT_FLOAT_EQ(Rects[0]->W, C.W);
		EXPECT_FLOAT_EQ(Rects[0]->H, C.H);
		EXPECT_TRUE(Rects[0]->Color.Equals(UiDim));
		EXPECT_TRUE(Rects[1]->Color.Equals(UiPink));
	}
}

TEST_F(HelpTest, LinesInOrderWithTheirColours)
{
	HUD.bHelpOpen = true;
	// The fixture sets up only the font, so the icon needs a texture of its own. The title's
	// expected X includes the room this icon takes.
	HUD.TexHelpIcon = BuildArtSprite(FString(u"HelpIcon"), {"#"});
	FTestRecordingCanvas Sink;
	DrawInto(Sink, [&] { HUD.DrawHelp(1280.f, 720.f, 6); });
	const std::vector<FReadText> Texts = ReadPixelTexts(Sink, HUD.FontAtlas.get());

	// Panel at (290, 139), margin 16.8, header 38; lines 24 apart from 191, six more
	// before the second section. Labels are gold unless named.
	struct FLine
	{
		const char16_t* Label;
		const char16_t* Text; // null for a section heading
		float Y;
		FLinearColor LabelColor;
	} Lines[] = {
		{u"CONTROLS & INTERACTIONS", nullptr, 191, UiPink},
		{u"[1-6 / F S T P W H]", u"FEED SLEEP TOILET PLAY WASH HEAL", 215, UiGold},
		{u"[7 / G]", u"MOUSE HUNT IN THE GARDEN: CLICK THE MICE", 239, UiGold},
		{u"[< > / A D]", u"CHANGE ROOM (YOUR PET COMES ALONG)", 263, UiGold},
		{u"[CLICK / HOLD PET]", u"TAP TO PET - DRAG/HOLD TO PICK UP", 287, UiGold},
		{u"[CLICK PROPS / MESS]", u"USE BOWL BED LITTER OR SCOOP", 311, UiGold},
		{u"[CLICK ROOM IN PLAY]", u"TOSS THE TOY", 335, UiGold},
		{u"[CLICK NAME]", u"RENAME YOUR PET", 359, UiGold},
		{u"[ESC / F1 / ?]", u"SETTINGS & MAIN MENU / HELP", 383, UiGold},
		{u"GROWTH STAGES & COINS", nullptr, 413, UiPink},
		{u"GROWTH:", u"BABY > JUNIOR(3) > ADULT(5) > ROYAL(8)", 437, UiGrowth},
		{u"SILVER (FREE):", u"CARE, PETS, PLAY & 2 PER HUNTED MOUSE", 461, UiSilver},
		{u"GOLD (PREMIUM):", u"LEVEL-UP, GROWTH & NEW HUNT BEST (5+)", 485, UiGold},
	};
	// Labels are looked up by their wording, not by their place in the draw order; the order of
	// the lines is held by the rising Y values in the table.
	for (const FLine& L : Lines)
	{
		SCOPED_TRACE(FString(L.Label).ToUtf8());
		const FReadText* Label = FindReadText(Texts, FString(L.Label));
		ASSERT_NE(Label, nullptr);
		// Text positions are rounded down: 290 + 16.8 = 306.8 gives 306. The icon further down
		// keeps its fraction and is expected at 306.8.
		EXPECT_FLOAT_EQ(Label->X, 306.f);
		EXPECT_FLOAT_EQ(Label->Y, L.Y);
		EXPECT_FLOAT_EQ(Label->Scale, 2.f);
		EXPECT_TRUE(Label->Color.Equals(L.LabelColor));
		EXPECT_TRUE(Label->bShadow);
		if (L.Text)
		{
			// The sum starts from the unrounded 306.8 and is rounded once at the end. For
			// "GROWTH:", 82 wide at scale 2, that is 306.8 + 82 + 10 = 398.8, so the text starts
			// at 398.
			const FReadText* Text = FindReadText(Texts, FString(L.Text));
			ASSERT_NE(Text, nullptr);
			// Ten units after the label.
			EXPECT_FLOAT_EQ(Text->X, std::floor(306.8f + AFuzzleHUD::GetPixelTextWidth(FString(L.Label), 2.f) + 10.f));
			EXPECT_FLOAT_EQ(Text->Y, L.Y);
			EXPECT_TRUE(Text->Color.Equals(UiCream));
		}
	}

	const FReadText* Title = FindReadText(Texts, FString(u"HELP & CONTROLS"));
	ASSERT_NE(Title, nullptr);
	EXPECT_FLOAT_EQ(Title->X, 338.f); // after the 22-unit icon and 10 units
	// Centred in the 38-unit header: letters 14 high at scale 2 leave 12 above, 139 + 12 = 151.
	// The 22-unit icon leaves 8, hence its 147.
	EXPECT_FLOAT_EQ(Title->Y, 151.f);
	EXPECT_TRUE(Title->Color.Equals(UiGold));
	const auto Icons = Sink.TextureCalls(HUD.TexHelpIcon->GetName());
	ASSERT_EQ(Icons.size(), 1u);
	EXPECT_FLOAT_EQ(Icons[0]->X, 306.8f);
	EXPECT_FLOAT_EQ(Icons[0]->Y, 147.f);
	EXPECT_FLOAT_EQ(Icons[0]->W, 22.f);

	const FReadText* GotIt = FindReadText(Texts, FString(u"GOT IT!"));
	ASSERT_NE(GotIt, nullptr);
	EXPECT_TRUE(GotIt->Color.Equals(UiCream));
}

TEST_F(HelpTest, ButtonsLightUpUnderTheMouseAndAHeldTouch)
{
	HUD.bHelpOpen = true;
	HUD.DrawHelp(1280.f, 720.f, 6); // no canvas: only the rectangles
	// The points are chosen against the rectangles for 1280 x 720 at scale 6: (950, 150) lies in
	// the X button, 947 to 973 by 145 to 171, and (600, 550) in GOT IT!, 545 to 735 by 536 to 568.
	struct FCase
	{
		const char* Name;
		FVector2D Pointer;
		bool bTouch;
		bool bCloseLit, bGotItLit;
	} Cases[] = {
		{"nowhere", FVector2D(-1000, -1000), false, false, false},
		{"on the X", FVector2D(950, 150), false, true, false},
		{"on GOT IT!", FVector2D(600, 550), false, false, true},
		{"touching GOT IT!", FVector2D(600, 550), true, false, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Pointer = C.Pointer;
		// A touch lights the button just as the mouse does. This differs from the tooltips, which
		// stay hidden once bTouchInput is set.
		HUD.bTouchInput = C.bTouch;
		FTestRecordingCanvas Sink;
		DrawInto(Sink, [&] { HUD.DrawHelp(1280.f, 720.f, 6); });
		const FCanvasRectCall* CloseBorder = FindRect(Sink, 947, 145, 26, 26);
		// Each button is two nested rectangles, a border and a fill inset by 2 on every side: 947
		// + 2 = 949 and 26 - 4 = 22.
		const FCanvasRectCall* CloseFill = FindRect(Sink, 949, 147, 22, 22);
		const FCanvasRectCall* GotItBorder = FindRect(Sink, 545, 536, 190, 32);
		const FCanvasRectCall* GotItFill = FindRect(Sink, 547, 538, 186, 28);
		// FindRect gives null for a rectangle that was not drawn, so all four are checked before
		// their colours are read.
		ASSERT_TRUE(CloseBorder && CloseFill && GotItBorder && GotItFill);
		EXPECT_TRUE(CloseBorder->Color.Equals(C.bCloseLit ? UiRed : UiBorder));
		EXPECT_TRUE(CloseFill->Color.Equals(C.bCloseLit ? UiCloseHover : UiButtonFill));
		EXPECT_TRUE(GotItBorder->Color.Equals(C.bGotItLit ? UiGold : UiPink));
		EXPECT_TRUE(GotItFill->Color.Equals(C.bGotItLit ? UiButtonHover : UiButtonFill));
		const std::vector<FReadText> Texts = ReadPixelTexts(Sink, HUD.FontAtlas.get());
		const FReadText* X = FindReadText(Texts, FString(u"X"));
		const FReadText* GotIt = FindReadText(Texts, FString(u"GOT IT!"));
		ASSERT_TRUE(X && GotIt);
		EXPECT_TRUE(X->Color.Equals(C.bCloseLit ? UiCream : UiMuted));
		EXPECT_FALSE(X->bShadow);
		EXPECT_TRUE(GotIt->Color.Equals(C.bGotItLit ? UiGold : UiCream));
	}
}

TEST_F(HelpTest, TheFrameDrawsHelpOnThePlayScreen)
{
	HUD.bHelpOpen = true;
	// Goes through the harness's whole frame instead of calling DrawHelp directly, which shows
	// that the frame reaches the help overlay with the size and scale that give the 1280 x 720
	// geometry.
	Harness.Draw();
	ExpectRect(HUD.HelpPanelRect, 290, 139, 700, 440.8f);
	HUD.bHelpOpen = false;
	// Clearing the flag alone leaves the old rectangles in place; it takes another draw to zero
	// them.
	Harness.Draw();
	ExpectRect(HUD.HelpPanelRect, 0, 0, 0, 0);
}

// ---------------------------------------------------------------------------------
// Tooltips
// ---------------------------------------------------------------------------------

TEST_F(HelpTest, ActionTooltips)
{
	// Button 1 is the one whose text depends on the state here: Sleeping and WalkToBed give the
	// WAKE text, while Eating and Playing give SLEEP.
	struct FCase
	{
		int32 Button;
		EFuzzleState State;
		const char16_t* Text;
	} Cases[] = {
		{0, EFuzzleState::Idle, u"FEED [1/F]: +36 FOOD, +6 FUN, +8 SILVER"},
		{1, EFuzzleState::Sleeping, u"WAKE [2/S]: WAKE UP & BRIGHTEN ROOM"},
		{1, EFuzzleState::WalkToBed, u"WAKE [2/S]: WAKE UP & BRIGHTEN ROOM"},
		{1, EFuzzleState::Eating, u"SLEEP [2/S]: NAP IN BED (+100 REST, +12 SILVER)"},
		{1, EFuzzleState::Playing, u"SLEEP [2/S]: NAP IN BED (+100 REST, +12 SILVER)"},
		{2, EFuzzleState::Idle, u"TOILET [3/T]: USE LITTER & SCOOP (+46 TOILET, +10 SILVER)"},
		{3, EFuzzleState::Idle, u"PLAY [4/P]: TOSS A TOY! +12 FUN & +5 SILVER PER POUNCE"},
		{4, EFuzzleState::Idle, u"WASH [5/W]: BUBBLE BATH (+32 TOILET, +14 FUN, +8 SILVER)"},
		{5, EFuzzleState::Idle, u"HEAL [6/H]: VITAMINS & CARE (+48 HP, +8 SILVER)"},
		{6, EFuzzleState::MiniGame, u"HUNT [7/G]: MOUSE HUNT! +2 SILVER PER MOUSE (BEST 17)"},
	};
	// Ends up in the hunt tip as "BEST 17".
	HUD.HuntBest = 17;
	// The pointer also lies on the bowl: an action button wins.
	HUD.Pointer = FVector2D(100, 100);
	HUD.BowlRect = FFuzzleRect{0, 0, 200, 200};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Button);
		// The hovered button is set by hand; it is not worked out from Pointer, which is why the
		// pointer can rest on the bowl at the same time.
		HUD.HoveredButton = C.Button;
		HUD.State = C.State;
		const std::vector<FReadText> Texts = DrawTooltip();
		// Exactly one text also rules out the bowl's tip being drawn along with the button's.
		ASSERT_EQ(Texts.size(), 1u);
		EXPECT_TRUE(Texts[0].Text.Equals(FString(C.Text))) << Texts[0].Text.ToUtf8();
	}
}

TEST_F(HelpTest, TargetTooltipsInTheirOrder)
{
	// Every rectangle from the k-th on holds the pointer: the k-th one's text shows.
	FFuzzleRect* Targets[] = {&HUD.SettingsButtonRect, &HUD.HelpButtonRect, &HUD.MenuButtonRect, &HUD.StageBadgeRect,
		&HUD.NameTagRect, &HUD.FuzzleHitRect, &HUD.BowlRect, &HUD.BedRect, &HUD.LitterRect, &HUD.RoomLeftRect,
		&HUD.RoomRightRect, nullptr};
	// Read back as drawn, so a character the font cannot draw would read as a blank.
	const char16_t* Texts[] = {
		u"SETTINGS [ESC/O]: SFX & MUSIC SLIDERS + MUTE",
		u"HELP [F1/?]: VIEW CONTROLS, GROWTH & COIN GUIDE",
		u"MAIN MENU: SAVE & RETURN TO TITLE SCREEN",
		u"STAGE: JUNIOR - SILVER: FREE CARE COINS - GOLD: PREMIUM MILESTONE COINS",
		u"CLICK NAME TO RENAME YOUR PET",
		u"CLICK MOSS [SPACE] TO PET (+10 FUN, +2 SILVER)",
		u"FOOD BOWL: CLICK TO FILL IT",
		u"MOSS'S BED: CLICK TO SLEEP OR WAKE UP",
		u"LITTER TRAY: CLICK TO USE & SCOOP",
		u"CHANGE ROOM [LEFT/RIGHT OR A/D]",
		u"CHANGE ROOM [LEFT/RIGHT OR A/D]",
		u"MESS! CLICK TO SCOOP (+16 TOILET, +6 SILVER)",
	};
	HUD.FuzzleName = FString(u"MOSS");
	// Level 3 is what makes the stage tip say JUNIOR.
	HUD.Level = 3;
	HUD.Pointer = FVector2D(300, 300);
	const FFuzzleRect Around{250, 250, 100, 100};
	for (int32 K = 0; K < 12; ++K)
	{
		SCOPED_TRACE(K);
		for (int32 I = 0; I < 12; ++I)
		{
			// Both arrows show the same text. If the right one also held the pointer at K = 9, the
			// left one could be ignored and the case would still pass.
			const bool bHolds = I >= K && !(K == 9 && I == 10); // each arrow on its own
			if (Targets[I])
			{
				*Targets[I] = bHolds ? Around : FFuzzleRect();
			}
			else
			{
				HUD.MessRects.Reset();
				// A mess away from the pointer at (300, 300) comes first, so the tip has to be
				// found by looking past the first entry.
				HUD.MessRects.Add(FFuzzleRect{0, 0, 10, 10});
				if (bHolds)
				{
					HUD.MessRects.Add(Around);
				}
			}
		}
		const std::vector<FReadText> Read = DrawTooltip();
		ASSERT_EQ(Read.size(), 1u);
		EXPECT_TRUE(Read[0].Text.Equals(FString(Texts[K]))) << Read[0].Text.ToUtf8();
	}

	// Nothing under the pointer: no tooltip at all.
	HUD.MessRects.Reset();
	DrawTooltip();
	EXPECT_TRUE(LastSink.Calls.empty());
}

TEST_F(HelpTest, TooltipsHideUnderOverlaysWhileRenamingAndAfterATouch)
{
	struct FCase
	{
		const char* Name;
		bool bSettings, bHelp, bRenaming, bTouch;
	} Cases[] = {
		{"settings open", true, false, false, false},
		{"help open", false, true, false, false},
		{"renaming", false, false, true, false},
		{"after a touch", false, false, false, true},
	};
	// Hovering button 0 would normally show the FEED tip, so an empty sink means the flag hid it.
	HUD.HoveredButton = 0;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// All four flags are written for every case, so one set by an earlier row cannot hide the
		// tooltip in a later one.
		HUD.bSettingsOpen = C.bSettings;
		HUD.bHelpOpen = C.bHelp;
		HUD.bRenaming = C.bRenaming;
		HUD.bTouchInput = C.bTouch;
		DrawTooltip();
		EXPECT_TRUE(LastSink.Calls.empty());
	}
}

TEST_F(HelpTest, TooltipBoxSitsAboveTheActionBar)
{
	HUD.Pointer = FVector2D(10, 10);
	HUD.BowlRect = FFuzzleRect{0, 0, 20, 20};
	// The box adds 10 at each side of the text and 5 above and below: 322 + 20 = 342 by 14 + 10 =
	// 24 at scale 2, 161 + 20 = 181 by 7 + 10 = 17 at scale 1. It is centred and rounded down,
	// (1280 - 342) / 2 = 469. Over buttons at 640 its top is 640 - 6 - 24 = 610; without buttons
	// its bottom is at 642 for either scale.
	struct FCase
	{
		const char* Name;
		float W;
		int32 S;
		bool bButtons;
		FFuzzleRect Box;
		float TextX, TextY, Scale;
	} Cases[] = {
		// "FOOD BOWL: CLICK TO FILL IT": 27 characters, 322 wide at scale 2.
		{"action bar at 640", 1280, 6, true, {469, 610, 342, 24}, 479, 615, 2},
		{"no action bar", 1280, 6, false, {469, 618, 342, 24}, 479, 623, 2},
		{"narrower than 780", 779, 6, false, {299, 625, 181, 17}, 309, 630, 1},
		{"below scale 6", 1280, 5, false, {549, 625, 181, 17}, 559, 630, 1},
		// 342 wide at scale 2 does not fit 380 - 16 - 20: scale 1, 181 wide.
		{"too wide for scale 2", 380, 6, false, {99, 625, 181, 17}, 109, 630, 1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// Emptied for every case, as the first row's button would otherwise keep lifting the later
		// boxes.
		HUD.ActionButtons.Reset();
		if (C.bButtons)
		{
			HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{100, 640, 60, 60}});
		}
		const std::vector<FReadText> Texts = DrawTooltip(C.W, 720.f, C.S);
		const FCanvasRectCall* Border = FindRect(LastSink, C.Box.X, C.Box.Y, C.Box.W, C.Box.H);
		ASSERT_NE(Border, nullptr);
		EXPECT_TRUE(Border->Color.Equals(UiBorder));
		const FCanvasRectCall* Fill = FindRect(LastSink, C.Box.X + 2, C.Box.Y + 2, C.Box.W - 4, C.Box.H - 4);
		ASSERT_NE(Fill, nullptr);
		EXPECT_TRUE(Fill->Color.Equals(UiPanelDark));
		ASSERT_EQ(Texts.size(), 1u);
		EXPECT_FLOAT_EQ(Texts[0].X, C.TextX);
		EXPECT_FLOAT_EQ(Texts[0].Y, C.TextY);
		EXPECT_FLOAT_EQ(Texts[0].Scale, C.Scale);
		EXPECT_TRUE(Texts[0].Color.Equals(UiCream));
		EXPECT_TRUE(Texts[0].bShadow);
	}

	// Without the font the box still shows, empty.
	HUD.FontAtlas = nullptr;
	DrawTooltip();
	EXPECT_EQ(LastSink.Calls.size(), 2u);
}

// However long the tip and however narrow the canvas, the box and every letter of it stay
// 8 units inside the canvas: too wide at scale 1, the text breaks into lines at its spaces
// and the box grows upwards, its bottom still 6 above the action bar.
TEST_F(HelpTest, LongTooltipsBreakIntoLinesInsideTheCanvas)
{
	HUD.Pointer = FVector2D(10, 10);
	HUD.StageBadgeRect = FFuzzleRect{0, 0, 20, 20};
	HUD.Level = 8;
	// A line may take the canvas width less 16 for the edges and 20 for the padding. The whole tip
	// is 839 wide at scale 2, more than 800 - 36 = 764, so it drops to scale 1. At 390 there is
	// room for 354: up to PREMIUM it takes 323, and MILESTONE would make it 383, so it moves down.
	// At 50 only 14 remain, where two letters take 11 and three would take 17.
	struct FCase
	{
		const char* Name;
		float W;
		int32 S;
		float Scale;
		std::vector<const char16_t*> Lines;
	} Cases[] = {
		{"wide", 1280, 6, 2, {u"STAGE: ROYAL - SILVER: FREE CARE COINS - GOLD: PREMIUM MILESTONE COINS"}},
		{"too wide for scale 2", 800, 6, 1, {u"STAGE: ROYAL - SILVER: FREE CARE COINS - GOLD: PREMIUM MILESTONE COINS"}},
		{"phone portrait", 390, 3, 1,
			{u"STAGE: ROYAL - SILVER: FREE CARE COINS - GOLD: PREMIUM", u"MILESTONE COINS"}},
		{"very narrow", 100, 6, 1, {u"STAGE:", u"ROYAL -", u"SILVER:", u"FREE CARE", u"COINS -", u"GOLD:",
			u"PREMIUM", u"MILESTONE", u"COINS"}},
		// Room for two characters a line: a word is cut.
		{"tiny", 50, 1, 1, {u"ST", u"AG", u"E:", u"RO", u"YA", u"L", u"-", u"SI", u"LV", u"ER", u":", u"FR", u"EE",
			u"CA", u"RE", u"CO", u"IN", u"S", u"-", u"GO", u"LD", u":", u"PR", u"EM", u"IU", u"M", u"MI", u"LE",
			u"ST", u"ON", u"E", u"CO", u"IN", u"S"}},
	};
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{100, 640, 60, 60}});
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		const std::vector<FReadText> Texts = DrawTooltip(C.W, 720.f, C.S);
		// Has to stop the test on a mismatch, because the loop below indexes C.Lines by the number
		// of texts read.
		ASSERT_EQ(Texts.size(), C.Lines.size());
		const std::vector<const FCanvasRectCall*> Rects = LastSink.RectCalls();
		ASSERT_FALSE(Rects.empty());
		// The border is drawn first, so this is the outer edge of the box, the one that must keep
		// the 8 units from the canvas sides.
		const FCanvasRectCall& Box = *Rects[0];
		EXPECT_GE(Box.X, 8.f);
		EXPECT_LE(Box.X + Box.W, C.W - 8.f);
		// The same bottom edge, 634, is expected for one line and for many, which is what makes
		// extra lines push the top up.
		EXPECT_FLOAT_EQ(Box.Y + Box.H, 640.f - 6.f);
		for (size_t I = 0; I < Texts.size(); ++I)
		{
			SCOPED_TRACE(I);
			EXPECT_TRUE(Texts[I].Text.Equals(FString(C.Lines[I]))) << Texts[I].Text.ToUtf8();
			EXPECT_EQ(Texts[I].Scale, C.Scale);
			EXPECT_GE(Texts[I].X, Box.X);
			EXPECT_LE(Texts[I].X + AFuzzleHUD::GetPixelTextWidth(Texts[I].Text, C.Scale), Box.X + Box.W);
			EXPECT_GT(Texts[I].Y, Box.Y);
			// Letters are 7 units high per scale step, so this keeps the foot of each line,
			// including the last, above the box's bottom.
			EXPECT_LT(Texts[I].Y + 7.f * C.Scale, Box.Y + Box.H);
		}
	}
}
}
