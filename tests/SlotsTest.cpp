// The slots screen: card geometry, the coin row, filled and empty cards with their
// prices and NEW PET, the RELEASE links, the release dialog, and the pointer's selection.
#include "MenuTestSupport.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

namespace
{
// A test sets slots, coins, selection and pointer on the HUD, runs DrawFrame, and checks the
// returned texts against the card rectangles that same frame stored. The helpers read HUD and Sink
// as they are now, so they must be used before the next DrawFrame, with the texts of the latest
// one.
class SlotsTest : public MenuTest
{
protected:
	SlotsTest() { HUD.Screen = EFuzzleScreen::FuzzleSlots; }

	int32 CountTexts(const std::vector<FDrawnText>& Texts, const std::string& Text) const
	{
		// Counting is needed because one label can stand on several cards, where finding a single
		// text would hide a missing or doubled one. The match is exact.
		int32 Count = 0;
		for (const FDrawnText& T : Texts)
		{
			Count += T.Text == Text ? 1 : 0;
		}
		return Count;
	}

	// Texts whose centre lies inside slot card I.
	std::vector<FDrawnText> TextsOnCard(const std::vector<FDrawnText>& Texts, int32 I) const
	{
		std::vector<FDrawnText> Out;
		if (!HUD.SlotCards.IsValidIndex(I))
		{
			// ASSERT macros need a function that returns void, so a bad index is reported this way
			// and an empty list returned. The caller's own checks then fail as well instead of
			// reading past the array.
			ADD_FAILURE() << "no slot card " << I;
			return Out;
		}
		for (const FDrawnText& T : Texts)
		{
			// The point tested is the middle of the text at its top edge, so a text counts for the
			// card it is centred on even if its ends reach past the sides.
			if (HUD.SlotCards[I].Contains(T.Centre(), T.Top))
			{
				Out.push_back(T);
			}
		}
		return Out;
	}

	FLinearColor CardBorder(int32 I) const
	{
		if (!HUD.SlotCards.IsValidIndex(I))
		{
			ADD_FAILURE() << "no slot card " << I;
			return FLinearColor();
		}
		const FFuzzleRect& R = HUD.SlotCards[I];
		for (const FCanvasRectCall* Call : Sink.RectCalls())
		{
			// The first call with exactly the card's rectangle is taken as its border. Exact float
			// comparison is enough only as long as the border is drawn with the very values stored
			// in SlotCards.
			if (Call->X == R.X && Call->Y == R.Y && Call->W == R.W && Call->H == R.H)
			{
				return Call->Color;
			}
		}
		ADD_FAILURE() << "no border drawn for card " << I;
		return FLinearColor();
	}
};
}

TEST_F(SlotsTest, CardGeometry)
{
	struct FCase
	{
		int32 W, H;
		// The three cards and two gaps are centred. At 1280 the step 365 leaves a gap of 25, so
		// the row is 3 x 340 + 2 x 25 = 1070 wide and starts at 105. At 2560 the gap is 51, the
		// row 1122 wide, and it starts at 719. The height is 1.35 x 340 = 459 where there is room.
		float X0, Y, CardW, CardH, Step;
	} Cases[] = {
		{1280, 720, 105, 138, 340, 459, 365},
		{2560, 1440, 719, 444, 340, 459, 391},
		// Portrait: 1.9 x as tall as wide.
		{720, 1280, 52, 0, 196, 372, 210},
		// A short canvas caps the height by the free room.
		{1280, 500, 105, 94, 340, 337, 365},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		DrawFrame(C.W, C.H);
		// Fatal, because the loop below indexes these arrays.
		ASSERT_EQ(HUD.SlotCards.Num(), 3);
		ASSERT_EQ(HUD.ReleaseButtons.Num(), 3);
		for (int32 I = 0; I < 3; ++I)
		{
			const FFuzzleRect& Card = HUD.SlotCards[I];
			EXPECT_FLOAT_EQ(Card.X, C.X0 + float(I) * C.Step);
			// A Y of 0 in the table means that the position is not checked in that case; the cards
			// must still line up with card 0.
			if (C.Y > 0.f)
			{
				EXPECT_FLOAT_EQ(Card.Y, C.Y);
			}
			EXPECT_FLOAT_EQ(Card.W, C.CardW);
			EXPECT_FLOAT_EQ(Card.H, C.CardH);
			EXPECT_EQ(Card.Y, HUD.SlotCards[0].Y);
		}
	}
}

TEST_F(SlotsTest, CardsNeverWiderThan340NorTallerThanTheirShape)
{
	for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {3840, 2160}, {720, 1280}, {390, 844}, {1600, 400},
			 {1000, 1100}})
	{
		SCOPED_TRACE(testing::Message() << W << " x " << H);
		DrawFrame(W, H);
		// The test works out the shape limit for itself: above 1.05 times the width a canvas
		// counts as portrait. 1000 x 1100 lies just over that line, since 1100 > 1050.
		const float K = float(H) > 1.05f * float(W) ? 1.9f : 1.35f;
		for (const FFuzzleRect& Card : HUD.SlotCards)
		{
			EXPECT_LE(Card.W, 340.f);
			// An upper limit, not an equality, because a low canvas such as 1600 x 400 can leave
			// less room than the shape asks for.
			EXPECT_LE(Card.H, K * Card.W);
			EXPECT_LE(Card.Y + Card.H, float(H));
		}
	}
}

TEST_F(SlotsTest, CoinRow)
{
	HUD.Silver = 50;
	HUD.Gold = 5;
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	const FDrawnText* Title = FindDrawnText(Texts, "YOUR PETS");
	ASSERT_NE(Title, nullptr);
	ExpectColor(Title->Color, UiGold);
	EXPECT_EQ(Title->Scale, 3.f);

	// Width 22 + 10 + 2 (6 + 18) + 20 = 100, centred: the row starts at 590.
	const FDrawnText* Silver = FindDrawnText(Texts, "50");
	const FDrawnText* Gold = FindDrawnText(Texts, "5");
	ASSERT_NE(Silver, nullptr);
	ASSERT_NE(Gold, nullptr);
	// After the 18-wide coin and a gap of 6: 590 + 24 = 614. The gold coin follows the 22-wide
	// "50" and a gap of 20, at 656, and its amount stands at 656 + 24 = 680.
	EXPECT_FLOAT_EQ(Silver->Left, 614.f);
	EXPECT_FLOAT_EQ(Silver->Top, 73.f);
	EXPECT_FLOAT_EQ(Gold->Left, 680.f);
	ExpectColor(Silver->Color, UiCream);
	for (const auto& [Icon, X] : {std::pair{HUD.TexSilverCoin.get(), 590.f}, {HUD.TexGoldCoin.get(), 656.f}})
	{
		const FCanvasTextureCall* Call = nullptr;
		for (const FTestRecordingCanvas::FCall& C : Sink.Calls)
		{
			if (C.bTexture && C.Texture.Texture == Icon)
			{
				Call = &C.Texture;
			}
		}
		ASSERT_NE(Call, nullptr);
		EXPECT_FLOAT_EQ(Call->X, X);
		EXPECT_FLOAT_EQ(Call->Y, 71.f);
		EXPECT_FLOAT_EQ(Call->W, 18.f);
	}

	// Without the coin textures the amounts keep their places.
	HUD.TexSilverCoin = nullptr;
	HUD.TexGoldCoin = nullptr;
	// Dropping the textures must leave the layout alone: the room for the coins stays reserved, so
	// both amounts are expected where they were.
	const std::vector<FDrawnText> Bare = DrawFrame(1280, 720);
	const auto* Found50 = FindDrawnText(Bare, "50");
	ASSERT_NE(Found50, nullptr);
	EXPECT_FLOAT_EQ(Found50->Left, 614.f);
	const auto* Found5 = FindDrawnText(Bare, "5");
	ASSERT_NE(Found5, nullptr);
	EXPECT_FLOAT_EQ(Found5->Left, 680.f);
}

TEST_F(SlotsTest, NoPetYetEveryNewPetIsFree)
{
	// With no silver at all, an enabled NEW PET can only come from the price being free.
	HUD.Silver = 0;
	HUD.SelectedSlot = 0;
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	EXPECT_EQ(CountTexts(Texts, "EMPTY SLOT"), 3);
	EXPECT_EQ(CountTexts(Texts, "FREE"), 3);
	EXPECT_EQ(CountTexts(Texts, "NEW PET"), 3);
	for (int32 I = 0; I < 3; ++I)
	{
		SCOPED_TRACE(testing::Message() << "slot " << I);
		const std::vector<FDrawnText> Card = TextsOnCard(Texts, I);
		ExpectDrawnTextColor(Card, "FREE", UiGold);
		// Enabled even at 0 silver; the selected one is lit.
		ExpectDrawnTextColor(Card, "NEW PET", I == 0 ? UiGold : UiCream);
		const auto* FoundEmptySlot = FindDrawnText(Card, "EMPTY SLOT");
		ASSERT_NE(FoundEmptySlot, nullptr);
		ExpectColor(FoundEmptySlot->Color, UiMuted);
		EXPECT_EQ(FoundEmptySlot->Scale, 3.f);
		ASSERT_TRUE(HUD.ReleaseButtons.IsValidIndex(I));
		// The array keeps one entry per slot; an empty rectangle is what marks a slot with nothing
		// to release.
		EXPECT_TRUE(HUD.ReleaseButtons[I].IsEmpty());
	}
	EXPECT_EQ(FindDrawnText(Texts, "RELEASE"), nullptr);
	// Pink marks the selected card, the plain border colour the rest.
	ExpectColor(CardBorder(0), UiPink);
	ExpectColor(CardBorder(1), UiBorder);
}

TEST_F(SlotsTest, PriceOfASecondPet)
{
	// One filled slot is enough to end the free offer: both remaining empty slots now cost 250.
	FillSlot(0, u"Dog", u"REX", 4);
	struct FCase
	{
		int32 Silver;
		FLinearColor Price;
		bool bEnabled;
		// The shortfall is 250 less the silver held: 250 - 100 = 150 and 250 - 249 = 1. At exactly
		// 250 the pet can be bought and the line disappears.
		const char* Need;
	} Cases[] = {
		{100, UiRed, false, "NEED 150 MORE"},
		{249, UiRed, false, "NEED 1 MORE"},
		{250, UiGold, true, nullptr},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Silver << " silver");
		HUD.Silver = C.Silver;
		HUD.SelectedSlot = 1;
		const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
		EXPECT_EQ(CountTexts(Texts, "250 SILVER"), 2);
		EXPECT_EQ(CountTexts(Texts, "EMPTY SLOT"), 2);
		for (int32 I = 1; I < 3; ++I)
		{
			SCOPED_TRACE(testing::Message() << "slot " << I);
			const std::vector<FDrawnText> Card = TextsOnCard(Texts, I);
			ExpectDrawnTextColor(Card, "250 SILVER", C.Price);
			// Disabled is never lit, even on the selected card.
			const FLinearColor Button = !C.bEnabled ? UiMuted : (I == 1 ? UiGold : UiCream);
			ExpectDrawnTextColor(Card, "NEW PET", Button);
			if (C.Need)
			{
				ASSERT_NE(FindDrawnText(Card, C.Need), nullptr);
				ExpectColor(FindDrawnText(Card, C.Need)->Color, UiMuted);
			}
			else
			{
				// The count proves that no NEED line is drawn, whatever number it might show.
				EXPECT_EQ(Card.size(), 3u); // EMPTY SLOT, the price, NEW PET
			}
		}
	}
}

TEST_F(SlotsTest, FilledCard)
{
	FillSlot(1, u"Dog", u"REX", 4);
	// Another card is selected, so card 1 shows its resting colours and PLAY is cream, not gold.
	HUD.SelectedSlot = 0;
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	const std::vector<FDrawnText> Card = TextsOnCard(Texts, 1);
	// Inside the 340 x 459 card at (470, 138): foot line 478, name at 490, button at 537.
	const FDrawnText* Name = FindDrawnText(Card, "REX");
	ASSERT_NE(Name, nullptr);
	ExpectColor(Name->Color, UiGold);
	EXPECT_EQ(Name->Scale, 3.f);
	EXPECT_FLOAT_EQ(Name->Top, 490.f);
	// The tolerance allows for rounding: "REX" at scale 3 is 3 x 18 - 3 = 51 wide, so an exact
	// centre would need a left edge of 614.5.
	EXPECT_NEAR(Name->Centre(), 640.f, 1.5f);
	const FDrawnText* Level = FindDrawnText(Card, "LV.4 DOG");
	ASSERT_NE(Level, nullptr);
	ExpectColor(Level->Color, UiCream);
	// The line below the name: 21 is the seven-row name at scale 3, 8 the gap, which makes 519.
	EXPECT_FLOAT_EQ(Level->Top, 490.f + 21.f + 8.f);
	ASSERT_NE(FindDrawnText(Card, "PLAY"), nullptr);
	ExpectColor(FindDrawnText(Card, "PLAY")->Color, UiCream);

	// Centred in the card, 591 + 49 = 640. "RELEASE" at scale 2 is 82 wide, which leaves 8 on each
	// side.
	ExpectRect(HUD.ReleaseButtons[1], 591, 569, 98, 20);
	const FDrawnText* Release = FindDrawnText(Texts, "RELEASE");
	ASSERT_NE(Release, nullptr);
	ExpectColor(Release->Color, UiMutedRed);
	EXPECT_FLOAT_EQ(Release->Top, 572.f);
	EXPECT_TRUE(HUD.ReleaseButtons[0].IsEmpty());
	EXPECT_TRUE(HUD.ReleaseButtons[2].IsEmpty());

	// Hovered: red over a light shade.
	HUD.Pointer = FVector2D(600, 575);
	// The pointer at (600, 575) is inside the link, which spans X 591 to 689 and Y 569 to 589.
	const std::vector<FDrawnText> Hovered = DrawFrame(1280, 720);
	ExpectDrawnTextColor(Hovered, "RELEASE", UiRed);
	bool bShade = false;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		bShade = bShade || (R->Color.Equals(FLinearColor(1.f, 1.f, 1.f, 0.08f)) && R->X == 591.f && R->W == 98.f);
	}
	EXPECT_TRUE(bShade);
}

TEST_F(SlotsTest, FilledCardShowsItsPetInTheHeldPoseWhenSelected)
{
	HUD.FuzzleAtlases.SetNum(7);
	// Index 2 has to agree with GetFuzzleKind(2) further down: the atlas and the frame table must
	// belong to the same kind.
	HUD.FuzzleAtlases[2] = MakeTestTexture(u"Dog");
	FillSlot(0, u"Dog", u"REX");
	FillSlot(1, u"Dog", u"MAX");
	HUD.SelectedSlot = 0;
	// A fixed time makes the animation frames predictable; the expected ones below are worked out
	// for time 0.
	HUD.MenuTime = 0.0;
	DrawFrame(1280, 720);
	std::vector<const FCanvasTextureCall*> Pets;
	for (const FTestRecordingCanvas::FCall& C : Sink.Calls)
	{
		if (C.bTexture && C.Texture.Texture == HUD.FuzzleAtlases[2].get())
		{
			Pets.push_back(&C.Texture);
		}
	}
	// Fatal because both entries are read below. They are in draw order, so the first belongs to
	// card 0 and the second to card 1.
	ASSERT_EQ(Pets.size(), 2u);
	// Frame 0 of the held row for the selected card, of the idle row for the other.
	const FFuzzleKind& Dog = GetFuzzleKind(2);
	const FFuzzleFrame& Held = Dog.Frames[Dog.Anims[AnimHeld].FirstFrame];
	const FFuzzleAnim& IdleRow = Dog.Anims[AnimIdle];
	// Card 1 runs 0.37 seconds ahead, so even at time 0 it need not show the first frame of its
	// row. The remainder wraps the step count into the row, as it would for a row shorter than
	// 0.37 seconds.
	const int32 IdleFrame = IdleRow.FirstFrame + int32(std::floor(0.37f / IdleRow.SecondsPerFrame)) % IdleRow.FrameCount;
	const FFuzzleFrame& Idle = Dog.Frames[IdleFrame];
	EXPECT_NEAR(Pets[0]->U, float(Held.X) / 4.f, 1e-5f);
	EXPECT_NEAR(Pets[1]->U, float(Idle.X) / 4.f, 1e-5f);
}

TEST_F(SlotsTest, PendingReleaseShowsTheDialogAndDisablesTheScreen)
{
	FillSlot(0, u"Dog", u"REX", 4);
	HUD.PendingReleaseSlot = 0;
	HUD.SelectedSlot = 0;
	const FFuzzleRect PlayCard{105, 138, 340, 459};
	// The pointer lies over card 0, which is also the selected one, so either hover or selection
	// would change its border if the dialog let it through.
	HUD.Pointer = FVector2D(PlayCard.X + 20, PlayCard.Y + 20);
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	ASSERT_NE(FindDrawnText(Texts, "RELEASE REX?"), nullptr);
	ASSERT_NE(FindDrawnText(Texts, "REX THE DOG AND ALL THEIR PROGRESS WILL BE GONE FOR GOOD."), nullptr);
	ASSERT_NE(FindDrawnText(Texts, "KEEP"), nullptr);
	EXPECT_FALSE(HUD.DialogConfirmRect.IsEmpty());
	// No hover, no selection: the pointer over card 0 is ignored.
	ExpectColor(CardBorder(0), UiBorder);
	ExpectDrawnTextColor(Texts, "PLAY", UiMuted);
	ExpectDrawnTextColor(Texts, "BACK", UiMuted);
	// Two, because the filled slot shows PLAY instead.
	EXPECT_EQ(CountTexts(Texts, "NEW PET"), 2);
	for (const FDrawnText& T : Texts)
	{
		if (T.Text == "NEW PET")
		{
			ExpectColor(T.Color, UiMuted);
		}
	}
	// The rectangles are still stored.
	EXPECT_FALSE(HUD.SlotCards[1].IsEmpty());
	EXPECT_FALSE(HUD.ReleaseButtons[0].IsEmpty());
	EXPECT_FALSE(HUD.BackButtonRect.IsEmpty());
	// Drawing the dialog must not answer it; the request stays open from frame to frame.
	EXPECT_EQ(HUD.PendingReleaseSlot, 0);

	// The slot emptied meanwhile: the dialog closes without being drawn.
	HUD.Slots[0].Empty();
	const std::vector<FDrawnText> After = DrawFrame(1280, 720);
	// -1 means that no release is pending. Drawing the frame resets it, because there is no longer
	// a pet in the slot to ask about.
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	EXPECT_EQ(FindDrawnText(After, "KEEP"), nullptr);
}

TEST_F(SlotsTest, OnlyAMovingMousePointerSelectsACard)
{
	FillSlot(0, u"Cat", u"SNOWBALL");
	HUD.SelectedSlot = 0;
	// This frame gives the HUD a pointer position to compare with, so that the next one counts as
	// a move.
	DrawFrame(1280, 720);
	// Card 2 starts at 105 + 2 x 365 = 835, so this point is 50 units inside it.
	HUD.Pointer = FVector2D(835 + 50, 138 + 50);
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.SelectedSlot, 2);
	ExpectColor(CardBorder(2), UiPink);

	// A key moved the selection; the resting pointer only hovers.
	HUD.SelectedSlot = 0;
	// The pointer is still at (885, 188), as in the frame before, and so must not take the
	// selection back from the key.
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.SelectedSlot, 0);
	// Gold is the hovered border, against pink for a selected one.
	ExpectColor(CardBorder(2), UiGold);
	EXPECT_DOUBLE_EQ(HUD.LastMenuPointer.X, 885.0);

	// Touch: no hover and no selection.
	HUD.bTouchInput = true;
	// The position does change, onto card 1, so here it is the touch flag alone that keeps the
	// selection on slot 0.
	HUD.Pointer = FVector2D(470 + 50, 138 + 50);
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.SelectedSlot, 0);
	ExpectColor(CardBorder(1), UiBorder);
}

TEST_F(SlotsTest, LongTextsDropInScaleToFitTheCard)
{
	FillSlot(0, u"Spider", u"WWWWWWWWWWWW", 1234567);
	struct FCase
	{
		int32 W, H;
		// At scale 3 the name is 12 x 18 - 3 = 213 wide. That fits the 340-wide card but not the
		// 196-wide one of 720 x 1280, where scale 2 with 142 does.
		float NameScale;
	} Cases[] = {{1280, 720, 3.f}, {720, 1280, 2.f}, {390, 844, 1.f}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		const std::vector<FDrawnText> Texts = DrawFrame(C.W, C.H);
		const FDrawnText* Name = FindDrawnText(Texts, "WWWWWWWWWWWW");
		ASSERT_NE(Name, nullptr);
		EXPECT_EQ(Name->Scale, C.NameScale);
		const FDrawnText* Level = FindDrawnText(Texts, "LV.1234567 SPIDER");
		ASSERT_NE(Level, nullptr);
		const FFuzzleRect& Card = HUD.SlotCards[0];
		const float S = AFuzzleHUD::GetMenuUnitScale(float(C.W), float(C.H));
		// The usable width is the card less a padding on both sides, which grows with the menu's
		// unit scale but is at least 6.
		const float Inner = Card.W - 2.f * std::floor(std::max(3.f * S, 6.f));
		// Scale 1 is the floor: a text that is still too wide there is accepted rather than made
		// smaller.
		EXPECT_TRUE(Level->Width() <= Inner || Level->Scale == 1.f);
		EXPECT_TRUE(Name->Width() <= Inner || Name->Scale == 1.f);
	}
}
