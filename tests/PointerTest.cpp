// What a press means: the dispatch order of OnPointerDown (rename, overlays, chrome
// buttons, hunt, play screen), the volume sliders, cleaning messes, tap against hold,
// dragging and throwing the pet, and floor presses.
#include "HudTestSupport.h"
#include "CloudClientProbe.h"

#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <limits>
#include <memory>
#include <utility>

namespace
{
const FFuzzleRect Everywhere{0.f, 0.f, 1280.f, 720.f};

class PointerTest : public testing::Test
{
protected:
	PointerTest()
	{
		HUD.Screen = EFuzzleScreen::Playing;
		HUD.FloorTop = 624.f;
		HUD.PixelScale = 6;
		HUD.StatPanelBottom = 62.f;
		HUD.TopBarBottom = 96.f;
	}

	// A pet standing at the middle of the screen, its feet on the floor line.
	void PlacePet()
	{
		HUD.FuzzleX = 0.5f;
		HUD.TargetX = 0.5f;
		HUD.FuzzleHitRect = FFuzzleRect{600.f, 530.f, 80.f, 100.f};
	}

	void AddMess(float X, EFuzzleRoom Room = EFuzzleRoom::FrontRoom)
	{
		HUD.Messes.Add(FFuzzleMess{X, 0.f, Room});
	}

	FScopedSavedDir SavedDir;
	FScopedTestClock TestClock;
	FHudHarness Harness;
	AFuzzleHUD& HUD = Harness.HUD;
};

// What a press on the play screen ended up doing, in the order the dispatcher tries.
enum class EPressEffect
{
	LeftArrow,
	RightArrow,
	Rename,
	ActionButton,
	Mess,
	Pet,
	Bowl,
	Bed,
	Litter,
	Floor,
	Nothing
};

const char* EffectName(EPressEffect E)
{
	const char* Names[] = {"left arrow", "right arrow", "rename", "action button", "mess", "pet", "bowl", "bed",
		"litter", "floor", "nothing"};
	return Names[int32(E)];
}

// Read from what each target leaves behind. The flash comes first: a prop's action may
// itself send the pet to another room.
EPressEffect ObservedEffect(const AFuzzleHUD& HUD, int32 MessesBefore)
{
	switch (HUD.FlashAction)
	{
	case int32(EFuzzleAction::Heal):
		return EPressEffect::ActionButton;
	case int32(EFuzzleAction::Feed):
		return EPressEffect::Bowl;
	case int32(EFuzzleAction::Sleep):
		return EPressEffect::Bed;
	case int32(EFuzzleAction::Toilet):
		return EPressEffect::Litter;
	default:
		break;
	}
	if (HUD.RoomFadeTimer > 0.f)
	{
		return HUD.TargetRoom == EFuzzleRoom::Garden ? EPressEffect::LeftArrow : EPressEffect::RightArrow;
	}
	if (HUD.bRenaming)
	{
		return EPressEffect::Rename;
	}
	if (HUD.Messes.Num() < MessesBefore)
	{
		return EPressEffect::Mess;
	}
	if (HUD.bPressing)
	{
		return EPressEffect::Pet;
	}
	if (HUD.State == EFuzzleState::Wander)
	{
		return EPressEffect::Floor;
	}
	return EPressEffect::Nothing;
}
}

TEST_F(PointerTest, PlayScreenDispatchOrder)
{
	// Every target covers the press point; each case takes away the ones before it, so
	// the first remaining one must answer and nothing else.
	for (int32 From = 0; From <= int32(EPressEffect::Nothing); ++From)
	{
		const EPressEffect Expected = EPressEffect(From);
		SCOPED_TRACE(EffectName(Expected));
		auto Fresh = std::make_unique<FHudHarness>();
		AFuzzleHUD& H = Fresh->HUD;
		H.Screen = EFuzzleScreen::Playing;
		H.FloorTop = 624.f;
		const float X = 640.f;
		const float Y = Expected == EPressEffect::Nothing ? 660.f : 500.f; // under the floor band: no walk
		auto Covers = [&](EPressEffect E) { return int32(E) >= From && Expected != EPressEffect::Nothing; };
		if (Covers(EPressEffect::LeftArrow)) H.RoomLeftRect = Everywhere;
		if (Covers(EPressEffect::RightArrow)) H.RoomRightRect = Everywhere;
		if (Covers(EPressEffect::Rename)) H.NameTagRect = Everywhere;
		if (Covers(EPressEffect::ActionButton))
		{
			// HEAL is first in the array here; FEED after it also covers the point.
			H.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Heal, Everywhere});
			H.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, Everywhere});
		}
		if (Covers(EPressEffect::Mess))
		{
			H.Messes.Add(FFuzzleMess{0.5f, 0.f, EFuzzleRoom::FrontRoom});
			H.MessRects.Add(Everywhere);
			H.MessRectIndices.Add(0);
		}
		if (Covers(EPressEffect::Pet)) H.FuzzleHitRect = Everywhere;
		if (Covers(EPressEffect::Bowl)) H.BowlRect = Everywhere;
		if (Covers(EPressEffect::Bed)) H.BedRect = Everywhere;
		if (Covers(EPressEffect::Litter)) H.LitterRect = Everywhere;
		const int32 MessesBefore = H.Messes.Num();

		H.OnPointerDown(X, Y);
		EXPECT_STREQ(EffectName(ObservedEffect(H, MessesBefore)), EffectName(Expected));
	}
}

// A press on any edge of an action button is on it, the right and bottom ones included;
// just past them it is not.
TEST_F(PointerTest, ActionButtonPressesIncludeEveryEdge)
{
	const FFuzzleRect Feed{238.f, 658.f, 108.f, 55.2f};
	struct FCase
	{
		const char* Name;
		float X, Y;
		bool bPressed;
	} Cases[] = {
		{"left edge", 238.f, 680.f, true},
		{"right edge", 346.f, 680.f, true},
		{"top edge", 300.f, 658.f, true},
		{"bottom edge", 300.f, 713.2f, true},
		{"just right of it", 346.01f, 680.f, false},
		{"just below it", 300.f, 713.22f, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.ActionButtons.Reset();
		HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, Feed});
		HUD.FlashAction = -1;
		HUD.OnPointerDown(C.X, C.Y);
		EXPECT_EQ(HUD.FlashAction, C.bPressed ? int32(EFuzzleAction::Feed) : -1);
	}
}

TEST_F(PointerTest, RenameTakesThePress)
{
	HUD.NameTagRect = FFuzzleRect{95.f, 12.f, 102.f, 22.f};
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{238.f, 658.f, 108.f, 55.2f}});
	HUD.BeginRename();
	HUD.RenameBuffer = FString(u"BISCUIT");

	// On the tag typing goes on.
	HUD.OnPointerDown(100.f, 20.f);
	EXPECT_TRUE(HUD.bRenaming);
	EXPECT_EQ(HUD.RenameBuffer.ToUtf8(), "BISCUIT");

	// Anywhere else the rename ends with the typed name, and the press does nothing more.
	HUD.OnPointerDown(250.f, 680.f);
	EXPECT_FALSE(HUD.bRenaming);
	EXPECT_EQ(HUD.FuzzleName.ToUtf8(), "BISCUIT");
	EXPECT_EQ(HUD.FlashAction, -1) << "the FEED button under the press was not pressed";
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "SAY HELLO TO BISCUIT!");
}

TEST_F(PointerTest, ChromeButtonsAndOverlays)
{
	const FFuzzleRect Gear{1140.f, 13.f, 42.f, 42.f};
	const FFuzzleRect Help{1008.f, 68.f, 89.36f, 28.f};
	const FFuzzleRect Menu{1106.f, 68.f, 84.f, 28.f};
	struct FCase
	{
		const char* Name;
		bool bSettings, bHelp;
		FFuzzleRect Target;
		bool bSettingsAfter, bHelpAfter;
	} Cases[] = {
		{"gear opens settings", false, false, Gear, true, false},
		{"gear closes settings", true, false, Gear, false, false},
		{"gear swaps help for settings", false, true, Gear, true, false},
		{"HELP opens help", false, false, Help, false, true},
		{"HELP closes help", false, true, Help, false, false},
		{"HELP swaps settings for help", true, false, Help, false, true},
		// MENU only works with no overlay: here the press is outside the overlay's panel.
		{"MENU under settings closes them", true, false, Menu, false, false},
		{"MENU under help closes it", false, true, Menu, false, false},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.SettingsButtonRect = Gear;
		HUD.HelpButtonRect = Help;
		HUD.MenuButtonRect = Menu;
		HUD.SettingsPanelRect = FFuzzleRect{340.f, 110.f, 600.f, 500.f};
		HUD.HelpPanelRect = FFuzzleRect{240.f, 110.f, 800.f, 500.f};
		HUD.bSettingsOpen = C.bSettings;
		HUD.bHelpOpen = C.bHelp;
		HUD.SliderDrag = 1;
		HUD.OnPointerDown(C.Target.X + 2.f, C.Target.Y + 2.f);
		EXPECT_EQ(HUD.bSettingsOpen, C.bSettingsAfter);
		EXPECT_EQ(HUD.bHelpOpen, C.bHelpAfter);
		EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
		if (C.bSettingsAfter || C.bSettings)
		{
			EXPECT_EQ(HUD.SliderDrag, 0) << "opening or closing the settings ends a slider drag";
		}
	}
}

TEST_F(PointerTest, MenuLeavesThePlayScreenOnlyWithoutAnOverlay)
{
	HUD.MenuButtonRect = FFuzzleRect{1106.f, 68.f, 84.f, 28.f};
	HUD.OnPointerDown(1110.f, 70.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);

	// MAIN MENU of the settings overlay does the same.
	HUD.Screen = EFuzzleScreen::Playing;
	HUD.bSettingsOpen = true;
	HUD.SettingsPanelRect = FFuzzleRect{340.f, 110.f, 600.f, 500.f};
	HUD.SettingsMainMenuRect = FFuzzleRect{540.f, 500.f, 200.f, 40.f};
	HUD.OnPointerDown(600.f, 510.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_FALSE(HUD.bSettingsOpen);
}

TEST_F(PointerTest, OverlaysKeepPressesFromThePlayScreen)
{
	PlacePet();
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{238.f, 658.f, 108.f, 55.2f}});
	HUD.HelpPanelRect = FFuzzleRect{240.f, 110.f, 800.f, 500.f};
	HUD.HelpGotItRect = FFuzzleRect{580.f, 550.f, 120.f, 40.f};
	HUD.SettingsPanelRect = FFuzzleRect{340.f, 110.f, 600.f, 500.f};

	// Help: inside the panel nothing happens, not even under it; GOT IT! and outside close it.
	HUD.bHelpOpen = true;
	HUD.OnPointerDown(640.f, 540.f);
	EXPECT_TRUE(HUD.bHelpOpen);
	EXPECT_FALSE(HUD.bPressing) << "the pet under the panel was not pressed";
	HUD.OnPointerDown(600.f, 560.f);
	EXPECT_FALSE(HUD.bHelpOpen);
	HUD.bHelpOpen = true;
	HUD.OnPointerDown(250.f, 680.f);
	EXPECT_FALSE(HUD.bHelpOpen);
	EXPECT_EQ(HUD.FlashAction, -1) << "an action button under an overlay is never pressed";

	// Settings: the same, outside closes.
	HUD.bSettingsOpen = true;
	HUD.OnPointerDown(640.f, 540.f);
	EXPECT_TRUE(HUD.bSettingsOpen);
	HUD.OnPointerDown(250.f, 680.f);
	EXPECT_FALSE(HUD.bSettingsOpen);
	EXPECT_EQ(HUD.FlashAction, -1);
	EXPECT_FALSE(HUD.bPressing);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
}

TEST_F(PointerTest, MenuScreensAndTheSettingsOverlay)
{
	HUD.Screen = EFuzzleScreen::MainMenu;
	for (int32 I = 0; I < 4; ++I)
	{
		HUD.MainMenuButtons.Add(FFuzzleRect{540.f, 300.f + 60.f * float(I), 200.f, 50.f});
	}
	// The title's own buttons get the press; a gear left over from the play screen is no
	// button here. The third title button is OPTIONS.
	HUD.SettingsButtonRect = Everywhere;
	HUD.OnPointerDown(640.f, 430.f);
	EXPECT_EQ(HUD.MenuIndex, 2);
	EXPECT_TRUE(HUD.bSettingsOpen);

	// Under the open overlay the title's buttons are out of reach.
	HUD.SettingsPanelRect = FFuzzleRect{340.f, 110.f, 600.f, 500.f};
	HUD.OnPointerDown(640.f, 310.f);
	EXPECT_EQ(HUD.MenuIndex, 2);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);

	// MAIN MENU is a play-screen button only.
	HUD.SettingsMainMenuRect = FFuzzleRect{540.f, 500.f, 200.f, 40.f};
	HUD.OnPointerDown(600.f, 510.f);
	EXPECT_TRUE(HUD.bSettingsOpen);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	HUD.SettingsCloseXRect = FFuzzleRect{900.f, 120.f, 30.f, 30.f};
	HUD.SliderDrag = 2;
	HUD.OnPointerDown(910.f, 130.f);
	EXPECT_FALSE(HUD.bSettingsOpen);
	EXPECT_EQ(HUD.SliderDrag, 0);
}

TEST_F(PointerTest, HuntTakesEveryPlayScreenPress)
{
	PlacePet();
	HUD.bHuntActive = true;
	HUD.HuntCountdown = 2.f; // still counting down: every press is the hunt's and catches nothing
	HUD.RoomLeftRect = FFuzzleRect{15.f, 261.f, 98.f, 64.f};
	HUD.NameTagRect = FFuzzleRect{95.f, 12.f, 102.f, 22.f};
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{238.f, 658.f, 108.f, 55.2f}});
	AddMess(0.3f);
	HUD.MessRects.Add(FFuzzleRect{360.f, 560.f, 90.f, 84.f});
	HUD.MessRectIndices.Add(0);
	HUD.BowlRect = FFuzzleRect{500.f, 580.f, 90.f, 60.f};
	HUD.SettingsButtonRect = FFuzzleRect{1140.f, 13.f, 42.f, 42.f};
	const float Points[][2] = {{20, 270}, {100, 20}, {250, 680}, {400, 600}, {640, 560}, {540, 600}, {900, 400}};
	for (const auto& P : Points)
	{
		SCOPED_TRACE(testing::Message() << P[0] << ", " << P[1]);
		HUD.OnPointerDown(P[0], P[1]);
		EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, 0.f);
		EXPECT_FALSE(HUD.bRenaming);
		EXPECT_EQ(HUD.FlashAction, -1);
		EXPECT_EQ(HUD.Messes.Num(), 1);
		EXPECT_FALSE(HUD.bPressing);
		EXPECT_FLOAT_EQ(HUD.TargetX, 0.5f);
	}
	// The chrome's buttons still work.
	HUD.OnPointerDown(1150.f, 20.f);
	EXPECT_TRUE(HUD.bSettingsOpen);
}

TEST_F(PointerTest, VolumeSliderHitZoneAndDrag)
{
	HUD.bSettingsOpen = true;
	HUD.SettingsPanelRect = FFuzzleRect{200.f, 100.f, 600.f, 500.f};
	HUD.SfxSliderRect = FFuzzleRect{300.f, 200.f, 200.f, 10.f};
	HUD.MusicSliderRect = FFuzzleRect{300.f, 260.f, 200.f, 10.f};
	struct FCase
	{
		float X, Y;
		uint8 Drag;
		float Volume;
	} Cases[] = {
		{295.f, 205.f, 1, 0.f},    // 5 left of the track
		{292.f, 205.f, 1, 0.f},    // 8 left, the edge of the zone
		{291.f, 205.f, 0, 0.8f},   // 9 left: inside the panel, nothing
		{400.f, 190.f, 1, 0.5f},   // 10 above
		{400.f, 189.5f, 0, 0.8f},
		{508.f, 220.f, 1, 1.f},    // 8 right, 10 below
		{450.f, 265.f, 2, 0.8f},   // the music slider
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y);
		HUD.SliderDrag = 0;
		HUD.SfxVolume = 0.8f;
		HUD.bSfxMuted = true;
		HUD.MusicVolume = 0.65f;
		HUD.bMusicMuted = true;
		HUD.OnPointerDown(C.X, C.Y);
		EXPECT_EQ(HUD.SliderDrag, C.Drag);
		EXPECT_FLOAT_EQ(HUD.SfxVolume, C.Volume);
		EXPECT_EQ(HUD.bSfxMuted, C.Drag != 1) << "a press on a slider unmutes its channel";
		EXPECT_TRUE(HUD.bSettingsOpen);
		if (C.Drag == 2)
		{
			EXPECT_FLOAT_EQ(HUD.MusicVolume, 0.75f);
			EXPECT_FALSE(HUD.bMusicMuted);
		}
	}

	// A drag maps the pointer along the track, clamped.
	HUD.SliderDrag = 1;
	HUD.bSfxMuted = true;
	for (const auto& [X, Volume] : {std::pair{350.f, 0.25f}, std::pair{100.f, 0.f}, std::pair{900.f, 1.f}})
	{
		HUD.DragVolumeSlider(X);
		EXPECT_FLOAT_EQ(HUD.SfxVolume, Volume);
	}
	EXPECT_FALSE(HUD.bSfxMuted);
	HUD.SliderDrag = 0;
	HUD.DragVolumeSlider(300.f);
	EXPECT_FLOAT_EQ(HUD.SfxVolume, 1.f);
	// A track that was not drawn starts a drag but sets nothing.
	HUD.SfxSliderRect = FFuzzleRect{300.f, 200.f, 0.5f, 10.f};
	HUD.SfxVolume = 0.3f;
	HUD.OnPointerDown(300.f, 205.f);
	EXPECT_EQ(HUD.SliderDrag, 1);
	EXPECT_FLOAT_EQ(HUD.SfxVolume, 0.3f);
}

TEST_F(PointerTest, SettingsButtons)
{
	HUD.bSettingsOpen = true;
	HUD.SettingsPanelRect = FFuzzleRect{200.f, 100.f, 600.f, 500.f};
	HUD.SfxMuteRect = FFuzzleRect{520.f, 195.f, 60.f, 20.f};
	HUD.PortraitRect = FFuzzleRect{300.f, 320.f, 100.f, 30.f};
	HUD.LandscapeRect = FFuzzleRect{420.f, 320.f, 100.f, 30.f};
	HUD.CloudSecondButtonRect = FFuzzleRect{420.f, 400.f, 100.f, 30.f};

	// A mute is saved at the next autosave, silently.
	HUD.AutosaveTimer = 2.f;
	HUD.OnPointerDown(530.f, 200.f);
	EXPECT_TRUE(HUD.bSfxMuted);
	EXPECT_FLOAT_EQ(HUD.AutosaveTimer, 0.f);
	EXPECT_FLOAT_EQ(HUD.StatusTimer, 0.f);
	HUD.OnPointerDown(530.f, 200.f);
	EXPECT_FALSE(HUD.bSfxMuted);

	// Orientation is saved at once and told.
	HUD.bLandscape = true;
	HUD.OnPointerDown(310.f, 330.f);
	EXPECT_FALSE(HUD.bLandscape);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "ORIENTATION SET TO PORTRAIT");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Gold));
	EXPECT_TRUE(std::filesystem::exists(SavedDir.File("FuzzleSave.txt")));
	HUD.OnPointerDown(430.f, 330.f);
	EXPECT_TRUE(HUD.bLandscape);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "ORIENTATION SET TO LANDSCAPE");

	// The second cloud button cancels a link; signed out and not linking it does nothing.
	HUD.StatusTimer = 0.f;
	HUD.OnPointerDown(430.f, 410.f);
	EXPECT_FLOAT_EQ(HUD.StatusTimer, 0.f);
	FCloudClientProbe::SetLinking(HUD.CloudClient);
	HUD.OnPointerDown(430.f, 410.f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "CLOUD LINK CANCELLED");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Cream));
	EXPECT_TRUE(HUD.bSettingsOpen);
}

TEST_F(PointerTest, CleaningAMess)
{
	PlacePet();
	HUD.Silver = 50;
	HUD.Toilet = 90.f;
	HUD.Fun = 40.f;
	AddMess(0.2f);
	AddMess(0.4f);
	AddMess(0.6f);
	for (int32 I = 0; I < 3; ++I)
	{
		HUD.MessRects.Add(FFuzzleRect{float(100 + 300 * I), 560.f, 90.f, 84.f});
		HUD.MessRectIndices.Add(I);
	}
	HUD.OnPointerDown(740.f, 600.f);

	ASSERT_EQ(HUD.Messes.Num(), 2);
	EXPECT_FLOAT_EQ(HUD.Messes[0].X, 0.2f);
	EXPECT_FLOAT_EQ(HUD.Messes[1].X, 0.4f);
	EXPECT_EQ(HUD.Silver, 56);
	EXPECT_FLOAT_EQ(HUD.Toilet, 100.f);
	EXPECT_FLOAT_EQ(HUD.Fun, 45.f);
	EXPECT_EQ(HUD.Xp, 10);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "PURR!");
	EXPECT_FLOAT_EQ(HUD.BubbleTimer, 1.6f);
	EXPECT_EQ(HUD.StatusText.ToUtf8(), "CLEANED UP THE MESS! +16 TOILET, +6 SILVER");
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::LeafGreen));
	EXPECT_TRUE(HUD.MessRects.IsEmpty());
	EXPECT_TRUE(HUD.MessRectIndices.IsEmpty());
	// A coin at the pet and eight green sparkles at the mess.
	ASSERT_EQ(HUD.Particles.Num(), 9);
	EXPECT_EQ(HUD.Particles[0].Type, ParticleSilverCoin);
	EXPECT_NEAR(HUD.Particles[1].X, 0.6f, 0.026f);
	EXPECT_TRUE(HUD.Particles[8].Color.Equals(FuzzleColors::LeafGreen));

	// The next press before a redraw finds no mess rectangles and falls to the pet.
	HUD.OnPointerDown(640.f, 600.f);
	EXPECT_EQ(HUD.Messes.Num(), 2);
	EXPECT_TRUE(HUD.bPressing);

	// A purse at the limit stays there instead of wrapping round.
	HUD.bPressing = false;
	HUD.Silver = std::numeric_limits<int32>::max() - 2;
	HUD.MessRects.Add(FFuzzleRect{100.f, 560.f, 90.f, 84.f});
	HUD.MessRectIndices.Add(0);
	HUD.OnPointerDown(140.f, 600.f);
	EXPECT_EQ(HUD.Messes.Num(), 1);
	EXPECT_EQ(HUD.Silver, std::numeric_limits<int32>::max());
}

TEST_F(PointerTest, StaleMessRectanglesArePassedOver)
{
	AddMess(0.2f);
	AddMess(0.4f);
	// Three rectangles over one point, tried from the last drawn (on top): its mess has
	// gone since the frame was drawn, so the one under it is cleaned.
	HUD.MessRects.Add(FFuzzleRect{100.f, 560.f, 90.f, 84.f});
	HUD.MessRects.Add(FFuzzleRect{110.f, 560.f, 90.f, 84.f});
	HUD.MessRects.Add(FFuzzleRect{120.f, 560.f, 90.f, 84.f});
	HUD.MessRectIndices.Add(0);
	HUD.MessRectIndices.Add(1);
	HUD.MessRectIndices.Add(5);
	HUD.OnPointerDown(150.f, 600.f);
	ASSERT_EQ(HUD.Messes.Num(), 1);
	EXPECT_FLOAT_EQ(HUD.Messes[0].X, 0.2f);

	// Only stale rectangles, and one with no index at all: the press goes on to the floor.
	HUD.MessRects.Add(FFuzzleRect{100.f, 560.f, 90.f, 84.f});
	HUD.MessRects.Add(FFuzzleRect{100.f, 560.f, 90.f, 84.f});
	HUD.MessRectIndices.Add(-1);
	HUD.OnPointerDown(150.f, 600.f);
	EXPECT_EQ(HUD.Messes.Num(), 1);
	EXPECT_EQ(HUD.State, EFuzzleState::Wander);
}

TEST_F(PointerTest, TapPetsOnceAndHoldLifts)
{
	PlacePet();
	HUD.Silver = 50;
	HUD.Fun = 40.f;
	// Pressed and let go within 0.22 s without moving: one petting.
	Harness.MoveMouse(640.0, 560.0);
	Harness.PressMouse();
	ASSERT_TRUE(HUD.bPressing);
	Harness.Tick(0.1f, 2);
	EXPECT_NE(HUD.State, EFuzzleState::Held);
	Harness.ReleaseMouse();
	Harness.Tick(0.1f);
	EXPECT_FALSE(HUD.bPressing);
	EXPECT_EQ(HUD.Silver, 52);
	EXPECT_NEAR(HUD.Fun, 50.f, 0.5f); // +10, less a tick of decay

	// Held past 0.22 s: picked up, not petted.
	HUD.State = EFuzzleState::Idle;
	HUD.CuddleCooldown = 0.f;
	HUD.bJumping = false;
	HUD.JumpOffset = 0.f;
	HUD.bToyActive = true;
	HUD.bLightsDimmed = true;
	HUD.BubbleTimer = 0.f;
	Harness.PressMouse();
	Harness.Tick(0.1f, 3);
	EXPECT_EQ(HUD.State, EFuzzleState::Held);
	EXPECT_FALSE(HUD.bToyActive);
	EXPECT_FALSE(HUD.bLightsDimmed);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW!");
	// The feet (630) were 0 rows above the floor line (624 + 6); lifted by 3.
	EXPECT_NEAR(HUD.LiftHeight, 3.f, 1.e-4f);
	Harness.ReleaseMouse();
	EXPECT_EQ(HUD.Silver, 52);
	EXPECT_TRUE(HUD.bFlying) << "let go 3 rows up: it drops back";
}

TEST_F(PointerTest, BeginHold)
{
	PlacePet();
	HUD.FuzzleHitRect = FFuzzleRect{600.f, 500.f, 80.f, 100.f}; // feet at 600, 5 rows up
	HUD.GrabOffset = FVector2D(0, 40);
	HUD.State = EFuzzleState::Eating;
	HUD.bJumping = true;
	HUD.JumpOffset = 4.f;
	HUD.bFlying = true;
	HUD.FallVelocity = 3.f;
	HUD.BubbleText = FString(u"YUM");
	HUD.BubbleTimer = 0.5f;
	HUD.BeginHold();
	EXPECT_EQ(HUD.State, EFuzzleState::Held);
	EXPECT_FALSE(HUD.bJumping);
	EXPECT_FLOAT_EQ(HUD.JumpOffset, 0.f);
	EXPECT_FALSE(HUD.bFlying);
	EXPECT_FLOAT_EQ(HUD.FallVelocity, 0.f);
	EXPECT_FLOAT_EQ(HUD.LiftHeight, 8.f);
	EXPECT_FLOAT_EQ(float(HUD.GrabOffset.Y), 22.f);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "YUM") << "a showing bubble is kept";
	ASSERT_EQ(HUD.Particles.Num(), 4);

	// Already held: nothing more.
	HUD.BeginHold();
	EXPECT_FLOAT_EQ(HUD.LiftHeight, 8.f);
	EXPECT_EQ(HUD.Particles.Num(), 4);
}

TEST_F(PointerTest, NoPressOnThePetDuringAFade)
{
	PlacePet();
	HUD.RoomFadeTimer = 0.2f;
	HUD.TargetRoom = EFuzzleRoom::Kitchen;
	HUD.OnPointerDown(640.f, 560.f);
	EXPECT_FALSE(HUD.bPressing);
	EXPECT_EQ(HUD.State, EFuzzleState::Idle);
	EXPECT_FLOAT_EQ(HUD.TargetX, 0.5f) << "not even a walk";

	// Nor while a press already runs.
	HUD.RoomFadeTimer = 0.f;
	HUD.bPressing = true;
	HUD.PressStart = FVector2D(1, 2);
	HUD.OnPointerDown(640.f, 560.f);
	EXPECT_EQ(HUD.PressStart.X, 1.0);
}

TEST_F(PointerTest, PressAnchorsThePetsFeet)
{
	PlacePet();
	HUD.DragVelocityX = 3.f;
	HUD.OnPointerDown(630.f, 560.f);
	ASSERT_TRUE(HUD.bPressing);
	EXPECT_FLOAT_EQ(HUD.PressTime, 0.f);
	EXPECT_DOUBLE_EQ(HUD.LastDragPos.X, 630.0);
	EXPECT_FLOAT_EQ(HUD.DragVelocityX, 0.f);
	EXPECT_DOUBLE_EQ(HUD.GrabOffset.X, 10.0);
	EXPECT_DOUBLE_EQ(HUD.GrabOffset.Y, 70.0);

	// No usable hit rectangle: the anchor comes from the position and height.
	HUD.bPressing = false;
	HUD.FuzzleX = 0.25f;
	HUD.LiftHeight = 2.f;
	HUD.FuzzleHitRect = FFuzzleRect{300.f, 500.f, 1.f, 1.f};
	HUD.OnPointerDown(300.f, 500.5f);
	ASSERT_TRUE(HUD.bPressing);
	EXPECT_DOUBLE_EQ(HUD.GrabOffset.X, 20.0);
	EXPECT_NEAR(HUD.GrabOffset.Y, 630.0 - 12.0 - 500.5, 1.e-4);
}

TEST_F(PointerTest, ReleaseThrowsOrSetsDown)
{
	struct FCase
	{
		const char* Name;
		float Lift, DragVX, DragVY;
		bool bFlying;
		float ThrowVX, FallV;
	} Cases[] = {
		{"fast right", 5.f, 2.f, 0.f, true, 0.45f, 0.f},
		{"fast left", 5.f, -2.f, 0.f, true, -0.45f, 0.f},
		{"slow", 5.f, 0.4f, 20.f, true, 0.14f, 5.f},
		{"fast up", 5.f, 0.f, 200.f, true, 0.f, 24.f},
		{"fast down", 5.f, 0.f, -200.f, true, 0.f, -25.f},
		{"just over half a row", 0.51f, 1.f, 1.f, true, 0.35f, 0.25f},
		{"half a row is set down", 0.5f, 1.f, 100.f, false, 0.f, 0.f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FScopedRandomScript Random({32767});
		HUD.State = EFuzzleState::Held;
		HUD.bPressing = true;
		HUD.FuzzleX = 0.3f;
		HUD.LiftHeight = C.Lift;
		HUD.DragVelocityX = C.DragVX;
		HUD.DragVelocityY = C.DragVY;
		HUD.bFlying = false;
		HUD.OnPointerUp();
		EXPECT_FALSE(HUD.bPressing);
		EXPECT_EQ(HUD.State, EFuzzleState::Idle);
		EXPECT_FLOAT_EQ(HUD.TargetX, 0.3f);
		EXPECT_FLOAT_EQ(HUD.IdleTimer, 5.5f);
		EXPECT_EQ(HUD.bFlying, C.bFlying);
		EXPECT_NEAR(HUD.ThrowVelocityX, C.ThrowVX, 1.e-5f);
		EXPECT_NEAR(HUD.FallVelocity, C.FallV, 1.e-5f);
		EXPECT_FLOAT_EQ(HUD.LiftHeight, C.bFlying ? C.Lift : 0.f);
	}
	// With no press and nothing held a release does nothing.
	HUD.Silver = 50;
	HUD.OnPointerUp();
	EXPECT_EQ(HUD.Silver, 50);
}

TEST_F(PointerTest, DraggingTheHeldPet)
{
	HUD.State = EFuzzleState::Held;
	HUD.FuzzleX = 0.5f;
	HUD.FuzzleHitRect = FFuzzleRect{600.f, 500.f, 80.f, 100.f};
	HUD.GrabOffset = FVector2D(0, 0);
	HUD.LastDragPos = FVector2D(640, 500);

	// Sideways: clamped to 0.08 .. 0.92 of the width.
	HUD.DragHeldFuzzle(FVector2D(0, 600), 0.f);
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.08f);
	EXPECT_FLOAT_EQ(HUD.TargetX, 0.08f);
	EXPECT_FALSE(HUD.bFacingRight);
	HUD.DragHeldFuzzle(FVector2D(5000, 600), 0.f);
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.92f);
	EXPECT_TRUE(HUD.bFacingRight);

	// Up: the feet stop a pet's height (100) under the top bar: max(96 + 85, 62 + 100).
	HUD.DragHeldFuzzle(FVector2D(640, -1000), 0.f);
	EXPECT_NEAR(HUD.LiftHeight, (630.f - 181.f) / 6.f, 1.e-4f);
	// Down: never below the floor line.
	HUD.DragHeldFuzzle(FVector2D(640, 2000), 0.f);
	EXPECT_FLOAT_EQ(HUD.LiftHeight, 0.f);

	// Facing turns only past 1.5 units of movement.
	HUD.FuzzleX = 0.5f;
	HUD.bFacingRight = true;
	HUD.DragHeldFuzzle(FVector2D(638.72, 600), 0.f); // 1.28 left
	EXPECT_TRUE(HUD.bFacingRight);
	HUD.DragHeldFuzzle(FVector2D(636.8, 600), 0.f); // 1.92 further left
	EXPECT_FALSE(HUD.bFacingRight);

	// A touch move (no time step) leaves the velocity to the next tick.
	HUD.DragVelocityX = 0.f;
	HUD.DragVelocityY = 0.f;
	EXPECT_DOUBLE_EQ(HUD.LastDragPos.X, 640.0);
	HUD.DragHeldFuzzle(FVector2D(704, 480), 0.001f);
	EXPECT_FLOAT_EQ(HUD.DragVelocityX, 0.f);
	EXPECT_DOUBLE_EQ(HUD.LastDragPos.X, 640.0);
	// A tick: 64 units in 0.1 s is half a width per second, 20 units up 33.3 rows per
	// second; each is taken at 0.45.
	HUD.DragHeldFuzzle(FVector2D(704, 480), 0.1f);
	EXPECT_NEAR(HUD.DragVelocityX, 0.225f, 1.e-5f);
	EXPECT_NEAR(HUD.DragVelocityY, 15.f, 1.e-4f);
	EXPECT_DOUBLE_EQ(HUD.LastDragPos.X, 704.0);

	// A pet that is not held does not follow.
	HUD.State = EFuzzleState::Idle;
	HUD.DragHeldFuzzle(FVector2D(100, 600), 0.1f);
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.55f);
}

TEST_F(PointerTest, FloorPresses)
{
	struct FCase
	{
		float X, Y;
		EFuzzleState State;
		bool bWalks;
		float Target;
	} Cases[] = {
		{640.f, 100.f, EFuzzleState::Idle, false, 0.5f},   // at or above 0.14 H
		{640.f, 101.f, EFuzzleState::Idle, true, 0.5f},
		{640.f, 647.f, EFuzzleState::Wander, true, 0.5f},
		{640.f, 648.f, EFuzzleState::Idle, false, 0.5f},   // FloorTop + 4 rows and below
		{50.f, 400.f, EFuzzleState::Idle, true, 0.1f},
		{1270.f, 400.f, EFuzzleState::Idle, true, 0.9f},
		{320.f, 400.f, EFuzzleState::Idle, true, 0.25f},
		{320.f, 400.f, EFuzzleState::Eating, false, 0.5f},
		{320.f, 400.f, EFuzzleState::Sleeping, false, 0.5f},
		{320.f, 400.f, EFuzzleState::Washing, false, 0.5f},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.X << ", " << C.Y << " state " << int32(C.State));
		FScopedRandomScript Random({32767});
		HUD.State = C.State;
		HUD.TargetX = 0.5f;
		HUD.BubbleText = FString();
		HUD.BubbleTimer = 0.f;
		HUD.OnPointerDown(C.X, C.Y);
		EXPECT_FLOAT_EQ(HUD.TargetX, C.Target);
		if (C.bWalks)
		{
			EXPECT_EQ(HUD.State, EFuzzleState::Wander);
			EXPECT_EQ(HUD.BubbleText.ToUtf8(), "?");
			EXPECT_FLOAT_EQ(HUD.BubbleTimer, 1.6f);
			EXPECT_EQ(Random.Draws(), 1);
		}
		else
		{
			EXPECT_EQ(HUD.State, C.State);
			EXPECT_TRUE(HUD.BubbleText.IsEmpty());
		}
	}
	// Under one half the walk asks its question in words.
	FScopedRandomScript Random({16383});
	HUD.State = EFuzzleState::Idle;
	HUD.OnPointerDown(640.f, 400.f);
	EXPECT_EQ(HUD.BubbleText.ToUtf8(), "MEOW?");
}

TEST_F(PointerTest, FloorPressTossesTheToy)
{
	HUD.State = EFuzzleState::Playing;
	HUD.bToyActive = true;
	HUD.ToyX = 0.65f;
	HUD.ToyHeight = 2.f;
	struct FCase
	{
		float X;
		float PlayTimer;
		float VX;
		float PlayAfter;
	} Cases[] = {
		{128.f, 2.f, -0.55f, 6.f},    // m 0.1: (0.1 - 0.65) x 1.4 = -0.77, held to -0.55
		{960.f, 10.f, 0.14f, 10.f},   // m 0.75
		{1280.f, 0.f, 0.35f, 6.f},    // m 0.9: 0.35
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.X);
		FScopedRandomScript Random({16383});
		HUD.PlayTimer = C.PlayTimer;
		HUD.OnPointerDown(C.X, 400.f);
		EXPECT_EQ(HUD.State, EFuzzleState::Playing);
		EXPECT_NEAR(HUD.ToyVelocityX, C.VX, 1.e-5f);
		EXPECT_NEAR(HUD.ToyVelocityZ, 28.f + 12.f * 16383.f / 32767.f, 1.e-4f);
		EXPECT_FLOAT_EQ(HUD.PlayTimer, C.PlayAfter);
		EXPECT_EQ(HUD.StatusText.ToUtf8(), "TOSSED THE TOY!");
		EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Coral));
	}
	// Playing without the toy out: nothing.
	HUD.bToyActive = false;
	HUD.StatusText = FString();
	HUD.OnPointerDown(640.f, 400.f);
	EXPECT_TRUE(HUD.StatusText.IsEmpty());
	EXPECT_EQ(HUD.State, EFuzzleState::Playing);
}
