// The four screens and the three pet slots: every transition between the title, the
// kind selection, the slots and the play screen, and what choosing, adopting, switching
// and releasing a pet does to the slots, the coins and the live pet. The menu input and
// the play screen's MENU buttons call in here; the slot records are written through the
// save-file area (SerializeFuzzle, LoadFuzzleFromRecord, WriteSave).
//
// [SECTION] Slots as the screens see them
// [SECTION] Title buttons and opening the selection
// [SECTION] Slots: choose, switch, release
// [SECTION] Adopting
// [SECTION] Entering and leaving play
// [SECTION] Shared steps
#include "game/FuzzleHUD.h"

#include "game/FuzzleColors.h"
#include "game/FuzzleRules.h"

namespace
{
using FuzzleRules::NewPetPrice;
using FuzzleRules::SlotCount;
constexpr int32 NewGameSilver = 50;
constexpr int32 NewGameGold = 5;
constexpr double AwayCatchUpSeconds = 60.0; // time away from this long is caught up on entering play
constexpr float EnterPlayAutosave = 3.f;  // seconds to the first autosave after entering play
constexpr float AdoptBubbleSeconds = 2.4f;
constexpr int32 AdoptHeartCount = 6;
constexpr float AdoptHeartHeight = 22.f; // pixel-scale units above the floor

bool IsSlotIndex(int32 Slot)
{
	return Slot >= 0 && Slot < SlotCount;
}

// The leading integer of a record value, as the save reader reads numbers.
int32 ReadRecordInt(const FString& Value)
{
	return FCString::Atoi(*Value);
}
}

// ---------------------------------------------------------------------------------
// [SECTION] Slots as the screens see them
// ---------------------------------------------------------------------------------

int32 AFuzzleHUD::CountFilledSlots() const
{
	int32 Filled = 0;
	for (const FFuzzleRecord& Record : Slots)
	{
		Filled += Record.IsEmpty() ? 0 : 1;
	}
	return Filled;
}

bool AFuzzleHUD::GetSlotSummary(int32 Slot, int32& OutKind, FString& OutName, int32& OutLevel) const
{
	if (!IsSlotIndex(Slot) || Slots[Slot].IsEmpty())
	{
		return false;
	}
	const FFuzzleRecord& Record = Slots[Slot];

	int32 KindIndex = DefaultFuzzleKind;
	if (const FString* Id = Record.Find(u"pet"))
	{
		const int32 Found = FindKindIndex(*Id);
		KindIndex = Found >= 0 ? Found : DefaultFuzzleKind;
	}

	FString Name;
	if (const FString* Stored = Record.Find(u"name"))
	{
		Name = SanitizeName(*Stored);
	}
	if (Name.IsEmpty())
	{
		Name = GetFuzzleKind(KindIndex).DefaultName;
	}

	int32 LevelValue = 1;
	if (const FString* Stored = Record.Find(u"level"))
	{
		LevelValue = FMath::Max(ReadRecordInt(*Stored), 1);
	}

	OutKind = KindIndex;
	OutName = Name;
	OutLevel = LevelValue;
	return true;
}

// ---------------------------------------------------------------------------------
// [SECTION] Title buttons and opening the selection
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnMainMenuItem(int32 Index)
{
	switch (Index)
	{
	case 0: // PLAY
		if (bHasGame)
		{
			bConfirmNewGame = false;
			bSettingsOpen = false;
			PendingReleaseSlot = -1;
			SelectedSlot = IsSlotIndex(ActiveSlot) && !Slots[ActiveSlot].IsEmpty() ? ActiveSlot : 0;
			Screen = EFuzzleScreen::FuzzleSlots;
		}
		else
		{
			// The first pet: slot 0, free, and the coins stay as they are.
			OpenFuzzleSelect(0, 0, false, EFuzzleScreen::MainMenu);
		}
		break;
	case 1: // NEW GAME
		if (bHasGame)
		{
			bConfirmNewGame = true;
			DialogChoice = 1; // CANCEL, so a stray confirm only closes the dialog
		}
		else
		{
			OpenFuzzleSelect(0, 0, false, EFuzzleScreen::MainMenu);
		}
		break;
	case 2: // OPTIONS
		bSettingsOpen = true;
		bHelpOpen = false;
		SliderDrag = 0;
		break;
	case 3: // EXIT
		WriteSave();
		UGameplayStatics::QuitGame(this, GetOwningPlayerController(), EQuitPreference::Quit, false);
		break;
	default:
		break;
	}
}

void AFuzzleHUD::StartOver()
{
	// Nothing of the old game is touched yet: the reset happens on ADOPT!, so BACK on the
	// selection screen leaves the old game as it was.
	OpenFuzzleSelect(0, 0, true, EFuzzleScreen::MainMenu);
}

void AFuzzleHUD::OpenFuzzleSelect(int32 Slot, int32 Cost, bool bStartsNewGame, EFuzzleScreen BackTo)
{
	bConfirmNewGame = false;
	bSettingsOpen = false;
	PendingReleaseSlot = -1;
	SelectKind = 0;
	TypedName = FString();
	bNewGame = bStartsNewGame;
	Screen = EFuzzleScreen::FuzzleSelect;
	TargetSlot = FMath::Clamp(Slot, 0, SlotCount - 1);
	AdoptCost = FMath::Max(Cost, 0);
	ReturnScreen = BackTo;
}

// ---------------------------------------------------------------------------------
// [SECTION] Slots: choose, switch, release
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnSlotChosen(int32 Slot)
{
	if (!IsSlotIndex(Slot))
	{
		return;
	}
	if (!Slots[Slot].IsEmpty())
	{
		SwitchToSlot(Slot);
		return;
	}
	const int32 Cost = CountFilledSlots() > 0 ? NewPetPrice : 0;
	// Too little silver: the card already shows the price and what is missing.
	if (Silver >= Cost)
	{
		OpenFuzzleSelect(Slot, Cost, false, EFuzzleScreen::FuzzleSlots);
	}
}

void AFuzzleHUD::SwitchToSlot(int32 Slot)
{
	if (!IsSlotIndex(Slot) || Slots[Slot].IsEmpty())
	{
		return;
	}
	if (Slot != ActiveSlot)
	{
		StoreLivePet();
		// Keys missing from the record keep the new-pet values.
		ResetFuzzleState();
		LoadFuzzleFromRecord(Slots[Slot]);
		ActiveSlot = Slot;
	}
	EnterPlay();
}

void AFuzzleHUD::ReleaseSlot(int32 Slot)
{
	if (!IsSlotIndex(Slot) || Slots[Slot].IsEmpty())
	{
		return;
	}
	Slots[Slot].Empty();
	if (Slot == ActiveSlot)
	{
		for (int32 I = 0; I < SlotCount; ++I)
		{
			if (!Slots[I].IsEmpty())
			{
				ActiveSlot = I;
				break;
			}
		}
		ResetFuzzleState();
		if (IsSlotIndex(ActiveSlot) && !Slots[ActiveSlot].IsEmpty())
		{
			LoadFuzzleFromRecord(Slots[ActiveSlot]);
		}
	}
	// Also refreshes bHasGame: releasing the last pet leaves no game.
	WriteSave();
}

// ---------------------------------------------------------------------------------
// [SECTION] Adopting
// ---------------------------------------------------------------------------------

void AFuzzleHUD::Adopt(int32 KindIndex)
{
	if (!bNewGame && !FindFreeAdoptionSlot())
	{
		return;
	}
	if (bNewGame)
	{
		for (FFuzzleRecord& Record : Slots)
		{
			Record.Empty();
		}
		Silver = NewGameSilver;
		Gold = NewGameGold;
		HuntBest = 0;
		TargetSlot = 0;
	}
	else if (IsSlotIndex(ActiveSlot) && !Slots[ActiveSlot].IsEmpty() && ActiveSlot != TargetSlot)
	{
		StoreLivePet();
	}

	// The selection opens only when the silver suffices; the cap covers a change since.
	int32 Price = FMath::Min(AdoptCost, Silver);
	if (Price < 1)
	{
		Price = 0;
	}
	Silver -= Price;
	bNewGame = false;
	AdoptCost = 0;

	ActiveSlot = FMath::Clamp(TargetSlot, 0, SlotCount - 1);
	ResetFuzzleState();
	Kind = FMath::Clamp(KindIndex, 0, FuzzleKindCount - 1);
	const FFuzzleKind& KindRow = GetFuzzleKind(Kind);
	FuzzleName = SanitizeName(TypedName);
	if (FuzzleName.IsEmpty())
	{
		FuzzleName = KindRow.DefaultName;
	}
	TypedName = FString();

	const double Now = GetUnixNow();
	Slots[ActiveSlot] = SerializeFuzzle(Now);

	ItemBed = FindItemIndex(KindRow.BedItem);
	ItemToy = FindItemIndex(KindRow.ToyItem);

	Screen = EFuzzleScreen::Playing;
	bHasGame = true;
	bConfirmNewGame = false;
	bSettingsOpen = false;
	bHelpOpen = false;
	ReleaseOtherAtlases();

	DropHeldPet();
	Room = EFuzzleRoom::FrontRoom;
	TargetRoom = EFuzzleRoom::FrontRoom;
	RoomFadeTimer = 0.f;
	AutosaveTimer = EnterPlayAutosave;
	LastTickUnixTime = Now;

	WriteSave();

	// A new pet is not caught up: it has not been away.
	if (Price > 0)
	{
		SetStatus(FString::Printf(u"WELCOME HOME, %s! -%d SILVER", FuzzleName, Price), UiGold);
	}
	else
	{
		SetStatus(FString::Printf(u"WELCOME HOME, %s! TAP THEM TO PET OR USE THE ACTIONS BELOW", FuzzleName), UiGold);
	}
	ShowBubble(KindRow.Calls[2], AdoptBubbleSeconds);
	SpawnParticles(ParticleHeart, FuzzleX, AdoptHeartHeight, AdoptHeartCount, FuzzleColors::White);
}

bool AFuzzleHUD::FindFreeAdoptionSlot()
{
	if (IsSlotIndex(TargetSlot) && Slots[TargetSlot].IsEmpty())
	{
		return true;
	}
	// A cloud save taken while the selection was open filled the slot it was opened
	// for: the new pet takes the next free one, never that pet's place, at the price
	// the slots screen asks with pets in the slots.
	for (int32 Step = 1; Step <= SlotCount; ++Step)
	{
		const int32 Slot = (FMath::Clamp(TargetSlot, 0, SlotCount - 1) + Step) % SlotCount;
		if (Slots[Slot].IsEmpty())
		{
			TargetSlot = Slot;
			AdoptCost = FMath::Max(AdoptCost, NewPetPrice);
			return true;
		}
	}
	// Every slot is taken now: the slots screen shows what came from the cloud.
	bSettingsOpen = false;
	PendingReleaseSlot = -1;
	SelectedSlot = IsSlotIndex(ActiveSlot) ? ActiveSlot : 0;
	Screen = EFuzzleScreen::FuzzleSlots;
	SetStatus(u"NO FREE SLOT LEFT - RELEASE A PET TO ADOPT", UiOrange);
	return false;
}

// ---------------------------------------------------------------------------------
// [SECTION] Entering and leaving play
// ---------------------------------------------------------------------------------

void AFuzzleHUD::EnterPlay()
{
	Screen = EFuzzleScreen::Playing;
	bConfirmNewGame = false;
	bSettingsOpen = false;
	bHelpOpen = false;

	const FFuzzleKind& KindRow = GetFuzzleKind(Kind);
	ItemBed = FindItemIndex(KindRow.BedItem);
	ItemToy = FindItemIndex(KindRow.ToyItem);
	ReleaseOtherAtlases();

	// A room fade in progress is cancelled; the pet stays in the room of its record.
	DropHeldPet();
	TargetRoom = Room;
	RoomFadeTimer = 0.f;
	AutosaveTimer = EnterPlayAutosave;

	const double Now = GetUnixNow();
	// The per-tick gap check starts from here, so time on the menus is not counted twice.
	LastTickUnixTime = Now;
	if (ActiveTimestamp > 0.0)
	{
		const double Away = FMath::Max(Now - ActiveTimestamp, 0.0);
		if (Away >= AwayCatchUpSeconds)
		{
			// Sets its own welcome-back message and saves.
			ApplyAwayTime(Away);
			return;
		}
	}
	SetStatus(FString::Printf(u"WELCOME BACK! %s MISSED YOU (LV.%d)", FuzzleName, Level), UiGold);
	WriteSave();
}

void AFuzzleHUD::GoToMainMenu()
{
	if (bHuntActive)
	{
		// Pays the hunt out and saves.
		EndHunt();
	}
	if (bRenaming)
	{
		bRenaming = false;
		const FString Typed = RenameBuffer; // the commit may clear the buffer
		CommitRename(Typed);
	}
	bSettingsOpen = false;
	bHelpOpen = false;
	SliderDrag = 0;
	DropHeldPet();

	// Still on the play screen, so the pet's timestamp becomes now.
	WriteSave();
	Screen = EFuzzleScreen::MainMenu;
	MenuIndex = 0;

	// Nothing of the play screen may be hit from the menus.
	SettingsButtonRect = FFuzzleRect();
	StageBadgeRect = FFuzzleRect();
	HelpButtonRect = FFuzzleRect();
	MenuButtonRect = FFuzzleRect();
	NameTagRect = FFuzzleRect();
	FuzzleHitRect = FFuzzleRect();
	RoomLeftRect = FFuzzleRect();
	RoomRightRect = FFuzzleRect();
	BedRect = FFuzzleRect();
	BowlRect = FFuzzleRect();
	LitterRect = FFuzzleRect();
	MessRects.Empty();
	MessRectIndices.Empty();
	ActionButtons.Empty();
	HoveredButton = -1;
}

// ---------------------------------------------------------------------------------
// [SECTION] Shared steps
// ---------------------------------------------------------------------------------

void AFuzzleHUD::StoreLivePet()
{
	if (!IsSlotIndex(ActiveSlot) || Slots[ActiveSlot].IsEmpty())
	{
		return;
	}
	// The pet's time stands still while it waits on the menus.
	Slots[ActiveSlot] = SerializeFuzzle(ActiveTimestamp > 0.0 ? ActiveTimestamp : GetUnixNow());
}

void AFuzzleHUD::ReleaseOtherAtlases()
{
	// Dropped, not destroyed: the frame drawer loads an atlas again on its next use.
	for (int32 I = 0; I < FuzzleAtlases.Num(); ++I)
	{
		if (I != Kind)
		{
			FuzzleAtlases[I] = nullptr;
		}
	}
}
