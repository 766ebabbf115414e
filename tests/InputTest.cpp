// Input routing: the rectangle test, viewport-to-canvas mapping, mouse and touch modes,
// the lost release, key precedence, key repeat and the text keys.
#include "HudTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
// Shared fixture. Tests set HUD fields directly to reach a state, then send one event or tick
// through the harness. Tables whose rows would disturb one another build a fresh FHudHarness per
// row instead of using this one.
class InputTest : public testing::Test
{
protected:
	// Keys and ticks on the play screen may save; keep that out of the player's folder.
	FScopedSavedDir Dir;
	// Members are constructed from top to bottom and destroyed in reverse, so the folder and clock
	// scopes are in place before the harness exists and outlast it. Keep this order.
	FScopedTestClock Clock;
	FHudHarness Harness;
	// A reference into Harness, so it has to stay declared after it.
	AFuzzleHUD& HUD = Harness.HUD;

	// Jumps straight to the play screen without going through the menus. The large timer value
	// keeps autosaving away from the few short ticks these tests run.
	void Play()
	{
		HUD.Screen = EFuzzleScreen::Playing;
		HUD.AutosaveTimer = 1000.f;
	}
};

// Converts to std::string so that EXPECT_EQ can compare with a plain literal and print readable
// text when it fails.
std::string Text(const FString& S)
{
	return S.ToUtf8();
}
}

// ---------------------------------------------------------------------------------
// Hit rectangles and pointer mapping
// ---------------------------------------------------------------------------------

TEST_F(InputTest, ContainsIncludesEdgesAndNeverHitsAnEmptyRectangle)
{
	// The far edges are X + W and Y + H: {10, 20, 30, 40} ends at 40 and 60, so 40 hits and 40.01
	// misses. The row at -1000 inside a huge rectangle shows that Contains gives the parked
	// pointer position no special treatment; it misses ordinary controls simply by being far away.
	struct FCase
	{
		FFuzzleRect Rect;
		float X, Y;
		bool bInside;
	} Cases[] = {
		{{10, 20, 30, 40}, 25, 35, true},
		{{10, 20, 30, 40}, 10, 20, true},     // top-left corner
		{{10, 20, 30, 40}, 40, 60, true},     // bottom-right corner
		{{10, 20, 30, 40}, 40.01f, 30, false},
		{{10, 20, 30, 40}, 20, 60.01f, false},
		{{10, 20, 30, 40}, 9.99f, 30, false},
		{{10, 20, 30, 40}, -1000, -1000, false},
		{{-2000, -2000, 5000, 5000}, -1000, -1000, true},
		{{10, 20, 0, 40}, 10, 30, false},     // zero width, on its line
		{{10, 20, 30, 0}, 20, 20, false},     // zero height
		{{0, 0, 0, 0}, 0, 0, false},          // never drawn
		{{50, 50, -10, 10}, 45, 55, false},   // negative width
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Rect.X << "," << C.Rect.Y << " " << C.Rect.W << "x" << C.Rect.H << " @ "
										<< C.X << "," << C.Y);
		// The float and vector overloads must agree on each row.
		EXPECT_EQ(C.Rect.Contains(C.X, C.Y), C.bInside);
		EXPECT_EQ(C.Rect.Contains(FVector2D(C.X, C.Y)), C.bInside);
	}
}

TEST_F(InputTest, ActionButtonHoverHasNoSizeCheck)
{
	// Unlike a press, the hover test does hit a zero rectangle on its corner.
	Play();
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{0, 0, 0, 0}});
	// This button covers the same corner, so index 0 below also shows that the first match in list
	// order wins.
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Sleep, FFuzzleRect{0, 0, 50, 50}});
	Harness.MoveMouse(0, 0);
	HUD.UpdatePointer();
	EXPECT_FALSE(HUD.ActionButtons[0].Rect.Contains(HUD.Pointer));
	EXPECT_EQ(HUD.HoveredButton, 0);

	// One unit away from the corner the zero rectangle no longer matches, and the search goes on
	// to the second button.
	Harness.MoveMouse(1, 1);
	HUD.UpdatePointer();
	EXPECT_EQ(HUD.HoveredButton, 1);
}

// Pins the conversion steps and their fallbacks: scale by render target over viewport, divide by
// the DPI scale, then undo the canvas transform. A step whose input is unusable is skipped and the
// point passes through it unchanged.
TEST_F(InputTest, ViewportToCanvas)
{
	FMatrix Singular;
	for (auto& Row : Singular.M)
	{
		for (double& V : Row)
		{
			V = 0.0;
		}
	}
	FMatrix NotFinite;
	// A single infinite entry in an otherwise default matrix is enough to make the transform
	// unusable.
	NotFinite.M[0][0] = std::numeric_limits<double>::infinity();
	// Canvas units are drawn doubled and shifted by (30, 40).
	const FMatrix ScaledAndMoved = FMatrix::Scale(2.0) * FMatrix::Translation(30.0, 40.0);

	// The "all together" row fixes the order of steps. The 2x target turns (130, 240) into (260,
	// 480), DPI 2 brings it back to (130, 240), and the inverse transform gives (50, 100). Undoing
	// the transform before the DPI division would give (57.5, 110) instead.
	struct FCase
	{
		const char* Name;
		FVector2D Viewport;
		FVector2D RenderTarget;
		FMatrix Transform;
		float Dpi;
		FVector2D In;
		FVector2D Out;
		bool bNoWorld = false;
	} Cases[] = {
		{"high-DPI window", {1280, 720}, {2560, 1440}, FMatrix(), 1.f, {100, 50}, {200, 100}},
		{"no render target", {1280, 720}, {0, 0}, FMatrix(), 1.f, {100, 50}, {100, 50}},
		{"DPI 2", {1280, 720}, {0, 0}, FMatrix(), 2.f, {100, 50}, {50, 25}},
		{"DPI 0 counts as 0.01", {1280, 720}, {0, 0}, FMatrix(), 0.f, {1, 2}, {100, 200}},
		{"DPI below zero", {1280, 720}, {0, 0}, FMatrix(), -3.f, {1, 2}, {100, 200}},
		{"singular transform", {1280, 720}, {0, 0}, Singular, 1.f, {10, 20}, {10, 20}},
		{"transform not finite", {1280, 720}, {0, 0}, NotFinite, 1.f, {10, 20}, {10, 20}},
		{"1x1 viewport", {1, 1}, {2560, 1440}, FMatrix(), 1.f, {10, 20}, {10, 20}},
		{"1x1 render target", {1280, 720}, {1, 1}, FMatrix(), 1.f, {10, 20}, {10, 20}},
		{"scale and translate", {1280, 720}, {0, 0}, ScaledAndMoved, 1.f, {130, 240}, {50, 100}},
		{"all together", {640, 360}, {1280, 720}, ScaledAndMoved, 2.f, {130, 240}, {50, 100}},
		{"no world", {1280, 720}, {2560, 1440}, FMatrix(), 1.f, {100, 50}, {100, 50}, true},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// A fresh harness per row, so that sizes, transform and the missing world do not carry
		// over to the next one.
		FHudHarness H;
		H.Viewport.ViewportSize = C.Viewport;
		H.HUD.RenderTargetSize = C.RenderTarget;
		H.HUD.CanvasTransform = C.Transform;
		H.HUD.CanvasDpiScale = C.Dpi;
		if (C.bNoWorld)
		{
			// Without a world even the 2x render target of this row has no effect, and the input
			// comes back as it was.
			H.HUD.World = nullptr;
		}
		const FVector2D Out = H.HUD.ViewportToCanvas(C.In);
		EXPECT_NEAR(Out.X, C.Out.X, 1e-9);
		EXPECT_NEAR(Out.Y, C.Out.Y, 1e-9);
	}
}

TEST_F(InputTest, DrawnFrameMappingIsUsedForTheMouse)
{
	// A 2x render target behind a 1280 x 720 window: the pointer is in render pixels.
	Harness.SetCanvasSize(2560, 1440);
	// The frame is drawn before the window size changes, so the mapping uses what drawing recorded
	// rather than values set by hand. 2560 / 1280 = 2 then turns (100, 50) into (200, 100).
	Harness.Draw();
	Harness.Viewport.ViewportSize = FVector2D(1280, 720);
	Harness.MoveMouse(100, 50);
	Harness.Tick(0.016f);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(200, 100)));
}

// ---------------------------------------------------------------------------------
// Pointer modes and hover
// ---------------------------------------------------------------------------------

TEST_F(InputTest, NoPointerUntilTheMouseIsSeen)
{
	Play();
	// The button fills a 1280 x 720 canvas, so a pointer wrongly starting at the origin would show
	// up as a hover.
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{0, 0, 1280, 720}});
	HUD.UpdatePointer();
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(-1000, -1000)));
	EXPECT_EQ(HUD.HoveredButton, -1);

	// The mouse leaving the window leaves the pointer where it was.
	Harness.MoveMouse(30, 40);
	HUD.UpdatePointer();
	// Hover stays on button 0 as well, because it follows the pointer's last position.
	Harness.World.Input.bMouseInViewport = false;
	HUD.UpdatePointer();
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(30, 40)));
	EXPECT_EQ(HUD.HoveredButton, 0);
}

TEST_F(InputTest, HoverOnlyOnThePlayScreenWithNoOverlay)
{
	struct FCase
	{
		const char* Name;
		EFuzzleScreen Screen;
		bool bSettings;
		bool bHelp;
		int32 Hovered;
	} Cases[] = {
		{"play screen", EFuzzleScreen::Playing, false, false, 1},
		{"settings open", EFuzzleScreen::Playing, true, false, -1},
		{"help open", EFuzzleScreen::Playing, false, true, -1},
		{"title screen", EFuzzleScreen::MainMenu, false, false, -1},
		{"selection screen", EFuzzleScreen::FuzzleSelect, false, false, -1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		HUD.Screen = C.Screen;
		HUD.bSettingsOpen = C.bSettings;
		HUD.bHelpOpen = C.bHelp;
		HUD.ActionButtons.Empty();
		HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{0, 0, 90, 90}});
		HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Sleep, FFuzzleRect{100, 0, 90, 90}});
		HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Toilet, FFuzzleRect{100, 0, 90, 90}});
		// A stale index that each row has to replace, either with -1 or with the new match.
		HUD.HoveredButton = 2;
		// 100 + 90 = 190 and 0 + 90 = 90, so the shared corner counts as inside. Buttons 1 and 2
		// have the same rectangle, and the lower index is expected.
		Harness.MoveMouse(190, 90); // the bottom-right corner of the second and third
		HUD.UpdatePointer();
		EXPECT_EQ(HUD.HoveredButton, C.Hovered);
	}
}

TEST_F(InputTest, TouchOwnsThePointerUntilTheNextMousePress)
{
	Harness.MoveMouse(10, 10);
	Harness.Touch(ETouchType::Began, 300, 200);
	EXPECT_TRUE(HUD.bTouchInput);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(300, 200)));

	// The mouse is not polled in touch mode, and a finger moving without a press or
	// drag does not move the pointer.
	HUD.UpdatePointer();
	Harness.Touch(ETouchType::Moved, 400, 250);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(300, 200)));

	// Planted so that lifting the finger has something to clear. Parking the pointer off the
	// canvas keeps later updates from hovering where the finger last was.
	HUD.HoveredButton = 3;
	Harness.Touch(ETouchType::Ended, 400, 250);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(-1000, -1000)));
	EXPECT_EQ(HUD.HoveredButton, -1);
	HUD.UpdatePointer();
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(-1000, -1000)));

	// A mouse press leaves touch mode and reads the mouse position again, which is still (10, 10)
	// from the start of the test.
	Harness.PressMouse();
	EXPECT_FALSE(HUD.bTouchInput);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(10, 10)));
	Harness.ReleaseMouse();
}

TEST_F(InputTest, TouchMovesDragTheSliderOrTheHeldPet)
{
	HUD.bSettingsOpen = true;
	HUD.SfxSliderRect = FFuzzleRect{100, 0, 200, 10};
	HUD.bSfxMuted = true;
	HUD.bTouchInput = true;
	HUD.SliderDrag = 1;
	// The volume is the position along the track: (150 - 100) / 200 = 0.25. Dragging also lifts
	// the mute.
	Harness.Touch(ETouchType::Moved, 150, 5);
	EXPECT_FLOAT_EQ(HUD.SfxVolume, 0.25f);
	EXPECT_FALSE(HUD.bSfxMuted);
	Harness.Touch(ETouchType::Ended, 150, 5);
	EXPECT_EQ(HUD.SliderDrag, 0);

	Play();
	HUD.bSettingsOpen = false;
	// Touch mode, the held state and the press are set by hand, so the move is tested without a
	// Began event before it.
	HUD.bTouchInput = true;
	HUD.State = EFuzzleState::Held;
	HUD.bPressing = true;
	Harness.Touch(ETouchType::Moved, 320, 600);
	// 320 / 1280 = 0.25: the pet's X is a fraction of the canvas width, not a pixel position.
	EXPECT_FLOAT_EQ(HUD.FuzzleX, 0.25f);
	EXPECT_EQ(HUD.DragVelocityX, 0.f); // no time step: the throw speed is the next tick's
	Harness.Touch(ETouchType::Ended, 320, 600);
	EXPECT_FALSE(HUD.bPressing);
	// Checks just that the pet was let go; the state that follows is left open here.
	EXPECT_NE(HUD.State, EFuzzleState::Held);
}

// ---------------------------------------------------------------------------------
// The lost release
// ---------------------------------------------------------------------------------

TEST_F(InputTest, TickFindingTheButtonUpEndsAPressOnce)
{
	Play();
	Harness.MoveMouse(640, 500);
	HUD.bPressing = true;
	// The same point as the mouse, so the press has covered no distance and ends as a tap rather
	// than a drag.
	HUD.PressStart = FVector2D(640, 500);
	const int32 Silver = HUD.Silver;

	// Held down: the press goes on.
	Harness.World.Input.bLeftButtonDown = true;
	Harness.Tick(0.01f);
	EXPECT_TRUE(HUD.bPressing);
	EXPECT_EQ(HUD.Silver, Silver);

	// Let go where no event reached the game: the press ends as a tap on that tick.
	Harness.World.Input.bLeftButtonDown = false;
	Harness.Tick(0.01f);
	EXPECT_FALSE(HUD.bPressing);
	// A tap earns 2 silver. The extra tick below must not pay again, which shows that the press
	// was cleared when it ended.
	EXPECT_EQ(HUD.Silver, Silver + 2);
	Harness.Tick(0.01f);
	EXPECT_EQ(HUD.Silver, Silver + 2);
}

TEST_F(InputTest, TickFindingTheButtonUpLetsGoOfAHeldPet)
{
	Play();
	Harness.MoveMouse(640, 500);
	HUD.State = EFuzzleState::Held;
	// Held without a press in progress: the tick has to look at the state as well as bPressing, or
	// the pet would stay held with no button down.
	HUD.bPressing = false;
	Harness.Tick(0.01f);
	EXPECT_NE(HUD.State, EFuzzleState::Held);
}

TEST_F(InputTest, SliderDragEndsWithoutAReleaseEvent)
{
	HUD.bSettingsOpen = true;
	HUD.SfxSliderRect = FFuzzleRect{100, 0, 200, 10};
	HUD.SliderDrag = 1;
	Harness.MoveMouse(150, 5);
	Harness.World.Input.bLeftButtonDown = true;
	Harness.Tick(0.01f);
	EXPECT_FLOAT_EQ(HUD.SfxVolume, 0.25f);
	EXPECT_EQ(HUD.SliderDrag, 1);

	Harness.World.Input.bLeftButtonDown = false;
	// X 300 is the right end of the track and would set the volume to 1. Keeping 0.25 shows that
	// the drag ends before the new position is applied.
	Harness.MoveMouse(300, 5);
	Harness.Tick(0.01f);
	EXPECT_EQ(HUD.SliderDrag, 0);
	EXPECT_FLOAT_EQ(HUD.SfxVolume, 0.25f);
}

TEST_F(InputTest, TouchModeDoesNotReadTheMouseButton)
{
	Play();
	HUD.bTouchInput = true;
	HUD.bPressing = true;
	HUD.SliderDrag = 2;
	// The mouse button was not set as down, so reading it here would end both the press and the
	// drag while the finger is still on the screen.
	HUD.UpdatePointer();
	EXPECT_TRUE(HUD.bPressing);
	EXPECT_EQ(HUD.SliderDrag, 2);
}

TEST_F(InputTest, NoControllerNoPointerWork)
{
	HUD.PlayerOwner = nullptr;
	Play();
	HUD.bPressing = true;
	// There are no buttons, so a hover pass would reset this to -1. Keeping 4 shows that the
	// update stops before hover as well as before the press check.
	HUD.HoveredButton = 4;
	Harness.MoveMouse(5, 5);
	HUD.UpdatePointer();
	EXPECT_TRUE(HUD.bPressing);
	EXPECT_EQ(HUD.HoveredButton, 4);
	EXPECT_TRUE(HUD.Pointer.Equals(FVector2D(-1000, -1000)));
}

// ---------------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------------

TEST_F(InputTest, ActionKeysOnThePlayScreen)
{
	// Digits 1 to 7 on the main row map to actions 0 to 6, each with a letter as its second key.
	// Keypad digits give no command, although they do type characters in a name.
	struct FCase
	{
		FKey Key;
		int32 Action; // -1: no action
	} Cases[] = {
		{EKeys::One, 0}, {EKeys::F, 0}, {EKeys::Two, 1}, {EKeys::S, 1}, {EKeys::Three, 2}, {EKeys::T, 2},
		{EKeys::Four, 3}, {EKeys::P, 3}, {EKeys::Five, 4}, {EKeys::W, 4}, {EKeys::Six, 5}, {EKeys::H, 5},
		{EKeys::Seven, 6}, {EKeys::G, 6}, {EKeys::NumPadOne, -1}, {EKeys::NumPadSeven, -1}, {EKeys::Eight, -1},
		{EKeys::Enter, -1}, {EKeys::Q, -1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Key.GetName());
		FHudHarness H;
		H.HUD.Screen = EFuzzleScreen::Playing;
		H.PressKey(C.Key);
		// FlashAction records the action a key triggered and is -1 on a fresh harness, so a
		// leftover value from an earlier key would hide a miss.
		EXPECT_EQ(H.HUD.FlashAction, C.Action);
	}
}

// Who gets a key first: renaming takes it before the overlays and play commands, an open overlay
// takes it before play commands, and a hunt blocks actions, petting and room changes but still
// lets O open settings.
TEST_F(InputTest, KeyPrecedence)
{
	using FSetup = std::function<void(AFuzzleHUD&)>;
	using FCheck = std::function<void(const AFuzzleHUD&)>;
	const FSetup Renaming = [](AFuzzleHUD& H) {
		H.bRenaming = true;
		H.RenameBuffer = u"AB";
	};
	const FSetup Hunting = [](AFuzzleHUD& H) {
		H.bHuntActive = true;
		H.State = EFuzzleState::MiniGame;
	};
	// Covers the three kinds of play command: an action sets FlashAction, petting raises silver
	// from its starting 50, and a room change starts the fade timer.
	const FCheck NoAction = [](const AFuzzleHUD& H) {
		EXPECT_EQ(H.FlashAction, -1);
		EXPECT_EQ(H.Silver, 50);
		EXPECT_EQ(H.RoomFadeTimer, 0.f);
	};
	// A null Setup means the plain play screen. Lambdas that capture by reference use the helpers
	// above, which live as long as this table.
	struct FCase
	{
		const char* Name;
		FSetup Setup;
		FKey Key;
		FCheck Check;
	} Cases[] = {
		{"rename: F types", Renaming, EKeys::F,
			[&](const AFuzzleHUD& H) {
				EXPECT_EQ(Text(H.RenameBuffer), "ABF");
				// F is also the feed key, so typing it must not trigger the action too.
				NoAction(H);
			}},
		{"rename: keypad digit types", Renaming, EKeys::NumPadOne,
			[](const AFuzzleHUD& H) { EXPECT_EQ(Text(H.RenameBuffer), "AB1"); }},
		{"rename: Escape cancels and opens nothing", Renaming, EKeys::Escape,
			[](const AFuzzleHUD& H) {
				EXPECT_FALSE(H.bRenaming);
				EXPECT_FALSE(H.bSettingsOpen);
			}},
		{"rename: F1 does nothing", Renaming, EKeys::F1,
			[](const AFuzzleHUD& H) {
				EXPECT_TRUE(H.bRenaming);
				EXPECT_FALSE(H.bHelpOpen);
				EXPECT_EQ(Text(H.RenameBuffer), "AB");
			}},
		{"rename: arrow changes no room", Renaming, EKeys::Left, NoAction},
		{"hunt: feed key", Hunting, EKeys::F, NoAction},
		{"hunt: petting", Hunting, EKeys::SpaceBar, NoAction},
		{"hunt: room key", Hunting, EKeys::Right, NoAction},
		{"hunt: Escape does not open settings", Hunting, EKeys::Escape,
			[](const AFuzzleHUD& H) { EXPECT_FALSE(H.bSettingsOpen); }},
		{"hunt with settings: Escape closes settings",
			[&](AFuzzleHUD& H) {
				Hunting(H);
				H.bSettingsOpen = true;
				// Closing settings from any route has to drop the slider drag, or a later pointer
				// move could still change a volume.
				H.SliderDrag = 1;
			},
			EKeys::Escape,
			[](const AFuzzleHUD& H) {
				EXPECT_FALSE(H.bSettingsOpen);
				EXPECT_EQ(H.SliderDrag, 0);
				EXPECT_TRUE(H.bHuntActive);
			}},
		{"hunt: O opens settings", Hunting, EKeys::O, [](const AFuzzleHUD& H) { EXPECT_TRUE(H.bSettingsOpen); }},
		{"help: Escape closes help", [](AFuzzleHUD& H) { H.bHelpOpen = true; }, EKeys::Escape,
			[](const AFuzzleHUD& H) {
				EXPECT_FALSE(H.bHelpOpen);
				EXPECT_FALSE(H.bSettingsOpen);
			}},
		{"help: Slash closes help", [](AFuzzleHUD& H) { H.bHelpOpen = true; }, EKeys::Slash,
			[](const AFuzzleHUD& H) { EXPECT_FALSE(H.bHelpOpen); }},
		{"help: feed key does nothing", [](AFuzzleHUD& H) { H.bHelpOpen = true; }, EKeys::One,
			[&](const AFuzzleHUD& H) {
				NoAction(H);
				EXPECT_TRUE(H.bHelpOpen);
			}},
		{"help: O swaps to settings", [](AFuzzleHUD& H) { H.bHelpOpen = true; }, EKeys::O,
			[](const AFuzzleHUD& H) {
				// Help and settings replace each other, so the two overlays are not open together.
				EXPECT_TRUE(H.bSettingsOpen);
				EXPECT_FALSE(H.bHelpOpen);
			}},
		{"settings: F1 swaps to help and ends the drag",
			[](AFuzzleHUD& H) {
				H.bSettingsOpen = true;
				H.SliderDrag = 2;
			},
			EKeys::F1,
			[](const AFuzzleHUD& H) {
				EXPECT_TRUE(H.bHelpOpen);
				EXPECT_FALSE(H.bSettingsOpen);
				EXPECT_EQ(H.SliderDrag, 0);
			}},
		{"settings: Escape closes and ends the drag",
			[](AFuzzleHUD& H) {
				H.bSettingsOpen = true;
				H.SliderDrag = 2;
			},
			EKeys::Escape,
			[](const AFuzzleHUD& H) {
				EXPECT_FALSE(H.bSettingsOpen);
				EXPECT_EQ(H.SliderDrag, 0);
			}},
		{"settings: room key does nothing", [](AFuzzleHUD& H) { H.bSettingsOpen = true; }, EKeys::D,
			[&](const AFuzzleHUD& H) {
				NoAction(H);
				EXPECT_TRUE(H.bSettingsOpen);
			}},
		{"play: Escape opens settings", nullptr, EKeys::Escape,
			[](const AFuzzleHUD& H) { EXPECT_TRUE(H.bSettingsOpen); }},
		{"play: F1 opens help", nullptr, EKeys::F1, [](const AFuzzleHUD& H) { EXPECT_TRUE(H.bHelpOpen); }},
		{"play: space pets", nullptr, EKeys::SpaceBar, [](const AFuzzleHUD& H) { EXPECT_EQ(H.Silver, 52); }},
		{"play: A goes a room left", nullptr, EKeys::A,
			[](const AFuzzleHUD& H) {
				EXPECT_EQ(H.TargetRoom, EFuzzleRoom::Garden);
				// The room change begins as a fade, so the test reads TargetRoom and the running
				// timer.
				EXPECT_GT(H.RoomFadeTimer, 0.f);
			}},
		{"play: Right goes a room right", nullptr, EKeys::Right,
			[](const AFuzzleHUD& H) { EXPECT_EQ(H.TargetRoom, EFuzzleRoom::Kitchen); }},
		{"play: keypad digit gives no command", nullptr, EKeys::NumPadOne, NoAction},
		{"menu with settings: O closes",
			[](AFuzzleHUD& H) {
				H.Screen = EFuzzleScreen::MainMenu;
				H.bSettingsOpen = true;
				H.SliderDrag = 1;
			},
			EKeys::O,
			[](const AFuzzleHUD& H) {
				EXPECT_FALSE(H.bSettingsOpen);
				EXPECT_EQ(H.SliderDrag, 0);
			}},
		{"menu with settings: other keys do nothing",
			[](AFuzzleHUD& H) {
				H.Screen = EFuzzleScreen::MainMenu;
				H.bSettingsOpen = true;
			},
			EKeys::F1,
			[](const AFuzzleHUD& H) {
				// Unlike on the play screen, F1 does not swap settings for help here.
				EXPECT_TRUE(H.bSettingsOpen);
				EXPECT_FALSE(H.bHelpOpen);
			}},
		{"menu: no play-screen commands", [](AFuzzleHUD& H) { H.Screen = EFuzzleScreen::FuzzleSlots; }, EKeys::F,
			[&](const AFuzzleHUD& H) {
				NoAction(H);
				EXPECT_FALSE(H.bHelpOpen);
			}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		FHudHarness H;
		H.HUD.Screen = EFuzzleScreen::Playing;
		H.HUD.AutosaveTimer = 1000.f;
		// A std::function built from nullptr is empty, and calling it would throw. Setup runs
		// after the defaults above so that the menu rows can override Screen.
		if (C.Setup)
		{
			C.Setup(H.HUD);
		}
		H.PressKey(C.Key);
		C.Check(H.HUD);
	}
}

TEST_F(InputTest, KeyToChar)
{
	// 0 means the key types nothing. Letters come out in upper case, and the keypad gives the same
	// characters as the main keys. The made-up names "a" and "AB" show that a name must be one of
	// the accepted keys, not merely short or made of letters.
	struct FCase
	{
		FKey Key;
		TCHAR Char;
	} Cases[] = {
		{EKeys::A, u'A'}, {EKeys::Z, u'Z'}, {EKeys::Q, u'Q'}, {EKeys::Zero, u'0'}, {EKeys::Nine, u'9'},
		{EKeys::NumPadZero, u'0'}, {EKeys::NumPadFive, u'5'}, {EKeys::NumPadNine, u'9'}, {EKeys::SpaceBar, u' '},
		{EKeys::Hyphen, u'-'}, {EKeys::Subtract, u'-'}, {EKeys::Period, u'.'}, {EKeys::Decimal, u'.'},
		{EKeys::Apostrophe, u'\''}, {EKeys::Tab, 0}, {EKeys::Enter, 0}, {EKeys::BackSpace, 0},
		{EKeys::LeftMouseButton, 0}, {EKeys::RightMouseButton, 0}, {EKeys::F1, 0}, {EKeys::Slash, 0},
		{EKeys::Comma, 0}, {EKeys::Add, 0}, {FKey(), 0}, {FKey::Named("a"), 0}, {FKey::Named("AB"), 0},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Key.GetName());
		EXPECT_EQ(KeyToChar(C.Key), C.Char);
	}
}

TEST_F(InputTest, HeldKeysTypeANameOnTheSelectionScreen)
{
	HUD.Screen = EFuzzleScreen::FuzzleSelect;
	// A name cannot begin with a space, and Backspace on an empty name is harmless.
	Harness.RepeatKey(EKeys::SpaceBar);
	EXPECT_EQ(Text(HUD.TypedName), "");
	Harness.RepeatKey(EKeys::BackSpace);
	EXPECT_EQ(Text(HUD.TypedName), "");
	// Fifteen keys against a limit of 12: two Bs, the space and nine more Bs fit, and the last
	// three are dropped.
	for (int32 I = 0; I < 15; ++I)
	{
		Harness.RepeatKey(I == 2 ? EKeys::SpaceBar : EKeys::B);
	}
	EXPECT_EQ(Text(HUD.TypedName), "BB BBBBBBBBB");
	Harness.RepeatKey(EKeys::Tab);
	EXPECT_EQ(HUD.TypedName.Len(), 12);
	// One Backspace more than there are characters, so the last one meets an empty name.
	for (int32 I = 0; I < 13; ++I)
	{
		Harness.RepeatKey(EKeys::BackSpace);
	}
	EXPECT_EQ(Text(HUD.TypedName), "");

	// Typing needs both the selection screen and closed settings; each condition is broken in
	// turn.
	HUD.bSettingsOpen = true;
	Harness.RepeatKey(EKeys::C);
	EXPECT_EQ(Text(HUD.TypedName), "");
	HUD.bSettingsOpen = false;
	HUD.Screen = EFuzzleScreen::MainMenu;
	Harness.RepeatKey(EKeys::C);
	EXPECT_EQ(Text(HUD.TypedName), "");
}

TEST_F(InputTest, OnlyTypingRepeats)
{
	Play();
	// These keys would feed, change room and open settings if pressed, but a repeat does none of
	// that.
	Harness.RepeatKey(EKeys::F);
	Harness.RepeatKey(EKeys::Left);
	Harness.RepeatKey(EKeys::Escape);
	EXPECT_EQ(HUD.FlashAction, -1);
	EXPECT_EQ(HUD.RoomFadeTimer, 0.f);
	EXPECT_FALSE(HUD.bSettingsOpen);

	HUD.bRenaming = true;
	HUD.RenameBuffer = u"AB";
	// "AB" grows to "AB.", two Backspaces leave "A", and C makes "AC".
	Harness.RepeatKey(EKeys::Decimal);
	Harness.RepeatKey(EKeys::BackSpace);
	Harness.RepeatKey(EKeys::BackSpace);
	Harness.RepeatKey(EKeys::C);
	EXPECT_EQ(Text(HUD.RenameBuffer), "AC");
	// Enter and Escape commit or cancel only when pressed, never on repeat.
	Harness.RepeatKey(EKeys::Enter);
	Harness.RepeatKey(EKeys::Escape);
	EXPECT_TRUE(HUD.bRenaming);
	EXPECT_EQ(Text(HUD.RenameBuffer), "AC");
}
