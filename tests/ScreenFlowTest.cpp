// The screen flow and the pet slots: the first pet and the price of the next, starting
// over, switching and releasing slots, entering play with or without the away catch-up,
// going back to the title, EXIT, and the slot summary the slots screen shows. The last
// test plays the whole flow through the real input and frame, headless.
#include "MenuTestSupport.h"

#include "engine/FileHelper.h"
#include "game/FuzzleColors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// The Unix second the expected times count from: a ts of 1700000100 means the test clock has moved
// 100 seconds since the test began.
constexpr double StartTime = 1.7e9;

// Most tests here call the HUD's handlers directly and then check three places that must agree:
// the live fields, the records in Slots and the text of the save file.
class ScreenFlowTest : public MenuTest
{
protected:
	ScreenFlowTest()
	{
		// Atlases of every kind loaded, so dropping them shows.
		HUD.FuzzleAtlases.SetNum(7);
		for (int32 I = 0; I < 7; ++I)
		{
			HUD.FuzzleAtlases[I] = MakeTestTexture(GetFuzzleKind(I).Id);
		}
	}

	// PLAY (or an empty slot) through to ADOPT! with a typed name.
	void AdoptFromSelection(int32 KindIndex, const TCHAR* Name)
	{
		// A failed ASSERT returns from this helper only. The calling test runs on, so expectations
		// after a failed adoption can fail as a consequence.
		ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
		// The name has to be set after the selection has opened, because opening it empties
		// TypedName.
		HUD.TypedName = Name;
		HUD.Adopt(KindIndex);
		ASSERT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	}

	// Reads the file back from disk, so it shows what was really written and not what the HUD
	// holds. The load result is not checked: Text starts empty, and without a file the Contains
	// expectations fail.
	FString SavedText() const
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, AFuzzleHUD::GetSaveFilePath());
		return Text;
	}

	// FindRef returns a default value for a missing key, so an absent field compares as an empty
	// string.
	static FString Value(const FFuzzleRecord& Record, const TCHAR* Key) { return Record.FindRef(Key); }
};
}

TEST_F(ScreenFlowTest, FirstPetIsFreeAndWelcomedHome)
{
	// Item 0 is PLAY. With no pet in any slot it skips the slots screen and opens the selection
	// for slot 0.
	HUD.OnMainMenuItem(0);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_EQ(HUD.TargetSlot, 0);
	EXPECT_EQ(HUD.AdoptCost, 0);
	EXPECT_FALSE(HUD.bNewGame);
	EXPECT_EQ(HUD.ReturnScreen, EFuzzleScreen::MainMenu);

	HUD.TypedName = u"mo-chi  "; // cleaned on adoption
	// Kind 3 is the dragon. Its id, bed, toy and atlas are all checked below, so a wrong index
	// would show in several places.
	HUD.Adopt(3);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_TRUE(HUD.bHasGame);
	EXPECT_EQ(HUD.ActiveSlot, 0);
	EXPECT_EQ(HUD.Kind, 3);
	EXPECT_TRUE(HUD.FuzzleName.Equals(u"MO-CHI"));
	EXPECT_TRUE(HUD.TypedName.IsEmpty());
	// A free adoption leaves the starting silver as it was.
	EXPECT_EQ(HUD.Silver, 50);
	EXPECT_TRUE(Value(HUD.Slots[0], u"pet").Equals(u"Dragon"));
	EXPECT_TRUE(Value(HUD.Slots[0], u"name").Equals(u"MO-CHI"));
	EXPECT_TRUE(HUD.Slots[1].IsEmpty());
	EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME HOME, MO-CHI! TAP THEM TO PET OR USE THE ACTIONS BELOW"));
	ExpectColor(HUD.StatusColor, UiGold);
	EXPECT_FLOAT_EQ(HUD.StatusTimer, 3.2f);
	EXPECT_TRUE(HUD.BubbleText.Equals(u"GRR!"));
	EXPECT_FLOAT_EQ(HUD.BubbleTimer, 2.4f);
	EXPECT_EQ(CountParticles(HUD, ParticleHeart), 6);
	// The bed and toy must be looked up again for the adopted kind; a dragon gets the Cave, while
	// the dog in the switching test gets the Basket.
	EXPECT_EQ(HUD.ItemBed, AFuzzleHUD::FindItemIndex(u"Cave"));
	EXPECT_EQ(HUD.ItemToy, AFuzzleHUD::FindItemIndex(u"BlueYarn"));
	EXPECT_FLOAT_EQ(HUD.AutosaveTimer, 3.f);
	EXPECT_DOUBLE_EQ(HUD.LastTickUnixTime, StartTime);
	// Seven atlases were loaded by the fixture. After adoption only the one of the live kind may
	// remain, so exactly index 3 is not null.
	for (int32 I = 0; I < 7; ++I)
	{
		EXPECT_EQ(HUD.FuzzleAtlases[I] != nullptr, I == 3) << "atlas " << I;
	}
	// The leading semicolon ties the match to the start of a key, and the two fields in one string
	// also fix their order in the file.
	EXPECT_TRUE(SavedText().Contains(u";s0.game=1;s0.pet=Dragon;"));
	EXPECT_TRUE(SavedText().Contains(u";s0.name=MO-CHI;"));
}

TEST_F(ScreenFlowTest, EmptyOrUnusableNameAdoptsUnderTheKindsDefault)
{
	// Nothing typed, only blanks, and only characters that cleaning drops: all three leave an
	// empty name, which the kind's default replaces.
	for (const TCHAR* Typed : {u"", u"   ", u"@#$%"})
	{
		SCOPED_TRACE(FString(Typed).ToUtf8());
		// Each pass needs a fresh start. With the pet of the previous pass still there, PLAY would
		// open the slots screen and the helper's first check would fail.
		HUD.bHasGame = false;
		HUD.Slots[0].Empty();
		HUD.OnMainMenuItem(0);
		AdoptFromSelection(1, Typed);
		EXPECT_TRUE(HUD.FuzzleName.Equals(u"SNOWBALL"));
	}
}

TEST_F(ScreenFlowTest, SecondPetCosts250Silver)
{
	HUD.OnMainMenuItem(0);
	AdoptFromSelection(1, u"TOM");
	// These 100 seconds pass while playing, so leaving for the title stamps the pet with
	// 1700000100.
	Clock.Advance(100);
	HUD.GoToMainMenu();
	const FString FirstStamp = Value(HUD.Slots[0], u"ts");
	EXPECT_TRUE(FirstStamp.Equals(u"1700000100"));

	struct FCase
	{
		int32 Silver;
		bool bOpens;
	} Cases[] = {{249, false}, {250, true}};
	// The two cases sit on either side of the price: 249 is refused and 250 is just enough. The
	// refused case runs first because the other one fills slot 1.
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << C.Silver << " silver");
		HUD.Silver = C.Silver;
		HUD.OnMainMenuItem(0);
		ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
		EXPECT_EQ(HUD.SelectedSlot, 0); // the active slot
		// Cleared so that a message left from earlier cannot hide whether the refusal says
		// something.
		HUD.StatusText = FString();
		HUD.OnSlotChosen(1);
		if (!C.bOpens)
		{
			// Nothing happens and nothing is said.
			EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
			EXPECT_TRUE(HUD.StatusText.IsEmpty());
			EXPECT_EQ(HUD.Silver, C.Silver);
			// Put back by hand, since the refusal leaves the slots screen open for the next pass.
			HUD.Screen = EFuzzleScreen::MainMenu;
			continue;
		}
		ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
		EXPECT_EQ(HUD.AdoptCost, 250);
		EXPECT_EQ(HUD.TargetSlot, 1);
		EXPECT_EQ(HUD.ReturnScreen, EFuzzleScreen::FuzzleSlots);

		// Time spent on the menus. If adopting stamped the outgoing pet with the current time,
		// slot 0 would read 1700000600 instead of 1700000100.
		Clock.Advance(500);
		AdoptFromSelection(2, u"REX");
		// The silver is taken on adoption, not when the selection opens: 250 - 250 leaves 0.
		EXPECT_EQ(HUD.Silver, 0);
		EXPECT_EQ(HUD.ActiveSlot, 1);
		EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME HOME, REX! -250 SILVER"));
		// The first pet waited on the menus: its time did not move on.
		EXPECT_TRUE(Value(HUD.Slots[0], u"ts").Equals(FirstStamp));
		EXPECT_TRUE(Value(HUD.Slots[0], u"name").Equals(u"TOM"));
		EXPECT_TRUE(Value(HUD.Slots[1], u"pet").Equals(u"Dog"));
		EXPECT_EQ(HUD.CountFilledSlots(), 2);
	}
}

TEST_F(ScreenFlowTest, PriceIsCappedAtTheSilverLeft)
{
	FillSlot(0, u"Cat", u"TOM");
	HUD.Silver = 300;
	// Slot 2 is empty and slot 0 is filled, so this opens a paid adoption; the price of 250 is
	// fixed at this moment.
	HUD.OnSlotChosen(2);
	ASSERT_EQ(HUD.AdoptCost, 250);
	HUD.Silver = 120; // changed while the selection was open
	AdoptFromSelection(0, u"VIM");
	// The charge is the smaller of price and silver, here min(250, 120) = 120. The balance ends at
	// 0 and not at -130, and the message names the amount really paid.
	EXPECT_EQ(HUD.Silver, 0);
	EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME HOME, VIM! -120 SILVER"));
}

TEST_F(ScreenFlowTest, StartOverThenBackKeepsTheOldGame)
{
	HUD.OnMainMenuItem(0);
	AdoptFromSelection(1, u"TOM");
	HUD.GoToMainMenu();
	HUD.Silver = 300;
	HUD.Gold = 9;
	HUD.HuntBest = 7;
	// Taken after the coins and the record are changed, so the comparison at the end covers the
	// whole save and not just the fields checked one by one.
	const FString Before = HUD.BuildSaveText();

	// Item 1 is the new game. As a game exists, it only raises the confirmation and stays on the
	// title.
	HUD.OnMainMenuItem(1);
	EXPECT_TRUE(HUD.bConfirmNewGame);
	EXPECT_EQ(HUD.DialogChoice, 1);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	// Confirming opens the selection with bNewGame set but wipes nothing yet. The old game is
	// replaced only in Adopt, which is what makes going back harmless.
	HUD.StartOver();
	EXPECT_FALSE(HUD.bConfirmNewGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_TRUE(HUD.bNewGame);
	EXPECT_EQ(HUD.AdoptCost, 0);

	// Escape leaves for ReturnScreen, here the title, without adopting.
	HUD.OnMenuKey(EKeys::Escape);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_TRUE(HUD.BuildSaveText().Equals(Before));
	EXPECT_EQ(HUD.Silver, 300);
	EXPECT_EQ(HUD.HuntBest, 7);
}

TEST_F(ScreenFlowTest, StartOverThenAdoptReplacesEverything)
{
	FillSlot(0, u"Cat", u"TOM", 5);
	FillSlot(2, u"Dog", u"REX", 3);
	// The active slot is deliberately not 0, to show that a new game places its pet in slot 0
	// whichever slot was in use.
	HUD.ActiveSlot = 2;
	HUD.Silver = 900;
	HUD.Gold = 40;
	HUD.HuntBest = 12;

	HUD.OnMainMenuItem(1);
	HUD.StartOver();
	AdoptFromSelection(4, u"GOO");
	EXPECT_EQ(HUD.CountFilledSlots(), 1);
	EXPECT_EQ(HUD.ActiveSlot, 0);
	EXPECT_TRUE(Value(HUD.Slots[0], u"pet").Equals(u"Slime"));
	// Unlike a plain adoption, a new game resets the purse: 900 silver becomes 50 and 40 gold
	// becomes 5.
	EXPECT_EQ(HUD.Silver, 50);
	EXPECT_EQ(HUD.Gold, 5);
	EXPECT_EQ(HUD.HuntBest, 0);
	EXPECT_EQ(HUD.Level, 1);
	// The flag must be cleared once used, or a later adoption would wipe the slots again.
	EXPECT_FALSE(HUD.bNewGame);
	EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME HOME, GOO! TAP THEM TO PET OR USE THE ACTIONS BELOW"));
	EXPECT_TRUE(SavedText().Contains(u"silver=50;gold=5;"));
	EXPECT_TRUE(SavedText().Contains(u";huntbest=0;"));
}

TEST_F(ScreenFlowTest, NewGameWithoutAGameActsAsPlay)
{
	// Values other than the new-game 50 and 5, so a reset of the coins would be noticed.
	HUD.Silver = 120;
	HUD.Gold = 3;
	HUD.OnMainMenuItem(1);
	EXPECT_FALSE(HUD.bConfirmNewGame);
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	// With no game to lose there is no confirmation and no new-game flag, so the adoption keeps
	// the coins.
	EXPECT_FALSE(HUD.bNewGame);
	AdoptFromSelection(0, u"VIM");
	EXPECT_EQ(HUD.Silver, 120);
	EXPECT_EQ(HUD.Gold, 3);
}

TEST_F(ScreenFlowTest, ReleasingTheActivePetLoadsTheLowestFilledSlot)
{
	FillSlot(0, u"Dog", u"REX", 3);
	FillSlot(2, u"Slime", u"GOO", 6);
	// Slot 1 is filled last, so picking the lowest slot cannot be confused with picking the first
	// or last one filled.
	FillSlot(1, u"Cat", u"TOM", 2);
	// The live fields are set by hand to match slot 1's record, which makes it the pet being
	// played.
	HUD.ActiveSlot = 1;
	HUD.Kind = 1;
	HUD.FuzzleName = u"TOM";
	HUD.Screen = EFuzzleScreen::FuzzleSlots;

	// Releasing the active pet empties its record, then loads slot 0 into the live fields: kind 2,
	// REX, level 3. The screen stays on the slots and the result is saved at once.
	HUD.ReleaseSlot(1);
	EXPECT_TRUE(HUD.Slots[1].IsEmpty());
	EXPECT_EQ(HUD.ActiveSlot, 0);
	EXPECT_EQ(HUD.Kind, 2);
	EXPECT_TRUE(HUD.FuzzleName.Equals(u"REX"));
	EXPECT_EQ(HUD.Level, 3);
	EXPECT_TRUE(HUD.bHasGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
	EXPECT_TRUE(SavedText().Contains(u";s1.game=0;"));

	// Another slot: the live pet stays.
	HUD.Hunger = 33.f;
	// Hunger was changed only in the live field, so 33 survives only if releasing another slot
	// does not reload the active one.
	HUD.ReleaseSlot(2);
	EXPECT_TRUE(HUD.FuzzleName.Equals(u"REX"));
	EXPECT_FLOAT_EQ(HUD.Hunger, 33.f);
	EXPECT_EQ(HUD.CountFilledSlots(), 1);

	// Nothing to release: ignored, nothing written.
	std::filesystem::remove(SavedDir.File("FuzzleSave.txt"));
	// Slot 2 is already empty, and 3 and -1 lie outside 0..2. The save was deleted just before, so
	// any write would bring the file back.
	HUD.ReleaseSlot(2);
	HUD.ReleaseSlot(3);
	HUD.ReleaseSlot(-1);
	EXPECT_FALSE(std::filesystem::exists(SavedDir.File("FuzzleSave.txt")));
}

TEST_F(ScreenFlowTest, ReleasingTheLastPetLeavesNoGame)
{
	HUD.OnMainMenuItem(0);
	AdoptFromSelection(2, u"REX");
	// Moved away from the new-pet value of 78, so the check after the release proves a reset.
	HUD.Hunger = 20.f;
	HUD.Level = 1;
	HUD.GoToMainMenu();
	HUD.OnMainMenuItem(0);
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);

	// With no slot left to load, the live pet goes back to the new-pet values and bHasGame turns
	// false, but the slots screen stays open.
	HUD.ReleaseSlot(0);
	EXPECT_EQ(HUD.CountFilledSlots(), 0);
	EXPECT_FALSE(HUD.bHasGame);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
	EXPECT_FLOAT_EQ(HUD.Hunger, 78.f); // the new-pet values
	EXPECT_TRUE(SavedText().Contains(u"v=3;game=0;"));

	// PLAY now opens a free adoption; the coins stay.
	HUD.Silver = 77;
	// The price depends on whether a pet exists, not on earlier purchases, so the next adoption is
	// free again.
	HUD.OnMainMenuItem(0);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);
	EXPECT_EQ(HUD.AdoptCost, 0);
}

TEST_F(ScreenFlowTest, SwitchingStoresTheLivePetAndLoadsTheOther)
{
	FillSlot(0, u"Cat", u"TOM", 2);
	FillSlot(1, u"Dog", u"REX", 4);
	HUD.Slots[1].Add(u"hunger", u"40");
	// Ten seconds away is below the sixty that start a catch-up, so the hunger of 40 is loaded and
	// not reduced.
	HUD.Slots[1].Add(u"ts", FString::Printf(u"%.0f", StartTime - 10.0));
	HUD.ActiveSlot = 0;
	HUD.Kind = 1;
	HUD.FuzzleName = u"TOM";
	HUD.Hunger = 33.f;
	HUD.Fun = 12.f; // a key missing from slot 1's record keeps the new-pet value
	// On the slots screen the live pet is stored with this time rather than the current one:
	// 1700000000 - 500 gives the 1699999500 expected below.
	HUD.ActiveTimestamp = StartTime - 500.0;
	HUD.Screen = EFuzzleScreen::FuzzleSlots;

	// The order matters: the live pet must be written to slot 0 before slot 1 is loaded over the
	// same fields, or TOM's hunger of 33 would be lost.
	HUD.SwitchToSlot(1);
	EXPECT_EQ(HUD.ActiveSlot, 1);
	EXPECT_TRUE(Value(HUD.Slots[0], u"hunger").Equals(u"33.00"));
	EXPECT_TRUE(Value(HUD.Slots[0], u"ts").Equals(u"1699999500"));
	EXPECT_TRUE(HUD.FuzzleName.Equals(u"REX"));
	EXPECT_FLOAT_EQ(HUD.Hunger, 40.f);
	EXPECT_FLOAT_EQ(HUD.Fun, 75.f);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME BACK! REX MISSED YOU (LV.4)"));
	EXPECT_EQ(HUD.ItemBed, AFuzzleHUD::FindItemIndex(u"Basket"));
	for (int32 I = 0; I < 7; ++I)
	{
		EXPECT_EQ(HUD.FuzzleAtlases[I] != nullptr, I == 2) << "atlas " << I;
	}
}

TEST_F(ScreenFlowTest, ChoosingTheActiveSlotOnlyReentersPlay)
{
	FillSlot(0, u"Cat", u"TOM", 2);
	HUD.ActiveSlot = 0;
	HUD.FuzzleName = u"TOM";
	HUD.Level = 2;
	HUD.Hunger = 33.f; // live, not in the record
	// Thirty seconds is too short for a catch-up, so a change in hunger could only come from
	// reloading the record.
	HUD.ActiveTimestamp = StartTime - 30.0;
	HUD.Screen = EFuzzleScreen::FuzzleSlots;
	HUD.OnSlotChosen(0);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_FLOAT_EQ(HUD.Hunger, 33.f);
	EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME BACK! TOM MISSED YOU (LV.2)"));
}

TEST_F(ScreenFlowTest, EnterPlayCatchesUpFromSixtySecondsAway)
{
	struct FCase
	{
		double Timestamp; // 0: none
		bool bCatchUp;
	} Cases[] = {
		{StartTime - 59.0, false},
		{StartTime - 60.0, true},
		{StartTime - 7200.0, true},
		{0.0, false},
		{StartTime + 500.0, false}, // a clock that went back counts as no time away
	};
	// The limit is inclusive: 59 seconds gives the plain greeting and 60 the catch-up. No
	// timestamp and one in the future both count as no time away.
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "timestamp " << C.Timestamp);
		FillSlot(0, u"Cat", u"TOM", 3);
		HUD.ActiveSlot = 0;
		HUD.FuzzleName = u"TOM";
		HUD.Level = 3;
		HUD.Hunger = 80.f;
		HUD.ActiveTimestamp = C.Timestamp;
		// Zeroed so that the check for StartTime proves EnterPlay sets it; a stale value would
		// make the next tick see a large gap.
		HUD.LastTickUnixTime = 0.0;
		HUD.Screen = EFuzzleScreen::FuzzleSlots;
		// Play is left in the middle of things: a room fade from the kitchen to the bedroom under
		// way, the pet held and the button down. EnterPlay has to settle all of it.
		HUD.Room = EFuzzleRoom::Kitchen;
		HUD.TargetRoom = EFuzzleRoom::Bedroom;
		HUD.RoomFadeTimer = 0.2f;
		HUD.State = EFuzzleState::Held;
		HUD.bPressing = true;
		HUD.FuzzleX = 0.3f;

		HUD.EnterPlay();
		EXPECT_EQ(HUD.Screen, EFuzzleScreen::Playing);
		EXPECT_DOUBLE_EQ(HUD.LastTickUnixTime, StartTime);
		EXPECT_FLOAT_EQ(HUD.AutosaveTimer, 3.f);
		// The fade is cancelled in the record's room, and the held pet is set down.
		EXPECT_EQ(HUD.TargetRoom, EFuzzleRoom::Kitchen);
		EXPECT_FLOAT_EQ(HUD.RoomFadeTimer, 0.f);
		EXPECT_EQ(HUD.State, EFuzzleState::Idle);
		EXPECT_FALSE(HUD.bPressing);
		// The target is set to the pet's own position, so it does not walk off towards an old
		// goal.
		EXPECT_FLOAT_EQ(HUD.TargetX, 0.3f);
		if (C.bCatchUp)
		{
			EXPECT_TRUE(HUD.StatusText.StartsWith(u"WELCOME BACK! AWAY ")) << HUD.StatusText.ToUtf8();
			// Only the direction is checked, as the size of the drop depends on the time away.
			EXPECT_LT(HUD.Hunger, 80.f);
		}
		else
		{
			EXPECT_TRUE(HUD.StatusText.Equals(u"WELCOME BACK! TOM MISSED YOU (LV.3)")) << HUD.StatusText.ToUtf8();
			EXPECT_FLOAT_EQ(HUD.Hunger, 80.f);
		}
		ExpectColor(HUD.StatusColor, UiGold);
		// Saved either way, with the pet's time now.
		EXPECT_TRUE(Value(HUD.Slots[0], u"ts").Equals(u"1700000000"));
	}
}

TEST_F(ScreenFlowTest, GoToMainMenuPaysOutAHuntAndCommitsARename)
{
	HUD.OnMainMenuItem(0);
	AdoptFromSelection(1, u"TOM");
	// A hunt under way with a score of 5 against a best of 2, so ending it must raise the best and
	// pay out some fun.
	HUD.bHuntActive = true;
	HUD.HuntScore = 5;
	HUD.HuntBest = 2;
	HUD.Fun = 40.f;
	// A rename still being typed is committed on leaving, not thrown away.
	HUD.bRenaming = true;
	HUD.RenameBuffer = u"BISCUIT";
	HUD.bSettingsOpen = true;
	HUD.SliderDrag = 1;
	HUD.MenuIndex = 3;
	// The rectangles stand in for those of a drawn play screen. They must be emptied on leaving,
	// or clicks on the title could be matched against controls that are no longer shown.
	HUD.MenuButtonRect = FFuzzleRect{1, 2, 3, 4};
	HUD.FuzzleHitRect = FFuzzleRect{1, 2, 3, 4};
	HUD.LitterRect = FFuzzleRect{1, 2, 3, 4};
	HUD.MessRects.Add(FFuzzleRect{1, 2, 3, 4});
	HUD.MessRectIndices.Add(0);
	HUD.ActionButtons.Add(FFuzzleActionButton{EFuzzleAction::Feed, FFuzzleRect{1, 2, 3, 4}});
	HUD.HoveredButton = 0;
	// Moves the clock so the stamp shows when the pet was stored: still as playing, at 1700000042.
	Clock.Advance(42);

	HUD.GoToMainMenu();
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_EQ(HUD.MenuIndex, 0);
	EXPECT_FALSE(HUD.bHuntActive);
	EXPECT_EQ(HUD.HuntBest, 5);
	EXPECT_GT(HUD.Fun, 40.f);
	EXPECT_FALSE(HUD.bRenaming);
	EXPECT_TRUE(HUD.FuzzleName.Equals(u"BISCUIT"));
	EXPECT_FALSE(HUD.bSettingsOpen);
	EXPECT_EQ(HUD.SliderDrag, 0);
	EXPECT_TRUE(HUD.MenuButtonRect.IsEmpty());
	EXPECT_TRUE(HUD.FuzzleHitRect.IsEmpty());
	EXPECT_TRUE(HUD.LitterRect.IsEmpty());
	EXPECT_EQ(HUD.MessRects.Num(), 0);
	EXPECT_EQ(HUD.MessRectIndices.Num(), 0);
	EXPECT_EQ(HUD.ActionButtons.Num(), 0);
	EXPECT_EQ(HUD.HoveredButton, -1);
	// Saved while still playing: the pet's time is now, with what the hunt paid.
	EXPECT_TRUE(Value(HUD.Slots[0], u"ts").Equals(u"1700000042"));
	EXPECT_TRUE(Value(HUD.Slots[0], u"name").Equals(u"BISCUIT"));
	EXPECT_TRUE(SavedText().Contains(u";huntbest=5;"));
	EXPECT_DOUBLE_EQ(HUD.ActiveTimestamp, StartTime + 42.0);
}

TEST_F(ScreenFlowTest, TitleButtons)
{
	FillSlot(0, u"Cat", u"TOM");
	FillSlot(2, u"Dog", u"REX");
	HUD.ActiveSlot = 2;
	HUD.bConfirmNewGame = true;
	HUD.PendingReleaseSlot = 1;
	// Opening the slots selects the active slot when it is filled, and drops both a pending
	// new-game question and a pending release.
	HUD.OnMainMenuItem(0);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSlots);
	EXPECT_EQ(HUD.SelectedSlot, 2);
	EXPECT_FALSE(HUD.bConfirmNewGame);
	EXPECT_EQ(HUD.PendingReleaseSlot, -1);

	// An active slot that is empty selects slot 0.
	HUD.Screen = EFuzzleScreen::MainMenu;
	HUD.ActiveSlot = 1;
	HUD.OnMainMenuItem(0);
	EXPECT_EQ(HUD.SelectedSlot, 0);

	HUD.Screen = EFuzzleScreen::MainMenu;
	HUD.bHelpOpen = true;
	HUD.SliderDrag = 2;
	// Item 2 opens the settings. It closes the help and ends any slider drag, so neither carries
	// over into the panel.
	HUD.OnMainMenuItem(2);
	EXPECT_TRUE(HUD.bSettingsOpen);
	EXPECT_FALSE(HUD.bHelpOpen);
	EXPECT_EQ(HUD.SliderDrag, 0);

	// Other values do nothing.
	HUD.bSettingsOpen = false;
	// The items run from 0 to 3, so these are the values just above EXIT and just below PLAY.
	HUD.OnMainMenuItem(4);
	HUD.OnMainMenuItem(-1);
	EXPECT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	EXPECT_FALSE(HUD.bSettingsOpen);
	EXPECT_FALSE(Harness.World.bQuitRequested);
}

TEST_F(ScreenFlowTest, ExitSavesAndAsksTheEngineToQuit)
{
	FillSlot(1, u"Dog", u"REX");
	HUD.ActiveSlot = 1;
	// Kept in step with slot 1's record, so the live pet and the record name the same kind when
	// EXIT saves.
	HUD.Kind = 2;
	HUD.OnMainMenuItem(3);
	EXPECT_TRUE(Harness.World.bQuitRequested);
	EXPECT_TRUE(SavedText().Contains(u";s1.pet=Dog;"));
}

TEST_F(ScreenFlowTest, OpenFuzzleSelectClampsItsArguments)
{
	HUD.bSettingsOpen = true;
	HUD.SelectKind = 4;
	HUD.TypedName = u"OLD";
	// Slot 7 is clamped to 2, the last one, and a price of -30 to 0, so adopting can never add
	// silver. What was chosen and typed before is cleared.
	HUD.OpenFuzzleSelect(7, -30, true, EFuzzleScreen::FuzzleSlots);
	EXPECT_EQ(HUD.TargetSlot, 2);
	EXPECT_EQ(HUD.AdoptCost, 0);
	EXPECT_TRUE(HUD.bNewGame);
	EXPECT_EQ(HUD.ReturnScreen, EFuzzleScreen::FuzzleSlots);
	EXPECT_EQ(HUD.SelectKind, 0);
	EXPECT_TRUE(HUD.TypedName.IsEmpty());
	EXPECT_FALSE(HUD.bSettingsOpen);
	// The other end: slot -3 becomes 0, while a valid price of 10 passes unchanged.
	HUD.OpenFuzzleSelect(-3, 10, false, EFuzzleScreen::MainMenu);
	EXPECT_EQ(HUD.TargetSlot, 0);
	EXPECT_EQ(HUD.AdoptCost, 10);
}

TEST(SlotSummaryTest, Table)
{
	// The rows pin the fallbacks: a missing or unknown id gives kind 1, an empty or fully dropped
	// name gives the kind's default, and levels below 1 become 1. A level is read from its leading
	// number, so " 12xyz" gives 12 and "abc" gives 1.
	struct FCase
	{
		const char* Name;
		std::vector<std::pair<const TCHAR*, const TCHAR*>> Record;
		int32 Kind;
		const TCHAR* PetName;
		int32 Level;
	} Cases[] = {
		{"complete", {{u"pet", u"Dog"}, {u"name", u"rex"}, {u"level", u"4"}}, 2, u"REX", 4},
		{"id ignores case", {{u"pet", u"sNoWmAn"}}, 5, u"FROSTY", 1},
		{"keys ignore case", {{u"PET", u"Spider"}, {u"Name", u"Webby"}, {u"LEVEL", u"9"}}, 6, u"WEBBY", 9},
		{"unknown id", {{u"pet", u"Unicorn"}, {u"name", u"X"}}, 1, u"X", 1},
		{"no id", {{u"level", u"3"}}, 1, u"SNOWBALL", 3},
		{"level not a number", {{u"pet", u"Cat"}, {u"level", u"abc"}}, 1, u"SNOWBALL", 1},
		{"level leading number", {{u"pet", u"Cat"}, {u"level", u" 12xyz"}}, 1, u"SNOWBALL", 12},
		{"level 0", {{u"pet", u"Cat"}, {u"level", u"0"}}, 1, u"SNOWBALL", 1},
		{"level negative", {{u"pet", u"Cat"}, {u"level", u"-5"}}, 1, u"SNOWBALL", 1},
		{"empty name", {{u"pet", u"Vimbo"}, {u"name", u""}}, 0, u"VIMBO", 1},
		{"name all dropped", {{u"pet", u"Slime"}, {u"name", u"@#$%"}}, 4, u"JELLY", 1},
		{"name cleaned", {{u"pet", u"Dragon"}, {u"name", u"  sir  ember  "}}, 3, u"SIR  EMBER", 1},
	};
	AFuzzleHUD HUD;
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(C.Name);
		// The slot is shared by all rows, so keys of the previous row must go first; a leftover
		// level would spoil the rows that test a missing one.
		HUD.Slots[1].Empty();
		for (const auto& [Key, Val] : C.Record)
		{
			HUD.Slots[1].Add(Key, Val);
		}
		// Values no row expects, so an output that was not written fails the comparison.
		int32 Kind = -1, Level = -1;
		FString Name;
		ASSERT_TRUE(HUD.GetSlotSummary(1, Kind, Name, Level));
		EXPECT_EQ(Kind, C.Kind);
		EXPECT_TRUE(Name.Equals(C.PetName)) << Name.ToUtf8();
		EXPECT_EQ(Level, C.Level);
	}

	// No summary for an empty slot or an index outside 0..2; the outputs stay as they were.
	HUD.Slots[0].Empty();
	for (int32 Slot : {0, -1, 3})
	{
		SCOPED_TRACE(testing::Message() << "slot " << Slot);
		int32 Kind = -7, Level = -7;
		FString Name(u"UNCHANGED");
		EXPECT_FALSE(HUD.GetSlotSummary(Slot, Kind, Name, Level));
		EXPECT_EQ(Kind, -7);
		EXPECT_EQ(Level, -7);
		EXPECT_TRUE(Name.Equals(u"UNCHANGED"));
	}
}

// The whole flow through the real input hooks and frames: PLAY on a fresh install opens the
// selection, a name is typed, ADOPT! is clicked, the pet is fed, MENU leads back to the
// title, and EXIT asks the engine to quit with the pet saved in slot 0.
TEST_F(ScreenFlowTest, PlayedThroughFromTitleToExit)
{
	Harness.SetCanvasSize(1280, 720);
	// Loads whatever save the test's folder holds. There is none yet, so the flow starts without a
	// game.
	HUD.BeginPlay();
	ASSERT_FALSE(HUD.bHasGame);
	// One step of time, then one drawing. The buttons' rectangles are read after a frame of their
	// screen, so a screen change needs a frame before the next click.
	auto Frame = [&] {
		Harness.Tick(1.f / 60.f);
		Harness.Draw();
	};
	// Clicks the middle of a rectangle and runs a frame so that the click takes effect. The ASSERT
	// catches a control that was never laid out, but it leaves only this lambda, not the test.
	auto ClickRect = [&](const FFuzzleRect& R) {
		ASSERT_FALSE(R.IsEmpty());
		Harness.Click(R.X + R.W / 2.f, R.Y + R.H / 2.f);
		Frame();
	};

	Frame();
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	ClickRect(HUD.MainMenuButtons[0]); // PLAY
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::FuzzleSelect);

	ClickRect(HUD.KindCards[2]); // the dog
	EXPECT_EQ(HUD.SelectKind, 2);
	// W, A, S and D are included on purpose: here they must be typed and not move the choice of
	// kind. Backspace removes the D, which leaves BO WSA with its inner space.
	for (const FKey& Key :
		{EKeys::B, EKeys::O, EKeys::SpaceBar, EKeys::W, EKeys::S, EKeys::A, EKeys::D, EKeys::BackSpace})
	{
		Harness.PressKey(Key);
	}
	EXPECT_TRUE(HUD.TypedName.Equals(u"BO WSA"));
	EXPECT_EQ(HUD.SelectKind, 2);
	Frame();
	ClickRect(HUD.AdoptButtonRect);
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::Playing);
	EXPECT_TRUE(HUD.FuzzleName.Equals(u"BO WSA"));

	Harness.PressKey(EKeys::F); // feed
	// Thirty frames of 1/60 s, half a second of play, so feeding runs through real ticks before
	// the menu is opened.
	for (int32 I = 0; I < 30; ++I)
	{
		Frame();
	}
	ClickRect(HUD.MenuButtonRect);
	ASSERT_EQ(HUD.Screen, EFuzzleScreen::MainMenu);
	Frame();

	// EXIT by the keys: up from PLAY wraps to EXIT.
	Harness.PressKey(EKeys::Up);
	// Returning to the title set the index to 0, so one step up wraps round to 3, the EXIT item.
	EXPECT_EQ(HUD.MenuIndex, 3);
	Harness.PressKey(EKeys::Enter);
	EXPECT_TRUE(Harness.World.bQuitRequested);

	const FString Saved = SavedText();
	EXPECT_TRUE(Saved.Contains(u";active=0;")) << Saved.ToUtf8();
	EXPECT_TRUE(Saved.Contains(u";s0.game=1;s0.pet=Dog;")) << Saved.ToUtf8();
	EXPECT_TRUE(Saved.Contains(u";s0.name=BO WSA;")) << Saved.ToUtf8();

	// A second start from the same folder continues with that pet.
	FHudHarness Again;
	// A separate HUD that shares only the folder, so what it knows about the pet can only come
	// from the file.
	Again.HUD.BeginPlay();
	EXPECT_TRUE(Again.HUD.bHasGame);
	EXPECT_TRUE(Again.HUD.FuzzleName.Equals(u"BO WSA"));
	// Now that a pet exists, PLAY leads to the slots and no longer straight to the selection.
	Again.HUD.OnMainMenuItem(0);
	EXPECT_EQ(Again.HUD.Screen, EFuzzleScreen::FuzzleSlots);
}

// Adopting writes the save and then welcomes the pet in the same frame: when the write
// fails, the player must still see that it failed, and the frame after goes on as usual.
TEST_F(ScreenFlowTest, SaveFailingRightAfterAdoptingReachesTheScreen)
{
	// A saved folder that cannot exist: its parent is a plain file.
	const std::string Plain = SavedDir.File("plain");
	{
		// The temporary stream is closed at the end of the statement, so the plain file exists on
		// disk before the save path is pointed below it.
		std::ofstream(Plain) << "x";
	}
	// The folder is set before the adoption, whose save is the write meant to fail.
	FCommandLine::Set(FString::FromUtf8("-SavedDir=" + Plain + "/Saved/"));
	HUD.TexItems = MakeTestTexture(u"Items", 956, 263);
	HUD.OnMainMenuItem(0);
	AdoptFromSelection(1, u"MOCHI");
	Harness.Tick(1.f / 60.f);

	// Draws a new frame on each call, so every check looks at what is on the screen at that moment
	// and not at text from an earlier frame.
	auto ShowsStatus = [&](const std::string& Text) { return FindDrawnText(DrawFrame(1280, 720), Text) != nullptr; };
	// The welcome is set after the failed write, so a status that simply took the latest message
	// would hide the failure.
	EXPECT_TRUE(ShowsStatus("COULD NOT SAVE THE GAME - CHECK THE DISK"));
	EXPECT_TRUE(HUD.StatusColor.Equals(FuzzleColors::Orange));
	EXPECT_FALSE(ShowsStatus("WELCOME HOME, MOCHI! TAP THEM TO PET OR USE THE ACTIONS BELOW"));

	// Later messages replace it again.
	HUD.SetStatus(u"NEXT FRAME", FuzzleColors::Gold);
	// The failure keeps its place only against the welcome of its own frame; a message set
	// afterwards shows as usual.
	EXPECT_TRUE(ShowsStatus("NEXT FRAME"));
}
