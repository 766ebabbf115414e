// The upper chrome of the play screen: the stat panel in its three layouts, the name tag,
// the stat cells, mood and stage words, the top bar and its hover rules, the status line,
// and the speech bubble and need icon over the pet.
#include "ChromeTestSupport.h"

#include <algorithm>
#include <cmath>

namespace
{
// Draws parts of the HUD onto a recording canvas and compares the recorded rectangles, textures
// and texts, and the rectangles the HUD stores for the pointer, with figures worked out by hand.
// Those figures hang on the canvas size, through the unit scale S and the text scale T, so a
// changed size changes them together. Pointers found in Sink or Texts belong to the latest draw,
// because a later draw starts the recording again. Hover tests need two draws: the first stores
// the rectangles, the second sees a pointer placed inside one of them.
constexpr float Pi = 3.14159265358979f;

// Adds nothing to FChromeTest; it gives these tests a suite name of their own.
class StatPanelTest : public FChromeTest
{
};

// The rectangle drawn first at R's place (a panel's border), null when none.
const FCanvasRectCall* PanelAt(const FTestRecordingCanvas& Sink, const FFuzzleRect& R)
{
	// The match goes by place alone. Lit and idle buttons share their rectangle, so the callers
	// compare the colour themselves.
	return FindRect(Sink, R);
}
}

// Anchors the wide layout at T 2. The panel is 1100 wide and centred, so it starts at (1280 -
// 1100) / 2 = 90, and the top bar below it keeps the same left and right edges.
TEST_F(StatPanelTest, WideLayoutAt1280x720)
{
	HUD.StatusText = FString(u"HELLO");
	// Longer than the 0.6 s fade at the end of a status line, so the pink border below is expected
	// at full strength.
	HUD.StatusTimer = 2.f;
	DrawFrame();

	EXPECT_FLOAT_EQ(HUD.StatPanelX, 90.f);
	EXPECT_FLOAT_EQ(HUD.StatPanelWidth, 1100.f);
	EXPECT_FLOAT_EQ(HUD.StatPanelBottom, 62.f);
	const FCanvasRectCall* Panel = FindRect(Sink, 90, 6, 1100, 56);
	ASSERT_NE(Panel, nullptr);
	EXPECT_COLOR(Panel->Color, UiBorder);
	// The fill lies inside a border 2 wide on each side: 1100 - 4 = 1096 and 56 - 4 = 52.
	const FCanvasRectCall* PanelFill = FindRect(Sink, 92, 8, 1096, 52);
	ASSERT_NE(PanelFill, nullptr);
	EXPECT_COLOR(PanelFill->Color, UiPanelFill);

	// The gear is centred in the panel's height, 6 + (56 - 42) / 2 = 13, and its right edge, 1182,
	// stays 8 inside the panel's edge at 1190.
	EXPECT_RECT(HUD.SettingsButtonRect, 1140, 13, 42, 42);
	const FDrawnText* Name = FindText(Texts, "SNOWBALL LV.1");
	ASSERT_NE(Name, nullptr);
	EXPECT_FLOAT_EQ(Name->X, 99.f);
	EXPECT_FLOAT_EQ(Name->Y, 16.f);
	EXPECT_COLOR(Name->Color, UiGold);
	EXPECT_TRUE(Name->bShadow);
	// A character advances 6 units and the last one drops its 1-unit gap, so SNOWBALL is 6 x 8 - 1
	// = 47 units, 94 at T 2. The tag reaches 4 out from the name on each side and leaves the level
	// outside.
	EXPECT_RECT(HUD.NameTagRect, 95, 12, 94 + 8, 22);

	EXPECT_FLOAT_EQ(HUD.TopBarBottom, 96.f);
	// MENU ends on the panel's right edge, 1106 + 84 = 1190, and HELP ends 8.64 before MENU
	// starts. Both reach down to 68 + 28 = 96, the TopBarBottom checked above.
	EXPECT_RECT(HUD.MenuButtonRect, 1106, 68, 84, 28);
	EXPECT_RECT(HUD.HelpButtonRect, 1008, 68, 89.36f, 28);
	EXPECT_FLOAT_EQ(HUD.StageBadgeRect.X, 90.f);
	EXPECT_FLOAT_EQ(HUD.StageBadgeRect.Y, 68.f);
	EXPECT_FLOAT_EQ(HUD.StageBadgeRect.H, 28.f);

	// The status box sits under the top bar: pink border, then the text centred.
	const FDrawnText* Status = FindText(Texts, "HELLO");
	ASSERT_NE(Status, nullptr);
	EXPECT_FLOAT_EQ(Status->Y, 103.f + 6.f);
	// HELLO is 6 x 5 - 1 = 29 units, 58 at T 2, plus 12 of padding on each side: 82. The box then
	// starts at floor((1280 - 82) / 2) = 599.
	const float BoxW = 29.f * 2.f + 24.f;
	const FCanvasRectCall* Box = FindRect(Sink, std::floor((1280.f - BoxW) / 2.f), 103, BoxW, 26);
	ASSERT_NE(Box, nullptr);
	EXPECT_COLOR(Box->Color, UiPink);
}

TEST_F(StatPanelTest, TopBarIsDrawnTwicePerFrame)
{
	// This needs the whole frame. The second pass over the top bar belongs to DrawFrame;
	// DrawPanelAndTopBar draws the bar once, which other tests count on when they expect a single
	// coin.
	DrawFrame();
	// Once under the room arrows and once over them.
	EXPECT_EQ(CountText(Texts, "MENU"), 2);
	EXPECT_EQ(CountText(Texts, "HELP"), 2);
	EXPECT_EQ(CountText(Texts, "FRONT ROOM"), 2);
	// The stat panel is not part of the second pass, so the name appears once.
	EXPECT_EQ(CountText(Texts, "SNOWBALL LV.1"), 1);
}

// The cases sit on both sides of each switch, so a limit moved by a single pixel fails here.
TEST_F(StatPanelTest, LayoutFollowsOrientationAndWidth)
{
	struct FCase
	{
		int32 W, H;
		// Zero marks the portrait rows, where the panel's bottom and the gear's place are not
		// compared.
		float PanelBottom;  // StatPanelBottom
		float GearY;        // SettingsButtonRect.Y
		bool bXpBar;
		float TextScale;    // from the name tag's height, 7 T + 8
	} Cases[] = {
		// Landscape, S = 5, T = 1: compact header under 820, wide from 820 on.
		{819, 600, 82.f, 11.f, false, 1.f},
		{820, 600, 60.f, 13.f, true, 1.f},
		// Portrait: the text scale follows the width.
		{539, 900, 0.f, 0.f, false, 1.f},
		{540, 900, 0.f, 0.f, false, 2.f},
		{810, 1300, 0.f, 0.f, false, 3.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		SetCanvas(C.W, C.H);
		// The search below looks for a gold rectangle, so there must be some experience to fill
		// the bar with.
		HUD.Xp = 30;
		DrawStatBars();
		EXPECT_FLOAT_EQ(HUD.NameTagRect.H, 7.f * C.TextScale + 8.f);
		if (C.PanelBottom > 0.f)
		{
			EXPECT_FLOAT_EQ(HUD.StatPanelBottom, C.PanelBottom);
			EXPECT_FLOAT_EQ(HUD.SettingsButtonRect.Y, C.GearY);
		}
		// The experience bar: a gold fill 6 high over a track of the same place.
		bool bXpBar = false;
		const auto Rects = Sink.RectCalls();
		// Written as I + 1 < size because size() is unsigned: size() - 1 would wrap round to a
		// huge number on an empty recording.
		for (size_t I = 0; I + 1 < Rects.size(); ++I)
		{
			// The track and its fill must be recorded one straight after the other and start at
			// the same X. Gold elsewhere in the header therefore does not count as an experience
			// bar.
			bXpBar = bXpBar || (Rects[I]->H == 6.f && Rects[I]->Color.Equals(UiTrackFill) &&
								   Rects[I + 1]->Color.Equals(UiGold) && Rects[I + 1]->X == Rects[I]->X);
		}
		EXPECT_EQ(bXpBar, C.bXpBar);
	}
}

TEST_F(StatPanelTest, PortraitPutsThreeCellsOverTwo)
{
	SetCanvas(720, 1280);
	DrawStatBars();
	const FDrawnText* Food = FindText(Texts, "FOOD");
	const FDrawnText* Toilet = FindText(Texts, "TOILET");
	const FDrawnText* Fun = FindText(Texts, "FUN");
	const FDrawnText* Hp = FindText(Texts, "HP");
	// Stops the test here when a label was not drawn, since the lines below read through all four
	// pointers.
	ASSERT_TRUE(Food && Toilet && Fun && Hp);
	// S 5, T 2: panel top 53, gear 24, rows 37 apart.
	EXPECT_FLOAT_EQ(HUD.StatPanelBottom, 175.f);
	EXPECT_FLOAT_EQ(Food->Y, 89.f);
	EXPECT_FLOAT_EQ(Toilet->Y, 89.f);
	// One row further down: 89 + 37 = 126.
	EXPECT_FLOAT_EQ(Fun->Y, 126.f);
	EXPECT_FLOAT_EQ(Hp->Y, 126.f);
	EXPECT_FLOAT_EQ(Fun->X, Food->X); // both rows start at the content's left edge
	// TOILET is the third of three cells and HP the second of two, so TOILET starts further right
	// although both close their rows.
	EXPECT_GT(Toilet->X, Hp->X);
}

// Follows one cell through its value's rounding, its colour limits and the pulse of the red. The
// number shown is rounded, but the colour goes by the exact value: 59.5 reads 60 and is already
// orange, 29.9 reads 30 and is already red.
TEST_F(StatPanelTest, StatCellValueAndColour)
{
	// 1280 x 720: T 2, bar thickness 10.8. FOOD is the first cell of the wide layout:
	// cell at (275, 16), icon 25.3, so the bar starts at 306.3 and is 131.42 wide.
	constexpr float BarX = 306.3f;
	// The cell's top, the label's height of 7 x 2 and a gap of 5: the bar starts at 35.
	constexpr float BarTop = 16.f + 14.f + 5.f;
	constexpr float BarW = 131.42f;
	struct FCase
	{
		float Value;
		const char* Shown;
		double Clock;
		FLinearColor Fill;
	} Cases[] = {
		{60.f, "60", 0.0, UiGreen},
		{59.5f, "60", 0.0, UiOrange},
		{30.f, "30", 0.0, UiOrange},
		{29.9f, "30", 0.0, UiRed.ScaledRGB(0.72f)},
		{29.9f, "30", double(Pi / 14.f), UiRed},
		{10.f, "10", double(3.f * Pi / 14.f), UiRed.ScaledRGB(0.44f)},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Value << " at clock " << C.Clock);
		HUD.Hunger = C.Value;
		HUD.Clock = C.Clock;
		DrawStatBars();
		const FDrawnText* Label = FindText(Texts, "FOOD");
		const FDrawnText* Value = FindText(Texts, C.Shown);
		ASSERT_TRUE(Label && Value);
		EXPECT_COLOR(Label->Color, UiCream);
		EXPECT_COLOR(Value->Color, UiMuted);
		// Text starts on whole pixels while rectangles keep their fractions, so the label is at
		// 306 over a bar at 306.3.
		EXPECT_FLOAT_EQ(Label->X, 306.f);
		// For "60", 22 wide at T 2, this is floor(437.72 - 22) = 415.
		EXPECT_FLOAT_EQ(Value->X, std::floor(BarX + BarW - Value->Width())); // right-aligned on the bar
		const FCanvasRectCall* Track = FindRect(Sink, BarX, BarTop, BarW, 10.8f);
		ASSERT_NE(Track, nullptr);
		EXPECT_COLOR(Track->Color, UiTrackEdge);
		// The fill runs inside a 1-unit edge and is cut to whole units: at 60 it is floor(0.6 x
		// 129.42) = 77 wide.
		const float FillW = std::floor(C.Value / 100.f * (BarW - 2.f));
		const FCanvasRectCall* Fill = FindRect(Sink, BarX + 1.f, BarTop + 1.f, FillW, 8.8f);
		ASSERT_NE(Fill, nullptr);
		EXPECT_COLOR(Fill->Color, C.Fill);
		// The gloss shares the fill's corner and width but is only 2.7 high, a quarter of the
		// bar's thickness.
		const FCanvasRectCall* Gloss = FindRect(Sink, BarX + 1.f, BarTop + 1.f, FillW, 2.7f);
		ASSERT_NE(Gloss, nullptr);
		EXPECT_COLOR(Gloss->Color, FLinearColor(1, 1, 1, 0.25f));
	}
}

TEST_F(StatPanelTest, EmptyStatDrawsNoFill)
{
	HUD.Hunger = 0.f;
	DrawStatBars();
	int32 AtFillPlace = 0;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		// (307.3, 36) is the bar's corner moved in by its 1-unit edge. The inner track, the fill
		// and the gloss would all start there, so a fill of zero width that was still drawn would
		// raise the count. X is compared with a tolerance because it comes out of a sum of
		// fractions.
		AtFillPlace += std::fabs(R->X - 307.3f) < 1.e-3f && R->Y == 36.f ? 1 : 0;
	}
	EXPECT_EQ(AtFillPlace, 1) << "only the inner track, no fill and no gloss";
}

TEST_F(StatPanelTest, NarrowCellShowsLabelOnlyAndKeepsItsBar)
{
	// 100 is the widest value a cell shows here, and giving it to all five cells makes the count
	// below depend on room alone.
	HUD.Hunger = HUD.Energy = HUD.Toilet = HUD.Fun = HUD.Health = 100.f;
	// 400 x 380, S 3, T 1: cells 67.2 wide, bars 47.2. "TOILET" and "100" need 56,
	// "FOOD" or "REST" and "100" 44.
	SetCanvas(400, 380);
	// The widths worked out above hold for this S only, so the test stops if the unit scale
	// changes.
	ASSERT_EQ(S(), 3);
	DrawStatBars();
	ASSERT_NE(FindText(Texts, "TOILET"), nullptr);
	ASSERT_NE(FindText(Texts, "FOOD"), nullptr);
	// Label, value and a gap of 4 must fit the 47.2 bar. TOILET needs 35 + 17 + 4 = 56 and loses
	// its value; FOOD needs 23 + 17 + 4 = 44 and keeps it.
	EXPECT_EQ(CountText(Texts, "100"), 4) << "every cell but TOILET shows its value";

	// 200 x 190, S 1: the bar would be 7.2 wide; it stays 24.
	SetCanvas(200, 190);
	ASSERT_EQ(S(), 1);
	DrawStatBars();
	const FDrawnText* Food = FindText(Texts, "FOOD");
	ASSERT_NE(Food, nullptr);
	// The bar hangs 12 below the label's top, 7 of text and a gap of 5, and is 8 high at this
	// scale.
	EXPECT_NE(FindRect(Sink, Food->X, Food->Y + 12.f, 24.f, 8.f), nullptr);
}

// Shows that with full stats no label runs into its value and no value into the next icon. The
// long name at level 12 takes room from the cells: at 1440 x 1080 it pushes them down to scale 2,
// while at 1920 x 1080 they keep 3.
TEST_F(StatPanelTest, EveryCellShowsLabelAndValueFromTextScaleThree)
{
	// At text scale 3 the panel's cap grows from 1100 to 1650; where even that leaves a cell
	// too narrow, the cells' texts drop to scale 2 on the same line.
	struct FCase
	{
		int32 W, H;
		const char16_t* Name;
		int32 Level;
		float PanelW;
		float CellScale;
	} Cases[] = {
		{1920, 1080, u"SNOWBALL", 1, 1650, 3},
		{2560, 1440, u"SNOWBALL", 1, 1650, 3},
		{3840, 2160, u"SNOWBALL", 1, 1650, 3},
		{1920, 1080, u"ABCDEFGHIJKL", 12, 1650, 3},
		{1440, 1080, u"SNOWBALL", 1, 1424, 3},
		{1440, 1080, u"ABCDEFGHIJKL", 12, 1424, 2},
		{1280, 720, u"SNOWBALL", 1, 1100, 2},
	};
	const char* Labels[5] = {"FOOD", "REST", "TOILET", "FUN", "HP"};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << " " << FString(C.Name).ToUtf8());
		SetCanvas(C.W, C.H);
		HUD.FuzzleName = FString(C.Name);
		HUD.Level = C.Level;
		HUD.Hunger = HUD.Energy = HUD.Toilet = HUD.Fun = HUD.Health = 100.f;
		DrawStatBars();
		EXPECT_FLOAT_EQ(HUD.StatPanelWidth, C.PanelW);
		const std::vector<const FCanvasTextureCall*> Icons = Sink.TextureCalls(HUD.TexItems->GetName());
		// The loop reads the icon after each of the first four cells, so there must be exactly one
		// icon per cell, in cell order.
		ASSERT_EQ(Icons.size(), 5u);
		for (int32 I = 0; I < 5; ++I)
		{
			SCOPED_TRACE(Labels[I]);
			const auto Label = std::find_if(Texts.begin(), Texts.end(), [&](const FDrawnText& T) { return T.Text == Labels[I]; });
			ASSERT_NE(Label, Texts.end());
			ASSERT_NE(Label + 1, Texts.end());
			// A cell draws its value straight after its label, so the next text belongs to the
			// same cell. Searching for "100" would find the first cell's value each time.
			const FDrawnText& Value = *(Label + 1);
			EXPECT_EQ(Value.Text, "100");
			EXPECT_EQ(Label->Scale, C.CellScale);
			EXPECT_EQ(Value.Y, Label->Y);
			EXPECT_GE(Value.X, Label->X + Label->Width() + 4.f * C.CellScale) << "a clear gap to the value";
			if (I < 4)
			{
				// Value and shadow end before the next cell's icon.
				EXPECT_LT(Value.X + Value.Width() + Value.Scale, Icons[size_t(I) + 1]->X);
			}
		}
	}
}

// A state with a word of its own wins over the needs. Otherwise the needs are tried in a fixed
// order: sick, hungry, messy, sleepy, bored. The order decides and not the lowest value: energy 29
// with fun 10 reads SLEEPY. Health counts below 50 and the others below 30, so the last row, right
// on the limits, is HAPPY.
TEST_F(StatPanelTest, MoodWords)
{
	struct FCase
	{
		const char* Name;
		EFuzzleState State;
		float Hunger, Energy, Toilet, Fun, Health;
		int32 Messes;
		const char* Word;
		FLinearColor Color;
	} Cases[] = {
		{"eating beats every need", EFuzzleState::Eating, 0, 0, 0, 0, 0, 1, "EATING", UiPink},
		{"sleeping", EFuzzleState::Sleeping, 0, 0, 0, 0, 0, 0, "SLEEPING", FLinearColor(0.105f, 0.209f, 0.584f, 1)},
		{"toilet", EFuzzleState::UsingToilet, 90, 90, 90, 90, 90, 0, "TOILET", FLinearColor(0.084f, 0.474f, 0.144f, 1)},
		{"playing", EFuzzleState::Playing, 90, 90, 90, 90, 90, 0, "ZOOMIES!", FLinearColor(0.745f, 0.093f, 0.147f, 1)},
		{"washing", EFuzzleState::Washing, 90, 90, 90, 90, 90, 0, "BATH TIME", FLinearColor(0.060f, 0.392f, 0.672f, 1)},
		{"held", EFuzzleState::Held, 90, 90, 90, 90, 90, 0, "HELD!", UiPink},
		{"hunting", EFuzzleState::MiniGame, 90, 90, 90, 90, 90, 0, "HUNTING!", FLinearColor(0.745f, 0.093f, 0.147f, 1)},
		{"sick beats hungry", EFuzzleState::Idle, 10, 90, 90, 90, 49.9f, 0, "SICK!", UiRed},
		{"health 50 is not sick", EFuzzleState::Idle, 10, 90, 90, 90, 50, 0, "HUNGRY", UiRed},
		{"a mess anywhere", EFuzzleState::Wander, 90, 10, 90, 90, 90, 1, "MESSY", UiOrange},
		{"toilet low", EFuzzleState::Idle, 90, 10, 29, 90, 90, 0, "MESSY", UiOrange},
		{"sleepy", EFuzzleState::Idle, 90, 29, 90, 10, 90, 0, "SLEEPY", UiOrange},
		{"bored", EFuzzleState::HappyJump, 90, 90, 90, 29, 90, 0, "BORED", UiOrange},
		{"all at 30", EFuzzleState::Healing, 30, 30, 30, 30, 50, 0, "HAPPY", UiGreen},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.State = C.State;
		SetNeeds(HUD, C.Hunger, C.Energy, C.Toilet, C.Fun, C.Health, C.Messes, EFuzzleRoom::Garden);
		FString Word;
		FLinearColor Color;
		HUD.GetMoodLabel(Word, Color);
		EXPECT_EQ(Word.ToUtf8(), C.Word);
		EXPECT_COLOR(Color, C.Color);
	}
}

TEST_F(StatPanelTest, MoodBadgeInBothHeaders)
{
	HUD.Hunger = 10.f;
	// 1280 takes the wide header and 700, below the limit of 820, the compact one.
	for (int32 W : {1280, 700})
	{
		SCOPED_TRACE(W);
		SetCanvas(W, 600);
		DrawStatBars();
		const FDrawnText* Word = FindText(Texts, "HUNGRY");
		ASSERT_NE(Word, nullptr);
		EXPECT_COLOR(Word->Color, UiInk);
		EXPECT_FALSE(Word->bShadow);
		const float T = Word->Scale;
		// HUNGRY is 6 x 6 - 1 = 35 units wide. The badge adds 6 on the left and right and 3 above
		// and below, at whatever scale the header chose.
		const FCanvasRectCall* Badge = FindRect(Sink, Word->X - 6.f, Word->Y - 3.f, 35.f * T + 12.f, 7.f * T + 6.f);
		ASSERT_NE(Badge, nullptr);
		EXPECT_COLOR(Badge->Color, UiRed);
	}
}

TEST_F(StatPanelTest, StageWordAndBadge)
{
	struct FCase
	{
		int32 Level;
		const char* Word;
		FLinearColor Color;
	} Cases[] = {
		{1, "BABY", UiBabyPink},
		{2, "BABY", UiBabyPink},
		{3, "JUNIOR", UiGrowth},
		{7, "ADULT", UiPink},
		{8, "ROYAL", UiGold},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Level);
		HUD.Level = C.Level;
		EXPECT_EQ(HUD.GetStageLabel().ToUtf8(), C.Word);
		DrawPanelAndTopBar();
		const FDrawnText* Word = FindText(Texts, C.Word);
		ASSERT_NE(Word, nullptr);
		// At 1280 x 720 the badge is at (100, 72); the word 6 in and 3 down.
		EXPECT_FLOAT_EQ(Word->X, 106.f);
		EXPECT_FLOAT_EQ(Word->Y, 75.f);
		EXPECT_COLOR(Word->Color, UiInk);
		// The badge lies inside the left group, 10 in and 4 down from its corner at (90, 68).
		// StageBadgeRect holds the whole group, coins included, so it cannot be used to find the
		// badge.
		const FCanvasRectCall* Badge = FindRect(Sink, 100.f, 72.f, Word->Width() + 12.f, 20.f);
		ASSERT_NE(Badge, nullptr);
		EXPECT_COLOR(Badge->Color, C.Color);
	}
}

// Checks the left group from its stored width back to the places of its parts. The 44.72 is two
// coin places of 17.36 and two gaps of 5; the 46 and 10 are the texts "1234" and "7" at T 2.
TEST_F(StatPanelTest, TopBarCoinsAndGroupWidth)
{
	HUD.Silver = 1234;
	HUD.Gold = 7;
	// Only silver gets a texture, which leaves gold to show that a coin without one still takes up
	// its place.
	HUD.TexSilverCoin = MakeTestTexture("TestSilver", 8, 8);
	DrawPanelAndTopBar();
	// k = 17.36; badge "BABY" 58 wide; group = 58 + 4 + 44.72 + 46 + 10 + 60.
	EXPECT_NEAR(HUD.StageBadgeRect.W, 222.72f, 1.e-3f);
	const FDrawnText* SilverText = FindText(Texts, "1234");
	const FDrawnText* GoldText = FindText(Texts, "7");
	ASSERT_TRUE(SilverText && GoldText);
	EXPECT_COLOR(SilverText->Color, UiSilver);
	EXPECT_COLOR(GoldText->Color, UiGold);
	EXPECT_FLOAT_EQ(SilverText->Y, 75.f);
	const auto Coins = Sink.TextureCalls(HUD.TexSilverCoin->GetName());
	ASSERT_EQ(Coins.size(), 1u);
	EXPECT_NEAR(Coins[0]->X, 90.f + 58.f + 20.f + 2.f + 10.f, 1.e-3f);
	EXPECT_FLOAT_EQ(Coins[0]->Y, 73.f);
	// Text 5 after the coin (202.36, drawn at 202); no gold coin texture, but its place
	// stays: the gold text is at 202.36 + 46 + 10 + 2 + 10 + 17.36 + 5 and the group ends
	// 10 after it.
	EXPECT_FLOAT_EQ(SilverText->X, 202.f);
	EXPECT_FLOAT_EQ(GoldText->X, 292.f);
	EXPECT_NEAR(HUD.StageBadgeRect.X + HUD.StageBadgeRect.W, 292.72f + GoldText->Width() + 10.f, 1.e-3f);
}

TEST_F(StatPanelTest, RoomLabelFitsOrIsLeftOut)
{
	// 1280 x 720: a fade already names the room being entered, centred on the screen.
	HUD.Room = EFuzzleRoom::FrontRoom;
	HUD.TargetRoom = EFuzzleRoom::Kitchen;
	// While this timer runs the label names TargetRoom; at 0, further down, it names Room.
	HUD.RoomFadeTimer = 0.3f;
	DrawPanelAndTopBar();
	const FDrawnText* Label = FindText(Texts, "KITCHEN");
	ASSERT_NE(Label, nullptr);
	EXPECT_EQ(FindText(Texts, "FRONT ROOM"), nullptr);
	// KITCHEN is 41 units, 82 at T 2, so half of it lies left of the middle at 640.
	EXPECT_FLOAT_EQ(Label->X, 640.f - 41.f);
	EXPECT_COLOR(Label->Color, UiCream);

	// 400 x 380: 76.76 units between the left group and HELP. "FRONT ROOM" needs 83.
	SetCanvas(400, 380);
	// TargetRoom is still the kitchen here, but without a fade it no longer counts.
	HUD.RoomFadeTimer = 0.f;
	DrawPanelAndTopBar();
	EXPECT_EQ(FindText(Texts, "FRONT ROOM"), nullptr);
	// KITCHEN needs 41 + 24 = 65 and fits the 76.76 that was too little for FRONT ROOM.
	HUD.Room = EFuzzleRoom::Kitchen;
	DrawPanelAndTopBar();
	const FDrawnText* Kitchen = FindText(Texts, "KITCHEN");
	ASSERT_NE(Kitchen, nullptr);
	// Centring would put the box over the left group (ending at 165.24); it starts after
	// it, at floor(173.24), and the name is centred in the 65-wide box.
	EXPECT_FLOAT_EQ(Kitchen->X, 185.f);
}

TEST_F(StatPanelTest, HoverUnderMouseAndTouch)
{
	DrawPanelAndTopBar();
	// Copies, because the draws below store these rectangles again.
	const FFuzzleRect Menu = HUD.MenuButtonRect;
	const FFuzzleRect Help = HUD.HelpButtonRect;
	const FFuzzleRect Gear = HUD.SettingsButtonRect;
	const FFuzzleRect Group = HUD.StageBadgeRect;
	const FFuzzleRect Tag = HUD.NameTagRect;

	// Whether the element at R shows its highlight with the pointer in its middle.
	struct FElement
	{
		const char* Name;
		FFuzzleRect Rect;
		FLinearColor LitBorder;
		bool bLitByTouch;
	} Elements[] = {
		{"MENU", Menu, UiPink, false},
		{"HELP", Help, UiPink, true},
		{"gear", Gear, UiPink, true},
		{"left group", Group, UiGold, true},
	};
	for (bool bTouch : {false, true})
	{
		for (const FElement& E : Elements)
		{
			SCOPED_TRACE(testing::Message() << E.Name << (bTouch ? " under a touch" : " under the mouse"));
			HUD.bTouchInput = bTouch;
			HUD.Pointer = FVector2D(E.Rect.X + E.Rect.W / 2.f, E.Rect.Y + E.Rect.H / 2.f);
			DrawPanelAndTopBar();
			const FCanvasRectCall* Border = PanelAt(Sink, E.Rect);
			ASSERT_NE(Border, nullptr);
			const bool bLit = Border->Color.Equals(E.LitBorder);
			// Under the mouse each element lights. Under a touch MENU is the exception and keeps
			// its idle border, so its row expects false there.
			EXPECT_EQ(bLit, !bTouch || E.bLitByTouch);
		}
		SCOPED_TRACE(bTouch ? "name tag under a touch" : "name tag under the mouse");
		HUD.bTouchInput = bTouch;
		HUD.Pointer = FVector2D(Tag.X + 3.f, Tag.Y + 3.f);
		DrawStatBars();
		const FCanvasRectCall* Wash = FindRect(Sink, Tag);
		ASSERT_NE(Wash, nullptr);
		EXPECT_COLOR(Wash->Color, FLinearColor(1, 1, 1, 0.08f));
		// The underline starts where the text does, 4 in from the tag, and lies 14 of text and a
		// gap of 2 below the text's top. It is as wide as the name, 94.
		EXPECT_NE(FindRect(Sink, Tag.X + 4.f, Tag.Y + 4.f + 16.f, 94.f, 2.f), nullptr) << "underline";
	}

	// MENU's text and lines turn gold with it; idle they are cream.
	HUD.bTouchInput = false;
	HUD.Pointer = FVector2D(Menu.X + 2.f, Menu.Y + 2.f);
	DrawPanelAndTopBar();
	const FDrawnText* MenuText = FindText(Texts, "MENU");
	ASSERT_NE(MenuText, nullptr);
	EXPECT_COLOR(MenuText->Color, UiGold);
	EXPECT_FLOAT_EQ(MenuText->X, Menu.X + 12.f + 16.f);
}

// While help is open, MENU, the left group and the name tag stop answering the pointer, but the
// gear still lights. HELP shows as active by itself, which the draw with the pointer far away
// proves.
TEST_F(StatPanelTest, OpenHelpDarkensMenuGroupAndTag)
{
	// Drawn before help opens, to have the rectangles the table below copies.
	DrawPanelAndTopBar();
	HUD.bHelpOpen = true;
	struct FElement
	{
		const char* Name;
		FFuzzleRect Rect;
		FLinearColor Border;
	} Elements[] = {
		{"MENU", HUD.MenuButtonRect, UiBorder},
		{"left group", HUD.StageBadgeRect, UiBorder},
		{"HELP is active", HUD.HelpButtonRect, UiPink},
		{"gear still lights", HUD.SettingsButtonRect, UiPink},
	};
	for (const FElement& E : Elements)
	{
		SCOPED_TRACE(E.Name);
		HUD.Pointer = FVector2D(E.Rect.X + 2.f, E.Rect.Y + 2.f);
		DrawPanelAndTopBar();
		const FCanvasRectCall* Border = PanelAt(Sink, E.Rect);
		ASSERT_NE(Border, nullptr);
		EXPECT_COLOR(Border->Color, E.Border);
	}
	const FFuzzleRect Help = HUD.HelpButtonRect;
	// With the pointer off the canvas, the active fill and gold text can only come from bHelpOpen.
	HUD.Pointer = FVector2D(-1000, -1000);
	DrawPanelAndTopBar();
	const FCanvasRectCall* HelpFill = FindRect(Sink, Help.X + 2.f, Help.Y + 2.f, Help.W - 4.f, Help.H - 4.f);
	ASSERT_NE(HelpFill, nullptr);
	EXPECT_COLOR(HelpFill->Color, UiButtonActive);
	ASSERT_NE(FindText(Texts, "HELP"), nullptr);
	EXPECT_COLOR(FindText(Texts, "HELP")->Color, UiGold);

	const FFuzzleRect Tag = HUD.NameTagRect;
	HUD.Pointer = FVector2D(Tag.X + 3.f, Tag.Y + 3.f);
	DrawStatBars();
	EXPECT_EQ(FindRect(Sink, Tag), nullptr) << "no hover wash on the name tag";
}

TEST_F(StatPanelTest, SettingsOpenLightsTheGear)
{
	HUD.TexGear = MakeTestTexture("TestGear", 16, 16);
	HUD.bSettingsOpen = true;
	DrawStatBars();
	const FFuzzleRect Gear = HUD.SettingsButtonRect;
	const FCanvasRectCall* Fill = FindRect(Sink, Gear.X + 2.f, Gear.Y + 2.f, Gear.W - 4.f, Gear.H - 4.f);
	ASSERT_NE(Fill, nullptr);
	EXPECT_COLOR(Fill->Color, UiButtonActive);
	const auto Icons = Sink.TextureCalls(HUD.TexGear->GetName());
	ASSERT_EQ(Icons.size(), 1u);
	// k = floor(0.62 x 42) = 26, centred.
	EXPECT_FLOAT_EQ(Icons[0]->X, 1148.f);
	EXPECT_FLOAT_EQ(Icons[0]->Y, 21.f);
	EXPECT_FLOAT_EQ(Icons[0]->W, 26.f);
	EXPECT_COLOR(Icons[0]->Tint, UiGold);

	HUD.bSettingsOpen = false;
	DrawStatBars();
	ASSERT_EQ(Sink.TextureCalls(HUD.TexGear->GetName()).size(), 1u);
	EXPECT_COLOR(Sink.TextureCalls(HUD.TexGear->GetName())[0]->Tint, FLinearColor::White);
}

TEST_F(StatPanelTest, RenamingTag)
{
	HUD.bRenaming = true;
	HUD.RenameBuffer = FString(u"BO");
	struct FCase
	{
		double Clock;
		const char* Shown;
	} Cases[] = {{10.0, "BO_"}, {10.54, "BO_"}, {10.56, "BO"}, {10.99, "BO"}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Clock);
		HUD.Clock = C.Clock;
		// A pointer on the tag does not highlight it while renaming.
		HUD.Pointer = FVector2D(100, 20);
		DrawStatBars();
		const FDrawnText* Text = FindText(Texts, C.Shown);
		ASSERT_NE(Text, nullptr);
		EXPECT_COLOR(Text->Color, UiCream);
		// At least 77 T wide (13 characters) however short the typed name.
		EXPECT_FLOAT_EQ(HUD.NameTagRect.W, 154.f + 8.f);
		const FCanvasRectCall* Box = FindRect(Sink, HUD.NameTagRect);
		ASSERT_NE(Box, nullptr);
		EXPECT_COLOR(Box->Color, UiPink);
		const FCanvasRectCall* Inside = FindRect(Sink, 96, 13, 160, 20);
		ASSERT_NE(Inside, nullptr) << "border width max(floor(B / 2), 1) = 1";
		EXPECT_COLOR(Inside->Color, UiTrackEdge);
	}
	// The level follows the tag's full width.
	const FDrawnText* Level = FindText(Texts, "LV.1");
	ASSERT_NE(Level, nullptr);
	// Measured from the minimum width of 154 and not from the text, so the level does not move
	// while the name is typed.
	EXPECT_FLOAT_EQ(Level->X, 99.f + 154.f + 2.f + 12.f);
}

// The text takes the largest whole scale that fits and stops at 1. At scale 3, 68 letters make a
// box 1245 wide and still fit; 69 would make 1263 and drop to 2. The 250 letters are wider than
// the canvas even at 1: the box is 1523 wide and starts at -122, still centred.
TEST_F(StatPanelTest, StatusLineFitsAndFades)
{
	struct FCase
	{
		int32 Length;
		float Scale;
	} Cases[] = {{10, 3.f}, {68, 3.f}, {69, 2.f}, {103, 2.f}, {104, 1.f}, {250, 1.f}};
	HUD.StatusColor = FLinearColor(0.2f, 0.4f, 0.6f, 0.8f);
	HUD.StatusTimer = 3.f;
	// Set by hand because DrawStatusLine runs alone here, without the top bar that fills this
	// value in a whole frame.
	HUD.TopBarBottom = 120.f;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Length);
		HUD.StatusText = FString(C.Length, u'A');
		Record([&] { HUD.DrawStatusLine(1280.f, 720.f, 9); });
		ASSERT_EQ(Texts.size(), 1u);
		EXPECT_FLOAT_EQ(Texts[0].Scale, C.Scale);
		const float BoxW = (6.f * float(C.Length) - 1.f) * C.Scale + 24.f;
		const FCanvasRectCall* Box = FindRect(Sink, std::floor((1280.f - BoxW) / 2.f), 130.f, BoxW, 7.f * C.Scale + 12.f);
		ASSERT_NE(Box, nullptr);
		EXPECT_FLOAT_EQ(Texts[0].Y, 136.f);
	}

	// The last 0.6 s fade out.
	HUD.StatusText = FString(u"BYE");
	HUD.StatusTimer = 0.3f;
	Record([&] { HUD.DrawStatusLine(1280.f, 720.f, 6); });
	ASSERT_EQ(Sink.RectCalls().size(), 2u);
	// 0.3 of 0.6 seconds is half, and it multiplies the alpha each colour already has: the panel's
	// 0.92 becomes 0.46 and the text's 0.8 becomes 0.4.
	EXPECT_COLOR(Sink.RectCalls()[0]->Color, UiPink.WithAlpha(0.5f));
	EXPECT_COLOR(Sink.RectCalls()[1]->Color, UiPanelFill.WithAlpha(0.46f));
	ASSERT_EQ(Texts.size(), 1u);
	EXPECT_COLOR(Texts[0].Color, FLinearColor(0.2f, 0.4f, 0.6f, 0.4f));

	HUD.StatusTimer = 0.f;
	Record([&] { HUD.DrawStatusLine(1280.f, 720.f, 6); });
	EXPECT_TRUE(Sink.Calls.empty());
	HUD.StatusTimer = 1.f;
	// An empty text draws no box either, even with time left.
	HUD.StatusText = FString();
	Record([&] { HUD.DrawStatusLine(1280.f, 720.f, 6); });
	EXPECT_TRUE(Sink.Calls.empty());
}

TEST_F(StatPanelTest, SpeechBubble)
{
	struct FCase
	{
		const char* Text;
		float X;
		float Left; // BX
		FLinearColor Ink;
	} Cases[] = {
		// S 6: k 2, padding 6, width 2 x 9.6 + text.
		{"?", 640.f, std::floor(640.f - 29.2f / 2.f), FLinearColor(0.694f, 0.078f, 0.202f, 1.f)},
		{"MEOW?", 640.f, std::floor(640.f - (19.2f + 58.f) / 2.f), FLinearColor(0.042f, 0.016f, 0.012f, 1.f)},
		{"MEOW?", 1275.f, 1280.f - 77.2f - 8.f, FLinearColor(0.042f, 0.016f, 0.012f, 1.f)},
		{"MEOW?", 3.f, 8.f, FLinearColor(0.042f, 0.016f, 0.012f, 1.f)},
		// Wider than the canvas: the left margin wins.
		{"MEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWMEOWM",
			640.f, 8.f, FLinearColor(0.042f, 0.016f, 0.012f, 1.f)},
	};
	HUD.BubbleTimer = 1.f;
	HUD.Clock = 0.0;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Text << " at " << C.X);
		HUD.BubbleText = FString::FromUtf8(C.Text);
		Record([&] { HUD.DrawSpeechBubble(C.X, 400.f, 6); });
		ASSERT_EQ(Texts.size(), 1u);
		EXPECT_EQ(Texts[0].Text, C.Text);
		EXPECT_COLOR(Texts[0].Color, C.Ink);
		EXPECT_FALSE(Texts[0].bShadow);
		// Body outline: the third rectangle, after the tail's two. Top = 400 - 26 - 27.
		ASSERT_GE(Sink.RectCalls().size(), 5u);
		// The checks by index rely on the drawing order: tail outline, tail fill, body outline,
		// body fill, join.
		const FCanvasRectCall& Body = *Sink.RectCalls()[2];
		EXPECT_NEAR(Body.X, C.Left, 1.e-3f);
		EXPECT_FLOAT_EQ(Body.Y, 347.f);
		EXPECT_FLOAT_EQ(Body.H, 26.f);
		EXPECT_FLOAT_EQ(Texts[0].Y, 353.f);
	}

	// The tail hangs under the pet and the join erases the border above it.
	HUD.BubbleText = FString(u"HI");
	Record([&] { HUD.DrawSpeechBubble(640.f, 400.f, 6); });
	const auto Rects = Sink.RectCalls();
	ASSERT_EQ(Rects.size(), 5u);
	EXPECT_TRUE(SameRect(*Rects[0], 635.f, 371.f, 13.2f, 15.6f));
	EXPECT_TRUE(SameRect(*Rects[1], 636.f, 372.f, 11.2f, 13.6f));
	// The body ends at 347 + 26 = 373. The join covers 371 to 374 and comes last, so it paints
	// over the bottom border and opens the body into the tail.
	EXPECT_TRUE(SameRect(*Rects[4], 636.2f, 371.f, 10.8f, 3.f));
	EXPECT_COLOR(Rects[4]->Color, FLinearColor(1.f, 0.939f, 0.855f, 0.96f));

	// Fading over the last 0.35 s.
	HUD.BubbleTimer = 0.175f;
	Record([&] { HUD.DrawSpeechBubble(640.f, 400.f, 6); });
	ASSERT_FALSE(Sink.RectCalls().empty());
	EXPECT_COLOR(Sink.RectCalls()[0]->Color, FLinearColor(0.068f, 0.027f, 0.019f, 0.5f));
	HUD.BubbleTimer = 0.f;
	Record([&] { HUD.DrawSpeechBubble(640.f, 400.f, 6); });
	EXPECT_TRUE(Sink.Calls.empty());
}

// Unlike the mood word, the icon goes to the lowest need, once it is below 35. Health is asked
// first and counts below 55, whatever the others are. A mess stands in for a toilet value between
// 17 and 20: hunger 20 loses to it and hunger 17 wins.
TEST_F(StatPanelTest, NeedIconChoice)
{
	struct FCase
	{
		const char* Name;
		float Hunger, Energy, Toilet, Fun, Health;
		int32 Messes;
		int32 Icon; // -1 none
	} Cases[] = {
		{"all fine", 90, 90, 90, 90, 90, 0, -1},
		{"mess makes the toilet urgent", 20, 90, 80, 90, 90, 1, int32(EFuzzleAction::Toilet)},
		{"hunger under the mess level", 17, 90, 80, 90, 90, 1, int32(EFuzzleAction::Feed)},
		{"fun under both", 20, 90, 80, 10, 90, 1, int32(EFuzzleAction::Play)},
		{"fun under both, hungrier", 17, 90, 80, 10, 90, 1, int32(EFuzzleAction::Play)},
		{"a tie keeps the earlier need", 20, 20, 90, 90, 90, 0, int32(EFuzzleAction::Feed)},
		{"fun alone", 90, 90, 90, 20, 90, 0, int32(EFuzzleAction::Play)},
		{"35 is not a need", 35, 35, 35, 35, 55, 0, -1},
		{"heal first", 0, 0, 0, 0, 54, 1, int32(EFuzzleAction::Heal)},
		{"sleepy", 90, 34, 90, 90, 90, 0, int32(EFuzzleAction::Sleep)},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		SetNeeds(HUD, C.Hunger, C.Energy, C.Toilet, C.Fun, C.Health, C.Messes, EFuzzleRoom::Bathroom);
		EFuzzleAction Action = EFuzzleAction::Count;
		const bool bShown = HUD.GetNeedIconAction(Action);
		EXPECT_EQ(bShown, C.Icon >= 0);
		// The action is compared only when the call reports a need.
		if (bShown)
		{
			EXPECT_EQ(int32(Action), C.Icon);
		}
	}
}

// The balloon is centred over the pet, 595 + 45 = 640, and its parts are recorded as tail outline,
// tail fill, box outline and box fill.
TEST_F(StatPanelTest, NeedIconBalloon)
{
	HUD.Hunger = 10.f;
	HUD.Clock = 0.0;
	Record([&] { HUD.DrawNeedIcon(640.f, 400.f, 6); });
	const auto Rects = Sink.RectCalls();
	ASSERT_EQ(Rects.size(), 4u);
	// Box at (595, 292), 90 x 84; tail square 15 at (634, 379).
	EXPECT_TRUE(SameRect(*Rects[0], 634.f, 379.f, 15.f, 15.f));
	EXPECT_TRUE(SameRect(*Rects[1], 635.f, 380.f, 13.f, 13.f));
	EXPECT_TRUE(SameRect(*Rects[2], 595.f, 292.f, 90.f, 84.f));
	EXPECT_TRUE(SameRect(*Rects[3], 597.f, 294.f, 86.f, 80.f));
	EXPECT_COLOR(Rects[2]->Color, FLinearColor(0.068f, 0.027f, 0.019f, 1.f));
	EXPECT_COLOR(Rects[3]->Color, FLinearColor(1.f, 0.939f, 0.855f, 0.95f));
	const auto Icons = Sink.TextureCalls(HUD.TexItems->GetName());
	ASSERT_EQ(Icons.size(), 1u);
	// The FEED icon (item 10) fitted in the 66-unit square at (607, 301).
	const FFuzzleItemSprite& Sprite = ItemSprites[10];
	EXPECT_NEAR(Icons[0]->U, float(Sprite.X) / 1024.f, 1.e-6f);
	// Only the bounds are checked, because a sprite that is not square fills the 66-unit square in
	// one direction only.
	EXPECT_GE(Icons[0]->X, 607.f);
	EXPECT_LE(Icons[0]->X + Icons[0]->W, 607.f + 66.f);

	// Hidden while the pet is busy with a need of its own, and without an icon entry.
	for (EFuzzleState Busy : {EFuzzleState::Sleeping, EFuzzleState::Eating, EFuzzleState::UsingToilet,
			 EFuzzleState::Playing, EFuzzleState::MiniGame})
	{
		SCOPED_TRACE(int32(Busy));
		HUD.State = Busy;
		Record([&] { HUD.DrawNeedIcon(640.f, 400.f, 6); });
		EXPECT_TRUE(Sink.Calls.empty());
	}
	HUD.State = EFuzzleState::Idle;
	// With a single entry left there is none for Play, the need chosen by fun 10. The balloon
	// still appears with its four rectangles, but no icon is drawn in it.
	HUD.ActionIconItems = {10};
	HUD.Hunger = 90.f;
	HUD.Fun = 10.f;
	Record([&] { HUD.DrawNeedIcon(640.f, 400.f, 6); });
	EXPECT_EQ(Sink.RectCalls().size(), 4u);
	EXPECT_TRUE(Sink.TextureCalls(HUD.TexItems->GetName()).empty());
}

// The rectangles the pointer is tested against do not depend on the font's texture: without it no
// text is recorded, yet the buttons keep the places they have in the wide layout.
TEST_F(StatPanelTest, NoFontStillStoresEveryRectangle)
{
	HUD.FontAtlas = nullptr;
	DrawPanelAndTopBar();
	EXPECT_TRUE(Texts.empty());
	EXPECT_RECT(HUD.SettingsButtonRect, 1140, 13, 42, 42);
	EXPECT_RECT(HUD.MenuButtonRect, 1106, 68, 84, 28);
	EXPECT_FALSE(HUD.NameTagRect.IsEmpty());
	EXPECT_FALSE(HUD.StageBadgeRect.IsEmpty());
}

// These rules are static functions of plain numbers, so they need no fixture and no canvas.
TEST(ChromeRules, TextScaleAndBorderWidths)
{
	EXPECT_EQ(AFuzzleHUD::GetChromeTextScale(1280, 720, 6), 2);
	EXPECT_EQ(AFuzzleHUD::GetChromeTextScale(1920, 1080, 9), 3);
	EXPECT_EQ(AFuzzleHUD::GetChromeTextScale(390, 844, 3), 1);
	EXPECT_EQ(AFuzzleHUD::GetChromeTextScale(1000, 1040, 40), 3);
	EXPECT_EQ(AFuzzleHUD::GetChromeTextScale(1000, 1100, 40), 3);
	// The same height and S as the line above, but 700 wide instead of 1000: in portrait the width
	// sets the scale, and the large S does not raise it.
	EXPECT_EQ(AFuzzleHUD::GetChromeTextScale(700, 1100, 40), 2);
	// Even a very small S leaves text at scale 1.
	EXPECT_EQ(AFuzzleHUD::GetLandscapeTextScale(2), 1);
	// The two border rules part at S = 9.
	EXPECT_FLOAT_EQ(AFuzzleHUD::GetChromeBorderWidth(6), 2.f);
	EXPECT_FLOAT_EQ(AFuzzleHUD::GetOverlayBorderWidth(6), 2.f);
	// At S 9 the chrome border is still 2 while the overlay border, S / 3 in these rows, is
	// already 3.
	EXPECT_FLOAT_EQ(AFuzzleHUD::GetChromeBorderWidth(9), 2.f);
	EXPECT_FLOAT_EQ(AFuzzleHUD::GetOverlayBorderWidth(9), 3.f);
	EXPECT_FLOAT_EQ(AFuzzleHUD::GetChromeBorderWidth(12), 3.f);
	EXPECT_FLOAT_EQ(AFuzzleHUD::GetOverlayBorderWidth(12), 4.f);
}
