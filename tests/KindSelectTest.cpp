// The kind selection screen: the card grid at each canvas shape, the price line, the name
// box and its cursor, ADOPT! beside BACK, the Snowman's glow and badge, and hover.
#include "MenuTestSupport.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

namespace
{
class KindSelectTest : public MenuTest
{
protected:
	KindSelectTest() { HUD.Screen = EFuzzleScreen::FuzzleSelect; }

	// The border colour drawn for a card (the first rect over exactly its area).
	FLinearColor CardBorder(int32 Card) const
	{
		if (!HUD.KindCards.IsValidIndex(Card))
		{
			ADD_FAILURE() << "no card " << Card;
			return FLinearColor();
		}
		const FFuzzleRect& R = HUD.KindCards[Card];
		for (const FCanvasRectCall* Call : Sink.RectCalls())
		{
			if (Call->X == R.X && Call->Y == R.Y && Call->W == R.W && Call->H == R.H)
			{
				return Call->Color;
			}
		}
		ADD_FAILURE() << "no border drawn for card " << Card;
		return FLinearColor();
	}
};
}

TEST_F(KindSelectTest, GridGeometry)
{
	struct FCase
	{
		int32 W, H;
		float CardW, CardH;
		std::vector<std::pair<float, float>> Corners; // card 0..6
	} Cases[] = {
		// One row of seven.
		{1280, 720, 159, 198, {{38, 85}, {212, 85}, {386, 85}, {560, 85}, {734, 85}, {908, 85}, {1082, 85}}},
		// Rows of 4 and 3, the 3 centred.
		{1000, 720, 226, 233, {{30, 85}, {268, 85}, {506, 85}, {744, 85}, {149, 330}, {387, 330}, {625, 330}}},
		// Portrait: 3, 3 and a single centred card; height capped at 1.25 x width.
		{720, 1280, 229, 286, {{8, 143}, {245, 143}, {482, 143}, {8, 437}, {245, 437}, {482, 437}, {245, 731}}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		DrawFrame(C.W, C.H);
		ASSERT_EQ(HUD.KindCards.Num(), 7);
		for (int32 I = 0; I < 7; ++I)
		{
			SCOPED_TRACE(testing::Message() << "card " << I);
			ExpectRect(HUD.KindCards[I], C.Corners[size_t(I)].first, C.Corners[size_t(I)].second, C.CardW, C.CardH);
		}
	}
}

TEST_F(KindSelectTest, CardsNeverTallerThanAQuarterMoreThanWide)
{
	for (auto [W, H] : {std::pair{1280, 720}, {1920, 1080}, {2560, 1440}, {720, 1280}, {390, 844}, {1000, 1000},
			 {1000, 1200}, {1600, 500}})
	{
		SCOPED_TRACE(testing::Message() << W << " x " << H);
		DrawFrame(W, H);
		ASSERT_EQ(HUD.KindCards.Num(), 7);
		for (const FFuzzleRect& Card : HUD.KindCards)
		{
			EXPECT_LE(Card.H, 1.25f * Card.W);
		}
		// Cards of a row never overlap and stay on the canvas.
		for (int32 I = 1; I < 7; ++I)
		{
			if (HUD.KindCards[I].Y == HUD.KindCards[I - 1].Y)
			{
				EXPECT_GT(HUD.KindCards[I].X, HUD.KindCards[I - 1].X + HUD.KindCards[I - 1].W);
			}
			EXPECT_GE(HUD.KindCards[I].X, 0.f);
			EXPECT_LE(HUD.KindCards[I].X + HUD.KindCards[I].W, float(W));
		}
	}
}

TEST_F(KindSelectTest, PriceLineOnlyForAPricedAdoption)
{
	HUD.Silver = 300;
	HUD.AdoptCost = 0;
	std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	EXPECT_EQ(FindDrawnText(Texts, "A NEW PET COSTS 0 SILVER - YOU HAVE 300"), nullptr);
	const FDrawnText* Title = FindDrawnText(Texts, "CHOOSE YOUR PET");
	ASSERT_NE(Title, nullptr);
	EXPECT_EQ(Title->Scale, 3.f);
	EXPECT_FLOAT_EQ(Title->Top, 36.f);
	// Without a price the grid starts under the title: floor(0.05 H) + 7 S + 7 + 0.04 H.
	ASSERT_EQ(HUD.KindCards.Num(), 7);
	EXPECT_FLOAT_EQ(HUD.KindCards[0].Y, std::floor(36.f + 14.f + 7.f + 28.8f));

	HUD.AdoptCost = 250;
	Texts = DrawFrame(1280, 720);
	const FDrawnText* Cost = FindDrawnText(Texts, "A NEW PET COSTS 250 SILVER - YOU HAVE 300");
	ASSERT_NE(Cost, nullptr);
	EXPECT_EQ(Cost->Scale, 2.f);
	EXPECT_FLOAT_EQ(Cost->Top, 36.f + 14.f + 17.f);
	ExpectColor(Cost->Color, UiCream);
	EXPECT_FLOAT_EQ(HUD.KindCards[0].Y, std::floor(36.f + 14.f + 7.f + 24.f + 28.8f));

	// A narrow canvas shrinks the line to fit W - 24.
	Texts = DrawFrame(390, 844);
	Cost = FindDrawnText(Texts, "A NEW PET COSTS 250 SILVER - YOU HAVE 300");
	ASSERT_NE(Cost, nullptr);
	EXPECT_EQ(Cost->Scale, 1.f);
}

TEST_F(KindSelectTest, NameBoxShowsPlaceholderOrTypedNameWithTheCursor)
{
	HUD.SelectKind = 2; // Dog
	HUD.MenuTime = 0.0; // cursor on
	std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	const FFuzzleRect Box = HUD.NameFieldRect;
	ASSERT_FALSE(Box.IsEmpty());
	ASSERT_NE(FindDrawnText(Texts, "NAME YOUR DOG"), nullptr);
	const FDrawnText* Placeholder = FindDrawnText(Texts, "BISCUIT");
	ASSERT_NE(Placeholder, nullptr);
	ExpectColor(Placeholder->Color, UiPlaceholder);
	EXPECT_FALSE(Placeholder->bShadow);
	EXPECT_NEAR(Placeholder->Centre(), Box.X + Box.W / 2.f, Placeholder->Scale);

	auto Cursor = [&]() -> const FCanvasRectCall* {
		const FCanvasRectCall* Found = nullptr;
		for (const FCanvasRectCall* R : Sink.RectCalls())
		{
			if (R->Color.Equals(UiGold) && R->Y > Box.Y && R->Y < Box.Y + Box.H)
			{
				Found = R;
			}
		}
		return Found;
	};
	const float U = Placeholder->Scale;
	ASSERT_NE(Cursor(), nullptr);
	EXPECT_FLOAT_EQ(Cursor()->X, std::floor(Placeholder->Left - 2.f * U));
	EXPECT_FLOAT_EQ(Cursor()->Y, Placeholder->Top - U);
	EXPECT_FLOAT_EQ(Cursor()->H, 9.f * U);

	HUD.TypedName = u"MAX";
	Texts = DrawFrame(1280, 720);
	const FDrawnText* Typed = FindDrawnText(Texts, "MAX");
	ASSERT_NE(Typed, nullptr);
	ExpectColor(Typed->Color, UiCream);
	EXPECT_TRUE(Typed->bShadow);
	EXPECT_EQ(FindDrawnText(Texts, "BISCUIT"), nullptr);
	ASSERT_NE(Cursor(), nullptr);
	EXPECT_FLOAT_EQ(Cursor()->X, std::floor(Typed->Left + Typed->Width() + U));

	// The cursor is off for 0.45 s of every second.
	HUD.MenuTime = 10.6;
	DrawFrame(1280, 720);
	EXPECT_EQ(Cursor(), nullptr);
}

TEST_F(KindSelectTest, TwelveWideLettersAlwaysFitTheBox)
{
	HUD.TypedName = u"WWWWWWWWWWWW";
	for (auto [W, H] : {std::pair{1280, 720}, {2560, 1440}, {720, 1280}, {390, 844}, {320, 480}})
	{
		SCOPED_TRACE(testing::Message() << W << " x " << H);
		const std::vector<FDrawnText> Texts = DrawFrame(W, H);
		const FDrawnText* Name = FindDrawnText(Texts, "WWWWWWWWWWWW");
		ASSERT_NE(Name, nullptr);
		const FFuzzleRect& Box = HUD.NameFieldRect;
		EXPECT_GE(Name->Left, Box.X);
		EXPECT_LE(Name->Left + Name->Width(), Box.X + Box.W);
		EXPECT_LE(Name->Scale, AFuzzleHUD::GetMenuUnitScale(float(W), float(H)) + 1.f);
	}
}

TEST_F(KindSelectTest, AdoptMovesBesideBackWhenTheyWouldMeet)
{
	struct FCase
	{
		int32 W, H, Cost;
		FFuzzleRect Adopt, Back;
	} Cases[] = {
		// Under the name box, centred.
		{1280, 720, 0, {525, 376, 230, 34}, {1132, 658, 120, 34}},
		// Low enough to meet BACK's row, but already clear of it.
		{720, 1280, 250, {216, 1158, 288, 41}, {528, 1188, 141, 41}},
		// Moved left of BACK.
		{400, 380, 0, {77, 329, 180, 34}, {265, 331, 120, 34}},
		// Moved and narrowed, but never past the outer margin.
		{300, 300, 0, {12, 0, 148, 34}, {168, 254, 120, 34}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		HUD.AdoptCost = C.Cost;
		HUD.Silver = 250;
		DrawFrame(C.W, C.H);
		const FFuzzleRect& A = HUD.AdoptButtonRect;
		EXPECT_FLOAT_EQ(A.X, C.Adopt.X);
		if (C.Adopt.Y > 0.f)
		{
			EXPECT_FLOAT_EQ(A.Y, C.Adopt.Y);
		}
		EXPECT_FLOAT_EQ(A.W, C.Adopt.W);
		EXPECT_FLOAT_EQ(A.H, C.Adopt.H);
		ExpectRect(HUD.BackButtonRect, C.Back.X, C.Back.Y, C.Back.W, C.Back.H);
		// Side by side they never overlap.
		if (A.Y + A.H > HUD.BackButtonRect.Y)
		{
			EXPECT_LE(A.X + A.W, HUD.BackButtonRect.X);
		}
	}
}

TEST_F(KindSelectTest, AdoptIsAlwaysLitAndBackIsNot)
{
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	ExpectDrawnTextColor(Texts, "ADOPT!", UiGold);
	ExpectDrawnTextColor(Texts, "BACK", UiCream);
}

TEST_F(KindSelectTest, SelectedCardAndHoverOnlyChangeBorders)
{
	HUD.SelectKind = 1;
	DrawFrame(1280, 720);
	ExpectColor(CardBorder(1), UiPink);
	ExpectColor(CardBorder(0), UiBorder);
	ExpectColor(CardBorder(5), UiSky); // the Snowman
	const std::vector<FDrawnText> Names = ReadDrawnTexts(Sink, HUD.FontAtlas.get());
	ExpectDrawnTextColor(Names, "CAT", UiGold);
	ExpectDrawnTextColor(Names, "DOG", UiCream);

	ASSERT_EQ(HUD.KindCards.Num(), 7);
	const FFuzzleRect Dog = HUD.KindCards[2];
	HUD.Pointer = FVector2D(Dog.X + 4, Dog.Y + 4);
	DrawFrame(1280, 720);
	ExpectColor(CardBorder(2), UiGold);
	EXPECT_EQ(HUD.SelectKind, 1);

	HUD.bTouchInput = true;
	DrawFrame(1280, 720);
	ExpectColor(CardBorder(2), UiBorder);
}

TEST_F(KindSelectTest, SnowmanGlowGoesUnderTheCards)
{
	HUD.MenuTime = 0.0; // sin(0) = 0: layer k has alpha 0.12 - 0.02 (k - 1)
	DrawFrame(1280, 720);
	const FFuzzleRect Card = HUD.KindCards[5];
	std::vector<const FCanvasRectCall*> Glow;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		if (R->Color.R == 0.078f && R->Color.G == 0.479f)
		{
			Glow.push_back(R);
		}
	}
	ASSERT_EQ(Glow.size(), 6u);
	for (int32 I = 0; I < 6; ++I)
	{
		const float K = float(6 - I);
		SCOPED_TRACE(testing::Message() << "layer " << K);
		EXPECT_NEAR(Glow[size_t(I)]->Color.A, 0.12f - 0.02f * (K - 1.f), 1e-6f);
		EXPECT_FLOAT_EQ(Glow[size_t(I)]->X, Card.X - 2.f * K);
		EXPECT_FLOAT_EQ(Glow[size_t(I)]->W, Card.W + 4.f * K);
	}
	// Every card border comes after the last glow layer.
	const FCanvasRectCall* FirstBorder = nullptr;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		if (R->X == HUD.KindCards[0].X && R->Y == HUD.KindCards[0].Y)
		{
			FirstBorder = R;
			break;
		}
	}
	ASSERT_NE(FirstBorder, nullptr);
	EXPECT_GT(FirstBorder, Glow.back());
}

TEST_F(KindSelectTest, LimitedBadgeBreaksAndShrinksToFit)
{
	HUD.ScreenW = 1280; // S 2, T 2
	HUD.ScreenH = 720;
	struct FCase
	{
		float CardW;
		float TopRoom; // TopLimit - card top
		std::vector<std::string> Lines;
		float Scale;
	} Cases[] = {
		{300, 200, {"LIMITED CHRISTMAS PET"}, 2},
		{200, 200, {"LIMITED", "CHRISTMAS PET"}, 2},
		{140, 200, {"LIMITED", "CHRISTMAS", "PET"}, 2},
		{120, 200, {"LIMITED", "CHRISTMAS PET"}, 1},
		// Too little height for two units of text above the pet's head: one smaller line.
		{300, 25, {"LIMITED CHRISTMAS PET"}, 1},
		// No room at all: scale 1, one line when wide enough, else two.
		{300, 3, {"LIMITED CHRISTMAS PET"}, 1},
		{100, 3, {"LIMITED", "CHRISTMAS PET"}, 1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "card " << C.CardW << " room " << C.TopRoom);
		const FFuzzleRect Card{50, 100, C.CardW, 250};
		Sink.Clear();
		UCanvas Canvas;
		Canvas.SizeX = 1280;
		Canvas.SizeY = 720;
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
		HUD.DrawLimitedBadge(Card, Card.Y + C.TopRoom);
		HUD.Canvas = nullptr;

		const std::vector<FDrawnText> Texts = ReadDrawnTexts(Sink, HUD.FontAtlas.get());
		ASSERT_EQ(Texts.size(), C.Lines.size());
		float Widest = 0.f;
		for (size_t I = 0; I < Texts.size(); ++I)
		{
			EXPECT_EQ(Texts[I].Text, C.Lines[I]);
			EXPECT_EQ(Texts[I].Scale, C.Scale);
			EXPECT_NEAR(Texts[I].Centre(), 50.f + C.CardW / 2.f, C.Scale);
			Widest = std::max(Widest, Texts[I].Width());
		}
		// The box: 6 s wider than the widest line, at the card's top inner edge.
		ASSERT_FALSE(Sink.RectCalls().empty());
		const FCanvasRectCall* Box = Sink.RectCalls()[0];
		ExpectColor(Box->Color, UiSky);
		EXPECT_FLOAT_EQ(Box->W, 6.f * C.Scale + Widest);
		EXPECT_FLOAT_EQ(Box->Y, 103.f);
		const float N = float(C.Lines.size());
		EXPECT_FLOAT_EQ(Box->H, (7.f * N + 4.f) * C.Scale + 2.f * C.Scale * (N - 1.f));
		if (C.TopRoom > 10.f)
		{
			EXPECT_LE(Box->Y + Box->H, Card.Y + C.TopRoom - 2.f);
		}
	}
}

TEST_F(KindSelectTest, SnowmanCardCarriesTheBadgeAboveItsPet)
{
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	ASSERT_EQ(HUD.KindCards.Num(), 7);
	const FFuzzleRect Card = HUD.KindCards[5];
	// A 159-wide card takes the badge on three lines at scale 2.
	const FDrawnText* First = FindDrawnText(Texts, "LIMITED");
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->Scale, 2.f);
	ASSERT_NE(FindDrawnText(Texts, "CHRISTMAS"), nullptr);
	ASSERT_NE(FindDrawnText(Texts, "PET"), nullptr);
	EXPECT_NEAR(First->Centre(), Card.X + Card.W / 2.f, 2.f);
	// The box stays 2 units above the top of the pet: foot line minus size x SizeRef.
	const float PetRoom = Card.H - (7.f * 2.f + 14.f) - 12.f;
	const float Size = std::max(std::min(0.03333333f * PetRoom, 0.022941176f * Card.W), 0.5f);
	const float PetTop = Card.Y + 8.f + PetRoom - Size * GetFuzzleKind(5).SizeRef;
	const FCanvasRectCall* Box = nullptr;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		if (R->Color.Equals(UiSky) && R->W < Card.W)
		{
			Box = R;
			break;
		}
	}
	ASSERT_NE(Box, nullptr);
	EXPECT_LE(Box->Y + Box->H, PetTop - 2.f);
}
