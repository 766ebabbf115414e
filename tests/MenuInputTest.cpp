// Menu input: the key groups on the title, in both dialogs, on the slots screen and on the
// selection screen (where letters are typing), the grid moves at each canvas shape, the
// name's rules, and presses on the rectangles of the last drawn frame.
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class MenuInputTest : public MenuTest
{
protected:
	void OpenSelection(EFuzzleScreen BackTo = EFuzzleScreen::MainMenu)
	{
		HUD.OpenFuzzleSelect(0, 0, false, BackTo);
	}
	void Keys(std::initializer_list<FKey> Pressed)
	{
		for (const FKey& Key : Pressed)
		{
			HUD.OnMenuKey(Key);
		}
	}
	static FVector2D Centre(const FFuzzleRect& R) { return FVector2D(R.X + R.W / 2.f, R.Y + R.H / 2.f); }
	void ClickCentre(const FFuzzleRect& R)
	{
		ASSERT_FALSE(R.IsEmpty());
		HUD.OnMenuClick(R.X + R.W / 2.f, R.Y + R.H / 2.f);
	}
};
}

TEST_F(MenuInputTest, TitleMovesWrapAround)
{
	struct FCase
	{
		int32 From;
		FKey Key;
		int32 To;
	} Cases[] = {
		{0, EKeys::Up, 3},
		{3, EKeys::Tab, 0},
		{3, EKeys::Down, 0},
		{1, EKeys::Down, 2},
		{2, EKeys::W, 1},
		{0, EKeys::S, 1},
		{0, EKeys::Gamepad_DPad_Up, 3},
		{2, EKeys::Gamepad_DPad_Down, 3},
		// Left, right, back, release and other keys do nothing here.
		{1, EKeys::Left, 1},
		{1, EKeys::D, 1},
		{1, EKeys::Escape, 1},
		{1, EKeys::BackSpace, 1},
		{1, EKeys::Gamepad_FaceButton_Right, 1},
		{1, EKeys::X, 1},
		{1, EKeys::F, 1},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Key.GetName());
		HUD.MenuIndex = C.From;
		HUD.OnMenuKey(C.Key);
		EXPECT_EQ(HUD.MenuIndex, C.To);
		EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
		EXPECT_FALSE(HUD.bSettingsOpen);
	}
}

TEST_F(MenuInputTest, TitleConfirmKeysPerformTheHighlightedButton)
{
	for (const FKey& Key : {EKeys::Enter, EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom})
	{
		SCOPED_TRACE(Key.GetName());
		HUD.Screen = EFuzzleScreen::MainMenu;
		HUD.bHasGame = false;
		HUD.MenuIndex = 0;
		HUD.OnMenuKey(Key);
		EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);

		HUD.Screen = EFuzzleScreen::MainMenu;
		HUD.MenuIndex = 2;
		HUD.bSettingsOpen = false;
		HUD.OnMenuKey(Key);
		EXPECT_TRUE(HUD.bSettingsOpen);
	}
	// O opens the settings from any highlight.
	HUD.bSettingsOpen = false;
	HUD.bHelpOpen = true;
	HUD.MenuIndex = 3;
	HUD.OnMenuKey(EKeys::O);
	EXPECT_TRUE(HUD.bSettingsOpen);
	EXPECT_FALSE(HUD.bHelpOpen);
	EXPECT_EQ(HUD.MenuIndex, 3);
}

TEST_F(MenuInputTest, NewGameDialog)
{
	FillSlot(0, u"Cat", u"TOM");
	HUD.OnMainMenuItem(1);
	ASSERT_TRUE(HUD.bConfirmNewGame);
	ASSERT_EQ(HUD.DialogChoice, 1);

	// CANCEL is highlighted: an immediate confirm only closes the dialog.
	HUD.OnMenuKey(EKeys::Enter);
	EXPECT_FALSE(HUD.bConfirmNewGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_EQ(HUD.CountFilledSlots(), 1);

	// Every direction toggles the choice, the letter directions too; the title highlight stays.
	HUD.OnMainMenuItem(1);
	HUD.MenuIndex = 1;
	for (const FKey& Key : {EKeys::Up, EKeys::Down, EKeys::Left, EKeys::Right, EKeys::Tab, EKeys::W, EKeys::A,
			 EKeys::S, EKeys::D, EKeys::Gamepad_DPad_Left, EKeys::Gamepad_DPad_Right})
	{
		SCOPED_TRACE(Key.GetName());
		const int32 Before = HUD.DialogChoice;
		HUD.OnMenuKey(Key);
		EXPECT_EQ(HUD.DialogChoice, 1 - Before);
		EXPECT_TRUE(HUD.bConfirmNewGame);
		EXPECT_EQ(HUD.MenuIndex, 1);
	}
	// O and the release keys do nothing while it is open.
	Keys({EKeys::O, EKeys::X, EKeys::Delete});
	EXPECT_TRUE(HUD.bConfirmNewGame);
	EXPECT_FALSE(HUD.bSettingsOpen);

	for (const FKey& Key : {EKeys::Escape, EKeys::BackSpace, EKeys::Gamepad_FaceButton_Right})
	{
		SCOPED_TRACE(Key.GetName());
		HUD.bConfirmNewGame = true;
		HUD.OnMenuKey(Key);
		EXPECT_FALSE(HUD.bConfirmNewGame);
		EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	}

	// START OVER by the keys.
	HUD.OnMainMenuItem(1);
	Keys({EKeys::Left, EKeys::Enter});
	EXPECT_FALSE(HUD.bConfirmNewGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_TRUE(HUD.bNewGame);
	EXPECT_EQ(HUD.CountFilledSlots(), 1); // not before ADOPT!
}

TEST_F(MenuInputTest, NewGameDialogByPointer)
{
	FillSlot(0, u"Cat", u"TOM");
	HUD.OnMainMenuItem(1);
	DrawFrame(1280, 720);
	ASSERT_FALSE(HUD.DialogConfirmRect.IsEmpty());

	// Outside both buttons, on the panel or on the title buttons under it: it stays open.
	ASSERT_EQ(HUD.MainMenuButtons.Num(), 4);
	HUD.OnMenuClick(640.f, 360.f);
	HUD.OnMenuClick(HUD.MainMenuButtons[3].X + 3.f, HUD.MainMenuButtons[3].Y + 3.f);
	HUD.OnMenuClick(5.f, 5.f);
	EXPECT_TRUE(HUD.bConfirmNewGame);
	EXPECT_FALSE(Harness.World.bQuitRequested);

	ClickCentre(HUD.DialogCancelRect);
	EXPECT_FALSE(HUD.bConfirmNewGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);

	HUD.OnMainMenuItem(1);
	DrawFrame(1280, 720);
	ClickCentre(HUD.DialogConfirmRect);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_TRUE(HUD.bNewGame);
}

TEST_F(MenuInputTest, TitleClicks)
{
	DrawFrame(1280, 720);
	ASSERT_EQ(HUD.MainMenuButtons.Num(), 4);
	HUD.OnMenuClick(5.f, 5.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	ClickCentre(HUD.MainMenuButtons[2]);
	EXPECT_EQ(HUD.MenuIndex, 2);
	EXPECT_TRUE(HUD.bSettingsOpen);

	HUD.bSettingsOpen = false;
	ClickCentre(HUD.MainMenuButtons[0]);
	EXPECT_EQ(HUD.MenuIndex, 0);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
}

TEST_F(MenuInputTest, SlotsKeys)
{
	FillSlot(1, u"Dog", u"REX");
	HUD.ActiveSlot = 1;
	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	struct FCase
	{
		int32 From;
		FKey Key;
		int32 To;
	} Moves[] = {
		{0, EKeys::Left, 2},
		{0, EKeys::Up, 2},
		{2, EKeys::Right, 0},
		{1, EKeys::Down, 2},
		{2, EKeys::Tab, 0},
		{0, EKeys::A, 2},
		{0, EKeys::D, 1},
		{1, EKeys::Gamepad_DPad_Left, 0},
	};
	for (const FCase& C : Moves)
	{
		SCOPED_TRACE(C.Key.GetName());
		HUD.SelectedSlot = C.From;
		HUD.OnMenuKey(C.Key);
		EXPECT_EQ(HUD.SelectedSlot, C.To);
		EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	}

	// Release on an empty slot: nothing.
	for (const FKey& Key : {EKeys::Delete, EKeys::X, EKeys::Gamepad_FaceButton_Left})
	{
		SCOPED_TRACE(Key.GetName());
		HUD.SelectedSlot = 0;
		HUD.OnMenuKey(Key);
		EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	}

	// X on the filled slot opens the dialog on KEEP; confirming keeps the pet.
	HUD.SelectedSlot = 1;
	HUD.DialogChoice = 0;
	HUD.OnMenuKey(EKeys::X);
	EXPECT_EQ(HUD.PendingReleaseSlot, 1);
	EXPECT_EQ(HUD.DialogChoice, 1);
	HUD.OnMenuKey(EKeys::Enter);
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	EXPECT_FALSE(HUD.Slots[1].IsEmpty());

	// Back closes the dialog, and only the dialog.
	HUD.OnMenuKey(EKeys::Delete);
	HUD.OnMenuKey(EKeys::Escape);
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
	EXPECT_EQ(HUD.SelectedSlot, 1);

	// Right, then confirm: released.
	Keys({EKeys::X, EKeys::Right, EKeys::SpaceBar});
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	EXPECT_TRUE(HUD.Slots[1].IsEmpty());
	EXPECT_FALSE(HUD.bHasGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);

	// Back leaves for the title without touching its highlight.
	HUD.MenuIndex = 2;
	HUD.OnMenuKey(EKeys::Gamepad_FaceButton_Right);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_EQ(HUD.MenuIndex, 2);
}

TEST_F(MenuInputTest, SlotsConfirmChoosesTheSelectedSlot)
{
	FillSlot(0, u"Dog", u"REX");
	HUD.ActiveSlot = 0;
	HUD.Kind = 2;
	HUD.Silver = 300;
	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	HUD.SelectedSlot = 2;
	HUD.OnMenuKey(EKeys::Gamepad_FaceButton_Bottom);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_EQ(HUD.TargetSlot, 2);
	EXPECT_EQ(HUD.AdoptCost, 250);

	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	HUD.SelectedSlot = 0;
	HUD.OnMenuKey(EKeys::Enter);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
}

TEST_F(MenuInputTest, SlotsClicks)
{
	FillSlot(0, u"Dog", u"REX");
	HUD.ActiveSlot = 0;
	HUD.Kind = 2;
	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	DrawFrame(1280, 720);

	// The RELEASE link lies inside its card and wins over it.
	ASSERT_EQ(HUD.SlotCards.Num(), 3);
	ASSERT_EQ(HUD.ReleaseButtons.Num(), 3);
	const FFuzzleRect Release = HUD.ReleaseButtons[0];
	ASSERT_TRUE(HUD.SlotCards[0].Contains(Release.X + 1.f, Release.Y + 1.f));
	HUD.SelectedSlot = 2;
	ClickCentre(Release);
	EXPECT_EQ(HUD.PendingReleaseSlot, 0);
	EXPECT_EQ(HUD.SelectedSlot, 0);
	EXPECT_EQ(HUD.DialogChoice, 1);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);

	// With the dialog open, cards and BACK do not answer; KEEP closes it.
	DrawFrame(1280, 720);
	HUD.OnMenuClick(HUD.BackButtonRect.X + 2.f, HUD.BackButtonRect.Y + 2.f);
	HUD.OnMenuClick(HUD.SlotCards[2].X + 2.f, HUD.SlotCards[2].Y + 2.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
	EXPECT_EQ(HUD.PendingReleaseSlot, 0);
	ClickCentre(HUD.DialogCancelRect);
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	EXPECT_FALSE(HUD.Slots[0].IsEmpty());

	// The RELEASE button of the dialog releases.
	ClickCentre(Release);
	DrawFrame(1280, 720);
	ClickCentre(HUD.DialogConfirmRect);
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);
	EXPECT_TRUE(HUD.Slots[0].IsEmpty());

	// An empty card opens a free adoption; BACK goes to the title.
	DrawFrame(1280, 720);
	EXPECT_TRUE(HUD.ReleaseButtons[0].IsEmpty());
	ClickCentre(HUD.SlotCards[1]);
	EXPECT_EQ(HUD.SelectedSlot, 1);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_EQ(HUD.TargetSlot, 1);
	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	DrawFrame(1280, 720);
	ClickCentre(HUD.BackButtonRect);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
}

TEST_F(MenuInputTest, SelectionTyping)
{
	struct FCase
	{
		const char* Name;
		std::vector<FKey> Keys;
		const TCHAR* Typed;
	} Cases[] = {
		{"direction and menu letters are typing", {EKeys::W, EKeys::A, EKeys::S, EKeys::D, EKeys::X, EKeys::O},
			u"WASDXO"},
		{"digits of both rows", {EKeys::NumPadOne, EKeys::Two, EKeys::NumPadZero}, u"120"},
		{"punctuation", {EKeys::Hyphen, EKeys::Subtract, EKeys::Period, EKeys::Decimal, EKeys::Apostrophe}, u"--..'"},
		{"no leading space", {EKeys::SpaceBar, EKeys::SpaceBar, EKeys::B}, u"B"},
		{"spaces after the first character", {EKeys::A, EKeys::SpaceBar, EKeys::SpaceBar, EKeys::B}, u"A  B"},
		{"backspace", {EKeys::A, EKeys::B, EKeys::BackSpace, EKeys::C}, u"AC"},
		{"backspace on empty", {EKeys::BackSpace, EKeys::BackSpace}, u""},
		{"twelve at most",
			{EKeys::A, EKeys::B, EKeys::C, EKeys::D, EKeys::E, EKeys::F, EKeys::G, EKeys::H, EKeys::I, EKeys::J,
				EKeys::K, EKeys::L, EKeys::M, EKeys::N},
			u"ABCDEFGHIJKL"},
		{"not typing", {EKeys::Tab, EKeys::Left, EKeys::Delete, EKeys::F1, EKeys::Gamepad_FaceButton_Left}, u""},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		OpenSelection(EFuzzleScreen::FuzzleSlots);
		HUD.SelectKind = 3;
		for (const FKey& Key : C.Keys)
		{
			HUD.OnMenuKey(Key);
		}
		EXPECT_TRUE(HUD.TypedName.Equals(C.Typed)) << HUD.TypedName.ToUtf8();
		// Typing never moves, adopts or goes back.
		EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
		if (std::string(C.Name) != "not typing")
		{
			EXPECT_EQ(HUD.SelectKind, 3);
		}
	}
}

TEST_F(MenuInputTest, NameEntryReportsWhatItTakes)
{
	OpenSelection();
	EXPECT_TRUE(HUD.HandleNameEntryKey(EKeys::BackSpace)); // even on an empty name
	EXPECT_TRUE(HUD.HandleNameEntryKey(EKeys::SpaceBar));  // swallowed
	EXPECT_TRUE(HUD.TypedName.IsEmpty());
	EXPECT_TRUE(HUD.HandleNameEntryKey(EKeys::Q));
	EXPECT_FALSE(HUD.HandleNameEntryKey(EKeys::Enter));
	EXPECT_FALSE(HUD.HandleNameEntryKey(EKeys::Escape));
	EXPECT_FALSE(HUD.HandleNameEntryKey(EKeys::Up));
	EXPECT_FALSE(HUD.HandleNameEntryKey(EKeys::Gamepad_FaceButton_Bottom));
	EXPECT_TRUE(HUD.TypedName.Equals(u"Q"));
}

TEST_F(MenuInputTest, SelectionGridMoves)
{
	struct FCase
	{
		int32 W, H;
		int32 From;
		FKey Key;
		int32 To;
	} Cases[] = {
		{1280, 720, 0, EKeys::Down, 6},
		{1000, 700, 0, EKeys::Down, 4},
		{1000, 700, 5, EKeys::Up, 1},
		{720, 1280, 2, EKeys::Up, 0},
		{720, 1280, 4, EKeys::Down, 6},
		{720, 1280, 0, EKeys::Gamepad_DPad_Down, 3},
		// One row: up and down jump to the ends.
		{1280, 720, 3, EKeys::Up, 0},
		{1280, 720, 3, EKeys::Down, 6},
		{1100, 720, 3, EKeys::Down, 6},
		// From 0 a row of seven goes to its end, a row of four to the card below.
		{1100, 720, 0, EKeys::Down, 6},
		{1099, 720, 3, EKeys::Down, 6},
		{1099, 720, 0, EKeys::Down, 4},
		// Sideways wraps over all seven.
		{1280, 720, 0, EKeys::Left, 6},
		{1280, 720, 6, EKeys::Right, 0},
		{1280, 720, 6, EKeys::Tab, 0},
		{720, 1280, 0, EKeys::Gamepad_DPad_Left, 6},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.W << " x " << C.H << " " << C.Key.GetName() << " from " << C.From);
		OpenSelection();
		// The grid of the last drawn frame.
		DrawFrame(C.W, C.H);
		HUD.SelectKind = C.From;
		HUD.OnMenuKey(C.Key);
		EXPECT_EQ(HUD.SelectKind, C.To);
		EXPECT_TRUE(HUD.TypedName.IsEmpty());
	}
}

TEST_F(MenuInputTest, SelectionConfirmAndBack)
{
	OpenSelection(EFuzzleScreen::FuzzleSlots);
	HUD.OnMenuKey(EKeys::Escape);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);

	OpenSelection(EFuzzleScreen::MainMenu);
	HUD.OnMenuKey(EKeys::Gamepad_FaceButton_Right);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);

	// BackSpace is typing there, so it never goes back.
	OpenSelection(EFuzzleScreen::MainMenu);
	HUD.OnMenuKey(EKeys::BackSpace);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);

	// SpaceBar on an empty name adopts nothing; Enter adopts the highlighted kind.
	Keys({EKeys::Right, EKeys::Right, EKeys::SpaceBar});
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	Keys({EKeys::Enter});
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_EQ(HUD.Kind, 2);
}

TEST_F(MenuInputTest, SelectionClicks)
{
	OpenSelection();
	DrawFrame(1280, 720);

	// A card only highlights.
	ASSERT_EQ(HUD.KindCards.Num(), 7);
	ClickCentre(HUD.KindCards[4]);
	EXPECT_EQ(HUD.SelectKind, 4);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);

	// The name box takes the press and goes no further, even over a button.
	HUD.AdoptButtonRect = HUD.NameFieldRect;
	ClickCentre(HUD.NameFieldRect);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_EQ(HUD.SelectKind, 4);

	DrawFrame(1280, 720);
	HUD.OnMenuClick(2.f, 2.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	ClickCentre(HUD.BackButtonRect);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);

	OpenSelection();
	HUD.SelectKind = 4;
	DrawFrame(1280, 720);
	ClickCentre(HUD.AdoptButtonRect);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_EQ(HUD.Kind, 4);
}

TEST_F(MenuInputTest, UndrawnRectanglesNeverAnswer)
{
	// Nothing drawn yet: every stored rectangle is zero.
	HUD.OnMenuClick(0.f, 0.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	HUD.OnMenuClick(0.f, 0.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
	HUD.Screen = EFuzzleScreen::FuzzleSelect;
	HUD.OnMenuClick(0.f, 0.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
}

TEST_F(MenuInputTest, EveryMenuKeyClearsTouchInput)
{
	FillSlot(0, u"Cat", u"TOM");
	const EFuzzleScreen Screens[] = {EFuzzleScreen::MainMenu, EFuzzleScreen::FuzzleSelect, EFuzzleScreen::FuzzleSlots,
		EFuzzleScreen::Playing};
	for (const EFuzzleScreen Screen : Screens)
	{
		for (const FKey& Key : {EKeys::F5, EKeys::B, EKeys::Up})
		{
			SCOPED_TRACE(testing::Message() << "screen " << int(Screen) << " " << Key.GetName());
			HUD.Screen = Screen;
			HUD.bTouchInput = true;
			HUD.OnMenuKey(Key);
			EXPECT_FALSE(HUD.bTouchInput);
		}
	}
}

TEST_F(MenuInputTest, KeysReachTheMenusThroughTheController)
{
	// The real key path: the controller, the HUD's key routing, then the menus.
	OpenSelection();
	Harness.PressKey(EKeys::NumPadOne);
	Harness.PressKey(EKeys::W);
	Harness.RepeatKey(EKeys::W);
	EXPECT_TRUE(HUD.TypedName.Equals(u"1WW"));
	Harness.PressKey(EKeys::Escape);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	Harness.PressKey(EKeys::Down);
	EXPECT_EQ(HUD.MenuIndex, 1);
}
