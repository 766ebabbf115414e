// The action bar (geometry in both orientations, key digits, need dots, style precedence,
// hover) and the room arrows (placement, names on the room ring, hunt and fade).
#include "ChromeTestSupport.h"

#include <cmath>

namespace
{
// A test sets HUD fields, calls DrawBar or DrawNav to record one draw, then looks the result up in
// Sink (rectangles, textures) and Texts. The lookups below read HUD.ActionButtons, which the draw
// fills, so they are of use only after DrawBar. Tests that draw several times rely on finding just
// the latest draw.
class ActionBarTest : public FChromeTest
{
protected:
	void DrawBar()
	{
		Record([&] { HUD.DrawActionBar(W(), H(), S()); });
	}
	void DrawNav()
	{
		Record([&] { HUD.DrawRoomNav(W(), H(), S()); });
	}

	// The border and fill rectangles of button I as drawn, by its stored rectangle and
	// the pressed offset P (B = 2 at the scales used here).
	const FCanvasRectCall* Body(int32 I, float P = 0.f) const
	{
		if (!HUD.ActionButtons.IsValidIndex(I))
		{
			return nullptr;
		}
		const FFuzzleRect R = HUD.ActionButtons[I].Rect;
		// The pressed look lowers the top edge by P and takes P off the height, so the bottom edge
		// stays put: with P = 2, a button at 658, 55.2 high, is drawn at 660, 53.2 high, and still
		// ends at 713.2.
		return FindRect(Sink, R.X, R.Y + P, R.W, R.H - P);
	}
	const FCanvasRectCall* BodyFill(int32 I, float P = 0.f) const
	{
		if (!HUD.ActionButtons.IsValidIndex(I))
		{
			return nullptr;
		}
		const FFuzzleRect R = HUD.ActionButtons[I].Rect;
		// The fill is the border rectangle less 2 on each side: 108 x 55.2 leaves 104 x 51.2.
		return FindRect(Sink, R.X + 2.f, R.Y + P + 2.f, R.W - 4.f, R.H - P - 4.f);
	}
	// The pulsing need dot of button I, null when none.
	const FCanvasRectCall* NeedDot(int32 I) const
	{
		if (!HUD.ActionButtons.IsValidIndex(I))
		{
			// Null also means "no dot", so a bad index is reported here; otherwise a check that
			// expects no dot would pass without any button.
			ADD_FAILURE() << "no action button " << I;
			return nullptr;
		}
		const FFuzzleRect R = HUD.ActionButtons[I].Rect;
		for (const FCanvasRectCall* C : Sink.RectCalls())
		{
			// Alpha is left out because the dot pulses. The colour alone does not tell which
			// button the dot is on, so its corner must also lie inside the button.
			const bool bDotColour = C->Color.R == 1.f && std::fabs(C->Color.G - 0.38f) < 1.e-6f;
			if (bDotColour && R.Contains(C->X, C->Y))
			{
				return C;
			}
		}
		return nullptr;
	}
};

void SetAllNeeds(AFuzzleHUD& HUD, float Value)
{
	// Sets the five needs only. Messes, which light the TOILET dot by themselves, stay as they
	// are.
	HUD.Hunger = HUD.Energy = HUD.Toilet = HUD.Fun = HUD.Health = Value;
}
}

TEST_F(ActionBarTest, LandscapeRowAt1280x720)
{
	DrawBar();
	ASSERT_EQ(HUD.ActionButtons.Num(), 7);
	// Bar 804 wide, buttons 108 x 55.2, gap 7.2, first at 238, row top 658.
	const char* Labels[7] = {"FEED", "SLEEP", "TOILET", "PLAY", "WASH", "HEAL", "HUNT"};
	for (int32 I = 0; I < 7; ++I)
	{
		SCOPED_TRACE(Labels[I]);
		// The index equals the action's enum value; labels, key digits and icons below are checked
		// in that same order.
		EXPECT_EQ(int32(HUD.ActionButtons[I].Action), I);
		// The step is button plus gap, 108 + 7.2 = 115.2, so button 6 starts at 238 + 691.2 =
		// 929.2.
		const float X = 238.f + float(I) * 115.2f;
		EXPECT_RECT(HUD.ActionButtons[I].Rect, X, 658.f, 108.f, 55.2f);
		const FCanvasRectCall* Border = Body(I);
		ASSERT_NE(Border, nullptr);
		EXPECT_COLOR(Border->Color, UiBorder);
		ASSERT_NE(BodyFill(I), nullptr);
		EXPECT_COLOR(BodyFill(I)->Color, UiButtonFill);

		// Key digit at scale 1, without shadow, in the top-left corner.
		const FDrawnText* Digit = FindText(Texts, std::to_string(I + 1));
		ASSERT_NE(Digit, nullptr);
		EXPECT_FLOAT_EQ(Digit->Scale, 1.f);
		EXPECT_FALSE(Digit->bShadow);
		// Text positions are floored to whole pixels: button 1 starts at 353.2, so its digit
		// stands at 359, not 359.2.
		EXPECT_FLOAT_EQ(Digit->X, std::floor(X + 6.f));
		EXPECT_FLOAT_EQ(Digit->Y, 663.f);
		EXPECT_COLOR(Digit->Color, UiMuted);

		// Icon 24.288 square and label centred under it: content 42.288 high.
		const FDrawnText* Label = FindText(Texts, Labels[I]);
		ASSERT_NE(Label, nullptr);
		// The content is the 24.288 icon, a gap of 4 and 14 for the label. Centred, it starts
		// 6.456 below the button's top, which puts the label at 692.744, floored to 692.
		EXPECT_FLOAT_EQ(Label->Y, std::floor(658.f + (55.2f - 42.288f) / 2.f + 24.288f + 4.f));
		EXPECT_NEAR(Label->X, std::floor(X + 54.f - Label->Width() / 2.f), 1.e-3f);
		EXPECT_COLOR(Label->Color, UiCream);
	}
	// Each icon is the action's item, drawn in its button.
	const auto Icons = Sink.TextureCalls(HUD.TexItems->GetName());
	ASSERT_EQ(Icons.size(), 7u);
	for (int32 I = 0; I < 7; ++I)
	{
		// U is the sprite's left pixel over the sheet width of 1024. The sprites expected here are
		// 10 to 16, not the 23 to 29 that LoadAssets stores in ActionIconItems.
		EXPECT_NEAR(Icons[I]->U, float(ItemSprites[10 + I].X) / 1024.f, 1.e-6f);
		EXPECT_TRUE(HUD.ActionButtons[I].Rect.Contains(Icons[I]->X, Icons[I]->Y));
	}
}

TEST_F(ActionBarTest, PortraitRowsAt720x1280)
{
	SetCanvas(720, 1280);
	// The scale is checked first because the numbers below follow from it.
	ASSERT_EQ(S(), 5);
	DrawBar();
	ASSERT_EQ(HUD.ActionButtons.Num(), 7);
	// Four over three: 169 x 71.68, gap 8; the second row centred under the first.
	const float Xs[7] = {10, 187, 364, 541, 98, 275, 452};
	// Four buttons and three gaps take 4 x 169 + 3 x 8 = 700, which leaves 10 at either side.
	// Three take 523, so the second row starts at (720 - 523) / 2 = 98.5, floored to 98. Its top
	// is 1092 + 71.68 + 8.
	for (int32 I = 0; I < 7; ++I)
	{
		SCOPED_TRACE(I);
		EXPECT_EQ(int32(HUD.ActionButtons[I].Action), I);
		EXPECT_RECT(HUD.ActionButtons[I].Rect, Xs[I], I < 4 ? 1092.f : 1171.68f, 169.f, 71.68f);
	}
	// The floor line stands 6 S above the first row.
	EXPECT_FLOAT_EQ(HUD.FloorTop, 1092.f - 30.f);
}

TEST_F(ActionBarTest, NarrowButtonsShowNoKeyDigit)
{
	// 500 x 400, S 3: bar 484, buttons floor((484 - 36) / 7) = 64.
	SetCanvas(500, 400);
	ASSERT_EQ(S(), 3);
	DrawBar();
	ASSERT_EQ(HUD.ActionButtons.Num(), 7);
	EXPECT_FLOAT_EQ(HUD.ActionButtons[0].Rect.W, 64.f);
	// Finding the label proves that text was drawn at all, so the missing digits below come from
	// the button width and not from a missing font.
	ASSERT_NE(FindText(Texts, "FEED"), nullptr);
	for (const char* Digit : {"1", "2", "3", "4", "5", "6", "7"})
	{
		EXPECT_EQ(FindText(Texts, Digit), nullptr) << Digit;
	}
	// 540 x 400: 69 wide, the digits come back.
	SetCanvas(540, 400);
	DrawBar();
	// The bar is now 524 wide: (524 - 36) / 7 = 69.7, floored to 69. The width at which digits
	// appear thus lies above 64 and at most at 69.
	EXPECT_FLOAT_EQ(HUD.ActionButtons[0].Rect.W, 69.f);
	EXPECT_NE(FindText(Texts, "7"), nullptr);
}

TEST_F(ActionBarTest, StylePrecedence)
{
	const FLinearColor FlashFill = UiPink.ScaledRGB(0.45f).WithAlpha(0.98f);
	// Flashing beats running, running beats hovered, hovered beats idle. In the rows that test a
	// winner the weaker flags are set too, so a wrong order shows up as a wrong colour.
	struct FCase
	{
		const char* Name;
		bool bFlash, bRunning, bHovered;
		FLinearColor Border, Fill;
		float Press;
		FLinearColor Label;
	} Cases[] = {
		{"idle", false, false, false, UiBorder, UiButtonFill, 0.f, UiCream},
		{"hovered", false, false, true, UiPink, UiButtonHover, 0.f, UiGold},
		{"running beats hovered", false, true, true, UiPink, UiButtonActive, 0.f, UiGold},
		{"flashing beats running", true, true, true, UiGold, FlashFill, 2.f, UiGold},
		{"flashing alone", true, false, false, UiGold, FlashFill, 2.f, UiGold},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// A flash needs both the action's index and time left on the timer; -1 names no button.
		// All the inputs are set again for each row, so nothing carries over from the row before.
		HUD.FlashAction = C.bFlash ? 0 : -1;
		HUD.FlashTimer = C.bFlash ? 0.1f : 0.f;
		// Eating is the state in which FEED, button 0, counts as running.
		HUD.State = C.bRunning ? EFuzzleState::Eating : EFuzzleState::Idle;
		HUD.HoveredButton = C.bHovered ? 0 : -1;
		DrawBar();
		const FCanvasRectCall* Border = Body(0, C.Press);
		const FCanvasRectCall* Fill = BodyFill(0, C.Press);
		ASSERT_TRUE(Border && Fill);
		EXPECT_COLOR(Border->Color, C.Border);
		EXPECT_COLOR(Fill->Color, C.Fill);
		// The stored rectangle never moves with the pressed look.
		ASSERT_EQ(HUD.ActionButtons.Num(), 7);
		// This rectangle is what the rest of the HUD knows of the button. It stays at 658 while
		// the drawn body of a flashing button starts at 660.
		EXPECT_RECT(HUD.ActionButtons[0].Rect, 238.f, 658.f, 108.f, 55.2f);
		const FDrawnText* Label = FindText(Texts, "FEED");
		ASSERT_NE(Label, nullptr);
		EXPECT_COLOR(Label->Color, C.Label);
		const FDrawnText* Digit = FindText(Texts, "1");
		ASSERT_NE(Digit, nullptr);
		// The digit moves with the pressed body, from 663 to 665.
		EXPECT_FLOAT_EQ(Digit->Y, 663.f + C.Press);
	}
	// A flash that has run out leaves the running style.
	HUD.FlashAction = 0;
	// FlashAction still names the button, so only the empty timer ends the flash. WalkToBowl, the
	// walk before Eating, already counts as FEED running.
	HUD.FlashTimer = 0.f;
	HUD.State = EFuzzleState::WalkToBowl;
	DrawBar();
	EXPECT_COLOR(BodyFill(0)->Color, UiButtonActive);
}

TEST_F(ActionBarTest, SleepButtonWakesARestingPet)
{
	SetAllNeeds(HUD, 90.f);
	// Energy 20 is low enough for a need dot on SLEEP. The dot must therefore be held back by the
	// running action, which the idle draw at the end confirms.
	HUD.Energy = 20.f;
	// The walk to the bed counts as resting too, so the button offers WAKE before the pet lies
	// down.
	for (EFuzzleState Resting : {EFuzzleState::Sleeping, EFuzzleState::WalkToBed})
	{
		SCOPED_TRACE(int32(Resting));
		HUD.State = Resting;
		DrawBar();
		EXPECT_EQ(FindText(Texts, "SLEEP"), nullptr);
		const FDrawnText* Wake = FindText(Texts, "WAKE");
		ASSERT_NE(Wake, nullptr);
		EXPECT_COLOR(Wake->Color, UiGold);
		EXPECT_COLOR(BodyFill(1)->Color, UiButtonActive);
		EXPECT_EQ(NeedDot(1), nullptr) << "no need dot while the action runs";
	}
	HUD.State = EFuzzleState::Idle;
	DrawBar();
	ASSERT_NE(FindText(Texts, "SLEEP"), nullptr);
	EXPECT_NE(NeedDot(1), nullptr);
}

TEST_F(ActionBarTest, NeedDots)
{
	// The limits are strict: hunger, energy and fun are dark at 35 and lit at 34.9, health dark at
	// 65 and lit at 64.9. Toilet feeds two buttons with different limits: WASH is lit at 38 and
	// dark at 40, while TOILET is still dark at 38 and lit at 34.9.
	struct FCase
	{
		const char* Name;
		float Hunger, Energy, Toilet, Fun, Health;
		int32 Messes;
		bool Dots[7];
	} Cases[] = {
		{"all fine", 90, 90, 90, 90, 90, 0, {false, false, false, false, false, false, false}},
		{"a mess lights TOILET whatever Toilet is", 90, 90, 90, 90, 90, 1, {false, false, true, false, false, false, false}},
		{"Toilet 38 lights WASH only", 90, 90, 38, 90, 90, 0, {false, false, false, false, true, false, false}},
		{"every need, HUNT never", 0, 0, 0, 0, 0, 1, {true, true, true, true, true, true, false}},
		{"at the thresholds", 35, 35, 40, 35, 65, 0, {false, false, false, false, false, false, false}},
		{"just under", 34.9f, 34.9f, 34.9f, 34.9f, 64.9f, 0, {true, true, true, true, true, true, false}},
	};
	// The dot's alpha pulses with the clock, so the clock is fixed to have one value to compare.
	HUD.Clock = 0.0; // alpha 0.55
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		SetNeeds(HUD, C.Hunger, C.Energy, C.Toilet, C.Fun, C.Health, C.Messes, EFuzzleRoom::Garden);
		DrawBar();
		for (int32 I = 0; I < 7; ++I)
		{
			SCOPED_TRACE(I);
			const FCanvasRectCall* Dot = NeedDot(I);
			EXPECT_EQ(Dot != nullptr, C.Dots[I]);
			if (Dot)
			{
				// N = 6.6, in the top-right corner.
				const FFuzzleRect R = HUD.ActionButtons[I].Rect;
				// The dot keeps 5 from the top and 5 (2 + 3) from the right edge. On FEED it
				// starts at 238 + 108 - 11.6 = 334.4.
				EXPECT_TRUE(SameRect(*Dot, R.X + R.W - 2.f - 6.6f - 3.f, R.Y + 5.f, 6.6f, 6.6f));
				EXPECT_NEAR(Dot->Color.A, 0.55f, 1.e-5f);
			}
		}
	}
}

TEST_F(ActionBarTest, HoverComesFromHoveredButtonAlsoUnderAHeldTouch)
{
	HUD.HoveredButton = 3;
	DrawBar();
	EXPECT_COLOR(BodyFill(3)->Color, UiButtonHover);
	EXPECT_COLOR(BodyFill(2)->Color, UiButtonFill);
	// Unlike the room arrows, which ignore the pointer during touch input, an action button stays
	// lit under a held finger. Only HoveredButton decides.
	HUD.bTouchInput = true;
	DrawBar();
	EXPECT_COLOR(BodyFill(3)->Color, UiButtonHover);
	HUD.HoveredButton = -1; // the finger lifted
	DrawBar();
	EXPECT_COLOR(BodyFill(3)->Color, UiButtonFill);
}

TEST_F(ActionBarTest, HuntButtonRunsWithTheHunt)
{
	// HUNT takes its running style from bHuntActive; the pet's state is not set here.
	HUD.bHuntActive = true;
	DrawBar();
	EXPECT_COLOR(BodyFill(6)->Color, UiButtonActive);
	EXPECT_COLOR(Body(6)->Color, UiPink);
}

TEST_F(ActionBarTest, MissingIconsLeaveButtonsWhole)
{
	// Three entries for seven buttons: the last four have no icon index, yet must be laid out and
	// drawn. Without the font no text may be recorded.
	HUD.ActionIconItems = {10, 11, 12};
	HUD.FontAtlas = nullptr;
	DrawBar();
	EXPECT_EQ(HUD.ActionButtons.Num(), 7);
	EXPECT_EQ(Sink.TextureCalls(HUD.TexItems->GetName()).size(), 3u);
	EXPECT_NE(Body(6), nullptr);
	EXPECT_TRUE(Texts.empty());
}

TEST_F(ActionBarTest, RoomArrowsAt1280x720)
{
	// The action bar is not drawn in this test, so this confirms the floor line on which the
	// arrows' height of 261 rests.
	ASSERT_FLOAT_EQ(HUD.FloorTop, 624.f);
	HUD.TopBarBottom = 96.f;
	DrawNav();
	// Both arrows keep 15 from their side of the canvas: the right one starts at 1280 - 15 - 98 =
	// 1167.
	EXPECT_RECT(HUD.RoomLeftRect, 15, 261, 98, 64);
	EXPECT_RECT(HUD.RoomRightRect, 1167, 261, 98, 64);
	const FDrawnText* Left = FindText(Texts, "GARDEN");
	const FDrawnText* Right = FindText(Texts, "KITCHEN");
	const FDrawnText* LeftArrow = FindText(Texts, "<");
	const FDrawnText* RightArrow = FindText(Texts, ">");
	ASSERT_TRUE(Left && Right && LeftArrow && RightArrow);
	EXPECT_FLOAT_EQ(Left->Scale, 2.f);
	EXPECT_FLOAT_EQ(LeftArrow->Scale, 4.f);
	EXPECT_FLOAT_EQ(Left->Y, 261.f + 28.f + 13.f);
	EXPECT_FLOAT_EQ(LeftArrow->Y, 268.f);
	// Texts are centred in their arrow. The left centre is 15 + 49 = 64 and GARDEN is 70 wide; the
	// right centre is 1167 + 49 = 1216 and the arrow sign is 20 wide.
	EXPECT_FLOAT_EQ(Left->X, std::floor(64.f - 35.f));
	EXPECT_FLOAT_EQ(RightArrow->X, std::floor(1216.f - 10.f));
	EXPECT_COLOR(Left->Color, UiMuted);
	EXPECT_COLOR(LeftArrow->Color, UiCream);
	const FCanvasRectCall* Panel = FindRect(Sink, HUD.RoomLeftRect);
	ASSERT_NE(Panel, nullptr);
	EXPECT_COLOR(Panel->Color, UiBorder);
	const FCanvasRectCall* Fill = FindRect(Sink, 17, 263, 94, 60);
	ASSERT_NE(Fill, nullptr);
	EXPECT_COLOR(Fill->Color, UiNavFill);
}

TEST_F(ActionBarTest, RoomArrowsFollowTheRing)
{
	HUD.TopBarBottom = 96.f;
	// Left is the room before and right the room after in the ring front room, kitchen, bedroom,
	// bathroom, garden, which closes on itself. Both arrows take the width that the longer label
	// needs: seven characters give 98, and the three more of FRONT ROOM, 12 each, give 134.
	struct FCase
	{
		EFuzzleRoom Room;
		float FadeTimer;
		EFuzzleRoom Target;
		const char* Left;
		const char* Right;
		float Width;
	} Cases[] = {
		{EFuzzleRoom::FrontRoom, 0.f, EFuzzleRoom::FrontRoom, "GARDEN", "KITCHEN", 98.f},
		{EFuzzleRoom::Kitchen, 0.f, EFuzzleRoom::Kitchen, "FRONT ROOM", "BEDROOM", 134.f},
		{EFuzzleRoom::Garden, 0.f, EFuzzleRoom::Garden, "BATHROOM", "FRONT ROOM", 134.f},
		// During a fade the arrows already name the target's neighbours.
		{EFuzzleRoom::FrontRoom, 0.2f, EFuzzleRoom::Bathroom, "BEDROOM", "GARDEN", 98.f},
		{EFuzzleRoom::FrontRoom, 0.f, EFuzzleRoom::Bathroom, "GARDEN", "KITCHEN", 98.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Left << " / " << C.Right);
		HUD.Room = C.Room;
		HUD.TargetRoom = C.Target;
		// Only a running fade makes TargetRoom count. The last row has a different target but no
		// time left, so the arrows go by Room.
		HUD.RoomFadeTimer = C.FadeTimer;
		DrawNav();
		ASSERT_NE(FindText(Texts, C.Left), nullptr);
		ASSERT_NE(FindText(Texts, C.Right), nullptr);
		EXPECT_FLOAT_EQ(HUD.RoomLeftRect.W, C.Width);
		EXPECT_FLOAT_EQ(HUD.RoomRightRect.W, C.Width);
		EXPECT_FLOAT_EQ(HUD.RoomRightRect.X, std::floor(1280.f - 15.f - C.Width));
	}
}

TEST_F(ActionBarTest, NoRoomArrowsDuringTheHunt)
{
	// Old rectangles are put in first: the draw must clear them, not just skip drawing, or a click
	// could still hit an arrow that is no longer visible.
	HUD.RoomLeftRect = FFuzzleRect{1, 2, 3, 4};
	HUD.RoomRightRect = FFuzzleRect{1, 2, 3, 4};
	HUD.bHuntActive = true;
	DrawNav();
	EXPECT_TRUE(Sink.Calls.empty());
	EXPECT_RECT(HUD.RoomLeftRect, 0, 0, 0, 0);
	EXPECT_RECT(HUD.RoomRightRect, 0, 0, 0, 0);
}

TEST_F(ActionBarTest, RoomArrowHover)
{
	HUD.TopBarBottom = 96.f;
	// The point lies in the left arrow, which spans 15 to 113 across and 261 to 325 down. The
	// arrows work out their hover from Pointer while drawing, where the action bar reads
	// HoveredButton.
	HUD.Pointer = FVector2D(20, 270);
	struct FCase
	{
		const char* Name;
		bool bTouch, bSettings, bHelp;
		bool bLit;
	} Cases[] = {
		{"mouse", false, false, false, true},
		{"a held touch", true, false, false, false},
		{"settings open", false, true, false, false},
		{"help open", false, false, true, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.bTouchInput = C.bTouch;
		HUD.bSettingsOpen = C.bSettings;
		HUD.bHelpOpen = C.bHelp;
		DrawNav();
		const FCanvasRectCall* Border = FindRect(Sink, HUD.RoomLeftRect);
		ASSERT_NE(Border, nullptr);
		EXPECT_COLOR(Border->Color, C.bLit ? UiPink : UiBorder);
		const auto* FoundGarden = FindText(Texts, "GARDEN");
		ASSERT_NE(FoundGarden, nullptr);
		EXPECT_COLOR(FoundGarden->Color, C.bLit ? UiGold : UiMuted);
		// The other arrow is never lit.
		const auto* FoundRoomRightRect = FindRect(Sink, HUD.RoomRightRect);
		ASSERT_NE(FoundRoomRightRect, nullptr);
		EXPECT_COLOR(FoundRoomRightRect->Color, UiBorder);
	}
}

TEST_F(ActionBarTest, ArrowsStayUnderTheTopBar)
{
	// A tall top bar leaves less room than the centring wants: the arrows start 10
	// units under it.
	HUD.TopBarBottom = 500.f;
	DrawNav();
	EXPECT_FLOAT_EQ(HUD.RoomLeftRect.Y, 510.f);
	// With the lower bar the arrows return to 261, so their place is worked out anew at each draw.
	HUD.TopBarBottom = 96.f;
	DrawNav();
	EXPECT_FLOAT_EQ(HUD.RoomLeftRect.Y, 261.f);
}

TEST(RoomNames, EveryRoomAndNoOther)
{
	EXPECT_EQ(GetRoomName(EFuzzleRoom::FrontRoom).ToUtf8(), "FRONT ROOM");
	EXPECT_EQ(GetRoomName(EFuzzleRoom::Kitchen).ToUtf8(), "KITCHEN");
	EXPECT_EQ(GetRoomName(EFuzzleRoom::Bedroom).ToUtf8(), "BEDROOM");
	EXPECT_EQ(GetRoomName(EFuzzleRoom::Bathroom).ToUtf8(), "BATHROOM");
	EXPECT_EQ(GetRoomName(EFuzzleRoom::Garden).ToUtf8(), "GARDEN");
	// Values past the last room give an empty name, both the Count marker and a number far outside
	// the enum.
	EXPECT_TRUE(GetRoomName(EFuzzleRoom::Count).IsEmpty());
	EXPECT_TRUE(GetRoomName(EFuzzleRoom(200)).IsEmpty());
}
