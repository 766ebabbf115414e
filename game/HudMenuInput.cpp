// Presses and keys on the three menu screens (title, kind selection, slots) and their
// dialogs, and the name typed on the selection screen. Presses are tested against the
// rectangles the menu screens stored in the last frame; the transitions themselves are
// the screen flow's (HudScreenFlow.cpp).
#include "game/FuzzleHUD.h"

#include "game/FuzzleRules.h"

#include <initializer_list>

namespace
{
constexpr int32 TitleButtonCount = 4;
using FuzzleRules::SlotCount;
constexpr int32 KindCount = FuzzleKindCount;
using FuzzleRules::MaxNameLength;

// The menu key groups; a key belongs to one group at most.
enum class EMenuKey : uint8
{
	None,
	Up,
	Down,
	Left,
	Right,
	Tab,
	Confirm,
	Back,
	Settings,
	Release,
};

bool IsAnyOf(const FKey& Key, std::initializer_list<FKey> Keys)
{
	for (const FKey& Candidate : Keys)
	{
		if (Key == Candidate)
		{
			return true;
		}
	}
	return false;
}

EMenuKey GetMenuKey(const FKey& Key)
{
	if (IsAnyOf(Key, {EKeys::Up, EKeys::W, EKeys::Gamepad_DPad_Up}))
	{
		return EMenuKey::Up;
	}
	if (IsAnyOf(Key, {EKeys::Down, EKeys::S, EKeys::Gamepad_DPad_Down}))
	{
		return EMenuKey::Down;
	}
	if (IsAnyOf(Key, {EKeys::Left, EKeys::A, EKeys::Gamepad_DPad_Left}))
	{
		return EMenuKey::Left;
	}
	if (IsAnyOf(Key, {EKeys::Right, EKeys::D, EKeys::Gamepad_DPad_Right}))
	{
		return EMenuKey::Right;
	}
	if (Key == EKeys::Tab)
	{
		return EMenuKey::Tab;
	}
	if (IsAnyOf(Key, {EKeys::Enter, EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom}))
	{
		return EMenuKey::Confirm;
	}
	if (IsAnyOf(Key, {EKeys::Escape, EKeys::BackSpace, EKeys::Gamepad_FaceButton_Right}))
	{
		return EMenuKey::Back;
	}
	if (Key == EKeys::O)
	{
		return EMenuKey::Settings;
	}
	if (IsAnyOf(Key, {EKeys::Delete, EKeys::X, EKeys::Gamepad_FaceButton_Left}))
	{
		return EMenuKey::Release;
	}
	return EMenuKey::None;
}

bool IsDirection(EMenuKey Group)
{
	return Group == EMenuKey::Up || Group == EMenuKey::Down || Group == EMenuKey::Left || Group == EMenuKey::Right ||
		   Group == EMenuKey::Tab;
}

// One step around a ring of Count entries; a value outside the ring comes back into it.
int32 StepAround(int32 Value, int32 Step, int32 Count)
{
	const int32 Next = (Value + Step) % Count;
	return Next < 0 ? Next + Count : Next;
}
}

void AFuzzleHUD::OnMenuClick(float X, float Y)
{
	switch (Screen)
	{
	case EFuzzleScreen::MainMenu:
		if (bConfirmNewGame)
		{
			// A press outside both buttons leaves the dialog open.
			if (DialogConfirmRect.Contains(X, Y))
			{
				StartOver();
			}
			else if (DialogCancelRect.Contains(X, Y))
			{
				bConfirmNewGame = false;
			}
			return;
		}
		for (int32 I = 0; I < MainMenuButtons.Num() && I < TitleButtonCount; ++I)
		{
			if (MainMenuButtons[I].Contains(X, Y))
			{
				MenuIndex = I;
				OnMainMenuItem(I);
				return;
			}
		}
		return;

	case EFuzzleScreen::FuzzleSelect:
		for (int32 I = 0; I < KindCards.Num(); ++I)
		{
			if (KindCards[I].Contains(X, Y))
			{
				SelectKind = I;
				return;
			}
		}
		if (NameFieldRect.Contains(X, Y))
		{
			return; // the box takes the press; typing goes there anyway
		}
		if (AdoptButtonRect.Contains(X, Y))
		{
			Adopt(SelectKind);
			return;
		}
		if (BackButtonRect.Contains(X, Y))
		{
			Screen = ReturnScreen;
		}
		return;

	case EFuzzleScreen::FuzzleSlots:
		if (PendingReleaseSlot != -1)
		{
			if (DialogConfirmRect.Contains(X, Y))
			{
				ReleaseSlot(PendingReleaseSlot);
				PendingReleaseSlot = -1;
			}
			else if (DialogCancelRect.Contains(X, Y))
			{
				PendingReleaseSlot = -1;
			}
			return;
		}
		for (int32 I = 0; I < SlotCards.Num(); ++I)
		{
			// A slot's RELEASE link lies inside its card, so it is tested first.
			if (I < SlotCount && !Slots[I].IsEmpty() && I < ReleaseButtons.Num() && ReleaseButtons[I].Contains(X, Y))
			{
				SelectedSlot = I;
				PendingReleaseSlot = I;
				DialogChoice = 1; // KEEP
				return;
			}
			if (SlotCards[I].Contains(X, Y))
			{
				SelectedSlot = I;
				OnSlotChosen(I);
				return;
			}
		}
		if (BackButtonRect.Contains(X, Y))
		{
			Screen = EFuzzleScreen::MainMenu;
		}
		return;

	case EFuzzleScreen::Playing:
		return;
	}
}

void AFuzzleHUD::OnMenuKey(const FKey& Key)
{
	// A key brings the pointer's hover highlights back.
	bTouchInput = false;

	if (Screen == EFuzzleScreen::FuzzleSelect && HandleNameEntryKey(Key))
	{
		return;
	}
	const EMenuKey Group = GetMenuKey(Key);

	switch (Screen)
	{
	case EFuzzleScreen::MainMenu:
		if (bConfirmNewGame)
		{
			if (IsDirection(Group))
			{
				DialogChoice = 1 - DialogChoice;
			}
			else if (Group == EMenuKey::Confirm)
			{
				bConfirmNewGame = false;
				if (DialogChoice == 0)
				{
					StartOver();
				}
			}
			else if (Group == EMenuKey::Back)
			{
				bConfirmNewGame = false;
			}
			return;
		}
		switch (Group)
		{
		case EMenuKey::Up:
			MenuIndex = StepAround(MenuIndex, TitleButtonCount - 1, TitleButtonCount);
			break;
		case EMenuKey::Down:
		case EMenuKey::Tab:
			MenuIndex = StepAround(MenuIndex, 1, TitleButtonCount);
			break;
		case EMenuKey::Confirm:
			OnMainMenuItem(MenuIndex);
			break;
		case EMenuKey::Settings:
			bSettingsOpen = true;
			bHelpOpen = false;
			SliderDrag = 0;
			break;
		default:
			break;
		}
		return;

	case EFuzzleScreen::FuzzleSlots:
		if (PendingReleaseSlot != -1)
		{
			if (IsDirection(Group))
			{
				DialogChoice = 1 - DialogChoice;
			}
			else if (Group == EMenuKey::Confirm)
			{
				if (DialogChoice == 0)
				{
					ReleaseSlot(PendingReleaseSlot);
				}
				PendingReleaseSlot = -1;
			}
			else if (Group == EMenuKey::Back)
			{
				PendingReleaseSlot = -1;
			}
			return;
		}
		switch (Group)
		{
		case EMenuKey::Left:
		case EMenuKey::Up:
			SelectedSlot = StepAround(SelectedSlot, SlotCount - 1, SlotCount);
			break;
		case EMenuKey::Right:
		case EMenuKey::Down:
		case EMenuKey::Tab:
			SelectedSlot = StepAround(SelectedSlot, 1, SlotCount);
			break;
		case EMenuKey::Confirm:
			OnSlotChosen(SelectedSlot);
			break;
		case EMenuKey::Release:
			if (SelectedSlot >= 0 && SelectedSlot < SlotCount && !Slots[SelectedSlot].IsEmpty())
			{
				PendingReleaseSlot = SelectedSlot;
				DialogChoice = 1; // KEEP
			}
			break;
		case EMenuKey::Back:
			Screen = EFuzzleScreen::MainMenu;
			break;
		default:
			break;
		}
		return;

	case EFuzzleScreen::FuzzleSelect:
	{
		// The grid of the last drawn frame.
		const int32 Columns = GetSelectColumns(float(ScreenW), float(ScreenH));
		switch (Group)
		{
		case EMenuKey::Left:
			SelectKind = StepAround(SelectKind, KindCount - 1, KindCount);
			break;
		case EMenuKey::Right:
		case EMenuKey::Tab:
			SelectKind = StepAround(SelectKind, 1, KindCount);
			break;
		case EMenuKey::Up:
			SelectKind = FMath::Max(SelectKind - Columns, 0);
			break;
		case EMenuKey::Down:
			SelectKind = FMath::Min(SelectKind + Columns, KindCount - 1);
			break;
		case EMenuKey::Confirm:
			Adopt(SelectKind);
			break;
		case EMenuKey::Back:
			Screen = ReturnScreen;
			break;
		default:
			break;
		}
		return;
	}

	case EFuzzleScreen::Playing:
		return;
	}
}

bool AFuzzleHUD::HandleNameEntryKey(const FKey& Key)
{
	if (Key == EKeys::BackSpace)
	{
		// Taken even on an empty name, so it never reads as BACK while typing.
		if (!TypedName.IsEmpty())
		{
			TypedName.RemoveFromEnd(1);
		}
		return true;
	}
	const TCHAR C = KeyToChar(Key);
	if (C == 0)
	{
		return false;
	}
	if (TypedName.Len() < MaxNameLength && !(C == u' ' && TypedName.IsEmpty()))
	{
		TypedName.AppendChar(C);
	}
	return true;
}
