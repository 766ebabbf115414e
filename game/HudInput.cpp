// Raw input to the game's input: one pointer in canvas units, presses and releases,
// the play screen's keys in their order of precedence, key repeat and text keys.
// Reads the canvas mapping of the last drawn frame and the action buttons; what a
// press, a rename key or a menu key does is decided by the pointer, care and menu areas.
//
// [SECTION] Pointer mapping
// [SECTION] Pointer events
// [SECTION] Keys
#include "game/FuzzleHUD.h"

#include "game/FuzzleRules.h"

namespace
{
constexpr double MinDpiScale = 0.01;           // a DPI scale of 0 (or less) counts as this
const FVector2D NoPointer = FVector2D(-1000, -1000); // outside every rectangle on the canvas
}

// ---------------------------------------------------------------------------------
// [SECTION] Pointer mapping
// ---------------------------------------------------------------------------------

FVector2D AFuzzleHUD::ViewportToCanvas(FVector2D ViewportPoint) const
{
	FVector2D ViewportSize(0, 0);
	if (const UWorld* OwnWorld = GetWorld())
	{
		if (const UGameViewportClient* Client = OwnWorld->GetGameViewport())
		{
			Client->GetViewportSize(ViewportSize);
		}
	}

	// A window drawn at a different pixel size than its points (high-DPI) scales first.
	FVector2D P = ViewportPoint;
	if (ViewportSize.X > 1 && ViewportSize.Y > 1 && RenderTargetSize.X > 1 && RenderTargetSize.Y > 1)
	{
		P.X = P.X * RenderTargetSize.X / ViewportSize.X;
		P.Y = P.Y * RenderTargetSize.Y / ViewportSize.Y;
	}
	const double K = 1.0 / FMath::Max(double(CanvasDpiScale), MinDpiScale);
	// A transform that cannot be inverted gives the identity.
	const FMatrix M = CanvasTransform.Inverse();
	const double X = K * P.X * M.M[0][0] + K * P.Y * M.M[1][0] + M.M[3][0];
	const double Y = K * P.X * M.M[0][1] + K * P.Y * M.M[1][1] + M.M[3][1];
	return FVector2D(X, Y);
}

void AFuzzleHUD::UpdatePointer()
{
	const APlayerController* Controller = GetOwningPlayerController();
	if (!Controller)
	{
		return;
	}

	// After a touch press the pointer belongs to the finger until the next mouse press.
	if (!bTouchInput)
	{
		float MouseX = 0.f;
		float MouseY = 0.f;
		if (Controller->GetMousePosition(MouseX, MouseY))
		{
			Pointer = ViewportToCanvas(FVector2D(MouseX, MouseY));
		}
		const bool bLeftDown = Controller->IsInputKeyDown(EKeys::LeftMouseButton);
		if (SliderDrag != 0)
		{
			if (bLeftDown)
			{
				DragVolumeSlider(float(Pointer.X));
			}
			else
			{
				SliderDrag = 0;
			}
		}
		// A release that never arrived as an event (the button let go outside the
		// window, say) still ends the press.
		if ((bPressing || State == EFuzzleState::Held) && !bLeftDown)
		{
			OnPointerUp();
		}
	}

	HoveredButton = -1;
	if (Screen == EFuzzleScreen::Playing && !bSettingsOpen && !bHelpOpen)
	{
		for (int32 I = 0; I < ActionButtons.Num(); ++I)
		{
			if (ActionButtons[I].Rect.ContainsAnySize(float(Pointer.X), float(Pointer.Y)))
			{
				HoveredButton = I;
				break;
			}
		}
	}
}

// ---------------------------------------------------------------------------------
// [SECTION] Pointer events
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnMouseDown()
{
	bTouchInput = false;
	UpdatePointer();
	OnPointerDown(float(Pointer.X), float(Pointer.Y));
}

void AFuzzleHUD::OnMouseUp()
{
	SliderDrag = 0;
	OnPointerUp();
}

void AFuzzleHUD::OnTouchBegan(const FVector2D& Location)
{
	Pointer = ViewportToCanvas(Location);
	bTouchInput = true;
	OnPointerDown(float(Pointer.X), float(Pointer.Y));
}

void AFuzzleHUD::OnTouchMoved(const FVector2D& Location)
{
	// A finger moving over the screen without a drag or press changes nothing.
	if (SliderDrag == 0 && !bPressing && State != EFuzzleState::Held)
	{
		return;
	}
	Pointer = ViewportToCanvas(Location);
	if (SliderDrag != 0)
	{
		DragVolumeSlider(float(Pointer.X));
	}
	else if (State == EFuzzleState::Held)
	{
		// No time step: the pet follows the finger, the throw speed is the next tick's.
		DragHeldFuzzle(Pointer, 0.f);
	}
}

void AFuzzleHUD::OnTouchEnded()
{
	SliderDrag = 0;
	OnPointerUp();
	HoveredButton = -1;
	Pointer = NoPointer;
}

// ---------------------------------------------------------------------------------
// [SECTION] Keys
// ---------------------------------------------------------------------------------

void AFuzzleHUD::OnKeyPressed(const FKey& Key)
{
	// A running rename takes every key.
	if (HandleRenameKey(Key))
	{
		return;
	}

	if (Screen != EFuzzleScreen::Playing)
	{
		if (!bSettingsOpen)
		{
			OnMenuKey(Key);
		}
		else if (Key == EKeys::Escape || Key == EKeys::O)
		{
			bSettingsOpen = false;
			SliderDrag = 0;
		}
		return;
	}

	// The overlay keys work whatever is open.
	if (Key == EKeys::F1 || Key == EKeys::Slash)
	{
		bHelpOpen = !bHelpOpen;
		if (bHelpOpen)
		{
			bSettingsOpen = false;
			SliderDrag = 0;
		}
		return;
	}
	if (Key == EKeys::Escape)
	{
		if (bHelpOpen)
		{
			bHelpOpen = false;
		}
		else if (bHuntActive && !bSettingsOpen)
		{
			EndHunt();
		}
		else
		{
			bSettingsOpen = !bSettingsOpen;
			SliderDrag = 0;
		}
		return;
	}
	if (Key == EKeys::O)
	{
		bSettingsOpen = !bSettingsOpen;
		SliderDrag = 0;
		if (bSettingsOpen)
		{
			bHelpOpen = false;
		}
		return;
	}

	if (bSettingsOpen || bHelpOpen || bHuntActive)
	{
		return;
	}
	// Main-row digits only: the keypad types digits but gives no commands.
	if (Key == EKeys::One || Key == EKeys::F)
	{
		DoAction(EFuzzleAction::Feed);
	}
	else if (Key == EKeys::Two || Key == EKeys::S)
	{
		DoAction(EFuzzleAction::Sleep);
	}
	else if (Key == EKeys::Three || Key == EKeys::T)
	{
		DoAction(EFuzzleAction::Toilet);
	}
	else if (Key == EKeys::Four || Key == EKeys::P)
	{
		DoAction(EFuzzleAction::Play);
	}
	else if (Key == EKeys::Five || Key == EKeys::W)
	{
		DoAction(EFuzzleAction::Wash);
	}
	else if (Key == EKeys::Six || Key == EKeys::H)
	{
		DoAction(EFuzzleAction::Heal);
	}
	else if (Key == EKeys::Seven || Key == EKeys::G)
	{
		DoAction(EFuzzleAction::Game);
	}
	else if (Key == EKeys::SpaceBar)
	{
		CuddleFuzzle();
	}
	else if (Key == EKeys::Left || Key == EKeys::A)
	{
		ChangeRoom(-1);
	}
	else if (Key == EKeys::Right || Key == EKeys::D)
	{
		ChangeRoom(+1);
	}
}

void AFuzzleHUD::OnKeyRepeat(const FKey& Key)
{
	// Only typing repeats: held action keys, arrows and menu keys do not.
	if (bRenaming)
	{
		if (Key == EKeys::BackSpace || KeyToChar(Key) != 0)
		{
			HandleRenameKey(Key);
		}
		return;
	}
	if (Screen != EFuzzleScreen::FuzzleSelect || bSettingsOpen)
	{
		return;
	}
	if (Key == EKeys::BackSpace)
	{
		if (!TypedName.IsEmpty())
		{
			TypedName.RemoveFromEnd(1);
		}
		return;
	}
	const TCHAR C = KeyToChar(Key);
	if (C != 0 && TypedName.Len() < FuzzleRules::MaxNameLength && !(C == u' ' && TypedName.IsEmpty()))
	{
		TypedName.AppendChar(C);
	}
}

TCHAR KeyToChar(const FKey& Key)
{
	// Both digit rows, in digit order.
	static constexpr FKey DigitKeys[10] = {EKeys::Zero, EKeys::One, EKeys::Two, EKeys::Three, EKeys::Four,
		EKeys::Five, EKeys::Six, EKeys::Seven, EKeys::Eight, EKeys::Nine};
	static constexpr FKey NumPadKeys[10] = {EKeys::NumPadZero, EKeys::NumPadOne, EKeys::NumPadTwo,
		EKeys::NumPadThree, EKeys::NumPadFour, EKeys::NumPadFive, EKeys::NumPadSix, EKeys::NumPadSeven,
		EKeys::NumPadEight, EKeys::NumPadNine};

	const char* Name = Key.GetName();
	if (Name[0] >= 'A' && Name[0] <= 'Z' && Name[1] == '\0')
	{
		return TCHAR(Name[0]);
	}
	for (int32 I = 0; I < 10; ++I)
	{
		if (Key == DigitKeys[I] || Key == NumPadKeys[I])
		{
			return TCHAR(u'0' + I);
		}
	}
	if (Key == EKeys::SpaceBar)
	{
		return u' ';
	}
	if (Key == EKeys::Hyphen || Key == EKeys::Subtract)
	{
		return u'-';
	}
	if (Key == EKeys::Period || Key == EKeys::Decimal)
	{
		return u'.';
	}
	if (Key == EKeys::Apostrophe)
	{
		return u'\'';
	}
	return 0;
}
