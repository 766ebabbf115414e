// The game frame: registration, the controller's forwarding, the layout of a frame, the
// per-frame order of Tick, and status messages and particles.
#include "HudTestSupport.h"

#include "engine/FileHelper.h"
#include "engine/GameSession.h"
#include "game/FuzzleColors.h"
#include "game/FuzzleGameMode.h"

#include <gtest/gtest.h>

namespace
{
// Puts the HUD in play by setting the screen alone; no step of starting a game runs, so a test
// sets the other fields it relies on. The reference points into the harness and lives no longer
// than it.
AFuzzleHUD& PlayingHud(FHudHarness& Harness)
{
	Harness.HUD.Screen = EFuzzleScreen::Playing;
	return Harness.HUD;
}
}

// ---- Registration, game mode and controller ---------------------------------------

TEST(FrameTest, ModuleRegistersItsClassesAndEnumsByReflectedName)
{
	EXPECT_TRUE(FObjectRegistry::IsModuleRegistered("Fuzzle"));
	EXPECT_EQ(FObjectRegistry::FindClass(u"/Script/Fuzzle.FuzzleGameMode"), AFuzzleGameMode::StaticClass());
	EXPECT_EQ(FObjectRegistry::FindClass(u"/Script/Fuzzle.FuzzleHUD"), AFuzzleHUD::StaticClass());
	EXPECT_EQ(FObjectRegistry::FindClass(u"/Script/Fuzzle.FuzzlePlayerController"), AFuzzlePlayerController::StaticClass());

	// Count is the number of reflected names, a closing "Count" entry included: EFuzzleAction's 8
	// are seven actions plus that entry. Checking the last name as well catches an enumerator
	// appended while another was dropped.
	struct FEnumCase
	{
		const char* Name;
		int32 Count;
		const char16_t* Last;
	} Enums[] = {
		{"EFuzzleAction", 8, u"Count"},    {"EFuzzleGrowthStage", 4, u"Royal"}, {"EFuzzleRoom", 6, u"Count"},
		{"EFuzzleScreen", 4, u"Playing"}, {"EFuzzleState", 14, u"MiniGame"},
	};
	for (const FEnumCase& E : Enums)
	{
		SCOPED_TRACE(E.Name);
		const TArray<FString> Names = FObjectRegistry::FindEnumNames("/Script/Fuzzle", E.Name);
		// An assertion rather than an expectation, since Last() below needs a list that is not
		// empty.
		ASSERT_EQ(Names.Num(), E.Count);
		EXPECT_TRUE(Names.Last().Equals(E.Last));
	}
}

TEST(FrameTest, GameModeNamesControllerAndHudAndNoPawn)
{
	AFuzzleGameMode Mode;
	EXPECT_EQ(Mode.PlayerControllerClass, AFuzzlePlayerController::StaticClass());
	EXPECT_EQ(Mode.HUDClass, AFuzzleHUD::StaticClass());
	EXPECT_EQ(Mode.DefaultPawnClass, nullptr);
}

TEST(FrameTest, ControllerSwitchesOnEventsAndGameAndUiInput)
{
	AFuzzlePlayerController Controller;
	EXPECT_TRUE(Controller.bShowMouseCursor && Controller.bEnableClickEvents && Controller.bEnableTouchEvents &&
				Controller.bEnableMouseOverEvents);
	// Cleared first, so that the check after BeginPlay shows BeginPlay setting the flag and not
	// just the constructor's value surviving.
	Controller.bShowMouseCursor = false;
	Controller.BeginPlay();
	EXPECT_TRUE(Controller.bShowMouseCursor);
	EXPECT_EQ(Controller.GetInputMode().LockMode, EMouseLockMode::DoNotLock);
	EXPECT_FALSE(Controller.GetInputMode().bHideCursorDuringCapture);
}

TEST(FrameTest, SessionStartsTheGameModeOfTheSettingWithItsControllerAndHud)
{
	// Stopping the session writes a save, so the saved folder has to be in place before the
	// session starts and outlive it.
	FScopedSavedDir Saved;
	FGameSession Session;
	ASSERT_TRUE(Session.Start(u"/Script/Fuzzle.FuzzleGameMode"));
	EXPECT_NE(Cast<AFuzzlePlayerController>(Session.GetController()), nullptr);
	AFuzzleHUD* HUD = Cast<AFuzzleHUD>(Session.GetHUD());
	ASSERT_NE(HUD, nullptr);
	EXPECT_EQ(HUD->Screen, EFuzzleScreen::MainMenu);
	// Nothing has ticked yet, so this is the full autosave interval.
	EXPECT_FLOAT_EQ(HUD->AutosaveTimer, 3.f);
	Session.Stop();
	// EndPlay writes the save.
	EXPECT_TRUE(IFileManager::Get().FileExists(FString::FromUtf8(Saved.File("FuzzleSave.txt"))));
}

// Each row: the event, what the HUD shows of the handler it reached.
TEST(FrameTest, ControllerForwardsEventsByTypeAndKey)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	HUD.Screen = EFuzzleScreen::FuzzleSelect;

	// A repeat of a letter reaches OnKeyRepeat (types on the selection screen).
	Harness.RepeatKey(EKeys::Q);
	EXPECT_TRUE(HUD.TypedName.Equals(u"Q"));
	// The release of a letter reaches nothing.
	Harness.Controller.InputKey(EKeys::Q, IE_Released, 0.f, false);
	EXPECT_TRUE(HUD.TypedName.Equals(u"Q"));

	// A left-button press reaches OnMouseDown (back to mouse input, pointer read).
	HUD.bTouchInput = true;
	// Moving the mouse alone is not what is tested: the pointer is compared after the press,
	// together with the change back from touch input.
	Harness.MoveMouse(40, 30);
	Harness.Controller.InputKey(EKeys::LeftMouseButton, IE_Pressed, 1.f, false);
	EXPECT_FALSE(HUD.bTouchInput);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(40, 30)));

	// A repeat of the left button reaches nothing; its release reaches OnMouseUp.
	HUD.SliderDrag = 2;
	// The drag value 2 is planted so that both outcomes show: it survives an event that is dropped
	// and becomes 0 once the release is handled.
	Harness.Controller.InputKey(EKeys::LeftMouseButton, IE_Repeat, 1.f, false);
	EXPECT_EQ(HUD.SliderDrag, 2);
	Harness.Controller.InputKey(EKeys::LeftMouseButton, IE_Released, 0.f, false);
	EXPECT_EQ(HUD.SliderDrag, 0);

	// Touches: began, moved and ended reach the HUD; a stationary touch does not.
	Harness.Touch(ETouchType::Began, 12, 14);
	EXPECT_TRUE(HUD.bTouchInput);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(12, 14)));
	Harness.Touch(ETouchType::Stationary, 99, 99);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(12, 14)));
	// The end of a touch parks the pointer far off the canvas, whatever position the event
	// carries; here the event says (0, 0), which would still be a point on the canvas.
	Harness.Touch(ETouchType::Ended, 0, 0);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(-1000, -1000)));
}

TEST(FrameTest, ControllerWithoutOurHudForwardsNothingAndReturnsTheEngineResult)
{
	AFuzzlePlayerController Controller;
	AHUD OtherHud;
	// The two ways of not having the game's HUD: none at all, and one of another class. Both must
	// be handled without reaching for AFuzzleHUD members.
	for (AHUD* Hud : {static_cast<AHUD*>(nullptr), &OtherHud})
	{
		Controller.MyHUD = Hud;
		EXPECT_FALSE(Controller.InputKey(EKeys::F, IE_Pressed, 1.f, false));
		EXPECT_FALSE(Controller.InputTouch(0, ETouchType::Began, FVector2D(1, 1), 1.f, FDateTime(), 0));
	}
}

// ---- Layout of a frame --------------------------------------------------------------

TEST(FrameTest, LayoutTable)
{
	// Scale is the size of one art pixel in canvas units. The first three rows put the floor 16
	// such rows above the bottom: 720 - 16 x 6 = 624. Portrait follows another rule: at 720 x 1280
	// the same sum would give 1200, not 1062.
	struct FCase
	{
		float W, H;
		int32 Scale;
		float Floor;
	} Cases[] = {
		{1280, 720, 6, 624},  {1920, 1080, 9, 936},  {2560, 1440, 12, 1248},
		{720, 1280, 5, 1062}, {1080, 1920, 8, 1593}, {390, 844, 3, 690},
		// Low landscape canvases: 16 rows from the bottom would lie under the action bar
		// (its top at 340 and 325), so the floor stays 3 rows above it.
		{844, 390, 3, 331},   {667, 375, 3, 316},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		int32 S = 0;
		float F = 0;
		AFuzzleHUD::ComputeLayout(C.W, C.H, 0.22f, 16, S, F);
		EXPECT_EQ(S, C.Scale);
		EXPECT_FLOAT_EQ(F, C.Floor);
	}
}

// Portrait begins where the height exceeds 1.05 times the width. The comparison is strict: 1.05 x
// 1000 rounds to exactly 1050 in single precision, so 1000 x 1050 is still landscape.
TEST(FrameTest, PortraitNeedsMoreThanAFifthMoreHeight)
{
	struct FCase
	{
		int32 W, H;
		bool bPortrait;
	} Cases[] = {{1000, 1000, false}, {1000, 1040, false}, {1000, 1050, false}, {1000, 1100, true},
		// In single precision 1.05 x 800 is just under 840: portrait, in the layout and outside it.
		{800, 840, true}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		FHudHarness Harness;
		Harness.SetCanvasSize(C.W, C.H);
		Harness.Draw();
		EXPECT_EQ(Harness.HUD.IsPortraitLayout(), C.bPortrait);
		// Only landscape puts the floor FloorRows rows above the bottom.
		EXPECT_EQ(Harness.HUD.FloorTop == float(C.H) - 16.f * float(Harness.HUD.PixelScale), !C.bPortrait);
	}
}

// One percent of 720 is 7.2 units, too little for a whole scale step, yet the scale must not fall
// to 0: sizes are multiples of it, and everything would vanish.
TEST(FrameTest, TinyPetHeightStillGivesPixelScaleOne)
{
	int32 S = 0;
	float F = 0;
	AFuzzleHUD::ComputeLayout(1280, 720, 0.01f, 16, S, F);
	EXPECT_EQ(S, 1);
	// 16 rows would be 704, under the 44-unit buttons topping at 670.
	EXPECT_FLOAT_EQ(F, 667.f);
}

// On every landscape canvas the pet's feet and the props stand above the action bar, so
// all of a prop that shows can be clicked.
TEST(FrameTest, FloorAndPropsStayAboveTheActionBar)
{
	FScopedSavedDir SavedDir;
	FScopedTestClock Clock;
	struct FCase
	{
		int32 W, H;
	} Cases[] = {{1280, 720}, {844, 390}, {667, 375}, {568, 320}, {1000, 400}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H);
		FHudHarness Harness;
		AFuzzleHUD& HUD = PlayingHud(Harness);
		// The texture's name matters: the recorded calls are filtered by "Items" below, which
		// separates the props from the rest of the frame.
		HUD.TexItems = MakeTestTexture(u"Items", 956, 263);
		// The props are looked up by name and stored by hand, as the harness is put straight into
		// play. The bed depends on the pet's kind.
		HUD.ItemBowlEmpty = AFuzzleHUD::FindItemIndex(u"BowlEmpty");
		HUD.ItemFoodBag = AFuzzleHUD::FindItemIndex(u"FoodBag");
		HUD.ItemBed = AFuzzleHUD::FindItemIndex(GetFuzzleKind(HUD.Kind).BedItem);
		HUD.ItemLitterTray = AFuzzleHUD::FindItemIndex(u"LitterTray");
		Harness.SetCanvasSize(C.W, C.H);
		for (EFuzzleRoom Room : {EFuzzleRoom::Kitchen, EFuzzleRoom::Bedroom, EFuzzleRoom::Bathroom})
		{
			HUD.Room = Room;
			FTestRecordingCanvas Sink;
			Harness.Draw(Sink);
			// Guards the index on the next line; the first button's top stands for the top of the
			// whole bar.
			ASSERT_EQ(HUD.ActionButtons.Num(), 7);
			const float BarTop = HUD.ActionButtons[0].Rect.Y;
			// The feet are taken to reach one art row below FloorTop, hence the added PixelScale.
			EXPECT_LE(HUD.FloorTop + float(HUD.PixelScale), BarTop) << "the pet's feet";
			const std::vector<const FCanvasTextureCall*> Props = Sink.TextureCalls(u"Items");
			// Without this a room that drew no props would pass the loop below unchecked.
			ASSERT_FALSE(Props.empty());
			for (const FCanvasTextureCall* Prop : Props)
			{
				// Items are placed to the nearest unit, so a foot may round half a unit down.
				EXPECT_LE(Prop->Y + Prop->H, BarTop + 0.5f) << "room " << int32(Room);
			}
		}

		// The lowest row of the bowl that shows is the bowl's, not the button's under it.
		HUD.Room = EFuzzleRoom::Kitchen;
		// The loop above ended in the bathroom, so the kitchen has to be drawn once more before
		// BowlRect describes a bowl that can be clicked.
		Harness.Draw();
		ASSERT_FALSE(HUD.BowlRect.IsEmpty());
		// The bowl's rectangle is taken to run two art rows past the part that shows; one unit
		// above that edge is the lowest visible point. Had a button taken the click, the state
		// would not become WalkToBowl.
		const float BowlBottom = HUD.BowlRect.Y + HUD.BowlRect.H - 2.f * float(HUD.PixelScale);
		Harness.Click(HUD.BowlRect.X + HUD.BowlRect.W / 2.f, BowlBottom - 1.f);
		EXPECT_EQ(HUD.State, EFuzzleState::WalkToBowl);
	}
}

TEST(FrameTest, DrawWithoutCanvasTouchesNothing)
{
	FHudHarness Harness;
	// 77 is a marker that the layout would overwrite, so its survival shows that DrawHUD returned
	// before computing anything.
	Harness.HUD.PixelScale = 77;
	Harness.HUD.DrawHUD();
	EXPECT_EQ(Harness.HUD.PixelScale, 77);
	EXPECT_DOUBLE_EQ(Harness.HUD.ScreenW, 1280.0);
}

// Input and the simulation steps use these stored values between frames, so they have to follow a
// change of canvas size at the next draw.
TEST(FrameTest, DrawStoresTheLayoutAndTheCanvasMapping)
{
	FHudHarness Harness;
	Harness.SetCanvasSize(1920, 1080);
	Harness.Draw();
	EXPECT_DOUBLE_EQ(Harness.HUD.ScreenW, 1920.0);
	EXPECT_DOUBLE_EQ(Harness.HUD.ScreenH, 1080.0);
	EXPECT_EQ(Harness.HUD.PixelScale, 9);
	EXPECT_FLOAT_EQ(Harness.HUD.FloorTop, 936.f);
	EXPECT_TRUE(Harness.HUD.RenderTargetSize.Equals(FVector2D(1920, 1080)));
	EXPECT_FLOAT_EQ(Harness.HUD.CanvasDpiScale, 1.f);
}

TEST(FrameTest, RoomFadeIsOpaqueAtItsMiddle)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	// The timer counts down from 0.36, and the alpha rises to 1 at 0.18 and falls again: 0.27 and
	// 0.09 both lie half way, giving 0.5.
	struct FCase
	{
		float Timer;
		float Alpha;
	} Cases[] = {{0.36f, 0.f}, {0.27f, 0.5f}, {0.18f, 1.f}, {0.09f, 0.5f}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Timer);
		HUD.RoomFadeTimer = C.Timer;
		FTestRecordingCanvas Canvas;
		Harness.Draw(Canvas);
		bool bFound = false;
		for (const FCanvasRectCall* R : Canvas.RectCalls())
		{
			// The fade is recognised by covering the full canvas and by its red and green; alpha
			// is left out of the match because it is the value under test. The rectangle is
			// expected even at alpha 0.
			if (R->W == 1280.f && R->H == 720.f && R->Color.R == 0.02f && R->Color.G == 0.01f)
			{
				EXPECT_NEAR(R->Color.A, C.Alpha, 1e-4);
				bFound = true;
			}
		}
		EXPECT_TRUE(bFound);
	}
}

// ---- Tick -----------------------------------------------------------------------------

TEST(FrameTest, LongFrameAdvancesTimersByOneTenth)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	// The step is capped at 0.1 s, so half a second takes the timer from 1 to 0.9 and not to 0.5.
	// This first tick is in the menus, where the status timer runs too.
	HUD.StatusTimer = 1.f;
	Harness.Tick(0.5f);
	EXPECT_NEAR(HUD.Clock, 0.1, 1e-6);
	EXPECT_NEAR(HUD.MenuTime, 0.1, 1e-6);
	EXPECT_NEAR(HUD.StatusTimer, 0.9f, 1e-6);

	// The same HUD goes on in play, so MenuTime keeps the 0.1 from the tick above and any further
	// menu time would show at the end.
	PlayingHud(Harness);
	HUD.CuddleCooldown = 0.6f;
	HUD.FlashTimer = 0.18f;
	HUD.BubbleTimer = 1.f;
	HUD.AutosaveTimer = 3.f;
	Harness.Tick(0.5f);
	EXPECT_NEAR(HUD.CuddleCooldown, 0.5f, 1e-6);
	EXPECT_NEAR(HUD.FlashTimer, 0.08f, 1e-6);
	EXPECT_NEAR(HUD.BubbleTimer, 0.9f, 1e-6);
	EXPECT_NEAR(HUD.AutosaveTimer, 2.9f, 1e-6);
	EXPECT_NEAR(HUD.MenuTime, 0.1, 1e-6); // the menu clock stands still in play
}

TEST(FrameTest, ClockKeepsCountingAfterDaysOfRunning)
{
	FHudHarness Harness;
	// Five days are 432000 s, where single precision moves in steps of 1/32 s, coarser than a
	// frame of 1/60 s.
	Harness.HUD.Clock = 5.0 * 86400.0;
	Harness.HUD.MenuTime = 5.0 * 86400.0;
	Harness.Tick(1.f / 60.f);
	EXPECT_GT(Harness.HUD.Clock, 5.0 * 86400.0);
	EXPECT_GT(Harness.HUD.MenuTime, 5.0 * 86400.0);

	// The menus animate in single precision; their clock still moves by a frame.
	Harness.HUD.MenuTime = 40.0 * 86400.0 + 0.25;
	const float Before = Harness.HUD.GetMenuAnimTime();
	Harness.Tick(1.f / 60.f);
	EXPECT_NEAR(Harness.HUD.GetMenuAnimTime() - Before, 1.f / 60.f, 1e-4f);
}

TEST(FrameTest, MenusRunNoSimulationAndNoAutosave)
{
	FScopedSavedDir Saved;
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	// An autosave timer at 0 would be due at once in play. The 50 ticks make 5 s, ample for a save
	// or a drop in hunger to show if the menus ran either.
	HUD.AutosaveTimer = 0.f;
	const float Hunger = HUD.Hunger;
	Harness.Tick(0.1f, 50);
	EXPECT_FLOAT_EQ(HUD.Hunger, Hunger);
	EXPECT_FLOAT_EQ(HUD.AutosaveTimer, 0.f);
	EXPECT_FALSE(IFileManager::Get().FileExists(FString::FromUtf8(Saved.File("FuzzleSave.txt"))));
}

TEST(FrameTest, ScaleSnapsFromZeroThenEasesTowardTheLevelsScale)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	// A scale of 0 means none has been set yet, so the first step takes the target whole instead
	// of growing the pet from nothing.
	HUD.FuzzleScale = 0.f;
	HUD.StepScaleEasing(0.016f);
	EXPECT_FLOAT_EQ(HUD.FuzzleScale, 0.7f);

	HUD.Level = 3;
	HUD.StepScaleEasing(0.1f);
	// Level 3 aims at 0.9. A step of 0.1 s covers a quarter of the 0.2 still missing, which gives
	// 0.75.
	EXPECT_NEAR(HUD.FuzzleScale, 0.7f + 0.2f * 0.25f, 1e-6);

	// The gap here is 0.00005. Easing alone would only shrink it by a quarter and never quite end.
	HUD.FuzzleScale = 0.89995f; // within 0.0001 of the target snaps
	HUD.StepScaleEasing(0.1f);
	EXPECT_FLOAT_EQ(HUD.FuzzleScale, 0.9f);
}

TEST(FrameTest, RoomFadeSwitchesOnceAtItsMiddleAndPlacesThePet)
{
	FScopedSavedDir Saved;
	// One scripted draw at half the range: the idle time checked below is 2 + 2 x 0.5, about 3 s.
	FScopedRandomScript Random({16383});
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	HUD.TargetRoom = EFuzzleRoom::Kitchen;
	HUD.RoomFadeTimer = 0.36f;
	HUD.FuzzleX = 0.3f;
	HUD.State = EFuzzleState::Wander;
	HUD.bLightsDimmed = true;

	int32 Switches = 0;
	EFuzzleRoom Last = HUD.Room;
	// 30 steps of 0.016 make 0.48 s, longer than the whole fade, so a second switch after the
	// middle would be counted too.
	for (int32 I = 0; I < 30; ++I)
	{
		HUD.StepRoomFade(0.016f);
		if (HUD.Room != Last)
		{
			++Switches;
			Last = HUD.Room;
			// Together these two say that the switch fell in the very step that crossed the
			// middle: the timer is 0.184 after 11 steps and 0.168 after 12.
			EXPECT_LE(HUD.RoomFadeTimer, 0.18f);
			EXPECT_GT(HUD.RoomFadeTimer + 0.016f, 0.18f);
		}
	}
	EXPECT_EQ(Switches, 1);
	EXPECT_EQ(HUD.Room, EFuzzleRoom::Kitchen);
	// The pet arrives in the middle of the new room with its target there too, so an old walk does
	// not carry on.
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.5f);
	EXPECT_FLOAT_EQ(HUD.TargetX, 0.5f);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	EXPECT_NEAR(HUD.IdleTimer, 2.f + 2.f * 16383.f / 32767.f, 1e-5);
	EXPECT_FALSE(HUD.bLightsDimmed);
	// No session ends in this test, so the file comes from the room switch itself.
	EXPECT_TRUE(IFileManager::Get().FileExists(FString::FromUtf8(Saved.File("FuzzleSave.txt"))));
}

TEST(FrameTest, RoomFadeToTheCurrentRoomSwitchesAndSavesNothing)
{
	FScopedSavedDir Saved;
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	// TargetRoom is left as it is, equal to the current room. The fade still runs out, and its
	// timer stops at 0 although the steps add up to more than 0.36 s.
	HUD.RoomFadeTimer = 0.36f;
	HUD.FuzzleX = 0.3f;
	for (int32 I = 0; I < 30; ++I)
	{
		HUD.StepRoomFade(0.016f);
	}
	EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, 0.f);
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.3f);
	EXPECT_FALSE(IFileManager::Get().FileExists(FString::FromUtf8(Saved.File("FuzzleSave.txt"))));
}

TEST(FrameTest, RoomSwitchKeepsAWashingPetAtTheTubAndABedboundPetsDimmedLights)
{
	FScopedSavedDir Saved;
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	HUD.TargetRoom = EFuzzleRoom::Bathroom;
	// From 0.2 one step of 0.05 ends at 0.15, past the middle at 0.18, so a single call performs
	// the switch.
	HUD.RoomFadeTimer = 0.2f;
	HUD.State = EFuzzleState::Washing;
	HUD.StepRoomFade(0.05f);
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.46f);
	EXPECT_EQ(HUD.State, EFuzzleState::Washing);

	// The tub stands elsewhere in portrait, 0.36 instead of 0.46. The drawing is needed because
	// the step reads the layout stored by the last frame, not the canvas size.
	Harness.SetCanvasSize(720, 1280);
	Harness.Draw();
	HUD.TargetRoom = EFuzzleRoom::Bedroom;
	HUD.RoomFadeTimer = 0.2f;
	HUD.State = EFuzzleState::WalkToBed;
	HUD.TargetX = 0.62f;
	HUD.bLightsDimmed = true;
	HUD.StepRoomFade(0.05f);
	// A pet on its way to bed enters in the middle but keeps its target, or it would stop short of
	// the bed.
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.5f);
	EXPECT_FLOAT_EQ(HUD.TargetX, 0.62f);
	EXPECT_TRUE(HUD.bLightsDimmed);

	HUD.TargetRoom = EFuzzleRoom::Bathroom;
	HUD.RoomFadeTimer = 0.2f;
	HUD.State = EFuzzleState::Washing;
	HUD.StepRoomFade(0.05f);
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.36f);
}

TEST(FrameTest, IdleBubblePicksItsCandidateWithTheSecondDraw)
{
	// The draws 0, 8192 and 16384 open the first three quarters of the random range, one for each
	// candidate. 32767 is the largest draw and must still pick the fourth candidate, not run past
	// the end.
	struct FCase
	{
		int32 Draw;
		const char16_t* Text;
	} Cases[] = {{0, u"MEOW!"}, {8192, u"?"}, {16384, u"PURR!"}, {32767, u"MEOW?"}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Draw);
		// The first draw sets the wait until the next bubble; 0 gives its shortest value, the 8 s
		// checked below.
		FScopedRandomScript Random({0, C.Draw});
		FHudHarness Harness;
		AFuzzleHUD& HUD = PlayingHud(Harness);
		HUD.Kind = 1;
		HUD.IdleBubbleTimer = 0.01f;
		HUD.StepIdleBubble(0.02f);
		EXPECT_TRUE(HUD.BubbleText.Equals(C.Text)) << HUD.BubbleText.ToUtf8();
		EXPECT_FLOAT_EQ(HUD.BubbleTimer, 2.1f);
		EXPECT_FLOAT_EQ(HUD.IdleBubbleTimer, 8.f);
	}
}

// The timer must stand still, not just hold back the bubble; otherwise one would pop up the moment
// the pet is free again.
TEST(FrameTest, IdleBubbleWaitsWhileABubbleShowsOrThePetIsBusy)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	HUD.IdleBubbleTimer = 1.f;
	HUD.BubbleTimer = 0.5f;
	HUD.StepIdleBubble(0.1f);
	HUD.BubbleTimer = 0.f;
	HUD.State = EFuzzleState::Eating;
	HUD.StepIdleBubble(0.1f);
	EXPECT_FLOAT_EQ(HUD.IdleBubbleTimer, 1.f);
}

TEST(FrameTest, PressIsCancelledByAnOverlayARenameTheHuntOrAFade)
{
	struct FCase
	{
		const char* Name;
		void (*Setup)(AFuzzleHUD&);
	} Cases[] = {
		{"settings", [](AFuzzleHUD& H) { H.bSettingsOpen = true; }},
		{"help", [](AFuzzleHUD& H) { H.bHelpOpen = true; }},
		{"rename", [](AFuzzleHUD& H) { H.bRenaming = true; }},
		{"hunt", [](AFuzzleHUD& H) { H.bHuntActive = true; }},
		{"fade", [](AFuzzleHUD& H) { H.RoomFadeTimer = 0.3f; }},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHudHarness Harness;
		AFuzzleHUD& HUD = PlayingHud(Harness);
		// A pet caught in the hand, lifted and in flight: each overlay has to undo all of it, as
		// no release may reach the HUD while it is covered.
		HUD.bPressing = true;
		HUD.PressTime = 0.1f;
		HUD.State = EFuzzleState::Held;
		HUD.FuzzleX = 0.3f;
		HUD.LiftHeight = 5.f;
		HUD.bFlying = true;
		C.Setup(HUD);
		HUD.StepPressAndHold(0.016f);
		EXPECT_FALSE(HUD.bPressing);
		EXPECT_FLOAT_EQ(HUD.PressTime, 0.f);
		EXPECT_FLOAT_EQ(HUD.LiftHeight, 0.f);
		EXPECT_FALSE(HUD.bFlying);
		EXPECT_EQ(HUD.State, EFuzzleState::Idle);
		// The target becomes the pet's own position, so it stays where it was put down instead of
		// walking to an older target.
		EXPECT_FLOAT_EQ(HUD.TargetX, 0.3f);
	}
}

TEST(FrameTest, TimeAwayIsCaughtUpFromSixtySecondsOn)
{
	struct FCase
	{
		double Gap;
		bool bCaughtUp;
	} Cases[] = {{59.9, false}, {60.0, true}, {7200.0, true}};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Gap);
		FScopedSavedDir Saved;
		// Clock and last tick start at the same moment, so the gap seen by the tick is exactly the
		// advance. 60.0 itself counts as time away.
		FScopedTestClock Clock(1.8e9);
		FHudHarness Harness;
		AFuzzleHUD& HUD = PlayingHud(Harness);
		HUD.LastTickUnixTime = 1.8e9;
		Clock.Advance(C.Gap);
		Harness.Tick(0.016f);
		EXPECT_EQ(HUD.StatusText.StartsWith(u"WELCOME BACK! AWAY"), C.bCaughtUp);
		// The last tick is moved on even when nothing was caught up, or short gaps would add up to
		// a false absence.
		EXPECT_NEAR(HUD.LastTickUnixTime, 1.8e9 + C.Gap, 1e-3);
	}
}

TEST(FrameTest, RenamePromptNeverTimesOut)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = PlayingHud(Harness);
	HUD.bRenaming = true;
	// Ten seconds of ticks, about three times the 3.2 s a status lasts, so the prompt has to be
	// renewed along the way.
	Harness.Tick(0.1f, 100);
	EXPECT_TRUE(HUD.StatusText.Equals(u"TYPE A NEW NAME - ENTER TO SAVE, ESC TO CANCEL"));
	EXPECT_GT(HUD.StatusTimer, 0.2f);
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Cream));
}

// ---- Status messages and particles ----------------------------------------------------

TEST(FrameTest, LaterStatusReplacesTheEarlierForTheFullTime)
{
	FHudHarness Harness;
	Harness.HUD.SetStatus(u"ONE", FuzzleColors::Gold);
	// Pretends the first message is partly over. The new one gets 3.2 s: neither the second left
	// over nor that second added on top.
	Harness.HUD.StatusTimer = 1.f;
	Harness.HUD.SetStatus(u"TWO", FuzzleColors::Red);
	EXPECT_TRUE(Harness.HUD.StatusText.Equals(u"TWO"));
	EXPECT_TRUE(Harness.HUD.StatusColor.Equals(FuzzleColors::Red));
	EXPECT_FLOAT_EQ(Harness.HUD.StatusTimer, 3.2f);
}

TEST(FrameTest, NinetySeventhParticleDropsTheOldestKeepingOrder)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	// X serves as a serial number. With room for 96, the 97th pushes out number 0 and the rest
	// move down one place, so slot 0 holds 1.
	for (int32 I = 0; I < 97; ++I)
	{
		HUD.AddParticle(ParticleHeart, float(I), 0.f, 0.f, 0.f, 1.f, FuzzleColors::White, 1.f);
	}
	ASSERT_EQ(HUD.Particles.Num(), 96);
	for (int32 I = 0; I < 96; ++I)
	{
		EXPECT_FLOAT_EQ(HUD.Particles[I].X, float(I + 1));
	}
}

TEST(FrameTest, ExpiredParticleIsReplacedByTheLast)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	for (int32 I = 0; I < 10; ++I)
	{
		// Only number 3 is short-lived. Number 9, the last, fills its slot, so removal is cheap
		// but does not keep the order, unlike the drop at the limit. Speeds are 0 so that X still
		// identifies each particle.
		HUD.AddParticle(ParticleSparkle, float(I), 0.f, 0.f, 0.f, I == 3 ? 0.01f : 5.f, FuzzleColors::White, 1.f);
	}
	HUD.UpdateParticles(0.02f);
	ASSERT_EQ(HUD.Particles.Num(), 9);
	EXPECT_FLOAT_EQ(HUD.Particles[3].X, 9.f);
	EXPECT_FLOAT_EQ(HUD.Particles[8].X, 8.f);
}

// A burst takes six draws for each particle, so two take 12. An empty one must take none, or it
// would shift the random sequence for whatever draws next.
TEST(FrameTest, EmptyBurstDrawsNoRandomNumbers)
{
	FScopedRandomScript Random({1000});
	FHudHarness Harness;
	Harness.HUD.SpawnParticles(ParticleHeart, 0.5f, 20.f, 0, FuzzleColors::White);
	Harness.HUD.SpawnParticles(ParticleHeart, 0.5f, 20.f, -3, FuzzleColors::White);
	EXPECT_EQ(Random.Draws(), 0);
	EXPECT_EQ(Harness.HUD.Particles.Num(), 0);
	Harness.HUD.SpawnParticles(ParticleHeart, 0.5f, 20.f, 2, FuzzleColors::White);
	EXPECT_EQ(Random.Draws(), 12);
}

// Alternating extremes expose a draw that is skipped or swapped, since a low end would turn into a
// high one: X lands 0.025 right of 0.5, while Y lands 2 below 20.
TEST(FrameTest, BurstUsesItsSixDrawsInOrder)
{
	// r1..r6 = 0, 1, 0, 1, 0, 1
	FScopedRandomScript Random({0, 32767, 0, 32767, 0, 32767});
	FHudHarness Harness;
	Harness.HUD.SpawnParticles(ParticleGoldCoin, 0.5f, 20.f, 1, FuzzleColors::Gold);
	ASSERT_EQ(Harness.HUD.Particles.Num(), 1);
	const FFuzzleParticle& P = Harness.HUD.Particles[0];
	EXPECT_EQ(P.Type, ParticleGoldCoin);
	EXPECT_FLOAT_EQ(P.VX, -0.06f);
	EXPECT_FLOAT_EQ(P.VY, 24.f);
	EXPECT_FLOAT_EQ(P.Life, 0.75f);
	EXPECT_FLOAT_EQ(P.X, 0.525f);
	EXPECT_FLOAT_EQ(P.Y, 18.f);
	EXPECT_FLOAT_EQ(P.Size, 1.15f);
	EXPECT_TRUE(P.Color.Equals(FuzzleColors::Gold));
}

TEST(FrameTest, CrumbsFallWhileHeartsRiseSteadily)
{
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
	HUD.AddParticle(ParticleCrumb, 0.5f, 0.f, 0.f, 10.f, 5.f, FuzzleColors::Gold, 1.f);
	HUD.AddParticle(ParticleHeart, 0.5f, 0.f, 0.f, 10.f, 5.f, FuzzleColors::White, 1.f);
	// 0.3 s in all, just past the crumb's turning point and far from the 5 s lives, so both stay
	// in their slots. The heart keeps its speed of 10 and reaches 10 x 0.3 = 3.
	for (int32 I = 0; I < 30; ++I)
	{
		HUD.UpdateParticles(0.01f);
	}
	ASSERT_EQ(HUD.Particles.Num(), 2);
	EXPECT_LT(HUD.Particles[0].VY, 0.f); // the crumb turned after about 0.24 s
	EXPECT_FLOAT_EQ(HUD.Particles[1].VY, 10.f);
	EXPECT_NEAR(HUD.Particles[1].Y, 3.f, 1e-4);
}
