// The four screens and the three pet slots: transitions, adopting, switching,
// releasing, entering play and leaving it.
#include "game/FuzzleHUD.h"

int32 AFuzzleHUD::CountFilledSlots() const
{
	return 0;
}

bool AFuzzleHUD::GetSlotSummary(int32 Slot, int32& OutKind, FString& OutName, int32& OutLevel) const
{
	return false;
}

void AFuzzleHUD::OnMainMenuItem(int32 Index) {}

void AFuzzleHUD::StartOver() {}

void AFuzzleHUD::OpenFuzzleSelect(int32 Slot, int32 Cost, bool bStartsNewGame, EFuzzleScreen BackTo) {}

void AFuzzleHUD::OnSlotChosen(int32 Slot) {}

void AFuzzleHUD::SwitchToSlot(int32 Slot) {}

void AFuzzleHUD::ReleaseSlot(int32 Slot) {}

void AFuzzleHUD::Adopt(int32 KindIndex) {}

void AFuzzleHUD::EnterPlay() {}

void AFuzzleHUD::GoToMainMenu() {}

void AFuzzleHUD::DropHeldPet() {}

void AFuzzleHUD::StoreLivePet() {}
