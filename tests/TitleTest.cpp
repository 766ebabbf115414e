// The title screen and the menu widgets: the layout of the title, the background's frame
// schedule and its lazy frames, the logo's shine, the pointer and the highlight, the
// title pet, the menu button and the confirmation dialog.
#include "ContentDirSupport.h"
#include "MenuTestSupport.h"

#include "engine/sdl/HeadlessRenderer.h"
#include "game/FuzzleColors.h"

#include <gtest/gtest.h>


#include <map>

namespace
{
class TitleTest : public MenuTest
{
protected:
	// Title frames 0..16 as named textures already in their slots.
	void FillMenuFrames()
	{
		HUD.MenuFrames.SetNum(17);
		for (int32 I = 0; I < 17; ++I)
		{
			HUD.MenuFrames[I] = MakeTestTexture(FString::Printf(u"Menu_%02d", I), 16, 9);
		}
	}

	// (frame, tint alpha) of each title frame drawn, in order.
	std::vector<std::pair<int32, float>> DrawnMenuFrames() const
	{
		std::vector<std::pair<int32, float>> Out;
		for (const FTestRecordingCanvas::FCall& C : Sink.Calls)
		{
			for (int32 I = 0; I < HUD.MenuFrames.Num(); ++I)
			{
				if (C.bTexture && C.Texture.Texture == HUD.MenuFrames[I].get())
				{
					Out.push_back({I, C.Texture.Tint.A});
				}
			}
		}
		return Out;
	}

	std::vector<const FCanvasTextureCall*> CallsOf(const TObjectPtr<UTexture2D>& Texture) const
	{
		std::vector<const FCanvasTextureCall*> Out;
		for (const FTestRecordingCanvas::FCall& C : Sink.Calls)
		{
			if (C.bTexture && C.Texture.Texture == Texture.get())
			{
				Out.push_back(&C.Texture);
			}
		}
		return Out;
	}
};
}

TEST_F(TitleTest, LayoutTable)
{
	struct FCase
	{
		int32 W, H;
		float S, T;
		float ButtonX, FirstButtonY, ButtonW, ButtonH, Gap;
		float LogoX, LogoY, LogoW, LogoH;
	} Cases[] = {
		{1280, 720, 2, 2, 474, 444, 332, 34, 10, 384, 36, 511, 360},
		{2560, 1440, 5, 4, 1050, 896, 460, 65, 19, 768, 72, 1023, 720},
		{720, 1280, 3, 2, 101, 678, 518, 41, 12, 37, 64, 646, 455},
		{390, 844, 2, 2, 55, 396, 280, 34, 10, 20, 42, 349, 246},
		// Too low for logo and column: the column ends a fortieth of the height above the
		// bottom edge, shadow included, and the logo shrinks to end as far above it.
		{844, 390, 2, 2, 302, 211, 240, 34, 10, 293, 19, 258, 182},
		{667, 375, 2, 2, 213, 196, 240, 34, 10, 214, 18, 238, 168},
	};
	HUD.TexLogo = MakeTestTexture(u"TitleLogo");
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		EXPECT_EQ(AFuzzleHUD::GetMenuUnitScale(float(C.W), float(C.H)), C.S);
		EXPECT_EQ(AFuzzleHUD::GetMenuTextScale(C.S), C.T);

		const std::vector<FDrawnText> Texts = DrawFrame(C.W, C.H);
		ASSERT_EQ(HUD.MainMenuButtons.Num(), 4);
		const char* Labels[4] = {"PLAY", "NEW GAME", "OPTIONS", "EXIT"};
		for (int32 I = 0; I < 4; ++I)
		{
			SCOPED_TRACE(Labels[I]);
			ExpectRect(HUD.MainMenuButtons[I], C.ButtonX, C.FirstButtonY + float(I) * (C.ButtonH + C.Gap), C.ButtonW,
				C.ButtonH);
			const FDrawnText* Label = FindDrawnText(Texts, Labels[I]);
			ASSERT_NE(Label, nullptr);
			EXPECT_EQ(Label->Scale, C.S);
			EXPECT_NEAR(Label->Centre(), C.ButtonX + C.ButtonW / 2.f, 0.5f * C.S + 0.5f);
		}
		const std::vector<const FCanvasTextureCall*> Logo = CallsOf(HUD.TexLogo);
		ASSERT_EQ(Logo.size(), 1u);
		EXPECT_FLOAT_EQ(Logo[0]->X, C.LogoX);
		EXPECT_FLOAT_EQ(Logo[0]->Y, C.LogoY); // no bob at menu time 0
		EXPECT_FLOAT_EQ(Logo[0]->W, C.LogoW);
		EXPECT_FLOAT_EQ(Logo[0]->H, C.LogoH);
		// Every button's shadow stays on the canvas, clear of its bottom edge.
		for (const FCanvasRectCall* R : Sink.RectCalls())
		{
			if (R->Color.Equals(FLinearColor(0.f, 0.f, 0.f, 0.35f)))
			{
				EXPECT_LT(R->Y + R->H, float(C.H) - 0.02f * float(C.H));
			}
		}
	}
}

TEST_F(TitleTest, LogoBottomIsWrittenWithoutALogo)
{
	float Bottom = -1.f;
	Sink.Clear();
	HUD.DrawTitleLogo(1280.f, 720.f, Bottom);
	EXPECT_FLOAT_EQ(Bottom, 36.f + 360.f);
	// The buttons keep their places without the logo.
	DrawFrame(1280, 720);
	ASSERT_EQ(HUD.MainMenuButtons.Num(), 4);
	ExpectRect(HUD.MainMenuButtons[0], 474, 444, 332, 34);
}

TEST_F(TitleTest, BackgroundSchedule)
{
	FillMenuFrames();
	struct FCase
	{
		double Time;
		std::vector<std::pair<int32, float>> Frames; // frame, alpha
	} Cases[] = {
		{0.0, {{7, 1.f}}},
		{0.28, {{9, 1.f}, {2, 0.5f}}},
		{0.5, {{10, 1.f}, {3, 0.968f}}},
		{0.6, {{4, 1.f}}},
		{0.75, {{5, 1.f}}},
		{0.9, {{6, 1.f}}},
		{1.0, {{7, 1.f}, {0, 0.004f}}},
		// A thousand cycles on, the same place in the cycle (p = 2.5: a = 0.684).
		{0.98 * 1000 + 0.35, {{9, 1.f}, {2, 0.684f}}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "menu time " << C.Time);
		HUD.MenuTime = C.Time;
		DrawFrame(1280, 720);
		// The fill comes first, under the frames.
		ASSERT_FALSE(Sink.Calls.empty());
		ASSERT_FALSE(Sink.Calls[0].bTexture);
		ExpectColor(Sink.Calls[0].Rect.Color, FLinearColor(0.006f, 0.005f, 0.016f, 1.f));
		const std::vector<std::pair<int32, float>> Drawn = DrawnMenuFrames();
		ASSERT_EQ(Drawn.size(), C.Frames.size());
		for (size_t I = 0; I < Drawn.size(); ++I)
		{
			EXPECT_EQ(Drawn[I].first, C.Frames[I].first);
			EXPECT_NEAR(Drawn[I].second, C.Frames[I].second, 1e-3f);
		}
	}
}

TEST_F(TitleTest, OnlyFramesZeroToTenAreEverDrawn)
{
	FillMenuFrames();
	std::map<int32, int> Seen;
	for (int32 Step = 0; Step < 300; ++Step)
	{
		HUD.MenuTime = 0.01 * Step;
		DrawFrame(1280, 720);
		for (const auto& [Frame, Alpha] : DrawnMenuFrames())
		{
			++Seen[Frame];
		}
	}
	EXPECT_EQ(Seen.size(), 11u);
	for (const auto& [Frame, Count] : Seen)
	{
		EXPECT_LE(Frame, 10);
	}
}

TEST_F(TitleTest, MenuFramesLoadLazilyAndAMissingOneIsTriedAgain)
{
	FScopedContentDir Content;
	HUD.MenuFrames.SetNum(17);
	EXPECT_EQ(HUD.GetMenuTexture(-1), nullptr);
	EXPECT_EQ(HUD.GetMenuTexture(17), nullptr);

	// Frame 7 is missing: the background shows only its fill, every frame asking again.
	HUD.MenuTime = 0.0;
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.MenuFrames[7], nullptr);

	ASSERT_TRUE(Content.WritePng("Menu/Menu_07.png", 16, 9));
	DrawFrame(1280, 720);
	ASSERT_NE(HUD.MenuFrames[7], nullptr);
	EXPECT_TRUE(HUD.MenuFrames[7]->GetName().Equals(u"Menu_07"));
	EXPECT_EQ(HUD.MenuFrames[7]->GetResourceFilter(), TF_Nearest);
	EXPECT_EQ(DrawnMenuFrames().size(), 1u);
	// Frame 0's alpha is 0 at this time, so it was never asked for.
	EXPECT_EQ(HUD.MenuFrames[0], nullptr);

	// A loaded frame is kept.
	const UTexture2D* Loaded = HUD.MenuFrames[7].get();
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.MenuFrames[7].get(), Loaded);
}

TEST_F(TitleTest, ShineSweepsEveryFourAndAHalfSeconds)
{
	HUD.TexLogo = MakeTestTexture(u"TitleLogo");
	HUD.TexLogoShine = MakeTestTexture(u"TitleLogoShine");
	HUD.TexSparkle = nullptr;
	struct FCase
	{
		double Time;
		bool bShine;
	} Cases[] = {{2.99, false}, {3.3, true}, {3.55, true}, {4.0, true}, {4.11, false}, {7.0, false}, {8.05, true}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "menu time " << C.Time);
		HUD.MenuTime = C.Time;
		DrawFrame(1280, 720);
		const std::vector<const FCanvasTextureCall*> Strips = CallsOf(HUD.TexLogoShine);
		if (!C.bShine)
		{
			EXPECT_TRUE(Strips.empty());
			continue;
		}
		ASSERT_FALSE(Strips.empty());
		EXPECT_LE(Strips.size(), 24u);
		ASSERT_EQ(CallsOf(HUD.TexLogo).size(), 1u);
		const FCanvasTextureCall& Logo = *CallsOf(HUD.TexLogo)[0];
		const float T = float(std::fmod(C.Time + 1.5, 4.5));
		for (const FCanvasTextureCall* S : Strips)
		{
			// Each strip samples the part of the logo it covers.
			EXPECT_NEAR(S->U, (S->X - Logo.X) / Logo.W, 1e-5f);
			EXPECT_NEAR(S->UW, S->W / Logo.W, 1e-5f);
			EXPECT_NEAR(S->VH, 1.f / 24.f, 1e-6f);
			EXPECT_NEAR(S->H, Logo.H / 24.f, 1e-4f);
			EXPECT_NEAR(S->Y, Logo.Y + S->V * Logo.H, 1e-3f);
			EXPECT_GE(S->X, Logo.X);
			EXPECT_LE(S->X + S->W, Logo.X + Logo.W + 1e-3f);
			EXPECT_NEAR(S->Tint.A, 0.5f * std::sin(FMath::Pi * T / 1.1f), 1e-5f);
		}
		// The band leans right going up: a higher strip starts further right.
		if (Strips.size() >= 2 && Strips.front()->X > Logo.X && Strips.back()->X > Logo.X)
		{
			EXPECT_GT(Strips.front()->X, Strips.back()->X);
		}
	}
}

TEST_F(TitleTest, RenderedShineBrightensOnlyTheLogo)
{
	// A logo of opaque red columns and see-through gaps; the shine is its white silhouette.
	constexpr int32 LW = 16, LH = 8;
	std::vector<uint8> Logo, Shine;
	for (int32 Y = 0; Y < LH; ++Y)
	{
		for (int32 X = 0; X < LW; ++X)
		{
			const uint8 A = (X / 2) % 2 == 0 ? 255 : 0;
			Logo.insert(Logo.end(), {180, 20, 20, A});
			Shine.insert(Shine.end(), {255, 255, 255, A});
		}
	}
	HUD.TexLogo = UTexture2D::CreateTransient(LW, LH, PF_R8G8B8A8, u"TitleLogo", Logo.data());
	HUD.TexLogoShine = UTexture2D::CreateTransient(LW, LH, PF_R8G8B8A8, u"TitleLogoShine", Shine.data());
	HUD.TexSparkle = nullptr;
	HUD.MenuTime = 3.55; // the middle of the first sweep

	auto Render = [&](FHeadlessRenderer& Image) {
		DrawFrame(320, 240);
		Image.Clear();
		for (const FTestRecordingCanvas::FCall& C : Sink.Calls)
		{
			C.bTexture ? Image.GetSink().DrawTexture(C.Texture) : Image.GetSink().DrawRect(C.Rect);
		}
	};
	FHeadlessRenderer With(320, 240);
	FHeadlessRenderer Without(320, 240);
	ASSERT_TRUE(With.IsValid());
	Render(With);
	const TObjectPtr<UTexture2D> KeptShine = HUD.TexLogoShine;
	HUD.TexLogoShine = nullptr;
	Render(Without);

	const FPixelRgba Background = Without.GetPixel(0, 0);
	int32 Brightened = 0;
	for (int32 Y = 0; Y < 240; ++Y)
	{
		for (int32 X = 0; X < 320; ++X)
		{
			const FPixelRgba A = With.GetPixel(X, Y);
			const FPixelRgba B = Without.GetPixel(X, Y);
			if (A == B)
			{
				continue;
			}
			SCOPED_TRACE(testing::Message() << "pixel " << X << ", " << Y);
			EXPECT_FALSE(B == Background) << "the shine lit a see-through part of the logo";
			EXPECT_GE(A.G, B.G);
			++Brightened;
		}
	}
	EXPECT_GT(Brightened, 100);
}

TEST_F(TitleTest, SparklesFollowTheirPhases)
{
	HUD.TexLogo = MakeTestTexture(u"TitleLogo");
	HUD.MenuTime = 0.0;
	DrawFrame(1280, 720);
	// At time 0, m = sin(1.31 i): only the sparkles with m above 0.05 show.
	int32 Expected = 0;
	for (int32 I = 0; I < 8; ++I)
	{
		Expected += std::sin(1.31f * float(I)) > 0.05f ? 1 : 0;
	}
	const std::vector<const FCanvasTextureCall*> Sparkles = CallsOf(HUD.TexSparkle);
	ASSERT_EQ(int32(Sparkles.size()), Expected);
	// Sparkle 1 sits at (0.93, 0.12) of the 511 x 360 logo at (384, 36), unit 3.
	const float M = std::sin(1.31f);
	const float Size = float(HUD.TexSparkle->Blueprint_GetSizeX()) * 3.f * (0.4f * M + 0.6f);
	EXPECT_FLOAT_EQ(Sparkles[0]->X, std::floor(384.f + 511.f * 0.93f - Size / 2.f));
	EXPECT_FLOAT_EQ(Sparkles[0]->Y, std::floor(36.f + 360.f * 0.12f - Size / 2.f));
	EXPECT_FLOAT_EQ(Sparkles[0]->W, Size);
	EXPECT_NEAR(Sparkles[0]->Tint.A, M, 1e-6f);
}

TEST_F(TitleTest, OnlyAMovingPointerTakesTheHighlight)
{
	DrawFrame(1280, 720);
	const FFuzzleRect Options = HUD.MainMenuButtons[2];
	HUD.Pointer = FVector2D(Options.X + 10, Options.Y + 10);
	std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	EXPECT_EQ(HUD.MenuIndex, 2);
	ExpectDrawnTextColor(Texts, "OPTIONS", UiGold);

	// Keys move the highlight; the resting pointer leaves it there but still lights its button.
	HUD.MenuIndex = 0;
	Texts = DrawFrame(1280, 720);
	EXPECT_EQ(HUD.MenuIndex, 0);
	ExpectDrawnTextColor(Texts, "PLAY", UiGold);
	ExpectDrawnTextColor(Texts, "OPTIONS", UiGold);
	ExpectDrawnTextColor(Texts, "EXIT", UiCream);
	EXPECT_DOUBLE_EQ(HUD.LastMenuPointer.X, HUD.Pointer.X);
}

TEST_F(TitleTest, OverlayOrDialogDisablesTheButtons)
{
	for (int32 Case = 0; Case < 2; ++Case)
	{
		SCOPED_TRACE(Case == 0 ? "settings open" : "new-game dialog open");
		HUD.bSettingsOpen = Case == 0;
		HUD.bConfirmNewGame = Case == 1;
		HUD.MenuIndex = 0;
		HUD.Pointer = FVector2D(0, 0);
		DrawFrame(1280, 720);
		HUD.Pointer = FVector2D(500, 444 + 44 + 10); // moves onto NEW GAME
		const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
		EXPECT_EQ(HUD.MenuIndex, 0);
		for (const char* Label : {"PLAY", "NEW GAME", "OPTIONS", "EXIT"})
		{
			const FDrawnText* Text = FindDrawnText(Texts, Label);
			ASSERT_NE(Text, nullptr) << Label;
			ExpectColor(Text->Color, UiMuted);
		}
	}
}

TEST_F(TitleTest, TouchNeverHighlights)
{
	HUD.bTouchInput = true;
	DrawFrame(1280, 720);
	HUD.Pointer = FVector2D(500, 444 + 3 * 44 + 5);
	const std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	EXPECT_EQ(HUD.MenuIndex, 0);
	ExpectDrawnTextColor(Texts, "EXIT", UiCream);
}

TEST_F(TitleTest, TitlePet)
{
	HUD.FuzzleAtlases.SetNum(7);
	for (int32 I = 0; I < 7; ++I)
	{
		HUD.FuzzleAtlases[I] = MakeTestTexture(GetFuzzleKind(I).Id);
	}
	HUD.Kind = 3;
	HUD.FuzzleName = u"EMBER";
	HUD.Level = 4;

	// No game: the first kind, without a label.
	HUD.bHasGame = false;
	std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	EXPECT_EQ(CallsOf(HUD.FuzzleAtlases[0]).size(), 1u);
	EXPECT_TRUE(CallsOf(HUD.FuzzleAtlases[3]).empty());
	EXPECT_EQ(FindDrawnText(Texts, "EMBER THE DRAGON  LV.4"), nullptr);

	// A game: the active pet left of the buttons, at min(0.2 W, bx / 2), with its label.
	HUD.bHasGame = true;
	Texts = DrawFrame(1280, 720);
	ASSERT_EQ(CallsOf(HUD.FuzzleAtlases[3]).size(), 1u);
	ExpectColor(CallsOf(HUD.FuzzleAtlases[3])[0]->Tint, FLinearColor(0.8f, 0.82f, 0.95f, 1.f));
	const float Z = 0.0062962966f * 720.f;
	const float PX = 237.f; // bx 474 / 2 is left of 0.2 W = 256
	const std::vector<const FCanvasTextureCall*> Shadow = CallsOf(HUD.TexShadow);
	ASSERT_EQ(Shadow.size(), 1u);
	EXPECT_FLOAT_EQ(Shadow[0]->W, 17.f * Z);
	EXPECT_FLOAT_EQ(Shadow[0]->X, PX - 17.f * Z / 2.f);
	EXPECT_FLOAT_EQ(Shadow[0]->Y, 0.95f * 720.f - 0.13f * 17.f * Z);
	const FDrawnText* Label = FindDrawnText(Texts, "EMBER THE DRAGON  LV.4");
	ASSERT_NE(Label, nullptr);
	EXPECT_NEAR(Label->Centre(), PX, 1.f);
	EXPECT_FLOAT_EQ(Label->Top, std::floor(0.95f * 720.f + 6.f));
	ExpectColor(Label->Color, UiGold);

	// A portrait canvas too short for the pet below the buttons shows neither pet nor label.
	Texts = DrawFrame(700, 740);
	EXPECT_TRUE(CallsOf(HUD.FuzzleAtlases[3]).empty());
	EXPECT_EQ(FindDrawnText(Texts, "EMBER THE DRAGON  LV.4"), nullptr);
	// A tall one shows it in the middle.
	Texts = DrawFrame(720, 1280);
	EXPECT_EQ(CallsOf(HUD.FuzzleAtlases[3]).size(), 1u);
	ASSERT_NE(FindDrawnText(Texts, "EMBER THE DRAGON  LV.4"), nullptr);
	EXPECT_NEAR(FindDrawnText(Texts, "EMBER THE DRAGON  LV.4")->Centre(), 360.f, 1.f);
}

TEST_F(TitleTest, MenuButtonStyles)
{
	HUD.MenuTime = 0.0; // heart pulse 1
	const FFuzzleRect R{100, 200, 300, 40};
	struct FCase
	{
		bool bSelected, bEnabled, bHover;
		bool bLit;
		FLinearColor Label;
	} Cases[] = {
		{false, true, false, false, UiCream},
		{true, true, false, true, UiGold},
		{false, true, true, true, UiGold},
		{true, false, true, false, UiMuted},
	};
	Harness.SetCanvasSize(1280, 720);
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "selected " << C.bSelected << " enabled " << C.bEnabled << " hover "
										<< C.bHover);
		HUD.Pointer = C.bHover ? FVector2D(400, 240) : FVector2D(-1000, -1000); // the corner is inside
		Sink.Clear();
		UCanvas Canvas;
		Canvas.SizeX = 1280;
		Canvas.SizeY = 720;
		Canvas.Sink = &Sink;
		HUD.Canvas = &Canvas;
		const bool bHovered = HUD.DrawMenuButton(R, u"PLAY", C.bSelected, C.bEnabled, 2.f);
		HUD.Canvas = nullptr;
		EXPECT_EQ(bHovered, C.bHover && C.bEnabled);

		// Shadow (m = 2), border, fill, top strip.
		const std::vector<const FCanvasRectCall*> Rects = Sink.RectCalls();
		ASSERT_GE(Rects.size(), 4u);
		EXPECT_FLOAT_EQ(Rects[0]->X, 102.f);
		EXPECT_FLOAT_EQ(Rects[0]->Y, 203.f);
		ExpectColor(Rects[1]->Color, C.bLit ? UiPink : FLinearColor(0.024f, 0.009f, 0.005f, 1.f));
		ExpectColor(Rects[2]->Color, C.bLit ? FLinearColor(0.254f, 0.093f, 0.042f, 1.f)
											: FLinearColor(0.147f, 0.056f, 0.027f, C.bEnabled ? 1.f : 0.8f));
		ExpectColor(Rects[3]->Color,
			C.bLit ? FLinearColor(0.456f, 0.188f, 0.084f, 0.9f) : FLinearColor(0.254f, 0.102f, 0.048f, 0.9f));
		EXPECT_FLOAT_EQ(Rects[3]->W, 296.f);

		const std::vector<FDrawnText> Texts = ReadDrawnTexts(Sink, HUD.FontAtlas.get());
		ASSERT_EQ(Texts.size(), 1u);
		ExpectColor(Texts[0].Color, C.Label);
		EXPECT_FLOAT_EQ(Texts[0].Top, std::floor((40.f - 14.f + 2.f) / 2.f + 200.f));

		const std::vector<const FCanvasTextureCall*> Hearts = [&] {
			std::vector<const FCanvasTextureCall*> Out;
			for (const FTestRecordingCanvas::FCall& Call : Sink.Calls)
			{
				if (Call.bTexture && Call.Texture.Texture == HUD.TexHeart.get())
				{
					Out.push_back(&Call.Texture);
				}
			}
			return Out;
		}();
		ASSERT_EQ(Hearts.size(), C.bLit ? 2u : 0u);
		if (C.bLit)
		{
			// Either side of the label, 4 scale units away.
			const float Half = AFuzzleHUD::GetPixelTextWidth(u"PLAY", 2.f) / 2.f;
			EXPECT_FLOAT_EQ(Hearts[0]->X, std::floor(250.f - Half - 8.f - Hearts[0]->W));
			EXPECT_FLOAT_EQ(Hearts[1]->X, std::floor(250.f + Half + 8.f));
		}
	}
}

TEST_F(TitleTest, NewGameDialogTextAndSize)
{
	HUD.Kind = 1;
	HUD.FuzzleName = u"SNOWBALL";
	FillSlot(0, u"Cat", u"SNOWBALL");
	HUD.bConfirmNewGame = true;

	std::vector<FDrawnText> Texts = DrawFrame(1280, 720);
	const FDrawnText* Title = FindDrawnText(Texts, "START A NEW GAME?");
	ASSERT_NE(Title, nullptr);
	ExpectColor(Title->Color, UiGold);
	const FDrawnText* One =
		FindDrawnText(Texts, "SNOWBALL THE CAT, YOUR COINS AND ALL THEIR PROGRESS WILL BE REPLACED.");
	ASSERT_NE(One, nullptr);
	EXPECT_EQ(One->Scale, 2.f);
	const FDrawnText* StartOver = FindDrawnText(Texts, "START OVER");
	const FDrawnText* Cancel = FindDrawnText(Texts, "CANCEL");
	ASSERT_NE(StartOver, nullptr);
	ASSERT_NE(Cancel, nullptr);
	// CANCEL is chosen: its label is lit.
	ExpectColor(Cancel->Color, UiGold);
	ExpectColor(StartOver->Color, UiCream);
	// The buttons straddle the middle, 8 units either side.
	EXPECT_FLOAT_EQ(HUD.DialogConfirmRect.X + HUD.DialogConfirmRect.W, 632.f);
	EXPECT_FLOAT_EQ(HUD.DialogCancelRect.X, 648.f);

	FillSlot(2, u"Dog", u"REX");
	Texts = DrawFrame(1280, 720);
	EXPECT_NE(FindDrawnText(Texts, "ALL 2 OF YOUR PETS, YOUR COINS AND ALL THEIR PROGRESS WILL BE REPLACED."), nullptr);

	// A narrow canvas: the text drops to scale 1 and the panel is never wider than W - 24.
	Texts = DrawFrame(390, 844);
	const FDrawnText* Narrow =
		FindDrawnText(Texts, "ALL 2 OF YOUR PETS, YOUR COINS AND ALL THEIR PROGRESS WILL BE REPLACED.");
	ASSERT_NE(Narrow, nullptr);
	EXPECT_EQ(Narrow->Scale, 1.f);
	bool bFoundPanel = false;
	for (const FCanvasRectCall* R : Sink.RectCalls())
	{
		if (R->Color.Equals(UiPink) && R->H > 60.f && R->W > 200.f)
		{
			bFoundPanel = true;
			EXPECT_FLOAT_EQ(R->W, 390.f - 24.f);
			EXPECT_FLOAT_EQ(R->X, 12.f);
		}
	}
	EXPECT_TRUE(bFoundPanel);
}

TEST_F(TitleTest, PointerOnADialogButtonChoosesItEveryFrame)
{
	FillSlot(0, u"Cat", u"SNOWBALL");
	HUD.bConfirmNewGame = true;
	HUD.DialogChoice = 1;
	DrawFrame(1280, 720);
	const FFuzzleRect Confirm = HUD.DialogConfirmRect;
	HUD.Pointer = FVector2D(Confirm.X + 5, Confirm.Y + 5);
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.DialogChoice, 0);
	// A key moved it away; the resting pointer takes it back on the next frame.
	HUD.DialogChoice = 1;
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.DialogChoice, 0);
	// Under touch the pointer's position is ignored.
	HUD.bTouchInput = true;
	HUD.DialogChoice = 1;
	DrawFrame(1280, 720);
	EXPECT_EQ(HUD.DialogChoice, 1);
}
